// The two instalment schedules of a revision, described once: what the agency pays the insurer
// (the payable side, settled by payments) and what the customer pays the agency (the receivable
// side, settled by receipts). Every piece of SQL that works on "either side" takes its table and
// column names from here: the schedule editor and its form, the settlement rule, the payment and
// receipt entries and the reminder lists. The names are fixed texts, never typed, so they may be
// put into statement text; values still go through bound parameters.
#pragma once

#include <QString>
#include <QtGlobal>

enum class ScheduleSide { Pay, Rec };

struct ScheduleSideNames
{
    ScheduleSide side;
    QString prefix; // "pay" or "rec", the column prefix of the instalment table

    // The instalments.
    QString table;      // tbl_pay_Aghsat, tbl_rec_Aghsat
    QString id;         // idPayGhest, idRecGhest
    QString number;     // ..._Ghest_No: 0 is the prepayment
    QString date;       // ..._Ghest_Date: the due date
    QString amount;     // ..._Ghest_Cost
    QString adjustment; // pay_Ghest_Surcharge (a penalty), rec_Ghest_Discount
    QString condition;  // ..._Condition: 1 settled, 0 open; written only by the settlement rule
    QString lifeYear;   // ..._nLifeYear: the policy year of a life instalment, 0 elsewhere

    // The settlements recorded against them.
    QString settlements;        // tbl_Payments, tbl_Receives
    QString settlementId;       // idPay, idRec
    QString settlementKey;      // the instalment settled: idPayGhest, idRecGhest
    QString settlementKind;     // idPay_Type, idRec_Type (1 is the cheque)
    QString settlementDate;     // Payment_Date, Receive_Date
    QString settlementAmount;   // Payment, Receive
    QString settlementDiscount; // empty on the payable side; Rec_Discount
    QString settlementNote;     // Pay_Note, Rec_Note
    QString kinds;              // the kind table: tbl_Pay_Type, tbl_rec_Type
    QString kindName;           // its text column: Pay_Type, rec_Type

    bool isPay() const { return side == ScheduleSide::Pay; }

    // What one settlement row (under `alias`) counts toward settling its instalment: the payment,
    // or the receipt plus the discount granted with it.
    QString settledValue(const QString &alias) const;
    // What is settled against the instalment under `instalmentAlias` of the outer query, as a
    // scalar subquery (0 when nothing was recorded).
    QString settledSum(const QString &instalmentAlias) const;
};

// The description of one side.
const ScheduleSideNames &SideNames(ScheduleSide side);

namespace Settlement {

// When an instalment counts as settled: the one rule of the program. A payable instalment is
// settled when the payments against it reach its amount; a receivable one when the receipts plus
// the discounts granted with them reach it. So an instalment of 0 is settled from the start. It
// stands here, beside the sides, so that the schedule writers of the policies (which do not link
// the settlements) and the settlement routines of finance state it once between them.
inline bool IsSettled(qint64 amount, qint64 settledAmount)
{
    return settledAmount >= amount;
}

// The flag a new instalment is written with: nothing has been settled against it yet.
inline int NewInstalmentCondition(qint64 amount)
{
    return IsSettled(amount, 0) ? 1 : 0;
}

} // namespace Settlement
