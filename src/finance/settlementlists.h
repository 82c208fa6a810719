// The payment and receipt lists: the money moved to insurers (payments) or from customers
// (receipts) in a date window, one row per payment or receipt with its instalment, revision,
// policy, customer and marketer, and the totals of the instalments due in the same window.
#pragma once

#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "platform/listcolumn.h"
#include "policies/scheduleside.h"

#include <QList>
#include <QString>

namespace SettlementLists {

// The list's SELECT (without its condition and order) and its columns: 22 shown and exported,
// then the hidden keys the row actions and the print read.
QString listSql(ScheduleSide side);
QList<ListColumn> listColumns(ScheduleSide side);
// The ORDER BY text that keeps rows of equal sort values in a fixed order.
QString tieBreak(ScheduleSide side);
// The field of the first run's order (the payment or receipt date, newest first).
QString initialSortField(ScheduleSide side);

// The payments (receipts) dated in the window, of instalments with an amount, on policies in force.
SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to);

// The totals: the instalments due in the window (payables open only, receivables settled or not)
// and what was paid (received, without discounts) against them, whatever its date.
ReportTotal expectedTotal(ScheduleSide side, const QString &from, const QString &to);
ReportTotal settledTotal(ScheduleSide side, const QString &from, const QString &to);

} // namespace SettlementLists
