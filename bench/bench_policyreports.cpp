// bench_policyreports: the issuance statistics by group and the issuance list's four totals over the
// default window (everything issued up to today) on a generated office, each beside the same
// statements through the SQLite C API in the same run. Goal: within 1.2 times the baseline.
//   bench_policyreports [path-to-mData] [--size full|tenth|tiny] [--reps N]
#include "policyreports/policyreports.h"
#include "common/database.h"
#include "common/persiancollation.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace {

// Runs a statement through the C API, binding texts and integers, and adds up its integer cells so
// that every row is read.
qint64 rawRun(sqlite3 *db, const QByteArray &sql, const QVariantList &values)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    std::vector<QByteArray> texts;
    texts.reserve(values.size());
    int n = 0;
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, ++n, v.toLongLong());
        } else {
            texts.push_back(v.toString().toUtf8());
            sqlite3_bind_text(st, ++n, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
        }
    }
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sum += sqlite3_column_int64(st, c);
    sqlite3_finalize(st);
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    BenchOffice office;
    if (!openOffice("bench_policyreports", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    sqlite3 *raw = openBaseline("bench_policyreports", office.path, err);
    if (!raw)
        return 1;
    RegisterPersianCollation(raw);
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT max(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    out << "window " << from << " .. " << to << ", " << reps << " repetitions\n\n";

    bool ok = true;
    const auto report = [&out, &ok](const char *name, const Comparison &c) {
        const double ratio = c.baseline > 0 ? c.ours / c.baseline : 0;
        out << qSetFieldWidth(34) << Qt::left << name << qSetFieldWidth(0) << QString::number(c.ours, 'f', 1)
            << " ms  (C API " << QString::number(c.baseline, 'f', 1) << " ms)  x" << QString::number(ratio, 'f', 2)
            << (ratio <= 1.2 ? "  within goal\n" : "  OVER GOAL (1.2)\n");
    };

    // The statistics by group: the program's routine against the same statement and values.
    const QByteArray statSql = PolicyReports::issuanceStatisticsSql(false).toUtf8();
    const QVariantList statValues = PolicyReports::issuanceStatisticsValues(from, to, PolicyReports::AllInsurers);
    qint64 ourCount = 0;
    const Comparison stats = compareRuns(
        reps,
        [&] {
            const auto s = PolicyReports::issuanceStatistics(from, to, PolicyReports::AllInsurers);
            ok = ok && s.ok;
            ourCount = s.totalCount;
        },
        [&] { rawRun(raw, statSql, statValues); });
    report("issuance statistics by group", stats);

    // The list's totals: count, and the premium, surcharge and discount weighted by WF.
    const QList<ReportTotal> totals = PolicyReports::issuanceListTotals(from, to, PolicyReports::AllInsurers);
    std::vector<QByteArray> totalSql;
    for (const ReportTotal &t : totals)
        totalSql.push_back((t.selectSql + t.filter.whereClause()).toUtf8());
    const Comparison list = compareRuns(
        reps,
        [&] {
            for (const ReportTotal &t : totals)
                ok = ok && RunTotal(t).ok;
        },
        [&] {
            for (int i = 0; i < totals.size(); ++i)
                rawRun(raw, totalSql[size_t(i)], totals.at(i).filter.values);
        });
    report("issuance list totals (4 statements)", list);
    out << "\nrevisions issued in the window: " << ourCount << "\n";
    sqlite3_close(raw);
    if (!ok) {
        err << "bench_policyreports: a statement failed\n";
        return 1;
    }
    return 0;
}
