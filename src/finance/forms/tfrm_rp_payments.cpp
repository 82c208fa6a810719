// The payable dues.
#include "finance/forms/tfrm_rp_payments.h"

#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/duelists.h"
#include "reportframe/forms/printcolumns.h"
#include "finance/forms/settlementcall.h"
#include "finance/percentlistmodel.h"
#include "reportframe/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "policies/forms/policyhandover.h"
#include "ui/blinkingtotal.h"
#include "ui/namedwidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Feeds the report frame with the payable side of the dues: the constructor hands over the SQL,
// columns and sort, and the overridden hooks supply filter, totals, row header and print columns.
// The list and both totals take their condition from the same DueLists::dueFilter call, so the
// sums follow the window and life mode of the rows. The row actions need a list that has run and
// work on the grid's current row. DuesPrintColumns at the end also serves the receivable dues, so
// a change there alters both printouts.
Tfrm_rp_Payments::Tfrm_rp_Payments(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Payments"), parent)
{
    using namespace ReportTexts;
    // Copied once: the filter, the SMS source and the title work from this copy, so a later change
    // of the global leaves an open form in its mode.
    m_life = Vars().LifeInsOnly;
    // Owned by the form through the Qt parent. It has to exist before setupList, which takes it as
    // the list's model.
    m_model = new PercentListModel(this);
    setupList(DueLists::listSql(ScheduleSide::Pay), DueLists::listColumns(ScheduleSide::Pay),
              DueLists::initialSort(ScheduleSide::Pay), Qt::DescendingOrder, DueLists::tieBreak(ScheduleSide::Pay), m_model);
    DueLists::setPercents(ScheduleSide::Pay, *m_model);
    // This list counts without blinking and runs without the wait box; its grid narrows by the
    // find box and shows its count in a footer, with the navigator's refresh.
    blink->timer()->stop();
    setWaitBoxShown(false);
    grd_Detail->setObjectName(QStringLiteral("grd_Master_View"));
    // chopped(2) cuts the last two characters off the shared text, leaving the caption quoted at
    // the end of this line; the shared text must therefore be at least two characters long.
    useFindPanel({{QString(TotalCount).chopped(2), QStringLiteral("InsNo"), true}}); // "تعداد کل"
    listView()->setRefreshButtonVisible(true);

    header = std::make_unique<InstalmentHeader>(this, rowHeaderRow(), ScheduleSide::Pay);
    cmd_Quick_View = new QPushButton(QuickView, this);
    cmd_Quick_View->setObjectName(QStringLiteral("cmd_Quick_View"));
    cmd_CustList_Form = new QPushButton(CustomerPolicies, this);
    cmd_CustList_Form->setObjectName(QStringLiteral("cmd_CustList_Form"));
    // Both go in at index 0, so the row shows them in reverse of this list: cmd_CustList_Form
    // first, cmd_Quick_View after it.
    for (QPushButton *b : {cmd_Quick_View, cmd_CustList_Form}) {
        // Without this, Enter in a dialog could press one of these buttons.
        b->setAutoDefault(false);
        actionRow()->insertWidget(0, b);
    }
    img_isLifeIns = NamedLabel(this, "img_isLifeIns");
    img_isLifeIns->setPixmap(GroupPicture(5, 32));
    // Stays hidden until listRan shows it after the first run in life mode.
    img_isLifeIns->setVisible(false);
    rowHeaderRow()->addWidget(img_isLifeIns);
    enableSms(SmsListSource::PayableDues, m_life);

    panel = new DuesTotalsPanel(totalsArea(), DuesCost, Paid, Remain, "txt_SumOfPayment", "lbl_Payment_Percent",
                                 DuesTotalsPanel::PercentStyle::Prefix);

    if (m_life) {
        lbl_Title->setText(LifeDuesTitle);
        setWindowTitle(LifeDuesTitle);
    }

    connect(header->cmd_Settle, &QPushButton::clicked, this, &Tfrm_rp_Payments::payCurrent);
    connect(cmd_Quick_View, &QPushButton::clicked, this, &Tfrm_rp_Payments::quickView);
    connect(cmd_CustList_Form, &QPushButton::clicked, this, &Tfrm_rp_Payments::customerPolicies);
}

Tfrm_rp_Payments::~Tfrm_rp_Payments() = default;

SqlFilter Tfrm_rp_Payments::listFilter(const QString &from, const QString &to) const
{
    return DueLists::dueFilter(ScheduleSide::Pay, from, to, m_life);
}

// The order is a contract with showTotals: expected first, settled second.
QList<ReportTotal> Tfrm_rp_Payments::totals(const QString &from, const QString &to) const
{
    const SqlFilter filter = DueLists::dueFilter(ScheduleSide::Pay, from, to, m_life);
    return {DueLists::expectedTotal(ScheduleSide::Pay, filter), DueLists::settledTotal(ScheduleSide::Pay, filter)};
}

void Tfrm_rp_Payments::showTotals(const QList<TotalResult> &results)
{
    panel->show(results.at(0), results.at(1));
}

void Tfrm_rp_Payments::listRan()
{
    // Life mode shows its mark and hides the subject columns after each run.
    img_isLifeIns->setVisible(m_life);
    // The columns are looked up by field name, so reordering the list's columns does no harm here.
    // Nothing shows them again, because m_life is fixed for the life of the form.
    if (m_life) {
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("Subject_Name")), true);
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("Subject_No")), true);
    }
}

void Tfrm_rp_Payments::showRow(int row)
{
    header->show(*list(), row);
}

// Callers pass their button's caption, which the message uses to name the action, and return at
// once on false. A current row of -1 means that no row is chosen, so row 0 already counts as one.
bool Tfrm_rp_Payments::hasRowFor(const QString &action)
{
    if (hasRun() && grd_Detail->currentRow() >= 0)
        return true;
    ShowNoPolicyFor(this, action);
    return false;
}

void Tfrm_rp_Payments::payCurrent()
{
    // Before the first run a click is ignored without a message, unlike the two actions guarded by
    // hasRowFor.
    if (!hasRun())
        return;
    SettlementCall::open(ScheduleSide::Pay, SettlementCall::fromRow(*list(), grd_Detail->currentRow(), ScheduleSide::Pay),
                         this);
}

void Tfrm_rp_Payments::quickView()
{
    if (!hasRowFor(cmd_Quick_View->text()))
        return;
    OpenQuickView(this, rowCall());
}

void Tfrm_rp_Payments::customerPolicies()
{
    if (!hasRowFor(cmd_CustList_Form->text()))
        return;
    // The three values come from the current row, which the check above has made sure of.
    OpenCustomerPolicies(this, cmd_CustList_Form->text(), currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

// Only the due date field depends on the side; the other field names have to exist in both dues
// lists.
QList<ReportColumn> DuesPrintColumns(ScheduleSide side)
{
    using namespace ReportTexts;
    // Given no number format, because GhestNo can hold the prepayment wording as well as a number.
    ReportColumn instalment = ReportColumn::of(ColGhestNo, QStringLiteral("GhestNo"));
    instalment.keepWhole = true; // "پیش پرداخت" stays on one line
    return {ReportColumn::of(ColLine, QStringLiteral("Ins_SubGroup")),
            PrintColumns::policyNumber(RptInsNo),
            instalment,
            ReportColumn::of(ColDue, SideNames(side).date, CellFormat::Date),
            ReportColumn::of(RptRemain, QStringLiteral("Remain"), CellFormat::Money),
            PrintColumns::subject(ColSubject),
            PrintColumns::withCodeBelow(
                PrintColumns::names(RptCustomer, QStringLiteral("Cust_Family"), QStringLiteral("Cust_Name"), NameSep),
                RptCode),
            ReportColumn::of(ColCustMobile1, QStringLiteral("Cust_Mobile_1")),
            PrintColumns::names(RptVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), NameSep)};
}

QList<ReportColumn> Tfrm_rp_Payments::printColumns() const
{
    return DuesPrintColumns(ScheduleSide::Pay);
}
