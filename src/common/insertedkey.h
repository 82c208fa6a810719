// The key of the row an `INSERT ... RETURNING <key>` has just written, read the same from the data
// file and from a server (a server's table has no row number for the driver to report).
#pragma once

#include "common/database.h"

#include <QSqlQuery>
#include <QVariant>

// The key the statement returned (null when it returned no row). The statement is then ended: the
// data file keeps a write statement that still has a row to hand open, and a transaction with one
// open cannot be committed.
inline QVariant insertedKey(QSqlQuery &q)
{
    const QVariant key = q.next() ? q.value(0) : QVariant();
    q.finish();
    return key;
}

inline QVariant insertedKey(SqlQuery &q)
{
    return insertedKey(q.query());
}
