// One recount of the main window's dashboard read off the screen thread: the nine reminder counts
// and the data of the charts that are switched on, on a read-only connection of the worker's own,
// so that the window takes input while a large office is counted. A recount asked for while one
// runs stops the older one; only the latest one's result is handed over.
#pragma once

#include "reminders/dashboardcharts.h"
#include "reminders/reminderdashboard.h"

#include <QObject>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

// What one recount reads.
struct DashboardRequest
{
    ReminderWindows windows;
    DashboardSwitches charts; // the charts to read (those switched on)
    QString year;             // this Jalali year, for the issuance per month
};

// What it read: each chart's data where it was asked for and read, or the reason it was not.
struct DashboardData
{
    ReminderCounts counts;
    DashboardSwitches read{{false, false, false, false}}; // the charts that were asked for
    std::optional<QList<RankedParty>> topVisitors, topCustomers;
    std::optional<GoalMarket> goalMarket;
    std::optional<YearlySales> yearlySales;
    std::array<QString, 4> chartErrors; // by DashboardChart, for a chart whose read failed
};

// Reads everything a recount shows, one statement after another on `db`; a failing statement does
// not stop the others.
DashboardData ReadDashboard(const DashboardRequest &request, QSqlDatabase db);

class DashboardRecount : public QObject
{
    Q_OBJECT
public:
    explicit DashboardRecount(QObject *parent = nullptr);
    // Stops a read still running and waits for its worker (a moment: the read is interrupted).
    ~DashboardRecount() override;

    // Reads `request` from the data file `path` on the worker; a read still running is stopped and
    // its result is never handed over.
    void start(const QString &path, const DashboardRequest &request);
    // A read was started whose result has not been handed over yet.
    bool running() const { return m_running; }

signals:
    // On the thread of this object, for the latest start only.
    void finished(const DashboardData &data);

private:
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_stop; // the running read's
    quint64 m_generation = 0;
    bool m_running = false;
};
