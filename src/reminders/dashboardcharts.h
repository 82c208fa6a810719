// The data of the four dashboard charts (top marketers, top customers, customers without a policy,
// this year's issuance per month), their captions, and the switches that show or hide each chart.
#pragma once

#include "common/database.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

enum class DashboardChart { TopVisitors, TopCustomers, GoalMarket, YearlySales };
inline constexpr std::array<DashboardChart, 4> AllDashboardCharts = {
    DashboardChart::TopVisitors, DashboardChart::TopCustomers, DashboardChart::GoalMarket,
    DashboardChart::YearlySales};

// A marketer or customer with the number of policies (base revisions of every state) sold to or
// bought by them.
struct RankedParty
{
    int id = 0;
    QString name;
    QString family;
    int count = 0;
};

struct GoalMarket
{
    int customers = 0;     // every customer
    int withoutPolicy = 0; // customers without any policy
};

struct YearlySales
{
    std::array<int, 12> months{}; // revisions (policies and endorsements) issued per month
    int total = 0;
};

// Which charts are drawn; one column of the settings row each.
struct DashboardSwitches
{
    std::array<bool, 4> on{true, true, true, true};
    bool operator[](DashboardChart c) const { return on[static_cast<int>(c)]; }
    bool &operator[](DashboardChart c) { return on[static_cast<int>(c)]; }
};

namespace DashboardCharts {

inline constexpr int TopCount = 10;

// The `limit` marketers (customers) with the most policies, most first; ties by their id.
std::optional<QList<RankedParty>> topVisitors(int limit = TopCount, QSqlDatabase db = Db::connection(),
                                              QString *error = nullptr);
std::optional<QList<RankedParty>> topCustomers(int limit = TopCount, QSqlDatabase db = Db::connection(),
                                               QString *error = nullptr);
std::optional<GoalMarket> goalMarket(QSqlDatabase db = Db::connection(), QString *error = nullptr);
// `year` is the Jalali year as four digits; each month runs from 'yyyy/mm' up to the next month.
std::optional<YearlySales> yearlySales(const QString &year, QSqlDatabase db = Db::connection(),
                                       QString *error = nullptr);

// The statements behind the charts (the top-ten ones take the limit as their one value).
QString topVisitorsSql();
QString topCustomersSql();
QString customerCountSql();
QString withoutPolicySql();
QString yearlySalesSql();
QVariantList yearlySalesValues(const QString &year);

// "3 - name family - 12": the rank label beside a top-ten chart.
QString rankCaption(int rank, const RankedParty &p);
QString visitorRankHint(int rank, int count);
QString customerRankHint(int rank, int count);
QString yearlyTotalCaption(int total);
// The caption of a chart's panel and of its two switch items.
QString chartCaption(DashboardChart c);

// The settings-row column that holds a chart's switch.
QString switchColumn(DashboardChart c);
std::optional<DashboardSwitches> readSwitches(QSqlDatabase db = Db::connection(), QString *error = nullptr);
bool writeSwitch(DashboardChart c, bool on, QSqlDatabase db = Db::connection(), QString *error = nullptr);

} // namespace DashboardCharts
