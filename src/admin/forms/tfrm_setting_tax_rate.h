// The tax form: the value-added and the withholding tax percentages.
#pragma once

#include "admin/forms/settingsrowform.h"
#include "ui/ratebox.h"


class Tfrm_Setting_Tax_Rate : public SettingsRowForm
{
    Q_OBJECT
public:
    explicit Tfrm_Setting_Tax_Rate(QWidget *parent = nullptr);

    RateBox *txt_Maliat_Afzoode = nullptr;
    RateBox *txt_Maliat_Taklifi = nullptr;

protected:
    bool hasRow() const override;
    void showRow() override;
    QWidget *firstBox() const override;
    bool save() override;
};
