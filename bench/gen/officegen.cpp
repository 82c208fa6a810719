// Generation of a realistic office: the plan of customers, marketers, lines and policy chains is
// drawn from seeded random streams, then written straight through the SQLite C API in one
// transaction, with the secondary indexes built once at the end.
#include "gen/officegen.h"

#include "common/counting.h"
#include "common/database.h"
#include "common/persiancollation.h"
#include "common/jalali.h"
#include "common/money.h"
#include "common/textutil.h"
#include "gen/officewords.h"
#include "policies/scheduleside.h"
#include "schema/schemabuilder.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The largest int, so that "no day" sorts after any real day. A test such as `day > p.voidDay` is
// then false for a policy that was never terminated, and no separate check is needed.
constexpr int kNoDay = std::numeric_limits<int>::max();
// Written to the date columns that hold no date. The clearing date of a settlement is the
// exception: it becomes NULL.
const QString kNoDate = QStringLiteral("0000/00/00");

// Independent streams for the parts of the office, so that asking for more policies does not
// change the customers.
enum Stream : quint64
{
    // The numbers go into the seeding of Rng, so changing or reordering them changes the office
    // that a given seed produces. A new stream takes a new number at the end.
    StreamBase = 1,
    StreamMarketers,
    StreamCustomers,
    StreamPolicies,
    StreamSettlements,
    StreamCash,
    StreamFit,
};

// Spreads neighbouring inputs over all 64 bits, so that seeds 1 and 2, or streams 1 and 2, start
// generators that have nothing visible in common. The arithmetic is unsigned and wraps by the
// rules of the language.
quint64 splitmix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Only the engine's raw output is used: the standard distributions differ between libraries, and
// the same seed must give the same office everywhere.
class Rng
{
public:
    // The stream is mixed before it meets the seed. With a plain XOR, seed 1 with stream 2 and
    // seed 2 with stream 1 would both give 3 and draw the same numbers.
    Rng(quint64 seed, quint64 stream) : m_g(splitmix(seed ^ splitmix(stream))) {}

    // A number from 0 to n - 1, each equally likely. Draws at or above the largest usable multiple
    // of n are thrown away, as a bare remainder would favour the small results: for n = 10 the
    // maximum ends in 5, so limit ends in 0 and the last few values are drawn again. For n of 1 or
    // less the answer is 0 and no draw is used up, which matters to everything drawn after it.
    qint64 below(qint64 n)
    {
        if (n <= 1)
            return 0;
        const quint64 un = quint64(n);
        const quint64 max = std::numeric_limits<quint64>::max();
        const quint64 limit = max - max % un;
        quint64 v;
        do {
            v = m_g();
        } while (v >= limit);
        return qint64(v % un);
    }
    // Both ends are included. An empty or reversed range answers lo without using a draw.
    qint64 between(qint64 lo, qint64 hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
    // The top 53 bits, as many as a double holds exactly, scaled into 0 up to but not including 1.
    // Therefore chance(0) is never true and chance(1) always is, though both still use a draw.
    double unit() { return double(m_g() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    // Equal ratios are equally likely, which suits sums of money: between 1e6 and 200e6 half of
    // the draws lie below about 14.1e6, the geometric mean. Both bounds must be above zero.
    double logUniform(double lo, double hi) { return lo * std::pow(hi / lo, unit()); }
    // The list must not be empty: below(0) answers 0, and at(0) would then be out of range.
    const QString &pick(const QStringList &l) { return l.at(below(l.size())); }
    QString digits(int n)
    {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + int(below(10)));
        return s;
    }

private:
    std::mt19937_64 m_g;
};

// Draws an index with a chance in proportion to its weight, by a binary search in the running
// totals. Weights 3 and 1 give the totals 3 and 4; a unit draw of 0.8 becomes 3.2 and picks index
// 1. An entry of weight zero adds nothing to the total and is passed over, yet it keeps its place,
// so indexes still match the caller's own list.
class Weighted
{
public:
    void add(double w)
    {
        m_total += std::max(0.0, w);
        m_cum.push_back(m_total);
    }
    int pick(Rng &r) const
    {
        const double x = r.unit() * m_total;
        const auto it = std::upper_bound(m_cum.begin(), m_cum.end(), x);
        // Holds the index inside the table when the weights are all zero; the last entry then
        // answers. With no entries at all the result is -1, so callers pick from a filled table.
        return int(std::min<std::ptrdiff_t>(it - m_cum.begin(), std::ptrdiff_t(m_cum.size()) - 1));
    }
    int size() const { return int(m_cum.size()); }

private:
    std::vector<double> m_cum;
    double m_total = 0;
};

// Jalali texts of a range of days, addressed by Julian day number.
class Calendar
{
public:
    // Converts the whole range once, both ways, since the generator asks for the same dates over
    // and over. Both first and last belong to the range.
    Calendar(int first, int last) : m_first(first)
    {
        m_text.reserve(size_t(last - first + 1));
        for (int jd = first; jd <= last; ++jd) {
            const QString t = JalaliFromDate(QDate::fromJulianDay(jd));
            m_text.push_back(t);
            m_index.insert(t, jd);
        }
    }
    int first() const { return m_first; }
    int last() const { return m_first + int(m_text.size()) - 1; }
    // A day outside the range is shown as the nearest end of it, not converted. The range given to
    // the constructor must therefore cover the days that are to be written.
    const QString &text(int jd) const { return m_text[size_t(std::clamp(jd, m_first, last()) - m_first)]; }
    // The inverse of text(). Dates outside the range are converted one by one, and a text that is
    // not a date answers kNoDay.
    int day(const QString &t) const
    {
        const auto it = m_index.constFind(t);
        if (it != m_index.constEnd())
            return it.value();
        const QDate d = DateFromJalali(t);
        return d.isValid() ? int(d.toJulianDay()) : kNoDay;
    }
    // Reads the two digits at position 8 of yyyy/mm/dd, so it relies on months and days being
    // padded to two digits.
    int dayOfMonth(int jd) const { return text(jd).mid(8, 2).toInt(); }

private:
    int m_first;
    std::vector<QString> m_text;
    QHash<QString, int> m_index;
};

// The date `months` Jalali months after `date`, the day clamped to the month. The stepping routine
// reads 7 as a year, so seven months go as six and one.
QString plusMonths(const QString &date, int months)
{
    QString shown = date, anchor = date;
    // Policies of group 8 run from 1 to 12 months, so a 7 does occur here. Zero or a negative
    // number of months passes both branches and returns the date unchanged.
    if (months == 7) {
        AddJalaliMonths(shown, anchor, 6);
        AddJalaliMonths(shown, anchor, 1);
    } else if (months > 0) {
        AddJalaliMonths(shown, anchor, months);
    }
    return shown;
}

// The nearest multiple of unit, but at least one unit: with unit 1000, 1499 gives 1000, 1500 gives
// 2000 and 300 gives 1000. Amounts rounded here are therefore never zero or negative, whatever
// came in.
qint64 roundTo(double v, qint64 unit)
{
    const qint64 x = qint64(std::llround(v / double(unit))) * unit;
    return std::max(x, unit);
}

// A prepared statement that binds by position and reports the first failure.
class Stmt
{
public:
    // A statement that cannot be prepared leaves m_s null and its message in m_error. The callers
    // test ok() on all their statements before they bind the first row.
    Stmt(sqlite3 *db, const char *sql, QString *error) : m_db(db), m_error(error)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr) != SQLITE_OK) {
            fail(sql);
            m_s = nullptr;
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case. The
    // statements must be gone before the connection is closed, which holds because each is local
    // to a method of Generator.
    ~Stmt() { sqlite3_finalize(m_s); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    bool ok() const { return m_s != nullptr; }
    // Binds the next position, counting from 1 as SQLite does. The order of a chain of calls must
    // therefore follow the order of the question marks in the SQL; a value left out shifts all
    // that follow it.
    Stmt &i(qint64 v)
    {
        sqlite3_bind_int64(m_s, ++m_n, v);
        return *this;
    }
    Stmt &d(double v)
    {
        sqlite3_bind_double(m_s, ++m_n, v);
        return *this;
    }
    // The UTF-8 bytes die when this method returns, so SQLITE_TRANSIENT tells SQLite to take its
    // own copy. A null QString is stored as empty text; a NULL column needs null().
    Stmt &t(const QString &v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_s, ++m_n, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt &null()
    {
        sqlite3_bind_null(m_s, ++m_n);
        return *this;
    }
    // Writes one row and makes the statement ready for the next. The position goes back to zero
    // first, on every path, so the next chain starts at 1 again. Clearing the bindings keeps a
    // value of this row from leaking into a later one.
    bool run()
    {
        m_n = 0;
        if (!m_s)
            return false;
        // The result of the step is kept, because reset has to run after a failure too before the
        // statement can be used again.
        const int rc = sqlite3_step(m_s);
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            fail(sqlite3_sql(m_s));
            return false;
        }
        return true;
    }

private:
    // Keeps the first message. Later failures are often consequences of it and would hide the
    // cause.
    void fail(const char *sql)
    {
        if (m_error && m_error->isEmpty())
            *m_error = QString::fromUtf8(sqlite3_errmsg(m_db)) + QStringLiteral(" [") +
                       QString::fromUtf8(sql).simplified().left(100) + QLatin1Char(']');
    }

    sqlite3 *m_db;
    QString *m_error;
    sqlite3_stmt *m_s = nullptr;
    int m_n = 0;
};

// Runs one or more statements separated by semicolons and stops at the first that fails. Unlike
// Stmt it overwrites what is in error. The message is allocated by SQLite and has to go back
// through sqlite3_free.
bool execAll(sqlite3 *db, const QString &sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(msg ? msg : "failed") + QStringLiteral(" [") + sql.left(100) +
                     QLatin1Char(']');
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The plan
// ---------------------------------------------------------------------------------------------

struct Insurer
{
    // Part of the policy numbers, and of the key under which their serials are counted, so it has
    // to differ between insurers.
    QString branchCode;
    double weight = 1;
};

// A line of insurance sold by one insurer. Here `insurer` is an index into m_insurers, while `id`
// is the database key, one more than the line's own index in m_lines.
struct Line
{
    qint64 id = 0;
    int insurer = 0;
    int group = 0;
    bool life = false;
    bool primary = false;
};

// What the later steps still need of a customer. `marketer`, `bank` and `branch` are indexes
// counted from zero; the marketer's key in the database is the index plus one.
struct Customer
{
    QString family, name;
    int marketer = 0;
    int bank = 0;
    int branch = 0;
    qint64 account = 0;
    // The number of the next cheque. It goes up each time customerCheque draws one.
    qint64 chequeSerial = 0;
    bool legal = false;
};

// The terms of payment of one revision, used for both the payable and the receivable side. For
// non-life terms premium = prepay + count * ghestCost holds exactly, with the surcharge outside
// that sum; code that changes one of the three has to restore it. For life terms prepay and
// ghestCost are both the first instalment, and premium is the total over all the years.
struct Terms
{
    qint64 premium = 0, surcharge = 0, ghestCost = 0, prepay = 0;
    int count = 0;
    int type = 1;
    QString dueDate = kNoDate;
};

// The policy itself (number 0) or an endorsement to it (1, 2). Days are Julian day numbers. The id
// stays 0 until writePolicies has put all revisions in the order of issue.
struct Revision
{
    int kind = 0; // 0 base, 1 increasing, 2 decreasing
    int number = 0;
    int issue = 0;
    int start = 0;
    Terms terms;
    QString archiveNo;
    qint64 id = 0;
};

// One policy with its revisions. The first revision is the policy as issued, so revs must not be
// empty when issue() is called. Customer, marketer and line are indexes; id and insNo are given
// after all policies are sorted.
struct Policy
{
    int customer = 0;
    int marketer = 0;
    int line = 0;
    int group = 0;
    bool life = false;
    int end = 0;
    QString subjectName, subjectNo, subjectAddress;
    bool coponLack = false;
    bool dontRepeat = false;
    int voidState = 0;
    // Stays kNoDay for a policy that was not terminated, which lets every date of it pass the
    // comparisons with voidDay.
    int voidDay = kNoDay;
    QString voidReason;
    qint64 returnValue = 0;
    // Life terms.
    int years = 0;
    int lifeKind = 0;
    double rate = 0;
    qint64 firstYear = 0;
    qint64 asset = 0;
    std::vector<Revision> revs;
    qint64 id = 0;
    QString insNo;

    int issue() const { return revs.front().issue; }
};

// One instalment as both schedules show it. Number 0 is the prepayment of a non-life revision;
// life instalments start at 1 and carry the year of the policy, which is 0 elsewhere.
struct ScheduleRow
{
    int number = 0;
    QString date;
    int day = 0;
    qint64 cost = 0;
    qint64 surcharge = 0;
    int lifeYear = 0;
};

// A payment or receipt before it is written; texts are kept as indexes and numbers until then.
struct Settlement
{
    qint64 ghest = 0;
    qint64 amount = 0;
    qint64 discount = 0;
    qint64 number = 0;  // cheque, slip or tracking number; 0 none
    qint64 voucher = 0; // 0 none, -1 the office's next receipt number
    qint64 account = 0; // 0 none
    int date = 0;
    int pass = kNoDay; // clearing day; kNoDay while not cleared
    int entry = 0;     // the day the row was entered, which orders the keys
    // Breaks ties between rows entered on the same day. Since no two rows of a list share a
    // number, the sort has one possible result.
    quint32 seq = 0;
    qint8 kind = 3;
    // An index into the word list, -1 for none. Banks and notes are kept in 8 bits, so those lists
    // can have no more than 128 entries.
    qint8 bank = -1;
    qint16 branch = -1;
    qint8 note = -1;
};

// A cheque's identity: the four texts that tie its rows together.
struct Cheque
{
    // Number 0 means no cheque. writeSchedules relies on that to see which receivable rows were
    // covered by a cheque it may pass on.
    qint64 number = 0;
    qint64 account = 0;
    int bank = 0;
    int branch = 0;
    int date = 0;
    int pass = kNoDay;
};

struct BankAccount
{
    int bank = 0;
    int branch = 0;
    qint64 account = 0;
    qint64 nextSerial = 0;
};

// These numbers are also what the type columns of payments, receipts and cash documents store.
constexpr int kKindCheque = 1;
constexpr int kKindSlip = 2;
constexpr int kKindCash = 3;

// Plans the office in memory and then writes it. Customers, marketers and lines are written as
// they are drawn, and kept as indexes for the policies. The policies are planned in full, sorted
// and fitted to the wanted number of rows before the first is written. Writing the schedules
// collects payments and receipts in two lists, which are sorted by day of entry and written last
// but one, before the cash documents. Each method answers false at the first failure, with the
// reason in m_error.
class Generator
{
public:
    Generator(sqlite3 *db, const OfficeSize &size, QString *error)
        : m_db(db), m_size(size), m_error(error), m_w(officeWords())
    {
        // An empty today means the real date, and the result then depends on the day of the run. A
        // given text has been checked by generateOffice, so the conversion here succeeds.
        const QString today = size.today.isEmpty() ? JalaliToday() : NormalizedJalaliDate(size.today);
        m_today = int(DateFromJalali(today).toJulianDay());
        // Reaches well past the dates in use: issues go back four years, and a life policy issued
        // today can run for thirty. The spare years matter, since text() repeats its last day
        // beyond the end and the search for the 1st or 16th in settlePayable would then not stop.
        m_cal = std::make_unique<Calendar>(m_today - 6 * 366, m_today + 48 * 366);
    }

    // The order is binding. Policies need the lines and the weights of marketers and customers;
    // fitting has to change the terms before writePolicies stores them; writePolicies gives the
    // revision keys that the schedules refer to; and the settlements exist once the schedules have
    // been written.
    bool run()
    {
        return fillBase() && fillMarketers() && fillCustomers() && planPolicies() && fitInstalmentRows() &&
               writePolicies() &&
               writeSchedules() && writeSettlements() && writeCashDocuments();
    }

private:
    // -- base data -----------------------------------------------------------------------------

    bool fillBase()
    {
        Rng r(m_size.seed, StreamBase);
        Stmt company(m_db,
                     "INSERT INTO tbl_Company (idCom, Company_Name, Branch_Code, Adress, Tel1, Tel2, "
                     "Ceo_Name, Ceo_Tel, Agent_Name, Agent_Tel, isMain) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                     m_error);
        Stmt line(m_db,
                  "INSERT INTO tbl_Ins_SubGroup (idInSbGr, idCom, idInsgr, Ins_SubGroup, isLifeIns, "
                  "Issuance_Rate, Visit_Rate, Method, Cost_FirstYear_Rate, Asset_FirstYear_Rate) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?)",
                  m_error);
        Stmt lifeRate(m_db,
                      "INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate) "
                      "VALUES (?,?,?,?)",
                      m_error);
        Stmt cash(m_db, "INSERT INTO tbl_Cash (idCash, Cash_Name, Cash_Note) VALUES (?,?,?)", m_error);
        Stmt account(m_db,
                     "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, Acc_Code, Acc_Title, Acc_Note) "
                     "VALUES ('00', 0, ?, ?, ?)",
                     m_error);
        if (!company.ok() || !line.ok() || !lifeRate.ok() || !cash.ok() || !account.ok())
            return false;

        // Agency commission rates per group: issuance, marketing.
        static const double rates[10][2] = {{0, 0},   {2, 3},   {8, 7}, {10, 10}, {6, 4},
                                            {15, 10}, {10, 10}, {5, 3}, {15, 10}, {8, 7}};
        for (int c = 0; c < m_size.insurers; ++c) {
            Insurer ins;
            ins.branchCode = QString::number(2000 + 137 * (c + 1));
            // The shares fall as 1, 1/2, 1/3 and so on. With three insurers the first gets 6/11 of
            // the weight, about 55 in 100, the others about 27 and 18.
            ins.weight = 1.0 / (c + 1);
            // Past the end of the name list the names start again with a number behind them: with
            // a list of 8 names, the ninth insurer would be the first name followed by 2.
            const QString name = c < m_w.insurers.size()
                                     ? m_w.insurers.at(c)
                                     : m_w.insurers.at(c % m_w.insurers.size()) + QLatin1Char(' ') +
                                           QString::number(c / m_w.insurers.size() + 1);
            const QString city = r.pick(m_w.cities);
            if (!company.i(c + 1)
                     .t(name)
                     .t(ins.branchCode)
                     .t(address(r, city))
                     .t(phone(r))
                     .t(r.chance(0.6) ? QStringLiteral("09") + r.digits(9) : QString())
                     .t(r.pick(m_w.maleNames) + QLatin1Char(' ') + r.pick(m_w.families))
                     .t(phone(r))
                     .t(r.pick(r.chance(0.6) ? m_w.maleNames : m_w.femaleNames) + QLatin1Char(' ') +
                        r.pick(m_w.families))
                     .t(phone(r))
                     .i(c < 2 ? 1 : 0)
                     .run())
                return false;
            m_insurers.push_back(ins);
            for (int g = 1; g <= 9; ++g) {
                const QStringList &titles = m_w.lineTitles.at(g);
                for (int k = 0; k < titles.size(); ++k) {
                    // The first title of a group is taken for every insurer, the others by chance.
                    // planPolicies can then find a line for a group whatever the seed was.
                    if (k > 0 && !r.chance(0.55))
                        continue;
                    Line l;
                    // Equals the index in m_lines plus one, as the line is added to the list after
                    // its rows have gone in.
                    l.id = qint64(m_lines.size()) + 1;
                    l.insurer = c;
                    l.group = g;
                    l.life = g == 5;
                    l.primary = k == 0;
                    // Between -1 and 1 in steps of a half. What is added to the issuance rate is
                    // taken off the marketing rate, so their sum stays the same: 8 and 7 become
                    // 8.5 and 6.5.
                    const double noise = double(r.between(-2, 2)) * 0.5;
                    // The first life line takes method 1, 2 or 3 in turn by insurer, so three
                    // insurers are enough to have all of them. Other life lines have 1, the rest
                    // 0. The first-year cost rate is filled from method 2 upwards, the asset rate
                    // for method 3.
                    const int method = l.life ? (k == 0 ? 1 + c % 3 : 1) : 0;
                    if (!line.i(l.id)
                             .i(c + 1)
                             .i(g)
                             .t(titles.at(k))
                             .i(l.life ? 1 : 0)
                             .d(std::max(0.5, rates[g][0] + noise))
                             .d(std::max(0.5, rates[g][1] - noise))
                             .i(method)
                             .d(method >= 2 ? double(r.between(20, 30)) : 0.0)
                             .d(method == 3 ? double(r.between(5, 15)) / 10.0 : 0.0)
                             .run())
                        return false;
                    if (l.life) {
                        static const double portion[] = {40, 25, 15, 10, 5};
                        // Thirty years, because that is the longest term planLife draws; a longer
                        // term there would need more rows here.
                        for (int y = 1; y <= 30; ++y) {
                            if (!lifeRate.i(l.id)
                                     .i(y)
                                     .d(y <= 5 ? portion[y - 1] : 1.0)
                                     .d(y <= 5 ? 3.0 : 2.0)
                                     .run())
                                return false;
                        }
                    }
                    m_lines.push_back(l);
                }
            }
        }
        for (int k = 0; k < m_w.cashBoxes.size(); ++k) {
            if (!cash.i(k + 1).t(m_w.cashBoxes.at(k)).t(QString()).run())
                return false;
        }
        for (const auto &[code, title] : m_w.otherAccounts) {
            if (!account.t(code).t(title).t(QString()).run())
                return false;
            // The database chooses the keys of the accounts, so they are read back. The list runs
            // parallel to m_w.otherAccounts, which lets one index give both the key and the title
            // of an account.
            m_otherAccounts.push_back(sqlite3_last_insert_rowid(m_db));
        }
        // The office's own bank accounts: its cheques to the insurers and the slips it receives.
        for (int k = 0; k < 2; ++k) {
            // settlePayable chooses between the accounts by insurer % 2 and the receipts use the
            // first, so there must be two of them.
            BankAccount a;
            a.bank = int(r.below(m_w.banks.size()));
            a.branch = int(r.below(m_w.branches.size()));
            a.account = r.between(1000000000LL, 9999999999LL);
            // Each cheque book numbers its own range, so that no two cheques of the office share a
            // number, bank, branch and date.
            a.nextSerial = qint64(k + 1) * 100000000 + r.between(100000, 400000);
            m_agency.push_back(a);
        }
        return true;
    }

    // -- marketers -----------------------------------------------------------------------------

    bool fillMarketers()
    {
        // Draws come from a stream of their own, in the order of the code below. Adding, removing
        // or moving a draw changes everything that this method draws afterwards for the same seed.
        Rng r(m_size.seed, StreamMarketers);
        Stmt vis(m_db,
                 "INSERT INTO tbl_Visitors (idVs, VisitorCode, Visitor_Sex, Visitor_Name, Visitor_Family, "
                 "Visitor_MeliCode, Visitor_BD, Visitor_Mobile_1, Visitor_Mobile_2, Visitor_Work_Address, "
                 "Visitor_Work_Tel, Visitor_Work_Fax, Visitor_Home_Address, Visitor_Home_Tel, "
                 "Visitor_FatherName, Visitor_CardNo, Visitor_Card_Sodoor, Visitor_Marreid, Visitor_Type, "
                 "Visitor_Email, Visitor_Note, Visitor_Shortage, Visitor_Job) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 m_error);
        Stmt bank(m_db,
                  "INSERT INTO tbl_VisAccounts (idVs, Account_Bank_Name, Account_No, Account_CardNo, "
                  "Account_Shaba) VALUES (?,?,?,?,?)",
                  m_error);
        Stmt account(m_db,
                     "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idVs, Acc_Code, Acc_Title, Acc_Note) "
                     "VALUES ('01', ?, ?, ?, ?, '-')",
                     m_error);
        Stmt share(m_db, "INSERT INTO tbl_VisRate (idVs, idInSbGr, Visitor_Rate) VALUES (?,?,?)", m_error);
        if (!vis.ok() || !bank.ok() || !account.ok() || !share.ok())
            return false;
        const int ty = todayYear();
        for (int v = 0; v < m_size.marketers; ++v) {
            // Keys are the index plus one. writePolicies depends on this when it turns the
            // marketer of a policy into a key, and the customers follow the same rule.
            const qint64 id = v + 1;
            const bool female = r.chance(0.25);
            const QString name = r.pick(female ? m_w.femaleNames : m_w.maleNames);
            const QString family = r.pick(m_w.families);
            const int code = 100 + v + 1;
            const QString city = r.pick(m_w.cities);
            const double kindDraw = r.unit();
            // In a chain of calls the arguments are evaluated link by link, from C++17 on, so the
            // draws happen in the order of the columns. Moving a column in this chain changes the
            // office as well as the SQL.
            if (!vis.i(id)
                     .i(code)
                     .t(female ? m_w.missis : m_w.mister)
                     .t(name)
                     .t(family)
                     .t(uniqueMeliCode(r))
                     .t(r.chance(0.9) ? randomDate(r, ty - 60, ty - 20) : kNoDate)
                     .t(uniqueMobile(r))
                     .t(r.chance(0.2) ? uniqueMobile(r) : QString())
                     .t(r.chance(0.5) ? address(r, city) : QString())
                     .t(r.chance(0.5) ? phone(r) : QString())
                     .t(QString())
                     .t(r.chance(0.7) ? address(r, city) : QString())
                     .t(r.chance(0.6) ? phone(r) : QString())
                     .t(r.chance(0.7) ? r.pick(m_w.maleNames) : QString())
                     .t(r.chance(0.6) ? QString::number(r.between(1, 999999)) : QString())
                     .t(r.chance(0.6) ? city : QString())
                     .t(r.chance(0.5) ? m_w.married : (r.chance(0.5) ? m_w.single : m_w.unknownMarriage))
                     .i(kindDraw < 0.85 ? 0 : (kindDraw < 0.97 ? 1 : 2))
                     .t(r.chance(0.15) ? QStringLiteral("visitor%1@example.com").arg(code) : QString())
                     .t(r.chance(0.05) ? r.pick(m_w.policyNotes) : QString())
                     .i(r.chance(0.05) ? 1 : 0)
                     .t(r.chance(0.3) ? r.pick(m_w.jobs) : QString())
                     .run())
                return false;
            // One marketer in ten has no bank account; of the others three in four have one and
            // the rest two.
            const int nAccounts = r.chance(0.1) ? 0 : (r.chance(0.75) ? 1 : 2);
            for (int k = 0; k < nAccounts; ++k) {
                const QString card =
                    r.digits(4) + u'-' + r.digits(4) + u'-' + r.digits(4) + u'-' + r.digits(4);
                if (!bank.i(id)
                         .t(r.pick(m_w.banks))
                         .t(r.digits(10))
                         .t(card)
                         .t(QStringLiteral("IR") + r.digits(24))
                         .run())
                    return false;
            }
            if (!account.i(id)
                     .i(id)
                     .t(QString::number(code))
                     .t(m_w.marketerAccountPrefix + family + QStringLiteral(" - ") + name)
                     .run())
                return false;
            m_marketerAccounts.push_back(sqlite3_last_insert_rowid(m_db));
            // A marketer's share of the commission lies around one base value: with base 50 the
            // lines get 45, 50 or 55, and about one line in ten gets 0. A row is written for every
            // line, zero or not.
            const int base = int(r.between(3, 7)) * 10;
            for (const Line &l : m_lines) {
                const double rate = r.chance(0.1) ? 0.0 : double(base + r.between(-1, 1) * 5);
                if (!share.i(id).i(l.id).d(rate).run())
                    return false;
            }
            // A few marketers bring most customers; some joined lately and bring few.
            m_marketerPick.add(r.chance(0.08) ? 0.05 : 1.0 / std::pow(double(v + 3), 0.9));
        }
        return true;
    }

    // -- customers -----------------------------------------------------------------------------

    bool fillCustomers()
    {
        Rng r(m_size.seed, StreamCustomers);
        Stmt cust(m_db,
                  "INSERT INTO tbl_Customer (idCust, Cust_LegalType, Cust_Sex, Cust_Name, Cust_Family, "
                  "Cust_MeliCode, Cust_BD, Cust_Mobile_1, Cust_Mobile_2, Cust_Work_Address, Cust_Work_Tel, "
                  "Cust_Work_Fax, Cust_Home_Address, Cust_Home_Tel, Cust_Job, Cust_FatherName, Cust_CardNo, "
                  "Cust_Card_Sodoor, Cust_Marreid, Cust_Email, Cust_Note, Cust_Shortage, Cust_Credit, "
                  "Cust_Type, Cust_CompCode, Cust_Archive_No, Cust_Finance_Code) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                  m_error);
        Stmt account(
            m_db,
            "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust, Acc_Code, Acc_Title, Acc_Note) "
            "VALUES ('02', ?, ?, ?, ?, '-')",
            m_error);
        if (!cust.ok() || !account.ok())
            return false;
        const int ty = todayYear();
        for (int c = 0; c < m_size.customers; ++c) {
            const qint64 id = c + 1;
            Customer cu;
            cu.legal = r.chance(0.08);
            const bool female = !cu.legal && r.chance(0.35);
            const QString city = r.pick(m_w.cities);
            QString meli, bd, job, father, cardNo, sodoor, marriage, finance;
            if (cu.legal) {
                // A company's name is kept in the family field, which the later texts use on their
                // own; the name field then holds a contact person or stays empty.
                QString family = m_w.companyPrefix + QLatin1Char(' ') + r.pick(m_w.companyStems) +
                                 QLatin1Char(' ') + r.pick(m_w.companyFields);
                const QString suffix = r.pick(m_w.companySuffixes);
                if (!suffix.isEmpty())
                    family += QLatin1Char(' ') + suffix;
                cu.family = family;
                cu.name = r.chance(0.8) ? r.pick(m_w.maleNames) + QLatin1Char(' ') + r.pick(m_w.families)
                                        : QString();
                meli = r.chance(0.9) ? uniqueLegalId(r) : QString();
                bd = r.chance(0.7) ? randomDate(r, 1340, ty - 1) : kNoDate;
                job = r.pick(m_w.companyFields);
                marriage = m_w.unknownMarriage;
                finance = r.chance(0.6) ? r.digits(14) : QString();
            } else {
                cu.name = r.pick(female ? m_w.femaleNames : m_w.maleNames);
                cu.family = r.pick(m_w.families);
                meli = r.chance(0.95) ? uniqueMeliCode(r) : QString();
                bd = r.chance(0.92) ? randomDate(r, ty - 75, ty - 18) : kNoDate;
                job = r.chance(0.7) ? r.pick(m_w.jobs) : QString();
                father = r.chance(0.6) ? r.pick(m_w.maleNames) : QString();
                // For those born in 1368 or later the national code, if there is one, also serves
                // as card number. Comparing texts works because yyyy/mm/dd sorts by time: "1368"
                // is a prefix of "1368/01/01" and so comes before it, and a missing date starts
                // with 0000 and falls below.
                cardNo = r.chance(0.6) ? (bd > QStringLiteral("1368") && !meli.isEmpty()
                                              ? meli
                                              : QString::number(r.between(1, 999999)))
                                       : QString();
                sodoor = r.chance(0.6) ? r.pick(m_w.cities) : QString();
                const double m = r.unit();
                marriage = m < 0.4 ? m_w.unknownMarriage : (m < 0.55 ? m_w.single : m_w.married);
            }
            // Drawn before the row is bound and used once in it: 80 in 100 have no known standing,
            // 15 are good payers and 5 bad ones.
            const double standing = r.unit();
            if (!cust.i(id)
                     .t(cu.legal ? m_w.legal : m_w.natural)
                     .t(female ? m_w.missis : m_w.mister)
                     .t(cu.name)
                     .t(cu.family)
                     .t(meli)
                     .t(bd)
                     .t(r.chance(0.93) ? uniqueMobile(r) : QString())
                     .t(r.chance(0.2) ? uniqueMobile(r) : QString())
                     .t(r.chance(cu.legal ? 0.9 : 0.5) ? address(r, city) : QString())
                     .t(r.chance(cu.legal ? 0.9 : 0.4) ? phone(r) : QString())
                     .t(cu.legal && r.chance(0.5) ? phone(r) : QString())
                     .t(!cu.legal && r.chance(0.6) ? address(r, city) : QString())
                     .t(!cu.legal && r.chance(0.5) ? phone(r) : QString())
                     .t(job)
                     .t(father)
                     .t(cardNo)
                     .t(sodoor)
                     .t(marriage)
                     .t(r.chance(0.12) ? QStringLiteral("customer%1@example.com").arg(id) : QString())
                     .t(r.chance(0.03) ? r.pick(m_w.policyNotes) : QString())
                     .i(r.chance(0.05) ? 1 : 0)
                     .i(0)
                     .t(standing < 0.8 ? m_w.unknownStanding
                                       : (standing < 0.95 ? m_w.goodPayer : m_w.badPayer))
                     .t(r.chance(0.4) ? QString::number(10000 + id) : QString())
                     .t(r.chance(0.3) ? QStringLiteral("B-%1").arg(id) : QString())
                     .t(finance)
                     .run())
                return false;
            if (!account.i(id)
                     .i(id)
                     .t(QString::number(id))
                     .t(m_w.customerAccountPrefix + cu.family + QStringLiteral(" - ") + cu.name)
                     .run())
                return false;
            m_customerAccounts.push_back(sqlite3_last_insert_rowid(m_db));
            cu.marketer = m_marketerPick.pick(r);
            cu.bank = int(r.below(m_w.banks.size()));
            cu.branch = int(r.below(m_w.branches.size()));
            cu.account = r.between(100000000LL, 99999999999LL);
            // Each customer has a block of a million cheque numbers and starts at most 800,000
            // into it, which leaves at least 200,000 leaves before the next customer's block
            // begins. The 64-bit multiplication is needed, as the numbers are beyond 32 bits.
            cu.chequeSerial = 10000000000LL + qint64(c) * 1000000 + r.between(100000, 800000);
            // One in ten customers holds no policy; companies hold many.
            double weight = r.chance(0.1) ? 0.0 : r.logUniform(0.3, 3.0);
            if (cu.legal)
                weight *= 4;
            // A customer of weight zero is entered too, so that an index picked here is also the
            // index in m_customers.
            m_customerPick.add(weight);
            m_customers.push_back(cu);
        }
        return true;
    }

    // -- policies ------------------------------------------------------------------------------

    bool planPolicies()
    {
        // Policies are drawn in chains: customer, line and subject are chosen once, then the
        // policy is renewed until chance, the kind of insurance, today's date or the wanted number
        // of policies ends the chain.
        Rng r(m_size.seed, StreamPolicies);
        // Shares of the chains of policies; a life policy is never renewed, so its chain share is
        // above its share of the policies (about one in twenty).
        static const double groupShare[10] = {0, 0.36, 0.14, 0.12, 0.03, 0.09, 0.08, 0.09, 0.07, 0.06};
        Weighted groups;
        for (int g = 1; g <= 9; ++g)
            groups.add(groupShare[g]);
        // Lines per group, weighted by the insurer's share of the office and the line's standing.
        std::vector<Weighted> linePick(10);
        std::vector<std::vector<int>> linesOf(10);
        for (int k = 0; k < int(m_lines.size()); ++k) {
            const Line &l = m_lines[size_t(k)];
            linesOf[size_t(l.group)].push_back(k);
            // Goes in step with linesOf: the position picked from the weights is the position in
            // that list. An insurer's main line counts three times as much as its other lines of
            // the group.
            linePick[size_t(l.group)].add(m_insurers[size_t(l.insurer)].weight * (l.primary ? 3 : 1));
        }
        const int span = 4 * 365;
        while (int(m_policies.size()) < m_size.policies) {
            const int customer = m_customerPick.pick(r);
            // Index 0 of the weights belongs to group 1, hence the + 1.
            const int group = groups.pick(r) + 1;
            if (linesOf[size_t(group)].empty())
                continue;
            const int line = linesOf[size_t(group)][size_t(linePick[size_t(group)].pick(r))];
            const int marketer =
                r.chance(0.85) ? m_customers[size_t(customer)].marketer : m_marketerPick.pick(r);
            // Made once for the chain and copied into each policy, so that a renewal insures the
            // same car or building as the policy before it.
            Policy subject;
            makeSubject(r, group, m_customers[size_t(customer)], subject);
            // From today back to 1,460 days ago, both included. One policy in five starts a few
            // days after its issue.
            int issue = m_today - int(r.below(span + 1));
            int start = issue + (r.chance(0.8) ? 0 : int(r.between(1, 5)));
            bool late = false;
            for (;;) {
                Policy p = subject;
                p.customer = customer;
                p.marketer = marketer;
                p.line = line;
                p.group = group;
                p.life = group == 5;
                if (p.life)
                    planLife(r, p, issue, start);
                else
                    planNonLife(r, p, issue, start, late);
                m_policies.push_back(std::move(p));
                if (int(m_policies.size()) >= m_size.policies)
                    break;
                // This reference holds until the next push_back, which may move the vector. It is
                // last used below, before the loop comes round again.
                Policy &last = m_policies.back();
                const bool renewable = group != 5 && group != 4 && group != 8;
                // Groups 4, 5 and 8 are not renewed at all, nor is a policy marked as not to be
                // repeated. Of the others 72 in 100 go on to the next date check.
                if (!renewable || last.dontRepeat || !r.chance(0.72))
                    break;
                // Renewed a little before the end, or late; a late third-party renewal carries penalties.
                const int end = last.end;
                late = r.chance(0.2);
                // A renewal in time is issued up to 15 days before the end and starts at the end,
                // so cover has no gap. A late one is issued 1 to 20 days after the end and starts
                // on its own day of issue.
                const int next = late ? end + int(r.between(1, 20)) : end - int(r.below(16));
                if (next > m_today)
                    break;
                // A policy that has its successor is marked, and this happens after the check
                // against today: a policy whose renewal still lies in the future keeps the mark it
                // had.
                last.dontRepeat = true;
                issue = next;
                start = late ? next : end;
            }
        }
        // Policies are entered in the order they were issued: keys follow the issue dates.
        std::stable_sort(m_policies.begin(), m_policies.end(),
                         [](const Policy &a, const Policy &b) { return a.issue() < b.issue(); });
        QHash<QString, int> serials; // per insurer and year
        for (size_t k = 0; k < m_policies.size(); ++k) {
            Policy &p = m_policies[k];
            // After the sort the key is the position plus one. The sort is stable, so policies
            // issued on the same day keep the order in which they were planned, and the keys come
            // out alike on every platform.
            p.id = qint64(k) + 1;
            const Line &l = m_lines[size_t(p.line)];
            const QString year = m_cal->text(p.issue()).left(4);
            const QString key = year + QLatin1Char('/') + m_insurers[size_t(l.insurer)].branchCode;
            // Counts over all groups of one insurer and year. For year 1403, branch 2137, group 1
            // and serial 42 the number reads 1403/2137/100042. A serial above 99,999 is not cut,
            // the number just grows by a digit.
            const int serial = ++serials[key];
            p.insNo = key + QLatin1Char('/') + QString::number(l.group) +
                      QString::number(serial).rightJustified(5, u'0');
            for (Revision &rev : p.revs) {
                // Two digits of the year, the key and, for an endorsement, its number: 03-57 for a
                // policy and 03-57-1 for its first endorsement.
                if (r.chance(0.4))
                    rev.archiveNo = year.mid(2) + QLatin1Char('-') + QString::number(p.id) +
                                    (rev.number ? QLatin1Char('-') + QString::number(rev.number) : QString());
            }
        }
        return true;
    }

    // The rows of one side of a revision's schedule (scheduleOf's length).
    static qint64 sideRows(const Policy &p, const Revision &v)
    {
        // Has to match what scheduleOf builds: a life policy has count rows, any other revision
        // one more for the prepayment. If the two differ, the fitted total no longer equals the
        // rows written.
        return p.life && v.kind == 0 ? v.terms.count : 1 + v.terms.count;
    }

    // Moves instalment counts of non-life revisions already paid in instalments one up or down at
    // a time, in a seeded order, until both schedules together hold the asked number of rows. The
    // premium stays: the instalments share what they shared before, the rest is the prepayment.
    bool fitInstalmentRows()
    {
        if (m_size.instalmentRows <= 0)
            return true;
        if (m_size.instalmentRows % 2 != 0) {
            if (m_error)
                *m_error = QStringLiteral("the instalment rows must be even: every instalment has a row on each side");
            return false;
        }
        const qint64 target = m_size.instalmentRows / 2;
        qint64 rows = 0;
        struct Movable
        {
            // Points into m_policies, so neither the policies nor their revisions may be added to
            // or moved until the fitting is done.
            Terms *terms;
            int most;
        };
        std::vector<Movable> movable;
        for (Policy &p : m_policies)
            for (Revision &v : p.revs) {
                rows += sideRows(p, v);
                // Revisions paid at once are left alone, because giving them instalments would
                // change their way of payment. The limit is that of the policy's group, or of
                // entry 0 for an endorsement.
                if (!p.life && v.terms.count > 0)
                    movable.push_back({&v.terms, MaxCount[v.kind == 0 ? p.group : 0]});
            }
        Rng r(m_size.seed, StreamFit);
        // A shuffle written out with Rng, as std::shuffle may give a different order in another
        // library. Without it the policies issued first would take up most of the change.
        for (size_t k = movable.size(); k > 1; --k)
            std::swap(movable[k - 1], movable[size_t(r.below(qint64(k)))]);
        const int step = rows < target ? 1 : -1;
        bool moved = true;
        // A pass moves each revision by one instalment at most, which spreads the change over the
        // office. The loop ends at the target, or after a pass in which nothing could move any
        // more.
        while (rows != target && moved) {
            moved = false;
            for (const Movable &m : movable) {
                if (rows == target)
                    break;
                Terms &t = *m.terms;
                const int count = t.count + step;
                if (count < 1 || count > m.most)
                    continue;
                // Evaluated from left to right in whole numbers and cut to full thousands. Five
                // instalments of 1,000,000 become six of 833,000; these sum to 4,998,000, and the
                // 2,000 left over go to the prepayment. As the cut goes downwards, the prepayment
                // never shrinks here.
                const qint64 cost = t.count * t.ghestCost / count / 1000 * 1000;
                // Small sums cut down to nothing; such a revision keeps its terms, since an
                // instalment of zero would be of no use in a schedule.
                if (cost <= 0)
                    continue;
                t.count = count;
                t.ghestCost = cost;
                t.prepay = t.premium - count * cost;
                rows += step;
                moved = true;
            }
        }
        // Every revision has reached its smallest or largest count, so the request fails as a
        // whole rather than giving a number of rows near to the one asked for.
        if (rows != target) {
            if (m_error)
                *m_error = QStringLiteral("%1 policies cannot hold %2 instalment rows")
                           .arg(m_size.policies)
                           .arg(m_size.instalmentRows);
            return false;
        }
        return true;
    }

    void planNonLife(Rng &r, Policy &p, int issue, int start, bool late)
    {
        static const double low[10] = {0, 40e6, 15e6, 1e6, 3e6, 0, 0.5e6, 20e6, 8e6, 5e6};
        static const double high[10] = {0, 180e6, 250e6, 60e6, 150e6, 0, 20e6, 3000e6, 60e6, 500e6};
        const int g = p.group;
        int months = 12;
        if (g == 8)
            months = int(r.between(1, 12));
        else if (g == 4)
            months = int(r.between(1, 3));
        p.end = m_cal->day(plusMonths(m_cal->text(start), months));
        // Premiums rise with the years.
        const double inflation = std::pow(1.35, double(issue - m_today) / 365.0);
        Revision base;
        base.issue = issue;
        base.start = start;
        // Drawn in today's money and taken back by 35 in 100 a year: a policy issued 365 days ago
        // has about 0.74 of the amount, one of 730 days ago about 0.55.
        const qint64 premium = roundTo(r.logUniform(low[g], high[g]) * inflation, 1000);
        base.terms = nonLifeTerms(r, g, premium, issue);
        // A late renewal in group 1 always has a surcharge, other policies of the group in 8 of
        // 100 cases. It is 2 to 15 in 100 of the premium; the minimum keeps the rounding, which
        // answers at least 1000, from going above a tiny premium.
        if (g == 1 && (late || r.chance(0.08)))
            base.terms.surcharge =
                std::min(premium, roundTo(double(premium) * (0.02 + 0.13 * r.unit()), 1000));
        // The policy itself goes in before any endorsement, as Policy::issue() reads the first
        // entry.
        p.revs.push_back(base);
        p.coponLack = g == 1 && r.chance(0.06);
        p.dontRepeat = (g == 4 || g == 8) ? r.chance(0.5) : r.chance(0.04);
        if (r.chance(0.03)) {
            const int last = std::min(p.end, m_today);
            // A policy issued today has no later day to be terminated on and stays in force.
            if (last > issue) {
                p.voidState = 1;
                p.voidDay = int(r.between(issue, last));
            }
        }
        const bool endorsable = g == 2 || g == 3 || g == 6 || g == 7 || g == 9 || g == 1;
        if (endorsable && r.chance(g == 1 ? 0.03 : 0.14)) {
            const int n = r.chance(0.8) ? 1 : 2;
            int from = issue + 15;
            for (int e = 1; e <= n; ++e) {
                // An endorsement lies at least 15 days from issue and end, not after today and
                // before any termination. Without a termination voidDay - 1 is still a very large
                // number, so it does not limit anything. When no day is left, the remaining
                // endorsements are dropped.
                const int to = std::min({p.end - 15, m_today, p.voidDay - 1});
                if (to < from)
                    break;
                Revision rev;
                rev.kind = r.chance(0.7) ? 1 : 2;
                rev.number = e;
                rev.issue = int(r.between(from, to));
                rev.start = rev.issue;
                const qint64 amount = roundTo(double(premium) * (0.05 + 0.25 * r.unit()), 1000);
                // A decreasing endorsement is settled at once, an increasing one may get
                // instalments. The amount is positive in both cases; the direction is carried by
                // kind alone.
                rev.terms = rev.kind == 1 && r.chance(0.4) ? nonLifeTerms(r, 0, amount, rev.issue)
                                                           : paidAtOnce(amount);
                p.revs.push_back(rev);
                // The next endorsement falls on a later day, so sorting by issue keeps
                // endorsements in the order of their numbers.
                from = rev.issue + 1;
            }
        }
    }

    // No instalments: count stays 0 and the due date empty, and scheduleOf then gives the single
    // row number 0 with the whole premium.
    Terms paidAtOnce(qint64 premium)
    {
        Terms t;
        t.premium = premium;
        t.prepay = premium;
        return t;
    }

    // The most instalments of a non-life revision, by group; group 0 stands for an endorsement.
    static constexpr int MaxCount[10] = {3, 8, 12, 4, 0, 0, 4, 12, 0, 8};

    // Group 0 stands for an endorsement: a few monthly instalments.
    Terms nonLifeTerms(Rng &r, int group, qint64 premium, int issue)
    {
        static const double cashShare[10] = {0.4, 0.35, 0.25, 0.5, 1.0, 1.0, 0.6, 0.2, 1.0, 0.35};
        // The draw comes first and is used up even for groups that allow no instalments.
        if (r.chance(cashShare[group]) || MaxCount[group] == 0)
            return paidAtOnce(premium);
        Terms t;
        t.premium = premium;
        t.count = int(r.between(std::min(2, MaxCount[group]), MaxCount[group]));
        const double kind = r.unit();
        // The months between two instalments, as scheduleOf steps by this number; four in five are
        // monthly.
        t.type = kind < 0.8 ? 1 : (kind < 0.85 ? 2 : (kind < 0.95 ? 3 : (kind < 0.98 ? 6 : 0)));
        const double prepayShare = 0.2 + 0.3 * r.unit();
        // Cut to full thousands, with the prepayment taking the rest so that the sum is exact. A
        // premium of 10,000,000 with a quarter prepaid and 7 instalments gives 1,071,000 each,
        // 7,497,000 together, and a prepayment of 2,503,000.
        t.ghestCost = qint64(double(premium) * (1 - prepayShare) / t.count / 1000) * 1000;
        if (t.ghestCost <= 0)
            return paidAtOnce(premium);
        t.prepay = premium - t.count * t.ghestCost;
        // The first instalment is due a month after the issue, not after the start of cover, which
        // may be some days later.
        t.dueDate = plusMonths(m_cal->text(issue), 1);
        return t;
    }

    void planLife(Rng &r, Policy &p, int issue, int start)
    {
        static const int yearChoices[] = {5, 10, 15, 20, 25, 30};
        static const double yearWeights[] = {12, 28, 22, 22, 8, 8};
        static const int rateChoices[] = {0, 5, 10, 15, 20};
        static const double rateWeights[] = {10, 25, 30, 20, 15};
        static const int monthsPer[] = {1, 2, 3, 4, 6, 12};
        Weighted yw, rw;
        for (double w : yearWeights)
            yw.add(w);
        for (double w : rateWeights)
            rw.add(w);
        p.years = yearChoices[yw.pick(r)];
        const double k = r.unit();
        // An index into monthsPer: half of the policies are paid monthly, a tenth each quarterly
        // and half-yearly, the rest yearly. The values 1 and 3 are valid indexes but are not
        // drawn.
        p.lifeKind = k < 0.5 ? 0 : (k < 0.6 ? 2 : (k < 0.7 ? 4 : 5));
        p.rate = rateChoices[rw.pick(r)];
        const int count = InstalmentCount(p.years, p.lifeKind);
        const double inflation = std::pow(1.3, double(issue - m_today) / 365.0);
        // A monthly amount multiplied by the months that one payment covers, so paying quarterly
        // costs three times as much at a time and about the same over the year.
        const qint64 first = roundTo(r.logUniform(2e6, 30e6) * inflation * monthsPer[p.lifeKind], 1000);
        Revision base;
        base.issue = issue;
        base.start = start;
        Terms &t = base.terms;
        t.premium = LifePremiumTotal(p.years, count, p.rate, Currency::fromRials(first)).roundedRials();
        t.count = count;
        t.type = p.lifeKind;
        t.ghestCost = first;
        // The same money as instalment 1, not an extra payment: the schedule of a life policy has
        // no row 0.
        t.prepay = first;
        t.dueDate = m_cal->text(start);
        p.firstYear = FirstYearPremium(p.years, count, Currency::fromRials(first)).roundedRials();
        p.asset = roundTo(double(p.firstYear) * double(r.between(5, 30)), 1000000);
        p.revs.push_back(base);
        QString shown = m_cal->text(start), anchor = shown;
        // The term in months goes straight to the stepping routine; as a multiple of 12 it cannot
        // be the 7 that plusMonths has to split.
        AddJalaliMonths(shown, anchor, 12 * p.years);
        p.end = m_cal->day(shown);
        // Surrenders and withdrawals come after the first year.
        const int earliest = issue + 366;
        if (earliest < m_today && r.chance(0.045)) {
            // States 2 and 3 come with a reason and a returned sum of 3 to 20 first instalments.
            // State 1, below, has neither and can happen from the day of issue on; it is drawn for
            // policies that did not get one of the others.
            p.voidState = r.chance(0.66) ? 2 : 3;
            p.voidDay = int(r.between(earliest, m_today));
            p.voidReason = r.pick(m_w.voidReasons);
            p.returnValue = roundTo(double(first) * double(r.between(3, 20)), 1000);
        } else if (r.chance(0.01)) {
            p.voidState = 1;
            p.voidDay = int(r.between(issue, m_today));
        }
    }

    // Fills the three subject fields with what suits the group and leaves the others empty. For a
    // company, c.family is the company's name; where a person has to be insured under a life
    // policy, one is made up for it.
    void makeSubject(Rng &r, int group, const Customer &c, Policy &p)
    {
        switch (group) {
        case 1:
        case 2:
            p.subjectName = r.pick(m_w.vehicles);
            p.subjectNo = QStringLiteral("%1 %2 %3 - %4")
                              .arg(r.between(10, 99))
                              .arg(r.pick(m_w.plateLetters))
                              .arg(r.between(100, 999))
                              .arg(r.between(10, 99));
            p.subjectAddress = CleanName(QStringLiteral("سال ساخت %1 - رنگ %2 - شاسی NAAP%3")
                                             .arg(todayYear() - r.between(0, 20))
                                             .arg(r.pick(m_w.colours))
                                             .arg(r.digits(9)));
            break;
        case 3:
        case 9:
            p.subjectName = r.pick(group == 3 ? m_w.fireSubjects : m_w.liabilitySubjects);
            p.subjectNo = phone(r);
            p.subjectAddress = address(r, r.pick(m_w.cities));
            break;
        case 4:
            p.subjectName = CleanName(QStringLiteral("محموله ") + r.pick(m_w.cargoGoods));
            p.subjectNo = r.digits(8);
            p.subjectAddress = CleanName(r.pick(m_w.cities) + QStringLiteral(" به ") + r.pick(m_w.cities));
            break;
        case 5:
            p.subjectName = m_w.insuredPrefix + QLatin1Char(' ') +
                            (c.legal ? r.pick(m_w.maleNames) + QLatin1Char(' ') + r.pick(m_w.families)
                                     : c.name + QLatin1Char(' ') + c.family);
            break;
        case 6:
        case 7:
            p.subjectName = c.legal ? m_w.staffPrefix + QLatin1Char(' ') + c.family
                                    : (group == 7 ? m_w.familyPrefix + QLatin1Char(' ') + c.family
                                                  : c.name + QLatin1Char(' ') + c.family);
            break;
        case 8:
            p.subjectName = r.pick(m_w.destinations);
            p.subjectNo = r.pick(m_w.visaKinds);
            break;
        default:
            break;
        }
    }

    // Stores the policies first and then their revisions, which refer to them by key. The revision
    // keys given here, and the order kept in m_revOrder, are what writeSchedules works from.
    bool writePolicies()
    {
        Stmt ins(m_db,
                 "INSERT INTO tbl_Ins (idIns, idInSbGr, idCust, idVs, InsNo, Subject_Name, Subject_No, "
                 "Subject_Address, copon_lack, Void, Void_Date, Void_Reasone, Return_Value) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 m_error);
        Stmt rev(
            m_db,
            "INSERT INTO tbl_Rev (idRev, idIns, Rev, ArchiveNo, Issue_Date, Start_Date, End_Date, "
            "End_Date_Old, pay_Ins_Cost, pay_Ins_Surcharge, pay_Due_Date, pay_Ghest_Count, "
            "pay_Ghest_Type, pay_Ghest_Cost, pay_Prepayment, rec_Ins_Cost, rec_Ins_Discount, rec_Due_Date, "
            "rec_Ghest_Count, rec_Ghest_Type, rec_Ghest_Cost, rec_Prepayment, Void, Void_Date, idElType, "
            "Elhaghi_Note, DontRepeat, Duration, Ins_Cost_FirstYear, Ins_Asset_FirtsYear, "
            "pay_Ghest_Rate, rec_Ghest_Rate) "
            "VALUES (?,?,?,?,?,?,?,'0000/00/00',?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            m_error);
        if (!ins.ok() || !rev.ok())
            return false;
        for (const Policy &p : m_policies) {
            const QString voidDate = p.voidState ? m_cal->text(p.voidDay) : kNoDate;
            if (!ins.i(p.id)
                     .i(m_lines[size_t(p.line)].id)
                     .i(p.customer + 1)
                     .i(p.marketer + 1)
                     .t(p.insNo)
                     .t(p.subjectName)
                     .t(p.subjectNo)
                     .t(p.subjectAddress)
                     .i(p.coponLack ? 1 : 0)
                     .i(p.voidState)
                     .t(voidDate)
                     .t(p.voidReason)
                     .i(p.returnValue)
                     .run())
                return false;
        }
        // Revisions in the order they were entered: endorsements come after the policies issued
        // before them.
        for (size_t k = 0; k < m_policies.size(); ++k) {
            for (size_t e = 0; e < m_policies[k].revs.size(); ++e)
                m_revOrder.push_back({int(k), int(e)});
        }
        // Policies are already in order of issue, and a stable sort keeps that order, and the
        // order of endorsements, among revisions of the same day.
        std::stable_sort(m_revOrder.begin(), m_revOrder.end(), [this](const RevRef &a, const RevRef &b) {
            return revision(a).issue < revision(b).issue;
        });
        for (size_t n = 0; n < m_revOrder.size(); ++n) {
            const RevRef &ref = m_revOrder[n];
            Policy &p = m_policies[size_t(ref.policy)];
            Revision &v = p.revs[size_t(ref.rev)];
            // Kept in the plan, not just bound, because the instalment rows written later need it.
            v.id = qint64(n) + 1;
            const Terms &t = v.terms;
            const bool life = p.life && v.kind == 0;
            // All revisions of a terminated policy carry its date. In this table the state is
            // reduced to 0 or 1, while the policy's own row holds the state 0 to 3.
            const QString voidDate = p.voidState ? m_cal->text(p.voidDay) : kNoDate;
            // The receivable columns repeat the payable terms, without the surcharge. The old end
            // date and the discount are constants in the SQL, so they have no value in this chain.
            // The life figures go in for a life policy and are zero otherwise.
            if (!rev.i(v.id)
                     .i(p.id)
                     .t(QString::number(v.number))
                     .t(v.archiveNo)
                     .t(m_cal->text(v.issue))
                     .t(m_cal->text(v.start))
                     .t(m_cal->text(p.end))
                     .i(t.premium)
                     .i(t.surcharge)
                     .t(t.dueDate)
                     .i(t.count)
                     .i(t.type)
                     .i(t.ghestCost)
                     .i(t.prepay)
                     .i(t.premium)
                     .t(t.dueDate)
                     .i(t.count)
                     .i(t.type)
                     .i(t.ghestCost)
                     .i(t.prepay)
                     .i(p.voidState ? 1 : 0)
                     .t(voidDate)
                     .i(v.kind)
                     .t(QString())
                     .i(v.kind == 0 && p.dontRepeat ? 1 : 0)
                     .i(life ? p.years : 0)
                     .i(life ? p.firstYear : 0)
                     .i(life ? p.asset : 0)
                     .d(life ? p.rate : 0.0)
                     .d(life ? p.rate : 0.0)
                     .run())
                return false;
        }
        return true;
    }

    // -- schedules and their settlements ---------------------------------------------------------

    std::vector<ScheduleRow> scheduleOf(const Policy &p, const Revision &v) const
    {
        std::vector<ScheduleRow> rows;
        const Terms &t = v.terms;
        QString shown = t.dueDate, anchor = t.dueDate;
        if (p.life && v.kind == 0) {
            static const int monthsPer[] = {1, 2, 3, 4, 6, 12};
            // Instalments in one year: 120 instalments over 10 years give 12. The maximum guards
            // the division should a policy have no years.
            const int per = t.count / std::max(1, p.years);
            qint64 amount = t.ghestCost;
            for (int i = 1; i <= t.count; ++i) {
                // With 12 instalments a year, numbers 1 to 12 belong to year 1 and number 13
                // begins year 2.
                rows.push_back({i, shown, m_cal->day(shown), amount, 0, (i - 1) / per + 1});
                AddJalaliMonths(shown, anchor, monthsPer[p.lifeKind]);
                // The amount goes up after the last instalment of each year, so it is level within
                // a year. At a rate of 10, instalments of 1,000,000 become 1,100,000 in the second
                // year and 1,210,000 in the third. If no rounded value comes back, the amount
                // stays as it was.
                if (i % per == 0)
                    amount += roundHalfEven(static_cast<long double>(amount) * p.rate / 100).value_or(0);
            }
            return rows;
        }
        // The prepayment is due on the day of issue and is the one row that carries the surcharge.
        rows.push_back({0, m_cal->text(v.issue), v.issue, t.prepay, t.surcharge, 0});
        for (int s = 1; s <= t.count; ++s) {
            rows.push_back({s, shown, m_cal->day(shown), t.ghestCost, 0, 0});
            AddJalaliMonths(shown, anchor, t.type);
        }
        return rows;
    }

    bool writeSchedules()
    {
        Rng r(m_size.seed, StreamSettlements);
        Stmt pay(
            m_db,
            "INSERT INTO tbl_pay_Aghsat (idPayGhest, idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, "
            "pay_Ghest_Surcharge, pay_Condition, pay_nLifeYear) VALUES (?,?,?,?,?,?,?,?)",
            m_error);
        Stmt rec(
            m_db,
            "INSERT INTO tbl_rec_Aghsat (idRecGhest, idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, "
            "rec_Ghest_Discount, rec_Condition, rec_nLifeYear) VALUES (?,?,?,?,?,?,?,?)",
            m_error);
        if (!pay.ok() || !rec.ok())
            return false;
        // The two tables count their keys apart, though both get the same number of rows for a
        // revision.
        qint64 payId = 0, recId = 0;
        for (const RevRef &ref : m_revOrder) {
            const Policy &p = m_policies[size_t(ref.policy)];
            const Revision &v = p.revs[size_t(ref.rev)];
            const std::vector<ScheduleRow> rows = scheduleOf(p, v);
            // Not const, because cheques drawn for this customer move the number of the next one
            // on.
            Customer &cu = m_customers[size_t(p.customer)];
            const int insurer = m_lines[size_t(p.line)].insurer;
            // How each side is settled: cheques for the instalments handed over at issue, or each
            // instalment paid when due.
            const bool hasInstalments = rows.size() > 1;
            const bool recUpfront = hasInstalments && r.chance(p.life ? 0.15 : 0.35);
            const bool payUpfront = hasInstalments && r.chance(0.2);
            // Passing on needs cheques from the customer and an office that settles in advance;
            // the third draw happens when both are true.
            const bool passOn = recUpfront && payUpfront && r.chance(0.3);
            // A decreasing endorsement is left open more often: four in ten of its rows get no
            // settlement at all.
            const double settleRate = v.kind == 2 ? 0.6 : 1.0;
            // One place for each row, filled by settleReceivable where the customer gave a
            // post-dated cheque, otherwise left with number 0.
            std::vector<Cheque> recCheques(rows.size());
            for (size_t k = 0; k < rows.size(); ++k) {
                const ScheduleRow &row = rows[k];
                const qint64 recGhest = ++recId;
                // Comes before the insert, as the row's condition depends on the amount settled.
                // The receipts go into a list for the moment; their rows are written after the
                // schedules, when the instalments they refer to exist. The leading :: below
                // reaches the global Settlement instead of the struct in this file.
                const qint64 paid =
                    settleReceivable(r, p, v, row, cu, recUpfront, settleRate, recGhest, recCheques[k]);
                if (!rec.i(recGhest)
                         .i(v.id)
                         .i(row.number)
                         .t(row.date)
                         .i(row.cost)
                         .i(0)
                         .i(::Settlement::IsSettled(row.cost, paid) ? 1 : 0)
                         .i(row.lifeYear)
                         .run())
                    return false;
            }
            // A second loop, because the receivable side of the revision has to be finished before
            // its cheques can be passed on.
            for (size_t k = 0; k < rows.size(); ++k) {
                const ScheduleRow &row = rows[k];
                const qint64 payGhest = ++payId;
                const Cheque *given = passOn && recCheques[k].number ? &recCheques[k] : nullptr;
                const qint64 paid =
                    settlePayable(r, p, v, row, insurer, payUpfront, settleRate, payGhest, given);
                if (!pay.i(payGhest)
                         .i(v.id)
                         .i(row.number)
                         .t(row.date)
                         .i(row.cost)
                         .i(row.surcharge)
                         .i(::Settlement::IsSettled(row.cost, paid) ? 1 : 0)
                         .i(row.lifeYear)
                         .run())
                    return false;
            }
        }
        return true;
    }

    // The day a settlement falls on, or kNoDay when it has not happened by today or the policy
    // was terminated first.
    int settledDay(const Policy &p, int day) const { return day > m_today || day > p.voidDay ? kNoDay : day; }

    // Takes the shares of cheques and slips and leaves the rest to cash: 0.15 and 0.5 give 35 in
    // 100 in cash.
    int kindOf(Rng &r, double cheque, double slip)
    {
        const double x = r.unit();
        return x < cheque ? kKindCheque : (x < cheque + slip ? kKindSlip : kKindCash);
    }

    // A cheque is cleared a few days after its date, unless it bounced or its day has not come.
    int clearingDay(Rng &r, int chequeDay, double clearRate)
    {
        const int day = chequeDay + int(r.below(4));
        if (day > m_today || !r.chance(clearRate))
            return kNoDay;
        return day;
    }

    // The entry day is held back to today, since post-dated cheques are entered some days after
    // the issue and that could lie ahead. The reference answered points into the vector and is
    // good until the next row is added to the same list.
    Settlement &add(std::vector<Settlement> &list, qint64 ghest, int kind, int date, int entry, qint64 amount)
    {
        Settlement s;
        s.ghest = ghest;
        s.kind = qint8(kind);
        s.date = date;
        s.entry = std::min(entry, m_today);
        s.amount = amount;
        s.seq = m_seq++;
        list.push_back(s);
        return list.back();
    }

    // Adds the details of a slip or of cash; a cheque gets its own from setCheque. The slip names
    // the office's account, where the money arrives or leaves. The -1 stands for a receipt number
    // that cannot be known before all receipts are sorted.
    void describe(Rng &r, Settlement &s, const BankAccount &agency)
    {
        if (s.kind == kKindSlip) {
            s.number = r.between(100000, 9999999999LL);
            s.bank = qint8(agency.bank);
            s.account = agency.account;
            if (r.chance(0.3))
                s.voucher = r.between(10000, 99999999);
        } else if (s.kind == kKindCash) {
            s.voucher = -1;
        }
        if (r.chance(0.02))
            s.note = qint8(r.below(m_w.settlementNotes.size()));
    }

    // Copies all but the date, which the caller has already given to add(). Rows that share a
    // cheque get the same texts and clearing day this way.
    void setCheque(Settlement &s, const Cheque &c)
    {
        s.number = c.number;
        s.account = c.account;
        s.bank = qint8(c.bank);
        s.branch = qint16(c.branch);
        s.pass = c.pass;
    }

    // The next leaf of the customer's cheque book.
    Cheque customerCheque(Rng &r, Customer &cu, int date)
    {
        Cheque c;
        c.number = cu.chequeSerial++;
        c.account = cu.account;
        c.bank = cu.bank;
        c.branch = cu.branch;
        c.date = date;
        c.pass = clearingDay(r, date, 0.96);
        return c;
    }

    // Writes the receipts of one receivable instalment; answers the amount settled.
    qint64 settleReceivable(Rng &r, const Policy &p, const Revision &v, const ScheduleRow &row, Customer &cu,
                            bool upfront, double settleRate, qint64 ghest, Cheque &cheque)
    {
        // Checked before a cheque is made, so rows that are not settled use up no cheque number.
        // Rows due after a termination get no settlement.
        if (row.cost <= 0 || row.day > p.voidDay || !r.chance(settleRate))
            return 0;
        const BankAccount &agency = m_agency[0];
        // Cheques in advance reach a year ahead. Later instalments of a long life policy go on to
        // the code below and are paid when due.
        if (upfront && row.number > 0 && row.day <= v.issue + 366) {
            // Post-dated cheques for the instalments, handed over when the policy was issued.
            cheque = customerCheque(r, cu, row.day);
            Settlement &s = add(m_receipts, ghest, kKindCheque, row.day, v.issue + int(r.below(3)), row.cost);
            setCheque(s, cheque);
            return row.cost;
        }
        // The payment made on taking out the policy: row 0, or instalment 1 of a life policy. It
        // is paid more reliably than the rest and without delay.
        const bool first = row.number == 0 || (p.life && row.number == 1);
        if (!r.chance(first ? 0.97 : (p.life ? 0.9 : 0.88)))
            return 0;
        // The product of two draws favours short delays: up to 29 days, with a mean of about a
        // week.
        const int delay = first ? 0 : int(r.unit() * r.unit() * 30);
        const int day = settledDay(p, std::max(row.day + delay, v.issue));
        if (day == kNoDay)
            return 0;
        const int kind = first ? kindOf(r, 0.15, 0.5) : kindOf(r, 0.15, 0.6);
        qint64 amount = row.cost;
        qint64 discount = 0;
        qint64 settled = 0;
        // From 2000 upwards both parts can be at least 1000, which the bounds of the clamp need:
        // at exactly 2000 they meet and each part is 1000.
        if (r.chance(0.06) && row.cost >= 2000) {
            // Part now, the rest later (or still owed).
            const qint64 part = std::clamp<qint64>(roundTo(double(row.cost) * (0.3 + 0.4 * r.unit()), 1000),
                                                   1000, row.cost - 1000);
            receipt(r, p, cu, agency, ghest, kind, day, part, 0);
            settled += part;
            amount = row.cost - part;
            const int later = settledDay(p, day + int(r.between(5, 40)));
            // The second part is still to come, so just the first is reported and the instalment
            // does not count as paid in full.
            if (later == kNoDay)
                return settled;
            receipt(r, p, cu, agency, ghest, kindOf(r, 0.1, 0.6), later, amount, 0);
            return settled + amount;
        }
        // The discount is 1 to 5 in 100 and settles part of the instalment without money. Amount
        // and discount together make up the cost, and their sum is what is answered.
        if (r.chance(0.04) && row.cost > 20000) {
            discount = std::clamp<qint64>(roundTo(double(row.cost) * (0.01 + 0.04 * r.unit()), 1000), 1000,
                                          row.cost - 1000);
            amount = row.cost - discount;
        }
        receipt(r, p, cu, agency, ghest, kind, day, amount, discount);
        return amount + discount;
    }

    // Adds one receipt to the list. The cheque's date, up to 20 days later but not past a
    // termination, is the date shown, while the day it was handed over is the day of entry that
    // decides the key.
    void receipt(Rng &r, const Policy &p, Customer &cu, const BankAccount &agency, qint64 ghest, int kind,
                 int day, qint64 amount, qint64 discount)
    {
        if (kind == kKindCheque) {
            // A cheque is dated when it may be cashed, often some days after it is handed over.
            const int chequeDay = std::min(day + int(r.below(21)), p.voidDay);
            const Cheque c = customerCheque(r, cu, chequeDay);
            Settlement &s = add(m_receipts, ghest, kind, chequeDay, day, amount);
            s.discount = discount;
            setCheque(s, c);
            return;
        }
        Settlement &s = add(m_receipts, ghest, kind, day, day, amount);
        s.discount = discount;
        describe(r, s, agency);
    }

    // Writes the payments of one payable instalment; answers the amount paid.
    qint64 settlePayable(Rng &r, const Policy &p, const Revision &v, const ScheduleRow &row, int insurer,
                         bool upfront, double settleRate, qint64 ghest, const Cheque *given)
    {
        if (row.cost <= 0 || row.day > p.voidDay || !r.chance(settleRate))
            return 0;
        // The insurers take turns on the two accounts. A reference, not a copy, since the cheques
        // below move the account's serial on.
        BankAccount &agency = m_agency[size_t(insurer % 2)];
        if (given) {
            // The customer's cheque passed on to the insurer: the same cheque in both tables.
            Settlement &s =
                add(m_payments, ghest, kKindCheque, given->date, v.issue + int(r.below(5)), row.cost);
            // Includes the clearing day drawn for the customer's side, so the cheque is cleared on
            // the same day in both tables. The amounts agree as well, because both sides have the
            // same schedule.
            setCheque(s, *given);
            return row.cost;
        }
        if (upfront && row.number > 0 && row.day <= v.issue + 366) {
            Cheque c;
            c.number = agency.nextSerial++;
            c.account = agency.account;
            c.bank = agency.bank;
            c.branch = agency.branch;
            c.pass = clearingDay(r, row.day, 0.99);
            Settlement &s = add(m_payments, ghest, kKindCheque, row.day, v.issue + int(r.below(5)), row.cost);
            setCheque(s, c);
            return row.cost;
        }
        if (!r.chance(0.96))
            return 0;
        const int kind = kindOf(r, 0.3, 0.55);
        int day = row.day + int(r.below(11));
        // A due day on the 3rd moves on to the 16th, one on the 17th to the 1st of the next month.
        if (kind == kKindCheque) {
            // The office pays each insurer by one cheque on the 1st and 16th of the month, for
            // every instalment that fell due since.
            while (m_cal->dayOfMonth(day) != 1 && m_cal->dayOfMonth(day) != 16)
                ++day;
        }
        day = settledDay(p, std::max(day, v.issue));
        if (day == kNoDay)
            return 0;
        qint64 amount = row.cost;
        qint64 paid = 0;
        // Cheques are left out of the part payments, as the second part would keep the same kind
        // and fall on a day that is neither the 1st nor the 16th.
        if (kind != kKindCheque && r.chance(0.03) && row.cost >= 2000) {
            const qint64 part =
                std::clamp<qint64>(roundTo(double(row.cost) * 0.5, 1000), 1000, row.cost - 1000);
            Settlement &s = add(m_payments, ghest, kind, day, day, part);
            describe(r, s, agency);
            paid = part;
            amount = row.cost - part;
            day = settledDay(p, day + int(r.between(3, 30)));
            if (day == kNoDay)
                return paid;
        }
        Settlement &s = add(m_payments, ghest, kind, day, day, amount);
        if (kind == kKindCheque) {
            Cheque c;
            // One number for each insurer and day, so that instalments paid together share a
            // cheque without a list of cheques being kept. The factor 128 leaves room for the
            // insurer, which generateOffice limits to 99: 1,000 days into the calendar, insurer
            // index 3 gives 900128003. The range lies far above the serials of the office's cheque
            // books.
            c.number = 900000000 + qint64(day - m_cal->first()) * 128 + insurer;
            c.account = agency.account;
            c.bank = agency.bank;
            c.branch = agency.branch;
            // Every row of one cheque is cleared together.
            const auto known = m_bulkChequePass.constFind(c.number);
            // Drawn for the first row of the cheque and remembered for the others. A cheque that
            // was not cleared is remembered too, as kNoDay.
            c.pass = known != m_bulkChequePass.constEnd() ? known.value() : clearingDay(r, day, 0.99);
            m_bulkChequePass.insert(c.number, c.pass);
            setCheque(s, c);
        } else {
            describe(r, s, agency);
        }
        return paid + amount;
    }

    // Sorts both lists by entry day and writes them, so that keys grow with time as in an office
    // that enters its rows day by day. The lists are complete once writeSchedules has finished.
    bool writeSettlements()
    {
        Stmt pay(m_db,
                 "INSERT INTO tbl_Payments (idPay, idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish, "
                 "No_Govahi, Bank_Name, Shobe_Name, Account_No, Pay_Note, CheckPass_Date) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                 m_error);
        Stmt rec(
            m_db,
            "INSERT INTO tbl_Receives (idRec, idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount, "
            "No_Fish, No_Govahi, Bank_Name, Shobe_Name, Account_No, Rec_Note, CheckPass_Date) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            m_error);
        if (!pay.ok() || !rec.ok())
            return false;
        const auto byEntry = [](const Settlement &a, const Settlement &b) {
            return a.entry != b.entry ? a.entry < b.entry : a.seq < b.seq;
        };
        std::sort(m_payments.begin(), m_payments.end(), byEntry);
        std::sort(m_receipts.begin(), m_receipts.end(), byEntry);
        qint64 receiptNo = 1000;
        qint64 id = 0;
        for (const Settlement &s : m_payments) {
            // Cash paid out has no receipt number of the office, so the -1 set by describe turns
            // into none.
            const qint64 voucher = s.voucher < 0 ? 0 : s.voucher;
            pay.i(++id).i(s.ghest).i(s.kind).t(m_cal->text(s.date)).i(s.amount);
            if (!bindSettlementTexts(pay, s, voucher).run())
                return false;
        }
        id = 0;
        for (const Settlement &s : m_receipts) {
            // Cash receipts carry the office's own receipt numbers, in the order they were written.
            const qint64 voucher = s.voucher < 0 ? ++receiptNo : s.voucher;
            rec.i(++id).i(s.ghest).i(s.kind).t(m_cal->text(s.date)).i(s.amount).i(s.discount);
            if (!bindSettlementTexts(rec, s, voucher).run())
                return false;
        }
        return true;
    }

    // The columns from the number to the clearing date, the same in both tables.
    Stmt &bindSettlementTexts(Stmt &st, const Settlement &s, qint64 voucher)
    {
        // Goes on at the position the caller has reached, after five values for a payment and six
        // for a receipt. Zero, or -1 for an index, becomes empty text, while a clearing day that
        // is not known becomes NULL. The statement is answered so that the caller can run it.
        st.t(s.number ? QString::number(s.number) : QString())
            .t(voucher ? QString::number(voucher) : QString())
            .t(s.bank >= 0 ? m_w.banks.at(s.bank) : QString())
            .t(s.branch >= 0 ? m_w.branches.at(s.branch) : QString())
            .t(s.account ? QString::number(s.account) : QString())
            .t(s.note >= 0 ? m_w.settlementNotes.at(s.note) : QString());
        if (s.pass == kNoDay)
            st.null();
        else
            st.t(m_cal->text(s.pass));
        return st;
    }

    // -- cash documents -------------------------------------------------------------------------

    bool writeCashDocuments()
    {
        Rng r(m_size.seed, StreamCash);
        Stmt doc(
            m_db,
            "INSERT INTO tbl_DeWi (idDeWi, idCash, idAcc, idStWF, DeWi_No, DeWi_Title, idDeWi_Type, No_Fish, "
            "DeWi_Date, DeWi_Value, Cheque_Date, Bank_Name, Shobe_Name, Account_No, DeWi_Note, dw_WF) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            m_error);
        if (!doc.ok())
            return false;
        // One document for every twenty policies, and at least one even in an office without
        // policies.
        const int n = std::max(1, m_size.policies / 20);
        std::vector<int> days;
        days.reserve(size_t(n));
        // All days are drawn first and sorted, so that the document numbers given below rise with
        // the dates.
        for (int k = 0; k < n; ++k)
            days.push_back(m_today - int(r.below(4 * 365 + 1)));
        std::sort(days.begin(), days.end());
        for (int k = 0; k < n; ++k) {
            const int day = days[size_t(k)];
            // Half of the documents belong to customers, a quarter to marketers and the rest to
            // the other accounts.
            const double who = r.unit();
            qint64 account;
            QString title;
            int wf;
            if (who < 0.5 && !m_customerAccounts.empty()) {
                account = m_customerAccounts[size_t(r.below(qint64(m_customerAccounts.size())))];
                title = r.pick(m_w.customerDocTitles);
                wf = r.chance(0.85) ? 1 : -1;
            } else if (who < 0.75 && !m_marketerAccounts.empty()) {
                account = m_marketerAccounts[size_t(r.below(qint64(m_marketerAccounts.size())))];
                title = r.pick(m_w.marketerDocTitles);
                wf = -1;
            } else {
                // The same index in both lists. The test for 4 below ties this code to the order
                // of the entries in m_w.otherAccounts.
                const qint64 which = r.below(qint64(m_otherAccounts.size()));
                account = m_otherAccounts[size_t(which)];
                title = m_w.otherAccounts.at(int(which)).second;
                wf = which == 4 ? 1 : -1; // the manager's capital comes in; the rest goes out
            }
            const int kind = kindOf(r, 0.25, 0.35);
            int state = 1;
            QString chequeDate = kNoDate, number, bank, branch, accountNo;
            if (kind == kKindCheque) {
                const int cd = day + int(r.below(61));
                chequeDate = m_cal->text(cd);
                // A cheque dated after today is in state 2. One whose day has come is in state 1
                // in 93 of 100 cases and in state 3 otherwise; slips and cash keep the 1 set
                // above.
                state = cd > m_today ? 2 : (r.chance(0.93) ? 1 : 3);
                number = QString::number(r.between(100000, 999999));
                bank = r.pick(m_w.banks);
                branch = r.pick(m_w.branches);
                accountNo = r.digits(10);
            } else if (kind == kKindSlip) {
                number = QString::number(r.between(100000, 9999999999LL));
                bank = m_w.banks.at(m_agency[0].bank);
            }
            if (!doc.i(k + 1)
                     .i(1 + r.below(m_w.cashBoxes.size()))
                     .i(account)
                     .i(state)
                     .t(QString::number(k + 1))
                     .t(title)
                     .i(kind)
                     .t(number)
                     .t(m_cal->text(day))
                     .i(roundTo(r.logUniform(1e6, 200e6), 1000))
                     .t(chequeDate)
                     .t(bank)
                     .t(branch)
                     .t(accountNo)
                     .t(QString())
                     .i(wf)
                     .run())
                return false;
        }
        return true;
    }

    // -- small helpers ---------------------------------------------------------------------------

    int todayYear() const { return m_cal->text(m_today).left(4).toInt(); }

    // Builds the text directly, as dates of birth lie decades before the range of the calendar.
    // The length of the month is asked for each year, so the last day of a leap year is possible
    // and no day is invalid.
    QString randomDate(Rng &r, int fromYear, int toYear)
    {
        const int y = int(r.between(fromYear, toYear));
        const int m = int(r.between(1, 12));
        const int d = int(r.between(1, JalaliMonthLength(y, m)));
        return QStringLiteral("%1/%2/%3")
            .arg(y, 4, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(d, 2, 10, QLatin1Char('0'));
    }

    QString address(Rng &r, const QString &city)
    {
        return CleanName(QStringLiteral("%1، خیابان %2، کوچه %3، پلاک %4")
                             .arg(city, r.pick(m_w.streets))
                             .arg(r.between(1, 40))
                             .arg(r.between(1, 250)));
    }

    QString phone(Rng &r)
    {
        static const char *const areas[] = {"021", "051", "031", "071", "041", "026", "025", "061"};
        return QString::fromLatin1(areas[r.below(8)]) + r.digits(8);
    }

    // Draws until the number is new among marketers and customers alike. Twelve prefixes with
    // seven digits allow 120 million numbers, so repeats are rare at the sizes in use.
    QString uniqueMobile(Rng &r)
    {
        static const char *const prefixes[] = {"0912", "0913", "0919", "0935", "0936", "0937",
                                               "0938", "0939", "0901", "0902", "0921", "0922"};
        for (;;) {
            const QString m = QString::fromLatin1(prefixes[r.below(12)]) + r.digits(7);
            if (!m_mobiles.contains(m)) {
                m_mobiles.insert(m);
                return m;
            }
        }
    }

    // A national code with its check digit.
    QString uniqueMeliCode(Rng &r)
    {
        for (;;) {
            QString s = r.digits(9);
            // The nine digits are weighted 10 down to 2. For 123456789 the sum is 210, which
            // leaves 1 when divided by 11; a remainder below 2 is the check digit itself, giving
            // 1234567891, and any other is taken from 11.
            int sum = 0;
            for (int i = 0; i < 9; ++i)
                sum += (s.at(i).unicode() - u'0') * (10 - i);
            const int rem = sum % 11;
            s += QChar(u'0' + (rem < 2 ? rem : 11 - rem));
            if (!m_codes.contains(s)) {
                m_codes.insert(s);
                return s;
            }
        }
    }

    QString uniqueLegalId(Rng &r)
    {
        for (;;) {
            // Eleven digits against the ten of a national code, so the two kinds can share one set
            // without getting in each other's way.
            const QString s = QStringLiteral("10") + r.digits(9);
            if (!m_codes.contains(s)) {
                m_codes.insert(s);
                return s;
            }
        }
    }

    // Indexes into m_policies and the revisions of that policy. Once m_revOrder has been filled,
    // the policies must not be sorted again.
    struct RevRef
    {
        int policy;
        int rev;
    };
    const Revision &revision(const RevRef &ref) const
    {
        return m_policies[size_t(ref.policy)].revs[size_t(ref.rev)];
    }

    sqlite3 *m_db;
    OfficeSize m_size;
    QString *m_error;
    const OfficeWords &m_w;
    int m_today = 0;
    std::unique_ptr<Calendar> m_cal;
    std::vector<Insurer> m_insurers;
    std::vector<Line> m_lines;
    std::vector<Customer> m_customers;
    std::vector<Policy> m_policies;
    std::vector<RevRef> m_revOrder;
    std::vector<Settlement> m_payments, m_receipts;
    std::vector<BankAccount> m_agency;
    // The marketers' and customers' account keys, in the order of their owners; writeCashDocuments
    // draws from these lists.
    std::vector<qint64> m_otherAccounts, m_marketerAccounts, m_customerAccounts;
    Weighted m_marketerPick, m_customerPick;
    QSet<QString> m_mobiles, m_codes;
    // Clearing day by cheque number, for the office's collective cheques to the insurers.
    QHash<qint64, int> m_bulkChequePass;
    quint32 m_seq = 0;
};

} // namespace

OfficeSize OfficeSize::full()
{
    // The defaults of the struct are the full size. The smaller presets start from them as well,
    // so a field they do not set, such as the seed, is the same in all three.
    return OfficeSize();
}

OfficeSize OfficeSize::tenth()
{
    OfficeSize s;
    s.customers = 1000;
    s.marketers = 20;
    s.policies = 5000;
    s.instalmentRows = 100000;
    return s;
}

OfficeSize OfficeSize::tiny()
{
    OfficeSize s;
    s.customers = 20;
    s.marketers = 4;
    s.insurers = 3;
    s.policies = 50;
    // Leaves the instalments as the terms give them; so small an office might not be able to reach
    // a fixed number.
    s.instalmentRows = 0;
    return s;
}

namespace {

// Takes the side files of SQLite along. A journal left beside a new database of the same name
// could be taken for its own and rolled back into it. Files that are not there are simply passed
// over.
void removeBuilt(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// Fills a file whose schema exists already. Each step runs if all before it went well, and the
// connection is closed either way. With the journal off there is no way to roll back, so after a
// failure the file is unusable and the caller deletes it.
bool fillFile(const QString &file, const OfficeSize &size, QString *error)
{
    sqlite3 *db = nullptr;
    // Without the flag to create, a missing file is an error here instead of an empty database.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite usually gives a handle even when opening fails; it carries the message and has to
        // be closed.
        sqlite3_close(db);
        return false;
    }
    // Names are indexed in Persian order and cheques by their folded texts: the writer of those
    // tables needs the collation and the folding function.
    RegisterPersianCollation(db);
    Db::registerTextFolding(db);
    // A file nobody else sees yet: no journal, no syncing, a large cache. The secondary indexes
    // are dropped and built once the rows are in, which is several times faster than keeping
    // them up to date row by row.
    bool ok =
        execAll(db,
                QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA foreign_keys=ON; "
                               "PRAGMA cache_size=-262144; PRAGMA temp_store=MEMORY"),
                error);
    // The texts to build the indexes again, and those to drop them. Indexes that SQLite makes
    // itself for a key or a unique column have no SQL in the catalogue and cannot be dropped, so
    // the query passes them over.
    QStringList indexes, dropIndexes;
    if (ok) {
        sqlite3_stmt *q = nullptr;
        ok =
            sqlite3_prepare_v2(db,
                               "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                               "ORDER BY rowid",
                               -1, &q, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(q) == SQLITE_ROW) {
            dropIndexes << QStringLiteral("DROP INDEX \"%1\"")
                               .arg(QString::fromUtf8(
                                   reinterpret_cast<const char *>(sqlite3_column_text(q, 0))));
            indexes << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 1)));
        }
        // The reading of the catalogue has to end before the indexes are dropped, since a table
        // cannot be changed under an open query on it.
        sqlite3_finalize(q);
        if (!ok)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ok = ok && execAll(db, QStringLiteral("BEGIN"), error);
    for (const QString &drop : std::as_const(dropIndexes))
        ok = ok && execAll(db, drop, error);
    if (ok) {
        Generator g(db, size, error);
        ok = g.run();
    }
    // In the order in which they were first created. A unique index also tests the finished rows
    // here: duplicates make its creation fail, and the office with it.
    for (const QString &create : std::as_const(indexes))
        ok = ok && execAll(db, create, error);
    if (ok) {
        sqlite3_stmt *q = nullptr;
        // Lists one row for each broken reference and none for a sound file, so the first step is
        // enough to know. The first column names the table that holds the reference.
        if (sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &q, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(db));
            ok = false;
        } else if (sqlite3_step(q) == SQLITE_ROW) {
            *error = QStringLiteral("generated rows break a foreign key of ") +
                     QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
            ok = false;
        }
        sqlite3_finalize(q);
    }
    // Before the journal mode is changed, because SQLite does not change it inside a transaction.
    ok = ok && execAll(db, QStringLiteral("COMMIT"), error);
    // The program opens the file in its own journal mode; leave it a plain self-contained file.
    ok = ok && execAll(db, QStringLiteral("PRAGMA journal_mode=DELETE"), error);
    // Closing fails while a statement is still open. The failure is reported if nothing went wrong
    // earlier, so that the first message is kept.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        *error = QStringLiteral("closing the generated file failed");
        ok = false;
    }
    return ok;
}

} // namespace

bool generateOffice(const QString &path, const OfficeSize &size, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    // The generator depends on these limits: a draw from an empty table of weights has no valid
    // index, and the numbers of the collective cheques have room for fewer than 128 insurers.
    if (size.customers < 1 || size.marketers < 1 || size.insurers < 1 || size.insurers > 99 ||
        size.policies < 0)
        return fail(QStringLiteral("office size out of range: at least one customer, marketer and insurer, "
                                   "at most 99 insurers"));
    if (!size.today.isEmpty() && !IsValidJalaliDate(NormalizedJalaliDate(size.today)))
        return fail(QStringLiteral("not a Jalali date: ") + size.today);
    // exists() follows links and answers false for one that points nowhere, so links are tested on
    // their own.
    if (path.isEmpty() || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(QStringLiteral("the file exists and is left as it is: ") + path);
    // Built beside the target and renamed at the end, so the wanted name appears when the office
    // is complete and not before. Being in the same folder, the file need not be copied.
    const QString building = path + QStringLiteral(".building");
    removeBuilt(building); // what an interrupted run left
    // The steps below write their message without testing the pointer, so they get a string of
    // their own; the caller may pass null for error.
    QString detail;
    if (!SchemaBuilder::createFresh(building, QStringLiteral("master123"), &detail))
        return fail(detail);
    if (!fillFile(building, size, &detail)) {
        removeBuilt(building);
        return fail(detail);
    }
    // QFile::rename never replaces a file, so one that appeared meanwhile survives.
    if (!QFile::rename(building, path)) {
        removeBuilt(building);
        return fail(QStringLiteral("the file exists and is left as it is: ") + path);
    }
    return true;
}

// Counts the rows of each table in the order of their creation. The file is opened for reading
// alone. A file that cannot be opened gives an empty list and a message, and a table that cannot
// be counted is left out.
QList<QPair<QString, qint64>> officeRowCounts(const QString &path, QString *error)
{
    QList<QPair<QString, qint64>> counts;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return counts;
    }
    QStringList tables;
    sqlite3_stmt *q = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY rowid",
                           -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
    for (const QString &t : std::as_const(tables)) {
        // Names come from the file's own catalogue.
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            counts << qMakePair(t, qint64(sqlite3_column_int64(q, 0)));
        // Inside the loop, because q is used again for the next table and the old statement would
        // be lost.
        sqlite3_finalize(q);
    }
    if (tables.isEmpty() && error)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return counts;
}
