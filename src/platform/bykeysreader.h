// The pages of a run whose order no index gives (a sum, an unindexed amount): the keys of all its
// rows are read in order once (ListOrder), and each page reads its rows by their keys, so that the
// order is paid for once and not by every page. A list of few enough rows, and a grouped list,
// hold their whole rows with the order instead, and no page reads the database. The rows read with
// the keys give the run's count and totals (ListCounter takes them): a row gone since leaves both,
// and a changed value moves the totals as the row is shown.
#pragma once

#include "platform/pagereader.h"

#include <QList>
#include <memory>

class ListOrder;
class ListPages;
class ListQuery;

// The keys of a run in order and what they were read by: what a reader pages by.
struct OrderKeys
{
    std::shared_ptr<ListOrder> order; // null: the rows cannot be read by their keys
    QList<int> totalled;              // the list's columns whose values were read with the keys
    QString sql;                      // the statement that read them, and its values
    QVariantList values;
};

class ByKeysReader : public PageReader
{
public:
    // A list of more rows holds only its keys.
    static constexpr qint64 HoldRowsUpTo = 200000;

    // The keys of every row of the run in order, by one statement whose sort holds the keys (and
    // the values of the totalled columns) rather than whole rows, or the whole rows where the run
    // holds them: a grouped list's, or a list's that counted `rowsBefore` rows (-1 unknown) at its
    // run before, when those are few enough. Null when the rows cannot be read by their keys (the
    // keys cannot be added to the statement, or two rows share all of them): the pages then start
    // after the last row's keys. Null with `error` set when the read failed.
    static std::unique_ptr<ByKeysReader> readOrder(const ListQuery &query, const ListPages &pages,
                                                   const RowStore &pool, qint64 rowsBefore, QSqlError *error);
    // What readOrder() reads, on any thread, from the connection of `query`; the rows it holds
    // keep their texts in the pool of `pool`.
    static OrderKeys readKeys(const ListQuery &query, const ListPages &pages, const RowStore &pool, qint64 rowsBefore,
                              QSqlError *error);
    // After the keys of a run of over GiveBackAfter rows were read, and their statement and
    // connection went: their sort was freed in pieces all over the heap, and would stay with the
    // process (a hundred megabytes for a million keys) beside the rows read after. It goes back to
    // the system. Not for fewer: memory given back is paid again, page by page, by the next read
    // (a tenth more on the last-row button of a list of 200,000 rows).
    static constexpr qint64 GiveBackAfter = 1000000;
    static void giveBackFreedMemory(const OrderKeys &keys);
    // Pages by `keys`, read of `query` and `pages`.
    ByKeysReader(const ListQuery &query, const ListPages &pages, OrderKeys keys);
    ~ByKeysReader() override;

    RowStore read(int count) override;
    // The rows of the keys not read yet, by one statement over the whole list in no order (the
    // list's own plan: no sort, no look-up of each row by its key), each put at its key's place;
    // held rows are taken as they are.
    RowStore readRest() override;
    QString nextStatement(int count, QVariantList *values) const override;

    // The statement that read the keys in order, and its values.
    QString orderStatement(QVariantList *values) const;
    // The keys and what was read with them: the run's rows, those still in the list, and the sums
    // of the totalled columns (see totalled()).
    const ListOrder &order() const { return *m_order; }
    // The list's columns whose values were read with the keys (none with a find text).
    const QList<int> &totalled() const { return m_totalled; }
    // Whether rows left the list or changed their totalled values since the last call.
    bool takeCountsMoved();

private:
    QString keyStatement(qint64 from, qint64 count, QVariantList *values) const;
    RowStore rowsAt(qint64 from, qint64 count);

    const ListQuery &m_query;
    const ListPages &m_pages;
    RowStore m_pool;
    std::shared_ptr<ListOrder> m_order; // the run's keys in order
    qint64 m_nextKey = 0;               // the first of them not yet read
    QList<int> m_totalled;
    QString m_orderSql;
    QVariantList m_orderValues;
    bool m_countsMoved = false;
};
