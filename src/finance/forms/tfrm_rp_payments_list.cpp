// The payment and receipt lists.
#include "finance/forms/tfrm_rp_payments_list.h"

#include "common/textutil.h"
#include "reportframe/forms/printcolumns.h"
#include "finance/forms/settlementcall.h"
#include "reportframe/reporttexts.h"
#include "finance/settlementlists.h"
#include "platform/forms/datagrid.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


// One class serves both settlement lists: the side picks the object name, SQL and captions here,
// and m_side carries it on into the filter, the totals, the print columns and the settle action.
// The frame calls the hooks around a run, while the button and a double click both end in
// settleCurrent. The totals are asked for with the bare window and not with the list's filter,
// since they cover instalments due in it and the rows cover settlements dated in it.
SettlementListForm::SettlementListForm(ScheduleSide side, QWidget *parent)
    : ReportForm(side == ScheduleSide::Pay ? QStringLiteral("Tfrm_rp_Payments_List")
                                           : QStringLiteral("Tfrm_rp_Receives_List"),
                 parent),
      m_side(side)
{
    using namespace ReportTexts;
    const bool pay = side == ScheduleSide::Pay;
    // No list model is handed over, unlike in the dues forms, which need one for their percent
    // columns.
    setupList(SettlementLists::listSql(side), SettlementLists::listColumns(side),
              SettlementLists::initialSortField(side), Qt::DescendingOrder, SettlementLists::tieBreak(side));

    header = std::make_unique<InstalmentHeader>(this, rowHeaderRow(), side);

    // The receipt label is named lbl_Receives_Percent here but lbl_Receive_Percent in the
    // receivable dues, so a lookup by object name has to tell the two forms apart.
    panel = new DuesTotalsPanel(totalsArea(), pay ? ExpectPay : ExpectRec, pay ? Paid : Received, Remain,
                                 pay ? "txt_SumOfPayment" : "txt_SumOfReceive",
                                 pay ? "lbl_Payment_Percent" : "lbl_Receives_Percent");

    connect(header->cmd_Settle, &QPushButton::clicked, this, &SettlementListForm::settleCurrent);
    // The index only proves that a row was hit; settleCurrent then works on the grid's current
    // row, not on this index.
    connect(grd_Detail, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            settleCurrent();
    });
}

SettlementListForm::~SettlementListForm() = default;

SqlFilter SettlementListForm::listFilter(const QString &from, const QString &to) const
{
    return SettlementLists::listFilter(m_side, from, to);
}

QList<ReportTotal> SettlementListForm::totals(const QString &from, const QString &to) const
{
    return {SettlementLists::expectedTotal(m_side, from, to), SettlementLists::settledTotal(m_side, from, to)};
}

void SettlementListForm::showTotals(const QList<TotalResult> &results)
{
    // Reads by position, so results must hold the expected total at 0 and the settled total at 1,
    // as totals returns them.
    panel->show(results.at(0), results.at(1));
}

void SettlementListForm::showRow(int row)
{
    header->show(*list(), row);
}

void SettlementListForm::settleCurrent()
{
    if (!hasRun())
        return;
    // The side goes to both calls, so the row is read and the entry opened for the same side.
    SettlementCall::open(m_side, SettlementCall::fromRow(*list(), grd_Detail->currentRow(), m_side), this);
}

QList<ReportColumn> SettlementListForm::printColumns() const
{
    using namespace ReportTexts;
    const ScheduleSideNames &n = SideNames(m_side);
    // Number, date, amount and settled amount take their field names from the side. The instalment
    // number is printed as an integer here, whereas the dues lists print GhestNo as text.
    return {ReportColumn::of(ColLine, QStringLiteral("Ins_SubGroup")),
            PrintColumns::policyNumber(RptInsNo),
            ReportColumn::of(ColGhestNo, n.number, CellFormat::Integer),
            ReportColumn::of(ColDue, n.date, CellFormat::Date),
            ReportColumn::of(ColCost, n.amount, CellFormat::Money),
            ReportColumn::of(RptPaid, n.settlementAmount, CellFormat::Money),
            PrintColumns::withCodeBelow(
                PrintColumns::names(RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), NameSep),
                RptCode),
            ReportColumn::of(ColCustMobile1, QStringLiteral("Cust_Mobile_1")),
            PrintColumns::names(RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), NameSep)};
}
