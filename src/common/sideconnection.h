// The SQLite beneath the program's QtSql connections, in one place: the raw handle of a connection,
// a connection of its own to a file for the length of one job, and a read that another thread can
// stop.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

struct sqlite3;
struct pg_conn;

namespace Db {

// The SQLite connection under a QtSql one; nullptr when it is not an open SQLite connection.
sqlite3 *handleOf(const QSqlDatabase &db);
// The server's client connection under a QtSql one; nullptr when it is not an open connection to a
// PostgreSQL server.
pg_conn *serverHandleOf(const QSqlDatabase &db);

} // namespace Db

// A connection of its own to one file (or, for the run's office on a server, Db::filePath() being
// empty then, to the server: Db::openSideConnection), for one job on any thread (a count on a worker, a check of a
// backup, the build of a fresh file): opened with the settings of every connection of the program
// (Db::openSideConnection; never creating the file), under a name no other connection has, and
// closed and removed when it goes out of scope.
class SideConnection
{
public:
    struct InMemory
    {
    };

    // `purpose` begins the connection's name, for whoever reads a list of the open connections.
    SideConnection(const QString &filePath, bool readOnly, const QString &purpose = QStringLiteral("side"));
    // A private database in memory (the current schema built to compare a file with), with the
    // PERSIAN collation; ok() once both are there, the reason in db().lastError() otherwise.
    SideConnection(InMemory, const QString &purpose);
    ~SideConnection();
    SideConnection(const SideConnection &) = delete;
    SideConnection &operator=(const SideConnection &) = delete;

    bool ok() const { return m_ok && m_db.isOpen(); }
    // Why it did not open (empty when it did).
    QString error() const { return m_error; }
    QSqlDatabase &db() { return m_db; }
    sqlite3 *handle() const { return Db::handleOf(m_db); }
    // Closes and removes the connection before the end of the scope.
    void close();

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
    bool m_ok = true;
};

// While it lives, SQLite asks `stop` every `steps` steps of a statement on `handle`: a true answer
// ends the statement at once (SQLITE_INTERRUPT), wherever it stands. A handler that only follows
// the statement (a gauge) answers false. Nothing happens on a null handle. One at a time on a
// connection: SQLite keeps one handler a connection, so a second StoppableRead on the same handle
// replaces the first's while it lives, and its end leaves the connection with none (the first's
// `stop` is no longer asked). Never nest two on one connection. (A server's connection has no
// SQLite handle: its read runs to its end.)
class StoppableRead
{
public:
    StoppableRead(sqlite3 *handle, std::function<bool()> stop, int steps = 1000);
    // Stops when `*flag` is set.
    StoppableRead(sqlite3 *handle, const std::atomic<bool> *flag, int steps = 1000);
    // The same on a connection of either kind: on the file as above; on a server a watcher of its
    // own asks `*flag` every few milliseconds and, once it is set, cancels the statement running on
    // the connection (it fails as a statement stopped: DbErrorKind::Busy).
    StoppableRead(const QSqlDatabase &db, const std::atomic<bool> *flag);
    // The same, asking `stop` (from the watcher's thread on a server: it must be safe there).
    StoppableRead(const QSqlDatabase &db, std::function<bool()> stop, int steps = 1000);
    ~StoppableRead();
    StoppableRead(const StoppableRead &) = delete;
    StoppableRead &operator=(const StoppableRead &) = delete;

private:
    class ServerWatch;

    sqlite3 *m_handle = nullptr;
    std::function<bool()> m_stop;
    std::unique_ptr<ServerWatch> m_watch;
};
