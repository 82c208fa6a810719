// The totals of the commission statements: the number of payment rows and five sums (payments,
// commission, payable commission, withholding tax, value-added tax), and the nine group rows of the
// totals by group. Each is accumulated the way its statement states: the non-life statement sums
// the unrounded amounts and converts once; the life statement and the per-payment reports keep
// four-decimal accumulators that are rounded (ties to even) after every addition.
#pragma once

#include "commissions/commissionmodel.h"
#include "common/money.h"

#include <QList>
#include <QString>

namespace Commission {

struct StatementTotals
{
    qint64 count = 0;
    Currency payments, commission, pureCommission, withholding, valueAdded;
};

// Adds `value` to a four-decimal accumulator and rounds the sum back to four decimals (ties to
// even); false, leaving `acc` unchanged, when the sum is out of range.
bool AddFourDecimals(Currency &acc, long double value);

// Row by row at four decimals (life statement, per-payment reports).
class RunningTotals
{
public:
    explicit RunningTotals(const TaxPercent &tax) : m_withholdingRate(tax.withholding / 100.0L) {}
    // False when a sum leaves the range of the accumulators.
    bool add(const RowAmounts &a);
    const StatementTotals &totals() const { return m_totals; }

private:
    long double m_withholdingRate;
    StatementTotals m_totals;
};

// Unrounded sums converted to four decimals once (non-life statement).
class ExactTotals
{
public:
    void add(const RowAmounts &a);
    // Nothing when a sum is out of range.
    std::optional<StatementTotals> totals() const;

private:
    qint64 m_count = 0;
    long double m_payments = 0, m_commission = 0, m_pure = 0, m_withholding = 0, m_valueAdded = 0;
};

// One row of the totals by group.
struct GroupRow
{
    int idInsgr = 0;
    QString insGroup;
    long double totalPay = 0;
    long double surcharge = 0;
    long double maliatAfzoode = 0;
    long double valueForCommission = 0;
    long double commission = 0;
    long double pureCommission = 0;
    long double maliatTaklifi = 0;
};

struct GroupTotals
{
    QList<GroupRow> rows; // every group of tbl_Ins_Group in key order, zeros where nothing was paid
    StatementTotals grand;
    std::optional<TaxPercent> tax; // the percentages of the run; nothing without a settings row
};

// How a statement totals its rows.
enum class Totalling { Exact, Running };

// The rows of a statement and their totals, with the percentages the run used (for the print).
struct Statement
{
    QList<Row> rows;
    StatementTotals totals;
    std::optional<TaxPercent> tax; // nothing without a settings row: the statement is then empty
};

// One run of a statement: reads the tax percentages once (a failed read is an error; no settings
// row gives an empty statement), then the rows of the selection in `order`, totalled `how`.
RunResult RunStatement(const Selection &s, Totalling how, Order order, Statement *out,
                       const Progress &progress = {}, QSqlDatabase db = QSqlDatabase());

// The totals by group of a selection (its group and kind are ignored): the non-life groups sum the
// unrounded amounts of their rows; the life group adds each row at four decimals, its commission
// and payable commission taken at four decimals and its withholding tax as that commission times
// the withholding rate. The grand totals add each group's sums at four decimals.
// Reads the tax percentages once as RunStatement does.
RunResult ComputeGroupTotals(const Selection &s, GroupTotals *out, const Progress &progress = {},
                             QSqlDatabase db = QSqlDatabase());

} // namespace Commission
