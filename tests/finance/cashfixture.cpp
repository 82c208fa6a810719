// The small office of the cash tests.
#include "cashfixture.h"

#include "basedata/partyaccount.h"
#include "common/database.h"
#include "testdb.h"

#include <QtGlobal>

namespace CashFixture {

namespace {

// Writes the marketer's row and, if asked, its account row through PartyAccounts. It returns the
// generated row id, which the account lookup takes, not the visitor code such as 21. A failed
// account write aborts the test program, so callers need no check.
int addVisitor(int code, const QString &family, const QString &name, bool withAccount)
{
    const int id = insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Name, Visitor_Family) "
                                         "VALUES (?, ?, ?)"),
                          {code, name, family});
    if (withAccount && !PartyAccounts::insertVisitorAccount(id, code, family, name, Db::connection()))
        qFatal("marketer account not written");
    return id;
}

} // namespace

int addCustomer(const QString &family, const QString &name, int idCust)
{
    // An idCust above 0 is written as the row's key; otherwise the database assigns one. Tests
    // pass a fixed key when the account code matters: customer 12 gets an account with code "12".
    const int id = idCust > 0 ? insert(QStringLiteral("INSERT INTO tbl_Customer (idCust, Cust_Name, Cust_Family) "
                                                      "VALUES (?, ?, ?)"),
                                       {idCust, name, family})
                              : insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Name, Cust_Family) VALUES (?, ?)"),
                                       {name, family});
    if (!PartyAccounts::insertCustomerAccount(id, family, name, Db::connection()))
        qFatal("customer account not written");
    return id;
}

Office makeOffice()
{
    Office o;
    CashBox main{-1, QStringLiteral("صندوق دفتر"), QString()};
    CashBox bank{-1, QStringLiteral("تنخواه"), QStringLiteral("حساب جاری")};
    // checkForSave returns a value only when it refuses the box, so true means failure here. It
    // may also rewrite the name and note in place, so it runs before insert, which fills in the
    // idCash read below.
    if (CashBoxes::checkForSave(main) || CashBoxes::checkForSave(bank) || !CashBoxes::insert(main).ok() ||
        !CashBoxes::insert(bank).ok())
        qFatal("boxes not written");
    o.boxMain = main.idCash;
    o.boxBank = bank.idCash;
    OtherAccount other{-1, QStringLiteral("100"), QStringLiteral("اجاره"), QString()};
    if (Accounts::checkForSave(other) || !Accounts::insert(other).ok())
        qFatal("account not written");
    o.other = other.idAcc;
    o.customer = addCustomer(QStringLiteral("رضایی"), QStringLiteral("علی"));
    // The lookup returns an optional. It is dereferenced unchecked because addCustomer aborts
    // unless the account row was written.
    o.customerAccount = *Accounts::partyAccount(o.customer, AccountKind::Customer);
    o.visitor = addVisitor(21, QStringLiteral("احمدی"), QStringLiteral("مریم"), true);
    o.visitorAccount = *Accounts::partyAccount(o.visitor, AccountKind::Visitor);
    // Without an account row the lookup for this marketer comes back empty.
    o.visitorWithoutAccount = addVisitor(22, QStringLiteral("کریمی"), QStringLiteral("رضا"), false);
    return o;
}

// Only fills the struct and touches no database, so tests can spoil single fields before saving.
CashDocInput validDoc(int idCash, int idAcc, const QString &number, int direction, qint64 amount, const QString &date)
{
    CashDocInput d;
    d.direction = direction;
    d.number = number;
    d.title = QStringLiteral("بابت آزمون");
    d.amount = amount;
    d.date = date;
    d.idAcc = idAcc;
    d.idCash = idCash;
    d.idPayType = 3;
    d.idStWF = 1;
    return d;
}

int addDoc(int idCash, int idAcc, const QString &number, int direction, qint64 amount, const QString &date)
{
    // The -1 asks for a new document; a row id there would edit that document and keep its stored
    // direction.
    CashDocInput d = validDoc(idCash, idAcc, number, direction, amount, date);
    const EntryOutcome o = CashDocs::save(d, -1);
    if (!o.ok())
        qFatal("document %s not written: %s", qPrintable(number), qPrintable(o.message));
    return o.id;
}

} // namespace CashFixture
