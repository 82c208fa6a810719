// The totals of a list's columns: by SQL's SUM over the run's statement, or from the values read
// with its keys.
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

QString SqlListModel::totalsStatement() const
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const ListColumn &c : m_columns)
        if (c.total)
            sql += QStringLiteral(", SUM(q.") + quoted(c.field) + u')';
    return sql + QStringLiteral(" FROM (") + baseStatement() + QStringLiteral(") AS q");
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
    keepCounts();
}

// The count and totals of a run read to its end, from its rows as read: SUM's way, an integer
// while every value is one and no sum overflows, NULLs left out.
void SqlListModel::totalsFromRows()
{
    QVariantList values{qlonglong(m_rows.size())};
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).total)
            continue;
        qint64 whole = 0;
        double real = 0;
        bool isReal = false;
        bool any = false;
        for (qsizetype r = 0; r < m_rows.size(); ++r) {
            const QVariant v = m_rows.value(r, c);
            if (!v.isValid() || v.isNull())
                continue;
            any = true;
            qint64 sum = 0;
            if (!isReal && v.typeId() == QMetaType::LongLong && !__builtin_add_overflow(whole, v.toLongLong(), &sum)) {
                whole = sum;
                continue;
            }
            if (!isReal) {
                isReal = true;
                real = double(whole);
            }
            real += v.toDouble();
        }
        values.append(!any ? QVariant() : isReal ? QVariant(real) : QVariant(qlonglong(whole)));
    }
    storeTotals(values);
    m_rowsKnown = true;
    keepCounts();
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
