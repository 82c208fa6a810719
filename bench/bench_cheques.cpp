// bench_cheques: the cheques of a generated office as their forms use them. The two cheque lists
// by default (the whole history, "1111/11/11" to today, latest first): the first page, 40 rows of
// it converted to text as a grid paints them; the documents of one cheque in both tables, as the
// two tabs under a list read them (their rows and their counts); the clearing of that cheque and
// its un-clearing (both tables, one transaction each); and the cheque SMS list over every payment,
// sorted by cheque number on the click (its order read once, then its first page), and as the
// cheque reminders hand it over, for a day, a week and the whole history, read to its end in its
// first order and by number. Each beside the
// very same statements through the SQLite C API in the same run, on a connection opened as the
// program opens its own. The plans of the statements are printed.
//   bench_cheques [path-to-mData] [--size full|tenth|tiny] [--reps N]
// The file is upgraded and written to (the clearing, then its undoing): give it a copy.
#include "common/database.h"
#include "common/jalali.h"
#include "finance/cheques.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "reminders/reminderselection.h"
#include "sms/smslists.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <chrono>
#include <limits>
#include <sqlite3.h>
#include <tuple>

namespace {

struct Raw
{
    QByteArray sql;
    QVariantList values;
};

sqlite3_stmt *prepare(sqlite3 *db, const Raw &r, QList<QByteArray> *keep)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, r.sql.constData(), int(r.sql.size()), &st, nullptr) != SQLITE_OK)
        return nullptr;
    int n = 0;
    for (const QVariant &v : r.values) {
        ++n;
        if (v.isNull()) {
            sqlite3_bind_null(st, n);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, n, v.toLongLong());
        } else {
            keep->append(v.toString().toUtf8());
            sqlite3_bind_text(st, n, keep->last().constData(), int(keep->last().size()), SQLITE_STATIC);
        }
    }
    return st;
}

// Up to `rows` rows (all when negative), the first `shown` converted to text; the rows read, -1 on
// an error.
qint64 readRows(sqlite3 *db, const Raw &r, qint64 rows, int shown)
{
    QList<QByteArray> keep;
    sqlite3_stmt *st = prepare(db, r, &keep);
    if (!st)
        return -1;
    qint64 n = 0;
    int rc = SQLITE_ROW;
    const int columns = sqlite3_column_count(st);
    while ((rows < 0 || n < rows) && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (n < shown)
            readCells(st, columns);
        else
            for (int c = 0; c < columns; ++c)
                sqlite3_column_value(st, c);
        ++n;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? n : -1;
}

bool run(sqlite3 *db, const Raw &r)
{
    QList<QByteArray> keep;
    sqlite3_stmt *st = prepare(db, r, &keep);
    const bool ok = st && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

bool exec(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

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

double msSince(std::chrono::steady_clock::time_point start)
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
    if (!openOffice("bench_cheques", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    out << "window " << from << " .. " << to << "\n\n";
    sqlite3 *raw = openBaseline("bench_cheques", office.path, err);
    if (!raw)
        return 1;
    bool good = true;
    BenchTable table;
    QStringList plans;
    const int shown = 40;

    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        const QString name = side == ScheduleSide::Pay ? QStringLiteral("cheques paid") : QStringLiteral("cheques received");
        SqlListModel model;
        model.setQuery(Cheques::listSelect(side), Cheques::listColumns(side));
        model.setFilter(Cheques::listFilter(side, from, to, Cheques::State::All));
        model.setGroupBy(Cheques::listGroupBy(side));
        model.setDefaultOrder(model.columnIndex(Cheques::dateField(side)), Qt::DescendingOrder);
        model.setTieBreak(Cheques::listTieBreak());
        if (!model.refresh()) {
            err << "bench_cheques: " << model.lastError().text() << "\n";
            return 1;
        }
        QVariantList pageValues;
        const QString pageSql = model.firstPageStatement(&pageValues);
        const Raw page{pageSql.toUtf8(), pageValues};
        plans << name + QStringLiteral(", first page: ") + planOf(pageSql, pageValues);
        const Comparison first = compareRuns(
            reps,
            [&] {
                good = model.refresh() && good;
                for (int r = 0; r < std::min(shown, model.rowCount()); ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        (void)model.data(model.index(r, c), Qt::DisplayRole);
            },
            [&] { good = readRows(raw, page, 256, shown) >= 0 && good; });
        table.add({name + QStringLiteral(", first page"), 1, QString::number(model.rowCount()) + QStringLiteral(" rows read"),
                   first.ours, first.baseline, QStringLiteral("x%1").arg(first.pairRatio, 0, 'f', 2)});

        // A cheque a few screens down: its documents in both tables, then its clearing and undoing.
        const int row = std::min(100, model.rowCount() - 1);
        const Cheques::Identity cheque{model.value(row, QStringLiteral("No_Fish")), model.value(row, QStringLiteral("Bank_Name")),
                                       model.value(row, QStringLiteral("Shobe_Name")),
                                       model.value(row, Cheques::dateField(side)).toString()};
        // The tabs' two lists, made once as the tabs make them; each cheque sets their filter.
        SqlListModel payments, receipts;
        QList<Raw> docs;
        for (ScheduleSide t : {ScheduleSide::Pay, ScheduleSide::Rec}) {
            SqlListModel &m = t == ScheduleSide::Pay ? payments : receipts;
            m.setQuery(Cheques::documentsSelect(t), Cheques::documentsColumns(t, side, Cheques::DocumentsView::ChequeList));
            m.setDefaultOrder(0);
            const SqlFilter f = Cheques::documentsFilter(t, cheque);
            m.setFilter(f);
            good = m.refresh() && good;
            QVariantList values;
            const QString sql = m.firstPageStatement(&values);
            docs << Raw{sql.toUtf8(), values}
                 << Raw{(QStringLiteral("SELECT COUNT(*) FROM (") + Cheques::documentsSelect(t) + f.whereClause() +
                         QStringLiteral(") AS d"))
                            .toUtf8(),
                        f.values};
            if (t == side)
                plans << name + QStringLiteral(", documents: ") + planOf(sql, values);
        }
        qint64 found = 0;
        const Comparison documents = compareRuns(
            reps,
            [&] {
                found = 0;
                for (ScheduleSide t : {ScheduleSide::Pay, ScheduleSide::Rec}) {
                    SqlListModel &m = t == ScheduleSide::Pay ? payments : receipts;
                    m.setFilter(Cheques::documentsFilter(t, cheque));
                    good = m.refresh() && good;
                    for (int r = 0; r < m.rowCount(); ++r)
                        for (int c = 0; c < m.columnCount(); ++c)
                            (void)m.data(m.index(r, c), Qt::DisplayRole);
                    found += Cheques::documentCount(t, cheque).value_or(-1);
                }
            },
            [&] {
                for (const Raw &r : std::as_const(docs))
                    good = readRows(raw, r, -1, 1000) >= 0 && good;
            });
        table.add({name + QStringLiteral(", documents of a cheque"), 1, QString::number(found) + QStringLiteral(" documents"),
                   documents.ours, documents.baseline, QStringLiteral("x%1").arg(documents.pairRatio, 0, 'f', 2)});

        QList<Raw> clearing, undoing;
        for (ScheduleSide t : {ScheduleSide::Pay, ScheduleSide::Rec}) {
            // The tabs' condition names its table: the same rows the clearing writes.
            const SqlFilter f = Cheques::documentsFilter(t, cheque);
            const QString sql = QStringLiteral("UPDATE %1 SET CheckPass_Date = ? WHERE ")
                                    .arg(t == ScheduleSide::Pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives")) +
                                f.condition;
            clearing << Raw{sql.toUtf8(), QVariantList{QStringLiteral("1499/01/01")} + f.values};
            undoing << Raw{sql.toUtf8(), QVariantList{QVariant()} + f.values};
            if (t == side)
                plans << name + QStringLiteral(", clearing: ") + planOf(sql, QVariantList{QVariant()} + f.values);
        }
        int written = 0;
        const Comparison clear = compareRuns(
            reps,
            [&] {
                const Cheques::ClearResult a = Cheques::clear(cheque, true, QStringLiteral("1499/01/01"));
                const Cheques::ClearResult b = Cheques::clear(cheque, false, QString());
                good = a.ok() && b.ok() && good;
                written = a.payments + a.receipts;
            },
            [&] {
                for (const QList<Raw> *statements : {&clearing, &undoing}) {
                    bool ok = exec(raw, "BEGIN IMMEDIATE");
                    for (const Raw &r : *statements)
                        ok = ok && run(raw, r);
                    good = exec(raw, ok ? "COMMIT" : "ROLLBACK") && ok && good;
                }
            });
        table.add({name + QStringLiteral(", clear and un-clear"), 2, QString::number(written) + QStringLiteral(" rows each"),
                   clear.ours / 2, clear.baseline / 2, QStringLiteral("x%1").arg(clear.pairRatio, 0, 'f', 2)});
    }

    // The cheque SMS list over every payment (as a list handing over "every row" opens it), sorted
    // by cheque number on the click: the order read once and the first page shown, against the
    // list's own statement read once to its end.
    {
        const SmsLists::DocumentJoins joins{documentChainFrom, PolicyNumberColumn};
        const SmsListSpec spec = SmsLists::chequePayments(joins);
        SmsListRequest request;
        request.filter = SqlFilter{QStringLiteral("1 = 1"), {}};
        request.hasRun = true;
        request.source = SmsListSource::ChequePaymentReminders;
        SqlListModel model;
        SmsLists::setUp(&model, spec, request);
        if (!model.refresh()) {
            err << "bench_cheques: " << model.lastError().text() << "\n";
            return 1;
        }
        const int byNumber = model.columnIndex(QStringLiteral("No_Fish"));
        const SmsLists::Statement st = SmsLists::statementFor(spec, request);
        const Raw whole{(st.select + st.filter.whereClause()).toUtf8(), st.filter.values};
        plans << QStringLiteral("cheque SMS list: ") + planOf(st.select + st.filter.whereClause(), st.filter.values);
        qint64 rows = 0;
        const Comparison sorted = compareRuns(
            std::max(3, reps / 2),
            [&] {
                model.sort(byNumber, Qt::AscendingOrder);
                for (int r = 0; r < std::min(shown, model.rowCount()); ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        (void)model.data(model.index(r, c), Qt::DisplayRole);
                good = model.isActive() && good;
            },
            [&] {
                rows = readRows(raw, whole, -1, 0);
                good = rows >= 0 && good;
            });
        QVariantList orderValues;
        const QString orderSql = model.orderStatement(&orderValues);
        if (!orderSql.isEmpty())
            plans << QStringLiteral("cheque SMS list, its order: ") + planOf(orderSql, orderValues);
        QVariantList firstValues;
        const QString firstSql = model.firstPageStatement(&firstValues);
        plans << QStringLiteral("cheque SMS list, first page by number: ") + planOf(firstSql, firstValues);
        // Then the pages after the first, as the clerk scrolls: each read by its rows' keys.
        QVariantList nextValues;
        const QString nextSql = model.nextPageStatement(&nextValues);
        if (!nextSql.isEmpty())
            plans << QStringLiteral("cheque SMS list, next page by number: ") + planOf(nextSql, nextValues);
        const Raw next{nextSql.toUtf8(), nextValues};
        qint64 pageRows = 0;
        const Comparison paged = compareRuns(
            std::max(3, reps / 2),
            [&] {
                if (model.canFetchMore())
                    model.fetchMore();
                good = model.isActive() && good;
            },
            [&] {
                pageRows = nextSql.isEmpty() ? 0 : readRows(raw, next, -1, 0);
                good = pageRows >= 0 && good;
            });
        table.add({QStringLiteral("cheque SMS list, sorted by number"), 1, QString::number(rows) + QStringLiteral(" rows"),
                   sorted.ours, sorted.baseline, QStringLiteral("x%1").arg(sorted.pairRatio, 0, 'f', 2)});
        table.add({QStringLiteral("cheque SMS list, a next page by number"), 1, QString::number(pageRows) + QStringLiteral(" rows"),
                   paged.ours, paged.baseline, QStringLiteral("x%1").arg(paged.pairRatio, 0, 'f', 2)});
    }

    // The cheque SMS list as the cheque reminders hand it over (their condition: the uncleared
    // cheques paid, dated in their window): a day and a week from the office's today, and the whole
    // history up to its last cheque; opened in its first order, then sorted by number, each read to
    // its end; beside its statement in that order read once.
    {
        const SmsLists::DocumentJoins joins{documentChainFrom, PolicyNumberColumn};
        const SmsListSpec spec = SmsLists::chequePayments(joins);
        const QString last =
            scalar(QStringLiteral("SELECT MAX(Payment_Date) FROM tbl_Payments")).value_or(QVariant()).toString();
        const QList<std::tuple<QString, QString, QString>> windows{
            {QStringLiteral("a day"), to, to},
            {QStringLiteral("a week"), to, JalaliAddDays(to, 6)},
            {QStringLiteral("the whole history"), from, last}};
        for (const auto &[label, after, before] : windows) {
            ReminderWindows w;
            w.DateAfter_Check = after;
            w.DateBefor_Check = before;
            SmsListRequest request;
            request.filter = ReminderSelection::of(ReminderKind::ChequePayments, w).filter;
            request.hasRun = true;
            request.source = SmsListSource::ChequePaymentReminders;
            SqlListModel model;
            SmsLists::setUp(&model, spec, request);
            const int byNumber = model.columnIndex(QStringLiteral("No_Fish"));
            for (const int column : {-1, byNumber}) {
                model.setDefaultOrder(column, Qt::AscendingOrder);
                qint64 rows = 0;
                const Comparison c = compareRuns(
                    reps,
                    [&] {
                        good = model.refresh() && good;
                        model.fetchToEnd();
                        rows = model.rowCount();
                    },
                    [&] {
                        const Raw whole{model.statement().toUtf8(), model.filter().values};
                        good = readRows(raw, whole, -1, std::numeric_limits<int>::max()) == rows && good;
                    });
                table.add({QStringLiteral("cheque SMS list, %1, %2").arg(label, column < 0 ? QStringLiteral("by date") : QStringLiteral("by number")),
                           1, QString::number(rows) + QStringLiteral(" rows"), c.ours, c.baseline,
                           QStringLiteral("x%1").arg(c.pairRatio, 0, 'f', 2)});
            }
        }
    }

    table.print(out, QStringLiteral("program ms"), QStringLiteral("C API ms"));
    out << "\nms: medians of " << reps << " runs (the SMS sort: of " << std::max(3, reps / 2)
        << "); the note is the median of each run's ratio.\n\nplans:\n";
    for (const QString &p : std::as_const(plans))
        out << "  " << p << "\n";
    sqlite3_close(raw);
    Db::closeAll();
    if (!good)
        err << "bench_cheques: a statement failed\n";
    return good ? 0 : 1;
}
