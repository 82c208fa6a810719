// The category panel and the chart panel as widgets: what a recount shows, the menu captions, the
// opening of a list, the rank labels and the chart switches.
#include "common/globals.h"
#include "officerows.h"
#include "reminders/forms/dashboardchartpanel.h"
#include "reminders/forms/reminderpanel.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace OfficeRows;

namespace {

// Puts known counts and rows behind the reminder panel and the chart panel and reads back what
// their widgets show. The reminder tests use no database: counts() builds a recount, applyCounts
// puts it on the buttons, menu entries and blink timer, and opening a category comes back as the
// categoryRequested signal. The chart tests insert rows or settings first, then draw or load the
// switches, and a switch changed through its menu action is stored in tbl_Setting. Widgets are
// shown before their visibility is checked, because a child of a hidden window does not count as
// visible.
ReminderCounts counts(std::initializer_list<std::pair<ReminderKind, int>> nonZero)
{
    ReminderCounts c;
    // A count is optional, and an empty one means that counting failed. Writing 0 first makes each
    // kind that is not named one that was counted and had nothing due.
    for (ReminderKind k : AllReminderKinds)
        c.counts[indexOf(k)] = 0;
    for (const auto &[k, n] : nonZero)
        c.counts[indexOf(k)] = n;
    return c;
}

void saveShot(QWidget *w, const QString &name)
{
    if (const QByteArray dir = qgetenv("AGENCY_SHOTS"); !dir.isEmpty()) {
        QTest::qWait(50); // the charts lay their axes out in the event loop
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }
}

} // namespace

class TstDashboardWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void init() { ResetVars(); }
    void panelShowsRecount();
    void openingMarksSeen();
    void rankLabelsFollowEachDraw();
    void switches();
};

void TstDashboardWidgets::panelShowsRecount()
{
    ReminderPanel p;
    p.resize(250, 400);
    p.show();
    // An empty list is a recount that found nothing, which is different from a panel that has had
    // no recount yet.
    p.applyCounts(counts({}));
    QVERIFY(p.note()->isVisible());
    // The recount sets the height itself, replacing the 400 given to resize. With nothing due
    // there is room for the note instead of buttons.
    QCOMPARE(p.height(), 112);
    QVERIFY(!p.blinkTimer()->isActive());
    for (ReminderKind k : AllReminderKinds)
        QVERIFY(!p.panelButton(k)->isVisible());

    p.applyCounts(counts({{ReminderKind::LifePayments, 4},
                          {ReminderKind::CouponLack, 2},
                          {ReminderKind::Birthdays, 1}}));
    // The height follows the number of categories with items, not the items: 4 + 2 + 1 are due,
    // but three buttons of 42 and a strip of 30 make 156.
    QCOMPARE(p.height(), 3 * 42 + 30);
    QVERIFY(!p.note()->isVisible());
    QVERIFY(p.blinkTimer()->isActive());
    QCOMPARE(p.blinkTimer()->interval(), 1000);
    QToolButton *life = p.findChild<QToolButton *>(QStringLiteral("cmd_Alarm_Life_Payments"));
    QVERIFY(life && life->isVisible());
    QCOMPARE(life->text(), p.state().panelCaption(ReminderKind::LifePayments));
    QAction *menu = p.findChild<QAction *>(QStringLiteral("men_Alarm_Life_Payments"));
    QVERIFY(menu);
    QCOMPARE(menu->text(), QStringLiteral("هشدار پرداختی های عمر  : 4"));
    // Nothing has run the event loop since applyCounts, so the timer has not fired and this is the
    // colour the recount set, not one from the blink.
    QVERIFY(life->styleSheet().contains(QStringLiteral("#FF0000")));
    // The coupon panel stands above the birthday panel.
    QVERIFY(p.panelButton(ReminderKind::CouponLack)->y() < p.panelButton(ReminderKind::Birthdays)->y());
    saveShot(&p, QStringLiteral("reminderpanel.png"));

    // Collapsing leaves just the 30 strip. Expanding brings the buttons back from the counts
    // already held, without another recount.
    p.setCollapsed(true);
    QCOMPARE(p.height(), 30);
    QVERIFY(!life->isVisible());
    p.setCollapsed(false);
    QVERIFY(life->isVisible());
}

void TstDashboardWidgets::openingMarksSeen()
{
    // The title sent for renewals quotes these two dates, so they are set before the category is
    // opened.
    Vars().win.DateAfter_Repeat = QStringLiteral("1402/05/01");
    Vars().win.DateBefor_Repeat = QStringLiteral("1402/06/01");
    ReminderPanel p;
    p.show();
    p.applyCounts(counts({{ReminderKind::Renewals, 3}, {ReminderKind::Payments, 1}}));
    QSignalSpy spy(&p, &ReminderPanel::categoryRequested);
    // The menu entry and, further down, the button lead to the same signal with the kind, the tab
    // title and a number.
    p.menuAction(ReminderKind::Renewals)->trigger();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<ReminderKind>(), ReminderKind::Renewals);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("تمدیدی ها از :(1402/05/01) تا:(1402/06/01)"));
    QCOMPARE(spy.at(0).at(2).toInt(), 37);
    QVERIFY(p.state().seen(ReminderKind::Renewals));
    // Payments has not been opened yet, but opening one category stops the blink for all of them
    // until the next recount.
    QVERIFY(!p.blinkTimer()->isActive());
    QVERIFY(p.panelButton(ReminderKind::Renewals)->styleSheet().contains(QStringLiteral("#A6CAF0")));

    QTest::mouseClick(p.panelButton(ReminderKind::Payments), Qt::LeftButton);
    QCOMPARE(spy.size(), 2);
    // This title carries the count, where the one for renewals carried its date window.
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("هشدار پرداختی ها جهت پیگیری : 1"));
    QCOMPARE(spy.at(1).at(2).toInt(), 32);

    p.applyCounts(counts({{ReminderKind::Renewals, 3}, {ReminderKind::Payments, 1}}));
    // Both categories are marked as seen by now and the counts are the same, yet the blink starts
    // again because items are still due.
    QVERIFY(p.blinkTimer()->isActive());
}

void TstDashboardWidgets::rankLabelsFollowEachDraw()
{
    TestDb db;
    Vars().CurrentJalaliYear = QStringLiteral("1402");
    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int x = customer(QStringLiteral("X"));
    customer(QStringLiteral("Y"));
    QList<int> marketers;
    int no = 0;
    // The marketers sell 1, 2, 3 and 4 policies, all to customer X: the fourth leads with 4, X
    // leads the customers with 10, and rank 5 has nobody to show.
    for (int i = 1; i <= 4; ++i) {
        marketers << visitor(i, QStringLiteral("V%1").arg(i), QStringLiteral("N%1").arg(i));
        for (int k = 0; k < i; ++k)
            policy(fire, x, marketers.last(), QString::number(++no), 0, false, QStringLiteral("1403/01/01"),
                   QStringLiteral("1402/0%1/10").arg(i));
    }
    // This panel brings its own frames and chart areas, so no chart has to be attached before
    // drawing.
    DashboardChartPanel charts;
    charts.resize(900, 600);
    charts.show();
    QVERIFY(charts.drawAll().isEmpty());
    QLabel *first = charts.findChild<QLabel *>(QStringLiteral("lbl_Top_Visitor_01"));
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->text(), QStringLiteral("1 - N4 V4 - 4"));
    QCOMPARE(first->toolTip(), QStringLiteral("رتبه 1 با فروش تعداد 4 بیمه نامه"));
    QVERIFY(charts.rankLabel(DashboardChart::TopVisitors, 4)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 5)->isVisible());
    QCOMPARE(charts.rankLabel(DashboardChart::TopCustomers, 1)->toolTip(),
             QStringLiteral("رتبه 1 با خرید تعداد 10 بیمه نامه"));
    QCOMPARE(charts.yearlyLabel()->text(), QStringLiteral("تعداد فروش کل امسال : 10"));
    saveShot(&charts, QStringLiteral("charts.png"));

    // Fewer marketers at the next draw: the labels of the ranks that are gone are hidden.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Ins WHERE idVs IN (?, ?)"), {marketers[2], marketers[3]}));
    // Two marketers still have policies, so the labels for ranks 3 and 4, filled by drawAll, have
    // to disappear.
    QVERIFY(charts.draw(DashboardChart::TopVisitors).isEmpty());
    QVERIFY(charts.rankLabel(DashboardChart::TopVisitors, 2)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 3)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 4)->isVisible());

    // A chart that cannot be drawn leaves no stale ranks either.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Visitors RENAME TO tbl_Visitors_Away")));
    QVERIFY(!charts.draw(DashboardChart::TopVisitors).isEmpty());
    // Rank 1 was on screen until this draw; a failed read has to clear it instead of leaving the
    // old name standing.
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 1)->isVisible());
}

void TstDashboardWidgets::switches()
{
    TestDb db;
    // Stored before loadSwitches runs, so the unchecked entry and the hidden panel below can only
    // come from the table.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET sh_Draw_Goal_Bazar = 0")));
    DashboardChartPanel charts;
    charts.show();
    QVERIFY(charts.loadSwitches());
    QAction *goal = charts.switchAction(DashboardChart::GoalMarket);
    QCOMPARE(goal->objectName(), QStringLiteral("men_Goal_Bazar"));
    QVERIFY(goal->isCheckable());
    QVERIFY(!goal->isChecked());
    QVERIFY(!charts.chartPanel(DashboardChart::GoalMarket)->isVisible());

    // trigger() flips a checkable action and emits triggered, as a click in the menu does.
    goal->trigger();
    QVERIFY(goal->isChecked());
    QVERIFY(charts.chartPanel(DashboardChart::GoalMarket)->isVisible());
    // The new value is in the table straight after the trigger; no separate save is called.
    QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Goal_Bazar FROM tbl_Setting")).toInt(), 1);

    QAction *yearly = charts.switchAction(DashboardChart::YearlySales);
    yearly->trigger();
    // One trigger leaves it unchecked, so it was loaded as on.
    QVERIFY(!yearly->isChecked());
    QVERIFY(!charts.chartPanel(DashboardChart::YearlySales)->isVisible());
    QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Yearly_State FROM tbl_Setting")).toInt(), 0);
    // Drawing a chart that is off reads nothing and keeps it hidden.
    QVERIFY(charts.draw(DashboardChart::YearlySales).isEmpty());
    QVERIFY(!charts.chartPanel(DashboardChart::YearlySales)->isVisible());
}

QTEST_MAIN(TstDashboardWidgets)
#include "tst_dashboardwidgets.moc"
