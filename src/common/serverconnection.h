// An office on a PostgreSQL server: its address, written as a connection URL, and a connection of
// its own to it (QtSql's PostgreSQL driver) for the length of one job.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

struct ServerAddress
{
    QString host;     // a name or address, or the folder of the server's socket (begins with '/')
    int port = 5432;
    QString database;
    QString user;
    QString password; // empty: the client library looks for it (PGPASSWORD, ~/.pgpass)

    // postgresql://[user[:password]@][host][:port]/database[?host=/socket/folder]
    // ("postgres://" too). Nothing, with a Persian reason in `error`, when it is not such a URL.
    static std::optional<ServerAddress> fromUrl(const QString &url, QString *error = nullptr);
    // The same URL without the password, for messages and logs.
    QString displayText() const;
    // The same server with another database.
    ServerAddress withDatabase(const QString &name) const;
};

// A connection of its own to a server for one job, under a name no other connection has, closed
// and removed when it goes out of scope. The session speaks UTF-8 and gives up connecting after ten
// seconds.
class ServerConnection
{
public:
    // `purpose` begins the connection's name.
    explicit ServerConnection(const ServerAddress &address, const QString &purpose = QStringLiteral("server"));
    ~ServerConnection();
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    bool ok() const { return m_db.isOpen(); }
    // Why it did not open, in Persian, with the server's own text after it (empty when it did).
    QString error() const { return m_error; }
    QSqlDatabase &db() { return m_db; }
    void close();

private:
    QString m_name;
    QSqlDatabase m_db;
    QString m_error;
};

// Whether QtSql's PostgreSQL driver is installed (Debian package libqt6sql6-psql).
bool serverDriverAvailable();
// Opens a connection named `name` to `address` as ServerConnection does (UTF-8 checked, ten
// seconds to connect); the caller keeps it, and removes it by name when done. Not open, with the
// Persian reason and the server's own text in `error`, when it failed; `serverText` gets the
// server's (or the client library's) own words alone.
QSqlDatabase openServerSession(const ServerAddress &address, const QString &name, QString *error = nullptr,
                               QString *serverText = nullptr);
