// The dashboard's recount on a worker thread.
#include "reminders/dashboardrecount.h"

#include "common/database.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace {

// SQLite asks this between steps of a statement: a stopped read ends its statement at once.
int stopRequested(void *stop)
{
    return static_cast<std::atomic<bool> *>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

DashboardData readOnOwnConnection(const QString &path, const DashboardRequest &request, std::atomic<bool> *stop)
{
    static std::atomic<quint64> serial{0};
    const QString name = QStringLiteral("dashboard_recount_%1").arg(++serial);
    DashboardData data;
    {
        QString error;
        QSqlDatabase db = Db::openSideConnection(path, name, true, &error);
        if (db.isOpen()) {
            if (sqlite3 *handle = sqliteHandle(db))
                sqlite3_progress_handler(handle, 1000, stopRequested, stop);
            data = ReadDashboard(request, db);
            if (sqlite3 *handle = sqliteHandle(db))
                sqlite3_progress_handler(handle, 0, nullptr, nullptr);
            db.close();
        } else {
            data.counts.errors << QStringLiteral("بانک اطلاعاتی برای شمارش هشدارها باز نشد.\r\r") + dbConditionText(error);
        }
    }
    QSqlDatabase::removeDatabase(name);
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
