// The life premium and the schedule of a life policy: the premium over the term and of the first
// year, and every row's number, policy year, due date and amount, for the worked table of the office,
// schedules starting on day 31 across a common and a leap Esfand, yearly and six-monthly schedules
// with an increase, and amounts that leave the range of the fixed-point type.
#include "lifefixture.h"
#include "policies/lifeschedule.h"

#include <QTest>

using LifeFixture::rowTexts;

namespace {

// "number|year|date|amount" rows of a schedule whose due dates keep their day (1 to 29): `perYear`
// rows a year, `months` apart, the amount of each year from `amounts`.
QStringList steadyRows(const QString &first, int months, int perYear, const QList<qint64> &amounts)
{
    QStringList out;
    int y = first.left(4).toInt(), m = first.mid(5, 2).toInt();
    const QString day = first.right(2);
    int n = 0;
    for (int year = 1; year <= amounts.size(); ++year)
        for (int k = 0; k < perYear; ++k) {
            out << QStringLiteral("%1|%2|%3/%4/%5|%6")
                       .arg(++n)
                       .arg(year)
                       .arg(y)
                       .arg(m, 2, 10, QLatin1Char('0'))
                       .arg(day)
                       .arg(amounts.at(year - 1));
            m += months;
            while (m > 12) {
                m -= 12;
                ++y;
            }
        }
    return out;
}

} // namespace

class TstLifeSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periods();
    void generation_data();
    void generation();
    void countMustFitTheYears_data();
    void countMustFitTheYears();
};

void TstLifeSchedule::periods()
{
    QCOMPARE(LifePeriodCaptions().size(), LifePeriodKinds);
    const int months[] = {1, 2, 3, 4, 6, 12};
    for (int k = 0; k < LifePeriodKinds; ++k) {
        QCOMPARE(LifePeriodMonths(k), months[k]);
        QCOMPARE(LifePeriodsPerYear(k) * months[k], 12);
    }
    QCOMPARE(LifePeriodMonths(6), -1);
    QCOMPARE(LifePeriodsPerYear(-1), 0);
}

void TstLifeSchedule::generation_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("due");
    QTest::addColumn<qint64>("premium");   // -1: too large
    QTest::addColumn<qint64>("firstYear");
    QTest::addColumn<QStringList>("rows"); // empty: too large
    QTest::addColumn<qint64>("rowSum");

    // The office's table: the premium keeps each increase to 1/10000 of a rial and rounds once, the
    // rows round each increase to a rial; the two sums differ by a few rials.
    QTest::newRow("3 years yearly 5 %") << 3 << 5 << qint64(1000050) << 5.0 << "1400/01/15" << qint64(3152658)
                                        << qint64(1000050)
                                        << QStringList{"1|1|1400/01/15|1000050", "2|2|1401/01/15|1050052",
                                                       "3|3|1402/01/15|1102555"}
                                        << qint64(3152657);
    QTest::newRow("2 years monthly 7 %") << 2 << 0 << qint64(1000001) << 7.0 << "1400/02/10" << qint64(24840025)
                                         << qint64(12000012)
                                         << steadyRows("1400/02/10", 1, 12, {1000001, 1070001}) << qint64(24840024);
    QTest::newRow("10 years monthly 15 %")
        << 10 << 0 << qint64(2000000) << 15.0 << "1400/01/05" << qint64(487289238) << qint64(24000000)
        << steadyRows("1400/01/05", 1, 12,
                      {2000000, 2300000, 2645000, 3041750, 3498012, 4022714, 4626121, 5320039, 6118045, 7035752})
        << qint64(487289196);
    QTest::newRow("1 year yearly, the rate unused") << 1 << 5 << qint64(5000000) << 37.5 << "1400/07/01"
                                                    << qint64(5000000) << qint64(5000000)
                                                    << QStringList{"1|1|1400/07/01|5000000"} << qint64(5000000);

    // Day 31 shows day 30 in months 7 to 11 and Esfand by the year's length, while the anchor keeps
    // 31, so the next spring is on the 31st again (1402 is a common year, 1403 a leap one).
    const QStringList common = {"1|1|1402/06/31|1000000", "2|1|1402/07/30|1000000", "3|1|1402/08/30|1000000",
                                "4|1|1402/09/30|1000000", "5|1|1402/10/30|1000000", "6|1|1402/11/30|1000000",
                                "7|1|1402/12/29|1000000", "8|1|1403/01/31|1000000", "9|1|1403/02/31|1000000",
                                "10|1|1403/03/31|1000000", "11|1|1403/04/31|1000000", "12|1|1403/05/31|1000000"};
    QTest::newRow("1 year monthly from day 31, common Esfand")
        << 1 << 0 << qint64(1000000) << 10.0 << "1402/06/31" << qint64(12000000) << qint64(12000000) << common
        << qint64(12000000);
    QStringList leap = common;
    for (QString &r : leap)
        r.replace(QStringLiteral("|1403/"), QStringLiteral("|1404/")).replace(QStringLiteral("|1402/"), QStringLiteral("|1403/"));
    leap[6] = QStringLiteral("7|1|1403/12/30|1000000");
    QTest::newRow("1 year monthly from day 31, leap Esfand")
        << 1 << 0 << qint64(1000000) << 10.0 << "1403/06/31" << qint64(12000000) << qint64(12000000) << leap
        << qint64(12000000);

    // Yearly from a leap Esfand 30: the 29th in common years, the 30th again in the next leap year.
    QTest::newRow("5 years yearly from Esfand 30")
        << 5 << 5 << qint64(1000000) << 10.0 << "1399/12/30" << qint64(6105100) << qint64(1000000)
        << QStringList{"1|1|1399/12/30|1000000", "2|2|1400/12/29|1100000", "3|3|1401/12/29|1210000",
                       "4|4|1402/12/29|1331000", "5|5|1403/12/30|1464100"}
        << qint64(6105100);
    // 2,812,500 x 12.5 % = 351,562.5: the premium keeps the half rial, the row rounds it to even.
    QTest::newRow("3 years six-monthly 12.5 %")
        << 3 << 4 << qint64(2500000) << 12.5 << "1400/03/31" << qint64(16953125) << qint64(5000000)
        << QStringList{"1|1|1400/03/31|2500000", "2|1|1400/09/30|2500000", "3|2|1401/03/31|2812500",
                       "4|2|1401/09/30|2812500", "5|3|1402/03/31|3164062", "6|3|1402/09/30|3164062"}
        << qint64(16953124);

    // Doubling every year for 45 years: 26 rials fit (26 x (2^45 - 1)), 27 do not.
    QStringList doubling;
    for (int i = 1; i <= 45; ++i)
        doubling << QStringLiteral("%1|%1|%2/01/01|%3").arg(i).arg(1399 + i).arg(qint64(26) << (i - 1));
    QTest::newRow("45 years doubling, 26 rials") << 45 << 5 << qint64(26) << 100.0 << "1400/01/01"
                                                 << qint64(914793674309606) << qint64(26) << doubling
                                                 << qint64(914793674309606);
    QTest::newRow("45 years doubling, 27 rials") << 45 << 5 << qint64(27) << 100.0 << "1400/01/01" << qint64(-1)
                                                 << qint64(0) << QStringList() << qint64(0);
}

void TstLifeSchedule::generation()
{
    QFETCH(int, years);
    QFETCH(int, kind);
    QFETCH(qint64, first);
    QFETCH(double, rate);
    QFETCH(QString, due);
    QFETCH(qint64, premium);
    QFETCH(qint64, firstYear);
    QFETCH(QStringList, rows);
    QFETCH(qint64, rowSum);

    const LifeTerms t{years, kind, years * LifePeriodsPerYear(kind), first, rate, due};
    const auto p = ComputeLifePremium(t);
    if (premium < 0) {
        QVERIFY(!p);
    } else {
        QVERIFY(p);
        QCOMPARE(p->total, premium);
        QCOMPARE(p->firstYear, firstYear);
    }
    const auto generated = GenerateLifeSchedule(t);
    if (rows.isEmpty())
        return;
    QVERIFY(generated);
    QCOMPARE(rowTexts(*generated), rows);
    qint64 sum = 0;
    for (const LifeRow &r : *generated)
        sum += r.amount;
    QCOMPARE(sum, rowSum);
}

void TstLifeSchedule::countMustFitTheYears_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fits");
    QTest::newRow("below the years") << 3 << 2 << false;
    QTest::newRow("not a multiple") << 3 << 7 << false;
    QTest::newRow("zero") << 2 << 0 << false;
    QTest::newRow("no years") << 0 << 12 << false;
    QTest::newRow("equal") << 3 << 3 << true;
    QTest::newRow("a multiple") << 3 << 36 << true;
}

void TstLifeSchedule::countMustFitTheYears()
{
    QFETCH(int, years);
    QFETCH(int, count);
    QFETCH(bool, fits);
    QCOMPARE(LifeCountFitsYears(count, years), fits);
    const LifeTerms t{years, 0, count, 1000000, 10.0, QStringLiteral("1400/01/01")};
    // Nothing is computed for a count that does not fit (its yearly step would be 0).
    QCOMPARE(ComputeLifePremium(t).has_value(), fits);
    QCOMPARE(GenerateLifeSchedule(t).has_value(), fits);
}

QTEST_GUILESS_MAIN(TstLifeSchedule)
#include "tst_lifeschedule.moc"
