// Builds and opens a fresh office per test case, and writes a fixture's rows. The office is built
// once per test process and password (SchemaBuilder::createFresh for a file, ServerSchema::createFresh
// for a server database) and copied for every case, so that the slow password hash runs once
// instead of once per case; each case still gets an office of its own.
#include "testdb.h"

#include "common/database.h"
#include "common/officelocation.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {

// Answers the path of the office file built for `masterPassword`, building it on the first request
// and taking it from the map afterwards. An empty string means the build failed, with the reason
// in `error`; a failure is not remembered, so the next request tries again.
QString builtFile(const QString &masterPassword, QString *error)
{
    static QMutex mutex;
    // Static, so the built files outlast every TestDb that copies them; the folder goes at process
    // exit.
    static QTemporaryDir store;
    static QHash<QString, QString> built;
    QMutexLocker lock(&mutex);
    const auto it = built.constFind(masterPassword);
    if (it != built.constEnd())
        return it.value();
    // The file is numbered by how many are built already: the first password gets mData-0, a
    // second one mData-1. The lock held above keeps two threads from taking the same number.
    const QString path = store.filePath(QStringLiteral("mData-%1").arg(built.size()));
    if (!SchemaBuilder::createFresh(path, masterPassword, error))
        return QString();
    built.insert(masterPassword, path);
    return path;
}

TestServer &server()
{
    // Created on the first call, so a run on data files starts no server. Its destructor, at
    // process exit, also drops the built databases that the cases copy from.
    static TestServer s;
    return s;
}

// The name of the server database built for `masterPassword`, to be copied for every case.
QString builtDatabase(const QString &masterPassword, QString *error)
{
    static QMutex mutex;
    static QHash<QString, QString> built;
    QMutexLocker lock(&mutex);
    const auto it = built.constFind(masterPassword);
    if (it != built.constEnd())
        return it.value();
    const auto address = server().freshDatabase(error);
    if (!address)
        return QString();
    {
        // The inner block ends this connection before the name is handed out: PostgreSQL refuses
        // to copy a database while another session is connected to it.
        ServerConnection c(*address, QStringLiteral("test_build"));
        if (!c.ok()) {
            *error = c.error();
            return QString();
        }
        if (!ServerSchema::createFresh(c.db(), masterPassword, error))
            return QString();
    }
    built.insert(masterPassword, address->database);
    return address->database;
}

} // namespace

bool TestDb::onServer()
{
    // Any other value, or none, means data files; the case of the letters does not matter.
    return qEnvironmentVariable("AGENCY_DB_BACKEND").compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

// Each failure here ends the process through qFatal, so a constructed TestDb has its office open
// and a test need not check before its first query.
TestDb::TestDb(const QString &masterPassword)
{
    if (onServer()) {
        if (!server().ok())
            qFatal("no server for the tests: %s", qPrintable(server().error()));
        const QString source = builtDatabase(masterPassword, &m_error);
        if (source.isEmpty())
            qFatal("cannot build the test office on the server: %s", qPrintable(m_error));
        const auto address = server().freshDatabase(&m_error, source);
        if (!address)
            qFatal("cannot copy the test office on the server: %s", qPrintable(m_error));
        // A filled m_database marks an office on the server for settleProgramIn() and the
        // destructor; m_path stays empty then.
        m_database = address->database;
        if (Db::openServer(*address, &m_error) != Db::OpenResult::Ok)
            qFatal("cannot open the test office on the server: %s", qPrintable(m_error));
        m_ok = true;
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("mData"));
    const QString source = builtFile(masterPassword, &m_error);
    if (source.isEmpty())
        qFatal("cannot build the test database: %s", qPrintable(m_error));
    // The case opens this copy and not the built file, so what it writes cannot reach the cases
    // after it.
    if (!QFile::copy(source, m_path))
        qFatal("cannot copy the test database to %s", qPrintable(m_path));
    if (Db::openDatabase(m_path, &m_error) != Db::OpenResult::Ok)
        qFatal("cannot open the test database: %s", qPrintable(m_error));
    m_ok = true;
}

bool TestDb::settleProgramIn(const QString &appFolder) const
{
    if (m_database.isEmpty())
        return true;
    const ServerAddress a = server().address().withDatabase(m_database);
    QFile file(OfficeLocation::settingsFile(QDir(appFolder).absolutePath() + QLatin1Char('/')));
    // The permissions are narrowed while the file is still empty, before the password is written
    // into it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    // The values quoted, as the settings' reader takes a text that holds ';' or '='.
    const auto quoted = [](const QString &v) { return '"' + v.toUtf8() + '"'; };
    const QByteArray text = "[server]\nhost=" + quoted(a.host) + "\nport=" + QByteArray::number(a.port) +
                            "\ndatabase=" + quoted(a.database) + "\nuser=" + quoted(a.user) +
                            "\npassword=" + quoted(a.password) + "\n";
    // The flush counts too: write() may only fill QFile's buffer, and a full disk would show up
    // only here.
    return file.write(text) == text.size() && file.flush();
}

TestDb::~TestDb()
{
    // Closed before the database is dropped and before m_dir, destroyed after this body, removes
    // the folder with the data file.
    Db::closeAll();
    if (!m_database.isEmpty())
        server().dropDatabase(m_database);
}

int insert(const QString &sql, const QVariantList &values)
{
    // A server's table has no row number for the driver to report: the row written is asked back
    // (every table's key is its first column).
    const bool returning = TestDb::onServer() && sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) &&
                           !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
    QString text = sql.trimmed();
    // RETURNING has to follow the statement directly: "INSERT INTO t(a) VALUES(?);" becomes
    // "INSERT INTO t(a) VALUES(?) RETURNING *".
    while (returning && text.endsWith(u';'))
        text.chop(1);
    SqlQuery q(returning ? text + QStringLiteral(" RETURNING *") : sql);
    q.bindAll(values);
    if (!q.exec())
        qFatal("fixture insert failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    if (returning) {
        const bool read = q.query().next();
        // 0 when the statement succeeded without giving back a row.
        const int key = read ? q.value(0).toInt() : 0;
        const QString keyColumn = read ? q.query().record().fieldName(0) : QString();
        q.query().finish();
        // A fixture's row written with its key leaves the table's key generator behind it, where
        // the file's next key is always past the largest: the generator is moved past it too.
        static const QRegularExpression into(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QString table = into.match(text).captured(1).toLower();
        if (!table.isEmpty() && !keyColumn.isEmpty()) {
            // After a row written with key 40 the generator stands at 40 and the next generated
            // key is 41. The floor of 1 keeps setval within a sequence's usual range when the
            // largest key is lower. For a column without a sequence, pg_get_serial_sequence gives
            // NULL and setval does nothing.
            SqlQuery past(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                         "GREATEST((SELECT max(%1) FROM %2), 1))")
                              .arg(keyColumn, table));
            past.bindAll({table, keyColumn});
            if (!past.exec())
                qFatal("fixture key generator not moved: %s", qPrintable(past.lastError().text()));
        }
        return key;
    }
    return q.lastInsertId().toInt();
}

void TestDb::keysPastRows()
{
    if (!onServer() || !Db::officeServer())
        return;
    QString error;
    if (!ServerSchema::setIdentitiesPast(Db::connection(), {}, &error))
        qFatal("fixture key generators not moved: %s", qPrintable(error));
}

bool testTrigger(const QString &sql)
{
    if (!TestDb::onServer() || !Db::officeServer())
        return execSql(sql);
    // PostgreSQL's DROP TRIGGER must name the table, which the data file's form leaves out. Filled
    // at creation, with names in lower case so that a drop may spell them differently.
    static QHash<QString, QString> tableOf; // a trigger's table, for its drop
    static const QRegularExpression drop(QStringLiteral("^\\s*DROP\\s+TRIGGER\\s+(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Captures, in order: the name, the moment, the event with its column list, the table, the
    // condition and the raised text. The body may be nothing but one RAISE(ABORT, ...) whose text
    // holds no quote; any other statement that is not a drop ends the run below.
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(?:TEMP\\s+)?TRIGGER\\s+(\\w+)\\s+(BEFORE|AFTER)\\s+"
                       "(INSERT|UPDATE(?:\\s+OF\\s+[\\w\\s,]+?)?|DELETE)\\s+ON\\s+(?:main\\.)?(\\w+)\\s+"
                       "(?:WHEN\\s+(.*?)\\s+)?BEGIN\\s+SELECT\\s+RAISE\\(ABORT,\\s*'([^']*)'\\);?\\s*END;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = drop.match(sql); m.hasMatch()) {
        const QString name = m.captured(1);
        if (!tableOf.contains(name.toLower()))
            return execSql(sql);
        return execSql(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, tableOf.value(name.toLower())));
    }
    const auto m = create.match(sql);
    if (!m.hasMatch())
        qFatal("fixture trigger not understood: %s", qPrintable(sql));
    const QString name = m.captured(1), table = m.captured(4), when = m.captured(5);
    tableOf.insert(name.toLower(), table);
    // The function comes first because the trigger refers to it, and && leaves the trigger out
    // when the function is refused. OR REPLACE is needed to create a trigger again after a drop,
    // which leaves its function behind. FOR EACH ROW matches SQLite, whose triggers fire per row.
    return execSql(QStringLiteral("CREATE OR REPLACE FUNCTION %1_raise() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$ BEGIN RAISE EXCEPTION '%2'; END $$")
                       .arg(name, m.captured(6))) &&
           execSql(QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 FOR EACH ROW %5 EXECUTE FUNCTION %1_raise()")
                       .arg(name, m.captured(2), m.captured(3), table,
                            when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
}
