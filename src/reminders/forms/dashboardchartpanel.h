// The dashboard behind the main window's work area ("pnl_Quick_Chart"): four small charts (top ten
// marketers, top ten customers, all customers against those without a policy, this year's issuance
// per month), the rank labels beside the top-ten charts, and one checkable switch per chart that
// the tools menu and the window's pop-up menu both show, so their marks never disagree.
#pragma once

#include "reminders/dashboardcharts.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QAction;
class QChart;
class QChartView;
class QLabel;

class DashboardChartPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardChartPanel(QWidget *parent = nullptr);

    // Reads the four switches of the settings row and sets the actions (start-up). False when
    // they cannot be read; the charts then stay switched on.
    bool loadSwitches(QString *error = nullptr);
    QAction *switchAction(DashboardChart c) const { return m_switch[static_cast<int>(c)]; }
    bool isOn(DashboardChart c) const { return m_on[c]; }

    // Redraws one chart (nothing is read while its switch is off); the error text, or empty.
    QString draw(DashboardChart c);
    // Redraws the four in the order of the recount; the errors of the charts that failed.
    QStringList drawAll();

    QWidget *chartPanel(DashboardChart c) const { return m_panel[static_cast<int>(c)]; }
    QChartView *chartView(DashboardChart c) const { return m_view[static_cast<int>(c)]; }
    QLabel *rankLabel(DashboardChart c, int rank) const; // top-ten charts, rank 1 to 10
    QLabel *yearlyLabel() const { return m_yearly; }

private:
    void switchToggled(DashboardChart c, bool on);
    QString drawTopTen(DashboardChart c);
    QString drawGoalMarket();
    QString drawYearly();

    DashboardSwitches m_on;
    std::array<QAction *, 4> m_switch{};
    std::array<QWidget *, 4> m_panel{};
    std::array<QChartView *, 4> m_view{};
    std::array<std::array<QLabel *, DashboardCharts::TopCount>, 2> m_rank{};
    QLabel *m_yearly = nullptr;
};
