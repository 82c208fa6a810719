// The payment and receipt lists.
#include "finance/forms/tfrm_rp_payments_list.h"

#include "common/textutil.h"
#include "finance/forms/settlementcall.h"
#include "finance/reporttexts.h"
#include "finance/settlementlists.h"
#include "platform/forms/datagrid.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


SettlementListForm::SettlementListForm(ScheduleSide side, QWidget *parent)
    : ReportForm(side == ScheduleSide::Pay ? QStringLiteral("Tfrm_rp_Payments_List")
                                           : QStringLiteral("Tfrm_rp_Receives_List"),
                 parent),
      m_side(side)
{
    using namespace ReportTexts;
    const bool pay = side == ScheduleSide::Pay;
    setupList(SettlementLists::listSql(side), SettlementLists::listColumns(side),
              SettlementLists::initialSortField(side), Qt::DescendingOrder, SettlementLists::tieBreak(side));

    header = std::make_unique<InstalmentHeader>(this, rowHeaderRow(), side);

    panel = new DuesTotalsPanel(totalsArea(), pay ? ExpectPay : ExpectRec, pay ? Paid : Received, Remain,
                                 pay ? "txt_SumOfPayment" : "txt_SumOfReceive",
                                 pay ? "lbl_Payment_Percent" : "lbl_Receives_Percent");

    connect(header->cmd_Settle, &QPushButton::clicked, this, &SettlementListForm::settleCurrent);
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
    SettlementCall::open(m_side, SettlementCall::fromRow(*list(), grd_Detail->currentRow(), m_side), this);
}

ReportDocument SettlementListForm::printDocument() const
{
    using namespace ReportTexts;
    ReportTable table({{ColLine, 1.3},
                       {RptInsNo, 1.5},
                       {ColGhestNo, 0.6, CellFormat::Integer},
                       {ColDue, 1.0, CellFormat::Date},
                       {ColCost, 1.1, CellFormat::Money},
                       {RptPaid, 1.1, CellFormat::Money},
                       {RptCustomer, 1.6},
                       {ColCustMobile1, 1.1},
                       {RptVisitor, 1.3}});
    table.lineNumbers = true;
    table.lineNumberCaption = PlatformTexts::LineNumberCaption;
    table.countCaption = PlatformTexts::TotalCountPrefix;
    const SqlListModel *m = list();
    const auto c = [m](const QString &f) { return m->columnIndex(f); };
    const int line = c(QStringLiteral("Ins_SubGroup")), insNo = c(QStringLiteral("InsNo")), rev = c(QStringLiteral("Rev")),
              no = c(SideNames(m_side).number),
              due = c(SideNames(m_side).date),
              cost = c(SideNames(m_side).amount),
              amount = c(SideNames(m_side).settlementAmount),
              family = c(QStringLiteral("Cust_Family")), name = c(QStringLiteral("Cust_Name")),
              code = c(QStringLiteral("Cust_CompCode")), mobile = c(QStringLiteral("Cust_Mobile_1")),
              visFamily = c(QStringLiteral("Visitor_Family")), visName = c(QStringLiteral("Visitor_Name"));
    if (hasRun()) {
        m->forEachRow([&](const QVariantList &r) {
            QString policy = r.value(insNo).toString();
            const QString rv = r.value(rev).toString();
            if (!rv.isEmpty() && rv != QLatin1String("0"))
                policy += QStringLiteral("(") + rv + QStringLiteral(")");
            table.addRow({r.value(line), policy, r.value(no), r.value(due), r.value(cost), r.value(amount),
                          r.value(family).toString() + NameSep + r.value(name).toString() + u'\n' + RptCode + u' ' +
                              r.value(code).toString(),
                          r.value(mobile), r.value(visFamily).toString() + NameSep + r.value(visName).toString()});
            return true;
        });
    }
    ReportDocument doc = standardDocument();
    doc.addTable(table);
    return doc;
}
