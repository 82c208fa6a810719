// Totals of the commission statements and the totals by group.
#include "commissions/commissiontotals.h"

#include "commissions/commissiontexts.h"
#include "common/database.h"

#include <QHash>

namespace Commission {

bool AddFourDecimals(Currency &acc, long double value)
{
    const auto sum = Currency::fromDouble(acc.toLongDouble() + value);
    if (!sum)
        return false;
    acc = *sum;
    return true;
}

bool RunningTotals::add(const RowAmounts &a)
{
    StatementTotals next = m_totals;
    ++next.count;
    const bool ok = AddFourDecimals(next.payments, a.payment) && AddFourDecimals(next.valueAdded, a.maliatAfzoode) &&
                    AddFourDecimals(next.commission, a.commission) &&
                    AddFourDecimals(next.pureCommission, a.pureCommission) &&
                    AddFourDecimals(next.withholding, a.commission * m_withholdingRate);
    if (ok)
        m_totals = next;
    return ok;
}

void ExactTotals::add(const RowAmounts &a)
{
    ++m_count;
    m_payments += a.payment;
    m_commission += a.commission;
    m_pure += a.pureCommission;
    m_withholding += a.maliatTaklifi;
    m_valueAdded += a.maliatAfzoode;
}

std::optional<StatementTotals> ExactTotals::totals() const
{
    StatementTotals t;
    t.count = m_count;
    const auto p = Currency::fromDouble(m_payments), c = Currency::fromDouble(m_commission),
               u = Currency::fromDouble(m_pure), w = Currency::fromDouble(m_withholding),
               v = Currency::fromDouble(m_valueAdded);
    if (!p || !c || !u || !w || !v)
        return std::nullopt;
    t.payments = *p;
    t.commission = *c;
    t.pureCommission = *u;
    t.withholding = *w;
    t.valueAdded = *v;
    return t;
}

namespace {

// The life group's seven four-decimal sums.
struct LifeSums
{
    Currency pay, surcharge, valueAdded, base, commission, pure, withholding;
};

} // namespace

namespace {

// The percentages of one run: an error when the read failed, nothing without a settings row.
bool readTax(std::optional<TaxPercent> *tax, RunResult *result, QSqlDatabase db)
{
    bool failed = false;
    *tax = ReadTaxPercent(&failed, db);
    if (failed) {
        result->ok = false;
        result->error = Txt::TaxReadFailed();
        return false;
    }
    return true;
}

} // namespace

RunResult RunStatement(const Selection &s, Totalling how, Order order, Statement *out, const Progress &progress,
                       QSqlDatabase db)
{
    RunResult result;
    db = db.isValid() ? db : Db::connection();
    Statement st;
    if (!readTax(&st.tax, &result, db))
        return result;
    if (!st.tax) {
        // Without the settings row there is nothing to compute with: an empty statement.
        if (progress)
            progress(0, 0);
        *out = st;
        result.ok = true;
        return result;
    }
    RunningTotals running(*st.tax);
    ExactTotals exact;
    bool inRange = true;
    const RunResult read = ReadRows(
        s, order, *st.tax,
        [&](Row &&row) {
            if (how == Totalling::Running)
                inRange = running.add(row.amounts) && inRange;
            else
                exact.add(row.amounts);
            st.rows.append(std::move(row));
        },
        progress, db);
    if (!read.ok)
        return read;
    if (how == Totalling::Running) {
        st.totals = running.totals();
    } else {
        const auto t = exact.totals();
        inRange = inRange && t.has_value();
        if (t)
            st.totals = *t;
    }
    if (!inRange) {
        result.error = Txt::TotalOutOfRange();
        return result;
    }
    *out = std::move(st);
    result.ok = true;
    result.rows = read.rows;
    return result;
}

RunResult ComputeGroupTotals(const Selection &sel, GroupTotals *out, const Progress &progress, QSqlDatabase db)
{
    RunResult result;
    db = db.isValid() ? db : Db::connection();
    GroupTotals totals;
    if (!readTax(&totals.tax, &result, db))
        return result;
    {
        SqlQuery q(QStringLiteral("SELECT idInsgr, Ins_Group FROM tbl_Ins_Group ORDER BY idInsgr"), db);
        if (!q.exec()) {
            result.error = Txt::ReadFailed();
            return result;
        }
        while (q.next()) {
            GroupRow g;
            g.idInsgr = q.value(0).toInt();
            g.insGroup = q.value(1).toString();
            totals.rows << g;
        }
    }
    QHash<int, int> indexOf;
    for (int k = 0; k < totals.rows.size(); ++k)
        indexOf.insert(totals.rows[k].idInsgr, k);
    QHash<int, qint64> rowsOfGroup;

    if (!totals.tax) {
        // Without the settings row: nine rows of zeros.
        if (progress)
            progress(0, 0);
        *out = totals;
        result.ok = true;
        return result;
    }
    const TaxPercent tax = *totals.tax;
    Selection s = sel;
    s.idInsgr = -1;
    s.kind = Kind::All;
    const long double withholdingRate = tax.withholding / 100.0L;
    LifeSums life;
    bool inRange = true;
    const RunResult read = ReadRows(
        s, Order::ByPolicy, tax,
        [&](Row &&row) {
            const RowAmounts &a = row.amounts;
            const int k = indexOf.value(row.raw.idInsgr, -1);
            if (k < 0)
                return; // a group the group table does not hold shows no row
            ++rowsOfGroup[row.raw.idInsgr];
            if (!row.raw.isLife()) {
                GroupRow &g = totals.rows[k];
                g.totalPay += a.payment;
                g.surcharge += a.surcharge;
                g.maliatAfzoode += a.maliatAfzoode;
                g.valueForCommission += a.valueForCommission;
                g.commission += a.commission;
                g.pureCommission += a.pureCommission;
                g.maliatTaklifi += a.maliatTaklifi;
                return;
            }
            const Currency commission = FourDecimals(a.commission);
            const Currency pure = FourDecimals(a.pureCommission);
            inRange = inRange && AddFourDecimals(life.pay, a.payment) &&
                      AddFourDecimals(life.surcharge, a.surcharge) &&
                      AddFourDecimals(life.valueAdded, a.maliatAfzoode) &&
                      AddFourDecimals(life.base, a.valueForCommission) &&
                      AddFourDecimals(life.commission, commission.toLongDouble()) &&
                      AddFourDecimals(life.pure, pure.toLongDouble()) &&
                      AddFourDecimals(life.withholding, commission.toLongDouble() * withholdingRate);
        },
        progress, db);
    if (!read.ok)
        return read;
    if (!inRange) {
        result.error = Txt::TotalOutOfRange();
        return result;
    }

    StatementTotals &grand = totals.grand;
    grand.count = read.rows;
    for (GroupRow &g : totals.rows) {
        if (g.idInsgr == LifeGroup) {
            g.totalPay = life.pay.toLongDouble();
            g.surcharge = life.surcharge.toLongDouble();
            g.maliatAfzoode = life.valueAdded.toLongDouble();
            g.valueForCommission = life.base.toLongDouble();
            g.commission = life.commission.toLongDouble();
            g.pureCommission = life.pure.toLongDouble();
            g.maliatTaklifi = life.withholding.toLongDouble();
        } else if (!rowsOfGroup.contains(g.idInsgr)) {
            continue; // a group without payments adds nothing
        }
        inRange = inRange && AddFourDecimals(grand.payments, g.totalPay) &&
                  AddFourDecimals(grand.commission, g.commission) &&
                  AddFourDecimals(grand.pureCommission, g.pureCommission) &&
                  AddFourDecimals(grand.withholding, g.maliatTaklifi) &&
                  AddFourDecimals(grand.valueAdded, g.maliatAfzoode);
    }
    if (!inRange) {
        result.error = Txt::TotalOutOfRange();
        return result;
    }
    *out = totals;
    result.ok = true;
    result.rows = read.rows;
    return result;
}

} // namespace Commission
