// Amount, text and list routines, and the life premium arithmetic; bad input never throws.
#include "common/counting.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/jalali.h"
#include "common/textutil.h"

#include <QTest>

// Checks how typed text becomes amounts, names and search keys, and how life premiums and reminder
// dates are computed from such values. Parsers report bad input as an empty optional, while the
// premium routines signal it with a value that is not positive, and the tests keep to that
// difference. Most slots are independent tables or short lists of calls. reminderWindows also
// fills the program-wide values through InitGlobalsForDate, so a later slot that reads Vars()
// would see its date.
class TstTextUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseAmount_data();
    void parseAmount();
    void parseDecimal_data();
    void parseDecimal();
    void formatMoney_data();
    void formatMoney();
    void words();
    void typedText_data();
    void typedText();
    void typedDigitsAndNames();
    void instalmentCount();
    void lifePremium_data();
    void lifePremium();
    void firstYearPremium();
    void reminderWindows();
    void colours();
};

void TstTextUtil::parseAmount_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "12500000" << true << qint64(12500000);
    QTest::newRow("grouped") << " 12,500,000 " << true << qint64(12500000);
    QTest::newRow("persian") << QStringLiteral("۱۲,۵۰۰") << true << qint64(12500);
    QTest::newRow("arabic-indic") << QStringLiteral("٣٤٥") << true << qint64(345);
    QTest::newRow("negative") << "-45" << true << qint64(-45);
    // A minus after the number is accepted because FormatMoney writes negatives this way, so a
    // displayed amount can be read back.
    QTest::newRow("trailing minus") << "1,234 -" << true << qint64(-1234);
    QTest::newRow("zero") << "000" << true << qint64(0);
    // Eighteen nines still fit a qint64, whereas the 25-digit row below does not and is refused
    // instead of wrapping.
    QTest::newRow("max digits") << "999999999999999999" << true << qint64(999999999999999999LL);
    // Separators must stand at groups of three. Dropping them blindly would turn this slip into
    // 1234.
    QTest::newRow("bad grouping") << "12,34" << false << qint64(0);
    QTest::newRow("letters") << "12k" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blank") << "   " << false << qint64(0);
    QTest::newRow("decimal") << "12.5" << false << qint64(0);
    QTest::newRow("25 digits") << "1234567890123456789012345" << false << qint64(0);
    QTest::newRow("inner blank") << "12 500" << false << qint64(0);
}

void TstTextUtil::parseAmount()
{
    QFETCH(QString, in);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    const auto r = ParseAmount(in);
    QCOMPARE(r.has_value(), ok);
    // The value column of a refused row is a filler and is not compared.
    if (ok)
        QCOMPARE(*r, value);
    // The non-negative reader follows the same rules with one more: -45 parses above but is
    // refused here, while zero passes both.
    QCOMPARE(ParseNonNegativeAmount(in).has_value(), ok && value >= 0);
}

void TstTextUtil::parseDecimal_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("int") << "9" << true << 9.0;
    QTest::newRow("fraction") << "12.5" << true << 12.5;
    QTest::newRow("leading point") << ".25" << true << 0.25;
    QTest::newRow("persian") << QStringLiteral("۱۲.۵") << true << 12.5;
    // Qt's own conversion to double accepts nan, inf and 1e1, so the reader has to turn these away
    // itself.
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("exponent") << "1e1" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
}

void TstTextUtil::parseDecimal()
{
    QFETCH(QString, in);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto r = ParseDecimal(in);
    QCOMPARE(r.has_value(), ok);
    if (ok)
        QCOMPARE(*r, value);
}

void TstTextUtil::formatMoney_data()
{
    QTest::addColumn<qint64>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("999") << qint64(999) << "999";
    QTest::newRow("1000") << qint64(1000) << "1,000";
    QTest::newRow("12.5m") << qint64(12500000) << "12,500,000";
    QTest::newRow("negative") << qint64(-1234) << "1,234 -";
    // The magnitude of the smallest value does not fit a qint64, so the digits cannot come from
    // simply negating it.
    QTest::newRow("min") << std::numeric_limits<qint64>::min() << "9,223,372,036,854,775,808 -";
}

void TstTextUtil::formatMoney()
{
    QFETCH(qint64, v);
    QFETCH(QString, text);
    QCOMPARE(FormatMoney(v), text);
}

void TstTextUtil::words()
{
    QCOMPARE(StripThousandSeparators(QStringLiteral("  1,250,000  ")), QStringLiteral("1250000"));
    QCOMPARE(FirstWord(QStringLiteral("1024 احمدی")), QStringLiteral("1024"));
    QCOMPARE(FirstWord(QStringLiteral("  77  ")), QStringLiteral("77"));
    QCOMPARE(FirstWord(QString()), QString());
    QCOMPARE(FirstWordNoZeros(QStringLiteral("007")), QStringLiteral("7"));
    // Stripping zeros leaves at least one digit, and empty text gives "0" too, whereas FirstWord
    // returns an empty text.
    QCOMPARE(FirstWordNoZeros(QStringLiteral("000")), QStringLiteral("0"));
    QCOMPARE(FirstWordNoZeros(QString()), QStringLiteral("0"));
    QCOMPARE(FirstWordNoZeros(QStringLiteral("12 more")), QStringLiteral("12"));
    QCOMPARE(CollapseSpaces(QStringLiteral("  علی   رضایی  ")), QStringLiteral("علی رضایی"));
    QCOMPARE(CollapseSpaces(QString()), QString());
    // With duplicates the first position is returned; a missing value gives -1.
    QCOMPARE(IndexOfInt(5, {3, 5, 5}), 1);
    QCOMPARE(IndexOfInt(9, {3, 5, 5}), -1);
    QCOMPARE(IndexOfInt(9, {}), -1);
}

void TstTextUtil::typedText_data()
{
    // What a box stores and what a search compares, for each letter the keyboards differ in.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("folded");
    // Built from code points because these letters look alike in an editor and are easily swapped.
    const QChar keheh(0x06A9), kaf(0x0643), persianYeh(0x06CC), arabicYeh(0x064A), maksura(0x0649);
    QTest::newRow("keheh") << QString(keheh) << QString(kaf) << QString(kaf);
    QTest::newRow("kaf") << QString(kaf) << QString(kaf) << QString(kaf);
    QTest::newRow("alef maksura") << QString(maksura) << QString(arabicYeh) << QString(arabicYeh);
    // The two forms part here: the Persian yeh is stored as typed but folded to the Arabic one, so
    // a search finds either spelling.
    QTest::newRow("Persian yeh") << QString(persianYeh) << QString(persianYeh) << QString(arabicYeh);
    QTest::newRow("Arabic yeh") << QString(arabicYeh) << QString(arabicYeh) << QString(arabicYeh);
    // The stored form keeps digits; the fold reads them as ASCII, the Arabic thousands separator too.
    QTest::newRow("digits") << QStringLiteral("۱۲٣٬4") << QStringLiteral("۱۲٣٬4") << QStringLiteral("123,4");
    QTest::newRow("name") << QStringLiteral("مهدی کریمی") << QStringLiteral("مهدی كریمی")
                          << QStringLiteral("مهدي كريمي");
}

void TstTextUtil::typedText()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, folded);
    QCOMPARE(NormalizePersianText(typed), stored);
    QCOMPARE(FoldForSearch(typed), folded);
    // The fold is the same whatever was stored, and letter for letter.
    QCOMPARE(FoldForSearch(stored), folded);
    // Equal length means that a position found in the folded text is also the position in the
    // original.
    QCOMPARE(FoldForSearch(typed).size(), typed.size());
    // Typed input gets the letter rule and the digit rule together, which equals applying the
    // digit rule to the stored form.
    QCOMPARE(NormalizeTyped(typed), NormalizeDigits(stored));
}

void TstTextUtil::typedDigitsAndNames()
{
    QCOMPARE(NormalizeDigits(QStringLiteral("۰۱۲۳۴۵۶۷۸۹")), QStringLiteral("0123456789"));
    QCOMPARE(NormalizeDigits(QStringLiteral("٠١٢٣٤٥٦٧٨٩")), QStringLiteral("0123456789"));
    // Fullwidth digits (some input methods and pages give them) are digits of the one rule too, so
    // every reader of typed figures reads them.
    QCOMPARE(NormalizeDigits(QStringLiteral("０１２３４５６７８９")), QStringLiteral("0123456789"));
    // Shows that the shared digit rule reaches the amount reader, and the next line shows the same
    // for the date reader.
    QCOMPARE(ParseAmount(QStringLiteral("１２,０００")), std::optional<qint64>(12000));
    QCOMPARE(DateBoxText(QStringLiteral("１４０５０９０３")), QStringLiteral("1405/09/03"));
    // Trimmed and collapsed; the Persian yeh stays, the keheh becomes kaf.
    QCOMPARE(CleanName(QStringLiteral("  کاظم   یزدی ")), QStringLiteral("كاظم یزدی"));
    // The pair \r\n becomes one line break, so it must be matched before a lone \r; otherwise it
    // would leave an empty line.
    QCOMPARE(MessageText(QStringLiteral("a\rb\r\nc")), QStringLiteral("a\nb\nc"));
}

void TstTextUtil::instalmentCount()
{
    // The second argument is a code for the payment interval, not a number of months: 0 gives 12 a
    // year, 2 gives 4 and 5 gives 1. A code outside the known range gives 0.
    QCOMPARE(InstalmentCount(10, 0), 120);
    QCOMPARE(InstalmentCount(10, 5), 10);
    QCOMPARE(InstalmentCount(3, 2), 12);
    QCOMPARE(InstalmentCount(5, 6), 0);
    QCOMPARE(InstalmentCount(5, -1), 0);
}

// Each row spreads the instalments evenly over the years and raises the amount by the rate after
// each year. For "two years" that is 2 x 1,000,000 plus 2 x 1,100,000, or 4,200,000.
void TstTextUtil::lifePremium_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("firstRaw"); // four decimals
    QTest::addColumn<qint64>("total");    // whole rials; <= 0 means no meaningful total
    const qint64 S = Currency::Scale;
    QTest::newRow("two years") << 2 << 4 << 10.0 << 1000000 * S << qint64(4200000);
    QTest::newRow("three yearly") << 3 << 3 << 10.0 << 1000000 * S << qint64(3310000);
    QTest::newRow("one year monthly") << 1 << 12 << 20.0 << 100000 * S << qint64(1200000);
    QTest::newRow("no growth") << 10 << 120 << 0.0 << 1000000 * S << qint64(120000000);
    // The second year is 383,332.95, and the sum 716,665.95 is rounded to whole rials once, at the
    // end.
    QTest::newRow("decimals kept") << 2 << 2 << 15.0 << 333333 * S << qint64(716666);
    // 1 plus 1.5 is 2.5 and goes to the even 2; in the next row 3 plus 4.5 is 7.5 and goes to 8.
    QTest::newRow("tie to even down") << 2 << 2 << 50.0 << 1 * S << qint64(2);
    QTest::newRow("tie to even up") << 2 << 2 << 50.0 << 3 * S << qint64(8);
    // The grown amount is rounded once, as a whole: 1.1905 grows to 1.30955, which ties to 1.3096.
    QTest::newRow("grown amount ties") << 2 << 2 << 10.0 << qint64(11905) << qint64(3);
    // 1.1904 grows to 1.30944, kept as 1.3094, and the sum 2.4998 gives 2. In the row above,
    // 1.1905 plus 1.3096 is 2.5001 and gives 3.
    QTest::newRow("grown amount below") << 2 << 2 << 10.0 << qint64(11904) << qint64(2);
    QTest::newRow("grown amount above") << 2 << 2 << 10.0 << qint64(11906) << qint64(3);
    QTest::newRow("grown amount ties down") << 2 << 2 << 10.0 << qint64(11895) << qint64(2);
    // The sixth year's 2794.23485 ties down to 2794.2348, and six payments in each year sum to
    // 80,319.4998. Rounding that tie up, or not rounding the yearly amounts at all, would pass the
    // half and give 80,320.
    QTest::newRow("six years of 1,735") << 6 << 36 << 10.0 << 1735 * S << qint64(80319);
    QTest::newRow("six years of 1,734") << 6 << 36 << 10.0 << 1734 * S << qint64(80273);
    QTest::newRow("six years of 1,736") << 6 << 36 << 10.0 << 1736 * S << qint64(80366);
    QTest::newRow("zero") << 2 << 4 << 10.0 << qint64(0) << qint64(0);
    // A negative first amount comes back unchanged instead of being grown and summed.
    QTest::newRow("negative") << 2 << 4 << 10.0 << -5 * S << qint64(-5);
    // Three instalments over five years leave no whole instalment per year, so there is no
    // meaningful total.
    QTest::newRow("count below years") << 5 << 3 << 10.0 << 1000 * S << qint64(0);
    QTest::newRow("zero years") << 0 << 3 << 10.0 << 1000 * S << qint64(0);
}

void TstTextUtil::lifePremium()
{
    QFETCH(int, years);
    QFETCH(int, count);
    QFETCH(double, rate);
    QFETCH(qint64, firstRaw);
    QFETCH(qint64, total);
    const Currency r = LifePremiumTotal(years, count, rate, Currency::fromRaw(firstRaw));
    // The sign of the expected total picks the check: exact rials when positive, the returned
    // first amount when negative, and merely "not positive" when zero.
    if (total > 0)
        QCOMPARE(r, Currency::fromRials(total));
    else if (total < 0)
        QCOMPARE(r.raw(), total * Currency::Scale);
    else
        QVERIFY(r.raw() <= 0);
}

void TstTextUtil::firstYearPremium()
{
    // 120 instalments over 10 years are 12 a year, so the first year costs 12 x 1,000,000.
    QCOMPARE(FirstYearPremium(10, 120, Currency::fromRials(1000000)), Currency::fromRials(12000000));
    QCOMPARE(FirstYearPremium(5, 5, Currency::fromRials(250000)), Currency::fromRials(250000));
    QCOMPARE(FirstYearPremium(2, 2, Currency::fromRaw(25000)), Currency::fromRials(2)); // 2.5 -> 2
    QVERIFY(FirstYearPremium(0, 5, Currency::fromRials(1)).raw() <= 0);
    // Overflow yields a non-positive value, never a wrapped positive one.
    QVERIFY(LifePremiumTotal(30, 360, 100.0, Currency::fromRials(900000000000000LL)).raw() <= 0);
    // Twelve payments of half the largest raw amount come to about six times the range.
    QVERIFY(FirstYearPremium(1, 12, Currency::fromRaw(std::numeric_limits<qint64>::max() / 2)).raw() <= 0);
}

void TstTextUtil::reminderWindows()
{
    ReminderDays d;
    // With the day counts left at their defaults, the two dates checked below both equal the given
    // day.
    ReminderWindows w = ComputeReminderWindows(d, QDate(2021, 12, 14));
    QCOMPARE(w.DateBefor_Check, QStringLiteral("1400/09/23"));
    QCOMPARE(w.DateAfter_Work, QStringLiteral("1400/09/23"));
    d.nDayBefor_Ghest = 10;
    d.nDayAfter_Ghest = 5;
    // This day is 1399/12/30. Ten days ahead is 1400/01/10 and five days back is 1399/12/25, so
    // the "Befor" date lies in the future and the "After" date in the past.
    w = ComputeReminderWindows(d, QDate(2021, 3, 20));
    QCOMPARE(w.DateBefor_Ghest, QStringLiteral("1400/01/10"));
    QCOMPARE(w.DateAfter_Ghest, QStringLiteral("1399/12/25"));
    // A fixed day is passed in, so the result does not depend on the clock.
    InitGlobalsForDate(QDate(2021, 12, 14));
    QCOMPARE(Vars().TodayJalali, QStringLiteral("1400/09/23"));
    QCOMPARE(Vars().CurrentJalaliYear, QStringLiteral("1400"));
    QCOMPARE(Vars().InsGroupNames[5], QStringLiteral("عمر و پس انداز"));
}

void TstTextUtil::colours()
{
    // The number holds blue in the high byte and red in the low one: 0x80FFFF is blue 80, green
    // FF, red FF, written as #FFFF80. In the next line the missing blue byte must still be written
    // as 00.
    QCOMPARE(BgrToHtml(0x80FFFF), QStringLiteral("#FFFF80"));
    QCOMPARE(BgrToHtml(0xFFFF), QStringLiteral("#FFFF00"));
}

QTEST_GUILESS_MAIN(TstTextUtil)
#include "tst_textutil.moc"
