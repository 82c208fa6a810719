// Counting queries with bound values, and the life premium arithmetic in four-decimal fixed point.
#include "common/counting.h"
#include "common/database.h"

#include <QSqlQuery>
#include <limits>

namespace {

QSqlDatabase useDb(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// Only a table the database itself holds may be named; the name is then quoted.
bool isKnownTable(QSqlDatabase db, const QString &table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND name = ?"));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

std::optional<qint64> countRows(const QString &table, const SqlFilter &filter, QSqlDatabase dbIn)
{
    QSqlDatabase db = useDb(dbIn);
    if (!db.isOpen() || !isKnownTable(db, table))
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table) + filter.whereClause()))
        return std::nullopt;
    for (const QVariant &v : filter.values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

const Currency kMinCurrency = Currency::fromRaw(std::numeric_limits<qint64>::min());

} // namespace

std::optional<int> NextIdByCount(const QString &table, const SqlFilter &filter, QSqlDatabase db)
{
    const auto n = countRows(table, filter, db);
    if (!n)
        return std::nullopt;
    return int(*n + 1);
}

std::optional<int> CountWhere(const QString &table, const SqlFilter &filter, QSqlDatabase db)
{
    const auto n = countRows(table, filter, db);
    if (!n)
        return std::nullopt;
    return *n == 0 ? -1 : int(*n);
}

int InstalmentCount(int years, int kind)
{
    static const int perYear[] = {12, 6, 4, 3, 2, 1};
    if (kind < 0 || kind > 5)
        return 0;
    return years * perYear[kind];
}

Currency LifePremiumTotal(int years, int count, double rate, Currency amount)
{
    if (years < 1 || count < years)
        return Currency::fromRaw(0);
    const int step = count / years;
    Currency sum;
    for (int i = 1; i <= count; ++i) {
        const auto s = sum.plus(amount);
        sum = s ? *s : kMinCurrency;
        if (sum.raw() <= 0)
            return sum;
        if (i % step == 0) {
            const auto grown = amount.percent(rate);
            const auto next = grown ? amount.plus(*grown) : std::nullopt;
            amount = next ? *next : kMinCurrency;
        }
    }
    return Currency::fromRials(sum.roundedRials());
}

Currency FirstYearPremium(int years, int count, Currency amount)
{
    if (years < 1 || count < years)
        return Currency::fromRaw(0);
    const int per = count / years;
    const auto r = amount.times(per);
    if (!r)
        return kMinCurrency;
    if (r->raw() > 0)
        return Currency::fromRials(r->roundedRials());
    return *r;
}
