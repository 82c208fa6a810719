// The pages of a list: each a statement finished before it is shown, started after the last row's
// keys, or read by the keys of a run's rows read in order once.
#include "platform/sqllistmodel.h"

#include "common/database.h"
#include "common/textutil.h"
#include "platform/directrows.h"
#include "platform/listorder.h"
#include "platform/listpages.h"
#include "platform/platformtexts.h"
#include "platform/rowkeys.h"
#include "platform/sidestatements.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The keys of a row as exact bytes: two rows have the same keys only when the database stores the
// same values (NULL is not an empty text, 5 is not "5").
QByteArray identityOf(const QVariantList &keys)
{
    QByteArray id;
    for (const QVariant &v : keys)
        DirectRows::appendIdentity(v, &id);
    return id;
}

// Where a statement of the list's rows gives each of the list's columns and each part of the rows'
// key; false, with the reason in `error`, when it failed or lacks one of them.
bool keyedColumns(const DirectRows &q, const QList<ListColumn> &columns, const ListPages &pages,
                  const QList<int> &identity, QList<int> &index, QList<int> &idColumns, QSqlError &error)
{
    for (const ListColumn &c : columns)
        index.append(q.columnOf(c.field));
    for (int part : identity)
        idColumns.append(q.columnOf(pages.rowKeyColumn(part)));
    if (q.isValid() && !index.contains(-1) && !idColumns.contains(-1))
        return true;
    error = QSqlError(QString(), q.isValid() ? QStringLiteral("the list's columns changed") : q.errorText(),
                      QSqlError::StatementError);
    return false;
}

} // namespace

// The keys of every row of the run in order, by one statement whose sort holds the keys (and the
// values of the totalled columns) rather than whole rows, or the whole rows where the run holds
// them. The count and the totals of a run without a find text come from the same rows. False
// when the rows cannot be read by their keys (the keys cannot be added to the statement, or two
// rows share all of them): the pages then start after the last row's keys.
bool SqlListModel::readOrder()
{
    QStringList totals;
    QList<int> totalled;
    if (m_find.isEmpty()) {
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_columns.at(c).total) {
                totals << m_columns.at(c).field;
                totalled << c;
            }
        }
    }
    // Where the list's rows are few enough to hold, they are read whole with the order, by the
    // list's own statement in its order, and no page reads the database: the order and the rows
    // of a join cost one pass over it, not two. So are a grouped list's (few rows to its many):
    // reading a page of them by their keys would sum them again. A list of many rows, or one not
    // counted yet, holds only its keys, and its pages read their rows by them. A list read whole
    // (setReadWhole) is held whatever its size.
    const bool holds = m_readWhole || m_pages->grouped() || (m_rowsBefore >= 0 && m_rowsBefore <= HoldRowsUpTo);
    QVariantList values;
    QString sql;
    if (holds) {
        sql = pageStatement(ListPages::After{}, &values);
    } else {
        SqlFilter outer;
        if (!m_find.isEmpty())
            outer.condition = findCondition(&outer.values);
        sql = m_pages->orderStatement(totals, outer, &values);
    }
    DirectRows q(database(), sql, values);
    if (!q.isValid())
        return false;
    QList<int> keyColumns, totalColumns, heldColumns;
    for (int part = 0; part < m_pages->rowKeyCount(); ++part)
        keyColumns << q.columnOf(m_pages->rowKeyColumn(part));
    for (const QString &field : std::as_const(totals))
        totalColumns << q.columnOf(field);
    if (holds)
        for (const ListColumn &c : std::as_const(m_columns))
            heldColumns << q.columnOf(c.field);
    if (keyColumns.contains(-1) || totalColumns.contains(-1) || heldColumns.contains(-1))
        return false;
    auto order = std::make_unique<ListOrder>();
    order->holdLike(m_rows);
    QString error;
    if (!order->read(q, keyColumns, totalColumns, heldColumns, &error)) {
        m_error = QSqlError(QString(), error, QSqlError::StatementError);
        m_atEnd = true;
        return false;
    }
    if (order->identity().isEmpty())
        return false;
    m_runOrder = std::move(order);
    m_orderTotalled = totalled;
    m_orderSql = sql;
    m_orderValues = values;
    m_nextKey = 0;
    takeOrderCounts();
    return true;
}

QString SqlListModel::keyPageStatement(qint64 from, qint64 count, QVariantList *values) const
{
    QList<QVariantList> keys;
    keys.reserve(count);
    for (qint64 r = from; r < from + count; ++r)
        keys.append(m_runOrder->keyOf(r));
    QString sql = m_pages->rowsStatement(m_pages->rowKeyCondition(m_runOrder->identity(), keys), values);
    if (!m_find.isEmpty())
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS q WHERE ") + findCondition(values);
    return sql;
}

// A page of a run that read its keys: the rows of the next keys, read on from the last one.
RowStore SqlListModel::readByKeys(int count)
{
    const qint64 take = qMin<qint64>(count, m_runOrder->size() - m_nextKey);
    RowStore chunk = rowsAt(m_nextKey, take);
    if (!m_error.isValid())
        m_nextKey += take;
    if (m_nextKey >= m_runOrder->size() || m_error.isValid())
        m_atEnd = true;
    return chunk;
}

// The rows of the run's keys `from` to `from + count`, placed in the order of their keys, each
// statement finding a bounded number of them by their key. A row that is gone since (deleted by
// another desk, or no longer meeting the condition) is left out and leaves the count and the
// totals; a row that changed is shown as it is now and moves the totals.
RowStore SqlListModel::rowsAt(qint64 from, qint64 count)
{
    RowStore chunk = m_rows.sibling();
    const qint64 end = qMin<qint64>(from + count, m_runOrder->size());
    if (m_runOrder->holdsRows()) {
        for (qint64 r = from; r < end; ++r)
            chunk.append(m_runOrder->heldRows(), r);
        return chunk;
    }
    const QList<int> identity = m_runOrder->identity();
    const qint64 perStatement = identity.size() == 1 ? 500 : 50;
    for (qint64 at = from; at < end;) {
        const qint64 take = std::min<qint64>(perStatement, end - at);
        QVariantList values;
        DirectRows q(database(), keyPageStatement(at, take, &values), values);
        QList<int> index, idColumns;
        if (!keyedColumns(q, m_columns, *m_pages, identity, index, idColumns, m_error))
            return chunk;
        RowStore read = m_rows.sibling();
        QHash<QByteArray, qsizetype> found;
        found.reserve(take);
        while (q.next()) {
            QByteArray id;
            for (int c : std::as_const(idColumns))
                q.appendIdentity(c, &id);
            // A key another desk's new row shares since: the row read with the keys stays.
            if (found.contains(id))
                continue;
            found.insert(id, read.size());
            read.append(q, index);
        }
        if (!q.errorText().isEmpty()) {
            m_error = QSqlError(QString(), q.errorText(), QSqlError::StatementError);
            return chunk;
        }
        for (qint64 r = at; r < at + take; ++r) {
            const auto it = found.constFind(m_runOrder->identityOf(r));
            if (it == found.cend()) {
                m_runOrder->drop(r);
                m_countsMoved = true;
                continue;
            }
            if (!m_orderTotalled.isEmpty()) {
                QVariantList now;
                for (int c : std::as_const(m_orderTotalled))
                    now.append(read.value(*it, c));
                m_countsMoved = m_runOrder->reread(r, now) || m_countsMoved;
            }
            chunk.append(read, *it);
        }
        at += take;
    }
    if (m_countsMoved)
        takeOrderCounts();
    return chunk;
}

// The rows of the run's keys not read yet, by one statement over the whole list in no order (the
// list's own plan, no sort and no look-up of each row by its key): each row is put at its key's
// place. As rowsAt() would show them: a row as it is now in the place of its key, a row gone
// left out of the count and the totals, a row new since not shown.
RowStore SqlListModel::readRestByKeys()
{
    RowStore chunk = m_rows.sibling();
    const qint64 from = m_nextKey;
    const qint64 n = m_runOrder->size() - from;
    if (n <= 0) {
        m_atEnd = true;
        return chunk;
    }
    // Where each key not read yet stands among them.
    const bool integers = m_runOrder->integerIdentity();
    std::vector<std::pair<qint64, qint64>> byInteger;
    QHash<QByteArray, qint64> byBytes;
    if (integers) {
        byInteger.reserve(size_t(n));
        for (qint64 r = from; r < from + n; ++r)
            byInteger.emplace_back(m_runOrder->integerKeyOf(r), r - from);
        std::sort(byInteger.begin(), byInteger.end());
    } else {
        byBytes.reserve(n);
        for (qint64 r = from; r < from + n; ++r)
            byBytes.insert(m_runOrder->identityOf(r), r - from);
    }
    QVariantList values;
    QString sql = m_pages->allRowsStatement(&values);
    if (!m_find.isEmpty())
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS q WHERE ") + findCondition(&values);
    DirectRows q(database(), sql, values);
    const QList<int> identity = m_runOrder->identity();
    QList<int> index, idColumns;
    if (!keyedColumns(q, m_columns, *m_pages, identity, index, idColumns, m_error)) {
        m_atEnd = true;
        return chunk;
    }
    RowStore read = m_rows.sibling();
    std::vector<qsizetype> at(size_t(n), -1);
    QByteArray id;
    while (q.next()) {
        qint64 place = -1;
        if (integers) {
            const QVariant v = q.value(idColumns.first());
            if (v.typeId() == QMetaType::LongLong && !v.isNull()) {
                const std::pair<qint64, qint64> key{v.toLongLong(), std::numeric_limits<qint64>::min()};
                const auto it = std::lower_bound(byInteger.cbegin(), byInteger.cend(), key);
                if (it != byInteger.cend() && it->first == key.first)
                    place = it->second;
            }
        } else {
            id.clear();
            for (int c : std::as_const(idColumns))
                q.appendIdentity(c, &id);
            place = byBytes.value(id, -1);
        }
        // Not a key left to read (read already, or new since); or a key another desk's new row
        // shares since: the row found first stays, as a page by the keys keeps it.
        if (place < 0 || at[size_t(place)] >= 0)
            continue;
        at[size_t(place)] = read.size();
        read.append(q, index);
    }
    if (!q.errorText().isEmpty()) {
        m_error = QSqlError(QString(), q.errorText(), QSqlError::StatementError);
        m_atEnd = true;
        return chunk;
    }
    byInteger = {};
    byBytes = {};
    for (qint64 p = 0; p < n; ++p) {
        const qint64 r = from + p;
        const qsizetype row = at[size_t(p)];
        if (row < 0) {
            m_runOrder->drop(r);
            m_countsMoved = true;
            continue;
        }
        if (!m_orderTotalled.isEmpty()) {
            QVariantList now;
            for (int c : std::as_const(m_orderTotalled))
                now.append(read.value(row, c));
            m_countsMoved = m_runOrder->reread(r, now) || m_countsMoved;
        }
        chunk.append(read, row);
    }
    m_nextKey = m_runOrder->size();
    m_atEnd = true;
    if (m_countsMoved)
        takeOrderCounts();
    return chunk;
}

// One page: a statement prepared, read for `count` rows (and the rows after them with the same
// keys, so that a page never ends inside a run of equal keys) and finished at once. Straight
// through SQLite: QtSql's cost per value would make a list's opening half again the time of its
// statement.
RowStore SqlListModel::readPage(int count)
{
    RowStore chunk = m_rows.sibling();
    if (!m_active || m_atEnd || !m_pages)
        return chunk;
    if (m_runOrder)
        return readByKeys(count);
    bool emptyTail = false; // this statement reads the rows with an empty first key from their start
    for (;;) {
        ListPages::After after;
        after.keys = m_lastKeys; // none before the first page
        after.emptyFirstKey = emptyTail;
        QVariantList values;
        const QString sql = pageStatement(after, &values);
        DirectRows q(database(), sql, values);
        if (!q.isValid()) {
            m_error = QSqlError(QString(), q.errorText(), QSqlError::StatementError);
            m_atEnd = true;
            return chunk;
        }
        QList<int> keyIndex, index;
        for (int k = 0; k < m_pages->keyCount(); ++k)
            keyIndex.append(q.columnOf(m_pages->keyColumn(k)));
        for (const ListColumn &c : m_columns)
            index.append(q.columnOf(c.field));
        if (keyIndex.contains(-1) || index.contains(-1)) {
            const int missing = int(index.indexOf(-1));
            m_error = QSqlError(missing >= 0 ? QStringLiteral("the list has no column %1").arg(m_columns.at(missing).field)
                                             : QStringLiteral("the list's keys are not among its columns"),
                                QString(), QSqlError::StatementError);
            m_atEnd = true;
            return chunk;
        }
        // A key that is a column of the list is taken from the row as read; only the keys added
        // to the select are read apart, and only those of the page's last row are kept.
        QList<int> keyInRow, added;
        for (int k = 0; k < keyIndex.size(); ++k) {
            keyInRow.append(int(index.indexOf(keyIndex.at(k))));
            if (keyInRow.last() < 0)
                added.append(k);
        }
        QVariantList lastAdded(added.size());
        auto readAdded = [&](QVariantList *into) {
            for (int a = 0; a < added.size(); ++a)
                (*into)[a] = q.value(keyIndex.at(added.at(a)));
        };
        bool more = true;
        const qsizetype before = chunk.size();
        while (more && chunk.size() < count && (more = q.next())) {
            chunk.append(q, index);
            readAdded(&lastAdded);
        }
        if (chunk.size() > before) {
            m_lastKeys.clear();
            for (int k = 0, a = 0; k < keyIndex.size(); ++k)
                m_lastKeys.append(keyInRow.at(k) >= 0 ? chunk.value(chunk.size() - 1, keyInRow.at(k)) : lastAdded.at(a++));
        }
        // Rows with the very keys of the last row belong to this page: the next one starts after
        // them. Keys are compared as stored (a NULL is not an empty text), so the next page's
        // condition, which tells them apart, takes up exactly where this page ends.
        const QByteArray last = identityOf(m_lastKeys);
        while (more && (more = q.next())) {
            QByteArray id;
            for (int column : std::as_const(keyIndex))
                q.appendIdentity(column, &id);
            if (id != last)
                break;
            chunk.append(q, index);
        }
        if (!q.errorText().isEmpty()) {
            m_error = QSqlError(QString(), q.errorText(), QSqlError::StatementError);
            m_atEnd = true;
            return chunk;
        }
        if (more)
            return chunk; // the statement is finished as `q` goes
        // The rows ran out. In a descending order the rows with an empty first key come after
        // every value: they are read by a statement of their own.
        if (!emptyTail && m_pages->hasEmptyTail({m_lastKeys, false})) {
            emptyTail = true;
            continue;
        }
        m_atEnd = true;
        return chunk;
    }
}
