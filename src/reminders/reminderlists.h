// The lists behind the nine reminder categories: each list's SELECT, columns, first order and
// grouping, with its rows chosen by the category's own condition (ReminderSelection), so that a
// list shows what its counter counts. No widgets here: the forms, the tests and the benchmark read
// the same lists.
//
//     const ReminderList l = ReminderList::of(ReminderKind::Receives, Vars().win);
//     l.applyTo(*model);
//     model->refresh();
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
#include <QStringList>
#include <QVariantList>

class SqlListModel;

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

    // Sets up a list model with the list's query, condition, grouping and first order; the list
    // does not run.
    void applyTo(SqlListModel &model) const;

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

// The percentage columns of an instalment list (shares of the instalment's amount, NULL where
// nothing has been settled yet) and the text each shows for NULL (empty: never NULL).
struct PercentColumn
{
    QString field;
    QString noneText;
};
QList<PercentColumn> percentColumns(ReminderKind kind);
// The text of a share as the instalment lists show it: " 25%", "-12.5%", or `noneText` for NULL.
QString percentText(const QVariant &share, const QString &noneText);

// The fields that name a row of the list: the instalment, the revision, the customer; a cheque by
// its identity (number, bank, branch and date).
QStringList keyFields(ReminderKind kind);
// Whether two rows' values of keyFields() name the same row. A cheque is compared by its
// identity's key, so that it is found again whichever yeh or kaf or digits its rows were written
// with.
bool sameRow(ReminderKind kind, const QVariantList &a, const QVariantList &b);

} // namespace ReminderLists
