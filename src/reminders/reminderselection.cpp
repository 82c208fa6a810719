// The conditions of the nine reminder categories and their counts.
#include "reminders/reminderselection.h"

#include "common/database.h"
#include "common/jalali.h"
#include "finance/cheques.h"
#include "policies/scheduleside.h"

#include <QRegularExpression>

namespace {

const QString kLifeGroup = QStringLiteral("5");

// Month and day of the first and last possible birthday; "00/00" (no date) falls before the first.
const QString kFirstMonthDay = QStringLiteral("01/01");
const QString kLastMonthDay = QStringLiteral("12/31");

SqlFilter instalmentFilter(ScheduleSide side, bool life, const ReminderWindow &win)
{
    const ScheduleSideNames &n = SideNames(side);
    SqlFilter f;
    f.condition = QStringLiteral("%1.%2 <= ? AND %1.%2 >= ?"
                                 " AND %1.%3 = 0 AND %1.%4 <> 0"
                                 " AND tbl_Ins.Void = 0 AND tbl_Ins_SubGroup.idInsgr %5 %6")
                      .arg(n.table, n.date, n.condition, n.amount, life ? QStringLiteral("=") : QStringLiteral("<>"),
                           kLifeGroup);
    f.values = {win.before, win.after};
    return f;
}

// The rows of a cheque kind (1) not cleared yet and dated in the window, grouped per cheque by
// its list: number, bank, branch and date.
void chequeSelection(ReminderSelection &s, ScheduleSide side, const ReminderWindow &win)
{
    const ScheduleSideNames &n = SideNames(side);
    s.from = n.settlements;
    s.filter.condition = QStringLiteral("%1.%2 <= ? AND %1.%2 >= ? AND %1.%3 = 1"
                                        " AND %1.CheckPass_Date IS NULL")
                             .arg(n.settlements, n.settlementDate, n.settlementKind);
    s.filter.values = {win.before, win.after};
    s.chequeGroupBy = Cheques::identityTerms(side, n.settlements).join(QStringLiteral(", "));
}

SqlFilter noRows()
{
    return {QStringLiteral("1 = 0"), {}};
}

} // namespace

ReminderWindow reminderWindowOf(ReminderKind kind, const ReminderWindows &w)
{
    switch (kind) {
    case ReminderKind::Payments:
    case ReminderKind::Receives:
        return {w.DateAfter_Ghest, w.DateBefor_Ghest};
    case ReminderKind::LifePayments:
    case ReminderKind::LifeReceives:
        return {w.DateAfter_Life, w.DateBefor_Life};
    case ReminderKind::Renewals:
        return {w.DateAfter_Repeat, w.DateBefor_Repeat};
    case ReminderKind::ChequePayments:
    case ReminderKind::ChequeReceives:
        return {w.DateAfter_Check, w.DateBefor_Check};
    case ReminderKind::Birthdays:
        return {w.DateAfter_Tavalod, w.DateBefor_Tavalod};
    case ReminderKind::CouponLack:
        break;
    }
    return {};
}

namespace {
bool isMonthDay(const QString &md)
{
    static const QRegularExpression re(QStringLiteral("^(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])$"));
    return re.match(md).hasMatch();
}
} // namespace

SqlFilter birthdayMonthDayFilter(const QString &fromMd, const QString &toMd, const QString &column)
{
    if (!isMonthDay(fromMd) || !isMonthDay(toMd))
        return noRows();
    // substr(.., 6, 5) is the form the customer table indexes.
    const QString md = QStringLiteral("substr(%1, 6, 5)").arg(column);
    SqlFilter f;
    if (fromMd <= toMd) {
        // The lower bound is a real month/day, so empty and "00/00" never match.
        f.condition = QStringLiteral("%1 >= ? AND %1 <= ?").arg(md);
        f.values = {fromMd, toMd};
    } else {
        // Across the new year: the end of the old year or the start of the new one.
        f.condition = QStringLiteral("%1 >= ? AND (%1 >= ? OR %1 <= ?)").arg(md);
        f.values = {kFirstMonthDay, fromMd, toMd};
    }
    return f;
}

SqlFilter birthdayWindowFilter(const QString &after, const QString &before, const QString &column)
{
    if (!IsValidJalaliDate(after) || !IsValidJalaliDate(before) || after > before)
        return noRows();
    const int fromYear = after.left(4).toInt();
    const int toYear = before.left(4).toInt();
    const QString fromMd = after.mid(5);
    const QString toMd = before.mid(5);
    if (fromYear == toYear || (toYear - fromYear == 1 && toMd < fromMd))
        return birthdayMonthDayFilter(fromMd, toMd, column);
    // A year or more: every day of the year is inside.
    return birthdayMonthDayFilter(kFirstMonthDay, kLastMonthDay, column);
}

ReminderSelection ReminderSelection::of(ReminderKind kind, const ReminderWindows &w)
{
    const ReminderWindow win = reminderWindowOf(kind, w);
    ReminderSelection s;
    s.kind = kind;
    switch (kind) {
    case ReminderKind::Payments:
    case ReminderKind::LifePayments:
    case ReminderKind::Receives:
    case ReminderKind::LifeReceives: {
        const bool pay = kind == ReminderKind::Payments || kind == ReminderKind::LifePayments;
        const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
        s.from = documentChainFrom(SideNames(side).table);
        s.countFrom = policyLineFrom(SideNames(side).table);
        s.filter = instalmentFilter(side, kind == ReminderKind::LifePayments || kind == ReminderKind::LifeReceives,
                                    win);
        break;
    }
    case ReminderKind::Renewals:
        // Every state and group: a cancelled or a life policy is still worth a call.
        s.from = documentChainFrom(QStringLiteral("tbl_Rev"));
        s.countFrom = QStringLiteral("tbl_Rev");
        s.filter.condition = QStringLiteral("tbl_Rev.Rev = '0' AND tbl_Rev.DontRepeat = 0"
                                            " AND tbl_Rev.End_Date <= ? AND tbl_Rev.End_Date >= ?");
        s.filter.values = {win.before, win.after};
        break;
    case ReminderKind::ChequePayments:
        // One cheque paying three instalments is three rows to follow.
        chequeSelection(s, ScheduleSide::Pay, win);
        break;
    case ReminderKind::ChequeReceives:
        chequeSelection(s, ScheduleSide::Rec, win);
        break;
    case ReminderKind::Birthdays:
        s.from = QStringLiteral("tbl_Customer");
        s.filter = birthdayWindowFilter(win.after, win.before);
        break;
    case ReminderKind::CouponLack:
        // The list shows every revision of a flagged policy, of every state; the counter counts
        // the policies.
        s.from = documentChainFrom(QStringLiteral("tbl_Rev"));
        s.countFrom = QStringLiteral("tbl_Ins");
        // The flag holds 0 or 1 only; "= 1" lets its index serve where "<> 0" could not.
        s.filter.condition = QStringLiteral("tbl_Ins.copon_lack = 1");
        break;
    }
    if (s.countFrom.isEmpty())
        s.countFrom = s.from;
    return s;
}

QString ReminderSelection::countSql() const
{
    return QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(countFrom, filter.whereClause());
}

std::optional<int> ReminderSelection::count(QSqlDatabase db, QString *error) const
{
    SqlQuery q(countSql(), db);
    q.bindAll(filter.values);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    return q.value(0).toInt();
}
