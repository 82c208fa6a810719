// The connection rules: a missing or foreign file is refused, the transaction guard nests and rolls
// back, failures are classified, and the counting queries bind their values.
#include "common/counting.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/sideconnection.h"
#include "common/textutil.h"
#include "platform/directrows.h"
#include "testdb.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cerrno>
#include <sqlite3.h>

class TstDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The driver's texts in Persian, as the program has them: its Persian words stand before
    // SQLite's English ones in every failure.
    void initTestCase()
    {
        auto *qt = new QTranslator(this);
        if (qt->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
    }
    void cleanup() { Db::closeAll(); }
    void refusesMissingAndForeignFiles();
    void pragmasAreOn();
    void libraryKeepsNoMemoryStatistics();
    void transactionNestsAndRollsBack();
    void errorsAreClassified();
    void aWriteUnderAnOldViewIsNotCalledBusy();
    void aReadSnapshotTakesNoWriteLock();
    void nothingWritesInsideASnapshot();
    void workWaitsForTheSnapshotsEnd();
    void failuresNameTheirConditionInPersian_data();
    void failuresNameTheirConditionInPersian();
    void countingQueries();
    void persianCollation();
    void theFoldingFunctionFoldsAsSearchesDo();
    void sameTextAndCode_data();
    void sameTextAndCode();
    void aCodeIsLookedUpThroughItsIndex();
    void emptyTextBindsAsEmpty();
    void scalarReportsFailedReads_data();
    void scalarReportsFailedReads();
    void directRowsReadAsTheDriver_data();
    void directRowsReadAsTheDriver();
    void directRowsReportFailures();
};

void TstDatabase::refusesMissingAndForeignFiles()
{
    if (TestDb::onServer())
        QSKIP("about opening a data file");
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("mData"));
    QCOMPARE(Db::openDatabase(missing), Db::OpenResult::Missing);
    QVERIFY(!QFile::exists(missing)); // never created by opening

    QFile text(missing);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is not a database at all, just some words in a file\n");
    text.close();
    QCOMPARE(Db::openDatabase(missing), Db::OpenResult::Unopenable);
    Db::closeAll();

    // A SQLite file of another program.
    const QString other = dir.filePath(QStringLiteral("other"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mk"));
        db.setDatabaseName(other);
        QVERIFY(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t(x)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mk"));
    QCOMPARE(Db::openDatabase(other), Db::OpenResult::Unopenable);
}

void TstDatabase::pragmasAreOn()
{
    if (TestDb::onServer())
        QSKIP("the data file's own settings");
    TestDb t;
    QCOMPARE(scalar(QStringLiteral("PRAGMA foreign_keys")).value().toInt(), 1);
    QCOMPARE(scalar(QStringLiteral("PRAGMA journal_mode")).value().toString(), QStringLiteral("wal"));
    QCOMPARE(scalar(QStringLiteral("PRAGMA synchronous")).value().toInt(), 2);
    QCOMPARE(scalar(QStringLiteral("PRAGMA temp_store")).value().toInt(), 2);
}

// Configured before main, as the program's main does: with the statistics on, an open connection
// and a statement run would show as memory in use.
void TstDatabase::libraryKeepsNoMemoryStatistics()
{
    if (TestDb::onServer())
        QSKIP("the file library's own memory statistics");
    QVERIFY(Db::configureLibrary());
    TestDb t;
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Setting")).value().toInt(), 1);
    QCOMPARE(sqlite3_memory_used(), 0);
    QCOMPARE(sqlite3_memory_highwater(0), 0);
}

void TstDatabase::transactionNestsAndRollsBack()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE tx(v INTEGER)")));
    {
        Transaction outer;
        QVERIFY(outer.ok());
        QVERIFY(execSql(QStringLiteral("INSERT INTO tx VALUES (1)")));
        {
            Transaction inner;
            QVERIFY(inner.ok());
            QVERIFY(execSql(QStringLiteral("INSERT INTO tx VALUES (2)")));
            // not committed: only the inner work goes
        }
        {
            Transaction inner;
            QVERIFY(execSql(QStringLiteral("INSERT INTO tx VALUES (3)")));
            QVERIFY(inner.commit());
        }
        QVERIFY(outer.commit());
    }
    QSqlQuery rows(Db::connection());
    QVERIFY(rows.exec(QStringLiteral("SELECT v FROM tx ORDER BY v")));
    QList<int> kept;
    while (rows.next())
        kept << rows.value(0).toInt();
    QCOMPARE(kept, (QList<int>{1, 3}));
    {
        Transaction t2;
        QVERIFY(execSql(QStringLiteral("INSERT INTO tx VALUES (4)")));
    } // dropped without commit
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tx")).value().toInt(), 2);
}

void TstDatabase::errorsAreClassified()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE p(id INTEGER PRIMARY KEY, name TEXT UNIQUE)")));
    QVERIFY(execSql(QStringLiteral("CREATE TABLE c(id INTEGER PRIMARY KEY, pid INTEGER REFERENCES p(id) ON DELETE RESTRICT)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO p VALUES (1, 'a')")));
    QSqlError e;
    QVERIFY(!execSql(QStringLiteral("INSERT INTO p VALUES (2, ?)"), {QStringLiteral("a")}, &e));
    QCOMPARE(classifyError(e), DbErrorKind::Duplicate);
    QVERIFY(execSql(QStringLiteral("INSERT INTO c VALUES (1, 1)")));
    QVERIFY(!execSql(QStringLiteral("DELETE FROM p WHERE id = 1"), {}, &e));
    QCOMPARE(classifyError(e), DbErrorKind::InUse);
    QVERIFY(!execSql(QStringLiteral("INSERT INTO nowhere VALUES (1)"), {}, &e));
    QCOMPARE(classifyError(e), DbErrorKind::Missing);
    QVERIFY(!dbErrorMessage(e).isEmpty());
}

// A connection still reading (a statement left open) sees the file as it was; once another
// connection has written, its write is refused however often it is tried. That refusal is told
// apart from a busy file, whose message asks to try again.
void TstDatabase::aWriteUnderAnOldViewIsNotCalledBusy()
{
    if (TestDb::onServer())
        QSKIP("a data file's view held by an open statement");
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE n(id INTEGER PRIMARY KEY)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (1), (2)")));
    QSqlQuery reading(Db::connection());
    reading.setForwardOnly(true);
    QVERIFY(reading.exec(QStringLiteral("SELECT id FROM n")) && reading.next());
    QCOMPARE(Db::openStatements(), QStringList{QStringLiteral("SELECT id FROM n")});
    {
        QSqlDatabase other = Db::openSideConnection(t.path(), QStringLiteral("other"), false);
        QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (3)"), {}, nullptr, other));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("statements still reading")));
    {
        Transaction refused;
        QVERIFY(!refused.ok());
        QCOMPARE(classifyError(refused.lastError()), DbErrorKind::Stale);
        QVERIFY(dbErrorMessage(refused.lastError()) != dbErrorMessage(QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("5"))));
        QVERIFY(!dbErrorMessage(refused.lastError()).contains(QStringLiteral("دوباره تلاش کنید")));
    }
    reading.finish();
    QVERIFY(Db::openStatements().isEmpty());
    Transaction saved;
    QVERIFY(saved.ok());
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (4)")));
    QVERIFY(saved.commit());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM n")).value().toInt(), 4);
}

// A read snapshot holds one state of the file for its reads and never the write lock: another
// connection writes meanwhile without waiting at all, the snapshot does not see it until it ends.
// A save asked for inside it is refused as busy (it would hold the write lock to the snapshot's
// end); a snapshot inside a save's transaction begins nothing and leaves the save's open.
void TstDatabase::aReadSnapshotTakesNoWriteLock()
{
    if (TestDb::onServer())
        QSKIP("reads the data file through a handle of its own");
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE n(id INTEGER PRIMARY KEY)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (1)")));
    auto count = [] { return scalar(QStringLiteral("SELECT count(*) FROM n")).value_or(-1).toInt(); };
    sqlite3 *other = Db::openDirect(t.path(), false);
    QVERIFY(other);
    sqlite3_busy_timeout(other, 0); // a save that would have to wait is refused at once
    {
        ReadSnapshot moment;
        QVERIFY(moment.ok());
        QCOMPARE(count(), 1);
        QCOMPARE(sqlite3_exec(other, "INSERT INTO n VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(count(), 1);
        {
            ReadSnapshot inner; // inside the moment already
            QVERIFY(inner.ok());
        }
        QCOMPARE(count(), 1);
        Transaction refused;
        QVERIFY(!refused.ok());
        QCOMPARE(classifyError(refused.lastError()), DbErrorKind::Busy);
        QCOMPARE(sqlite3_exec(other, "INSERT INTO n VALUES (3)", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    QCOMPARE(count(), 3);
    {
        Transaction save;
        QVERIFY(save.ok());
        QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (4)")));
        {
            ReadSnapshot moment;
            QVERIFY(moment.ok());
            QCOMPARE(count(), 4);
        }
        QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (5)")));
        QVERIFY(save.commit());
    }
    sqlite3_close(other);
    QCOMPARE(count(), 5);
}

// Nothing writes on a connection inside its read snapshot, a guard or not: a plain statement is
// refused as the guard is (busy), whether it was prepared before the snapshot or inside it, and
// takes no write lock, so another desk saves at once all the while. Temporary tables stay
// writable; once the snapshot ends, the same statements write again.
void TstDatabase::nothingWritesInsideASnapshot()
{
    if (TestDb::onServer())
        QSKIP("reads the data file through a handle of its own");
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE n(id INTEGER PRIMARY KEY)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (1)")));
    auto count = [] { return scalar(QStringLiteral("SELECT count(*) FROM n")).value_or(-1).toInt(); };
    sqlite3 *other = Db::openDirect(t.path(), false);
    QVERIFY(other);
    sqlite3_busy_timeout(other, 0);
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (10), (11)")));
    SqlQuery preparedBefore(QStringLiteral("UPDATE n SET id = id + 100 WHERE id = 1"));
    QVERIFY(preparedBefore.prepared());
    sqlite3 *own = Db::handleOf(Db::connection());
    QVERIFY(!Db::inReadSnapshot());
    // A read begun before the snapshot reads on to its end inside it.
    QSqlQuery reading(Db::connection());
    reading.setForwardOnly(true);
    QVERIFY(reading.exec(QStringLiteral("SELECT id FROM n ORDER BY id")) && reading.next());
    {
        ReadSnapshot moment;
        QVERIFY(moment.ok());
        QVERIFY(reading.next() && reading.next());
        QCOMPARE(reading.value(0).toInt(), 11);
        QVERIFY(!reading.next() && !reading.lastError().isValid());
        reading.finish();
        QVERIFY(Db::inReadSnapshot());
        QCOMPARE(count(), 3);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("read snapshot is open")));
        QSqlError e;
        QVERIFY(!execSql(QStringLiteral("INSERT INTO n VALUES (2)"), {}, &e));
        QCOMPARE(classifyError(e), DbErrorKind::Busy);
        QCOMPARE(dbErrorMessage(e), dbErrorMessage(Transaction().lastError()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("read snapshot is open")));
        QVERIFY(!preparedBefore.exec());
        QCOMPARE(classifyError(preparedBefore.lastError()), DbErrorKind::Busy);
        QCOMPARE(sqlite3_txn_state(own, "main"), SQLITE_TXN_READ);
        // The other desk's save needs no waiting.
        QCOMPARE(sqlite3_exec(other, "INSERT INTO n VALUES (3)", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(execSql(QStringLiteral("CREATE TEMP TABLE scratch(x)")));
        QVERIFY(execSql(QStringLiteral("INSERT INTO scratch VALUES (1)")));
        QCOMPARE(count(), 3);
    }
    QVERIFY(!Db::inReadSnapshot());
    QCOMPARE(count(), 4);
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (2)")));
    QVERIFY(preparedBefore.exec());
    QCOMPARE(preparedBefore.numRowsAffected(), 1);
    QCOMPARE(count(), 5);
    sqlite3_close(other);
}

// What waits for the snapshot's end runs at once without one, from the event loop after it ends
// (never inside it), and not at all when its owner has gone meanwhile.
void TstDatabase::workWaitsForTheSnapshotsEnd()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE n(id INTEGER PRIMARY KEY)")));
    QObject owner;
    QStringList ran;
    Db::whenNotReading(&owner, [&ran] { ran << QStringLiteral("at once"); });
    QCOMPARE(ran, QStringList{QStringLiteral("at once")});
    auto *gone = new QObject;
    {
        ReadSnapshot moment;
        QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM n")).has_value());
        Db::whenNotReading(&owner, [&ran] {
            ran << (Db::inReadSnapshot() ? QStringLiteral("inside") : QStringLiteral("after"));
            QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES (1)")));
        });
        Db::whenNotReading(gone, [&ran] { ran << QStringLiteral("owner gone"); });
        QCoreApplication::processEvents();
        QCOMPARE(ran.size(), 1);
        delete gone;
    }
    QCOMPARE(ran.size(), 1); // not inside the reader that ended the snapshot either
    QCoreApplication::processEvents();
    QCOMPARE(ran, (QStringList{QStringLiteral("at once"), QStringLiteral("after")}));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM n")).value_or(-1).toInt(), 1);
}

// Each failure a clerk may meet is told by its condition in Persian, a save as a save and a read
// as a read; SQLite's own English words go to the log only. The full disk is a data file at the
// page limit its connection was given (PRAGMA max_page_count): SQLite reports it exactly as a disk
// with no room left.
void TstDatabase::failuresNameTheirConditionInPersian_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("condition");
    QTest::newRow("disk full") << "full" << int(DbErrorKind::Full) << DataFile::reasonText(ENOSPC);
    QTest::newRow("damaged file") << "damaged" << int(DbErrorKind::Damaged) << CommonTexts::DataFileDamaged;
    QTest::newRow("a table not in the file") << "table" << int(DbErrorKind::Missing)
                                             << CommonTexts::TableMissing.arg(QStringLiteral("tbl_Gone"));
    QTest::newRow("a read-only file") << "readonly" << int(DbErrorKind::ReadOnly) << DataFile::reasonText(EROFS);
    QTest::newRow("a reader's text alone") << "text" << int(DbErrorKind::Damaged) << CommonTexts::DataFileDamaged;
    QTest::newRow("a CHECK rule") << "check" << int(DbErrorKind::Refused) << CommonTexts::ValueRefused;
    QTest::newRow("a NOT NULL rule") << "not null" << int(DbErrorKind::Refused) << CommonTexts::ValueRefused;
    QTest::newRow("a text over the size limit") << "too big" << int(DbErrorKind::Refused) << CommonTexts::ValueRefused;
    QTest::newRow("an unknown function") << "function" << int(DbErrorKind::Unanswered)
                                         << CommonTexts::StatementUnanswered;
    QTest::newRow("a reader's text of a rule") << "rule text" << int(DbErrorKind::Refused) << CommonTexts::ValueRefused;
}

void TstDatabase::failuresNameTheirConditionInPersian()
{
    QFETCH(QString, failure);
    QFETCH(int, kind);
    QFETCH(QString, condition);
    if (TestDb::onServer() && (failure == QLatin1String("full") || failure == QLatin1String("damaged") ||
                               failure == QLatin1String("too big")))
        QSKIP("made with a data file's own limits and pages");
    TestDb t;
    QSqlError e;
    if (failure == QLatin1String("full")) {
        QVERIFY(execSql(QStringLiteral("CREATE TABLE big(b BLOB)")));
        const int pages = scalar(QStringLiteral("PRAGMA page_count")).value_or(0).toInt();
        QVERIFY(execSql(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2)));
        QVERIFY(!execSql(QStringLiteral("INSERT INTO big VALUES (zeroblob(1000000))"), {}, &e));
    } else if (failure == QLatin1String("damaged")) {
        // A file of its own whose table pages were overwritten after its header.
        const QString path = t.dir() + QStringLiteral("/damaged");
        {
            sqlite3 *d = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &d), SQLITE_OK);
            QCOMPARE(sqlite3_exec(d, "PRAGMA page_size=4096; CREATE TABLE d(x TEXT);"
                                     "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 2000) "
                                     "INSERT INTO d SELECT printf('%0200d', i) FROM r;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(d);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(2 * 4096));
        f.write(QByteArray(20 * 4096, '\xA5')); // no page of any kind begins so
        f.close();
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaged"));
        side.setDatabaseName(path);
        QVERIFY(side.open());
        {
            QSqlQuery q(side);
            bool failed = !q.exec(QStringLiteral("SELECT count(*), sum(length(x)) FROM d"));
            if (!failed)
                failed = !q.next() && q.lastError().isValid();
            QVERIFY(failed);
            e = q.lastError();
        }
        side.close();
        side = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("damaged"));
    } else if (failure == QLatin1String("table")) {
        QVERIFY(!scalar(QStringLiteral("SELECT count(*) FROM tbl_Gone"), {}, QVariant(), &e).has_value());
    } else if (failure == QLatin1String("readonly")) {
        QSqlDatabase side = Db::openSideConnection(t.path(), QStringLiteral("readonly"), true);
        QVERIFY(side.isOpen());
        QVERIFY(!execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('x')"), {}, &e, side));
        side.close();
        side = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("readonly"));
    } else if (failure == QLatin1String("check") || failure == QLatin1String("not null") ||
               failure == QLatin1String("too big")) {
        QVERIFY(execSql(QStringLiteral("CREATE TABLE r(n INTEGER NOT NULL CHECK (n > 0), t TEXT)")));
        sqlite3 *handle = failure == QLatin1String("too big") ? Db::handleOf(Db::connection()) : nullptr;
        if (handle)
            sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 1000);
        const QVariant n = failure == QLatin1String("check") ? QVariant(0)
                           : failure == QLatin1String("not null") ? QVariant(QMetaType(QMetaType::Int))
                                                                   : QVariant(1);
        QVERIFY(!execSql(QStringLiteral("INSERT INTO r (n, t) VALUES (?, ?)"), {n, QString(2000, u'x')}, &e));
        if (handle)
            sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 1000000000);
    } else if (failure == QLatin1String("function")) {
        QVERIFY(!scalar(QStringLiteral("SELECT no_such_function(1)"), {}, QVariant(), &e).has_value());
    } else if (failure == QLatin1String("rule text")) {
        e = QSqlError(QString(), QStringLiteral("CHECK constraint failed: n > 0"), QSqlError::StatementError);
    } else {
        e = QSqlError(QString(), QStringLiteral("database disk image is malformed"), QSqlError::StatementError);
    }
    if (TestDb::onServer() && failure == QLatin1String("table")) // the server names its tables in lower case
        condition = CommonTexts::TableMissing.arg(QStringLiteral("tbl_gone"));
    QCOMPARE(int(classifyError(e)), kind);
    QCOMPARE(dbConditionText(e), condition);
    const QString save = dbErrorMessage(e), read = dbReadErrorMessage(e);
    QCOMPARE(save, QStringLiteral("خطا در ثبت اطلاعات:\n") + condition);
    QCOMPARE(read, QStringLiteral("اطلاعات از بانک اطلاعاتی خوانده نشد:\n") + condition);
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QString &shown : {save, read})
        QVERIFY2(!QString(shown).remove(QStringLiteral("tbl_Gone"), Qt::CaseInsensitive).contains(latin), qPrintable(shown));
}

void TstDatabase::countingQueries()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE n(v TEXT)")));
    QCOMPARE(NextIdByCount(QStringLiteral("n")).value_or(-99), 1);
    QCOMPARE(CountWhere(QStringLiteral("n"), {QStringLiteral("v = ?"), {QStringLiteral("x")}}).value_or(-99), -1);
    QVERIFY(execSql(QStringLiteral("INSERT INTO n VALUES ('x'), ('y'), ('it''s')")));
    QCOMPARE(CountWhere(QStringLiteral("n"), {QStringLiteral("v = ?"), {QStringLiteral("x")}}).value_or(-99), 1);
    QCOMPARE(CountWhere(QStringLiteral("n"), {QStringLiteral("v = ?"), {QStringLiteral("it's")}}).value_or(-99), 1);
    QCOMPARE(NextIdByCount(QStringLiteral("n")).value_or(-99), 4);
    // A table name that the database does not hold is refused, never spliced into SQL.
    QVERIFY(!CountWhere(QStringLiteral("n; DROP TABLE n"), {}).has_value());
    QVERIFY(!NextIdByCount(QStringLiteral("nosuch")).has_value());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM n")).value().toInt(), 3);
}

void TstDatabase::persianCollation()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE names(v TEXT)")));
    // peh and gaf must sort among the letters, not after every Arabic letter.
    const QStringList words = {QStringLiteral("ی"), QStringLiteral("گ"), QStringLiteral("ب"), QStringLiteral("پ"),
                               QStringLiteral("ت"), QStringLiteral("ک")};
    for (const QString &w : words)
        QVERIFY(execSql(QStringLiteral("INSERT INTO names VALUES (?)"), {w}));
    QSqlQuery q(Db::connection());
    QVERIFY(q.exec(QStringLiteral("SELECT v FROM names ORDER BY v COLLATE PERSIAN")));
    QStringList sorted;
    while (q.next())
        sorted << q.value(0).toString();
    QCOMPARE(sorted.indexOf(QStringLiteral("ب")) + 1, sorted.indexOf(QStringLiteral("پ")));
    QVERIFY(sorted.indexOf(QStringLiteral("گ")) < sorted.indexOf(QStringLiteral("ی")));

    // A name stored with the Persian yeh and the same name with the Arabic one stand side by side,
    // before the longer names they begin.
    QVERIFY(execSql(QStringLiteral("DELETE FROM names")));
    const QStringList names = {QStringLiteral("علیرضا"), QStringLiteral("علي"), QStringLiteral("عمار"),
                               QStringLiteral("علم"),    QStringLiteral("علی"), QStringLiteral("عليرضا"),
                               QStringLiteral("عباس")};
    for (const QString &w : names)
        QVERIFY(execSql(QStringLiteral("INSERT INTO names VALUES (?)"), {w}));
    QVERIFY(q.exec(QStringLiteral("SELECT v FROM names ORDER BY v COLLATE PERSIAN")));
    sorted.clear();
    while (q.next())
        sorted << FoldForSearch(q.value(0).toString());
    QCOMPARE(sorted, (QStringList{QStringLiteral("عباس"), QStringLiteral("علم"), QStringLiteral("علي"),
                                  QStringLiteral("علي"), QStringLiteral("عليرضا"), QStringLiteral("عليرضا"),
                                  QStringLiteral("عمار")}));
}

void TstDatabase::theFoldingFunctionFoldsAsSearchesDo()
{
    // The SQL side folds UTF-8 bytes itself: it must give FoldForSearch's text for every Arabic-script
    // letter and digit, alone and among others, at either end of a text, and leave other values be.
    TestDb t;
    QStringList texts;
    for (char16_t u = 0x0600; u <= 0x06FF; ++u)
        texts << QString(QChar(u)) << QStringLiteral("a") + QChar(u) + QStringLiteral("\u0628");
    texts << QString() << QStringLiteral("Latin only 123")
          << QStringLiteral("\u06A9\u06CC\u0649\u06F1\u0661\u066C")
          << QStringLiteral(
                 "\u0645\u0647\u062F\u06CC \u06A9\u0631\u06CC\u0645\u06CC \u06F1\u06F4\u06F0\u06F3/01")
          << QStringLiteral("\U0001F600\u06CC\u00E9");
    for (const QString &text : texts) {
        const std::optional<QVariant> folded = scalar(QStringLiteral("SELECT fold_typed(?)"), {text});
        QVERIFY(folded);
        QCOMPARE(folded->toString(), FoldForSearch(text));
        // A list folds a value it has read as the statement would have (a cheque's folded number
        // from the number it shows).
        QCOMPARE(Db::foldedValue(text).toString(), folded->toString());
    }
    if (!TestDb::onServer()) // the server's function takes texts only
        QCOMPARE(scalar(QStringLiteral("SELECT typeof(fold_typed(12))")).value().toString(),
                 QStringLiteral("integer"));
    QVERIFY(scalar(QStringLiteral("SELECT fold_typed(NULL)")).value().isNull());
    QCOMPARE(Db::foldedValue(qlonglong(12)), QVariant(qlonglong(12)));
    QVERIFY(Db::foldedValue(QVariant(QMetaType::fromType<QString>())).isNull());
}

void TstDatabase::sameTextAndCode_data()
{
    // Rows stored by different desks: one with the Persian yeh, one with the Arabic, one with
    // Persian digits (as an older release could store a name).
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("byText");
    QTest::addColumn<QList<int>>("byCode");
    const QString yeh7 = QString(7, QChar(0x06CC));
    QTest::newRow("Persian yeh finds both") << QStringLiteral("علی") << QList<int>{1, 2} << QList<int>{1, 2};
    QTest::newRow("Arabic yeh finds both") << QStringLiteral("علي") << QList<int>{1, 2} << QList<int>{1, 2};
    QTest::newRow("alef maksura finds both") << QStringLiteral("علی").replace(QChar(0x06CC), QChar(0x0649))
                                             << QList<int>{1, 2} << QList<int>{1, 2};
    QTest::newRow("keheh is kaf") << QStringLiteral("کد-یک") << QList<int>{3} << QList<int>{3};
    QTest::newRow("Latin case") << QStringLiteral("ab-ی") << QList<int>{4} << QList<int>{4};
    // Digits: the fold reads them alike; a code is stored with ASCII digits, so its lookup does not.
    QTest::newRow("digits folded") << QStringLiteral("بیمه 2") << QList<int>{5} << QList<int>{};
    QTest::newRow("another name") << QStringLiteral("علیرضا") << QList<int>{} << QList<int>{};
    // More yehs than spellings are listed for: read by folding, the same answer.
    QTest::newRow("many yehs") << yeh7 << QList<int>{6} << QList<int>{6};
}

void TstDatabase::sameTextAndCode()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, byText);
    QFETCH(QList<int>, byCode);
    TestDb t;
    QVERIFY(execSql(TestDb::onServer()
                        ? QStringLiteral("CREATE TABLE codes(id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, c TEXT)")
                        : QStringLiteral("CREATE TABLE codes(id INTEGER PRIMARY KEY, c TEXT COLLATE NOCASE)")));
    const QStringList stored = {
        QStringLiteral("علی"),    QStringLiteral("علي"),
        QStringLiteral("كد-يك"),  QStringLiteral("AB-ی"),
        QStringLiteral("بيمه ۲"), QString(3, QChar(0x06CC)) + QString(4, QChar(0x064A))};
    for (const QString &v : stored)
        QVERIFY(execSql(QStringLiteral("INSERT INTO codes (c) VALUES (?)"), {v}));
    const auto ids = [](const SqlFilter &f) {
        SqlQuery q(QStringLiteral("SELECT id FROM codes WHERE ") + f.condition +
                   QStringLiteral(" ORDER BY id"));
        q.bindAll(f.values);
        QList<int> out;
        if (!q.exec())
            return QList<int>{-1};
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    QCOMPARE(ids(Db::sameText(QStringLiteral("c"), typed)), byText);
    QCOMPARE(ids(Db::sameCode(QStringLiteral("c"), typed, Qt::CaseInsensitive)), byCode);
    // The refusal a program's own check gives reads as the unique index's.
    QCOMPARE(
        classifyError(Db::takenRefusal(QStringLiteral("codes"), QStringLiteral("id"), -1,
                                       Db::sameText(QStringLiteral("c"), typed), QStringLiteral("codes.c"))),
        byText.isEmpty() ? DbErrorKind::None : DbErrorKind::Duplicate);
    // The row itself is not taken by its own value.
    if (byText.size() == 1)
        QVERIFY(!Db::takenRefusal(QStringLiteral("codes"), QStringLiteral("id"), byText.constFirst(),
                                  Db::sameText(QStringLiteral("c"), typed), QStringLiteral("codes.c"))
                     .isValid());
}

void TstDatabase::aCodeIsLookedUpThroughItsIndex()
{
    if (TestDb::onServer())
        QSKIP("reads the data file's query plan");
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE codes(id INTEGER PRIMARY KEY, c TEXT COLLATE NOCASE)")));
    QVERIFY(execSql(QStringLiteral("CREATE INDEX ix_codes_c ON codes (c)")));
    for (const QString &typed : {QStringLiteral("12/345"), QStringLiteral("ی-12-ی")}) {
        const SqlFilter f = Db::sameCode(QStringLiteral("c"), typed, Qt::CaseInsensitive);
        SqlQuery q(QStringLiteral("EXPLAIN QUERY PLAN SELECT id FROM codes WHERE ") + f.condition);
        q.bindAll(f.values);
        QVERIFY(q.exec());
        QString plan;
        while (q.next())
            plan += q.value(3).toString() + u'\n';
        QVERIFY2(plan.contains(QLatin1String("USING COVERING INDEX ix_codes_c")), qPrintable(plan));
    }
}

void TstDatabase::emptyTextBindsAsEmpty()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE e(v TEXT NOT NULL)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO e VALUES (?)"), {QString()}));
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM e WHERE v = ''")).value().toInt(), 1);
}

// A read that fails is no value: not the default, not 0, whether the statement is refused at once
// or fails while it steps through its rows.
void TstDatabase::scalarReportsFailedReads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a value") << "SELECT v FROM s WHERE v = 7" << false << QVariant(qlonglong(7));
    QTest::newRow("no row gives the default") << "SELECT v FROM s WHERE v = 8" << false << QVariant(-1);
    QTest::newRow("no such table") << "SELECT v FROM gone" << true << QVariant();
    QTest::newRow("fails while stepping") << "SELECT abs(-9223372036854775807 - 1) FROM s" << true << QVariant();
    QTest::newRow("a trigger refuses") << "INSERT INTO s VALUES (13) RETURNING v" << true << QVariant();
}

void TstDatabase::scalarReportsFailedReads()
{
    QFETCH(QString, sql);
    QFETCH(bool, fails);
    QFETCH(QVariant, value);
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE s(v INTEGER)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO s VALUES (7)")));
    if (TestDb::onServer()) {
        QVERIFY(execSql(QStringLiteral("CREATE FUNCTION s_refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN RAISE EXCEPTION 'refused'; END $$")));
        QVERIFY(execSql(QStringLiteral("CREATE TRIGGER s_refuse BEFORE INSERT ON s FOR EACH ROW "
                                       "WHEN (NEW.v = 13) EXECUTE FUNCTION s_refuse()")));
    } else {
        QVERIFY(execSql(QStringLiteral("CREATE TRIGGER s_refuse BEFORE INSERT ON s WHEN NEW.v = 13 "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QSqlError e;
    const std::optional<QVariant> v = scalar(sql, {}, -1, &e);
    QCOMPARE(!v.has_value(), fails);
    QCOMPARE(e.isValid(), fails);
    if (fails)
        QVERIFY(!dbReadErrorMessage(e).isEmpty());
    else
        QCOMPARE(*v, value);
}

// The lists read their rows straight from SQLite: each stored kind and each bound kind comes out
// as the driver gives it, and a value bound as the lists bind it finds the row the driver finds.
void TstDatabase::directRowsReadAsTheDriver_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("bound");
    QTest::addColumn<QString>("serverType"); // the column's type on a server, which has no untyped one
    QTest::newRow("integer") << "42" << QVariant(42) << "BIGINT";
    QTest::newRow("large integer") << "9007199254740993" << QVariant(qlonglong(9007199254740993LL)) << "BIGINT";
    QTest::newRow("real") << "2.5" << QVariant(2.5) << "DOUBLE PRECISION";
    QTest::newRow("Persian text") << "'رضایی، علی'" << QVariant(QStringLiteral("رضایی، علی")) << "TEXT";
    QTest::newRow("date text") << "'1402/05/06'" << QVariant(QStringLiteral("1402/05/06")) << "TEXT";
    QTest::newRow("empty text") << "''" << QVariant(QString("")) << "TEXT";
    QTest::newRow("true as 1") << "1" << QVariant(true) << "BIGINT";
}

void TstDatabase::directRowsReadAsTheDriver()
{
    QFETCH(QString, stored);
    QFETCH(QVariant, bound);
    QFETCH(QString, serverType);
    TestDb t;
    QVERIFY(execSql(TestDb::onServer() ? QStringLiteral("CREATE TABLE r(v %1, n %1)").arg(serverType)
                                       : QStringLiteral("CREATE TABLE r(v, n)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO r VALUES (%1, NULL)").arg(stored)));
    const QString sql = QStringLiteral("SELECT v AS Value, n, count(*) AS Rows FROM r WHERE v = ? GROUP BY v, n");
    QSqlQuery q(Db::connection());
    QVERIFY(q.prepare(sql));
    // The server's driver sends a truth value as such, which an integer column refuses; the lists
    // bind it there as 1 or 0.
    q.addBindValue(TestDb::onServer() && bound.typeId() == QMetaType::Bool ? QVariant(bound.toInt()) : bound);
    QVERIFY(q.exec() && q.next());
    DirectRows r(Db::connection(), sql, {bound});
    QVERIFY2(r.isValid(), qPrintable(r.errorText()));
    QCOMPARE(r.columnCount(), 3);
    QCOMPARE(r.columnOf(QStringLiteral("value")), 0);
    QCOMPARE(r.columnOf(QStringLiteral("gone")), -1);
    QVERIFY(r.next());
    QCOMPARE(r.value(2).toInt(), 1); // the bound value found its row
    QCOMPARE(r.value(0), q.value(0));
    // The server's driver gives a 64-bit integer that is not negative as unsigned; the rows give
    // it signed, as the file's driver does.
    const bool unsignedFromServer = TestDb::onServer() && q.value(0).typeId() == QMetaType::ULongLong;
    QCOMPARE(r.value(0).typeId(), unsignedFromServer ? int(QMetaType::LongLong) : q.value(0).typeId());
    QVERIFY(r.value(1).isNull() && q.value(1).isNull());
    QVERIFY(!r.next());
    QVERIFY(r.errorText().isEmpty());
}

// A refused statement, a wrong number of values and a failure while stepping are errors, never an
// empty result.
void TstDatabase::directRowsReportFailures()
{
    TestDb t;
    QVERIFY(execSql(QStringLiteral("CREATE TABLE s(v INTEGER)")));
    QVERIFY(execSql(QStringLiteral("INSERT INTO s VALUES (7)")));
    DirectRows gone(Db::connection(), QStringLiteral("SELECT v FROM gone"), {});
    QVERIFY(!gone.isValid() && !gone.next() && !gone.errorText().isEmpty());
    DirectRows tooMany(Db::connection(), QStringLiteral("SELECT v FROM s"), {1});
    QVERIFY(!tooMany.isValid() && !tooMany.next());
    DirectRows tooFew(Db::connection(), QStringLiteral("SELECT v FROM s WHERE v = ?"), {});
    QVERIFY(!tooFew.isValid() && !tooFew.next() && !tooFew.errorText().isEmpty());
    DirectRows overflow(Db::connection(), QStringLiteral("SELECT abs(-9223372036854775807 - 1) FROM s"), {});
    QVERIFY(overflow.isValid());
    QVERIFY(!overflow.next());
    QVERIFY(!overflow.errorText().isEmpty());
}

QTEST_GUILESS_MAIN(TstDatabase)
#include "tst_database.moc"
