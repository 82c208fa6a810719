// The reminder category panel of the main window ("cat_Alarms"): a header that folds the panel,
// the nine coloured category panels with their counts, the note shown when nothing is due, the
// one-second blink and the nine menu items. It shows what ReminderDashboard holds; a click on a
// panel or its menu item marks the category seen and asks for its list (categoryRequested).
#pragma once

#include "reminders/reminderdashboard.h"

#include <QFrame>
#include <QIcon>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QTimer;
class QToolButton;

class ReminderPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ReminderPanel(QWidget *parent = nullptr);

    const ReminderDashboard &state() const { return m_state; }
    QToolButton *header() const { return m_header; }
    QToolButton *panelButton(ReminderKind k) const { return m_panels[indexOf(k)]; }
    // The category's menu item (its caption follows the panel's); the main window puts the nine
    // into its reminder menu.
    QAction *menuAction(ReminderKind k) const { return m_actions[indexOf(k)]; }
    QLabel *note() const { return m_note; }
    QTimer *blinkTimer() const { return m_timer; }

    // The picture of a panel, by the category's tag (the main window's icon list).
    void setIconProvider(const std::function<QIcon(int tag)> &provider);

    // Shows a recount's result.
    void applyCounts(const ReminderCounts &counts);
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // The opening of a category's list: the blink stops until the next recount, the category is
    // seen for the rest of the run, then categoryRequested is emitted.
    void openCategory(ReminderKind k);

Q_SIGNALS:
    // `caption` is the tab's caption, `tag` its image.
    void categoryRequested(ReminderKind kind, const QString &caption, int tag);

private:
    void blink();
    void showState();

    ReminderDashboard m_state;
    QToolButton *m_header = nullptr;
    std::array<QToolButton *, ReminderKindCount> m_panels{};
    std::array<QAction *, ReminderKindCount> m_actions{};
    QLabel *m_note = nullptr;
    QTimer *m_timer = nullptr;
    bool m_collapsed = false;
};
