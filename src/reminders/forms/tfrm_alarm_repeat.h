// The policies to renew (Tfrm_Alarm_Repeat): base revisions whose end date falls in the renewal
// window and that are not marked as not to renew; from a row the office starts the renewal in the
// policy form, the renewal starting on the end date the panel shows.
#pragma once

#include "reminders/forms/reminderlistform.h"

class QLineEdit;
class QToolButton;

class Tfrm_Alarm_Repeat : public ReminderListForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Repeat(QWidget *parent = nullptr);

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
              *txt_pay_Ins_Cost = nullptr;
    QToolButton *cmd_Repeat = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr,
                *cmd_Print = nullptr, *cmd_Export = nullptr, *cmd_Send_SMS_To_All = nullptr;

    // The renewal call on the current row; nothing on an empty list or for a life policy.
    void renew();

protected:
    void showRow(int row) override;
    QList<PrintColumn> printColumns() const override;
};
