// Cash boxes, accounts and cash documents: checks and writes.
#include "finance/cashbook.h"

#include "common/commontexts.h"
#include "common/counting.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/insertedkey.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "finance/cashtexts.h"

#include <QSqlQuery>

using namespace CashTexts;

namespace {

// Checks, writes and lists cash boxes, accounts and cash documents, and reports each write as an
// EntryOutcome carrying the message to show. Inserts and updates go through writeUnlessTaken,
// which writes the row inside a transaction, looks for another row with the same name, code or
// number, and commits only when there is none. Deletes go straight through writeByKey.
// CashDocs::save checks its input itself, but boxes and accounts are written as given, so their
// checkForSave has to run first. A connection argument that is not valid stands for
// Db::connection().
QSqlDatabase use(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// MessageText turns each carriage return into a line break, so the two parts of a message stand
// apart by a blank line.
const QString CrCr = QStringLiteral("\r\r");
const QString NoDate = QStringLiteral("0000/00/00");

// A refused write: the form's own text for what it names, the database's message otherwise.
EntryOutcome refused(const QSqlError &e, const QString &duplicateText, const QString &inUseText,
                     const QString &field)
{
    switch (classifyError(e)) {
    case DbErrorKind::Duplicate:
        return EntryOutcome::fail(EntryOutcome::Status::Duplicate, duplicateText, field);
    case DbErrorKind::InUse:
        // Without an in-use text the refusal falls through to the database's own message, so
        // callers pass an empty string where they have no wording for it.
        if (!inUseText.isEmpty())
            return EntryOutcome::fail(EntryOutcome::Status::InUse, inUseText, field);
        break;
    default:
        break;
    }
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e), field);
}

EntryOutcome vanished(const QString &field)
{
    return EntryOutcome::fail(EntryOutcome::Status::Vanished, DocVanished, field);
}

// Runs a write of one row by key: the refusal as the form shows it, a row that is gone as such.
EntryOutcome writeByKey(SqlQuery &q, int key, const QString &duplicateText, const QString &inUseText,
                        const QString &field)
{
    if (!q.exec())
        return refused(q.lastError(), duplicateText, inUseText, field);
    // The count covers the whole WHERE clause, not just the key: an account row of another kind
    // matches nothing and is reported as vanished too. Qt's -1 for an unknown count ends here as
    // well.
    if (q.numRowsAffected() != 1)
        return vanished(field);
    return EntryOutcome::done(key);
}

// The names outcomes and field errors carry to say which input a refusal belongs to.
const QString kBoxName = QStringLiteral("txt_Cash_Name");
const QString kAccCode = QStringLiteral("txt_Acc_Code");
const QString kAccTitle = QStringLiteral("txt_Acc_Title");
const QString kDocNo = QStringLiteral("txt_DeWi_No");

// Writes one row in a transaction of its own, kept only when no other row of `table` (keyed
// `keyColumn`; the written row's key is the write's answer) holds the same value: the unique
// indexes compare stored texts only, the check compares them as the program does (either kaf and
// yeh). Checked after the write, so that a row gone meanwhile is told as such.
template <typename Write>
EntryOutcome writeUnlessTaken(QSqlDatabase db, const QString &table, const QString &keyColumn,
                              const SqlFilter &same, const QString &duplicateText, const QString &field,
                              Write write)
{
    // The transaction is opened on `db`, so `write` has to run its statement on that same
    // connection to be covered by it. Every return before the commit leaves the write uncommitted.
    Transaction tx(db);
    if (!tx.ok())
        return refused(tx.lastError(), duplicateText, QString(), field);
    const EntryOutcome o = write();
    // The write has already worded its own refusal, so it is passed on unchanged.
    if (!o.ok())
        return o;
    // o.id tells the check which row was just written; without the right key that row would count
    // as its own duplicate. The error goes through refused(), so a duplicate gets the form's text
    // and any other failure the database's message.
    if (const QSqlError taken = Db::takenRefusal(table, keyColumn, o.id, same, table, db); taken.isValid())
        return refused(taken, duplicateText, QString(), field);
    if (!tx.commit())
        return refused(tx.lastError(), duplicateText, QString(), field);
    return o;
}

} // namespace

// ---- cash boxes ----

namespace CashBoxes {

FieldCheck checkForSave(CashBox &box)
{
    // The fields are cleaned in place, so the text checked is the text stored, and a name made
    // only of blanks is refused as empty.
    box.name = CleanName(box.name);
    box.note = CleanName(box.note);
    if (box.name.isEmpty())
        return FieldError{kBoxName, CashNameEmpty};
    return std::nullopt;
}

namespace {

template <typename Write> EntryOutcome writeUnlessNameTaken(const CashBox &box, QSqlDatabase db, Write write)
{
    // The name is compared as it stands in `box`, so it must already have been through
    // checkForSave.
    return writeUnlessTaken(db, QStringLiteral("tbl_Cash"), QStringLiteral("idCash"),
                            Db::sameText(QStringLiteral("Cash_Name"), box.name), CashNameDuplicate, kBoxName,
                            write);
}

} // namespace

EntryOutcome insert(CashBox &box, QSqlDatabase db)
{
    // Resolved once, before the lambda captures it, so that the transaction, the insert and the
    // check all use one connection.
    db = use(db);
    return writeUnlessNameTaken(box, db, [&] {
        SqlQuery q(
            QStringLiteral("INSERT INTO tbl_Cash (Cash_Name, Cash_Note) VALUES (?, ?) RETURNING idCash"), db);
        q.bind(box.name).bind(box.note);
        // A unique index can refuse the row before the later check sees it; both ways lead to the
        // same duplicate text and field.
        if (!q.exec())
            return refused(q.lastError(), CashNameDuplicate, QString(), kBoxName);
        // RETURNING hands back the new key with the insert itself; it is also the answer
        // writeUnlessTaken needs to leave this row out of its check.
        box.idCash = insertedKey(q).toInt();
        return EntryOutcome::done(box.idCash);
    });
}

EntryOutcome update(const CashBox &box, QSqlDatabase db)
{
    db = use(db);
    return writeUnlessNameTaken(box, db, [&] {
        SqlQuery q(QStringLiteral("UPDATE tbl_Cash SET Cash_Name = ?, Cash_Note = ? WHERE idCash = ?"), db);
        q.bind(box.name).bind(box.note).bind(box.idCash);
        return writeByKey(q, box.idCash, CashNameDuplicate, QString(), kBoxName);
    });
}

EntryOutcome remove(int idCash, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = ?"), use(db));
    q.bind(idCash);
    // The duplicate text is empty because a delete cannot break uniqueness, and the field is empty
    // because no input is at fault.
    return writeByKey(q, idCash, QString(), CashInUse, QString());
}

QString listSql() { return QStringLiteral("SELECT idCash, Cash_Name, Cash_Note FROM tbl_Cash"); }

QList<Choice> choices(bool byName, QSqlError *error, QSqlDatabase db)
{
    // idCash breaks ties between names that sort alike, so the list keeps one order from call to
    // call.
    SqlQuery q(QStringLiteral("SELECT idCash, Cash_Name FROM tbl_Cash ORDER BY ") +
                   (byName ? QStringLiteral("Cash_Name COLLATE PERSIAN, idCash") : QStringLiteral("idCash")),
               use(db));
    QList<Choice> out;
    if (!q.exec()) {
        // A failed read returns the same empty list as a table without boxes; only `error` tells
        // them apart. It is not cleared on success, so pass in a fresh one.
        if (error)
            *error = q.lastError();
        return out;
    }
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace CashBoxes

// ---- accounts ----

namespace Accounts {

FieldCheck checkForSave(OtherAccount &account)
{
    // Digits as in document numbers: "۱۲" and "12" are one code.
    account.code = CollapseSpaces(NormalizeTyped(account.code));
    account.title = CleanName(account.title);
    account.note = CleanName(account.note);
    if (account.code.isEmpty())
        return FieldError{kAccCode, AccCodeEmpty};
    if (account.title.isEmpty())
        return FieldError{kAccTitle, AccTitleEmpty};
    return std::nullopt;
}

namespace {

// Another other account's code, compared as codes are (either kaf and yeh, and digits: a code an
// older release stored with Persian digits is the same as one with ASCII digits).
template <typename Write>
EntryOutcome writeUnlessCodeTaken(const OtherAccount &account, QSqlDatabase db, Write write)
{
    // Limited to kind "00", so a marketer or customer with the same code is no duplicate. The &&
    // puts each side in brackets and joins the values in the same order, the kind first, which
    // keeps them in step with the placeholders.
    const SqlFilter same = SqlFilter{QStringLiteral("acc_Parrent = ?"), {AccountKind::Other}} &&
                           Db::sameText(QStringLiteral("Acc_Code"), account.code);
    return writeUnlessTaken(db, QStringLiteral("tbl_Accounts"), QStringLiteral("idAcc"), same,
                            AccCodeDuplicate, kAccCode, write);
}

} // namespace

EntryOutcome insert(OtherAccount &account, QSqlDatabase db)
{
    db = use(db);
    return writeUnlessCodeTaken(account, db, [&] {
        SqlQuery q(QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                                  "VALUES (?, ?, ?, ?) RETURNING idAcc"),
                   db);
        // The kind is a constant, not taken from the input, so nothing but an other account can be
        // added here.
        q.bind(AccountKind::Other).bind(account.code).bind(account.title).bind(account.note);
        if (!q.exec())
            return refused(q.lastError(), AccCodeDuplicate, QString(), kAccCode);
        account.idAcc = insertedKey(q).toInt();
        return EntryOutcome::done(account.idAcc);
    });
}

EntryOutcome update(const OtherAccount &account, QSqlDatabase db)
{
    db = use(db);
    return writeUnlessCodeTaken(account, db, [&] {
        // Only an other account: a party's row is never rewritten from here.
        SqlQuery q(QStringLiteral("UPDATE tbl_Accounts SET Acc_Code = ?, Acc_Title = ?, Acc_Note = ? "
                                  "WHERE idAcc = ? AND acc_Parrent = ?"),
                   db);
        // Bound in placeholder order: the three SET values, then the key and the kind of the WHERE
        // clause.
        q.bind(account.code)
            .bind(account.title)
            .bind(account.note)
            .bind(account.idAcc)
            .bind(AccountKind::Other);
        return writeByKey(q, account.idAcc, AccCodeDuplicate, QString(), kAccCode);
    });
}

EntryOutcome remove(int idAcc, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("DELETE FROM tbl_Accounts WHERE idAcc = ? AND acc_Parrent = ?"), use(db));
    // The kind guards the delete as it does the update: the key of a party's account deletes
    // nothing and is answered as vanished.
    q.bind(idAcc).bind(AccountKind::Other);
    return writeByKey(q, idAcc, QString(), AccInUse, QString());
}

QString listSql() { return QStringLiteral("SELECT idAcc, Acc_Code, Acc_Title, Acc_Note FROM tbl_Accounts"); }

QString kindCondition() { return QStringLiteral("acc_Parrent = ?"); }

std::optional<int> partyAccount(int idParrent, const QString &kind, QSqlError *error, QSqlDatabase db)
{
    // Should a party have several rows, the lowest idAcc is taken, so repeated calls agree.
    SqlQuery q(QStringLiteral("SELECT idAcc FROM tbl_Accounts WHERE idParrent = ? AND acc_Parrent = ? "
                              "ORDER BY idAcc LIMIT 1"),
               use(db));
    q.bind(idParrent).bind(kind);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    // No row is a normal answer and leaves `error` untouched; a caller has to look at `error` to
    // tell it from a failed read.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

std::optional<Caption> caption(int idAcc, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT Acc_Code, Acc_Title FROM tbl_Accounts WHERE idAcc = ?"), use(db));
    q.bind(idAcc);
    // A failed read and a missing account give the same empty result.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return Caption{q.value(0).toString(), q.value(1).toString()};
}

} // namespace Accounts

// ---- cash documents ----

namespace CashDocs {

// Any value other than Deposit reads as a withdrawal, 0 included.
QString caption(int direction) { return direction == CashDirection::Deposit ? Deposit : Withdraw; }

QString numberText(const QString &typed)
{
    QString out;
    // Digits are mapped first and then every kind of white space is dropped, inner ones too: "۱۲
    // ۳" becomes "123".
    for (const QChar c : NormalizeTyped(typed))
        if (!c.isSpace())
            out += c;
    return out;
}

FieldCheck checkForSave(CashDocInput &doc)
{
    const QString word = caption(doc.direction);
    doc.number = numberText(doc.number);
    doc.title = CleanName(doc.title);
    doc.noFish = numberText(doc.noFish);
    doc.bank = CleanName(doc.bank);
    doc.branch = CleanName(doc.branch);
    // Only trimmed: blanks inside an account number stay as typed, while the slip number above
    // loses all of its own.
    doc.accountNo = NormalizeTyped(doc.accountNo).trimmed();
    doc.note = CleanName(doc.note);
    if (doc.number.isEmpty())
        return FieldError{kDocNo, DocNoEmpty1 + word + DocNoEmpty2};
    // An amount the box could not read is named as such, never taken for none.
    if (!doc.amount)
        return FieldError{QStringLiteral("txt_DeWi_Value"), CommonTexts::WrongSignedAmount};
    // Only zero is refused; a negative amount passes. The test for a missing amount has to come
    // first, since this line reads the value.
    if (*doc.amount == 0)
        return FieldError{QStringLiteral("txt_DeWi_Value"), DocValueZero1 + word + DocValueZero2};
    // Reached only once number and amount are accepted, so an earlier refusal leaves both dates as
    // they were typed.
    doc.date = DateBoxText(doc.date);
    doc.chequeDate = DateBoxText(doc.chequeDate);
    if (!IsValidJalaliDate(doc.date))
        return FieldError{QStringLiteral("txt_DeWi_Date"),
                          DatePrefix + word + DocDateWrong2 + CrCr + Vars().MsgPleaseCheck};
    // Each check refuses the input's own "nothing chosen" value: -1 for the account here, 0 for
    // the cash box below.
    if (doc.idAcc < 0)
        return FieldError{QStringLiteral("cmd_Select"), DocNoAccount1 + word + DocNoAccount2};
    // The no-date value is exempt because a cheque date is optional, unlike the document date
    // above.
    if (doc.chequeDate != NoDate && !IsValidJalaliDate(doc.chequeDate))
        return FieldError{QStringLiteral("txt_Cheque_Date"), ChequeDateWrong + CrCr + Vars().MsgPleaseCheck};
    if (doc.idCash <= 0)
        return FieldError{QStringLiteral("txt_Cash_Name"), DocCashEmpty1 + word + DocNoAccount2};
    return std::nullopt;
}

EntryOutcome save(CashDocInput &doc, int idDeWi, QSqlDatabase db)
{
    // Has to come before the values are gathered: it writes the stored forms into `doc` and
    // guarantees that `amount` holds a value, which is dereferenced below.
    if (const FieldCheck bad = checkForSave(doc))
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, bad->message, bad->field);
    // These fourteen values follow the column order of both statements below, so a column added or
    // moved must change in all three places. The direction is left out because only the insert
    // writes it.
    const QVariantList values{doc.idCash,    doc.idAcc,     doc.number, doc.title,      doc.idPayType,
                              doc.noFish,    doc.date,      *doc.amount, doc.chequeDate, doc.idStWF,
                              doc.bank,      doc.branch,    doc.accountNo, doc.note};
    // A number typed with either yeh is the number stored with the other.
    const SqlFilter sameNumber = Db::sameCode(QStringLiteral("DeWi_No"), doc.number, Qt::CaseInsensitive);
    db = use(db);
    // Any negative key means a new document; 0 and above go to the update.
    if (idDeWi < 0) {
        return writeUnlessTaken(
            db, QStringLiteral("tbl_DeWi"), QStringLiteral("idDeWi"), sameNumber, DocNoDuplicateNew, kDocNo,
            [&] {
                SqlQuery q(
                    QStringLiteral(
                        "INSERT INTO tbl_DeWi (idCash, idAcc, DeWi_No, DeWi_Title, idDeWi_Type, No_Fish, "
                        "DeWi_Date, DeWi_Value, Cheque_Date, idStWF, Bank_Name, Shobe_Name, Account_No, "
                        "DeWi_Note, dw_WF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING "
                        "idDeWi"),
                    db);
                // The direction is bound last, for dw_WF, the fifteenth placeholder.
                q.bindAll(values).bind(doc.direction);
                if (!q.exec())
                    return refused(q.lastError(), DocNoDuplicateNew, QString(), kDocNo);
                // CashDocInput has no field for the key, so the outcome's id is the only place the
                // caller gets it from.
                return EntryOutcome::done(insertedKey(q).toInt());
            });
    }
    return writeUnlessTaken(
        db, QStringLiteral("tbl_DeWi"), QStringLiteral("idDeWi"), sameNumber, DocNoDuplicateEdit, kDocNo,
        [&] {
            // The direction is the document's for good: an edit never writes it.
            SqlQuery q(QStringLiteral(
                           "UPDATE tbl_DeWi SET idCash = ?, idAcc = ?, DeWi_No = ?, DeWi_Title = ?, "
                           "idDeWi_Type = ?, No_Fish = ?, DeWi_Date = ?, DeWi_Value = ?, Cheque_Date = ?, "
                           "idStWF = ?, Bank_Name = ?, Shobe_Name = ?, Account_No = ?, DeWi_Note = ? "
                           "WHERE idDeWi = ?"),
                       db);
            // The key follows the fourteen values, for the placeholder of the WHERE clause.
            q.bindAll(values).bind(idDeWi);
            return writeByKey(q, idDeWi, DocNoDuplicateEdit, QString(), kDocNo);
        });
}

EntryOutcome remove(int idDeWi, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("DELETE FROM tbl_DeWi WHERE idDeWi = ?"), use(db));
    q.bind(idDeWi);
    // With every text empty, a refusal by the database shows its own message; a document already
    // gone is still told as vanished.
    return writeByKey(q, idDeWi, QString(), QString(), QString());
}

std::optional<int> proposedNumber(QSqlDatabase db)
{
    // Nothing is reserved by this: another user may save the same number first, and save() then
    // refuses it as a duplicate.
    return NextIdByCount(QStringLiteral("tbl_DeWi"), {}, use(db));
}

QString listSql()
{
    // The joins are inner ones, so a document appears only when its box, account, payment kind and
    // state all exist. Code that reads the columns by position depends on this order.
    return QStringLiteral(
        "SELECT d.idDeWi, d.DeWi_No, d.DeWi_Title, d.DeWi_Value, d.DeWi_Date, a.Acc_Code, a.Acc_Title, "
        "t.Pay_Type, d.No_Fish, d.Cheque_Date, s.State_Title, d.Bank_Name, d.Shobe_Name, d.Account_No, "
        "c.Cash_Name, d.DeWi_Note, d.idAcc, d.idCash, d.idStWF, d.idDeWi_Type, d.dw_WF "
        "FROM tbl_DeWi d INNER JOIN tbl_Cash c ON c.idCash = d.idCash "
        "INNER JOIN tbl_Accounts a ON a.idAcc = d.idAcc "
        "INNER JOIN tbl_Pay_Type t ON t.idPay_Type = d.idDeWi_Type "
        "INNER JOIN tbl_State_WF s ON s.idStWF = d.idStWF");
}

// The prefix is the alias listSql() gives tbl_DeWi, so the condition fits only that statement or
// one using the same alias.
QString directionCondition() { return QStringLiteral("d.dw_WF = ?"); }

QList<Choice> stateChoices(QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT idStWF, State_Title FROM tbl_State_WF ORDER BY idStWF"), use(db));
    QList<Choice> out;
    // A failed read leaves the list empty, the same as a table without states.
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QStringList titleSuggestions(QSqlDatabase db)
{
    // Grouping gives each title once however many documents carry it, and missing or empty titles
    // are left out.
    SqlQuery q(QStringLiteral("SELECT DeWi_Title FROM tbl_DeWi WHERE DeWi_Title IS NOT NULL AND DeWi_Title <> '' "
                              "GROUP BY DeWi_Title ORDER BY DeWi_Title COLLATE PERSIAN"),
               use(db));
    QStringList out;
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

} // namespace CashDocs
