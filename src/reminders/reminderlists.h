// The lists behind the nine reminder categories: each list's SELECT, columns, first order and
// grouping, with its rows chosen by the category's own condition (ReminderSelection), so that a
// list shows what its counter counts. No widgets here: the forms, the tests and the benchmark read
// the same lists.
//
//     const ReminderList l = ReminderList::of(ReminderKind::Receives, Vars().win);
//     model->setQuery(l.select, l.columns);
//     model->setFilter(l.filter);
//     model->setGroupBy(l.groupBy);
//     if (!l.initialSort.isEmpty())
//         model->setDefaultOrder(model->columnIndex(l.initialSort));
//     model->setTieBreak(l.tieBreak);
//
// The instalment lists give one row per instalment with its settlement sums as subqueries (so the
// index of the due date serves the order); the cheque lists one row per cheque; the coupon list one
// row per revision of a flagged policy.
#pragma once

#include "common/smslistrequest.h"
#include "platform/listcolumn.h"
#include "reminders/reminderselection.h"

#include <QList>
#include <QString>

struct ReminderList
{
    ReminderKind kind = ReminderKind::Payments;
    QString select;   // SELECT ... FROM ..., without condition, grouping and order
    QList<ListColumn> columns;
    SqlFilter filter; // the category's condition with the window's values bound
    QString groupBy;  // the cheque lists: one row per cheque
    QString initialSort; // field of the first order; empty: the rows as the database gives them
    QString tieBreak;    // ORDER BY text after the sort column; empty with no order
    ReminderWindow window; // the window the list was built with (empty for the coupons)
    QString title;         // the printed title

    static ReminderList of(ReminderKind kind, const ReminderWindows &windows);

    // The full statement of the list in its first order, as print, export and SMS walk it.
    QString statement() const;
    // What the list hands to its SMS sending form: its own condition and window, its variant, and
    // whether it has run. The received cheques have no sending form (source None).
    SmsListRequest smsRequest(bool hasRun) const;
};

namespace ReminderLists {

// The instalment lists: their side and whether they are the life variant.
bool isInstalmentKind(ReminderKind kind);
bool isPayableKind(ReminderKind kind); // the payables of either variant
bool isLifeKind(ReminderKind kind);
// The kind of an instalment list by side and variant.
ReminderKind instalmentKind(bool payable, bool life);

// The percentage columns of an instalment list: the column whose value is the part, the text it
// shows when the part is NULL (no settlement recorded yet; empty when the share is always shown).
struct PercentColumn
{
    QString field;
    QString noneText;
};
QList<PercentColumn> percentColumns(ReminderKind kind);
// The whole a percentage is taken of: the instalment's amount.
QString percentWholeField(ReminderKind kind);

// The key of a row: the instalment, the revision, the customer; empty for the cheque lists.
QString keyField(ReminderKind kind);

} // namespace ReminderLists
