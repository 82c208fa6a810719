// Calendar routines against an independent table of the official calendar (1300-1500) and the
// worked examples of the stepping and counting rules.
#include "common/jalali.h"

#include <QFile>
#include <QTest>

// Drives the calendar routines from two sides: officialTable walks a data file year by year, while
// the other slots use rows written by hand. Qt Test pairs each slot with the _data slot of the
// same name and runs it once per row, so the two must be renamed together. Conversions are checked
// in both directions. Text handling is split into reading (typedDates, normalize) and judging
// (validity), and the stepping tests lean on the judge to confirm their results. The slots share
// no state, so their order is free.
class TstJalali : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void officialTable();
    void gregorianToJalali_data();
    void gregorianToJalali();
    void validity_data();
    void validity();
    void normalize_data();
    void normalize();
    void typedDates_data();
    void typedDates();
    void addMonthsSequence();
    void addMonths_data();
    void addMonths();
    void addYears();
    void daysBetween_data();
    void daysBetween();
    void padLeft();
};

void TstJalali::officialTable()
{
    // The table is found through an environment variable, which must name the source root. When it
    // is unset the path starts at /tests and the open on the next line fails with its message.
    QFile f(QString::fromLocal8Bit(qgetenv("AGENCY_SOURCE_DIR")) + QStringLiteral("/tests/data/jalali-years.tsv"));
    QVERIFY2(f.open(QIODevice::ReadOnly), "the calendar table is missing");
    int years = 0;
    while (!f.atEnd()) {
        // Trimming removes the line end, so the third column converts cleanly. Blank lines and #
        // lines are skipped and not counted as years.
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cols = line.split(u'\t');
        // QCOMPARE returns from the slot when it fails, so the indexing below never reaches a
        // missing column.
        QCOMPARE(cols.size(), 3);
        const int jy = cols[0].toInt();
        const QDate nowruz = QDate::fromString(cols[1], QStringLiteral("yyyy-MM-dd"));
        const int esfand = cols[2].toInt();
        const QString first = QStringLiteral("%1/01/01").arg(jy);
        QCOMPARE(GregorianToJalali(nowruz.year(), nowruz.month(), nowruz.day()), first);
        // The day before the new year must be the last day of the previous Esfand, whose length
        // comes from JalaliMonthLength and not from the table. For 1400 the new year is
        // 2021-03-21, so the eve is 2021-03-20 and must read 1399/12/30, because 1399 is a leap
        // year.
        const QDate eve = nowruz.addDays(-1);
        QCOMPARE(GregorianToJalali(eve.year(), eve.month(), eve.day()),
                 QStringLiteral("%1/12/%2").arg(jy - 1).arg(JalaliMonthLength(jy - 1, 12)));
        QCOMPARE(DateFromJalali(first), nowruz);
        // The leap rule and the date check are held to the same column: 30 Esfand exists exactly
        // when the year is leap, and 29 Esfand exists in either case.
        QCOMPARE(IsJalaliLeapYear(jy), esfand == 30);
        QCOMPARE(IsValidJalaliDate(QStringLiteral("%1/12/30").arg(jy)), esfand == 30);
        QVERIFY(IsValidJalaliDate(QStringLiteral("%1/12/29").arg(jy)));
        // The year's last day and the next year's first are one day apart.
        QCOMPARE(DateFromJalali(QStringLiteral("%1/12/%2").arg(jy).arg(esfand)).addDays(1),
                 DateFromJalali(QStringLiteral("%1/01/01").arg(jy + 1)));
        ++years;
    }
    // The years 1300 to 1500 inclusive make 201 rows. Without this count an empty or shortened
    // file would pass, since the loop would have nothing to compare.
    QCOMPARE(years, 201);
}

void TstJalali::gregorianToJalali_data()
{
    QTest::addColumn<QDate>("g");
    QTest::addColumn<QString>("j");
    // The rows sit on the edges where an off-by-one shows: both sides of the new year in leap and
    // common years, season changes, and 1 January, which falls on 1399/10/12 in 2021 but on
    // 1400/10/11 in 2022. The expected text doubles as the row name.
    const struct { int y, m, d; const char *j; } rows[] = {
        {2021, 3, 20, "1399/12/30"}, {2021, 3, 21, "1400/01/01"}, {2024, 3, 19, "1402/12/29"},
        {2024, 3, 20, "1403/01/01"}, {2025, 3, 20, "1403/12/30"}, {2021, 9, 23, "1400/07/01"},
        {2021, 12, 21, "1400/09/30"}, {2021, 12, 22, "1400/10/01"}, {2020, 12, 31, "1399/10/11"},
        {2021, 1, 1, "1399/10/12"},  {2022, 1, 1, "1400/10/11"},  {2021, 12, 14, "1400/09/23"},
        {1999, 3, 21, "1378/01/01"}, {2029, 3, 20, "1408/01/01"}, {2030, 3, 20, "1408/12/30"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.j) << QDate(r.y, r.m, r.d) << QString::fromLatin1(r.j);
}

// Each row is read both ways, so a pair of errors that cancel in a round trip would still be
// caught by the fixed values.
void TstJalali::gregorianToJalali()
{
    QFETCH(QDate, g);
    QFETCH(QString, j);
    QCOMPARE(GregorianToJalali(g.year(), g.month(), g.day()), j);
    QCOMPARE(DateFromJalali(j), g);
}

void TstJalali::validity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("leap 1399") << "1399/12/30" << true;
    QTest::newRow("1400 no 30 esfand") << "1400/12/30" << false;
    QTest::newRow("1402 no 30 esfand") << "1402/12/30" << false;
    QTest::newRow("1403 leap") << "1403/12/30" << true;
    // Leap years are not simply every fourth one: 1399 and 1403 are four years apart, but the next
    // is 1408, five years on. A rule of "add four" would accept 30 Esfand 1407.
    QTest::newRow("1407 not leap") << "1407/12/30" << false;
    QTest::newRow("1408 leap") << "1408/12/30" << true;
    // The first six months have 31 days and the next five have 30, so day 31 is right in month 6
    // and wrong in month 7.
    QTest::newRow("31 shahrivar") << "1400/06/31" << true;
    QTest::newRow("31 mehr") << "1400/07/31" << false;
    QTest::newRow("month 13") << "1403/13/01" << false;
    QTest::newRow("month 0") << "1400/00/10" << false;
    QTest::newRow("day 0") << "1400/01/00" << false;
    QTest::newRow("none") << "0000/00/00" << false;
    QTest::newRow("letter") << "14o3/01/01" << false;
    QTest::newRow("empty") << "" << false;
    // The check wants the full ten-character form. Text without zeros has to go through
    // DateBoxText first.
    QTest::newRow("short parts") << "1403/1/1" << false;
    QTest::newRow("blanks") << "    /  /  " << false;
    // Ten characters with both separators in place, so length and layout alone do not refuse it. A
    // plain integer conversion would read the month as -1.
    QTest::newRow("sign") << "1403/-1/01" << false;
    QTest::newRow("too long") << "1403/01/011" << false;
}

void TstJalali::validity()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidJalaliDate(text), valid);
}

void TstJalali::normalize_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("blanks") << "1400/ 9/ 5" << "1400/09/05";
    // An empty masked box becomes the "no date" text 0000/00/00, which the validity rows refuse as
    // a date.
    QTest::newRow("empty box") << "    /  /  " << "0000/00/00";
    QTest::newRow("empty text") << "" << "0000/00/00";
    QTest::newRow("whole") << "1403/05/12" << "1403/05/12";
}

void TstJalali::normalize()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    // The routine rewrites its argument in place, so it works on a copy and the result is read
    // from that.
    QString s = in;
    NormalizeJalaliDate(s);
    QCOMPARE(s, out);
}

// The one reader of typed dates, with what each way a date arrives brings: a masked box's blanks
// and underscores, a paste or an import without zeros, other digits, surrounding blanks. It reads,
// it does not judge: an impossible date comes back as typed, for the check to refuse.
// What the one date reader makes of a typed, pasted or imported text; a text holding more than a
// date comes back as it was, so that no check takes it for the date it starts with.
void TstJalali::typedDates_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("whole") << "1403/05/12" << "1403/05/12";
    QTest::newRow("persian digits") << QStringLiteral("۱۴۰۳/۰۵/۱۲") << "1403/05/12";
    QTest::newRow("arabic-indic digits") << QStringLiteral("١٤٠٣/٠٥/١٢") << "1403/05/12";
    // The blank stands after the digit, so the part must be trimmed and then padded. Turning
    // blanks into zeros where they stand would make 5 into month 50.
    QTest::newRow("mask blanks after") << "1403/5 /1 " << "1403/05/01";
    QTest::newRow("mask blanks before") << "1400/ 9/ 5" << "1400/09/05";
    QTest::newRow("mask underscores") << "1403/_5/_1" << "1403/05/01";
    QTest::newRow("pasted without zeros") << "1400/1/5" << "1400/01/05";
    QTest::newRow("persian without zeros") << QStringLiteral("۱۴۰۰/۱/۵") << "1400/01/05";
    QTest::newRow("blanks around") << "  1402/07/01 " << "1402/07/01";
    QTest::newRow("empty mask") << "    /  /  " << "0000/00/00";
    QTest::newRow("empty mask, underscores") << "____/__/__" << "0000/00/00";
    // Three empty parts count as an empty box, the same as a mask full of blanks.
    QTest::newRow("mask as text") << "//" << "0000/00/00";
    QTest::newRow("empty") << "" << "0000/00/00";
    QTest::newRow("no date") << "0000/00/00" << "0000/00/00";
    QTest::newRow("impossible day kept") << "1403/07/31" << "1403/07/31";
    // Missing parts become zeros instead of a guessed month or day, so the result keeps the year
    // but is not a valid date.
    QTest::newRow("only the year") << "1403/  /  " << "1403/00/00";
    QTest::newRow("other separators at their places") << "1370-05-12" << "1370/05/12";
    // Copied from a right-to-left page: its marks are dropped before the date is read.
    QTest::newRow("right-to-left mark first") << QStringLiteral(u"\u200F1400/01/05") << "1400/01/05";
    QTest::newRow("left-to-right marks around the parts")
        << QStringLiteral(u"\u200E1400\u200E/\u200E1\u200E/\u200E5\u200E") << "1400/01/05";
    QTest::newRow("Arabic letter mark and isolates") << QStringLiteral(u"\u061C\u20661403/12/30\u2069") << "1403/12/30";
    QTest::newRow("embedding and its end") << QStringLiteral(u"\u202B\u06F1\u06F4\u06F0\u06F2/\u06F7/\u06F1\u202C")
                                           << "1402/07/01";
    QTest::newRow("zero-width characters") << QStringLiteral(u"\uFEFF1400\u200B/01\u2060/05\u200C") << "1400/01/05";
    // More than a date: refused whole, never cut to the date it starts with.
    QTest::newRow("a fourth part") << "1400/01/05/07" << "1400/01/05/07";
    // The trailing separator opens a fourth, empty part. That is enough to refuse the text,
    // although its first ten characters are a good date.
    QTest::newRow("a fourth part, empty") << "1400/01/05/" << "1400/01/05/";
    QTest::newRow("a thousand digits") << QString(1000, u'1') << QString(1000, u'1');
    QTest::newRow("nine digits in three parts") << "14000/01/05" << "14000/01/05";
    QTest::newRow("a day of three digits") << "1400/01/050" << "1400/01/050";
    QTest::newRow("words after the date") << "1400/01/05 ساعت" << QStringLiteral("1400/01/05 ساعت");
    // Eight digits alone are the date written without its separators, as typed key by key.
    QTest::newRow("eight digits") << "14050903" << "1405/09/03";
    QTest::newRow("eight Persian digits after a mark") << QStringLiteral(u"\u200F\u06F1\u06F4\u06F0\u06F5\u06F0\u06F9\u06F0\u06F3")
                                                       << "1405/09/03";
    QTest::newRow("eight digits, an impossible month kept") << "14051303" << "1405/13/03";
    // Other runs of digits cannot be placed: refused whole, never read at fixed places.
    QTest::newRow("six digits") << "140509" << "140509";
    QTest::newRow("four digits") << "1405" << "1405";
    // A letter anywhere: refused whole, never dropped by a mask or a fixed place.
    QTest::newRow("a letter in the month") << "1405/0a/03" << "1405/0a/03";
    QTest::newRow("a Persian letter for a digit") << QStringLiteral("1405/0ب/03") << QStringLiteral("1405/0ب/03");
    // The invisible marks are gone from the output even though the date is refused, so "as it was"
    // means the text after the marks have been dropped.
    QTest::newRow("a letter between marks") << QStringLiteral(u"\u200E1405\u200E/x9/03") << "1405/x9/03";
    QTest::newRow("letters alone") << "abc" << "abc";
}

void TstJalali::typedDates()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(DateBoxText(in), out);
    // Reading must be stable because a text may pass through the reader more than once. 1403/5 /1
    // gives 1403/05/01, which must then stay as it is.
    QCOMPARE(DateBoxText(out), out); // what it reads reads the same again
    // A text it refuses fails the date check, whatever it starts with.
    if (out.size() != 10)
        QVERIFY(!IsValidJalaliDate(out));
}

// Steps one month at a time with the same anchor, as an instalment plan would. AddJalaliMonths
// moves the anchor forward and keeps its day 31, while the shown date is cut to the month's
// length. Were the cut day carried on, 1400/12/29 would lead to 1401/01/29 and not to 1401/01/31.
void TstJalali::addMonthsSequence()
{
    QString anchor = QStringLiteral("1400/06/31");
    QString shown;
    const QStringList expected = {"1400/07/30", "1400/08/30", "1400/09/30", "1400/10/30",
                                  "1400/11/30", "1400/12/29", "1401/01/31"};
    for (const QString &e : expected) {
        AddJalaliMonths(shown, anchor, 1);
        QCOMPARE(shown, e);
        QVERIFY(IsValidJalaliDate(shown));
    }
    // The anchor has advanced seven months and still holds day 31, so it is both an input and an
    // output of the call.
    QCOMPARE(anchor, QStringLiteral("1401/01/31"));
}

void TstJalali::addMonths_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leap 1399") << "1399/11/30" << 1 << "1399/12/30";
    QTest::newRow("common 1400") << "1400/11/30" << 1 << "1400/12/29";
    QTest::newRow("leap 1403") << "1403/11/30" << 1 << "1403/12/30";
    QTest::newRow("1407 is not leap") << "1407/11/30" << 1 << "1407/12/29";
    QTest::newRow("1408 is leap") << "1408/11/30" << 1 << "1408/12/30";
    // Step 7 is a code for one year, not seven months: 1400/01/15 goes to 1401/01/15, the same as
    // step 12.
    QTest::newRow("yearly code") << "1400/01/15" << 7 << "1401/01/15";
    QTest::newRow("twelve") << "1400/01/15" << 12 << "1401/01/15";
    // Month 9 plus 6 is 15, which carries into month 3 of the next year.
    QTest::newRow("six") << "1400/09/10" << 6 << "1401/03/10";
    QTest::newRow("zero step") << "1400/09/10" << 0 << "1400/09/10";
    // A yearly step is also cut to the target month: 1404 is a common year, so 30 Esfand becomes
    // 29.
    QTest::newRow("yearly from 30 esfand") << "1403/12/30" << 7 << "1404/12/29";
}

void TstJalali::addMonths()
{
    QFETCH(QString, anchor);
    QFETCH(int, step);
    QFETCH(QString, shown);
    // The anchor is passed as a copy because the call may change it.
    QString a = anchor, s;
    AddJalaliMonths(s, a, step);
    QCOMPARE(s, shown);
    QVERIFY(IsValidJalaliDate(s));
}

void TstJalali::addYears()
{
    // AddYearsToDate changes the year part and leaves month and day alone. 1400/12/30 does not
    // exist, so unlike the yearly step of AddJalaliMonths its result can fail IsValidJalaliDate. A
    // year that is not a number leaves the text unchanged.
    QCOMPARE(AddYearsToDate(QStringLiteral("1399/12/30"), 1), QStringLiteral("1400/12/30"));
    QCOMPARE(AddYearsToDate(QStringLiteral("1400/05/10"), 20), QStringLiteral("1420/05/10"));
    QCOMPARE(AddYearsToDate(QStringLiteral("abcd/05/10"), 2), QStringLiteral("abcd/05/10"));
}

void TstJalali::daysBetween_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("days");
    // The start day is not counted and the end day is: 11 days remain in month 6 after the 20th,
    // plus 10 in month 7, gives 21.
    QTest::newRow("across months") << "1400/06/20" << "1400/07/10" << 21;
    QTest::newRow("new year") << "1399/12/30" << "1400/01/01" << 1;
    QTest::newRow("common year") << "1400/01/01" << "1401/01/01" << 365;
    QTest::newRow("leap year") << "1399/01/01" << "1400/01/01" << 366;
    QTest::newRow("equal") << "1400/01/01" << "1400/01/01" << 0;
    QTest::newRow("1408 leap") << "1408/01/01" << "1409/01/01" << 366;
    // An unusable date gives 0, the same answer as two equal dates, so a caller that must tell
    // them apart has to validate first.
    QTest::newRow("bad") << "1400/13/01" << "1401/01/01" << 0;
}

void TstJalali::daysBetween()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, days);
    QCOMPARE(DaysBetweenDates(from, to), days);
}

void TstJalali::padLeft()
{
    QCOMPARE(PadLeftZeros(QStringLiteral("7"), 2), QStringLiteral("07"));
    // Padding never shortens: text already wider than the asked width comes back whole.
    QCOMPARE(PadLeftZeros(QStringLiteral("1400"), 2), QStringLiteral("1400"));
    QCOMPARE(PadLeftZeros(QString(), 4), QStringLiteral("0000"));
}

// Runs without a GUI application, as nothing here opens a window. The moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstJalali)
#include "tst_jalali.moc"
