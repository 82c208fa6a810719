// The reminder category panel.
#include "reminders/forms/reminderpanel.h"

#include "common/globals.h"
#include "reminders/dashboardtexts.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the style sheet for the one button whose object name is `name`: the `#name` selector ties
// both rules to it, so the button must have its object name before the sheet is set. `bgr` holds
// blue in the high byte and red in the low one, hence the conversion.
QString panelStyle(const QString &name, unsigned bgr)
{
    return QStringLiteral("QToolButton#%1 { background-color: %2; color: black; border: 1px solid #7f9db9;"
                          " border-radius: 0px; padding: 2px 6px; text-align: right; }"
                          "QToolButton#%1:hover { border: 1px solid #1c4f9c; }")
        .arg(name, BgrToHtml(bgr));
}

} // namespace

// Builds one button and one action per category, both leading to openCategory(). They are stored
// by indexOf(k), not by their place in the layout, so panelOrder() must cover each of
// AllReminderKinds: showState() uses those slots without a check.
ReminderPanel::ReminderPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("cat_Alarms"));
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("cat_Alarms_Header"));
    m_header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFixedHeight(ReminderDashboard::HeaderHeight);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setAutoRaise(true);
    connect(m_header, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    layout->addWidget(m_header);

    for (ReminderKind k : ReminderDashboard::panelOrder()) {
        const ReminderCategoryInfo &info = ReminderDashboard::info(k);
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(info.panelName));
        b->setProperty("Tag", info.tag);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(32, 32));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(ReminderDashboard::PanelHeight);
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
        // `k` is captured by value, as the loop variable is gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [this, k] { openCategory(k); });
        m_panels[indexOf(k)] = b;
        layout->addWidget(b);

        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(info.menuName));
        a->setProperty("Tag", info.tag);
        connect(a, &QAction::triggered, this, [this, k] { openCategory(k); });
        m_actions[indexOf(k)] = a;
    }

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lbl_Alarm_Note"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->setText(QStringLiteral("\n") + DashboardText::NothingToFollow);
    m_note->hide();
    layout->addWidget(m_note);
    layout->addStretch(1);

    // Left stopped here; showState() starts and stops it as the state asks.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tTimer"));
    m_timer->setInterval(ReminderDashboard::BlinkIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ReminderPanel::blink);

    // Has to come last, since it touches the header, buttons, actions, note and timer made above.
    showState();
}

void ReminderPanel::setIconProvider(const std::function<QIcon(int)> &provider)
{
    // Calling an empty std::function would throw; without a provider the buttons keep the icons
    // they have.
    if (!provider)
        return;
    for (ReminderKind k : AllReminderKinds)
        m_panels[indexOf(k)]->setIcon(provider(ReminderDashboard::info(k).tag));
}

void ReminderPanel::applyCounts(const ReminderCounts &counts)
{
    m_state.applyCounts(counts);
    showState();
}

void ReminderPanel::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    showState();
}

void ReminderPanel::openCategory(ReminderKind k)
{
    // Marked and redrawn before the signal, so that directly connected receivers run with the
    // panel already showing the category as seen.
    m_state.markSeen(k);
    showState();
    Q_EMIT categoryRequested(k, m_state.tabCaption(k, Vars().win), ReminderDashboard::info(k).tag);
}

void ReminderPanel::blink()
{
    m_state.tick();
    showState();
}

// Redraws everything from m_state and m_collapsed and changes neither, so it can be called again
// at will; whatever changes one of them calls it afterwards.
void ReminderPanel::showState()
{
    m_header->setText(m_state.header());
    for (ReminderKind k : AllReminderKinds) {
        QToolButton *b = m_panels[indexOf(k)];
        b->setText(m_state.panelCaption(k));
        b->setToolTip(m_state.menuCaption(k));
        // Set again on each call because the colour comes from the state, which blink() moves on.
        b->setStyleSheet(panelStyle(b->objectName(), m_state.panelColour(k)));
        b->setVisible(!m_collapsed && m_state.panelVisible(k));
        m_actions[indexOf(k)]->setText(m_state.menuCaption(k));
    }
    m_note->setVisible(!m_collapsed && m_state.noteVisible());
    setFixedHeight(m_state.groupHeight(m_collapsed));
    // Starting a running QTimer begins its interval afresh, so without the isActive() test redraws
    // coming faster than the interval would keep putting off the next blink.
    if (m_state.blinking() && !m_timer->isActive())
        m_timer->start();
    else if (!m_state.blinking())
        m_timer->stop();
}
