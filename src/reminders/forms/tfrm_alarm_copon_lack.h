// The policies whose third-party coupon has not been handed in (Tfrm_Alarm_Copon_Lack): every
// revision of a flagged policy, whatever its dates or state, with the row count and the premium
// total in the footer; from a row the office opens the policy to record the coupon.
#pragma once

#include "reminders/forms/reminderlistform.h"

class QLineEdit;
class QToolButton;

class Tfrm_Alarm_Copon_Lack : public ReminderListForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Copon_Lack(QWidget *parent = nullptr);

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
              *txt_pay_Ins_Cost = nullptr;
    QToolButton *cmd_Repeat = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr,
                *cmd_Print = nullptr, *cmd_Export = nullptr, *cmd_Send_SMS_To_All = nullptr;

    // The coupon call on the current row; nothing on an empty list or for a life policy.
    void recordCoupon();

protected:
    void showRow(int row) override;
    QList<PrintColumn> printColumns() const override;
};
