// bench_commissions: the agency's commission reports over the whole history of a generated office,
// each run end to end as its form runs it (offscreen: the report button's whole work, the wait box
// with its gauge, the count behind the gauge, the rows put into the grid), beside the same work
// through the SQLite C API in the same run: the same statement stepped on a connection opened as
// the program opens its own, the same count on a second connection and thread meanwhile, the same
// year totals, texts converted once each, the same row routine and totals, the rows in the same
// order (per-payment) or summed per group (by group).
//   bench_commissions [path-to-mData] [--size full|tenth|tiny] [--reps N]
#include "commissions/commissionmodel.h"
#include "commissions/commissiontotals.h"
#include "commissions/forms/grouptotalsform.h"
#include "commissions/forms/perpaymentform.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "platform/memorylistmodel.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <atomic>
#include <numeric>
#include <sqlite3.h>
#include <thread>

using namespace Commission;

namespace {

// Binds a filter's values (dates as text, keys as integers) as the program binds them.
void bindAll(sqlite3_stmt *st, const QVariantList &values, QList<QByteArray> *keep)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else {
            keep->append(v.toString().toUtf8());
            sqlite3_bind_text(st, i + 1, keep->last().constData(), int(keep->last().size()), SQLITE_STATIC);
        }
    }
}

// The count behind the gauge: a connection and a thread of its own, stopped when the read is done.
class Count
{
public:
    Count(const QString &path, const Selection &s) : m_thread([this, path, s] { run(path, s); }) {}
    ~Count()
    {
        m_stop = true;
        m_thread.join();
    }
    qint64 value() const { return m_value; }

private:
    void run(const QString &path, const Selection &s)
    {
        QTextStream err(stderr);
        sqlite3 *db = openBaseline("bench_commissions", path, err, true);
        if (!db)
            return;
        sqlite3_progress_handler(
            db, 1000, [](void *stop) { return static_cast<std::atomic<bool> *>(stop)->load() ? 1 : 0; }, &m_stop);
        const QByteArray sql = CountRowsSql(s).toUtf8();
        sqlite3_stmt *st = nullptr;
        QList<QByteArray> keep;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            bindAll(st, SelectionFilter(s).values, &keep);
            if (sqlite3_step(st) == SQLITE_ROW)
                m_value = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_value{-1};
    std::thread m_thread;
};

// The baseline of one run: every row of the selection stepped, computed and handed to `sink`.
template <class Sink> bool baseline(sqlite3 *db, const QString &path, const Selection &s, const TaxPercent &tax,
                                    Sink &&sink, qint64 *rows)
{
    Count count(path, s);
    const SqlFilter f = SelectionFilter(s);
    const QByteArray sql = (RawRowSelect(s.viewpoint) + f.whereClause()).toUtf8();
    sqlite3_stmt *st = nullptr, *yearSt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT pay_nLifeYear, SUM(pay_Ghest_Cost) FROM tbl_pay_Aghsat WHERE idRev = ?"
                           " GROUP BY pay_nLifeYear",
                           -1, &yearSt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    QList<QByteArray> keep;
    bindAll(st, f.values, &keep);
    QHash<int, QHash<int, qint64>> years;
    QHash<QByteArray, QString> texts; // each distinct text converted once
    QHash<int, std::shared_ptr<const PolicyTexts>> policies;
    QHash<int, std::shared_ptr<const RevisionTexts>> revisions;
    const auto text = [&](int c) {
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c));
        auto found = texts.constFind(key);
        if (found == texts.constEnd())
            found = texts.insert(QByteArray(key.constData(), key.size()), QString::fromUtf8(key));
        return *found;
    };
    bool ok = true;
    *rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row row;
        RawRow &r = row.raw;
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
        r.idPay = sqlite3_column_int(st, 16);
        r.payLifeYear = sqlite3_column_int(st, 17);
        if (NeedsYearTotal(r)) {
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
        // The texts of a policy and of a revision converted once per policy and revision (columns 18
        // to 36 as the statement gives them) and shared by their rows, the dates of each payment
        // looked up.
        const int idIns = sqlite3_column_int(st, 37);
        auto policy = policies.constFind(idIns);
        if (policy == policies.cend())
            policy = policies.insert(idIns, std::make_shared<const PolicyTexts>(PolicyTexts{
                                                text(18), text(20), text(21), text(22), text(30), text(31),
                                                text(32), text(34), text(35), text(36)}));
        auto revision = revisions.constFind(r.idRev);
        if (revision == revisions.cend())
            revision = revisions.insert(r.idRev, std::make_shared<const RevisionTexts>(RevisionTexts{
                                                     text(19), text(23), text(27), text(28), text(29), text(33)}));
        r.policy = *policy;
        r.revision = *revision;
        r.payGhestNo = sqlite3_column_int(st, 24);
        r.payGhestDate = text(25);
        r.paymentDate = text(26);
        const std::optional<RowAmounts> a = ComputeRow(r, s.viewpoint, tax);
        if (!a) {
            ok = false;
            break;
        }
        row.amounts = *a;
        sink(std::move(row));
        ++*rows;
        if (*rows % 256 == 0)
            (void)count.value(); // the gauge's look at the count
    }
    ok = sqlite3_finalize(st) == SQLITE_OK && ok;
    sqlite3_finalize(yearSt);
    return ok;
}

// The per-payment rows in the statement's order, with their totals.
bool perPaymentBaseline(sqlite3 *db, const QString &path, const Selection &s, const TaxPercent &tax,
                        StatementTotals *totals, qint64 *rows)
{
    QList<Row> list;
    RunningTotals running;
    bool inRange = true;
    const bool ok = baseline(db, path, s, tax,
                             [&](Row &&row) {
                                 inRange = running.add(row.amounts) && inRange;
                                 list.append(std::move(row));
                             },
                             rows);
    // In order: the rows stay where they are, their places are put in order by the program's routine.
    const std::vector<int> order = OrderOfRows(list, Order::NonLifeThenLife);
    *totals = running.totals();
    return ok && inRange && order.size() == size_t(list.size());
}

// The sums per group.
bool byGroupBaseline(sqlite3 *db, const QString &path, const Selection &s, const TaxPercent &tax,
                     QHash<int, StatementTotals> *groups, qint64 *rows)
{
    groups->clear();
    return baseline(db, path, s, tax,
                    [&](Row &&row) {
                        StatementTotals &g = (*groups)[row.raw.idInsgr];
                        AddFourDecimals(g.payments, row.amounts.payment);
                        AddFourDecimals(g.commission, row.amounts.commission);
                        AddFourDecimals(g.pureCommission, row.amounts.pureCommission);
                        AddFourDecimals(g.withholding, row.amounts.maliatTaklifi);
                        AddFourDecimals(g.valueAdded, row.amounts.maliatAfzoode);
                        ++g.count;
                    },
                    rows);
}

template <class Form> void setWindow(Form &f, const QString &from, const QString &to)
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    BenchOffice office;
    if (!openOffice("bench_commissions", args, &office, out, err))
        return 1;
    InitGlobals();
    bool failed = false;
    const auto tax = ReadTaxPercent(&failed, Db::connection());
    if (!tax) {
        err << "bench_commissions: no tax percentages\n";
        return 1;
    }
    // The forms' default window: from "1111/11/11" to today, the office's last payment day.
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT MAX(Payment_Date) FROM tbl_Payments")).value().toString();
    Vars().TodayJalali = to;
    Selection s;
    s.viewpoint = Viewpoint::Agency;
    s.from = from;
    s.to = to;
    sqlite3 *raw = openBaseline("bench_commissions", office.path, err);
    if (!raw)
        return 1;
    bool ok = true;
    BenchTable table;

    // One case: the form's run beside the baseline's; `same` compares the payable commission the
    // form shows with the baseline's.
    const auto measure = [&](const QString &name, auto &form, auto &&runBaseline, auto &&payable) {
        setWindow(form, from, to);
        qint64 rows = 0;
        const Comparison cmp = compareRuns(
            reps, [&] { ok = form.runReport() && ok; }, [&] { ok = runBaseline(&rows) && ok; });
        const bool same = form.txt_PureCommission->text() == FormatMoney(payable().roundedRialsHalfUp());
        table.add({name, 1, QStringLiteral("%1 rows").arg(rows), cmp.ours, cmp.baseline,
                   QStringLiteral("%1 us/row%2")
                       .arg(cmp.ours * 1000 / std::max<qint64>(1, rows), 0, 'f', 2)
                       .arg(same ? QString() : QStringLiteral(", TOTALS DIFFER"))});
        ok = ok && same;
    };
    {
        Tfrm_rp_Commission_Company form;
        StatementTotals theirs;
        measure(QStringLiteral("agency per-payment report, all insurers, whole history"), form,
                [&](qint64 *rows) { return perPaymentBaseline(raw, office.path, s, *tax, &theirs, rows); },
                [&] { return theirs.pureCommission; });
    }
    {
        Tfrm_rp_Commission_Company_Chart form;
        QHash<int, StatementTotals> groups;
        measure(QStringLiteral("agency totals by group, all insurers, whole history"), form,
                [&](qint64 *rows) { return byGroupBaseline(raw, office.path, s, *tax, &groups, rows); },
                [&] {
                    Currency pure;
                    for (const StatementTotals &g : std::as_const(groups))
                        AddFourDecimals(pure, g.pureCommission);
                    return pure;
                });
    }
    sqlite3_close(raw);
    table.print(out, QStringLiteral("form ms"), QStringLiteral("C API ms"));
    out << "\nFigures are medians of " << reps
        << " runs. form: the report button of the agency's form offscreen, end to end (its wait box and gauge,\n"
           "the count behind the gauge, the grid's rows); C API: the same statement stepped on a connection opened as\n"
           "the program opens its own, the same count on a second connection meanwhile, texts converted once each,\n"
           "the same row routine, order and totals. Goal: the form within 1.5 times the C API.\n";
    Db::closeAll();
    return ok ? 0 : 1;
}
