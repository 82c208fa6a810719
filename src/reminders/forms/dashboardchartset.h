// The four dashboard charts drawn into the chart areas of the main window: top ten marketers and
// customers with their rank labels, all customers against those without a policy, and this year's
// issuance per month with its total. Each chart's panel shows only while its switch is on.
#pragma once

#include "reminders/dashboardcharts.h"
#include "reminders/dashboardrecount.h"

#include <QObject>
#include <QStringList>
#include <array>

class QBarSet;
class QChartView;
class QLabel;
class QPieSeries;
class QValueAxis;
class QWidget;

class DashboardChartSet : public QObject
{
    Q_OBJECT
public:
    explicit DashboardChartSet(QObject *parent = nullptr);

    // Builds the chart (and the labels that go with it) inside `area`, beside the area's note that
    // there is nothing to show (a label with the property chartEmpty, made when the area has none);
    // `panel` is what the switch shows and hides (the area's frame with its caption). The chart
    // stands empty until its first data: it is laid out with the window, so that the data only
    // fill it in; the note shows once a draw finds nothing to show.
    void attach(DashboardChart c, QWidget *panel, QWidget *area);

    bool isOn(DashboardChart c) const { return m_on[c]; }
    // Shows or hides the chart's panel; a chart switched on is drawn at once.
    void setOn(DashboardChart c, bool on);
    void setSwitches(const DashboardSwitches &s);

    // Reads and redraws one chart (nothing is read while its switch is off); the error text, or empty.
    QString draw(DashboardChart c);
    // Redraws one chart from what a recount read; the message when its read failed, or empty. A
    // chart that is on but was not read (switched on meanwhile, and drawn then) is left. A recount
    // draws the four in its order, each in a turn of the event loop of its own.
    QString drawFrom(const DashboardData &d, DashboardChart c);

    QChartView *chartView(DashboardChart c) const { return m_view[static_cast<int>(c)]; }
    QWidget *chartPanel(DashboardChart c) const { return m_panel[static_cast<int>(c)]; }
    QLabel *rankLabel(DashboardChart c, int rank) const; // top-ten charts, rank 1 to 10
    QLabel *yearlyLabel() const { return m_yearly; }

private:
    // The chart, or the area's note that there is nothing to show.
    void showEmpty(DashboardChart c, bool empty);
    // Each chart from its data, or emptied when its read failed (`error` handed back).
    QString drawTopTen(DashboardChart c, const std::optional<QList<RankedParty>> &rows, const QString &error);
    QString drawGoalMarket(const std::optional<GoalMarket> &g, const QString &error);
    QString drawYearly(const std::optional<YearlySales> &s, const QString &error);

    DashboardSwitches m_on;
    std::array<QWidget *, 4> m_panel{};
    std::array<QChartView *, 4> m_view{};
    std::array<QWidget *, 4> m_body{};  // what is shown when there is something to show
    std::array<QLabel *, 4> m_empty{}; // the note shown otherwise
    std::array<std::array<QLabel *, DashboardCharts::TopCount>, 2> m_rank{};
    QLabel *m_yearly = nullptr;
    // The bar charts' bars and value axes, and the pie, built once by attach().
    std::array<QBarSet *, 4> m_bars{};
    std::array<QValueAxis *, 4> m_scale{};
    QPieSeries *m_pie = nullptr;
};
