// What the commission report forms share.
#include "commissions/forms/commissionreportform.h"

#include "basedata/company.h"
#include "commissions/forms/commissionformtexts.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/documentchain.h"
#include "platform/memorylistmodel.h"
#include "reportframe/forms/printcolumns.h"
#include "reportframe/reporttexts.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Commission;
namespace T = CommissionFormTexts;

namespace {

// The payment fields a commission list can show.
enum class F {
    // The enumerators are the case labels of valueOf(). A new field needs an entry here, a row in
    // kFields and a case there. Unknown stands for a column whose name has no row in kFields.
    ArchiveNo, InsNo, Rev, CustName, CustCompCode, GhestNo, GhestDate, GhestCost, GhestSurcharge, PaymentDate,
    MethodType, VisitRate, VisitorRate, IssuanceRate, LifePortionRate, Payment, Surcharge, MaliatAfzoode,
    ValueForCommission, Commission, MaliatTaklifi, PureCommission, SubjectName, SubjectNo, SubjectAddress,
    CompanyName, InsSubGroup, ElhaghiTypeTitle, IdPay, Unknown
};

// Ties a column name to the value it shows and to the format its column is built with.
struct FieldDesc
{
    const char *name;
    F id;
    CellFormat format;
};

// Looked up by name, so the order of the rows is free, but a repeated name would hide the later
// row because descOf() stops at the first match.
const FieldDesc kFields[] = {
    {"ArchiveNo", F::ArchiveNo, CellFormat::Text},
    {"InsNo", F::InsNo, CellFormat::Text},
    {"Rev", F::Rev, CellFormat::Text},
    {"CustName", F::CustName, CellFormat::Text},
    {"Cust_CompCode", F::CustCompCode, CellFormat::Text},
    {"pay_Ghest_No", F::GhestNo, CellFormat::Integer},
    {"pay_Ghest_Date", F::GhestDate, CellFormat::Date},
    {"pay_Ghest_Cost", F::GhestCost, CellFormat::Money},
    {"pay_Ghest_Surcharge", F::GhestSurcharge, CellFormat::Money},
    {"Payment_Date", F::PaymentDate, CellFormat::Date},
    {"MethodType", F::MethodType, CellFormat::Text},
    {"Visit_Rate", F::VisitRate, CellFormat::Decimal},
    {"Visitor_Rate", F::VisitorRate, CellFormat::Decimal},
    {"Issuance_Rate", F::IssuanceRate, CellFormat::Decimal},
    {"Life_Portion_Rate", F::LifePortionRate, CellFormat::Decimal},
    {"Payment", F::Payment, CellFormat::Money},
    {"Surcharge", F::Surcharge, CellFormat::Money},
    {"MaliatAfzoode", F::MaliatAfzoode, CellFormat::Money},
    {"ValueForCommission", F::ValueForCommission, CellFormat::Money},
    {"Commission", F::Commission, CellFormat::Money},
    {"MaliatTaklifi", F::MaliatTaklifi, CellFormat::Money},
    {"PureCommission", F::PureCommission, CellFormat::Money},
    {"Subject_Name", F::SubjectName, CellFormat::Text},
    {"Subject_No", F::SubjectNo, CellFormat::Text},
    {"Subject_Address", F::SubjectAddress, CellFormat::Text},
    {"Company_Name", F::CompanyName, CellFormat::Text},
    {"Ins_SubGroup", F::InsSubGroup, CellFormat::Text},
    {"Elhaghi_Type_Title", F::ElhaghiTypeTitle, CellFormat::Text},
    {"idPay", F::IdPay, CellFormat::Integer},
};

// Scans the table ignoring case, so "insno" finds InsNo. The pointer refers to the static table
// and is not to be freed. Null means an unknown name: paymentColumns() then makes a hidden column
// and PaymentRows an empty value.
const FieldDesc *descOf(const QString &field)
{
    for (const FieldDesc &d : kFields)
        if (field.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// The four-decimal value of an amount, as the money columns keep it (shown to the nearest rial).
double money(Currency c) { return double(c.toLongDouble()); }

// Picks one cell's value: descriptive texts, dates and rates come from the raw row, computed money
// from its amounts. Money leaves as a double with its decimals, so the rounding to whole rials is
// left to the display.
QVariant valueOf(F id, const Row &row)
{
    const RawRow &r = row.raw;
    const RowAmounts &a = row.amounts;
    const PolicyTexts &p = r.policyTexts();
    const RevisionTexts &v = r.revisionTexts();
    switch (id) {
    case F::ArchiveNo: return v.archiveNo;
    case F::InsNo: return p.insNo;
    case F::Rev: return v.rev;
    // At most 150 characters are kept; a shorter name passes unchanged. MethodType is cut the same
    // way.
    case F::CustName: return r.custDisplayName().left(150);
    case F::CustCompCode: return p.custCompCode;
    case F::GhestNo: return r.payGhestNo;
    case F::GhestDate: return r.payGhestDate;
    case F::GhestCost: return double(r.ghestCost);
    case F::GhestSurcharge: return double(r.ghestSurcharge);
    case F::PaymentDate: return r.paymentDate;
    case F::MethodType: return a.methodType().left(150);
    case F::VisitRate: return r.visitRate;
    case F::VisitorRate: return r.visitorRate;
    case F::IssuanceRate: return r.issuanceRate;
    // A row that is not life yields an empty value, which a reader can tell from a real rate of 0.
    case F::LifePortionRate: return r.isLife() ? QVariant(r.lifePortionRate) : QVariant();
    case F::Payment: return money(a.payment);
    case F::Surcharge: return money(a.surcharge);
    case F::MaliatAfzoode: return money(a.maliatAfzoode);
    case F::ValueForCommission: return money(a.valueForCommission);
    case F::Commission: return money(a.commission);
    case F::MaliatTaklifi: return money(a.maliatTaklifi);
    case F::PureCommission: return money(a.pureCommission);
    case F::SubjectName: return p.subjectName;
    case F::SubjectNo: return p.subjectNo;
    case F::SubjectAddress: return p.subjectAddress;
    case F::CompanyName: return p.companyName;
    case F::InsSubGroup: return p.insSubGroup;
    case F::ElhaghiTypeTitle: return v.elhaghiTypeTitle;
    case F::IdPay: return r.idPay;
    // Leads to the empty value after the switch. With no default label, a compiler that checks
    // enum switches can point out a field left without a case.
    case F::Unknown: break;
    }
    return {};
}

// Rounds once, on the total. Two payments of 10.4 show as 10 and 10 in the grid, while their total
// of 20.8 shows as 21, so a box may differ from the sum of the figures displayed.
QString rialsText(Currency c) { return FormatMoney(c.roundedRialsHalfUp()); }

} // namespace

// Builds the insurer row, then the marketer chooser for that viewpoint, then the total boxes.
// Derived constructors rely on these widgets existing when their own bodies run.
CommissionReportForm::CommissionReportForm(const QString &objectName, Viewpoint v, Insurers insurers, BoxOrder order)
    : ReportForm(objectName), m_viewpoint(v)
{
    cmd_Export->setText(T::ExportButton);
    // Under the dates and above the marketer's code: the code box is the last a clerk fills, and
    // leaving it with a marketer found goes to the run.
    QHBoxLayout *insurerRow = m_insurerRow = addFilterRow();
    insurerRow->addWidget(new QLabel(T::InsurerLabel, this));
    txt_Company_Name = new LookupCombo(this, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(220);
    QSqlError error;
    txt_Company_Name->fill(CompanyChoices(&error), error, insurers == Insurers::AllOrOne ? T::AllInsurers : QString());
    insurerRow->addWidget(txt_Company_Name);
    insurerRow->addStretch(1);
    if (v == Viewpoint::Marketer) {
        showVisitorChooser();
        setNeedVisitorMessage(T::NeedVisitor);
        // The chooser's own captions: before the picker button and before the marketer's name.
        if (auto *row = qobject_cast<QHBoxLayout *>(pnl_Visitor->layout())) {
            auto *select = NamedLabel(pnl_Visitor, "lbl_Visitor_Select", T::VisitorSelectLabel);
            // The position is looked up at the moment of insertion, so the second caption still
            // lands right before the name although the first has shifted the row.
            row->insertWidget(row->indexOf(cmd_Visitor_Select), select);
            auto *caption = NamedLabel(pnl_Visitor, "lbl_VisitorName_Caption", T::VisitorNameCaption);
            row->insertWidget(row->indexOf(lbl_VisitorName), caption);
        }
    }

    struct Box
    {
        QString caption;
        // The address of the form's member pointer, so that the loop below can create the box and
        // store it in its member.
        QLineEdit **box;
        const char *name;
    };
    QList<Box> boxes = {{T::BoxPayments, &txt_Total_Payment, "txt_Total_Payment"},
                        {T::BoxCommission, &txt_Commission, "txt_Commission"},
                        {T::BoxMaliatAfzoode, &txt_Maliat_Afzoode, "txt_Maliat_Afzoode"},
                        {T::BoxMaliatTaklifi, &txt_Maliat_Taklifi, "txt_Maliat_Taklifi"},
                        {T::BoxPure, &txt_PureCommission, "txt_PureCommission"}};
    // Indexes 2 and 3 are the value-added tax and withholding boxes. The swap has to come before
    // the loop, which derives the grid place from the index.
    if (order == BoxOrder::WithholdingFirst)
        boxes.swapItemsAt(2, 3);
    QGridLayout *area = totalsArea();
    // Three boxes to a row, each taking a caption column and a box column: k = 4 gives row 1,
    // columns 2 and 3.
    for (int k = 0; k < boxes.size(); ++k) {
        QLineEdit *box = ShownBox(this, boxes[k].name, 130);
        box->setText(QStringLiteral("0"));
        box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *boxes[k].box = box;
        area->addWidget(new QLabel(boxes[k].caption, this), k / 3, (k % 3) * 2);
        area->addWidget(box, k / 3, (k % 3) * 2 + 1);
    }
    lbl_Total->setText(T::BoxCount);
    txt_Total->setText(QStringLiteral("0"));
}

// Reads the insurer and marketer as they stand on the form at the time of the call. The insurance
// group and the kind are not set here; a form that needs them fills them in afterwards, as
// MarketerStatementForm::computeRows() does.
Selection CommissionReportForm::selection(const QString &from, const QString &to) const
{
    Selection s;
    s.viewpoint = m_viewpoint;
    s.idVs = visitorId();
    s.from = from;
    s.to = to;
    // "Every insurer" carries -1; an empty box (no insurer registered) chooses none (0).
    s.idCom = txt_Company_Name->currentId() == LookupCombo::AllId ? -1 : txt_Company_Name->currentId();
    return s;
}

// The caller should use *out only after true. Passing a local statement and moving it into the
// form on success keeps the previous result when a run fails.
bool CommissionReportForm::runStatement(const Selection &s, Order order, Statement *out)
{
    RunResult r;
    {
        // The inner block ends the wait box before an error message is shown. The progress
        // callback holds the box by reference, so it must not be called after this block.
        WaitBox wait(ReportTexts::Processing);
        r = RunStatement(s, order, out, [&wait](int percent) { wait.setProgress(percent); });
    }
    if (!r.ok) {
        Msg::error(this, r.error);
        return false;
    }
    return true;
}

// Writes the totals as formatted text, and that text is what addTotalsSummary() prints later.
// Without the count, txt_Total keeps what it had.
void CommissionReportForm::showTotals(const StatementTotals &t, bool withCount)
{
    if (withCount)
        txt_Total->setText(FormatMoney(t.count));
    txt_Total_Payment->setText(rialsText(t.payments));
    txt_Commission->setText(rialsText(t.commission));
    txt_PureCommission->setText(rialsText(t.pureCommission));
    txt_Maliat_Afzoode->setText(rialsText(t.valueAdded));
    txt_Maliat_Taklifi->setText(rialsText(t.withholding));
}

void CommissionReportForm::addGridCaption()
{
    auto *tablo = NamedLabel(this, "tablo", T::GridCaption);
    tablo->setAlignment(Qt::AlignCenter);
    // Changing a copy of the label's font and setting it back keeps the family and size.
    QFont f = tablo->font();
    f.setBold(true);
    tablo->setFont(f);
    addAboveList(tablo);
}

// Leaves the row count in txt_Total alone.
void CommissionReportForm::zeroBoxes()
{
    for (QLineEdit *b : {txt_Total_Payment, txt_Commission, txt_Maliat_Afzoode, txt_Maliat_Taklifi, txt_PureCommission})
        b->setText(QStringLiteral("0"));
}

// Gives exactly one column per field, in the order received, hidden ones included. PaymentRows
// matches values to columns by position, so dropping a field here would shift the values after it.
QList<ListColumn> CommissionReportForm::paymentColumns(const QList<Field> &fields)
{
    QList<ListColumn> c;
    for (const Field &f : fields) {
        const QString name = QLatin1String(f.field);
        const FieldDesc *d = descOf(name);
        // An empty title keeps a field in the list without showing it. The marketer's statement
        // carries Cust_CompCode this way, which printColumns() names.
        if (!d || f.title.isEmpty()) {
            c << ListColumn::hidden(name);
            continue;
        }
        ListColumn col;
        // The policy number has its own column builder, so the width given for this field is not
        // used.
        if (name == QLatin1String("InsNo")) {
            c << PolicyNumberColumn(f.title);
            continue;
        }
        switch (d->format) {
        case CellFormat::Money: col = ListColumn::money(name, f.title, f.width); break;
        case CellFormat::Date: col = ListColumn::date(name, f.title, f.width); break;
        case CellFormat::Integer: col = ListColumn::integer(name, f.title, f.width); break;
        // Text and Decimal both arrive here. The column starts as text and then takes the field's
        // own format, so Visit_Rate ends up as Decimal.
        default:
            col = ListColumn::text(name, f.title, f.width);
            col.format = d->format;
            break;
        }
        c << col;
    }
    return c;
}

namespace {

// The rows of a statement as the grid shows them: a value is taken from its row when asked for.
// The list holds the statement's rows themselves (shared with the form, never copied).
class PaymentRows : public MemoryRows
{
public:
    // Resolves the names once, so that reading a cell costs a switch and not a search through the
    // table by name.
    PaymentRows(const QList<Row> &rows, const QList<ListColumn> &columns) : m_rows(rows)
    {
        for (const ListColumn &c : columns) {
            const FieldDesc *d = descOf(c.field);
            // An unknown name still takes a slot; skipping it would move the later fields one
            // column to the left.
            m_fields.push_back(d ? d->id : F::Unknown);
        }
    }
    int size() const override { return int(m_rows.size()); }
    // A column out of range gives an empty value, but the row is not checked and must lie between
    // 0 and size() - 1.
    QVariant value(int row, int column) const override
    {
        return column >= 0 && size_t(column) < m_fields.size() ? valueOf(m_fields[size_t(column)], m_rows.at(row))
                                                                : QVariant();
    }

private:
    // Qt's implicit sharing keeps these rows alive here, even after a later run has moved a new
    // statement into the form.
    const QList<Row> m_rows;
    std::vector<F> m_fields;
};

} // namespace

// Pass the same columns, in the same order, as the list was set up with.
std::shared_ptr<const MemoryRows> CommissionReportForm::paymentRows(const QList<Row> &rows,
                                                                    const QList<ListColumn> &columns)
{
    return std::make_shared<PaymentRows>(rows, columns);
}

// Sets the text of each field and gathers the field names into a single header line. An agency
// form that asks for no insurer gets no line at all.
void CommissionReportForm::addPartiesHeader(ReportDocument &doc, bool marketerWithCode, bool insurer) const
{
    QStringList header;
    if (m_viewpoint == Viewpoint::Marketer) {
        QString line = T::PrVisitor + lbl_VisitorName->text();
        if (marketerWithCode)
            line += T::PrCode + txt_VisitorCode->text();
        doc.setField(QStringLiteral("qlbl_Visitor_Name"), line);
        header << QStringLiteral("qlbl_Visitor_Name");
    }
    if (insurer) {
        doc.setField(QStringLiteral("qlbl_Company_Name"), T::PrInsurer + txt_Company_Name->currentText());
        header << QStringLiteral("qlbl_Company_Name");
    }
    if (!header.isEmpty())
        doc.addHeaderLine(header);
}

QList<ReportColumn> CommissionReportForm::printColumns() const
{
    // The function receives the values of the named fields in their order, so v.at(0) is the
    // instalment number: 0 prints the prepayment word and 3 prints "3". A value that does not
    // convert to a number also becomes 0.
    ReportColumn instalment = ReportColumn::composed(T::ColGhestNo, {QStringLiteral("pay_Ghest_No")}, [](const QVariantList &v) {
        const int no = v.at(0).toInt();
        return QVariant(no == 0 ? T::Prepay : QString::number(no));
    });
    instalment.keepWhole = true;
    return {PrintColumns::policyNumber(T::PrintHeadInsNo),
            ReportColumn::of(T::PrintHeadCust, QStringLiteral("CustName")),
            ReportColumn::of(T::CodeHead, QStringLiteral("Cust_CompCode")),
            instalment,
            ReportColumn::of(T::ColGhestDate, QStringLiteral("pay_Ghest_Date"), CellFormat::Date),
            ReportColumn::of(T::PrintHeadAmount, QStringLiteral("pay_Ghest_Cost"), CellFormat::Money),
            ReportColumn::of(T::ColPaymentDate, QStringLiteral("Payment_Date"), CellFormat::Date),
            ReportColumn::of(T::ColPayment, QStringLiteral("Payment"), CellFormat::Money),
            ReportColumn::of(T::ColPureCommission, QStringLiteral("PureCommission"), CellFormat::Money)};
}

void CommissionReportForm::addPaymentLines(ReportDocument &doc) const
{
    // The rows in the order the grid shows them; their count is in the summary.
    ReportTable t = printTable();
    t.countCaption.clear();
    doc.addTable(t);
}

// Takes the amounts from the boxes and not from the statement, so the paper repeats the figures on
// screen and the boxes must be filled first. Without tax rates, the two rate captions print with
// nothing after them.
void CommissionReportForm::addTotalsSummary(ReportDocument &doc, const std::optional<TaxPercent> &tax,
                                            bool withCount) const
{
    auto rate = [&](long double v) { return tax ? RateText(double(v)) : QString(); };
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::PrPayments + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Commission"), T::PrCommission + txt_Commission->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi"), T::PrWithholding + txt_Maliat_Taklifi->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode"), T::PrValueAdded + txt_Maliat_Afzoode->text());
    doc.setField(QStringLiteral("qlbl_PureCommission"), T::PrPure + txt_PureCommission->text());
    // The argument is evaluated before rate() tests `tax`, so the call has to guard its own access
    // to the optional.
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi_Nerkh"),
                 T::PrWithholdingRate + rate(tax ? tax->withholding : 0));
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode_Nerkh"), T::PrValueAddedRate + rate(tax ? tax->valueAdded : 0));
    QStringList fields;
    if (withCount) {
        // Puts the name of the PrintedRows field in braces and not a number, so the count is not
        // taken from txt_Total.
        doc.setField(QStringLiteral("qlbl_Count"), T::PrCount + u'{' + ReportDocument::PrintedRows + u'}');
        fields << QStringLiteral("qlbl_Count");
    }
    fields << QStringLiteral("qlbl_Total_Payment") << QStringLiteral("qlbl_Maliat_Afzoode")
           << QStringLiteral("qlbl_Maliat_Taklifi_Nerkh") << QStringLiteral("qlbl_Maliat_Afzoode_Nerkh")
           << QStringLiteral("qlbl_Commission") << QStringLiteral("qlbl_Maliat_Taklifi")
           << QStringLiteral("qlbl_PureCommission");
    doc.addSummary(fields, 2);
}

// For a marketer the order is marketer, accountant, manager when `marketerFirst` is set, otherwise
// accountant, marketer, manager. An agency form has the accountant and the manager, and
// `marketerName` goes unused.
void CommissionReportForm::addSignatures(ReportDocument &doc, bool marketerFirst, const QString &marketerName) const
{
    const ProgramVars &pv = Vars();
    auto block = [&](const QString &title, const QString &name) {
        ReportSignature s;
        s.title = title;
        s.lines = {T::SignName + QLatin1Char(' ') + name, T::SignSignature, T::SignDate};
        return s;
    };
    QList<ReportSignature> signs;
    signs << block(T::SignAccounting, pv.AccountantName);
    // The list holds just the accountant's block here, so 0 puts the marketer before it and 1
    // after it.
    if (m_viewpoint == Viewpoint::Marketer)
        signs.insert(marketerFirst ? 0 : 1, block(T::SignVisitor, marketerName));
    signs << block(T::SignManager, pv.ManagerName);
    doc.setSignatures(signs);
}
