// The office's own cash: its cash boxes (tbl_Cash), the accounts a document is booked against
// (tbl_Accounts: the office's other accounts '00', and the one account row of every marketer '01'
// and customer '02'), and the deposit and withdrawal documents (tbl_DeWi). Each writer checks
// what was typed, writes by key and turns a refusal of the database into the form's message: a
// uniqueness refusal into the duplicate text, a reference refusal into the in-use text, a row that
// is gone into the deleted-by-another-user text, and anything else into the database's message.
#pragma once

#include "common/entrytypes.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// ---- cash boxes ----

struct CashBox
{
    int idCash = -1;
    QString name, note;
};

namespace CashBoxes {

// Name and note with the program's letters and single blanks; refused when the name is empty.
FieldCheck checkForSave(CashBox &box);
EntryOutcome insert(CashBox &box, QSqlDatabase db = QSqlDatabase());
EntryOutcome update(const CashBox &box, QSqlDatabase db = QSqlDatabase());
EntryOutcome remove(int idCash, QSqlDatabase db = QSqlDatabase());

// The register's list.
QString listSql();
// The boxes for a choice: in the order they were made (documents) or by name (statements).
QList<Choice> choices(bool byName, QSqlError *error = nullptr, QSqlDatabase db = QSqlDatabase());

} // namespace CashBoxes

// ---- accounts ----

namespace AccountKind {
inline const QString Other = QStringLiteral("00");
inline const QString Visitor = QStringLiteral("01");
inline const QString Customer = QStringLiteral("02");
} // namespace AccountKind

struct OtherAccount
{
    int idAcc = -1;
    QString code, title, note;
};

namespace Accounts {

// Code, title and note with the program's letters and single blanks, the code's digits as ASCII
// digits; the code is checked first, then the title.
FieldCheck checkForSave(OtherAccount &account);
// Only other accounts are written here; a party's account row is its party's. A code that another
// account has, its digits compared alike, is refused as a duplicate.
EntryOutcome insert(OtherAccount &account, QSqlDatabase db = QSqlDatabase());
EntryOutcome update(const OtherAccount &account, QSqlDatabase db = QSqlDatabase());
EntryOutcome remove(int idAcc, QSqlDatabase db = QSqlDatabase());

// The list of one kind of accounts ("00", "01" or "02"): SELECT and condition with its value.
QString listSql();
QString kindCondition();

// The account row of a marketer (kind "01", `idParrent` its idVs) or a customer ("02", its
// idCust); nullopt when the party has none, or on a failed statement (then `error` is set).
std::optional<int> partyAccount(int idParrent, const QString &kind, QSqlError *error = nullptr,
                                QSqlDatabase db = QSqlDatabase());

// An account's code and title, for showing the account a document is booked against.
struct Caption
{
    QString code, title;
};
std::optional<Caption> caption(int idAcc, QSqlDatabase db = QSqlDatabase());

} // namespace Accounts

// ---- cash documents ----

namespace CashDirection {
inline constexpr int Deposit = 1;
inline constexpr int Withdrawal = -1;
} // namespace CashDirection

// A document as typed (texts as the boxes hold them).
struct CashDocInput
{
    int direction = CashDirection::Deposit; // dw_WF; kept when an edit is saved
    QString number;                         // DeWi_No
    QString title;                          // DeWi_Title
    std::optional<qint64> amount;           // DeWi_Value; nothing when the box holds no readable amount
    QString date;                           // DeWi_Date as typed
    QString chequeDate;                     // Cheque_Date as typed; empty or "0000/00/00": none
    int idAcc = -1;                         // -1: no account chosen
    int idCash = 0;                         // 0: no box chosen
    int idPayType = 0;
    int idStWF = 0;
    QString noFish, bank, branch, accountNo, note;
};

namespace CashDocs {

// "واریز" for deposits, "برداشت" for withdrawals: the word every caption and message carries.
QString caption(int direction);

// The checks of a save, in the order the office knows them: number, amount, (both dates
// normalised into the input), document date, account, cheque date, cash box. The stored forms of
// the number and texts are written back into the input too.
FieldCheck checkForSave(CashDocInput &doc);
// Checks, then adds the document (`idDeWi` -1) or rewrites the document `idDeWi` (its direction
// stays). On success the outcome's id is the document's key.
EntryOutcome save(CashDocInput &doc, int idDeWi, QSqlDatabase db = QSqlDatabase());
EntryOutcome remove(int idDeWi, QSqlDatabase db = QSqlDatabase());

// The number proposed for a new document: every document of both directions counted, plus one.
std::optional<int> proposedNumber(QSqlDatabase db = QSqlDatabase());
// A number as stored: blanks removed, letters and digits mapped as typed text.
QString numberText(const QString &typed);

// The documents of one direction (condition with its value).
QString listSql();
QString directionCondition();

// The lookups of the form (the payment kinds are the settlements'): states as shipped, earlier
// titles.
QList<Choice> stateChoices(QSqlDatabase db = QSqlDatabase());
QStringList titleSuggestions(QSqlDatabase db = QSqlDatabase());

} // namespace CashDocs
