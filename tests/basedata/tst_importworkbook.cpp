// The customer import from real workbook files: a legacy .xls with numbers, dates and Persian digits
// in its cells, a few hundred rows written as .xlsx, and damaged files that must leave the database
// as it was.
#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/customerimport.h"
#include "basedata/excelsheetsource.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "memorysheet.h"
#include "partyfixtures.h"
#include "platform/output/excelexport.h"
#include "platform/output/excelreader.h"
#include "testdb.h"

#include <QCalendar>
#include <QDate>
#include <QTemporaryDir>
#include <QtTest>
#include <xlsxwriter.h>

using namespace fx;

namespace {
// The folder of the workbooks kept with the tests, given by the build as a string literal.
const QString Dir = QStringLiteral(AGENCY_TEST_DATA);

int customers() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")); }

// Families are stored normalised, so the name searched for must be normalised too, or a Persian
// keheh would find nothing. When there is no such row the id is -1 and a default customer comes
// back, and the comparisons of the caller fail.
Customer byFamily(const QString &family)
{
    const int id = scalar(QStringLiteral("SELECT idCust FROM tbl_Customer WHERE Cust_Family = ?"), {NormalizePersianText(family)}, -1).value().toInt();
    return Customers::load(id).value_or(Customer());
}

// A cell of a workbook written here: a text, a number, or a number shown as a date.
struct Cell
{
    // kind decides which member counts: text for Text, number for the other two.
    enum Kind { Text, Number, DateSerial } kind = Text;
    QString text;
    double number = 0;
    // Needed beside the QString constructor: a list written with plain literals allows one
    // conversion to Cell, not two by way of QString. The bytes are read as UTF-8.
    Cell(const char *t) : text(QString::fromUtf8(t)) {}
    Cell(const QString &t) : text(t) {}
    // A bare number is a plain number cell; a date has to be asked for with DateSerial.
    Cell(double n, Kind k = Number) : kind(k), number(n) {}
};
using Rows = QList<QList<Cell>>;

// A one-sheet .xlsx as a spreadsheet program writes it (libxlsxwriter writes the control
// characters of a text as "_xHHHH_", as the common programs do).
bool writeXlsx(const QString &path, const Rows &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format *date = workbook_add_format(wb);
    // A workbook has no date type of its own: a date is a number whose cell has a date format.
    // Without this format the reader would see plain numbers.
    format_set_num_format(date, "yyyy/mm/dd");
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const Cell &cell = rows.at(r).at(c);
            // An empty text writes no cell at all. The later cells keep their places, since the
            // column comes from c and not from the cells written.
            if (cell.kind == Cell::Text && !cell.text.isEmpty())
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
            else if (cell.kind != Cell::Text)
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number,
                                       cell.kind == Cell::DateSerial ? date : nullptr);
        }
    // The file is written and the workbook freed by this call, so errors of writing show up here.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// Taken from the import itself, so a workbook written here has the header the import expects.
QList<Cell> titles()
{
    QList<Cell> t;
    for (const QString &title : CustomerImport::expectedTitles())
        t << Cell(title);
    return t;
}

// Days of a date cell: what a spreadsheet stores for the day it shows as y/m/d (counted in the
// Julian calendar before 1582-10-15, as LibreOffice counts them).
QDate shownDay(int y, int m, int d)
{
    // 1360-05-12 lies before the limit and is taken as a Julian day; 1991-08-03 is used as it is.
    // 1400-02-29 does not exist in the Gregorian calendar, and an invalid QDate compares as
    // earlier than any valid one, so it takes the Julian branch too, where it exists.
    return QDate(y, m, d) < QDate(1582, 10, 15) ? QDate(y, m, d, QCalendar(QCalendar::System::Julian)) : QDate(y, m, d);
}
// Day 0 is 1899-12-30, so 1900-01-01 is 2 and the years typed as Jalali ones come out negative.
double serial(int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(shownDay(y, m, d))); }

// The workbooks of the cases: files made by a spreadsheet program, or written here.
QString workbook(const QString &kind, const QTemporaryDir &dir)
{
    // These names carry their ending already and are opened where they lie; the other kinds are
    // written into the temporary folder of the test.
    if (kind.startsWith(QLatin1String("other.")) || kind.startsWith(QLatin1String("persian-dates.")))
        return Dir + u'/' + kind;
    const QString path = dir.filePath(kind + QStringLiteral(".xlsx"));
    Rows rows;
    if (kind == QLatin1String("title row")) {
        // A title and an empty row stand above the header, which is therefore row 2 counted from
        // zero.
        rows << QList<Cell>{"لیست مشتریان دفتر - ۱۴۰۳"} << QList<Cell>{} << titles()
             << QList<Cell>{1.0, "احمدی", "سارا", "0011111111"} << QList<Cell>{2.0, "بهرامی", "", "0022222222"};
    } else if (kind == QLatin1String("date cells")) {
        // The first day reads as the Jalali 1360/05/12, the second is a Gregorian day and becomes
        // 1370/05/12. The year 1500 fits neither reading and is the one wrong date of this case.
        rows << titles()
             << QList<Cell>{1.0, "کریمی", "مینا", "", "", Cell(serial(1360, 5, 12), Cell::DateSerial)}
             << QList<Cell>{2.0, "رضایی", "علی", "", "", Cell(serial(1991, 8, 3), Cell::DateSerial)}
             << QList<Cell>{3.0, "Tehrani", "Ali", "", "", Cell(serial(1500, 1, 1), Cell::DateSerial)};
    } else if (kind == QLatin1String("control characters")) {
        // Line breaks, a tab and an empty line inside the texts. They should be stored as single
        // blanks, and the one at the end of the family should vanish so that the lookup by family
        // succeeds.
        rows << titles()
             << QList<Cell>{1.0, "رضایی\r\n", "علی\nرضا", "", "", "", "", "", "خیابان اول\r\nکوچه دوم\tپلاک 2", "",
                            "", "", "", "", "", "", "", "", "", "", "", "", "", "یادداشت اول\n\nیادداشت دوم"};
    } else if (kind == QLatin1String("wrong number cells")) {
        // Numbers that are no national code, telephone number or day, beside good ones.
        const double pastYear9999 = double(QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31))) + 400;
        // Amini has three wrong numbers, the code 1e20 and both mobiles, and Bahrami two, the work
        // telephone 1e16 and the home telephone -3. That makes the 5 expected. The two wrong
        // dates, serial -5 and the day past 9999, are counted apart.
        rows << titles()
             << QList<Cell>{1.0, "Amini", "", 1e20, "", Cell(-5.0, Cell::DateSerial), -9121234567.0, 9121234567.5, "",
                            2188776655.0}
             << QList<Cell>{2.0, "Bahrami", "", 12345678.0, "", Cell(pastYear9999, Cell::DateSerial), 9121234567.0,
                            "", "", 1e16, "", "", -3.0}
             << QList<Cell>{3.0, "Karimi", "", 10101234567.0, "", Cell(serial(1991, 8, 3), Cell::DateSerial)};
    } else if (kind == QLatin1String("telephone numbers")) {
        // The ten-digit numbers have lost their leading zero and get it back. The eight digits of
        // the home telephone are a local number and stay as they are.
        rows << titles()
             << QList<Cell>{1.0, "Amini", "", "", "", "", 9121234567.0, "", "", 2188776655.0, 2188776600.0, "",
                            88776655.0};
    }
    // An empty path tells the test that writing failed.
    return writeXlsx(path, rows) ? path : QString();
}
} // namespace

// cellTexts checks the conversion of single cells without any file. The other tests pass whole
// workbooks through reader, sheet source and import, most of them into a database of their own.
class TstImportWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void cellTexts_data();
    void cellTexts();
    void legacyWorkbook();
    void severalHundredRowsFromXlsx();
    void sheetBreakingOffUndoesTheRun();
    void workbooksFromOtherPrograms_data();
    void workbooksFromOtherPrograms();
    void damagedFileDoesNotOpen();
};

// column is the zero-based place in the sheet. It matters as much as the value, because the same
// number is treated differently in a telephone column and in others.
void TstImportWorkbook::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QVariant() << 1 << "";
    // Blanks of a text stay at this stage; they are not the business of the cell conversion.
    QTest::newRow("text kept") << QVariant(QStringLiteral(" a ")) << 1 << " a ";
    QTest::newRow("whole number") << QVariant(qlonglong(4567)) << 4 << "4567";
    // A spreadsheet hands over whole numbers as doubles; no decimal part may appear in a code.
    QTest::newRow("whole double") << QVariant(4567.0) << 4 << "4567";
    QTest::newRow("fraction") << QVariant(2.5) << 9 << "2.5";
    // Column 6 is a mobile: ten digits, because the cell was a number and dropped the leading
    // zero.
    QTest::newRow("mobile lost its zero") << QVariant(qlonglong(9121234567)) << 6 << "09121234567";
    QTest::newRow("second mobile as double") << QVariant(9350000000.0) << 7 << "09350000000";
    QTest::newRow("telephone lost its zero") << QVariant(qlonglong(2188776655)) << 9 << "02188776655";
    QTest::newRow("fax as double") << QVariant(2188776600.0) << 10 << "02188776600";
    QTest::newRow("home telephone lost its zero") << QVariant(qlonglong(3133445566)) << 12 << "03133445566";
    // Eight digits carry no area code, so no zero is put before them, though column 12 does
    // restore it for ten digits in the row above.
    QTest::newRow("local number kept") << QVariant(qlonglong(88776655)) << 12 << "88776655";
    // The very number that gets a zero in column 9 is left alone in column 13, which holds no
    // telephone.
    QTest::newRow("job as number kept") << QVariant(qlonglong(2188776655)) << 13 << "2188776655";
    // Eight digits are filled up with two zeros to the ten of a person's code. The eleven of the
    // next row are already an entity's id.
    QTest::newRow("national code lost zeros") << QVariant(qlonglong(12345678)) << 3 << "0012345678";
    QTest::newRow("national id of 11 digits") << QVariant(qlonglong(10101234567)) << 3 << "10101234567";
    QTest::newRow("date cell") << QVariant(QDate(1991, 8, 3)) << 5 << "1370/05/12";
    // The time of day is dropped, and 20 March 2024 is the first day of 1403.
    QTest::newRow("date-time cell") << QVariant(QDateTime(QDate(2024, 3, 20), QTime(10, 0))) << 5 << "1403/01/01";
    // A spreadsheet set to Persian stores a typed "1360/05/12" as the day it shows as 12 May 1360,
    // in the Julian calendar of those centuries (eight days after the Gregorian 1360-05-12).
    QTest::newRow("Jalali date typed in a Persian spreadsheet") << QVariant(shownDay(1360, 5, 12)) << 5 << "1360/05/12";
    // 29 December 1370 in the Julian calendar is 6 January 1371 in the Gregorian one. Read in the
    // wrong calendar, even the year would be off.
    QTest::newRow("Esfand 29 across a Julian year end") << QVariant(shownDay(1370, 12, 29)) << 5 << "1370/12/29";
    // 1400 is a leap year in the Julian calendar alone, so the Gregorian reading has no such day.
    QTest::newRow("a 29th of February of the Julian calendar") << QVariant(shownDay(1400, 2, 29)) << 5 << "1400/02/29";
    // 1250 is also the first year the register accepts for a birth date. The year before it,
    // further down, is no longer taken as typed but converted as a Gregorian day.
    QTest::newRow("earliest such year") << QVariant(shownDay(1250, 1, 1)) << 5 << "1250/01/01";
    // The upper end of that range moves with the calendar, so the year is taken from today.
    QTest::newRow("this Jalali year") << QVariant(shownDay(JalaliToday().left(4).toInt(), 1, 1)) << 5
                                      << JalaliToday().left(4) + QStringLiteral("/01/01");
    QTest::newRow("a year before any birth") << QVariant(QDate(1249, 12, 31)) << 5
                                             << JalaliFromDate(QDate(1249, 12, 31));
}

void TstImportWorkbook::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(ExcelSheetSource::cellText(value, column), text);
}

void TstImportWorkbook::legacyWorkbook()
{
    TestDb db;
    ExcelReader reader;
    QVERIFY2(reader.open(Dir + QStringLiteral("/customers.xls")), qPrintable(reader.errorDetail()));
    const QString sheet = reader.sheetNames().value(0);
    ExcelSheetSource src(reader, sheet);
    // The five data rows split into the counts below: three copied, one without a family and one
    // refused for its national code.
    QCOMPARE(CustomerImport::dataRowCount(src), 5);
    const ImportReport r = CustomerImport::run(src);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.copied, 3);
    QCOMPARE(r.skippedNoFamily, 1);
    QCOMPARE(r.skippedMeliCode, 1);
    // Shirazi's birth date is written as eight digits (14000101): read as the date it is.
    QCOMPARE(r.wrongBirthDate, 0);
    QCOMPARE(customers(), 3);

    const Customer first = byFamily(QStringLiteral("رضایی"));
    // The code has its two leading zeros again, as the mobile has its one.
    QCOMPARE(first.meliCode, QStringLiteral("0012345678"));
    QCOMPARE(first.mobile1, QStringLiteral("09121234567"));
    QCOMPARE(first.birthDate, QStringLiteral("1370/05/12"));
    QCOMPARE(first.compCode, QStringLiteral("C-1"));
    // The apostrophe must pass through the import and the lookup unharmed.
    const Customer second = byFamily(QStringLiteral("O'Neil"));
    QCOMPARE(second.meliCode, QStringLiteral("0098765432"));
    QCOMPARE(second.birthDate, QStringLiteral("1365/04/12"));
    QCOMPARE(second.mobile1, QStringLiteral("09351112233"));
    QCOMPARE(second.mobile2, QStringLiteral("09350000000"));
    const Customer fifth = byFamily(QStringLiteral("Shirazi"));
    // A customer code in a number cell arrives as plain digits.
    QCOMPARE(fifth.compCode, QStringLiteral("4567"));
    QCOMPARE(fifth.birthDate, QStringLiteral("1400/01/01"));
}

void TstImportWorkbook::severalHundredRowsFromXlsx()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customers.xlsx"));
    MemorySheet sheet;
    sheet.rows << MemorySheet::header();
    for (int i = 1; i <= 400; ++i) {
        // The integer division gives neighbours the same code: rows 2 and 3 both get 2000000002,
        // rows 4 and 5 both 2000000004. The customer codes differ, so the national code is what
        // makes the second of a pair a duplicate.
        QStringList row = MemorySheet::row(i, QStringLiteral("خانواده %1").arg(i), QString::number(2000000000 + i / 2 * 2),
                                           QStringLiteral("C%1").arg(i));
        // Two rows in a row share a national code; every sixtieth has no family.
        if (i % 60 == 0)
            row[1].clear();
        // No Jalali month 12 has 31 days, so every ninth row has an impossible birth date.
        if (i % 9 == 0)
            row[5] = QStringLiteral("1399/12/31");
        // Up to 400 no row is a multiple of both 60 and 11, so this never fills in a family
        // cleared above.
        if (i % 11 == 0)
            row[1] = QStringLiteral("D'Artagnan %1").arg(i);
        sheet.rows << row;
    }
    {
        QList<ListColumn> columns;
        for (const QString &title : MemorySheet::header())
            columns << ListColumn::text(title, title);
        ExcelExport out(path);
        QVERIFY(out.begin(columns));
        // Starts at 1 because begin() has already been given the titles as columns.
        for (int i = 1; i < sheet.rows.size(); ++i) {
            QVariantList cells;
            for (const QString &c : sheet.rows.at(i))
                cells << c;
            QVERIFY(out.addRow(cells));
        }
        QVERIFY2(out.finish(), qPrintable(out.errorString()));
    }
    // The same rows from memory into a database of their own give the counts to expect.
    ImportReport expected;
    {
        // This database is gone before the next is opened. If both runs shared one, the second
        // would find all codes taken.
        TestDb other;
        expected = CustomerImport::run(sheet);
    }
    TestDb db;

    ExcelReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    const ImportReport r = CustomerImport::run(src);
    QVERIFY2(!r.failed, qPrintable(r.error));
    // Guards the comparisons below against two empty runs that agree. The 400 rows hold 199 pairs
    // with a shared code, so copied and skipped rows both lie well above 150.
    QVERIFY(r.copied > 150 && r.skippedMeliCode > 150 && r.skippedNoFamily > 0);
    QCOMPARE(r.copied, expected.copied);
    QCOMPARE(r.skippedMeliCode, expected.skippedMeliCode);
    QCOMPARE(r.skippedNoFamily, expected.skippedNoFamily);
    QCOMPARE(customers(), r.copied);
    // The impossible dates written into every ninth row must not have been stored.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_BD = '1399/12/31'")), 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Family LIKE 'D''Artagnan%'")) > 0);
}

// Workbooks of the common spreadsheet programs: each case says what is stored and what the report
// counts. "other.xls" and "other.xlsx" are one workbook saved by a spreadsheet program in both
// formats (data/make-formula-workbooks.py); the others are written here.
void TstImportWorkbook::workbooksFromOtherPrograms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("headerRow"); // -1: the header is the first row, as expected
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("noFamily");
    QTest::addColumn<int>("wrongDate");
    QTest::addColumn<int>("wrongNumbers");
    QTest::addColumn<QStringList>("stored"); // family|column|value

    // Each entry is family, column and stored value. Shirazi's date cannot be read: the customer
    // is still copied, with 0000/00/00, and the report counts one wrong date.
    const QStringList fromSpreadsheet{
        "رضایی|Cust_BD|1370/05/12",          "رضایی|Cust_Mobile_1|09121234567",
        "رضایی|Cust_MeliCode|0012345678",     "کریمی|Cust_BD|1360/05/12",
        "کریمی|Cust_Work_Tel|02188776655",    "کریمی|Cust_Home_Tel|02144556677",
        "کریمی|Cust_Work_Address|خیابان اول کوچه دوم", "Shirazi|Cust_BD|0000/00/00"};
    QTest::newRow("formula cells in .xls") << "other.xls" << -1 << 3 << 1 << 1 << 0 << fromSpreadsheet;
    QTest::newRow("the same as .xlsx") << "other.xlsx" << -1 << 3 << 1 << 1 << 0 << fromSpreadsheet;
    // Birth dates typed into a spreadsheet program set to Persian, saved by it in both formats
    // (data/make-persian-dates.py): read as they were typed, not a week later.
    const QStringList typedJalali{
        "کریمی|Cust_BD|1360/05/12", "رضایی|Cust_BD|1365/01/01", "احمدی|Cust_BD|1362/01/05",
        "بهرامی|Cust_BD|1370/12/29", "نوری|Cust_BD|1400/02/29",  "صالحی|Cust_BD|1399/12/30",
        "Tehrani|Cust_BD|1370/05/12"};
    // 1400/02/29 and 1370/12/29 are the hard ones here, being the leap day and the year end on
    // which the Julian and Gregorian readings part.
    QTest::newRow("dates typed in a Persian spreadsheet, .xlsx") << "persian-dates.xlsx" << -1 << 7 << 0 << 0 << 0 << typedJalali;
    QTest::newRow("the same as .xls") << "persian-dates.xls" << -1 << 7 << 0 << 0 << 0 << typedJalali;
    // The header lies at index 2, and both data rows below it are copied.
    QTest::newRow("title row above the header")
        << "title row" << 2 << 2 << 0 << 0 << 0 << QStringList{"احمدی|Cust_MeliCode|0011111111", "بهرامی|Cust_MeliCode|0022222222"};
    QTest::newRow("date cells of a Persian spreadsheet")
        << "date cells" << -1 << 3 << 0 << 1 << 0
        << QStringList{"کریمی|Cust_BD|1360/05/12", "رضایی|Cust_BD|1370/05/12", "Tehrani|Cust_BD|0000/00/00"};
    QTest::newRow("escaped control characters")
        << "control characters" << -1 << 1 << 0 << 0 << 0
        << QStringList{"رضایی|Cust_Name|علی رضا", "رضایی|Cust_Work_Address|خیابان اول کوچه دوم پلاک 2",
                       "رضایی|Cust_Note|یادداشت اول یادداشت دوم"};
    QTest::newRow("telephones as numbers")
        << "telephone numbers" << -1 << 1 << 0 << 0 << 0
        << QStringList{"Amini|Cust_Mobile_1|09121234567", "Amini|Cust_Work_Tel|02188776655",
                       "Amini|Cust_Work_Fax|02188776600", "Amini|Cust_Home_Tel|88776655"};
    // A number that cannot be what its column holds is left out and counted: a national code of
    // 1e20, a negative or fractional telephone number, one of seventeen digits, a day before the
    // spreadsheet's first (serial -5, 1899/12/25) or after its last (past the year 9999).
    QTest::newRow("wrong number cells")
        << "wrong number cells" << -1 << 3 << 0 << 2 << 5
        << QStringList{"Amini|Cust_MeliCode|",          "Amini|Cust_BD|0000/00/00",
                       "Amini|Cust_Mobile_1|",          "Amini|Cust_Mobile_2|",
                       "Amini|Cust_Work_Tel|02188776655", "Bahrami|Cust_MeliCode|0012345678",
                       "Bahrami|Cust_BD|0000/00/00",    "Bahrami|Cust_Mobile_1|09121234567",
                       "Bahrami|Cust_Work_Tel|",        "Bahrami|Cust_Home_Tel|",
                       "Karimi|Cust_MeliCode|10101234567", "Karimi|Cust_BD|1370/05/12"};
}

void TstImportWorkbook::workbooksFromOtherPrograms()
{
    QFETCH(QString, kind);
    QFETCH(int, headerRow);
    QFETCH(int, copied);
    QFETCH(int, noFamily);
    QFETCH(int, wrongDate);
    QFETCH(int, wrongNumbers);
    QFETCH(QStringList, stored);
    TestDb db;
    // Declared before the reader, so the folder is removed after the reader has let go of the
    // file.
    QTemporaryDir dir;
    const QString path = workbook(kind, dir);
    QVERIFY(!path.isEmpty());
    ExcelReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));

    const HeaderCheck header = CustomerImport::checkHeader(src);
    // matches() means that the header is in the first row. A header found lower down does not
    // match, even if its titles are all right.
    QCOMPARE(header.matches(), headerRow < 0);
    if (headerRow >= 0) {
        QCOMPARE(header.headerRow, headerRow);
        QVERIFY(header.differences.isEmpty());
        // The user sees rows counted from one, so index 2 is asked about as row 3.
        QVERIFY(header.question().contains(QString::number(headerRow + 1)));
    }
    // The header row just found is passed on, so that the rows above it are not read as customers.
    const ImportReport r = CustomerImport::run(src, {}, QSqlDatabase(), -1, header.headerRow);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.copied, copied);
    QCOMPARE(r.skippedNoFamily, noFamily);
    // The total of all skipped rows equals those without a family: wrong dates and numbers cost a
    // value, never the customer.
    QCOMPARE(r.skipped(), noFamily);
    QCOMPARE(r.wrongBirthDate, wrongDate);
    QCOMPARE(customers(), copied);
    QCOMPARE(r.text().contains(QString::number(wrongDate)), true);
    // The sentence about wrong dates appears only when there are some, and likewise the one about
    // wrong numbers.
    QCOMPARE(r.text().contains(QStringLiteral("تاریخ تولد نادرست")), wrongDate > 0);
    QCOMPARE(r.wrongNumbers, wrongNumbers);
    QCOMPARE(r.text().contains(QStringLiteral("کد ملی یا شماره تلفن نادرست")), wrongNumbers > 0);

    // A column name cannot be bound and goes into the SQL text, so the names in the cases are held
    // against this list first.
    static const QStringList columns{"Cust_BD",       "Cust_Mobile_1",  "Cust_Mobile_2",     "Cust_MeliCode",
                                     "Cust_Name",     "Cust_Work_Tel",  "Cust_Work_Fax",     "Cust_Home_Tel",
                                     "Cust_Work_Address", "Cust_Note"};
    for (const QString &check : stored) {
        const QStringList f = check.split(u'|');
        QVERIFY(columns.contains(f.at(1)));
        // The fallback text tells a missing customer from an empty value; without it a case
        // expecting an empty code would pass when the row does not exist.
        const QVariant v = scalar(QStringLiteral("SELECT %1 FROM tbl_Customer WHERE Cust_Family = ?").arg(f.at(1)),
                                  {NormalizePersianText(f.at(0))}, QStringLiteral("(no such customer)")).value();
        // The expected text is normalised like the stored one, so the cases can be written in
        // ordinary Persian letters.
        QCOMPARE(v.toString(), NormalizePersianText(f.at(2)));
    }
    // Nothing above the header nor the header itself became a customer.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Family IN (?, ?)"),
                   {NormalizePersianText(BdTexts::IColFamilyCompany), NormalizePersianText(QStringLiteral("لیست مشتریان دفتر - ۱۴۰۳"))}),
             0);
}

void TstImportWorkbook::sheetBreakingOffUndoesTheRun()
{
    TestDb db;
    ExcelReader reader;
    // The file opens without complaint; the damage shows itself only while the rows are read.
    QVERIFY2(reader.open(Dir + QStringLiteral("/broken.xlsx")), qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    const ImportReport r = CustomerImport::run(src);
    QVERIFY(r.failed);
    QVERIFY(!r.error.isEmpty());
    // Rows read before the break must not be reported as copied, and neither they nor their
    // accounts may stay in the database.
    QCOMPARE(r.copied, 0);
    QCOMPARE(customers(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")), 0);
}

void TstImportWorkbook::damagedFileDoesNotOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.xls"));
    QFile in(Dir + QStringLiteral("/customers.xls"));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Keeps the first 700 bytes, so the file starts like a real workbook and then ends.
    out.write(in.read(700));
    // Puts the bytes on disk before the reader opens the file.
    out.close();
    ExcelReader reader;
    // The damage may show on opening or only when the rows are counted, where a negative count
    // means failure. Either way the reader must have a message to show.
    QVERIFY(!reader.open(path) || reader.rowCount(reader.sheetNames().value(0)) < 0);
    QVERIFY(!reader.errorMessage().isEmpty());
}

QTEST_GUILESS_MAIN(TstImportWorkbook)
#include "tst_importworkbook.moc"
