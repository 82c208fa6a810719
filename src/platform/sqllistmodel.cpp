// List model over a SELECT: its columns, filter and order, the statements of a run, the run
// itself and its rows as the view asks for them. Its pages are read in sqllistpages.cpp, its rows
// counted in sqllistcounts.cpp, its columns totalled in sqllisttotals.cpp and searched in
// sqllistfind.cpp.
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
#include <limits>
#include <optional>

QString SqlListModel::quoted(const QString &field)
{
    QString f = field;
    f.replace(u'"', QStringLiteral("\"\""));
    return u'"' + f + u'"';
}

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
    m_known = KnownCounts();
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

bool SqlListModel::refresh()
{
    // The rows of the list as the run before counted them, when it was the same list (a title
    // click runs the same list in another order): how large a read of its whole rows would be.
    const QString key = countKey();
    m_rowsBefore = key == m_countedKey ? knownRows() : -1;
    m_countedKey = key;
    const QByteArray stamp = DirectRows::dataStamp(database());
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
    m_runStamp = stamp;
    // The same list on the same data as when it was counted: its count and totals still hold.
    if (!stamp.isEmpty() && m_known.stamp == stamp && m_known.key == knownKey()) {
        m_totalRows = m_known.rows;
        m_totals = m_known.totals;
        m_rowsKnown = true;
        m_totalsKnown = true;
    }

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
        else if (facts.error.isEmpty() && (facts.ordersWholeList || m_readWhole))
            readOrder();
        // A short list whose order was read is read whole at once: its later pages would cost
        // about what its order did, each.
        const bool whole = m_runOrder && m_runOrder->size() <= 4 * qint64(m_batch);
        if (!m_error.isValid())
            m_rows = readPage(whole ? int(m_runOrder->size()) : m_batch);
        countAtEnd();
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
    fetchRows(int(qMin<qsizetype>(qMax<qsizetype>(m_batch, m_rows.size() / 4), 1 << 16)));
}

bool SqlListModel::fetchRows(int rows)
{
    if (!canFetchMore(QModelIndex()) || rows <= 0)
        return false;
    RowStore chunk = readPage(rows);
    const bool read = !chunk.isEmpty();
    appendRows(std::move(chunk));
    return read;
}

void SqlListModel::fetchToEnd()
{
    if (!canFetchMore())
        return;
    if (m_runOrder && !m_runOrder->holdsRows()) {
        appendRows(readRestByKeys());
        return;
    }
    // The whole list read here to its end counts itself: a worker counting it meanwhile would
    // only compete with the read.
    const bool countsHere = !m_runOrder && m_find.isEmpty() && !m_totalsKnown;
    if (countsHere && m_side)
        m_side->cancel();
    appendRows(readPage(std::numeric_limits<int>::max()));
    if (countsHere && m_atEnd && !m_error.isValid()) {
        totalsFromRows();
        emit rowsCounted();
        emit totalsReady();
    }
}

void SqlListModel::appendRows(RowStore &&chunk)
{
    if (!chunk.isEmpty()) {
        const int before = int(m_rows.size());
        beginInsertRows(QModelIndex(), before, before + int(chunk.size()) - 1);
        m_rows.append(std::move(chunk));
        endInsertRows();
    }
    if (countAtEnd())
        emit rowsCounted();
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
    return m_rows.value(row, column);
}

QVariant SqlListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    const ListColumn &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ShownCell(m_rows.value(index.row(), index.column()), c);
    case Qt::EditRole:
    case Qt::UserRole:
        return m_rows.value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(DefaultAlignment(c.format));
    default:
        return QVariant();
    }
}

ListReading SqlListModel::reading() const
{
    return [db = database(), sql = statement(), values = m_filter.values](const QStringList &fields) {
        return std::unique_ptr<ListRows>(std::make_unique<StatementRows>(db, sql, values, fields));
    };
}
