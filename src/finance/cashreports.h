// What the cash balances and statements read: the balance list (one row per cash box or per
// account, with its deposits, withdrawals, balance and counts in a date window), the statement
// list (the documents of one box or account in a window, optionally of one direction) and the
// six totals of a window (deposits, withdrawals and all documents: sum and count), each total its
// own statement and never a sum over the listed rows.
#pragma once

#include "common/sqlfilter.h"
#include "reportframe/reportframe.h"
#include "platform/listcolumn.h"

#include <QList>
#include <QString>
#include <optional>

namespace CashReports {

enum class Subject { CashBox, Account };

// The start of a window "from the beginning" (the up-to-now balances).
inline const QString FromBeginning = QStringLiteral("0000/01/01");

// ---- balances ----

// Every box (account), also one without documents; the window is bound into the join, so the
// filter of a run carries the window's two values and a condition without placeholders.
QString balanceSql(Subject subject);
QString balanceGroupBy(Subject subject);
QList<ListColumn> balanceColumns(Subject subject);
QString balanceFirstSort(Subject subject);
QString balanceTieBreak(Subject subject);
SqlFilter balanceFilter(const QString &from, const QString &to);

// ---- statements ----

// Which documents a statement lists; the totals always cover both directions.
enum class Direction { All = 0, Withdrawals = 1, Deposits = 2 };

QString statementSql();
// The columns of the list; the account statement hides the account's own code and title.
QList<ListColumn> statementColumns(Subject subject);
SqlFilter statementFilter(Subject subject, int id, const QString &from, const QString &to, Direction direction);

// ---- totals ----

struct Totals
{
    // Sums are empty (nullopt) when no document of their kind is in the window.
    std::optional<qint64> deposits, withdrawals, balance;
    qint64 depositCount = 0, withdrawalCount = 0, count = 0;
};
// The six totals of the window, of every document (no subject) or of one box or account, each its
// own statement: deposits and their count, withdrawals and their count, the balance and the count
// of all documents.
QList<ReportTotal> totalStatements(const QString &from, const QString &to,
                                   std::optional<Subject> subject = std::nullopt, int id = -1);
// The answers of those six statements, in their order.
Totals totalsFrom(const QList<TotalResult> &results);

} // namespace CashReports
