// The account picker: the office's other accounts in a searchable list, opened on the caller's
// account (SelectedAccountId). Choosing a row (its button, Enter, a double click) hands the account
// back in SelectedPartyId, SelectedPartyCodeText and SelectedPartyCaption (-1 in SelectedPartyId
// when the list is empty); Esc leaves every value as it was. A new account can be registered from
// here and chosen at once.
#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class Tfrm_Accounts_Quick_Select : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Accounts_Quick_Select(QWidget *parent = nullptr);

    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLabel *tablo = nullptr;            // the current account: code - title
    QLabel *lbl_CountOfTable = nullptr; // the number of listed accounts
    QPushButton *cmd_Select = nullptr, *cmd_Select_Other = nullptr;

    // Hands the current row back and closes.
    void choose();
    // Opens the chart of accounts, then, after a pause that lets the office see the list being
    // read again, lists the accounts afresh from the first row.
    void registerNew();

    // The pause after the chart of accounts closes, in milliseconds.
    static int registerPauseMs;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reload();
    void showCurrent();

    SqlListModel *m_list = nullptr;
    bool m_positioned = false;
};
