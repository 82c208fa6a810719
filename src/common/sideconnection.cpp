// Side connections, the raw handle of a connection, and reads that can be stopped.
#include "common/sideconnection.h"

#include "common/database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace Db {

// Reaches through QtSql to the native handle of a connection, keeps a uniquely named connection
// for one job, and lets a running read be stopped. StoppableRead goes by the handle it finds: on
// SQLite a progress handler asks m_stop on the thread running the statement, on PostgreSQL a
// ServerWatch thread polls and sends a cancel. With neither handle it does nothing. A flag passed
// by pointer must outlive the StoppableRead, which in turn must end before its connection is
// closed.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

pg_conn *serverHandleOf(const QSqlDatabase &db)
{
    const QVariant v = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // libpq's PGconn is a typedef of pg_conn, so either spelling names the same pointer type.
    if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(v.data());
}

} // namespace Db

namespace {

// A name no other connection of the run has.
QString uniqueName(const QString &purpose)
{
    static std::atomic<quint64> serial{0};
    return purpose + QStringLiteral("_side_%1").arg(++serial);
}

} // namespace

SideConnection::SideConnection(const QString &filePath, bool readOnly, const QString &purpose)
    : m_name(uniqueName(purpose))
{
    m_db = Db::openSideConnection(filePath, m_name, readOnly, &m_error);
    // When the opening left no reason, the driver's own error text fills in.
    if (m_db.isValid() && !m_db.isOpen() && m_error.isEmpty())
        m_error = m_db.lastError().text();
}

SideConnection::SideConnection(InMemory, const QString &purpose) : m_name(uniqueName(purpose))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // Each connection to :memory: gets a separate database, which is gone once the connection
    // closes.
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    // The schema it may build has indexes in the Persian order and on folded texts.
    m_ok = m_db.open() && Db::registerPersianCollation(m_db) && Db::registerTextFolding(m_db);
    if (!m_ok)
        m_error = m_db.lastError().text();
}

SideConnection::~SideConnection()
{
    close();
}

void SideConnection::close()
{
    if (m_name.isEmpty())
        return;
    if (m_db.isValid())
        m_db.close();
    // The member's copy has to go before the name is removed, or Qt finds the connection still in
    // use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

StoppableRead::StoppableRead(sqlite3 *handle, std::function<bool()> stop, int steps)
    : m_handle(handle), m_stop(std::move(stop))
{
    // SQLite keeps `this` as the handler's argument, so the object must stay at its address until
    // the destructor takes the handler off.
    if (m_handle && m_stop)
        sqlite3_progress_handler(
            m_handle, steps, [](void *self) { return static_cast<StoppableRead *>(self)->m_stop() ? 1 : 0; }, this);
}

StoppableRead::StoppableRead(sqlite3 *handle, const std::atomic<bool> *flag, int steps)
    : StoppableRead(handle, [flag] { return flag->load(std::memory_order_relaxed); }, steps)
{
}

// Watches the flag of a read on a server's connection from a thread of its own, and cancels the
// connection's running statement once the flag is set (the client library's cancel request, the
// one thing it lets another thread do to a connection).
class StoppableRead::ServerWatch
{
public:
    ServerWatch(PGconn *conn, std::function<bool()> stop) : m_cancel(PQgetCancel(conn))
    {
        // Without a cancel object no thread starts, and the read runs on unwatched.
        if (!m_cancel)
            return;
        // Started in the body, once the mutex, the condition and m_ended exist: they are declared
        // after m_thread and the thread uses them at once.
        m_thread = std::thread([this, stop = std::move(stop)] {
            std::unique_lock lock(m_mutex);
            while (!m_ended) {
                if (stop()) {
                    char reason[256];
                    // One request is sent, then the thread ends. The lock is held meanwhile, so
                    // the destructor waits for PQcancel to return.
                    PQcancel(m_cancel, reason, int(sizeof reason));
                    return;
                }
                // Waiting releases the lock, which lets the destructor set m_ended; its notify
                // cuts the 20 ms short.
                m_wake.wait_for(lock, std::chrono::milliseconds(20));
            }
        });
    }
    ~ServerWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_ended = true;
        }
        m_wake.notify_all();
        // The join comes before PQfreeCancel because the thread may use m_cancel until it ends.
        if (m_thread.joinable())
            m_thread.join();
        if (m_cancel)
            PQfreeCancel(m_cancel);
    }

private:
    PGcancel *m_cancel;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ended = false;
};

StoppableRead::StoppableRead(const QSqlDatabase &db, const std::atomic<bool> *flag)
{
    if (sqlite3 *handle = Db::handleOf(db)) {
        m_handle = handle;
        m_stop = [flag] { return flag->load(std::memory_order_relaxed); };
        sqlite3_progress_handler(
            m_handle, 1000, [](void *self) { return static_cast<StoppableRead *>(self)->m_stop() ? 1 : 0; }, this);
        return;
    }
    if (PGconn *conn = Db::serverHandleOf(db))
        m_watch = std::make_unique<ServerWatch>(conn, [flag] { return flag->load(std::memory_order_relaxed); });
}

StoppableRead::StoppableRead(const QSqlDatabase &db, std::function<bool()> stop, int steps)
{
    if (sqlite3 *handle = Db::handleOf(db)) {
        m_handle = handle;
        m_stop = std::move(stop);
        if (m_stop)
            sqlite3_progress_handler(
                m_handle, steps, [](void *self) { return static_cast<StoppableRead *>(self)->m_stop() ? 1 : 0; }, this);
        return;
    }
    // An empty `stop` starts no watcher, since calling an empty std::function throws.
    if (PGconn *conn = Db::serverHandleOf(db); conn && stop)
        m_watch = std::make_unique<ServerWatch>(conn, std::move(stop));
}

StoppableRead::~StoppableRead()
{
    m_watch.reset();
    // The same condition as when installing: with an empty m_stop nothing was installed, so a
    // handler set by other code stays.
    if (m_handle && m_stop)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}
