// bench_financelists: the financial lists over a generated office, each over one year: the first
// page (256 rows), the row count and the totals of the list as the finance core gives them (the
// list model and the totals runner on the program's connection), beside the very same statements
// stepped through the SQLite C API in the same run; and the plan of each first-page statement.
//   bench_financelists [path-to-mData] [--size full|tenth|tiny] [--reps N] [--from yyyy/mm/dd --to yyyy/mm/dd]
// Goal: every list within 1.5 times its baseline.
#include "common/database.h"
#include "finance/cheques.h"
#include "finance/duelists.h"
#include "finance/officeday.h"
#include "finance/policydues.h"
#include "finance/reportframe.h"
#include "finance/settlementlists.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>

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
};

QList<Case> cases(const QString &from, const QString &to, int visitor)
{
    QList<Case> out;
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("payments made") : QStringLiteral("receipts made"),
                    SettlementLists::listSql(side), SettlementLists::listColumns(side),
                    SettlementLists::listFilter(side, from, to), QString(), SettlementLists::initialSortField(side),
                    Qt::DescendingOrder, SettlementLists::tieBreak(side),
                    {SettlementLists::expectedTotal(side, from, to), SettlementLists::settledTotal(side, from, to)}};
    const auto dues = [&](ScheduleSide side, const QString &name, bool oneVisitor) {
        SqlFilter f = DueLists::dueFilter(side, from, to, false);
        if (oneVisitor)
            f = f && SqlFilter{QStringLiteral("tbl_Visitors.idVs = ?"), {visitor}};
        return Case{name, DueLists::listSql(side), DueLists::listColumns(side), f, QString(),
                    DueLists::initialSort(side), Qt::DescendingOrder, DueLists::tieBreak(side),
                    {DueLists::expectedTotal(side, f), DueLists::settledTotal(side, f)}};
    };
    out << dues(ScheduleSide::Pay, QStringLiteral("payable dues"), false)
        << dues(ScheduleSide::Rec, QStringLiteral("receivable dues"), false)
        << dues(ScheduleSide::Pay, QStringLiteral("payable dues, one marketer"), true)
        << dues(ScheduleSide::Rec, QStringLiteral("receivable dues, one marketer"), true);
    out << Case{QStringLiteral("payable per-policy dues"), PolicyDues::listSql(ScheduleSide::Pay),
                PolicyDues::listColumns(ScheduleSide::Pay), PolicyDues::listFilter(ScheduleSide::Pay, from, to),
                PolicyDues::groupBy(ScheduleSide::Pay), PolicyDues::initialSort(ScheduleSide::Pay), Qt::AscendingOrder,
                PolicyDues::tieBreak(),
                {PolicyDues::expectedTotal(ScheduleSide::Pay, from, to),
                 PolicyDues::settledTotal(ScheduleSide::Pay, from, to)}};
    out << Case{QStringLiteral("office day journal"), OfficeDay::journalSql(), OfficeDay::journalColumns(),
                OfficeDay::journalFilter(from, to, -1), QString(), OfficeDay::initialSort(), Qt::AscendingOrder,
                OfficeDay::tieBreak(), {}};
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec})
        out << Case{side == ScheduleSide::Pay ? QStringLiteral("cheques paid") : QStringLiteral("cheques received"),
                    Cheques::listSelect(side), Cheques::listColumns(side),
                    Cheques::listFilter(side, from, to, Cheques::State::All), Cheques::listGroupBy(side),
                    Cheques::dateField(side), Qt::DescendingOrder, Cheques::listTieBreak(), {}};
    return out;
}

struct Raw
{
    QByteArray sql;
    QVariantList values;
    int rows = -1; // rows to step (-1: all)
};

bool runRaw(sqlite3 *db, const Raw &r, qint64 *first = nullptr)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, r.sql.constData(), int(r.sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    int n = 0;
    QList<QByteArray> keep;
    for (const QVariant &v : r.values) {
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, ++n, v.toLongLong());
        } else {
            keep << v.toString().toUtf8();
            sqlite3_bind_text(st, ++n, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
        }
    }
    int rc = SQLITE_ROW;
    for (int i = 0; (r.rows < 0 || i < r.rows) && (rc = sqlite3_step(st)) == SQLITE_ROW; ++i) {
        const int columns = sqlite3_column_count(st);
        for (int c = 0; c < columns; ++c)
            sqlite3_column_value(st, c); // read every cell, as the list model does
        if (i == 0 && first)
            *first = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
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
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments(); // the program name first, as the office options expect
    BenchOffice office;
    if (!openOffice("bench_financelists", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const auto option = [&](const QString &name, const QString &def) {
        const int i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : def;
    };
    // The last full year of the office by default.
    const QString lastIssue =
        scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    const int year = lastIssue.left(4).toInt() - 1;
    const QString from = option(QStringLiteral("--from"), QStringLiteral("%1/01/01").arg(year));
    const QString to = option(QStringLiteral("--to"), QStringLiteral("%1/12/30").arg(year));
    const int visitor = scalar(QStringLiteral("SELECT idVs FROM tbl_Visitors ORDER BY idVs LIMIT 1 OFFSET 2"))
                            .value_or(QVariant(1))
                            .toInt();
    out << "window " << from << " .. " << to << ", one marketer: idVs " << visitor << "\n\n";

    // The baseline connection gets the program's page cache, so both sides read the same way.
    sqlite3 *raw = openBaseline("bench_financelists", office.path, err);
    if (!raw)
        return 1;
    bool good = true;
    BenchTable table;
    QStringList plans;
    for (const Case &c : cases(from, to, visitor)) {
        SqlListModel model;
        model.setQuery(c.select, c.columns);
        model.setFilter(c.filter);
        model.setGroupBy(c.groupBy);
        model.setDefaultOrder(model.columnIndex(c.initialSort), c.order);
        model.setTieBreak(c.tieBreak);
        qint64 rows = 0;
        QList<qint64> sums;
        // The program's way: the first page, the count, the totals, each through the finance core.
        const auto ours = [&] {
            if (!model.refresh()) {
                good = false;
                return;
            }
            rows = model.totalRows();
            sums.clear();
            for (const ReportTotal &t : c.totals) {
                const TotalResult r = RunTotal(t);
                good = good && r.ok;
                sums << r.value;
            }
        };
        ours();
        const QString statement = model.statement();
        QList<Raw> baseline{{statement.toUtf8(), c.filter.values, 256},
                            {(QStringLiteral("SELECT COUNT(*) FROM (") +
                              statement.left(statement.lastIndexOf(QStringLiteral(" ORDER BY "))) +
                              QStringLiteral(") AS q"))
                                 .toUtf8(),
                             c.filter.values, -1}};
        for (const ReportTotal &t : c.totals)
            baseline << Raw{(t.selectSql + t.filter.whereClause()).toUtf8(), t.filter.values, -1};
        const Comparison cmp = compareRuns(reps, ours, [&] {
            for (const Raw &r : baseline)
                good = runRaw(raw, r) && good;
        });
        QStringList result{QString::number(rows) + QStringLiteral(" rows")};
        for (qint64 s : sums)
            result << FormatTotal(s);
        const double ratio = cmp.baseline > 0 ? cmp.ours / cmp.baseline : 0;
        table.add({c.name, 1, result.join(QStringLiteral(", ")), cmp.ours, cmp.baseline,
                   QStringLiteral("x%1").arg(ratio, 0, 'f', 2)});
        plans << c.name + QStringLiteral(": ") + planOf(statement, c.filter.values);
    }
    table.print(out, QStringLiteral("finance core ms"), QStringLiteral("C API ms"));
    out << "\nplans of the first pages:\n";
    for (const QString &p : std::as_const(plans))
        out << "  " << p << "\n";
    sqlite3_close(raw);
    Db::closeAll();
    if (!good)
        err << "bench_financelists: a statement failed\n";
    return good ? 0 : 1;
}
