// bench_listpages: long lists sorted by a title click and read on page by page, as a clerk scrolling
// them reads them, on a generated office. For each list and order: the click (the list run in that
// order and its first page read), one later page (the page after the first), and the whole list
// read page by page from the click to its last row; beside the list's statement read once, every
// row and column, through the SQLite C API on a connection opened as the program opens its own.
//   bench_listpages [path-to-mData] [--size full|tenth|tiny] [--reps N] [--only TEXT] [--pages N]
// --only runs the cases whose name holds TEXT. --pages N reads N pages after the first and stops
// (page 2 is then their median, and "to end" is not measured): for a list whose every page costs
// as much as its whole statement, which would take hours to read to its end.
// Goals: a later page under a tenth of the click; the list read to its end within 1.5 times the
// statement read once.
#include "common/database.h"
#include "finance/duelists.h"
#include "finance/policydues.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <chrono>
#include <sqlite3.h>

namespace {

struct Case
{
    QString name;
    QString select;
    QList<ListColumn> columns;
    SqlFilter filter;
    QString groupBy;
    QString tieBreak;
    QString sortField;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Per-policy dues: read policy by policy while sorted by policy number (as the form does in a
    // window that holds the oldest open instalment).
    bool byPolicy = false;
};

QList<Case> cases(const QString &lastDue)
{
    const QString from = QStringLiteral("1111/11/11");
    const ScheduleSideNames &n = SideNames(ScheduleSide::Pay);
    QList<Case> out;
    // The payable dues over the whole history (every open instalment with an amount).
    const auto dues = [&](const QString &name, const QString &field, Qt::SortOrder order) {
        return Case{name, DueLists::listSql(ScheduleSide::Pay), DueLists::listColumns(ScheduleSide::Pay),
                    DueLists::dueFilter(ScheduleSide::Pay, from, lastDue, false), QString(),
                    DueLists::tieBreak(ScheduleSide::Pay), field, order, false};
    };
    out << dues(QStringLiteral("payable dues by amount"), n.amount, Qt::AscendingOrder)
        << dues(QStringLiteral("payable dues by paid, descending"), QStringLiteral("SumOfPayment"), Qt::DescendingOrder)
        << dues(QStringLiteral("payable dues by remainder"), QStringLiteral("Remain"), Qt::AscendingOrder)
        << dues(QStringLiteral("payable dues by due date"), n.date, Qt::AscendingOrder);
    // Every payable instalment (open or settled) in the dues list's statement.
    const auto every = [&](const QString &name, const QString &field, Qt::SortOrder order) {
        return Case{name, DueLists::listSql(ScheduleSide::Pay), DueLists::listColumns(ScheduleSide::Pay),
                    SqlFilter{n.table + u'.' + n.date + QStringLiteral(" >= ?"), {from}}, QString(),
                    DueLists::tieBreak(ScheduleSide::Pay), field, order, false};
    };
    out << every(QStringLiteral("every instalment by amount"), n.amount, Qt::AscendingOrder)
        << every(QStringLiteral("every instalment by due date"), n.date, Qt::AscendingOrder);
    // The per-policy dues (grouped by revision).
    const auto perPolicy = [&](const QString &name, const QString &field, Qt::SortOrder order, bool byPolicy) {
        return Case{name, PolicyDues::listSql(ScheduleSide::Pay), PolicyDues::listColumns(ScheduleSide::Pay),
                    PolicyDues::listFilter(ScheduleSide::Pay, from, lastDue), PolicyDues::groupBy(ScheduleSide::Pay),
                    PolicyDues::tieBreak(), field, order, byPolicy};
    };
    out << perPolicy(QStringLiteral("per-policy dues by cost"), QStringLiteral("Sum_Cost"), Qt::DescendingOrder, false)
        << perPolicy(QStringLiteral("per-policy dues by number"), QStringLiteral("InsNo"), Qt::AscendingOrder, true)
        << perPolicy(QStringLiteral("per-policy dues by number, descending"), QStringLiteral("InsNo"),
                     Qt::DescendingOrder, true);
    return out;
}

// Every row of the statement, every column read as the list reads it (numbers as numbers, texts
// as texts); the number of rows, -1 on an error.
qint64 readOnce(sqlite3 *db, const QByteArray &sql, const QVariantList &values)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    QList<QByteArray> keep;
    int i = 0;
    for (const QVariant &v : values) {
        ++i;
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i, v.toLongLong());
        } else {
            keep << v.toString().toUtf8();
            sqlite3_bind_text(st, i, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
        }
    }
    const int columns = sqlite3_column_count(st);
    qint64 rows = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        readCells(st, columns);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? rows : -1;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    BenchOffice office;
    if (!openOffice("bench_listpages", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    const QString lastDue =
        scalar(QStringLiteral("SELECT MAX(pay_Ghest_Date) FROM tbl_pay_Aghsat")).value_or(QVariant()).toString();
    out << "window 1111/11/11 .. " << lastDue << " (the whole history)\n\n";
    sqlite3 *raw = openBaseline("bench_listpages", office.path, err);
    if (!raw)
        return 1;
    bool good = true;
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("list and order"), -40)
               .arg(QStringLiteral("rows"), 8)
               .arg(QStringLiteral("click"), 9)
               .arg(QStringLiteral("page 2"), 9)
               .arg(QStringLiteral("page/click"), 10)
               .arg(QStringLiteral("to end"), 9)
               .arg(QStringLiteral("once"), 9)
               .arg(QStringLiteral("end/once"), 8);
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    const QString wanted = only >= 0 && only + 1 < args.size() ? args.at(only + 1) : QString();
    const int pageLimit = intOption(args, QStringLiteral("--pages"), 0);
    for (const Case &c : cases(lastDue)) {
        if (!c.name.contains(wanted))
            continue;
        SqlListModel model;
        model.setQuery(c.select, c.columns);
        model.setFilter(c.filter);
        model.setGroupBy(c.groupBy);
        model.setTieBreak(c.tieBreak);
        const int column = model.columnIndex(c.sortField);
        if (column < 0)
            qFatal("no column %s", qPrintable(c.sortField));
        if (c.byPolicy)
            model.setOrderedSelect(column, PolicyDues::policyOrderSql(ScheduleSide::Pay), PolicyDues::policyOrderGroupBy());
        std::vector<double> click, page, end, once;
        qint64 rows = 0, statementRows = 0;
        // A warm-up round, then `reps` rounds, the list and the statement taking turns to go first.
        for (int r = 0; r <= reps; ++r) {
            const auto ours = [&] {
                // The list in another order first, so that the click runs it afresh.
                model.setDefaultOrder(-1);
                model.refresh();
                const auto start = std::chrono::steady_clock::now();
                model.sort(column, c.order);
                const double clicked = since(start);
                std::vector<double> later;
                do {
                    const auto pageStart = std::chrono::steady_clock::now();
                    model.fetchMore();
                    later.push_back(since(pageStart));
                } while (model.canFetchMore() && (pageLimit <= 0 || int(later.size()) < pageLimit));
                const double second = pageLimit > 0 ? median(later) : later.front();
                const double all = pageLimit > 0 ? 0.0 : since(start);
                if (model.lastError().isValid()) {
                    err << c.name << ": " << model.lastError().text() << "\n";
                    good = false;
                }
                rows = model.rowCount();
                if (r > 0) {
                    click.push_back(clicked);
                    page.push_back(second);
                    end.push_back(all);
                }
            };
            const auto baseline = [&] {
                const QByteArray sql = model.statement().toUtf8();
                const auto start = std::chrono::steady_clock::now();
                statementRows = readOnce(raw, sql, c.filter.values);
                if (r > 0)
                    once.push_back(since(start));
            };
            if (r % 2) {
                baseline();
                ours();
            } else {
                ours();
                baseline();
            }
        }
        if (pageLimit <= 0 && rows != statementRows) {
            err << c.name << ": " << rows << " rows read page by page, " << statementRows << " by the statement\n";
            good = false;
        }
        const double cl = median(click), pg = median(page), en = median(end), on = median(once);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(c.name, -40)
                   .arg(pageLimit > 0 ? statementRows : rows, 8)
                   .arg(cl, 9, 'f', 1)
                   .arg(pg, 9, 'f', 1)
                   .arg(pg / std::max(0.001, cl), 10, 'f', 3)
                   .arg(en, 9, 'f', 1)
                   .arg(on, 9, 'f', 1)
                   .arg(en / std::max(0.001, on), 8, 'f', 2);
        out.flush();
    }
    out << "\nms, medians of " << reps << " rounds: click: the list run in the order and its first page read;\n"
        << "page 2: the page after the first; to end: from the click to the last row read page by page;\n"
        << "once: the list's statement read once through the SQLite C API, every row and column.\n";
    sqlite3_close(raw);
    Db::closeAll();
    if (!good)
        err << "bench_listpages: a list failed or disagreed with its statement\n";
    return good ? 0 : 1;
}
