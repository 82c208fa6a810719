// How a run of a list reads its rows a page at a time, each page a statement finished before the
// page is shown. A run reads one way or the other: after the last row's keys (AfterKeysReader),
// where an index gives the list's order, or by the keys of its rows read in order once
// (ByKeysReader), where none does. A reader holds what it needs to go on from where it stopped and
// nothing of the rows it gave.
#pragma once

#include "platform/rowstore.h"

#include <QSqlError>
#include <QString>
#include <QVariant>

class PageReader
{
public:
    virtual ~PageReader() = default;

    // The next `count` rows of the run (a few more where they must stay together), in a store of
    // the pool of the rows read so far. At the end of the run, or on a failure, atEnd().
    virtual RowStore read(int count) = 0;
    // Every row of the run not read yet, by as few statements as the reader can: the same rows in
    // the same order as read() page after page.
    virtual RowStore readRest() = 0;
    // The statement the next page of `count` rows will run and its values; empty at the end, or
    // where no page reads the database.
    virtual QString nextStatement(int count, QVariantList *values) const = 0;

    bool atEnd() const { return m_atEnd; }
    // Why the last page failed; invalid while none has.
    const QSqlError &error() const { return m_error; }

protected:
    // The read fails with the database's words: no page follows.
    void fail(const QSqlError &error)
    {
        m_error = error;
        m_atEnd = true;
    }

    bool m_atEnd = false;
    QSqlError m_error;
};
