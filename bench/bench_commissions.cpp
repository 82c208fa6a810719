// bench_commissions: the agency's commission reports over the whole history of a generated office,
// each run end to end as its form runs it (offscreen: the report button's whole work, the wait box
// with its gauge, the payments per day the gauge counts first, the rows put into the grid), beside
// the same work done plainly in the same run: the form's statements stepped through the SQLite C
// API on a connection opened as the program opens its own (the gauge's count of the payments per
// day first, and each new day of the rows looked up among them), and the rest in plain code of
// the benchmark's own (none of the program's routines): the texts of each policy and revision
// converted once, each row's amounts from its stored values in integers of a ten-thousandth of a
// rial, the per-payment rows put in the report's order with one sort, the totals summed, or the
// sums per group. Each case runs its form and its baseline in turn in every repetition, and gives
// medians with their spread, on the clock and in processor time, beside the load average; the
// baseline's connection is checked to be opened as the program's.
//   bench_commissions [path-to-mData] [--size full|tenth|tiny] [--reps N]
#include "commissions/commissionmodel.h"
#include "commissions/forms/grouptotalsform.h"
#include "commissions/forms/perpaymentform.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/sideconnection.h"
#include "common/textutil.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace {

// The statements of a run, as the form runs them (their text taken once, outside the clock).
struct Statements
{
    QByteArray rows, days;
    QVariantList values, window;
};

// The gauge: the window's payments of each day counted first from their index, then each new day
// of the rows (which come in the order of their payment dates) looked up among them.
class Gauge
{
public:
    Gauge(sqlite3 *db, const Statements &s)
    {
        sqlite3_stmt *st = nullptr;
        QList<QByteArray> keep;
        if (sqlite3_prepare_v2(db, s.days.constData(), -1, &st, nullptr) == SQLITE_OK) {
            bindValues(st, s.window, &keep);
            while (sqlite3_step(st) == SQLITE_ROW) {
                m_days.push_back({std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                              size_t(sqlite3_column_bytes(st, 0))),
                                  m_payments});
                m_payments += sqlite3_column_int64(st, 1);
            }
        }
        sqlite3_finalize(st);
    }
    qint64 payments() const { return m_payments; }
    void rowAt(const unsigned char *date, int bytes)
    {
        const std::string_view day(reinterpret_cast<const char *>(date), size_t(bytes));
        if (m_payments <= 0 || day == m_last)
            return;
        m_last.assign(day);
        const auto at = std::lower_bound(m_days.begin(), m_days.end(), day,
                                         [](const Day &d, std::string_view v) { return d.date < v; });
        const qint64 done = at == m_days.end() ? m_payments : at->before;
        m_percent = std::max(m_percent, int(std::min<qint64>(99, done * 100 / m_payments)));
    }
    int percent() const { return m_percent; }

private:
    struct Day
    {
        std::string date;
        qint64 before;
    };
    std::vector<Day> m_days;
    std::string m_last;
    qint64 m_payments = 0;
    int m_percent = 0;
};

// The texts of a policy and of a revision, converted once each.
struct PlainPolicy
{
    QString insNo, custFamily, custName, custCompCode, subjectName, subjectAddress, subjectNo, companyName, insGroup,
        insSubGroup;
    std::string orderKey; // the number's bytes with ASCII letters in lower case: its column's order
};
struct PlainRevision
{
    QString rev, archiveNo, issueDate, startDate, endDate, typeTitle;
};

// Ten-thousandths of a rial.
enum Amount { Pay, Surcharge, ValueAdded, ValueForCommission, Commission, Pure, Withholding, CostFirstYear,
              AssetFirstYear, CommissionYear, CommissionAsset, AmountCount };

struct PlainRow
{
    qint64 payment = 0, ghestCost = 0, surcharge = 0;
    int idInsgr = 0, method = 0, idPay = 0, ghestNo = 0;
    double visitRate = 0, issuanceRate = 0, lifePortionRate = 0;
    const PlainPolicy *policy = nullptr;
    const PlainRevision *revision = nullptr;
    const QString *ghestDate = nullptr, *paymentDate = nullptr; // into the run's converted dates
    qint64 amount[AmountCount] = {};
};
// Plain values only: a growing list of rows moves them as bytes.
static_assert(std::is_trivially_copyable_v<PlainRow>);

struct Tax
{
    long double valueAdded = 0, withholding = 0;
};

// A value rounded to a whole number, halves to the even one (the rounding mode of the processor).
qint64 roundEven(long double v, bool &ok)
{
    if (!(std::fabs(v) < 9.2e18L)) {
        ok = false;
        return 0;
    }
    return std::llrint(v);
}

__extension__ using Wide = __int128; // the product of two 64-bit amounts, exactly

// value × num / den exactly, rounded the same way.
qint64 mulDivEven(qint64 value, qint64 num, qint64 den)
{
    Wide n = static_cast<Wide>(value) * num, d = den;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Wide q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return static_cast<qint64>(q);
}

// The texts of a run's policies and revisions, by key; the rows point into them.
struct TextStore
{
    std::unordered_map<int, std::unique_ptr<PlainPolicy>> policies;
    std::unordered_map<int, std::unique_ptr<PlainRevision>> revisions;
    std::unordered_map<std::string, QString> dates;
};

// Every row of the run stepped, computed and handed to `sink`; false when a statement or an amount
// fails. With `texts`, the rows carry the policy, revision and date texts the per-payment report shows.

template <class Expect, class Sink>
bool plainRows(sqlite3 *db, const Statements &s, const Tax &tax, TextStore *texts, Expect &&expect, Sink &&sink,
               qint64 *rows)
{
    Gauge gauge(db, s);
    expect(gauge.payments());
    sqlite3_stmt *st = nullptr, *yearSt = nullptr;
    if (sqlite3_prepare_v2(db, s.rows.constData(), -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT pay_nLifeYear, SUM(pay_Ghest_Cost) FROM tbl_pay_Aghsat WHERE idRev = ?"
                           " GROUP BY pay_nLifeYear",
                           -1, &yearSt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    QList<QByteArray> keep;
    bindValues(st, s.values, &keep);
    const auto text = [st](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    };
    // The dates of the payments repeat: each converted once (the map's values stay where they are).
    const auto date = [&](int c) {
        const std::string key(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)));
        auto found = texts->dates.find(key);
        if (found == texts->dates.end())
            found = texts->dates.emplace(key, QString::fromUtf8(key.data(), qsizetype(key.size()))).first;
        return &found->second;
    };
    std::unordered_map<qint64, std::optional<qint64>> yearSums; // by revision and policy year
    const long double t = tax.withholding;
    const long double vatBase = 100.0L + tax.valueAdded;
    const long double vat = vatBase == 0 ? 0.0L : 1.0L - 100.0L / vatBase;
    bool ok = true;
    *rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        PlainRow r;
        r.payment = sqlite3_column_int64(st, 0);
        r.ghestCost = sqlite3_column_int64(st, 1);
        r.surcharge = sqlite3_column_int64(st, 2);
        const int wf = sqlite3_column_int(st, 3);
        r.idInsgr = sqlite3_column_int(st, 4);
        r.visitRate = sqlite3_column_double(st, 5);
        r.issuanceRate = sqlite3_column_double(st, 6);
        r.method = sqlite3_column_int(st, 8);
        const double costRate = sqlite3_column_double(st, 9), assetRate = sqlite3_column_double(st, 10);
        const qint64 costFirstYear = sqlite3_column_int64(st, 11), assetFirstYear = sqlite3_column_int64(st, 12);
        r.lifePortionRate = sqlite3_column_double(st, 13);
        const double vosoolRate = sqlite3_column_double(st, 14);
        const int idRev = sqlite3_column_int(st, 15);
        r.idPay = sqlite3_column_int(st, 16);
        const int lifeYear = sqlite3_column_int(st, 17);
        const bool life = r.idInsgr == 5;

        // The amounts, each a stored amount times its factor, rounded once.
        const long double w = wf, a = r.visitRate, i = r.issuanceRate;
        const qint64 p = r.payment * 10000;
        const long double base = w * (1.0L - (r.ghestCost == 0 ? 0.0L : (long double)r.surcharge / r.ghestCost) - vat);
        const long double rate = (a + i) / 100.0L;
        qint64 *out = r.amount;
        out[Pay] = p * wf;
        out[Surcharge] = r.ghestCost == 0 ? 0 : mulDivEven(r.surcharge * 10000, r.payment, r.ghestCost) * wf;
        out[ValueAdded] = roundEven(p * (w * vat), ok);
        out[ValueForCommission] = roundEven(p * base, ok);
        out[Commission] = roundEven(p * (base * rate), ok);
        out[Pure] = roundEven(p * (base * rate * (100.0L - t) / 100.0L), ok);
        out[Withholding] = roundEven(p * (base * rate * t / 100.0L), ok);
        if (life) {
            out[Pay] = p;
            out[ValueAdded] = roundEven(p * vat, ok);
            const long double R = a + i, shares = static_cast<long double>(r.lifePortionRate) + vosoolRate;
            const long double costFactor = costRate * R * shares / 1000000.0L;
            const long double assetFactor = assetRate * R * shares / 1000000.0L;
            const qint64 cost = costFirstYear * 10000, asset = assetFirstYear * 10000;
            out[CostFirstYear] = roundEven(cost * (costRate / 100.0L), ok);
            out[AssetFirstYear] = roundEven(asset * (assetRate / 100.0L), ok);
            out[CommissionYear] = roundEven(cost * costFactor, ok);
            out[CommissionAsset] = roundEven(asset * assetFactor, ok);
            if (r.method == 2 || r.method == 3) {
                const qint64 key = (qint64(idRev) << 16) | (lifeYear & 0xFFFF);
                auto found = yearSums.find(key);
                if (found == yearSums.end()) {
                    sqlite3_bind_int(yearSt, 1, idRev);
                    while (sqlite3_step(yearSt) == SQLITE_ROW)
                        yearSums.emplace((qint64(idRev) << 16) | (sqlite3_column_int(yearSt, 0) & 0xFFFF),
                                         sqlite3_column_int64(yearSt, 1));
                    sqlite3_reset(yearSt);
                    found = yearSums.emplace(key, std::nullopt).first; // no instalment in that year
                }
                const bool assetBasis = r.method == 3 && !(out[CostFirstYear] < out[AssetFirstYear]);
                const qint64 yearAmount = assetBasis ? asset : cost;
                const long double factor = assetBasis ? assetFactor : costFactor;
                const long double y = found->second ? static_cast<long double>(*found->second) : 0.0L;
                const long double spread = y > 0 ? r.payment * factor / y : 0.0L;
                out[Commission] = roundEven(yearAmount * spread, ok);
                out[Pure] = roundEven(yearAmount * (spread * (1.0L - t / 100.0L)), ok);
                out[Withholding] = roundEven(yearAmount * (spread * t / 100.0L), ok);
            }
        }
        if (!ok)
            break;
        if (texts) {
            const int idIns = sqlite3_column_int(st, 37);
            auto policy = texts->policies.find(idIns);
            if (policy == texts->policies.end()) {
                auto made = std::make_unique<PlainPolicy>(PlainPolicy{text(18), text(20), text(21), text(22), text(30),
                                                                      text(31), text(32), text(34), text(35),
                                                                      text(36), {}});
                const char *no = reinterpret_cast<const char *>(sqlite3_column_text(st, 18));
                made->orderKey.assign(no, size_t(sqlite3_column_bytes(st, 18)));
                for (char &c : made->orderKey)
                    if (c >= 'A' && c <= 'Z')
                        c = char(c - 'A' + 'a');
                policy = texts->policies.emplace(idIns, std::move(made)).first;
            }
            auto revision = texts->revisions.find(idRev);
            if (revision == texts->revisions.end())
                revision = texts->revisions
                               .emplace(idRev, std::make_unique<PlainRevision>(PlainRevision{
                                                   text(19), text(23), text(27), text(28), text(29), text(33)}))
                               .first;
            r.policy = policy->second.get();
            r.revision = revision->second.get();
            r.ghestNo = sqlite3_column_int(st, 24);
            r.ghestDate = date(25);
            r.paymentDate = date(26);
        }
        sink(std::move(r));
        ++*rows;
        gauge.rowAt(sqlite3_column_text(st, 26), sqlite3_column_bytes(st, 26));
    }
    ok = sqlite3_finalize(st) == SQLITE_OK && ok;
    sqlite3_finalize(yearSt);
    return ok;
}

Tax readTax(sqlite3 *db)
{
    Tax tax;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT Maliat_Afzoode, Maliat_Taklifi FROM tbl_Setting"
                           " WHERE idSet = (SELECT MIN(idSet) FROM tbl_Setting)",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        tax.valueAdded = sqlite3_column_double(st, 0);
        tax.withholding = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
    return tax;
}

struct Sums
{
    qint64 count = 0;
    qint64 payments = 0, commission = 0, pure = 0, withholding = 0, valueAdded = 0;
    bool add(const qint64 *a)
    {
        ++count;
        return !__builtin_add_overflow(payments, a[Pay], &payments) &&
               !__builtin_add_overflow(commission, a[Commission], &commission) &&
               !__builtin_add_overflow(pure, a[Pure], &pure) &&
               !__builtin_add_overflow(withholding, a[Withholding], &withholding) &&
               !__builtin_add_overflow(valueAdded, a[ValueAdded], &valueAdded);
    }
};

// The per-payment report: the rows in its order (non-life first, then by policy number, payment
// date and payment), and its totals. `pure` is the payable commission in ten-thousandths of a rial.
bool perPaymentBaseline(sqlite3 *db, const Statements &s, qint64 *pure, qint64 *rows)
{
    const Tax tax = readTax(db);
    TextStore texts;
    std::vector<PlainRow> list;
    Sums sums;
    bool inRange = true;
    const bool ok = plainRows(db, s, tax, &texts, [&list](qint64 most) { list.reserve(size_t(most)); },
                              [&](PlainRow &&row) {
                                  inRange = sums.add(row.amount) && inRange;
                                  list.push_back(std::move(row));
                              },
                              rows);
    // Each policy's rank by its number, then one sort of the rows' keys.
    std::vector<const PlainPolicy *> policies;
    for (const PlainRow &r : list)
        policies.push_back(r.policy);
    std::sort(policies.begin(), policies.end());
    policies.erase(std::unique(policies.begin(), policies.end()), policies.end());
    std::sort(policies.begin(), policies.end(),
              [](const PlainPolicy *a, const PlainPolicy *b) { return a->orderKey < b->orderKey; });
    std::unordered_map<const PlainPolicy *, int> rank;
    for (size_t k = 0; k < policies.size(); ++k)
        rank[policies[k]] = k > 0 && policies[k - 1]->orderKey == policies[k]->orderKey ? rank[policies[k - 1]] : int(k);
    struct Key
    {
        int life, rank;
        const QString *date;
        int idPay;
        int place;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (size_t k = 0; k < list.size(); ++k)
        keys.push_back({list[k].idInsgr == 5, rank[list[k].policy], list[k].paymentDate, list[k].idPay, int(k)});
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.life != b.life)
            return a.life < b.life;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (const int c = a.date->compare(*b.date))
            return c < 0;
        return a.idPay < b.idPay;
    });
    *pure = sums.pure;
    return ok && inRange && keys.size() == list.size();
}

// The sums per group; a life row's withholding is its commission times the rate, rounded.
bool byGroupBaseline(sqlite3 *db, const Statements &s, qint64 *pure, qint64 *rows)
{
    const Tax tax = readTax(db);
    std::unordered_map<int, Sums> groups;
    bool ok = true;
    ok = plainRows(db, s, tax, nullptr, [](qint64) {},
                   [&](PlainRow &&row) {
                       qint64 a[AmountCount];
                       std::copy(std::begin(row.amount), std::end(row.amount), a);
                       if (row.idInsgr == 5)
                           a[Withholding] = roundEven(a[Commission] * tax.withholding / 100.0L, ok);
                       ok = groups[row.idInsgr].add(a) && ok;
                   },
                   rows) &&
         ok;
    *pure = 0;
    for (const auto &[id, g] : groups)
        *pure += g.pure;
    return ok;
}

// What a connection's speed depends on, as one line: its settings and whether SQLite serialises
// every call on it with a mutex of its own.
QString connectionSettings(sqlite3 *db)
{
    QStringList out;
    for (const char *p : {"cache_size", "temp_store", "journal_mode", "synchronous", "foreign_keys", "busy_timeout",
                          "mmap_size", "locking_mode", "cache_spill", "query_only"}) {
        sqlite3_stmt *st = nullptr;
        QString v = QStringLiteral("?");
        if (sqlite3_prepare_v2(db, (QByteArray("PRAGMA ") + p).constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        out << QLatin1String(p) + u'=' + v;
    }
    out << (sqlite3_db_mutex(db) ? QStringLiteral("serialized") : QStringLiteral("no mutex"));
    return out.join(u' ');
}

template <class Form> void setWindow(Form &f, const QString &from, const QString &to)
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 7);
    BenchOffice office;
    if (!openOffice("bench_commissions", args, &office, out, err))
        return 1;
    InitGlobals();
    // The forms' default window: from "1111/11/11" to today, the office's last payment day.
    const QString from = QStringLiteral("1111/11/11");
    const QString to = scalar(QStringLiteral("SELECT MAX(Payment_Date) FROM tbl_Payments")).value().toString();
    Vars().TodayJalali = to;
    Commission::Selection s;
    s.viewpoint = Commission::Viewpoint::Agency;
    s.from = from;
    s.to = to;
    const SqlFilter filter = Commission::SelectionFilter(s);
    const Statements statements{(Commission::RawRowSelect(s.viewpoint) + filter.whereClause()).toUtf8(),
                                Commission::PaymentDaysSql().toUtf8(), filter.values, {from, to}};
    sqlite3 *raw = openBaseline("bench_commissions", office.path, err);
    if (!raw)
        return 1;
    // The baseline's connection must be the program's: the same settings, the same threading.
    const QString settings = connectionSettings(Db::handleOf(Db::connection())), own = connectionSettings(raw);
    out << "connection: " << settings << "\n\n";
    if (settings != own) {
        err << "bench_commissions: the baseline's connection is not opened as the program's: " << own << "\n";
        return 1;
    }
    bool ok = true;

    // Each case a clerk's press of the report button beside the baseline's same work; the payable
    // commission the form shows must be the baseline's. A case opens its form, runs the form and
    // the baseline once each first, not counted (the page caches and the heap as a clerk's second
    // run finds them), then interleaved: in every repetition the form and the baseline one after
    // the other, the one that goes first taking turns, so that a change of the machine's load or
    // of what the last run left in memory falls on both alike. The form is closed after its case:
    // the next case starts with neither side's rows held.
    struct Case
    {
        QString name;
        qint64 rows = 0, pure = 0;
        bool same = false;
        RunCost firstForm, firstBaseline;
        std::vector<RunCost> form_, baseline_; // each repetition's
    };
    const QString loadBefore = loadAverage();
    std::vector<double> loads;
    const auto runCase = [&](Case &c, auto &form, auto &&baseline) {
        setWindow(form, from, to);
        const auto runForm = [&] { ok = form.runReport() && ok; };
        const auto runBaseline = [&] { ok = baseline(&c.pure, &c.rows) && ok; };
        c.firstForm = measureRun(runForm);
        c.firstBaseline = measureRun(runBaseline);
        for (int r = 0; r < reps && ok; ++r) {
            loads.push_back(loadAverage().section(QLatin1Char(' '), 0, 0).toDouble());
            if (r % 2 == 0) {
                c.form_.push_back(measureRun(runForm));
                c.baseline_.push_back(measureRun(runBaseline));
            } else {
                c.baseline_.push_back(measureRun(runBaseline));
                c.form_.push_back(measureRun(runForm));
            }
        }
        // Halves away from zero, as the box shows it.
        const qint64 rials = c.pure >= 0 ? (c.pure + 5000) / 10000 : -((-c.pure + 5000) / 10000);
        c.same = form.txt_PureCommission->text() == FormatMoney(rials);
    };
    std::vector<Case> cases(2);
    cases[0].name = QStringLiteral("agency per-payment report, all insurers, whole history");
    cases[1].name = QStringLiteral("agency totals by group, all insurers, whole history");
    {
        Tfrm_rp_Commission_Company form;
        runCase(cases[0], form, [&](qint64 *pure, qint64 *rows) { return perPaymentBaseline(raw, statements, pure, rows); });
    }
    {
        Tfrm_rp_Commission_Company_Chart form;
        runCase(cases[1], form, [&](qint64 *pure, qint64 *rows) { return byGroupBaseline(raw, statements, pure, rows); });
    }
    loads.push_back(loadAverage().section(QLatin1Char(' '), 0, 0).toDouble());

    BenchTable table;
    QStringList spreads;
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case &c = cases[k];
        const bool same = c.same;
        ok = ok && same;
        // Each repetition's form against the baseline run beside it, on the clock and in processor time.
        std::vector<double> formMs, baseMs, formCpu, baseCpu, ratios, cpuRatios, formSys, baseSys, formFaults,
            baseFaults;
        for (size_t i = 0; i < std::min(c.form_.size(), c.baseline_.size()); ++i) {
            const RunCost &f = c.form_[i], &b = c.baseline_[i];
            formMs.push_back(f.wallMs);
            baseMs.push_back(b.wallMs);
            formCpu.push_back(f.cpuMs);
            baseCpu.push_back(b.cpuMs);
            formSys.push_back(f.systemMs);
            baseSys.push_back(b.systemMs);
            formFaults.push_back(double(f.faults));
            baseFaults.push_back(double(b.faults));
            ratios.push_back(b.wallMs > 0 ? f.wallMs / b.wallMs : 0);
            cpuRatios.push_back(b.cpuMs > 0 ? f.cpuMs / b.cpuMs : 0);
        }
        const Spread form = Spread::of(formMs), base = Spread::of(baseMs), ratio = Spread::of(ratios);
        table.add({c.name, 1, QStringLiteral("%1 rows").arg(c.rows), form.median, base.median,
                   QStringLiteral("%1 us/row, run by run x%2%3")
                       .arg(form.median * 1000 / std::max<qint64>(1, c.rows), 0, 'f', 2)
                       .arg(ratio.text(2))
                       .arg(same ? QString() : QStringLiteral(", TOTALS DIFFER"))});
        spreads << QStringLiteral("%1:\n  on the clock: form ms %2, C API ms %3\n  processor: form ms %4, C API ms %5, "
                                  "run by run x%6\n  of it the system's: form ms %7, C API ms %8; page faults: form %9, "
                                  "C API %10\n  first runs (not counted): form %11 ms, C API %12 ms")
                       .arg(c.name, form.text(0), base.text(0), Spread::of(formCpu).text(0), Spread::of(baseCpu).text(0),
                            Spread::of(cpuRatios).text(2), Spread::of(formSys).text(0), Spread::of(baseSys).text(0),
                            Spread::of(formFaults).text(0))
                       .arg(Spread::of(baseFaults).text(0))
                       .arg(c.firstForm.wallMs, 0, 'f', 0)
                       .arg(c.firstBaseline.wallMs, 0, 'f', 0);
    }
    sqlite3_close(raw);
    table.print(out, QStringLiteral("form ms"), QStringLiteral("C API ms"));
    out << "\n" << spreads.join(u'\n') << "\n";
    const auto [leastLoad, mostLoad] = std::minmax_element(loads.begin(), loads.end());
    out << "\nload average: " << loadBefore << " before, " << loadAverage() << " after; the one-minute figure "
        << QString::number(*leastLoad, 'f', 2) << " to " << QString::number(*mostLoad, 'f', 2)
        << " between repetitions\n";
    out << "\nFigures are medians (the least to the most) of " << reps
        << " repetitions of each case after a first run of each side, not\ncounted; every repetition runs the form "
           "and its baseline one after the other, the first taking turns,\nand the ratio run by run is each "
           "repetition's form against the baseline beside it. form: the report button of the agency's\nform offscreen, end to end (its wait box and "
           "gauge, the payments per day its gauge counts first, the\ngrid's rows); C API: the same statements stepped "
           "on a connection opened as the program opens its own,\nand plain code: the gauge's look at each new day, "
           "texts converted once each, the amounts in integers,\none sort, the totals. Goal: the form within 1.2 times "
           "on a quiet machine, 1.5 at a load of three\ntimes the cores.\n";
    Db::closeAll();
    return ok ? 0 : 1;
}
