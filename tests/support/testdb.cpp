// Builds and opens a fresh data file per test case, and writes a fixture's rows. The file is built once per test process and
// password with SchemaBuilder::createFresh and copied for every case, so that the slow password
// hash runs once instead of once per case; each case still gets a file of its own.
#include "testdb.h"

#include "common/database.h"
#include "schema/schemabuilder.h"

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

} // namespace

TestDb::TestDb(const QString &masterPassword)
{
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
    SqlQuery q(sql);
    q.bindAll(values);
    if (!q.exec())
        qFatal("fixture insert failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    return q.lastInsertId().toInt();
}
