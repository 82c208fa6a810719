// bench_listtotals: the count and totals of the lists that compute them on two worker threads while
// the first page is on the screen (the per-policy dues of both sides and the list of payments made,
// over the whole history, as their forms open by default), beside the very same statements run one
// after another on one connection, and on two threads through the C API: what the threads of one
// list cost each other. Every connection is opened as the program opens its own, read only, afresh
// for each run as the forms' workers open theirs.
//   bench_listtotals [path-to-mData] [--size full|tenth|tiny] [--reps N] [--library-defaults]
// --library-defaults leaves SQLite and the C library's heap as they come (memory statistics on, a
// closed connection's memory given back to the system at once), for comparison.
// Goal: the count and totals within 1.5 times the statements one after another.
#include "common/database.h"
#include "finance/policydues.h"
#include "reportframe/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sidestatements.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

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
        QList<qint64> sums;
        QObject::connect(&totals, &SideStatements::valueReady,
                         [&](quint64, int, const QVariant &v) { sums << v.toLongLong(); });
        QObject::connect(&totals, &SideStatements::finished, [&](quint64, bool ok) {
            good = good && ok;
            totalsIn = true;
        });
        QList<SideStatements::Statement> reportTotals;
        QList<RawStatement> raw; // the statements of both workers, in the order they run them
        const QString statement = model.statement();
        const QString base = statement.left(statement.lastIndexOf(QStringLiteral(" ORDER BY ")));
        QList<RawStatement> countWorker{{(QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q")).toUtf8(),
                                c.filter.values}};
        for (const ListColumn &col : c.columns)
            if (col.total)
                countWorker << RawStatement{(QStringLiteral("SELECT SUM(q.\"") + col.field + QStringLiteral("\") FROM (") + base +
                                    QStringLiteral(") AS q"))
                                       .toUtf8(),
                                   c.filter.values};
        QList<RawStatement> totalsWorker;
        for (const ReportTotal &t : c.totals) {
            reportTotals.append({t.selectSql + t.filter.whereClause(), t.filter.values});
            totalsWorker << RawStatement{(t.selectSql + t.filter.whereClause()).toUtf8(), t.filter.values};
        }
        // The program's way: the list's count and column sums on its worker, the report's totals on
        // the frame's, both at once, after the first page of a fresh run of the list.
        std::vector<double> ours, oneByOne, twoThreads, ratios;
        const auto run = [&](bool counted) {
            if (!model.refresh()) {
                good = false;
                return;
            }
            totalsIn = false;
            sums.clear();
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
                model.computeTotalsInBackground();
                totals.start(office.path, reportTotals);
                if (!(model.totalsKnown() && totalsIn))
                    loop.exec();
            });
            QObject::disconnect(a);
            QObject::disconnect(b);
            if (counted)
                ours.push_back(ms);
        };
        const auto oneAfterAnother = [&](bool counted) {
            const double ms = elapsedMs([&] { good = stepOnFreshConnection(office.path, countWorker + totalsWorker) && good; });
            if (counted)
                oneByOne.push_back(ms);
        };
        const auto plainThreads = [&] {
            twoThreads.push_back(elapsedMs([&] {
                bool a = true, b = true;
                std::thread count([&] { a = stepOnFreshConnection(office.path, countWorker); });
                std::thread sum([&] { b = stepOnFreshConnection(office.path, totalsWorker); });
                count.join();
                sum.join();
                good = good && a && b;
            }));
        };
        run(false); // warm the caches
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
            plainThreads();
        }
        if (model.knownRows() != model.totalRows()) {
            err << "bench_listtotals: " << c.name << ": the workers counted " << model.knownRows() << " rows of "
                << model.totalRows() << "\n";
            good = false;
        }
        QStringList result{QString::number(model.totalRows()) + QStringLiteral(" rows")};
        table.add({c.name, 1, result.join(QString()), median(ours), median(oneByOne),
                   QStringLiteral("run by run x%1; C API on two threads %2 ms: x%3")
                       .arg(median(ratios), 0, 'f', 2)
                       .arg(median(twoThreads), 0, 'f', 1)
                       .arg(median(twoThreads) / std::max(0.001, median(oneByOne)), 0, 'f', 2)});
    }
    table.print(out, QStringLiteral("two workers"), QStringLiteral("one by one"));
    out << "\nms, medians of " << reps << " runs: two workers, the list's count and column sums and the report's "
        << "totals as the\nform computes them, each set on a thread and fresh connection of its own; one by one, "
        << "the same statements\nafter one another on one fresh connection through the C API.\n";
    Db::closeAll();
    if (!good)
        err << "bench_listtotals: a statement failed\n";
    return good ? 0 : 1;
}
