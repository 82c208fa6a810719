// The raw-row query of each viewpoint and the one routine from a raw row to its amounts.
#include "commissions/commissionmodel.h"

#include "commissions/commissiontexts.h"
#include "common/database.h"
#include "common/sideconnection.h"
#include "common/taxrates.h"
#include "platform/directrows.h"
#include "platform/documentchain.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <sqlite3.h>
#include <thread>

namespace Commission {

namespace {

QSqlDatabase orDefault(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// Column positions of the raw-row SELECT; the list below is written in this order.
enum Col {
    cPayment, cGhestCost, cGhestSurcharge, cWF, cIdInsgr, cVisitRate, cIssuanceRate, cVisitorRate, cMethod,
    cCostFYRate, cAssetFYRate, cInsCostFY, cInsAssetFY, cLifePortion, cLifeVosool, cIdRev, cIdPay,
    cLifeYear, cInsNo, cRev, cCustFamily, cCustName, cCustCompCode, cArchiveNo, cGhestNo, cGhestDate,
    cPaymentDate, cIssueDate, cStartDate, cEndDate, cSubjectName, cSubjectAddress, cSubjectNo, cElTypeTitle,
    cCompanyName, cInsGroup, cInsSubGroup, cIdIns
};

QString fromClause(Viewpoint v)
{
    QString from = documentChainFrom(QStringLiteral("tbl_pay_Aghsat")) +
                   QStringLiteral(" INNER JOIN tbl_Payments ON tbl_Payments.idPayGhest = tbl_pay_Aghsat.idPayGhest");
    if (v == Viewpoint::Marketer)
        // The marketer's share row of the policy's line: a line without one pays him nothing.
        from += QStringLiteral(" INNER JOIN tbl_VisRate ON tbl_VisRate.idVs = tbl_Ins.idVs"
                               " AND tbl_VisRate.idInSbGr = tbl_Ins.idInSbGr");
    // The yearly shares of a life line for the instalment's policy year; a life row without them is
    // dropped by the selection's condition.
    from += QStringLiteral(" LEFT JOIN tbl_Life_Rate ON tbl_Life_Rate.idInSbGr = tbl_Ins.idInSbGr"
                           " AND tbl_Life_Rate.nLifeYear = tbl_pay_Aghsat.pay_nLifeYear");
    return from;
}

// 1 − 100 / (100 + v): the value-added tax contained in one rial paid.
long double vatShare(long double v)
{
    const long double d = 100.0L + v;
    return d == 0 ? 0.0L : 1.0L - (100.0L / d);
}

// The texts of a run, each distinct text held once: a policy's texts repeat on each of its
// payments, and the insurer, group, line, kind and date texts on thousands, so the rows of a large
// statement share them instead of holding a copy each.
class TextPool
{
public:
    QString operator()(const DirectRows &q, int i)
    {
        const QByteArrayView bytes = q.utf8(i);
        // Looked up by the stored bytes without copying them; only a new text is converted.
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        auto found = m_texts.constFind(key);
        if (found != m_texts.constEnd())
            return *found;
        const QString t = QString::fromUtf8(bytes);
        m_texts.insert(QByteArray(bytes.data(), bytes.size()), t);
        return t;
    }

private:
    QHash<QByteArray, QString> m_texts;
};

} // namespace

const PolicyTexts &RawRow::policyTexts() const
{
    static const PolicyTexts none;
    return policy ? *policy : none;
}

const RevisionTexts &RawRow::revisionTexts() const
{
    static const RevisionTexts none;
    return revision ? *revision : none;
}

QString RawRow::custDisplayName() const
{
    const PolicyTexts &p = policyTexts();
    return p.custFamily + QLatin1Char(',') + p.custName;
}

QString RawRowSelect(Viewpoint v)
{
    const QString visitorRate =
        v == Viewpoint::Marketer ? QStringLiteral("tbl_VisRate.Visitor_Rate") : QStringLiteral("0");
    return QStringLiteral(
               "SELECT tbl_Payments.Payment, tbl_pay_Aghsat.pay_Ghest_Cost, tbl_pay_Aghsat.pay_Ghest_Surcharge,"
               " tbl_Elhaghi_Type.WF, tbl_Ins_SubGroup.idInsgr, tbl_Ins_SubGroup.Visit_Rate,"
               " tbl_Ins_SubGroup.Issuance_Rate, %1, tbl_Ins_SubGroup.Method,"
               " tbl_Ins_SubGroup.Cost_FirstYear_Rate, tbl_Ins_SubGroup.Asset_FirstYear_Rate,"
               " tbl_Rev.Ins_Cost_FirstYear, tbl_Rev.Ins_Asset_FirtsYear,"
               " tbl_Life_Rate.Life_Portion_Rate, tbl_Life_Rate.Life_Vosool_Rate,"
               " tbl_Rev.idRev, tbl_Payments.idPay, tbl_pay_Aghsat.pay_nLifeYear,"
               " tbl_Ins.InsNo, tbl_Rev.Rev, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name,"
               " tbl_Customer.Cust_CompCode, tbl_Rev.ArchiveNo, tbl_pay_Aghsat.pay_Ghest_No,"
               " tbl_pay_Aghsat.pay_Ghest_Date, tbl_Payments.Payment_Date, tbl_Rev.Issue_Date, tbl_Rev.Start_Date,"
               " tbl_Rev.End_Date, tbl_Ins.Subject_Name, tbl_Ins.Subject_Address, tbl_Ins.Subject_No,"
               " tbl_Elhaghi_Type.Elhaghi_Type_Title, tbl_Company.Company_Name, tbl_Ins_Group.Ins_Group,"
               " tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns FROM ")
               .arg(visitorRate) +
           fromClause(v);
}

SqlFilter SelectionFilter(const Selection &s)
{
    SqlFilter f;
    f.condition = QStringLiteral("tbl_Payments.Payment_Date >= ? AND tbl_Payments.Payment_Date <= ?"
                                 " AND (tbl_Ins_SubGroup.idInsgr <> %1 OR tbl_Life_Rate.idLifeRate IS NOT NULL)")
                      .arg(LifeGroup);
    f.values << s.from << s.to;
    auto add = [&](const QString &cond, const QVariant &value) {
        f.condition += QStringLiteral(" AND ") + cond;
        if (value.isValid())
            f.values << value;
    };
    if (s.viewpoint == Viewpoint::Marketer)
        add(QStringLiteral("tbl_Ins.idVs = ?"), s.idVs);
    if (s.idCom >= 0)
        add(QStringLiteral("tbl_Ins_SubGroup.idCom = ?"), s.idCom);
    if (s.idInsgr >= 0)
        add(QStringLiteral("tbl_Ins_SubGroup.idInsgr = ?"), s.idInsgr);
    if (s.kind == Kind::NonLife)
        add(QStringLiteral("tbl_Ins_SubGroup.idInsgr <> %1").arg(LifeGroup), QVariant());
    else if (s.kind == Kind::Life)
        add(QStringLiteral("tbl_Ins_SubGroup.idInsgr = %1").arg(LifeGroup), QVariant());
    return f;
}

namespace {

// InsNo as its column orders it (COLLATE NOCASE: ASCII letters without regard to case, everything
// else by code point).
int compareNoCase(const QString &a, const QString &b)
{
    if (a.constData() == b.constData() && a.size() == b.size())
        return 0; // the same text of the run's pool: the same policy
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        char16_t x = a.at(k).unicode(), y = b.at(k).unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool ComesBefore(const RawRow &a, const RawRow &b, Order order)
{
    if (order == Order::NonLifeThenLife && a.isLife() != b.isLife())
        return !a.isLife();
    // Rows of one policy share its texts.
    if (a.policy != b.policy) {
        if (const int c = compareNoCase(a.insNo(), b.insNo()))
            return c < 0;
    }
    if (const int c = a.paymentDate.compare(b.paymentDate))
        return c < 0;
    return a.idPay < b.idPay;
}

std::vector<int> OrderOfRows(const QList<Row> &rows, Order order)
{
    // The policies in the order their rows first come (rows of one policy share its texts), and
    // each row's policy among them: one look-up per row.
    QHash<const PolicyTexts *, int> indexOf;
    std::vector<const RawRow *> firsts;
    std::vector<int> policyOfRow;
    policyOfRow.reserve(size_t(rows.size()));
    for (const Row &row : rows) {
        auto found = indexOf.constFind(row.raw.policy.get());
        if (found == indexOf.cend()) {
            found = indexOf.insert(row.raw.policy.get(), int(firsts.size()));
            firsts.push_back(&row.raw);
        }
        policyOfRow.push_back(*found);
    }
    // Each policy's rank by its number; two policies whose numbers differ only in letter case share one.
    std::vector<int> byNumber(firsts.size());
    std::iota(byNumber.begin(), byNumber.end(), 0);
    std::sort(byNumber.begin(), byNumber.end(),
              [&firsts](int a, int b) { return compareNoCase(firsts[size_t(a)]->insNo(), firsts[size_t(b)]->insNo()) < 0; });
    std::vector<int> rank(firsts.size());
    for (size_t k = 0; k < byNumber.size(); ++k) {
        const bool same =
            k > 0 && compareNoCase(firsts[size_t(byNumber[k - 1])]->insNo(), firsts[size_t(byNumber[k])]->insNo()) == 0;
        rank[size_t(byNumber[k])] = same ? rank[size_t(byNumber[k - 1])] : int(k);
    }
    struct Key
    {
        int group; // 0 non-life, 1 life (Order::NonLifeThenLife); 0 otherwise
        int rank;
        const QString *paymentDate;
        int idPay;
        int place;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const RawRow &r = rows.at(i).raw;
        keys.push_back({order == Order::NonLifeThenLife && r.isLife() ? 1 : 0, rank[size_t(policyOfRow[size_t(i)])],
                        &r.paymentDate, r.idPay, i});
    }
    // Equal rows keep their places: the place is the last word.
    std::sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (const int c = a.paymentDate->compare(*b.paymentDate))
            return c < 0;
        if (a.idPay != b.idPay)
            return a.idPay < b.idPay;
        return a.place < b.place;
    });
    std::vector<int> places;
    places.reserve(keys.size());
    for (const Key &k : keys)
        places.push_back(k.place);
    return places;
}

QString MethodLabel(int method)
{
    if (method == 1)
        return CommissionTexts::MethodOne();
    if (method == 2)
        return CommissionTexts::MethodTwo();
    return CommissionTexts::MethodThree();
}

std::optional<RowAmounts> ComputeRow(const RawRow &r, Viewpoint v, const TaxPercent &tax)
{
    // The factors are ratios (rates in percent, whole-rial fractions), kept unrounded in long
    // double; every amount is a stored whole-rial amount times its factor, rounded once to four
    // decimals (Currency::scaled, ties to even) where it is computed below.
    const long double w = r.wf;
    const long double t = tax.withholding;
    const long double vat = vatShare(tax.valueAdded);
    const long double a = r.visitRate;
    const long double i = r.issuanceRate;
    const long double m = r.visitorRate;
    const long double p = static_cast<long double>(r.payment);
    // An instalment of amount 0 (edited after payment, or carrying a negative payment): the
    // surcharge fraction counts as 0 instead of dividing by zero.
    const long double surchargeFraction =
        r.ghestCost == 0 ? 0.0L : static_cast<long double>(r.ghestSurcharge) / static_cast<long double>(r.ghestCost);
    const auto payment = Currency::fromRialsChecked(r.payment);
    const auto surcharge = Currency::fromRialsChecked(r.ghestSurcharge);
    if (!payment || !surcharge)
        return std::nullopt;
    bool ok = true;
    const auto take = [&ok](const std::optional<Currency> &c) {
        ok = ok && c.has_value();
        return c.value_or(Currency());
    };

    RowAmounts out;
    // Step 1: every amount signed once by w, from the stored payment p.
    // The commission base p × (1 − s/c − vat) and the commission rate of the viewpoint.
    const long double base = w * (1.0L - surchargeFraction - vat);
    const long double rate = v == Viewpoint::Marketer ? (a / 100.0L) * m / 100.0L : (a + i) / 100.0L;
    out.payment = take(payment->times(r.wf));
    // The payment's share of the surcharge: s × p / c, exactly, then rounded.
    out.surcharge = r.ghestCost == 0 ? Currency() : take(surcharge->timesRatio(r.payment, r.ghestCost));
    out.surcharge = take(out.surcharge.times(r.wf));
    out.maliatAfzoode = take(payment->scaled(w * vat));
    out.valueForCommission = take(payment->scaled(base));
    out.commission = take(payment->scaled(base * rate));
    out.pureCommission = take(payment->scaled(base * rate * (100.0L - t) / 100.0L));
    out.maliatTaklifi = take(payment->scaled(base * rate * t / 100.0L));
    if (!r.isLife())
        return ok ? std::optional<RowAmounts>(out) : std::nullopt;

    // Step 2: a life row shows the payment and its tax as stored.
    out.payment = *payment;
    out.maliatAfzoode = take(payment->scaled(vat));
    const long double R = v == Viewpoint::Marketer ? a : a + i;
    const long double shares = static_cast<long double>(r.lifePortionRate) + r.lifeVosoolRate;
    const auto costFirstYear = Currency::fromRialsChecked(r.insCostFirstYear);
    const auto assetFirstYear = Currency::fromRialsChecked(r.insAssetFirstYear);
    if (!costFirstYear || !assetFirstYear)
        return std::nullopt;
    const long double costYearFactor = r.costFirstYearRate * R * shares / 1000000.0L;
    const long double assetYearFactor = r.assetFirstYearRate * R * shares / 1000000.0L;
    out.netCostFirstYear = take(costFirstYear->scaled(r.costFirstYearRate / 100.0L));
    out.netAssetFirstYear = take(assetFirstYear->scaled(r.assetFirstYearRate / 100.0L));
    out.netCommissionYear = take(costFirstYear->scaled(costYearFactor));
    out.netCommissionAsset = take(assetFirstYear->scaled(assetYearFactor));
    out.method = r.method;
    out.methodType = MethodLabel(r.method);

    // Step 3: methods 2 and 3 spread one policy year's commission over that year's instalments in
    // proportion to what is paid: the year's first-year amount × its factor × p / y (× m / 100 for
    // the marketer), rounded once.
    if (r.method == 2 || r.method == 3) {
        const bool assetBasis = r.method == 3 && !(out.netCostFirstYear < out.netAssetFirstYear);
        const Currency &yearAmount = assetBasis ? *assetFirstYear : *costFirstYear;
        const long double yearFactor = assetBasis ? assetYearFactor : costYearFactor;
        const long double y = r.oneYearGhestCost ? static_cast<long double>(*r.oneYearGhestCost) : 0.0L;
        long double spread = 0;
        if (y > 0)
            spread = v == Viewpoint::Marketer ? m / 100.0L * p * yearFactor / y : p * yearFactor / y;
        out.commission = take(yearAmount.scaled(spread));
        out.pureCommission = take(yearAmount.scaled(spread * (1.0L - t / 100.0L)));
        out.maliatTaklifi = take(yearAmount.scaled(spread * t / 100.0L));
    }
    return ok ? std::optional<RowAmounts>(out) : std::nullopt;
}

std::optional<TaxPercent> ReadTaxPercent(bool *failed, QSqlDatabase db)
{
    const auto rates = ReadTaxRates(orDefault(db), failed);
    if (!rates)
        return std::nullopt;
    return TaxPercent{rates->valueAdded, rates->withholding};
}

QString CountRowsSql(const Selection &s)
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + fromClause(s.viewpoint) + SelectionFilter(s).whereClause();
}

bool NeedsYearTotal(const RawRow &r) { return r.isLife() && (r.method == 2 || r.method == 3); }

YearTotals::YearTotals(QSqlDatabase db) : m_db(db.isValid() ? db : Db::connection()) {}

std::optional<qint64> YearTotals::of(int idRev, int lifeYear, bool *failed)
{
    *failed = false;
    auto found = m_byRevision.constFind(idRev);
    if (found == m_byRevision.constEnd()) {
        // Every policy year of the revision in one grouped pass; its other payments find theirs here.
        if (!m_query) {
            m_query = std::make_unique<QSqlQuery>(m_db);
            m_query->setForwardOnly(true);
            if (!m_query->prepare(QStringLiteral("SELECT pay_nLifeYear, SUM(pay_Ghest_Cost) FROM tbl_pay_Aghsat"
                                                 " WHERE idRev = ? GROUP BY pay_nLifeYear"))) {
                m_error = m_query->lastError().text();
                m_query.reset();
                *failed = true;
                return std::nullopt;
            }
        }
        m_query->addBindValue(idRev);
        if (!m_query->exec()) {
            m_error = m_query->lastError().text();
            *failed = true;
            return std::nullopt;
        }
        QHash<int, qint64> sums;
        while (m_query->next())
            sums.insert(m_query->value(0).toInt(), m_query->value(1).toLongLong());
        if (m_query->lastError().isValid()) {
            m_error = m_query->lastError().text();
            *failed = true;
            return std::nullopt;
        }
        m_query->finish();
        found = m_byRevision.insert(idRev, sums);
    }
    const auto sum = found->constFind(lifeYear);
    if (sum == found->constEnd())
        return std::nullopt;
    return *sum;
}

namespace {

// The number of rows of a selection, counted on a thread and a read-only connection of their own
// while the rows are read; it only moves the wait box's gauge. Ending the object stops a count
// that is still running (SQLite's progress handler interrupts it) and waits for the thread.
class RowCounter
{
public:
    RowCounter(const QString &path, const QString &sql, const QVariantList &values)
        : m_thread([this, path, sql, values] { run(path, sql, values); })
    {
    }
    ~RowCounter()
    {
        m_stop = true;
        m_thread.join();
    }
    // -1 until known (or when the count failed).
    qint64 count() const { return m_count.load(std::memory_order_relaxed); }

private:
    void run(const QString &path, const QString &sql, const QVariantList &values)
    {
        sqlite3 *handle = Db::openDirect(path, true);
        if (!handle)
            return;
        {
            const StoppableRead stoppable(handle, &m_stop);
            DirectRows q(handle, sql, values);
            if (q.next())
                m_count = sqlite3_column_int64(q.statement(), 0);
        }
        sqlite3_close(handle);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_count{-1};
    std::thread m_thread;
};

// The gauge of a run: the percent read, reported when it changes.
class Gauge
{
public:
    explicit Gauge(const Progress &progress) : m_progress(progress) { show(0); }
    void rowsRead(qint64 done, qint64 total)
    {
        if (total > 0)
            show(int(std::min<qint64>(99, done * 100 / total)));
    }
    void finished() { show(100); }

private:
    void show(int percent)
    {
        if (m_progress && percent != m_shown) {
            m_shown = percent;
            m_progress(percent);
        }
    }
    const Progress &m_progress;
    int m_shown = -1;
};

// Reads every row of a selection, each into the row `place()` gives (one of the caller's list, or
// one it hands on), and calls `filled(row)` once the row is complete; see ForEachRow.
template <class Place, class Filled>
RunResult readEachRow(const Selection &s, const TaxPercent &tax, const Progress &progress, QSqlDatabase db,
                      RowTexts texts, Place &&place, Filled &&filled)
{
    RunResult result;
    db = orDefault(db);
    const SqlFilter f = SelectionFilter(s);
    std::unique_ptr<RowCounter> counter;
    if (progress)
        counter = std::make_unique<RowCounter>(db.databaseName(), CountRowsSql(s), f.values);
    Gauge gauge(progress);
    // Straight through SQLite: a statement of a whole office reads hundreds of thousands of rows of
    // thirty-odd values, where QtSql's cost per value would be most of the run.
    DirectRows q(db, RawRowSelect(s.viewpoint) + f.whereClause(), f.values);
    if (!q.isValid()) {
        result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(q.errorText());
        return result;
    }
    sqlite3_stmt *st = q.statement();
    YearTotals years(db);
    TextPool text;
    QHash<int, std::shared_ptr<const PolicyTexts>> policies;
    QHash<int, std::shared_ptr<const RevisionTexts>> revisions;
    qint64 done = 0;
    while (q.next()) {
        Row &row = place();
        RawRow &r = row.raw;
        r.payment = sqlite3_column_int64(st, cPayment);
        r.ghestCost = sqlite3_column_int64(st, cGhestCost);
        r.ghestSurcharge = sqlite3_column_int64(st, cGhestSurcharge);
        r.wf = sqlite3_column_int(st, cWF);
        r.idInsgr = sqlite3_column_int(st, cIdInsgr);
        r.visitRate = sqlite3_column_double(st, cVisitRate);
        r.issuanceRate = sqlite3_column_double(st, cIssuanceRate);
        r.visitorRate = sqlite3_column_double(st, cVisitorRate);
        r.method = sqlite3_column_int(st, cMethod);
        r.costFirstYearRate = sqlite3_column_double(st, cCostFYRate);
        r.assetFirstYearRate = sqlite3_column_double(st, cAssetFYRate);
        r.insCostFirstYear = sqlite3_column_int64(st, cInsCostFY);
        r.insAssetFirstYear = sqlite3_column_int64(st, cInsAssetFY);
        r.lifePortionRate = sqlite3_column_double(st, cLifePortion);
        r.lifeVosoolRate = sqlite3_column_double(st, cLifeVosool);
        r.idRev = sqlite3_column_int(st, cIdRev);
        r.idPay = sqlite3_column_int(st, cIdPay);
        r.payLifeYear = sqlite3_column_int(st, cLifeYear);
        if (NeedsYearTotal(r)) {
            bool failed = false;
            r.oneYearGhestCost = years.of(r.idRev, r.payLifeYear, &failed);
            if (failed) {
                result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(years.lastError());
                return result;
            }
        }
        r.payGhestNo = sqlite3_column_int(st, cGhestNo);
        if (texts == RowTexts::Shown) {
            const int idIns = sqlite3_column_int(st, cIdIns);
            auto policy = policies.constFind(idIns);
            if (policy == policies.cend())
                policy = policies.insert(
                    idIns, std::make_shared<const PolicyTexts>(PolicyTexts{
                               text(q, cInsNo), text(q, cCustFamily), text(q, cCustName), text(q, cCustCompCode),
                               text(q, cSubjectName), text(q, cSubjectAddress), text(q, cSubjectNo),
                               text(q, cCompanyName), text(q, cInsGroup), text(q, cInsSubGroup)}));
            auto revision = revisions.constFind(r.idRev);
            if (revision == revisions.cend())
                revision = revisions.insert(r.idRev, std::make_shared<const RevisionTexts>(RevisionTexts{
                                                         text(q, cRev), text(q, cArchiveNo), text(q, cIssueDate),
                                                         text(q, cStartDate), text(q, cEndDate), text(q, cElTypeTitle)}));
            r.policy = *policy;
            r.revision = *revision;
            r.payGhestDate = text(q, cGhestDate);
            r.paymentDate = text(q, cPaymentDate);
        }
        std::optional<RowAmounts> amounts = ComputeRow(r, s.viewpoint, tax);
        if (!amounts) {
            // The row's policy and day name it, whether or not the run keeps texts.
            result.error = CommissionTexts::AmountOutOfRange(text(q, cInsNo), text(q, cPaymentDate));
            return result;
        }
        row.amounts = std::move(*amounts);
        filled(row);
        if (++done % 256 == 0 && counter)
            gauge.rowsRead(done, counter->count());
    }
    if (!q.errorText().isEmpty()) {
        result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(q.errorText());
        return result;
    }
    counter.reset(); // a count still running is no longer wanted
    gauge.finished();
    result.ok = true;
    result.rows = done;
    return result;
}

} // namespace

RunResult ForEachRow(const Selection &s, const TaxPercent &tax, const RowSink &onRow, const Progress &progress,
                     QSqlDatabase db, RowTexts texts)
{
    Row row;
    return readEachRow(
        s, tax, progress, db, texts,
        [&row]() -> Row & {
            row = Row();
            return row;
        },
        [&onRow](Row &filled) { onRow(std::move(filled)); });
}

RunResult ReadRows(const Selection &s, Order order, const TaxPercent &tax, QList<Row> *rows,
                   const Progress &progress, QSqlDatabase db)
{
    // Each row is made in its place in the list, not made aside and moved there.
    QList<Row> read;
    const RunResult result = readEachRow(
        s, tax, progress, db, RowTexts::Shown, [&read]() -> Row & { return read.emplaceBack(); }, [](Row &) {});
    if (!result.ok)
        return result;
    // The places in order, then each row moved once along the cycles of that permutation.
    const std::vector<int> from = OrderOfRows(read, order);
    std::vector<bool> placed(from.size(), false);
    for (size_t i = 0; i < from.size(); ++i) {
        if (placed[i])
            continue;
        Row first = std::move(read[qsizetype(i)]);
        size_t to = i;
        while (true) {
            placed[to] = true;
            const size_t next = size_t(from[to]);
            if (next == i) {
                read[qsizetype(to)] = std::move(first);
                break;
            }
            read[qsizetype(to)] = std::move(read[qsizetype(next)]);
            to = next;
        }
    }
    *rows = std::move(read);
    return result;
}

} // namespace Commission
