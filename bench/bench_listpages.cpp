// bench_listpages: every list of every registered form, opened on a generated office as its opener
// opens it and run as a clerk runs it (the form's own window: the whole history up to the office's
// today), then sorted by a title click and read to its end, as a clerk sees it: its grid and
// navigator attached, told of every row (fitting their columns, counting on a worker meanwhile).
// Each list twice: in its own first order, and sorted by a column no index gives (the first such
// column it shows). For each: the click (the list run in that order and its first page read), one
// later page (the page after the first), and the whole list from the click to its last row read as
// the navigator's last-row button reads it (--paged: page after page, as a clerk scrolling it);
// beside the list's statement read once, every row and column (numbers as numbers, texts made
// strings, as the list holds them), through the SQLite C API on a connection opened as the program
// opens its own.
//   bench_listpages [path-to-mData] [--size full|tenth|tiny] [--reps N] [--only TEXT] [--cap S]
//                   [--paged] [--alone]
// --only runs the lists whose name holds TEXT. --cap S stops reading a list to its end after S
// seconds (default 120) and stops its rounds: its "to end" is then the time the cap allowed, marked
// with ">". --alone measures the lists alone, their grids and navigators not told of the rows.
// --plans prints, on the error stream, each case's statement of its order and of its second page
// with their plans.
// Goals: the list read to its end within 1.5 times the statement read once (or within 5 ms more
// where the statement takes under 10 ms); a later page within a tenth of the click where the click
// read the order (no index gives it), and no dearer than the click where an index gives the order
// (the click is then its first page). The lists over a goal are named at the end.
#include "admin/settingsstore.h"
#include "app/forms/formregistration.h"
#include "common/database.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"
#include "support/officeforms.h"

#include <QApplication>
#include <QHash>
#include <QSignalBlocker>
#include <optional>
#include <tuple>
#include <chrono>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every row of the statement, every column read as the list reads it; the number of rows, -1 on
// an error.
qint64 readOnce(sqlite3 *db, const QByteArray &sql, const QVariantList &values)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return -1;
    QList<QByteArray> keep;
    bindValues(st, values, &keep);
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

// Whether the statement sorts its whole result for its ORDER BY (no index gives the order): a
// temporary B-tree for the ORDER BY that is not a subquery's own per row.
bool sortsWholeResult(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return false;
    QList<QByteArray> keep;
    bindValues(st, values, &keep);
    QHash<int, std::pair<int, QByteArray>> steps;
    while (sqlite3_step(st) == SQLITE_ROW)
        steps.insert(sqlite3_column_int(st, 0),
                     {sqlite3_column_int(st, 1), reinterpret_cast<const char *>(sqlite3_column_text(st, 3))});
    sqlite3_finalize(st);
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        if (it->second != "USE TEMP B-TREE FOR ORDER BY")
            continue;
        bool perRow = false;
        for (int parent = it->first, hops = 0; !perRow && parent != 0 && hops < steps.size(); ++hops) {
            const QByteArray &d = steps.value(parent).second;
            perRow = d.contains("SCALAR SUBQUERY") || d.contains("LIST SUBQUERY") || d.contains("CORRELATED");
            parent = steps.value(parent).first;
        }
        if (!perRow)
            return true;
    }
    return false;
}

// The plan of a statement, a line per step.
QStringList planOf(sqlite3 *db, const QString &sql, const QVariantList &values)
{
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt *st = nullptr;
    QStringList lines;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return {QString::fromUtf8(sqlite3_errmsg(db))};
    QList<QByteArray> keep;
    bindValues(st, values, &keep);
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

struct Figures
{
    qint64 rows = 0, statementRows = 0;
    double click = 0, page = -1, end = 0, once = 0;
    bool capped = false, readOnce = false, failed = false;
};

bool endOverGoal(const Figures &f)
{
    return f.capped || (f.end > 1.5 * f.once && !(f.once < 10 && f.end - f.once <= 5));
}

// A click that reads the order (no index gives it) pays for it once: a later page costs a tenth of
// it. Where an index gives the order the click is its first page, and a later page costs no more.
bool pageOverGoal(const Figures &f)
{
    return f.page >= 0 && f.page > (f.readOnce ? 0.1 : 1.0) * f.click;
}

// The list run in the order (`column` -1: its order before any click), its first page read,
// then read page by page to its end; beside its statement read once.
Figures measure(SqlListModel &m, int column, Qt::SortOrder order, sqlite3 *raw, int reps, double capMs,
                QTextStream &err, const QString &name, bool showPlans, bool paged, ListNavigator *navigator)
{
    std::vector<double> click, page, end, once;
    Figures f;
    for (int r = 0; r <= reps && !f.capped; ++r) {
        const auto ours = [&] {
            // As a title click runs it (sort() would leave a column without a title alone).
            m.setDefaultOrder(column, order);
            const auto start = Clock::now();
            m.refresh();
            const double clicked = since(start);
            f.readOnce = m.readsOrderOnce();
            if (r == 0 && showPlans) {
                QVariantList values;
                const QString next = m.nextPageStatement(&values);
                QVariantList orderValues;
                const QString order = m.orderStatement(&orderValues);
                for (const auto &[what, sql, bound] : {std::tuple{"order", order, orderValues}, std::tuple{"page 2", next, values}}) {
                    if (sql.isEmpty())
                        continue;
                    err << name << ", " << what << ": " << sql << "\n";
                    for (const QString &line : planOf(raw, sql, bound))
                        err << "    " << line << "\n";
                }
            }
            double second = -1;
            if (m.canFetchMore()) {
                const auto pageStart = Clock::now();
                m.fetchMore();
                second = since(pageStart);
            }
            if (!paged && m.canFetchMore()) {
                // The last-row button: the navigator of the list's view where it has one.
                if (navigator)
                    navigator->go(ListNavigator::Last);
                else
                    m.fetchToEnd();
            }
            while (m.canFetchMore()) {
                m.fetchMore();
                if (since(start) > capMs) {
                    f.capped = true;
                    break;
                }
            }
            const double all = since(start);
            if (m.lastError().isValid()) {
                err << name << ": " << m.lastError().text() << "\n";
                f.failed = true;
            }
            f.rows = m.rowCount();
            if (r > 0 || f.capped) {
                click.push_back(clicked);
                if (second >= 0)
                    page.push_back(second);
                end.push_back(all);
            }
        };
        const auto baseline = [&] {
            const QByteArray sql = m.statement().toUtf8();
            const auto start = Clock::now();
            f.statementRows = readOnce(raw, sql, m.filter().values);
            if (r > 0 || f.capped)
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
    f.click = median(click);
    f.page = page.empty() ? -1 : median(page);
    f.end = median(end);
    f.once = median(once);
    if (!f.capped && f.rows != f.statementRows) {
        err << name << ": " << f.rows << " rows read page by page, " << f.statementRows << " by the statement\n";
        f.failed = true;
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    BenchOffice office;
    if (!openOffice("bench_listpages", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    const double capMs = 1000.0 * intOption(args, QStringLiteral("--cap"), 120);
    const bool withViews = !args.contains(QStringLiteral("--alone"));
    const bool paged = args.contains(QStringLiteral("--paged"));
    const bool showPlans = args.contains(QStringLiteral("--plans"));
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    const QString wanted = only >= 0 && only + 1 < args.size() ? args.at(only + 1) : QString();

    // The office's today: its latest issue date, the reminder windows around it.
    OfficeForms forms;
    QString error;
    if (!forms.start(err, &error)) {
        err << "bench_listpages: " << error << "\n";
        return 1;
    }
    out << "today " << Vars().TodayJalali << "; report windows from " << EarliestReportDate << " (the whole history)\n\n";
    sqlite3 *raw = openBaseline("bench_listpages", office.path, err);
    if (!raw)
        return 1;

    const QString header = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n")
                               .arg(QStringLiteral("list and order"), -62)
                               .arg(QStringLiteral("rows"), 8)
                               .arg(QStringLiteral("click"), 9)
                               .arg(QStringLiteral("page 2"), 9)
                               .arg(QStringLiteral("page/click"), 10)
                               .arg(QStringLiteral("to end"), 10)
                               .arg(QStringLiteral("once"), 9)
                               .arg(QStringLiteral("end/once"), 8)
                               .arg(QStringLiteral("goal"));
    out << header;
    out.flush();
    bool good = true;
    QStringList over;
    int lists = 0;
    for (const OfficeForms::Entry &entry : OfficeForms::entries()) {
        std::unique_ptr<QWidget> w = forms.create(entry);
        if (!w || w->findChildren<DataGrid *>().isEmpty())
            continue;
        forms.run(w.get());
        OfficeForms::waitForRun(w.get());
        for (SqlListModel *m : OfficeForms::lists(w.get())) {
            const QString name = OfficeForms::listName(w.get(), m, entry.name());
            if (!name.contains(wanted))
                continue;
            ++lists;
            QList<std::tuple<QString, int, Qt::SortOrder>> orders;
            const int first = m->sortColumn();
            const Qt::SortOrder firstOrder = m->sortOrder();
            orders.append({first >= 0 ? QStringLiteral("first order (") + m->columns().at(first).field + u')'
                                      : QStringLiteral("first order"),
                           first, firstOrder});
            // The first column shown that no index gives the order of.
            for (int c = 0; c < m->columns().size(); ++c) {
                const ListColumn &col = m->columns().at(c);
                if (!col.visible || !col.sortable || c == first)
                    continue;
                m->setDefaultOrder(c, Qt::AscendingOrder);
                if (sortsWholeResult(raw, m->statement(), m->filter().values)) {
                    orders.append({QStringLiteral("by ") + col.field, c, Qt::AscendingOrder});
                    break;
                }
            }
            m->setDefaultOrder(first, firstOrder);
            // The list alone (its grid and navigator neither told nor counting), unless asked.
            std::optional<QSignalBlocker> quiet;
            if (!withViews)
                quiet.emplace(m);
            ListNavigator *navigator = nullptr;
            for (ListView *v : w->findChildren<ListView *>())
                if (v->model() == m)
                    navigator = v->navigator();
            for (const auto &[label, column, order] : orders) {
                const QString caseName = name + QStringLiteral(", ") + label;
                const Figures f = measure(*m, column, order, raw, reps, capMs, err, caseName, showPlans, paged, withViews ? navigator : nullptr);
                good = good && !f.failed;
                const bool endOver = endOverGoal(f), pageOver = pageOverGoal(f);
                QStringList goal;
                if (endOver)
                    goal << QStringLiteral("to end over");
                if (pageOver)
                    goal << QStringLiteral("page over");
                if (f.failed)
                    goal << QStringLiteral("FAILED");
                if (!goal.isEmpty())
                    over << caseName + QStringLiteral(": ") + goal.join(QStringLiteral(", "));
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n")
                           .arg(caseName.left(62), -62)
                           .arg(f.statementRows, 8)
                           .arg(f.click, 9, 'f', 1)
                           .arg(f.page >= 0 ? QString::number(f.page, 'f', 1) : QStringLiteral("-"), 9)
                           .arg(f.page >= 0 ? QString::number(f.page / std::max(0.001, f.click), 'f', 3)
                                            : QStringLiteral("-"),
                                10)
                           .arg((f.capped ? QStringLiteral(">") : QString()) + QString::number(f.end, 'f', 1), 10)
                           .arg(f.once, 9, 'f', 1)
                           .arg(f.end / std::max(0.001, f.once), 8, 'f', 2)
                           .arg((f.readOnce ? QStringLiteral("[once] ") : QString()) +
                                (goal.isEmpty() ? QStringLiteral("ok") : goal.join(QStringLiteral(", "))));
                out.flush();
            }
        }
    }
    out << "\n" << lists << " lists; ms, medians of " << reps << " rounds: click: the list run in the order and "
        << "its first page read;\npage 2: the page after the first; to end: from the click to the last row read "
        << (paged ? "page by page" : "as the last-row button reads it")
        << ";\nonce: the list's statement read once through the SQLite C API, every row and column;\n"
        << "[once]: the click read the order once (no index gives it). "
        << (withViews ? "The lists' grids and navigators took part.\n" : "The lists alone, their grids not told.\n")
        << "Goals: to end <= 1.5 x once (or <= once + 5 ms where once < 10 ms); page 2 <= 0.1 x click where the "
        << "click read the order, else page 2 <= click.\n";
    if (over.isEmpty())
        out << "Every list meets both goals.\n";
    else
        out << "\nOver a goal (" << over.size() << "):\n  " << over.join(QStringLiteral("\n  ")) << "\n";
    sqlite3_close(raw);
    Db::closeAll();
    if (!good)
        err << "bench_listpages: a list failed or disagreed with its statement\n";
    return good ? 0 : 1;
}
