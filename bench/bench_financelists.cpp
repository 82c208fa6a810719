// bench_financelists: the financial lists over a generated office as their forms run them by
// default (the whole history, "1111/11/11" to today): the first page (256 rows, the rows a grid
// shows converted to their texts) on the program's connection, then the row count and the list's
// totals, each set on a worker thread with a fresh read-only connection of its own as the forms
// count; beside the very same statements through the SQLite C API in the same run, on connections
// opened as the program opens its own (the count and the totals on fresh ones, on threads of their
// own too). The plan of each first-page statement is printed.
//   bench_financelists [path-to-mData] [--size full|tenth|tiny] [--reps N] [--from yyyy/mm/dd --to yyyy/mm/dd]
//                      [--from-instalments]
// Goal: every list within 1.5 times its baseline.
#include "common/database.h"
#include "finance/cheques.h"
#include "finance/duelists.h"
#include "finance/officeday.h"
#include "finance/policydues.h"
#include "reportframe/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include "platform/sidestatements.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

struct Case
{
    QString name;
    QString select;
    QList<ListColumn> columns;
    SqlFilter filter;
    QString groupBy;
    QString initialSort;
    Qt::SortOrder order = Qt::DescendingOrder;
    QString tieBreak;
    QList<ReportTotal> totals;
    // Per-policy dues: the side whose form reads its pages policy by policy in a window that holds
    // the oldest open instalment, while sorted by policy number.
    std::optional<ScheduleSide> byPolicy;
};

QList<Case> cases(const QString &from, const QString &to, int visitor)
{
    QList<Case> out;
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("payments made") : QStringLiteral("receipts made"),
                    SettlementLists::listSql(side), SettlementLists::listColumns(side),
                    SettlementLists::listFilter(side, from, to), QString(), SettlementLists::initialSortField(side),
                    Qt::DescendingOrder, SettlementLists::tieBreak(side),
                    {SettlementLists::expectedTotal(side, from, to), SettlementLists::settledTotal(side, from, to)}, std::nullopt};
    const auto dues = [&](ScheduleSide side, const QString &name, bool oneVisitor) {
        SqlFilter f = DueLists::dueFilter(side, from, to, false);
        if (oneVisitor)
            f = f && SqlFilter{QStringLiteral("tbl_Visitors.idVs = ?"), {visitor}};
        return Case{name, DueLists::listSql(side), DueLists::listColumns(side), f, QString(),
                    DueLists::initialSort(side), Qt::DescendingOrder, DueLists::tieBreak(side),
                    {DueLists::expectedTotal(side, f), DueLists::settledTotal(side, f)}, std::nullopt};
    };
    out << dues(ScheduleSide::Pay, QStringLiteral("payable dues"), false)
        << dues(ScheduleSide::Rec, QStringLiteral("receivable dues"), false)
        << dues(ScheduleSide::Pay, QStringLiteral("payable dues, one marketer"), true)
        << dues(ScheduleSide::Rec, QStringLiteral("receivable dues, one marketer"), true);
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("payable per-policy dues")
                                              : QStringLiteral("receivable per-policy dues"),
                    PolicyDues::listSql(side), PolicyDues::listColumns(side), PolicyDues::listFilter(side, from, to),
                    PolicyDues::groupBy(side), PolicyDues::initialSort(side), Qt::AscendingOrder,
                    PolicyDues::tieBreak(),
                    {PolicyDues::expectedTotal(side, from, to), PolicyDues::settledTotal(side, from, to)},
                    side};
    // The payable side after a click on the policy number.
    out << Case{QStringLiteral("payable per-policy dues by number"), PolicyDues::listSql(ScheduleSide::Pay),
                PolicyDues::listColumns(ScheduleSide::Pay), PolicyDues::listFilter(ScheduleSide::Pay, from, to),
                PolicyDues::groupBy(ScheduleSide::Pay), QStringLiteral("InsNo"), Qt::AscendingOrder,
                PolicyDues::tieBreak(),
                {PolicyDues::expectedTotal(ScheduleSide::Pay, from, to), PolicyDues::settledTotal(ScheduleSide::Pay, from, to)},
                ScheduleSide::Pay};
    out << Case{QStringLiteral("office day journal"), OfficeDay::journalSql(), OfficeDay::journalColumns(),
                OfficeDay::journalFilter(from, to, -1), QString(), OfficeDay::initialSort(), Qt::AscendingOrder,
                OfficeDay::tieBreak(), {}, std::nullopt};
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("cheques paid") : QStringLiteral("cheques received"),
                    Cheques::listSelect(side), Cheques::listColumns(side),
                    Cheques::listFilter(side, from, to, Cheques::State::All), Cheques::listGroupBy(side),
                    Cheques::dateField(side), Qt::DescendingOrder, Cheques::listTieBreak(), {}, std::nullopt};
    return out;
}

struct Raw
{
    QByteArray sql;
    QVariantList values;
};

bool bindAll(sqlite3_stmt *st, const QVariantList &values, QList<QByteArray> *keep)
{
    int n = 0;
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, ++n, v.toLongLong());
        } else {
            keep->append(v.toString().toUtf8());
            sqlite3_bind_text(st, ++n, keep->last().constData(), int(keep->last().size()), SQLITE_STATIC);
        }
    }
    return true;
}

// The first page: up to `rows` rows read, the first `shown` of them converted to text as a grid
// paints them.
bool firstPage(sqlite3 *db, const Raw &r, int rows, int shown)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, r.sql.constData(), int(r.sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    QList<QByteArray> keep;
    bindAll(st, r.values, &keep);
    int rc = SQLITE_ROW;
    const int columns = sqlite3_column_count(st);
    for (int i = 0; i < rows && (rc = sqlite3_step(st)) == SQLITE_ROW; ++i) {
        for (int c = 0; c < columns; ++c) {
            if (i < shown) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                (void)QString::fromUtf8(t, sqlite3_column_bytes(st, c));
            } else {
                sqlite3_column_value(st, c);
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Single-value statements on a fresh read-only connection, as a worker of the forms runs them.
bool onFreshConnection(const QString &path, const QList<Raw> &statements)
{
    QTextStream err(stderr);
    sqlite3 *db = openBaseline("bench_financelists", path, err, true);
    if (!db)
        return false;
    bool ok = true;
    for (const Raw &r : statements) {
        sqlite3_stmt *st = nullptr;
        QList<QByteArray> keep;
        ok = ok && sqlite3_prepare_v2(db, r.sql.constData(), int(r.sql.size()), &st, nullptr) == SQLITE_OK &&
             bindAll(st, r.values, &keep) && sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

QString planOf(const QString &sql, const QVariantList &values)
{
    SqlQuery q(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    q.bindAll(values);
    QStringList steps;
    if (q.exec())
        while (q.next())
            steps << q.value(3).toString();
    return steps.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments(); // the program name first, as the office options expect
    BenchOffice office;
    if (!openOffice("bench_financelists", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    // The per-policy dues read from the window's instalments in every order, for comparison.
    const bool fromInstalments = args.contains(QStringLiteral("--from-instalments"));
    const auto option = [&](const QString &name, const QString &def) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : def;
    };
    // The forms' own window by default: "1111/11/11" to today, the office's latest issue date.
    const QString lastIssue =
        scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    const QString from = option(QStringLiteral("--from"), QStringLiteral("1111/11/11"));
    const QString to = option(QStringLiteral("--to"), lastIssue);
    const int visitor = scalar(QStringLiteral("SELECT idVs FROM tbl_Visitors ORDER BY idVs LIMIT 1 OFFSET 2"))
                            .value_or(QVariant(1))
                            .toInt();
    out << "window " << from << " .. " << to << ", one marketer: idVs " << visitor << "\n\n";

    sqlite3 *raw = openBaseline("bench_financelists", office.path, err);
    if (!raw)
        return 1;
    bool good = true;
    BenchTable table;
    QStringList plans;
    const int shownRows = 40; // the rows a grid of the screen paints
    for (const Case &c : cases(from, to, visitor)) {
        SqlListModel model;
        model.setQuery(c.select, c.columns);
        model.setFilter(c.filter);
        model.setGroupBy(c.groupBy);
        model.setDefaultOrder(model.columnIndex(c.initialSort), c.order);
        model.setTieBreak(c.tieBreak);
        if (c.byPolicy && !fromInstalments && PolicyDues::readByPolicy(*c.byPolicy, from))
            model.setOrderedSelect(model.columnIndex(QStringLiteral("InsNo")), PolicyDues::policyOrderSql(*c.byPolicy),
                                   PolicyDues::policyOrderGroupBy());
        SideStatements totals;
        bool totalsIn = false;
        QList<qint64> sums;
        QObject::connect(&totals, &SideStatements::valueReady, [&](quint64, int, const QVariant &v) {
            sums << v.toLongLong();
        });
        QObject::connect(&totals, &SideStatements::finished, [&](quint64, bool ok) {
            good = good && ok;
            totalsIn = true;
        });
        QList<SideStatements::Statement> totalStatements;
        QList<Raw> rawTotals;
        for (const ReportTotal &t : c.totals) {
            totalStatements.append({t.selectSql + t.filter.whereClause(), t.filter.values});
            rawTotals << Raw{(t.selectSql + t.filter.whereClause()).toUtf8(), t.filter.values};
        }
        std::vector<double> firstMs;
        // The program's way: the first page, then the count and the totals on their workers.
        const auto ours = [&] {
            const auto start = std::chrono::steady_clock::now();
            if (!model.refresh()) {
                good = false;
                return;
            }
            for (int r = 0; r < std::min(shownRows, model.rowCount()); ++r)
                for (int col = 0; col < model.columnCount(); ++col)
                    (void)model.data(model.index(r, col), Qt::DisplayRole);
            firstMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            totalsIn = rawTotals.isEmpty();
            sums.clear();
            model.computeTotalsInBackground();
            if (!rawTotals.isEmpty())
                totals.start(office.path, totalStatements);
            waitUntil([&] { return model.totalsKnown() && totalsIn; });
        };
        ours();
        const QString statement = model.statement();
        const QString base = statement.left(statement.lastIndexOf(QStringLiteral(" ORDER BY ")));
        // The first page's own statement, as the list ran it (its keys and, sorted by policy
        // number, the per-policy dues read policy by policy).
        QVariantList pageValues;
        const QString pageSql = model.firstPageStatement(&pageValues);
        const Raw page{pageSql.toUtf8(), pageValues};
        QList<Raw> counts{{(QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q")).toUtf8(),
                           c.filter.values}};
        for (const ListColumn &col : c.columns)
            if (col.total)
                counts << Raw{(QStringLiteral("SELECT SUM(q.\"") + col.field + QStringLiteral("\") FROM (") + base +
                               QStringLiteral(") AS q"))
                                  .toUtf8(),
                              c.filter.values};
        std::vector<double> rawFirstMs;
        const auto baseline = [&] {
            const auto start = std::chrono::steady_clock::now();
            good = firstPage(raw, page, 256, shownRows) && good;
            rawFirstMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            bool countOk = true, totalsOk = true;
            std::thread countThread([&] { countOk = onFreshConnection(office.path, counts); });
            std::thread totalsThread([&] { totalsOk = rawTotals.isEmpty() || onFreshConnection(office.path, rawTotals); });
            countThread.join();
            totalsThread.join();
            good = good && countOk && totalsOk;
        };
        firstMs.clear();
        rawFirstMs.clear();
        const Comparison cmp = compareRuns(reps, ours, baseline);
        // The first pages' own medians, each side's warm-up run left out.
        const auto firstPageMedian = [](std::vector<double> v) {
            v.erase(v.begin());
            return v.empty() ? 0.0 : median(v);
        };
        const double ourFirst = firstPageMedian(firstMs), rawFirst = firstPageMedian(rawFirstMs);
        QStringList result{QString::number(model.totalRows()) + QStringLiteral(" rows")};
        for (qint64 v : std::as_const(sums))
            result << FormatTotal(v);
        table.add({c.name, 1, result.join(QStringLiteral(", ")), cmp.ours, cmp.baseline,
                   QStringLiteral("first page %1 ms against %2 ms: x%3")
                       .arg(ourFirst, 0, 'f', 1)
                       .arg(rawFirst, 0, 'f', 1)
                       .arg(rawFirst > 0 ? ourFirst / rawFirst : 0, 0, 'f', 2)});
        plans << c.name + QStringLiteral(": ") + planOf(pageSql, pageValues);
    }
    table.print(out, QStringLiteral("lists ms"), QStringLiteral("C API ms"));
    out << "\nms: the first page and, after it, the count and the totals in (the medians of " << reps
        << " runs); the first pages alone after each row (their medians too).\n";
    out << "\nplans of the first pages:\n";
    for (const QString &p : std::as_const(plans))
        out << "  " << p << "\n";
    sqlite3_close(raw);
    Db::closeAll();
    if (!good)
        err << "bench_financelists: a statement failed\n";
    return good ? 0 : 1;
}
