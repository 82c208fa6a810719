// Backup and restore: names, the no-overwrite copy, the round trip, and every refused or stopped
// restore leaving the data as it was.
#include "common/database.h"
#include "common/datafile.h"
#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "common/globals.h"
#include "platform/sqllistmodel.h"
#include "schema/schemabuilder.h"
#include "filesizelimit.h"
#include "testdb.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Number of company rows as the program's own connection sees them.
int companies() { return scalar(QStringLiteral("SELECT count(*) FROM tbl_Company")).value().toInt(); }

// Adds n companies named prefix + 0 up to prefix + (n - 1), in one transaction so that large
// numbers do not cost a commit for each row. The prefix tells later which step of a test a row
// came from.
void addCompanies(const QString &prefix, int n)
{
    Transaction t;
    for (int i = 0; i < n; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"),
                        {prefix + QString::number(i)}));
    QVERIFY(t.commit());
}

// The names in the order they were added, used as a picture of the data before and after a
// restore. A failed query gives an empty list, the same as an empty table.
QStringList companyNames()
{
    QStringList out;
    SqlQuery q(QStringLiteral("SELECT Company_Name FROM tbl_Company ORDER BY idCom"));
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

// Runs statements on a file through a connection of its own (fixtures only).
void onFile(const QString &path, const QStringList &statements)
{
    // A connection apart from the program's own, so that settings such as foreign_keys or
    // writable_schema, which last only as long as a connection, do not reach it.
    const QString name = QStringLiteral("fixture");
    {
        // The block ends the lives of db and of the query before removeDatabase is called; Qt
        // warns that the connection is still in use if one of them is left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // SQLite knows an added collation only on the connection where it was registered, and
        // statements on tables or indexes that use it fail elsewhere.
        QVERIFY(Db::registerPersianCollation(db));
        QSqlQuery q(db);
        for (const QString &s : statements)
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Replaces what the file held before. The file is closed when f goes out of scope, so the bytes
// can be read back as soon as this returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as a file with nothing in it.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data file and its journal, as bytes on disk.
QByteArray liveChecksum()
{
    // In write-ahead mode new commits go to the -wal file first, so the data file alone could look
    // unchanged after a write. A missing journal adds nothing to the sum.
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(fileBytes(Db::filePath()));
    h.addData(fileBytes(Db::filePath() + QStringLiteral("-wal")));
    return h.result();
}

// The nine permission bits only, without the file type: 0640 means the owner reads and writes and
// the group reads. A file that cannot be looked up gives 0, which no expected mode equals.
uint modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? uint(st.st_mode & 0777) : 0u;
}

} // namespace

// Every test works on a TestDb and on temporary folders of its own. Most follow one pattern: fill
// the data, make a backup, change the data, restore, then compare rows or bytes with what was
// noted before. The tests on the data file are skipped when the data is on a server.
class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row; one test changes Vars() directly, so the global
    // values have to be set up anew.
    void init() { ResetVars(); InitGlobals(); }

    void names_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("mark");
        // The clock has twelve hours and the mark tells the halves apart: 15:04:05 becomes
        // 03-04-05 in the afternoon. Hour 0 and hour 12 are both written as 12, the first as
        // morning and the second as afternoon.
        QTest::newRow("morning") << QTime(10, 25, 33) << "10-25-33" << AdminTexts::Morning;
        QTest::newRow("afternoon") << QTime(15, 4, 5) << "03-04-05" << AdminTexts::Afternoon;
        QTest::newRow("midnight") << QTime(0, 0, 9) << "12-00-09" << AdminTexts::Morning;
        QTest::newRow("noon") << QTime(12, 30, 0) << "12-30-00" << AdminTexts::Afternoon;
    }
    void names()
    {
        QFETCH(QTime, time);
        QFETCH(QString, clock);
        QFETCH(QString, mark);
        // The slashes of the date turn into hyphens, since a slash would split the name into
        // folders. Two spaces stand between date and time, one before the mark.
        const QString tail = QStringLiteral("1403-05-12  ") + clock + QLatin1Char(' ') + mark;
        QCOMPARE(BackupService::defaultBackupName(QStringLiteral("1403/05/12"), time), AdminTexts::BackupPrefix + tail);
        // The safety copy has the same date and time but no prefix, so the two kinds can be told
        // apart in one folder.
        QCOMPARE(BackupService::safetyCopyName(QStringLiteral("1403/05/12"), time), tail);
        // Windows does not accept a colon in a file name, which is why the time is written with
        // hyphens.
        QVERIFY(!BackupService::defaultBackupName(QStringLiteral("1403/05/12"), time).contains(QLatin1Char(':')));
    }

    void nameFromBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        // An empty result means that no usable name was typed. The untouched mask, a lone star and
        // spaces all give it, and makeBackup then answers NoName.
        QTest::newRow("mask") << "*." << "";
        QTest::newRow("star") << " * " << "";
        QTest::newRow("empty") << "   " << "";
        QTest::newRow("dot cut") << " KR 1403.bak " << "KR 1403";
        QTest::newRow("plain") << "KR 1403-05-12" << "KR 1403-05-12";
        // A text that begins with a dot has nothing before the cut, so it gives no name and cannot
        // lead out of the chosen folder.
        QTest::newRow("leaves folder") << "../mData" << "";
    }
    void nameFromBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QCOMPARE(BackupService::nameFromBox(box), name);
    }

    void listsFilesWithoutExtension()
    {
        QTemporaryDir dir;
        // Only two of these seven are backups. A dot anywhere in the name rules a file out, even
        // as its last letter in "old.", and so do the endings of SQLite's side files.
        for (const char *n : {"KR 1403-01-01", "mData", "mData-wal", "mData-shm", "notes.txt", ".hidden", "old."})
            writeFile(dir.filePath(QString::fromUtf8(n)), "x");
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        // The folder "sub" has no dot either, so it also has to be told apart from a file.
        QCOMPARE(BackupService::backupFiles(dir.path()), (QStringList{QStringLiteral("KR 1403-01-01"), QStringLiteral("mData")}));
        // A folder given with a slash at its end must not lead to two slashes in the path.
        QCOMPARE(BackupService::joinPath(dir.path() + QLatin1Char('/'), QStringLiteral("a")), dir.filePath(QStringLiteral("a")));
    }

    void backupIsACompleteCopyAndNeverOverwrites()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("c"), 50);
        QTemporaryDir target;
        // A list still reading on the program's connection does not stand in the way.
        QSqlQuery open(Db::connection());
        // The query is left in the middle of its result on purpose; one read to its end would no
        // longer hold the data open.
        QVERIFY(open.exec(QStringLiteral("SELECT * FROM tbl_Company")));
        QVERIFY(open.next());

        QList<int> steps;
        const BackupService::Result r =
            BackupService::makeBackup(target.path(), QStringLiteral("KR first"), [&](int p) { steps << p; });
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(r.message, AdminTexts::BackupDone);
        // Equal neighbours count as sorted, so a step may be reported twice but the gauge may not
        // go back.
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        QCOMPARE(steps.last(), 100);
        // A plain file, not one that needs a journal beside it.
        const DataFile::Header header = DataFile::readHeader(r.path);
        // In write-ahead mode the latest changes could sit in a second file, and a backup carried
        // away alone would then lack them.
        QVERIFY(header.database && !header.walMode && !header.cutShort);
        QCOMPARE(r.path, target.filePath(QStringLiteral("KR first")));
        QVERIFY(BackupService::checkBackupFile(r.path).ok());
        // Only the backup is left in the folder: no temporary or journal file.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KR first")});

        // The rows added next make a second backup differ from the first, so equal bytes
        // afterwards show that the file was not written again.
        const QByteArray before = fileBytes(r.path);
        addCompanies(QStringLiteral("later"), 3);
        const BackupService::Result again = BackupService::makeBackup(target.path(), QStringLiteral("KR first"));
        QCOMPARE(again.outcome, BackupService::Outcome::Exists);
        QVERIFY(!again.message.isEmpty());
        QCOMPARE(fileBytes(r.path), before);

        // The mask left in the box counts as no name, and nothing is written under it.
        QCOMPARE(BackupService::makeBackup(target.path(), QStringLiteral("*.")).outcome, BackupService::Outcome::NoName);
        // A folder that does not exist is refused and not created.
        QCOMPARE(BackupService::makeBackup(target.filePath(QStringLiteral("missing")), QStringLiteral("KR x")).outcome,
                 BackupService::Outcome::NoFolder);
        // A folder that cannot be written to (below a plain file): a failure with its message.
        writeFile(target.filePath(QStringLiteral("plain")), "x");
        // Calls the copying step directly. The parent of the target is a file and not a folder, so
        // creating the copy fails even for root, whom permissions alone would not stop.
        const BackupService::Result blocked =
            BackupService::writeVerifiedCopy(Db::filePath(), target.filePath(QStringLiteral("plain/sub/KR y")));
        QVERIFY(!blocked.ok());
        QVERIFY(!blocked.message.isEmpty());
    }

    // The long steps move the gauge as they go, through the check of every page above all, and
    // never back: a backup's copy and check, a restore's copy, check, safety copy and replacement.
    void longStepsMoveTheGauge()
    {
        // The skip comes before TestDb is made, so nothing is set up for a test that will not run.
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        // A small file would be checked in a few steps; this many long names give it enough pages
        // for the gauge to have something to show.
        addCompanies(QStringLiteral("شرکت بیمه شماره "), 30000);
        QTemporaryDir folder;
        // Counts the reports strictly between two values. For the steps 10, 15, 40 and 70 with the
        // bounds 10 and 70 the answer is 2, so the fixed marks at both ends do not help to pass.
        auto moved = [](const QList<int> &steps, int from, int to) {
            return int(std::count_if(steps.begin(), steps.end(), [&](int p) { return p > from && p < to; }));
        };
        QList<int> backup;
        const BackupService::Result b =
            BackupService::makeBackup(folder.path(), QStringLiteral("KR large"), [&](int p) { backup << p; });
        QVERIFY2(b.ok(), qPrintable(b.message));
        QVERIFY(std::is_sorted(backup.begin(), backup.end()));
        QCOMPARE(backup.last(), 100);
        // At least twenty reports must fall inside the stretch; a jump from 15 straight to 100
        // would be sorted and end at 100, yet count 0 here.
        QVERIFY2(moved(backup, 15, 100) >= 20, qPrintable(QString::number(moved(backup, 15, 100))));

        QList<int> restore;
        // The large backup just made is restored, so the same number of pages is copied and
        // checked again.
        const BackupService::Result r = BackupService::restore(b.path, folder.filePath(QStringLiteral("safety")),
                                                               [&](int p) { restore << p; });
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY(std::is_sorted(restore.begin(), restore.end()));
        QCOMPARE(restore.last(), 100);
        // From 10 to 70 the restore has to report along the way as well, not just on arriving at
        // the next mark.
        QVERIFY2(moved(restore, 10, 70) >= 20, qPrintable(QString::number(moved(restore, 10, 70))));
    }

    void restoreRoundTrip()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("kept"), 20);
        // Two settings are given values that differ from those written after the backup, to show
        // later that the settings came back along with the rows.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = 'at backup', nDayBefor_Check = 7")));
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR backup"));
        QVERIFY2(b.ok(), qPrintable(b.message));
        const QStringList atBackup = companyNames();

        // The pattern takes kept1 and kept10 to kept19, eleven of the twenty. With the five added
        // next, the data now both lacks rows of the backup and has rows the backup does not know.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Company WHERE Company_Name LIKE 'kept1%'")));
        addCompanies(QStringLiteral("after"), 5);
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = 'later', nDayBefor_Check = 1")));
        // The statement above changes only the table. The value in memory is set too, so that
        // finding "at backup" in it later proves that the restore read the settings again.
        Vars().OfficeTitle = QStringLiteral("later");
        const QStringList beforeRestore = companyNames();

        // Opening a database can already change its file, so the bytes are noted before the
        // restore touches it.
        const QByteArray chosen = fileBytes(b.path);
        QList<int> steps;
        const QString safety = folder.filePath(BackupService::safetyCopyName(QStringLiteral("1403/05/12"), QTime(9, 1, 2)));
        const BackupService::Result r =
            BackupService::restore(b.path, safety, [&](int p) { steps << p; });
        QVERIFY2(r.ok(), qPrintable(r.message + r.detail));
        QCOMPARE(r.message, AdminTexts::RestoreDone);
        QCOMPARE(companyNames(), atBackup);
        QCOMPARE(steps.last(), 100);
        // The run's office values and reminder windows follow the restored settings.
        QCOMPARE(Vars().OfficeTitle, QStringLiteral("at backup"));
        QCOMPARE(Vars().days.nDayBefor_Check, 7);
        QVERIFY(std::is_sorted(steps.begin(), steps.end()));
        const DataFile::Header header = DataFile::readHeader(safety);
        QVERIFY(header.database && !header.walMode && !header.cutShort);

        // The backup, read where it is, is left as it was, and only the safety copy is added beside it.
        QCOMPARE(fileBytes(b.path), chosen);
        // The names come sorted: the safety copy begins with the digits of the date and so stands
        // before the letter K. Hidden entries are listed too, which would show a journal or
        // temporary copy left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QFileInfo(safety).fileName(), QFileInfo(b.path).fileName()}));

        // The safety copy holds the data as it was just before the restore, and is itself a backup.
        QCOMPARE(r.path, safety);
        QVERIFY(BackupService::backupFiles(folder.path()).contains(QFileInfo(safety).fileName()));
        // Restoring the safety copy undoes the first restore: the eleven deleted names are gone
        // again and the five added ones are back. It needs a fresh name for its own safety copy,
        // because an existing file is refused.
        QVERIFY(BackupService::restore(safety, folder.filePath(QStringLiteral("second safety"))).ok());
        QCOMPARE(companyNames(), beforeRestore);

        // The program's own connection goes on working and writing.
        addCompanies(QStringLiteral("new"), 1);
        // The count grows by one from the data before the first restore, so the write went into
        // the restored file and not into one left behind.
        QCOMPARE(companies(), beforeRestore.size() + 1);
        QSqlQuery check(Db::connection());
        // SQLite answers with the single row "ok" when it finds no damage, and otherwise with a
        // list of what is wrong.
        QVERIFY(check.exec(QStringLiteral("PRAGMA quick_check")) && check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    }

    void restoreWhileAListIsOpen()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("old"), 300);
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR small"));
        QVERIFY(b.ok());
        // Ten old rows stay and 300 new ones follow, so the live data has 310 rows against 300 in
        // the backup. The two numbers show later which data was read.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Company WHERE idCom > 10")));
        addCompanies(QStringLiteral("tail"), 300);

        // A list in another tab, half read, on the program's connection.
        QSqlQuery list(Db::connection());
        // Without this Qt may keep the rows it has read in memory; forward-only reading gets each
        // row from the database when it is asked for.
        list.setForwardOnly(true);
        QVERIFY(list.exec(QStringLiteral("SELECT Company_Name FROM tbl_Company ORDER BY idCom")));
        QVERIFY(list.next());

        const BackupService::Result r = BackupService::restore(b.path, folder.filePath(QStringLiteral("safety")));
        QVERIFY2(r.ok(), qPrintable(r.message + r.detail));
        // The open list finishes reading what it started with; the next query sees the restored data.
        int rest = 1;
        while (list.next())
            ++rest;
        // 310 is the count from before the restore; 300 or a mixture would mean that the data
        // changed under the open query.
        QCOMPARE(rest, 310);
        // Lets go of the old result before the next query, which has to see the restored rows.
        list.finish();
        QCOMPARE(companies(), 300);
    }

    void restoreOfARawCopyTakesItsJournalAlong()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("journal"), 30);
        const QStringList atCopy = companyNames();
        QTemporaryDir folder;
        // A file copied straight out of a program folder: its last changes still sit in its journal.
        const QString raw = folder.filePath(QStringLiteral("copied"));
        // The test shows something only while changes are still waiting in the journal; with an
        // empty one the data file alone would be complete.
        QVERIFY(QFileInfo(Db::filePath() + QStringLiteral("-wal")).size() > 0);
        QVERIFY(QFile::copy(Db::filePath(), raw));
        // SQLite looks for the journal under the name of the database with -wal added, so the copy
        // must be renamed in step with its data file. Nothing is written between the two copies,
        // so they belong together.
        QVERIFY(QFile::copy(Db::filePath() + QStringLiteral("-wal"), raw + QStringLiteral("-wal")));
        // The journal is not offered as a backup in its own right, although its name has no dot.
        QVERIFY(!BackupService::backupFiles(folder.path()).contains(QStringLiteral("copied-wal")));
        // The live data is emptied, so the names found afterwards can come only from the copied
        // pair.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Company")));

        const BackupService::Result r = BackupService::restore(raw, folder.filePath(QStringLiteral("safety")));
        QVERIFY2(r.ok(), qPrintable(r.message + r.detail));
        QCOMPARE(companyNames(), atCopy);
    }

    void restoreWhileAListModelReads()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("old"), 50);
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR small"));
        QVERIFY(b.ok());
        // These rows are not in the backup; with them the list is far longer than one batch.
        addCompanies(QStringLiteral("more"), 400);

        // A list of a tab, open on its first page of many.
        SqlListModel model;
        model.setQuery(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company"),
                       {ListColumn::integer(QStringLiteral("idCom"), QStringLiteral("id")),
                        ListColumn::text(QStringLiteral("Company_Name"), QStringLiteral("name"))});
        // Ordering by the id gives each row a fixed place, so that reading on in batches neither
        // repeats nor skips rows.
        model.setTieBreak(QStringLiteral("idCom"));
        model.setBatchSize(20);
        QVERIFY(model.refresh());
        // If everything had been read already, the list would no longer be open and the restore
        // would meet no reader.
        QVERIFY(model.canFetchMore(QModelIndex()));
        // The backup holds the 50 old rows and any company the test database had from the start;
        // the latter are counted here by leaving out both prefixes.
        const int atBackup = 50 + scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name NOT LIKE 'old%' "
                                                        "AND Company_Name NOT LIKE 'more%'")).value().toInt();

        const BackupService::Result r = BackupService::restore(b.path, folder.filePath(QStringLiteral("safety")));
        QVERIFY2(r.ok(), qPrintable(r.message + r.detail));
        // The desk goes on at once, with the list still open: its next save goes through and its
        // next query counts the restored data with it.
        {
            // The restore must leave no transaction or old view of the data open on this
            // connection, or beginning or committing a save would fail here. The block ends the
            // transaction before the rows are counted.
            Transaction save;
            QVERIFY2(save.ok(), qPrintable(save.lastError().text()));
            QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('after restore')")));
            QVERIFY(save.commit());
        }
        QCOMPARE(companies(), atBackup + 1);
        // The list reads on from where it was, in the restored data.
        while (model.canFetchMore(QModelIndex()))
            model.fetchMore(QModelIndex());
        // fetchMore returns nothing, so a failed batch shows only in lastError.
        QVERIFY(!model.lastError().isValid());
        // The row saved after the restore has the highest id and so must be the last one the list
        // reaches.
        QCOMPARE(model.value(model.rowCount() - 1, 1).toString(), QStringLiteral("after restore"));
        QVERIFY(model.refresh());
        // After a refresh the total covers the restored rows and the new one, not just those
        // loaded so far.
        QCOMPARE(model.totalRows(), qint64(atBackup + 1));
    }

    // Every refusal leaves the data file byte for byte as it was, makes no safety copy, leaves the
    // chosen file as it was, and says in its message what is wrong.
    void refusedRestores_data()
    {
        // The kinds name the fixtures built in refusedRestores. The outcome is carried as an int,
        // which QtTest can store in a column without the enum being registered.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("named"); // a text the message must hold
        using O = BackupService::Outcome;
        // An empty text in the last column asks for nothing, since every message contains it.
        QTest::newRow("text file") << "text" << int(O::NotDatabase) << "";
        QTest::newRow("empty file") << "empty" << int(O::NotDatabase) << QStringLiteral("خالی");
        // One missing byte is enough for a refusal, so the length is compared exactly and not
        // rounded to pages.
        QTest::newRow("cut by one byte") << "cut 1" << int(O::Damaged) << QStringLiteral("ناقص");
        QTest::newRow("cut by two bytes") << "cut 2" << int(O::Damaged) << QStringLiteral("ناقص");
        QTest::newRow("cut by ten bytes") << "cut 10" << int(O::Damaged) << QStringLiteral("ناقص");
        QTest::newRow("cut in half") << "half" << int(O::Damaged) << QStringLiteral("ناقص");
        QTest::newRow("an index missing rows") << "index" << int(O::Damaged) << "ux_users_UserName";
        QTest::newRow("five tables only") << "five" << int(O::Incomplete) << "tbl_Customer";
        // Being older does not excuse missing tables: version 0 gives the same answer as the
        // current version, so an upgrade is not used to fill in lost data.
        QTest::newRow("five tables of an older version") << "five old" << int(O::Incomplete) << "tbl_Customer";
        QTest::newRow("instalments dropped") << "drop" << int(O::Incomplete) << "tbl_pay_Aghsat";
        QTest::newRow("a column dropped") << "column" << int(O::Incomplete) << "Cust_Job";
        QTest::newRow("an index dropped") << "no index" << int(O::Incomplete) << "ux_users_UserName";
        // The index is there under its right name, so a check by name alone would accept it; what
        // counts is that it is unique.
        QTest::newRow("a unique index made plain") << "plain index" << int(O::Incomplete) << "ux_Ins_InsNo";
        QTest::newRow("revision of a missing policy") << "relation" << int(O::BrokenRelation) << "tbl_Rev";
        QTest::newRow("another program's database") << "foreign" << int(O::Foreign) << "";
        QTest::newRow("newer schema version") << "newer" << int(O::Newer) << "";
    }
    void refusedRestores()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        QFETCH(QString, named);
        TestDb db;
        addCompanies(QStringLiteral("live"), 200);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("KR chosen"));
        // Shortens the backup by the given number of bytes. The size test makes sure that the file
        // is larger than two pages of 4096 bytes, so that even half of it still has the whole
        // header and is refused for its length.
        auto cut = [&](qsizetype bytes) {
            const QByteArray all = fileBytes(file);
            QVERIFY(all.size() > 8192);
            QFile::remove(file);
            writeFile(file, all.left(all.size() - bytes));
        };
        if (kind == QLatin1String("text")) {
            // 41 bytes repeated 200 times give 8200, so the file is long enough for a database
            // header and must be refused for what it holds.
            writeFile(file, QByteArray("This is a plain text file, not a backup.\n").repeated(200));
        } else if (kind == QLatin1String("empty")) {
            // SQLite itself opens a file of zero bytes as a valid empty database, so this case
            // needs a check of its own.
            writeFile(file, QByteArray());
        } else if (kind == QLatin1String("foreign")) {
            // A sound SQLite file, but with none of the program's tables, so damage cannot be the
            // reason for the refusal.
            onFile(file, {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                          QStringLiteral("INSERT INTO notes (body) VALUES ('x')")});
        } else if (kind.startsWith(QLatin1String("five"))) {
            // Both "five" kinds come here. They differ only in user_version: the current one for
            // "five", 0 for "five old".
            onFile(file, {QStringLiteral("CREATE TABLE tbl_Setting (idSetting INTEGER PRIMARY KEY)"),
                          QStringLiteral("CREATE TABLE users (idUser INTEGER PRIMARY KEY, UserName TEXT, UserPass TEXT)"),
                          QStringLiteral("CREATE TABLE tbl_Alarm (idAlarm INTEGER PRIMARY KEY, Logo INTEGER)"),
                          QStringLiteral("CREATE TABLE tbl_dbVer (idDbVer INTEGER PRIMARY KEY, dbVer REAL)"),
                          QStringLiteral("CREATE TABLE tbl_Version (idVersion INTEGER PRIMARY KEY, version REAL)"),
                          QStringLiteral("PRAGMA user_version = %1")
                              .arg(kind == QLatin1String("five") ? SchemaBuilder::currentVersion() : 0)});
        } else {
            // The other kinds start from a real backup and get one fault each, so the expected
            // outcome has a single cause.
            QVERIFY(BackupService::makeBackup(folder.path(), QStringLiteral("KR chosen")).ok());
            // For "cut 10" the text from position 4 is the number of bytes. For "column" the index
            // on Cust_Job goes first, because SQLite does not drop a column that an index uses.
            // For "relation" foreign keys are switched off, or the row that points at a policy not
            // in the file would be refused. The last branch is "newer", one version above the
            // program's own.
            if (kind.startsWith(QLatin1String("cut ")))
                cut(kind.mid(4).toInt());
            else if (kind == QLatin1String("half"))
                cut(fileBytes(file).size() / 2);
            else if (kind == QLatin1String("index"))
                // The users index is built empty (for no row), then described as covering every row:
                // the file looks whole, but the index is missing its rows.
                onFile(file, {QStringLiteral("DROP INDEX ux_users_UserName"),
                              QStringLiteral("CREATE UNIQUE INDEX ux_users_UserName ON users (UserName COLLATE NOCASE) "
                                             "WHERE 0"),
                              QStringLiteral("PRAGMA writable_schema = ON"),
                              QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE UNIQUE INDEX ux_users_UserName ON "
                                             "users (UserName COLLATE NOCASE)' WHERE name = 'ux_users_UserName'")});
            else if (kind == QLatin1String("drop"))
                onFile(file, {QStringLiteral("DROP TABLE tbl_pay_Aghsat")});
            else if (kind == QLatin1String("column"))
                onFile(file, {QStringLiteral("DROP INDEX IF EXISTS ix_Customer_Job"),
                              QStringLiteral("ALTER TABLE tbl_Customer DROP COLUMN Cust_Job")});
            else if (kind == QLatin1String("no index"))
                onFile(file, {QStringLiteral("DROP INDEX ux_users_UserName")});
            else if (kind == QLatin1String("plain index"))
                onFile(file, {QStringLiteral("DROP INDEX ux_Ins_InsNo"),
                              QStringLiteral("CREATE INDEX ux_Ins_InsNo ON tbl_Ins (InsNo COLLATE NOCASE)")});
            else if (kind == QLatin1String("relation"))
                onFile(file, {QStringLiteral("PRAGMA foreign_keys = OFF"),
                              QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (987654, '0', 0)")});
            else
                onFile(file, {QStringLiteral("PRAGMA user_version = %1").arg(SchemaBuilder::currentVersion() + 1)});
        }
        // Noted only now, because making the backup may itself touch the data file or its journal.
        const QByteArray liveBefore = liveChecksum();
        const QStringList namesBefore = companyNames();
        const QByteArray chosenBefore = fileBytes(file);

        // The check made when a file is chosen and the check inside restore have to agree, in
        // outcome and in message, or the user would be told one thing and then meet another.
        const BackupService::Result checked = BackupService::checkBackupFile(file);
        QCOMPARE(int(checked.outcome), outcome);
        const QString safety = folder.filePath(QStringLiteral("safety"));
        const BackupService::Result r = BackupService::restore(file, safety);
        QCOMPARE(int(r.outcome), outcome);
        // The message opens with the general text of its outcome; the name of the table, column or
        // index follows it.
        QVERIFY(r.message.startsWith(BackupService::messageFor(r.outcome)));
        QVERIFY2(r.message.contains(named), qPrintable(r.message));
        QCOMPARE(r.message, checked.message);
        // Refused before anything was written: no safety copy (not even a part of one, hidden), the
        // data and the chosen file as they were.
        QVERIFY(!QFileInfo::exists(safety));
        // Reading the chosen file must not leave a journal beside it either, so it has to be the
        // only entry.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(file).fileName()});
        // The bytes cover the data file and its journal; the names are compared as well, to show
        // that the program's connection still reads the same rows.
        QCOMPARE(liveChecksum(), liveBefore);
        QCOMPARE(companyNames(), namesBefore);
        QCOMPARE(fileBytes(file), chosenBefore);
        QVERIFY(!QDir(QFileInfo(Db::filePath()).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .join(QLatin1Char(' ')).contains(QLatin1String(".restore")));
    }

    // A backup of an older release is brought up to this program's schema on its private copy and
    // then restored; the chosen file itself stays as it was.
    void olderBackupIsUpgradedAndRestored()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("old"), 15);
        const QStringList atBackup = companyNames();
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR older"));
        QVERIFY(b.ok());
        // Takes away a table and an index and sets the version to 0, which the upgrade is expected
        // to make good. This differs from the refused files, where tables with the office's own
        // data are missing.
        onFile(b.path, {QStringLiteral("DROP TABLE tbl_Config"), QStringLiteral("DROP INDEX ux_Ins_InsNo"),
                        QStringLiteral("PRAGMA user_version = 0")});
        // Noted after the changes above, so the comparison at the end covers only what check and
        // restore do.
        const QByteArray chosen = fileBytes(b.path);
        addCompanies(QStringLiteral("later"), 4);

        // The check accepts the old file although parts are missing, since the upgrade can add
        // them.
        QVERIFY(BackupService::checkBackupFile(b.path).ok());
        const BackupService::Result r = BackupService::restore(b.path, folder.filePath(QStringLiteral("safety")));
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(companyNames(), atBackup);
        QCOMPARE(scalar(QStringLiteral("PRAGMA user_version")).value().toInt(), SchemaBuilder::currentVersion());
        // The version number alone could be raised without the work being done; this asks for each
        // part, the dropped index included.
        QVERIFY(SchemaBuilder::missingParts(Db::connection()).isEmpty());
        // The table must come back with its rows, not just as an empty table.
        QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM tbl_Config")).value().toInt() > 0);
        QCOMPARE(fileBytes(b.path), chosen);
    }

    // Copies of the data are never readable by more accounts than the data file, from their first
    // byte on: the backup, the safety copy and the private copy a restore works on.
    void copiesKeepTheDataFilesPermissions()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        // The mask belongs to the whole process, so the old one is kept and set again once the
        // restore has returned.
        const mode_t oldMask = ::umask(0); // a plain create would now be readable by everyone
        // The owner reads and writes and the group reads, which is 0640. It differs from what a
        // plain create gives under mask 0, so a copy with this mode must have taken it from the
        // data file.
        QVERIFY(QFile::setPermissions(Db::filePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR modes"));
        QVERIFY(b.ok());
        QCOMPARE(modeOf(b.path), 0640u);
        // A file in the write-ahead journal mode (a raw copy of a data file) is restored from a
        // private copy.
        onFile(b.path, {QStringLiteral("PRAGMA journal_mode=WAL")});

        // Filled while the restore runs, because the private copy is gone once it has ended.
        QList<uint> candidateModes;
        const QString liveFolder = QFileInfo(Db::filePath()).absolutePath();
        const BackupService::Result r = BackupService::restore(b.path, folder.filePath(QStringLiteral("safety")), [&](int p) {
            // At step 10 the private copy is there to be looked at; the other steps are passed
            // over so that it is noted once.
            if (p != 10)
                return;
            // The folder's name starts with a dot, so it is listed only when hidden entries are
            // asked for.
            for (const QFileInfo &d : QDir(liveFolder).entryInfoList({QStringLiteral(".restore-*")},
                                                                      QDir::Dirs | QDir::Hidden))
                candidateModes << modeOf(QDir(d.absoluteFilePath()).filePath(QStringLiteral("candidate")));
        });
        ::umask(oldMask);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // Exactly one entry: an empty list would mean that no private copy was seen and its mode
        // never tested.
        QCOMPARE(candidateModes, QList<uint>{0640u});
        // The path in the result is the safety copy, the third kind of copy that must keep the
        // mode.
        QCOMPARE(modeOf(r.path), 0640u);
    }

    // A backup or restore killed midway leaves hidden temporary copies; the next backup or restore
    // (and the next start) removes them, but never the copy of a process that still runs.
    void leftoversOfAKilledCopyAreRemoved()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        QTemporaryDir folder;
        const QString liveFolder = QFileInfo(Db::filePath()).absolutePath();
        auto leave = [](const QString &dir) {
            writeFile(QDir(dir).filePath(QStringLiteral(".copy-999999999-1a2b")), "half a copy");
            writeFile(QDir(dir).filePath(QStringLiteral(".copy-999999999-1a2b-journal")), "journal");
            writeFile(QDir(dir).filePath(QStringLiteral(".copy-5f0e9d8c7b6a")), "older naming");
            QVERIFY(QDir(dir).mkpath(QStringLiteral(".restore-999999999-Ab12Cd")));
            writeFile(QDir(dir).filePath(QStringLiteral(".restore-999999999-Ab12Cd/candidate")), "x");
            writeFile(QDir(dir).filePath(QStringLiteral(".copy-1-busy")), "another running copy");
            writeFile(QDir(dir).filePath(QStringLiteral(".copyright")), "not ours");
        };
        // Only names that begin with a dot, so that the data file, its journal and the finished
        // backup do not get into the comparison.
        auto hidden = [](const QString &dir) {
            QStringList out = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            out.removeIf([](const QString &n) { return !n.startsWith(QLatin1Char('.')); });
            return out;
        };
        const QStringList kept = {QStringLiteral(".copy-1-busy"), QStringLiteral(".copyright")};
        leave(folder.path());
        leave(liveFolder);
        // One backup clears two folders, the one it writes to and the one where the data file
        // lies, where a killed restore leaves its private copy.
        QVERIFY(BackupService::makeBackup(folder.path(), QStringLiteral("KR next")).ok());
        QCOMPARE(hidden(folder.path()), kept);
        QCOMPARE(hidden(liveFolder), kept);

        leave(liveFolder);
        // The four are the copy, its journal, the one with the older naming and the restore
        // folder, which counts once together with the file inside it.
        QCOMPARE(BackupService::removeLeftovers(liveFolder), 4);
        QCOMPARE(hidden(liveFolder), kept);
    }

    // A backup that cannot be written whole (the file may not grow past a few pages) leaves no file
    // behind and says why in Persian, without SQLite's English text.
    void aBackupThatCannotBeWrittenSaysWhy()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("many"), 2000);
        QTemporaryDir folder;
        // Declared outside the block so that the result is still there after the limit has ended.
        BackupService::Result r;
        {
            // 64 * 1024 is 65536 bytes, less than the data needs, so writing stops partway through
            // the copy. The limit covers only the backup; the checks below run without it.
            FileSizeLimit limit(64 * 1024);
            r = BackupService::makeBackup(folder.path(), QStringLiteral("KR cut"));
        }
        QCOMPARE(r.outcome, BackupService::Outcome::CopyFailed);
        QVERIFY2(r.message.contains(QStringLiteral("دیسک")), qPrintable(r.message));
        // One Latin letter anywhere is enough to show that text from SQLite or the system has got
        // into the message.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        QVERIFY2(!r.message.contains(latin), qPrintable(r.message));
        // Hidden entries are included, so the unfinished temporary copy must be gone as well.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void restoreStopsWithoutSafetyCopy()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own backup and restore; an office on a server has its own");
        TestDb db;
        addCompanies(QStringLiteral("first"), 10);
        QTemporaryDir folder;
        const BackupService::Result b = BackupService::makeBackup(folder.path(), QStringLiteral("KR b"));
        QVERIFY(b.ok());
        // These rows are not in the backup, so a restore that went ahead would show in the names.
        addCompanies(QStringLiteral("second"), 10);
        const QStringList before = companyNames();

        // Root writes into any folder, but never below a plain file.
        writeFile(folder.filePath(QStringLiteral("plain")), "x");
        const BackupService::Result r =
            BackupService::restore(b.path, folder.filePath(QStringLiteral("plain/safety")));
        QCOMPARE(r.outcome, BackupService::Outcome::SafetyCopyFailed);
        // The message begins with the text for the safety copy, so the user learns that this
        // failed and not the backup that was chosen.
        QVERIFY(r.message.startsWith(BackupService::messageFor(BackupService::Outcome::SafetyCopyFailed)));
        QCOMPARE(companyNames(), before);

        // An existing file under the safety name is not overwritten either.
        writeFile(folder.filePath(QStringLiteral("taken")), "keep me");
        // The safety copy follows the same rule as a backup: a name already in use is refused, and
        // the restore stops there because the data could not be brought back without the copy.
        QCOMPARE(BackupService::restore(b.path, folder.filePath(QStringLiteral("taken"))).outcome,
                 BackupService::Outcome::SafetyCopyFailed);
        QCOMPARE(fileBytes(folder.filePath(QStringLiteral("taken"))), QByteArray("keep me"));
        QCOMPARE(companyNames(), before);
    }
};

// A main without a graphical application is enough, since even the list model is used here without
// a window.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
