// Reminder settings: six windows, each "from N days before to M days after".
#include "admin/forms/tfrm_setting_alarm.h"

#include "admin/admintexts.h"
#include "admin/settingsstore.h"
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Builds the reminder form from a table of windows and moves twelve day counts between its boxes
// and SettingsStore. The position in SettingsStore::dayColumns() ties everything together:
// m_boxes, the values showRow() fills in, the texts save() hands over and the index of a failed
// check all use it. A window takes two neighbouring positions, beforeIndex for the first box and
// beforeIndex + 1 for the second. The base class supplies the panel, and its start() ends the
// constructor.
struct Window
{
    const QString *group;
    const QString *middle;
    int beforeIndex; // in SettingsStore::dayColumns()
};

} // namespace

Tfrm_Setting_Alarm::Tfrm_Setting_Alarm(QWidget *parent)
    : SettingsRowForm(QStringLiteral("Tfrm_Setting_Alarm"), AdminTexts::AlarmCaption, AdminTexts::AlarmViewTitle,
                      AdminTexts::AlarmEditTitle, parent)
{
    setMinimumSize(842, 475);
    // Shown in this order; the columns are checked in the order of SettingsStore::dayColumns().
    const Window windows[] = {
        {&AdminTexts::AlarmGroupCheck, &AdminTexts::AlarmMiddleCheck, 0},
        {&AdminTexts::AlarmGroupRepeat, &AdminTexts::AlarmMiddleRepeat, 2},
        {&AdminTexts::AlarmGroupGhest, &AdminTexts::AlarmMiddleGhest, 4},
        {&AdminTexts::AlarmGroupLife, &AdminTexts::AlarmMiddleLife, 6},
        {&AdminTexts::AlarmGroupTavalod, &AdminTexts::AlarmMiddleTavalod, 8},
        {&AdminTexts::AlarmGroupWork, &AdminTexts::AlarmMiddleWork, 10},
    };
    // The list gets its full size first because the boxes are stored by column index, not
    // appended. The slots stay null until the loop below fills them.
    m_boxes.resize(SettingsStore::dayColumns().size());
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    for (const Window &w : windows) {
        auto *box = new QGroupBox(*w.group, pnl_View);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 6, 12, 6);
        for (int k = 0; k < 2; ++k) {
            auto *edit = new QLineEdit(box);
            // This name hides the layout called column until the inner loop ends. For the third
            // window, beforeIndex 4 gives columns 4 and 5.
            const QString column = SettingsStore::dayColumns().at(w.beforeIndex + k);
            edit->setObjectName(QStringLiteral("txt_") + column);
            edit->setMaxLength(3);
            edit->setFixedWidth(64);
            edit->setAlignment(Qt::AlignCenter);
            edit->setLayoutDirection(Qt::LeftToRight); // "-1" reads as typed
            setInputKind(edit, InputKind::Number);
            m_boxes[w.beforeIndex + k] = edit;
        }
        row->addWidget(new QLabel(AdminTexts::AlarmFrom, box));
        row->addWidget(m_boxes[w.beforeIndex]);
        row->addWidget(new QLabel(*w.middle, box));
        row->addWidget(m_boxes[w.beforeIndex + 1]);
        row->addWidget(new QLabel(AdminTexts::AlarmDaysAfter, box));
        row->addStretch(1);
        column->addWidget(box);
    }
    panelLayout()->addLayout(column);

    // Tab order follows the reading order of the windows.
    QWidget *prev = nullptr;
    for (int idx : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        if (prev)
            setTabOrder(prev, m_boxes[idx]);
        prev = m_boxes[idx];
    }
    // Stays last: the overrides read m_boxes, which is complete only from here on.
    start();
}

bool Tfrm_Setting_Alarm::hasRow() const
{
    QSqlError e;
    const std::optional<ReminderDays> d = SettingsStore::readReminderDays(Db::connection(), &e);
    // An empty result without a valid error means there is simply no row, so only a real read
    // error is reported. Both cases return false.
    if (!d && e.isValid())
        Msg::error(const_cast<Tfrm_Setting_Alarm *>(this), dbReadErrorMessage(e));
    return d.has_value();
}

void Tfrm_Setting_Alarm::showRow()
{
    QSqlError e;
    const std::optional<ReminderDays> d = SettingsStore::readReminderDays(Db::connection(), &e);
    // Without a row each box is emptied, so no earlier numbers stay on screen.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(d ? QString::number(SettingsStore::dayField(*d, i)) : QString());
    if (!d && e.isValid())
        Msg::error(this, dbReadErrorMessage(e));
}

QWidget *Tfrm_Setting_Alarm::firstBox() const { return m_boxes.value(0); }

bool Tfrm_Setting_Alarm::save()
{
    QStringList texts;
    for (QLineEdit *b : m_boxes)
        texts << b->text();
    ReminderDays d;
    const SettingsStore::Check c = SettingsStore::parseReminderDays(texts, &d);
    if (!c.ok()) {
        Msg::info(this, c.message);
        // The texts were collected in m_boxes order, so the index of the check is also that of the
        // box. Index 3, for example, is the second box of the window with beforeIndex 2. Selecting
        // its text lets the next key replace it.
        m_boxes[c.index]->setFocus(Qt::OtherFocusReason);
        m_boxes[c.index]->selectAll();
        return false;
    }
    QSqlError e;
    if (!SettingsStore::saveReminderDays(d, &e)) {
        Msg::error(this, dbErrorMessage(e));
        return false;
    }
    return true;
}
