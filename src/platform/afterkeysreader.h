// The pages of a run whose order an index gives: each page starts after the last row read by the
// list's keys (a keyset), so that no page sorts or skips the rows before it.
#pragma once

#include "platform/listpages.h"
#include "platform/pagereader.h"

class ListQuery;

class AfterKeysReader : public PageReader
{
public:
    // The pages of `pages` for `query`, their rows kept in the pool of `pool`.
    AfterKeysReader(const ListQuery &query, const ListPages &pages, const RowStore &pool);

    RowStore read(int count) override;
    // The rest in one statement, read on from the last row's keys.
    RowStore readRest() override;
    QString nextStatement(int count, QVariantList *values) const override;

private:
    QString statement(const ListPages::After &after, QVariantList *values) const;

    const ListQuery &m_query;
    const ListPages &m_pages;
    RowStore m_pool;
    QVariantList m_lastKeys; // the order's keys of the last row read; empty before the first page
};
