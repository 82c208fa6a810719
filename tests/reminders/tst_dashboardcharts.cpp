// The chart data: top marketers and customers by policies (base revisions of every state), all
// customers against those without a policy, this year's revisions per month; rank captions and
// hints; the switches kept in the settings row.
#include "officerows.h"
#include "reminders/dashboardcharts.h"
#include "testdb.h"

#include <QTest>

using namespace OfficeRows;

class TstDashboardCharts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void topTen();
    void topTenKeepsTen();
    void goalMarket();
    void yearlySales();
    void captions();
    void switches();
};

void TstDashboardCharts::topTen()
{
    TestDb db;
    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int a = visitor(1, QStringLiteral("A-family"), QStringLiteral("A-name"));
    const int b = visitor(2, QStringLiteral("B-family"), QStringLiteral("B-name"));
    visitor(3, QStringLiteral("C-family")); // no policy: not ranked
    const int x = customer(QStringLiteral("X"));
    const int y = customer(QStringLiteral("Y"));
    // Kept for its id, which the endorsements below attach to.
    const Policy p1 = policy(fire, x, a, QStringLiteral("1"));
    endorsement(p1.idIns, QStringLiteral("1")); // endorsements are not policies
    endorsement(p1.idIns, QStringLiteral("2"));
    policy(fire, x, a, QStringLiteral("2"), 1); // cancelled policies count
    policy(fire, y, a, QStringLiteral("3"));
    policy(fire, y, b, QStringLiteral("4"));

    const auto v = DashboardCharts::topVisitors();
    // An empty optional means the query failed, which is different from an empty ranking.
    QVERIFY(v.has_value());
    QCOMPARE(v->size(), 2);
    QCOMPARE(v->at(0).id, a);
    // Policies 1, 2 and 3. Counting revisions instead would give 5, because policy 1 also has two
    // endorsements.
    QCOMPARE(v->at(0).count, 3);
    QCOMPARE(v->at(0).name, QStringLiteral("A-name"));
    QCOMPARE(v->at(0).family, QStringLiteral("A-family"));
    QCOMPARE(v->at(1).id, b);
    QCOMPARE(v->at(1).count, 1);

    const auto c = DashboardCharts::topCustomers();
    QVERIFY(c.has_value());
    QCOMPARE(c->size(), 2);
    QCOMPARE(c->at(0).id, x); // two policies each: ties in id order
    QCOMPARE(c->at(0).count, 2);
    QCOMPARE(c->at(1).id, y);
    QCOMPARE(c->at(1).count, 2);
}

void TstDashboardCharts::topTenKeepsTen()
{
    TestDb db;
    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int x = customer(QStringLiteral("X"));
    // Runs on across all marketers, so every policy gets its own number.
    int no = 0;
    // Marketer i gets i policies, so every count from 1 to 12 occurs once and the ranking has no
    // ties.
    for (int i = 1; i <= 12; ++i) {
        const int vs = visitor(i, QStringLiteral("V%1").arg(i));
        for (int k = 0; k < i; ++k)
            policy(fire, x, vs, QString::number(++no));
    }
    const auto v = DashboardCharts::topVisitors();
    QVERIFY(v.has_value());
    QCOMPARE(v->size(), 10);
    QCOMPARE(v->first().count, 12);
    // The ten kept have 12 down to 3 policies; the marketers with 2 and 1 drop out.
    QCOMPARE(v->last().count, 3);
    // A limit of 0 gives an empty list, not a failure.
    QVERIFY(DashboardCharts::topVisitors(0)->isEmpty());
}

void TstDashboardCharts::goalMarket()
{
    TestDb db;
    // With no customers the answer is two zeros, not an empty optional.
    auto g = DashboardCharts::goalMarket();
    QVERIFY(g.has_value());
    QCOMPARE(g->customers, 0);
    QCOMPARE(g->withoutPolicy, 0);

    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int vs = visitor(1, QStringLiteral("V"));
    const int x = customer(QStringLiteral("X"));
    customer(QStringLiteral("Y"));
    customer(QStringLiteral("Z"));
    policy(fire, x, vs, QStringLiteral("1"));
    policy(fire, x, vs, QStringLiteral("2"), 1);
    g = DashboardCharts::goalMarket();
    QCOMPARE(g->customers, 3);
    // The customer with two policies is counted once, so 3 less 1 leaves 2. Joining to policies
    // without removing duplicates would distort this.
    QCOMPARE(g->withoutPolicy, 2);
}

void TstDashboardCharts::yearlySales()
{
    TestDb db;
    const int com = company(QStringLiteral("co"));
    const int fire = line(com, 3, QStringLiteral("fire"));
    const int vs = visitor(1, QStringLiteral("V"));
    const int x = customer(QStringLiteral("X"));
    // A policy and two endorsements in month 3 make three.
    const Policy p = policy(fire, x, vs, QStringLiteral("1"), 0, false, QStringLiteral("1403/03/05"),
                            QStringLiteral("1402/03/05"));
    // This and the next endorsement fall on the first and the last day of the month, so both ends
    // must be included.
    endorsement(p.idIns, QStringLiteral("1"), QStringLiteral("1403/03/05"), QStringLiteral("1402/03/01"));
    endorsement(p.idIns, QStringLiteral("2"), QStringLiteral("1403/03/05"), QStringLiteral("1402/03/31"));
    // A cancelled policy counts too, here on the first day of the year.
    policy(fire, x, vs, QStringLiteral("2"), 1, false, QStringLiteral("1403/01/01"), QStringLiteral("1402/01/01"));
    policy(fire, x, vs, QStringLiteral("3"), 0, false, QStringLiteral("1403/01/01"), QStringLiteral("1402/12/30"));
    // Issued the day before the year starts; the next policy is issued the day after it ends.
    // Neither may be counted.
    policy(fire, x, vs, QStringLiteral("4"), 0, false, QStringLiteral("1403/01/01"), QStringLiteral("1401/12/29"));
    policy(fire, x, vs, QStringLiteral("5"), 0, false, QStringLiteral("1404/01/01"), QStringLiteral("1403/01/01"));

    const auto s = DashboardCharts::yearlySales(QStringLiteral("1402"));
    QVERIFY(s.has_value());
    // Index 0 is month 1. The sum 1 + 3 + 1 gives the total of 5 checked below.
    const std::array<int, 12> expected{1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    QCOMPARE(s->months, expected);
    QCOMPARE(s->total, 5);
    // A year that contains a quote is refused with an empty optional instead of a result.
    QVERIFY(!DashboardCharts::yearlySales(QStringLiteral("14'2")).has_value());
}

void TstDashboardCharts::captions()
{
    // The fields are id, first name, family name and count. The caption uses the rank passed in,
    // so the id 7 must not appear in it.
    const RankedParty p{7, QStringLiteral("Ali"), QStringLiteral("Rezaei"), 12};
    QCOMPARE(DashboardCharts::rankCaption(3, p), QStringLiteral("3 - Ali Rezaei - 12"));
    QCOMPARE(DashboardCharts::visitorRankHint(3, 12), QStringLiteral("رتبه 3 با فروش تعداد 12 بیمه نامه"));
    QCOMPARE(DashboardCharts::customerRankHint(1, 4), QStringLiteral("رتبه 1 با خرید تعداد 4 بیمه نامه"));
    QCOMPARE(DashboardCharts::yearlyTotalCaption(25), QStringLiteral("تعداد فروش کل امسال : 25"));
}

void TstDashboardCharts::switches()
{
    TestDb db;
    auto s = DashboardCharts::readSwitches();
    QVERIFY(s.has_value());
    // Every chart is on in a fresh database.
    for (DashboardChart c : AllDashboardCharts)
        QVERIFY((*s)[c]);
    QVERIFY(DashboardCharts::writeSwitch(DashboardChart::GoalMarket, false));
    QVERIFY(DashboardCharts::writeSwitch(DashboardChart::YearlySales, false));
    // Switching off and on again shows that a later write replaces the earlier one.
    QVERIFY(DashboardCharts::writeSwitch(DashboardChart::YearlySales, true));
    // The switches were read by value, so they must be read again to see the writes.
    s = DashboardCharts::readSwitches();
    QVERIFY((*s)[DashboardChart::TopVisitors]);
    QVERIFY((*s)[DashboardChart::TopCustomers]);
    QVERIFY(!(*s)[DashboardChart::GoalMarket]);
    QVERIFY((*s)[DashboardChart::YearlySales]);
    // Reads the column itself, so the test does not rest only on the reader and the writer
    // agreeing with each other.
    QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Goal_Bazar FROM tbl_Setting")).value().toInt(), 0);
}

QTEST_GUILESS_MAIN(TstDashboardCharts)
#include "tst_dashboardcharts.moc"
