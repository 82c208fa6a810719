// The cheque reminders: the cheques the agency issued to insurers (Tfrm_Alarm_Check_Payments) or
// received from customers (Tfrm_Alarm_Check_Receives), dated in the cheque window and not cleared,
// one row per cheque with the sum of its amounts. Under the list the documents paid and received
// with the current cheque; a panel in place of the buttons records whether and when the cheque was
// cleared, in both tables at once. The list keeps a cheque just recorded until it is refreshed.
#pragma once

#include "finance/cheques.h"
#include "reminders/forms/reminderlistform.h"

class BlinkingTotal;
class ChequeClearingPanel;
class ChequeDocumentTabs;
class ListNavigator;
class QLabel;
class QPushButton;

class ChequeReminderForm : public ReminderListForm
{
    Q_OBJECT
public:
    ScheduleSide side() const { return m_side; }

    QFrame *pnl_Button = nullptr;
    QLabel *lbl_Search = nullptr, *lbl_Total = nullptr, *lbl_Status = nullptr;
    QLineEdit *TXT_SearchName = nullptr, *txt_Total = nullptr;
    BlinkingTotal *blink = nullptr;
    QPushButton *cmd_Accept_Check = nullptr, *cmd_CustList_Form = nullptr, *cmd_Delete = nullptr,
                *cmd_Edit = nullptr, *cmd_Export = nullptr;
    QPushButton *cmd_Send_SMS_To_All = nullptr; // the issued cheques only
    ChequeClearingPanel *pnl_Check_Pass = nullptr;
    QWidget *pnl_Show = nullptr;
    ListNavigator *DBNavigator1 = nullptr;
    DataGrid *grd_Detail = nullptr;
    ChequeDocumentTabs *pgc_Pay_Rec = nullptr;

    // The cheque of the current row; empty when the list is empty.
    Cheques::Identity currentCheque() const;
    // Opens the clearing panel on the current cheque (a message on an empty list).
    void registerState();
    // Closes the clearing panel without writing.
    void closePanel();
    bool isRegistering() const;
    // Runs the list again with its condition and order, under the wait box.
    void refreshList();
    void openCustomerPolicies() override;
    // Not while a clearing is being registered: its panel shows the cheque it was opened on.
    bool followRecount() override;

protected:
    ChequeReminderForm(ScheduleSide side, const QString &objectName, QWidget *parent);
    void listFollowed() override;
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;

private:
    void showTotal();
    const ScheduleSide m_side;
};

class Tfrm_Alarm_Check_Payments : public ChequeReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Check_Payments(QWidget *parent = nullptr);
};

class Tfrm_Alarm_Check_Receives : public ChequeReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Check_Receives(QWidget *parent = nullptr);
};
