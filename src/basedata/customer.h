// The customer register's rules: a customer row, its normalisation and checks, the duplicate search,
// and saving it together with its account row in the chart of accounts.
#pragma once

#include "basedata/party.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlRecord;

struct Customer
{
    int idCust = -1;
    QString legalType, sex, name, family, meliCode, birthDate, mobile1, mobile2;
    QString workAddress, workTel, workFax, homeAddress, homeTel, job, fatherName, cardNo, cardSodoor;
    QString married, email, note, custType, compCode, archiveNo, financeCode;
    bool shortage = false;

    bool isLegalEntity() const;
};

// One text column of tbl_Customer, the box of the register that edits it and the member that holds it.
struct CustomerTextColumn
{
    const char *column;
    const char *box;
    QString Customer::*member;
};

namespace Customers {

// Every text column of the table, in the order of the table.
const QList<CustomerTextColumn> &textColumns();

// A new, empty customer: the coded texts on the first entries of their lists, no birth date.
Customer blank();
// The customer of a list row (the reading rules of the coded texts applied).
Customer fromRecord(const QSqlRecord &r);
std::optional<Customer> load(int idCust, QSqlDatabase db = QSqlDatabase());

// What saving does to the typed values before any check: the birth date box as a date text, names
// trimmed with single blanks, codes and mobiles trimmed with ASCII digits, letters mapped.
void normalize(Customer &c);

// The field checks of a new or edited customer (family, birth date, national code, economic code).
FieldCheck checkFields(const Customer &c);
// The mobile checks, which come after the duplicate search.
FieldCheck checkMobiles(const Customer &c);

// A code of the customer that another customer already has.
struct DuplicateHit
{
    QString field;
    int idCust = -1;
    QString message;
};
// Searches the whole table for the national, customer, economic and archive codes, in this order.
// `atEdit` holds the values the boxes had when Edit was pressed: a code that did not change is not
// searched again (null for a new customer).
std::optional<DuplicateHit> findDuplicate(const Customer &c, const Customer *atEdit,
                                          QSqlDatabase db = QSqlDatabase());

// Every check of a save in order: fields, duplicates, mobiles. Nothing is written.
struct SaveCheck
{
    FieldError error;
    int duplicateOf = -1; // the customer holding a duplicate code, -1 otherwise
};
std::optional<SaveCheck> checkForSave(Customer &c, EntryMode mode, const Customer *atEdit,
                                      QSqlDatabase db = QSqlDatabase());

// The statement that writes a new customer row and its values in order (every text column and
// the shortage flag), for a writer that prepares it once for many customers.
QString insertStatement();
QVariantList insertValues(const Customer &c);

// Writes a new customer and its account row in one transaction; `c.idCust` gets the new key.
EntryOutcome insert(Customer &c, QSqlDatabase db = QSqlDatabase());
// Rewrites the customer of `c.idCust` and its account title in one transaction. A customer that
// another user has deleted meanwhile is reported, not written.
EntryOutcome update(const Customer &c, QSqlDatabase db = QSqlDatabase());
// Deletes the customer with its account row; refused while a policy or a cash document hangs on it.
EntryOutcome remove(int idCust, QSqlDatabase db = QSqlDatabase());

// The list query: every customer, or in goal-bazar mode those without any policy.
QString listSql(bool goalBazar);
// The default order of the list.
QString defaultOrder();
// The distinct jobs already stored, trimmed (suggestions of the job box).
QStringList jobSuggestions(QSqlDatabase db = QSqlDatabase());
// The number of customers; nullopt when the count fails.
std::optional<int> count(QSqlDatabase db = QSqlDatabase());

} // namespace Customers
