// The steps a backup and a restore share, for the files of the backup room only: the gauge of a
// long step, the private files a copy is written to, the copy of a database page for page and its
// checks, and an outcome with its message.
#pragma once

#include "admin/backupservice.h"
#include "common/sideconnection.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <functional>
#include <sys/types.h>

namespace BackupSteps {

// The part of a long step done, from 0 to 1.
using Done = std::function<void(double)>;

// The gauge of a long step made of parts: each part moves it over its own range of 0 to 100; the
// caller hears of it only when the whole percent grows.
class Gauge
{
public:
    explicit Gauge(const std::function<void(int)> &report) : m_report(report) {}
    void set(int percent)
    {
        if (m_report && percent > m_last) {
            m_last = percent;
            m_report(percent);
        }
    }
    Done part(int from, int to)
    {
        return [this, from, to](double fraction) { set(from + int((to - from) * std::clamp(fraction, 0.0, 1.0))); };
    }

private:
    std::function<void(int)> m_report;
    int m_last = -1;
};

inline void tell(const Done &done, double fraction)
{
    if (done)
        done(fraction);
}

// The outcome `o` with its message; the technical reason `detail`, put in Persian after the message
// where the outcome is a failure of the copy or of the file.
BackupService::Result result(BackupService::Outcome o, const QString &detail = QString(), const QString &path = QString());
// A refusal of a chosen file: the outcome's sentence, then what exactly is wrong in Persian.
BackupService::Result refusal(BackupService::Outcome o, const QStringList &reasons, const QString &detail = QString());

// The prefixes of the temporary copies; the owner's process id follows, so that a copy left by a
// killed run can be told from one still being written.
inline constexpr QLatin1String CopyPrefix(".copy-");
inline constexpr QLatin1String RestorePrefix(".restore-");
// This process's tag in those names.
QString ownTag();

// Flushes a file (or a folder's entries) to disk.
bool syncPath(const QString &path, bool directory);
// The permission bits of a data file (the run's own by default); a copy of the data is never
// readable by more accounts than the data file.
mode_t dataMode(const QString &file = Db::filePath());
// Creates an empty file that only its owner can read, then gives it `mode` (the umask never
// widens it and it is never more open than its final permissions).
bool createPrivate(const QString &path, mode_t mode, QString *error);
// Whether a chosen file is the run's data file, one of its journals, or a file whose journal would
// be one of them: none of these is ever opened outside SQLite.
bool isLiveCandidate(const QString &path);
// Copies a chosen file for checking or restoring, with the journal that may hold its last
// committed changes (a copy of a data file taken from a program folder rather than made here).
bool copyCandidate(const QString &from, const QString &to, const Done &done = {});

// SQLite's text for a failed call on `db`.
QString errorOf(sqlite3 *db, int rc);
bool exec(sqlite3 *db, const char *sql, QString *error = nullptr);
// The first column of the first row of a statement as a number; -1 when it fails.
qint64 number(sqlite3 *db, const char *sql);
// "ok" when the file passes SQLite's full integrity check (which also reads every index and
// compares it with its table); otherwise the first complaint.
QString integrityCheck(sqlite3 *db, const Done &done = {});
// Copies every page of `src` into `dst` through SQLite's backup API in one write transaction of
// `dst`, a few megabytes a step so that the gauge moves (and `stop` is heard). A lock held
// elsewhere is waited for, `patience` ms in all, in short naps (each connection's own busy wait
// aside); then the copy gives up with the lock's code in `code`.
bool copyPages(sqlite3 *src, sqlite3 *dst, const Done &done, QString *error, const std::atomic<bool> *stop = nullptr,
               int patience = 5000, int *code = nullptr);

// How a new copy is found sound before it gets its name: checked whole (SQLite's integrity check,
// and the version and tables of the data), or complete (every page of the data there).
enum class Verify { Whole, Complete };

// Writes the data of `src`, as one committed state, into a new hidden file beside `dest` (which
// must not exist), with the permissions `mode` from its first byte, as a rollback-journal database
// flushed to disk, and verifies it on the connection that wrote it. Its path in `*written`; a
// failure leaves no file. nameCopy() then gives it its name.
BackupService::Result writeCopy(sqlite3 *src, const QString &dest, mode_t mode, Verify verify, const Done &copying,
                                const Done &checking, QString *written, const std::atomic<bool> *stop = nullptr);
// Gives a copy written by writeCopy() its name; a file of that name that appeared meanwhile is never
// replaced. A failure removes the copy.
BackupService::Result nameCopy(const QString &temp, const QString &dest);
// writeCopy() and nameCopy() in one.
BackupService::Result copyDatabase(sqlite3 *src, const QString &dest, mode_t mode, Verify verify,
                                   const Done &copying, const Done &checking);

// Why a database file is shorter than the pages its header describes (a copy cut short); empty
// when its length fits. A file that is not a database at all is left to the open.
QString cutShortReason(const QString &path);
// Checks a chosen backup open on `c` and brings an older one (a private copy) up to this program's
// schema, so that what passes can replace the data as it is. `cut` is what the file's header and
// length said before `c` opened it (cutShortReason()): a file SQLite holds open is read through
// SQLite only.
BackupService::Result checkOpened(SideConnection &c, const QString &cut, qint64 fileSize, const Done &checking = {});

} // namespace BackupSteps
