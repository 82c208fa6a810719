// The upgrade of the data file when the program opens it: a current file is left alone, a newer
// one refused untouched, an older one copied beside itself and then upgraded in one transaction (its
// indexes made, its instalments of 0 settled, nothing else changed); a failed upgrade leaves the
// file as it was and names the copy; a program killed at any moment of the upgrade leaves the file
// of its old version or of the new one, never half. An office on a server with the list indexes of
// an earlier build gets the current ones at start-up.
#include "admin/backupservice.h"
#include "admin/datafileupgrade.h"
#include "common/database.h"
#include "common/datafile.h"
#include "filesizelimit.h"
#include "olderoffice.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

const QString Today = QStringLiteral("1405/09/21");

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// The files beside the data file that are copies made before an upgrade.
QStringList safetyCopies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("mData-v*")}, QDir::Files);
}

// An English word in a message.
const QRegularExpression Latin(QStringLiteral("[A-Za-z]{3,}"));

QString schemaText(QSqlDatabase db = Db::connection())
{
    const std::optional<QVariant> v =
        scalar(QStringLiteral("SELECT group_concat(name || ':' || COALESCE(sql, ''), ';') FROM "
                              "(SELECT name, sql FROM sqlite_master ORDER BY name)"),
               {}, QVariant(), nullptr, db);
    return v ? v->toString() : QString();
}

} // namespace

class TstDataFileUpgrade : public QObject
{
    Q_OBJECT

    QTemporaryDir m_store;
    QString m_older; // the version 3 office every case copies

    // A copy of the older office in a folder of its own, as a program folder's mData.
    QString olderCopy(QTemporaryDir &dir)
    {
        const QString path = dir.filePath(QStringLiteral("mData"));
        return QFile::copy(m_older, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ? path
                                                                                                             : QString();
    }

private slots:
    void initTestCase()
    {
        if (TestDb::onServer())
            return;
        m_older = m_store.filePath(QStringLiteral("older"));
        QString error;
        QVERIFY2(OlderOffice::make(m_older, &error, 300, 2500), qPrintable(error));
    }

    void cleanup() { Db::closeAll(); }

    void currentFileIsLeftAlone()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        TestDb db;
        const DataFileUpgrade::Result r = DataFileUpgrade::run(Today);
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::Current);
        QVERIFY(r.ok());
        QVERIFY(safetyCopies(db.dir()).isEmpty());
    }

    void newerFileIsRefusedUntouched()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        TestDb db;
        QVERIFY(execSql(QStringLiteral("PRAGMA user_version = %1").arg(SchemaBuilder::currentVersion() + 1)));
        QVERIFY(execSql(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const QString schema = schemaText();
        const QByteArray bytes = digest(db.path());
        const DataFileUpgrade::Result r = DataFileUpgrade::run(Today);
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::Newer);
        QVERIFY(!r.ok());
        QVERIFY(r.message.contains(QStringLiteral("جدیدتری")));
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), SchemaBuilder::currentVersion() + 1);
        QCOMPARE(schemaText(), schema);
        Db::closeAll();
        QCOMPARE(digest(db.path()), bytes);
        QVERIFY(safetyCopies(db.dir()).isEmpty());
    }

    void olderFileIsCopiedThenUpgraded()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        QTemporaryDir dir;
        const QString path = olderCopy(dir);
        QVERIFY(!path.isEmpty());
        QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
        const QStringList before = OlderOffice::figures();
        QVERIFY(OlderOffice::openInstalmentsOfNothing() > 0);

        const DataFileUpgrade::Result r = DataFileUpgrade::run(Today);
        QVERIFY2(r.ok(), qPrintable(r.message + r.detail));
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::Upgraded);
        QCOMPARE(r.fromVersion, 3);
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), SchemaBuilder::currentVersion());
        QCOMPARE(OlderOffice::indexesPresent(OlderOffice::AddedIndexes), OlderOffice::AddedIndexes);
        QVERIFY(OlderOffice::indexesPresent(OlderOffice::DroppedIndexes).isEmpty());
        QVERIFY(SchemaBuilder::missingParts(Db::connection()).isEmpty());
        QCOMPARE(OlderOffice::openInstalmentsOfNothing(), 0);
        QCOMPARE(OlderOffice::figures(), before); // rows, money and open instalments as they were

        // The copy beside the file holds the file as it was, and the restore window lists it.
        QCOMPARE(safetyCopies(dir.path()), QStringList{QFileInfo(r.safetyCopy).fileName()});
        QVERIFY(r.safetyCopy.startsWith(dir.path()));
        QVERIFY(QFileInfo(r.safetyCopy).fileName().startsWith(QStringLiteral("mData-v3 1405-09-21  ")));
        {
            QSqlDatabase copy = Db::openSideConnection(r.safetyCopy, QStringLiteral("copy"), true);
            QVERIFY(copy.isOpen());
            QCOMPARE(SchemaBuilder::fileVersion(copy), 3);
            QCOMPARE(OlderOffice::figures(copy), before);
            QVERIFY(OlderOffice::openInstalmentsOfNothing(copy) > 0);
            copy.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        // Opened again, the file is current and nothing more is copied.
        QCOMPARE(DataFileUpgrade::run(Today).outcome, DataFileUpgrade::Outcome::Current);
        QCOMPARE(safetyCopies(dir.path()).size(), 1);
    }

    // An upgrade that fails half-way (an index cannot be made) is rolled back whole: the file keeps
    // its version, its schema and its rows, and the message names the copy made before.
    void failedUpgradeLeavesTheFileAsItWas()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        QTemporaryDir dir;
        const QString path = olderCopy(dir);
        QVERIFY(!path.isEmpty());
        QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
        QVERIFY(execSql(QStringLiteral("CREATE TABLE ix_Ins_NoOrder (x)")));
        const QString schema = schemaText();
        const QStringList before = OlderOffice::figures();
        const int open = OlderOffice::openInstalmentsOfNothing();

        const DataFileUpgrade::Result r = DataFileUpgrade::run(Today);
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::Failed);
        QVERIFY(!r.ok());
        QVERIFY(QFileInfo::exists(r.safetyCopy));
        QVERIFY(r.message.contains(QDir::toNativeSeparators(r.safetyCopy)));
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), 3);
        QCOMPARE(schemaText(), schema);
        QCOMPARE(OlderOffice::figures(), before);
        QCOMPARE(OlderOffice::openInstalmentsOfNothing(), open);
        // What went wrong is said in Persian: apart from the copy's path, no English text.
        QString said = r.message;
        QVERIFY2(!said.remove(QDir::toNativeSeparators(r.safetyCopy)).contains(Latin), qPrintable(r.message));

        // The next start fails the same way and names the same copy: it still holds the data.
        const DataFileUpgrade::Result again = DataFileUpgrade::run(Today);
        QCOMPARE(again.outcome, DataFileUpgrade::Outcome::Failed);
        QCOMPARE(again.safetyCopy, r.safetyCopy);
        QCOMPARE(safetyCopies(dir.path()).size(), 1);
        // Once the data has changed, that copy no longer holds it, and a new one is made.
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('later')")));
        const DataFileUpgrade::Result changed = DataFileUpgrade::run(Today);
        QCOMPARE(changed.outcome, DataFileUpgrade::Outcome::Failed);
        QVERIFY(changed.safetyCopy != r.safetyCopy);
        QCOMPARE(safetyCopies(dir.path()).size(), 2);
        {
            QSqlDatabase copy = Db::openSideConnection(changed.safetyCopy, QStringLiteral("copy"), true);
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name = 'later'"), {},
                            QVariant(), nullptr, copy)
                         .value()
                         .toInt(),
                     1);
            copy.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));
    }

    // The safety copy cannot be written whole (the file may not grow past a few pages, as a failing
    // disk refuses it): nothing is upgraded, no copy is left, and the message says in Persian what
    // happened, without SQLite's English text.
    void aFailedWriteStopsTheUpgradeAndSaysSo()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        QTemporaryDir dir;
        const QString path = olderCopy(dir);
        QVERIFY(!path.isEmpty());
        QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
        const QStringList before = OlderOffice::figures();
        DataFileUpgrade::Result r;
        {
            FileSizeLimit full(64 * 1024 + 100);
            r = DataFileUpgrade::run(Today);
        }
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::SafetyCopyFailed);
        QVERIFY2(r.message.contains(DataFile::reasonText(r.detail)), qPrintable(r.detail));
        QVERIFY2(r.message.contains(QStringLiteral("دیسک")), qPrintable(r.message));
        QVERIFY2(!r.message.contains(Latin), qPrintable(r.message));
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), 3);
        QCOMPARE(OlderOffice::figures(), before);
        QVERIFY(safetyCopies(dir.path()).isEmpty());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".copy-*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The program killed at moments spread over a whole upgrade (the copy, the indexes, the mended
    // rows, the commit): the file is then of version 3 as it was, or of the new version complete,
    // and the next start upgrades it.
    void aKillLeavesEitherVersionNeverHalf()
    {
        if (TestDb::onServer())
            QSKIP("the data file's own upgrade");
        const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/upgradechild");
        QVERIFY(QFileInfo::exists(child));
        QCOMPARE(Db::openDatabase(m_older), Db::OpenResult::Ok);
        const QStringList before = OlderOffice::figures();
        const int openBefore = OlderOffice::openInstalmentsOfNothing();
        Db::closeAll();

        // How long an upgrade takes here, from the child's opening of the file.
        qint64 whole = 0;
        {
            QTemporaryDir dir;
            const QString path = olderCopy(dir);
            QProcess p;
            p.start(child, {path});
            QVERIFY(p.waitForReadyRead(30000));
            QElapsedTimer t;
            t.start();
            QVERIFY(p.waitForFinished(60000));
            whole = t.elapsed();
            QCOMPARE(p.exitCode(), 0);
        }
        // How much of it is the copy made first: the other kills fall in the upgrade itself.
        qint64 copying = 0;
        {
            QTemporaryDir dir;
            QElapsedTimer t;
            t.start();
            QVERIFY(BackupService::writeVerifiedCopy(m_older, dir.filePath(QStringLiteral("copy"))).ok());
            copying = qMin(t.elapsed(), whole);
        }
        int oldSeen = 0, newSeen = 0;
        constexpr int kills = 16;
        for (int k = 0; k < kills; ++k) {
            QTemporaryDir dir;
            const QString path = olderCopy(dir);
            QVERIFY(!path.isEmpty());
            QProcess p;
            p.start(child, {path});
            QVERIFY(p.waitForReadyRead(30000));
            // A quarter of the kills during the copy, the rest spread over the upgrade and past it.
            const qint64 at = k < kills / 4 ? copying * k * 4 / kills
                                            : copying + (whole - copying) * 5 / 4 * (k - kills / 4) / (kills - kills / 4);
            QThread::usleep(quint64(at * 1000));
            p.kill();
            QVERIFY(p.waitForFinished(30000));

            QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
            QCOMPARE(scalar(QStringLiteral("PRAGMA integrity_check")).value().toString(), QStringLiteral("ok"));
            const int version = SchemaBuilder::fileVersion(Db::connection());
            QVERIFY2(version == 3 || version == SchemaBuilder::currentVersion(), qPrintable(QString::number(version)));
            QCOMPARE(OlderOffice::figures(), before);
            if (version == 3) {
                ++oldSeen;
                QVERIFY(OlderOffice::indexesPresent(OlderOffice::AddedIndexes).isEmpty());
                QCOMPARE(OlderOffice::indexesPresent(OlderOffice::DroppedIndexes), OlderOffice::DroppedIndexes);
                QCOMPARE(OlderOffice::openInstalmentsOfNothing(), openBefore);
            } else {
                ++newSeen;
                QCOMPARE(OlderOffice::indexesPresent(OlderOffice::AddedIndexes), OlderOffice::AddedIndexes);
                QVERIFY(OlderOffice::indexesPresent(OlderOffice::DroppedIndexes).isEmpty());
                QCOMPARE(OlderOffice::openInstalmentsOfNothing(), 0);
            }
            // The next start finishes the work.
            QVERIFY(DataFileUpgrade::run(Today).ok());
            QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), SchemaBuilder::currentVersion());
            QCOMPARE(OlderOffice::figures(), before);
            Db::closeAll();
        }
        qInfo("%d kills left version 3, %d the new version (an upgrade took %lld ms, its copy %lld ms)", oldSeen,
              newSeen, whole, copying);
        QVERIFY(oldSeen > 0);
    }

    // An office on a server made while its list indexes kept empty values where the server puts
    // them (its schema version the same as now) gets the current indexes when the program starts
    // on it, without a backup and without a change to its rows; a second start finds nothing to do.
    void serverOfficeGetsTheCurrentListIndexes()
    {
        if (!TestDb::onServer())
            QSKIP("an office on a server's own");
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        const auto definitions = [] {
            QStringList out;
            QSqlQuery q(Db::connection());
            if (!q.exec(QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                       "ORDER BY indexname")))
                return QStringList{q.lastError().text()};
            while (q.next())
                out << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
            return out;
        };
        const QStringList fresh = definitions();
        QCOMPARE(ServerSchema::outdatedIndexes(Db::connection()), std::optional<QStringList>(QStringList()));

        // The earlier build's indexes: the same keys, empty values in the server's own place.
        const std::optional<QStringList> current = ServerSchema::indexStatements();
        QVERIFY(current && !current->isEmpty());
        static const QRegularExpression name(QStringLiteral("^CREATE (UNIQUE )?INDEX IF NOT EXISTS (\\w+) ON "));
        static const QRegularExpression nulls(QStringLiteral(" NULLS (FIRST|LAST)"));
        QStringList names;
        for (const QString &st : *current) {
            if (!st.contains(nulls))
                continue; // a unique rule of a text key, as it always was
            const QString n = name.match(st).captured(2).toLower();
            QVERIFY2(!n.isEmpty(), qPrintable(st));
            names << n;
            QVERIFY(execSql(QStringLiteral("DROP INDEX ") + n));
            QVERIFY(execSql(QString(st).remove(nulls)));
        }
        names.sort();
        QCOMPARE(ServerSchema::outdatedIndexes(Db::connection()), std::optional<QStringList>(names));
        QVERIFY(definitions() != fresh);
        const qint64 users = scalar(QStringLiteral("SELECT count(*) FROM users")).value().toLongLong();

        QTemporaryDir folder;
        const DataFileUpgrade::Result r = DataFileUpgrade::runOnServer(folder.path(), Today);
        QCOMPARE(r.outcome, DataFileUpgrade::Outcome::Current);
        QVERIFY(r.safetyCopy.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(definitions(), fresh);
        QCOMPARE(ServerSchema::outdatedIndexes(Db::connection()), std::optional<QStringList>(QStringList()));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM users")).value().toLongLong(), users);
        QCOMPARE(DataFileUpgrade::runOnServer(folder.path(), Today).outcome, DataFileUpgrade::Outcome::Current);
        QCOMPARE(definitions(), fresh);
    }
};

QTEST_GUILESS_MAIN(TstDataFileUpgrade)
#include "tst_datafileupgrade.moc"
