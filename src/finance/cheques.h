// Cheques. A cheque is no row of its own: it is the payments (or receipts) with equal number, bank,
// branch and date, and the same four values tie a payment to a receipt made with the same cheque
// (a customer's cheque passed on to the insurer). Equal as searches compare texts: the stored text
// keeps the yeh it was typed with, and a cheque received as «ملي» and paid on as «ملی» is one cheque. This core lists the cheques of a date window,
// reads the documents of one cheque in both tables, and clears or un-clears a cheque: the one
// clearing service of the program, used by the cheque lists and the cheque reminders.
#pragma once

#include "common/sqlfilter.h"
#include "platform/listcolumn.h"
#include "policies/scheduleeditor.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <optional>

namespace Cheques {

// The four values of a cheque as the list holds them, in the spelling of the cheque's first row
// (an older row may hold NULL).
struct Identity
{
    QVariant number, bank, branch;
    QString date;
    bool isEmpty() const { return date.isEmpty() && number.isNull() && bank.isNull() && branch.isNull(); }
    // What tells one cheque from another, as text: equal for two spellings of one cheque (the
    // number, bank and branch folded as searches fold them, an empty value apart from an empty
    // text), different for two cheques. Whatever keeps a cheque by its identity compares this.
    QString key() const;
};

// The identity as rows are compared with it (common/chequeidentity.h), on a table of `side`.
// The terms, qualified by `table` (an alias) when given, date first.
QStringList identityTerms(ScheduleSide side, const QString &table = QString());
// The rows of a table of `side` (qualified by `table` when given) that are the cheque `c`, found
// through the cheque index.
SqlFilter identityFilter(ScheduleSide side, const Identity &c, const QString &table = QString());
// The condition that row `a` of a table of `sideA` and row `b` of a table of `sideB` are one cheque.
QString sameCheque(ScheduleSide sideA, const QString &a, ScheduleSide sideB, const QString &b);

enum class State { All, Passed, NotPassed };

// The columns of one row per cheque of a table of `side`, grouped by its identity: number, bank,
// branch and date in the spelling of the cheque's first row (the lowest key, ChequeFirstRow), the
// sum of the amounts.
QString groupColumns(ScheduleSide side);
// The cheque list of one side: its SELECT (one row per identity and clearing date, kind 1 only,
// with the sum of the amounts), its GROUP BY and its columns, and the condition of a window and a
// state. The date column is Payment_Date or Receive_Date and the sum Payment_Sum or Receive_Sum.
QString listSelect(ScheduleSide side);
QString listGroupBy(ScheduleSide side);
// The order within one date: the rest of the identity, so that the first order, by date
// descending, is the grouping read backwards.
QString listTieBreak();
QList<ListColumn> listColumns(ScheduleSide side);
SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to, State state);
QString dateField(ScheduleSide side);
QString sumField(ScheduleSide side);

// The documents of one cheque in one table (`table`: payments or receipts), over the document
// chain, and their columns as the document tabs show them under a cheque list or under a cheque
// reminder list of `listSide` (the cheques paid or received). The two kinds of list show the
// documents in their own ways: the cheque lists start with the document's kind, the reminders with
// the insurer and the customer (and the received-cheque reminders give the customer's first name
// after the subject's number); each titles the endorsement column in full on one tab.
enum class DocumentsView { ChequeList, Reminder };
QString documentsSelect(ScheduleSide table);
SqlFilter documentsFilter(ScheduleSide table, const Identity &cheque);
QList<ListColumn> documentsColumns(ScheduleSide table, ScheduleSide listSide, DocumentsView view);
// How many documents of that table the cheque has; nothing when the count cannot be read.
std::optional<int> documentCount(ScheduleSide table, const Identity &cheque, QSqlError *error = nullptr);

// The cheque's clearing date as the first of its rows in `side` holds it (NULL: not cleared).
QVariant clearingDate(ScheduleSide side, const Identity &cheque, QSqlError *error = nullptr);

// What a clearing answers.
struct ClearResult
{
    enum class Status { Done, NoCheque, BadDate, Failed } status = Status::Done;
    QString message;
    QString date; // the date box normalised, to be written back
    int payments = 0, receipts = 0; // rows written
    bool ok() const { return status == Status::Done; }
};
// Clears the cheque on `dateText` (when `passed`) or un-clears it: every payment and every receipt
// with its four values, whatever their kind, in one transaction. An empty identity writes nothing.
ClearResult clear(const Identity &cheque, bool passed, const QString &dateText);

} // namespace Cheques
