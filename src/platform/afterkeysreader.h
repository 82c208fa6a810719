// The pages of a run whose order an index gives: each page starts after the last row read by the
// list's keys (a keyset), so that no page sorts or skips the rows before it.
#pragma once

#include "platform/listpages.h"
#include "platform/pagereader.h"

#include <QSqlDatabase>

class ListQuery;

// The first page of a run read on a worker with a connection of its own, for the run on the screen
// thread to take up and read on from.
struct FirstPageRead
{
    RowStore rows;
    QVariantList lastKeys; // the order's keys of its last row
    bool atEnd = false;
};

class AfterKeysReader : public PageReader
{
public:
    // The pages of `pages` for `query`, their rows kept in the pool of `pool`.
    AfterKeysReader(const ListQuery &query, const ListPages &pages, const RowStore &pool);

    RowStore read(int count) override;
    // The rest in one statement, read on from the last row's keys.
    RowStore readRest() override;
    QString nextStatement(int count, QVariantList *values) const override;

    // The first page as read (its rows moved out); this reader stays where it was.
    FirstPageRead firstPage(RowStore &&rows) const { return {std::move(rows), m_lastKeys, m_atEnd}; }
    // Goes on after a first page another reader of the same run read.
    void resumeAfter(const FirstPageRead &page)
    {
        m_lastKeys = page.lastKeys;
        m_atEnd = page.atEnd;
    }

    // `sql` as a page of `count` rows reads it on `db`: on a server with a limit a little past
    // them (`limit` gets it), so that the server plans for the first rows; as it is on a file and
    // for a read to the end (`count` -1, `limit` -1).
    static QString limitedOnServer(const QSqlDatabase &db, const QString &sql, int count, qint64 *limit);

private:
    QString statement(const ListPages::After &after, QVariantList *values) const;

    const ListQuery &m_query;
    const ListPages &m_pages;
    RowStore m_pool;
    QVariantList m_lastKeys; // the order's keys of the last row read; empty before the first page
};
