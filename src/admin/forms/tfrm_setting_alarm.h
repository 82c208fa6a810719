// The reminder-settings form: the twelve day counts of the reminder windows.
#pragma once

#include "admin/forms/settingsrowform.h"

#include <QList>

class QLineEdit;

class Tfrm_Setting_Alarm : public SettingsRowForm
{
    Q_OBJECT
public:
    explicit Tfrm_Setting_Alarm(QWidget *parent = nullptr);

    // The boxes in the order of the settings columns they edit (the order of the check).
    QList<QLineEdit *> boxes() const { return m_boxes; }

protected:
    bool hasRow() const override;
    void showRow() override;
    QWidget *firstBox() const override;
    bool save() override;

private:
    QList<QLineEdit *> m_boxes;
};
