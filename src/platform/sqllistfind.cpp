// Finding in a list: the find text that narrows the rows shown, and the search that reads on only
// as far as its match.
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
#include <optional>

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
    m_find = FoldForSearch(text).trimmed();
}

// The condition of the find text over the output of the list: a text or date column holds it (both
// sides folded alike), a number column holds its digits. Values are bound; column names come from
// the column list.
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
            // The stored text is folded as the typed one is (letters and digits), so that a text
            // kept with Persian digits or the other kaf and yeh is found by whatever was typed.
            terms << QStringLiteral("instr(lower(%1(%2)), ?) > 0").arg(QLatin1String(Db::FoldFunction), field);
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
    const QString text = FoldForSearch(typed).trimmed();
    if (text.isEmpty())
        return -1;
    const CellFormat format = m_columns.at(column).format;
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
