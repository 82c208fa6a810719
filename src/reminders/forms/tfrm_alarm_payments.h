// The instalment reminders: the payable instalments (Tfrm_Alarm_Payments) or the receivable ones
// (Tfrm_Alarm_Receives) that are open and due in the window, one row per instalment with what was
// settled on it. Each serves two dashboard categories: the non-life variant in the instalment
// window, the life variant (group 5) in the life window, chosen from LifeInsOnly when the form is
// created. From a row the office settles the instalment in the payment (receipt) entry, after which
// the list runs again on the same instalment, or on its first row when the instalment has left it.
#pragma once

#include "reminders/forms/reminderlistform.h"

class QLineEdit;
class QToolButton;

class InstalmentReminderForm : public ReminderListForm
{
    Q_OBJECT
public:
    bool isPayable() const { return ReminderLists::isPayableKind(kind()); }
    bool isLife() const { return ReminderLists::isLifeKind(kind()); }

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_GhestNo = nullptr, *txt_Ghest_Date = nullptr,
              *txt_Ghest_Cost = nullptr;
    QToolButton *cmd_Settle = nullptr; // cmd_Payment or cmd_Receives
    QToolButton *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr, *cmd_Print = nullptr,
                *cmd_Export = nullptr, *cmd_Send_SMS_To_All = nullptr;

    // The settlement call on the current row; nothing on an empty list.
    void settle();

protected:
    InstalmentReminderForm(bool payable, const QString &objectName, QWidget *parent);
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;
};

class Tfrm_Alarm_Payments : public InstalmentReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Payments(QWidget *parent = nullptr);
};

class Tfrm_Alarm_Receives : public InstalmentReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Receives(QWidget *parent = nullptr);
};
