// bench_listtotals: a click that runs a list with its count and totals, as the forms run it (the
// per-policy dues of both sides and the list of payments made, over the whole history, as their
// forms open by default), beside the very same statements through the C API one after another.
// The clock starts at the click on both sides: the list's run (for a list in an order no index
// gives, the one statement that reads its order with its count and column sums, and holds its rows
// when they are grouped; for a list in the order of an index, its first page), the count and
// column sums a list in an index's order leaves to its worker, and the report's totals on the
// frame's worker. The baseline runs the list's statement on a connection opened as the program
// opens its own and kept open as the program keeps its own, reading each row as the list does
// (the keys, the sums, the held rows' values as bytes, the first page's values made strings), and
// every worker's statements on a fresh read-only connection, as the workers open theirs.
//   bench_listtotals [path-to-mData] [--size full|tenth|tiny] [--reps N] [--library-defaults]
// --library-defaults leaves SQLite and the C library's heap as they come (memory statistics on, a
// closed connection's memory given back to the system at once), for comparison.
// Goal: the click within 1.5 times the same statements one after another.
#include "common/database.h"
#include "finance/policydues.h"
#include "reportframe/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sidestatements.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <bit>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

struct Case
{
    QString name;
    QString select;
    QList<ListColumn> columns;
    SqlFilter filter;
    QString groupBy, initialSort, tieBreak;
    Qt::SortOrder order = Qt::DescendingOrder;
    QList<ReportTotal> totals;
};

QList<Case> cases(const QString &from, const QString &to)
{
    QList<Case> out;
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("payable per-policy dues")
                                              : QStringLiteral("receivable per-policy dues"),
                    PolicyDues::listSql(side), PolicyDues::listColumns(side), PolicyDues::listFilter(side, from, to),
                    PolicyDues::groupBy(side), PolicyDues::initialSort(side), PolicyDues::tieBreak(),
                    Qt::AscendingOrder,
                    {PolicyDues::expectedTotal(side, from, to), PolicyDues::settledTotal(side, from, to)}};
    const ScheduleSide pay = ScheduleSide::Pay;
    out << Case{QStringLiteral("payments made"), SettlementLists::listSql(pay), SettlementLists::listColumns(pay),
                SettlementLists::listFilter(pay, from, to), QString(), SettlementLists::initialSortField(pay),
                SettlementLists::tieBreak(pay), Qt::DescendingOrder,
                {SettlementLists::expectedTotal(pay, from, to), SettlementLists::settledTotal(pay, from, to)}};
    return out;
}

// The list's statement read as the list reads it: for an order read once, every row's keys, the
// sums of its totalled columns and (grouped) its held values as bytes, the keys checked for one row
// each, then the first page's held rows made values; for an index's order, its first page.
bool readListPlain(sqlite3 *db, const QByteArray &sql, const QVariantList &values, bool order, int totalled,
                   int held, int page)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    QList<QByteArray> keep;
    bindValues(st, values, &keep);
    const int columns = sqlite3_column_count(st);
    if (!order) {
        for (int r = 0; r < page && sqlite3_step(st) == SQLITE_ROW; ++r)
            readCells(st, columns);
        return sqlite3_finalize(st) == SQLITE_OK;
    }
    const int keys = columns - totalled - held;
    std::vector<std::vector<qint64>> keyInts(size_t(std::max(0, keys)));
    std::vector<long double> sums(size_t(totalled), 0);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int k = 0; k < keys; ++k)
            keyInts[size_t(k)].push_back(sqlite3_column_int64(st, k));
        for (int t = 0; t < totalled; ++t)
            sums[size_t(t)] += sqlite3_column_double(st, keys + t);
        if (held > 0) {
            std::string row;
            for (int c = keys + totalled; c < columns; ++c) {
                const int type = sqlite3_column_type(st, c);
                row.push_back(char(type));
                if (type == SQLITE_INTEGER) {
                    const qint64 v = sqlite3_column_int64(st, c);
                    row.append(reinterpret_cast<const char *>(&v), sizeof v);
                } else if (type == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(st, c);
                    row.append(reinterpret_cast<const char *>(&v), sizeof v);
                } else if (type != SQLITE_NULL) {
                    const int n = sqlite3_column_bytes(st, c);
                    row.append(reinterpret_cast<const char *>(&n), sizeof n);
                    row.append(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size_t(n));
                }
            }
            rows.push_back(std::move(row));
        }
    }
    const bool ok = sqlite3_finalize(st) == SQLITE_OK;
    // One row per key: the list's own key closes its order.
    if (!keyInts.empty()) {
        std::vector<qint64> sorted = keyInts.back();
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return false;
    }
    // The first page from the held rows.
    for (size_t r = 0; r < rows.size() && r < size_t(page); ++r) {
        const std::string &row = rows[r];
        QVariantList cells;
        for (size_t at = 0; at < row.size();) {
            const int type = row[at++];
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
                qint64 v;
                std::memcpy(&v, row.data() + at, sizeof v);
                cells << (type == SQLITE_INTEGER ? QVariant(v) : QVariant(std::bit_cast<double>(v)));
                at += sizeof v;
            } else if (type == SQLITE_NULL) {
                cells << QVariant();
            } else {
                int n;
                std::memcpy(&n, row.data() + at, sizeof n);
                at += sizeof n;
                cells << QString::fromUtf8(row.data() + at, n);
                at += size_t(n);
            }
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's configuration, or the libraries' defaults for comparison.
    const bool defaults = [&] {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--library-defaults") == 0)
                return true;
        return false;
    }();
    if (!defaults)
        Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments();
    args.removeAll(QStringLiteral("--library-defaults"));
    BenchOffice office;
    if (!openOffice("bench_listtotals", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    out << "window " << from << " .. " << to << "; " << (defaults ? "the libraries' defaults" : "the program's configuration")
        << "\n\n";

    bool good = true;
    BenchTable table;
    sqlite3 *click = openBaseline("bench_listtotals", office.path, err); // kept open, as the program's own
    if (!click)
        return 1;
    for (const Case &c : cases(from, to)) {
        SqlListModel model;
        model.setQuery(c.select, c.columns);
        model.setFilter(c.filter);
        model.setGroupBy(c.groupBy);
        model.setDefaultOrder(model.columnIndex(c.initialSort), c.order);
        model.setTieBreak(c.tieBreak);
        if (!model.refresh()) {
            err << "bench_listtotals: " << c.name << " did not open\n";
            return 1;
        }
        SideStatements totals;
        bool totalsIn = false;
        QObject::connect(&totals, &SideStatements::finished, [&](quint64, bool ok) {
            good = good && ok;
            totalsIn = true;
        });
        // The statements of the click as the list ran them, taken once outside the clock.
        const bool order = model.readsOrderOnce();
        QVariantList listValues;
        const QString listSql = order ? model.orderStatement(&listValues) : model.firstPageStatement(&listValues);
        int totalled = 0;
        for (const ListColumn &col : c.columns)
            totalled += col.total ? 1 : 0;
        const int held = c.groupBy.isEmpty() ? 0 : int(c.columns.size());
        QList<SideStatements::Statement> reportTotals;
        QList<RawStatement> countWorker; // what the list's worker counts and sums after the click
        if (!order) {
            const QString statement = model.statement();
            const QString base = statement.left(statement.lastIndexOf(QStringLiteral(" ORDER BY ")));
            countWorker << RawStatement{(QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q")).toUtf8(),
                                        c.filter.values};
            for (const ListColumn &col : c.columns)
                if (col.total)
                    countWorker << RawStatement{(QStringLiteral("SELECT SUM(q.\"") + col.field + QStringLiteral("\") FROM (") +
                                                 base + QStringLiteral(") AS q"))
                                                    .toUtf8(),
                                                c.filter.values};
        }
        QList<RawStatement> totalsWorker;
        for (const ReportTotal &t : c.totals) {
            reportTotals.append({t.selectSql + t.filter.whereClause(), t.filter.values});
            totalsWorker << RawStatement{(t.selectSql + t.filter.whereClause()).toUtf8(), t.filter.values};
        }
        // The program's way: the click runs the list, then its count and sums (when its order
        // did not bring them) on the list's worker and the report's totals on the frame's, both at
        // once.
        std::vector<double> ours, oneByOne, ratios;
        const auto run = [&](bool counted) {
            totalsIn = false;
            // Waited for as the form waits, in the event loop, taking no processor meanwhile.
            QEventLoop loop;
            const auto quitWhenIn = [&] {
                if (model.totalsKnown() && totalsIn)
                    loop.quit();
            };
            const QMetaObject::Connection a = QObject::connect(&model, &SqlListModel::totalsReady, &loop, quitWhenIn);
            const QMetaObject::Connection b = QObject::connect(&totals, &SideStatements::finished, &loop, quitWhenIn,
                                                               Qt::QueuedConnection);
            const double ms = elapsedMs([&] {
                if (!model.refresh()) {
                    good = false;
                    return;
                }
                model.computeTotalsInBackground();
                totals.start(office.path, reportTotals);
                loop.exec();
            });
            QObject::disconnect(a);
            QObject::disconnect(b);
            if (counted)
                ours.push_back(ms);
        };
        const QByteArray listText = listSql.toUtf8();
        const auto oneAfterAnother = [&](bool counted) {
            const double ms = elapsedMs([&] {
                good = readListPlain(click, listText, listValues, order, totalled, held, 256) && good;
                if (!countWorker.isEmpty())
                    good = stepOnFreshConnection(office.path, countWorker) && good;
                good = stepOnFreshConnection(office.path, totalsWorker) && good;
            });
            if (counted)
                oneByOne.push_back(ms);
        };
        run(false); // the caches warmed as a clerk's earlier runs warm them
        oneAfterAnother(false);
        for (int i = 0; i < reps; ++i) {
            if (i % 2 == 0) {
                run(true);
                oneAfterAnother(true);
            } else {
                oneAfterAnother(true);
                run(true);
            }
            ratios.push_back(ours.back() / std::max(0.001, oneByOne.back()));
        }
        if (model.knownRows() != model.totalRows()) {
            err << "bench_listtotals: " << c.name << ": the workers counted " << model.knownRows() << " rows of "
                << model.totalRows() << "\n";
            good = false;
        }
        table.add({c.name, 1, QString::number(model.totalRows()) + QStringLiteral(" rows"), median(ours),
                   median(oneByOne),
                   QStringLiteral("%1; run by run x%2")
                       .arg(order ? QStringLiteral("order read once with the count and sums")
                                  : QStringLiteral("first page, count and sums on the worker"))
                       .arg(median(ratios), 0, 'f', 2)});
    }
    sqlite3_close(click);
    table.print(out, QStringLiteral("click ms"), QStringLiteral("C API ms"));
    out << "\nms, medians of " << reps << " runs: click, the list run with its count and column sums and the "
        << "report's totals as\nthe form runs them (the list's statement on the program's connection, each worker's "
        << "set on a thread and fresh\nconnection of its own); C API, the same statements one after another "
        << "through the C API, the list's on\na connection kept open, the workers' on fresh ones.\n";
    Db::closeAll();
    if (!good)
        err << "bench_listtotals: a statement failed\n";
    return good ? 0 : 1;
}
