// Finding in a list: the find text that narrows the rows shown (its condition is the query's), and
// the search that reads on only as far as its match.
#include "platform/sqllistmodel.h"

#include "common/database.h"
#include "common/textutil.h"

#include <QSqlQuery>
#include <cmath>

namespace {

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

void SqlListModel::setFindText(const QString &text)
{
    m_query.find = FoldForSearch(text).trimmed();
}

bool SqlListModel::probe(int column, const QString &typed, const QVariant &number) const
{
    const QString field = QStringLiteral("q.") + ListQuery::quoted(m_query.columns.at(column).field);
    QString sql = QStringLiteral("SELECT 1 FROM (") + m_query.baseStatement() + QStringLiteral(") AS q WHERE ");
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
    QSqlQuery q(m_query.database());
    // When the probe itself fails, search by reading on.
    if (!m_query.bindAndRun(q, sql, extra))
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
    const CellFormat format = m_query.columns.at(column).format;
    QVariant number;
    if (IsNumericFormat(format)) {
        number = typedNumber(text, format);
        if (!number.isValid())
            return -1;
    }
    auto matches = [&](qsizetype row) {
        const QVariant v = m_rows.value(row, column);
        if (number.isValid())
            return sameNumber(v, number, format);
        return FoldForSearch(v.toString()).startsWith(text);
    };
    for (int r = 0; r < m_rows.size(); ++r)
        if (matches(r))
            return r;
    if (m_atEnd || !probe(column, text, number))
        return -1;
    while (canFetchMore()) {
        const int before = int(m_rows.size());
        fetchMore();
        for (int r = before; r < m_rows.size(); ++r)
            if (matches(r))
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
        if (m_rows.value(r, column).toString() == wanted)
            return r;
    }
}
