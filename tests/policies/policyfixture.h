// Rows a policy test needs around it: an insurer with a line, a customer, a marketer, and a
// ready entry that passes every check; plus payments and receipts on single instalments.
#pragma once

#include "policies/policyentry.h"
#include "policies/policystore.h"

#include <QString>

namespace Fixture {

struct Parties
{
    int companyId = -1;
    int lineId = -1;
    int customerId = -1;
    int visitorId = -1;
};

// An insurer with one line in `group`, one customer and one marketer (the first marketer of a
// test case has the code 12).
Parties makeParties(int group = 3);

// An entry for a new policy: premium 12,000,000 with 500,000 penalties, three monthly instalments
// of 3,000,000 from 1400/06/31, issued 1400/05/31, covering 1400/06/01 to 1401/06/01.
PolicyEntry validEntry(const Parties &p, const QString &insNo = QStringLiteral("1001"));

// Saves a new policy through the store and fails the test run when it is refused.
PolicySaveResult saveNew(const PolicyEntry &e, int renewedRevId = -1);

// A request to edit a saved policy, with the stored terms as they were loaded.
struct EditRequest
{
    PolicyRecord record;
    PolicySaveRequest request;
};
EditRequest editOf(int idIns);

int payRowId(int idRev, int number);
int recRowId(int idRev, int number);
void addPayment(int idPayGhest, qint64 amount);
void addReceipt(int idRecGhest, qint64 amount, qint64 discount = 0);
// An endorsement revision of the policy with one payable and one receivable row.
int addEndorsement(int idIns, int kind, qint64 amount, const QString &rev = QStringLiteral("1"));

int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});

// "number|date|amount|adjustment" per row, ordered by number.
QStringList payRows(int idRev);
QStringList recRows(int idRev);
QList<int> payIds(int idRev);
QList<int> recIds(int idRev);

inline const QString Please = QStringLiteral("لطفا بازبینی بفرمایید.");

} // namespace Fixture
