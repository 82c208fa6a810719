// bench_commissions: the agency's per-payment commission report over every payment of a generated
// office, through the commissions core, beside the same raw-row statement stepped through the
// SQLite C API with the same arithmetic, the same year totals (one grouped read per revision) and
// the same four-decimal totals in a plain loop.
//   bench_commissions [path-to-mData] [--size full|tenth|tiny] [--reps N]
#include "commissions/commissionmodel.h"
#include "commissions/commissiontotals.h"
#include "common/database.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <sqlite3.h>

using namespace Commission;

namespace {

Selection everything()
{
    Selection s;
    s.viewpoint = Viewpoint::Agency;
    s.from = QStringLiteral("0000/00/00");
    s.to = QStringLiteral("9999/99/99");
    return s;
}

// The baseline: the core's statement prepared, bound and stepped directly; the numbers read into a
// raw row, the texts read as UTF-8 without copying, the same routine and totals applied.
StatementTotals baseline(sqlite3 *db, const QByteArray &sql, const SqlFilter &f, const TaxPercent &tax, bool *ok)
{
    RunningTotals totals(tax);
    sqlite3_stmt *st = nullptr;
    *ok = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK;
    if (!*ok)
        return {};
    sqlite3_stmt *yearSt = nullptr;
    *ok = sqlite3_prepare_v2(db,
                             "SELECT pay_nLifeYear, SUM(pay_Ghest_Cost) FROM tbl_pay_Aghsat WHERE idRev = ?"
                             " GROUP BY pay_nLifeYear",
                             -1, &yearSt, nullptr) == SQLITE_OK;
    if (!*ok) {
        sqlite3_finalize(st);
        return {};
    }
    QHash<int, QHash<int, qint64>> years;
    QList<QByteArray> keep;
    for (int i = 0; i < f.values.size(); ++i) {
        keep << f.values.at(i).toString().toUtf8();
        sqlite3_bind_text(st, i + 1, keep.last().constData(), -1, SQLITE_STATIC);
    }
    qint64 textBytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        RawRow r;
        r.payment = sqlite3_column_int64(st, 0);
        r.ghestCost = sqlite3_column_int64(st, 1);
        r.ghestSurcharge = sqlite3_column_int64(st, 2);
        r.wf = sqlite3_column_int(st, 3);
        r.idInsgr = sqlite3_column_int(st, 4);
        r.visitRate = sqlite3_column_double(st, 5);
        r.issuanceRate = sqlite3_column_double(st, 6);
        r.visitorRate = sqlite3_column_double(st, 7);
        r.method = sqlite3_column_int(st, 8);
        r.costFirstYearRate = sqlite3_column_double(st, 9);
        r.assetFirstYearRate = sqlite3_column_double(st, 10);
        r.insCostFirstYear = sqlite3_column_int64(st, 11);
        r.insAssetFirstYear = sqlite3_column_int64(st, 12);
        r.lifePortionRate = sqlite3_column_double(st, 13);
        r.lifeVosoolRate = sqlite3_column_double(st, 14);
        r.idRev = sqlite3_column_int(st, 15);
        r.payLifeYear = sqlite3_column_int(st, 17);
        if (NeedsYearTotal(r)) {
            // The year totals of a revision, every policy year in one grouped pass, kept for the run.
            auto found = years.constFind(r.idRev);
            if (found == years.constEnd()) {
                QHash<int, qint64> sums;
                sqlite3_bind_int(yearSt, 1, r.idRev);
                while (sqlite3_step(yearSt) == SQLITE_ROW)
                    sums.insert(sqlite3_column_int(yearSt, 0), sqlite3_column_int64(yearSt, 1));
                sqlite3_reset(yearSt);
                found = years.insert(r.idRev, sums);
            }
            if (found->contains(r.payLifeYear))
                r.oneYearGhestCost = found->value(r.payLifeYear);
        }
        const int columns = sqlite3_column_count(st);
        for (int c = 18; c < columns; ++c)
            textBytes += sqlite3_column_bytes(st, c); // the texts are read, as a report reads them
        totals.add(ComputeRow(r, Viewpoint::Agency, tax));
    }
    *ok = sqlite3_finalize(st) == SQLITE_OK && sqlite3_finalize(yearSt) == SQLITE_OK && textBytes >= 0;
    return totals.totals();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    BenchOffice office;
    if (!openOffice("bench_commissions", args, &office, out, err))
        return 1;
    bool failed = false;
    const auto tax = ReadTaxPercent(&failed, Db::connection());
    if (!tax) {
        err << "bench_commissions: no tax percentages\n";
        return 1;
    }
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(office.path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        err << "bench_commissions: cannot open the office\n";
        return 1;
    }
    const Selection s = everything();
    const SqlFilter f = SelectionFilter(s);
    const QByteArray sql = (RawRowSelect(s.viewpoint) + f.whereClause() + OrderByClause(Order::NonLifeThenLife)).toUtf8();

    Statement ours;
    StatementTotals theirs;
    bool ok = true;
    const Comparison cmp = compareRuns(
        reps,
        [&] {
            ours = Statement();
            ok = RunStatement(s, Totalling::Running, Order::NonLifeThenLife, &ours).ok && ok;
        },
        [&] {
            bool stepOk = false;
            theirs = baseline(raw, sql, f, *tax, &stepOk);
            ok = ok && stepOk;
        });
    sqlite3_close(raw);
    const bool same = ours.totals.count == theirs.count && ours.totals.payments == theirs.payments &&
                      ours.totals.pureCommission == theirs.pureCommission;
    BenchTable table;
    table.add({QStringLiteral("agency per-payment report, all insurers, whole history"), 1,
               QStringLiteral("%1 rows, payable %2").arg(ours.totals.count).arg(ours.totals.pureCommission.roundedRialsHalfUp()),
               cmp.ours, cmp.baseline, same ? QStringLiteral("same totals") : QStringLiteral("TOTALS DIFFER")});
    table.print(out, QStringLiteral("ours ms"), QStringLiteral("C API ms"));
    out << "\nFigures are medians of " << reps
        << " runs. ours: RunStatement (QtSql rows with their texts kept for the grid, the row routine, "
           "four-decimal totals); C API: the same statement stepped directly, the same routine and totals, "
           "texts read but not kept. Goal: ours within 1.5 times the C API.\n";
    return ok && same ? 0 : 1;
}
