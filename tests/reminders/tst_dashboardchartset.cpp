// The dashboard charts as widgets: the rank labels at every draw and the panels that follow the
// switches.
#include "common/globals.h"
#include "officerows.h"
#include "reminders/forms/dashboardchartset.h"
#include "testdb.h"

#include <QApplication>
#include <QChartView>
#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QTest>

using namespace OfficeRows;

namespace {

// Draws the dashboard charts into a shown window from a test database and checks the labels, bars
// and panels against rows whose counts are known beforehand. A test inserts its rows, lets
// attachAll give the chart set a frame for each chart, shows the window and then draws. Drawing
// goes two ways: drawRead asks for all the charts that are on in one request and hands the result
// to drawFrom, while draw handles a single chart. The year and date windows come from the shared
// Vars(), which init() resets before each test so that nothing carries over.
void saveShot(QWidget *w, const QString &name)
{
    // With the variable unset or empty both the wait and the grab are skipped, so an ordinary run
    // writes no picture.
    if (const QByteArray dir = qgetenv("AGENCY_SHOTS"); !dir.isEmpty()) {
        QTest::qWait(50); // the charts lay their axes out in the event loop
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }
}

// The main window's chart panels in miniature: a frame per chart with an area inside.
void attachAll(QWidget *window, DashboardChartSet *charts)
{
    auto *grid = new QGridLayout(window);
    for (DashboardChart c : AllDashboardCharts) {
        const int i = static_cast<int>(c);
        auto *panel = new QFrame(window);
        auto *v = new QVBoxLayout(panel);
        v->addWidget(new QLabel(DashboardCharts::chartCaption(c), panel));
        auto *area = new QWidget(panel);
        v->addWidget(area, 1);
        // Two charts to a row: the chart with value 3 lands in row 1, column 1. Right to left,
        // column 0 is the right-hand one.
        grid->addWidget(panel, i / 2, i % 2);
        charts->attach(c, panel, area);
    }
}

// A recount's read of the charts that are on, drawn.
QStringList drawRead(DashboardChartSet &charts)
{
    DashboardRequest r;
    r.windows = Vars().win;
    r.year = Vars().CurrentJalaliYear;
    // The request carries the switches, but the loop below still passes charts that are off to
    // drawFrom. That is what lets switches() check that a draw does not bring a hidden panel back.
    for (DashboardChart c : AllDashboardCharts)
        r.charts[c] = charts.isOn(c);
    const DashboardData d = ReadDashboard(r, Db::connection());
    QStringList errors;
    for (DashboardChart c : AllDashboardCharts)
        if (const QString e = charts.drawFrom(d, c); !e.isEmpty())
            errors << e;
    return errors;
}

// The values of a bar chart's bars, from the first place.
QList<qreal> bars(const DashboardChartSet &charts, DashboardChart c)
{
    // A list holding only -1 stands for a chart of another shape. No count is negative, so it
    // fails a comparison, and it stays distinct from the empty list of a bar set without values.
    const QList<QAbstractSeries *> series = charts.chartView(c)->chart()->series();
    if (series.size() != 1)
        return {QList<qreal>{-1}};
    auto *b = qobject_cast<QBarSeries *>(series.first());
    if (!b || b->barSets().size() != 1)
        return {QList<qreal>{-1}};
    QList<qreal> out;
    for (int k = 0; k < b->barSets().first()->count(); ++k)
        out << b->barSets().first()->at(k);
    return out;
}

} // namespace

class TstDashboardChartSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Set once, before a widget exists, so each window here is laid out right to left.
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void init() { ResetVars(); }
    void rankLabelsFollowEachDraw();
    void switches();
};

void TstDashboardChartSet::rankLabelsFollowEachDraw()
{
    TestDb db;
    Vars().CurrentJalaliYear = QStringLiteral("1402");
    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int x = customer(QStringLiteral("X"));
    customer(QStringLiteral("Y"));
    QList<int> marketers;
    int no = 0;
    // Marketer i gets i policies dated in month i of 1402, so 1 + 2 + 3 + 4 = 10 for the year and
    // the last marketer ranks first. The pattern 0%1 gives a valid month only while i has one
    // digit.
    for (int i = 1; i <= 4; ++i) {
        marketers << visitor(i, QStringLiteral("V%1").arg(i), QStringLiteral("N%1").arg(i));
        for (int k = 0; k < i; ++k)
            policy(fire, x, marketers.last(), QString::number(++no), 0, false, QStringLiteral("1403/01/01"),
                   QStringLiteral("1402/0%1/10").arg(i));
    }
    // Declared before the chart set and so destroyed after it: the panels outlive the object that
    // was given them.
    QWidget window;
    DashboardChartSet charts;
    attachAll(&window, &charts);
    window.resize(900, 600);
    // A child counts as visible only when its window is shown, so the label checks depend on this
    // call.
    window.show();
    QVERIFY(drawRead(charts).isEmpty());
    // Looked up by object name, which also proves that the label sits inside this window.
    QLabel *first = window.findChild<QLabel *>(QStringLiteral("lbl_Top_Visitor_01"));
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->text(), QStringLiteral("1 - N4 V4 - 4"));
    QCOMPARE(first->toolTip(), QStringLiteral("رتبه 1 با فروش تعداد 4 بیمه نامه"));
    QVERIFY(charts.rankLabel(DashboardChart::TopVisitors, 4)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 5)->isVisible());
    QCOMPARE(charts.rankLabel(DashboardChart::TopCustomers, 1)->toolTip(),
             QStringLiteral("رتبه 1 با خرید تعداد 10 بیمه نامه"));
    QCOMPARE(charts.yearlyLabel()->text(), QStringLiteral("تعداد فروش کل امسال : 10"));
    QCOMPARE(bars(charts, DashboardChart::TopVisitors), (QList<qreal>{4, 3, 2, 1}));
    // A month without sales is drawn as 0 rather than left out, so there are twelve bars in month
    // order.
    QCOMPARE(bars(charts, DashboardChart::YearlySales), (QList<qreal>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    saveShot(&window, QStringLiteral("charts.png"));

    // Fewer marketers at the next draw: the labels of the ranks that are gone are hidden.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Ins WHERE idVs IN (?, ?)"), {marketers[2], marketers[3]}));
    // The marketers with 3 and 4 policies have lost them; those with 2 and 1 remain. Ranks 3 and 4
    // were visible after the first draw, so this one has to hide them.
    QVERIFY(charts.draw(DashboardChart::TopVisitors).isEmpty());
    QVERIFY(charts.rankLabel(DashboardChart::TopVisitors, 2)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 3)->isVisible());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 4)->isVisible());
    QCOMPARE(bars(charts, DashboardChart::TopVisitors), (QList<qreal>{2, 1}));

    // A chart that cannot be drawn leaves no stale ranks either.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Visitors RENAME TO tbl_Visitors_Away")));
    QVERIFY(!charts.draw(DashboardChart::TopVisitors).isEmpty());
    QVERIFY(!charts.rankLabel(DashboardChart::TopVisitors, 1)->isVisible());
    // Empty means one bar series whose single set has no values. A chart without its series would
    // give -1 here and fail.
    QVERIFY(bars(charts, DashboardChart::TopVisitors).isEmpty());
}

void TstDashboardChartSet::switches()
{
    TestDb db;
    Vars().CurrentJalaliYear = QStringLiteral("1402");
    QWidget window;
    DashboardChartSet charts;
    attachAll(&window, &charts);
    window.show();
    DashboardSwitches s;
    // Only this switch is set; the YearlySales check below shows that an untouched one counts as
    // on.
    s[DashboardChart::GoalMarket] = false;
    charts.setSwitches(s);
    QVERIFY(!charts.chartPanel(DashboardChart::GoalMarket)->isVisible());
    QVERIFY(charts.chartPanel(DashboardChart::YearlySales)->isVisible());
    QVERIFY(drawRead(charts).isEmpty());
    QVERIFY(!charts.chartPanel(DashboardChart::GoalMarket)->isVisible());

    charts.setOn(DashboardChart::GoalMarket, true);
    QVERIFY(charts.chartPanel(DashboardChart::GoalMarket)->isVisible());
    charts.setOn(DashboardChart::YearlySales, false);
    QVERIFY(!charts.chartPanel(DashboardChart::YearlySales)->isVisible());
    // A chart that is off reads nothing: a missing table is no error for it.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Rev RENAME TO tbl_Rev_Away")));
    QVERIFY(charts.draw(DashboardChart::YearlySales).isEmpty());
    const QStringList errors = drawRead(charts);
    // YearlySales is still off and GoalMarket is on again. A third error would mean that the chart
    // that is off was read, or that the pie needs tbl_Rev.
    QCOMPARE(errors.size(), 2); // the top-ten charts need the revisions; the pie does not
    QVERIFY(errors.first().contains(QStringLiteral("Top #10")));
}

QTEST_MAIN(TstDashboardChartSet)
#include "tst_dashboardchartset.moc"
