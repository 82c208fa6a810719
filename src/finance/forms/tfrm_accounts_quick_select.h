// The account picker: the office's other accounts in a searchable list, opened on the caller's
// account (SelectedAccountId). Choosing a row (its button, Enter, a double click) hands the account
// back in SelectedPartyId, SelectedPartyCodeText and SelectedPartyCaption (-1 in SelectedPartyId
// when the list is empty); Esc leaves every value as it was. A new account can be registered from
// here and chosen at once.
#pragma once

#include "ui/pickerdialog.h"

class Tfrm_Accounts_Quick_Select : public PickerDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Accounts_Quick_Select(QWidget *parent = nullptr);

    QLabel *lbl_CountOfTable = nullptr; // the number of listed accounts; `tablo`: code - title

    // Hands the current row back and closes.
    void choose() override;
    // Opens the chart of accounts, then, after a pause that lets the office see the list being
    // read again, lists the accounts afresh from the first row.
    void registerNew() override;

    // The pause after the chart of accounts closes, in milliseconds.
    static int registerPauseMs;

protected:
    void showCurrent() override;
    void firstShown() override;

private:
    void reload();
};
