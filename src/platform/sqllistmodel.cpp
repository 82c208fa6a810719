// List model over a SELECT: rows read step by step from a forward-only cursor, counts and totals by
// SQL, search that reads on only as far as its match.
#include "platform/sqllistmodel.h"

#include "common/database.h"
#include "common/textutil.h"
#include "platform/directrows.h"
#include "platform/platformtexts.h"
#include "platform/sidestatements.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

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
    m_cursor.reset();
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
    QStringList terms;
    if (m_sortColumn >= 0 && m_sortColumn < m_columns.size()) {
        const ListColumn &c = m_columns.at(m_sortColumn);
        QString key = c.orderBy;
        if (key.isEmpty()) {
            key = quoted(c.field);
            // Persian letters in alphabet order, not by code point.
            if (c.format == CellFormat::Text)
                key += QStringLiteral(" COLLATE PERSIAN");
        }
        if (m_order == Qt::DescendingOrder)
            key += QStringLiteral(" DESC");
        terms.append(key);
    }
    if (!m_tieBreak.isEmpty())
        terms.append(m_tieBreak);
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

QString SqlListModel::statement() const
{
    return baseStatement() + orderClause();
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

bool SqlListModel::refresh()
{
    beginResetModel();
    m_cursor.reset();
    m_rows.clear();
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

    // The first page straight through SQLite too: QtSql's cost per value would make a list's
    // opening half again the time of its statement.
    QVariantList findValues;
    const QString shown = shownStatement(&findValues);
    auto q = std::make_unique<DirectRows>(database(), shown, m_filter.values + findValues);
    bool ok = q->isValid();
    if (!ok) {
        m_error = QSqlError(QString(), q->errorText(), QSqlError::StatementError);
    } else {
        m_recordIndex.clear();
        for (const ListColumn &c : m_columns) {
            const int i = q->columnOf(c.field);
            if (i < 0) {
                m_error = QSqlError(QStringLiteral("the list has no column %1").arg(c.field), QString(),
                                    QSqlError::StatementError);
                ok = false;
                break;
            }
            m_recordIndex.append(i);
        }
    }
    if (ok) {
        m_cursor = std::move(q);
        m_atEnd = false;
        m_active = true;
        m_rows = readRows(m_batch);
    }
    endResetModel();
    emit refreshed();
    return ok;
}

QList<QVariantList> SqlListModel::readRows(int count)
{
    QList<QVariantList> chunk;
    if (!m_cursor || m_atEnd)
        return chunk;
    const int n = int(m_columns.size());
    chunk.reserve(count);
    for (int k = 0; k < count; ++k) {
        if (!m_cursor->next()) {
            m_atEnd = true;
            if (!m_cursor->errorText().isEmpty())
                m_error = QSqlError(QString(), m_cursor->errorText(), QSqlError::StatementError);
            m_cursor.reset(); // ends the statement's read of the file
            break;
        }
        QVariantList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row.append(m_cursor->value(m_recordIndex.at(c)));
        chunk.append(std::move(row));
    }
    return chunk;
}

bool SqlListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_active && !m_atEnd;
}

void SqlListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<QVariantList> chunk = readRows(m_batch);
    if (chunk.isEmpty())
        return;
    const int before = int(m_rows.size());
    beginInsertRows(QModelIndex(), before, before + int(chunk.size()) - 1);
    m_rows += std::move(chunk);
    endInsertRows();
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
    m_find = NormalizeTyped(text).trimmed();
}

// The condition of the find text over the output of the list: a text or date column holds it, a
// number column holds its digits. Values are bound; column names come from the column list.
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
            terms << QStringLiteral("instr(lower(") + field + QStringLiteral("), ?) > 0");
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
    const QString path = database().databaseName();
    if (path.isEmpty() || path == QLatin1String(":memory:") || m_totalsKnown) {
        countHere(); // no file a second connection could read
        return;
    }
    QList<SideStatements::Statement> statements;
    m_backgroundSlots.clear();
    m_totals.clear();
    m_rowsKnown = false;
    if (!m_find.isEmpty()) {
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
    const QString text = NormalizeTyped(typed).trimmed();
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
        return NormalizeTyped(v.toString()).startsWith(text);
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
