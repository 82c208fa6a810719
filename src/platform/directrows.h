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

class DirectRows
{
public:
    DirectRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
    // The same on a connection opened straight through SQLite (Db::openDirect).
    DirectRows(sqlite3 *db, const QString &sql, const QVariantList &values);
    ~DirectRows();
    DirectRows(const DirectRows &) = delete;
    DirectRows &operator=(const DirectRows &) = delete;

    // Prepared and bound; errorText() says why not.
    bool isValid() const { return m_stmt != nullptr && m_error.isEmpty(); }
    // SQLite's message after a failed prepare, bind or step; empty otherwise (also at the end).
    QString errorText() const { return m_error; }

    // The column of the result named `name` (letter case ignored); -1 when none.
    int columnOf(const QString &name) const;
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
    // another connection to its file, a change written through it, another connection or file.
    // Empty where that cannot be told (no SQLite connection): such a stamp matches none.
    static QByteArray dataStamp(const QSqlDatabase &db);

    // For a reader that steps the statement itself (next() is then not used).
    sqlite3_stmt *statement() const { return m_stmt; }
    sqlite3 *connection() const { return m_db; }

private:
    void prepare(const QString &sql, const QVariantList &values);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
};
