// What the benchmarks share: the office they run on, timing of repeated runs beside a baseline, and
// the table of results they print.
#pragma once

#include "gen/officegen.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

struct BenchOffice
{
    QString path;
    bool generated = false;
    double buildSeconds = 0;
    std::shared_ptr<QTemporaryDir> dir; // the temporary folder of a generated office, removed at exit
};

// The office named by the arguments `[path] [--size full|tenth|tiny]` (other arguments are left to
// the caller): an existing file is used as it is, a missing one is generated there, and without a
// path the office is generated in a temporary folder. False with a message on failure.
bool prepareOffice(const QStringList &args, BenchOffice *office, QString *error);
// The office's size, file size and main row counts, for the head of a report.
void describeOffice(QTextStream &out, const BenchOffice &office);
// The start of a benchmark on the program's own connection: prepares the office as above, prints
// its description and opens it as the run's database. False with the message on `err` on failure.
bool openOffice(const char *bench, const QStringList &args, BenchOffice *office, QTextStream &out, QTextStream &err);
// Opens the office through the SQLite C API for a baseline exactly as the program opens its own
// connections (Db::openDirect: the same page cache, temporary storage, journal, sync, busy timeout,
// collation and folding function); `readOnly` as the program's worker connections (counts and
// totals) open it. Null with the message on `err` on failure.
struct sqlite3;
sqlite3 *openBaseline(const char *bench, const QString &path, QTextStream &err, bool readOnly = false);
// The integer value of an option such as "--reps 5", or `def` when it is absent (at least 1).
int intOption(const QStringList &args, const QString &name, int def);
// The arguments that are neither an option ("--name") nor an option's value, the program's name left out.
QStringList plainArguments(const QStringList &args);

// Binds values as the program binds them: integers as integers, everything else as text (kept
// alive in `keep` until the statement is done).
struct sqlite3_stmt;
void bindValues(sqlite3_stmt *st, const QVariantList &values, QList<QByteArray> *keep);
// Milliseconds to prepare a statement, bind `values` and step `rows` rows (all: -1), every column
// read as text as a grid shows it.
double stepRows(sqlite3 *db, const QString &sql, const QVariantList &values, int rows);
// Single-value statements (a count, a sum) one after another on a fresh read-only connection to
// `path`, as a worker of the forms runs them; false when one fails.
struct RawStatement
{
    QByteArray sql;
    QVariantList values;
};
bool stepOnFreshConnection(const QString &path, const QList<RawStatement> &statements);

double median(std::vector<double> values);

// Lets the event loop run until `done()` holds or `timeoutMs` have passed; false on the timeout.
// The loop sleeps between events (a 1 ms tick wakes it to look again), so that the screen thread
// does not take a core from the workers it waits for.
template <class C> bool waitUntil(C &&done, int timeoutMs = 120000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(1);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

template <class F> double elapsedMs(F &&fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Comparison
{
    double ours = 0;     // median milliseconds of one repetition
    double baseline = 0; // the same for the baseline
    double pairRatio = 0; // the median of each repetition's ours / baseline (steadier on a busy machine)
};

// Runs both once to warm the caches, then `reps` times each, alternating which goes first so that
// neither profits from the other's warm-up.
template <class A, class B> Comparison compareRuns(int reps, A &&ours, B &&baseline)
{
    ours();
    baseline();
    std::vector<double> a, b;
    for (int i = 0; i < reps; ++i) {
        if (i % 2 == 0) {
            a.push_back(elapsedMs(ours));
            b.push_back(elapsedMs(baseline));
        } else {
            b.push_back(elapsedMs(baseline));
            a.push_back(elapsedMs(ours));
        }
    }
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size(); ++i)
        ratios.push_back(b[i] > 0 ? a[i] / b[i] : 0);
    return {median(a), median(b), median(ratios)};
}

// The results: one row per measured case, each figure beside its baseline.
class BenchTable
{
public:
    struct Row
    {
        QString name;
        int calls = 1;   // calls per repetition; the figures are per call
        QString result;  // what the calls answered, to show the case is realistic
        double ours = 0; // ms per call
        double baseline = 0;
        QString note;
    };
    void add(const Row &row) { m_rows << row; }
    void print(QTextStream &out, const QString &oursTitle, const QString &baselineTitle) const;

private:
    QList<Row> m_rows;
};
