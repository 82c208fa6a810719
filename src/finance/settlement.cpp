// The settled flag of instalments, from their amounts and their payments or receipts.
#include "finance/settlement.h"

#include "common/database.h"
#include "finance/settlementside.h"

namespace {

// What is settled against the instalment of the outer query (alias a), as an SQL expression; the
// one place that names which columns count.
QString settledSum(const SettlementSide &s)
{
    const QString counted = s.hasDiscount ? QStringLiteral("st.%1 + st.Rec_Discount").arg(s.amount) : QStringLiteral("st.") + s.amount;
    return QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM %2 st WHERE st.%3 = a.%4)")
        .arg(counted, s.table, s.ghestRef, s.ghestKey);
}

// Reads amount and settled sum of the selected instalments and writes each flag by IsSettled().
bool refresh(ScheduleSide side, const QString &where, int id, QSqlError *error)
{
    const SettlementSide &n = SettlementSide::of(side);
    SqlQuery q(QStringLiteral("SELECT a.%1, a.%2, %3 FROM %4 a WHERE a.%5 = ?")
                   .arg(n.ghestKey, n.ghestCost, settledSum(n), n.ghestTable, where));
    q.bind(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    QList<std::pair<int, int>> flags;
    while (q.next())
        flags.append({q.value(0).toInt(),
                      Settlement::IsSettled(q.value(1).toLongLong(), q.value(2).toLongLong()) ? 1 : 0});
    if (flags.isEmpty() && where == n.ghestKey) {
        if (error)
            *error = InstalmentGoneError();
        return false;
    }
    SqlQuery upd(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(n.ghestTable, n.condition, n.ghestKey));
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

qint64 SettledAmount(ScheduleSide side, int idGhest)
{
    const SettlementSide &n = SettlementSide::of(side);
    return scalar(QStringLiteral("SELECT %1 FROM %2 a WHERE a.%3 = ?").arg(settledSum(n), n.ghestTable, n.ghestKey),
                  {idGhest}, 0)
        .toLongLong();
}

bool RefreshCondition(ScheduleSide side, int idGhest, QSqlError *error)
{
    return refresh(side, SettlementSide::of(side).ghestKey, idGhest, error);
}

bool RefreshConditions(ScheduleSide side, int idRev, QSqlError *error)
{
    return refresh(side, QStringLiteral("idRev"), idRev, error);
}

} // namespace Settlement
