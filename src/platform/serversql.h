// The list layer's statements as a PostgreSQL server reads them. The lists write their statements
// once, in SQLite's words; on an office on a server each is translated before it runs:
//
//   - an empty value (NULL) sorts first ascending and last descending, as in the data file: every
//     ORDER BY term gets NULLS FIRST / NULLS LAST (the page ends assume that order, and a row would
//     otherwise vanish between two pages); a term with an explicit ASC is a key that is never
//     empty (a table's primary key), left as it is so that the key's own index gives its order;
//   - COLLATE BINARY is COLLATE "C" (the byte order of UTF-8);
//   - instr(a, b) is strpos(a, b);
//   - "CROSS JOIN t ON ..." (SQLite's inner join in a fixed order) is JOIN t ON ...;
//   - "[INNER] JOIN t [alias]" with no ON or USING of its own (every row with every row, its
//     conditions further on) is CROSS JOIN t [alias];
//   - the folding function takes a text (its argument is cast; a no-op for a text);
//   - "x IS ?" and "x IS NOT ?" (a value compared as stored, NULL included) are IS [NOT] DISTINCT FROM;
//   - "+" before a condition or a column in one (SQLite's mark of a term that must not choose the
//     index) is dropped: the server reads it as an expression it cannot estimate;
//   - a condition written as 0 is FALSE;
//   - a quoted name is in lower case, as the server keeps the office's names (written unquoted).
//
// Texts inside quotes are never changed.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace ServerSql {

// Whether `db` is a connection to a PostgreSQL server.
bool on(const QSqlDatabase &db);
// `sql` in the server's words (see above).
QString translate(const QString &sql);
// The same with its placeholders numbered ($1, $2, ...) as the server's client library takes
// them; `count` gets their number.
QByteArray numbered(const QString &sql, int *count);

} // namespace ServerSql
