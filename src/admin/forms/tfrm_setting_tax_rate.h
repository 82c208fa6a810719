// The tax form: the value-added and the withholding tax percentages.
#pragma once

#include "admin/forms/settingsrowform.h"

class QLineEdit;

class Tfrm_Setting_Tax_Rate : public SettingsRowForm
{
    Q_OBJECT
public:
    explicit Tfrm_Setting_Tax_Rate(QWidget *parent = nullptr);

    QLineEdit *txt_Maliat_Afzoode = nullptr;
    QLineEdit *txt_Maliat_Taklifi = nullptr;

    // A percentage as the boxes show it: plain digits, no exponent, no trailing zeros.
    static QString percentText(double v);

protected:
    bool hasRow() const override;
    void showRow() override;
    QWidget *firstBox() const override;
    bool save() override;
};
