// The dashboard's recount on a worker thread.
#include "reminders/dashboardrecount.h"

#include "common/database.h"
#include "common/sideconnection.h"

namespace {

DashboardData readOnOwnConnection(const QString &path, const DashboardRequest &request, std::atomic<bool> *stop)
{
    DashboardData data;
    SideConnection side(path, true, QStringLiteral("dashboard_recount"));
    if (side.ok()) {
        // A stopped read ends its statement at once.
        const StoppableRead stoppable(side.db(), stop);
        data = ReadDashboard(request, side.db());
    } else {
        data.counts.errors << QStringLiteral("بانک اطلاعاتی برای شمارش هشدارها باز نشد.\r\r") + dbConditionText(side.error());
    }
    return data;
}

} // namespace

DashboardData ReadDashboard(const DashboardRequest &request, QSqlDatabase db)
{
    DashboardData d;
    d.counts = ReminderDashboard::countAll(request.windows, db);
    d.read = request.charts;
    const auto index = [](DashboardChart c) { return static_cast<int>(c); };
    if (request.charts[DashboardChart::TopVisitors])
        d.topVisitors = DashboardCharts::topVisitors(DashboardCharts::TopCount, db,
                                                     &d.chartErrors[index(DashboardChart::TopVisitors)]);
    if (request.charts[DashboardChart::TopCustomers])
        d.topCustomers = DashboardCharts::topCustomers(DashboardCharts::TopCount, db,
                                                       &d.chartErrors[index(DashboardChart::TopCustomers)]);
    if (request.charts[DashboardChart::GoalMarket])
        d.goalMarket = DashboardCharts::goalMarket(db, &d.chartErrors[index(DashboardChart::GoalMarket)]);
    if (request.charts[DashboardChart::YearlySales])
        d.yearlySales =
            DashboardCharts::yearlySales(request.year, db, &d.chartErrors[index(DashboardChart::YearlySales)]);
    return d;
}

DashboardRecount::DashboardRecount(QObject *parent) : QObject(parent)
{
    // One read at a time: a newer one waits for the stopped one to end, which it does at once.
    m_pool.setMaxThreadCount(1);
}

DashboardRecount::~DashboardRecount()
{
    if (m_stop)
        m_stop->store(true);
    m_pool.waitForDone();
}

void DashboardRecount::start(const QString &path, const DashboardRequest &request)
{
    if (m_stop)
        m_stop->store(true);
    m_stop = std::make_shared<std::atomic<bool>>(false);
    const quint64 generation = ++m_generation;
    m_running = true;
    std::shared_ptr<std::atomic<bool>> stop = m_stop;
    m_pool.start([this, path, request, stop, generation] {
        if (stop->load())
            return; // stopped before it began
        DashboardData data = readOnOwnConnection(path, request, stop.get());
        if (stop->load())
            return;
        // Handed over on this object's thread; the destructor waits for this worker first, so the
        // object is there to receive it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, data = std::move(data)] {
                if (generation != m_generation)
                    return; // a newer recount has been asked for
                m_running = false;
                emit finished(data);
            },
            Qt::QueuedConnection);
    });
}
