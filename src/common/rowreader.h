// Reads the rows of a statement for the lists: the values as QtSql gives them (integers as
// qlonglong, reals as double, texts as QString, NULL as a null value), but on an SQLite connection
// straight from the SQLite statement, without the driver's copy of every column of every row in
// UTF-16. A list of an office walks thousands of rows of thirty columns; through the driver each
// value costs two conversions and a cache row, which made a full read of a list twice the time of
// the statement itself. On another driver it reads through QSqlQuery.
//
//     RowReader r(Db::connection());
//     if (!r.exec(sql, values)) return r.lastError();
//     const int name = r.indexOf("Cust_Name");
//     while (r.next()) use(r.value(name));
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class QSqlQuery;

// The SQLite handle of a connection; null for another driver.
sqlite3 *SqliteHandleOf(const QSqlDatabase &db);

class RowReader
{
public:
    explicit RowReader(const QSqlDatabase &db);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Prepares `sql`, binds `values` in order and runs it, ready for next(); false on an error.
    bool exec(const QString &sql, const QVariantList &values);
    // The result's column named `name` (case not minding, as QSqlRecord::indexOf); -1 when absent.
    int indexOf(const QString &name) const;
    int columnCount() const { return int(m_names.size()); }
    // The next row; false at the end or on an error (lastError tells).
    bool next();
    QVariant value(int column) const;
    // Ends the statement, releasing its read of the file.
    void finish();
    QSqlError lastError() const { return m_error; }

private:
    void fail(const QString &text);

    QSqlDatabase m_db;
    sqlite3_stmt *m_stmt = nullptr;
    std::unique_ptr<QSqlQuery> m_query; // another driver
    QStringList m_names;
    QSqlError m_error;
};
