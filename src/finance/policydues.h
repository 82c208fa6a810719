// The per-policy dues: one row per policy revision with what is still open on its instalments of
// one schedule side that fall due in a window (their sum and count, what was paid or received and
// discounted on them, the remainder and the shares), and the totals of every open instalment due
// in the window. The list's condition names the instalment's document chain only (it applies
// before the grouping), so an SMS list given the same filter holds the same instalments.
#pragma once

#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "platform/listcolumn.h"
#include "policies/scheduleside.h"

#include <QList>
#include <QString>

class PercentListModel;

namespace PolicyDues {

// The SELECT (grouped by groupBy()) and its columns: payable 26 shown and exported, receivable 26.
QString listSql(ScheduleSide side);
QString groupBy(ScheduleSide side);
// The same rows and columns read policy by policy in the order of the policy numbers (then of the
// policy, either way, and of the revision as it was made), grouped by policyOrderGroupBy(): a page
// of a list sorted by policy number is then read without the window's every instalment being
// grouped first.
QString policyOrderSql(ScheduleSide side);
QString policyOrderGroupBy();
// Whether a window starting at `from` holds the oldest open instalment of the side (as the forms'
// window does by default): its revisions then lie thick among the policies, and reading them in
// policy order finds a page soon. A later window is read from its instalments (listSql()).
bool readByPolicy(ScheduleSide side, const QString &from);
QList<ListColumn> listColumns(ScheduleSide side);
// The payable shares as plain numbers, the receivable ones as "% 25.00".
void setPercents(ScheduleSide side, PercentListModel &model);
// The order of a run before any title click, ascending: the remainder (payable) or the policy
// number (receivable); a first click on that column reverses it.
QString initialSort(ScheduleSide side);
QString tieBreak();

// Open instalments with an amount, due in the window, on policies in force.
SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to);
// Every open instalment due in the window (terminated policies and zero amounts too), and what
// was paid (received, without discounts) on them.
ReportTotal expectedTotal(ScheduleSide side, const QString &from, const QString &to);
ReportTotal settledTotal(ScheduleSide side, const QString &from, const QString &to);

} // namespace PolicyDues
