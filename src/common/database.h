// The database connection of each thread, the nestable transaction guard, and the turning of
// database failures into the messages the forms show.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/serverconnection.h"
#include "common/sqlfilter.h"

struct sqlite3;

namespace Db {

// Configures the SQLite library for a program whose worker threads each read on a connection of
// their own: no global memory statistics (whose one lock every allocation of every thread would
// take), and the memory of a closed connection's page cache kept for the next one. Call it first
// thing in main, before anything opens a connection; a later call, once the library is in use,
// changes nothing and returns false.
bool configureLibrary();

enum class OpenResult { Ok, Missing, Unopenable };

// Sets the data file of the run and opens this thread's connection. A missing file is refused
// (SQLite would otherwise create an empty one); a file that is not our database is Unopenable.
OpenResult openDatabase(const QString &filePath, QString *error = nullptr);
// Why an office on a server was not opened.
enum class ServerRefusal {
    None,
    NoDriver,      // QtSql's PostgreSQL driver is not installed
    NoServer,      // nothing answers at the address, or the server does not let this computer in
    WrongPassword, // the server refused the user or its password
    NoPassword,    // the server asks for a password and none was found (~/.pgpass, the settings)
    NoDatabase,    // the server has no database of that name
    Empty,         // the database is empty: the administrator builds the office in it first
    NotOurs,       // the database holds something else
    Older,         // an office of an older release (the start-up upgrades it behind a backup)
    Newer,         // an office of a newer release
    InRestore,     // a restore of a backup is replacing the office
    Unreadable     // connected, but the session could not be set up or the office not read
};
// The advisory locks of an office on a server. Every save holds the write lock for its transaction:
// one save at a time, as on the data file, each waiting up to the 5-second wait for the one before.
// Every connection of the program holds the restore lock shared for its whole life; a restore takes
// it alone (pg_try_advisory_lock), which it gets only while no desk is connected, and a desk that
// starts meanwhile is refused as ServerRefusal::InRestore.
inline constexpr qint64 OfficeWriteLock = 0x6167656E637977; // "agencyw"
inline constexpr qint64 OfficeRestoreLock = 0x6167656E637972; // "agencyr"
// Sets the office of the run to the database at `address` and opens this thread's connection to
// it: one per thread as for the data file, each with the 5-second wait for a lock and the restore
// lock shared. The database must hold an office of this release; anything else is refused with its
// reason in `refusal` and a Persian message in `error` (nothing is created or changed on the
// server: an empty database is built by the administrator, mkdata --server).
OpenResult openServer(const ServerAddress &address, QString *error = nullptr, ServerRefusal *refusal = nullptr);
// Where the office of the run lives when it is on a server; nothing for a data file.
std::optional<ServerAddress> officeServer();
// This thread's connection to the office (opened on first use with the run's settings).
QSqlDatabase connection();
// The data file of the run; empty when the office is on a server.
QString filePath();
bool isOpen();
// Closes and removes every connection of this thread (and forgets the office when `forget`).
void closeAll(bool forget = true);
// Reopens after the file was replaced under the program (restore).
bool reopen(QString *error = nullptr);

// Opens a separate connection to another file; never creates the file. When the office is on a
// server, the run's data file (Db::filePath()) is empty, and a connection to it (empty `filePath`)
// is a connection of its own to the office's server, with the settings of the program's own
// (read-only sessions when `readOnly`). SideConnection
// (common/sideconnection.h) holds one for the length of a job and removes it after; a caller of
// this removes it with QSqlDatabase::removeDatabase(name) once done.
QSqlDatabase openSideConnection(const QString &filePath, const QString &name, bool readOnly,
                                QString *error = nullptr);

// Whether a connection puts its file in the WAL journal with full sync (the program's connections
// that write the data file), or leaves the file's journal as it is (a connection that only reads,
// and one that writes a copy with a journal of its own choosing).
enum class Journal { Wal, AsItIs };
// The settings every connection of the program gets, on the connection's SQLite handle: foreign
// keys on, the busy timeout, temporary storage in memory, the 32 MiB page cache, the journal as
// `journal` says; the PERSIAN collation and the folding function. Whatever opens the data file
// through SQLite directly (a benchmark's baseline) applies the same.
bool configureConnection(sqlite3 *handle, Journal journal, QString *error = nullptr);
// Opens `filePath` straight through SQLite (never creating it), configured as above and opened as
// QtSql opens the program's connections (no mutex of SQLite's on the connection: one thread uses
// it at a time); nullptr with the reason in `error` on failure. The caller closes it with
// sqlite3_close.
sqlite3 *openDirect(const QString &filePath, bool readOnly, QString *error = nullptr);
// The statements of a connection that have begun reading and are not finished, by their SQL. Each
// holds the data file as it was when it began (a snapshot): the connection sees no later change and
// its next write is refused while one is open. Between two steps of the user none should be left.
QStringList openStatements(QSqlDatabase db = connection());

// Whether a read snapshot (ReadSnapshot) is open on the connection: nothing can be written on it
// until the snapshot ends.
bool inReadSnapshot(QSqlDatabase db = connection());
// Runs `work` once no read snapshot is open on `db`: at once when none is; otherwise from the event
// loop after the snapshot ends, and not at all when `context` is gone by then. A write that an
// event can start (a network reply, a timer) while a long read of the window holds its snapshot
// (a print that lets events through its wait box) goes through this: inside the snapshot it would
// be refused, or would keep the write lock from every other desk until the read ends.
void whenNotReading(QObject *context, std::function<void()> work, QSqlDatabase db = connection());

// Registers the PERSIAN collation (letters in Persian alphabet order) on a connection.
bool registerPersianCollation(QSqlDatabase &db);
// The SQL function that folds a stored text as searches fold typed text (FoldForSearch: both kafs
// as one, the three yehs as one, Persian and Arabic-Indic digits as ASCII); any other value
// unchanged.
inline constexpr const char *FoldFunction = "fold_typed";
// Registers FoldFunction on a connection; every connection of the program has it, and so must
// whatever writes the settlements straight through SQLite (the cheque indexes are built on it).
bool registerTextFolding(QSqlDatabase &db);
bool registerTextFolding(sqlite3 *handle);
// What FoldFunction gives for `value` as a statement reads it back (a text as QString, any other
// value unchanged): for a list that reads a row's value and needs its folded key too, without
// the statement folding it again on every row.
QVariant foldedValue(const QVariant &value);

// A condition that holds where `column` holds `text` as searches and duplicate checks compare
// texts: both folded (FoldForSearch), Latin letters without regard to case. It folds the column of
// every row the rest of the statement leaves it, so it serves the small registers (users, insurers,
// lines, cash boxes, other accounts) and rows an index has already narrowed.
SqlFilter sameText(const QString &column, const QString &text);
// The same for a code of a large table (policy numbers, document numbers, customers' codes), through
// the column's own index: a code is stored with Arabic kaf and ASCII digits and its yeh as typed, so
// a stored code that folds to the typed one is one of the spellings of the typed code's yehs, each
// Arabic or Persian. Latin letters compare as the column's collation says; a code with more yehs
// than a handful of spellings cover is compared by folding the column, in the same case rule.
SqlFilter sameCode(const QString &column, const QString &code, Qt::CaseSensitivity cs);
// The refusal a unique index gives, for a row a check of the program's own found taken, so that
// the caller turns it into its duplicate message as it turns the index's (classifyError says
// Duplicate). `what` names the table and column, as SQLite names them.
QSqlError duplicateRefusal(const QString &what);
// Whether a row of `table` other than the one keyed `exceptKey` in `keyColumn` (-1: none) meets
// `condition`: duplicateRefusal(table.column) when one does, the read's own error when the check
// cannot be read, no error when the value is free.
QSqlError takenRefusal(const QString &table, const QString &keyColumn, qint64 exceptKey,
                       const SqlFilter &condition, const QString &what, QSqlDatabase db = connection());

} // namespace Db

// What kind of refusal a failed statement was. Stale: a write on a connection that was still
// reading data another connection has changed since (a statement left open); trying again on
// that connection cannot help until the reading ends, so it is told apart from Busy.
// Full: the disk (or the file's size limit) has no room; Damaged: the file is damaged or not a
// database; DiskError: the disk failed to read or write; ReadOnly: the file or its folder may not be
// written; Missing: a table or column the statement names is not in the file; Refused: a value the
// file's own rules do not take (a CHECK or NOT NULL rule, a text or blob over the size limit);
// Unanswered: a statement the file cannot answer (an unknown function, a statement it cannot read);
// NoServer: the connection to the office's server is lost (or was never made).
// A write asked for on a connection inside its read snapshot is refused as Busy. The failures of an
// office on a server are told by their SQLSTATE, into the same kinds.
enum class DbErrorKind {
    None, Duplicate, InUse, Busy, Stale, Full, Damaged, DiskError, ReadOnly, Missing, Refused, Unanswered, NoServer,
    Other
};
DbErrorKind classifyError(const QSqlError &e);
// The condition a failed statement names, in one Persian sentence (never SQLite's English text): a
// duplicate, a row in use, the file busy, disk full, a damaged file, a missing table, ... A reason
// already given in Persian is given back as it is. SQLite's own text goes to the log only.
QString dbConditionText(const QSqlError &e);
// The same for a failure known only by its text (SQLite's message as a reader of rows keeps it, or
// the system's text of a file that could not be written).
QString dbConditionText(const QString &detail);
// The form's Persian message for a failed statement (a save, a change, a delete).
QString dbErrorMessage(const QSqlError &e);
// The form's Persian message for a read that failed: nothing is shown in place of what it would
// have read.
QString dbReadErrorMessage(const QSqlError &e);

// Rolls back unless committed. Nests through savepoints, so a routine that guards its own work
// can be called inside a caller's larger transaction. The outermost guard is the one writer of the
// office: on the file BEGIN IMMEDIATE, on a server the office's write lock (OfficeWriteLock), each
// waiting up to five seconds for the save before it and refused as busy after. On a server a
// statement that failed inside the transaction makes its commit fail too (nothing is saved).
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db = Db::connection());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool ok() const { return m_started; }
    bool commit();
    void rollback();
    QSqlError lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_savepoint;
    bool m_started = false;
    bool m_done = false;
    QSqlError m_error;
};

// One state of the office for several reads (a print's totals and rows, a list's order and its
// first page): a deferred transaction, which in the write-ahead journal is a read snapshot and
// never the write lock, so another desk saves meanwhile without waiting and the reads between the
// snapshot's making and its end see none of it. Where the connection already has a transaction
// open (a save's own, an outer snapshot) the reads are inside that one and nothing more is begun.
// Nothing is written inside a snapshot: a Transaction guard asked for on its connection is refused
// as busy until it ends, and so is any statement that would write to the data file outside a guard
// (refused when it is run, whenever it was prepared); temporary tables stay writable. End it before the window waits for the user again: an open snapshot holds
// this connection on the past and keeps the journal from being folded back into the file.
// On a server it is a transaction REPEATABLE READ, READ ONLY: the same one state, never a lock.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(QSqlDatabase db = Db::connection());
    // The same on a connection opened straight through SQLite (a backup's source).
    explicit ReadSnapshot(sqlite3 *handle);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    // Whether the reads from here on see one state: begun here, or inside a transaction already open.
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // Ends the snapshot begun here (the destructor does it too); the reads see new data again.
    void end();

private:
    void begin();
    void beginOnServer();

    QSqlDatabase m_db;       // a server's connection (invalid on a file)
    const void *m_key = nullptr; // the connection's own session, whichever it is
    sqlite3 *m_handle = nullptr;
    bool m_begun = false;
    bool m_ok = false;
    QString m_error;
};

// A prepared statement with bound values that reports its failure instead of hiding it.
class SqlQuery
{
public:
    explicit SqlQuery(const QString &sql, QSqlDatabase db = Db::connection());
    SqlQuery &bind(const QVariant &v);
    SqlQuery &bind(const QString &name, const QVariant &v);
    SqlQuery &bindAll(const QVariantList &values);
    bool exec();
    bool next() { return m_q.next(); }
    QVariant value(int i) const { return m_q.value(i); }
    QVariant value(const QString &name) const { return m_q.value(name); }
    QVariant lastInsertId() const { return m_q.lastInsertId(); }
    int numRowsAffected() const { return m_q.numRowsAffected(); }
    QSqlError lastError() const { return m_q.lastError(); }
    QSqlQuery &query() { return m_q; }
    bool prepared() const { return m_prepared; }

private:
    QSqlQuery m_q;
    QString m_direct; // a statement the server runs unprepared
    bool m_prepared = false;
};

// One value of a single-value query; `def` when it finds no row. Nothing, with the reason in
// `error`, when the statement fails: a failed read is never an answer.
std::optional<QVariant> scalar(const QString &sql, const QVariantList &values = {}, const QVariant &def = QVariant(),
                               QSqlError *error = nullptr, QSqlDatabase db = Db::connection());
// Runs one statement with bound values; false with `error` set on failure.
bool execSql(const QString &sql, const QVariantList &values = {}, QSqlError *error = nullptr,
             QSqlDatabase db = Db::connection());
