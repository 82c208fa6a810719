// The identity of a cheque, in one place for every room that forms or follows a cheque (the
// cheque lists and their groups, the documents of a cheque, the clearing, the cheque reminders,
// the cheque SMS list). A cheque is no row of its own: it is the settlement rows with equal date,
// number, bank and branch. The date compares as stored (every writer stores it normalised, with
// ASCII digits); the number, bank and branch compare as searches fold them (Db::FoldFunction:
// both kafs as one, the yehs as one, digits as ASCII), because the stored text keeps the yeh it
// was typed with and one cheque is often typed once and pasted once. The cheque indexes of the
// payments and the receipts are built on these same terms, so that each use finds them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace ChequeIdentity {

// The terms of the identity on a settlements table whose date column is `dateColumn`, qualified
// by `table` (a table name or an alias) when given: the date, then the folded number, bank and
// branch. Grouped or ordered by these, rows of one cheque fall together.
QStringList terms(const QString &dateColumn, const QString &table = QString());
// The condition that row `a` (date column `dateA`) and row `b` (date column `dateB`) are one
// cheque. An empty number, bank or branch (NULL in an older row) is equal only to another.
QString same(const QString &a, const QString &dateA, const QString &b, const QString &dateB);
// The condition that a row (as `terms` names it) is the cheque of the four values bound after it,
// in this order: date, number, bank, branch (each folded by the same function as the column).
QString condition(const QString &dateColumn, const QString &table = QString());
// The identity as a text, for keeping a cheque in memory: equal for two spellings of one cheque,
// different for two cheques (an empty value apart from an empty text).
QString key(const QString &date, const QVariant &number, const QVariant &bank, const QVariant &branch);

} // namespace ChequeIdentity
