// Sorting a list by a column title: at once where an index gives the order, or with the order's
// keys read on a worker with a connection of its own, the list keeping its rows and order until
// they are in. A list run again in its own order reads on the same worker its keys (where no index
// gives the order) or its first page (where one does).
#include "platform/sqllistmodel.h"

#include "common/sideconnection.h"
#include "platform/afterkeysreader.h"
#include "platform/bykeysreader.h"
#include "platform/directrows.h"
#include "platform/listcounter.h"
#include "platform/listpages.h"
#include "platform/serversql.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <optional>

// What a worker read for a sort.
struct ListSortRead
{
    bool opened = false; // the worker's connection to the file opened
    OrderKeys keys;
    std::optional<FirstPageRead> firstPage; // a run whose order an index gives
    QSqlError error;
};

struct SqlListModel::SortRun
{
    SortRun(int column, Qt::SortOrder order, const ListPages &pages, bool refresh)
        : column(column), order(order), refresh(refresh), pages(pages)
    {
    }
    ~SortRun()
    {
        // A read no longer wanted ends where it stands; its answer goes nowhere.
        stop->store(true);
        watcher->disconnect();
        watcher->deleteLater();
    }
    SortRun(const SortRun &) = delete;
    SortRun &operator=(const SortRun &) = delete;

    int column;
    Qt::SortOrder order;
    bool refresh;     // the list run again in its order, not a title click
    int firstPage = 0; // the rows of the first page the worker reads, where an index gives the order
    ListPages pages;  // the pages of the list in the new order
    QByteArray stamp; // the state of the data at the click
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    QFutureWatcher<std::shared_ptr<ListSortRead>> *watcher = new QFutureWatcher<std::shared_ptr<ListSortRead>>;
};

void SqlListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_query.columns.size() || !m_query.columns.at(column).sortable)
        return;
    stopSort();
    applySort(column, order);
}

void SqlListModel::applySort(int column, Qt::SortOrder order, const ListPages *pages, const QByteArray &stamp,
                             OrderKeys *keys)
{
    const int oldColumn = m_sortColumn;
    const Qt::SortOrder oldOrder = m_order;
    const bool oldMarked = m_marked;
    const bool wasActive = m_active;
    m_sortColumn = column;
    m_order = order;
    m_marked = true;
    m_sortError = QSqlError();
    if (!runList(pages, stamp, keys) && wasActive) {
        // A statement the database refuses: the list keeps the order and the rows it had.
        m_sortError = m_error;
        m_sortColumn = oldColumn;
        m_order = oldOrder;
        m_marked = oldMarked;
        runList();
    }
    emit headerDataChanged(Qt::Horizontal, 0, int(m_query.columns.size()) - 1);
}

bool SqlListModel::sortInBackground(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_query.columns.size() || !m_query.columns.at(column).sortable)
        return false;
    stopSort();
    // A side connection to the same office: its file, or (an empty path) the run's server.
    const bool server = ServerSql::on(m_query.database());
    const QString path = server ? QString() : m_query.database().databaseName();
    if (!m_active || (!server && (path.isEmpty() || path == QLatin1String(":memory:")))) {
        sort(column, order); // no file a second connection could read
        return false;
    }
    // The list in the new order, and whether its first page would order the whole list: only
    // then is there a long read to move off this thread (the statement's facts are kept for the
    // run that takes the keys).
    ListQuery query = m_query;
    query.sortColumn = column;
    query.order = order;
    query.forgetTables();
    const ListPages pages(query.pagesList());
    bool background = pages.keyed();
    if (background) {
        const StatementFacts &facts = factsOfFirstPage(query, pages);
        background = facts.rowKeyFault.isEmpty() && facts.error.isEmpty() && (facts.ordersWholeList || query.readWhole);
    }
    if (!background) {
        sort(column, order);
        return false;
    }
    readOrderInBackground(std::make_shared<SortRun>(column, order, pages, false), query, path);
    return true;
}

bool SqlListModel::refreshInBackground()
{
    stopSort();
    const bool server = ServerSql::on(m_query.database());
    const QString path = server ? QString() : m_query.database().databaseName();
    if (!m_active || (!server && (path.isEmpty() || path == QLatin1String(":memory:"))))
        return false;
    ListQuery query = m_query;
    query.sortColumn = m_sortColumn;
    query.order = m_order;
    query.forgetTables();
    const ListPages pages(query.pagesList());
    if (!pages.keyed())
        return false;
    const StatementFacts &facts = factsOfFirstPage(query, pages);
    if (!facts.rowKeyFault.isEmpty() || !facts.error.isEmpty())
        return false;
    auto run = std::make_shared<SortRun>(m_sortColumn, m_order, pages, true);
    if (!(facts.ordersWholeList || query.readWhole))
        run->firstPage = m_batch; // even a first page can take longer than a clerk should wait
    readOrderInBackground(run, query, path);
    return true;
}

void SqlListModel::readOrderInBackground(std::shared_ptr<SortRun> run, ListQuery query, const QString &path)
{
    run->stamp = DirectRows::dataStamp(m_query.database());
    const qint64 rowsBefore = m_counter->rowsBefore(knownRows());
    query.setDatabase(QSqlDatabase()); // the worker reads through a connection of its own
    const SortRun *id = run.get();
    QObject::connect(run->watcher, &QFutureWatcherBase::finished, this, [this, id] {
        if (m_sortRun.get() == id)
            takeSortRead();
    });
    m_sortRun = run;
    const ListPages &pages = run->pages;
    const int firstPage = run->firstPage;
    run->watcher->setFuture(QtConcurrent::run([query, pages, path, rowsBefore, firstPage, stop = run->stop] {
        auto read = std::make_shared<ListSortRead>();
        {
            SideConnection side(path, true, QStringLiteral("list_order"));
            if (!side.ok())
                return read;
            read->opened = true;
            const StoppableRead stoppable(side.db(), stop.get());
            ListQuery own = query;
            own.setDatabase(side.db());
            if (firstPage > 0) {
                AfterKeysReader reader(own, pages, RowStore());
                RowStore rows = reader.read(firstPage);
                read->error = reader.error();
                read->firstPage = reader.firstPage(std::move(rows));
            } else {
                read->keys = ByKeysReader::readKeys(own, pages, RowStore(), rowsBefore, &read->error);
            }
            own.setDatabase(QSqlDatabase());
        }
        ByKeysReader::giveBackFreedMemory(read->keys);
        return read;
    }));
}

bool SqlListModel::sorting() const
{
    return m_sortRun && !m_sortRun->refresh;
}

bool SqlListModel::refreshing() const
{
    return m_sortRun && m_sortRun->refresh;
}

void SqlListModel::stopSort()
{
    if (!m_sortRun)
        return;
    const bool refresh = m_sortRun->refresh;
    m_sortRun.reset();
    if (refresh)
        emit refreshDone(false);
    else
        emit sortDone(false);
}

// The keys of the sort on its way are in: the list runs in its new order, its first page read by
// them. Where the worker could not read them, the sort is done here as sort() does it.
void SqlListModel::takeSortRead()
{
    const std::shared_ptr<SortRun> run = std::move(m_sortRun);
    const std::shared_ptr<ListSortRead> read = run->watcher->result();
    if (run->refresh) {
        // A read that failed, or found no keys, is run again here as refresh() runs it, so that the
        // list tells its failure in the same way.
        if (!read || !read->opened || read->error.isValid() || !(read->keys.order || read->firstPage))
            runList();
        else if (read->firstPage)
            runList(&run->pages, run->stamp, nullptr, &*read->firstPage);
        else
            runList(&run->pages, run->stamp, &read->keys);
        emit refreshDone(true);
        return;
    }
    if (read && read->error.isValid()) {
        // A statement the database refuses: the list keeps the order and the rows it had.
        m_sortError = read->error;
        emit sortDone(false);
        return;
    }
    if (!read || !read->opened || !read->keys.order)
        applySort(run->column, run->order);
    else
        applySort(run->column, run->order, &run->pages, run->stamp, &read->keys);
    emit sortDone(!m_sortError.isValid());
}
