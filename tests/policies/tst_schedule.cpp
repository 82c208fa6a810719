// The two schedules a revision's terms give: row 0 with the prepayment and the penalties, the due
// dates stepping by Jalali months from an unclamped anchor, the manual and yearly periods, and the
// revision without instalments.
#include "common/database.h"
#include "policies/instalmentschedule.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>

// Turns instalment terms into a payable and a receivable schedule, first in memory and then
// through the database. Table rows feed terms to NormalizeInstalmentTerms, which fills the
// prepayment and runs ahead of GenerateSchedules or RegenerateSchedules; the rows that come back
// are flattened to strings and compared, the receivable side against a mirror built from the
// payable one. The stored case saves a policy, replaces its schedules twice and lets a payment
// block the third replacement. The metatype declared here lets the terms travel through a QTest
// data column.
Q_DECLARE_METATYPE(InstalmentTerms)

class TstSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, failed ones too, so no open
    // connection is carried into the next.
    void cleanup() { Db::closeAll(); }
    void generation_data();
    void generation();
    void normalisation_data();
    void normalisation();
    void periodList();
    void writtenAndRegenerated();
};

namespace {
// "number|date|amount|adjustment" of each payable row.
QStringList text(const QList<ScheduleRow> &rows)
{
    // Row order is kept, so comparing two of these lists checks the sequence as well as the
    // contents.
    QStringList out;
    for (const ScheduleRow &r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.number).arg(r.date).arg(r.amount).arg(r.adjustment);
    return out;
}

// The receivable mirror of payable rows: the same rows, no surcharge on row 0.
QStringList mirror(const QStringList &pay)
{
    QStringList out;
    for (const QString &row : pay) {
        // Field 3 is the adjustment: "0|1400/05/31|3000000|500000" becomes
        // "0|1400/05/31|3000000|0". Each row needs its four fields.
        QStringList parts = row.split(u'|');
        parts[3] = QStringLiteral("0");
        out << parts.join(u'|');
    }
    return out;
}

InstalmentTerms terms(qint64 premium, qint64 penalties, const QString &issue, int count, int period,
                      qint64 amount, const QString &first)
{
    // The prepayment is not set here; normalisation derives it. The period is an index into the
    // period list, not a number of months: 7 means twelve months.
    InstalmentTerms t;
    t.premium = premium;
    t.penalties = penalties;
    t.issueDate = issue;
    t.count = count;
    t.period = period;
    t.instalment = amount;
    t.firstDueDate = first;
    return t;
}
} // namespace

void TstSchedule::generation_data()
{
    QTest::addColumn<InstalmentTerms>("terms");
    QTest::addColumn<qint64>("prepayment");
    QTest::addColumn<QStringList>("pay");

    // 12,000,000 less 3 x 3,000,000 leaves 3,000,000 for row 0. Months 7 and 8 have 30 days, so
    // day 31 becomes 30 there.
    QTest::newRow("worked example: the anchor stays on day 31")
        << terms(12000000, 500000, "1400/05/31", 3, 1, 3000000, "1400/06/31") << qint64(3000000)
        << QStringList{"0|1400/05/31|3000000|500000", "1|1400/06/31|3000000|0", "2|1400/07/30|3000000|0",
                       "3|1400/08/30|3000000|0"};
    // Esfand 1403 has 30 days. Row 8 returns to day 31, which it could not do if each date were
    // stepped from the clamped one before it.
    QTest::newRow("monthly from day 31 across a leap Esfand")
        << terms(12000000, 0, "1403/06/15", 12, 1, 1000000, "1403/06/31") << qint64(0)
        << QStringList{"0|1403/06/15|0|0",        "1|1403/06/31|1000000|0",  "2|1403/07/30|1000000|0",
                       "3|1403/08/30|1000000|0",  "4|1403/09/30|1000000|0",  "5|1403/10/30|1000000|0",
                       "6|1403/11/30|1000000|0",  "7|1403/12/30|1000000|0",  "8|1404/01/31|1000000|0",
                       "9|1404/02/31|1000000|0",  "10|1404/03/31|1000000|0", "11|1404/04/31|1000000|0",
                       "12|1404/05/31|1000000|0"};
    // The first row keeps the given day 31 although month 10 has 30 days; the steps after it are
    // clamped to 30, then 29, and reach 31 again in month 1.
    QTest::newRow("monthly from day 31 across a common Esfand")
        << terms(4000000, 0, "1402/10/01", 4, 1, 1000000, "1402/10/31") << qint64(0)
        << QStringList{"0|1402/10/01|0|0", "1|1402/10/31|1000000|0", "2|1402/11/30|1000000|0",
                       "3|1402/12/29|1000000|0", "4|1403/01/31|1000000|0"};
    // 10,000,001 - 9,000,000 = 1,000,001. The penalties stay in the adjustment and are not part of
    // the amount.
    QTest::newRow("the remainder goes into the prepayment")
        << terms(10000001, 250000, "1401/02/10", 3, 2, 3000000, "1401/03/10") << qint64(1000001)
        << QStringList{"0|1401/02/10|1000001|250000", "1|1401/03/10|3000000|0", "2|1401/05/10|3000000|0",
                       "3|1401/07/10|3000000|0"};
    QTest::newRow("manual period: every instalment on the first due date")
        << terms(9000000, 0, "1401/01/05", 3, 0, 2000000, "1401/02/05") << qint64(3000000)
        << QStringList{"0|1401/01/05|3000000|0", "1|1401/02/05|2000000|0", "2|1401/02/05|2000000|0",
                       "3|1401/02/05|2000000|0"};
    // Index 7 steps twelve months. Only 1403 and 1408 are leap years here, so the years between
    // fall to day 29 and the last row returns to 30.
    QTest::newRow("yearly from Esfand 30 of a leap year")
        << terms(60000000, 0, "1403/12/01", 6, 7, 10000000, "1403/12/30") << qint64(0)
        << QStringList{"0|1403/12/01|0|0",          "1|1403/12/30|10000000|0", "2|1404/12/29|10000000|0",
                       "3|1405/12/29|10000000|0",  "4|1406/12/29|10000000|0", "5|1407/12/29|10000000|0",
                       "6|1408/12/30|10000000|0"};
    QTest::newRow("no instalments: the whole premium on the issue date")
        << terms(7500000, 100000, "1400/01/01", 0, 1, 0, "0000/00/00") << qint64(7500000)
        << QStringList{"0|1400/01/01|7500000|100000"};
    // 3 x 3,000,000 uses up the premium, but row 0 is still needed to carry the 300,000 of
    // penalties.
    QTest::newRow("prepayment 0 is still a row")
        << terms(9000000, 300000, "1400/01/01", 3, 3, 3000000, "1400/01/01") << qint64(0)
        << QStringList{"0|1400/01/01|0|300000", "1|1400/01/01|3000000|0", "2|1400/04/01|3000000|0",
                       "3|1400/07/01|3000000|0"};
    QTest::newRow("anchor day 30 falls to 29 only in a common Esfand")
        << terms(8000000, 0, "1402/06/01", 8, 1, 1000000, "1402/06/30") << qint64(0)
        << QStringList{"0|1402/06/01|0|0",       "1|1402/06/30|1000000|0", "2|1402/07/30|1000000|0",
                       "3|1402/08/30|1000000|0", "4|1402/09/30|1000000|0", "5|1402/10/30|1000000|0",
                       "6|1402/11/30|1000000|0", "7|1402/12/29|1000000|0", "8|1403/01/30|1000000|0"};
    QTest::newRow("anchor day 29 never moves")
        << terms(4000000, 0, "1402/11/01", 4, 1, 1000000, "1402/11/29") << qint64(0)
        << QStringList{"0|1402/11/01|0|0", "1|1402/11/29|1000000|0", "2|1402/12/29|1000000|0",
                       "3|1403/01/29|1000000|0", "4|1403/02/29|1000000|0"};
    QTest::newRow("six-monthly across the year end")
        << terms(3000000, 0, "1402/05/31", 3, 6, 1000000, "1402/06/31") << qint64(0)
        << QStringList{"0|1402/05/31|0|0", "1|1402/06/31|1000000|0", "2|1402/12/29|1000000|0",
                       "3|1403/06/31|1000000|0"};
}

void TstSchedule::generation()
{
    // This local hides the terms() helper for the rest of the function. It is a copy, so
    // normalising it leaves the data table unchanged.
    QFETCH(InstalmentTerms, terms);
    QFETCH(qint64, prepayment);
    QFETCH(QStringList, pay);
    QVERIFY(NormalizeInstalmentTerms(terms));
    QCOMPARE(terms.prepayment, prepayment);
    const RevisionSchedules s = GenerateSchedules(terms);
    QCOMPARE(text(s.pay), pay);
    QCOMPARE(text(s.rec), mirror(pay));
    // Only amounts are summed. In the worked example the 500,000 adjustment stays out and 4 x
    // 3,000,000 gives the premium.
    qint64 sum = 0;
    for (const ScheduleRow &r : s.pay)
        sum += r.amount;
    QCOMPARE(sum, terms.premium); // the payable rows always add up to the premium
}

void TstSchedule::normalisation_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<int>("periodAfter");
    QTest::addColumn<QString>("dueAfter");
    QTest::addColumn<qint64>("prepayment");

    // Count and amount are needed together. With either at zero the terms collapse to count 0,
    // period 1, a zero date and the whole premium as prepayment.
    QTest::newRow("count 4 without an amount is none") << 4 << qint64(0) << true << 0 << 1 << "0000/00/00"
                                                         << qint64(10000000);
    QTest::newRow("an amount without a count is none") << 0 << qint64(500) << true << 0 << 1 << "0000/00/00"
                                                         << qint64(10000000);
    // 10,000,000 - 12,000,000 = -2,000,000 still counts as fitting: the result speaks for the
    // arithmetic, not for a sensible prepayment, so the sign has to be checked separately.
    QTest::newRow("instalments beyond the premium") << 3 << qint64(4000000) << true << 3 << 3 << "1400/02/01"
                                                      << qint64(-2000000);
    // The product is about 10^21, while a qint64 ends near 9.2 x 10^18. The call reports false and
    // leaves count, period and date as given.
    QTest::newRow("a product beyond 64 bits") << 999 << qint64(999999999999999999LL) << false << 999 << 3
                                                << "1400/02/01" << qint64(0);
}

void TstSchedule::normalisation()
{
    QFETCH(int, count);
    QFETCH(qint64, amount);
    InstalmentTerms t = terms(10000000, 0, "1400/01/01", count, 3, amount, "1400/02/01");
    // The call changes t in place, so it has to come before the checks on the fields below.
    QTEST(NormalizeInstalmentTerms(t), "fits");
    QTEST(t.count, "countAfter");
    QTEST(t.period, "periodAfter");
    QTEST(t.firstDueDate, "dueAfter");
    QTEST(t.prepayment, "prepayment");
}

void TstSchedule::periodList()
{
    const QStringList &c = InstalmentPeriodCaptions();
    QCOMPARE(c.size(), InstalmentPeriodCount);
    QCOMPARE(c.at(0).at(0), QChar(u' ')); // the captions keep their leading blank
    // 0 is a valid answer, the manual period, and differs from the -1 that an index outside the
    // list gives.
    QCOMPARE(InstalmentPeriodMonths(0), 0);
    QCOMPARE(InstalmentPeriodMonths(6), 6);
    QCOMPARE(InstalmentPeriodMonths(7), 12);
    QCOMPARE(InstalmentPeriodMonths(8), -1);
    QCOMPARE(InstalmentPeriodMonths(-1), -1);
}

void TstSchedule::writtenAndRegenerated()
{
    TestDb db;
    const auto parties = Fixture::makeParties();
    const PolicySaveResult saved = Fixture::saveNew(Fixture::validEntry(parties));
    QVERIFY2(saved.saved(), qPrintable(saved.message));
    const QStringList expected{"0|1400/05/31|3000000|500000", "1|1400/06/31|3000000|0", "2|1400/07/30|3000000|0",
                               "3|1400/08/30|3000000|0"};
    QCOMPARE(Fixture::payRows(saved.idRev), expected);
    QCOMPARE(Fixture::recRows(saved.idRev), mirror(expected));
    // Freshly written rows all start with condition 0.
    QCOMPARE(Fixture::count("tbl_pay_Aghsat", "idRev = ? AND pay_Condition <> 0", {saved.idRev}), 0);

    // From six instalments down to two: no row of the old schedules survives.
    InstalmentTerms six = terms(12000000, 0, "1400/05/31", 6, 1, 2000000, "1400/06/31");
    // Six times 2,000,000 uses up the premium; row 0 still exists, hence seven rows.
    QVERIFY(NormalizeInstalmentTerms(six));
    QVERIFY(RegenerateSchedules(saved.idRev, six));
    QCOMPARE(Fixture::payRows(saved.idRev).size(), 7);
    InstalmentTerms two = terms(12000000, 0, "1400/05/31", 2, 1, 2000000, "1400/06/31");
    // 12,000,000 - 2 x 2,000,000 leaves 8,000,000 for row 0.
    QVERIFY(NormalizeInstalmentTerms(two));
    QVERIFY(RegenerateSchedules(saved.idRev, two));
    QCOMPARE(Fixture::payRows(saved.idRev),
             (QStringList{"0|1400/05/31|8000000|0", "1|1400/06/31|2000000|0", "2|1400/07/30|2000000|0"}));
    QCOMPARE(Fixture::recRows(saved.idRev).size(), 3);

    // A paid row refuses the regeneration, and then nothing changes on either side.
    Fixture::addPayment(Fixture::payRowId(saved.idRev, 1), 100);
    QSqlError err;
    // These terms were accepted before the payment, so only the payment of 100 can be the reason
    // for the refusal. Had the call gone through, seven rows would be stored instead of three.
    QVERIFY(!RegenerateSchedules(saved.idRev, six, &err));
    QCOMPARE(classifyError(err), DbErrorKind::InUse);
    QCOMPARE(Fixture::payRows(saved.idRev).size(), 3);
    QCOMPARE(Fixture::recRows(saved.idRev).size(), 3);
}

QTEST_GUILESS_MAIN(TstSchedule)
#include "tst_schedule.moc"
