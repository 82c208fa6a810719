// Backup. A copy is written page by page through SQLite's backup API from one committed state of
// the data (a read transaction held for the whole copy, so open lists never block it and other
// desks' saves never mix into it), into a rollback-journal file of its own that no account may read
// before its permissions are those of the data file. A backup is then checked whole on the
// connection that wrote it, and only then gets its name.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/backupsteps.h"
#include "common/datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BackupSteps {

bool syncPath(const QString &path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

mode_t dataMode(const QString &file)
{
    struct stat st;
    if (!file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &st) == 0)
        return st.st_mode & 0777;
    return 0600;
}

bool createPrivate(const QString &path, mode_t mode, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const bool ok = ::fchmod(fd, mode) == 0;
    if (!ok)
        *error = QString::fromLocal8Bit(strerror(errno));
    ::close(fd);
    if (!ok)
        QFile::remove(path);
    return ok;
}

// Copies one file byte for byte into a new file made by createPrivate.
bool copyPrivate(const QString &from, const QString &to, mode_t mode, const Done &done = {})
{
    // Only SQLite opens the run's data file and its journals.
    if (DataFile::isLive(from))
        return false;
    QString error;
    if (!createPrivate(to, mode, &error))
        return false;
    QFile in(from), out(to);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const double size = double(std::max<qint64>(1, in.size()));
    qint64 copied = 0;
    QByteArray buf;
    while (ok && !in.atEnd()) {
        buf = in.read(1 << 20);
        ok = !buf.isEmpty() && out.write(buf) == buf.size();
        copied += buf.size();
        tell(done, copied / size);
    }
    ok = ok && in.error() == QFileDevice::NoError && out.flush();
    out.close();
    if (!ok)
        QFile::remove(to);
    return ok;
}

bool isLiveCandidate(const QString &path)
{
    return DataFile::isLive(path) || DataFile::isLive(path + QStringLiteral("-wal"));
}

bool copyCandidate(const QString &from, const QString &to, const Done &done)
{
    const mode_t mode = dataMode();
    if (!copyPrivate(from, to, mode, done))
        return false;
    const QString wal = from + QStringLiteral("-wal");
    if (QFileInfo(wal).isFile() && QFileInfo(wal).size() > 0 && !copyPrivate(wal, to + QStringLiteral("-wal"), mode)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

QString errorOf(sqlite3 *db, int rc)
{
    if (db && sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

bool exec(sqlite3 *db, const char *sql, QString *error)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error)
        *error = errorOf(db, rc);
    return rc == SQLITE_OK;
}

qint64 number(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// How often SQLite's progress handler is called during a full integrity check, per page of the
// file, when it is called every thousand steps of the check's program: 1.1 to 1.3 on offices of
// 10,000 to 3,000,000 instalment rows. The gauge of a check moves with these calls and never
// claims the end before it comes.
constexpr int CheckStepsPerCall = 1000;
constexpr double CheckCallsPerPage = 1.3;

QString integrityCheck(sqlite3 *db, const Done &done)
{
    const double expected = std::max(1.0, double(number(db, "PRAGMA page_count")) * CheckCallsPerPage);
    qint64 calls = 0;
    // The check is never stopped: the handler only moves the gauge.
    std::optional<StoppableRead> gauge;
    if (done)
        gauge.emplace(
            db,
            [&] {
                done(std::min(0.99, double(++calls) / expected));
                return false;
            },
            CheckStepsPerCall);
    sqlite3_stmt *st = nullptr;
    QString answer;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        answer = rc == SQLITE_DONE ? QStringLiteral("no answer") : errorOf(db, rc);
    sqlite3_finalize(st);
    gauge.reset();
    tell(done, 1);
    return answer;
}

bool copyPages(sqlite3 *src, sqlite3 *dst, const Done &done, QString *error, const std::atomic<bool> *stop,
               int patience, int *code)
{
    sqlite3_backup *b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) {
        *error = errorOf(dst, sqlite3_errcode(dst));
        if (code)
            *code = sqlite3_errcode(dst);
        return false;
    }
    int rc = SQLITE_OK;
    for (int waited = 0; rc == SQLITE_OK;) {
        if (stop && stop->load()) {
            rc = SQLITE_INTERRUPT;
            break;
        }
        rc = sqlite3_backup_step(b, 2048);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < patience) {
            sqlite3_sleep(50);
            waited += 50;
            rc = SQLITE_OK;
            continue;
        }
        const int total = sqlite3_backup_pagecount(b);
        if (total > 0)
            tell(done, double(total - sqlite3_backup_remaining(b)) / total);
    }
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
        *error = rc != SQLITE_DONE ? QString::fromUtf8(sqlite3_errstr(rc)) : errorOf(dst, finish);
        if (code)
            *code = rc != SQLITE_DONE ? rc : finish;
        return false;
    }
    return true;
}

BackupService::Result writeCopy(sqlite3 *src, const QString &dest, mode_t mode, Verify verify, const Done &copying,
                                const Done &checking, QString *written, const std::atomic<bool> *stop)
{
    using O = BackupService::Outcome;
    written->clear();
    const QFileInfo destInfo(dest);
    if (DataFile::isLive(dest))
        return result(O::DataFileChosen, QString(), dest);
    if (destInfo.exists() || destInfo.isSymLink())
        return result(O::Exists, QString(), dest);
    const QString folder = destInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        return result(O::NoFolder, QString(), dest);
    const QString temp = QDir(folder).filePath(CopyPrefix + ownTag() + QUuid::createUuid().toString(QUuid::Id128));
    {
        QString error;
        if (!createPrivate(temp, mode, &error))
            return result(O::CopyFailed, error, dest);
    }
    sqlite3 *dst = nullptr;
    auto fail = [&](const QString &why) {
        if (dst)
            sqlite3_close(dst);
        for (const char *suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(temp + QLatin1String(suffix));
        return result(O::CopyFailed, why, dest);
    };

    // One committed state of the source for the copy and for what the copy is compared with.
    QString error;
    ReadSnapshot moment(src);
    if (!moment.ok())
        return fail(moment.error());
    const qint64 version = number(src, "PRAGMA user_version");
    const qint64 tables = number(src, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    const qint64 sourcePages = number(src, "PRAGMA page_count");
    // The copy needs no journal of its own: a copy that fails is removed.
    bool ok = sqlite3_open_v2(QFile::encodeName(temp).constData(), &dst, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              Db::configureConnection(dst, Db::Journal::AsItIs, &error) && exec(dst, "PRAGMA journal_mode=OFF", &error) &&
              exec(dst, "PRAGMA synchronous=FULL", &error) &&
              // Written pages go to the file as they come rather than wait in memory for the end.
              exec(dst, "PRAGMA cache_size=-2048", &error) && copyPages(src, dst, copying, &error, stop);
    moment.end();
    if (!ok)
        return fail(error.isEmpty() ? errorOf(dst, sqlite3_errcode(dst)) : error);
    // The pages carry the data file's write-ahead journal mode; a copy is kept as a plain file.
    if (!exec(dst, "PRAGMA journal_mode=DELETE", &error))
        return fail(error);
    // Checked from the file, not from the pages the connection still holds, with the page cache of
    // every connection of the program.
    sqlite3_db_release_memory(dst);
    exec(dst, "PRAGMA cache_size=-32768");
    const qint64 pages = number(dst, "PRAGMA page_count");
    if (verify == Verify::Whole) {
        const QString qc = integrityCheck(dst, checking);
        if (qc != QLatin1String("ok"))
            return fail(qc);
        if (number(dst, "PRAGMA user_version") != version ||
            number(dst, "SELECT count(*) FROM sqlite_master WHERE type = 'table'") != tables)
            return fail(QStringLiteral("the copy differs from the data file"));
    } else if (pages != sourcePages || QFileInfo(temp).size() != pages * number(dst, "PRAGMA page_size") ||
               number(dst, "SELECT count(*) FROM sqlite_master WHERE type = 'table'") != tables) {
        return fail(QStringLiteral("the copy is not complete"));
    }
    sqlite3_close(dst);
    dst = nullptr;
    if (!syncPath(temp, false))
        return fail(QStringLiteral("the copy could not be flushed to disk"));
    *written = temp;
    return result(O::Done, QString(), dest);
}

BackupService::Result nameCopy(const QString &temp, const QString &dest)
{
    using O = BackupService::Outcome;
    if (!QFile::rename(temp, dest)) {
        QFile::remove(temp);
        return QFileInfo::exists(dest) ? result(O::Exists, QString(), dest)
                                       : result(O::CopyFailed, QStringLiteral("the copy could not be named"), dest);
    }
    syncPath(QFileInfo(dest).absolutePath(), true);
    return result(O::Done, QString(), dest);
}

BackupService::Result copyDatabase(sqlite3 *src, const QString &dest, mode_t mode, Verify verify,
                                   const Done &copying, const Done &checking)
{
    QString temp;
    const BackupService::Result written = writeCopy(src, dest, mode, verify, copying, checking, &temp);
    return written.ok() ? nameCopy(temp, dest) : written;
}

} // namespace BackupSteps

using namespace BackupSteps;

BackupService::Result BackupService::writeVerifiedCopy(const QString &source, const QString &dest,
                                                       const std::function<void(int)> &progress)
{
    if (DataFile::isLive(dest))
        return result(Outcome::DataFileChosen, QString(), dest);
    if (QFileInfo(dest).exists() || QFileInfo(dest).isSymLink())
        return result(Outcome::Exists, QString(), dest);
    QString error;
    sqlite3 *src = Db::openDirect(source, true, &error);
    if (!src)
        return result(Outcome::CopyFailed, error, dest);
    Gauge gauge(progress);
    // The copy is quick beside the check of every page and index.
    const Result r = copyDatabase(src, dest, dataMode(source), Verify::Whole, gauge.part(0, 15), gauge.part(15, 100));
    sqlite3_close(src);
    return r;
}

BackupService::Result BackupService::makeBackup(const QString &folder, const QString &name,
                                                const std::function<void(int)> &progress)
{
    if (nameFromBox(name).isEmpty())
        return result(Outcome::NoName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return result(Outcome::NoFolder);
    const QString live = Db::filePath();
    if (live.isEmpty())
        return result(Outcome::CopyFailed, QStringLiteral("no data file is open"));
    removeLeftovers(folder);
    removeLeftovers(QFileInfo(live).absolutePath());
    Result r = writeVerifiedCopy(live, joinPath(folder, nameFromBox(name)), progress);
    if (r.ok())
        r.message = AdminTexts::BackupDone;
    return r;
}
