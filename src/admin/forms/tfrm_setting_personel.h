// The office data form: the agency's title and code, its manager and its accountant.
#pragma once

#include "admin/forms/settingsrowform.h"

class QLineEdit;

class Tfrm_Setting_Personel : public SettingsRowForm
{
    Q_OBJECT
public:
    explicit Tfrm_Setting_Personel(QWidget *parent = nullptr);

    QLineEdit *txt_Office_Title = nullptr;
    QLineEdit *txt_Office_Code = nullptr;
    QLineEdit *txt_Manager_Name = nullptr;
    QLineEdit *txt_Accountant_Name = nullptr;
    QPushButton *cmd_Arm_Setting = nullptr;

protected:
    bool hasRow() const override;
    void showRow() override;
    QWidget *firstBox() const override;
    bool save() override;
};
