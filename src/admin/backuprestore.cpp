// Restore. It works on a private copy of the chosen file (or, for a backup this program made, on
// the file itself, held at one state from its check to its end), which it checks once and, on the
// same connection, writes into the data file through SQLite's backup API: one write transaction,
// so the data file holds either the old data or the restored data, never a mixture, and the
// program's own connection stays open. Before that it keeps a complete copy of the data it
// replaces. Each long step moves the caller's gauge.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/backupsteps.h"
#include "admin/safetycopy.h"
#include "admin/settingsstore.h"
#include "common/datafile.h"
#include "common/globals.h"
#include "common/installationsettings.h"
#include "schema/schemabuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace BackupSteps;

namespace {

// How long a restore waits for another desk's save to end before it says the data file is in use:
// a save takes a few milliseconds; a desk that keeps the file locked longer is told of at once.
constexpr int WriteLockPatience = 500;

bool isLockCode(int rc)
{
    return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
}

// Whether the data file's write lock can be had now, waiting at most WriteLockPatience for a save
// of another desk under way; the lock is let go at once. The lock's refusal is in `code`.
bool writeLockFree(sqlite3 *db, QString *error, int *code)
{
    sqlite3_busy_timeout(db, WriteLockPatience);
    *code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (*code != SQLITE_OK) {
        *error = errorOf(db, *code);
        return false;
    }
    exec(db, "ROLLBACK");
    return true;
}

int pageSize(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA page_size")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

void BackupService::readOfficeValuesAgain()
{
    if (const std::optional<SettingsStore::OfficeData> office = SettingsStore::readOfficeData()) {
        Vars().OfficeTitle = office->title;
        Vars().OfficeCode = office->code;
        Vars().ManagerName = office->manager;
        Vars().AccountantName = office->accountant;
    }
    if (const std::optional<ReminderDays> days = SettingsStore::readReminderDays()) {
        Vars().days = *days;
        Vars().win = ComputeReminderWindows(*days, QDate::currentDate());
    }
    LoadInstallationSettings();
}

BackupService::Result BackupService::restore(const QString &backupPath, const QString &safetyPath,
                                             const std::function<void(int)> &progress)
{
    // The gauge's parts follow what each step costs: the check of every page and index first.
    Gauge gauge(progress);
    const QString live = Db::filePath();
    if (live.isEmpty() || !Db::isOpen())
        return result(Outcome::ReplaceFailed, QStringLiteral("no data file is open"));
    const QFileInfo chosen(backupPath);
    if (isLiveCandidate(backupPath))
        return result(Outcome::DataFileChosen);
    if (!chosen.isFile())
        return result(Outcome::Unreadable, QStringLiteral("file not found"));
    const QString liveFolder = QFileInfo(live).absolutePath();
    removeLeftovers(liveFolder);
    removeLeftovers(QFileInfo(safetyPath).absolutePath());

    // One connection to the data file, for its page size and its replacement.
    SideConnection liveConnection(live, false);
    if (!liveConnection.ok() || !liveConnection.handle())
        return result(Outcome::ReplaceFailed, liveConnection.error());
    // Another desk saving into the file (or keeping it locked) is told of now, before any copy.
    {
        QString error;
        int code = SQLITE_OK;
        if (!writeLockFree(liveConnection.handle(), &error, &code))
            return result(isLockCode(code) ? Outcome::InUse : Outcome::ReplaceFailed, error);
    }
    const int livePageSize = pageSize(liveConnection.db());

    // 0. The safety copy of the current data starts at once beside everything else.
    SafetyCopy safety(live, safetyPath);

    // 1. A backup this program made (a plain file of this version, nothing beside it) is read where
    //    it is, through a read-only connection that holds one read transaction from its check to
    //    the end of the replacement, so that what was checked is what is written. Any other file
    //    is first copied privately beside the data file (same disk; the chosen file is never
    //    opened for writing), with the journal that may hold its last changes, and upgraded there.
    const DataFile::Header head = DataFile::readHeader(backupPath);
    const bool inPlace = head.database && !head.badHeader && !head.cutShort && !head.walMode &&
                         head.userVersion == SchemaBuilder::currentVersion() && head.pageSize == livePageSize &&
                         !DataFile::hasPendingJournal(backupPath);
    std::unique_ptr<QTemporaryDir> work;
    QString candidate = backupPath;
    if (!inPlace) {
        work = std::make_unique<QTemporaryDir>(liveFolder + QLatin1Char('/') + RestorePrefix + ownTag() +
                                               QStringLiteral("XXXXXX"));
        if (!work->isValid())
            return result(Outcome::ReplaceFailed, work->errorString());
        candidate = work->filePath(QStringLiteral("candidate"));
        if (!copyCandidate(backupPath, candidate, gauge.part(0, 10)))
            return result(Outcome::Unreadable, QStringLiteral("the file cannot be read"));
    }
    gauge.set(10);
    const QString cut = cutShortReason(candidate);

    // 2. The checks, once, on the one connection to the file that later gives its pages, while the
    //    safety copy is written.
    SideConnection c(candidate, inPlace);
    std::optional<ReadSnapshot> checkedState;
    if (inPlace && c.handle()) {
        checkedState.emplace(c.handle());
        if (!checkedState->ok())
            return result(Outcome::Unreadable, QStringLiteral("no read transaction"));
    }
    Result checked = checkOpened(c, cut, chosen.size(), gauge.part(10, 70));
    if (!checked.ok())
        return checked;
    // The backup API cannot change the page size of a file in WAL mode.
    if (pageSize(c.db()) != livePageSize) {
        QSqlQuery q(c.db());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) ||
            !q.exec(QStringLiteral("PRAGMA page_size=%1").arg(livePageSize)) || !q.exec(QStringLiteral("VACUUM")) ||
            pageSize(c.db()) != livePageSize)
            return result(Outcome::ReplaceFailed, QStringLiteral("page size: ") + q.lastError().text());
    }
    gauge.set(75);

    // 3. The safety copy of the current data, complete and on disk; without it nothing is replaced.
    //    It is the data as SQLite holds it, page for page: checking it again would only check the
    //    data file the program has been working on.
    const Result kept = safety.finish(gauge.part(75, 86));
    if (!kept.ok())
        return result(Outcome::SafetyCopyFailed, kept.detail.isEmpty() ? messageFor(kept.outcome) : kept.detail,
                      safetyPath);
    gauge.set(86);

    // 4. The replacement, in one write transaction through the connection of its own: the
    //    program's connection and any list still reading keep working and see the restored data
    //    at their next query. Written pages go on to the journal as they come rather than wait in
    //    memory for the end.
    {
        QString error;
        int code = SQLITE_OK;
        exec(liveConnection.handle(), "PRAGMA cache_size=-2048");
        sqlite3_busy_timeout(liveConnection.handle(), 0); // copyPages waits, in naps
        const bool replaced = c.handle() && copyPages(c.handle(), liveConnection.handle(), gauge.part(86, 99), &error,
                                                      nullptr, WriteLockPatience, &code);
        checkedState.reset();
        if (!replaced && isLockCode(code)) {
            // Nothing was replaced: the copy just made holds the data still in place, and trying
            // again would make another.
            QFile::remove(safetyPath);
            return result(Outcome::InUse, error);
        }
        if (!replaced)
            return result(Outcome::ReplaceFailed, error, safetyPath);
    }
    // The office values and reminder windows of the run follow the restored settings row.
    readOfficeValuesAgain();
    gauge.set(100);
    Result done = result(Outcome::Done, QString(), safetyPath);
    done.message = AdminTexts::RestoreDone;
    return done;
}
