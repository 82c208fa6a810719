// The main window's dashboard.
#include "app/forms/dashboard.h"

#include "app/forms/categorypanel.h"
#include "common/database.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "reminders/dashboardtexts.h"
#include "reminders/forms/dashboardchartset.h"
#include "reminders/forms/reminderlistform.h"
#include "app/versionchecker.h"
#include "ui/blinkingtotal.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace {

const char *const kChartPanels[4] = {"pnl_Top_10_Count_Visitors", "pnl_Top_10_Count_Customer", "pnl_Goal_Bazar",
                                     "pnl_Yearly_State"};

DashboardSwitches switchesOf(const Tfrm_main &w)
{
    const Startup::DashboardSwitches &s = w.dashboardSwitches();
    DashboardSwitches d;
    d[DashboardChart::TopVisitors] = s.topVisitors;
    d[DashboardChart::TopCustomers] = s.topCustomers;
    d[DashboardChart::GoalMarket] = s.goalMarket;
    d[DashboardChart::YearlySales] = s.yearlySales;
    return d;
}

// Closing the window ends a version check that is still waiting for the server: nothing is
// announced or stored after the window has gone.
class CloseWatch : public QObject
{
public:
    CloseWatch(QObject *parent, QWidget *window) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            for (VersionChecker *checker : m_window->findChildren<VersionChecker *>())
                checker->abort();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

Dashboard *Dashboard::of(Tfrm_main &window)
{
    if (auto *d = window.findChild<Dashboard *>(QString(), Qt::FindDirectChildrenOnly))
        return d;
    return new Dashboard(window);
}

void Dashboard::install()
{
    Tfrm_main::setDashboardHook([](Tfrm_main &w) { Dashboard::of(w)->recount(); });
}

Dashboard::Dashboard(Tfrm_main &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("Dashboard"));
    m_blinker = new Blinker(this, [this] { blink(); });
    m_blinker->timer()->setObjectName(QStringLiteral("tTimer"));

    m_charts = new DashboardChartSet(this);
    for (DashboardChart c : AllDashboardCharts) {
        const QString name = QString::fromLatin1(kChartPanels[static_cast<int>(c)]);
        QWidget *panel = window.findChild<QWidget *>(name);
        QWidget *area = window.findChild<QWidget *>(name + QStringLiteral("_Chart"));
        if (panel && area)
            m_charts->attach(c, panel, area);
    }
    connect(&window, &Tfrm_main::chartRedrawRequested, this, &Dashboard::redraw);
    connect(&window, &Tfrm_main::reminderSeen, this, &Dashboard::categorySeen);
    connect(window.cat_Alarms, &CategoryPanel::collapsedChanged, this, [this] { showState(); });

    m_recount = new DashboardRecount(this);
    connect(m_recount, &DashboardRecount::finished, this, &Dashboard::countsIn);

    window.installEventFilter(new CloseWatch(this, &window));
}

Dashboard::~Dashboard()
{
    // The read still running is stopped and waited for before the widgets it would fill go.
    delete m_recount;
    m_recount = nullptr;
}

void Dashboard::recount()
{
    DashboardRequest request;
    request.windows = Vars().win;
    request.charts = switchesOf(m_window);
    request.year = Vars().CurrentJalaliYear;
    // One box for a recount and the ones that replace it while it runs. It takes no input and no
    // focus from the window, which goes on working under it, and is painted in the event loop.
    if (!m_wait)
        m_wait = std::make_unique<WaitBox>(DashboardTexts::WaitProcessing, WaitBox::Alongside);
    // The charts of an older recount still being drawn are left: this one draws them afresh.
    ++m_drawing;
    m_chartsPending = false;
    m_recount->start(Db::filePath(), request);
}

bool Dashboard::recounting() const
{
    return (m_recount && m_recount->running()) || m_chartsPending;
}

// What one step draws is laid out and painted in the turns of the event loop that follow it; the
// next step comes about a frame later, so that it never shares a turn with them.
static constexpr int ChartStepMs = 16;

void Dashboard::countsIn(const DashboardData &data)
{
    m_state.applyCounts(data.counts);
    showState();
    // A tab's caption and the list under it tell the same count: the list runs again with it (the
    // tab on show now, the others when they are shown), back on the clerk's row.
    m_window.followReminderCaptions([this](int category) { return m_state.menuCaption(AllReminderKinds[category - 1]); },
                                    [](QWidget *sheet, std::function<void()> ran) {
                                        auto *list = sheet->findChild<ReminderListForm *>();
                                        if (!list) {
                                            ran();
                                            return true;
                                        }
                                        // Once, for this run of the list.
                                        auto once = std::make_shared<QMetaObject::Connection>();
                                        *once = QObject::connect(list, &ReminderListForm::listRan, list, [once, ran] {
                                            QObject::disconnect(*once);
                                            ran();
                                        });
                                        if (list->followRecount())
                                            return true;
                                        QObject::disconnect(*once);
                                        return false;
                                    });
    m_charts->setSwitches(switchesOf(m_window));
    m_chartsPending = true;
    const quint64 drawing = m_drawing;
    QTimer::singleShot(ChartStepMs, Qt::PreciseTimer, this,
                       [this, data = std::make_shared<const DashboardData>(data), drawing] {
                           drawCharts(data, 0, data->counts.errors, drawing);
                       });
}

void Dashboard::drawCharts(std::shared_ptr<const DashboardData> data, int next, QStringList errors, quint64 drawing)
{
    if (drawing != m_drawing)
        return; // a newer recount has been asked for
    if (next < int(AllDashboardCharts.size())) {
        const QString error = m_charts->drawFrom(*data, AllDashboardCharts[size_t(next)]);
        if (!error.isEmpty())
            errors << error;
        QTimer::singleShot(ChartStepMs, Qt::PreciseTimer, this,
                           [this, data, next, errors, drawing] { drawCharts(data, next + 1, errors, drawing); });
        return;
    }
    m_chartsPending = false;
    // The wait box is gone before any message, so that none stays on the screen behind it.
    m_wait.reset();
    if (!errors.isEmpty())
        Msg::error(&m_window, errors.join(QStringLiteral("\r\r")));
    emit m_window.dashboardRecounted();
}

void Dashboard::redraw(Tfrm_main::Chart chart)
{
    m_charts->setSwitches(switchesOf(m_window));
    const DashboardChart c = static_cast<DashboardChart>(static_cast<int>(chart));
    const QString error = m_charts->draw(c);
    if (!error.isEmpty())
        Msg::error(&m_window, DashboardCharts::chartCaption(c) + QStringLiteral("\r\r") + dbConditionText(error));
}

QTimer *Dashboard::blinkTimer() const
{
    return m_blinker->timer();
}

void Dashboard::blink()
{
    m_state.tick();
    showState();
}

void Dashboard::categorySeen(int category)
{
    if (category < 1 || category > ReminderKindCount)
        return;
    m_state.markSeen(AllReminderKinds[category - 1]);
    showState();
}

// The width the note has inside the category panel before the window is laid out.
static constexpr int NoteWidth = 220;

void Dashboard::showState()
{
    CategoryPanel *cat = m_window.cat_Alarms;
    for (ReminderKind k : AllReminderKinds) {
        ReminderSlot *panel = m_window.reminderPanel(indexOf(k) + 1);
        if (!panel)
            continue;
        panel->setCaption(m_state.panelCaption(k));
        panel->setColour(m_state.panelColour(k));
        panel->setVisible(m_state.panelVisible(k));
        if (QAction *item = m_window.findChild<QAction *>(
                QString::fromLatin1(ReminderDashboard::info(k).menuName)))
            item->setText(m_state.menuCaption(k));
    }
    m_window.lbl_Alarm_Note->setVisible(m_state.noteVisible());
    cat->setCaption(m_state.header());
    int height = m_state.groupHeight(cat->isCollapsed());
    // The note's height was meant for a smaller font: the group grows until the whole note shows.
    QLabel *note = m_window.lbl_Alarm_Note;
    if (note->isVisibleTo(cat) && !cat->isCollapsed()) {
        const int width = note->width() > 0 && note->width() < cat->maximumWidth() && note->isVisible()
                              ? note->width()
                              : NoteWidth;
        height = std::max(height, ReminderDashboard::HeaderHeight + note->heightForWidth(width));
    }
    cat->setFixedHeight(height);
    if (m_state.blinking())
        m_blinker->start();
    else
        m_blinker->stop();
}
