// The raw-row query of each viewpoint and the one routine from a raw row to its amounts.
#include "commissions/commissionmodel.h"

#include "commissions/commissiontexts.h"
#include "common/database.h"
#include "common/taxrates.h"
#include "platform/directrows.h"
#include "platform/documentchain.h"
#include "platform/serversql.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

namespace Commission {

namespace {

QSqlDatabase orDefault(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// Column positions of the raw-row SELECT; the list below is written in this order.
enum Col {
    cPayment, cGhestCost, cGhestSurcharge, cWF, cIdInsgr, cVisitRate, cIssuanceRate, cVisitorRate, cMethod,
    cCostFYRate, cAssetFYRate, cInsCostFY, cInsAssetFY, cLifePortion, cLifeVosool, cIdRev, cIdPay,
    cLifeYear, cInsNo, cRev, cCustFamily, cCustName, cCustCompCode, cArchiveNo, cGhestNo, cGhestDate,
    cPaymentDate, cIssueDate, cStartDate, cEndDate, cSubjectName, cSubjectAddress, cSubjectNo, cElTypeTitle,
    cCompanyName, cInsGroup, cInsSubGroup, cIdIns,
    cYearTotal // on a server only (see yearTotalColumn)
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

// A date text 'yyyy/mm/dd' as the number yyyymmdd with the top bit set; 0 for any other text.
// Two such dates compare as their texts do.
quint32 dayKey(QByteArrayView t)
{
    if (t.size() != 10 || t[4] != '/' || t[7] != '/')
        return 0;
    quint32 n = 0;
    for (int k : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const char c = t[k];
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + quint32(c - '0');
    }
    return n | 0x80000000u;
}

quint32 dayKey(const QString &t)
{
    if (t.size() != 10)
        return 0;
    char bytes[10];
    for (int k = 0; k < 10; ++k) {
        const char16_t c = t.at(k).unicode();
        if (c > 0x7F)
            return 0;
        bytes[k] = char(c);
    }
    return dayKey(QByteArrayView(bytes, 10));
}

// The texts of a run. A policy's and a revision's texts are converted once and shared by their
// payments' rows (see SharedByKey); the texts that repeat across policies and revisions as well
// (insurer, group, line, revision number and kind, dates) are held once each, so the rows of a
// large statement share them instead of holding a copy each. A text of its own (a policy number,
// a subject) is only converted: looking it up would cost more than it saves.
class TextPool
{
public:
    static QString own(const DirectRows &q, int i) { return QString::fromUtf8(q.utf8(i)); }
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
    // The same for a date, found by its number (every row has two).
    QString date(const DirectRows &q, int i)
    {
        const QByteArrayView bytes = q.utf8(i);
        const quint32 day = dayKey(bytes);
        if (!day)
            return (*this)(q, i);
        auto found = m_days.constFind(day);
        if (found == m_days.constEnd())
            found = m_days.insert(day, QString::fromUtf8(bytes));
        return *found;
    }

private:
    QHash<QByteArray, QString> m_texts;
    QHash<quint32, QString> m_days;
};

// The texts shared by the rows of a run, found by the key of their row: by place for the keys of
// an office's tables (small positive numbers), by hash for any other.
template <class T> class SharedByKey
{
public:
    const std::shared_ptr<const T> *find(int key) const
    {
        if (dense(key))
            return size_t(key) < m_byPlace.size() && m_byPlace[size_t(key)] ? &m_byPlace[size_t(key)] : nullptr;
        const auto found = m_other.constFind(key);
        return found == m_other.cend() ? nullptr : &*found;
    }
    const std::shared_ptr<const T> &insert(int key, std::shared_ptr<const T> value)
    {
        ++m_count;
        if (!dense(key))
            return *m_other.insert(key, std::move(value));
        if (size_t(key) >= m_byPlace.size())
            m_byPlace.resize(std::max(size_t(key) + 1, m_byPlace.size() * 3 / 2));
        return m_byPlace[size_t(key)] = std::move(value);
    }
    int count() const { return m_count; }

private:
    static bool dense(int key) { return key >= 0 && key < (1 << 22); }
    std::vector<std::shared_ptr<const T>> m_byPlace;
    QHash<int, std::shared_ptr<const T>> m_other;
    int m_count = 0;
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

namespace {

// The instalments of a life row's policy year summed by the statement itself, for the rows whose
// method needs them (NeedsYearTotal); empty for every other row. On a server the rows stream on
// the run's own connection, which cannot answer another statement until the last row is read, so
// YearTotals' look-ups between two rows would end the stream there.
QString yearTotalColumn()
{
    return QStringLiteral(", CASE WHEN tbl_Ins_SubGroup.idInsgr = %1 AND tbl_Ins_SubGroup.Method IN (2, 3) THEN"
                          " (SELECT CAST(SUM(y.pay_Ghest_Cost) AS BIGINT) FROM tbl_pay_Aghsat y"
                          " WHERE y.idRev = tbl_pay_Aghsat.idRev AND y.pay_nLifeYear = tbl_pay_Aghsat.pay_nLifeYear)"
                          " END")
        .arg(LifeGroup);
}

} // namespace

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
               " tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns")
               .arg(visitorRate) +
           QStringLiteral(" FROM ") + fromClause(v);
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
    // The policies in the order their rows first come, and each row's policy among them: found by
    // the serial its run gave the policy, or else looked up (rows of one policy share its texts).
    std::vector<const RawRow *> firsts;
    std::vector<int> policyOfRow(size_t(rows.size()));
    std::vector<int> bySerial;
    QHash<const PolicyTexts *, int> others;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RawRow &r = rows.at(i).raw;
        const PolicyTexts *p = r.policy.get();
        int index = -1;
        if (p && p->serial >= 0) {
            if (size_t(p->serial) >= bySerial.size())
                bySerial.resize(std::max(size_t(p->serial) + 1, bySerial.size() * 3 / 2), -1);
            int &slot = bySerial[size_t(p->serial)];
            if (slot < 0) {
                slot = int(firsts.size());
                firsts.push_back(&r);
            }
            index = slot;
        } else {
            auto found = others.constFind(p);
            if (found == others.cend()) {
                found = others.insert(p, int(firsts.size()));
                firsts.push_back(&r);
            }
            index = *found;
        }
        policyOfRow[size_t(i)] = index;
    }
    // Each policy's rank by its number as its column orders it (ASCII letters folded, then code
    // units); two policies whose numbers differ only in letter case share one.
    std::vector<QString> folded(firsts.size());
    for (size_t k = 0; k < firsts.size(); ++k) {
        QString t = firsts[k]->insNo();
        for (qsizetype c = 0; c < t.size(); ++c) {
            const char16_t u = t.at(c).unicode();
            if (u >= u'A' && u <= u'Z') {
                t.detach();
                t[c] = QChar(char16_t(u + (u'a' - u'A')));
            }
        }
        folded[k] = t;
    }
    std::vector<int> byNumber(firsts.size());
    std::iota(byNumber.begin(), byNumber.end(), 0);
    std::sort(byNumber.begin(), byNumber.end(),
              [&folded](int a, int b) { return folded[size_t(a)].compare(folded[size_t(b)]) < 0; });
    std::vector<int> rank(firsts.size());
    for (size_t k = 0; k < byNumber.size(); ++k) {
        const bool same = k > 0 && folded[size_t(byNumber[k - 1])] == folded[size_t(byNumber[k])];
        rank[size_t(byNumber[k])] = same ? rank[size_t(byNumber[k - 1])] : int(k);
    }
    struct Key
    {
        int group; // 0 non-life, 1 life (Order::NonLifeThenLife); 0 otherwise
        int rank;
        quint32 day; // the payment date as a number, when it is a date
        int idPay;
        int place;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(rows.size()));
    bool allDays = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RawRow &r = rows.at(i).raw;
        const quint32 day = dayKey(r.paymentDate);
        allDays = allDays && day != 0;
        keys.push_back({order == Order::NonLifeThenLife && r.isLife() ? 1 : 0, rank[size_t(policyOfRow[size_t(i)])],
                        day, r.idPay, int(i)});
    }
    // Equal rows keep their places: the place is the last word. The dates compare as numbers when
    // every row's is a date, else as their texts.
    std::sort(keys.begin(), keys.end(), [&rows, allDays](const Key &a, const Key &b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (allDays) {
            if (a.day != b.day)
                return a.day < b.day;
        } else if (const int c = rows.at(a.place).raw.paymentDate.compare(rows.at(b.place).raw.paymentDate)) {
            return c < 0;
        }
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

QString RowAmounts::methodType() const
{
    return life ? MethodLabel(method) : QString();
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
    out.life = true;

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

QString PaymentDaysSql()
{
    return QStringLiteral("SELECT Payment_Date, COUNT(*) FROM tbl_Payments"
                          " WHERE Payment_Date >= ? AND Payment_Date <= ? GROUP BY Payment_Date");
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
            if (!m_query->prepare(QStringLiteral(
                    "SELECT pay_nLifeYear, CAST(SUM(pay_Ghest_Cost) AS BIGINT) FROM tbl_pay_Aghsat"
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

// The gauge of a run: how far the statement has come through the window's payments, which it
// reads in the order of their dates (the index it starts from), against the payments of each day
// counted first from the same index; so it costs the read a look at each new day and no second
// pass over the joins. It only ever moves forward.
class Gauge
{
public:
    Gauge(const Progress &progress, QSqlDatabase db, const Selection &s) : m_progress(progress)
    {
        show(0);
        if (!m_progress)
            return;
        DirectRows days(db, PaymentDaysSql(), {s.from, s.to});
        qint64 before = 0;
        while (days.next()) {
            const QByteArrayView d = days.utf8(0);
            m_days.push_back({std::string(d.data(), size_t(d.size())), before});
            before += days.integer(1);
        }
        if (days.errorText().isEmpty())
            m_payments = before; // else the gauge stays where it is until the end
    }
    // The window's payments (0 when not counted): no selection of the window has more rows.
    qint64 payments() const { return m_payments; }
    void rowAt(QByteArrayView paymentDate)
    {
        if (m_payments <= 0)
            return;
        const std::string_view day(paymentDate.data(), size_t(paymentDate.size()));
        if (day == m_lastDay)
            return;
        m_lastDay.assign(day);
        const auto at = std::lower_bound(m_days.begin(), m_days.end(), day,
                                         [](const Day &d, std::string_view v) { return d.date < v; });
        const qint64 done = at == m_days.end() ? m_payments : at->before;
        show(int(std::min<qint64>(99, done * 100 / m_payments)));
    }
    void finished() { show(100); }

private:
    struct Day
    {
        std::string date;
        qint64 before; // the window's payments of the days before it
    };
    void show(int percent)
    {
        if (m_progress && percent > m_shown) {
            m_shown = percent;
            m_progress(percent);
        }
    }
    const Progress &m_progress;
    std::vector<Day> m_days;
    std::string m_lastDay;
    qint64 m_payments = 0;
    int m_shown = -1;
};

// Reads every row of a selection, each into the row `place()` gives (one of the caller's list, or
// one it hands on, whose every value is set afresh), and calls `filled(row)` once the row is
// complete; `expect(n)` first, with the most rows the run can have when the gauge has counted
// them (else 0); see ForEachRow.
template <class Expect, class Place, class Filled>
RunResult readEachRow(const Selection &s, const TaxPercent &tax, const Progress &progress, QSqlDatabase db,
                      RowTexts texts, Expect &&expect, Place &&place, Filled &&filled)
{
    RunResult result;
    db = orDefault(db);
    const SqlFilter f = SelectionFilter(s);
    Gauge gauge(progress, db, s);
    expect(gauge.payments());
    // Straight through SQLite: a statement of a whole office reads hundreds of thousands of rows of
    // thirty-odd values, where QtSql's cost per value would be most of the run.
    const bool onServer = ServerSql::on(db);
    QString select = RawRowSelect(s.viewpoint);
    if (onServer)
        select.insert(select.indexOf(QStringLiteral(" FROM ")), yearTotalColumn());
    DirectRows q(db, select + f.whereClause(), f.values);
    if (!q.isValid()) {
        result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(q.errorText());
        return result;
    }
    YearTotals years(db);
    TextPool text;
    SharedByKey<PolicyTexts> policies;
    SharedByKey<RevisionTexts> revisions;
    qint64 done = 0;
    while (q.next()) {
        Row &row = place();
        RawRow &r = row.raw;
        r.payment = q.integer(cPayment);
        r.ghestCost = q.integer(cGhestCost);
        r.ghestSurcharge = q.integer(cGhestSurcharge);
        r.wf = int(q.integer(cWF));
        r.idInsgr = int(q.integer(cIdInsgr));
        r.visitRate = q.real(cVisitRate);
        r.issuanceRate = q.real(cIssuanceRate);
        r.visitorRate = q.real(cVisitorRate);
        r.method = int(q.integer(cMethod));
        r.costFirstYearRate = q.real(cCostFYRate);
        r.assetFirstYearRate = q.real(cAssetFYRate);
        r.insCostFirstYear = q.integer(cInsCostFY);
        r.insAssetFirstYear = q.integer(cInsAssetFY);
        r.lifePortionRate = q.real(cLifePortion);
        r.lifeVosoolRate = q.real(cLifeVosool);
        r.idRev = int(q.integer(cIdRev));
        r.idPay = int(q.integer(cIdPay));
        r.payLifeYear = int(q.integer(cLifeYear));
        r.oneYearGhestCost.reset();
        if (NeedsYearTotal(r) && onServer) {
            if (q.stored(cYearTotal) != DirectRows::Stored::Null)
                r.oneYearGhestCost = q.integer(cYearTotal);
        } else if (NeedsYearTotal(r)) {
            bool failed = false;
            r.oneYearGhestCost = years.of(r.idRev, r.payLifeYear, &failed);
            if (failed) {
                result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(years.lastError());
                return result;
            }
        }
        r.payGhestNo = int(q.integer(cGhestNo));
        if (texts == RowTexts::Shown) {
            const int idIns = int(q.integer(cIdIns));
            const std::shared_ptr<const PolicyTexts> *policy = policies.find(idIns);
            if (!policy) {
                PolicyTexts p{TextPool::own(q, cInsNo), TextPool::own(q, cCustFamily), TextPool::own(q, cCustName),
                              TextPool::own(q, cCustCompCode), TextPool::own(q, cSubjectName),
                              TextPool::own(q, cSubjectAddress), TextPool::own(q, cSubjectNo),
                              text(q, cCompanyName), text(q, cInsGroup), text(q, cInsSubGroup)};
                p.serial = policies.count();
                policy = &policies.insert(idIns, std::make_shared<const PolicyTexts>(std::move(p)));
            }
            const std::shared_ptr<const RevisionTexts> *revision = revisions.find(r.idRev);
            if (!revision)
                revision = &revisions.insert(r.idRev, std::make_shared<const RevisionTexts>(RevisionTexts{
                                                         text(q, cRev), TextPool::own(q, cArchiveNo),
                                                         text.date(q, cIssueDate), text.date(q, cStartDate),
                                                         text.date(q, cEndDate), text(q, cElTypeTitle)}));
            r.policy = *policy;
            r.revision = *revision;
            r.payGhestDate = text.date(q, cGhestDate);
            r.paymentDate = text.date(q, cPaymentDate);
        }
        std::optional<RowAmounts> amounts = ComputeRow(r, s.viewpoint, tax);
        if (!amounts) {
            // The row's policy and day name it, whether or not the run keeps texts.
            result.error = CommissionTexts::AmountOutOfRange(text(q, cInsNo), text(q, cPaymentDate));
            return result;
        }
        row.amounts = std::move(*amounts);
        filled(row);
        ++done;
        gauge.rowAt(q.utf8(cPaymentDate));
    }
    if (!q.errorText().isEmpty()) {
        result.error = CommissionTexts::ReadFailed() + QStringLiteral("\r\r") + dbConditionText(q.errorText());
        return result;
    }
    gauge.finished();
    result.ok = true;
    result.rows = done;
    return result;
}

} // namespace

RunResult ForEachRow(const Selection &s, const TaxPercent &tax, const RowSink &onRow, const Progress &progress,
                     QSqlDatabase db, RowTexts texts)
{
    // One row, filled afresh by each row read: every value of a row is set from its own.
    Row row;
    return readEachRow(
        s, tax, progress, db, texts, [](qint64) {}, [&row]() -> Row & { return row; },
        [&onRow](Row &filled) { onRow(std::move(filled)); });
}

RunResult ReadRows(const Selection &s, Order order, const TaxPercent &tax, QList<Row> *rows,
                   const Progress &progress, QSqlDatabase db)
{
    // Each row is made in its place in the list, not made aside and moved there.
    QList<Row> read;
    const RunResult result = readEachRow(
        s, tax, progress, db, RowTexts::Shown,
        // Room for every payment of the window at once, when the gauge has counted them: the rows
        // are made where they stay, never moved while the list grows.
        [&read](qint64 most) {
            if (most > 0)
                read.reserve(qsizetype(most));
        },
        [&read]() -> Row & { return read.emplaceBack(); }, [](Row &) {});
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
