// The upgrade of an office on a server at start-up, behind a backup of it in a data file.
#include "admin/datafileupgrade.h"

#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTime>

namespace {

// Held by the desk that upgrades the office, for the length of its backup and upgrade.
constexpr qint64 OfficeUpgradeLock = 0x6167656E637975; // "agencyu"

// The session's upgrade lock, waited for as long as another desk holds it (its backup of a large
// office takes minutes) and let go at the end.
class UpgradeLock
{
public:
    explicit UpgradeLock(QSqlDatabase db) : m_db(std::move(db)) {}
    ~UpgradeLock()
    {
        if (m_taken)
            QSqlQuery(m_db).exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(OfficeUpgradeLock));
    }
    UpgradeLock(const UpgradeLock &) = delete;
    UpgradeLock &operator=(const UpgradeLock &) = delete;

    // False only when the server does not answer.
    bool take()
    {
        for (;;) {
            QSqlQuery q(m_db);
            if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(OfficeUpgradeLock)) || !q.next()) {
                m_error = q.lastError().databaseText().trimmed();
                return false;
            }
            if (q.value(0).toBool())
                return m_taken = true;
            QThread::msleep(250);
        }
    }
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_taken = false;
    QString m_error;
};

// The database's name as part of a file name: letters, digits, '-' and '_' kept, anything else '_'.
QString fileNameOf(const QString &database)
{
    QString out = database;
    out.replace(QRegularExpression(QStringLiteral("[^\\w-]")), QStringLiteral("_"));
    return out.isEmpty() ? QStringLiteral("office") : out;
}

QString withReason(const QString &message, const QString &reason)
{
    return reason.trimmed().isEmpty() ? message : message + QStringLiteral("\r\r") + reason.trimmed();
}

// `result`, after the office's list indexes are brought to their current form where an earlier
// build made them otherwise (the schema version did not change with them). Nothing of the data
// changes, so no backup goes before it; a failure leaves the indexes as they were and the office
// usable (its lists read slower), and is tried again at the next start.
DataFileUpgrade::Result withCurrentIndexes(QSqlDatabase db, DataFileUpgrade::Result result)
{
    QString error;
    std::optional<QStringList> outdated = ServerSchema::outdatedIndexes(db, &error);
    if (outdated && outdated->isEmpty())
        return result;
    UpgradeLock lock(db);
    if (outdated && lock.take())
        outdated = ServerSchema::outdatedIndexes(db, &error); // another desk may have renewed them meanwhile
    else if (outdated)
        error = lock.error();
    if (!outdated || (!outdated->isEmpty() && !ServerSchema::renewIndexes(db, *outdated, &error)))
        qWarning().noquote() << "the office's list indexes were not renewed:" << error;
    return result;
}

} // namespace

DataFileUpgrade::Result DataFileUpgrade::runOnServer(const QString &folder, const QString &today)
{
    const std::optional<ServerAddress> server = Db::officeServer();
    QSqlDatabase db = Db::connection();
    if (!server || !db.isOpen())
        return DataFileUpgrade::Result::of(Outcome::Unreadable, -1, AdminTexts::DataFileVersionUnreadable, QStringLiteral("no office"));
    const int current = SchemaBuilder::currentVersion();
    int from = ServerSchema::version(db);
    if (from == current)
        return withCurrentIndexes(db, DataFileUpgrade::Result::of(Outcome::Current, from));

    UpgradeLock lock(db);
    if (!lock.take())
        return DataFileUpgrade::Result::of(Outcome::Unreadable, from,
                      withReason(AdminTexts::DataFileVersionUnreadable, dbConditionText(lock.error())), lock.error());
    // Another desk may have upgraded it while this one waited.
    from = ServerSchema::version(db);
    if (from < 0)
        return DataFileUpgrade::Result::of(Outcome::Unreadable, from, AdminTexts::DataFileVersionUnreadable,
                      db.lastError().databaseText().trimmed());
    if (from > current)
        return DataFileUpgrade::Result::of(Outcome::Newer, from, CommonTexts::ServerOfficeNewer.arg(db.databaseName()).arg(from),
                      QStringLiteral("schema version %1, this program %2").arg(from).arg(current));
    if (from == current)
        return withCurrentIndexes(db, DataFileUpgrade::Result::of(Outcome::Current, from));
    if (from < 1)
        return DataFileUpgrade::Result::of(Outcome::Failed, from, CommonTexts::ServerOfficeOlder.arg(db.databaseName()).arg(from),
                      QStringLiteral("schema version %1 on a server").arg(from));

    // The backup first: without it nothing is changed.
    const QString base = fileNameOf(server->database) + QStringLiteral("-v%1 ").arg(from) +
                         BackupService::safetyCopyName(today, QTime::currentTime());
    QString name = base;
    BackupService::Result saved = BackupService::makeServerBackup(*server, folder, name);
    for (int n = 2; saved.outcome == BackupService::Outcome::Exists && n < 10; ++n) {
        name = base + QStringLiteral(" %1").arg(n);
        saved = BackupService::makeServerBackup(*server, folder, name);
    }
    if (!saved.ok())
        return DataFileUpgrade::Result::of(Outcome::SafetyCopyFailed, from, withReason(AdminTexts::UpgradeCopyFailed, saved.message),
                      saved.detail);
    const QString copy = saved.path;

    QString error;
    if (!SchemaBuilder::upgrade(db, &error))
        return DataFileUpgrade::Result::of(Outcome::Failed, from,
                      withReason(AdminTexts::UpgradeFailed + QDir::toNativeSeparators(copy), error), error, copy);
    return withCurrentIndexes(db, DataFileUpgrade::Result::of(Outcome::Upgraded, from, QString(), QString(), copy));
}
