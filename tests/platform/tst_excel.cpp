// Excel export and import: what the export writes reads back as the same cells; the legacy .xls
// fixture reads by position; damaged and foreign files give a clear error and nothing else.
#include "common/database.h"
#include "platform/output/excelexport.h"
#include "platform/output/excelreader.h"
#include "platform/sqllistmodel.h"
#include "fixturesql.h"
#include "testdb.h"
#include "zipentry.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <zip.h>

namespace {

using Entries = ZipParts::Entries;

// Reads the raw parts of the package, so a check can look at the XML itself as well as at what
// ExcelReader makes of it.
Entries zipEntries(const QString &zipPath) { return ZipParts::entries(zipPath); }
QByteArray zipEntry(const QString &zipPath, const QString &name) { return ZipParts::entry(zipPath, name); }

// Packs the entries in the order given. After the first failure `ok` short-circuits every later
// zip call, yet the loop still ends at zipClose, so the handle is released on both paths.
bool writeZip(const QString &path, const Entries &entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const auto &e : entries) {
        // Held in a local because constData() points into it and must stay valid during the call
        // below.
        const QByteArray name = e.first.toUtf8();
        ok = ok && zipOpenNewFileInZip64(zf, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.second.constData(), unsigned(e.second.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose stands on the left of && so that it runs even when `ok` is already false; swapped
    // round, a failed entry would leave the archive open.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Pairs each row with the index the reader reports, which lets callers see gaps left by blank
// rows. Rows gathered before a failure are still returned, so a caller that cares must pass `ok`.
QList<QPair<int, QVariantList>> readAll(ExcelReader &r, const QString &sheet, bool *ok = nullptr)
{
    QList<QPair<int, QVariantList>> rows;
    const bool done = r.forEachRow(sheet, [&](int row, const QVariantList &cells) {
        rows.append({row, cells});
        return true;
    });
    if (ok)
        *ok = done;
    return rows;
}

const QString Dir = QStringLiteral(AGENCY_TEST_DATA);

} // namespace

// Each private slot is run by Qt Test as a test of its own, and a slot ending in _data supplies
// the rows for the one it is named after. A failing QVERIFY or QCOMPARE returns from the slot at
// once, which matters wherever something has to be restored.
class TestExcel : public QObject
{
    Q_OBJECT
private slots:
    void exportReadsBackAsTheSameCells()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xlsx"));
        const QList<ListColumn> cols = {
            ListColumn::text(QStringLiteral("name"), QStringLiteral("نام و نام خانوادگی")),
            ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ")),
            ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسید")),
            ListColumn::integer(QStringLiteral("no"), QStringLiteral("شماره")),
            [] { ListColumn c = ListColumn::text(QStringLiteral("rate"), QStringLiteral("نرخ")); c.format = CellFormat::Decimal; return c; }(),
        };
        // The names use Arabic yeh and kaf and must come back with the same code points. The third
        // row is empty in every column, its date being the all-zero one, and the large amount
        // needs more than 32 bits.
        const QList<QVariantList> rows = {
            {QStringLiteral("علي رضايي"), qlonglong(12500000), QStringLiteral("1403/05/12"), 7, 2.5},
            {QStringLiteral("شركت ساختماني «آتيه» - ABC-123"), qlonglong(-300), QStringLiteral("1399/12/30"), 0, 10.75},
            {QString(), QVariant(), QStringLiteral("0000/00/00"), QVariant(), QVariant()},
            {QStringLiteral("پژمان چگيني"), qlonglong(999999999999), QStringLiteral("1404/01/01"), 123456, 0.0},
        };
        ExcelExport x(path);
        QVERIFY(x.begin(cols, QStringLiteral("دریافتها")));
        for (const QVariantList &r : rows)
            QVERIFY(x.addRow(r));
        QVERIFY2(x.finish(), qPrintable(x.errorString()));
        // The count takes in the empty row but not the titles: four addRow calls give 4.
        QCOMPARE(x.rowsWritten(), 4);

        ExcelReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorDetail()));
        QCOMPARE(reader.sheetNames(), QStringList{QStringLiteral("دریافتها")});
        bool ok = false;
        const auto back = readAll(reader, QStringLiteral("دریافتها"), &ok);
        QVERIFY(ok);
        QCOMPARE(back.size(), 4); // the titles and three rows: the empty row holds no value
        QCOMPARE(back.at(0).first, 0);
        for (int c = 0; c < cols.size(); ++c)
            QCOMPARE(back.at(0).second.value(c).toString(), cols.at(c).caption);
        QCOMPARE(back.at(1).second, (QVariantList{QStringLiteral("علي رضايي"), qlonglong(12500000),
                                                  QStringLiteral("1403/05/12"), qlonglong(7), 2.5}));
        QCOMPARE(back.at(2).second, (QVariantList{QStringLiteral("شركت ساختماني «آتيه» - ABC-123"), qlonglong(-300),
                                                  QStringLiteral("1399/12/30"), qlonglong(0), 10.75}));
        // Index 4, not 3: titles at 0, data at 1 and 2, the empty row keeps index 3 without being
        // reported, and the last row follows it.
        QCOMPARE(back.at(3).first, 4);
        // The rate went in as 0.0 and is expected as the whole number 0, while 2.5 and 10.75 above
        // keep their fractions.
        QCOMPARE(back.at(3).second, (QVariantList{QStringLiteral("پژمان چگيني"), qlonglong(999999999999),
                                                  QStringLiteral("1404/01/01"), qlonglong(123456), qlonglong(0)}));

        // A right-to-left sheet; amounts as numbers with the thousands format, dates as text.
        const QByteArray sheet = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        // Reading the cells back would not show direction or number format, so these checks search
        // the XML directly.
        QVERIFY(sheet.contains("rightToLeft=\"1\""));
        QVERIFY(zipEntry(path, QStringLiteral("xl/styles.xml")).contains("#,##0"));
        QVERIFY(sheet.contains("<v>12500000</v>"));
    }

    void exportOfAListTakesEveryRowAndItsExportColumns()
    {
        // Declared before the model, so it is destroyed after it.
        TestDb db;
        QVERIFY(fixture(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, code TEXT)")));
        {
            Transaction tr;
            // Every value follows from i, which makes the expected rows easy to work out: i = 500
            // gives amount 500000 and code C500.
            for (int i = 1; i <= 1000; ++i)
                QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, code) VALUES (?, ?, ?)"),
                                {QStringLiteral("مشتري %1").arg(i), i * 1000, QStringLiteral("C%1").arg(i)}));
            QVERIFY(tr.commit());
        }
        ListColumn hiddenCode = ListColumn::text(QStringLiteral("code"), QStringLiteral("کد"));
        hiddenCode.visible = false; // hidden in the grid, still exported
        SqlListModel model;
        model.setQuery(QStringLiteral("SELECT id, name, amount, code FROM t"),
                       {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ")), hiddenCode});
        // Drops two of the 1000 rows: i = 1, whose amount of 1000 is not above 1000, and the one
        // named with 500. That leaves 998.
        model.setFilter({QStringLiteral("amount > ? AND name <> ?"), {qlonglong(1000), QStringLiteral("مشتري 500")}});
        // Column 2 counts from zero over the SELECT, so it is the amount; descending order puts
        // customer 1000 first and customer 2 last.
        model.setDefaultOrder(2, Qt::DescendingOrder);
        // Far smaller than the 998 matching rows, so an export limited to the rows already loaded
        // would stop at 50 and fail the count below.
        model.setBatchSize(50);
        QVERIFY(model.refresh());
        QCOMPARE(model.rowCount(), 50);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xlsx"));
        QString error;
        qint64 written = 0;
        QVERIFY2(ExcelExport::writeList(path, model, &error, &written), qPrintable(error));
        QCOMPARE(written, 998);
        QCOMPARE(model.rowCount(), 50); // the export read the list afresh

        ExcelReader reader;
        QVERIFY(reader.open(path));
        const auto rows = readAll(reader, reader.sheetNames().value(0));
        // The 998 data rows and the title row.
        QCOMPARE(rows.size(), 999);
        // The id column, made with ListColumn::hidden, is absent, while the code column, only
        // switched to not visible, is there.
        QCOMPARE(rows.at(0).second, (QVariantList{QStringLiteral("نام"), QStringLiteral("مبلغ"), QStringLiteral("کد")}));
        QCOMPARE(rows.at(1).second, (QVariantList{QStringLiteral("مشتري 1000"), qlonglong(1000000), QStringLiteral("C1000")}));
        QCOMPARE(rows.last().second, (QVariantList{QStringLiteral("مشتري 2"), qlonglong(2000), QStringLiteral("C2")}));
        QVERIFY(ZipParts::firstSheetRightToLeft(path));

        // Left to right when asked: the same cells, the sheet no longer mirrored.
        const QString ltr = dir.filePath(QStringLiteral("ltr.xlsx"));
        QVERIFY2(ExcelExport::writeList(ltr, model, &error, &written, QString(), true), qPrintable(error));
        QVERIFY(!ZipParts::firstSheetRightToLeft(ltr));
        ExcelReader again;
        QVERIFY(again.open(ltr));
        // Compares row indexes as well as values, so the direction may change nothing but the
        // sheet's view.
        QCOMPARE(readAll(again, again.sheetNames().value(0)), rows);
    }

    void failedExportLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.xlsx"));
        {
            // The inner block closes the file, so its content is on disk before the export starts.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("previous content");
        }
        {
            // The block makes the destructor run here, before the checks, since abandoning the
            // export is what is under test.
            ExcelExport x(path);
            QVERIFY(x.begin({ListColumn::text(QStringLiteral("a"), QStringLiteral("a"))}));
            QVERIFY(x.addRow({QStringLiteral("x")}));
            // abandoned without finish(): as when a read of the list fails half way
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous content"));
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // make the count 2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // An .xls ending is replaced, and a name without an ending gets one added.
        QCOMPARE(ExcelExport::withExtension(QStringLiteral("/a/b.xls")), QStringLiteral("/a/b.xlsx"));
        QCOMPARE(ExcelExport::withExtension(QStringLiteral("/a/b")), QStringLiteral("/a/b.xlsx"));
        // The folder does not exist, and the failure has to show at begin(), before any row is
        // handed over.
        ExcelExport bad(dir.filePath(QStringLiteral("missing/x.xlsx")));
        QVERIFY(!bad.begin({ListColumn::text(QStringLiteral("a"), QStringLiteral("a"))}));
    }

    // A saved export is a file like any other the user saves: a new one gets what the umask leaves
    // of read and write for everyone, one written over an existing file keeps that file's mode.
    void exportFileModeFollowsTheUmask_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // mode of a file already there, 0 for none
        QTest::addColumn<int>("mode");
        // A new file gets 0666 with the umask bits removed: 022 gives 0644, 002 gives 0664 and 077
        // gives 0600.
        QTest::newRow("usual umask") << 022 << 0 << 0644;
        QTest::newRow("group may write") << 002 << 0 << 0664;
        QTest::newRow("private umask") << 077 << 0 << 0600;
        // Here the umask would give a new file 0600, so 0644 can only come from the file being
        // replaced. The next row does the same with 0660, where a new file would get 0644.
        QTest::newRow("over a shared file") << 077 << 0644 << 0644;
        QTest::newRow("over a group file") << 022 << 0660 << 0660;
    }

    void exportFileModeFollowsTheUmask()
    {
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.xlsx"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // The mode is set by chmod because the one given at creation is cut by the umask of
            // the test process.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existing)) == 0);
        }
        // The umask belongs to the whole process, and the local variable of the same name makes
        // the :: necessary. No QVERIFY may stand between this line and the restoring call: its
        // early return would leave the changed mask to the tests that follow. Hence the result is
        // kept in `ok` and checked afterwards.
        const mode_t before = ::umask(mode_t(umask));
        bool ok = false;
        {
            // The export is destroyed inside the block, while the test's umask still holds.
            ExcelExport x(path);
            ok = x.begin({ListColumn::text(QStringLiteral("a"), QStringLiteral("a"))}) &&
                 x.addRow({QStringLiteral("x")}) && x.finish();
        }
        ::umask(before);
        QVERIFY(ok);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // 0777 strips the file type bits from st_mode and leaves the permissions to compare.
        QCOMPARE(int(st.st_mode & 0777), mode);
        ExcelReader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void legacyWorkbookReadsByPosition()
    {
        ExcelReader reader;
        QVERIFY2(reader.open(Dir + QStringLiteral("/sample.xls")), qPrintable(reader.errorDetail()));
        QCOMPARE(reader.sheetNames(), (QStringList{QStringLiteral("مشتریان"), QStringLiteral("Sheet2")}));
        bool ok = false;
        const auto rows = readAll(reader, QStringLiteral("مشتریان"), &ok);
        QVERIFY(ok);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).second.value(1).toString(), QStringLiteral("نام خانوادگی"));
        // The code with leading zeros stays text, as a number would lose them; whole numbers
        // arrive as integers, 2.5 as a double and the date cell as a QDate.
        QCOMPARE(rows.at(1).second, (QVariantList{qlonglong(1), QStringLiteral("رضایی"), QStringLiteral("علی"),
                                                  QStringLiteral("0012345678"), qlonglong(12500000), 2.5,
                                                  QDate(2024, 8, 2)}));
        // An empty cell is an invalid value at its position; a row ends at its last value.
        QCOMPARE(rows.at(2).second.size(), 6);
        QVERIFY(!rows.at(2).second.at(2).isValid());
        QCOMPARE(rows.at(2).second.at(5), QVariant(10.75));
        // The blank row is skipped; positions stay those of the sheet.
        QCOMPARE(rows.at(3).first, 4);
        QCOMPARE(rows.at(3).second.value(2).toString(), QStringLiteral("Atieh Co."));
        QCOMPARE(rows.at(3).second.value(4), QVariant(qlonglong(-300)));
        QCOMPARE(reader.rowCount(QStringLiteral("Sheet2")), 1);
    }

    void badFiles_data()
    {
        // The error travels as an int, and badFiles() casts reader.error() the same way. `opens`
        // separates failures found by open() from those that appear only when rows are read.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("opens");
        QTest::newRow("missing file") << "missing" << int(ExcelReader::Error::NotFound) << false;
        QTest::newRow("empty file") << "empty" << int(ExcelReader::Error::NotExcel) << false;
        QTest::newRow("text named .xlsx") << "text" << int(ExcelReader::Error::NotExcel) << false;
        QTest::newRow("zip without a workbook") << "zip" << int(ExcelReader::Error::NotExcel) << false;
        // Half a package still begins like a zip file, so it counts as a damaged workbook and not
        // as a foreign file.
        QTest::newRow("truncated .xlsx") << "cut-xlsx" << int(ExcelReader::Error::Damaged) << false;
        QTest::newRow("truncated .xls") << "cut-xls" << int(ExcelReader::Error::Damaged) << false;
        QTest::newRow("damaged sheet") << "bad-sheet" << int(ExcelReader::Error::Damaged) << true;
        QTest::newRow("sheet that does not exist") << "no-sheet" << int(ExcelReader::Error::NoSuchSheet) << true;
    }

    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("file.xlsx"));
        QString sheet = QStringLiteral("Sheet1");
        // Captures `path` by reference, so a case that changes the path first writes to the new
        // one. A QVERIFY failing in here returns from the lambda only; the test is marked as
        // failed but goes on.
        auto write = [&](const QByteArray &data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        if (kind == QLatin1String("missing")) {
            path = dir.filePath(QStringLiteral("nothing.xlsx"));
        } else if (kind == QLatin1String("empty")) {
            write(QByteArray());
        } else if (kind == QLatin1String("text")) {
            write("name,amount\nعلی,100\n");
        } else if (kind == QLatin1String("zip")) {
            QVERIFY(writeZip(path, {{QStringLiteral("readme.txt"), "not a workbook"}}));
        } else if (kind == QLatin1String("cut-xlsx") || kind == QLatin1String("no-sheet") || kind == QLatin1String("bad-sheet")) {
            // Three cases start from one valid workbook of 200 data rows and then spoil the file
            // or ask for the wrong sheet. finish() has to come first, as the file is edited in
            // place afterwards.
            ExcelExport x(path);
            QVERIFY(x.begin({ListColumn::text(QStringLiteral("a"), QStringLiteral("عنوان"))}, sheet));
            for (int i = 0; i < 200; ++i)
                QVERIFY(x.addRow({QStringLiteral("ردیف %1").arg(i)}));
            QVERIFY(x.finish());
            if (kind == QLatin1String("cut-xlsx")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // A zip file keeps its directory at the end, so cutting off the second half
                // removes it.
                QVERIFY(f.resize(f.size() / 2));
            } else if (kind == QLatin1String("no-sheet")) {
                sheet = QStringLiteral("برگه دیگر");
            } else {
                // The same package with a sheet that stops in the middle of a row.
                Entries entries = zipEntries(path);
                QVERIFY(!entries.isEmpty());
                // Row numbers in the XML start at 1 and the titles take row 1, so r="50" is the
                // data row with i = 48. Keeping 30 bytes from the start of its tag leaves rows 1
                // to 49 whole and row 50 unfinished.
                for (auto &e : entries)
                    if (e.first.endsWith(QLatin1String("sheet1.xml")))
                        e.second = e.second.left(e.second.indexOf("<row r=\"50\"") + 30);
                // The entries are already in memory, so the original can go and the package be
                // written anew under the same name.
                QVERIFY(QFile::remove(path));
                QVERIFY(writeZip(path, entries));
            }
        } else if (kind == QLatin1String("cut-xls")) {
            // Set before write() is called, so the data lands under the .xls name.
            path = dir.filePath(QStringLiteral("file.xls"));
            QFile src(Dir + QStringLiteral("/sample.xls"));
            QVERIFY(src.open(QIODevice::ReadOnly));
            // The first 1500 bytes keep the 512-byte header that marks the format, but not the
            // rest of the workbook.
            write(src.read(1500));
        }

        ExcelReader reader;
        int calls = 0;
        const bool opened = reader.open(path);
        QCOMPARE(opened, opens);
        if (opened) {
            // Must return false in both cases that open: the missing sheet gives no row at all,
            // the damaged one may give some before it fails.
            QVERIFY(!reader.forEachRow(sheet, [&](int, const QVariantList &) {
                ++calls;
                return true;
            }));
        }
        // Read after forEachRow, so for files that open it is the error of the reading step that
        // counts.
        QCOMPARE(int(reader.error()), error);
        QVERIFY(!reader.errorMessage().isEmpty());
        QVERIFY(!reader.errorDetail().isEmpty());
        // At most the 49 whole rows, titles included, can arrive before the cut. In every other
        // case the callback must not run even once.
        if (kind == QLatin1String("bad-sheet"))
            QVERIFY(calls < 50); // the rows before the damage, nothing after it
        else
            QCOMPARE(calls, 0);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestExcel)
#include "tst_excel.moc"
