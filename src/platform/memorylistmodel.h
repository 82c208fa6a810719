// A list of rows computed by the program and held in memory (commission statements, totals by
// group), under the same column descriptions as a SELECT list: the grid sorts it by the values it
// shows with the title marks, searches it, shows its totals in the footer, exports and prints it.
#pragma once

#include "platform/listmodel.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

// The rows of a memory list as their owner holds them. The list asks for a value when a cell is
// painted, sorted, searched, summed, exported or printed, so that a computed result of a whole
// office is shown without copying each of its values into a second table.
class MemoryRows
{
public:
    virtual ~MemoryRows() = default;
    virtual int size() const = 0;
    // The value of `column` (in the list's column order) of row `row` (in the owner's order).
    virtual QVariant value(int row, int column) const = 0;
};

class MemoryListModel : public ListModel
{
    Q_OBJECT
public:
    explicit MemoryListModel(QObject *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    const QList<ListColumn> &columns() const override { return m_columns; }

    // The column the rows come in order of (searched until a title is clicked); shows no mark.
    void setDefaultOrder(int column);
    // The rows of a run, values in column order; the list becomes active and shows them in the
    // order given (no title mark) until a title is clicked.
    void setRows(QList<QVariantList> rows);
    // The same for rows read from their owner's own structure (shared, never changed while shown).
    void setRows(std::shared_ptr<const MemoryRows> rows);
    // No run: the list empties and is inactive.
    void clear();
    // The text a column shows in place of its format's (the column sorts and searches by it).
    void setDisplay(int column, const std::function<QString(const QVariant &)> &display);
    // A background for some rows: a QColor, or nothing for the grid's own alternating colours. The
    // function is given the row as shown and reads its values through value().
    void setRowColor(const std::function<QVariant(int row)> &color) { m_rowColor = color; }
    // The footer total of a column as its owner computed it; a totalled column without one sums
    // its values.
    void setColumnTotal(int column, const QVariant &total) { m_givenTotals.insert(column, total); }

    bool isActive() const override { return m_active; }
    // The rows are the owner's: there is nothing to read again.
    bool refresh() override;
    // Orders by the values shown (numbers by the number shown, texts in Persian alphabet order),
    // equal values keeping their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int findRow(const QString &typed) override;
    int rowOf(const QString &field, const QVariant &value) override;
    void setTotalled(int column, bool on = true) override;
    QVariant columnTotal(int column) override;
    void computeTotalsInBackground() override;
    bool totalsKnown() const override { return m_active; }
    qint64 knownRows() const override { return m_active ? size() : 0; }
    QVariant value(int row, int column) const override;
    using ListModel::value;
    // Readers of the rows as they are when read, in the order shown.
    ListReading reading() const override;
    bool forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error = nullptr) const override;

    // The text a cell shows.
    QString shownText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString shown(const QVariant &value, int column) const;
    int size() const { return m_rows ? m_rows->size() : 0; }
    // The owner's row shown at `row`.
    int sourceRow(int row) const { return m_places.empty() ? row : m_places[size_t(row)]; }
    QVariant cell(int row, int column) const { return m_rows->value(sourceRow(row), column); }
    QVariantList rowValues(int row) const;

    QList<ListColumn> m_columns;
    std::shared_ptr<const MemoryRows> m_rows;
    // The owner's rows in the order shown; empty: the owner's order.
    std::vector<int> m_places;
    QHash<int, std::function<QString(const QVariant &)>> m_display;
    std::function<QVariant(int)> m_rowColor;
    QHash<int, QVariant> m_givenTotals;
    QList<bool> m_totalled;
    bool m_active = false;
    int m_defaultColumn = -1;
};
