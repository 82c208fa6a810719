// A list's rows read afresh, in the list's order, a row at a time, with the fields a reader names:
// what print, export and an SMS batch read a whole list through, whether its rows come from a
// SELECT or are held in memory. The list gives its readers (ListModel::readRows); a reader never
// sees the rows the grid has read, and a find text narrows none of them.
//
//     const std::unique_ptr<ListRows> rows = model.readRows({QStringLiteral("Cust_Family")});
//     while (rows->next())
//         use(rows->value(0));
//     if (!rows->errorText().isEmpty())
//         fail(rows->errorText());
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class DirectRows;
class QSqlDatabase;
struct sqlite3_stmt;

class ListRows
{
public:
    virtual ~ListRows() = default;

    // The next row; false at the end and on a failure (errorText() then says why).
    virtual bool next() = 0;
    // The value of the `field`-th of the fields named (in their order) in the current row, as the
    // list gives its values; an invalid QVariant where the list has no such field.
    virtual QVariant value(int field) const = 0;
    // Whether the list has the `field`-th of the fields named.
    virtual bool holds(int field) const = 0;
    // Why the read failed (at its start or at a row); empty while it has not.
    virtual QString errorText() const = 0;

    // Rows read straight from SQLite: the statement, standing on the current row, and the column of
    // the `field`-th field in it (-1 where there is none), for a writer that takes a text as the
    // UTF-8 it is stored in. nullptr (and -1) for rows held in memory.
    virtual sqlite3_stmt *statement() const { return nullptr; }
    virtual int column(int field) const { Q_UNUSED(field); return -1; }
};

// Opens readers of one run of a list with the fields named: what a print keeps to read the list
// when it lays its pages out.
using ListReading = std::function<std::unique_ptr<ListRows>(const QStringList &fields)>;

// The rows of a SELECT with its values, read straight through SQLite on a connection.
class StatementRows : public ListRows
{
public:
    StatementRows(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QStringList &fields);
    ~StatementRows() override;

    bool next() override;
    QVariant value(int field) const override;
    bool holds(int field) const override { return column(field) >= 0; }
    QString errorText() const override;
    sqlite3_stmt *statement() const override;
    int column(int field) const override { return m_columns.value(field, -1); }

private:
    std::unique_ptr<DirectRows> m_rows;
    QList<int> m_columns; // each field's column in the statement's result; -1 none
};
