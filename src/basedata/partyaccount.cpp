// Party account rows of the chart of accounts.
#include "basedata/partyaccount.h"

#include "basedata/party.h"
#include "common/database.h"

namespace {

// Keeps the tbl_Accounts rows of parties: kind "02" for a customer, "01" for a marketer. The
// public functions choose the kind, the code text and the caption, and the two helpers above them
// run the SQL for either kind. A rewrite tries the party's present row first and falls back to the
// insert. Errors go back through the optional error pointer.
const QString kNote = QStringLiteral("-");

bool insertRow(const QString &kind, int owner, const QString &code, const QString &title, QSqlDatabase db,
               QSqlError *error)
{
    // The kind picks the owner column: "02" fills idCust, and any other kind fills idVs. The same
    // key also goes into idParrent, which is why owner is bound twice below.
    const QString ownerColumn = kind == QLatin1String("02") ? QStringLiteral("idCust") : QStringLiteral("idVs");
    return execSql(QStringLiteral("INSERT INTO tbl_Accounts (idParrent, %1, acc_Parrent, Acc_Code, Acc_Title, "
                                  "Acc_Note) VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(ownerColumn),
                   {owner, owner, kind, code, title, kNote}, error, db);
}

// Rewrites the party's row, or writes it when the party has none.
bool rewriteRow(const QString &kind, int owner, const QString &code, const QString &title, QSqlDatabase db,
               QSqlError *error)
{
    // Customers and marketers are numbered separately, so the kind has to be part of the match:
    // customer 7 and marketer 7 both have idParrent 7 and differ only in acc_Parrent.
    SqlQuery q(QStringLiteral("UPDATE tbl_Accounts SET Acc_Code = ?, Acc_Title = ? "
                              "WHERE acc_Parrent = ? AND idParrent = ?"),
               db);
    q.bind(code).bind(title).bind(kind).bind(owner);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // No row touched means the party has no account row yet, which is not an SQL error, so the
    // insert follows.
    if (q.numRowsAffected() > 0)
        return true;
    return insertRow(kind, owner, code, title, db, error);
}

} // namespace

namespace PartyAccounts {

QString customerAccountStatement()
{
    return QStringLiteral("INSERT INTO tbl_Accounts (idParrent, idCust, acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                          "VALUES (?, ?, ?, ?, ?, ?)");
}

// The values must stay in the column order of customerAccountStatement. Customer 15 gives 15, 15,
// "02", "15", the caption and "-".
QVariantList customerAccountValues(int idCust, const QString &family, const QString &name)
{
    return {idCust, idCust, QStringLiteral("02"), QString::number(idCust),
            Party::customerCaption(family.trimmed(), name.trimmed()), kNote};
}

bool insertCustomerAccount(int idCust, const QString &family, const QString &name, QSqlDatabase db, QSqlError *error)
{
    return execSql(customerAccountStatement(), customerAccountValues(idCust, family, name), error, db);
}

bool retitleCustomerAccount(int idCust, const QString &family, const QString &name, QSqlDatabase db, QSqlError *error)
{
    return rewriteRow(QStringLiteral("02"), idCust, QString::number(idCust),
                      Party::customerCaption(family.trimmed(), name.trimmed()), db, error);
}

bool insertVisitorAccount(int idVs, int visitorCode, const QString &family, const QString &name,
                          QSqlDatabase db, QSqlError *error)
{
    return insertRow(QStringLiteral("01"), idVs, QString::number(visitorCode),
                     Party::visitorCaption(family.trimmed(), name.trimmed()), db, error);
}

bool rewriteVisitorAccount(int idVs, int visitorCode, const QString &family, const QString &name,
                           QSqlDatabase db, QSqlError *error)
{
    return rewriteRow(QStringLiteral("01"), idVs, QString::number(visitorCode),
                      Party::visitorCaption(family.trimmed(), name.trimmed()), db, error);
}

} // namespace PartyAccounts
