// The lists of the six sending forms: each form's SELECT (SQLite, the document forms over the
// document chain), its columns, its default order, its contact fields, what its messages fill, and
// which kinds it offers. The forms, the benchmark and the tests read the same lists.
#pragma once

#include "common/smslistrequest.h"
#include "platform/listcolumn.h"
#include "sms/smsmessage.h"

#include <QList>
#include <QString>

class SqlListModel;

struct SmsListSpec
{
    QString formName;   // the form's objectName
    QString listWord;   // behind "جدول مشخصات "
    QString searchLabel;
    QString select;     // without condition and ORDER BY
    QList<ListColumn> columns;
    QString defaultSort; // field of the first order
    QString tieBreak;    // key, so equal values keep a fixed order
    SmsMessage::FillSet fills = SmsMessage::FillSet::None;
    // The contact boxes and the recipient of a row.
    QString nameField, familyField, mobile1Field, mobile2Field;
    bool fedByList = false;      // the rows are those of the opener's request
    bool mobileFallback = false; // the batch takes the other mobile when the chosen one is empty
    // Where the SELECT figures its rows from every row of the opener's window (the cheque list: a
    // cheque's sum and each customer's first payment of it, by one grouping of the window), the
    // text in the SELECT that stands for the opener's condition. Empty: the condition is the
    // list's filter alone.
    QString windowInside;
};

namespace SmsLists {

// What a list of documents reads through: the document chain (the join of a policy's documents from
// a first table) and the policy-number column every list shows. Both belong to the policies core,
// which stands above this one (the customer register, below the policies, sends its welcome text
// through the SMS core), so whoever opens a document list hands them in.
struct DocumentJoins
{
    QString (*from)(const QString &firstTable) = nullptr;
    ListColumn (*numberColumn)(const QString &caption, const QString &field) = nullptr;
};

SmsListSpec payables(const DocumentJoins &documents);
SmsListSpec receivables(const DocumentJoins &documents);
SmsListSpec repeat(const DocumentJoins &documents);
SmsListSpec chequePayments(const DocumentJoins &documents);
SmsListSpec customers(bool fedByBirthdayList);
SmsListSpec visitors();

// The list's SELECT and filter for a request: the opener's condition (or one that selects nothing
// when the request selects nobody) as the filter of a fed list, and also inside the SELECT where
// the list figures its rows from its window (its values bound there first, then again as the
// filter's).
struct Statement
{
    QString select;
    SqlFilter filter;
};
Statement statementFor(const SmsListSpec &spec, const SmsListRequest &request);

// Sets up a list model for a spec and a request (fed forms take the request's filter, or one that
// selects nothing when the request selects nobody); the list is not run.
void setUp(SqlListModel *model, const SmsListSpec &spec, const SmsListRequest &request);

} // namespace SmsLists
