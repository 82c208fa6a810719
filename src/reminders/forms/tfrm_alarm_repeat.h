// The two reminder lists of policies: the policies to renew (Tfrm_Alarm_Repeat), base revisions
// whose end date falls in the renewal window and that are not marked as not to renew, and the
// policies whose third-party coupon has not been handed in (Tfrm_Alarm_Copon_Lack), every revision
// of a flagged policy whatever its dates or state, with its premium total in the footer. From a
// row the office opens the policy form to renew it (starting on the end date the panel shows) or
// to record the coupon; nothing opens for a life policy.
#pragma once

#include "reminders/forms/reminderlistform.h"

class QLineEdit;
class QToolButton;

class PolicyReminderForm : public ReminderListForm
{
    Q_OBJECT
public:
    bool isCouponList() const { return kind() == ReminderKind::CouponLack; }

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
              *txt_pay_Ins_Cost = nullptr;
    QToolButton *cmd_Repeat = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr,
                *cmd_Print = nullptr, *cmd_Export = nullptr, *cmd_Send_SMS_To_All = nullptr;

    // The renewal (coupon) call on the current row; nothing on an empty list.
    void openPolicyForm();

protected:
    PolicyReminderForm(ReminderKind kind, const QString &objectName, QWidget *parent);
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;
};

class Tfrm_Alarm_Repeat : public PolicyReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Repeat(QWidget *parent = nullptr);
};

class Tfrm_Alarm_Copon_Lack : public PolicyReminderForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Copon_Lack(QWidget *parent = nullptr);
};
