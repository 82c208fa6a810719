// A statement's rows read straight through SQLite, for the readers of a whole list (the Excel
// export, the SMS batch) where QtSql's cost per value counts: its texts stay the UTF-8 they are
// stored in until a reader asks for a QString. Values are bound in order as QtSql binds them.
//
//     DirectRows rows(model.connection(), model.statement(), model.filter().values);
//     const int family = rows.columnOf(QStringLiteral("Cust_Family"));
//     while (rows.next())
//         use(rows.value(family));
//     if (!rows.errorText().isEmpty())
//         fail(rows.errorText());
#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

class DirectRows
{
public:
    DirectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
    // On a connection to a PostgreSQL server the statement is translated (ServerSql) and its rows
    // stream from the server one at a time through the client library, their texts kept as the
    // UTF-8 the server sends; the values are what the same statement gives on the data file.
    // The same on a connection opened straight through SQLite (Db::openDirect).
    DirectRows(sqlite3 *db, const QString &sql, const QVariantList &values);
    // The same on a server's client connection.
    DirectRows(pg_conn *server, const QString &sql, const QVariantList &values);
    ~DirectRows();
    DirectRows(const DirectRows &) = delete;
    DirectRows &operator=(const DirectRows &) = delete;

    // Prepared and bound; errorText() says why not.
    bool isValid() const { return (m_stmt != nullptr || m_shape != nullptr) && m_error.isEmpty(); }
    // SQLite's message after a failed prepare, bind or step; empty otherwise (also at the end).
    QString errorText() const { return m_error; }

    // The column of the result named `name` (letter case ignored); -1 when none.
    int columnOf(const QString &name) const;
    // The name of result column `column` as the statement gives it.
    QString columnName(int column) const;
    // Whether result column `column` holds texts: on a server, by its type; on a file, whatever
    // the column (a value's storage class is the value's own there).
    bool holdsText(int column) const;
    // The number of the result's columns (0 when not prepared).
    int columnCount() const;
    // The next row; false at the end and on a failure (errorText() then set).
    bool next();

    // A value of the current row as QtSql gives it: INTEGER as qlonglong, REAL as double, TEXT
    // as QString, BLOB as QByteArray, NULL as a null QString variant (isNull(), where an empty
    // text is not).
    QVariant value(int column) const;
    // A value of the current row as exact bytes for telling values apart as the database stores
    // them: NULL is not an empty text, the integer 5 is neither the real 5.0 nor the text "5".
    void appendIdentity(int column, QByteArray *out) const;
    // The same for a value as value() gives it (or as it is bound: a QByteArray is a BLOB).
    static void appendIdentity(const QVariant &value, QByteArray *out);
    // The text of a value as stored (empty for NULL).
    QByteArrayView utf8(int column) const;

    // What differs whenever the data under `db` may have changed since it was taken: a commit of
    // another connection to its file, a change written through it, another connection or file; on
    // a server, any transaction that wrote meanwhile. Empty where that cannot be told: such a
    // stamp matches none.
    static QByteArray dataStamp(const QSqlDatabase &db);

    // For a reader that steps the statement itself (next() is then not used). nullptr on a server.
    sqlite3_stmt *statement() const { return m_stmt; }
    sqlite3 *connection() const { return m_db; }

    // Whether the rows come from a server (statement() is then nullptr, and a reader takes the
    // values through the calls below, which serve both).
    bool onServer() const { return m_pg != nullptr; }
    // How a value of the current row is stored, as SQLite tells its values apart.
    enum class Stored { Null, Integer, Real, Text, Blob };
    Stored stored(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // A blob's bytes (a text's UTF-8 through utf8()).
    QByteArray blob(int column) const;

    // On a server: the server's connection, the result's table and column (its attribute number)
    // that result column `column` comes from (0 when it is an expression).
    pg_conn *serverConnection() const { return m_pg; }
    unsigned serverTable(int column) const;
    int serverTableColumn(int column) const;

private:
    void prepare(const QString &sql, const QVariantList &values);
    void prepareOnServer(const QString &sql, const QVariantList &values);
    bool nextOnServer();
    void finishOnServer();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;

    // On a server.
    pg_conn *m_pg = nullptr;
    pg_result *m_shape = nullptr; // the prepared statement's description: its columns
    pg_result *m_row = nullptr;   // the current row
    QByteArray m_sql;
    QList<QByteArray> m_params;
    QList<bool> m_paramNull;
    QList<unsigned> m_paramTypes;
    QList<int> m_paramFormats;
    QList<int> m_kinds; // each column's Stored, by its type
    bool m_sent = false;
    bool m_done = false;
    bool m_cancelable = false; // sent outside a transaction: a stop may cancel it
};
