// Pages by the keys of a run read in order once.
#include "platform/bykeysreader.h"

#include "platform/directrows.h"
#include "platform/listorder.h"
#include "platform/listpages.h"
#include "platform/listquery.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <limits>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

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

// The identity of the current row of `q` as the order holds it: the parts `identity` of its key,
// read at `idColumns` (a folded part folded as the order folded it).
void appendIdentityOf(const DirectRows &q, const ListPages &pages, const QList<int> &identity,
                      const QList<int> &idColumns, QByteArray *id)
{
    for (int i = 0; i < idColumns.size(); ++i) {
        if (pages.rowKeyFolded(identity.at(i)))
            DirectRows::appendIdentity(pages.rowKeyValue(identity.at(i), q.value(idColumns.at(i))), id);
        else
            q.appendIdentity(idColumns.at(i), id);
    }
}

// Which columns of the data file name exactly one row of another table in every row: a foreign
// key to that table's key, on a column declared never empty, kept by the connection (as every
// connection of the program keeps them, and a file is checked for broken ones before it is taken
// in). On a server the order is left whole to its planner.
ListPages::KeptForeignKey keptForeignKeys(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QSQLITE"))
        return {};
    DirectRows on(db, QStringLiteral("PRAGMA foreign_keys"), {});
    if (!on.next() || on.value(0).toLongLong() != 1)
        return {};
    // The names come from the list's own statement; quoted, they name tables and nothing else.
    return [db](const QString &child, const QString &column, const QString &parent, const QString &key) {
        // The parent's key: its one primary key column.
        DirectRows parentColumns(db, QStringLiteral("PRAGMA table_info(%1)").arg(ListQuery::quoted(parent)), {});
        int keys = 0;
        bool isKey = false;
        while (parentColumns.next()) {
            if (parentColumns.value(5).toLongLong() > 0) {
                ++keys;
                isKey = parentColumns.value(1).toString().compare(key, Qt::CaseInsensitive) == 0;
            }
        }
        if (keys != 1 || !isKey)
            return false;
        // The child's column: declared never empty.
        DirectRows childColumns(db, QStringLiteral("PRAGMA table_info(%1)").arg(ListQuery::quoted(child)), {});
        bool filled = false;
        while (childColumns.next())
            if (childColumns.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
                filled = childColumns.value(3).toLongLong() == 1;
        if (!filled)
            return false;
        // A foreign key of that one column to the parent's key.
        DirectRows foreign(db, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(ListQuery::quoted(child)), {});
        QHash<qint64, int> columnsOf;
        QList<qint64> matching;
        while (foreign.next()) {
            const qint64 id = foreign.value(0).toLongLong();
            ++columnsOf[id];
            const QVariant to = foreign.value(4);
            if (foreign.value(2).toString().compare(parent, Qt::CaseInsensitive) == 0 &&
                foreign.value(3).toString().compare(column, Qt::CaseInsensitive) == 0 &&
                (to.isNull() || to.toString().compare(key, Qt::CaseInsensitive) == 0))
                matching << id;
        }
        for (qint64 id : std::as_const(matching))
            if (columnsOf.value(id) == 1)
                return true;
        return false;
    };
}

// Whether the rows of the list are read faster by a walk of the table its filter's index leads
// with than through that index: the rows to read are at least half the rows that table has ever
// had (its largest row id), and with the filter only checked the database walks that very table.
// An index read of most of a table reads each row by its row id, out of the table's order. On a
// server its planner chooses.
bool walkReadsFaster(const QSqlDatabase &db, const QString &byIndex, const QString &walked,
                     const QVariantList &values, qint64 rows)
{
    if (db.driverName() != QLatin1String("QSQLITE") || rows <= 0)
        return false;
    const auto firstLoop = [&db, &values](const QString &sql) {
        DirectRows plan(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
        while (plan.next()) {
            const QString detail = plan.value(3).toString();
            if (detail.startsWith(QLatin1String("SEARCH ")) || detail.startsWith(QLatin1String("SCAN ")))
                return detail;
        }
        return QString();
    };
    static const QRegularExpression search(QStringLiteral(R"(^SEARCH ([A-Za-z_][A-Za-z0-9_]*)(?: AS \S+)? USING INDEX )"));
    static const QRegularExpression walk(QStringLiteral(R"(^SCAN ([A-Za-z_][A-Za-z0-9_]*)(?: AS \S+)?$)"));
    const QRegularExpressionMatch indexed = search.match(firstLoop(byIndex));
    if (!indexed.hasMatch())
        return false;
    const QRegularExpressionMatch scanned = walk.match(firstLoop(walked));
    if (!scanned.hasMatch() || scanned.captured(1) != indexed.captured(1))
        return false;
    DirectRows largest(db, QStringLiteral("SELECT MAX(rowid) FROM %1").arg(ListQuery::quoted(indexed.captured(1))), {});
    return largest.next() && rows * 2 >= largest.value(0).toLongLong();
}

} // namespace

ByKeysReader::ByKeysReader(const ListQuery &query, const ListPages &pages, OrderKeys keys)
    : m_query(query), m_pages(pages), m_pool(keys.order->heldRows().sibling()), m_order(std::move(keys.order)),
      m_totalled(keys.totalled), m_orderSql(keys.sql), m_orderValues(keys.values)
{
}

ByKeysReader::~ByKeysReader() = default;

std::unique_ptr<ByKeysReader> ByKeysReader::readOrder(const ListQuery &query, const ListPages &pages,
                                                      const RowStore &pool, qint64 rowsBefore, QSqlError *error)
{
    OrderKeys keys = readKeys(query, pages, pool, rowsBefore, error);
    if (!keys.order)
        return nullptr;
    giveBackFreedMemory(keys);
    return std::make_unique<ByKeysReader>(query, pages, std::move(keys));
}

void ByKeysReader::giveBackFreedMemory(const OrderKeys &keys)
{
#ifdef __GLIBC__
    if (keys.order && keys.order->size() > GiveBackAfter)
        malloc_trim(0);
#else
    Q_UNUSED(keys);
#endif
}

OrderKeys ByKeysReader::readKeys(const ListQuery &query, const ListPages &pages, const RowStore &pool,
                                               qint64 rowsBefore, QSqlError *error)
{
    const QList<ListColumn> &columns = query.columns;
    QStringList totals;
    QList<int> totalled;
    if (query.find.isEmpty()) {
        for (int c = 0; c < columns.size(); ++c) {
            if (columns.at(c).total) {
                totals << columns.at(c).field;
                totalled << c;
            }
        }
    }
    // Where the list's rows are few enough to hold, they are read whole with the order, by the
    // list's own statement in its order, and no page reads the database: the order and the rows
    // of a join cost one pass over it, not two. So are a grouped list's (few rows to its many):
    // reading a page of them by their keys would sum them again. A list of many rows, or one not
    // counted yet, holds only its keys, and its pages read their rows by them. A list read whole
    // is held whatever its size.
    const bool holds = query.readWhole || pages.grouped() || (rowsBefore >= 0 && rowsBefore <= HoldRowsUpTo);
    QVariantList values;
    QString sql;
    const auto runOrder = [&](const ListPages::KeptForeignKey &kept) {
        values.clear();
        SqlFilter outer;
        if (!query.find.isEmpty())
            outer.condition = query.findCondition(&outer.values);
        sql = pages.orderStatement(totals, outer, &values, kept);
        return std::make_unique<DirectRows>(query.database(), sql, values);
    };
    std::unique_ptr<DirectRows> q;
    if (holds) {
        sql = query.narrowed(pages.statement(ListPages::After{}, &values), &values);
        q = std::make_unique<DirectRows>(query.database(), sql, values);
    } else {
        q = runOrder(keptForeignKeys(query.database()));
        // The order without the joins it does not read failed (a column of a table left out,
        // named without its table): the whole list's statement.
        if (!q->isValid())
            q = runOrder({});
    }
    if (!q->isValid())
        return {};
    QList<int> keyColumns, totalColumns, heldColumns;
    for (int part = 0; part < pages.rowKeyCount(); ++part)
        keyColumns << q->columnOf(pages.rowKeyColumn(part));
    for (const QString &field : std::as_const(totals))
        totalColumns << q->columnOf(field);
    if (holds)
        for (const ListColumn &c : columns)
            heldColumns << q->columnOf(c.field);
    if (keyColumns.contains(-1) || totalColumns.contains(-1) || heldColumns.contains(-1))
        return {};
    auto order = std::make_shared<ListOrder>();
    order->holdLike(pool);
    if (pages.grouped())
        order->keysOfGroups();
    QString failure;
    const auto keyValue = [&pages](int part, const QVariant &read) { return pages.rowKeyValue(part, read); };
    if (!order->read(*q, keyColumns, totalColumns, heldColumns, &failure, keyValue)) {
        *error = QSqlError(QString(), failure, QSqlError::StatementError);
        return {};
    }
    if (order->identity().isEmpty())
        return {};
    return OrderKeys{std::move(order), totalled, sql, values};
}

QString ByKeysReader::orderStatement(QVariantList *values) const
{
    *values += m_orderValues;
    return m_orderSql;
}

bool ByKeysReader::takeCountsMoved()
{
    const bool moved = m_countsMoved;
    m_countsMoved = false;
    return moved;
}

QString ByKeysReader::keyStatement(qint64 from, qint64 count, QVariantList *values) const
{
    QList<QVariantList> keys;
    keys.reserve(count);
    for (qint64 r = from; r < from + count; ++r)
        keys.append(m_order->keyOf(r));
    return m_query.narrowed(m_pages.rowsStatement(m_pages.rowKeyCondition(m_order->identity(), keys), values), values);
}

QString ByKeysReader::nextStatement(int count, QVariantList *values) const
{
    if (m_atEnd || m_order->holdsRows())
        return QString(); // held rows: no page reads the database
    return keyStatement(m_nextKey, qMin<qint64>(count, m_order->size() - m_nextKey), values);
}

// A page: the rows of the next keys, read on from the last one.
RowStore ByKeysReader::read(int count)
{
    if (m_atEnd)
        return m_pool.sibling();
    const qint64 take = qMin<qint64>(count, m_order->size() - m_nextKey);
    RowStore chunk = rowsAt(m_nextKey, take);
    if (!m_error.isValid())
        m_nextKey += take;
    if (m_nextKey >= m_order->size() || m_error.isValid())
        m_atEnd = true;
    return chunk;
}

// The rows of the run's keys `from` to `from + count`, placed in the order of their keys, each
// statement finding a bounded number of them by their key. A row that is gone since (deleted by
// another desk, or no longer meeting the condition) is left out and leaves the count and the
// totals; a row that changed is shown as it is now and moves the totals.
RowStore ByKeysReader::rowsAt(qint64 from, qint64 count)
{
    RowStore chunk = m_pool.sibling();
    const qint64 end = qMin<qint64>(from + count, m_order->size());
    if (m_order->holdsRows()) {
        if (from == 0 && end == m_order->size() && m_order->heldRows().size() == end)
            return m_order->takeHeldRows(); // all of them at once: moved, not copied
        for (qint64 r = from; r < end; ++r)
            chunk.append(m_order->heldRows(), r);
        return chunk;
    }
    const QList<int> identity = m_order->identity();
    const qint64 perStatement = identity.size() == 1 ? 500 : 50;
    for (qint64 at = from; at < end;) {
        const qint64 take = std::min<qint64>(perStatement, end - at);
        QVariantList values;
        DirectRows q(m_query.database(), keyStatement(at, take, &values), values);
        QList<int> index, idColumns;
        if (!keyedColumns(q, m_query.columns, m_pages, identity, index, idColumns, m_error))
            return chunk;
        RowStore read = m_pool.sibling();
        QHash<QByteArray, qsizetype> found;
        found.reserve(take);
        while (q.next()) {
            QByteArray id;
            appendIdentityOf(q, m_pages, identity, idColumns, &id);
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
            const auto it = found.constFind(m_order->identityOf(r));
            if (it == found.cend()) {
                m_order->drop(r);
                m_countsMoved = true;
                continue;
            }
            if (!m_totalled.isEmpty()) {
                QVariantList now;
                for (int c : std::as_const(m_totalled))
                    now.append(read.value(*it, c));
                m_countsMoved = m_order->reread(r, now) || m_countsMoved;
            }
            chunk.append(read, *it);
        }
        at += take;
    }
    return chunk;
}

RowStore ByKeysReader::readRest()
{
    if (m_atEnd || m_order->holdsRows())
        return read(std::numeric_limits<int>::max());
    RowStore chunk = m_pool.sibling();
    const qint64 from = m_nextKey;
    const qint64 n = m_order->size() - from;
    if (n <= 0) {
        m_atEnd = true;
        return chunk;
    }
    // Where each key not read yet stands among them.
    const bool integers = m_order->integerIdentity();
    std::vector<std::pair<qint64, qint64>> byInteger;
    QHash<QByteArray, qint64> byBytes;
    if (integers) {
        byInteger.reserve(size_t(n));
        for (qint64 r = from; r < from + n; ++r)
            byInteger.emplace_back(m_order->integerKeyOf(r), r - from);
        std::sort(byInteger.begin(), byInteger.end());
    } else {
        byBytes.reserve(n);
        for (qint64 r = from; r < from + n; ++r)
            byBytes.insert(m_order->identityOf(r), r - from);
    }
    QVariantList values;
    QString sql = m_query.narrowed(m_pages.allRowsStatement(&values), &values);
    {
        QVariantList walkedValues;
        const QString walked = m_query.narrowed(m_pages.allRowsStatement(&walkedValues, true), &walkedValues);
        if (walkReadsFaster(m_query.database(), sql, walked, values, n)) {
            sql = walked;
            values = walkedValues;
        }
    }
    DirectRows q(m_query.database(), sql, values);
    const QList<int> identity = m_order->identity();
    QList<int> index, idColumns;
    if (!keyedColumns(q, m_query.columns, m_pages, identity, index, idColumns, m_error)) {
        m_atEnd = true;
        return chunk;
    }
    RowStore read = m_pool.sibling();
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
            appendIdentityOf(q, m_pages, identity, idColumns, &id);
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
        fail(QSqlError(QString(), q.errorText(), QSqlError::StatementError));
        return chunk;
    }
    byInteger = {};
    byBytes = {};
    // The rows in the order's order: their places, not their bytes.
    std::vector<qsizetype> inOrder;
    inOrder.reserve(size_t(n));
    for (qint64 p = 0; p < n; ++p) {
        const qint64 r = from + p;
        const qsizetype row = at[size_t(p)];
        if (row < 0) {
            m_order->drop(r);
            m_countsMoved = true;
            continue;
        }
        if (!m_totalled.isEmpty()) {
            QVariantList now;
            for (int c : std::as_const(m_totalled))
                now.append(read.value(row, c));
            m_countsMoved = m_order->reread(r, now) || m_countsMoved;
        }
        inOrder.push_back(row);
    }
    read.keepInOrder(inOrder);
    m_nextKey = m_order->size();
    m_atEnd = true;
    return read;
}
