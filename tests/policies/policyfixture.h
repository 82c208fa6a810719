// Rows a policy test needs around it: an insurer with a line, a customer, a marketer, and a
// ready entry that passes every check; plus payments and receipts on single instalments.
#pragma once

#include "common/textutil.h"

#include "policies/policyentry.h"
#include "policies/policystore.h"

#include <QString>
#include <QVariant>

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

// The fixture's insurer, customer and marketer in an entry's boxes, as the pickers leave them.
template <class Entry> void setParties(Entry &e, const Parties &p, const QString &insNo)
{
    e.lineId = p.lineId;
    e.insurerText = QStringLiteral("بیمه آزمون");
    e.insNo = insNo;
    e.visitorFound = true;
    e.visitorId = p.visitorId;
    e.customerSelected = true;
    e.customerId = p.customerId;
}

// What an amount box of the policy forms reads for a text: the program's one reader, an empty box
// reading as 0; nothing for a text that is no amount.
inline std::optional<qint64> boxAmount(const QString &text)
{
    return text.trimmed().isEmpty() ? std::optional<qint64>(0) : ParseAmount(text);
}

// Stored payable terms in an entry's boxes, as an edit shows them.
template <class Entry> void showTerms(Entry &e, const InstalmentTerms &t)
{
    e.issueDate = t.issueDate;
    e.premium = t.premium;
    e.penalties = t.penalties;
    e.count = QString::number(t.count);
    e.period = t.period;
    e.instalment = t.instalment;
    e.firstDueDate = t.firstDueDate;
}

// Applies "field=value;field=value" to an entry, for the checks' tables: the fields every policy
// entry has (line, insNo, visitor, customer, issue, start, end, count, instalment, due, penalties,
// archive), and through `own` those of its kind (false: no such field, the run stops).
template <class Entry>
void applyChanges(Entry &e, const QString &changes,
                  bool (*own)(Entry &, const QString &field, const QString &value) = nullptr)
{
    for (const QString &change : changes.split(u';', Qt::SkipEmptyParts)) {
        const QString field = change.section(u'=', 0, 0);
        const QString value = change.section(u'=', 1);
        if (field == "line")
            e.lineId = value.toInt();
        else if (field == "insNo")
            e.insNo = value;
        else if (field == "visitor")
            e.visitorFound = value == "1";
        else if (field == "customer")
            e.customerSelected = value == "1";
        else if (field == "issue")
            e.issueDate = value;
        else if (field == "start")
            e.startDate = value;
        else if (field == "end")
            e.endDate = value;
        else if (field == "count")
            e.count = value;
        else if (field == "instalment")
            e.instalment = boxAmount(value);
        else if (field == "due")
            e.firstDueDate = value;
        else if (field == "penalties")
            e.penalties = boxAmount(value);
        else if (field == "archive")
            e.archiveNo = value;
        else if (!own || !own(e, field, value))
            qFatal("unknown field %s", qPrintable(field));
    }
}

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

// One column of a revision row.
QVariant revColumn(int idRev, const QString &column);

int count(const QString &table, const QString &where = QString(), const QVariantList &values = {});

// "number|date|amount|adjustment" per row, ordered by number.
QStringList payRows(int idRev);
QStringList recRows(int idRev);
QList<int> payIds(int idRev);
QList<int> recIds(int idRev);

inline const QString Please = QStringLiteral("لطفا بازبینی بفرمایید.");

} // namespace Fixture
