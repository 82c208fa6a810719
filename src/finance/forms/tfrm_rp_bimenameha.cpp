// The per-policy dues.
#include "finance/forms/tfrm_rp_bimenameha.h"

#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/percentlistmodel.h"
#include "finance/policydues.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/platformtexts.h"
#include "policies/forms/policyhandover.h"
#include "reportframe/forms/printcolumns.h"
#include "reportframe/reporttexts.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Lists what is still open per policy revision for one side, payable or receivable, chosen once in
// the constructor and then fixed in m_side. A run asks listFilter for the condition and totals for
// two sums, which come back through showTotals into the panel. Moving to a row copies its policy
// and revision into the boxes beside the list, and the button or a double click opens the quick
// view for it. The list model is the form's own PercentListModel, and listFilter also sets how
// that model reads its rows.
PolicyDuesForm::PolicyDuesForm(ScheduleSide side, QWidget *parent)
    : ReportForm(side == ScheduleSide::Pay ? QStringLiteral("Tfrm_rp_Payments_BimeNameha")
                                           : QStringLiteral("Tfrm_rp_Receives_BimeNameha"),
                 parent),
      m_side(side)
{
    using namespace ReportTexts;
    const bool pay = side == ScheduleSide::Pay;
    m_model = new PercentListModel(this);
    // The grouping is set on the form's own model, the same object that setupList receives below.
    // The select and the grouping both come from PolicyDues for the same side and must change
    // together.
    m_model->setGroupBy(PolicyDues::groupBy(side));
    setupList(PolicyDues::listSql(side), PolicyDues::listColumns(side), PolicyDues::initialSort(side),
              Qt::AscendingOrder, PolicyDues::tieBreak(), m_model, true);
    PolicyDues::setPercents(side, *m_model);
    setWaitBoxShown(false);

    // Both boxes mirror the current row and are written by showRow; nothing in this form reads
    // them back as input.
    txt_InsNo = ShownBox(this, "txt_InsNo", 150);
    txt_Rev = ShownBox(this, "txt_Rev", 60);
    cmd_Quick_View = NamedButton(this, "cmd_Quick_View", QuickViewShort);
    cmd_Quick_View->setToolTip(QuickViewHint);
    rowHeaderRow()->addWidget(new QLabel(ColInsNo, this));
    rowHeaderRow()->addWidget(txt_InsNo);
    rowHeaderRow()->addWidget(new QLabel(ColRevShort, this));
    rowHeaderRow()->addWidget(txt_Rev);
    rowHeaderRow()->addWidget(cmd_Quick_View);
    rowHeaderRow()->addStretch(1);
    // Before a title click the search works on the policy number, as its label says.
    lbl_Search->setText(PlatformTexts::SearchLabelPrefix + u'\'' + ColInsNo + u'\'');

    // The SMS source follows the side, so the messages concern the same kind of instalment as the
    // list.
    enableSms(pay ? SmsListSource::PayablePolicyDues : SmsListSource::ReceivablePolicyDues);
    // Only the middle caption and the name of its sum box depend on the side; the cost, the
    // remainder and the percent label are shared.
    panel = new DuesTotalsPanel(totalsArea(), DuesCost, pay ? Paid : Received, Remain,
                                pay ? "txt_Sum_Payments" : "txt_Sum_Receives", "lbl_Payment_Percent");

    // The button hands over its own caption for the message of an empty list, while the double
    // click below has no caption to name and passes an empty one.
    connect(cmd_Quick_View, &QPushButton::clicked, this, [this] { quickView(cmd_Quick_View->text()); });
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this] { quickView(QString()); });
}

// Although const, this changes the model behind m_model. Both branches set the ordered select, so
// a run for a later window does not keep the policy order chosen for an earlier one.
SqlFilter PolicyDuesForm::listFilter(const QString &from, const QString &to) const
{
    // A window that holds every open instalment from the oldest one on is read policy by policy
    // while the list is sorted by policy number; a later window from its own instalments.
    if (PolicyDues::readByPolicy(m_side, from))
        m_model->setOrderedSelect(m_model->columnIndex(QStringLiteral("InsNo")), PolicyDues::policyOrderSql(m_side),
                                  PolicyDues::policyOrderGroupBy());
    else
        m_model->setOrderedSelect(-1, QString(), QString());
    return PolicyDues::listFilter(m_side, from, to);
}

// The order is a contract with showTotals: the expected sum comes first, the settled sum second.
QList<ReportTotal> PolicyDuesForm::totals(const QString &from, const QString &to) const
{
    return {PolicyDues::expectedTotal(m_side, from, to), PolicyDues::settledTotal(m_side, from, to)};
}

void PolicyDuesForm::showTotals(const QList<TotalResult> &results)
{
    // Index 0 is the expected sum and index 1 the settled one, as totals lists them; at needs both
    // entries to be present.
    panel->show(results.at(0), results.at(1));
}

void PolicyDuesForm::showRow(int row)
{
    txt_InsNo->setText(list()->value(row, QStringLiteral("InsNo")).toString());
    txt_Rev->setText(RevisionNumberText(list()->value(row, QStringLiteral("Rev")).toString()));
}

void PolicyDuesForm::quickView(const QString &caption)
{
    // The quick view needs a finished run and a current row. Otherwise the user gets the message
    // and rowCall is not reached.
    if (!hasRun() || grd_Detail->currentRow() < 0) {
        ShowNoPolicyFor(this, caption);
        return;
    }
    OpenQuickView(this, rowCall());
}

QList<ReportColumn> PolicyDuesForm::printColumns() const
{
    using namespace ReportTexts;
    // The settled column is read from a different field on each side, Sum_Payments or Tasviye, so
    // a renamed field in either select must be followed here.
    const bool pay = m_side == ScheduleSide::Pay;
    return {ReportColumn::of(ColLine, QStringLiteral("InsName")),
            PrintColumns::policyNumber(RptInsNo),
            ReportColumn::of(RptSumCost, QStringLiteral("Sum_Cost"), CellFormat::Money),
            ReportColumn::of(PdCountAghsat, QStringLiteral("Count_Aghsat"), CellFormat::Integer),
            ReportColumn::of(pay ? PdSumPayments : RptSettledSum, pay ? QStringLiteral("Sum_Payments") : QStringLiteral("Tasviye"),
                             CellFormat::Money),
            ReportColumn::of(ColRemain, QStringLiteral("Remain"), CellFormat::Money),
            PrintColumns::names(RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), NameSep),
            ReportColumn::of(ColCustMobile1, QStringLiteral("Cust_Mobile_1")),
            PrintColumns::names(RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), NameSep)};
}
