// The payable dues: the open instalments owed to insurers that fall due in a window, one row per
// instalment with what was paid on it and what remains, and the totals of the same instalments.
// The condition names the instalment's document chain only, so that an SMS list given the same
// filter holds the same instalments.
#pragma once

#include "common/sqlfilter.h"
#include "finance/reportframe.h"
#include "platform/listcolumn.h"

#include <QList>
#include <QString>

class PercentListModel;

namespace DueLists {

// The list's SELECT (no condition, no grouping: the sums come from subqueries) and its columns:
// 21 shown and exported, then the hidden keys the row actions and the print read.
QString payableSql();
QList<ListColumn> payableColumns();
// Shows the two percentage columns through the percentage routine ("25%", "0%").
void setPayablePercents(PercentListModel &model);
QString payableTieBreak();
QString payableInitialSort();

// Open instalments with an amount, due in the window, on policies in force; life and savings
// (group 5) only when `life`.
SqlFilter payableFilter(const QString &from, const QString &to, bool life);
// The totals of the listed instalments: their amounts and the payments on them.
ReportTotal payableExpected(const SqlFilter &filter);
ReportTotal payablePaid(const SqlFilter &filter);

} // namespace DueLists
