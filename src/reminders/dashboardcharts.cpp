// Queries and captions of the dashboard charts.
#include "reminders/dashboardcharts.h"

#include "reminders/dashboardtexts.h"

namespace {

// Runs the counting queries behind the dashboard charts, builds their captions, and reads and
// writes the switches that show each chart. Both rankings pass through one reader, which takes id,
// count, name and family by position, so their statements must keep that field order. On failure
// the readers return an empty optional and the writer false, with a message stored only if the
// caller passed a pointer; an empty ranking is a success. The switches depend on the order of the
// DashboardChart values, which also serve as array indexes.
std::optional<QList<RankedParty>> ranked(const QString &sql, int limit, QSqlDatabase db,
                                         QString *error)
{
    SqlQuery q(sql, db);
    q.bind(limit);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    QList<RankedParty> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(2).toString(), q.value(3).toString(),
                     q.value(1).toInt()});
    return rows;
}

bool isYear(const QString &y)
{
    if (y.size() != 4)
        return false;
    // Only the digits 0 to 9 pass, so a year typed in Persian digits is refused before it reaches
    // the text comparison.
    for (QChar c : y)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

namespace DashboardCharts {

// The policies are counted per party first (the policy table's index on the party gives them in
// order), and only the ten found are looked up by name.
QString topVisitorsSql()
{
    // Comparing Rev with '0' counts the base revision alone, so a policy with two endorsements
    // counts once. The outer ORDER BY repeats the inner one because a join does not promise to
    // keep a subquery's order. A party without a row in tbl_Visitors drops out after the limit,
    // leaving a shorter list.
    return QStringLiteral(
        "SELECT tbl_Visitors.idVs, Ranked.CountOfSodoor, tbl_Visitors.Visitor_Name, tbl_Visitors.Visitor_Family"
        " FROM (SELECT tbl_Ins.idVs AS idVs, COUNT(tbl_Rev.idRev) AS CountOfSodoor"
        " FROM tbl_Ins INNER JOIN tbl_Rev ON tbl_Rev.idIns = tbl_Ins.idIns"
        " WHERE tbl_Rev.Rev = '0'"
        " GROUP BY tbl_Ins.idVs ORDER BY CountOfSodoor DESC, tbl_Ins.idVs LIMIT ?) Ranked"
        " INNER JOIN tbl_Visitors ON tbl_Visitors.idVs = Ranked.idVs"
        " ORDER BY Ranked.CountOfSodoor DESC, tbl_Visitors.idVs");
}

QString topCustomersSql()
{
    // Must return its fields in the same order as topVisitorsSql, since both are read by the same
    // code.
    return QStringLiteral(
        "SELECT tbl_Customer.idCust, Ranked.CountOfSodoor, tbl_Customer.Cust_Name, tbl_Customer.Cust_Family"
        " FROM (SELECT tbl_Ins.idCust AS idCust, COUNT(tbl_Rev.idRev) AS CountOfSodoor"
        " FROM tbl_Ins INNER JOIN tbl_Rev ON tbl_Rev.idIns = tbl_Ins.idIns"
        " WHERE tbl_Rev.Rev = '0'"
        " GROUP BY tbl_Ins.idCust ORDER BY CountOfSodoor DESC, tbl_Ins.idCust LIMIT ?) Ranked"
        " INNER JOIN tbl_Customer ON tbl_Customer.idCust = Ranked.idCust"
        " ORDER BY Ranked.CountOfSodoor DESC, tbl_Customer.idCust");
}

QString customerCountSql()
{
    return QStringLiteral("SELECT COUNT(*) FROM tbl_Customer");
}

QString withoutPolicySql()
{
    // The left join gives a customer without a policy exactly one row with a NULL tbl_Ins.idCust,
    // so no DISTINCT is needed.
    return QStringLiteral("SELECT COUNT(tbl_Customer.idCust) FROM tbl_Customer"
                          " LEFT JOIN tbl_Ins ON tbl_Ins.idCust = tbl_Customer.idCust"
                          " WHERE tbl_Ins.idCust IS NULL");
}

QString yearlySalesSql()
{
    return QStringLiteral("SELECT substr(Issue_Date, 1, 7) AS YearMonth, COUNT(idRev)"
                          " FROM tbl_Rev WHERE Issue_Date >= ? AND Issue_Date < ?"
                          " GROUP BY substr(Issue_Date, 1, 7)");
}

QVariantList yearlySalesValues(const QString &year)
{
    // As text, "1403/01" sorts before "1403/01/01", and "1403/12/30" sorts before "1403/13", so
    // the half-open range covers the whole year without knowing the length of its last month.
    return {year + QStringLiteral("/01"), year + QStringLiteral("/13")};
}

std::optional<QList<RankedParty>> topVisitors(int limit, QSqlDatabase db, QString *error)
{
    return ranked(topVisitorsSql(),
                  limit, db, error);
}

std::optional<QList<RankedParty>> topCustomers(int limit, QSqlDatabase db, QString *error)
{
    return ranked(topCustomersSql(),
                  limit, db, error);
}

std::optional<GoalMarket> goalMarket(QSqlDatabase db, QString *error)
{
    GoalMarket g;
    SqlQuery total(customerCountSql(), db);
    // COUNT returns one row even for an empty table, so a missing row is treated as a failure and
    // not as zero customers.
    if (!total.exec() || !total.next()) {
        if (error)
            *error = total.lastError().text();
        return std::nullopt;
    }
    g.customers = total.value(0).toInt();
    SqlQuery without(withoutPolicySql(), db);
    if (!without.exec() || !without.next()) {
        if (error)
            *error = without.lastError().text();
        return std::nullopt;
    }
    g.withoutPolicy = without.value(0).toInt();
    return g;
}

std::optional<YearlySales> yearlySales(const QString &year, QSqlDatabase db, QString *error)
{
    // The check comes first, so a malformed year gives an error instead of a chart full of zeros.
    if (!isYear(year)) {
        if (error)
            *error = QStringLiteral("bad year '%1'").arg(year);
        return std::nullopt;
    }
    // One pass over the year instead of twelve: each month's rows share their first seven
    // characters, 'yyyy/mm', exactly the rows between that text and the next month's.
    SqlQuery q(yearlySalesSql(), db);
    q.bindAll(yearlySalesValues(year));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    YearlySales s;
    while (q.next()) {
        const QString ym = q.value(0).toString();
        bool ok = false;
        const int month = ym.mid(5, 2).toInt(&ok);
        // A stored "1403/1/05" lies inside the range, but its first seven characters give "1/" as
        // the month, which is not a number. Such a group is left out of both the months and the
        // total, so the total equals the sum of the months.
        if (!ok || ym.size() != 7 || month < 1 || month > 12)
            continue;
        // "1403/07" gives month 7 and index 6. Months without a row keep their initial 0.
        s.months[month - 1] += q.value(1).toInt();
        s.total += q.value(1).toInt();
    }
    return s;
}

QString rankCaption(int rank, const RankedParty &p)
{
    return QString::number(rank) + QStringLiteral(" - ") + p.name + QStringLiteral(" ") + p.family +
           QStringLiteral(" - ") + QString::number(p.count);
}

QString visitorRankHint(int rank, int count)
{
    return DashboardTexts::RankHintHead + QString::number(rank) + DashboardTexts::RankHintSold +
           QString::number(count) + DashboardTexts::RankHintPolicies;
}

QString customerRankHint(int rank, int count)
{
    return DashboardTexts::RankHintHead + QString::number(rank) + DashboardTexts::RankHintBought +
           QString::number(count) + DashboardTexts::RankHintPolicies;
}

QString yearlyTotalCaption(int total)
{
    return DashboardTexts::YearlyTotal + QString::number(total);
}

QString chartCaption(DashboardChart c)
{
    switch (c) {
    case DashboardChart::TopVisitors:
        return DashboardTexts::ChartTopVisitors;
    case DashboardChart::TopCustomers:
        return DashboardTexts::ChartTopCustomers;
    case DashboardChart::GoalMarket:
        return DashboardTexts::ChartGoalMarket;
    case DashboardChart::YearlySales:
        return DashboardTexts::ChartYearly;
    }
    // Reached only for a value outside the enum. Having no default lets compilers warn when a new
    // chart lacks a case.
    return {};
}

// Reading and writing both take the column name from here, so a chart's switch is saved in the
// column it is loaded from.
QString switchColumn(DashboardChart c)
{
    switch (c) {
    case DashboardChart::TopVisitors:
        return QStringLiteral("sh_Draw_Top_10_Count_Visitors");
    case DashboardChart::TopCustomers:
        return QStringLiteral("sh_Draw_Top_10_Count_Customer");
    case DashboardChart::GoalMarket:
        return QStringLiteral("sh_Draw_Goal_Bazar");
    case DashboardChart::YearlySales:
        return QStringLiteral("sh_Draw_Yearly_State");
    }
    return {};
}

std::optional<DashboardSwitches> readSwitches(QSqlDatabase db, QString *error)
{
    // The four columns must stand in enum order, because the loop below stores column i in on[i]
    // and the switches are looked up by enum value.
    SqlQuery q(QStringLiteral("SELECT %1, %2, %3, %4 FROM tbl_Setting ORDER BY idSet LIMIT 1")
                   .arg(switchColumn(DashboardChart::TopVisitors),
                        switchColumn(DashboardChart::TopCustomers),
                        switchColumn(DashboardChart::GoalMarket),
                        switchColumn(DashboardChart::YearlySales)),
               db);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.lastError().isValid() ? q.lastError().text()
                                             : QStringLiteral("the settings row is missing");
        return std::nullopt;
    }
    DashboardSwitches s;
    for (int i = 0; i < 4; ++i)
        s.on[i] = q.value(i).toInt() != 0;
    return s;
}

bool writeSwitch(DashboardChart c, bool on, QSqlDatabase db, QString *error)
{
    QSqlError e;
    // The column name cannot be bound and comes from switchColumn, while the value is bound as 1
    // or 0. There is no WHERE, so every row of tbl_Setting is set, including the first one by
    // idSet that readSwitches uses.
    if (!execSql(QStringLiteral("UPDATE tbl_Setting SET %1 = ?").arg(switchColumn(c)), {on ? 1 : 0},
                 &e, db)) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

} // namespace DashboardCharts
