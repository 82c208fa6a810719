// bench_listtotals: the count and totals of the lists that compute them on two worker threads while
// the first page is on the screen (the per-policy dues of both sides and the list of payments made,
// over the whole history, as their forms open by default), beside the very same statements run one
// after another on one connection, and on two threads through the C API: what the threads of one
// list cost each other. Every connection is opened as the program opens its own, read only, afresh
// for each run as the forms' workers open theirs.
//   bench_listtotals [path-to-mData] [--size full|tenth|tiny] [--reps N] [--memory-statistics]
// --memory-statistics leaves SQLite's memory statistics on (the library's default), for comparison.
// Goal: the count and totals within 1.5 times the statements one after another.
#include "common/database.h"
#include "finance/policydues.h"
#include "finance/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sidestatements.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <sqlite3.h>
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
    // The program's configuration, or the library's default for comparison.
    const bool statistics = [&] {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--memory-statistics") == 0)
                return true;
        return false;
    }();
    if (statistics)
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
    else
        Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments();
    args.removeAll(QStringLiteral("--memory-statistics"));
    BenchOffice office;
    if (!openOffice("bench_listtotals", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    out << "window " << from << " .. " << to << "; memory statistics " << (statistics ? "on" : "off") << "\n\n";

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
        // the frame's, both at once.
        const auto ours = [&] {
            totalsIn = false;
            sums.clear();
            model.computeTotalsInBackground();
            totals.start(office.path, reportTotals);
            while (!(model.totalsKnown() && totalsIn))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        };
        const auto oneAfterAnother = [&] { good = stepOnFreshConnection(office.path, countWorker + totalsWorker) && good; };
        std::vector<double> twoThreads;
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
        const Comparison cmp = compareRuns(reps, ours, oneAfterAnother);
        for (int i = 0; i < reps; ++i)
            plainThreads();
        QStringList result{QString::number(model.totalRows()) + QStringLiteral(" rows")};
        table.add({c.name, 1, result.join(QString()), cmp.ours, cmp.baseline,
                   QStringLiteral("C API on two threads %1 ms: x%2")
                       .arg(median(twoThreads), 0, 'f', 1)
                       .arg(median(twoThreads) / std::max(0.001, cmp.baseline), 0, 'f', 2)});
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
