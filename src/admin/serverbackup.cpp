// Backup and restore of an office on a server. A backup is a data file of this program, written
// from one state of the server and compared table by table, then checked as a backup of the data
// file is; a restore checks the chosen file on a private copy, keeps the office it replaces in a
// safety copy, and replaces it in one transaction of the server.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/backupsteps.h"
#include "common/datafile.h"
#include "schema/officemove.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <optional>

using namespace BackupSteps;

namespace {

// The outcome's sentence and then the reason as the move gave it: in Persian, with the server's
// own words after it for whoever mends what stopped it.
BackupService::Result withReason(BackupService::Outcome o, const QString &reason,
                                 const QString &path = QString())
{
    BackupService::Result r = result(o, QString(), path);
    r.detail = reason;
    if (!reason.trimmed().isEmpty())
        r.message += QStringLiteral("\r\r") + reason.trimmed();
    return r;
}

// A private folder for copies beside `folder`, which removeLeftovers() clears should the run be
// killed on the way.
std::unique_ptr<QTemporaryDir> privateFolder(const QString &folder)
{
    auto dir = std::make_unique<QTemporaryDir>(
        QDir(folder).filePath(RestorePrefix + ownTag() + QStringLiteral("XXXXXX")));
    if (!dir->isValid())
        return nullptr;
    return dir;
}

// A data file written from the server, readable by its owner only and on disk.
bool keepPrivate(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           syncPath(path, false);
}

// How long a restore waits for the program's own connections that have just closed (the server
// ends their sessions a moment after) and for a worker's read that is just ending.
constexpr int RestorePatience = 2000;

// The office's restore lock held alone by one connection, let go when it goes out of scope (before
// the connection closes, so that the desks that reconnect at once find it free).
class RestoreLock
{
public:
    explicit RestoreLock(QSqlDatabase db) : m_db(std::move(db)) {}
    ~RestoreLock()
    {
        if (m_taken)
            QSqlQuery(m_db).exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(Db::OfficeRestoreLock));
    }
    RestoreLock(const RestoreLock &) = delete;
    RestoreLock &operator=(const RestoreLock &) = delete;

    // Tries once; false only when the server did not answer (error()); taken() says whether it was had.
    bool take()
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(Db::OfficeRestoreLock)) || !q.next()) {
            m_error = q.lastError().databaseText();
            return false;
        }
        m_taken = q.value(0).toBool();
        return true;
    }
    bool taken() const { return m_taken; }
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_taken = false;
    QString m_error;
};

} // namespace

int BackupService::otherServerConnections(QSqlDatabase db, const QList<qint64> &ownBackends)
{
    QStringList own;
    for (const qint64 pid : ownBackends)
        own << QString::number(pid);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND pid <> pg_backend_pid() AND backend_type = 'client backend'%1")
                    .arg(own.isEmpty() ? QString()
                                       : QStringLiteral(" AND pid NOT IN (%1)").arg(own.join(u',')))) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

BackupService::Result BackupService::makeServerBackup(const ServerAddress &server, const QString &folder,
                                                      const QString &name,
                                                      const std::function<void(int)> &progress)
{
    if (nameFromBox(name).isEmpty())
        return result(Outcome::NoName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return result(Outcome::NoFolder);
    const QString dest = joinPath(folder, nameFromBox(name));
    if (DataFile::isLive(dest))
        return result(Outcome::DataFileChosen, QString(), dest);
    if (QFileInfo(dest).exists() || QFileInfo(dest).isSymLink())
        return result(Outcome::Exists, QString(), dest);
    removeLeftovers(folder);
    Gauge gauge(progress);

    ServerConnection c(server, QStringLiteral("backup"));
    if (!c.ok())
        return withReason(Outcome::CopyFailed, c.error(), dest);
    // Written in a folder only this account can enter, so that no one reads it half-made.
    const std::unique_ptr<QTemporaryDir> work = privateFolder(folder);
    if (!work)
        return result(Outcome::CopyFailed, QStringLiteral("no private folder beside the backup"), dest);
    const QString written = work->filePath(QStringLiteral("backup"));
    MoveReport report;
    QString error;
    if (!OfficeMove::toFile(c.db(), written, &report, &error))
        return withReason(Outcome::CopyFailed, error, dest);
    c.close();
    gauge.set(60);

    // The checks a backup of the data file gets, on the copy before it has its name. A copy of an
    // office of an older release (the one kept before the office is upgraded) keeps its version;
    // the checks upgrade a scratch copy of it, as a restore would.
    {
        QString checkedFile = written;
        int version = -1;
        {
            SideConnection look(written, true, QStringLiteral("backup_look"));
            version = look.ok() ? SchemaBuilder::fileVersion(look.db()) : -1;
        }
        if (version >= 0 && version < SchemaBuilder::currentVersion()) {
            checkedFile = work->filePath(QStringLiteral("check"));
            if (!QFile::copy(written, checkedFile))
                return result(Outcome::CopyFailed, QStringLiteral("no scratch copy to check"), dest);
        }
        SideConnection check(checkedFile, checkedFile == written, QStringLiteral("backup_check"));
        const Result checked =
            checkOpened(check, cutShortReason(checkedFile), QFileInfo(checkedFile).size(), gauge.part(60, 98));
        if (!checked.ok())
            return withReason(Outcome::CopyFailed, checked.message, dest);
    }
    if (!keepPrivate(written))
        return result(Outcome::CopyFailed, QStringLiteral("the copy could not be flushed to disk"), dest);
    Result r = nameCopy(written, dest);
    if (r.ok()) {
        gauge.set(100);
        r.message = AdminTexts::BackupDone;
    }
    return r;
}

BackupService::Result BackupService::restoreToServer(const ServerAddress &server, const QString &backupPath,
                                                     const QString &safetyPath,
                                                     const std::function<void(int)> &progress,
                                                     const QList<qint64> &ownBackends)
{
    Gauge gauge(progress);
    const QFileInfo chosen(backupPath);
    if (isLiveCandidate(backupPath))
        return result(Outcome::DataFileChosen);
    if (!chosen.isFile())
        return result(Outcome::Unreadable, QStringLiteral("file not found"));
    const QString safetyFolder = QFileInfo(safetyPath).absolutePath();
    if (QFileInfo(safetyPath).exists() || QFileInfo(safetyPath).isSymLink())
        return result(Outcome::SafetyCopyFailed, QStringLiteral("the safety copy's name is taken"),
                      safetyPath);
    removeLeftovers(safetyFolder);

    ServerConnection c(server, QStringLiteral("restore"));
    if (!c.ok())
        return withReason(Outcome::ReplaceFailed, c.error());
    const auto inUse = [](int others) {
        Result r = result(Outcome::InUse);
        r.message = AdminTexts::RestoreServerInUse.arg(std::max(others, 1));
        return r;
    };
    const auto othersConnected = [&]() -> std::optional<Result> {
        const int others = otherServerConnections(c.db(), ownBackends);
        if (others < 0)
            return withReason(Outcome::ReplaceFailed, c.db().lastError().databaseText());
        if (others > 0)
            return inUse(others);
        return std::nullopt;
    };
    // Every desk of the program holds the restore lock shared while it is connected: the restore
    // takes it alone, so that no desk is connected while the office is replaced and none connects
    // until it is done. A desk of this run that has just closed, or a count of a list that is
    // just ending, lets go of it a moment later: it is waited for a short while.
    RestoreLock lock(c.db());
    std::optional<Result> refused;
    for (QDeadlineTimer patience(RestorePatience);;) {
        if (!lock.taken() && !lock.take())
            return withReason(Outcome::ReplaceFailed, lock.error());
        refused = lock.taken() ? othersConnected()
                               : std::optional<Result>(inUse(otherServerConnections(c.db(), ownBackends)));
        if (!refused || refused->outcome != Outcome::InUse || patience.hasExpired())
            break;
        QThread::msleep(50);
    }
    // Other desks are told of now, before any copy.
    if (refused)
        return *refused;
    const int officeVersion = ServerSchema::version(c.db());
    if (officeVersion < 0)
        return withReason(Outcome::ReplaceFailed, c.db().lastError().databaseText());

    // 1. The chosen file, checked (and an older one brought up to date) on a private copy; the
    //    chosen file is never opened for writing.
    const std::unique_ptr<QTemporaryDir> work = privateFolder(safetyFolder);
    if (!work)
        return result(Outcome::ReplaceFailed, QStringLiteral("no private folder beside the safety copy"));
    const QString candidate = work->filePath(QStringLiteral("candidate"));
    if (!copyCandidate(backupPath, candidate, gauge.part(0, 10)))
        return result(Outcome::Unreadable, QStringLiteral("the file cannot be read"));
    {
        const QString cut = cutShortReason(candidate);
        SideConnection check(candidate, false, QStringLiteral("restore_check"));
        const Result checked = checkOpened(check, cut, chosen.size(), gauge.part(10, 45));
        if (!checked.ok())
            return checked;
    }
    gauge.set(45);

    // 2. The office now on the server, kept whole; without it nothing is replaced. A database
    //    that holds no office yet has nothing to keep.
    QString keptPath;
    if (officeVersion > 0) {
        QString error;
        MoveReport kept;
        if (!OfficeMove::toFile(c.db(), safetyPath, &kept, &error)) {
            QFile::remove(safetyPath);
            return withReason(Outcome::SafetyCopyFailed, error, safetyPath);
        }
        if (!keepPrivate(safetyPath)) {
            QFile::remove(safetyPath);
            return result(Outcome::SafetyCopyFailed,
                          QStringLiteral("the safety copy could not be flushed to disk"), safetyPath);
        }
        keptPath = safetyPath;
    }
    gauge.set(65);

    // 3. A desk that connected meanwhile stops the restore before anything is replaced; the copy
    //    just made holds the data still in place, and trying again would make another.
    if (const auto refused = othersConnected()) {
        if (!keptPath.isEmpty())
            QFile::remove(keptPath);
        return *refused;
    }
    // 4. The replacement: emptied and filled in one transaction, every table compared.
    {
        QString error;
        MoveReport report;
        if (!OfficeMove::toServer(candidate, c.db(), &report, &error, true))
            return withReason(Outcome::ReplaceFailed, error, keptPath);
    }
    gauge.set(100);
    Result done = result(Outcome::Done, QString(), keptPath);
    done.message = AdminTexts::RestoreDone;
    return done;
}
