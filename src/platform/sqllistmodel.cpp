// List model over a SELECT: its settings, the run itself (which reader it takes, its first page)
// and its rows as the view asks for them. Its pages are read by its reader (AfterKeysReader,
// ByKeysReader), its rows counted and its columns totalled by its counter (ListCounter), and its
// rows searched in sqllistfind.cpp.
#include "platform/sqllistmodel.h"

#include "common/database.h"
#include "platform/afterkeysreader.h"
#include "platform/bykeysreader.h"
#include "platform/directrows.h"
#include "platform/listcounter.h"
#include "platform/listorder.h"
#include "platform/listpages.h"
#include "platform/rowkeys.h"
#include "platform/serversql.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

SqlListModel::SqlListModel(QObject *parent)
    : ListModel(parent),
      m_counter(new ListCounter(m_query, [this](const QSqlError &e) { m_error = e; }, this))
{
    connect(m_counter, &ListCounter::rowsCounted, this, &ListModel::rowsCounted);
    connect(m_counter, &ListCounter::totalsReady, this, &ListModel::totalsReady);
}

SqlListModel::~SqlListModel() = default;

// The run's reader, its pages and its rows are dropped (the readers before the rows, whose pool
// they share).
void SqlListModel::endRun()
{
    m_afterKeys.reset();
    m_byKeys.reset();
    m_pages.reset();
    m_rows.clear();
    m_active = false;
    m_atEnd = true;
}

void SqlListModel::setQuery(const QString &selectSql, const QList<ListColumn> &columns)
{
    stopSort();
    beginResetModel();
    m_query.select = selectSql.trimmed();
    m_query.columns = columns;
    endRun();
    m_counter->reset();
    m_counter->forgetKnown();
    if (m_sortColumn >= m_query.columns.size())
        m_sortColumn = -1;
    m_query.sortColumn = m_sortColumn;
    endResetModel();
}

void SqlListModel::setDatabase(const QSqlDatabase &db)
{
    m_query.setDatabase(db);
    m_factsFor.clear();
    m_counter->forgetKnown();
}

void SqlListModel::setFilter(const SqlFilter &filter, bool having)
{
    m_query.filter = filter;
    m_query.having = having;
}

void SqlListModel::setDefaultOrder(int column, Qt::SortOrder order, bool countsAsClick)
{
    m_sortColumn = column >= 0 && column < m_query.columns.size() ? column : -1;
    m_order = order;
    m_marked = false;
    m_defaultClick = countsAsClick;
    m_query.sortColumn = m_sortColumn;
    m_query.order = m_order;
}

void SqlListModel::setOrderedSelect(int column, const QString &select, const QString &groupBy)
{
    m_query.orderedColumn = column;
    m_query.orderedSelect = select.trimmed();
    m_query.orderedGroupBy = groupBy;
}

QString SqlListModel::statement() const
{
    return m_query.statement();
}

PageReader *SqlListModel::reader() const
{
    if (m_byKeys)
        return m_byKeys.get();
    return m_afterKeys.get();
}

QString SqlListModel::firstStatement(QVariantList *values) const
{
    return m_query.narrowed(m_pages->statement(ListPages::After{}, values), values);
}

QString SqlListModel::firstPageStatement(QVariantList *values) const
{
    if (!m_active || !m_pages)
        return QString();
    qint64 limit = 0;
    return AfterKeysReader::limitedOnServer(m_query.database(), firstStatement(values), m_batch, &limit);
}

QString SqlListModel::orderStatement(QVariantList *values) const
{
    if (!m_active || !m_byKeys)
        return QString();
    return m_byKeys->orderStatement(values);
}

QString SqlListModel::nextPageStatement(QVariantList *values) const
{
    if (!m_active || m_atEnd || !reader())
        return QString();
    return reader()->nextStatement(m_batch, values);
}

bool SqlListModel::refresh()
{
    stopSort(); // a sort on its way gives way to the list run again
    return runList();
}

bool SqlListModel::runList(const ListPages *pages, const QByteArray &stamp, OrderKeys *keys, FirstPageRead *first)
{
    // The rows of the list as the run before counted them, when it was the same list (a title
    // click runs the same list in another order): how large a read of its whole rows would be.
    const qint64 rowsBefore = m_counter->rowsBefore(knownRows());
    // A sort's keys were read at the state of the data its click found (or a later one).
    const QByteArray runStamp = keys || first ? stamp : DirectRows::dataStamp(m_query.database());
    beginResetModel();
    m_query.forgetTables(); // the tables may have changed since the last run
    endRun();
    m_counter->reset();
    m_error = QSqlError();

    m_query.sortColumn = m_sortColumn;
    m_query.order = m_order;
    m_pages = pages ? std::make_unique<ListPages>(*pages) : std::make_unique<ListPages>(m_query.pagesList());
    m_active = true;
    m_atEnd = false;
    m_countsMoved = false;
    m_counter->begin(runStamp);
    if (!m_pages->keyed()) {
        refuse(m_pages->refusal());
    } else {
        // The keys in order and the first page's rows from one state of the data file.
        ReadSnapshot view(m_query.database());
        const StatementFacts &facts = factsOfFirstPage(m_query, *m_pages);
        if (!facts.rowKeyFault.isEmpty()) {
            refuse(facts.rowKeyFault);
        } else if (facts.error.isEmpty() && (facts.ordersWholeList || m_query.readWhole)) {
            QSqlError error;
            if (keys && keys->order)
                m_byKeys = std::make_unique<ByKeysReader>(m_query, *m_pages, std::move(*keys));
            else
                m_byKeys = ByKeysReader::readOrder(m_query, *m_pages, m_rows, rowsBefore, &error);
            if (error.isValid()) {
                m_error = error;
                m_atEnd = true;
            } else if (m_byKeys) {
                m_counter->takeFrom(*m_byKeys);
            }
        }
        if (!m_error.isValid() && !m_byKeys && first) {
            m_afterKeys = std::make_unique<AfterKeysReader>(m_query, *m_pages, first->rows);
            m_afterKeys->resumeAfter(*first);
            m_rows = std::move(first->rows);
            m_atEnd = first->atEnd;
        } else if (!m_error.isValid()) {
            if (!m_byKeys)
                m_afterKeys = std::make_unique<AfterKeysReader>(m_query, *m_pages, m_rows);
            // A short list whose order was read is read whole at once: its later pages would cost
            // about what its order did, each. So is a list whose rows were read with its order:
            // they are taken as they are, not copied page by page.
            const qint64 ordered = m_byKeys ? m_byKeys->order().size() : 0;
            const bool whole = m_byKeys && (ordered <= 4 * qint64(m_batch) || m_byKeys->order().holdsRows());
            m_rows = readPage(whole ? int(ordered) : m_batch);
        }
        countAtEnd();
    }
    m_countsMoved = false;
    const bool ok = !m_error.isValid();
    if (!ok) {
        endRun();
        m_counter->reset();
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
    if (DirectRows probe(m_query.database(), m_query.baseStatement(), m_query.filter.values); !probe.isValid()) {
        m_error = QSqlError(QString(), probe.errorText(), QSqlError::StatementError);
        m_atEnd = true;
        return;
    }
    const QString text = QStringLiteral("the list is refused: ") + why + QStringLiteral(" (tie-break \"") + m_query.tieBreak +
                         QStringLiteral("\", SELECT ") + m_query.select.left(120) + u')';
    qWarning("%s", qPrintable(text));
    m_error = QSqlError(QString(), text, QSqlError::StatementError);
    m_atEnd = true;
}

// What the first page's statement tells before it runs: whether it orders (or groups) every row
// of the list before it gives its first (no index gives the order, and every page started after
// the last one's keys would order the whole list again), and whether the key of its rows names a
// row of a table (else the list is refused). Both are the same at every run of the same statement
// (the data file's indexes are made at its upgrade, before any list): read once for each.
const SqlListModel::StatementFacts &SqlListModel::factsOfFirstPage(const ListQuery &query, const ListPages &pages)
{
    QVariantList values;
    const QString sql = query.narrowed(pages.statement(ListPages::After{}, &values), &values);
    if (sql == m_factsFor)
        return m_facts;
    m_factsFor = sql;
    m_facts = StatementFacts();
    m_facts.ordersWholeList = planOrdersWholeList(sql, values);
    if (!pages.grouped()) {
        // A grouped list's rows are its groups, named by its GROUP BY terms; another list's by the
        // key of a table among the terms that close its order.
        DirectRows q(query.database(), sql, values);
        if (!q.isValid()) {
            m_facts.error = q.errorText(); // told by the page that runs it
            m_factsFor.clear();
            return m_facts;
        }
        QList<int> columns;
        for (int part = 0; part < pages.rowKeyCount(); ++part)
            columns << q.columnOf(pages.rowKeyColumn(part));
        m_facts.rowKeyFault = RowKeys::fault(q, columns);
    }
    return m_facts;
}

bool SqlListModel::planOrdersWholeList(const QString &sql, const QVariantList &values)
{
    if (ServerSql::on(m_query.database())) {
        // The server's plan: a sort at its head (under the limit) orders every row before the
        // first; an incremental sort gives rows as it goes.
        DirectRows plan(m_query.database(), QStringLiteral("EXPLAIN (FORMAT JSON) ") + sql, values);
        if (!plan.next())
            return false;
        QJsonObject node = QJsonDocument::fromJson(plan.value(0).toString().toUtf8()).array().at(0).toObject()
                               .value(QLatin1String("Plan")).toObject();
        for (int depth = 0; depth < 16 && !node.isEmpty(); ++depth) {
            const QString type = node.value(QLatin1String("Node Type")).toString();
            if (type == QLatin1String("Sort"))
                return true;
            if (type != QLatin1String("Limit") && type != QLatin1String("Subquery Scan") && type != QLatin1String("Result"))
                return false;
            node = node.value(QLatin1String("Plans")).toArray().at(0).toObject();
        }
        return false;
    }
    DirectRows plan(m_query.database(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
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

// A page of the run from its reader; a failure is the list's error. Rows that left the list, or
// changed their totalled values, move the count and the totals.
RowStore SqlListModel::readPage(int count)
{
    PageReader *r = reader();
    if (!m_active || m_atEnd || !r)
        return m_rows.sibling();
    return tookFrom(r, r->read(count));
}

// The rest of the run by its reader, in as few statements as it can.
RowStore SqlListModel::readRest()
{
    PageReader *r = reader();
    if (!m_active || m_atEnd || !r)
        return m_rows.sibling();
    return tookFrom(r, r->readRest());
}

// What a read of `r` leaves the run: its end, its failure, and the count and totals of the rows
// read with the keys where rows left the list or changed since.
RowStore SqlListModel::tookFrom(PageReader *r, RowStore &&chunk)
{
    if (r->error().isValid()) {
        m_error = r->error();
        m_counter->fail();
    }
    m_atEnd = r->atEnd();
    if (m_byKeys && m_byKeys->takeCountsMoved()) {
        m_counter->takeFrom(*m_byKeys);
        m_countsMoved = true;
    }
    return std::move(chunk);
}

// A run read to its end page after page, with a find text, has counted the rows it shows as it
// read them: no statement counts them again. True when that count is new.
bool SqlListModel::countAtEnd()
{
    return m_active && m_atEnd && !m_error.isValid() && !m_byKeys && m_counter->countAtEnd(m_rows.size());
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
    // The whole list read here to its end counts itself: a worker counting it meanwhile would
    // only compete with the read.
    const bool countsHere = !m_byKeys && m_query.find.isEmpty() && !m_counter->totalsKnown();
    if (countsHere)
        m_counter->cancel();
    appendRows(readRest());
    if (countsHere && m_atEnd && !m_error.isValid()) {
        m_counter->totalsFromRows(m_rows);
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

void SqlListModel::setTotalled(int column, bool on)
{
    if (column >= 0 && column < m_query.columns.size())
        m_query.columns[column].total = on;
}

bool SqlListModel::totalsKnown() const
{
    return m_counter->totalsKnown();
}

qint64 SqlListModel::knownRows() const
{
    if (!m_active)
        return 0;
    return m_counter->totalsKnown() || m_counter->rowsKnown() ? m_counter->countedRows() : -1;
}

qint64 SqlListModel::totalRows()
{
    return m_active ? m_counter->totalRows() : 0;
}

qint64 SqlListModel::shownRows() const
{
    if (!m_active)
        return 0;
    if (m_counter->shownCount() >= 0)
        return m_counter->shownCount();
    return m_query.find.isEmpty() ? knownRows() : -1;
}

QVariant SqlListModel::columnTotal(int column)
{
    return m_counter->columnTotal(column);
}

void SqlListModel::computeTotalsInBackground()
{
    if (m_active)
        m_counter->computeInBackground(m_byKeys.get());
}

int SqlListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SqlListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns.size());
}

QVariant SqlListModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_query.columns.size())
        return QVariant();
    return m_rows.value(row, column);
}

QVariant SqlListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_query.columns.size())
        return QVariant();
    const ListColumn &c = m_query.columns.at(index.column());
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
    return [db = m_query.database(), sql = m_query.statement(), values = m_query.filter.values](const QStringList &fields) {
        return std::unique_ptr<ListRows>(std::make_unique<StatementRows>(db, sql, values, fields));
    };
}
