// List model over a SELECT: rows read page by page, each page a statement finished before it is
// shown (after the last row's keys, or by the keys of a run's rows read in order once), counts and
// totals by SQL or from those keys, search that reads on only as far as its match.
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
#include <cmath>
#include <optional>

namespace {

QString quoted(const QString &field)
{
    QString f = field;
    f.replace(u'"', QStringLiteral("\"\""));
    return u'"' + f + u'"';
}

// The typed text as a number for a numeric column; invalid when it is not one.
QVariant typedNumber(const QString &t, CellFormat format)
{
    if (format == CellFormat::Decimal) {
        const auto d = ParseDecimal(t);
        return d ? QVariant(*d) : QVariant();
    }
    const auto n = ParseAmount(t);
    return n ? QVariant(qlonglong(*n)) : QVariant();
}

// The keys of a row as exact bytes: two rows have the same keys only when the database stores the
// same values (NULL is not an empty text, 5 is not "5").
QByteArray identityOf(const QVariantList &keys)
{
    QByteArray id;
    for (const QVariant &v : keys)
        DirectRows::appendIdentity(v, &id);
    return id;
}

bool sameNumber(const QVariant &cell, const QVariant &number, CellFormat format)
{
    bool ok = false;
    const double v = cell.toDouble(&ok);
    if (!ok || cell.isNull())
        return false;
    if (format == CellFormat::Decimal)
        return std::fabs(v - number.toDouble()) < 1e-9;
    return std::llround(v) == number.toLongLong();
}

} // namespace

SqlListModel::SqlListModel(QObject *parent) : ListModel(parent) {}

SqlListModel::~SqlListModel() = default;

void SqlListModel::setQuery(const QString &selectSql, const QList<ListColumn> &columns)
{
    beginResetModel();
    m_select = selectSql.trimmed();
    m_columns = columns;
    m_pages.reset();
    m_rows.clear();
    m_active = false;
    m_atEnd = true;
    m_totalsKnown = false;
    m_shownRows = -1;
    m_rowsKnown = false;
    ++m_generation;
    if (m_side)
        m_side->cancel();
    if (m_sortColumn >= m_columns.size())
        m_sortColumn = -1;
    endResetModel();
}

void SqlListModel::setFilter(const SqlFilter &filter, bool having)
{
    m_filter = filter;
    m_having = having;
}

void SqlListModel::setDefaultOrder(int column, Qt::SortOrder order, bool countsAsClick)
{
    m_sortColumn = column >= 0 && column < m_columns.size() ? column : -1;
    m_order = order;
    m_marked = false;
    m_defaultClick = countsAsClick;
}

void SqlListModel::setOrderedSelect(int column, const QString &select, const QString &groupBy)
{
    m_orderedColumn = column;
    m_orderedSelect = select.trimmed();
    m_orderedGroupBy = groupBy;
}

// How the select's rows name the table it reads first, when that is a table of the data file
// (a view or a subquery has no row id); empty otherwise. Looked up once per SELECT.
QString SqlListModel::rowIdOwner(const QString &select) const
{
    if (select == m_rowIdFor)
        return m_rowIdOwner;
    m_rowIdFor = select;
    m_rowIdOwner.clear();
    const ListPages::Table t = ListPages::firstTable(select);
    if (t.name.isEmpty())
        return m_rowIdOwner;
    DirectRows q(database(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {t.name});
    if (q.next())
        m_rowIdOwner = t.as;
    return m_rowIdOwner;
}

bool SqlListModel::readsOrdered() const
{
    return m_orderedColumn >= 0 && m_orderedColumn == m_sortColumn && !m_orderedSelect.isEmpty();
}

QSqlDatabase SqlListModel::database() const
{
    return m_ownDb ? m_db : Db::connection();
}

QString SqlListModel::baseStatement() const
{
    QString sql = m_select;
    if (!m_filter.isEmpty() && !m_having)
        sql += QStringLiteral(" WHERE ") + m_filter.condition;
    if (!m_groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + m_groupBy;
    if (!m_filter.isEmpty() && m_having)
        sql += QStringLiteral(" HAVING ") + m_filter.condition;
    return sql;
}

QString SqlListModel::orderClause() const
{
    const QString terms = orderPlan(m_select, m_groupBy).terms.join(QStringLiteral(", "));
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms;
}

SqlListModel::OrderPlan SqlListModel::orderPlan(const QString &select, const QString &groupBy) const
{
    OrderPlan plan;
    QStringList same;
    // A term that repeats an expression already in the order decides nothing more and is left
    // out: it would only keep an index from giving the order.
    const auto add = [&](const QString &expr, bool desc) {
        const QString s = ListPages::sameness(expr);
        const int at = int(same.indexOf(s));
        if (at >= 0)
            return at;
        same << s;
        plan.terms << (desc ? expr + QStringLiteral(" DESC") : expr);
        return int(plan.terms.size()) - 1;
    };
    if (m_sortColumn >= 0 && m_sortColumn < m_columns.size()) {
        const ListColumn &c = m_columns.at(m_sortColumn);
        QString key = c.orderBy;
        if (key.isEmpty()) {
            key = quoted(c.field);
            // Persian letters in alphabet order, not by code point.
            if (c.format == CellFormat::Text)
                key += QStringLiteral(" COLLATE PERSIAN");
        }
        // Sorted descending, every term of the column's order runs the other way.
        for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(key))
            add(t.expr, t.desc != (m_order == Qt::DescendingOrder));
    }
    QList<int> tie;
    for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(m_tieBreak))
        tie << add(t.expr, t.desc);
    // The order ends with what names a row, so that no two rows share all their keys: a grouped
    // list's GROUP BY terms, a list's tie-break, or the row id of the one table it reads.
    QList<int> key;
    if (!groupBy.isEmpty()) {
        for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(groupBy))
            key << add(t.expr, false);
    } else if (!tie.isEmpty()) {
        key = tie;
    } else if (const QString table = rowIdOwner(select); !table.isEmpty()) {
        // A list of one table in no order of its own reads its rows as they are stored.
        key << add(table + QStringLiteral(".rowid"), false);
    }
    for (int i : std::as_const(key))
        if (!plan.rowKey.contains(i))
            plan.rowKey << i;
    return plan;
}

QString SqlListModel::statement() const
{
    return baseStatement() + orderClause();
}

QString SqlListModel::pageStatement(const ListPages::After &after, QVariantList *values) const
{
    QString sql = m_pages->statement(after, values);
    if (!m_find.isEmpty())
        sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS q WHERE ") + findCondition(values);
    return sql;
}

QString SqlListModel::firstPageStatement(QVariantList *values) const
{
    if (!m_active || !m_pages)
        return QString();
    return pageStatement(ListPages::After{}, values);
}

QString SqlListModel::orderStatement(QVariantList *values) const
{
    if (!m_active || !m_runOrder)
        return QString();
    *values += m_orderValues;
    return m_orderSql;
}

QString SqlListModel::nextPageStatement(QVariantList *values) const
{
    if (!m_active || m_atEnd || !m_pages)
        return QString();
    if (m_runOrder && m_runOrder->holdsRows())
        return QString(); // the run's rows are held: no page reads the database
    if (m_runOrder)
        return keyPageStatement(m_nextKey, qMin<qint64>(m_batch, m_runOrder->size() - m_nextKey), values);
    ListPages::After after;
    after.keys = m_lastKeys;
    return pageStatement(after, values);
}

QString SqlListModel::totalsStatement() const
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const ListColumn &c : m_columns)
        if (c.total)
            sql += QStringLiteral(", SUM(q.") + quoted(c.field) + u')';
    return sql + QStringLiteral(" FROM (") + baseStatement() + QStringLiteral(") AS q");
}

bool SqlListModel::bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &extra) const
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : m_filter.values)
        q.addBindValue(v);
    for (const QVariant &v : extra)
        q.addBindValue(v);
    return q.exec();
}

// What a run's count belongs to: the list's statement and values, whatever its order.
QString SqlListModel::countKey() const
{
    QString key = baseStatement();
    for (const QVariant &v : m_filter.values)
        key += u'\x1f' + QString::number(v.typeId()) + u':' + v.toString();
    return key;
}

bool SqlListModel::refresh()
{
    // The rows of the list as the run before counted them, when it was the same list (a title
    // click runs the same list in another order): how large a read of its whole rows would be.
    const QString key = countKey();
    m_rowsBefore = key == m_countedKey ? knownRows() : -1;
    m_countedKey = key;
    beginResetModel();
    m_rowIdFor.clear(); // the tables may have changed since the last run
    m_pages.reset();
    m_runOrder.reset();
    m_nextKey = 0;
    m_orderSql.clear();
    m_orderValues.clear();
    m_rows.clear();
    m_lastKeys.clear();
    m_active = false;
    m_atEnd = true;
    m_totalsKnown = false;
    m_totals.clear();
    m_shownRows = -1;
    m_rowsKnown = false;
    ++m_generation;
    if (m_side)
        m_side->cancel(); // counts of the run before are no longer wanted
    m_error = QSqlError();

    ListPages::List list;
    const bool ordered = readsOrdered();
    list.select = ordered ? m_orderedSelect : m_select;
    list.filter = m_filter;
    list.having = m_having;
    list.groupBy = ordered ? m_orderedGroupBy : m_groupBy;
    const OrderPlan plan = orderPlan(list.select, list.groupBy);
    list.orderBy = plan.terms.join(QStringLiteral(", "));
    list.rowKey = plan.rowKey;
    m_pages = std::make_unique<ListPages>(list);
    m_active = true;
    m_atEnd = false;
    if (!m_pages->keyed()) {
        refuse(m_pages->refusal());
    } else {
        // The keys in order and the first page's rows from one state of the data file.
        ReadSnapshot view(database());
        const StatementFacts &facts = factsOfFirstPage();
        if (!facts.rowKeyFault.isEmpty())
            refuse(facts.rowKeyFault);
        else if (facts.error.isEmpty() && facts.ordersWholeList)
            readOrder();
        // A short list whose order was read is read whole at once: its later pages would cost
        // about what its order did, each.
        const bool whole = m_runOrder && m_runOrder->size() <= 4 * qint64(m_batch);
        if (!m_error.isValid())
            m_rows = readPage(whole ? int(m_runOrder->size()) : m_batch);
    }
    m_countsMoved = false;
    const bool ok = !m_error.isValid();
    if (!ok) {
        m_rows.clear();
        m_runOrder.reset();
        m_active = false;
        m_atEnd = true;
        m_totalsKnown = false;
        m_rowsKnown = false;
        m_shownRows = -1;
    }
    endResetModel();
    emit refreshed();
    return ok;
}

// A list that cannot be read page by page by its keys runs no statement: it is a fault of the
// list's making, told loudly (its refresh fails with the reason, and the log says which list).
void SqlListModel::refuse(const QString &why)
{
    // A statement that does not run at all says so in the database's words.
    if (DirectRows probe(database(), baseStatement(), m_filter.values); !probe.isValid()) {
        m_error = QSqlError(QString(), probe.errorText(), QSqlError::StatementError);
        m_atEnd = true;
        return;
    }
    const QString text = QStringLiteral("the list is refused: ") + why + QStringLiteral(" (tie-break \"") + m_tieBreak +
                         QStringLiteral("\", SELECT ") + m_select.left(120) + u')';
    qWarning("%s", qPrintable(text));
    m_error = QSqlError(QString(), text, QSqlError::StatementError);
    m_atEnd = true;
}

// What the first page's statement tells before it runs: whether it orders (or groups) every row
// of the list before it gives its first (no index gives the order, and every page started after
// the last one's keys would order the whole list again), and whether the key of its rows names a
// row of a table (else the list is refused). Both are the same at every run of the same statement
// (the data file's indexes are made at its upgrade, before any list): read once for each.
const SqlListModel::StatementFacts &SqlListModel::factsOfFirstPage()
{
    QVariantList values;
    const QString sql = pageStatement(ListPages::After{}, &values);
    if (sql == m_factsFor)
        return m_facts;
    m_factsFor = sql;
    m_facts = StatementFacts();
    m_facts.ordersWholeList = planOrdersWholeList(sql, values);
    if (!m_pages->grouped()) {
        // A grouped list's rows are its groups, named by its GROUP BY terms; another list's by the
        // key of a table among the terms that close its order.
        DirectRows q(database(), sql, values);
        if (!q.isValid()) {
            m_facts.error = q.errorText(); // told by the page that runs it
            m_factsFor.clear();
            return m_facts;
        }
        QList<int> columns;
        for (int part = 0; part < m_pages->rowKeyCount(); ++part)
            columns << q.columnOf(m_pages->rowKeyColumn(part));
        m_facts.rowKeyFault = RowKeys::fault(q, columns);
    }
    return m_facts;
}

bool SqlListModel::planOrdersWholeList(const QString &sql, const QVariantList &values)
{
    DirectRows plan(database(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
    QHash<int, std::pair<int, QString>> steps; // id: parent, detail
    while (plan.next())
        steps.insert(plan.value(0).toInt(), {plan.value(1).toInt(), plan.value(3).toString()});
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        // Sorting only the rows that share the leading keys ("RIGHT PART OF ORDER BY": a date
        // read backwards by its index, its rows by their key) gives rows as it goes: a page after
        // the first starts at its place on the index and sorts only its own rows.
        const QString &detail = it->second;
        if (detail != QLatin1String("USE TEMP B-TREE FOR ORDER BY") && detail != QLatin1String("USE TEMP B-TREE FOR GROUP BY"))
            continue;
        // A sort inside a subquery run for each row (a row's own payments) is that row's alone.
        bool perRow = false;
        int parent = it->first;
        for (int hops = 0; !perRow && parent != 0 && steps.contains(parent) && hops < steps.size(); ++hops) {
            const QString &d = steps.value(parent).second;
            perRow = d.contains(QLatin1String("SCALAR SUBQUERY")) || d.contains(QLatin1String("LIST SUBQUERY")) ||
                     d.contains(QLatin1String("CORRELATED"));
            parent = steps.value(parent).first;
        }
        if (!perRow)
            return true;
    }
    return false;
}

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
    // counted yet, holds only its keys, and its pages read their rows by them.
    const bool holds = m_pages->grouped() || (m_rowsBefore >= 0 && m_rowsBefore <= HoldRowsUpTo);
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

// The count (and, without a find text, the totals) of the run's rows still in the list.
void SqlListModel::takeOrderCounts()
{
    if (!m_runOrder)
        return;
    m_shownRows = m_runOrder->rowsLeft();
    if (!m_find.isEmpty())
        return;
    m_totalRows = m_shownRows;
    m_rowsKnown = true;
    m_totals.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        const int k = int(m_orderTotalled.indexOf(c));
        // A sum over no rows is NULL in SQL; the list shows 0.
        const QVariant v = k >= 0 ? m_runOrder->total(k) : QVariant();
        m_totals.append(m_columns.at(c).total && v.isNull() ? QVariant(qlonglong(0)) : v);
    }
    m_totalsKnown = true;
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
QList<QVariantList> SqlListModel::readByKeys(int count)
{
    const qint64 take = qMin<qint64>(count, m_runOrder->size() - m_nextKey);
    QList<QVariantList> chunk = rowsAt(m_nextKey, take);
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
QList<QVariantList> SqlListModel::rowsAt(qint64 from, qint64 count)
{
    QList<QVariantList> chunk;
    const qint64 end = qMin<qint64>(from + count, m_runOrder->size());
    if (m_runOrder->holdsRows()) {
        chunk.reserve(end - from);
        for (qint64 r = from; r < end; ++r)
            chunk.append(m_runOrder->heldRow(r));
        return chunk;
    }
    const int n = int(m_columns.size());
    const QList<int> identity = m_runOrder->identity();
    const qint64 perStatement = identity.size() == 1 ? 500 : 50;
    for (qint64 at = from; at < end;) {
        const qint64 take = std::min<qint64>(perStatement, end - at);
        QVariantList values;
        DirectRows q(database(), keyPageStatement(at, take, &values), values);
        QList<int> index, idColumns;
        for (const ListColumn &c : m_columns)
            index.append(q.columnOf(c.field));
        for (int part : identity)
            idColumns.append(q.columnOf(m_pages->rowKeyColumn(part)));
        if (!q.isValid() || index.contains(-1) || idColumns.contains(-1)) {
            m_error = QSqlError(QString(), q.isValid() ? QStringLiteral("the list's columns changed") : q.errorText(),
                                QSqlError::StatementError);
            return chunk;
        }
        QHash<QByteArray, QVariantList> found;
        found.reserve(take);
        while (q.next()) {
            QByteArray id;
            for (int c : std::as_const(idColumns))
                q.appendIdentity(c, &id);
            // A key another desk's new row shares since: the row read with the keys stays.
            if (found.contains(id))
                continue;
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row.append(q.value(index.at(c)));
            found.insert(id, row);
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
                    now.append(it->at(c));
                m_countsMoved = m_runOrder->reread(r, now) || m_countsMoved;
            }
            chunk.append(*it);
        }
        at += take;
    }
    if (m_countsMoved)
        takeOrderCounts();
    return chunk;
}

// One page: a statement prepared, read for `count` rows (and the rows after them with the same
// keys, so that a page never ends inside a run of equal keys) and finished at once. Straight
// through SQLite: QtSql's cost per value would make a list's opening half again the time of its
// statement.
QList<QVariantList> SqlListModel::readPage(int count)
{
    QList<QVariantList> chunk;
    if (!m_active || m_atEnd || !m_pages)
        return chunk;
    if (m_runOrder)
        return readByKeys(count);
    const int n = int(m_columns.size());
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
        auto keysOf = [&](const QVariantList &row, const QVariantList &addedValues) {
            QVariantList keys;
            keys.reserve(keyIndex.size());
            for (int k = 0, a = 0; k < keyIndex.size(); ++k)
                keys.append(keyInRow.at(k) >= 0 ? row.at(keyInRow.at(k)) : addedValues.at(a++));
            return keys;
        };
        auto readAdded = [&](QVariantList *into) {
            for (int a = 0; a < added.size(); ++a)
                (*into)[a] = q.value(keyIndex.at(added.at(a)));
        };
        auto rowOf = [&] {
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row.append(q.value(index.at(c)));
            return row;
        };
        bool more = true;
        const qsizetype before = chunk.size();
        while (more && chunk.size() < count && (more = q.next())) {
            chunk.append(rowOf());
            readAdded(&lastAdded);
        }
        if (chunk.size() > before)
            m_lastKeys = keysOf(chunk.last(), lastAdded);
        // Rows with the very keys of the last row belong to this page: the next one starts after
        // them. Keys are compared as stored (a NULL is not an empty text), so the next page's
        // condition, which tells them apart, takes up exactly where this page ends.
        const QByteArray last = identityOf(m_lastKeys);
        QVariantList nextAdded(added.size());
        while (more && (more = q.next())) {
            QVariantList row = rowOf();
            readAdded(&nextAdded);
            if (identityOf(keysOf(row, nextAdded)) != last)
                break;
            chunk.append(std::move(row));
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

bool SqlListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_active && !m_atEnd;
}

void SqlListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // A list read far takes larger pages, so that reading it to its end takes few statements even
    // where its order cannot be started at a row by an index.
    QList<QVariantList> chunk = readPage(int(qMin<qsizetype>(qMax<qsizetype>(m_batch, m_rows.size() / 4), 1 << 16)));
    if (!chunk.isEmpty()) {
        const int before = int(m_rows.size());
        beginInsertRows(QModelIndex(), before, before + int(chunk.size()) - 1);
        m_rows += std::move(chunk);
        endInsertRows();
    }
    if (m_countsMoved) {
        // Rows of the run left the list, or changed their totals: the count and the footer follow.
        m_countsMoved = false;
        emit rowsCounted();
        emit totalsReady();
    }
}

void SqlListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || !m_columns.at(column).sortable)
        return;
    const int oldColumn = m_sortColumn;
    const Qt::SortOrder oldOrder = m_order;
    const bool oldMarked = m_marked;
    const bool wasActive = m_active;
    m_sortColumn = column;
    m_order = order;
    m_marked = true;
    m_sortError = QSqlError();
    if (!refresh() && wasActive) {
        // A statement the database refuses: the list keeps the order and the rows it had.
        m_sortError = m_error;
        m_sortColumn = oldColumn;
        m_order = oldOrder;
        m_marked = oldMarked;
        refresh();
    }
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int SqlListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SqlListModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return QVariant();
    return m_rows.at(row).at(column);
}

QVariant SqlListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    const ListColumn &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ShownCell(m_rows.at(index.row()).at(index.column()), c);
    case Qt::EditRole:
    case Qt::UserRole:
        return m_rows.at(index.row()).at(index.column());
    case Qt::TextAlignmentRole:
        return int(DefaultAlignment(c.format));
    default:
        return QVariant();
    }
}

void SqlListModel::storeTotals(const QVariantList &values)
{
    m_totalRows = values.value(0).toLongLong();
    m_totals.clear();
    int k = 1;
    for (const ListColumn &c : m_columns) {
        if (c.total) {
            const QVariant v = values.value(k++);
            // A sum over no rows is NULL in SQL; the list shows 0.
            m_totals.append(v.isNull() ? QVariant(qlonglong(0)) : v);
        } else {
            m_totals.append(QVariant());
        }
    }
    m_totalsKnown = true;
}

void SqlListModel::ensureTotals()
{
    if (!m_active || m_totalsKnown)
        return;
    DirectRows q(database(), totalsStatement(), m_filter.values);
    QVariantList values;
    if (q.next())
        for (int i = 0; i < q.columnCount(); ++i)
            values.append(q.value(i));
    else
        m_error = QSqlError(QString(), q.errorText(), QSqlError::StatementError);
    storeTotals(values);
}

qint64 SqlListModel::totalRows()
{
    if (!m_active)
        return 0;
    if (!m_totalsKnown && !m_rowsKnown)
        ensureTotals();
    return m_totalRows;
}

QVariant SqlListModel::columnTotal(int column)
{
    if (column < 0 || column >= m_columns.size() || !m_columns.at(column).total)
        return QVariant();
    ensureTotals();
    return m_totals.value(column);
}

void SqlListModel::setTotalled(int column, bool on)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].total = on;
}

qint64 SqlListModel::shownRows() const
{
    if (!m_active)
        return 0;
    if (m_shownRows >= 0)
        return m_shownRows;
    return m_find.isEmpty() ? knownRows() : -1;
}

void SqlListModel::setFindText(const QString &text)
{
    m_find = FoldForSearch(text).trimmed();
}

// The condition of the find text over the output of the list: a text or date column holds it (both
// sides folded alike), a number column holds its digits. Values are bound; column names come from
// the column list.
QString SqlListModel::findCondition(QVariantList *values) const
{
    const QString text = m_find.toLower();
    QString digits = text;
    digits.remove(u',');
    bool isNumber = !digits.isEmpty();
    for (QChar ch : digits)
        isNumber = isNumber && (ch.isDigit() || ch == u'.' || ch == u'-');
    QStringList terms;
    for (const ListColumn &c : m_columns) {
        if (!c.visible)
            continue;
        const QString field = QStringLiteral("q.") + quoted(c.field);
        if (IsNumericFormat(c.format)) {
            if (!isNumber)
                continue;
            terms << QStringLiteral("instr(CAST(") + field + QStringLiteral(" AS TEXT), ?) > 0");
            values->append(digits);
        } else {
            // The stored text is folded as the typed one is (letters and digits), so that a text
            // kept with Persian digits or the other kaf and yeh is found by whatever was typed.
            terms << QStringLiteral("instr(lower(%1(%2)), ?) > 0").arg(QLatin1String(Db::FoldFunction), field);
            values->append(text);
        }
    }
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" OR "));
}

// The statement of the rows shown: the list itself, or the list in its order narrowed by the find
// text (the order is kept inside, where the columns' ORDER BY texts can name the list's tables).
QString SqlListModel::shownStatement(QVariantList *findValues) const
{
    if (m_find.isEmpty())
        return statement();
    const QString condition = findCondition(findValues);
    return QStringLiteral("SELECT * FROM (") + statement() + QStringLiteral(") AS q WHERE ") + condition;
}

void SqlListModel::storeBackgroundValue(int index, const QVariant &value)
{
    const int slot = m_backgroundSlots.value(index, -3);
    if (slot == -2) {
        m_shownRows = value.toLongLong();
    } else if (slot == -1) {
        m_totalRows = value.toLongLong();
        m_rowsKnown = true;
        if (m_totals.size() != m_columns.size()) {
            m_totals.clear();
            for (int c = 0; c < m_columns.size(); ++c)
                m_totals.append(m_columns.at(c).total ? QVariant(qlonglong(0)) : QVariant());
        }
    } else if (slot >= 0 && slot < m_totals.size()) {
        // A sum over no rows is NULL in SQL; the list shows 0.
        m_totals[slot] = value.isNull() ? QVariant(qlonglong(0)) : value;
    }
    // The rows are counted once the last count statement has answered.
    const int lastCount = m_backgroundSlots.lastIndexOf(-1);
    if (index == lastCount) {
        if (m_find.isEmpty())
            m_shownRows = m_totalRows;
        emit rowsCounted();
    }
}

void SqlListModel::countHere()
{
    totalRows();
    if (m_shownRows < 0 && !m_find.isEmpty()) {
        QVariantList findValues;
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM (") + shownStatement(&findValues) + QStringLiteral(") AS v");
        QSqlQuery q(database());
        m_shownRows = bindAndRun(q, sql, findValues) && q.next() ? q.value(0).toLongLong() : 0;
    }
    if (m_shownRows < 0)
        m_shownRows = m_totalRows;
    emit rowsCounted();
    emit totalsReady();
}

void SqlListModel::computeTotalsInBackground()
{
    if (!m_active)
        return;
    if (m_runOrder && m_totalsKnown) {
        // Counted with the run's keys already; told after the caller's own steps, as a worker's
        // count would be, and not at all once a later run has begun.
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != m_generation)
                    return;
                emit rowsCounted();
                emit totalsReady();
            },
            Qt::QueuedConnection);
        return;
    }
    const QString path = database().databaseName();
    if (path.isEmpty() || path == QLatin1String(":memory:") || m_totalsKnown) {
        countHere(); // no file a second connection could read
        return;
    }
    QList<SideStatements::Statement> statements;
    m_backgroundSlots.clear();
    m_totals.clear();
    m_rowsKnown = false;
    if (!m_find.isEmpty() && !m_runOrder) {
        QVariantList values = m_filter.values;
        QVariantList findValues;
        const QString shown = shownStatement(&findValues);
        values += findValues;
        statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + shown + QStringLiteral(") AS v"), values});
        m_backgroundSlots << -2;
    }
    const QString base = baseStatement();
    statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q"), m_filter.values});
    m_backgroundSlots << -1;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).total)
            continue;
        statements.append({QStringLiteral("SELECT SUM(q.") + quoted(m_columns.at(c).field) + QStringLiteral(") FROM (") +
                               base + QStringLiteral(") AS q"),
                           m_filter.values});
        m_backgroundSlots << c;
    }
    if (!m_side) {
        m_side = new SideStatements(this);
        connect(m_side, &SideStatements::valueReady, this,
                [this](quint64, int index, const QVariant &value) { storeBackgroundValue(index, value); });
        connect(m_side, &SideStatements::finished, this, [this](quint64, bool ok) {
            if (!ok) {
                // The worker could not answer (the file could not be opened): count here instead.
                m_totalsKnown = false;
                m_rowsKnown = false;
                m_shownRows = -1;
                countHere();
                return;
            }
            m_totalsKnown = true;
            emit totalsReady();
        });
    }
    m_side->start(path, statements);
}

bool SqlListModel::probe(int column, const QString &typed, const QVariant &number) const
{
    const QString field = QStringLiteral("q.") + quoted(m_columns.at(column).field);
    QString sql = QStringLiteral("SELECT 1 FROM (") + baseStatement() + QStringLiteral(") AS q WHERE ");
    QVariantList extra;
    if (number.isValid()) {
        sql += field + QStringLiteral(" = ?");
        extra << number;
    } else {
        // The stored side is folded like the typed one, so that a row beyond those read is found
        // by the same texts as one on the first page.
        sql += QStringLiteral("substr(%1(%2), 1, ?) = ?").arg(QLatin1String(Db::FoldFunction), field);
        extra << int(typed.size()) << typed;
    }
    sql += QStringLiteral(" LIMIT 1");
    QSqlQuery q(database());
    // When the probe itself fails, search by reading on.
    if (!bindAndRun(q, sql, extra))
        return true;
    return q.next();
}

int SqlListModel::findRow(const QString &typed)
{
    if (!m_active)
        return -1;
    const int column = searchColumnFor(m_sortColumn);
    if (column < 0)
        return -1;
    const QString text = FoldForSearch(typed).trimmed();
    if (text.isEmpty())
        return -1;
    const CellFormat format = m_columns.at(column).format;
    QVariant number;
    if (IsNumericFormat(format)) {
        number = typedNumber(text, format);
        if (!number.isValid())
            return -1;
    }
    auto matches = [&](const QVariantList &row) {
        const QVariant &v = row.at(column);
        if (number.isValid())
            return sameNumber(v, number, format);
        return FoldForSearch(v.toString()).startsWith(text);
    };
    for (int r = 0; r < m_rows.size(); ++r)
        if (matches(m_rows.at(r)))
            return r;
    if (m_atEnd || !probe(column, text, number))
        return -1;
    while (canFetchMore()) {
        const int before = int(m_rows.size());
        fetchMore();
        for (int r = before; r < m_rows.size(); ++r)
            if (matches(m_rows.at(r)))
                return r;
    }
    return -1;
}

int SqlListModel::rowOf(const QString &field, const QVariant &value)
{
    const int column = columnIndex(field);
    if (!m_active || column < 0 || !value.isValid())
        return -1;
    const QString wanted = value.toString();
    for (int r = 0;; ++r) {
        if (r >= m_rows.size()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
            if (r >= m_rows.size())
                return -1;
        }
        if (m_rows.at(r).at(column).toString() == wanted)
            return r;
    }
}

bool SqlListModel::forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error) const
{
    // Straight through SQLite: a whole list is read for print and SMS, where QtSql's cost per value
    // would double the time.
    DirectRows q(database(), statement(), m_filter.values);
    QList<int> index;
    for (const ListColumn &c : m_columns)
        index.append(q.columnOf(c.field));
    const int n = int(m_columns.size());
    QVariantList row;
    while (q.next()) {
        row.clear();
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(index.at(c) >= 0 ? q.value(index.at(c)) : QVariant());
        if (!fn(row))
            break;
    }
    const bool ok = q.errorText().isEmpty();
    if (error)
        *error = ok ? QSqlError() : QSqlError(QString(), q.errorText(), QSqlError::StatementError);
    return ok;
}
