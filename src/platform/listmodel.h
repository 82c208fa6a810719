// What the list grid, the Excel export and the printed report need of a list's rows, whether they
// come from a SELECT read step by step (SqlListModel) or are computed and held in memory
// (MemoryListModel). One column description (ListColumn) drives both.
#pragma once

#include "platform/listcolumn.h"
#include "platform/listrows.h"

#include <QAbstractTableModel>
#include <QSqlError>
#include <functional>

class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual const QList<ListColumn> &columns() const = 0;
    // The column title without its sort mark.
    QString caption(int column) const { return columns().value(column).caption; }
    int columnIndex(const QString &field) const { return ColumnIndex(columns(), field); }

    // Whether the list holds the rows of a run (false before the first and after a failed one).
    virtual bool isActive() const = 0;
    virtual bool refresh() = 0;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_order; }
    // Whether the sort column's title carries the mark (a title click made the order).
    bool sortMarked() const { return m_marked; }
    // Whether the order a run starts with counts as a first click on its title (the next click on
    // that title reverses it).
    bool defaultCountsAsClick() const { return !m_marked && m_defaultClick; }
    // The column searched while the list is sorted by `column`.
    int searchColumnFor(int column) const;

    // Incremental search: the first row whose search column starts with the typed text (numbers:
    // equals it); -1 when none.
    virtual int findRow(const QString &typed) = 0;
    // The first row whose `field` holds `value`; -1 when none.
    virtual int rowOf(const QString &field, const QVariant &value) = 0;

    // Sums this column in the totals (as ListColumn::total does).
    virtual void setTotalled(int column, bool on = true) = 0;
    virtual QVariant columnTotal(int column) = 0;
    // Counts and totals, reported by rowsCounted() and totalsReady().
    virtual void computeTotalsInBackground() = 0;
    virtual bool totalsKnown() const = 0;
    // Rows of the whole list when known; -1 until counted.
    virtual qint64 knownRows() const = 0;
    // Rows shown (the whole list, or what a find text leaves of it); -1 until counted.
    virtual qint64 shownRows() const { return knownRows(); }

    // Reads every row not read yet (the navigator's last row, the grid's Ctrl+End): as few
    // statements as the list can, where fetchMore() reads a page.
    virtual void fetchToEnd()
    {
        while (canFetchMore(QModelIndex()))
            fetchMore(QModelIndex());
    }

    virtual QVariant value(int row, int column) const = 0;
    QVariant value(int row, const QString &field) const { return value(row, columnIndex(field)); }

    // The rows of the current run read afresh (not the rows read so far), in the list's order, a row
    // at a time, with the values of `fields` by name: see ListRows.
    std::unique_ptr<ListRows> readRows(const QStringList &fields) const { return reading()(fields); }
    // What opens such readers of the current run, now or later: a print keeps it to read the rows
    // when it lays its pages out. A list of a SELECT reads the statement of the run it was asked in,
    // even once it has run again or is gone; a list held in memory reads its rows as they are then
    // (and fails once the list is gone).
    virtual ListReading reading() const = 0;
    // Every row of the list in its order, as values in column order (read through readRows()).
    // Stops early when `fn` returns false. False on a read error.
    virtual bool forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error = nullptr) const;

    // Column titles, the sort column's with its mark.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void refreshed();
    void rowsCounted();
    void totalsReady();

protected:
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    bool m_marked = false;
    bool m_defaultClick = false;
};
