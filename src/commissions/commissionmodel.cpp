// The raw-row query of each viewpoint and the one routine from a raw row to its amounts.
#include "commissions/commissionmodel.h"

#include "commissions/commissiontexts.h"
#include "common/database.h"
#include "common/taxrates.h"
#include "platform/directrows.h"
#include "policies/documentchain.h"

#include <QSqlError>
#include <QSet>
#include <QSqlQuery>

#include <cmath>

namespace Commission {

namespace {

QSqlDatabase orDefault(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// Column positions of the raw-row SELECT; the list below is written in this order.
enum Col {
    cPayment, cGhestCost, cGhestSurcharge, cWF, cIdInsgr, cVisitRate, cIssuanceRate, cVisitorRate, cMethod,
    cCostFYRate, cAssetFYRate, cInsCostFY, cInsAssetFY, cLifePortion, cLifeVosool, cIdRev, cIdPay,
    cLifeYear, cInsNo, cRev, cCustFamily, cCustName, cCustCompCode, cArchiveNo, cGhestNo, cGhestDate,
    cPaymentDate, cIssueDate, cStartDate, cEndDate, cSubjectName, cSubjectAddress, cSubjectNo, cElTypeTitle,
    cCompanyName, cInsGroup, cInsSubGroup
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

QString RawRow::custDisplayName() const { return custFamily + QLatin1Char(',') + custName; }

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
               " tbl_Ins_SubGroup.Ins_SubGroup FROM ")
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

QString OrderByClause(Order o)
{
    const QString byPolicy = QStringLiteral("tbl_Ins.InsNo, tbl_Payments.Payment_Date, tbl_Payments.idPay");
    if (o == Order::NonLifeThenLife)
        return QStringLiteral(" ORDER BY (tbl_Ins_SubGroup.idInsgr = %1), ").arg(LifeGroup) + byPolicy;
    return QStringLiteral(" ORDER BY ") + byPolicy;
}

QString MethodLabel(int method)
{
    if (method == 1)
        return Txt::MethodOne();
    if (method == 2)
        return Txt::MethodTwo();
    return Txt::MethodThree();
}

RowAmounts ComputeRow(const RawRow &r, Viewpoint v, const TaxPercent &tax)
{
    RowAmounts out;
    const long double w = r.wf;
    const long double p = static_cast<long double>(r.payment);
    const long double c = static_cast<long double>(r.ghestCost);
    const long double s = static_cast<long double>(r.ghestSurcharge);
    const long double t = tax.withholding;
    const long double vat = vatShare(tax.valueAdded);
    const long double a = r.visitRate;
    const long double i = r.issuanceRate;
    const long double m = r.visitorRate;
    // An instalment of amount 0 (edited after payment, or carrying a negative payment): the paid
    // fraction and the surcharge fraction count as 0 instead of dividing by zero.
    const long double paidFraction = c == 0 ? 0.0L : p / c;
    const long double surchargeFraction = c == 0 ? 0.0L : s / c;

    // Step 1: every amount signed once by w, from the stored payment.
    out.payment = w * p;
    out.surcharge = w * paidFraction * s;
    out.maliatAfzoode = w * p * vat;
    out.valueForCommission = w * (p - (paidFraction * s) - (p * vat));
    const long double base = w * p * (1.0L - surchargeFraction - vat);
    const long double commission =
        v == Viewpoint::Marketer ? base * (a / 100.0L) * m / 100.0L : base * ((a + i) / 100.0L);
    out.commission = commission;
    out.pureCommission = commission * (100.0L - t) / 100.0L;
    out.maliatTaklifi = commission * t / 100.0L;
    if (!r.isLife())
        return out;

    // Step 2: a life row shows the payment and its tax as stored.
    out.payment = p;
    out.maliatAfzoode = p * vat;
    const long double R = v == Viewpoint::Marketer ? a : a + i;
    const long double shares = static_cast<long double>(r.lifePortionRate) + r.lifeVosoolRate;
    const long double icf = static_cast<long double>(r.insCostFirstYear);
    const long double iaf = static_cast<long double>(r.insAssetFirstYear);
    out.netCostFirstYear = icf * r.costFirstYearRate / 100.0L;
    out.netAssetFirstYear = iaf * r.assetFirstYearRate / 100.0L;
    out.netCommissionYear = icf * r.costFirstYearRate * R * shares / 1000000.0L;
    out.netCommissionAsset = iaf * r.assetFirstYearRate * R * shares / 1000000.0L;
    out.method = r.method;
    out.methodType = MethodLabel(r.method);

    // Step 3: methods 2 and 3 spread one policy year's commission over that year's instalments in
    // proportion to what is paid.
    if (r.method == 2 || r.method == 3) {
        long double yearCommission = out.netCommissionYear;
        if (r.method == 3 && !(out.netCostFirstYear < out.netAssetFirstYear))
            yearCommission = out.netCommissionAsset;
        const long double y = r.oneYearGhestCost ? static_cast<long double>(*r.oneYearGhestCost) : 0.0L;
        long double spread = 0;
        if (y > 0) {
            spread = v == Viewpoint::Marketer ? m / 100.0L * p * yearCommission / y : p * yearCommission / y;
        }
        out.commission = spread;
        out.pureCommission = spread * (1.0L - t / 100.0L);
    }
    out.maliatTaklifi = out.commission * t / 100.0L;
    return out;
}

Currency FourDecimals(long double value)
{
    return Currency::fromDouble(value).value_or(Currency());
}

qint64 ShownRials(long double value) { return FourDecimals(value).roundedRialsHalfUp(); }

std::optional<TaxPercent> ReadTaxPercent(bool *failed, QSqlDatabase db)
{
    const auto rates = ReadTaxRates(orDefault(db), failed);
    if (!rates)
        return std::nullopt;
    return TaxPercent{rates->valueAdded, rates->withholding};
}

std::optional<qint64> CountRows(const Selection &s, QSqlDatabase db)
{
    const SqlFilter f = SelectionFilter(s);
    SqlQuery q(QStringLiteral("SELECT COUNT(*) FROM ") + fromClause(s.viewpoint) + f.whereClause(), orDefault(db));
    q.bindAll(f.values);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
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

RunResult ReadRows(const Selection &s, Order order, const TaxPercent &tax, const RowSink &onRow,
                   const Progress &progress, QSqlDatabase db)
{
    RunResult result;
    db = orDefault(db);
    qint64 total = 0;
    if (progress) {
        const auto n = CountRows(s, db);
        if (!n) {
            result.error = Txt::ReadFailed();
            return result;
        }
        total = *n;
        progress(0, total);
    }
    const SqlFilter f = SelectionFilter(s);
    // Straight through SQLite: a statement of a whole office reads hundreds of thousands of rows of
    // thirty-odd values, where QtSql's cost per value would be most of the run.
    DirectRows q(db, RawRowSelect(s.viewpoint) + f.whereClause() + OrderByClause(order), f.values);
    if (!q.isValid()) {
        result.error = Txt::ReadFailed() + QStringLiteral("\r\r") + q.errorText();
        return result;
    }
    YearTotals years(db);
    TextPool text;
    // A progress step every hundredth of the rows (and at least every 256 rows read).
    const qint64 step = std::max<qint64>(1, std::min<qint64>(256, total / 100));
    qint64 done = 0;
    while (q.next()) {
        Row row;
        RawRow &r = row.raw;
        r.payment = q.value(cPayment).toLongLong();
        r.ghestCost = q.value(cGhestCost).toLongLong();
        r.ghestSurcharge = q.value(cGhestSurcharge).toLongLong();
        r.wf = q.value(cWF).toInt();
        r.idInsgr = q.value(cIdInsgr).toInt();
        r.visitRate = q.value(cVisitRate).toDouble();
        r.issuanceRate = q.value(cIssuanceRate).toDouble();
        r.visitorRate = q.value(cVisitorRate).toDouble();
        r.method = q.value(cMethod).toInt();
        r.costFirstYearRate = q.value(cCostFYRate).toDouble();
        r.assetFirstYearRate = q.value(cAssetFYRate).toDouble();
        r.insCostFirstYear = q.value(cInsCostFY).toLongLong();
        r.insAssetFirstYear = q.value(cInsAssetFY).toLongLong();
        r.lifePortionRate = q.value(cLifePortion).toDouble();
        r.lifeVosoolRate = q.value(cLifeVosool).toDouble();
        r.idRev = q.value(cIdRev).toInt();
        r.idPay = q.value(cIdPay).toInt();
        r.payLifeYear = q.value(cLifeYear).toInt();
        if (NeedsYearTotal(r)) {
            bool failed = false;
            r.oneYearGhestCost = years.of(r.idRev, r.payLifeYear, &failed);
            if (failed) {
                result.error = Txt::ReadFailed() + QStringLiteral("\r\r") + years.lastError();
                return result;
            }
        }
        r.insNo = text(q, cInsNo);
        r.rev = text(q, cRev);
        r.custFamily = text(q, cCustFamily);
        r.custName = text(q, cCustName);
        r.custCompCode = text(q, cCustCompCode);
        r.archiveNo = text(q, cArchiveNo);
        r.payGhestNo = q.value(cGhestNo).toInt();
        r.payGhestDate = text(q, cGhestDate);
        r.paymentDate = text(q, cPaymentDate);
        r.issueDate = text(q, cIssueDate);
        r.startDate = text(q, cStartDate);
        r.endDate = text(q, cEndDate);
        r.subjectName = text(q, cSubjectName);
        r.subjectAddress = text(q, cSubjectAddress);
        r.subjectNo = text(q, cSubjectNo);
        r.elhaghiTypeTitle = text(q, cElTypeTitle);
        r.companyName = text(q, cCompanyName);
        r.insGroup = text(q, cInsGroup);
        r.insSubGroup = text(q, cInsSubGroup);
        row.amounts = ComputeRow(r, s.viewpoint, tax);
        onRow(std::move(row));
        ++done;
        if (progress && done % step == 0)
            progress(done, std::max(total, done));
    }
    if (!q.errorText().isEmpty()) {
        result.error = Txt::ReadFailed() + QStringLiteral("\r\r") + q.errorText();
        return result;
    }
    if (progress)
        progress(done, std::max(total, done));
    result.ok = true;
    result.rows = done;
    return result;
}

} // namespace Commission
