// Counting a list's rows and totalling its columns.
#include "platform/listcounter.h"

#include "platform/bykeysreader.h"
#include "platform/directrows.h"
#include "platform/listorder.h"
#include "platform/listquery.h"
#include "platform/rowstore.h"
#include "platform/serversql.h"
#include "platform/sidestatements.h"

#include <QSqlQuery>

ListCounter::ListCounter(const ListQuery &query, std::function<void(const QSqlError &)> failed, QObject *parent)
    : QObject(parent), m_query(query), m_onError(std::move(failed))
{
}

void ListCounter::reset()
{
    m_running = false;
    m_failed = false;
    m_totalsKnown = false;
    m_rowsKnown = false;
    m_totals.clear();
    m_shownRows = -1;
    ++m_generation;
    if (m_side)
        m_side->cancel(); // counts of the run before are no longer wanted
}

void ListCounter::begin(const QByteArray &stamp)
{
    m_running = true;
    m_runStamp = stamp;
    // The same list on the same data as when it was counted: its count and totals still hold.
    if (!stamp.isEmpty() && m_known.stamp == stamp && m_known.key == knownKey()) {
        m_totalRows = m_known.rows;
        m_totals = m_known.totals;
        m_rowsKnown = true;
        m_totalsKnown = true;
    }
}

void ListCounter::cancel()
{
    if (m_side)
        m_side->cancel();
}

qint64 ListCounter::rowsBefore(qint64 known)
{
    const QString key = m_query.countKey();
    const qint64 before = key == m_countedKey ? known : -1;
    m_countedKey = key;
    return before;
}

// What the whole list's counts belong to: the list and the columns it totals.
QString ListCounter::knownKey() const
{
    QString key = m_query.countKey();
    const QList<ListColumn> &columns = m_query.columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).total)
            key += u'\x1e' + QString::number(c);
    return key;
}

// The whole list's count and totals, once both are known, kept with the state of the data the
// run began at.
void ListCounter::keepCounts()
{
    if (!m_running || m_failed || !m_totalsKnown || m_totals.size() != m_query.columns.size())
        return;
    m_known = KnownCounts{knownKey(), m_runStamp, m_totalRows, m_totals};
}

void ListCounter::takeFrom(const ByKeysReader &reader)
{
    const ListOrder &order = reader.order();
    m_shownRows = order.rowsLeft();
    if (!m_query.find.isEmpty())
        return;
    m_totalRows = m_shownRows;
    m_rowsKnown = true;
    m_totals.clear();
    const QList<ListColumn> &columns = m_query.columns;
    for (int c = 0; c < columns.size(); ++c) {
        const int k = int(reader.totalled().indexOf(c));
        // A sum over no rows is NULL in SQL; the list shows 0.
        const QVariant v = k >= 0 ? order.total(k) : QVariant();
        m_totals.append(columns.at(c).total && v.isNull() ? QVariant(qlonglong(0)) : v);
    }
    m_totalsKnown = true;
    keepCounts();
}

bool ListCounter::countAtEnd(qint64 shown)
{
    if (m_query.find.isEmpty() || m_shownRows >= 0)
        return false;
    m_shownRows = shown;
    // A worker counting only these rows has nothing more to tell.
    if (m_side && m_backgroundSlots == QList<int>{-2})
        m_side->cancel();
    return true;
}

qint64 ListCounter::totalRows()
{
    if (!m_totalsKnown && !m_rowsKnown)
        ensureTotals();
    return m_totalRows;
}

QString ListCounter::totalsStatement() const
{
    QString sql = QStringLiteral("SELECT COUNT(*)");
    for (const ListColumn &c : m_query.columns)
        if (c.total)
            sql += QStringLiteral(", CAST(SUM(q.") + ListQuery::quoted(c.field) + QStringLiteral(") AS BIGINT)");
    return sql + QStringLiteral(" FROM (") + m_query.baseStatement() + QStringLiteral(") AS q");
}

void ListCounter::storeTotals(const QVariantList &values)
{
    m_totalRows = values.value(0).toLongLong();
    m_totals.clear();
    int k = 1;
    for (const ListColumn &c : m_query.columns) {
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

void ListCounter::ensureTotals()
{
    if (!m_running || m_totalsKnown)
        return;
    DirectRows q(m_query.database(), totalsStatement(), m_query.filter.values);
    QVariantList values;
    if (q.next()) {
        for (int i = 0; i < q.columnCount(); ++i)
            values.append(q.value(i));
    } else {
        m_failed = true;
        if (m_onError)
            m_onError(QSqlError(QString(), q.errorText(), QSqlError::StatementError));
    }
    storeTotals(values);
    keepCounts();
}

void ListCounter::totalsFromRows(const RowStore &rows)
{
    const QList<ListColumn> &columns = m_query.columns;
    QVariantList values{qlonglong(rows.size())};
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns.at(c).total)
            continue;
        qint64 whole = 0;
        double real = 0;
        bool isReal = false;
        bool any = false;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QVariant v = rows.value(r, c);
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

QVariant ListCounter::columnTotal(int column)
{
    const QList<ListColumn> &columns = m_query.columns;
    if (column < 0 || column >= columns.size() || !columns.at(column).total)
        return QVariant();
    ensureTotals();
    return m_totals.value(column);
}

void ListCounter::storeBackgroundValue(int index, const QVariant &value)
{
    const QList<ListColumn> &columns = m_query.columns;
    const int slot = m_backgroundSlots.value(index, -3);
    if (slot == -2) {
        m_shownRows = value.toLongLong();
    } else if (slot == -1) {
        m_totalRows = value.toLongLong();
        m_rowsKnown = true;
        if (m_totals.size() != columns.size()) {
            m_totals.clear();
            for (int c = 0; c < columns.size(); ++c)
                m_totals.append(columns.at(c).total ? QVariant(qlonglong(0)) : QVariant());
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
        if (m_query.find.isEmpty())
            m_shownRows = m_totalRows;
        emit rowsCounted();
    }
}

void ListCounter::countHere()
{
    totalRows();
    if (m_shownRows < 0 && !m_query.find.isEmpty()) {
        QVariantList findValues;
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM (") + m_query.shownStatement(&findValues) + QStringLiteral(") AS v");
        QSqlQuery q(m_query.database());
        m_shownRows = m_query.bindAndRun(q, sql, findValues) && q.next() ? q.value(0).toLongLong() : 0;
    }
    if (m_shownRows < 0)
        m_shownRows = m_totalRows;
    emit rowsCounted();
    emit totalsReady();
}

void ListCounter::computeInBackground(const ByKeysReader *byKeys)
{
    // The whole list's count and totals may be known already (read with the run's keys, or
    // counted before on the same data), and the rows a find shows (read to their end, or with
    // the keys): only what is not known is counted.
    const bool wholeKnown = m_totalsKnown;
    const bool shownKnown = m_query.find.isEmpty() || m_shownRows >= 0;
    if (wholeKnown && shownKnown && !byKeys) {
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
    // A side connection to the same office: its file, or (an empty path) the run's server.
    const bool server = ServerSql::on(m_query.database());
    const QString path = server ? QString() : m_query.database().databaseName();
    if (!server && (path.isEmpty() || path == QLatin1String(":memory:"))) {
        countHere(); // no file a second connection could read
        return;
    }
    const QList<ListColumn> &columns = m_query.columns;
    const QVariantList &filterValues = m_query.filter.values;
    QList<SideStatements::Statement> statements;
    m_backgroundSlots.clear();
    if (!shownKnown) {
        QVariantList values = filterValues;
        QVariantList findValues;
        const QString shown = m_query.shownStatement(&findValues);
        values += findValues;
        statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + shown + QStringLiteral(") AS v"), values});
        m_backgroundSlots << -2;
    }
    if (!wholeKnown) {
        m_totals.clear();
        m_rowsKnown = false;
        const QString base = m_query.baseStatement();
        statements.append({QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q"), filterValues});
        m_backgroundSlots << -1;
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns.at(c).total)
                continue;
            statements.append({QStringLiteral("SELECT CAST(SUM(q.") + ListQuery::quoted(columns.at(c).field) +
                                   QStringLiteral(") AS BIGINT) FROM (") + base + QStringLiteral(") AS q"),
                               filterValues});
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
