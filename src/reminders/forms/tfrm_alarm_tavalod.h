// The customers' birthdays (Tfrm_Alarm_Tavalod): the customers whose birthday, the month and day of
// their birth date, falls in the birthday window (across the new year: the end of the old year and
// the start of the new one), oldest first.
#pragma once

#include "reminders/forms/reminderlistform.h"

class QLineEdit;
class QToolButton;

class Tfrm_Alarm_Tavalod : public ReminderListForm
{
    Q_OBJECT
public:
    explicit Tfrm_Alarm_Tavalod(QWidget *parent = nullptr);

    QLineEdit *txt_Cust_Family = nullptr, *txt_Cust_Name = nullptr, *txt_Cust_BD = nullptr;
    QToolButton *cmd_Send_SMS_To_All = nullptr, *cmd_Export = nullptr, *cmd_CustList_Form = nullptr,
                *cmd_Print = nullptr;

protected:
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;
};
