// Builds and opens a fresh office per test case, and writes a fixture's rows. The office is built
// once per test process and password (SchemaBuilder::createFresh for a file, ServerSchema::createFresh
// for a server database) and copied for every case, so that the slow password hash runs once
// instead of once per case; each case still gets an office of its own.
#include "testdb.h"

#include "common/database.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testserver.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace {

QString builtFile(const QString &masterPassword, QString *error)
{
    static QMutex mutex;
    static QTemporaryDir store;
    static QHash<QString, QString> built;
    QMutexLocker lock(&mutex);
    const auto it = built.constFind(masterPassword);
    if (it != built.constEnd())
        return it.value();
    const QString path = store.filePath(QStringLiteral("mData-%1").arg(built.size()));
    if (!SchemaBuilder::createFresh(path, masterPassword, error))
        return QString();
    built.insert(masterPassword, path);
    return path;
}

TestServer &server()
{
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
    return qEnvironmentVariable("AGENCY_DB_BACKEND").compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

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
        if (Db::openServer(*address, &m_error) != Db::OpenResult::Ok)
            qFatal("cannot open the test office on the server: %s", qPrintable(m_error));
        m_ok = true;
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("mData"));
    const QString source = builtFile(masterPassword, &m_error);
    if (source.isEmpty())
        qFatal("cannot build the test database: %s", qPrintable(m_error));
    if (!QFile::copy(source, m_path))
        qFatal("cannot copy the test database to %s", qPrintable(m_path));
    if (Db::openDatabase(m_path, &m_error) != Db::OpenResult::Ok)
        qFatal("cannot open the test database: %s", qPrintable(m_error));
    m_ok = true;
}

TestDb::~TestDb()
{
    Db::closeAll();
}

int insert(const QString &sql, const QVariantList &values)
{
    // A server's table has no row number for the driver to report: the row written is asked back
    // (every table's key is its first column).
    const bool returning = TestDb::onServer() && sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) &&
                           !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
    QString text = sql.trimmed();
    while (returning && text.endsWith(u';'))
        text.chop(1);
    SqlQuery q(returning ? text + QStringLiteral(" RETURNING *") : sql);
    q.bindAll(values);
    if (!q.exec())
        qFatal("fixture insert failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    if (returning) {
        const int key = q.query().next() ? q.value(0).toInt() : 0;
        q.query().finish();
        return key;
    }
    return q.lastInsertId().toInt();
}
