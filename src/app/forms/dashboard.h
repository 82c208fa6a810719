// The main window's dashboard: the nine reminder counts on the category panel with their captions,
// colours, seen marks and one-second blink, and the four charts behind the work area. It lives as a
// child of the main window and draws into the widgets the window built.
#pragma once

#include "app/forms/tfrm_main.h"
#include "reminders/reminderdashboard.h"

#include <QObject>

class Blinker;
class DashboardChartSet;
class QTimer;

class Dashboard : public QObject
{
    Q_OBJECT
public:
    // The window's dashboard, made on first use.
    static Dashboard *of(Tfrm_main &window);
    // Makes every main window recount through its dashboard (start-up, once).
    static void install();

    // Counts the nine categories and redraws the charts behind the wait box; the errors of what
    // failed are shown after the wait box is gone, and the rest still runs.
    void recount();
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
    void showState();

    Tfrm_main &m_window;
    ReminderDashboard m_state;
    Blinker *m_blinker = nullptr;
    DashboardChartSet *m_charts = nullptr;
};
