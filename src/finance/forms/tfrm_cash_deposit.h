// The cash documents of one direction (CashDocWF: 1 deposits, -1 withdrawals): the list of that
// direction's documents and the data-entry pattern over it. A document names its number, title,
// date, amount, the account it is booked against (through the account chooser), the cash box, and
// the payment kind, cheque or slip details and their state. The checks and writes are the cash
// core's; a document keeps its direction for good.
#pragma once

#include "ui/dataentryform.h"

class AccountChooser;
class AmountBox;
class DateBox;
class EntryList;
class LookupCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrm_Cash_Deposit : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Cash_Deposit(QWidget *parent = nullptr);

    int direction() const { return m_direction; }
    // "واریز" or "برداشت".
    QString caption() const { return m_caption; }

    QLabel *lbl_Title = nullptr, *img_Title_Deposite = nullptr, *img_Title_Withdraw = nullptr;
    QLabel *lbl_DeWi_Date = nullptr, *lbl_Cash_Name = nullptr, *lbl_Count = nullptr;
    QLineEdit *txt_DeWi_No = nullptr, *txt_Acc_Code = nullptr, *txt_Acc_Title = nullptr, *txt_No_Fish = nullptr,
              *txt_Account_No = nullptr;
    QComboBox *txt_DeWi_Title = nullptr, *txt_Bank_Name = nullptr, *txt_Shobe_Name = nullptr;
    DateBox *txt_DeWi_Date = nullptr, *txt_Cheque_Date = nullptr;
    AmountBox *txt_DeWi_Value = nullptr;
    LookupCombo *txt_Cash_Name = nullptr, *txt_Pay_Type = nullptr, *txt_State_WF = nullptr;
    QPlainTextEdit *txt_DeWi_Note = nullptr;
    QPushButton *cmd_Select = nullptr;
    AccountChooser *chooser = nullptr;
    EntryList *list = nullptr;

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    void clearInputs() override;
    QWidget *firstInput() const override;
    void fillCombos() override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;
    void editStarted() override;
    void showRefusal(const EntryOutcome &outcome) override;
    void showDeleteRefusal(const EntryOutcome &outcome) override;

private:
    void buildHeader();
    void buildInputs();
    void buildList();
    void showAccount();
    void afterChooser(bool picked);
    void paintTablo(const QColor &background, const QColor &text);
    void updateCount();

    const int m_direction;
    const QString m_caption;
    bool m_numberClicked = false;
};
