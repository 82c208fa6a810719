// The count of a list's rows: by SQL at once or on a worker thread with the totals, or from the
// keys of a run read in order once.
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

// What a run's count belongs to: the list's statement and values, whatever its order.
QString SqlListModel::countKey() const
{
    QString key = baseStatement();
    for (const QVariant &v : m_filter.values)
        key += u'\x1f' + QString::number(v.typeId()) + u':' + v.toString();
    return key;
}

// The count (and, without a find text, the totals) of the run's rows still in the list.
void SqlListModel::takeOrderCounts()
{
    if (!m_runOrder)
        return;
    m_shownRows = m_runOrder->rowsLeft();
    if (!m_find.isEmpty())
        return;
    m_totalRows = m_shownRows;
    m_rowsKnown = true;
    m_totals.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        const int k = int(m_orderTotalled.indexOf(c));
        // A sum over no rows is NULL in SQL; the list shows 0.
        const QVariant v = k >= 0 ? m_runOrder->total(k) : QVariant();
        m_totals.append(m_columns.at(c).total && v.isNull() ? QVariant(qlonglong(0)) : v);
    }
    m_totalsKnown = true;
}

qint64 SqlListModel::totalRows()
{
    if (!m_active)
        return 0;
    if (!m_totalsKnown && !m_rowsKnown)
        ensureTotals();
    return m_totalRows;
}

qint64 SqlListModel::shownRows() const
{
    if (!m_active)
        return 0;
    if (m_shownRows >= 0)
        return m_shownRows;
    return m_find.isEmpty() ? knownRows() : -1;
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
    if (m_runOrder && m_totalsKnown) {
        // Counted with the run's keys already; told after the caller's own steps, as a worker's
        // count would be, and not at all once a later run has begun.
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != m_generation)
                    return;
                emit rowsCounted();
                emit totalsReady();
            },
            Qt::QueuedConnection);
        return;
    }
    const QString path = database().databaseName();
    if (path.isEmpty() || path == QLatin1String(":memory:") || m_totalsKnown) {
        countHere(); // no file a second connection could read
        return;
    }
    QList<SideStatements::Statement> statements;
    m_backgroundSlots.clear();
    m_totals.clear();
    m_rowsKnown = false;
    if (!m_find.isEmpty() && !m_runOrder) {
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
