// The report forms' core: the percentage routine, the totals runner and the payment and receipt
// list statements on a small office.
#include "common/database.h"
#include "reportframe/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sqllistmodel.h"
#include "settlementlistfixture.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QtTest>

class TstReportFrame : public QObject
{
    Q_OBJECT
private slots:
    void percent_data();
    void percent();
    void percentInSql();
    void totalOfNothing();
    void lists_data();
    void lists();
    void apostropheInWindow();
};

void TstReportFrame::percent_data()
{
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<QString>("shown"); // "-" for no percentage
    QTest::newRow("quarter") << qint64(250000) << qint64(1000000) << "25";
    QTest::newRow("third") << qint64(333333) << qint64(1000000) << "33.33";
    QTest::newRow("one of 800") << qint64(1) << qint64(800) << "0.12"; // 0.125: the tie goes to the even 12
    QTest::newRow("three of 800") << qint64(3) << qint64(800) << "0.38"; // 0.375: to the even 38
    QTest::newRow("all") << qint64(800) << qint64(800) << "100";
    QTest::newRow("half") << qint64(1) << qint64(2) << "50";
    QTest::newRow("two thirds") << qint64(2) << qint64(3) << "66.67";
    QTest::newRow("tenth") << qint64(1) << qint64(10) << "10";
    QTest::newRow("nothing paid") << qint64(0) << qint64(5000) << "0";
    QTest::newRow("over paid") << qint64(1500) << qint64(1000) << "150";
    QTest::newRow("negative whole") << qint64(250) << qint64(-1000) << "-25";
    QTest::newRow("huge amounts") << qint64(4000000000000000000LL) << qint64(8000000000000000000LL) << "50";
    QTest::newRow("zero whole") << qint64(100) << qint64(0) << "-";
}

void TstReportFrame::percent()
{
    QFETCH(qint64, part);
    QFETCH(qint64, whole);
    QFETCH(QString, shown);
    const std::optional<qint64> p = PercentOf(part, whole);
    if (shown == QLatin1String("-")) {
        QVERIFY(!p);
        return;
    }
    QVERIFY(p);
    QCOMPARE(FormatPercentValue(*p), shown);
}

void TstReportFrame::percentInSql()
{
    // The database computes the list columns with the same routine: every pair agrees to the
    // hundredth with PercentOf, ties and signs included, and a zero or NULL whole gives NULL.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("percent"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
    {
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("SELECT ") + PercentSql(QStringLiteral("v.p"), QStringLiteral("v.w")) +
                          QStringLiteral(" FROM (SELECT ? AS p, ? AS w) AS v")));
        const auto inSql = [&q](const QVariant &part, const QVariant &whole) {
            q.bindValue(0, part);
            q.bindValue(1, whole);
            if (!q.exec() || !q.next())
                return std::optional<qint64>{-999999};
            return PercentHundredths(q.value(0));
        };
        const QList<qint64> parts{0, 1, 3, 5, 125, 250000, 333333, 666667, 999999, 1000000, 1500000, -1, -3, -250, 7};
        const QList<qint64> wholes{1, 2, 3, 7, 8, 800, 1000, 1000000, 3000000, 123456789, -1000, -800};
        for (qint64 part : parts)
            for (qint64 whole : wholes)
                QCOMPARE(inSql(part, whole), PercentOf(part, whole));
        QCOMPARE(inSql(100, 0), std::optional<qint64>());
        QCOMPARE(inSql(100, QVariant()), std::optional<qint64>());
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("percent"));
}

void TstReportFrame::totalOfNothing()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // No row: a NULL sum that shows "0".
    const TotalResult none = RunTotal(SettlementLists::expectedTotal(ScheduleSide::Pay, ListFixture::From, ListFixture::To));
    QVERIFY(none.ok);
    QVERIFY(none.null);
    QCOMPARE(FormatTotal(none.value), QStringLiteral("0"));
    // A statement the database refuses is a failure, not a zero.
    const TotalResult bad = RunTotal(ReportTotal{QStringLiteral("SELECT SUM(x) FROM no_such_table"), {}});
    QVERIFY(!bad.ok);
    QVERIFY(bad.error.isValid());
}

void TstReportFrame::lists_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("rows"); // instalment number|amount, newest first
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<qint64>("settled");
    // Payments: the payment inside the window on an instalment due before it is listed but not
    // totalled; the open instalment due inside with its earlier payment is totalled but not listed;
    // the settled instalment is listed but not totalled.
    QTest::newRow("payments") << int(ScheduleSide::Pay) << QStringList{"1|250000", "3|800000"} << qint64(2000000)
                              << qint64(600000);
    // Receipts: the settled instalment stays in both totals; discounts are not received money.
    QTest::newRow("receipts") << int(ScheduleSide::Rec) << QStringList{"1|250000", "3|800000"} << qint64(2800000)
                              << qint64(1400000);
}

void TstReportFrame::lists()
{
    QFETCH(int, side);
    QFETCH(QStringList, rows);
    QFETCH(qint64, expected);
    QFETCH(qint64, settled);
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    const ScheduleSide s = ScheduleSide(side);
    const bool pay = s == ScheduleSide::Pay;

    SqlListModel list;
    list.setQuery(SettlementLists::listSql(s), SettlementLists::listColumns(s));
    list.setDefaultOrder(list.columnIndex(SettlementLists::initialSortField(s)), Qt::DescendingOrder);
    list.setTieBreak(SettlementLists::tieBreak(s));
    list.setFilter(SettlementLists::listFilter(s, ListFixture::From, ListFixture::To));
    QVERIFY2(list.refresh(), qPrintable(list.lastError().text()));
    QStringList got;
    list.forEachRow([&](const QVariantList &r) {
        got << QStringLiteral("%1|%2")
                   .arg(r.value(list.columnIndex(QStringLiteral("GhestNo"))).toString())
                   .arg(r.value(list.columnIndex(pay ? QStringLiteral("Payment") : QStringLiteral("Receive"))).toLongLong());
        return true;
    });
    // Newest payment (1400/07/10) first, then 1400/07/05.
    QCOMPARE(got, rows);
    QCOMPARE(list.totalRows(), qint64(rows.size()));

    const TotalResult e = RunTotal(SettlementLists::expectedTotal(s, ListFixture::From, ListFixture::To));
    const TotalResult p = RunTotal(SettlementLists::settledTotal(s, ListFixture::From, ListFixture::To));
    QVERIFY(e.ok && p.ok);
    QCOMPARE(e.value, expected);
    QCOMPARE(p.value, settled);

    // The 22 columns of the list, in order, are shown and exported; the keys are neither.
    int shown = 0;
    for (const ListColumn &c : list.columns())
        shown += c.visible && c.exported ? 1 : 0;
    QCOMPARE(shown, 22);

    // A prepayment row reads as such.
    execSql(pay ? QStringLiteral("DELETE FROM tbl_Payments WHERE Payment = 0")
                : QStringLiteral("DELETE FROM tbl_Receives WHERE Receive = 0"));
    execSql(pay ? QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE pay_Ghest_Cost = 0")
                : QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE rec_Ghest_Cost = 0"));
    execSql(pay ? QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_No = 0 WHERE pay_Ghest_Date = '1400/07/05'")
                : QStringLiteral("UPDATE tbl_rec_Aghsat SET rec_Ghest_No = 0 WHERE rec_Ghest_Date = '1400/07/05'"));
    QVERIFY(list.refresh());
    QCOMPARE(list.value(1, QStringLiteral("GhestNo")).toString(),
             pay ? QStringLiteral("پیش پرداخت") : QStringLiteral("پیش دریافت"));
}

void TstReportFrame::apostropheInWindow()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    // A window is a bound value: a quote in it is no SQL, it only matches nothing.
    SqlListModel list;
    list.setQuery(SettlementLists::listSql(ScheduleSide::Pay), SettlementLists::listColumns(ScheduleSide::Pay));
    list.setFilter(SettlementLists::listFilter(ScheduleSide::Pay, QStringLiteral("1400/07/01"), QStringLiteral("1400/07/3'")));
    QVERIFY(list.refresh());
    QCOMPARE(list.totalRows(), qint64(2)); // the texts up to "1400/07/3'": 1400/07/05 and 1400/07/10
}

QTEST_GUILESS_MAIN(TstReportFrame)
#include "tst_reportframe.moc"
