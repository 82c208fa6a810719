// The settled flag of instalments, from their amounts and their payments or receipts.
#include "finance/settlement.h"

#include "common/database.h"
#include "policies/scheduleeditor.h"

namespace {

// Reads amount and settled sum of the selected instalments and writes each flag by IsSettled().
bool refresh(ScheduleSide side, const QString &where, int id, QSqlError *error)
{
    const ScheduleSideNames &n = SideNames(side);
    // `where` names the column that selects the rows: the key for one instalment, idRev for a
    // whole revision. The alias "a" goes into settledSum() as well, so that the sum belongs to the
    // instalment of the outer row.
    SqlQuery q(QStringLiteral("SELECT a.%1, a.%2, %3 FROM %4 a WHERE a.%5 = ?")
                   .arg(n.id, n.amount, n.settledSum(QStringLiteral("a")), n.table, where));
    q.bind(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // The flags are collected before the first UPDATE, so the table is not written while its rows
    // are still being read.
    QList<std::pair<int, int>> flags;
    while (q.next())
        flags.append({q.value(0).toInt(),
                      Settlement::IsSettled(q.value(1).toLongLong(), q.value(2).toLongLong()) ? 1 : 0});
    // No row is an error only when the instalment was asked for by its key; a revision without
    // instalments succeeds with nothing to write.
    if (flags.isEmpty() && where == n.id) {
        if (error)
            *error = InstalmentGoneError();
        return false;
    }
    SqlQuery upd(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(n.table, n.condition, n.id));
    // No transaction is opened here. When a later update fails, the earlier ones are undone only
    // by the caller's transaction, such as the one in SettlementEntry::Save.
    for (const auto &[idGhest, flag] : flags) {
        upd.bindAll({flag, idGhest});
        if (!upd.exec()) {
            if (error)
                *error = upd.lastError();
            return false;
        }
    }
    return true;
}

} // namespace

namespace Settlement {

std::optional<qint64> SettledAmount(ScheduleSide side, int idGhest, QSqlError *error)
{
    const ScheduleSideNames &n = SideNames(side);
    const std::optional<QVariant> v =
        scalar(QStringLiteral("SELECT %1 FROM %2 a WHERE a.%3 = ?").arg(n.settledSum(QStringLiteral("a")), n.table, n.id),
               {idGhest}, 0, error);
    if (!v)
        return std::nullopt;
    return v->toLongLong();
}

bool RefreshCondition(ScheduleSide side, int idGhest, QSqlError *error)
{
    return refresh(side, SideNames(side).id, idGhest, error);
}

bool RefreshConditions(ScheduleSide side, int idRev, QSqlError *error)
{
    return refresh(side, QStringLiteral("idRev"), idRev, error);
}

} // namespace Settlement
