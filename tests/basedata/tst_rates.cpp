// Commission rates of lines, yearly shares and marketer shares: what a typed percentage may be,
// what is stored (parsed numbers, the chosen method only), the sentences of the rate panel, and the
// marketer code of the code boxes.
#include "basedata/instxt.h"
#include "basedata/liferate.h"
#include "basedata/ratecheck.h"
#include "basedata/subgroup.h"
#include "basedata/visrate.h"
#include "common/textutil.h"
#include "insurerfixture.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QTest>

using Status = EntryOutcome::Status;

// There is no shared state: a test that needs tables opens its own TestDb as a local, so each data
// row starts from an empty office and the database closes when the function returns, also after a
// failed check.
class TstRates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rateText_data();
    void rateText();
    void lineRateChecks_data();
    void lineRateChecks();
    void ratesStoredAsNumbersWithChosenMethod();
    void sentences_data();
    void sentences();
    void shownMethod();
    void lifeShareChecks_data();
    void lifeShareChecks();
    void visitorRate();
    void visitorCode_data();
    void visitorCode();
    void visitorRateList();
};

void TstRates::rateText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction") << 2.5 << QStringLiteral("2.5");
    QTest::newRow("whole") << 12.0 << QStringLiteral("12");
    QTest::newRow("small") << 0.15 << QStringLiteral("0.15");
    // In binary the sum is 0.30000000000000004, so the text has to be rounded rather than printed
    // at full precision.
    QTest::newRow("binary noise of a sum") << 0.1 + 0.2 << QStringLiteral("0.3");
    QTest::newRow("binary noise of a product") << 0.7 * 10 << QStringLiteral("7");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    // Negative zero compares equal to zero but can print as "-0", so it needs a row of its own.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    // NaN and infinity have no percentage to show and read as "0".
    QTest::newRow("not a number") << qQNaN() << QStringLiteral("0");
    QTest::newRow("infinite") << qInf() << QStringLiteral("0");
}

void TstRates::rateText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(RateText(value), text);
}

void TstRates::lineRateChecks_data()
{
    // The index picks the box in lineRateChecks, where the boxes, messages and fields arrays must
    // keep this same order.
    QTest::addColumn<int>("box"); // 0 issuance, 1 marketing, 2 first-year premium, 3 first-year capital
    QTest::addColumn<QString>("typed");
    // A fault from 0 to 2 is also the column in the messages table of lineRateChecks.
    QTest::addColumn<int>("fault"); // -1 accepted, 0 not a number, 1 above 100, 2 below 0
    const char *names[4] = {"issuance", "marketing", "premium", "capital"};
    // Every box gets the same eleven inputs, 44 rows in all, named like "capital above", so that a
    // rule missing for a single box shows up by name.
    for (int box = 0; box < 4; ++box) {
        auto row = [&](const char *what, const QString &typed, int fault) {
            QTest::addRow("%s %s", names[box], what) << box << typed << fault;
        };
        row("empty", QString(), 0);
        row("blank", QStringLiteral("  "), 0);
        row("letter", QStringLiteral("1a"), 0);
        row("nan", QStringLiteral("nan"), 0);
        row("exponent", QStringLiteral("1e1"), 0);
        row("two points", QStringLiteral("1.2.3"), 0);
        // The nearest two-decimal value past the upper bound; 0 and 100 themselves are accepted
        // below.
        row("above", QStringLiteral("100.01"), 1);
        row("below", QStringLiteral("-0.5"), 2);
        row("zero", QStringLiteral("0"), -1);
        row("hundred", QStringLiteral("100"), -1);
        // The characters spell 12.5 in Persian digits with the Arabic decimal separator.
        row("persian digits", QStringLiteral("\u06F1\u06F2\u066B\u06F5"), -1);
    }
}

// Three boxes keep a valid text and one gets the typed text, so a refusal can come only from that
// box. For box 2 and "100.01" the expected outcome is CostAbove on txt_Cost_FirstYear_Rate, with
// the row still 7|3|1|1.
void TstRates::lineRateChecks()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, fault);
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    // The stored rates 7, 3, 1 and 1 all differ from the valid texts below, so even a partly
    // written update would be noticed.
    const int line = fx::line(c, 1, QStringLiteral("Motor"), false, 7, 3, 0, 1, 1);
    RateTexts t{QStringLiteral("10"), QStringLiteral("2.5"), QStringLiteral("40"), QStringLiteral("2")};
    // Pointers into t, so that the assignment through the chosen one changes the texts that are
    // passed on.
    QString *boxes[4] = {&t.issuance, &t.visit, &t.costFirstYear, &t.assetFirstYear};
    *boxes[box] = typed;
    const EntryOutcome o = UpdateLineRates(line, t, std::nullopt);
    const QString stored = QStringLiteral("SELECT Issuance_Rate, Visit_Rate, Cost_FirstYear_Rate, Asset_FirstYear_Rate "
                                          "FROM tbl_Ins_SubGroup");
    // An accepted text ends the row here; which numbers get stored is the matter of
    // ratesStoredAsNumbersWithChosenMethod.
    if (fault < 0) {
        QVERIFY2(o.ok(), qPrintable(o.message));
        return;
    }
    // Rows follow the box index, columns the fault code.
    const QString messages[4][3] = {
        {InsTexts::IssuanceNotNumber, InsTexts::IssuanceAbove, InsTexts::IssuanceBelow},
        {InsTexts::VisitNotNumber, InsTexts::VisitAbove, InsTexts::VisitBelow},
        {InsTexts::CostNotNumber, InsTexts::CostAbove, InsTexts::CostBelow},
        {InsTexts::AssetNotNumber, InsTexts::AssetAbove, InsTexts::AssetBelow}};
    const QString fields[4] = {QStringLiteral("txt_Issuance_Rate"), QStringLiteral("txt_Visit_Rate"),
                               QStringLiteral("txt_Cost_FirstYear_Rate"), QStringLiteral("txt_Asset_FirstYear_Rate")};
    QCOMPARE(o.status, Status::Invalid);
    QCOMPARE(o.message, messages[box][fault]);
    QCOMPARE(o.field, fields[box]);
    QCOMPARE(fx::rows(stored), QStringList{QStringLiteral("7|3|1|1")}); // nothing written
}

void TstRates::ratesStoredAsNumbersWithChosenMethod()
{
    TestDb db;
    const int c = fx::company(QStringLiteral("A"));
    // The line starts with method 2, so a save without a method can be told from one that resets
    // it to 0.
    const int life = fx::line(c, 5, QStringLiteral("Life"), true, 0, 0, 2);
    // The last two columns report the storage class: SQLite can keep text in a numeric-looking
    // column, and the value alone would not reveal it.
    const QString stored = QStringLiteral("SELECT Issuance_Rate, Visit_Rate, Cost_FirstYear_Rate, Asset_FirstYear_Rate, "
                                          "Method, %1, %2 FROM tbl_Ins_SubGroup WHERE idInSbGr = ?")
                               .arg(storageClass(QStringLiteral("Issuance_Rate")),
                                    storageClass(QStringLiteral("Asset_FirstYear_Rate")));
    // No method chosen: the stored one stays.
    QVERIFY(UpdateLineRates(life, {QStringLiteral(" 10 "), QStringLiteral("2.5"), QStringLiteral("40"),
                                   QStringLiteral("\u06F2\u066B\u06F5")},
                            std::nullopt)
                .ok());
    // The blanks around 10 are gone and the Persian 2.5 has become an ordinary number, while
    // method 2 is untouched.
    QCOMPARE(fx::rows(stored, {life}), QStringList{QStringLiteral("10|2.5|40|2.5|2|real|real")});
    QVERIFY(UpdateLineRates(life, {QStringLiteral("10"), QStringLiteral("2.5"), QStringLiteral("40"),
                                   QStringLiteral("2.5")},
                            3)
                .ok());
    // Sections count from 0, so section 4 is the fifth column, Method.
    QCOMPARE(fx::rows(stored, {life}).first().section(u'|', 4, 4), QStringLiteral("3"));
    // A method that is not one of the three is never written.
    QVERIFY(UpdateLineRates(life, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}, 7)
                .ok());
    // Only the method 7 is dropped: the four rates of the same call are written and method 3 from
    // the call before stays.
    QCOMPARE(fx::rows(stored, {life}), QStringList{QStringLiteral("1|1|1|1|3|real|real")});
    // The two rates may add up to more than 100.
    QVERIFY(UpdateLineRates(life, {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0")},
                            1)
                .ok());
    // The database holds a single line, so life + 9 matches no row. The typed rates are valid,
    // which leaves the missing row as the only reason to fail.
    const EntryOutcome gone = UpdateLineRates(life + 9, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                                         QStringLiteral("1")},
                                              1);
    QCOMPARE(gone.status, Status::Vanished);
    QCOMPARE(gone.message, QStringLiteral("not find"));
}

void TstRates::sentences_data()
{
    QTest::addColumn<RateTexts>("texts");
    // Issuance plus marketing rate, as text; "-" when it cannot be worked out.
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("cost");
    // The capital rate, preceded by the same rate per thousand: 2.5 percent is 25 per thousand,
    // 0.15 percent is 1.5.
    QTest::addColumn<QString>("limit");
    QTest::newRow("fractions") << RateTexts{QStringLiteral("10"), QStringLiteral("2.5"), QStringLiteral("40"),
                                            QStringLiteral("2.5")}
                               << QStringLiteral("12.5") << QStringLiteral("40") << QStringLiteral("( 25 در هزار ) 2.5");
    // 0.1 + 0.2 must read 0.3 here too, without binary noise.
    QTest::newRow("small capital") << RateTexts{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0"),
                                                QStringLiteral("0.15")}
                                   << QStringLiteral("0.3") << QStringLiteral("0") << QStringLiteral("( 1.5 در هزار ) 0.15");
    // The marketing rate 2 is readable, yet the sum is "-" because issuance is not; the empty
    // capital text gives "-" as well.
    QTest::newRow("letter in a rate") << RateTexts{QStringLiteral("1x"), QStringLiteral("2"), QStringLiteral("y"),
                                                   QString()}
                                      << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
}

// Builds the expected sentences from the same templates the program uses. The letters n and m
// stand between blanks as placeholders, and the replacement puts the blanks back.
void TstRates::sentences()
{
    QFETCH(RateTexts, texts);
    QFETCH(QString, sum);
    QFETCH(QString, cost);
    QFETCH(QString, limit);
    const RateSentences s = DescribeRates(texts);
    QCOMPARE(s.total, InsTexts::TotalRatePrefix + sum + QStringLiteral(" %"));
    QCOMPARE(s.method1, QString(InsTexts::Sentence1).replace(QStringLiteral(" n "), u' ' + sum + u' '));
    QCOMPARE(s.method2, QString(InsTexts::Sentence2).replace(QStringLiteral(" n "), u' ' + cost + u' '));
    // The third method's text is the whole second sentence with its own part appended, so a change
    // to Sentence2 shows in both.
    QCOMPARE(s.method3, s.method2 + QString(InsTexts::Sentence3).replace(QStringLiteral(" m "), u' ' + limit + u' '));
    // The comparison of the total above has already run for "-" as well, so TotalRateUnknown must
    // be the same text as the prefix followed by "- %".
    if (sum == QLatin1String("-"))
        QCOMPARE(s.total, InsTexts::TotalRateUnknown);
}

// A stored number outside 1 to 3 yields no method at all instead of the nearest one.
void TstRates::shownMethod()
{
    QCOMPARE(ShownMethod(0), std::nullopt);
    QCOMPARE(ShownMethod(1), 1);
    QCOMPARE(ShownMethod(3), 3);
    QCOMPARE(ShownMethod(4), std::nullopt);
    QCOMPARE(ShownMethod(-1), std::nullopt);
}

void TstRates::lifeShareChecks_data()
{
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("vosool");
    QTest::addColumn<QString>("message"); // empty: saved
    // Both bounds are inclusive.
    QTest::newRow("both bounds") << QStringLiteral("0") << QStringLiteral("100") << QString();
    QTest::newRow("fractions") << QStringLiteral("12.5") << QStringLiteral("0.75") << QString();
    // In each refused row just one of the two texts is wrong, so the message shows which of them
    // was judged.
    QTest::newRow("portion empty") << QString() << QStringLiteral("1") << InsTexts::PortionNotNumber;
    QTest::newRow("portion above") << QStringLiteral("100.5") << QStringLiteral("1") << InsTexts::PortionAbove;
    QTest::newRow("portion below") << QStringLiteral("-1") << QStringLiteral("1") << InsTexts::PortionBelow;
    QTest::newRow("fee not a number") << QStringLiteral("1") << QStringLiteral("inf") << InsTexts::VosoolNotNumber;
    QTest::newRow("fee above") << QStringLiteral("1") << QStringLiteral("101") << InsTexts::VosoolAbove;
    QTest::newRow("fee below") << QStringLiteral("1") << QStringLiteral("-0.1") << InsTexts::VosoolBelow;
}

void TstRates::lifeShareChecks()
{
    QFETCH(QString, portion);
    QFETCH(QString, vosool);
    QFETCH(QString, message);
    TestDb db;
    const int line = fx::line(fx::company(QStringLiteral("A")), 5, QStringLiteral("Life"), true);
    // The yearly rows do not come with the line; without this call there would be no year 2 to
    // update.
    QVERIFY(EnsureLifeShareRows(line).ok());
    // fx::count returns the number the query selects, here used to fetch an id.
    const int year2 = fx::count(QStringLiteral("SELECT idLifeRate FROM tbl_Life_Rate WHERE nLifeYear = 2"));
    const EntryOutcome o = UpdateLifeShare(year2, portion, vosool);
    const QStringList row =
        fx::rows(QStringLiteral("SELECT Life_Portion_Rate, Life_Vosool_Rate FROM tbl_Life_Rate WHERE idLifeRate = ?"),
                 {year2});
    if (message.isEmpty()) {
        QVERIFY2(o.ok(), qPrintable(o.message));
        // The row is read back as numbers and compared with the typed text, so accepted data rows
        // must be typed the way the number prints: 12.5, not 12.50.
        QCOMPARE(row, QStringList{portion + u'|' + vosool});
    } else {
        QCOMPARE(o.status, Status::Invalid);
        QCOMPARE(o.message, message);
        // 15 and 0 are what EnsureLifeShareRows gave year 2, so neither value changed, not even
        // the valid one of the pair.
        QCOMPARE(row, QStringList{QStringLiteral("15|0")});
    }
    // Runs after accepted and refused rows alike; valid texts make sure the missing row is what
    // gets reported.
    QCOMPARE(UpdateLifeShare(year2 + 1000, QStringLiteral("1"), QStringLiteral("1")).status, Status::Vanished);
}

void TstRates::visitorRate()
{
    TestDb db;
    const int line = fx::line(fx::company(QStringLiteral("A")), 1, QStringLiteral("Motor"));
    fx::visitor(7, QStringLiteral("V"));
    // The marketer has to exist by now: one marketer and one line give the single share row that
    // the queries below read without a WHERE.
    QVERIFY(AddShareRowsForLine(line));
    const int share = fx::count(QStringLiteral("SELECT idVisRate FROM tbl_VisRate"));
    const QString stored = QStringLiteral("SELECT Visitor_Rate FROM tbl_VisRate");
    QVERIFY(UpdateVisitorRate(share, QStringLiteral("12.5")).ok());
    QCOMPARE(fx::rows(stored), QStringList{QStringLiteral("12.5")});
    const EntryOutcome above = UpdateVisitorRate(share, QStringLiteral("150"));
    // A marketer share is refused with the same messages as the marketing rate of a line, but
    // names its own box.
    QCOMPARE(above.message, InsTexts::VisitAbove);
    QCOMPARE(above.field, QStringLiteral("txt_Visitor_Rate"));
    QCOMPARE(UpdateVisitorRate(share, QStringLiteral("-1")).message, InsTexts::VisitBelow);
    QCOMPARE(UpdateVisitorRate(share, QStringLiteral("1e1")).message, InsTexts::VisitNotNumber);
    // Still the first value after three refused updates.
    QCOMPARE(fx::rows(stored), QStringList{QStringLiteral("12.5")});
    const EntryOutcome gone = UpdateVisitorRate(share + 1, QStringLiteral("5"));
    QCOMPARE(gone.status, Status::Vanished);
    QCOMPARE(gone.message, InsTexts::RowVanished);
}

void TstRates::visitorCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box"); // what the box shows once left
    // The column is a plain int, so a number no row uses as a code stands for "no value".
    QTest::addColumn<int>("code");    // -999: not a whole number
    QTest::newRow("number") << QStringLiteral("12") << QStringLiteral("12") << 12;
    QTest::newRow("first word") << QStringLiteral("  12 abc") << QStringLiteral("12") << 12;
    // An empty box counts as code 0, which is a valid parse and not a fault.
    QTest::newRow("empty") << QString() << QStringLiteral("0") << 0;
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("0") << 0;
    QTest::newRow("persian digits") << QStringLiteral("\u06F1\u06F2") << QStringLiteral("12") << 12;
    // Text that is no whole number stays in the box as typed.
    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("abc") << -999;
    QTest::newRow("fraction") << QStringLiteral("1.5") << QStringLiteral("1.5") << -999;
    // Beyond the largest 32-bit int, 2147483647.
    QTest::newRow("too large") << QStringLiteral("99999999999") << QStringLiteral("99999999999") << -999;
    // A conversion that detects the base would read 31 here.
    QTest::newRow("hex") << QStringLiteral("0x1F") << QStringLiteral("0x1F") << -999;
}

void TstRates::visitorCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(int, code);
    QCOMPARE(VisitorCodeBoxText(typed), box);
    // Parses the typed text, not the box text, so both functions have to treat blanks and Persian
    // digits alike.
    const std::optional<int> parsed = ParseVisitorCode(typed);
    if (code == -999)
        QVERIFY(!parsed);
    else
        QCOMPARE(parsed, code);
}

void TstRates::visitorRateList()
{
    TestDb db;
    const int a = fx::company(QStringLiteral("A"));
    const int b = fx::company(QStringLiteral("B"));
    const int la1 = fx::line(a, 1, QStringLiteral("Motor"));
    const int la5 = fx::line(a, 5, QStringLiteral("Life"), true);
    // A line of another insurer, which the filter must leave out.
    fx::line(b, 1, QStringLiteral("Other motor"));
    const int v = fx::visitor(12, QStringLiteral(" Karimi "), QStringLiteral("Ali "));
    fx::visitor(13, QStringLiteral("Other"));
    QVERIFY(AddShareRows(std::nullopt, std::nullopt));
    // Takes away the marketer's row for one of A's two lines, so a list built from the lines alone
    // would show one row too many.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_VisRate WHERE idVs = ? AND idInSbGr = ?"), {v, la5}));

    const auto found = FindVisitorByCode(12);
    QVERIFY(found);
    // 12 is the code a user types; idVs is the key of the row, and the two need not be equal.
    QCOMPARE(found->idVs, v);
    // The names were stored with stray blanks, which the caption drops.
    QCOMPARE(found->caption(), QStringLiteral("Karimi , Ali"));
    QVERIFY(!FindVisitorByCode(99));

    // Only the lines of the chosen insurer for which the marketer has a row.
    const SqlFilter f = VisitorRateFilter(12, a);
    // whereClause adds the condition to the statement while the values travel separately, so both
    // must come from the same filter.
    QCOMPARE(fx::rows(QStringLiteral("SELECT idInSbGr, Ins_SubGroup, VisitorCode FROM (") + fx::asList(VisitorRateListSql() +
                          f.whereClause()) + QStringLiteral(") AS t"),
                      f.values),
             QStringList{QStringLiteral("%1|Motor|12").arg(la1)});
    // Code 0 is what an empty code box yields; it must give an empty list, not the rows of all
    // marketers.
    const SqlFilter none = VisitorRateFilter(0, a);
    QCOMPARE(fx::count(QStringLiteral("SELECT count(*) FROM (") + fx::asList(VisitorRateListSql() + none.whereClause()) +
                           QStringLiteral(") AS t"),
                       none.values),
             0);
}

QTEST_GUILESS_MAIN(TstRates)
#include "tst_rates.moc"
