// Rows held in memory, sorted and searched by what the grid shows.
#include "platform/memorylistmodel.h"

#include "common/money.h"
#include "common/textutil.h"
#include "platform/platformtexts.h"

#include <QCollator>
#include <QPointer>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The number a numeric cell shows: whole rials for money, two decimals for rates.
std::optional<long double> shownNumber(const QVariant &v, CellFormat format)
{
    // No number is kept apart from zero: sort() places such cells before 0, and findRow() never
    // matches them.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (format == CellFormat::Money) {
        const auto r = WholeRials(v);
        if (!r)
            return std::nullopt;
        return static_cast<long double>(*r);
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // NaN must not get through: it compares false with everything, which would break the
    // consistent ordering std::stable_sort needs.
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // For example 2.346 becomes 234.6, then 235, then 2.35, so a typed 2.35 finds the cell.
    if (format == CellFormat::Decimal)
        return std::round(static_cast<long double>(d) * 100.0L) / 100.0L;
    return static_cast<long double>(d);
}

// Rows given as values in column order.
class VariantRows : public MemoryRows
{
public:
    explicit VariantRows(QList<QVariantList> rows) : m_rows(std::move(rows)) {}
    int size() const override { return int(m_rows.size()); }
    // A row shorter than the column list gives an invalid QVariant for its missing cells, but
    // `row` itself must be in range.
    QVariant value(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QList<QVariantList> m_rows;
};

} // namespace

MemoryListModel::MemoryListModel(QObject *parent) : ListModel(parent) {}

// Displays, totals and the sort are all kept by column index, so none of them can outlast the old
// columns. Call this before setDisplay(), setTotalled() and setDefaultOrder(), whose settings it
// wipes.
void MemoryListModel::setColumns(const QList<ListColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_rows.reset();
    m_places.clear();
    m_active = false;
    m_display.clear();
    m_givenTotals.clear();
    m_totalled.clear();
    for (const ListColumn &c : columns)
        m_totalled.append(c.total);
    m_sortColumn = -1;
    m_defaultColumn = -1;
    m_marked = false;
    endResetModel();
}

void MemoryListModel::setDefaultOrder(int column)
{
    // This sorts nothing; it names the column the rows are taken to be ordered by. After a sort()
    // the new default is only remembered, and takes effect at the next setRows() or clear().
    m_defaultColumn = column >= 0 && column < m_columns.size() ? column : -1;
    if (!m_marked)
        m_sortColumn = m_defaultColumn;
}

void MemoryListModel::setRows(QList<QVariantList> rows)
{
    setRows(std::make_shared<VariantRows>(std::move(rows)));
}

void MemoryListModel::setRows(std::shared_ptr<const MemoryRows> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The places are row numbers of the previous owner; kept, they could point past the end of the
    // new rows.
    m_places.clear();
    // A set of no rows still counts as loaded: refresh() then returns true and a totalled column
    // gives 0.
    m_active = true;
    m_givenTotals.clear();
    m_sortColumn = m_defaultColumn;
    m_marked = false;
    endResetModel();
    // The sort mark has gone back to the default, so the headers are redrawn; qMax keeps the last
    // section from being -1 when there are no columns.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_columns.size()) - 1));
    emit refreshed();
}

void MemoryListModel::clear()
{
    beginResetModel();
    m_rows.reset();
    m_places.clear();
    m_active = false;
    m_givenTotals.clear();
    m_sortColumn = m_defaultColumn;
    m_marked = false;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, int(m_columns.size()) - 1));
}

void MemoryListModel::setDisplay(int column, const std::function<QString(const QVariant &)> &display)
{
    // An empty function restores the usual text. A display also makes a numeric column sort and
    // search as text. No change is signalled here.
    if (display)
        m_display.insert(column, display);
    else
        m_display.remove(column);
}

bool MemoryListModel::refresh()
{
    if (m_active)
        emit refreshed();
    return m_active;
}

QString MemoryListModel::shown(const QVariant &value, int column) const
{
    const auto it = m_display.constFind(column);
    if (it != m_display.constEnd())
        return CutText((*it)(value), m_columns.at(column).maxChars);
    return ShownCell(value, m_columns.at(column));
}

QString MemoryListModel::shownText(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= m_columns.size())
        return QString();
    return shown(cell(row, column), column);
}

void MemoryListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || !m_columns.at(column).sortable)
        return;
    const CellFormat format = m_columns.at(column).format;
    // With a display the cell shows something other than its number, so the order must follow that
    // text.
    const bool numeric = IsNumericFormat(format) && !m_display.contains(column);
    QCollator collator{QLocale(QLocale::Persian, QLocale::Iran)};
    // Runs of digits compare by value, so "item 2" comes before "item 10".
    collator.setNumericMode(true);
    // The sort keys once per row, not once per comparison; the rows stay where their owner holds
    // them and only their places are sorted.
    struct Keyed
    {
        std::optional<long double> number;
        QString text;
        int row;
    };
    const int n = size();
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        Keyed k;
        const QVariant v = cell(r, column);
        if (numeric)
            k.number = shownNumber(v, format);
        else
            k.text = shown(v, column);
        // The owner's row number is stored, but rows are visited in their present order. Since the
        // sort is stable, sorting by name and then by city leaves the names in order within each
        // city.
        k.row = sourceRow(r);
        keyed.push_back(std::move(k));
    }
    // Two empty cells are neither less than the other, so they count as equal and keep their
    // order.
    auto less = [&](const Keyed &a, const Keyed &b) {
        if (numeric) {
            // Empty cells first.
            if (!a.number || !b.number)
                return !a.number && b.number.has_value();
            return *a.number < *b.number;
        }
        return collator.compare(a.text, b.text) < 0;
    };
    // Descending swaps the arguments instead of reversing the result: equal rows still keep their
    // present order, while empty cells move to the end.
    if (order == Qt::AscendingOrder)
        std::stable_sort(keyed.begin(), keyed.end(), less);
    else
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) { return less(b, a); });
    // The keys were read through the old places, so m_places may be overwritten only now, inside
    // the reset.
    beginResetModel();
    m_places.resize(size_t(n));
    for (int r = 0; r < n; ++r)
        m_places[size_t(r)] = keyed[size_t(r)].row;
    m_sortColumn = column;
    m_order = order;
    m_marked = true;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    emit refreshed();
}

// Returns the first match in the present order, or -1. A numeric column must equal the typed
// number, so 12 does not find 120; other columns need only begin with the typed text.
int MemoryListModel::findRow(const QString &typed)
{
    if (!m_active)
        return -1;
    const int column = searchColumnFor(m_sortColumn >= 0 ? m_sortColumn : 0);
    if (column < 0)
        return -1;
    const QString text = FoldForSearch(typed).trimmed();
    if (text.isEmpty())
        return -1;
    const CellFormat format = m_columns.at(column).format;
    if (IsNumericFormat(format) && !m_display.contains(column)) {
        const QString digits = StripThousandSeparators(text);
        std::optional<long double> wanted;
        // The typed number is rounded by the same steps as shownNumber(), which is what lets the
        // two be compared with == below.
        if (format == CellFormat::Decimal) {
            if (const auto d = ParseDecimal(digits))
                wanted = std::round(static_cast<long double>(*d) * 100.0L) / 100.0L;
        } else if (const auto n = ParseAmount(digits)) {
            wanted = static_cast<long double>(*n);
        }
        if (!wanted)
            return -1;
        for (int r = 0; r < size(); ++r) {
            const auto n = shownNumber(cell(r, column), format);
            if (n && *n == *wanted)
                return r;
        }
        return -1;
    }
    for (int r = 0; r < size(); ++r)
        if (FoldForSearch(shown(cell(r, column), column)).startsWith(text))
            return r;
    return -1;
}

int MemoryListModel::rowOf(const QString &field, const QVariant &value)
{
    const int column = columnIndex(field);
    if (!m_active || column < 0 || !value.isValid())
        return -1;
    // Values compare as texts, so a number 7 finds a cell holding "7". With duplicates the first
    // row in the present order wins.
    const QString wanted = value.toString();
    for (int r = 0; r < size(); ++r)
        if (cell(r, column).toString() == wanted)
            return r;
    return -1;
}

void MemoryListModel::setTotalled(int column, bool on)
{
    if (column >= 0 && column < m_totalled.size())
        m_totalled[column] = on;
}

QVariant MemoryListModel::columnTotal(int column)
{
    if (!m_active || column < 0 || column >= m_columns.size())
        return QVariant();
    // A given total wins over the sum, even for a column not marked as totalled.
    const auto given = m_givenTotals.constFind(column);
    if (given != m_givenTotals.constEnd())
        return *given;
    if (!m_totalled.value(column))
        return QVariant();
    // The stored values are added, not the rounded ones shown; a cell that does not convert to a
    // number adds 0.
    long double sum = 0;
    for (int r = 0; r < size(); ++r)
        sum += m_rows->value(r, column).toDouble(); // the order does not change a sum
    return double(sum);
}

void MemoryListModel::computeTotalsInBackground()
{
    // Everything is at hand already.
    if (!m_active)
        return;
    // Both signals go out before this call returns, so listeners must be connected beforehand. The
    // sums themselves are made when columnTotal() asks for them.
    emit rowsCounted();
    emit totalsReady();
}

QVariant MemoryListModel::value(int row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= m_columns.size())
        return QVariant();
    return cell(row, column);
}

QVariantList MemoryListModel::rowValues(int row) const
{
    QVariantList values;
    values.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        values << cell(row, c);
    return values;
}

namespace {

// The rows of a memory list, read through the list while it lives.
class HeldRows : public ListRows
{
public:
    HeldRows(const MemoryListModel *list, const QStringList &fields) : m_list(list)
    {
        // With no list the columns stay empty, so holds() is false for every field.
        if (list)
            for (const QString &f : fields)
                m_columns.append(list->columnIndex(f));
    }
    // The row starts at -1, so the first call moves to row 0. The count is asked at every step and
    // rows are read in the list's present order: sorting or replacing them midway changes what the
    // reader gets next.
    bool next() override { return m_list && ++m_row < m_list->rowCount(); }
    QVariant value(int field) const override
    {
        const int c = m_columns.value(field, -1);
        return m_list && c >= 0 ? m_list->value(m_row, c) : QVariant();
    }
    bool holds(int field) const override { return m_columns.value(field, -1) >= 0; }
    // next() returns false both at the end and when the list has been destroyed; this text is what
    // tells the two apart.
    QString errorText() const override { return m_list ? QString() : QStringLiteral("the list is closed"); }

private:
    QPointer<const MemoryListModel> m_list;
    QList<int> m_columns;
    int m_row = -1;
};

} // namespace

ListReading MemoryListModel::reading() const
{
    // The reading may be kept longer than the model, so it holds a QPointer, which turns null when
    // the model is destroyed. Each call opens a reader with its own position, and looks the fields
    // up at that moment.
    return [list = QPointer<const MemoryListModel>(this)](const QStringList &fields) {
        return std::unique_ptr<ListRows>(std::make_unique<HeldRows>(list.data(), fields));
    };
}

bool MemoryListModel::forEachRow(const std::function<bool(const QVariantList &)> &fn, QSqlError *error) const
{
    if (error)
        *error = QSqlError();
    // A false from `fn` stops the walk early but is no failure: the result is still true and
    // `error` stays cleared.
    for (int r = 0; r < size(); ++r)
        if (!fn(rowValues(r)))
            break;
    return true;
}

int MemoryListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has to report 0.
    return parent.isValid() ? 0 : size();
}

int MemoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MemoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size() || index.column() >= m_columns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return shown(cell(index.row(), index.column()), index.column());
    // These roles give the value as held, without display, rounding or cutting.
    case Qt::EditRole:
    case Qt::UserRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(DefaultAlignment(m_columns.at(index.column()).format));
    case Qt::BackgroundRole:
        // The colour function gets the row's place in the present order, not its number with the
        // owner.
        return m_rowColor ? m_rowColor(index.row()) : QVariant();
    default:
        return QVariant();
    }
}
