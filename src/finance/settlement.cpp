// The settled flag of instalments, from their amounts and their payments or receipts.
#include "finance/settlement.h"

#include "common/database.h"

namespace {

// What is settled against the instalment of the outer query, as an SQL expression; the one place
// that names which columns count.
QString settledSum(ScheduleSide side)
{
    return side == ScheduleSide::Pay
               ? QStringLiteral("(SELECT COALESCE(SUM(pm.Payment), 0) FROM tbl_Payments pm "
                                "WHERE pm.idPayGhest = a.idPayGhest)")
               : QStringLiteral("(SELECT COALESCE(SUM(rc.Receive + rc.Rec_Discount), 0) FROM tbl_Receives rc "
                                "WHERE rc.idRecGhest = a.idRecGhest)");
}

struct SideNames
{
    QString table, id, cost, condition;
};

SideNames names(ScheduleSide side)
{
    if (side == ScheduleSide::Pay)
        return {QStringLiteral("tbl_pay_Aghsat"), QStringLiteral("idPayGhest"), QStringLiteral("pay_Ghest_Cost"),
                QStringLiteral("pay_Condition")};
    return {QStringLiteral("tbl_rec_Aghsat"), QStringLiteral("idRecGhest"), QStringLiteral("rec_Ghest_Cost"),
            QStringLiteral("rec_Condition")};
}

// Reads amount and settled sum of the selected instalments and writes each flag by IsSettled().
bool refresh(ScheduleSide side, const QString &where, int id, QSqlError *error)
{
    const SideNames n = names(side);
    SqlQuery q(QStringLiteral("SELECT a.%1, a.%2, %3 FROM %4 a WHERE a.%5 = ?")
                   .arg(n.id, n.cost, settledSum(side), n.table, where));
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
    if (flags.isEmpty() && where == n.id) {
        if (error)
            *error = InstalmentGoneError();
        return false;
    }
    SqlQuery upd(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(n.table, n.condition, n.id));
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
    const SideNames n = names(side);
    return scalar(QStringLiteral("SELECT %1 FROM %2 a WHERE a.%3 = ?").arg(settledSum(side), n.table, n.id),
                  {idGhest}, 0)
        .toLongLong();
}

bool RefreshCondition(ScheduleSide side, int idGhest, QSqlError *error)
{
    return refresh(side, names(side).id, idGhest, error);
}

bool RefreshConditions(ScheduleSide side, int idRev, QSqlError *error)
{
    return refresh(side, QStringLiteral("idRev"), idRev, error);
}

} // namespace Settlement
