// The dues lists: the open instalments of one schedule side that fall due in a window, one row per
// instalment with what was settled on it and what remains, and the totals of the same instalments.
// Payable dues (owed to insurers, settled by payments) and receivable dues (owed by customers,
// settled by receipts and their discounts). The condition names the instalment's document chain
// only, so that an SMS list given the same filter holds the same instalments.
#pragma once

#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "platform/listcolumn.h"
#include "policies/scheduleside.h"

#include <QList>
#include <QString>

class PercentListModel;

namespace DueLists {

// The list's SELECT (no condition, no grouping: the sums come from subqueries) and its columns:
// payable 21 shown and exported, receivable 27; then the hidden keys the row actions and the
// print read.
QString listSql(ScheduleSide side);
QList<ListColumn> listColumns(ScheduleSide side);
// Shows the percentage columns in the side's style: payable "25%" ("0%" and "100%" without
// payments), receivable plain numbers.
void setPercents(ScheduleSide side, PercentListModel &model);
QString tieBreak(ScheduleSide side);
QString initialSort(ScheduleSide side);

// Open instalments with an amount, due in the window, on policies in force; life and savings
// (group 5) only when `life`.
SqlFilter dueFilter(ScheduleSide side, const QString &from, const QString &to, bool life);
// The totals of the listed instalments: their amounts, and the payments (receipts, without
// discounts) on them.
ReportTotal expectedTotal(ScheduleSide side, const SqlFilter &filter);
ReportTotal settledTotal(ScheduleSide side, const SqlFilter &filter);

} // namespace DueLists
