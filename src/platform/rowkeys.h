// Whether the terms that close a list's order name one row: the columns of a prepared statement
// that hold them are traced to the table columns they come from (through joins, aliases and
// subqueries, as SQLite itself resolves them), and at least one of them is a key of its table (its
// row id, its primary key or a column with a unique index of its own), or together they are every
// column of one such key. A list whose order does not end so could show a row twice or leave one
// out from one page to the next, and is refused when it runs (SqlListModel).
#pragma once

#include <QList>
#include <QString>

class DirectRows;

namespace RowKeys {

// Why the result columns `columns` of `statement` name no row of a table; empty when they do. A
// column of -1 (not in the result) names nothing.
QString fault(const DirectRows &statement, const QList<int> &columns);

} // namespace RowKeys
