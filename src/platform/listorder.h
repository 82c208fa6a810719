// The order of a list run read once: the key of every row of the run in the list's order, read by
// one statement, so that a later page reads its rows by their keys instead of ordering the whole
// list again. With the keys, the values of the list's totalled columns, so that the row count and
// the totals of the run are those of the very rows the list shows: a row another desk deleted
// since leaves both, and a changed value moves the total as the row is shown. A run may hold its
// whole rows instead (as stored, a few hundred bytes a row): a grouped list, so that no page groups
// them again, and a list of few enough rows, so that no page joins them again.
#pragma once

#include "platform/rowstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class DirectRows;

class ListOrder
{
public:
    // Reads every row of `rows`: the columns `keyColumns` hold the parts of a row's key,
    // `totalColumns` the values of the totalled columns, `heldColumns` the row's own columns where
    // the rows are held (none: only the keys are kept). False, with the database's reason, on a
    // read error.
    // `keyValue` gives a part's value from the value read (a part may be a column's folded value).
    bool read(DirectRows &rows, const QList<int> &keyColumns, const QList<int> &totalColumns,
              const QList<int> &heldColumns, QString *error,
              const std::function<QVariant(int part, const QVariant &read)> &keyValue = {});
    // The rows read() holds keep their texts in the pool of `rows`, so that they pass to those as
    // bytes.
    void holdLike(const RowStore &rows) { m_held = rows.sibling(); }
    // The rows are the groups of a grouped statement: no two share their keys (the database tells
    // equal keys into one group, and keys it tells apart differ as stored). Where read() holds the
    // rows, no page reads rows by their keys, so the keys are not read: every part is the identity.
    void keysOfGroups() { m_groups = true; }
    // Whether the whole rows are held (read() was given their columns).
    bool holdsRows() const { return m_holds; }
    // The held columns of the rows, in the run's order.
    const RowStore &heldRows() const { return m_held; }
    // The held rows themselves, moved out whole (none are held after).
    RowStore takeHeldRows() { return std::exchange(m_held, m_held.sibling()); }

    // The rows of the run.
    qint64 size() const { return m_size; }
    // The parts of the key that name one row alone: a single part where its values are unique
    // (a page is then found by one list of values), else every part. Empty when two rows share
    // every part: the rows cannot be read by their keys.
    const QList<int> &identity() const { return m_identity; }

    // The identity parts' values of row `row`, as they are bound to find it (none where held
    // groups' keys were not read).
    QVariantList keyOf(qint64 row) const;
    // The identity parts of row `row` as exact bytes (see DirectRows::appendIdentity).
    QByteArray identityOf(qint64 row) const;
    // Whether the identity is one part whose every value is an integer; integerKeyOf() is then
    // row `row`'s.
    bool integerIdentity() const
    {
        return m_identity.size() == 1 && m_identity.first() < m_keys.size() && m_keys.at(m_identity.first()).allInts;
    }
    qint64 integerKeyOf(qint64 row) const { return m_keys.at(m_identity.first()).ints[size_t(row)]; }

    // Row `row` has been read again and holds `values` in its totalled columns now: the totals
    // follow. True when a value differs from the one read with the keys.
    bool reread(qint64 row, const QVariantList &values);
    // Row `row` is no longer in the list (deleted, or no longer meeting its condition): it leaves
    // the count and the totals.
    void drop(qint64 row);
    // Rows of the run still in the list (read or to be read).
    qint64 rowsLeft() const { return m_size - m_dropped; }
    // The sum of totalled column `i` over those rows: an integer while every value is one, as
    // SQL's SUM gives it.
    QVariant total(int i) const;

private:
    // The values of one column, as integers while every one is an integer.
    struct Column
    {
        std::vector<qint64> ints;
        QVariantList values;
        bool allInts = true;
        QVariant at(qint64 row) const;
        void append(const QVariant &v);
    };
    struct Sum
    {
        std::vector<qint64> ints;
        std::vector<double> reals;
        bool real = false;
        qint64 intSum = 0;
        double realSum = 0;
        void append(const QVariant &v);
        void add(qint64 row, double sign);
        void set(qint64 row, const QVariant &v);
        void toReals();
    };
    bool uniqueOver(const QList<int> &parts) const;

    qint64 m_size = 0;
    qint64 m_dropped = 0;
    QList<Column> m_keys;
    QList<Sum> m_sums;
    QList<int> m_identity;
    std::vector<bool> m_gone;
    bool m_holds = false;
    bool m_groups = false;
    RowStore m_held; // each row's columns
};
