// The data file as a file: one file under every name it can be given, its header read without
// SQLite, and technical failures said in Persian.
#include "common/database.h"
#include "common/datafile.h"
#include "schema/schemabuilder.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <unistd.h>

// Two of the three test groups work on a real database that TestDb creates in a folder of its own,
// and skip themselves when TestDb::onServer() holds. The third only feeds error texts to
// DataFile::reasonText. Table-driven tests run once per row, so each name is checked against a
// freshly built folder of links.
class TstDataFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each row, also when a check failed or skipped halfway, so no
    // connection stays open into the next row.
    void cleanup() { Db::closeAll(); }

    // Every way of naming the data file or its journals is recognised; a file beside them is not.
    void namesOfTheDataFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("live");
        QTest::newRow("its own path") << "mData" << true;
        QTest::newRow("another spelling") << "./sub/../mData" << true;
        QTest::newRow("a symbolic link") << "link" << true;
        QTest::newRow("a hard link") << "hard" << true;
        QTest::newRow("a link in another folder") << "sub/link" << true;
        QTest::newRow("its write-ahead journal") << "mData-wal" << true;
        QTest::newRow("its rollback journal, not there") << "mData-journal" << true;
        QTest::newRow("a journal through the link's folder") << "sub/../mData-shm" << true;
        // The link's target need not exist, so resolving it with a canonical path, which Qt
        // returns empty for missing files, would not be enough.
        QTest::newRow("a dangling link to its journal") << "journal-link" << true;
        QTest::newRow("a backup beside it") << "KR backup" << false;
        QTest::newRow("a name that starts alike") << "mData2" << false;
        // SQLite names its journals after the resolved database path, so a database opened through
        // "link" still uses "mData-wal".
        QTest::newRow("a link's own journal name") << "link-wal" << false;
    }
    void namesOfTheDataFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, live);
        if (TestDb::onServer())
            QSKIP("about the data file itself");
        TestDb db;
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('x')")));
        const QDir dir(db.dir());
        // Rows such as "./sub/../mData" pass through this folder, and the system resolves such a
        // path only if the folder exists.
        QVERIFY(dir.mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(db.path(), dir.filePath(QStringLiteral("link"))));
        QVERIFY(QFile::link(db.path(), dir.filePath(QStringLiteral("sub/link"))));
        QVERIFY(QFile::link(db.path() + QStringLiteral("-journal"), dir.filePath(QStringLiteral("journal-link"))));
        // QFile::link makes symbolic links on Unix, hence the POSIX call. A hard link resolves to
        // its own path, so only the file's identity, not its name, ties it to mData.
        QCOMPARE(::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard"))).constData()), 0);
        QFile backup(dir.filePath(QStringLiteral("KR backup")));
        QVERIFY(backup.open(QIODevice::WriteOnly));
        backup.close();
        QCOMPARE(DataFile::isLive(dir.filePath(name)), live);
        QCOMPARE(DataFile::isFileOrJournalOf(dir.filePath(name), db.path()), live);
        Db::closeAll();
        // The file and its links are still on disk here, so the answer has to depend on what is
        // open.
        QVERIFY(!DataFile::isLive(dir.filePath(name))); // nothing is open any more
    }

    // What the header says of a file, read straight from the file (never from the live one).
    void header()
    {
        if (TestDb::onServer())
            QSKIP("about the data file itself");
        TestDb db;
        const QString copy = QDir(db.dir()).filePath(QStringLiteral("copy"));
        // The copy is a complete database that no connection holds open, so its header may be read
        // and its length changed.
        QVERIFY(execSql(QStringLiteral("VACUUM INTO ?"), {copy}));
        DataFile::Header h = DataFile::readHeader(copy);
        QVERIFY(h.readable && h.database && !h.cutShort && !h.walMode);
        QCOMPARE(h.pageSize, 4096);
        QCOMPARE(h.userVersion, SchemaBuilder::currentVersion());
        QFile f(copy);
        // Exactly one page goes, so the length is still a multiple of 4096 and only the page count
        // in the header can show the loss.
        QVERIFY(f.resize(f.size() - 4096));
        QVERIFY(DataFile::readHeader(copy).cutShort);
        // Now the length is no longer a whole number of pages: 4097 bytes are missing in all.
        QVERIFY(f.resize(f.size() - 1));
        QVERIFY(DataFile::readHeader(copy).cutShort);
        // On POSIX, closing any descriptor of a file drops the process's fcntl locks on it,
        // including those SQLite holds.
        QVERIFY(!DataFile::readHeader(db.path()).readable); // the live file is not opened
        QVERIFY(!DataFile::readHeader(QDir(db.dir()).filePath(QStringLiteral("none"))).readable);
    }

    // Failures in Persian: the condition named, never SQLite's or the system's English text.
    void reasons_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("named");
        // Qt joins the database's message and the driver's own, so the condition has to be found
        // inside a longer text.
        QTest::newRow("SQLite, disk full") << "database or disk is full Unable to fetch row" << "دیسک پر است";
        QTest::newRow("system, disk full") << "No space left on device" << "دیسک پر است";
        QTest::newRow("read-only database") << "attempt to write a readonly database" << "فقط خواندنی";
        QTest::newRow("read-only file system") << "Read-only file system" << "فقط خواندنی";
        QTest::newRow("permission") << "Permission denied" << "اجازه دسترسی";
        QTest::newRow("disk error") << "disk I/O error Unable to fetch row" << "خواندن یا نوشتن دیسک";
        QTest::newRow("damaged") << "database disk image is malformed" << "آسیب دیده";
        QTest::newRow("not a database") << "file is not a database" << "بانک اطلاعاتی نیست";
        QTest::newRow("locked") << "database is locked" << "قفل";
        QTest::newRow("cannot open") << "unable to open database file" << "پیدا نشد یا باز نشد";
        // Unknown text gets a general sentence, and the original must not be quoted in it, since
        // the Latin-letter check covers this row too.
        QTest::newRow("anything else") << "there is already a table named x" << "پیش بینی نشده";
        QTest::newRow("already Persian") << "فایل خالی است." << "فایل خالی است.";
    }
    void reasons()
    {
        QFETCH(QString, detail);
        QFETCH(QString, named);
        const QString text = DataFile::reasonText(detail);
        QVERIFY2(text.contains(named), qPrintable(text));
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        QVERIFY2(!text.contains(latin), qPrintable(text));
        // No detail gives no sentence, rather than the general one for unknown failures.
        QCOMPARE(DataFile::reasonText(QString()), QString());
        // The overload for errno values must reach the same wording as the texts.
        QVERIFY(DataFile::reasonText(ENOSPC).contains(QStringLiteral("دیسک پر است")));
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstDataFile)
#include "tst_datafile.moc"
