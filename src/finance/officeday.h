// The office day journal: the policy revisions issued in a window of issue dates (all insurers or
// one), each with its payable and receivable instalments and what was paid or received on each.
// The journal's condition names the revision's document chain only, so that the instalment SMS
// list given the same filter holds the instalments of the same revisions.
#pragma once

#include "common/sqlfilter.h"
#include "platform/listcolumn.h"
#include "policies/scheduleside.h"

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <optional>

class PercentListModel;

namespace OfficeDay {

// The journal: one row per revision, by issue date then revision.
QString journalSql();
QList<ListColumn> journalColumns();
QString initialSort();
QString tieBreak();
// Issued in the window; of one insurer's lines unless `idCom` is -1.
SqlFilter journalFilter(const QString &from, const QString &to, int idCom);

// The instalments of one side with what was settled on each: the number (the prepayment named),
// due date, amount, surcharge (discount), settled sum, remainder (receivable: receipts only, no
// discount subtracted) and its share.
QString instalmentSql(ScheduleSide side);
QList<ListColumn> instalmentColumns(ScheduleSide side);
void setInstalmentPercents(PercentListModel &model);
QString instalmentOrder(ScheduleSide side);
// The instalments of one revision.
SqlFilter instalmentFilter(ScheduleSide side, int idRev);

// The instalments of every revision of a journal filter, for the print: per revision, rows of
// number (the prepayment as its short name), due date, amount, settled, remainder in number order.
// nullopt (and `error`) when the database refuses.
using PrintRows = QHash<int, QList<QVariantList>>;
std::optional<PrintRows> instalmentsForPrint(ScheduleSide side, const SqlFilter &journal, QSqlError *error = nullptr);

// The insurers for the insurer box: id and name, in the table's order.
std::optional<QList<QPair<int, QString>>> insurers(QSqlError *error = nullptr);

} // namespace OfficeDay
