// The payable dues.
#include "finance/forms/tfrm_rp_payments.h"

#include "common/forms/grouppicture.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/duelists.h"
#include "finance/forms/blinkingtotal.h"
#include "finance/forms/settlementcall.h"
#include "finance/percentlistmodel.h"
#include "finance/reporttexts.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "policies/forms/policyhandover.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

Tfrm_rp_Payments::Tfrm_rp_Payments(QWidget *parent) : ReportForm(QStringLiteral("Tfrm_rp_Payments"), parent)
{
    using namespace ReportTexts;
    m_life = Vars().LifeInsOnly;
    m_model = new PercentListModel(this);
    setupList(DueLists::listSql(ScheduleSide::Pay), DueLists::listColumns(ScheduleSide::Pay),
              DueLists::initialSort(ScheduleSide::Pay), Qt::DescendingOrder, DueLists::tieBreak(ScheduleSide::Pay), m_model);
    DueLists::setPercents(ScheduleSide::Pay, *m_model);
    // This list counts without blinking and runs without the wait box; its grid narrows by the
    // find box and shows its count in a footer, with the navigator's refresh.
    blink->timer()->stop();
    setWaitBoxShown(false);
    grd_Detail->setObjectName(QStringLiteral("grd_Master_View"));
    useFindPanel({{QString(TotalCount).chopped(2), QStringLiteral("InsNo"), true}}); // "تعداد کل"
    listView()->setRefreshButtonVisible(true);

    header = std::make_unique<InstalmentHeader>(this, rowHeaderRow(), ScheduleSide::Pay);
    cmd_Quick_View = new QPushButton(QuickView, this);
    cmd_Quick_View->setObjectName(QStringLiteral("cmd_Quick_View"));
    cmd_CustList_Form = new QPushButton(CustomerPolicies, this);
    cmd_CustList_Form->setObjectName(QStringLiteral("cmd_CustList_Form"));
    for (QPushButton *b : {cmd_Quick_View, cmd_CustList_Form}) {
        b->setAutoDefault(false);
        actionRow()->insertWidget(0, b);
    }
    img_isLifeIns = new QLabel(this);
    img_isLifeIns->setObjectName(QStringLiteral("img_isLifeIns"));
    img_isLifeIns->setPixmap(GroupPicture(5, 32));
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
    if (m_life) {
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("Subject_Name")), true);
        grd_Detail->setColumnHidden(list()->columnIndex(QStringLiteral("Subject_No")), true);
    }
}

void Tfrm_rp_Payments::showRow(int row)
{
    header->show(*list(), row);
}

bool Tfrm_rp_Payments::hasRowFor(const QString &action)
{
    if (hasRun() && grd_Detail->currentRow() >= 0)
        return true;
    ShowNoPolicyFor(this, action);
    return false;
}

void Tfrm_rp_Payments::payCurrent()
{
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
    OpenCustomerPolicies(this, cmd_CustList_Form->text(), currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

ReportTable DuesPrintTable(const SqlListModel &m, ScheduleSide side, bool ran)
{
    using namespace ReportTexts;
    ReportTable table({{ColLine, 1.2},
                       {RptInsNo, 1.5},
                       {ColGhestNo, 0.7},
                       {ColDue, 1.0, CellFormat::Date},
                       {RptRemain, 1.1, CellFormat::Money},
                       {ColSubject, 1.5},
                       {RptCustomer, 1.6},
                       {ColCustMobile1, 1.1},
                       {RptVisitor, 1.3}});
    table.lineNumbers = true;
    table.lineNumberCaption = PlatformTexts::LineNumberCaption;
    table.countCaption = PlatformTexts::TotalCountPrefix;
    const auto c = [&m](const QString &f) { return m.columnIndex(f); };
    const int line = c(QStringLiteral("Ins_SubGroup")), insNo = c(QStringLiteral("InsNo")), rev = c(QStringLiteral("Rev")),
              no = c(QStringLiteral("GhestNo")), due = c(SideNames(side).date), remain = c(QStringLiteral("Remain")),
              subject = c(QStringLiteral("Subject_Name")), subjectNo = c(QStringLiteral("Subject_No")),
              group = c(QStringLiteral("idInsgr")), family = c(QStringLiteral("Cust_Family")),
              name = c(QStringLiteral("Cust_Name")), code = c(QStringLiteral("Cust_CompCode")),
              mobile = c(QStringLiteral("Cust_Mobile_1")), visFamily = c(QStringLiteral("Visitor_Family")),
              visName = c(QStringLiteral("Visitor_Name"));
    if (!ran)
        return table;
    m.forEachRow([&](const QVariantList &r) {
        QString policy = r.value(insNo).toString();
        const QString rv = r.value(rev).toString();
        if (!rv.isEmpty() && rv != QLatin1String("0"))
            policy += u'(' + rv + u')';
        QString subj = r.value(subject).toString();
        if (r.value(group).toInt() < 3 && !r.value(subjectNo).toString().isEmpty())
            subj += u' ' + r.value(subjectNo).toString();
        table.addRow({r.value(line), policy, r.value(no), r.value(due), r.value(remain), subj,
                      r.value(family).toString() + NameSep + r.value(name).toString() + u'\n' + RptCode + u' ' +
                          r.value(code).toString(),
                      r.value(mobile), r.value(visFamily).toString() + NameSep + r.value(visName).toString()});
        return true;
    });
    return table;
}

ReportDocument Tfrm_rp_Payments::printDocument() const
{
    ReportDocument doc = standardDocument();
    doc.addTable(DuesPrintTable(*list(), ScheduleSide::Pay, hasRun()));
    return doc;
}
