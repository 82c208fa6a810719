// The count of a list's rows and the totals of its columns: by SQL's COUNT and SUM over the run's
// statement, at once or on a worker thread with a connection of its own (SideStatements), taken
// from the rows a run read with its keys (ByKeysReader), or from the rows of a run read to its end.
// The whole list's count and totals are kept with the state of the data they were counted at: a
// later run of the same list on the same data (a find typed or cleared, a refresh with nothing
// saved since) shows them without counting again. A later run cancels a count on its way.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>

class ByKeysReader;
class ListQuery;
class RowStore;
class SideStatements;

class ListCounter : public QObject
{
    Q_OBJECT
public:
    // The counts of the list `query` describes. `failed` hears why a count here could not be read.
    ListCounter(const ListQuery &query, std::function<void(const QSqlError &)> failed, QObject *parent);

    // A new run (or none): nothing is counted, and a count on its way is no longer wanted.
    void reset();
    // The run has begun on the data in the state `stamp` (DirectRows::dataStamp): its rows may be
    // counted, and a count kept of the same list at the same state is taken at once.
    void begin(const QByteArray &stamp);
    // The run failed: nothing it counted is kept for a later run.
    void fail() { m_failed = true; }
    // The counts kept are of no use any more (another list, another data file).
    void forgetKnown() { m_known = KnownCounts(); }
    // The rows of the list as the run before counted them (`known`), where that was the same list,
    // else -1; this run's list is remembered for the next.
    qint64 rowsBefore(qint64 known);

    bool totalsKnown() const { return m_totalsKnown; }
    // Whether the rows are counted (the totals may still be on their way).
    bool rowsKnown() const { return m_rowsKnown; }
    // The rows counted so far (0 before).
    qint64 countedRows() const { return m_totalRows; }
    // The rows shown, when counted; -1 until then.
    qint64 shownCount() const { return m_shownRows; }

    // The rows of the whole list, counted here where not counted yet (a run has begun).
    qint64 totalRows();
    // The total of a totalled column, summed here where not summed yet; invalid for another.
    QVariant columnTotal(int column);
    // The count (and, without a find text, the totals) of the run's rows still in the list.
    void takeFrom(const ByKeysReader &reader);
    // A run read to its end page after page, with a find text, has counted the rows it shows as
    // it read them (`shown`): no statement counts them again. True when that count is new.
    bool countAtEnd(qint64 shown);
    // A count on its way is no longer wanted (the whole list is read here to its end, and counts
    // itself as it goes).
    void cancel();
    // The count and totals of a run read to its end, from its rows as read: SUM's way, an integer
    // while every value is one and no sum overflows, NULLs left out.
    void totalsFromRows(const RowStore &rows);
    // The counts and totals on a worker thread, each by its own statement; only what is not known
    // yet (counted before on the same data, read with the run's keys: `byKeys` when it did, or
    // with a find text read to its end) is counted. rowsCounted() and totalsReady().
    void computeInBackground(const ByKeysReader *byKeys);

signals:
    void rowsCounted();
    void totalsReady();

private:
    QString totalsStatement() const;
    void storeTotals(const QVariantList &values);
    void ensureTotals();
    void countHere();
    void storeBackgroundValue(int index, const QVariant &value);
    QString knownKey() const;
    void keepCounts();

    const ListQuery &m_query;
    std::function<void(const QSqlError &)> m_onError;
    bool m_running = false;
    bool m_failed = false; // the run failed: its counts are not kept
    QString m_countedKey;  // the list the last run counted
    bool m_totalsKnown = false;
    bool m_rowsKnown = false;
    qint64 m_totalRows = 0;
    qint64 m_shownRows = -1;
    QVariantList m_totals; // per column, invalid where not totalled
    quint64 m_generation = 0;
    QList<int> m_backgroundSlots; // what each background statement answers: -2 shown rows, -1 rows, else column
    SideStatements *m_side = nullptr;
    // The whole list's count and totals as last counted, what list they are of (its statement,
    // values and totalled columns) and the state of the data they were counted at.
    struct KnownCounts
    {
        QString key;
        QByteArray stamp;
        qint64 rows = 0;
        QVariantList totals;
    };
    KnownCounts m_known;
    QByteArray m_runStamp; // the state of the data the current run began at
};
