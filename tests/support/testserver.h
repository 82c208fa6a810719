// A PostgreSQL server for the tests: the one AGENCY_TEST_PG names (a connection URL whose user
// may create databases), or else a private one that scripts/pgserver.sh starts in a temporary
// folder for this test run and stops when the object goes. Each case asks for a fresh empty
// database of its own; they are dropped at the end.
#pragma once

#include "common/serverconnection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class TestServer
{
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // Whether there is a server to test on; when not, why (skip() tells whether the machine has
    // no PostgreSQL at all, the one reason to skip rather than fail: no server named and no
    // server binaries to start one).
    bool ok() const { return m_ok; }
    bool skip() const { return m_skip; }
    QString error() const { return m_error; }
    // The server, on its maintenance database.
    ServerAddress address() const { return m_address; }

    // A new empty database (UTF-8) on the server, or a copy of the database `copyOf` when one is
    // named (nobody may be connected to it); nothing with the reason in `error`.
    std::optional<ServerAddress> freshDatabase(QString *error = nullptr, const QString &copyOf = QString());
    // Drops a database freshDatabase made, once nothing of the case uses it any more (a case's
    // office is dropped at the case's end: a test of many cases keeps no more than it needs).
    void dropDatabase(const QString &name);

private:
    bool m_ok = false;
    bool m_skip = false;
    QString m_error;
    ServerAddress m_address;
    std::unique_ptr<QTemporaryDir> m_private; // the private server's folder, when it is ours
    QStringList m_databases;
};

// Every row of a table in the order `orderBy`, each value as the engine gives it back, as text that
// tells a NULL from an empty text and keeps a double's every bit: a file's and a server's office
// compare row by row.
QStringList rowsOf(QSqlDatabase db, const QString &table, const QString &orderBy);
// The key column of a table of a data file.
QString keyOf(QSqlDatabase fileDb, const QString &table);
