// The model of every list: a SELECT with a filter object and an order chosen from the columns'
// fixed ORDER BY texts. Rows are read from the database a page at a time as the view needs them,
// so a list of a million rows opens as fast as a short one; each page is a statement of its own,
// finished before the page is shown, so an open list never holds the data file while its window
// waits. Where an index gives the list's order, a page starts after the last row read by the
// list's keys (AfterKeysReader); where none does (a sum, an unindexed amount), the run reads the
// keys of all its rows in order once and each page reads its rows by their keys (ByKeysReader),
// so that the order is paid for once and not by every page. A run of a list counted before at no
// more than ByKeysReader::HoldRowsUpTo rows (a title click on an open list), and a grouped list's,
// reads its rows whole with the order instead and holds them, compactly, as they were at the
// click: a join is then read once, not once for the order and again for the pages. Every order
// ends with the key of the list's rows (its tie-break, its GROUP BY terms, or its table's row id),
// so no two rows share all their keys; a list whose order names no row of a table (a tie-break of
// names or dates) is refused when it runs, with the reason in lastError() and the log, and so is a
// list that cannot be read by its keys at all (a compound SELECT). The SELECT may bind values of
// its own (a window inside a join): they are the filter's first values. The number of rows and the
// column totals come from COUNT and SUM in SQL, at once or on a worker thread, or from the run's
// keys where it read them, or from the rows of a run read to its end (ListCounter). A find text narrows the rows shown without changing the
// list that is counted, printed and exported.
//
// The model holds its parts: what the list is and the statements made of it (ListQuery), the
// statements of the run's pages (ListPages), the run's reader of one kind or the other, and the
// counter. It chooses the reader when it runs, and keeps the rows read.
#pragma once

#include "common/sqlfilter.h"
#include "platform/listmodel.h"
#include "platform/listquery.h"
#include "platform/rowstore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <memory>

struct OrderKeys;
struct FirstPageRead;
class AfterKeysReader;
class ByKeysReader;
class ListCounter;
class ListPages;
class PageReader;

class SqlListModel : public ListModel
{
    Q_OBJECT
public:
    explicit SqlListModel(QObject *parent = nullptr);
    ~SqlListModel() override;

    // The list's SELECT without its condition and ORDER BY, and its columns; each column's field
    // must be a column of the SELECT's output. Nothing runs until refresh().
    void setQuery(const QString &selectSql, const QList<ListColumn> &columns);
    const QList<ListColumn> &columns() const override { return m_query.columns; }
    // The condition, placed after the SELECT as WHERE, or as HAVING for a grouped SELECT. Where
    // the SELECT holds placeholders of its own, the first of the values are theirs.
    void setFilter(const SqlFilter &filter, bool having = false);
    const SqlFilter &filter() const { return m_query.filter; }
    // The GROUP BY of a grouped list, placed after the WHERE condition (and before a HAVING one).
    void setGroupBy(const QString &columns) { m_query.groupBy = columns; }
    // The order of a run before any title click; shows no mark. `countsAsClick`: the order counts
    // as a first click on that column, so a click on its title reverses it.
    void setDefaultOrder(int column, Qt::SortOrder order = Qt::AscendingOrder, bool countsAsClick = false);
    // An ORDER BY text appended after the sort column's, so that equal values keep a fixed order;
    // its terms keep their own direction whichever way the list is sorted. It names the list's
    // rows: one of its terms is the key of a table of the list (its row id, primary key or a
    // unique column), or its terms are all the columns of such a key; a list that names no row
    // is refused when it runs. A grouped list closes its order with its GROUP BY terms, and a
    // list of one table without a tie-break with that table's row id.
    void setTieBreak(const QString &orderByText) { m_query.tieBreak = orderByText; }
    // While the list is sorted by `column` (either way), its pages are read through `select`
    // grouped by `groupBy`: the same rows and columns as the list's own SELECT, written to walk an
    // index in that column's order, so that a page is read without the rows before it being
    // sorted. The counts, the totals and a reading of every row keep to the list's own SELECT, in
    // the same order. A column of -1 drops it.
    void setOrderedSelect(int column, const QString &select, const QString &groupBy);
    // The connection to read from (the thread's own connection unless set).
    void setDatabase(const QSqlDatabase &db);
    // Rows read per step (the first page; a later page reads more once many rows are read, so that
    // reading a long list to its end takes few statements).
    void setBatchSize(int rows) { m_batch = qMax(1, rows); }
    // Every run reads the list's rows whole, in its order, by one statement, and holds them (as a
    // grouped list's are held): for a SELECT that figures each row from every row of its window (a
    // grouping inside it), which a page read by its keys, or after the last one's, would figure
    // again whole. Applies at the next refresh().
    void setReadWhole(bool whole) { m_query.readWhole = whole; }
    // The connection the list reads from.
    QSqlDatabase connection() const { return m_query.database(); }

    // Runs the list with the current filter and order; false (and the list empty) on failure.
    bool refresh() override;
    bool isActive() const override { return m_active; }
    QSqlError lastError() const { return m_error; }
    // The statement of the current run, without its bound values.
    QString statement() const;
    // The statement the next page will run and its values (empty when the list is read to its
    // end, or when the run holds its rows): what the plan of a page after the first is checked on.
    QString nextPageStatement(QVariantList *values) const;
    // The statement of the current run's first page by the list's keys, and its values: what a
    // page of an order an index gives runs (a run whose order no index gives reads its keys by
    // orderStatement() and its pages by their keys instead).
    QString firstPageStatement(QVariantList *values) const;
    // The statement that read the keys of the current run in order, and its values; empty when
    // the run pages by the list's keys.
    QString orderStatement(QVariantList *values) const;
    // Whether the current run read its keys in order once (its order is given by no index).
    bool readsOrderOnce() const { return m_byKeys != nullptr; }

    // Sorting by a column title: the list runs again in that order and the title carries the mark.
    // When the database refuses the statement of that order, the list runs again in its order
    // before and sortError() tells why.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QSqlError sortError() const { return m_sortError; }
    // A click on a column title: as sort(), but where no index gives the order, its keys are read
    // on a worker with a connection of its own, so that the screen thread never waits for the
    // whole statement. True when that read is on its way: the list keeps its rows and order until
    // sortDone() tells whether it took the new one (false: stopped, overtaken by a refresh of the
    // list, or refused by the database, sortError() telling why). False when the list was sorted
    // at once, as by sort().
    bool sortInBackground(int column, Qt::SortOrder order);
    // Stops the sort (or the refresh) on its way: the list keeps its rows and order; sortDone(false)
    // (refreshDone(false)) follows.
    void stopSort();
    bool sorting() const;
    // As refresh(), the list run again in its order (its title marked or not, as it was), but what
    // its first page waits for is read on the sort's worker: where no index gives the order, its
    // keys (and the rows of a list read whole); where one does, the first page itself. The screen
    // thread never waits for a statement then. True when that read is on its way: the list keeps
    // its rows until refreshDone(true) tells that it ran (lastError() telling a failure, as after
    // refresh()); refreshDone(false) when the run was dropped (a refresh, sort or stopSort() came
    // first), the list keeping its rows. False when no worker can read it (the list has not run,
    // or is held in memory): nothing was done, and refresh() runs it at once.
    bool refreshInBackground();
    bool refreshing() const;

    // Sums this column in the totals (as ListColumn::total does).
    void setTotalled(int column, bool on = true) override;

    // Rows of the whole list and column totals of the current run, by SQL (cached per run). These
    // run on the calling thread: a form shows its counts through computeTotalsInBackground().
    qint64 totalRows();
    QVariant columnTotal(int column) override;
    // The counts and totals on a worker thread with a connection of its own, each by its own
    // statement: rowsCounted() when the rows are counted, totalsReady() when the sums are in too.
    // A later refresh, sort or find cancels a run that has not finished.
    void computeTotalsInBackground() override;
    bool totalsKnown() const override;
    // Rows shown (the whole list, or what the find text leaves of it); -1 until counted.
    qint64 shownRows() const override;
    // Rows of the whole list when counted already; -1 until then. Never runs a statement.
    qint64 knownRows() const override;

    // Narrows the rows shown to those that hold the text in one of their visible columns (a
    // number column: its digits), after the program's mapping of letters and digits. statement(),
    // readRows(), forEachRow(), the counts and the totals keep to the whole list. Applies at the next refresh().
    void setFindText(const QString &text);
    QString findText() const { return m_query.find; }

    // Incremental search: the first row (from the top) whose search column starts with the typed
    // text (numbers: equals it), after the program's mapping of letters and digits. -1 when none.
    // Reads further rows from the database when the match lies beyond those read so far.
    int findRow(const QString &typed) override;
    // The first row whose `field` holds `value` (a key), reading further rows as needed; -1 when none.
    int rowOf(const QString &field, const QVariant &value) override;

    // Readers of the current run's statement (its whole list, in its order), straight through
    // SQLite: a whole list is read for print, export and SMS, where QtSql's cost per value would
    // double the time.
    ListReading reading() const override;

    QVariant value(int row, int column) const override;
    using ListModel::value;
    int fetchedRows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    // Reads the next page of at most `rows` rows (a reader that reads on in short steps, a turn of
    // the event loop each); false when nothing more was read.
    bool fetchRows(int rows);
    // The rest of the run in one statement: read on from the last row's keys, or, where the run
    // read its keys once, every row of the list in no order, each put at its key's place. The
    // same rows in the same order as fetchMore() page after page.
    void fetchToEnd() override;

signals:
    // A sort begun by sortInBackground() has ended; `applied`: the list is in the new order.
    void sortDone(bool applied);
    // A run begun by refreshInBackground() has ended; `ran`: the list ran again.
    void refreshDone(bool ran);

private:
    struct StatementFacts
    {
        bool ordersWholeList = false;
        QString rowKeyFault; // why the key of the rows names no row of a table; empty: it does
        QString error;       // the statement does not prepare
    };
    // A sort whose keys are read on a worker.
    struct SortRun;
    const StatementFacts &factsOfFirstPage(const ListQuery &query, const ListPages &pages);
    QString firstStatement(QVariantList *values) const;
    // Runs the list: by a refresh (no arguments), or in the order of a sort whose keys were read
    // on a worker, of `pages` at the state of the data `stamp`.
    // A run whose order an index gives may take its first page as a worker read it (`first`).
    bool runList(const ListPages *pages = nullptr, const QByteArray &stamp = {}, OrderKeys *keys = nullptr,
                 FirstPageRead *first = nullptr);
    void readOrderInBackground(std::shared_ptr<SortRun> run, ListQuery query, const QString &path);
    void takeSortRead();
    // The list run in the order of `column` (see runList() for the rest); when the database
    // refuses it, run again in its order before, sortError() telling why.
    void applySort(int column, Qt::SortOrder order, const ListPages *pages = nullptr, const QByteArray &stamp = {},
                   OrderKeys *keys = nullptr);
    bool probe(int column, const QString &typed, const QVariant &number) const;
    bool planOrdersWholeList(const QString &sql, const QVariantList &values);
    void refuse(const QString &why);
    // The reader of the current run's pages; null when it has none.
    PageReader *reader() const;
    RowStore readPage(int count);
    RowStore readRest();
    RowStore tookFrom(PageReader *r, RowStore &&chunk);
    void appendRows(RowStore &&chunk);
    bool countAtEnd();
    void endRun();

    ListQuery m_query; // the SELECT, its columns, filter, order and find text
    int m_batch = 256;
    std::unique_ptr<ListPages> m_pages; // the statements of the current run's pages
    // The run's reader: one or the other.
    std::unique_ptr<AfterKeysReader> m_afterKeys;
    std::unique_ptr<ByKeysReader> m_byKeys;
    ListCounter *m_counter = nullptr;
    bool m_countsMoved = false; // rows of the run left the list since the counts were told
    QString m_factsFor;         // the first page's statement whose facts were read, and
    StatementFacts m_facts;     // what they are
    RowStore m_rows;            // the rows read, as stored: a few hundred bytes a row
    bool m_atEnd = true;
    bool m_active = false;
    QSqlError m_error;
    QSqlError m_sortError;
    std::shared_ptr<SortRun> m_sortRun; // the sort on its way
};
