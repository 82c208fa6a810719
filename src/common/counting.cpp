// Counting queries with bound values, and the life premium arithmetic in four-decimal fixed point.
#include "common/counting.h"
#include "common/database.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <limits>

namespace {

QSqlDatabase useDb(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

// Only a table the database itself holds may be named; the name is then quoted. The names are
// read once per connection and read again only when a name is not found (a table added later). A
// server keeps its tables' names in lower case: the name is looked up, and quoted, as it holds it.
QString knownTable(QSqlDatabase db, const QString &table)
{
    static thread_local QHash<QString, QSet<QString>> known;
    QSet<QString> &names = known[db.connectionName() + QLatin1Char('|') + db.databaseName()];
    const bool server = db.driverName() == QLatin1String("QPSQL");
    const QString name = server ? table.toLower() : table;
    if (names.contains(name))
        return name;
    QSqlQuery q(db);
    if (!q.exec(server ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                        "WHERE table_schema = current_schema()")
                       : QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')")))
        return QString();
    names.clear();
    while (q.next())
        names.insert(q.value(0).toString());
    return names.contains(name) ? name : QString();
}

std::optional<qint64> countRows(const QString &table, const SqlFilter &filter, QSqlDatabase dbIn)
{
    QSqlDatabase db = useDb(dbIn);
    const QString name = db.isOpen() ? knownTable(db, table) : QString();
    if (name.isEmpty())
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name) + filter.whereClause()))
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
            // The grown amount as one value, amount + amount * rate / 100, rounded once to four
            // decimals (rounding the increase alone first would differ when it ends in a half).
            const long double raw = static_cast<long double>(amount.raw());
            const auto grown = roundHalfEven(raw + raw * rate / 100.0L);
            amount = grown ? Currency::fromRaw(*grown) : kMinCurrency;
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
