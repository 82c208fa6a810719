// Bank accounts of a marketer.
#include "basedata/visaccount.h"

#include "basedata/basedatatexts.h"
#include "common/database.h"
#include "common/insertedkey.h"
#include "common/textutil.h"

#include <QSqlRecord>

namespace {
// Reads, checks and writes the tbl_VisAccounts rows that hold a marketer's bank accounts. Saving
// goes through checkForSave first, which cleans the account in place and then checks it; insert
// and update bind the fields just as they find them. Each function that takes a connection uses
// the program's own one when the handle passed is not valid.
QSqlDatabase use(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }
const QString kBoxBank = QStringLiteral("txt_Account_Bank_Name");
} // namespace

namespace VisAccounts {

VisAccount fromRecord(const QSqlRecord &r)
{
    VisAccount a;
    a.idVisAcc = r.value(QStringLiteral("idVisAcc")).toInt();
    a.idVs = r.value(QStringLiteral("idVs")).toInt();
    a.bankName = r.value(QStringLiteral("Account_Bank_Name")).toString();
    a.accountNo = r.value(QStringLiteral("Account_No")).toString();
    a.cardNo = r.value(QStringLiteral("Account_CardNo")).toString();
    a.shaba = r.value(QStringLiteral("Account_Shaba")).toString();
    return a;
}

std::optional<VisAccount> load(int idVisAcc, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tbl_VisAccounts WHERE idVisAcc = ?"), use(db));
    q.bind(idVisAcc);
    if (!q.exec() || !q.next())
        return std::nullopt;
    // The record is read from the underlying query while it stands on the row that next() reached.
    return fromRecord(q.query().record());
}

bool cardNumberEmpty(const QString &cardNo)
{
    // Digits are normalized first, so a card number typed in Persian digits counts as given. A
    // mask of dashes such as "----" is empty, while "6---" is not.
    for (QChar c : NormalizeDigits(cardNo))
        if (c >= u'0' && c <= u'9')
            return false;
    return true;
}

void normalize(VisAccount &a)
{
    a.bankName = CleanName(a.bankName);
    a.accountNo = Party::cleanCode(a.accountNo);
    a.cardNo = cardNumberEmpty(a.cardNo) ? QString() : Party::cleanCode(a.cardNo);
    a.shaba = Party::cleanCode(a.shaba);
}

FieldCheck check(const VisAccount &a)
{
    // The card goes through the digit test because trimming would leave the dashes of an empty
    // mask and make it look filled. The trims let the check also work on an account that has not
    // been normalized.
    if (a.bankName.trimmed().isEmpty() && a.accountNo.trimmed().isEmpty() && cardNumberEmpty(a.cardNo) &&
        a.shaba.trimmed().isEmpty())
        return FieldError{kBoxBank, BdTexts::VisAccEmpty};
    return std::nullopt;
}

FieldCheck checkForSave(VisAccount &a, EntryMode mode)
{
    // Other modes save nothing, so the account is neither changed nor checked.
    if (mode != EntryMode::New && mode != EntryMode::Edit)
        return std::nullopt;
    normalize(a);
    return check(a);
}

EntryOutcome insert(VisAccount &a, QSqlDatabase db)
{
    SqlQuery q(
        QStringLiteral("INSERT INTO tbl_VisAccounts (idVs, Account_Bank_Name, Account_No, Account_CardNo, "
                       "Account_Shaba) VALUES (?, ?, ?, ?, ?) RETURNING idVisAcc"),
        use(db));
    q.bind(a.idVs).bind(a.bankName).bind(a.accountNo).bind(a.cardNo).bind(a.shaba);
    // Whatever stops the insert, the caller gets the one Vanished outcome with the same text; the
    // driver's error is not passed on.
    if (!q.exec())
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, BdTexts::VisAccRefused, kBoxBank);
    // The new key is put into the caller's account too, so that the same object can go to update
    // or remove next.
    a.idVisAcc = insertedKey(q).toInt();
    return EntryOutcome::done(a.idVisAcc);
}

EntryOutcome update(const VisAccount &a, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("UPDATE tbl_VisAccounts SET Account_Bank_Name = ?, Account_No = ?, "
                              "Account_CardNo = ?, Account_Shaba = ? WHERE idVisAcc = ?"),
               use(db));
    q.bind(a.bankName).bind(a.accountNo).bind(a.cardNo).bind(a.shaba).bind(a.idVisAcc);
    // A failed statement and an account that no longer exists give the same outcome. The owner
    // idVs is not among the columns set, so an edit cannot move an account to another marketer.
    if (!q.exec() || q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, BdTexts::VisAccRefused, kBoxBank);
    return EntryOutcome::done(a.idVisAcc);
}

EntryOutcome remove(int idVisAcc, QSqlDatabase db)
{
    if (!execSql(QStringLiteral("DELETE FROM tbl_VisAccounts WHERE idVisAcc = ?"), {idVisAcc}, nullptr, use(db)))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, BdTexts::VisAccRefused);
    return EntryOutcome::done(idVisAcc);
}

QString listSql() { return QStringLiteral("SELECT * FROM tbl_VisAccounts"); }
QString listCondition() { return QStringLiteral("idVs = ?"); }
QString defaultOrder() { return QStringLiteral("Account_Bank_Name"); }

} // namespace VisAccounts
