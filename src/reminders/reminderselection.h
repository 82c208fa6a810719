// The nine reminder categories and the rows each one selects. Each category's condition is written
// here once: the dashboard counts with it and the category's reminder list, its print and its SMS
// hand-over select with it, so that a counter always counts what its list shows.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "common/sqlfilter.h"
#include "platform/documentchain.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// In the order of counting.
enum class ReminderKind {
    Payments,       // open payable instalments, non-life
    Receives,       // open receivable instalments, non-life
    LifePayments,   // open payable instalments, life
    LifeReceives,   // open receivable instalments, life
    Renewals,       // base revisions to renew
    ChequePayments, // uncleared cheques paid to insurers
    ChequeReceives, // uncleared cheques received from customers
    Birthdays,      // customers with a birthday
    CouponLack,     // policies whose third-party coupon is missing
};
inline constexpr int ReminderKindCount = 9;
inline constexpr std::array<ReminderKind, ReminderKindCount> AllReminderKinds = {
    ReminderKind::Payments,       ReminderKind::Receives,       ReminderKind::LifePayments,
    ReminderKind::LifeReceives,   ReminderKind::Renewals,       ReminderKind::ChequePayments,
    ReminderKind::ChequeReceives, ReminderKind::Birthdays,      ReminderKind::CouponLack};
inline int indexOf(ReminderKind k) { return static_cast<int>(k); }

// A category's date window: both bounds inclusive, compared as 'yyyy/mm/dd' texts. The coupon
// category has none (both empty).
struct ReminderWindow
{
    QString after;  // lower bound
    QString before; // upper bound
    bool isNone() const { return after.isEmpty() && before.isEmpty(); }
};
ReminderWindow reminderWindowOf(ReminderKind kind, const ReminderWindows &w);

// The birthday rule shared by the reminder, the birthday list and their SMS: the month and day of
// `column` ('yyyy/mm/dd') lie within the window, both ends inclusive. A window that crosses the new
// year takes the end of the old year and the start of the new one; a window of a year or more takes
// every birthday. A missing birth date ("0000/00/00", empty) never matches, nor does a window whose
// bounds are not dates.
SqlFilter birthdayWindowFilter(const QString &after, const QString &before,
                               const QString &column = QStringLiteral("tbl_Customer.Cust_BD"));
// The same rule on two 'mm/dd' bounds of any year (the birthday list's month and day picks): a
// `fromMd` after `toMd` crosses the new year. A bound is a month 01-12 and a day 01-31, not checked
// against its month's length (day 31 of a 30-day month is a fine upper bound); any other text
// selects nobody.
SqlFilter birthdayMonthDayFilter(const QString &fromMd, const QString &toMd,
                                 const QString &column = QStringLiteral("tbl_Customer.Cust_BD"));

// What one category selects: the tables its list joins (text after FROM), the condition, and for
// the cheque lists the grouping by cheque (number, bank, branch, date). The count joins only the
// tables the condition names: the others add no row and drop none, since every policy must have
// its customer, marketer and line, every line its insurer and group, and every revision its kind.
struct ReminderSelection
{
    ReminderKind kind = ReminderKind::Payments;
    QString from;
    SqlFilter filter;
    QString chequeGroupBy; // cheque categories only; empty otherwise
    // What the dashboard counts over: instalments, base revisions, cheque rows (one per instalment
    // a cheque pays), customers, or policies.
    QString countFrom;

    static ReminderSelection of(ReminderKind kind, const ReminderWindows &w);

    // SELECT COUNT(*) FROM countFrom WHERE ..., with the filter's values to bind.
    QString countSql() const;
    // The number of rows of the category; nullopt with `error` set when the statement fails.
    std::optional<int> count(QSqlDatabase db = Db::connection(), QString *error = nullptr) const;
};

