// An office on a PostgreSQL server: where the installation says the office lives, the start-up's
// refusals, a desk's connections and its saves, one save at a time with the wait and its message,
// the read snapshot, and the server's failures told apart as the file's are.
#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "admin/datafileupgrade.h"
#include "admin/userstore.h"
#include "app/apptexts.h"
#include "app/forms/startup.h"
#include "app/forms/tloginform.h"
#include "app/logincheck.h"
#include "apptestutil.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/installationsettings.h"
#include "common/officelocation.h"
#include "common/sideconnection.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <functional>

Q_DECLARE_METATYPE(Db::ServerRefusal)
Q_DECLARE_METATYPE(DbErrorKind)

namespace {

const QString kMaster = QStringLiteral("master123");

// Runs `work` on a thread of its own (another desk's connection: Db::connection() there is a
// session of its own), and waits for it.
void onOtherThread(const std::function<void()> &work)
{
    QThread *t = QThread::create([work] {
        work();
        Db::closeAll(false);
    });
    t->start();
    while (!t->wait(10))
        QCoreApplication::processEvents();
    delete t;
}

QVariant valueOf(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        qWarning().noquote() << sql << q.lastError().text();
        return QVariant();
    }
    return q.value(0);
}

// The same setting for the length of a scope.
class EnvSet
{
public:
    EnvSet(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvSet()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TstServerOffice : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestServer> m_server;
    QTemporaryDir m_locks;

    // A new office of this release in a database of its own.
    std::optional<ServerAddress> freshOffice()
    {
        QString error;
        const auto address = m_server->freshDatabase(&error);
        if (!address) {
            qWarning().noquote() << error;
            return std::nullopt;
        }
        ServerConnection c(*address, QStringLiteral("make_office"));
        if (!c.ok() || !ServerSchema::createFresh(c.db(), kMaster, &error)) {
            qWarning().noquote() << c.error() << error;
            return std::nullopt;
        }
        return address;
    }

    bool needServer()
    {
        if (m_server->ok())
            return true;
        if (m_server->skip())
            QTest::qSkip("no PostgreSQL on this machine", __FILE__, __LINE__);
        else
            QTest::qFail(qPrintable(m_server->error()), __FILE__, __LINE__);
        return false;
    }

    // Writes the settings file of a program folder.
    static void writeSettings(const QString &dir, const QByteArray &text, QFile::Permissions permissions)
    {
        QFile f(OfficeLocation::settingsFile(dir + QLatin1Char('/')));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QVERIFY(f.setPermissions(permissions));
    }

    // Takes an office of this release back to the one before it, as that release left an office:
    // the cheque indexes on the stored texts, and its version.
    static void stepBack(QSqlDatabase db)
    {
        QCOMPARE(SchemaBuilder::currentVersion(), 9);
        const QStringList statements{
            QStringLiteral("DROP INDEX ix_payments_chequelist"),
            QStringLiteral("DROP INDEX ix_payments_cheque"),
            QStringLiteral("DROP INDEX ix_receives_chequelist"),
            QStringLiteral("DROP INDEX ix_receives_cheque"),
            QStringLiteral("CREATE INDEX ix_Payments_ChequeList ON tbl_Payments (idPay_Type, Payment_Date, No_Fish, "
                           "Bank_Name, Shobe_Name, CheckPass_Date)"),
            QStringLiteral("CREATE INDEX ix_Payments_Cheque ON tbl_Payments (No_Fish, Bank_Name, Shobe_Name, "
                           "Payment_Date)"),
            QStringLiteral("CREATE INDEX ix_Receives_ChequeList ON tbl_Receives (idRec_Type, Receive_Date, No_Fish, "
                           "Bank_Name, Shobe_Name, CheckPass_Date)"),
            QStringLiteral("CREATE INDEX ix_Receives_Cheque ON tbl_Receives (No_Fish, Bank_Name, Shobe_Name, "
                           "Receive_Date)"),
            QStringLiteral("UPDATE schema_version SET version = 8"),
        };
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql + u' ' + q.lastError().text()));
        }
    }

    // The cheque indexes, each as "name folded" when built on the folded texts (this release) or
    // "name stored" (the one before).
    static QString chequeIndexes(QSqlDatabase db)
    {
        return valueOf(db, QStringLiteral("SELECT string_agg(indexname || CASE WHEN indexdef LIKE '%fold_typed%' "
                                          "THEN ' folded' ELSE ' stored' END, ', ' ORDER BY indexname) FROM "
                                          "pg_indexes WHERE indexname IN ('ix_payments_chequelist', "
                                          "'ix_payments_cheque', 'ix_receives_chequelist', 'ix_receives_cheque')"))
            .toString();
    }
    static QString chequeIndexesAre(const char *how)
    {
        QStringList out;
        for (const char *name : {"ix_payments_cheque", "ix_payments_chequelist", "ix_receives_cheque",
                                 "ix_receives_chequelist"})
            out << QLatin1String(name) + u' ' + QLatin1String(how);
        return out.join(QStringLiteral(", "));
    }

    // Every row of every table of the office, table by table.
    static QStringList officeRows(QSqlDatabase db)
    {
        QStringList out;
        for (const QString &table : SchemaBuilder::tableNames())
            out << table << rowsOf(db, table, QStringLiteral("1"));
        return out;
    }

    // The program started from `dir` as a desk starts it, without the splash, with the test's lock.
    StartupOptions startIn(const QTemporaryDir &dir) const
    {
        StartupOptions o;
        o.appPath = dir.path() + QLatin1Char('/');
        o.lockPath = m_locks.filePath(QStringLiteral("agency.lock"));
        o.splash = false;
        return o;
    }

    // The login window, when it shows, answered as the office's first user.
    static void logInAsMasterWhenAsked()
    {
        whenShown<TLoginForm>([](TLoginForm *f) {
            f->Edit1->setText(QStringLiteral("master"));
            f->Edit2->setText(kMaster);
            f->cmd_Enter->click();
        });
    }

    static QByteArray settingsOf(const ServerAddress &a, bool withPassword)
    {
        QByteArray s = "[server]\nhost=" + a.host.toUtf8() + "\nport=" + QByteArray::number(a.port) +
                       "\ndatabase=" + a.database.toUtf8() + "\nuser=" + a.user.toUtf8() + "\n";
        if (withPassword)
            s += "password=" + a.password.toUtf8() + "\n";
        return s;
    }

private slots:
    void initTestCase() { m_server = std::make_unique<TestServer>(); }
    void cleanupTestCase() { m_server.reset(); }
    void init() { ResetVars(); }
    void cleanup() { Db::closeAll(); }

    // Where the office lives, from the settings file beside the program or the environment. A
    // password is taken only from a file that its owner alone may read or change.
    void whereTheOfficeLives_data()
    {
        QTest::addColumn<QByteArray>("settings"); // null: no settings file
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QByteArray>("environment"); // null: AGENCY_OFFICE unset
        QTest::addColumn<QString>("expect"); // "file", "refused" or the server as host:port/database:password
        const int owner = int(QFile::ReadOwner | QFile::WriteOwner);
        const int all = owner | int(QFile::ReadGroup | QFile::ReadOther);
        const QByteArray full = "[server]\nhost=10.0.0.5\nport=6543\ndatabase=office\nuser=clerk\npassword=\"s3;cret\"\n";
        const QByteArray noPassword = "[server]\nhost=10.0.0.5\ndatabase=office\nuser=clerk\n";
        QTest::newRow("no settings file") << QByteArray() << owner << QByteArray() << "file";
        QTest::newRow("no server named") << QByteArray("[server]\n") << all << QByteArray() << "file";
        QTest::newRow("password, owner alone") << full << owner << QByteArray() << "10.0.0.5:6543/office:s3;cret";
        QTest::newRow("password, others read") << full << all << QByteArray() << "refused";
        QTest::newRow("password, group writes") << full << (owner | int(QFile::WriteGroup)) << QByteArray()
                                                << "refused";
        QTest::newRow("no password, others read") << noPassword << all << QByteArray() << "10.0.0.5:5432/office:";
        QTest::newRow("no database") << QByteArray("[server]\nhost=10.0.0.5\n") << all << QByteArray() << "refused";
        QTest::newRow("no host") << QByteArray("[server]\ndatabase=office\n") << all << QByteArray() << "refused";
        QTest::newRow("port out of range") << QByteArray("[server]\nhost=h\nport=70000\ndatabase=o\n") << all
                                           << QByteArray() << "refused";
        QTest::newRow("port not a number") << QByteArray("[server]\nhost=h\nport=x1\ndatabase=o\n") << all
                                           << QByteArray() << "refused";
        QTest::newRow("environment before the file") << full << all << QByteArray("postgresql://u:pw@db.lan:5433/o2")
                                                     << "db.lan:5433/o2:pw";
        QTest::newRow("environment not an address") << QByteArray() << owner << QByteArray("/srv/mData") << "refused";
    }
    void whereTheOfficeLives()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, permissions);
        QFETCH(QByteArray, environment);
        QFETCH(QString, expect);
        QTemporaryDir dir;
        if (!settings.isNull())
            writeSettings(dir.path(), settings, QFile::Permissions(permissions));
        EnvSet env("AGENCY_OFFICE", environment);
        QString error;
        const auto where = OfficeLocation::of(dir.path() + QLatin1Char('/'), &error);
        if (expect == QLatin1String("refused")) {
            QVERIFY(!where);
            QVERIFY(!error.isEmpty());
            QVERIFY2(error.contains(QRegularExpression(QStringLiteral("[\u0600-\u06FF]"))), qPrintable(error));
            return;
        }
        QVERIFY2(where, qPrintable(error));
        QCOMPARE(where->dataFile, dir.path() + QStringLiteral("/mData"));
        if (expect == QLatin1String("file")) {
            QVERIFY(!where->onServer());
            return;
        }
        QVERIFY(where->onServer());
        const ServerAddress &a = *where->server;
        QCOMPARE(QStringLiteral("%1:%2/%3:%4").arg(a.host).arg(a.port).arg(a.database, a.password), expect);
    }

    // A desk on a server: logs in with the office's master user, saves through the program's own
    // routines and reads them back; each thread has a session of its own on the same office.
    void aDeskWorksTheOfficeOnTheServer()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QString error;
        Db::ServerRefusal why = Db::ServerRefusal::NoServer;
        QCOMPARE(Db::openServer(*office, &error, &why), Db::OpenResult::Ok);
        QCOMPARE(why, Db::ServerRefusal::None);
        QVERIFY(ServerSchema::checkVersion(Db::connection(), &error, &why));
        QVERIFY(Db::officeServer());
        QCOMPARE(Db::officeServer()->database, office->database);
        QVERIFY(Db::filePath().isEmpty());
        QCOMPARE(valueOf(Db::connection(), QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("5s"));

        QVERIFY(CheckLogin(Db::connection(), QStringLiteral("master"), kMaster).ok);
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("master"), QStringLiteral("master12")).ok);

        const UserStore::Result added = UserStore::addUser(QStringLiteral("Ali كاربر"), QStringLiteral("pw1"),
                                                           QStringLiteral("pw1"));
        QVERIFY2(added.outcome == UserStore::Outcome::Done, qPrintable(added.message));
        // Found without regard to letter case, and with the kaf typed either way.
        const LoginResult r = CheckLogin(Db::connection(), QStringLiteral("ALI کاربر"), QStringLiteral("pw1"));
        QVERIFY2(r.ok, qPrintable(r.error.text()));
        QCOMPARE(r.userName, QStringLiteral("Ali كاربر"));
        const UserStore::Result again = UserStore::addUser(QStringLiteral("aLI كاربر"), QStringLiteral("x"),
                                                           QStringLiteral("x"));
        QCOMPARE(again.outcome, UserStore::Outcome::DuplicateName);

        InstallationSettings s;
        s.smsSenderLine = QStringLiteral("۳۰۰۰۱۲");
        s.updateServerUrl = QStringLiteral("https://updates.example.ir/");
        QVERIFY2(s.save(Db::connection(), &error), qPrintable(error));

        // Another thread: its own session, the same office, everything saved there.
        qint64 otherPid = 0, ownPid = valueOf(Db::connection(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        std::optional<InstallationSettings> read;
        QStringList names;
        onOtherThread([&] {
            otherPid = valueOf(Db::connection(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
            read = InstallationSettings::load(Db::connection());
            names = UserStore::names(Db::connection());
        });
        QVERIFY(otherPid > 0 && otherPid != ownPid);
        QVERIFY(read);
        QCOMPARE(read->smsSenderLine, QStringLiteral("300012"));
        QCOMPARE(read->updateServerUrl, QStringLiteral("https://updates.example.ir"));
        QVERIFY2(names.contains(QStringLiteral("Ali كاربر")), qPrintable(names.join(u',')));

        // A side connection to the run's office (a worker's count) goes to the server too, and
        // reads only.
        {
            SideConnection side(Db::filePath(), true, QStringLiteral("count"));
            QVERIFY2(side.ok(), qPrintable(side.error()));
            QCOMPARE(side.db().driverName(), QStringLiteral("QPSQL"));
            QCOMPARE(valueOf(side.db(), QStringLiteral("SELECT count(*) FROM users")).toInt(), names.size());
            QSqlQuery q(side.db());
            QVERIFY(!q.exec(QStringLiteral("DELETE FROM users")));
            QCOMPARE(classifyError(q.lastError()), DbErrorKind::ReadOnly);
        }

        // A restore cannot take the office from under a connected desk.
        ServerConnection restore(*office, QStringLiteral("restore"));
        QVERIFY(restore.ok());
        QCOMPARE(valueOf(restore.db(), QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(Db::OfficeRestoreLock)),
                 QVariant(false));
        // (a closed session's locks go with its server process, a moment after)
        Db::closeAll();
        QTRY_COMPARE(
            valueOf(restore.db(), QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(Db::OfficeRestoreLock)),
            QVariant(true));
    }

    // One save at a time on the office, as on the file: a second desk's save waits for the first
    // and goes on when it ends; one that waits longer than the wait is refused with the busy
    // message, and nothing of it is written.
    void oneSaveAtATime()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        auto waiting = [&office] {
            ServerConnection c(*office, QStringLiteral("watch"));
            return valueOf(c.db(), QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                                  "NOT granted AND database = (SELECT oid FROM pg_database WHERE "
                                                  "datname = current_database())"))
                .toInt();
        };

        Transaction first;
        QVERIFY(first.ok());
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?"), {QStringLiteral("اول")}));

        // Refused after its (here shortened) wait, with the busy message; nothing written.
        QSqlError refused;
        bool secondStarted = true;
        onOtherThread([&] {
            QVERIFY(QSqlQuery(Db::connection()).exec(QStringLiteral("SET lock_timeout = '200ms'")));
            Transaction second;
            secondStarted = second.ok();
            refused = second.lastError();
        });
        QVERIFY(!secondStarted);
        QCOMPARE(classifyError(refused), DbErrorKind::Busy);
        QCOMPARE(dbErrorMessage(refused), CommonTexts::DatabaseBusy);

        // One that begins while the first is open waits for it, and saves after it.
        std::atomic<bool> done{false};
        bool saved = false;
        QThread *t = QThread::create([&] {
            {
                Transaction second;
                saved = second.ok() &&
                        execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = Office_Title || ?"),
                                {QStringLiteral(" دوم")}) &&
                        second.commit();
            }
            Db::closeAll(false);
            done = true;
        });
        t->start();
        QTRY_COMPARE_WITH_TIMEOUT(waiting(), 1, 4000);
        QVERIFY(!done);
        QVERIFY(first.commit());
        QVERIFY(t->wait(10000));
        delete t;
        QVERIFY(saved);
        QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT Office_Title FROM tbl_Setting")).toString(),
                 QStringLiteral("اول دوم"));

        // A save whose statement failed is not committed and says so: the server would otherwise
        // end it with a silent rollback.
        {
            Transaction t2;
            QVERIFY(t2.ok());
            QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?"), {QStringLiteral("سوم")}));
            QVERIFY(!execSql(QStringLiteral("INSERT INTO no_such_table VALUES (1)")));
            QVERIFY(!t2.commit());
            QVERIFY(classifyError(t2.lastError()) != DbErrorKind::None);
        }
        QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT Office_Title FROM tbl_Setting")).toString(),
                 QStringLiteral("اول دوم"));
        // The guards nest through savepoints: an inner one rolled back leaves the outer one whole.
        {
            Transaction outer;
            QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?"), {QStringLiteral("چهارم")}));
            {
                Transaction inner;
                QVERIFY(inner.ok());
                QVERIFY(!execSql(QStringLiteral("INSERT INTO no_such_table VALUES (1)")));
            }
            QVERIFY(outer.commit());
        }
        QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT Office_Title FROM tbl_Setting")).toString(),
                 QStringLiteral("چهارم"));
    }

    // A read snapshot sees the office as it was when it began, whatever another desk saves
    // meanwhile; nothing is written inside it; after it ends the change is there.
    void aReadSnapshotSeesNoLaterChange()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        const int before = valueOf(Db::connection(), QStringLiteral("SELECT count(*) FROM users")).toInt();
        bool ranAfter = false;
        QObject context;
        {
            ReadSnapshot snapshot;
            QVERIFY2(snapshot.ok(), qPrintable(snapshot.error()));
            QVERIFY(Db::inReadSnapshot());
            QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT count(*) FROM users")).toInt(), before);
            bool savedElsewhere = false;
            onOtherThread([&] {
                savedElsewhere = UserStore::addUser(QStringLiteral("desk2"), QStringLiteral("p"), QStringLiteral("p"))
                                     .outcome == UserStore::Outcome::Done;
            });
            QVERIFY(savedElsewhere);
            QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT count(*) FROM users")).toInt(), before);
            // No save inside it: the guard is refused as busy, and a bare write too.
            Transaction t;
            QVERIFY(!t.ok());
            QCOMPARE(dbErrorMessage(t.lastError()), CommonTexts::DatabaseBusy);
            QVERIFY(!execSql(QStringLiteral("DELETE FROM users")));
            Db::whenNotReading(&context, [&ranAfter] { ranAfter = true; });
            QVERIFY(!ranAfter);
        }
        QVERIFY(!Db::inReadSnapshot());
        QTRY_VERIFY(ranAfter);
        QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT count(*) FROM users")).toInt(), before + 1);
    }

    // A row that another desk deleted after this one listed it: the edit and the delete are told so
    // in Persian, and nothing is written (no row made again, no other row changed).
    void anEditAfterAnotherDeskDeletedTheRow()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        QVERIFY(UserStore::addUser(QStringLiteral("desk2"), QStringLiteral("p"), QStringLiteral("p")).ok());
        QVERIFY(UserStore::names().contains(QStringLiteral("desk2")));
        bool deleted = false;
        onOtherThread([&] { deleted = UserStore::deleteUser(QStringLiteral("desk2")).ok(); });
        QVERIFY(deleted);
        const QStringList before = UserStore::names();

        const UserStore::Result edited =
            UserStore::editUser(QStringLiteral("desk2"), QStringLiteral("desk3"), QString(), QString());
        QCOMPARE(edited.outcome, UserStore::Outcome::NotFound);
        QCOMPARE(edited.message, QStringLiteral("این کاربر در این فاصله از جدول کاربران حذف شده است."));
        const UserStore::Result gone = UserStore::deleteUser(QStringLiteral("desk2"));
        QCOMPARE(gone.outcome, UserStore::Outcome::NotFound);
        QCOMPARE(gone.message, edited.message);
        QCOMPARE(UserStore::names(), before);
    }

    // A read on a worker's connection stops when its flag is set, as on the file; one whose flag
    // is never set runs to its end.
    void aStoppedReadEnds()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        SideConnection side(Db::filePath(), true, QStringLiteral("count"));
        QVERIFY2(side.ok(), qPrintable(side.error()));
        std::atomic<bool> stop{false};
        {
            const StoppableRead unstopped(side.db(), &stop);
            QCOMPARE(valueOf(side.db(), QStringLiteral("SELECT count(*) FROM pg_sleep(0.2)")).toInt(), 1);
        }
        // Set once the statement runs on the server.
        QThread *setter = QThread::create([&office, &stop] {
            ServerConnection watch(*office, QStringLiteral("watch"));
            for (int i = 0; i < 2000 && !stop; ++i) {
                if (valueOf(watch.db(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = "
                                                       "'active' AND query LIKE '%pg_sleep(60)%' AND pid <> "
                                                       "pg_backend_pid()"))
                        .toInt() > 0)
                    stop = true;
                else
                    QThread::msleep(10);
            }
        });
        setter->start();
        QSqlError e;
        bool finished = false;
        {
            const StoppableRead stoppable(side.db(), &stop);
            QSqlQuery q(side.db());
            finished = q.exec(QStringLiteral("SELECT pg_sleep(60)"));
            e = q.lastError();
        }
        QVERIFY(setter->wait(30000));
        delete setter;
        QVERIFY(stop);
        QVERIFY(!finished);
        QCOMPARE(e.nativeErrorCode(), QStringLiteral("57014"));
        QCOMPARE(classifyError(e), DbErrorKind::Busy);
        // The connection goes on reading afterwards.
        QCOMPARE(valueOf(side.db(), QStringLiteral("SELECT 1")).toInt(), 1);
    }

    // The server's failures, by their SQLSTATE, into the kinds the forms know, each with its Persian
    // sentence.
    void failuresAreToldApart_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<DbErrorKind>("kind");
        const QString addUser = QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES ('a', 'x')");
        QTest::newRow("unique key") << QStringList{addUser}
                                    << QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES ('A', 'y')")
                                    << DbErrorKind::Duplicate;
        QTest::newRow("row in use") << QStringList{QStringLiteral("INSERT INTO ref_parent VALUES (1)"),
                                                   QStringLiteral("INSERT INTO ref_child VALUES (1, 1)")}
                                    << QStringLiteral("DELETE FROM ref_parent") << DbErrorKind::InUse;
        QTest::newRow("not null") << QStringList{}
                                  << QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES (NULL, 'x')")
                                  << DbErrorKind::Refused;
        QTest::newRow("check") << QStringList{} << QStringLiteral("INSERT INTO ref_check VALUES (-1)")
                               << DbErrorKind::Refused;
        QTest::newRow("no such table") << QStringList{} << QStringLiteral("SELECT * FROM tbl_nothing")
                                       << DbErrorKind::Missing;
        QTest::newRow("no such column") << QStringList{} << QStringLiteral("SELECT nothing FROM users")
                                        << DbErrorKind::Missing;
        QTest::newRow("read-only session") << QStringList{QStringLiteral("SET default_transaction_read_only = on")}
                                           << QStringLiteral("DELETE FROM users") << DbErrorKind::ReadOnly;
        QTest::newRow("lock wait over") << QStringList{QStringLiteral("SET lock_timeout = '100ms'")}
                                        << QStringLiteral("SELECT * FROM ref_parent")
                                        << DbErrorKind::Busy;
        QTest::newRow("statement stopped") << QStringList{QStringLiteral("SET statement_timeout = '50ms'")}
                                           << QStringLiteral("SELECT pg_sleep(5)") << DbErrorKind::Busy;
        QTest::newRow("unknown function") << QStringList{} << QStringLiteral("SELECT no_function(1)")
                                          << DbErrorKind::Unanswered;
        QTest::newRow("connection ended") << QStringList{QStringLiteral("terminate")}
                                          << QStringLiteral("SELECT 1") << DbErrorKind::NoServer;
    }
    void failuresAreToldApart()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, statement);
        QFETCH(DbErrorKind, kind);
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        ServerConnection other(*office, QStringLiteral("other"));
        QVERIFY(other.ok());
        for (const char *sql : {"CREATE TABLE ref_parent (id BIGINT PRIMARY KEY)",
                                "CREATE TABLE ref_child (id BIGINT PRIMARY KEY, parent BIGINT REFERENCES ref_parent)",
                                "CREATE TABLE ref_check (n BIGINT CHECK (n >= 0))"})
            QVERIFY(QSqlQuery(other.db()).exec(QString::fromLatin1(sql)));
        // Another desk holds the table the lock waits for.
        QSqlQuery hold(other.db());
        if (QByteArray(QTest::currentDataTag()) == "lock wait over") {
            QVERIFY(hold.exec(QStringLiteral("BEGIN")));
            QVERIFY(hold.exec(QStringLiteral("LOCK TABLE ref_parent IN ACCESS EXCLUSIVE MODE")));
        }
        for (const QString &sql : setup) {
            if (sql == QLatin1String("terminate")) {
                const qint64 pid = valueOf(Db::connection(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
                QVERIFY(QSqlQuery(other.db()).exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
                continue;
            }
            QSqlQuery q(Db::connection());
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        QSqlError e;
        QVERIFY(!execSql(statement, {}, &e));
        QCOMPARE(classifyError(e), kind);
        const QString text = dbConditionText(e);
        QVERIFY(!text.isEmpty());
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[\u0600-\u06FF]"))), qPrintable(text));
        QVERIFY2(text != CommonTexts::DatabaseFailed, qPrintable(e.text()));
        if (kind == DbErrorKind::Missing)
            QVERIFY2(text.contains(QStringLiteral("nothing")), qPrintable(text));
        // A lost connection is made again for the next step.
        if (kind == DbErrorKind::NoServer)
            QCOMPARE(valueOf(Db::connection(), QStringLiteral("SELECT 1")).toInt(), 1);
    }

    // What the start-up refuses on a server, each with its reason, leaving the server as it was.
    void startupRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Db::ServerRefusal>("refusal");
        QTest::newRow("no server") << "no server" << Db::ServerRefusal::NoServer;
        QTest::newRow("wrong password") << "wrong password" << Db::ServerRefusal::WrongPassword;
        QTest::newRow("no password found") << "no password" << Db::ServerRefusal::NoPassword;
        QTest::newRow("no such database") << "no database" << Db::ServerRefusal::NoDatabase;
        QTest::newRow("empty database") << "empty" << Db::ServerRefusal::Empty;
        QTest::newRow("not ours") << "not ours" << Db::ServerRefusal::NotOurs;
        QTest::newRow("newer office") << "newer" << Db::ServerRefusal::Newer;
        QTest::newRow("in restore") << "restore" << Db::ServerRefusal::InRestore;
    }
    void startupRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(Db::ServerRefusal, refusal);
        if (!needServer())
            return;
        std::optional<ServerAddress> office;
        if (kind == QLatin1String("empty") || kind == QLatin1String("not ours"))
            office = m_server->freshDatabase();
        else
            office = freshOffice();
        QVERIFY(office);
        ServerConnection admin(*office, QStringLiteral("admin"));
        QVERIFY(admin.ok());
        QTemporaryDir noPassFile;
        EnvSet passFile("PGPASSFILE", noPassFile.filePath(QStringLiteral("none")).toUtf8());
        EnvSet password("PGPASSWORD", QByteArray());
        ServerAddress address = *office;
        if (kind == QLatin1String("no server"))
            address.port = 1;
        else if (kind == QLatin1String("wrong password"))
            address.password += QStringLiteral("x");
        else if (kind == QLatin1String("no password"))
            address.password.clear();
        else if (kind == QLatin1String("no database"))
            address.database += QStringLiteral("_gone");
        else if (kind == QLatin1String("not ours"))
            QVERIFY(QSqlQuery(admin.db()).exec(QStringLiteral("CREATE TABLE customers (id INTEGER)")));
        else if (kind == QLatin1String("newer"))
            QVERIFY(QSqlQuery(admin.db()).exec(
                QStringLiteral("UPDATE schema_version SET version = %1").arg(SchemaBuilder::currentVersion() + 1)));
        else if (kind == QLatin1String("restore"))
            QCOMPARE(valueOf(admin.db(), QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(Db::OfficeRestoreLock)),
                     QVariant(true));
        auto objects = [&admin] {
            return valueOf(admin.db(), QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON "
                                                      "n.oid = c.relnamespace WHERE n.nspname = 'public'"))
                .toInt();
        };
        const int objectsBefore = objects();
        const QVariant versionBefore = valueOf(admin.db(), QStringLiteral("SELECT to_regclass('schema_version') IS NULL "
                                                                          "OR (SELECT max(version) FROM schema_version) "
                                                                          "IS NULL"));

        // As the desk opens it, and through the start-up with its messages.
        QString error;
        Db::ServerRefusal why = Db::ServerRefusal::None;
        const Db::OpenResult opened = Db::openServer(address, &error, &why);
        if (opened == Db::OpenResult::Ok) {
            QVERIFY(ServerSchema::checkVersion(Db::connection(), &error, &why) == false);
            Db::closeAll();
        }
        QCOMPARE(why, refusal);
        QVERIFY(!Db::officeServer());
        QVERIFY(!Db::isOpen());
        QVERIFY2(error.contains(QRegularExpression(QStringLiteral("[\u0600-\u06FF]"))), qPrintable(error));
        QCOMPARE(objects(), objectsBefore);
        QCOMPARE(valueOf(admin.db(), QStringLiteral("SELECT to_regclass('schema_version') IS NULL OR (SELECT "
                                                    "max(version) FROM schema_version) IS NULL")),
                 versionBefore);

        QTemporaryDir dir;
        writeSettings(dir.path(), settingsOf(address, !address.password.isEmpty()),
                      QFile::ReadOwner | QFile::WriteOwner);
        MessageLog log;
        {
            ProgramStart start(startIn(dir));
            QCOMPARE(start.start(), ProgramStart::Outcome::NotConnected);
        }
        QCOMPARE(log.boxes.size(), 2);
        QVERIFY2(log.boxes.first().text.contains(error.section(u'\r', 0, 0)), qPrintable(log.boxes.first().text));
        QCOMPARE(log.boxes.last().text, AppTexts::LoginCancelled());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mData"))));
    }

    // An office that an older release left on the server is upgraded when a desk of this one
    // starts, as a data file is: a backup of it in the program's folder first (a data file of its
    // version, which the restore window can restore), then every step in one transaction of the
    // server, the office's rows kept. A step that fails leaves the office as it was, says so with
    // the backup's name, and ends the start-up.
    void anOlderOfficeIsUpgradedAtStartUp_data()
    {
        QTest::addColumn<bool>("stepFails");
        QTest::newRow("upgraded") << false;
        QTest::newRow("a step fails") << true;
    }
    void anOlderOfficeIsUpgradedAtStartUp()
    {
        QFETCH(bool, stepFails);
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        ServerConnection admin(*office, QStringLiteral("admin"));
        QVERIFY(admin.ok());
        for (const QString &sql :
             {QStringLiteral("INSERT INTO tbl_Cash (Cash_Name, Cash_Note) VALUES ('صندوق اصلی', 'كيك ۱۲۳')"),
              QStringLiteral("UPDATE tbl_Setting SET Office_Title = 'دفتر نمایندگی'")}) {
            QSqlQuery q(admin.db());
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        stepBack(admin.db());
        // The upgrade's index cannot be built without the folding function.
        if (stepFails)
            QVERIFY(QSqlQuery(admin.db()).exec(QStringLiteral("DROP FUNCTION fold_typed(text)")));
        QCOMPARE(chequeIndexes(admin.db()), chequeIndexesAre("stored"));
        const QStringList before = officeRows(admin.db());

        QTemporaryDir dir;
        writeSettings(dir.path(), settingsOf(*office, true), QFile::ReadOwner | QFile::WriteOwner);
        MessageLog log;
        logInAsMasterWhenAsked();
        {
            ProgramStart start(startIn(dir));
            QCOMPARE(start.start(), stepFails ? ProgramStart::Outcome::NotConnected : ProgramStart::Outcome::Running);
        }
        Db::closeAll();

        QCOMPARE(ServerSchema::version(admin.db()), stepFails ? 8 : SchemaBuilder::currentVersion());
        QCOMPARE(chequeIndexes(admin.db()), chequeIndexesAre(stepFails ? "stored" : "folded"));
        QCOMPARE(officeRows(admin.db()), before);
        // The backup, named after the database and the version it holds, holds the office as it was.
        const QStringList copies =
            QDir(dir.path()).entryList({office->database + QStringLiteral("-v8 *")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        {
            SideConnection copy(dir.filePath(copies.first()), true, QStringLiteral("copy"));
            QVERIFY2(copy.ok(), qPrintable(copy.error()));
            QCOMPARE(SchemaBuilder::fileVersion(copy.db()), 8);
            QCOMPARE(rowsOf(copy.db(), QStringLiteral("tbl_Cash"), QStringLiteral("1")),
                     rowsOf(admin.db(), QStringLiteral("tbl_Cash"), QStringLiteral("1")));
        }
        QCOMPARE(BackupService::checkBackupFile(dir.filePath(copies.first())).outcome, BackupService::Outcome::Done);
        if (!stepFails) {
            QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(u'\n')));
            return;
        }
        QCOMPARE(log.boxes.size(), 2);
        const QString shown = log.boxes.first().text;
        QVERIFY2(shown.startsWith(AdminTexts::UpgradeFailed), qPrintable(shown));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(dir.filePath(copies.first()))), qPrintable(shown));
        QCOMPARE(log.boxes.last().text, AppTexts::LoginCancelled());
    }

    // Two desks of the new release that start at once on an older office: one backs it up and
    // upgrades it, the other waits and then finds it current; one backup, one upgrade.
    void twoDesksUpgradeOnce()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        {
            ServerConnection admin(*office, QStringLiteral("admin"));
            QVERIFY(admin.ok());
            stepBack(admin.db());
        }
        QCOMPARE(Db::openServer(*office), Db::OpenResult::Ok);
        QTemporaryDir dir;
        QList<DataFileUpgrade::Outcome> outcomes(2, DataFileUpgrade::Outcome::Unreadable);
        QList<QThread *> desks;
        for (int i = 0; i < 2; ++i)
            desks << QThread::create([&outcomes, &dir, i] {
                outcomes[i] = DataFileUpgrade::runOnServer(dir.path(), QStringLiteral("1403/09/24")).outcome;
                Db::closeAll(false);
            });
        for (QThread *t : desks)
            t->start();
        for (QThread *t : desks) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QVERIFY2(outcomes.contains(DataFileUpgrade::Outcome::Upgraded) &&
                     outcomes.contains(DataFileUpgrade::Outcome::Current),
                 qPrintable(QStringLiteral("%1 %2").arg(int(outcomes[0])).arg(int(outcomes[1]))));
        QCOMPARE(QDir(dir.path()).entryList({office->database + QStringLiteral("-v8 *")}, QDir::Files).size(), 1);
        QCOMPARE(ServerSchema::version(Db::connection()), SchemaBuilder::currentVersion());
        QCOMPARE(chequeIndexes(Db::connection()), chequeIndexesAre("folded"));
    }

    // The start-up on a server the settings file names: the login, then the main window, with
    // nothing made beside the program.
    void startupOnAServer()
    {
        if (!needServer())
            return;
        const auto office = freshOffice();
        QVERIFY(office);
        QTemporaryDir dir;
        writeSettings(dir.path(), settingsOf(*office, true), QFile::ReadOwner | QFile::WriteOwner);
        MessageLog log;
        logInAsMasterWhenAsked();
        ProgramStart start(startIn(dir));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        QVERIFY(Vars().LoggedIn);
        QCOMPARE(Vars().CurrentUserName, QStringLiteral("master"));
        QVERIFY(Db::officeServer());
        QCOMPARE(Db::connection().driverName(), QStringLiteral("QPSQL"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("mData"))));
        QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(u'\n')));
    }
};

QTEST_MAIN(TstServerOffice)
#include "tst_serveroffice.moc"
