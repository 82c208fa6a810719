// The marketer picker: every marketer in a searchable list, opened on the code the caller handed in
// (the party-picker protocol, ui/partypicker.h); choosing a row (its button, Enter, a double click) hands the marketer back
// through the program-wide values, Esc leaves them as they were, and a new marketer can be
// registered from here and chosen at once.
#pragma once

#include "ui/pickerdialog.h"

class Tfrm_visitors_QuickView : public PickerDialog
{
    Q_OBJECT
public:
    explicit Tfrm_visitors_QuickView(QWidget *parent = nullptr);

    QLabel *lbl_Count = nullptr; // the number of marketers; `tablo`: family , name

    // Hands the current row back (0 and -1 when there is none) and closes.
    void choose() override;
    // Opens the marketer register, then reads the list again from its first row.
    void registerNew() override;

protected:
    void showCurrent() override;
    void firstShown() override;

private:
    void reload();
};
