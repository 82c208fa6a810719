// The policy lists by insurer and by marketer on a small office: one row per policy (its base
// revision), endorsements left out, cancelled policies kept, and the totals.
#include "basedata/policylists.h"
#include "insurerfixture.h"
#include "testdb.h"

#include <QTest>

// QTest calls init and cleanup around each test function, and around each data row of insurerList,
// so every check meets the same freshly built office and can rely on exact totals.
class TstPolicyLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Runs after a failed check too, because QCOMPARE and QVERIFY merely return from the test
    // function.
    void cleanup() { delete m_db; m_db = nullptr; }
    void insurerList_data();
    void insurerList();
    void marketerList();
    void sortColumnsComeFromTheList();

private:
    TestDb *m_db = nullptr;
    int m_alborz = 0, m_dana = 0, m_v1 = 0, m_v2 = 0, m_v3 = 0;
    QStringList numbers(const SqlFilter &f, const QString &order = QStringLiteral("InsNo"), bool desc = false);
};

// Alborz sells motor (group 1) and life (group 5), Dana motor only. P-100 has an increasing and a
// decreasing endorsement, P-300 is cancelled, P-400 surrendered.
void TstPolicyLists::init()
{
    m_db = new TestDb;
    m_alborz = fx::company(QStringLiteral("Alborz"));
    m_dana = fx::company(QStringLiteral("Dana"));
    const int motorA = fx::line(m_alborz, 1, QStringLiteral("Third party"));
    const int lifeA = fx::line(m_alborz, 5, QStringLiteral("Life"), true);
    const int motorD = fx::line(m_dana, 1, QStringLiteral("Third party"));
    m_v1 = fx::visitor(1, QStringLiteral("Karimi"), QStringLiteral("Ali"));
    m_v2 = fx::visitor(2, QStringLiteral("Rahimi"), QStringLiteral("Sara"));
    // Has no policy, which gives marketerList its empty case.
    m_v3 = fx::visitor(3, QStringLiteral("Idle"));
    const int c1 = fx::customer(QStringLiteral("Ahmadi"), QStringLiteral("Reza"), QStringLiteral("09120000001"));
    const int c2 = fx::customer(QStringLiteral("Bahrami"), QStringLiteral("Mina"));
    const int p100 = fx::policy(motorA, c1, m_v1, QStringLiteral("P-100"), 1'000'000);
    // Were endorsements listed, these two rows would raise the policy count and P-100 would no
    // longer contribute exactly 1'000'000.
    fx::endorsement(p100, QStringLiteral("1"), 1, 200'000);
    fx::endorsement(p100, QStringLiteral("2"), 2, 50'000);
    fx::policy(lifeA, c2, m_v2, QStringLiteral("P-200"), 12'000'000);
    fx::policy(motorD, c2, m_v1, QStringLiteral("P-300"), 3'000'000, QStringLiteral("1402/05/01"), 1);
    // The early date puts P-400 first when sorting by Issue_Date, although it is last by number;
    // the closing 2 is the Void value that marketerList reads back.
    fx::policy(lifeA, c1, m_v1, QStringLiteral("P-400"), 7'000'000, QStringLiteral("1401/02/02"), 2);
}

// Wraps the list statement as a subquery and keeps only InsNo. The filter's values are bound
// separately, so they must come from the same filter that built the statement.
QStringList TstPolicyLists::numbers(const SqlFilter &f, const QString &order, bool desc)
{
    return fx::rows(QStringLiteral("SELECT InsNo FROM (") + fx::asList(PolicyListStatement(f, order, desc)) + QStringLiteral(") AS t"),
                    f.values);
}

void TstPolicyLists::insurerList_data()
{
    // An index instead of an id, because QTest calls the _data function before init has created
    // the insurers.
    QTest::addColumn<int>("company"); // 0 all, 1 Alborz, 2 Dana
    QTest::addColumn<int>("group");   // -1 all
    QTest::addColumn<QStringList>("policies");
    QTest::addColumn<qint64>("premium");
    // 1 + 12 + 3 + 7 million: the cancelled P-300 and the surrendered P-400 count in full.
    QTest::newRow("all insurers, all groups")
        << 0 << -1 << QStringList{"P-400", "P-300", "P-200", "P-100"} << qint64(23'000'000);
    QTest::newRow("one insurer") << 1 << -1 << QStringList{"P-400", "P-200", "P-100"} << qint64(20'000'000);
    QTest::newRow("one insurer, life") << 1 << 5 << QStringList{"P-400", "P-200"} << qint64(19'000'000);
    QTest::newRow("all insurers, motor") << 0 << 1 << QStringList{"P-300", "P-100"} << qint64(4'000'000);
    // Dana has no life line: the list is empty, and the totals must still succeed with zeros.
    QTest::newRow("insurer without the group") << 2 << 5 << QStringList{} << qint64(0);
}

void TstPolicyLists::insurerList()
{
    QFETCH(int, company);
    QFETCH(int, group);
    QFETCH(QStringList, policies);
    QFETCH(qint64, premium);
    const int ids[3] = {-1, m_alborz, m_dana};
    const SqlFilter f = CompanyPolicyFilter(ids[company], group);
    // The list opens newest number first.
    QCOMPARE(numbers(f, QStringLiteral("InsNo"), true), policies);
    const PolicyListTotals t = PolicyTotals(f);
    QVERIFY(t.ok);
    QCOMPARE(t.count, int(policies.size()));
    QCOMPARE(t.premium, premium);
}

void TstPolicyLists::marketerList()
{
    const SqlFilter f = VisitorPolicyFilter(m_v1);
    // Each row comes back as its columns joined by '|'. Bahrami has no mobile number, hence the
    // empty place between two bars in the P-300 row.
    QCOMPARE(fx::rows(QStringLiteral("SELECT InsNo, Company_Name, Ins_SubGroup, pay_Ins_Cost, Cust_Family, Cust_Mobile_1, "
                                     "Void FROM (") +
                          fx::asList(PolicyListStatement(f, QStringLiteral("InsNo"), false)) + QStringLiteral(") AS t"),
                      f.values),
             QStringList({QStringLiteral("P-100|Alborz|Third party|1000000|Ahmadi|09120000001|0"),
                          QStringLiteral("P-300|Dana|Third party|3000000|Bahrami||1"),
                          QStringLiteral("P-400|Alborz|Life|7000000|Ahmadi|09120000001|2")}));
    const PolicyListTotals t = PolicyTotals(f);
    QCOMPARE(t.count, 3);
    QCOMPARE(t.premium, qint64(11'000'000));
    QCOMPARE(PolicyTotals(VisitorPolicyFilter(m_v2)).count, 1);
    QCOMPARE(PolicyTotals(VisitorPolicyFilter(m_v3)).count, 0);
    QCOMPARE(PolicyTotals(VisitorPolicyFilter(m_v3)).premium, qint64(0));
}

void TstPolicyLists::sortColumnsComeFromTheList()
{
    const SqlFilter all = CompanyPolicyFilter(-1, -1);
    // P-100 and P-200 share the fixture's default date, which lies between those of P-400 and
    // P-300; the expected order between the two follows the number.
    QCOMPARE(numbers(all, QStringLiteral("Issue_Date")), (QStringList{"P-400", "P-100", "P-200", "P-300"}));
    QVERIFY(IsPolicyListColumn(QStringLiteral("Cust_Family")));
    // A name that is not a column never reaches the statement; the list falls back to the number.
    const QString evil = QStringLiteral("InsNo; DROP TABLE tbl_Ins");
    QVERIFY(!IsPolicyListColumn(evil));
    // A column name cannot be bound as a value and becomes part of the SQL text, so the text
    // itself is inspected.
    QVERIFY(!PolicyListStatement(all, evil, false).contains(QStringLiteral("DROP")));
    QCOMPARE(numbers(all, evil), (QStringList{"P-100", "P-200", "P-300", "P-400"}));
}

QTEST_GUILESS_MAIN(TstPolicyLists)
#include "tst_policylists.moc"
