// The state of the reminder category panel of the main window: the nine categories with their
// counts, captions, colours, seen marks and the one-second blink, without any widget. The main
// window's panel shows what this holds and forwards the recount, the timer ticks and the opening
// of a list to it.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "reminders/reminderselection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What the main window shows and names for one category.
struct ReminderCategoryInfo
{
    ReminderKind kind;
    const char *panelName; // object name of the category's panel
    const char *menuName;  // object name of its menu item
    int tag;               // image index of its tab
    unsigned alertColour;  // 0x00BBGGRR
    QString text;          // the design caption without its leading blanks
    const char *formName;  // the category's reminder list
    bool lifeOnly;         // the list's variant (LifeInsOnly) for the instalment lists
};

// The nine counts of one recount: nullopt where a count failed, with its message in `errors`.
struct ReminderCounts
{
    std::array<std::optional<int>, ReminderKindCount> counts{};
    QStringList errors;
};

class ReminderDashboard
{
public:
    static constexpr unsigned NormalColour = 0xF0CAA6; // sky blue
    static constexpr unsigned RedColour = 0x0000FF;
    static constexpr unsigned YellowColour = 0x00FFFF;
    static constexpr int PanelHeight = 42;
    static constexpr int HeaderHeight = 30;
    static constexpr int EmptyHeight = 112;

    static const std::array<ReminderCategoryInfo, ReminderKindCount> &categories();
    static const ReminderCategoryInfo &info(ReminderKind k) { return categories()[indexOf(k)]; }
    // Top to bottom: the counting order, except that the coupon panel stands above the birthdays.
    static const std::array<ReminderKind, ReminderKindCount> &panelOrder();

    // Runs the nine counts one after another; a failing count does not stop the others.
    static ReminderCounts countAll(const ReminderWindows &w, QSqlDatabase db = Db::connection());

    ReminderDashboard();

    // A recount's result: captions, visibility, alert colours and the blink.
    void applyCounts(const ReminderCounts &c);
    // One blink step (the timer calls it once a second while blinking()).
    void tick();
    // Opening a category's list: stops the blink until the next recount, and the category is seen
    // for the rest of the run (sky blue, never blinking again).
    void markSeen(ReminderKind k);

    QString baseCaption(ReminderKind k) const;
    QString panelCaption(ReminderKind k) const { return m_caption[indexOf(k)]; }
    QString menuCaption(ReminderKind k) const { return m_caption[indexOf(k)].trimmed(); }
    std::optional<int> count(ReminderKind k) const { return m_count[indexOf(k)]; }
    bool panelVisible(ReminderKind k) const { return m_visible[indexOf(k)]; }
    unsigned panelColour(ReminderKind k) const { return m_colour[indexOf(k)]; }
    bool seen(ReminderKind k) const { return m_seen[indexOf(k)]; }
    // The tab caption of the category's list: the panel's trimmed caption, or for renewals the window.
    QString tabCaption(ReminderKind k, const ReminderWindows &w) const;

    QString header() const { return m_header; }
    bool blinking() const { return m_blinking; }
    int total() const { return m_total; }
    int categoryCount() const { return m_categoryCount; }
    bool noteVisible() const { return m_total <= 0; }
    // The category panel's height, folded or open.
    int groupHeight(bool collapsed) const;

private:
    std::array<std::optional<int>, ReminderKindCount> m_count{};
    std::array<QString, ReminderKindCount> m_caption;
    std::array<bool, ReminderKindCount> m_visible{};
    std::array<unsigned, ReminderKindCount> m_colour{};
    std::array<bool, ReminderKindCount> m_seen{};
    QString m_header;
    bool m_blinking = false;
    int m_blinkPhase = 1;
    int m_total = 0;
    int m_categoryCount = 0;
};
