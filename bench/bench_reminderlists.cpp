// bench_reminderlists: the nine reminder lists on a generated office, each as the list forms run it
// (the list model with the category's condition and first order): the first page, then the
// navigator's count on a worker thread with a fresh read-only connection of its own, and a full read
// of the list (what print, export and the SMS hand-over walk), each beside the same statements with
// the same values through the SQLite C API in the same run, on connections opened as the program
// opens its own (the count on a fresh one, on a thread of its own); and the list read on page by
// page to its end, as the view scrolled down reads it, beside one statement that reads every row.
// The goal is within 1.5 times the C API.
//   bench_reminderlists [path-to-mData] [--size full|tenth|tiny] [--reps N] [--today yyyy/mm/dd]
// An existing file is used as it is; otherwise the office is generated. Today defaults to the
// office's latest issue date, as the dashboard benchmark sets it, so the windows fall where its
// documents are.
#include "admin/settingsstore.h"
#include "common/database.h"
#include "common/jalali.h"
#include "platform/sqllistmodel.h"
#include "reminders/reminderlists.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>
#include <thread>

namespace {

// A statement with its values, converted before the clock runs.
struct Raw
{
    QByteArray sql;
    std::vector<QByteArray> values;
};

Raw raw(const QString &sql, const QVariantList &values)
{
    Raw r{sql.toUtf8(), {}};
    for (const QVariant &v : values)
        r.values.push_back(v.toString().toUtf8());
    return r;
}

// Steps through at most `limit` rows (all when negative), reading every column as the driver
// would; the number of rows read, -1 on an error.
qint64 step(sqlite3 *db, const Raw &s, qint64 limit)
{
    if (!db)
        return -1;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, s.sql.constData(), int(s.sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    int n = 0;
    for (const QByteArray &v : s.values)
        sqlite3_bind_text(st, ++n, v.constData(), int(v.size()), SQLITE_STATIC);
    qint64 rows = 0;
    int rc = SQLITE_ROW;
    const int cols = sqlite3_column_count(st);
    while ((limit < 0 || rows < limit) && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        readCells(st, cols);
        ++rows;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? rows : -1;
}

QString kindName(ReminderKind k)
{
    static const char *const names[] = {"payables, non-life",   "receivables, non-life", "payables, life",
                                        "receivables, life",    "renewals",              "cheques paid",
                                        "cheques received",     "birthdays",             "missing coupons"};
    return QString::fromLatin1(names[indexOf(k)]);
}

// The list without its order, as its count reads it.
QString unordered(const ReminderList &l)
{
    QString sql = l.select + l.filter.whereClause();
    if (!l.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + l.groupBy;
    return sql;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 7);
    QString today;
    if (const qsizetype i = args.indexOf(QStringLiteral("--today")); i >= 0 && i + 1 < args.size())
        today = args.at(i + 1);

    BenchOffice office;
    if (!openOffice("bench_reminderlists", args, &office, out, err))
        return 1;
    if (!IsValidJalaliDate(today))
        today = scalar(QStringLiteral("SELECT max(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    const auto days = SettingsStore::readReminderDays();
    if (!days) {
        err << "bench_reminderlists: the settings row cannot be read\n";
        return 1;
    }
    const ReminderWindows w = ComputeReminderWindows(*days, DateFromJalali(today));
    out << "today " << today << "\n\n";

    sqlite3 *db = openBaseline("bench_reminderlists", office.path, err);
    if (!db)
        return 1;
    bool good = true;
    BenchTable first, full, paged;
    for (ReminderKind k : AllReminderKinds) {
        const ReminderList l = ReminderList::of(k, w);
        SqlListModel m;
        l.applyTo(m);
        const Raw page = raw(m.statement(), l.filter.values);
        const Raw count = raw(QStringLiteral("SELECT COUNT(*) FROM (") + unordered(l) + QStringLiteral(") AS q"),
                              l.filter.values);
        qint64 rows = 0;
        const int pageRows = 256; // what the model reads first
        const Comparison open = compareRuns(
            reps,
            [&] {
                if (!m.refresh())
                    good = false;
                m.computeTotalsInBackground();
                waitUntil([&] { return m.knownRows() >= 0; });
                rows = m.knownRows();
            },
            [&] {
                if (step(db, page, pageRows) < 0)
                    good = false;
                qint64 counted = -1;
                std::thread worker([&] {
                    QTextStream quiet(stderr);
                    sqlite3 *fresh = openBaseline("bench_reminderlists", office.path, quiet, true);
                    counted = step(fresh, count, -1);
                    sqlite3_close(fresh);
                });
                worker.join();
                if (counted != 1)
                    good = false;
            });
        first.add({kindName(k), 1, QString::number(rows), open.ours, open.baseline,
                   open.ours <= 1.5 * open.baseline ? QString() : QStringLiteral("over 1.5x")});
        qint64 read = 0;
        const Comparison all = compareRuns(
            std::max(3, reps / 2),
            [&] {
                read = 0;
                if (!m.forEachRow([&](const QVariantList &) {
                        ++read;
                        return true;
                    }))
                    good = false;
            },
            [&] {
                if (step(db, page, -1) < 0)
                    good = false;
            });
        full.add({kindName(k), 1, QString::number(read), all.ours, all.baseline,
                  all.ours <= 1.5 * all.baseline ? QString() : QStringLiteral("over 1.5x")});
        if (read != rows)
            good = false;
        qint64 scrolled = 0;
        const Comparison pages = compareRuns(
            std::max(3, reps / 2),
            [&] {
                if (!m.refresh())
                    good = false;
                while (m.canFetchMore())
                    m.fetchMore();
                scrolled = m.rowCount();
            },
            [&] {
                if (step(db, page, -1) < 0)
                    good = false;
            });
        paged.add({kindName(k), 1, QString::number(scrolled), pages.ours, pages.baseline,
                   pages.ours <= 1.5 * pages.baseline ? QString() : QStringLiteral("over 1.5x")});
        if (scrolled != rows)
            good = false;
    }
    out << "First page, then the navigator's count on a fresh connection of its own\n";
    first.print(out, QStringLiteral("list model ms"), QStringLiteral("C API ms"));
    out << "\nFull read (print, export, SMS)\n";
    full.print(out, QStringLiteral("list model ms"), QStringLiteral("C API ms"));
    out << "\nRead page by page to the end (the view scrolled down)\n";
    paged.print(out, QStringLiteral("list model ms"), QStringLiteral("C API ms"));
    sqlite3_close(db);
    Db::closeAll();
    if (!good)
        err << "bench_reminderlists: a statement failed or a full read disagreed with the count\n";
    return good ? 0 : 1;
}
