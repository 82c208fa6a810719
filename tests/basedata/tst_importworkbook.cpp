// The customer import from real workbook files: a legacy .xls with numbers, dates and Persian digits
// in its cells, a few hundred rows written as .xlsx, and damaged files that must leave the database
// as it was.
#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/customerimport.h"
#include "basedata/excelsheetsource.h"
#include "common/textutil.h"
#include "memorysheet.h"
#include "partyfixtures.h"
#include "platform/excelexport.h"
#include "platform/excelreader.h"
#include "testdb.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

using namespace fx;

namespace {
const QString Dir = QStringLiteral(AGENCY_TEST_DATA);

int customers() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")); }

Customer byFamily(const QString &family)
{
    const int id = scalar(QStringLiteral("SELECT idCust FROM tbl_Customer WHERE Cust_Family = ?"), {NormalizePersianText(family)}, -1).toInt();
    return Customers::load(id).value_or(Customer());
}
} // namespace

class TstImportWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void cellTexts_data();
    void cellTexts();
    void legacyWorkbook();
    void severalHundredRowsFromXlsx();
    void sheetBreakingOffUndoesTheRun();
    void damagedFileDoesNotOpen();
};

void TstImportWorkbook::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QVariant() << 1 << "";
    QTest::newRow("text kept") << QVariant(QStringLiteral(" a ")) << 1 << " a ";
    QTest::newRow("whole number") << QVariant(qlonglong(4567)) << 4 << "4567";
    QTest::newRow("whole double") << QVariant(4567.0) << 4 << "4567";
    QTest::newRow("fraction") << QVariant(2.5) << 9 << "2.5";
    QTest::newRow("mobile lost its zero") << QVariant(qlonglong(9121234567)) << 6 << "09121234567";
    QTest::newRow("second mobile as double") << QVariant(9350000000.0) << 7 << "09350000000";
    QTest::newRow("telephone not touched") << QVariant(qlonglong(9121234567)) << 9 << "9121234567";
    QTest::newRow("national code lost zeros") << QVariant(qlonglong(12345678)) << 3 << "0012345678";
    QTest::newRow("national id of 11 digits") << QVariant(qlonglong(10101234567)) << 3 << "10101234567";
    QTest::newRow("date cell") << QVariant(QDate(1991, 8, 3)) << 5 << "1370/05/12";
    QTest::newRow("date-time cell") << QVariant(QDateTime(QDate(2024, 3, 20), QTime(10, 0))) << 5 << "1403/01/01";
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
    QCOMPARE(CustomerImport::dataRowCount(src), 5);
    const ImportReport r = CustomerImport::run(src);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.copied, 3);
    QCOMPARE(r.skippedNoFamily, 1);
    QCOMPARE(r.skippedMeliCode, 1);
    QCOMPARE(customers(), 3);

    const Customer first = byFamily(QStringLiteral("رضایی"));
    QCOMPARE(first.meliCode, QStringLiteral("0012345678"));
    QCOMPARE(first.mobile1, QStringLiteral("09121234567"));
    QCOMPARE(first.birthDate, QStringLiteral("1370/05/12"));
    QCOMPARE(first.compCode, QStringLiteral("C-1"));
    const Customer second = byFamily(QStringLiteral("O'Neil"));
    QCOMPARE(second.meliCode, QStringLiteral("0098765432"));
    QCOMPARE(second.birthDate, QStringLiteral("1365/04/12"));
    QCOMPARE(second.mobile1, QStringLiteral("09351112233"));
    QCOMPARE(second.mobile2, QStringLiteral("09350000000"));
    const Customer fifth = byFamily(QStringLiteral("Shirazi"));
    QCOMPARE(fifth.compCode, QStringLiteral("4567"));
    QCOMPARE(fifth.birthDate, BdText::NoDate);
}

void TstImportWorkbook::severalHundredRowsFromXlsx()
{
    TestDb db;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("customers.xlsx"));
    MemorySheet sheet;
    sheet.rows << MemorySheet::header();
    for (int i = 1; i <= 400; ++i) {
        QStringList row = MemorySheet::row(i, QStringLiteral("خانواده %1").arg(i), QString::number(2000000000 + i / 2 * 2),
                                           QStringLiteral("C%1").arg(i));
        // Two rows in a row share a national code; every sixtieth has no family.
        if (i % 60 == 0)
            row[1].clear();
        if (i % 9 == 0)
            row[5] = QStringLiteral("1399/12/31");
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
        for (int i = 1; i < sheet.rows.size(); ++i) {
            QVariantList cells;
            for (const QString &c : sheet.rows.at(i))
                cells << c;
            QVERIFY(out.addRow(cells));
        }
        QVERIFY2(out.finish(), qPrintable(out.errorString()));
    }
    // The same rows from memory into a second database give the counts to expect.
    ImportReport expected;
    {
        TestDb other;
        expected = CustomerImport::run(sheet);
    }
    QVERIFY(Db::openDatabase(db.path()) == Db::OpenResult::Ok);

    ExcelReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    const ImportReport r = CustomerImport::run(src);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QVERIFY(r.copied > 150 && r.skippedMeliCode > 150 && r.skippedNoFamily > 0);
    QCOMPARE(r.copied, expected.copied);
    QCOMPARE(r.skippedMeliCode, expected.skippedMeliCode);
    QCOMPARE(r.skippedNoFamily, expected.skippedNoFamily);
    QCOMPARE(customers(), r.copied);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_BD = '1399/12/31'")), 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer WHERE Cust_Family LIKE 'D''Artagnan%'")) > 0);
}

void TstImportWorkbook::sheetBreakingOffUndoesTheRun()
{
    TestDb db;
    ExcelReader reader;
    QVERIFY2(reader.open(Dir + QStringLiteral("/broken.xlsx")), qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    const ImportReport r = CustomerImport::run(src);
    QVERIFY(r.failed);
    QVERIFY(!r.error.isEmpty());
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
    out.write(in.read(700));
    out.close();
    ExcelReader reader;
    QVERIFY(!reader.open(path) || reader.rowCount(reader.sheetNames().value(0)) < 0);
    QVERIFY(!reader.errorMessage().isEmpty());
}

QTEST_GUILESS_MAIN(TstImportWorkbook)
#include "tst_importworkbook.moc"
