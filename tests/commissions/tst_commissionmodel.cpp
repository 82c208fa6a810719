// The commission of one payment row in both viewpoints, at four decimals and as shown, and what
// makes a payment a row.
#include "commissionoffice.h"
#include "commissions/commissionmodel.h"
#include "commissions/commissiontexts.h"
#include "commissions/commissiontotals.h"
#include "common/database.h"
#include "common/textutil.h"
#include "testdb.h"

#include <QtTest>

#include <limits>
#include <numeric>

using namespace Commission;

namespace {

// Money is an integer count of 1/Currency::Scale units, so it is printed from that integer and not
// through double, which keeps the fourth decimal exact in the expected texts. Trailing zeros are
// dropped: with a scale of 10,000, raw -22935780 gives whole -2293 and fraction -5780, printed as
// "-2293.578".
QString fourDecimals(Currency c)
{
    const qint64 raw = c.raw();
    const qint64 whole = raw / Currency::Scale;
    qint64 frac = raw % Currency::Scale;
    QString s = QString::number(whole);
    // Integer division truncates toward zero, so a value between -1 and 0 has whole part 0 and
    // would lose its sign. Raw -3750 must print as "-0.375", not "0.375".
    if (raw < 0 && whole == 0)
        s = QStringLiteral("-0");
    // The remainder takes the sign of raw. The sign is already in the whole part, so a second one
    // must not appear after the decimal point.
    if (frac < 0)
        frac = -frac;
    if (frac == 0)
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    // Padding to four digits keeps the leading zeros of the fraction: 500 units become "0500" and
    // then "05". Without it they would read as "5", ten times too much.
    QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    // The loop ends before the text is empty, because a fraction of zero has already returned
    // above.
    while (f.endsWith(u'0'))
        f.chop(1);
    return s + QLatin1Char('.') + f;
}

// payment|surcharge|value-added tax|base|commission|withholding|payable
QString sevenAmounts(const RowAmounts &a)
{
    // The order here is the order of the expected texts in rowAmounts_data; changing one means
    // changing the other. Joining the amounts into one text lets a single comparison show the
    // whole row when one figure is off.
    return QStringList{fourDecimals(a.payment),       fourDecimals(a.surcharge),  fourDecimals(a.maliatAfzoode),
                       fourDecimals(a.valueForCommission), fourDecimals(a.commission), fourDecimals(a.maliatTaklifi),
                       fourDecimals(a.pureCommission)}
        .join(u'|');
}

QList<Row> rowsOf(const Selection &s)
{
    // Payments come back in reading order within non-life first and life after, which the texts
    // compared in selection() depend on. A failed run is only logged here; the caller gets the
    // rows of a statement that started out empty.
    Statement st;
    const RunResult r = RunStatement(s, Order::NonLifeThenLife, &st);
    if (!r.ok)
        qWarning("run failed: %s", qPrintable(r.error));
    return st.rows;
}

// Covers the year 1402 for one viewpoint. The default idVs of -1 names no marketer and is what the
// agency runs pass in most tests.
Selection window(Viewpoint v, int idVs = -1)
{
    return Office::year1402(v, idVs);
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. Tests that read a database build their own TestDb, so they share no
// rows and do not depend on the order in which they run.
class TestCommissionModel : public QObject
{
    Q_OBJECT

private slots:
    // One payment on one instalment, computed through the raw-row query of each viewpoint.
    void rowAmounts_data()
    {
        // The columns are the stored figures a row is computed from, followed by the expected
        // texts of the two viewpoints. The data rows stream their values by position, so a new
        // column has to be added at the same place in each row and fetched in rowAmounts().
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("wf");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("surcharge");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("withholding");
        QTest::addColumn<double>("visitRate");
        QTest::addColumn<double>("issuanceRate");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("method");
        // From here to yearTotal the columns matter for life lines; the non-life rows leave them
        // at 0.
        QTest::addColumn<qint64>("costFirstYear");
        QTest::addColumn<double>("costFirstYearRate");
        QTest::addColumn<qint64>("assetFirstYear");
        QTest::addColumn<double>("assetFirstYearRate");
        QTest::addColumn<double>("portion");
        QTest::addColumn<double>("vosool");
        // The sum of the instalments of policy year 1, which the payment is divided by in life
        // methods 2 and 3.
        QTest::addColumn<qint64>("yearTotal");
        // The same payment is expected twice. The first four amounts agree; the marketer's
        // commission is base × visit rate × share, the agency's is base × (visit rate + issuance
        // rate) without the share.
        QTest::addColumn<QString>("marketer");
        QTest::addColumn<QString>("agency");
        auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    // The tax is contained in the payment, so it is taken out as 9/109: 1,090,000 × 9 / 109 =
    // 90,000, leaving a base of 1,000,000. The marketer gets 10 % × 50 % = 50,000 and the agency
    // 12 % = 120,000; 5 % of each is withheld.
    row("full payment") << 3 << 1 << Q_INT64_C(1090000) << Q_INT64_C(1090000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("1090000|0|90000|1000000|50000|2500|47500")
        << QStringLiteral("1090000|0|90000|1000000|120000|6000|114000");
    // The payment carries its proportion of the surcharge: 500,000 / 1,000,000 × 100,000 = 50,000.
    // The tax is still computed on the whole 500,000, giving 41,284.4037, and both are subtracted:
    // 500,000 - 50,000 - 41,284.4037 = 408,715.5963.
    row("part payment with surcharge") << 3 << 1 << Q_INT64_C(500000) << Q_INT64_C(1000000) << Q_INT64_C(100000) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("500000|50000|41284.4037|408715.5963|20435.7798|1021.789|19413.9908")
        << QStringLiteral("500000|50000|41284.4037|408715.5963|49045.8716|2452.2936|46593.578");
    // The figures of the row above with all signs turned: in a non-life line a decreasing
    // endorsement negates the payment itself, and the rest follows.
    row("decreasing endorsement") << 3 << -1 << Q_INT64_C(500000) << Q_INT64_C(1000000) << Q_INT64_C(100000) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("-500000|-50000|-41284.4037|-408715.5963|-20435.7798|-1021.789|-19413.9908")
        << QStringLiteral("-500000|-50000|-41284.4037|-408715.5963|-49045.8716|-2452.2936|-46593.578");
    // A refund on an ordinary policy gets its sign from the stored amount. The surcharge follows
    // in proportion: -200,000 / 1,000,000 × 100,000 = -20,000.
    row("negative payment") << 3 << 1 << Q_INT64_C(-200000) << Q_INT64_C(1000000) << Q_INT64_C(100000) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("-200000|-20000|-16513.7615|-163486.2385|-8174.3119|-408.7156|-7765.5963")
        << QStringLiteral("-200000|-20000|-16513.7615|-163486.2385|-19618.3486|-980.9174|-18637.4312");
    // The surcharge proportion would divide by an instalment of 0. The surcharge is then 0,
    // although 50,000 is stored, and the tax is still taken from the payment: -100,000 × 9 / 109 =
    // -8,256.8807.
    row("instalment of zero") << 3 << 1 << Q_INT64_C(-100000) << Q_INT64_C(0) << Q_INT64_C(50000) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("-100000|0|-8256.8807|-91743.1193|-4587.156|-229.3578|-4357.7982")
        << QStringLiteral("-100000|0|-8256.8807|-91743.1193|-11009.1743|-550.4587|-10458.7156");
    // Rates are not whole percents: 1,000,000 × 12.5 % × 33.3 % = 41,625 for the marketer and
    // 1,000,000 × 15.75 % = 157,500 for the agency. Rounding a rate on the way would show here.
    row("decimal rates") << 6 << 1 << Q_INT64_C(1090000) << Q_INT64_C(1090000) << Q_INT64_C(0) << 9.0 << 5.0 << 12.5 << 3.25 << 33.3 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("1090000|0|90000|1000000|41625|2081.25|39543.75")
        << QStringLiteral("1090000|0|90000|1000000|157500|7875|149625");
    // Large amounts must keep all four decimals. Intermediate products grow far beyond the result,
    // so this row catches an overflow or a loss of digits in the middle of the computation.
    row("billions of rials") << 1 << 1 << Q_INT64_C(9000000000000) << Q_INT64_C(9000000000000) << Q_INT64_C(450000000000) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("9000000000000|450000000000|743119266055.0459|7806880733944.9541|390344036697.2477|19517201834.8624|370826834862.3853")
        << QStringLiteral("9000000000000|450000000000|743119266055.0459|7806880733944.9541|936825688073.3945|46841284403.6697|889984403669.7248");
    row("no tax") << 3 << 1 << Q_INT64_C(1090000) << Q_INT64_C(1090000) << Q_INT64_C(0) << 0.0 << 0.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(0) << 0.0 << Q_INT64_C(0) << 0.0 << 0.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("1090000|0|0|1090000|54500|0|54500")
        << QStringLiteral("1090000|0|0|1090000|130800|0|130800");
    // Method 1 ignores the first-year figures and the year's shares and computes as a non-life
    // line does: 917,431.1927 × 10 % × 50 % = 45,871.5596.
    row("life method 1") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 1 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|45871.5596|2293.578|43577.9817")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|110091.7431|5504.5872|104587.156");
    // Method 2 starts from the first-year premium, not from the payment's base: 12,000,000 × 40 %
    // × 40 % × 10 % = 192,000 for the year. The payment is 1/12 of the year total, so 16,000, and
    // the marketer's half is 8,000. The agency uses 12 % and gets 19,200.
    row("life method 2") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 2 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|8000|400|7600")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|19200|960|18240");
    // Method 3 takes the smaller of two bases: 12,000,000 × 40 % = 4,800,000 from the premium and
    // 20,000,000 × 10 % = 2,000,000 from the savings. The savings win here: 2,000,000 × 40 % × 10
    // % / 12 × 50 % = 3,333.3333.
    row("life method 3 savings basis") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 3 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|3333.3333|166.6667|3166.6667")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|8000|400|7600");
    // The savings now give 100,000,000 × 10 % = 10,000,000, so the premium's 4,800,000 is the
    // smaller one and the result is that of method 2.
    row("life method 3 premium basis") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 3 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(100000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|8000|400|7600")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|19200|960|18240");
    // The boundary of that choice: 48,000,000 × 10 % = 4,800,000 on both sides, so either branch
    // must give the same amounts.
    row("life method 3 equal bases") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 3 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(48000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|8000|400|7600")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|19200|960|18240");
    // Method numbers outside 1 to 3 are computed like method 1. This row and the next hold that
    // for a number below and a number above the known ones.
    row("life method 0") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 0 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|45871.5596|2293.578|43577.9817")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|110091.7431|5504.5872|104587.156");
    row("life method 4") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 4 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|45871.5596|2293.578|43577.9817")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|110091.7431|5504.5872|104587.156");
    // Unlike a non-life line, a life line keeps the payment and the tax positive and turns the
    // sign only at the base, from where it reaches the commission of method 1.
    row("life decreasing endorsement method 1") << 5 << -1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 1 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|-917431.1927|-45871.5596|-2293.578|-43577.9817")
        << QStringLiteral("1000000|0|82568.8073|-917431.1927|-110091.7431|-5504.5872|-104587.156");
    // Method 2 does not read the base, so the commission stays positive even though the base is
    // negative.
    row("life decreasing endorsement method 2") << 5 << -1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 2 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|-917431.1927|8000|400|7600")
        << QStringLiteral("1000000|0|82568.8073|-917431.1927|19200|960|18240");
    // With a year total of 0 the payment has no proportion of the year to take, so the commission
    // is 0 and not the result of a division by zero. The base is still computed.
    row("life year total 0") << 5 << 1 << Q_INT64_C(-100000) << Q_INT64_C(0) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 2 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 40.0 << 0.0 << Q_INT64_C(0)
        << QStringLiteral("-100000|0|-8256.8807|-91743.1193|0|0|0")
        << QStringLiteral("-100000|0|-8256.8807|-91743.1193|0|0|0");
    // The two share columns of a policy year are added: 25 + 15 = 40 gives the amounts of the
    // plain method 2 row.
    row("life shares of two columns") << 5 << 1 << Q_INT64_C(1000000) << Q_INT64_C(1000000) << Q_INT64_C(0) << 9.0 << 5.0 << 10.0 << 2.0 << 50.0 << 2 << Q_INT64_C(12000000) << 40.0 << Q_INT64_C(20000000) << 10.0 << 25.0 << 15.0 << Q_INT64_C(12000000)
        << QStringLiteral("1000000|0|82568.8073|917431.1927|8000|400|7600")
        << QStringLiteral("1000000|0|82568.8073|917431.1927|19200|960|18240");
    }

    void rowAmounts()
    {
        QFETCH(int, group);
        QFETCH(int, wf);
        QFETCH(qint64, paid);
        QFETCH(qint64, cost);
        QFETCH(qint64, surcharge);
        QFETCH(double, vat);
        QFETCH(double, withholding);
        QFETCH(double, visitRate);
        QFETCH(double, issuanceRate);
        QFETCH(double, share);
        QFETCH(int, method);
        QFETCH(qint64, costFirstYear);
        QFETCH(double, costFirstYearRate);
        QFETCH(qint64, assetFirstYear);
        QFETCH(double, assetFirstYearRate);
        QFETCH(double, portion);
        QFETCH(double, vosool);
        QFETCH(qint64, yearTotal);
        QFETCH(QString, marketer);
        QFETCH(QString, agency);

        // The Office calls are given no database, so the test database has to be set up before the
        // first of them and to live until the last query.
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        Office::setTax(vat, withholding);
        const int com = Office::company(QStringLiteral("بیمه یک"));
        Office::LineRates rates{visitRate, issuanceRate, method, costFirstYearRate, assetFirstYearRate};
        const int ln = Office::line(com, group, QStringLiteral("رشته"), rates);
        // Only life instalments belong to a policy year; the others are stored with year 0.
        const int year = group == LifeGroup ? 1 : 0;
        if (group == LifeGroup) {
            Office::lifeRate(ln, 1, portion, vosool);
            Office::lifeRate(ln, 2, 90, 9); // another year's shares must not be taken
        }
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        Office::share(vs, ln, share);
        const int cust = Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی"));
        int rev = Office::policy(ln, cust, vs, QStringLiteral("100"), costFirstYear, assetFirstYear);
        // The instalment must hang on the endorsement's revision for its sign to count, so rev is
        // replaced before the instalment is written. The endorsement repeats the first-year
        // figures because methods 2 and 3 need them.
        if (wf < 0)
            rev = Office::endorsement(Office::policyOfRevision(rev), 2, QStringLiteral("1"), costFirstYear,
                                      assetFirstYear);
        const int ghest = Office::instalment(rev, 1, cost, surcharge, year);
        if (group == LifeGroup) {
            // The rest of the policy year, and an instalment of the next year outside the year total.
            if (yearTotal - cost != 0)
                Office::instalment(rev, 2, yearTotal - cost, 0, 1);
            // If this instalment were counted, the year total of 12,000,000 would become
            // 19,000,000 and the commissions of methods 2 and 3 would come out too small.
            Office::instalment(rev, 3, 7000000, 0, 2);
        }
        Office::payment(ghest, paid);

        // One row is expected although a life policy has up to three instalments: rows come from
        // payments, and only the first instalment has one.
        const QList<Row> m = rowsOf(window(Viewpoint::Marketer, vs));
        QCOMPARE(m.size(), 1);
        QCOMPARE(sevenAmounts(m[0].amounts), marketer);
        const QList<Row> a = rowsOf(window(Viewpoint::Agency));
        QCOMPARE(a.size(), 1);
        QCOMPARE(sevenAmounts(a[0].amounts), agency);
        if (group == LifeGroup) {
            // The label goes through the same mapping as the statement, while the stored method
            // number is kept unchanged, also for 0 and 4.
            QCOMPARE(m[0].amounts.methodType(), MethodLabel(method));
            QCOMPARE(m[0].amounts.method, method);
        } else {
            // The group decides whether there is a label, not the method number: outside life the
            // column stays blank.
            QVERIFY(m[0].amounts.methodType().isEmpty());
        }
    }

    // The worked examples as the statements show them, and the labels of the life methods.
    void shownAmounts()
    {
        TestDb db;
        Office::setTax(9, 5);
        // No rates are passed, so the expected commission rests on the default visit rate of 10 %:
        // 408,715.5963 × 10 % × 50 % = 20,435.7798, shown as 20,436.
        const int ln = Office::line(Office::company(QStringLiteral("بیمه یک")), 3, QStringLiteral("رشته"));
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        Office::share(vs, ln, 50);
        const int rev = Office::policy(ln, Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی")), vs,
                                       QStringLiteral("100"));
        Office::payment(Office::instalment(rev, 1, 1000000, 100000), 500000);
        const QList<Row> rows = rowsOf(window(Viewpoint::Marketer, vs));
        QCOMPARE(rows.size(), 1);
        const RowAmounts &a = rows[0].amounts;
        // Each amount is rounded by itself from its four-decimal value and not derived from other
        // shown figures: 41,284.4037 goes down, 408,715.5963 goes up.
        QCOMPARE(FormatMoney(ShownRials(a.maliatAfzoode)), QStringLiteral("41,284"));
        QCOMPARE(FormatMoney(ShownRials(a.valueForCommission)), QStringLiteral("408,716"));
        QCOMPARE(FormatMoney(ShownRials(a.commission)), QStringLiteral("20,436"));
        QCOMPARE(rows[0].raw.custDisplayName(), QStringLiteral("رضایی,علی"));

        QCOMPARE(MethodLabel(1), QStringLiteral("روش اول"));
        QCOMPARE(MethodLabel(2), QStringLiteral("روش دوم"));
        // The label has a fallback: numbers other than 1 and 2 get the text of the third method,
        // although 0 and 4 are computed like method 1.
        QCOMPARE(MethodLabel(0), QStringLiteral("روش سوم"));
        QCOMPARE(MethodLabel(4), QStringLiteral("روش سوم"));
    }

    // Shown amounts: the four-decimal value to the nearest rial, halves away from zero, no "-0". A
    // value that is not a number has no four-decimal value at all: it is refused, never shown as 0.
    void shownRials_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("representable");
        QTest::addColumn<qint64>("shown");
        // The values are sums of powers of two and so exact in a double; what is tested is the
        // rounding, not the nearest representable number.
        QTest::newRow("half up") << 2.5 << true << Q_INT64_C(3);
        QTest::newRow("half of a negative") << -2.5 << true << Q_INT64_C(-3);
        QTest::newRow("below half") << 1.25 << true << Q_INT64_C(1);
        QTest::newRow("small negative is 0") << -0.375 << true << Q_INT64_C(0);
        QTest::newRow("negative zero") << -0.0 << true << Q_INT64_C(0);
        QTest::newRow("billions") << 7806880733944.75 << true << Q_INT64_C(7806880733945);
        QTest::newRow("not a number") << std::nan("") << false << Q_INT64_C(0);
    }
    void shownRials()
    {
        QFETCH(double, value);
        QFETCH(bool, representable);
        QFETCH(qint64, shown);
        const std::optional<Currency> c = Currency::fromDouble(value);
        QCOMPARE(c.has_value(), representable);
        // An empty optional must not be dereferenced, and there is nothing to show for it.
        if (!c)
            return;
        QCOMPARE(ShownRials(*c), shown);
        // The sign is checked in the formatted text as well, because -0.375 rounds to 0 and must
        // not appear as "-0".
        QVERIFY(!FormatMoney(ShownRials(*c)).contains(u'-') || shown < 0);
    }

    // Several payments on one life year: each takes its own share of the year's commission, and a
    // fully paid year adds up to the year commission times the marketer's share.
    void lifeYearSpreadOverPayments()
    {
        TestDb db;
        Office::setTax(9, 5);
        // The rates are visit 10, issuance 2, method 2, then 40 % of the first-year premium and 10
        // % of the savings; with method 2 the savings play no part.
        const int ln = Office::line(Office::company(QStringLiteral("بیمه یک")), LifeGroup, QStringLiteral("عمر"),
                                    {10, 2, 2, 40, 10});
        Office::lifeRate(ln, 1, 40);
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        Office::share(vs, ln, 50);
        const int rev = Office::policy(ln, Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی")), vs,
                                       QStringLiteral("200"), 12000000, 20000000);
        const int g1 = Office::instalment(rev, 1, 4000000, 0, 1);
        const int g2 = Office::instalment(rev, 2, 8000000, 0, 1);
        Office::payment(g1, 4000000);
        // Two payments share this instalment, so the year total must count instalments and not
        // joined payment rows: 4,000,000 + 8,000,000 = 12,000,000, not 20,000,000. The three
        // payments then earn 32,000, 24,000 and 40,000.
        Office::payment(g2, 3000000);
        Office::payment(g2, 5000000, QStringLiteral("1402/06/01"));
        Statement st;
        QVERIFY(RunStatement(window(Viewpoint::Marketer, vs), Order::ByPolicy, &st).ok);
        QCOMPARE(st.rows.size(), 3);
        QCOMPARE(st.totals.count, Q_INT64_C(3));
        QCOMPARE(st.totals.commission, Currency::fromRials(96000)); // 192,000 × 50 %
        QCOMPARE(st.totals.withholding, Currency::fromRials(4800));
        QCOMPARE(st.totals.pureCommission, Currency::fromRials(91200));
        QCOMPARE(st.totals.payments, Currency::fromRials(12000000));
    }

    // Which payments make rows: the window includes both ends; a life payment needs its year's
    // shares; a marketer sees only lines he has a share row for.
    void selection()
    {
        TestDb db;
        Office::setTax(9, 5);
        const int com = Office::company(QStringLiteral("بیمه یک"));
        const int fire = Office::line(com, 3, QStringLiteral("آتش"));
        // Method 1 does not use the year's shares in its amounts, yet its payments still need a
        // share row to be listed, which the payments of year 2 and year 0 below show.
        const int life = Office::line(com, LifeGroup, QStringLiteral("عمر"), {10, 2, 1, 40, 10});
        Office::lifeRate(life, 1, 40);
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        Office::share(vs, fire, 50);
        Office::share(vs, life, 50);
        const int other = Office::visitor(13, QStringLiteral("کریمی")); // no share rows at all
        const int cust = Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی"));
        const int rev = Office::policy(fire, cust, vs, QStringLiteral("300"));
        const int g = Office::instalment(rev, 1, 1000000);
        // The amounts differ from each other so that the number and amount printed by paid() tell
        // exactly which payment made a row.
        Office::payment(g, 100, QStringLiteral("1401/12/29"));  // a day before the window
        Office::payment(g, 200, QStringLiteral("1402/01/01"));  // its first day
        Office::payment(g, 300, QStringLiteral("1402/12/29"));  // its last day
        Office::payment(g, 400, QStringLiteral("1403/01/01"));  // a day after
        const int lrev = Office::policy(life, cust, vs, QStringLiteral("301"), 1000000, 1000000);
        Office::payment(Office::instalment(lrev, 1, 1000, 0, 1), 1000);  // year 1: has shares
        Office::payment(Office::instalment(lrev, 2, 2000, 0, 2), 2000);  // year 2: none
        Office::payment(Office::instalment(lrev, 3, 3000, 0, 0), 3000);  // no policy year
        const int orev = Office::policy(fire, cust, other, QStringLiteral("302"));
        Office::payment(Office::instalment(orev, 1, 5000), 5000);

        auto paid = [](const QList<Row> &rows) {
            QStringList out;
            for (const Row &r : rows)
                out << r.raw.insNo() + QLatin1Char(':') + QString::number(r.raw.payment);
            return out.join(u' ');
        };
        QCOMPARE(paid(rowsOf(window(Viewpoint::Marketer, vs))), QStringLiteral("300:200 300:300 301:1000"));
        // The policy belongs to this marketer, but that is not enough: without a share row for the
        // line his statement is empty.
        QCOMPARE(paid(rowsOf(window(Viewpoint::Marketer, other))), QString());
        // The agency needs no marketer's share, so the payment on policy 302 appears here. The
        // life policy 301 comes after it because non-life is listed first.
        QCOMPARE(paid(rowsOf(window(Viewpoint::Agency))), QStringLiteral("300:200 300:300 302:5000 301:1000"));
        Selection lifeOnly = window(Viewpoint::Agency);
        lifeOnly.kind = Kind::Life;
        QCOMPARE(paid(rowsOf(lifeOnly)), QStringLiteral("301:1000"));
        // This insurer has no lines, so the filter must yield nothing rather than fall back to all
        // insurers.
        Selection otherInsurer = window(Viewpoint::Agency);
        otherInsurer.idCom = Office::company(QStringLiteral("بیمه دو"));
        QCOMPARE(paid(rowsOf(otherInsurer)), QString());
    }

    // A payment whose amounts cannot be represented (a stored amount beyond the range of the money
    // type, a rate of infinity) stops the run with a message naming the policy and the payment
    // date; a sum of representable amounts that leaves the range stops it too. No figure is ever
    // shown as 0 in place of a value that could not be computed.
    void unrepresentableAmounts_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<double>("visitRate");
        QTest::addColumn<qint64>("costFirstYear");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("rowError"); // the row itself, or only the sum
        const double inf = std::numeric_limits<double>::infinity();
        const qint64 huge = Q_INT64_C(1000000000000000); // 10^15 rials: beyond 922,337,203,685,477
        QTest::newRow("payment beyond the range") << 3 << huge << 10.0 << Q_INT64_C(0) << 1 << true;
        // Here the stored amounts are ordinary and the failure arises in the computation, so
        // checking only the stored amounts would miss it.
        QTest::newRow("rate of infinity") << 3 << Q_INT64_C(1000000) << inf << Q_INT64_C(0) << 1 << true;
        // The rate is finite, so a test for infinity does not catch it; its product with the base
        // is what leaves the range.
        QTest::newRow("rate beyond any product") << 3 << Q_INT64_C(1000000) << 1e300 << Q_INT64_C(0) << 1 << true;
        QTest::newRow("life first-year premium beyond the range")
            << int(LifeGroup) << Q_INT64_C(1000000) << 10.0 << huge << 1 << true;
        // Each payment of 500,000,000,000,000 fits by itself, but two make 10^15. The rows are
        // therefore valid and only the sum is refused, with a message that names no policy.
        QTest::newRow("sum beyond the range") << 3 << Q_INT64_C(500000000000000) << 10.0 << Q_INT64_C(0) << 2 << false;
    }
    void unrepresentableAmounts()
    {
        QFETCH(int, group);
        QFETCH(qint64, paid);
        QFETCH(double, visitRate);
        QFETCH(qint64, costFirstYear);
        QFETCH(int, payments);
        QFETCH(bool, rowError);
        TestDb db;
        Office::setTax(9, 5);
        Office::LineRates rates{visitRate, 2, 2, 40, 10};
        const int ln = Office::line(Office::company(QStringLiteral("بیمه یک")), group, QStringLiteral("رشته"), rates);
        if (group == LifeGroup)
            Office::lifeRate(ln, 1, 40);
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        Office::share(vs, ln, 50);
        const int rev = Office::policy(ln, Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی")), vs,
                                       QStringLiteral("B-7"), costFirstYear, costFirstYear);
        for (int k = 1; k <= payments; ++k)
            Office::payment(Office::instalment(rev, k, paid, 0, group == LifeGroup ? 1 : 0), paid);
        // The date is the one a payment gets when none is passed, as in the loop above. A change
        // of that default has to be made here too.
        const QString expected =
            rowError ? CommissionTexts::AmountOutOfRange(QStringLiteral("B-7"), QStringLiteral("1402/05/10")) : CommissionTexts::TotalOutOfRange();
        for (Viewpoint v : {Viewpoint::Agency, Viewpoint::Marketer}) {
            Statement st;
            st.rows.append(Row()); // a failed run leaves what it was given
            const RunResult r = RunStatement(window(v, vs), Order::ByPolicy, &st);
            QVERIFY(!r.ok);
            QCOMPARE(r.error, expected);
            QCOMPARE(st.rows.size(), 1);
            GroupTotals g;
            // The group totals are computed by a separate call and must refuse the same data with
            // the same words, leaving no partial table behind.
            const RunResult gr = ComputeGroupTotals(window(v, vs), &g);
            QVERIFY(!gr.ok);
            QCOMPARE(gr.error, expected);
            QVERIFY(g.rows.isEmpty());
        }
    }

    // No settings row: every statement empty; a failed read of the settings: an error, never an
    // empty statement.
    // The order of a run's rows, put in place from a table of keys, is the order ComesBefore
    // defines: policy numbers without regard to ASCII letter case, payment dates as texts (also
    // when one is not a date), non-life before life, and equal rows in the order they were read.
    void orderOfRows_data()
    {
        QTest::addColumn<QStringList>("rows"); // insNo|paymentDate|idPay|life, in reading order
        QTest::addColumn<bool>("serials");     // the policies numbered as a run numbers them
        QTest::addColumn<int>("order");
        // The rows at positions 4 and 5 differ only in the letter case of the policy number, so
        // they count as equal and must stay in reading order. Numbers such as "9", "10" and "a10"
        // and a policy number with both a life and a non-life row cover the other keys.
        const QStringList mixed{"b2|1402/05/10|7|0", "A1|1402/05/10|3|0",  "a1|1402/05/09|9|1", "B1|1402/01/01|1|0",
                                "a1|1402/05/10|2|0", "A1|1402/05/10|2|0",  "10|1401/12/29|5|1", "9|1402/07/07|4|0",
                                "a10|1402/05/10|6|0"};
        // Numbered policies can be compared by serial and others only by their texts, so both
        // settings must lead to the same order.
        for (bool serials : {true, false}) {
            const QString by = serials ? QStringLiteral(", numbered") : QString();
            QTest::newRow(qPrintable(QStringLiteral("by policy") + by)) << mixed << serials << int(Order::ByPolicy);
            QTest::newRow(qPrintable(QStringLiteral("non-life then life") + by))
                << mixed << serials << int(Order::NonLifeThenLife);
            // A month without its leading zero, an empty date and a date in Persian digits cannot
            // be turned into a numeric key. They must sort as texts among the proper dates.
            QStringList notDates = mixed;
            notDates[1] = QStringLiteral("A1|1402/5/10|3|0");
            notDates[3] = QStringLiteral("B1||1|0");
            notDates << QStringLiteral("A1|۱۴۰۲/۰۵/۱۰|8|0");
            QTest::newRow(qPrintable(QStringLiteral("a date that is not one") + by))
                << notDates << serials << int(Order::ByPolicy);
        }
    }
    void orderOfRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, serials);
        QFETCH(int, order);
        QList<Row> list;
        QHash<QString, std::shared_ptr<const PolicyTexts>> policies; // one per number, as a run shares them
        for (const QString &line : rows) {
            const QStringList f = line.split(u'|');
            // The hash key is case-sensitive, so "a1" and "A1" are separate policies with serials
            // of their own, although they sort as equal.
            auto &p = policies[f[0]];
            if (!p) {
                PolicyTexts t;
                t.insNo = f[0];
                // The lookup above has already inserted the empty entry, so size() counts this
                // policy and the serials start at 0. Without numbering, -1 marks the policy as
                // having none.
                t.serial = serials ? int(policies.size()) - 1 : -1;
                p = std::make_shared<const PolicyTexts>(t);
            }
            Row r;
            r.raw.policy = p;
            r.raw.paymentDate = f[1];
            r.raw.idPay = f[2].toInt();
            r.raw.idInsgr = f[3] == QLatin1String("1") ? LifeGroup : 3;
            list << r;
        }
        // The reference result is a list of positions in reading order, sorted by the plain
        // comparison. The sort must be stable, or equal rows could change places and the expected
        // order would not be defined.
        std::vector<int> expected(size_t(list.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return ComesBefore(list[a].raw, list[b].raw, Order(order));
        });
        QCOMPARE(OrderOfRows(list, Order(order)), expected);
    }

    // The gauge of a run starts at 0, only moves forward as the payments are read, and ends at 100,
    // also when an insurer's rows are only some of the window's payments.
    void gaugeMovesWithThePaymentsRead()
    {
        TestDb db;
        const Office::Ids ids = Office::smallOffice();
        // The first run takes in all insurers, the second only one of them, where payments that
        // make no row still have to move the gauge on to 100.
        for (const int idCom : {-1, ids.insurerB}) {
            Selection s = window(Viewpoint::Agency);
            s.idCom = idCom;
            QList<int> seen;
            Statement st;
            QVERIFY(RunStatement(s, Order::NonLifeThenLife, &st, [&seen](int percent) { seen << percent; }).ok);
            QVERIFY(!st.rows.isEmpty());
            QCOMPARE(seen.first(), 0);
            QCOMPARE(seen.last(), 100);
            // The comparison is strict: the same percentage must not be reported twice in a row.
            for (int k = 1; k < seen.size(); ++k)
                QVERIFY2(seen[k] > seen[k - 1], qPrintable(QString::number(seen[k])));
            if (idCom < 0) // the payments of several days: the gauge stops on the way
                QVERIFY2(seen.size() > 2, qPrintable(QString::number(seen.size())));
        }
    }

    // The steps use one database and each destroys what the one before needed: first an extra
    // settings row, then no row, then no table.
    void settingsRow()
    {
        TestDb db;
        const int ln = Office::line(Office::company(QStringLiteral("بیمه یک")), 3, QStringLiteral("آتش"));
        const int vs = Office::visitor(12, QStringLiteral("احمدی"));
        const int rev = Office::policy(ln, Office::customer(QStringLiteral("رضایی"), QStringLiteral("علی")), vs,
                                       QStringLiteral("400"));
        Office::payment(Office::instalment(rev, 1, 1000), 1000);
        // A second settings row must not repeat the payment.
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Setting (Maliat_Afzoode, Maliat_Taklifi) VALUES (50, 50)")));
        QCOMPARE(rowsOf(window(Viewpoint::Agency)).size(), 1);

        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Setting")));
        Statement st;
        RunResult r = RunStatement(window(Viewpoint::Agency), Order::ByPolicy, &st);
        // An empty settings table is a valid state: the run succeeds, but without tax rates there
        // are no rows, although the payment is still stored, and tax stays unset.
        QVERIFY(r.ok);
        QVERIFY(st.rows.isEmpty());
        QVERIFY(!st.tax);
        GroupTotals g;
        QVERIFY(ComputeGroupTotals(window(Viewpoint::Agency), &g).ok);
        // The group table keeps its nine rows even when nothing was computed, with sums of zero,
        // unlike the statement, whose rows disappear.
        QCOMPARE(g.rows.size(), 9);
        QCOMPARE(g.grand.payments, Currency());

        // With the table out of reach the query itself fails, which must be told apart from a
        // table that was read and found empty.
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Setting RENAME TO tbl_Setting_gone")));
        r = RunStatement(window(Viewpoint::Agency), Order::ByPolicy, &st);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, CommissionTexts::TaxReadFailed());
        QVERIFY(!ComputeGroupTotals(window(Viewpoint::Agency), &g).ok);
    }
};

// The tests need no window system, so the generated main creates an application object without a
// GUI. The moc file has to be included after the class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestCommissionModel)
#include "tst_commissionmodel.moc"
