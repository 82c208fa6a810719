// The per-policy dues' statement against the same figures summed instalment by instalment: every
// row (one per revision) and both totals, on both schedule sides, over an office with partial
// payments, several settlements on one instalment, discounts (a negative one too), zero amounts,
// an endorsement, settled and terminated policies and instalments outside the window.
#include "common/database.h"
#include "finance/policydues.h"
#include "reportframe/reportframe.h"
#include "platform/sqllistmodel.h"
#include "settlementlistfixture.h"
#include "testdb.h"

#include <QMap>
#include <QtTest>

namespace {

const QString From = QStringLiteral("1400/06/01");
const QString To = QStringLiteral("1400/07/30");

// One instalment on both sides, open or settled, with the settlements given (amount, discount).
void instalment(int idRev, int no, const QString &due, qint64 cost, int condition,
                const QList<QPair<qint64, qint64>> &settlements)
{
    const int pay = insert(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, "
                                          "pay_Ghest_Cost, pay_Condition) VALUES (?, ?, ?, ?, ?)"),
                           {idRev, no, due, cost, condition});
    const int rec = insert(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, "
                                          "rec_Ghest_Cost, rec_Condition) VALUES (?, ?, ?, ?, ?)"),
                           {idRev, no, due, cost, condition});
    for (const auto &[amount, discount] : settlements) {
        insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                              "VALUES (?, 3, '1400/07/01', ?)"),
               {pay, amount});
        insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount) "
                              "VALUES (?, 3, '1400/07/01', ?, ?)"),
               {rec, amount, discount});
    }
}

// The small office of the lists, with an endorsement of its policy and a second policy.
void makeOffice()
{
    const ListFixture::Office o = ListFixture::make();
    const int idIns = scalar(QStringLiteral("SELECT idIns FROM tbl_Rev WHERE idRev = ?"), {o.idRev}).value().toInt();
    const int endorsement =
        insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (?, '1', 2)"), {idIns});
    // Three settlements on one instalment, one with a negative discount; an open instalment of
    // amount 0 with a settlement; one with nothing settled; one due after the window.
    instalment(endorsement, 1, QStringLiteral("1400/06/10"), 3000000, 0, {{500000, 20000}, {700000, -5000}, {1, 0}});
    instalment(endorsement, 2, QStringLiteral("1400/06/11"), 0, 0, {{0, 0}});
    instalment(endorsement, 3, QStringLiteral("1400/07/30"), 1234567, 0, {});
    instalment(endorsement, 4, QStringLiteral("1400/08/01"), 900000, 0, {{100, 0}});
    // A second policy: an instalment paid more than its amount less its discount, one settled.
    const int other = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust) "
                                            "SELECT idInSbGr, '3003', idVs, idCust FROM tbl_Ins WHERE idIns = ?"),
                             {idIns});
    const int base = insert(QStringLiteral("INSERT INTO tbl_Rev (idIns) VALUES (?)"), {other});
    instalment(base, 1, QStringLiteral("1400/06/01"), 333333, 0, {{111111, 0}, {111111, 111112}});
    instalment(base, 2, QStringLiteral("1400/06/02"), 777777, 1, {{777777, 0}});
    // A policy made last whose number comes first, with an endorsement made before its base
    // revision's instalments; a terminated one between them.
    const int first = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust) "
                                            "SELECT idInSbGr, '0500', idVs, idCust FROM tbl_Ins WHERE idIns = ?"),
                             {idIns});
    const int firstBase = insert(QStringLiteral("INSERT INTO tbl_Rev (idIns) VALUES (?)"), {first});
    const int firstEndorsement =
        insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (?, '2', 2)"), {first});
    instalment(firstEndorsement, 1, QStringLiteral("1400/07/01"), 50000, 0, {{10000, 0}});
    instalment(firstBase, 1, QStringLiteral("1400/06/20"), 400000, 0, {});
    instalment(firstBase, 2, QStringLiteral("1400/06/21"), 100000, 0, {{100000, 0}});
    const int ended = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust, Void) "
                                            "SELECT idInSbGr, '0700', idVs, idCust, 1 FROM tbl_Ins WHERE idIns = ?"),
                             {idIns});
    instalment(insert(QStringLiteral("INSERT INTO tbl_Rev (idIns) VALUES (?)"), {ended}), 1,
               QStringLiteral("1400/06/20"), 600000, 0, {});
}

// Every row of a list, read page by page as a view scrolls it.
QList<QVariantList> allRows(SqlListModel &m)
{
    while (m.canFetchMore())
        m.fetchMore();
    QList<QVariantList> rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < m.columnCount(); ++c)
            row << m.value(r, c);
        rows << row;
    }
    return rows;
}

struct Expected
{
    qint64 cost = 0, count = 0, paid = 0, settlements = 0, discount = 0;
};

// The rows as the instalments give them one by one: the open ones with an amount, due in the
// window, of policies in force, grouped by revision.
QMap<int, Expected> expectedRows(const ScheduleSideNames &n)
{
    QMap<int, Expected> rows;
    SqlQuery q(QStringLiteral("SELECT a.idRev, a.%1, a.%2 FROM %3 a JOIN tbl_Rev r ON r.idRev = a.idRev "
                              "JOIN tbl_Ins i ON i.idIns = r.idIns WHERE a.%4 >= ? AND a.%4 <= ? AND a.%5 = 0 "
                              "AND a.%1 <> 0 AND i.Void = 0")
                   .arg(n.amount, n.id, n.table, n.date, n.condition));
    q.bindAll({From, To});
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    while (q.next()) {
        Expected &e = rows[q.value(0).toInt()];
        e.cost += q.value(1).toLongLong();
        ++e.count;
        SqlQuery s(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                       .arg(n.settlementAmount, n.isPay() ? QStringLiteral("0") : n.settlementDiscount,
                            n.settlements, n.settlementKey));
        s.bind(q.value(2));
        if (!s.exec())
            qFatal("%s", qPrintable(s.lastError().text()));
        while (s.next()) {
            e.paid += s.value(0).toLongLong();
            e.discount += s.value(1).toLongLong();
            ++e.settlements;
        }
    }
    return rows;
}

// The totals as the instalments give them: every open one in the window, terminated policies and
// zero amounts too; what was settled on them without discounts.
QPair<qint64, qint64> expectedTotals(const ScheduleSideNames &n)
{
    const auto sum = [&](const QString &select) {
        return scalar(select + QStringLiteral(" WHERE a.%1 >= ? AND a.%1 <= ? AND a.%2 = 0").arg(n.date, n.condition),
                      {From, To})
            .value()
            .toLongLong();
    };
    return {sum(QStringLiteral("SELECT COALESCE(SUM(a.%1), 0) FROM %2 a").arg(n.amount, n.table)),
            sum(QStringLiteral("SELECT COALESCE(SUM(s.%1), 0) FROM %2 a JOIN %3 s ON s.%4 = a.%5")
                    .arg(n.settlementAmount, n.table, n.settlements, n.settlementKey, n.id))};
}

qint64 hundredths(const QVariant &v)
{
    return PercentHundredths(v).value_or(-999999);
}

} // namespace

class TstPolicyDues : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndTotals_data()
    {
        QTest::addColumn<bool>("pay");
        QTest::newRow("payable") << true;
        QTest::newRow("receivable") << false;
    }
    void rowsAndTotals()
    {
        QFETCH(bool, pay);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        makeOffice();
        const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
        const ScheduleSideNames &n = SideNames(side);

        SqlListModel m;
        m.setQuery(PolicyDues::listSql(side), PolicyDues::listColumns(side));
        m.setFilter(PolicyDues::listFilter(side, From, To));
        m.setGroupBy(PolicyDues::groupBy(side));
        m.setDefaultOrder(m.columnIndex(PolicyDues::initialSort(side)));
        m.setTieBreak(PolicyDues::tieBreak());
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        const auto col = [&](const char *field) { return m.columnIndex(QLatin1String(field)); };
        const int cRev = col("idRev"), cCost = col("Sum_Cost"), cCount = col("Count_Aghsat"),
                  cPaid = col(pay ? "Sum_Payments" : "SumOfReceive"),
                  cSettlements = col(pay ? "Count_Payments" : "Count_Receives"), cRemain = col("Remain"),
                  cPaidShare = col(pay ? "Paid_Percent" : "PercentOfReceive"),
                  cRemainShare = col(pay ? "Remain_Percent" : "PercentOfRemain");

        const QMap<int, Expected> expected = expectedRows(n);
        // The fixture's policy, its endorsement, the second policy, the last one and its endorsement.
        QCOMPARE(expected.size(), 5);
        QCOMPARE(m.totalRows(), qint64(expected.size()));
        int seen = 0;
        QVERIFY(m.forEachRow([&](const QVariantList &r) {
            ++seen;
            const int idRev = r.at(cRev).toInt();
            const QString what = QStringLiteral("revision %1").arg(idRev);
            [&] {
                QVERIFY2(expected.contains(idRev), qPrintable(what));
                const Expected e = expected.value(idRev);
                const qint64 settled = e.paid + e.discount;
                QCOMPARE(r.at(cCost).toLongLong(), e.cost);
                QCOMPARE(r.at(cCount).toLongLong(), e.count);
                QCOMPARE(r.at(cPaid).toLongLong(), e.paid);
                QCOMPARE(r.at(cSettlements).toLongLong(), e.settlements);
                QCOMPARE(r.at(cRemain).toLongLong(), e.cost - settled);
                QCOMPARE(hundredths(r.at(cPaidShare)), *PercentOf(e.paid, e.cost));
                QCOMPARE(hundredths(r.at(cRemainShare)), *PercentOf(e.cost - settled, e.cost));
                if (!pay) {
                    QCOMPARE(r.at(col("SumOfRec_Discount")).toLongLong(), e.discount);
                    QCOMPARE(r.at(col("Tasviye")).toLongLong(), settled);
                    QCOMPARE(hundredths(r.at(col("PercentOfDiscount"))), *PercentOf(e.discount, e.cost));
                    QCOMPARE(hundredths(r.at(col("PercentOfTasviye"))), *PercentOf(settled, e.cost));
                }
            }();
            return !QTest::currentTestFailed();
        }));
        QCOMPARE(seen, expected.size());

        const auto [cost, settled] = expectedTotals(n);
        const TotalResult expect = RunTotal(PolicyDues::expectedTotal(side, From, To));
        const TotalResult paid = RunTotal(PolicyDues::settledTotal(side, From, To));
        QVERIFY(expect.ok && paid.ok);
        QCOMPARE(expect.value, cost);
        QCOMPARE(paid.value, settled);
    }

    // One order for one sort: sorted by policy number either way, the list read policy by policy
    // and the list read from the window's instalments give the same rows in the same order, a row
    // a page, and so does the whole list as print and export read it; each policy's revisions come
    // in the order they were made in both directions. The counts agree.
    void byPolicySameList_data()
    {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<bool>("descending");
        QTest::newRow("payable") << true << false;
        QTest::newRow("payable, descending") << true << true;
        QTest::newRow("receivable") << false << false;
        QTest::newRow("receivable, descending") << false << true;
    }
    void byPolicySameList()
    {
        QFETCH(bool, pay);
        QFETCH(bool, descending);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        makeOffice();
        const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
        const auto run = [&](SqlListModel &m, bool byPolicy) {
            m.setQuery(PolicyDues::listSql(side), PolicyDues::listColumns(side));
            m.setFilter(PolicyDues::listFilter(side, From, To));
            m.setGroupBy(PolicyDues::groupBy(side));
            const int insNo = m.columnIndex(QStringLiteral("InsNo"));
            m.setDefaultOrder(insNo, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
            m.setTieBreak(PolicyDues::tieBreak());
            if (byPolicy)
                m.setOrderedSelect(insNo, PolicyDues::policyOrderSql(side), PolicyDues::policyOrderGroupBy());
            m.setBatchSize(1); // a page per row: every page after the first starts after its keys
            return m.refresh();
        };
        SqlListModel plain, byPolicy;
        QVERIFY2(run(plain, false), qPrintable(plain.lastError().text()));
        QVERIFY2(run(byPolicy, true), qPrintable(byPolicy.lastError().text()));
        QVariantList values;
        if (!TestDb::onServer()) // a server plans its joins itself
            QVERIFY(byPolicy.firstPageStatement(&values).contains(QLatin1String("ix_Ins_InForceNo")));
        const QList<QVariantList> expected = allRows(plain), rows = allRows(byPolicy);
        QCOMPARE(expected.size(), 5);
        const int insNo = plain.columnIndex(QStringLiteral("InsNo"));
        const int rev = plain.columnIndex(QStringLiteral("Rev"));
        const int idRev = plain.columnIndex(QStringLiteral("idRev"));
        QCOMPARE(expected.first().at(insNo).toString(), descending ? QStringLiteral("3003") : QStringLiteral("0500"));
        // 0500's base revision was made before its endorsement: it comes first either way.
        QStringList revisionsOf0500;
        for (const QVariantList &r : expected)
            if (r.at(insNo).toString() == QLatin1String("0500"))
                revisionsOf0500 << r.at(rev).toString();
        QCOMPARE(revisionsOf0500, QStringList({QStringLiteral("0"), QStringLiteral("2")}));
        QCOMPARE(rows.size(), expected.size());
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(rows.at(r), expected.at(r));
        for (SqlListModel *m : {&plain, &byPolicy}) {
            QList<QVariant> printed;
            QVERIFY(m->forEachRow([&](const QVariantList &row) { return printed.append(row.at(idRev)), true; }));
            QList<QVariant> shown;
            for (const QVariantList &r : expected)
                shown << r.at(idRev);
            QCOMPARE(printed, shown);
        }
        QCOMPARE(byPolicy.totalRows(), plain.totalRows());
    }

    // Policy by policy only in a window that holds the oldest open instalment of its side.
    void readByPolicy_data()
    {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("settleAll");
        QTest::addColumn<bool>("expected");
        QTest::newRow("from the forms' default") << true << QStringLiteral("1111/11/11") << false << true;
        QTest::newRow("from the oldest open one's day") << false << QStringLiteral("1400/06/01") << false << true;
        QTest::newRow("from the day after it") << false << QStringLiteral("1400/06/02") << false << false;
        QTest::newRow("nothing open") << true << QStringLiteral("1111/11/11") << true << false;
    }
    void readByPolicy()
    {
        QFETCH(bool, pay);
        QFETCH(QString, from);
        QFETCH(bool, settleAll);
        QFETCH(bool, expected);
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        makeOffice();
        const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
        const ScheduleSideNames &n = SideNames(side);
        QCOMPARE(scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = 0").arg(n.date, n.table, n.condition)).value(),
                 QVariant(QStringLiteral("1400/06/01")));
        if (settleAll)
            QVERIFY(execSql(QStringLiteral("UPDATE %1 SET %2 = 1").arg(n.table, n.condition)));
        QCOMPARE(PolicyDues::readByPolicy(side, from), expected);
    }
};

QTEST_GUILESS_MAIN(TstPolicyDues)
#include "tst_policydues.moc"
