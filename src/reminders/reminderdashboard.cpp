// Counting, captions, colours and the blink of the reminder category panel.
#include "reminders/reminderdashboard.h"

#include "common/database.h"
#include "reminders/dashboardtexts.h"

namespace {

// The design captions begin with fifteen blanks.
const QString kLead = QString(15, QLatin1Char(' '));
// Stands between a caption and its number: the text "X" with a count of 4 becomes fifteen blanks
// followed by "X : 4".
const QString kColon = QStringLiteral(" : ");

} // namespace

const std::array<ReminderCategoryInfo, ReminderKindCount> &ReminderDashboard::categories()
{
    using T = ReminderDashboard;
    // info() picks an entry by indexOf(kind) and does not look at its kind field, so the entries
    // must stand in index order. The two life kinds share their form names with the plain
    // instalment kinds and differ from them by the last field.
    static const std::array<ReminderCategoryInfo, ReminderKindCount> all = {{
        {ReminderKind::Payments, "cmd_Alarm_Payments", "men_Alarm_Payments", 32, T::RedColour,
         DashboardTexts::CaptionPayments, "Tfrm_Alarm_Payments", false},
        {ReminderKind::Receives, "cmd_Alarm_Recieves", "men_Alarm_Receives", 33, T::YellowColour,
         DashboardTexts::CaptionReceives, "Tfrm_Alarm_Receives", false},
        {ReminderKind::LifePayments, "cmd_Alarm_Life_Payments", "men_Alarm_Life_Payments", 38,
         T::RedColour, DashboardTexts::CaptionLifePayments, "Tfrm_Alarm_Payments", true},
        {ReminderKind::LifeReceives, "cmd_Alarm_Life_Recieves", "men_Alarm_Life_Receives", 39,
         T::YellowColour, DashboardTexts::CaptionLifeReceives, "Tfrm_Alarm_Receives", true},
        {ReminderKind::Renewals, "cmd_Alarm_Repeat", "men_Alarm_Repeat", 37, T::YellowColour,
         DashboardTexts::CaptionRenewals, "Tfrm_Alarm_Repeat", false},
        {ReminderKind::ChequePayments, "cmd_Alarm_Check_Payments", "men_Alarm_Check_Payments", 35,
         T::RedColour, DashboardTexts::CaptionChequePayments, "Tfrm_Alarm_Check_Payments", false},
        {ReminderKind::ChequeReceives, "cmd_Alarm_Check_Recieves", "men_Alarm_Check_Recieves", 36,
         T::RedColour, DashboardTexts::CaptionChequeReceives, "Tfrm_Alarm_Check_Receives", false},
        {ReminderKind::Birthdays, "cmd_Alarm_Tavalod", "men_Alarm_Tavalod", 31, T::YellowColour,
         DashboardTexts::CaptionBirthdays, "Tfrm_Alarm_Tavalod", false},
        {ReminderKind::CouponLack, "cmd_Alarm_Copon_Lack", "men_Alarm_Copon_Lack", 68,
         T::YellowColour, DashboardTexts::CaptionCouponLack, "Tfrm_Alarm_Copon_Lack", false},
    }};
    return all;
}

const std::array<ReminderKind, ReminderKindCount> &ReminderDashboard::panelOrder()
{
    // A reordering of the same nine kinds: one that is left out would get no place in the panel,
    // and one entered twice would take the place of another.
    static const std::array<ReminderKind, ReminderKindCount> order = {
        ReminderKind::Payments,       ReminderKind::Receives,       ReminderKind::LifePayments,
        ReminderKind::LifeReceives,   ReminderKind::Renewals,       ReminderKind::ChequePayments,
        ReminderKind::ChequeReceives, ReminderKind::CouponLack,     ReminderKind::Birthdays};
    return order;
}

ReminderCounts ReminderDashboard::countAll(const ReminderWindows &w, QSqlDatabase db)
{
    ReminderCounts c;
    for (ReminderKind k : AllReminderKinds) {
        QString error;
        // The optional separates a failed count from a real zero: zero passes the test below, and
        // an empty value adds a message naming the category.
        c.counts[indexOf(k)] = ReminderSelection::of(k, w).count(db, &error);
        if (!c.counts[indexOf(k)])
            c.errors.append(QStringLiteral("شمارش «%1» انجام نشد.\r\r%2")
                                .arg(info(k).text.trimmed(), dbConditionText(error)));
    }
    return c;
}

ReminderDashboard::ReminderDashboard()
{
    // Before the first recount the captions carry no number, the panels are hidden and nothing is
    // marked as seen.
    for (ReminderKind k : AllReminderKinds) {
        m_caption[indexOf(k)] = baseCaption(k);
        m_colour[indexOf(k)] = NormalColour;
    }
    m_header = DashboardTexts::AlarmsHeader;
}

QString ReminderDashboard::baseCaption(ReminderKind k) const
{
    return kLead + info(k).text;
}

// Rebuilds the totals, captions and visibility from one recount, while the seen marks and the
// blink phase carry over. With the counts 3, 0, failed and 5 and the rest zero, the total is 8
// over 2 categories, and those two panels are visible.
void ReminderDashboard::applyCounts(const ReminderCounts &c)
{
    m_total = 0;
    m_categoryCount = 0;
    bool any = false;
    for (ReminderKind k : AllReminderKinds) {
        const int i = indexOf(k);
        m_count[i] = c.counts[i];
        if (!m_count[i]) {
            // A count that could not be made is neither shown as zero nor as its old value.
            m_caption[i] = baseCaption(k);
            m_visible[i] = false;
            continue;
        }
        const int n = *m_count[i];
        if (n <= 0) {
            m_caption[i] = baseCaption(k) + kColon + QStringLiteral("0");
            m_visible[i] = false;
            continue;
        }
        m_total += n;
        ++m_categoryCount;
        // An unseen category gets its alert colour afresh, which also undoes an inversion left by
        // the last tick. A seen one keeps the normal colour.
        if (!m_seen[i])
            m_colour[i] = info(k).alertColour;
        m_caption[i] = baseCaption(k) + kColon + QString::number(n);
        m_visible[i] = true;
        any = true;
    }
    if (any) {
        m_blinking = true; // the header is then written by the blink
    } else {
        // Reached when the counts are all zero or failed; a failed count looks the same as none in
        // this header.
        m_header = DashboardTexts::HeaderNone;
        m_blinking = false;
    }
}

void ReminderDashboard::tick()
{
    // Covers a tick that arrives while there is nothing to show: it writes the zero header and
    // ends the blink without touching phase or colours.
    if (m_total == 0) {
        m_header = DashboardTexts::HeaderZero;
        m_blinking = false;
        return;
    }
    // The phase starts at 1, so the first tick writes the B text, and the two texts then
    // alternate.
    if (m_blinkPhase == 0) {
        m_header = DashboardTexts::HeaderBlinkA + QString::number(m_total) +
                   DashboardTexts::HeaderBlinkATail;
        m_blinkPhase = 1;
    } else {
        m_header = DashboardTexts::HeaderBlinkB + QString::number(m_total) +
                   DashboardTexts::HeaderBlinkBTail;
        m_blinkPhase = 0;
    }
    for (ReminderKind k : AllReminderKinds) {
        const int i = indexOf(k);
        // Inverting twice restores the colour: yellow 0x00FFFF becomes 0xFF0000 and then yellow
        // again. The mask clears the top byte, which the inversion would otherwise fill.
        if (!m_seen[i] && m_visible[i])
            m_colour[i] = ~m_colour[i] & 0xFFFFFFu;
    }
}

void ReminderDashboard::markSeen(ReminderKind k)
{
    // Stops the blink for the whole panel, not just for this category. The header keeps its last
    // text, and the next recount with a positive count starts the blink again.
    m_blinking = false;
    m_seen[indexOf(k)] = true;
    m_colour[indexOf(k)] = NormalColour;
}

QString ReminderDashboard::tabCaption(ReminderKind k, const ReminderWindows &w) const
{
    if (k == ReminderKind::Renewals)
        return DashboardTexts::RenewalTabHead + w.DateAfter_Repeat + DashboardTexts::RenewalTabMiddle +
               w.DateBefor_Repeat + DashboardTexts::RenewalTabTail;
    return menuCaption(k);
}

int ReminderDashboard::groupHeight(bool collapsed) const
{
    if (collapsed)
        return HeaderHeight;
    // Three categories with reminders give 3 * 42 + 30 = 156. Without reminders the open panel
    // keeps a fixed 112, and folded it is 30 whatever the counts are.
    return m_total > 0 ? m_categoryCount * PanelHeight + HeaderHeight : EmptyHeight;
}
