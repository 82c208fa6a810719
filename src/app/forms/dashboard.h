// The main window's dashboard: the nine reminder counts on the category panel with their captions,
// colours, seen marks and one-second blink, and the four charts behind the work area. It lives as a
// child of the main window and draws into the widgets the window built. A recount is read on a
// worker thread while the window takes input; when it is done the counts fill in, then the charts
// one at a time, each in a turn of the event loop of its own, so that the window keeps answering.
#pragma once

#include "app/forms/tfrm_main.h"
#include "reminders/dashboardrecount.h"
#include "reminders/reminderdashboard.h"

#include <QObject>
#include <memory>

class Blinker;
class DashboardChartSet;
class QTimer;
class WaitBox;

class Dashboard : public QObject
{
    Q_OBJECT
public:
    // The window's dashboard, made on first use.
    static Dashboard *of(Tfrm_main &window);
    // Makes every main window recount through its dashboard (start-up, once).
    static void install();

    // Starts counting the nine categories and reading the charts, under the wait box, without
    // stopping the window; a recount still running is stopped and this one counts afresh. When the
    // counts are in they are shown, the wait box goes, the errors of what failed are shown, and the
    // window says dashboardRecounted().
    void recount();
    // A recount has been started and its counts and charts are not all in yet.
    bool recounting() const;
    void redraw(Tfrm_main::Chart chart);
    // One blink step (the timer's).
    void blink();
    // Opening a category's list (1..9): the blink stops until the next recount and the category
    // stays sky blue for the rest of the run.
    void categorySeen(int category);

    const ReminderDashboard &state() const { return m_state; }
    QTimer *blinkTimer() const;
    DashboardChartSet *charts() const { return m_charts; }

private:
    explicit Dashboard(Tfrm_main &window);
    ~Dashboard() override;
    void showState();
    void countsIn(const DashboardData &data);
    // Draws the recount's chart `next` and asks for the one after it in the next turn; after the
    // last, the wait box goes, the errors are shown and the window says it has recounted.
    void drawCharts(std::shared_ptr<const DashboardData> data, int next, QStringList errors, quint64 drawing);

    Tfrm_main &m_window;
    ReminderDashboard m_state;
    Blinker *m_blinker = nullptr;
    DashboardChartSet *m_charts = nullptr;
    DashboardRecount *m_recount = nullptr;
    std::unique_ptr<WaitBox> m_wait; // while a recount runs
    quint64 m_drawing = 0;           // the recount whose charts are being drawn; a newer one stops them
    bool m_chartsPending = false;
};
