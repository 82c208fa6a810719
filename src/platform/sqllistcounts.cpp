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
    keepCounts();
}

// What the whole list's counts belong to: the list and the columns it totals.
QString SqlListModel::knownKey() const
{
    QString key = countKey();
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).total)
            key += u'\x1e' + QString::number(c);
    return key;
}

// The whole list's count and totals, once both are known, kept with the state of the data the
// run began at: a later run of the same list on unchanged data takes them instead of counting.
void SqlListModel::keepCounts()
{
    if (!m_active || !m_totalsKnown || m_error.isValid() || m_totals.size() != m_columns.size())
        return;
    m_known = KnownCounts{knownKey(), m_runStamp, m_totalRows, m_totals};
}

// A run read to its end page after page, with a find text, has counted the rows it shows as it
// read them: no statement counts them again. True when that count is new.
bool SqlListModel::countAtEnd()
{
    if (!m_active || !m_atEnd || m_error.isValid() || m_runOrder || m_find.isEmpty() || m_shownRows >= 0)
        return false;
    m_shownRows = m_rows.size();
    // A worker counting only these rows has nothing more to tell.
    if (m_side && m_backgroundSlots == QList<int>{-2})
        m_side->cancel();
    return true;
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
    int lastCount = -1;
    for (int i = 0; i < m_backgroundSlots.size(); ++i)
        if (m_backgroundSlots.at(i) < 0)
            lastCount = i;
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
    // The whole list's count and totals may be known already (read with the run's keys, or
    // counted before on the same data), and the rows a find shows (read to their end, or with
    // the keys): only what is not known is counted.
    const bool wholeKnown = m_totalsKnown;
    const bool shownKnown = m_find.isEmpty() || m_shownRows >= 0;
    if (wholeKnown && shownKnown && !m_runOrder) {
        countHere(); // runs no statement: it tells what is known
        return;
    }
    if (wholeKnown && shownKnown) {
        // Told after the caller's own steps, as a worker's count would be, and not at all once a
        // later run has begun.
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
    if (path.isEmpty() || path == QLatin1String(":memory:")) {
        countHere(); // no file a second connection could read
        return;
    }
    QList<SideStatements::Statement> statements;
    m_backgroundSlots.clear();
    if (!shownKnown) {
        QVariantList values = m_filter.values;
        QVariantList findValues;
        const QString shown = shownStatement(&findValues);
        values += findValues;
        statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + shown + QStringLiteral(") AS v"), values});
        m_backgroundSlots << -2;
    }
    if (!wholeKnown) {
        m_totals.clear();
        m_rowsKnown = false;
        const QString base = baseStatement();
        statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q"), m_filter.values});
        m_backgroundSlots << -1;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (!m_columns.at(c).total)
                continue;
            statements.append({QStringLiteral("SELECT SUM(q.") + quoted(m_columns.at(c).field) +
                                   QStringLiteral(") FROM (") + base + QStringLiteral(") AS q"),
                               m_filter.values});
            m_backgroundSlots << c;
        }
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
            keepCounts();
            emit totalsReady();
        });
    }
    m_side->start(path, statements);
}
