// The payment and receipt entries without their window: the policy lookup, the instalments of a
// policy with their captions, the balances of one instalment, the bank and branch suggestions, the
// discount preset, and the add, edit and delete of a payment or receipt.
//
// Every save and delete is one transaction: the instalment's amount and settled sum are read again
// inside it, the check is made on them, the row is written and the settled flag rewritten by
// Settlement::RefreshCondition. A refused statement rolls all of it back, so the flag can never
// disagree with the rows, and a row removed from another desk meanwhile is reported, not ignored.
#pragma once

#include "common/entrytypes.h"
#include "finance/settlementside.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace SettlementEntry {

// The boxes a check sends the focus to, by side.
QString dateBoxName(ScheduleSide side);
QString amountBoxName(ScheduleSide side);

// A policy found by its exact number within one insurance line.
struct PolicyMatch
{
    bool found = false;
    int idIns = -1;
    QString insNo;
    QString custFamily, custName, visitorFamily, visitorName;
    QSqlError error; // valid when the lookup failed
};
PolicyMatch FindPolicy(const QString &insNo, int idInSbGr);

// One instalment of a policy as the instalment box lists it.
struct InstalmentItem
{
    int id = -1;
    int number = 0;
    QString rev;
    QString caption;
};
// "قسط 2 بیمه نامه", "پيش پرداخت الحاقيه شماره 1", ... (the prepayment is number 0; the
// receivable side names it "پيش دریافت ").
QString InstalmentCaption(ScheduleSide side, int number, const QString &rev);
// Every instalment of the policy's revisions: by the revision's start date, then the number, then
// the revision.
QList<InstalmentItem> PolicyInstalments(ScheduleSide side, int idIns, QSqlError *error = nullptr);

// What one instalment owes and what settles it.
struct Balance
{
    bool found = false;
    qint64 amount = 0;
    qint64 received = 0;  // payments, or receipts
    qint64 discounts = 0; // receivable side only
    QString dueDate = QStringLiteral("0000/00/00");
    qint64 settled() const { return received + discounts; }
    qint64 remaining() const { return amount - settled(); }
};
Balance LoadBalance(ScheduleSide side, int idGhest, QSqlError *error = nullptr);

// Why New may not start on this instalment (settled in full), or nothing. A payable instalment of
// amount 0 may take a payment; a receivable one of amount 0 counts as received.
std::optional<QString> RefuseNew(ScheduleSide side, const Balance &b);

// The discount that lets `receipt` settle what remains of the instalment. For an edit, the edited
// row's old receipt and discount are given back to the instalment first.
qint64 PresetDiscount(const Balance &b, qint64 receipt, qint64 oldReceipt = 0, qint64 oldDiscount = 0);

// The kinds of payment (receipt) by key; key 1 is the cheque.
QList<Choice> KindChoices(ScheduleSide side);

// The distinct bank (branch) names already used by payments, receipts and cash documents.
QStringList BankSuggestions(QSqlError *error = nullptr);
QStringList BranchSuggestions(QSqlError *error = nullptr);

// A cheque number as it is stored: every blank removed, letters and digits mapped as typed text.
QString ChequeNumberText(const QString &typed);
// A bank or branch name as it is stored: trimmed and mapped as typed text.
QString BankNameText(const QString &typed);

// A stored payment or receipt.
struct Row
{
    int id = -1;
    int idGhest = -1;
    int kind = 0;
    QString kindCaption;
    QString date;
    qint64 amount = 0;
    qint64 discount = 0;
    QString noFish, noGovahi, bank, branch, account, note;
    QVariant checkPassDate;
};
std::optional<Row> LoadRow(ScheduleSide side, int id, QSqlError *error = nullptr);

// A payment or receipt as entered: texts as typed, the date and the amounts as their boxes read
// them (an amount nothing when its box holds none it can read).
struct Input
{
    QString date;
    int kind = 0;
    std::optional<qint64> amount = 0;
    std::optional<qint64> discount = 0; // receivable side only
    QString noFish, noGovahi, bank, branch, account, note;
};

// Checks the input and adds the row (`idRow` -1) or replaces the row `idRow` (its instalment and
// clearing date stay). On success the outcome's id is the row's key.
EntryOutcome Save(ScheduleSide side, int idGhest, int idRow, const Input &input);
// Deletes the row, unless that would leave the instalment settled above its amount.
EntryOutcome Remove(ScheduleSide side, int idRow);

} // namespace SettlementEntry
