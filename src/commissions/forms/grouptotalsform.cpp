// The commission totals by insurance group.
#include "commissions/forms/grouptotalsform.h"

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

GroupTotalsForm::GroupTotalsForm(const QString &objectName, Viewpoint v) : ReportForm(objectName), m_viewpoint(v)
{
    cmd_Export->setText(T::ExportButton);
    cmd_Print->setText(T::PrintStatement);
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
        {T::BoxMaliatTaklifi, &txt_Maliat_Taklifi}, {T::BoxMaliatAfzoode, &txt_Maliat_Afzoode},
        {T::BoxPure, &txt_PureCommission}};
    const char *names[] = {"txt_Total_Payment", "txt_Commission", "txt_Maliat_Taklifi", "txt_Maliat_Afzoode",
                           "txt_PureCommission"};
    for (int k = 0; k < boxes.size(); ++k) {
        auto *box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QLatin1String(names[k]));
        box->setReadOnly(true);
        box->setFixedWidth(130);
        *boxes[k].second = box;
        area->addWidget(new QLabel(boxes[k].first, this), k / 3, (k % 3) * 2);
        area->addWidget(box, k / 3, (k % 3) * 2 + 1);
    }
    // No row count: the totals by group have none.
    txt_Total->hide();
    for (QLabel *label : findChildren<QLabel *>())
        if (label->text() == ReportTexts::TotalCount)
            label->hide();

    QList<ListColumn> c;
    c << ListColumn::integer(QStringLiteral("idInsgr"), T::ColLine, 50)
      << ListColumn::text(QStringLiteral("Ins_Group"), T::ColGroup, 170)
      << ListColumn::money(QStringLiteral("Total_Pay"), T::ColPayment, 130)
      << ListColumn::money(QStringLiteral("Surcharge"), T::ColSurcharge, 110)
      << ListColumn::money(QStringLiteral("MaliatAfzoode"), T::ColMaliatAfzoode, 120)
      << ListColumn::money(QStringLiteral("ValueForCommission"), T::ColValueForCommission, 220)
      << ListColumn::money(QStringLiteral("Commission"), T::ColCommission, 120)
      << ListColumn::money(QStringLiteral("MaliatTaklifi"), T::ColMaliatTaklifi, 120)
      << ListColumn::money(QStringLiteral("PureCommission"), T::ColPureCommission, 120);
    for (ListColumn &col : c)
        col.sortable = false; // a title click does not sort here
    setupComputedList(c, QStringLiteral("idInsgr"));
    grd_Detail->setTitleSortEnabled(false);
    // Neither a title click nor typing searches here: no search row.
    if (QWidget *row = TXT_SearchName->parentWidget(); row && row != this)
        row->hide();
}

void GroupTotalsForm::runStarting()
{
    // A refused run shows "0" in every box.
    zeroBoxes();
}

void GroupTotalsForm::zeroBoxes()
{
    for (QLineEdit *b : {txt_Total_Payment, txt_Commission, txt_Maliat_Afzoode, txt_Maliat_Taklifi, txt_PureCommission})
        b->setText(QStringLiteral("0"));
}

bool GroupTotalsForm::computeRows(const QString &from, const QString &to)
{
    Selection s;
    s.viewpoint = m_viewpoint;
    s.idVs = visitorId();
    s.from = from;
    s.to = to;
    s.idCom = txt_Company_Name->currentId() > 0 ? txt_Company_Name->currentId() : -1;
    GroupTotals g;
    RunResult r;
    {
        WaitBox wait(ReportTexts::Processing);
        r = ComputeGroupTotals(s, &g, [&wait](qint64 done, qint64 total) {
            wait.setProgress(total > 0 ? int(done * 100 / total) : 100);
        });
    }
    if (!r.ok) {
        Msg::error(this, r.error);
        return false;
    }
    m_totals = g;
    QList<QVariantList> rows;
    auto money = [](long double v) { return double(FourDecimals(v).toLongDouble()); };
    for (const GroupRow &row : std::as_const(m_totals.rows))
        rows << QVariantList{row.idInsgr,          row.insGroup,           money(row.totalPay),
                             money(row.surcharge), money(row.maliatAfzoode), money(row.valueForCommission),
                             money(row.commission), money(row.maliatTaklifi), money(row.pureCommission)};
    memoryList()->setRows(std::move(rows));
    auto rials = [](Currency c) { return FormatMoney(c.roundedRialsHalfUp()); };
    const StatementTotals &t = m_totals.grand;
    txt_Total_Payment->setText(rials(t.payments));
    txt_Commission->setText(rials(t.commission));
    txt_PureCommission->setText(rials(t.pureCommission));
    txt_Maliat_Afzoode->setText(rials(t.valueAdded));
    txt_Maliat_Taklifi->setText(rials(t.withholding));
    return true;
}

ReportDocument GroupTotalsForm::printDocument() const
{
    const bool marketer = m_viewpoint == Viewpoint::Marketer;
    ReportDocument doc = standardDocument();
    doc.setField(ReportDocument::Title, marketer ? T::StatementTitle : T::AgencyStatementTitle);
    doc.setField(QStringLiteral("qlbl_Company_Name"), T::PrInsurer + txt_Company_Name->currentText());
    QStringList header{QStringLiteral("qlbl_Company_Name")};
    if (marketer) {
        doc.setField(QStringLiteral("qlbl_Visitor_Name"),
                     T::PrVisitor + lbl_VisitorName->text() + T::PrCode + txt_VisitorCode->text());
        header.prepend(QStringLiteral("qlbl_Visitor_Name"));
    }
    doc.addHeaderLine(header);
    ReportTable t;
    t.lineNumberCaption = T::ColLine;
    auto col = [&](const QString &caption, qreal w, CellFormat f) {
        ReportColumn c;
        c.caption = caption;
        c.width = w;
        c.format = f;
        t.columns << c;
    };
    col(T::ColGroup, 1.6, CellFormat::Text);
    for (const QString &caption : {T::ColPayment, T::ColSurcharge, T::ColValueForCommission, T::ColCommission,
                                   T::ColMaliatTaklifi, T::ColPureCommission})
        col(caption, 1.2, CellFormat::Money);
    memoryList()->forEachRow([&](const QVariantList &v) {
        t.addRow({v.value(1), v.value(2), v.value(3), v.value(5), v.value(6), v.value(7), v.value(8)});
        return true;
    });
    doc.addTable(t);
    const std::optional<TaxPercent> &tax = m_totals.tax;
    doc.setField(QStringLiteral("qlbl_Total_Payment"), T::PrPayments + txt_Total_Payment->text());
    doc.setField(QStringLiteral("qlbl_Commission"), T::PrCommission + txt_Commission->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi"), T::PrWithholding + txt_Maliat_Taklifi->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode"), T::PrValueAdded + txt_Maliat_Afzoode->text());
    doc.setField(QStringLiteral("qlbl_PureCommission"), T::PrPure + txt_PureCommission->text());
    doc.setField(QStringLiteral("qlbl_Maliat_Taklifi_Nerkh"),
                 T::PrWithholdingRate + (tax ? RateText(double(tax->withholding)) : QString()));
    doc.setField(QStringLiteral("qlbl_Maliat_Afzoode_Nerkh"),
                 T::PrValueAddedRate + (tax ? RateText(double(tax->valueAdded)) : QString()));
    doc.addSummary({QStringLiteral("qlbl_Total_Payment"), QStringLiteral("qlbl_Maliat_Afzoode"),
                    QStringLiteral("qlbl_Maliat_Taklifi_Nerkh"), QStringLiteral("qlbl_Commission"),
                    QStringLiteral("qlbl_Maliat_Afzoode_Nerkh"), QStringLiteral("qlbl_Maliat_Taklifi"),
                    QStringLiteral("qlbl_PureCommission")},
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

Tfrm_rp_Commission_Visitor_Chart::Tfrm_rp_Commission_Visitor_Chart()
    : GroupTotalsForm(QStringLiteral("Tfrm_rp_Commission_Visitor_Chart"), Viewpoint::Marketer)
{
}

Tfrm_rp_Commission_Company_Chart::Tfrm_rp_Commission_Company_Chart()
    : GroupTotalsForm(QStringLiteral("Tfrm_rp_Commission_Company_Chart"), Viewpoint::Agency)
{
}
