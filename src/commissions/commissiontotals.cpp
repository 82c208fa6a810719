// Totals of the commission statements and the totals by group.
#include "commissions/commissiontotals.h"

#include "commissions/commissiontexts.h"
#include "common/database.h"

#include <QHash>

namespace Commission {

// Adds value into acc and says whether the sum could be held. acc is written only once plus has
// given a result, so on false it still holds its old amount; a caller adding several fields in a
// row can be left with some of them updated.
bool AddFourDecimals(Currency &acc, Currency value)
{
    const auto sum = acc.plus(value);
    if (!sum)
        return false;
    acc = *sum;
    return true;
}

// Adds one row to every total or to none. The sums are built on a copy, since a chain of additions
// can fail halfway: if payments fits but commission does not, m_totals keeps its count and amounts
// from before the row.
bool RunningTotals::add(const RowAmounts &a)
{
    StatementTotals next = m_totals;
    ++next.count;
    const bool ok = AddFourDecimals(next.payments, a.payment) && AddFourDecimals(next.valueAdded, a.maliatAfzoode) &&
                    AddFourDecimals(next.commission, a.commission) &&
                    AddFourDecimals(next.pureCommission, a.pureCommission) &&
                    AddFourDecimals(next.withholding, a.maliatTaklifi);
    if (ok)
        m_totals = next;
    return ok;
}

namespace {

// The percentages of one run: an error when the read failed, nothing without a settings row.
bool readTax(std::optional<TaxPercent> *tax, RunResult *result, QSqlDatabase db)
{
    bool failed = false;
    *tax = ReadTaxPercent(&failed, db);
    if (failed) {
        result->ok = false;
        result->error = CommissionTexts::TaxReadFailed();
        return false;
    }
    // True also covers the case of no settings row, with *tax left empty, so a caller must test
    // the optional before dereferencing it.
    return true;
}

} // namespace

// Reads the tax percentages, then the ordered rows, then sums those rows. *out is assigned only on
// the successful paths, so after a failure the caller's statement is as it was.
RunResult RunStatement(const Selection &s, Order order, Statement *out, const Progress &progress, QSqlDatabase db)
{
    RunResult result;
    db = db.isValid() ? db : Db::connection();
    Statement st;
    if (!readTax(&st.tax, &result, db))
        return result;
    if (!st.tax) {
        // Without the settings row there is nothing to compute with: an empty statement.
        if (progress)
            progress(100);
        *out = st;
        result.ok = true;
        return result;
    }
    const RunResult read = ReadRows(s, order, *st.tax, &st.rows, progress, db);
    if (!read.ok)
        return read;
    RunningTotals running;
    bool inRange = true;
    // add stands before && so that it runs for each row, while one failure keeps inRange false to
    // the end; the totals are then dropped with the local statement.
    for (const Row &row : std::as_const(st.rows))
        inRange = running.add(row.amounts) && inRange;
    if (!inRange) {
        result.error = CommissionTexts::TotalOutOfRange();
        return result;
    }
    st.totals = running.totals();
    *out = std::move(st);
    result.ok = true;
    result.rows = read.rows;
    return result;
}

// Lists the groups first, then adds each payment to its group's row during one read, and lastly
// sums the groups into the grand totals. As in RunStatement, *out changes only on success.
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
            result.error = CommissionTexts::ReadFailed();
            return result;
        }
        while (q.next()) {
            GroupRow g;
            g.idInsgr = q.value(0).toInt();
            g.insGroup = q.value(1).toString();
            totals.rows << g;
        }
    }
    // Maps a group's key to its place in totals.rows, so the rows must not be reordered or removed
    // while the payments are being added.
    QHash<int, int> indexOf;
    for (int k = 0; k < totals.rows.size(); ++k)
        indexOf.insert(totals.rows[k].idInsgr, k);
    QHash<int, qint64> rowsOfGroup;

    if (!totals.tax) {
        // Without the settings row: nine rows of zeros.
        if (progress)
            progress(100);
        *out = totals;
        result.ok = true;
        return result;
    }
    const TaxPercent tax = *totals.tax;
    Selection s = sel;
    // Every group gets its figures, whatever group or kind the caller selected; the viewpoint,
    // marketer, dates and insurer still apply.
    s.idInsgr = -1;
    s.kind = Kind::All;
    bool inRange = true;
    const RunResult read = ForEachRow(
        s, tax,
        [&](Row &&row) {
            const RowAmounts &a = row.amounts;
            const int k = indexOf.value(row.raw.idInsgr, -1);
            if (k < 0)
                return; // a group the group table does not hold shows no row
            ++rowsOfGroup[row.raw.idInsgr];
            GroupRow &g = totals.rows[k];
            // A life row's withholding tax: its four-decimal commission × t / 100, rounded to four
            // decimals (ties to even).
            const std::optional<Currency> withholding =
                row.raw.isLife() ? a.commission.percent(tax.withholding) : std::optional<Currency>(a.maliatTaklifi);
            // The sink cannot stop the read, so after a first failure the && chain skips the
            // additions of later rows. It also tests withholding before the last operand
            // dereferences it. A life row with a commission of 1000.0000 and t = 3 adds 30.0000 to
            // maliatTaklifi, not its own maliatTaklifi.
            inRange = inRange && withholding && AddFourDecimals(g.totalPay, a.payment) &&
                      AddFourDecimals(g.surcharge, a.surcharge) && AddFourDecimals(g.maliatAfzoode, a.maliatAfzoode) &&
                      AddFourDecimals(g.valueForCommission, a.valueForCommission) &&
                      AddFourDecimals(g.commission, a.commission) &&
                      AddFourDecimals(g.pureCommission, a.pureCommission) &&
                      AddFourDecimals(g.maliatTaklifi, *withholding);
        },
        progress, db, RowTexts::None); // the sums need no texts
    if (!read.ok)
        return read;
    if (!inRange) {
        result.error = CommissionTexts::TotalOutOfRange();
        return result;
    }

    StatementTotals &grand = totals.grand;
    grand.count = read.rows;
    // The grand amounts are sums of the group rows, so they agree with the rows listed: groups
    // paying 100.0000 and 50.5000 give 150.5000. These sums can leave the range even when each
    // group's own total fits, hence the second check.
    for (const GroupRow &g : std::as_const(totals.rows)) {
        if (!rowsOfGroup.contains(g.idInsgr))
            continue; // a group without payments adds nothing
        inRange = inRange && AddFourDecimals(grand.payments, g.totalPay) &&
                  AddFourDecimals(grand.commission, g.commission) &&
                  AddFourDecimals(grand.pureCommission, g.pureCommission) &&
                  AddFourDecimals(grand.withholding, g.maliatTaklifi) &&
                  AddFourDecimals(grand.valueAdded, g.maliatAfzoode);
    }
    if (!inRange) {
        result.error = CommissionTexts::TotalOutOfRange();
        return result;
    }
    *out = totals;
    result.ok = true;
    result.rows = read.rows;
    return result;
}

} // namespace Commission
