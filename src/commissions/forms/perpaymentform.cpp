// The per-payment commission reports.
#include "commissions/forms/perpaymentform.h"

#include "basedata/company.h"
#include "commissions/forms/commissionformtexts.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/reporttexts.h"
#include "platform/memorylistmodel.h"
#include "ui/lookupcombo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Commission;
namespace T = CommissionForm;

namespace {

QLineEdit *totalBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFixedWidth(130);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return box;
}

// The four-decimal value of an amount, as the money columns keep it (shown to the nearest rial).
double money(long double v) { return double(FourDecimals(v).toLongDouble()); }

QString rialsText(Currency c) { return FormatMoney(c.roundedRialsHalfUp()); }

QString percentText(long double v) { return RateText(double(v)); }

} // namespace

PerPaymentCommissionForm::PerPaymentCommissionForm(const QString &objectName, Viewpoint v)
    : ReportForm(objectName), m_viewpoint(v)
{
    cmd_Export->setText(T::ExportButton);
    // The insurer box: every insurer, or one.
    auto *insurerRow = new QHBoxLayout;
    insurerRow->addWidget(new QLabel(T::InsurerLabel, this));
    txt_Company_Name = new LookupCombo(this, "txt_Company_Name");
    txt_Company_Name->setMinimumWidth(220);
    QSqlError error;
    txt_Company_Name->fill(CompanyChoices(&error), error, T::AllInsurers);
    insurerRow->addWidget(txt_Company_Name);
    insurerRow->addStretch(1);
    rowHeaderRow()->addLayout(insurerRow);
    if (v == Viewpoint::Marketer)
        showVisitorChooser();

    QGridLayout *area = totalsArea();
    const QList<std::pair<QString, QLineEdit **>> boxes = {
        {T::BoxPayments, &txt_Total_Payment}, {T::BoxCommission, &txt_Commission},
        {T::BoxMaliatAfzoode, &txt_Maliat_Afzoode}, {T::BoxMaliatTaklifi, &txt_Maliat_Taklifi},
        {T::BoxPure, &txt_PureCommission}};
    const char *names[] = {"txt_Total_Payment", "txt_Commission", "txt_Maliat_Afzoode", "txt_Maliat_Taklifi",
                           "txt_PureCommission"};
    for (int k = 0; k < boxes.size(); ++k) {
        *boxes[k].second = totalBox(this, names[k]);
        area->addWidget(new QLabel(boxes[k].first, this), k / 3, (k % 3) * 2);
        area->addWidget(*boxes[k].second, k / 3, (k % 3) * 2 + 1);
    }
    txt_Total->setText(QStringLiteral("0"));

    setupComputedList(columns(), QStringLiteral("InsNo"));
    grd_Detail->setTitleSortEnabled(false);
    memoryList()->setDisplay(memoryList()->columnIndex(QStringLiteral("MaliatTaklifi")),
                             [](const QVariant &value) { return percentText(value.toDouble()); });
}

QList<ListColumn> PerPaymentCommissionForm::columns() const
{
    QList<ListColumn> c;
    auto text = [&](const char *f, const QString &t, int w = 110) { c << ListColumn::text(QLatin1String(f), t, w); };
    auto money = [&](const char *f, const QString &t, int w = 110) { c << ListColumn::money(QLatin1String(f), t, w); };
    auto rate = [&](const char *f, const QString &t) {
        ListColumn r = ListColumn::text(QLatin1String(f), t, 75);
        r.format = CellFormat::Decimal;
        c << r;
    };
    const bool marketer = m_viewpoint == Viewpoint::Marketer;
    if (marketer)
        text("ArchiveNo", T::ColArchiveNo, 90);
    text("InsNo", T::ColInsNo, 110);
    text("Rev", T::ColRev, 55);
    text("CustName", T::ColCustName, 170);
    c << ListColumn::integer(QStringLiteral("pay_Ghest_No"), T::ColGhestNo, 60);
    c << ListColumn::date(QStringLiteral("pay_Ghest_Date"), T::ColGhestDate);
    money("pay_Ghest_Cost", T::ColGhestCost);
    money("pay_Ghest_Surcharge", T::ColGhestSurcharge, 90);
    c << ListColumn::date(QStringLiteral("Payment_Date"), T::ColPaymentDate);
    text("MethodType", T::ColMethodType, 80);
    rate("Visit_Rate", marketer ? T::ColVisitRate : T::ColAgencyVisitRate);
    if (marketer)
        rate("Visitor_Rate", T::ColVisitorRate);
    else
        rate("Issuance_Rate", T::ColIssuanceRate);
    rate("Life_Portion_Rate", T::ColLifePortion);
    money("Payment", T::ColPayment);
    money("Surcharge", T::ColSurcharge, 90);
    money("MaliatAfzoode", T::ColMaliatAfzoode);
    money("ValueForCommission", T::ColValueForCommission, 150);
    money("Commission", T::ColCommission);
    money("MaliatTaklifi", T::ColMaliatTaklifi, 120);
    money("PureCommission", T::ColPureCommission);
    text("Subject_Name", T::ColSubjectName, 130);
    text("Subject_No", T::ColSubjectNo, 110);
    text("Subject_Address", T::ColSubjectAddress, 160);
    text("Company_Name", T::ColCompanyName, 120);
    text("Ins_SubGroup", T::ColSubGroup, 120);
    text("Elhaghi_Type_Title", T::ColElhaghiType, 130);
    c << ListColumn::hidden(QStringLiteral("idPay"));
    c << ListColumn::hidden(QStringLiteral("Cust_CompCode"));
    for (ListColumn &col : c)
        col.sortable = false; // a title click does nothing here
    return c;
}

QVariantList PerPaymentCommissionForm::rowValues(const Row &row) const
{
    const RawRow &r = row.raw;
    const RowAmounts &a = row.amounts;
    QVariantList v;
    const bool marketer = m_viewpoint == Viewpoint::Marketer;
    if (marketer)
        v << r.archiveNo;
    v << r.insNo << r.rev << r.custDisplayName().left(150) << r.payGhestNo << r.payGhestDate << double(r.ghestCost)
      << double(r.ghestSurcharge) << r.paymentDate << a.methodType.left(150) << r.visitRate
      << (marketer ? r.visitorRate : r.issuanceRate) << (r.isLife() ? QVariant(r.lifePortionRate) : QVariant())
      << money(a.payment) << money(a.surcharge) << money(a.maliatAfzoode) << money(a.valueForCommission)
      << money(a.commission) << double(a.maliatTaklifi) << money(a.pureCommission) << r.subjectName << r.subjectNo
      << r.subjectAddress << r.companyName << r.insSubGroup << r.elhaghiTypeTitle << r.idPay << r.custCompCode;
    return v;
}

bool PerPaymentCommissionForm::computeRows(const QString &from, const QString &to)
{
    Selection s;
    s.viewpoint = m_viewpoint;
    s.idVs = visitorId();
    s.from = from;
    s.to = to;
    s.idCom = txt_Company_Name->currentId() > 0 ? txt_Company_Name->currentId() : -1;
    Statement st;
    RunResult r;
    {
        WaitBox wait(ReportTexts::Processing);
        r = RunStatement(s, Totalling::Running, Order::NonLifeThenLife, &st, [&wait](qint64 done, qint64 total) {
            wait.setProgress(total > 0 ? int(done * 100 / total) : 100);
        });
    }
    if (!r.ok) {
        Msg::error(this, r.error);
        return false;
    }
    m_statement = std::move(st);
    QList<QVariantList> rows;
    rows.reserve(m_statement.rows.size());
    for (const Row &row : std::as_const(m_statement.rows))
        rows << rowValues(row);
    memoryList()->setRows(std::move(rows));
    const StatementTotals &t = m_statement.totals;
    txt_Total->setText(FormatMoney(t.count));
    txt_Total_Payment->setText(rialsText(t.payments));
    txt_Commission->setText(rialsText(t.commission));
    txt_PureCommission->setText(rialsText(t.pureCommission));
    txt_Maliat_Afzoode->setText(rialsText(t.valueAdded));
    txt_Maliat_Taklifi->setText(rialsText(t.withholding));
    return true;
}

ReportDocument PerPaymentCommissionForm::printDocument() const
{
    ReportDocument doc = standardDocument();
    doc.setField(QStringLiteral("qlbl_Company_Name"), T::PrInsurer + txt_Company_Name->currentText());
    QStringList header{QStringLiteral("qlbl_Company_Name")};
    const bool marketer = m_viewpoint == Viewpoint::Marketer;
    if (marketer) {
        doc.setField(QStringLiteral("qlbl_Visitor_Name"),
                     T::PrVisitor + lbl_VisitorName->text() + T::PrCode + txt_VisitorCode->text());
        header.prepend(QStringLiteral("qlbl_Visitor_Name"));
    }
    doc.addHeaderLine(header);

    ReportTable t;
    auto col = [&](const QString &caption, qreal w, CellFormat f = CellFormat::Text) {
        ReportColumn c;
        c.caption = caption;
        c.width = w;
        c.format = f;
        t.columns << c;
    };
    col(T::PrintHeadInsNo, 1.6);
    col(T::PrintHeadCust, 2.2);
    col(T::CodeHead, 1.0);
    col(T::ColGhestNo, 0.8);
    col(T::ColGhestDate, 0.9, CellFormat::Date);
    col(T::PrintHeadAmount, 1.1, CellFormat::Money);
    col(T::ColPaymentDate, 0.9, CellFormat::Date);
    col(T::ColPayment, 1.1, CellFormat::Money);
    col(T::ColPureCommission, 1.1, CellFormat::Money);
    // The rows in the order the grid shows them.
    const MemoryListModel *m = memoryList();
    const int cIns = m->columnIndex(QStringLiteral("InsNo")), cRev = m->columnIndex(QStringLiteral("Rev")),
              cCust = m->columnIndex(QStringLiteral("CustName")),
              cCode = m->columnIndex(QStringLiteral("Cust_CompCode")),
              cNo = m->columnIndex(QStringLiteral("pay_Ghest_No")),
              cDue = m->columnIndex(QStringLiteral("pay_Ghest_Date")),
              cCost = m->columnIndex(QStringLiteral("pay_Ghest_Cost")),
              cDate = m->columnIndex(QStringLiteral("Payment_Date")),
              cPay = m->columnIndex(QStringLiteral("Payment")),
              cPure = m->columnIndex(QStringLiteral("PureCommission"));
    m->forEachRow([&](const QVariantList &v) {
        const QString rev = v.value(cRev).toString();
        const QString insNo = v.value(cIns).toString() +
                              (rev.isEmpty() || rev == QLatin1String("0") ? QString() : QStringLiteral("(%1)").arg(rev));
        const int no = v.value(cNo).toInt();
        t.addRow({insNo, v.value(cCust), v.value(cCode), no == 0 ? T::Prepay : QString::number(no), v.value(cDue),
                  v.value(cCost), v.value(cDate), v.value(cPay), v.value(cPure)});
        return true;
    });
    doc.addTable(t);

    const std::optional<TaxPercent> &tax = m_statement.tax;
    doc.setField(QStringLiteral("qlbl_Count"), T::PrCount + txt_Total->text());
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::PrPayments + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Commission"), T::PrCommission + txt_Commission->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi"), T::PrWithholding + txt_Maliat_Taklifi->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode"), T::PrValueAdded + txt_Maliat_Afzoode->text());
    doc.setField(QStringLiteral("qlbl_PureCommission"), T::PrPure + txt_PureCommission->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi_Nerkh"),
                 T::PrWithholdingRate + (tax ? percentText(tax->withholding) : QString()));
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode_Nerkh"),
                 T::PrValueAddedRate + (tax ? percentText(tax->valueAdded) : QString()));
    doc.addSummary({QStringLiteral("qlbl_Count"), QStringLiteral("qlbl_Total_Payment"),
                    QStringLiteral("qlbl_Maliat_Taklifi_Nerkh"), QStringLiteral("qlbl_Maliat_Afzoode_Nerkh"),
                    QStringLiteral("qlbl_Maliat_Afzoode"), QStringLiteral("qlbl_Commission"),
                    QStringLiteral("qlbl_Maliat_Taklifi"), QStringLiteral("qlbl_PureCommission")},
                   2);

    const ProgramVars &pv = Vars();
    auto block = [&](const QString &title, const QString &name) {
        ReportSignature s;
        s.title = title;
        s.lines = {T::SignName + QLatin1Char(' ') + name, T::SignSignature, T::SignDate};
        return s;
    };
    QList<ReportSignature> signs;
    if (marketer)
        signs << block(T::SignVisitor, lbl_VisitorName->text());
    signs << block(T::SignAccounting, pv.AccountantName) << block(T::SignManager, pv.ManagerName);
    doc.setSignatures(signs);
    return doc;
}

Tfrm_rp_Commission_Visitor::Tfrm_rp_Commission_Visitor()
    : PerPaymentCommissionForm(QStringLiteral("Tfrm_rp_Commission_Visitor"), Viewpoint::Marketer)
{
}

Tfrm_rp_Commission_Company::Tfrm_rp_Commission_Company()
    : PerPaymentCommissionForm(QStringLiteral("Tfrm_rp_Commission_Company"), Viewpoint::Agency)
{
}
