// A list of rows computed by the program and held in memory (commission statements, totals by
// group), under the same column descriptions as a SELECT list: the grid sorts it by the values it
// shows with the title marks, searches it, shows its totals in the footer, exports and prints it.
#pragma once

#include "platform/listmodel.h"

#include <QHash>
#include <functional>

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
    // No run: the list empties and is inactive.
    void clear();
    // The text a column shows in place of its format's (the column sorts and searches by it).
    void setDisplay(int column, const std::function<QString(const QVariant &)> &display);
    // A background for some rows: a QColor, or nothing for the grid's own alternating colours.
    void setRowColor(const std::function<QVariant(const QVariantList &)> &color) { m_rowColor = color; }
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
    qint64 knownRows() const override { return m_active ? m_rows.size() : 0; }
    QVariant value(int row, int column) const override;
    using ListModel::value;
    bool forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error = nullptr) const override;

    // The text a cell shows.
    QString shownText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString shown(const QVariant &value, int column) const;

    QList<ListColumn> m_columns;
    QList<QVariantList> m_rows;
    QHash<int, std::function<QString(const QVariant &)>> m_display;
    std::function<QVariant(const QVariantList &)> m_rowColor;
    QHash<int, QVariant> m_givenTotals;
    QList<bool> m_totalled;
    bool m_active = false;
    int m_defaultColumn = -1;
};
