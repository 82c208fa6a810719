// bench_dashboard: the dashboard's full recount (the nine reminder counts and the four charts'
// queries) over a generated office, beside the same statements run straight through the SQLite C
// API in the same run; the counts checked against an independent count; and the recount's growth
// from a tenth of the office (about 100,000 instalment rows) to the whole (about 1,000,000).
//   bench_dashboard [path-to-mData] [--size full|tenth|tiny] [--reps N] [--today yyyy/mm/dd] [--no-growth]
// An existing file is used as it is; otherwise the office is generated. Today defaults to the
// office's latest issue date, so that the reminder windows fall where its documents are.
#include "admin/settingsstore.h"
#include "common/database.h"
#include "common/jalali.h"
#include "reminders/dashboardcharts.h"
#include "reminders/reminderdashboard.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <sqlite3.h>

#include <optional>

namespace {

// One statement of the recount as the baseline runs it, its values converted before the clock runs.
struct RawStatement
{
    QString name;
    QByteArray sql;
    std::vector<std::pair<bool, QByteArray>> values; // (is an integer, value as text)
};

RawStatement rawStatement(const QString &name, const QString &sql, const QVariantList &values)
{
    RawStatement s{name, sql.toUtf8(), {}};
    for (const QVariant &v : values)
        s.values.emplace_back(v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong,
                              v.toString().toUtf8());
    return s;
}

// Prepares, binds, steps through every row and finalizes; the first column of the first row.
std::optional<qint64> runRaw(sqlite3 *db, const RawStatement &s)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.sql.constData(), int(s.sql.size()), &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    int n = 0;
    for (const auto &[isInt, text] : s.values) {
        if (isInt)
            sqlite3_bind_int64(st, ++n, text.toLongLong());
        else
            sqlite3_bind_text(st, ++n, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    std::optional<qint64> first;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!first)
            first = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return first.value_or(0);
}

QString kindName(ReminderKind k)
{
    static const char *const names[] = {"payables, non-life",   "receivables, non-life", "payables, life",
                                        "receivables, life",    "renewals",              "cheques paid",
                                        "cheques received",     "birthdays",             "missing coupons"};
    return QString::fromLatin1(names[indexOf(k)]);
}

// The reminder windows of the office's settings row, around `today`.
std::optional<ReminderWindows> windowsAt(const QString &today)
{
    const auto days = SettingsStore::readReminderDays();
    if (!days)
        return std::nullopt;
    return ComputeReminderWindows(*days, DateFromJalali(today));
}

QString officeToday(const QString &given)
{
    if (IsValidJalaliDate(given))
        return given;
    const QString latest = scalar(QStringLiteral("SELECT max(Issue_Date) FROM tbl_Rev")).value().toString();
    return IsValidJalaliDate(latest) ? latest : JalaliToday();
}

// The statements of one recount, in its order.
std::vector<RawStatement> recountStatements(const ReminderWindows &w, const QString &year)
{
    std::vector<RawStatement> s;
    for (ReminderKind k : AllReminderKinds) {
        const ReminderSelection sel = ReminderSelection::of(k, w);
        s.push_back(rawStatement(QStringLiteral("count: ") + kindName(k), sel.countSql(), sel.filter.values));
    }
    s.push_back(rawStatement(QStringLiteral("chart: top marketers"), DashboardCharts::topVisitorsSql(),
                             {DashboardCharts::TopCount}));
    s.push_back(rawStatement(QStringLiteral("chart: top customers"), DashboardCharts::topCustomersSql(),
                             {DashboardCharts::TopCount}));
    s.push_back(rawStatement(QStringLiteral("chart: all customers"), DashboardCharts::customerCountSql(), {}));
    s.push_back(rawStatement(QStringLiteral("chart: customers without policy"), DashboardCharts::withoutPolicySql(),
                             {}));
    s.push_back(rawStatement(QStringLiteral("chart: issuance this year"), DashboardCharts::yearlySalesSql(),
                             DashboardCharts::yearlySalesValues(year)));
    return s;
}

// The recount as the main window runs it, without the widgets.
bool recount(const ReminderWindows &w, const QString &year, ReminderCounts *counts)
{
    *counts = ReminderDashboard::countAll(w);
    bool ok = counts->errors.isEmpty();
    ok = DashboardCharts::topVisitors().has_value() && ok;
    ok = DashboardCharts::topCustomers().has_value() && ok;
    ok = DashboardCharts::goalMarket().has_value() && ok;
    ok = DashboardCharts::yearlySales(year).has_value() && ok;
    return ok;
}

// The nine counts again, written differently: the short joins of the counters, the cheques summed
// per cheque, the birthdays found by walking the window's days.
std::array<qint64, ReminderKindCount> independentCounts(const ReminderWindows &w)
{
    std::array<qint64, ReminderKindCount> n{};
    const auto instalments = [](const char *side, bool life, const QString &before, const QString &after) {
        const QString s = QString::fromLatin1(side);
        return scalar(QStringLiteral("SELECT count(*) FROM tbl_Ins_Group g"
                                     " JOIN tbl_Ins_SubGroup sg ON g.idInsgr = sg.idInsgr"
                                     " JOIN tbl_Ins i ON sg.idInSbGr = i.idInSbGr"
                                     " JOIN tbl_Rev r ON i.idIns = r.idIns"
                                     " JOIN tbl_%1_Aghsat a ON r.idRev = a.idRev"
                                     " WHERE g.idInsgr %2 5 AND a.%1_Ghest_Date BETWEEN ? AND ?"
                                     " AND a.%1_Condition = 0 AND a.%1_Ghest_Cost <> 0 AND i.Void = 0")
                          .arg(s, life ? QStringLiteral("=") : QStringLiteral("<>")),
                      {after, before}).value()
            .toLongLong();
    };
    n[0] = instalments("pay", false, w.DateBefor_Ghest, w.DateAfter_Ghest);
    n[1] = instalments("rec", false, w.DateBefor_Ghest, w.DateAfter_Ghest);
    n[2] = instalments("pay", true, w.DateBefor_Life, w.DateAfter_Life);
    n[3] = instalments("rec", true, w.DateBefor_Life, w.DateAfter_Life);
    n[4] = scalar(QStringLiteral("SELECT count(idRev) FROM tbl_Rev WHERE Rev = '0' AND DontRepeat = 0"
                                 " AND End_Date BETWEEN ? AND ?"),
                  {w.DateAfter_Repeat, w.DateBefor_Repeat}).value()
               .toLongLong();
    const auto cheques = [&w](const char *table, const char *date, const char *kind) {
        return scalar(QStringLiteral("SELECT coalesce(sum(c), 0) FROM (SELECT count(*) AS c FROM %1"
                                     " WHERE %2 BETWEEN ? AND ? AND %3 = 1 AND CheckPass_Date IS NULL"
                                     " GROUP BY No_Fish, Bank_Name, Shobe_Name, %2)")
                          .arg(QLatin1String(table), QLatin1String(date), QLatin1String(kind)),
                      {w.DateAfter_Check, w.DateBefor_Check}).value()
            .toLongLong();
    };
    n[5] = cheques("tbl_Payments", "Payment_Date", "idPay_Type");
    n[6] = cheques("tbl_Receives", "Receive_Date", "idRec_Type");
    QSet<QString> monthDays;
    for (QString d = w.DateAfter_Tavalod; !d.isEmpty() && d <= w.DateBefor_Tavalod && monthDays.size() < 400;
         d = JalaliAddDays(d, 1))
        monthDays.insert(d.mid(5));
    QSqlQuery q(Db::connection());
    q.exec(QStringLiteral("SELECT Cust_BD FROM tbl_Customer"));
    while (q.next())
        n[7] += monthDays.contains(q.value(0).toString().mid(5)) ? 1 : 0;
    n[8] = scalar(QStringLiteral("SELECT count(*) FROM tbl_Ins WHERE copon_lack <> 0")).value().toLongLong();
    return n;
}

struct OfficeRun
{
    QString label;
    qint64 instalments = 0;
    qint64 inWindows = 0;
    double recountMs = 0;
    double baselineMs = 0;
    double windowCountsMs = 0;   // the eight windowed counts, C API, through their indexes
    double windowScansMs = 0;    // the same counts with their first table read without an index
};

// The statement with its first table read row by row (SQLite's NOT INDEXED), to show what the
// window indexes save.
RawStatement withoutIndex(RawStatement s)
{
    const qsizetype from = s.sql.indexOf(" FROM ");
    const qsizetype end = s.sql.indexOf(' ', from + 6);
    s.sql.insert(end < 0 ? s.sql.size() : end, " NOT INDEXED");
    return s;
}

// Opens the office, runs the comparison; false when a statement failed or a count disagreed.
bool runOffice(const BenchOffice &office, const QString &givenToday, int reps, bool detail, OfficeRun *run,
               QTextStream &out, QTextStream &err)
{
    QString error;
    if (!openAsTheProgram(office.path, &error)) {
        err << "bench_dashboard: " << error << "\n";
        return false;
    }
    sqlite3 *raw = openBaseline("bench_dashboard", office.path, err);
    if (!raw) {
        Db::closeAll();
        return false;
    }
    bool good = true;
    {
        const QString today = officeToday(givenToday);
        const QString year = today.left(4);
        const auto w = windowsAt(today);
        if (!w) {
            err << "bench_dashboard: the settings row cannot be read\n";
            good = false;
        } else {
            const std::vector<RawStatement> statements = recountStatements(*w, year);
            ReminderCounts counts;
            const Comparison cmp = compareRuns(
                reps, [&] { good = recount(*w, year, &counts) && good; },
                [&] {
                    for (const RawStatement &s : statements)
                        if (!runRaw(raw, s))
                            good = false;
                });
            run->recountMs = cmp.ours;
            run->baselineMs = cmp.baseline;
            // The windowed counts alone, through their indexes and without them.
            std::vector<RawStatement> windowed, scanned;
            for (ReminderKind k : AllReminderKinds)
                if (k != ReminderKind::CouponLack) {
                    windowed.push_back(statements[size_t(indexOf(k))]);
                    scanned.push_back(withoutIndex(statements[size_t(indexOf(k))]));
                }
            const Comparison scan = compareRuns(
                std::max(3, reps / 3),
                [&] {
                    for (const RawStatement &s : windowed)
                        runRaw(raw, s);
                },
                [&] {
                    for (const RawStatement &s : scanned)
                        if (!runRaw(raw, s))
                            good = false;
                });
            run->windowCountsMs = scan.ours;
            run->windowScansMs = scan.baseline;
            run->instalments = scalar(QStringLiteral("SELECT (SELECT count(*) FROM tbl_pay_Aghsat)"
                                                     " + (SELECT count(*) FROM tbl_rec_Aghsat)")).value()
                                   .toLongLong();
            for (ReminderKind k : AllReminderKinds)
                run->inWindows += counts.counts[indexOf(k)].value_or(0);

            if (detail) {
                out << "today " << today << ", windows: instalments " << w->DateAfter_Ghest << ".."
                    << w->DateBefor_Ghest << ", life " << w->DateAfter_Life << ".." << w->DateBefor_Life
                    << ", renewals " << w->DateAfter_Repeat << ".." << w->DateBefor_Repeat << ", cheques "
                    << w->DateAfter_Check << ".." << w->DateBefor_Check << ", birthdays " << w->DateAfter_Tavalod
                    << ".." << w->DateBefor_Tavalod << "\n\n";
                // Each statement on its own, and what the database does with it.
                BenchTable table;
                for (const RawStatement &s : statements) {
                    SqlQuery q(QString::fromUtf8(s.sql));
                    QVariantList values;
                    for (const auto &[isInt, text] : s.values)
                        values << (isInt ? QVariant(text.toLongLong()) : QVariant(QString::fromUtf8(text)));
                    // A count shows its number, a chart statement the rows it gives.
                    const bool isCount = s.name.startsWith(QLatin1String("count:"));
                    qint64 result = 0;
                    const Comparison one = compareRuns(
                        reps,
                        [&] {
                            SqlQuery sq(QString::fromUtf8(s.sql));
                            sq.bindAll(values);
                            result = 0;
                            if (!sq.exec())
                                return;
                            for (qint64 rows = 0; sq.next(); ++rows)
                                result = isCount ? sq.value(0).toLongLong() : rows + 1;
                        },
                        [&] { runRaw(raw, s); });
                    QStringList plan;
                    SqlQuery explain(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(s.sql));
                    explain.bindAll(values);
                    if (explain.exec())
                        while (explain.next()) {
                            const QString step = explain.value(3).toString();
                            if (step.startsWith(QLatin1String("SEARCH")) || step.startsWith(QLatin1String("SCAN")))
                                plan << step.section(QLatin1Char(' '), 0, 4);
                            if (plan.size() == 1)
                                break; // the first step is the one that decides
                        }
                    table.add({s.name, 1, QString::number(result), one.ours, one.baseline, plan.join(QString())});
                }
                table.print(out, QStringLiteral("QtSql ms"), QStringLiteral("C API ms"));

                const auto independent = independentCounts(*w);
                out << "\nindependent count:";
                for (ReminderKind k : AllReminderKinds) {
                    const qint64 ours = counts.counts[indexOf(k)].value_or(-1);
                    const bool same = ours == independent[indexOf(k)];
                    out << " " << kindName(k) << " " << ours << (same ? "" : " (independent: ")
                        << (same ? QString() : QString::number(independent[indexOf(k)]) + QLatin1Char(')'))
                        << (k == ReminderKind::CouponLack ? "" : ",");
                    good = good && same;
                }
                out << (good ? "  -- all equal\n" : "  -- DIFFERENT\n");
            }
        }
    }
    sqlite3_close(raw);
    Db::closeAll();
    return good;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    int reps = 11;
    QString today;
    bool growth = true;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--reps") && i + 1 < args.size())
            reps = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--today") && i + 1 < args.size())
            today = NormalizedJalaliDate(args.at(i + 1));
        else if (args.at(i) == QLatin1String("--no-growth"))
            growth = false;
    }
    QStringList officeArgs = args;
    officeArgs.removeAll(QStringLiteral("--no-growth"));

    BenchOffice office;
    QString error;
    if (!prepareOffice(officeArgs, &office, &error)) {
        err << "bench_dashboard: " << error << "\n";
        return 1;
    }
    describeOffice(out, office);
    OfficeRun main{QStringLiteral("office")};
    bool good = runOffice(office, today, reps, true, &main, out, err);
    out << "\nfull recount: " << QString::number(main.recountMs, 'f', 2) << " ms through the program, "
        << QString::number(main.baselineMs, 'f', 2) << " ms for the same statements through the C API: "
        << QString::number(main.recountMs / std::max(main.baselineMs, 1e-9), 'f', 2) << " times (goal 1.2)\n";

    if (growth) {
        // The same recount over a tenth and over the whole office: the windows are read through their
        // indexes, so the time follows the rows in the windows, not the size of the tables.
        // (The office above is the larger one; a tenth of the whole is generated beside it.)
        std::vector<OfficeRun> runs;
        BenchOffice tenth;
        if (!prepareOffice({args.first(), QStringLiteral("--size"), QStringLiteral("tenth")}, &tenth, &error)) {
            err << "bench_dashboard: " << error << "\n";
            return 1;
        }
        OfficeRun small{QStringLiteral("tenth")};
        good = runOffice(tenth, today, reps, false, &small, out, err) && good;
        runs.push_back(small);
        runs.push_back(main);
        out << "\ngrowth of the recount:\n";
        for (const OfficeRun &r : runs)
            out << "  " << r.label.leftJustified(6) << QString::number(r.instalments).rightJustified(9)
                << " instalment rows, " << QString::number(r.inWindows).rightJustified(7)
                << " rows in the windows: recount " << QString::number(r.recountMs, 'f', 2).rightJustified(8)
                << " ms (C API " << QString::number(r.baselineMs, 'f', 2) << " ms); the eight windowed counts "
                << QString::number(r.windowCountsMs, 'f', 2) << " ms, without their indexes "
                << QString::number(r.windowScansMs, 'f', 2) << " ms\n";
        if (runs.size() == 2 && runs[0].recountMs > 0)
            out << "  x" << QString::number(double(runs[1].instalments) / std::max<qint64>(runs[0].instalments, 1), 'f', 1)
                << " instalment rows, x"
                << QString::number(double(runs[1].inWindows) / std::max<qint64>(runs[0].inWindows, 1), 'f', 1)
                << " rows in the windows -> x" << QString::number(runs[1].recountMs / runs[0].recountMs, 'f', 1)
                << " recount time\n";
    }
    return good ? 0 : 1;
}
