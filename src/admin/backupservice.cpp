// Backup and restore. A copy is written page by page through SQLite's backup API from one committed
// state of the data (a read transaction held for the whole copy, so open lists never block it and
// other desks' saves never mix into it), into a rollback-journal file of its own. A backup is then
// checked whole on the connection that wrote it. A restore works on a private copy of the chosen
// file, which it checks once and, on the same connection, writes into the data file through the
// backup API: one write transaction, so the data file holds either the old data or the restored
// data, never a mixture, and the program's own connection stays open. Before that it keeps a
// complete copy of the data it replaces. Each long step moves the caller's gauge.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/settingsstore.h"
#include "common/datafile.h"
#include "common/globals.h"
#include "schema/schemabuilder.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <cerrno>
#include <cstring>
#include <limits>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A connection of its own to one file, removed when it goes out of scope.
class SideConnection
{
public:
    SideConnection(const QString &path, bool readOnly)
        : m_name(QStringLiteral("admin_side_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        m_db = Db::openSideConnection(path, m_name, readOnly, &m_error);
        if (m_db.isValid() && !m_db.isOpen() && m_error.isEmpty())
            m_error = m_db.lastError().text();
    }
    ~SideConnection() { close(); }
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    void close()
    {
        if (m_name.isEmpty())
            return;
        if (m_db.isValid())
            m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }
    bool ok() const { return m_db.isOpen(); }
    QSqlDatabase &db() { return m_db; }
    QString error() const { return m_error; }

    sqlite3 *handle() const
    {
        const QVariant v = m_db.driver() ? m_db.driver()->handle() : QVariant();
        if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3 *const *>(v.data());
    }

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

// Tables every data file of this program holds.
const char *const SystemTables[] = {"tbl_Setting", "users", "tbl_Alarm", "tbl_dbVer", "tbl_Version"};

bool syncPath(const QString &path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The permission bits of a data file (the run's own by default); a copy of the data is never
// readable by more accounts than the data file.
mode_t dataMode(const QString &file = Db::filePath())
{
    struct stat st;
    if (!file.isEmpty() && ::stat(QFile::encodeName(file).constData(), &st) == 0)
        return st.st_mode & 0777;
    return 0600;
}

// Creates an empty file that only its owner can read, then gives it `mode` (the umask never
// widens it and it is never more open than its final permissions).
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

void tell(const Done &done, double fraction)
{
    if (done)
        done(fraction);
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

// Whether a chosen file is the run's data file, one of its journals, or a file whose journal would
// be one of them: none of these is ever opened outside SQLite.
bool isLiveCandidate(const QString &path)
{
    return DataFile::isLive(path) || DataFile::isLive(path + QStringLiteral("-wal"));
}

// Copies a chosen file for checking or restoring, with the journal that may hold its last
// committed changes (a copy of a data file taken from a program folder rather than made here).
bool copyCandidate(const QString &from, const QString &to, const Done &done = {})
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

// The prefixes of the temporary copies; the owner's process id follows, so that a copy left by a
// killed run can be told from one still being written.
const QLatin1String CopyPrefix(".copy-");
const QLatin1String RestorePrefix(".restore-");

QString ownTag() { return QString::number(::getpid()) + QLatin1Char('-'); }

bool processRunning(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Why a database file is shorter than the pages its header describes (a copy cut short); empty
// when its length fits. A file that is not a database at all is left to the open.
QString cutShortReason(const QString &path)
{
    const DataFile::Header h = DataFile::readHeader(path);
    if (h.badHeader)
        return QStringLiteral("سرآیند فایل خراب است.");
    if (h.cutShort)
        return QStringLiteral("فایل ناقص است: بخشی از انتهای آن جا افتاده است (احتمالا هنگام کپی یا "
                              "انتقال بریده شده است).");
    return QString();
}

bool isNotADatabase(const QString &error)
{
    return error.contains(QLatin1String("not a database"), Qt::CaseInsensitive);
}

bool isCorrupt(const QString &error)
{
    return error.contains(QLatin1String("malformed"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("corrupt"), Qt::CaseInsensitive);
}

QString errorOf(sqlite3 *db, int rc)
{
    if (db && sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

bool exec(sqlite3 *db, const char *sql, QString *error = nullptr)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error)
        *error = errorOf(db, rc);
    return rc == SQLITE_OK;
}

// The first column of the first row of a statement as a number; -1 when it fails.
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

// "ok" when the file passes SQLite's full integrity check (which also reads every index and
// compares it with its table); otherwise the first complaint.
QString integrityCheck(sqlite3 *db, const Done &done = {})
{
    struct Watch
    {
        const Done *done;
        double expected;
        qint64 calls = 0;
    } watch{&done, std::max(1.0, double(number(db, "PRAGMA page_count")) * CheckCallsPerPage)};
    if (done)
        sqlite3_progress_handler(
            db, CheckStepsPerCall,
            [](void *p) {
                auto *w = static_cast<Watch *>(p);
                (*w->done)(std::min(0.99, double(++w->calls) / w->expected));
                return 0;
            },
            &watch);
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
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    tell(done, 1);
    return answer;
}

// Copies every page of `src` into `dst` through SQLite's backup API in one write transaction on
// `dst`, a few megabytes a step so that the gauge moves (and `stop` is heard). Another connection of the program may
// hold the write lock of `dst` for a moment: the copy waits for it a while.
// Copies every page of `src` into `dst` in one write transaction of `dst`. A lock held elsewhere is
// waited for, `patience` ms in all, in short naps (each connection's own busy wait aside); then the
// copy gives up with the lock's code in `code`.
bool copyPages(sqlite3 *src, sqlite3 *dst, const Done &done, QString *error, const std::atomic<bool> *stop = nullptr,
               int patience = 5000, int *code = nullptr)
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

// SQLite's first complaint of an integrity check, in Persian; the index it names, if any, kept.
QString integrityText(const QString &complaint)
{
    static const QRegularExpression index(QStringLiteral("index\\s+([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = index.match(complaint);
    if (m.hasMatch())
        return QStringLiteral("شاخص «%1» با ردیفهای جدول خود نمی خواند.").arg(m.captured(1));
    return QStringLiteral("ساختار داخلی فایل درهم ریخته است.");
}

// One Persian sentence per row that points at a row that is not there (at most `limit`).
QStringList brokenRelations(QSqlDatabase &db, int limit, QString *error)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA foreign_key_check"))) {
        *error = q.lastError().text();
        return out;
    }
    while (q.next() && out.size() < limit)
        out << QStringLiteral("ردیف شماره %1 جدول «%2» به ردیفی از جدول «%3» اشاره می کند که در فایل وجود ندارد.")
                   .arg(q.value(1).toString(), q.value(0).toString(), q.value(2).toString());
    return out;
}

int pageSize(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA page_size")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool hasSystemTables(QSqlDatabase &db)
{
    for (const char *t : SystemTables) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        q.addBindValue(QString::fromLatin1(t));
        if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
            return false;
    }
    return true;
}

BackupService::Result result(BackupService::Outcome o, const QString &detail = QString(), const QString &path = QString())
{
    BackupService::Result r;
    r.outcome = o;
    r.detail = detail;
    r.path = path;
    r.message = BackupService::messageFor(o);
    if (!detail.isEmpty() && (o == BackupService::Outcome::CopyFailed || o == BackupService::Outcome::SafetyCopyFailed ||
                              o == BackupService::Outcome::ReplaceFailed || o == BackupService::Outcome::Unreadable))
        r.message += QStringLiteral("\r\r") + DataFile::reasonText(detail);
    return r;
}

// A refusal of a chosen file: the outcome's sentence, then what exactly is wrong in Persian.
BackupService::Result refusal(BackupService::Outcome o, const QStringList &reasons, const QString &detail = QString())
{
    BackupService::Result r = result(o, detail.isEmpty() ? reasons.join(QLatin1Char('\n')) : detail);
    constexpr int shown = 5;
    QStringList lines = reasons.mid(0, shown);
    if (reasons.size() > shown)
        lines << QStringLiteral("و %1 مورد دیگر.").arg(reasons.size() - shown);
    if (!lines.isEmpty())
        r.message += QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'));
    return r;
}

} // namespace

QString BackupService::longTimeText(const QTime &time)
{
    int h = time.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? AdminTexts::Morning : AdminTexts::Afternoon);
}

static QString dashedDate(const QString &jalali)
{
    return jalali.mid(0, 4) + QLatin1Char('-') + jalali.mid(5, 2) + QLatin1Char('-') + jalali.mid(8, 2);
}

QString BackupService::defaultBackupName(const QString &jalaliDate, const QTime &time)
{
    QString t = longTimeText(time);
    t.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    return AdminTexts::BackupPrefix + dashedDate(jalaliDate) + QStringLiteral("  ") + t;
}

QString BackupService::safetyCopyName(const QString &jalaliDate, const QTime &time)
{
    const QString t = longTimeText(time);
    // hours, minutes and seconds joined by "-", a blank, then the day-half mark
    return dashedDate(jalaliDate) + QStringLiteral("  ") + t.mid(0, 2) + QLatin1Char('-') + t.mid(3, 2) +
           QLatin1Char('-') + t.mid(6, 2) + QLatin1Char(' ') + t.mid(9);
}

QString BackupService::nameFromBox(const QString &text)
{
    QString name = text.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    if (name.isEmpty() || name == QLatin1String("*"))
        return QString();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    return name;
}

QString BackupService::joinPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

bool BackupService::looksLikeBackup(const QFileInfo &fi)
{
    if (!fi.isFile() || fi.isHidden() || fi.fileName().contains(QLatin1Char('.')))
        return false;
    const QString n = fi.fileName();
    return !n.endsWith(QLatin1String("-wal")) && !n.endsWith(QLatin1String("-shm")) &&
           !n.endsWith(QLatin1String("-journal"));
}

QStringList BackupService::backupFiles(const QString &folder)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        if (looksLikeBackup(fi))
            out << fi.fileName();
    }
    return out;
}

QString BackupService::messageFor(Outcome o)
{
    switch (o) {
    case Outcome::Done:
        return QString();
    case Outcome::NoName:
        return AdminTexts::EnterBackupName;
    case Outcome::NoFolder:
        return QStringLiteral("پوشه انتخاب شده وجود ندارد؛ لطفا پوشه دیگری را انتخاب نمایید.");
    case Outcome::Exists:
        return QStringLiteral("فایلی با این نام در پوشه انتخاب شده وجود دارد و روی آن نوشته نمی شود؛ "
                              "پشتیبان گیری انجام نشد.");
    case Outcome::CopyFailed:
        return QStringLiteral("پشتیبان گیری انجام نشد.");
    case Outcome::NotDatabase:
        return QStringLiteral("فایل انتخاب شده فایل پشتیبان اطلاعات نیست؛ بازیابی انجام نشد.");
    case Outcome::Damaged:
        return QStringLiteral("فایل پشتیبان انتخاب شده آسیب دیده است؛ بازیابی انجام نشد.");
    case Outcome::Foreign:
        return QStringLiteral("فایل انتخاب شده پشتیبان اطلاعات این نرم افزار نیست؛ بازیابی انجام نشد.");
    case Outcome::Incomplete:
        return QStringLiteral("فایل پشتیبان انتخاب شده همه جدولها و شاخص های اطلاعات این نرم افزار را ندارد؛ "
                              "بازیابی انجام نشد.");
    case Outcome::BrokenRelation:
        return QStringLiteral("ارتباط ردیفهای فایل پشتیبان انتخاب شده با یکدیگر از بین رفته است؛ بازیابی انجام نشد.");
    case Outcome::Newer:
        return QStringLiteral("فایل پشتیبان انتخاب شده با نگارش جدیدتری از نرم افزار تهیه شده است؛ "
                              "بازیابی انجام نشد. ابتدا نرم افزار را بروزرسانی نمایید.");
    case Outcome::Unreadable:
        return QStringLiteral("فایل پشتیبان انتخاب شده خوانده نشد؛ بازیابی انجام نشد.");
    case Outcome::SafetyCopyFailed:
        return QStringLiteral("نسخه ایمنی از اطلاعات فعلی تهیه نشد؛ بازیابی انجام نشد و اطلاعات فعلی "
                              "بدون تغییر باقی ماند.");
    case Outcome::ReplaceFailed:
        return QStringLiteral("بازیابی اطلاعات انجام نشد و اطلاعات فعلی بدون تغییر باقی ماند.");
    case Outcome::InUse:
        return AdminTexts::RestoreInUse;
    case Outcome::DataFileChosen:
        return QStringLiteral("فایل انتخاب شده فایل اطلاعات همین برنامه است که اکنون باز است؛ از آن بازیابی "
                              "نمی شود و روی آن نوشته نمی شود.");
    }
    return QString();
}

namespace {

// How a new copy is found sound before it gets its name: checked whole (SQLite's integrity check,
// and the version and tables of the data), or complete (every page of the data there).
enum class Verify { Whole, Complete };

// Writes the data of `src`, as one committed state, into a new hidden file beside `dest` (which
// must not exist), with the permissions `mode` from its first byte, as a rollback-journal database
// flushed to disk, and verifies it on the connection that wrote it. Its path in `*written`; a
// failure leaves no file. nameCopy() then gives it its name.
BackupService::Result writeCopy(sqlite3 *src, const QString &dest, mode_t mode, Verify verify, const Done &copying,
                                const Done &checking, QString *written, const std::atomic<bool> *stop = nullptr)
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
              Db::configureConnection(dst, true, &error) && exec(dst, "PRAGMA journal_mode=OFF", &error) &&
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

// Gives a copy written by writeCopy() its name; a file of that name that appeared meanwhile is never
// replaced. A failure removes the copy.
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

// The safety copy of the data a restore replaces, written on a thread of its own (through a
// connection of its own to the data file) while the chosen file is checked on the window's thread.
// It gets its name only once the check has passed; a restore that stops earlier stops it and
// leaves no file.
class SafetyCopy
{
public:
    SafetyCopy(const QString &live, const QString &dest)
        : m_live(live), m_dest(dest), m_thread([this] { run(); })
    {
    }
    ~SafetyCopy()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (!m_temp.isEmpty())
            QFile::remove(m_temp);
    }
    SafetyCopy(const SafetyCopy &) = delete;
    SafetyCopy &operator=(const SafetyCopy &) = delete;

    // Waits for the copy while `done` follows it, then names it.
    BackupService::Result finish(const Done &done)
    {
        while (!m_finished.load()) {
            tell(done, m_done.load());
            sqlite3_sleep(20);
        }
        if (m_thread.joinable())
            m_thread.join();
        tell(done, 1);
        if (!m_result.ok())
            return m_result;
        const QString temp = m_temp;
        m_temp.clear();
        return nameCopy(temp, m_dest);
    }

private:
    void run()
    {
        QString error;
        if (sqlite3 *src = Db::openDirect(m_live, true, &error)) {
            m_result = writeCopy(src, m_dest, dataMode(m_live), Verify::Complete,
                                 [this](double f) { m_done = f; }, {}, &m_temp, &m_stop);
            sqlite3_close(src);
        } else {
            m_result = result(BackupService::Outcome::CopyFailed, error, m_dest);
        }
        m_finished = true;
    }

    const QString m_live, m_dest;
    std::atomic<bool> m_stop{false}, m_finished{false};
    std::atomic<double> m_done{0};
    BackupService::Result m_result;
    QString m_temp;
    std::thread m_thread; // last: it starts once everything it uses is there
};

} // namespace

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

namespace {

// Checks a chosen backup open on `c` and brings an older one (a private copy) up to this program's
// schema, so that what passes can replace the data as it is. `cut` is what the file's header and
// length said before `c` opened it (cutShortReason()): a file SQLite holds open is read through
// SQLite only.
BackupService::Result checkOpened(SideConnection &c, const QString &cut, qint64 fileSize, const Done &checking = {})
{
    using O = BackupService::Outcome;
    if (fileSize == 0)
        return refusal(O::NotDatabase, {QStringLiteral("فایل خالی است.")}, QStringLiteral("empty file"));
    if (!cut.isEmpty())
        return refusal(O::Damaged, {cut}, QStringLiteral("cut short"));
    if (!c.ok()) {
        const QString e = c.error();
        if (isCorrupt(e))
            return refusal(O::Damaged, {}, e);
        return result(isNotADatabase(e) ? O::NotDatabase : O::Unreadable, e);
    }
    const QString ic = integrityCheck(c.handle(), checking);
    if (ic != QLatin1String("ok")) {
        if (isNotADatabase(ic))
            return result(O::NotDatabase, ic);
        return refusal(O::Damaged,
                       {QStringLiteral("بررسی کامل فایل نشان داد که بخشی از اطلاعات یا شاخص های آن خراب است:"),
                        integrityText(ic)},
                       ic);
    }
    if (!hasSystemTables(c.db()))
        return result(O::Foreign, QStringLiteral("the system tables are missing"));
    const int version = SchemaBuilder::fileVersion(c.db());
    if (version < 0)
        return result(O::Foreign, QStringLiteral("no schema version"));
    if (version > SchemaBuilder::currentVersion())
        return result(O::Newer, QStringLiteral("schema version %1").arg(version));
    if (version < SchemaBuilder::currentVersion()) {
        // An older file holds every table but those a later version added; the upgrade never
        // makes up the office's own tables.
        const QStringList added = SchemaBuilder::tablesAddedAfter(version);
        QStringList missing;
        for (const QString &table : SchemaBuilder::tableNames()) {
            if (added.contains(table, Qt::CaseInsensitive))
                continue;
            QSqlQuery q(c.db());
            q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            q.addBindValue(table);
            if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
                missing << QStringLiteral("جدول «%1» در فایل وجود ندارد.").arg(table);
        }
        if (!missing.isEmpty())
            return refusal(O::Incomplete, missing);
        QString err;
        if (!SchemaBuilder::upgrade(c.db(), &err))
            return refusal(O::Incomplete, {DataFile::reasonText(err)}, err);
    }
    const QStringList gaps = SchemaBuilder::missingParts(c.db());
    if (!gaps.isEmpty())
        return refusal(O::Incomplete, gaps);
    QString fkError;
    const QStringList broken = brokenRelations(c.db(), 20, &fkError);
    if (!fkError.isEmpty())
        return refusal(O::Damaged, {}, fkError);
    if (!broken.isEmpty())
        return refusal(O::BrokenRelation, broken);
    return result(O::Done);
}

} // namespace

BackupService::Result BackupService::checkBackupFile(const QString &path)
{
    const QFileInfo fi(path);
    if (isLiveCandidate(path))
        return result(Outcome::DataFileChosen);
    if (!fi.isFile())
        return result(Outcome::Unreadable, QStringLiteral("file not found"));
    QTemporaryDir work;
    if (!work.isValid())
        return result(Outcome::Unreadable, work.errorString());
    const QString copy = work.filePath(QStringLiteral("candidate"));
    if (!copyCandidate(path, copy))
        return result(Outcome::Unreadable, QStringLiteral("the file cannot be read"));
    const QString cut = cutShortReason(copy);
    SideConnection c(copy, false);
    return checkOpened(c, cut, fi.size());
}

int BackupService::removeLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &fi : entries) {
        const QString n = fi.fileName();
        QString rest;
        if (n.startsWith(CopyPrefix) && fi.isFile())
            rest = n.mid(CopyPrefix.size());
        else if (n.startsWith(RestorePrefix) && fi.isDir())
            rest = n.mid(RestorePrefix.size());
        else
            continue;
        // Every copy of this process is finished when this runs (backups and restores run one at
        // a time on the window's thread); another process's copy stays while that process runs.
        bool isNumber = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        if (isNumber && pid != ::getpid() && processRunning(pid))
            continue;
        const bool ok = fi.isDir() ? QDir(fi.absoluteFilePath()).removeRecursively() : QFile::remove(fi.absoluteFilePath());
        if (ok)
            ++removed;
    }
    return removed;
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
    gauge.set(100);
    Result done = result(Outcome::Done, QString(), safetyPath);
    done.message = AdminTexts::RestoreDone;
    return done;
}
