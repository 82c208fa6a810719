// The tests' PostgreSQL server.
#include "testserver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString script()
{
    const QString source = qEnvironmentVariable("AGENCY_SOURCE_DIR");
    return QDir(source.isEmpty() ? QStringLiteral(".") : source).filePath(QStringLiteral("scripts/pgserver.sh"));
}

// Runs the server script; its exit code, with what it printed.
int runScript(const QStringList &args, QString *out, QString *err)
{
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    if (!p.waitForStarted(10000)) {
        *err = p.errorString();
        return -1;
    }
    p.waitForFinished(180000);
    *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    *err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TestServer::TestServer()
{
    QString url = qEnvironmentVariable("AGENCY_TEST_PG");
    if (url.isEmpty()) {
        m_private = std::make_unique<QTemporaryDir>();
        QString out, err;
        const int code = runScript({QStringLiteral("start"), m_private->path()}, &out, &err);
        if (code != 0) {
            m_skip = code == 3; // no PostgreSQL on the machine at all
            m_error = QStringLiteral("the private server did not start (%1): %2").arg(code).arg(err);
            if (code != 3) {
                QString o, e;
                runScript({QStringLiteral("stop"), m_private->path()}, &o, &e);
            }
            m_private.reset();
            return;
        }
        url = out;
    }
    // A machine with a server but without the driver is set up wrong (install-deps installs both):
    // that fails, it is not skipped.
    if (!serverDriverAvailable()) {
        m_error = QStringLiteral("QtSql's PostgreSQL driver is not installed (libqt6sql6-psql)");
        return;
    }
    const auto address = ServerAddress::fromUrl(url, &m_error);
    if (!address)
        return;
    m_address = *address;
    ServerConnection probe(m_address, QStringLiteral("test_probe"));
    m_ok = probe.ok();
    if (!m_ok) {
        m_error = probe.error();
        return;
    }
    // A test run that ended without its destructors (a fatal failure, a crash, a timeout's kill)
    // left its databases behind; on a server of this computer, those of processes gone are dropped
    // so that the runs sharing the server do not fill its disk.
    const QString host = m_address.host;
    if (host.isEmpty() || host.startsWith(u'/') || host == QLatin1String("127.0.0.1") ||
        host == QLatin1String("localhost") || host == QLatin1String("::1")) {
        QSqlQuery q(probe.db());
        QStringList gone;
        if (q.exec(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'agency\\_test\\_%'"))) {
            while (q.next()) {
                const QString name = q.value(0).toString();
                bool number = false;
                const qint64 pid = name.section(u'_', 2, 2).toLongLong(&number);
                if (number && pid > 0 && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
                    gone << name;
            }
        }
        for (const QString &name : std::as_const(gone))
            QSqlQuery(probe.db()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
}

void TestServer::dropDatabase(const QString &name)
{
    if (!m_ok || !m_databases.contains(name))
        return;
    ServerConnection admin(m_address, QStringLiteral("test_drop"));
    QSqlQuery q(admin.db());
    if (admin.ok() && q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)))
        m_databases.removeAll(name);
}

TestServer::~TestServer()
{
    if (m_ok && !m_databases.isEmpty()) {
        ServerConnection admin(m_address, QStringLiteral("test_drop"));
        for (const QString &name : std::as_const(m_databases)) {
            QSqlQuery q(admin.db());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
    }
    if (m_private) {
        QString out, err;
        runScript({QStringLiteral("stop"), m_private->path()}, &out, &err);
    }
}

std::optional<ServerAddress> TestServer::freshDatabase(QString *error, const QString &copyOf)
{
    if (!m_ok) {
        if (error)
            *error = m_error;
        return std::nullopt;
    }
    // Unique on the server across the runs that share it (ctest -j, another worktree's run).
    const QString name = QStringLiteral("agency_test_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(m_databases.size());
    ServerConnection admin(m_address, QStringLiteral("test_create"));
    QSqlQuery q(admin.db());
    if (!admin.ok() ||
        !q.exec(copyOf.isEmpty()
                    ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                          .arg(name)
                    : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, copyOf))) {
        if (error)
            *error = admin.ok() ? q.lastError().text() : admin.error();
        return std::nullopt;
    }
    m_databases << name;
    return m_address.withDatabase(name);
}

// Every row of a table in key order, each value as the engine gives it back, as text that tells
// a NULL from an empty text and keeps a double's every bit.
QStringList rowsOf(QSqlDatabase db, const QString &table, const QString &orderBy)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy))) {
        out << QStringLiteral("unreadable: ") + q.lastError().text();
        return out;
    }
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                cells << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double)
                cells << QString::number(v.toDouble(), 'g', 17);
            else
                cells << QLatin1Char('[') + v.toString() + QLatin1Char(']');
        }
        out << cells.join(u'|');
    }
    return out;
}

QString keyOf(QSqlDatabase fileDb, const QString &table)
{
    QSqlQuery q(fileDb);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        if (q.value(5).toInt() == 1)
            return q.value(1).toString();
    return QString();
}
