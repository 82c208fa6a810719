// Connections: one per thread to the run's data file, with foreign keys on, WAL journal, full sync
// and a busy timeout; the Persian collation registered on each.
#include "common/database.h"

#include "common/commontexts.h"
#include "common/datafile.h"
#include "common/persiancollation.h"
#include "common/serverconnection.h"
#include "common/sideconnection.h"
#include "common/textutil.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QThread>
#include <cerrno>
#include <libpq-fe.h>
#include <malloc.h>
#include <sqlite3.h>
#include <string>

namespace {

QMutex g_mutex;
QString g_path;
std::optional<ServerAddress> g_server; // the office's server; nothing: the data file g_path

QString threadConnectionName()
{
    return QStringLiteral("agency_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

// Savepoint depth per connection name: the outermost guard begins, inner ones use savepoints.
QHash<QString, int> &depths()
{
    static thread_local QHash<QString, int> d;
    return d;
}

// The connections of this thread inside a read snapshot begun by ReadSnapshot, each with the work
// that waits for its end (Db::whenNotReading).
struct WaitingWork
{
    QPointer<QObject> context;
    std::function<void()> work;
};
QHash<const void *, QList<WaitingWork>> &snapshotsOpen()
{
    static thread_local QHash<const void *, QList<WaitingWork>> open;
    return open;
}

bool onServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// The session under an open connection, to tell connections apart: SQLite's handle, or the server
// driver's PGconn.
const void *sessionOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    if (!onServer(db))
        return Db::handleOf(db);
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<void *const *>(v.data());
}

// The authorizer of a connection inside its read snapshot: every statement that would write to the
// data file is refused when it is prepared. Installing it expires the statements prepared before,
// so a statement prepared earlier and run now is checked as well. Temporary tables stay writable.
int refuseWrites(void *, int action, const char *what, const char *, const char *database, const char *)
{
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (database && qstrcmp(database, "temp") == 0)
            return SQLITE_OK;
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        break;
    default:
        return SQLITE_OK;
    }
    // Whoever mends the caller wants to know which write came in during a read.
    qWarning().noquote() << "write refused: a read snapshot is open on this connection (action" << action
                         << (what ? what : "") << u')';
    return SQLITE_DENY;
}

// FoldForSearch on UTF-8 text, byte by byte (keep the two in step): each character it maps is two
// bytes long here (lead byte D9, DA or DB, never a continuation byte) and becomes one byte (a
// digit, ",") or two (kaf D9 83, Arabic yeh D9 8A). False, with `out` left unused, when nothing is
// mapped. Most names hold a Persian yeh, so a find folds nearly every text it reads: on the bytes
// that costs about what giving a text back unchanged does, a round trip through QString twice it.
bool foldUtf8(const unsigned char *s, int bytes, std::string &out)
{
    bool changed = false;
    out.clear();
    for (int i = 0; i < bytes; ++i) {
        const unsigned char a = s[i];
        const unsigned char b = i + 1 < bytes ? s[i + 1] : 0;
        const char *two = nullptr;
        char one = 0;
        if (a == 0xDA && b == 0xA9) // keheh
            two = "\xD9\x83";
        else if ((a == 0xD9 && b == 0x89) || (a == 0xDB && b == 0x8C)) // alef maksura, Persian yeh
            two = "\xD9\x8A";
        else if (a == 0xD9 && b >= 0xA0 && b <= 0xA9) // Arabic-Indic digits
            one = char('0' + (b - 0xA0));
        else if (a == 0xDB && b >= 0xB0 && b <= 0xB9) // Persian digits
            one = char('0' + (b - 0xB0));
        else if (a == 0xD9 && b == 0xAC) // Arabic thousands separator
            one = ',';
        if (!two && !one) {
            if (changed)
                out += char(a);
            continue;
        }
        if (!changed) {
            out.reserve(bytes);
            out.append(reinterpret_cast<const char *>(s), i);
            changed = true;
        }
        if (two)
            out.append(two, 2);
        else
            out += one;
        ++i;
    }
    return changed;
}

// The same on a QString, character by character (keep the three in step: foldUtf8, this and the
// server's fold_typed). Null when nothing is mapped.
QString foldQString(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        char16_t to = 0;
        if (c == 0x06A9) // keheh
            to = 0x0643;
        else if (c == 0x0649 || c == 0x06CC) // alef maksura, Persian yeh
            to = 0x064A;
        else if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits
            to = char16_t(u'0' + (c - 0x0660));
        else if (c >= 0x06F0 && c <= 0x06F9) // Persian digits
            to = char16_t(u'0' + (c - 0x06F0));
        else if (c == 0x066C) // Arabic thousands separator
            to = u',';
        if (!to)
            continue;
        if (out.isNull())
            out = s;
        out[i] = QChar(to);
    }
    return out;
}

void foldTyped(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const auto *raw = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    thread_local std::string folded;
    if (!foldUtf8(raw, bytes, folded)) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

QSqlDatabase openFile(const QString &path, const QString &name, bool readOnly, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("file not found");
        return QSqlDatabase();
    }
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return db;
    }
    // A file that is not a database fails at the first statement, not at open.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        if (error)
            *error = probe.lastError().text();
        db.close();
        return db;
    }
    probe.finish();
    sqlite3 *handle = Db::handleOf(db);
    if (!handle || !Db::configureConnection(handle, readOnly ? Db::Journal::AsItIs : Db::Journal::Wal, error)) {
        db.close();
        return db;
    }
    return db;
}

// What a failed connection to a server means, from the words of the server or of its client
// library (a refused connection carries no SQLSTATE).
Db::ServerRefusal connectRefusal(const QString &text)
{
    auto has = [&text](const char *what) { return text.contains(QLatin1String(what), Qt::CaseInsensitive); };
    if (has("no password supplied"))
        return Db::ServerRefusal::NoPassword;
    if (has("password authentication failed") || has("authentication failed") ||
        (has("role \"") && has("does not exist")))
        return Db::ServerRefusal::WrongPassword;
    if (has("database \"") && has("does not exist"))
        return Db::ServerRefusal::NoDatabase;
    return Db::ServerRefusal::NoServer;
}

QString refusalText(Db::ServerRefusal why, const ServerAddress &a, const QString &serverText)
{
    const QString db = a.database;
    const QString server = a.displayText();
    switch (why) {
    case Db::ServerRefusal::None:
    case Db::ServerRefusal::NoDriver:
        break;
    case Db::ServerRefusal::NoServer:
        return CommonTexts::ServerUnreachable.arg(server) +
               (serverText.isEmpty() ? QString() : QStringLiteral("\r\r") + serverText);
    case Db::ServerRefusal::WrongPassword:
        return CommonTexts::ServerLoginRefused.arg(a.user.isEmpty() ? QStringLiteral("?") : a.user, server);
    case Db::ServerRefusal::NoPassword:
        return CommonTexts::ServerPasswordMissing.arg(server);
    case Db::ServerRefusal::NoDatabase:
        return CommonTexts::ServerDatabaseMissing.arg(db);
    case Db::ServerRefusal::Empty:
        return CommonTexts::ServerDatabaseEmpty.arg(db);
    case Db::ServerRefusal::NotOurs:
        return CommonTexts::ServerDatabaseNotOurs.arg(db);
    case Db::ServerRefusal::InRestore:
        return CommonTexts::ServerInRestore.arg(db);
    case Db::ServerRefusal::Older:
    case Db::ServerRefusal::Newer:
    case Db::ServerRefusal::Unreadable:
        return CommonTexts::ServerUnreadable.arg(db) +
               (serverText.isEmpty() ? QString() : QStringLiteral("\r\r") + serverText);
    }
    return serverText;
}

// A connection of the program to the office's server under `name`: the 5-second wait for a lock
// (the file's busy timeout) and the restore lock held shared for the connection's life. Registered
// under `name` whether or not it opened.
QSqlDatabase openServerConnection(const ServerAddress &a, const QString &name, QString *error,
                                  Db::ServerRefusal *why)
{
    auto refuse = [&](Db::ServerRefusal r, const QString &serverText) {
        if (why)
            *why = r;
        if (error)
            *error = refusalText(r, a, serverText);
    };
    if (!serverDriverAvailable()) {
        QString text;
        openServerSession(a, name, &text);
        if (why)
            *why = Db::ServerRefusal::NoDriver;
        if (error)
            *error = text;
        return QSqlDatabase();
    }
    QString serverText;
    QSqlDatabase db = openServerSession(a, name, nullptr, &serverText);
    if (!db.isOpen()) {
        refuse(serverText.isEmpty() ? Db::ServerRefusal::Unreadable : connectRefusal(serverText), serverText);
        return db;
    }
    QSqlQuery q(db);
    // The lists join up to ten tables. A server keeps the written order of joins past eight, so
    // that a list ordered by its last table's column would be joined and sorted whole for its first
    // page; it may choose any order, as the data file does.
    // No compiling of statements to machine code (the server's JIT): it pays a tenth to a quarter
    // of a second per statement wherever the planner's estimate is high (a grouped list whose table
    // it has no figures of yet, a join over the whole history), on every page of a list, where the
    // page itself reads a few dozen rows.
    if (!q.exec(QStringLiteral("SET lock_timeout = '5s'")) ||
        !q.exec(QStringLiteral("SELECT set_config('join_collapse_limit', '12', false), "
                               "set_config('from_collapse_limit', '12', false), set_config('jit', 'off', false)")) ||
        !q.exec(QStringLiteral("SELECT pg_try_advisory_lock_shared(%1)").arg(Db::OfficeRestoreLock)) || !q.next()) {
        refuse(Db::ServerRefusal::Unreadable, q.lastError().databaseText().trimmed());
        q = QSqlQuery();
        db.close();
        return db;
    }
    if (!q.value(0).toBool()) {
        refuse(Db::ServerRefusal::InRestore, QString());
        q = QSqlQuery();
        db.close();
    }
    return db;
}

} // namespace

namespace Db {

bool configureLibrary()
{
    static const bool configured = [] {
        // A worker opens a connection for each count or total and closes it after: its page cache
        // (up to 32 MiB, page by page) is given back to the thread's heap, which by default hands
        // anything over 128 KiB at its top back to the system at once, so that the next worker's
        // connection takes it again page fault by page fault. Kept, the next one reuses it: the counts
        // and totals of a list take half the time they took, on a busy machine too. The price is
        // memory kept after a peak: a printed list's peak resident size grew by 8 MB on a list of
        // 622 pages and 19 MB on one of 6,158 with 64 MiB kept. A threshold small enough to keep that
        // out (1 to 4 MiB) keeps too little of the page cache: the gain goes too.
        //
        // The rows a list holds (common blocks of 1 MiB and a pool of its texts) are freed when it
        // runs again; blocks of that size the C library would map apart and hand back to the system
        // when freed, so every run of a list would write into fresh memory again, and the system's
        // first touch of each page then costs about as much as reading the rows (a list of 10,000
        // customers read to its end took 2.4 to 3.6 times its statement, most of it the texts copied
        // into new pages). Blocks up to 32 MiB come from the heap, and up to 256 MiB freed at its top
        // stays there for the next run: the same price, a peak's memory kept by the process.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        // The lists count and total on worker threads while the screen thread reads its page. With
        // memory statistics on, every allocation of every connection takes one process-wide lock,
        // and the threads of one list wait on each other for it. Allowed only before the library
        // is initialised (SQLITE_MISUSE after).
        return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    }();
    return configured;
}

bool configureConnection(sqlite3 *handle, Journal journal, QString *error)
{
    // Temporary storage in memory: the journal of a savepoint (a bulk write with one savepoint per
    // row) and the sorts of the lists would otherwise go through temporary files. Set at open,
    // because changing it later drops the connection's temporary objects.
    QList<const char *> pragmas = {"PRAGMA foreign_keys=ON", "PRAGMA busy_timeout=5000", "PRAGMA temp_store=MEMORY",
                                   // A page cache of 32 MiB: the lists of an office (a million
                                   // instalment rows) walk more pages than SQLite's default 2 MiB
                                   // holds, and would read them from the file again on every run.
                                   "PRAGMA cache_size=-32768"};
    if (journal == Journal::Wal)
        pragmas << "PRAGMA journal_mode=WAL" << "PRAGMA synchronous=FULL";
    for (const char *p : pragmas) {
        char *message = nullptr;
        if (sqlite3_exec(handle, p, nullptr, nullptr, &message) != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
            sqlite3_free(message);
            return false;
        }
    }
    if (!RegisterPersianCollation(handle) || !registerTextFolding(handle)) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(handle));
        return false;
    }
    return true;
}

sqlite3 *openDirect(const QString &path, bool readOnly, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("file not found");
        return nullptr;
    }
    sqlite3 *handle = nullptr;
    // As QtSql opens the program's own connections: without SQLite's mutex on the connection (the
    // program uses each connection on one thread at a time), which would otherwise be taken and
    // given back on every step and every value read; and with a page cache of its own.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_PRIVATECACHE;
    QString reason;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(handle, 5000) != SQLITE_OK || !configureConnection(handle, readOnly ? Journal::AsItIs : Journal::Wal, &reason)) {
        if (error)
            *error = reason.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(handle)) : reason;
        sqlite3_close(handle);
        return nullptr;
    }
    return handle;
}

bool registerTextFolding(QSqlDatabase &db) { return registerTextFolding(Db::handleOf(db)); }

QVariant foldedValue(const QVariant &value)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    const QString folded = foldQString(value.toString());
    return folded.isNull() ? value : QVariant(folded);
}

bool registerTextFolding(sqlite3 *handle)
{
    return handle && sqlite3_create_function_v2(handle, FoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                foldTyped, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqlFilter sameText(const QString &column, const QString &text)
{
    return {QStringLiteral("%1(%2) = ? COLLATE NOCASE").arg(QLatin1String(FoldFunction), column),
            {FoldForSearch(text)}};
}

SqlFilter sameCode(const QString &column, const QString &code, Qt::CaseSensitivity cs)
{
    // Six yehs give 64 spellings; a code with more is read by folding.
    constexpr int kMostYehs = 6;
    const QString folded = FoldForSearch(code);
    QList<qsizetype> yehs;
    for (qsizetype i = 0; i < folded.size(); ++i)
        if (folded.at(i) == QChar(0x064A))
            yehs << i;
    if (yehs.size() > kMostYehs) {
        SqlFilter f{QStringLiteral("%1(%2) = ?").arg(QLatin1String(FoldFunction), column), {folded}};
        if (cs == Qt::CaseInsensitive)
            f.condition += QStringLiteral(" COLLATE NOCASE");
        return f;
    }
    SqlFilter f;
    QStringList marks;
    for (int bits = 0; bits < (1 << yehs.size()); ++bits) {
        QString spelling = folded;
        for (int k = 0; k < yehs.size(); ++k)
            if (bits & (1 << k))
                spelling[yehs.at(k)] = QChar(0x06CC);
        f.values << spelling;
        marks << QStringLiteral("?");
    }
    // A server's code columns compare case by case: without regard to Latin case, the lower-cased
    // code is looked up through the lower-cased key its unique index holds (A to Z lowered alone,
    // as the file's NOCASE lowers them).
    QString compared = column;
    if (cs == Qt::CaseInsensitive && officeServer()) {
        compared = QStringLiteral("lower(%1 COLLATE \"C\")").arg(column);
        for (QVariant &v : f.values) {
            QString text = v.toString();
            for (QChar &c : text)
                if (c >= u'A' && c <= u'Z')
                    c = QChar(c.unicode() + 32);
            v = text;
        }
    }
    f.condition = marks.size() == 1 ? compared + QStringLiteral(" = ?")
                                    : compared + QStringLiteral(" IN (") + marks.join(u',') + u')';
    return f;
}

QSqlError duplicateRefusal(const QString &what)
{
    return QSqlError(QStringLiteral("Unable to fetch row"),
                     QStringLiteral("UNIQUE constraint failed: ") + what, QSqlError::StatementError,
                     QStringLiteral("2067"));
}

QSqlError takenRefusal(const QString &table, const QString &keyColumn, qint64 exceptKey,
                       const SqlFilter &condition, const QString &what, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT 1 FROM %1 WHERE %2 <> ? AND (%3) LIMIT 1")
                   .arg(table, keyColumn, condition.condition),
               db);
    q.bind(exceptKey).bindAll(condition.values);
    if (!q.exec())
        return q.lastError();
    return q.next() ? duplicateRefusal(what) : QSqlError();
}

QStringList openStatements(QSqlDatabase db)
{
    QStringList out;
    // (a server's reads pin nothing outside a transaction)
    sqlite3 *handle = db.isOpen() ? Db::handleOf(db) : nullptr;
    for (sqlite3_stmt *st = handle ? sqlite3_next_stmt(handle, nullptr) : nullptr; st;
         st = sqlite3_next_stmt(handle, st)) {
        if (sqlite3_stmt_busy(st))
            out << QString::fromUtf8(sqlite3_sql(st));
    }
    return out;
}

bool inReadSnapshot(QSqlDatabase db)
{
    const void *handle = sessionOf(db);
    return handle && snapshotsOpen().contains(handle);
}

void whenNotReading(QObject *context, std::function<void()> work, QSqlDatabase db)
{
    const void *handle = sessionOf(db);
    auto it = handle ? snapshotsOpen().find(handle) : snapshotsOpen().end();
    if (it == snapshotsOpen().end()) {
        work();
        return;
    }
    it->append({QPointer<QObject>(context), std::move(work)});
}

bool registerPersianCollation(QSqlDatabase &db)
{
    sqlite3 *handle = Db::handleOf(db);
    if (!handle)
        return false;
    return RegisterPersianCollation(handle);
}

OpenResult openServer(const ServerAddress &address, QString *error, ServerRefusal *refusal)
{
    ServerRefusal why = ServerRefusal::None;
    QString reason;
    auto refuse = [&](ServerRefusal r, const QString &text) {
        if (refusal)
            *refusal = r;
        if (error)
            *error = text;
        return r == ServerRefusal::NoDatabase ? OpenResult::Missing : OpenResult::Unopenable;
    };
    const QString name = threadConnectionName();
    QSqlDatabase db = openServerConnection(address, name, &reason, &why);
    if (!db.isOpen()) {
        db = QSqlDatabase();
        closeAll(false);
        return refuse(why, reason);
    }
    // Ours: the settings table and the version table. A database with nothing in it is the
    // administrator's to build; one with anything else is refused and left as it is.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT to_regclass('tbl_setting') IS NOT NULL, to_regclass('schema_version') IS NOT NULL, "
            "(SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "   WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f'))")) ||
        !q.next()) {
        const QString text = q.lastError().databaseText().trimmed();
        q = QSqlQuery();
        db = QSqlDatabase();
        closeAll(false);
        return refuse(ServerRefusal::Unreadable, refusalText(ServerRefusal::Unreadable, address, text));
    }
    const bool settings = q.value(0).toBool(), versions = q.value(1).toBool();
    const qint64 objects = q.value(2).toLongLong();
    q = QSqlQuery();
    if (!settings || !versions) {
        db = QSqlDatabase();
        closeAll(false);
        const ServerRefusal r = objects == 0 ? ServerRefusal::Empty : ServerRefusal::NotOurs;
        return refuse(r, refusalText(r, address, QString()));
    }
    {
        QMutexLocker lock(&g_mutex);
        g_path.clear();
        g_server = address;
    }
    if (refusal)
        *refusal = ServerRefusal::None;
    return OpenResult::Ok;
}

std::optional<ServerAddress> officeServer()
{
    QMutexLocker lock(&g_mutex);
    return g_server;
}

OpenResult openDatabase(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile())
        return OpenResult::Missing;
    // SQLite takes an empty file for an empty database and would write one into it.
    if (QFileInfo(path).size() == 0) {
        if (error)
            *error = CommonTexts::FileEmpty;
        return OpenResult::Unopenable;
    }
    {
        QMutexLocker lock(&g_mutex);
        g_path = path;
        g_server.reset();
    }
    QString err;
    QSqlDatabase db = openFile(path, threadConnectionName(), false, &err);
    if (!db.isOpen()) {
        if (error)
            *error = err;
        return OpenResult::Unopenable;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='tbl_Setting'")) ||
        !q.next() || q.value(0).toInt() != 1) {
        if (error)
            *error = CommonTexts::NotOurDataFile;
        q.finish();
        db.close();
        return OpenResult::Unopenable;
    }
    return OpenResult::Ok;
}

QString filePath()
{
    QMutexLocker lock(&g_mutex);
    return g_path;
}

bool isOpen()
{
    const QString name = threadConnectionName();
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QSqlDatabase connection()
{
    const QString name = threadConnectionName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // A server's connection that was lost (the server restarted, the network failed) is made
        // again for the next step of the user, never in the middle of a transaction or a read
        // snapshot, whose statements must all go to the one session.
        const auto *conn = onServer(db) ? static_cast<const PGconn *>(sessionOf(db)) : nullptr;
        const bool lost = conn && PQstatus(conn) == CONNECTION_BAD && depths().value(name) == 0 &&
                          !snapshotsOpen().contains(conn);
        if (db.isOpen() && !lost)
            return db;
    }
    if (const std::optional<ServerAddress> server = officeServer())
        return openServerConnection(*server, name, nullptr, nullptr);
    const QString path = filePath();
    if (path.isEmpty())
        return QSqlDatabase();
    return openFile(path, name, false, nullptr);
}

void closeAll(bool forget)
{
    const QString name = threadConnectionName();
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    depths().remove(name);
    if (forget) {
        QMutexLocker lock(&g_mutex);
        g_path.clear();
        g_server.reset();
    }
}

bool reopen(QString *error)
{
    if (const std::optional<ServerAddress> server = officeServer()) {
        closeAll(false);
        return openServer(*server, error) == OpenResult::Ok;
    }
    const QString path = filePath();
    closeAll(false);
    return openDatabase(path, error) == OpenResult::Ok;
}

QSqlDatabase openSideConnection(const QString &path, const QString &name, bool readOnly, QString *error)
{
    if (path.isEmpty()) {
        if (const std::optional<ServerAddress> server = officeServer()) {
            QSqlDatabase db = openServerConnection(*server, name, error, nullptr);
            QSqlQuery q(db);
            if (db.isOpen() && readOnly && !q.exec(QStringLiteral("SET default_transaction_read_only = on"))) {
                if (error)
                    *error = q.lastError().text();
                q = QSqlQuery();
                db.close();
            }
            return db;
        }
    }
    return openFile(path, name, readOnly, error);
}

} // namespace Db

namespace {

// A failure of an office on a server, by its SQLSTATE (the server driver's native code, always five
// characters; SQLite's codes are numbers of at most four digits). Nothing for a code of another kind.
std::optional<DbErrorKind> serverKind(const QString &state)
{
    if (state.size() != 5)
        return std::nullopt;
    static const QHash<QString, DbErrorKind> exact = {
        {QStringLiteral("23505"), DbErrorKind::Duplicate}, {QStringLiteral("23503"), DbErrorKind::InUse},
        {QStringLiteral("55P03"), DbErrorKind::Busy},      {QStringLiteral("40P01"), DbErrorKind::Busy},
        {QStringLiteral("57014"), DbErrorKind::Busy},      {QStringLiteral("40001"), DbErrorKind::Stale},
        {QStringLiteral("53100"), DbErrorKind::Full},      {QStringLiteral("XX001"), DbErrorKind::Damaged},
        {QStringLiteral("XX002"), DbErrorKind::Damaged},   {QStringLiteral("58030"), DbErrorKind::DiskError},
        {QStringLiteral("25006"), DbErrorKind::ReadOnly},  {QStringLiteral("42P01"), DbErrorKind::Missing},
        {QStringLiteral("42703"), DbErrorKind::Missing},   {QStringLiteral("23502"), DbErrorKind::Refused},
        {QStringLiteral("23514"), DbErrorKind::Refused},   {QStringLiteral("22001"), DbErrorKind::Refused},
        {QStringLiteral("22003"), DbErrorKind::Refused},   {QStringLiteral("54000"), DbErrorKind::Refused},
        {QStringLiteral("22P02"), DbErrorKind::Refused}, // a text that is not a number of the column's kind
        {QStringLiteral("57P01"), DbErrorKind::NoServer},  {QStringLiteral("57P02"), DbErrorKind::NoServer},
        {QStringLiteral("57P03"), DbErrorKind::NoServer}};
    if (const auto it = exact.constFind(state); it != exact.cend())
        return *it;
    if (state.startsWith(QLatin1String("08")))
        return DbErrorKind::NoServer; // connection exception
    if (state.startsWith(QLatin1String("42")))
        return DbErrorKind::Unanswered; // a statement the server cannot read or run
    return DbErrorKind::Other;
}

} // namespace

DbErrorKind classifyError(const QSqlError &e)
{
    if (e.type() == QSqlError::NoError)
        return DbErrorKind::None;
    if (const std::optional<DbErrorKind> kind = serverKind(e.nativeErrorCode()))
        return *kind;
    bool numeric = false;
    const int code = e.nativeErrorCode().toInt(&numeric);
    const int primary = numeric ? code & 0xFF : -1;
    const QString text = e.databaseText() + u' ' + e.driverText();
    auto has = [&text](const char *what) { return text.contains(QLatin1String(what), Qt::CaseInsensitive); };
    // Extended codes: 2067 UNIQUE, 1555 PRIMARY KEY, 787 FOREIGN KEY, 517 BUSY with a snapshot
    // older than the file (its text is the busy one too). Errors made without a code (a list's
    // reader) are told by SQLite's text.
    if (code == 517)
        return DbErrorKind::Stale;
    // A write asked for inside the connection's own read snapshot, refused as a guard is.
    if (primary == SQLITE_AUTH || has("not authorized"))
        return DbErrorKind::Busy;
    if (code == 2067 || code == 1555 || has("UNIQUE constraint failed"))
        return DbErrorKind::Duplicate;
    if (code == 787 || has("FOREIGN KEY constraint failed"))
        return DbErrorKind::InUse;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || has("is locked") || has("is busy"))
        return DbErrorKind::Busy;
    if (primary == SQLITE_FULL || has("disk is full"))
        return DbErrorKind::Full;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || has("malformed") || has("not a database"))
        return DbErrorKind::Damaged;
    if (primary == SQLITE_IOERR || has("disk I/O error"))
        return DbErrorKind::DiskError;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || has("readonly database"))
        return DbErrorKind::ReadOnly;
    if (has("no such table") || has("no such column"))
        return DbErrorKind::Missing;
    // The rules of the file's tables (a trigger's refusal is none of them: the program has none).
    if (code == SQLITE_CONSTRAINT_CHECK || code == SQLITE_CONSTRAINT_NOTNULL || code == SQLITE_CONSTRAINT_DATATYPE ||
        primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH || has("CHECK constraint failed") ||
        has("NOT NULL constraint failed") || has("too big") || has("datatype mismatch") ||
        has("cannot store"))
        return DbErrorKind::Refused;
    if (primary == SQLITE_ERROR || primary == SQLITE_RANGE || has("no such function") || has("syntax error") ||
        has("SQL logic error") || has("wrong number of arguments"))
        return DbErrorKind::Unanswered;
    // The server's client library, when the connection is gone: its own words, without a code.
    if (has("server closed the connection unexpectedly") || has("no connection to the server") ||
        has("terminating connection due to"))
        return DbErrorKind::NoServer;
    return DbErrorKind::Other;
}

namespace {

// The name the server gives between quotes in 'relation "x" does not exist' (or column).
QString serverMissingName(const QString &text, const char *what)
{
    const int at = text.indexOf(QLatin1String(what), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int open = text.indexOf(u'"', at);
    const int close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// The name SQLite gives after "no such table: " (or column), without its schema.
QString missingName(const QString &text, const char *what)
{
    const int at = text.indexOf(QLatin1String(what), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    QString name = text.mid(at + int(qstrlen(what))).trimmed().section(u' ', 0, 0);
    if (name.startsWith(QLatin1String("main.")))
        name = name.mid(5);
    return name;
}

// A kind whose sentence says all: the save was refused and why.
bool speaksForItself(DbErrorKind kind)
{
    return kind == DbErrorKind::Duplicate || kind == DbErrorKind::InUse || kind == DbErrorKind::Busy ||
           kind == DbErrorKind::Stale;
}

// SQLite's own words, for whoever reads the log; never for a message box.
void logDetail(const QSqlError &e, DbErrorKind kind)
{
    if (kind != DbErrorKind::None && !speaksForItself(kind))
        qWarning().noquote() << "database:" << e.nativeErrorCode() << e.text().trimmed();
}

} // namespace

QString dbConditionText(const QSqlError &e)
{
    const DbErrorKind kind = classifyError(e);
    const QString text = e.databaseText() + u' ' + e.driverText();
    logDetail(e, kind);
    switch (kind) {
    case DbErrorKind::None:
        return QString();
    case DbErrorKind::Duplicate:
        return CommonTexts::DataDuplicate;
    case DbErrorKind::InUse:
        return CommonTexts::DataInUse;
    case DbErrorKind::Busy:
        return CommonTexts::DatabaseBusy;
    case DbErrorKind::Stale:
        return CommonTexts::DataChangedElsewhere;
    case DbErrorKind::Full:
        return DataFile::reasonText(ENOSPC);
    case DbErrorKind::Damaged:
        return CommonTexts::DataFileDamaged;
    case DbErrorKind::DiskError:
        return DataFile::reasonText(EIO);
    case DbErrorKind::ReadOnly:
        return DataFile::reasonText(EROFS);
    case DbErrorKind::Missing: {
        QString table = missingName(text, "no such table:");
        if (table.isEmpty() && e.nativeErrorCode() == QLatin1String("42P01"))
            table = serverMissingName(text, "relation");
        if (!table.isEmpty())
            return CommonTexts::TableMissing.arg(table);
        QString column = missingName(text, "no such column:");
        if (column.isEmpty() && e.nativeErrorCode() == QLatin1String("42703"))
            column = serverMissingName(text, "column");
        return CommonTexts::ColumnMissing.arg(column.isEmpty() ? QStringLiteral("?") : column);
    }
    case DbErrorKind::Refused:
        return CommonTexts::ValueRefused;
    case DbErrorKind::Unanswered:
        return CommonTexts::StatementUnanswered;
    case DbErrorKind::NoServer:
        return CommonTexts::ServerConnectionLost;
    case DbErrorKind::Other:
        break;
    }
    // A reason the program gave in Persian is shown as it is; a file's failure by what it means.
    const QString reason = DataFile::reasonText(e.text());
    if (reason.isEmpty() || reason == DataFile::reasonText(-1))
        return CommonTexts::DatabaseFailed;
    return reason;
}

QString dbConditionText(const QString &detail)
{
    if (detail.trimmed().isEmpty())
        return QString();
    return dbConditionText(QSqlError(QString(), detail, QSqlError::UnknownError));
}

QString dbErrorMessage(const QSqlError &e)
{
    const DbErrorKind kind = classifyError(e);
    if (kind == DbErrorKind::None)
        return QString();
    if (speaksForItself(kind))
        return dbConditionText(e);
    return QStringLiteral("خطا در ثبت اطلاعات:\n") + dbConditionText(e);
}

QString dbReadErrorMessage(const QSqlError &e)
{
    const DbErrorKind kind = classifyError(e);
    if (kind == DbErrorKind::None)
        return QString();
    if (kind == DbErrorKind::Busy)
        return dbConditionText(e);
    return QStringLiteral("اطلاعات از بانک اطلاعاتی خوانده نشد:\n") + dbConditionText(e);
}

Transaction::Transaction(QSqlDatabase db) : m_db(db)
{
    if (!m_db.isOpen()) {
        m_error = QSqlError(QStringLiteral("no connection"), QString(), QSqlError::ConnectionError);
        return;
    }
    int &depth = depths()[m_db.connectionName()];
    const bool server = onServer(m_db);
    if (depth == 0) {
        // A read snapshot is open on the connection: a write now would hold the write lock to its
        // end. Refused as busy; the snapshot ends before the window waits for the user again.
        sqlite3 *handle = server ? nullptr : Db::handleOf(m_db);
        if (handle && !sqlite3_get_autocommit(handle)) {
            m_error = QSqlError(QStringLiteral("a read of this window is still in progress"),
                                QStringLiteral("database is locked"), QSqlError::TransactionError,
                                QString::number(SQLITE_BUSY));
            return;
        }
        if (server && snapshotsOpen().contains(sessionOf(m_db))) {
            m_error = QSqlError(QStringLiteral("a read of this window is still in progress"),
                                QStringLiteral("lock not available"), QSqlError::TransactionError,
                                QStringLiteral("55P03"));
            return;
        }
    }
    QSqlQuery q(m_db);
    if (depth == 0 && server) {
        // One save at a time, as on the file: the office's write lock, for this transaction,
        // waited for up to the session's lock timeout (refused as busy after it).
        m_started = q.exec(QStringLiteral("BEGIN"));
        if (m_started &&
            !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(Db::OfficeWriteLock))) {
            m_error = q.lastError();
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
            m_started = false;
            return;
        }
    } else if (depth == 0) {
        m_started = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_savepoint = QStringLiteral("sp_%1").arg(depth);
        m_started = q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    if (m_started) {
        ++depth;
    } else {
        m_error = q.lastError();
        // A statement left open pins what this connection sees; name it for whoever mends it.
        if (classifyError(m_error) == DbErrorKind::Stale)
            qWarning().noquote() << "write refused: statements still reading:" << Db::openStatements(m_db);
    }
}

Transaction::~Transaction()
{
    if (m_started && !m_done)
        rollback();
}

bool Transaction::commit()
{
    if (!m_started || m_done)
        return false;
    // On a server a failed statement ends the whole transaction, and COMMIT then rolls it back
    // without an error: the save is refused here instead of being reported as done.
    if (m_savepoint.isEmpty() && onServer(m_db)) {
        auto *conn = static_cast<PGconn *>(const_cast<void *>(sessionOf(m_db)));
        if (!conn || PQtransactionStatus(conn) != PQTRANS_INTRANS) {
            m_error = QSqlError(QStringLiteral("a statement of this transaction failed; nothing was saved"),
                                conn && PQstatus(conn) == CONNECTION_OK ? QStringLiteral("transaction aborted")
                                                                         : QStringLiteral("no connection to the server"),
                                QSqlError::TransactionError,
                                conn && PQstatus(conn) == CONNECTION_OK ? QStringLiteral("25P02")
                                                                         : QStringLiteral("08003"));
            rollback();
            return false;
        }
    }
    QSqlQuery q(m_db);
    const bool ok = m_savepoint.isEmpty() ? q.exec(QStringLiteral("COMMIT"))
                                          : q.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    if (!ok) {
        m_error = q.lastError();
        rollback();
        return false;
    }
    m_done = true;
    --depths()[m_db.connectionName()];
    return true;
}

void Transaction::rollback()
{
    if (!m_started || m_done)
        return;
    QSqlQuery q(m_db);
    if (m_savepoint.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        q.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
    m_done = true;
    --depths()[m_db.connectionName()];
}

ReadSnapshot::ReadSnapshot(QSqlDatabase db) : m_handle(db.isOpen() ? Db::handleOf(db) : nullptr)
{
    if (onServer(db)) {
        m_db = db;
        beginOnServer();
        return;
    }
    begin();
}

void ReadSnapshot::beginOnServer()
{
    m_key = sessionOf(m_db);
    if (!m_key) {
        m_error = QStringLiteral("no connection");
        return;
    }
    if (depths().value(m_db.connectionName()) > 0 || snapshotsOpen().contains(m_key)) {
        m_ok = true; // inside a transaction of this connection already
        return;
    }
    QSqlQuery q(m_db);
    m_begun = q.exec(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    m_ok = m_begun;
    if (!m_begun) {
        m_error = q.lastError().text();
        return;
    }
    snapshotsOpen().insert(m_key, {});
}

ReadSnapshot::ReadSnapshot(sqlite3 *handle) : m_handle(handle)
{
    begin();
}

void ReadSnapshot::begin()
{
    if (!m_handle) {
        m_error = QStringLiteral("no connection");
        return;
    }
    if (!sqlite3_get_autocommit(m_handle)) {
        m_ok = true; // inside a transaction of this connection already
        return;
    }
    // Deferred: the snapshot is taken by the first read and no lock is asked for a write.
    m_begun = sqlite3_exec(m_handle, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK;
    m_ok = m_begun;
    if (!m_begun) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return;
    }
    // Nothing writes inside it: a write would take the write lock and keep it from every other desk
    // until the snapshot ends.
    sqlite3_set_authorizer(m_handle, refuseWrites, nullptr);
    snapshotsOpen().insert(m_handle, {});
}

ReadSnapshot::~ReadSnapshot()
{
    end();
}

void ReadSnapshot::end()
{
    if (!m_begun)
        return;
    m_begun = false;
    if (m_key) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("COMMIT")))
            q.exec(QStringLiteral("ROLLBACK"));
        const QList<WaitingWork> waiting = snapshotsOpen().take(m_key);
        for (const WaitingWork &w : waiting)
            if (w.context)
                QMetaObject::invokeMethod(w.context.data(), w.work, Qt::QueuedConnection);
        return;
    }
    // Nothing was written: COMMIT only ends the read. A statement still reading keeps it open (a
    // busy COMMIT); then the transaction is rolled back, which ends it all the same.
    if (sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    const QList<WaitingWork> waiting = snapshotsOpen().take(m_handle);
    // From the event loop: the reader that ended the snapshot goes on first.
    for (const WaitingWork &w : waiting)
        if (w.context)
            QMetaObject::invokeMethod(w.context.data(), w.work, Qt::QueuedConnection);
}

namespace {
// Whether the server takes `sql` as a prepared statement: it prepares reads and writes of rows
// only (a table made or dropped, a setting, is run as it stands).
bool serverPrepares(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral("^\\s*\\(*\\s*(\\w+)"));
    const QString word = head.match(sql).captured(1).toUpper();
    return word == QLatin1String("SELECT") || word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
           word == QLatin1String("DELETE") || word == QLatin1String("WITH") || word == QLatin1String("VALUES") ||
           word == QLatin1String("TABLE") || word == QLatin1String("MERGE");
}
} // namespace

SqlQuery::SqlQuery(const QString &sql, QSqlDatabase db) : m_q(db)
{
    if (onServer(db) && !serverPrepares(sql)) {
        m_direct = sql;
        m_prepared = true;
        return;
    }
    m_prepared = m_q.prepare(sql);
}

namespace {
// QtSql binds a null QString as NULL; a text box left empty is an empty text, not "no value".
QVariant textNotNull(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QString(QLatin1String(""));
    return v;
}
} // namespace

SqlQuery &SqlQuery::bind(const QVariant &v)
{
    m_q.addBindValue(textNotNull(v));
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &v)
{
    m_q.bindValue(name, textNotNull(v));
    return *this;
}

SqlQuery &SqlQuery::bindAll(const QVariantList &values)
{
    for (const QVariant &v : values)
        bind(v);
    return *this;
}

bool SqlQuery::exec()
{
    if (!m_prepared)
        return false;
    if (!m_direct.isEmpty())
        return m_q.boundValues().isEmpty() ? m_q.exec(m_direct) : false;
    return m_q.exec();
}

std::optional<QVariant> scalar(const QString &sql, const QVariantList &values, const QVariant &def, QSqlError *error,
                               QSqlDatabase db)
{
    SqlQuery q(sql, db);
    q.bindAll(values);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    if (!q.next()) {
        // A step that fails after the statement started is a failure too, not an empty result.
        if (q.lastError().isValid()) {
            if (error)
                *error = q.lastError();
            return std::nullopt;
        }
        return def;
    }
    return q.value(0);
}

bool execSql(const QString &sql, const QVariantList &values, QSqlError *error, QSqlDatabase db)
{
    SqlQuery q(sql, db);
    q.bindAll(values);
    const bool ok = q.exec();
    if (!ok && error)
        *error = q.lastError();
    return ok;
}
