// The totals of the commission statements: the number of payment rows and five sums (payments,
// commission, payable commission, withholding tax, value-added tax), and the nine group rows of the
// totals by group. Every sum adds the rows' four-decimal amounts exactly (Currency); a sum that
// leaves the range of Currency is an error of the run, never a wrong figure.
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

// Adds `value` to a four-decimal accumulator; false, leaving `acc` unchanged, when the sum is out
// of range.
bool AddFourDecimals(Currency &acc, Currency value);

// The totals of a statement, row by row.
class RunningTotals
{
public:
    // False, leaving the totals as they were, when a sum leaves the range.
    bool add(const RowAmounts &a);
    const StatementTotals &totals() const { return m_totals; }

private:
    StatementTotals m_totals;
};

// One row of the totals by group.
struct GroupRow
{
    int idInsgr = 0;
    QString insGroup;
    Currency totalPay;
    Currency surcharge;
    Currency maliatAfzoode;
    Currency valueForCommission;
    Currency commission;
    Currency pureCommission;
    Currency maliatTaklifi;
};

struct GroupTotals
{
    QList<GroupRow> rows; // every group of tbl_Ins_Group in key order, zeros where nothing was paid
    StatementTotals grand;
    std::optional<TaxPercent> tax; // the percentages of the run; nothing without a settings row
};

// The rows of a statement and their totals, with the percentages the run used (for the print).
struct Statement
{
    QList<Row> rows;
    StatementTotals totals;
    std::optional<TaxPercent> tax; // nothing without a settings row: the statement is then empty
};

// One run of a statement: reads the tax percentages once (a failed read is an error; no settings
// row gives an empty statement), then the rows of the selection in `order`, and their totals.
RunResult RunStatement(const Selection &s, Order order, Statement *out,
                       const Progress &progress = {}, QSqlDatabase db = QSqlDatabase());

// The totals by group of a selection (its group and kind are ignored): each group sums the amounts
// of its rows; the life group takes each row's withholding tax as its four-decimal commission times
// the withholding rate, rounded to four decimals. The grand totals add the groups' sums.
// Reads the tax percentages once as RunStatement does.
RunResult ComputeGroupTotals(const Selection &s, GroupTotals *out, const Progress &progress = {},
                             QSqlDatabase db = QSqlDatabase());

} // namespace Commission
