// The renewal reminders.
#include "reminders/forms/tfrm_alarm_repeat.h"

#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

Tfrm_Alarm_Repeat::Tfrm_Alarm_Repeat(QWidget *parent)
    : ReminderListForm(ReminderKind::Renewals, QStringLiteral("Tfrm_Alarm_Repeat"), parent)
{
    buildGridLayout();
    const PolicyPanel p = addPolicyPanel(false);
    txt_InsNo = p.insNo;
    txt_Rev = p.rev;
    txt_Start_Date = p.start;
    txt_End_Date = p.end;
    txt_pay_Ins_Cost = p.premium;
    cmd_Repeat = addActionButton("cmd_Repeat", HintRenew, "renew", [this] { renew(); });
    cmd_Quick_View = addActionButton("cmd_Quick_View", HintQuickView, "quickview", [this] { openQuickView(); });
    cmd_CustList_Form = addActionButton("cmd_CustList_Form", HintCustList, "customer", [this] { openCustomerPolicies(); });
    cmd_Print = addActionButton("cmd_Print", HintPrint, "print", [this] { print(); });
    cmd_Export = addActionButton("cmd_Export", HintExport, "export", [this] { exportList(); });
    cmd_Send_SMS_To_All = addActionButton("cmd_Send_SMS_To_All", HintSms, "sms", [this] { sendSms(); });
    openList();
}

void Tfrm_Alarm_Repeat::showRow(int row)
{
    showPolicyPanel({txt_InsNo, txt_Rev, txt_Start_Date, txt_End_Date, txt_pay_Ins_Cost}, row, false);
}

void Tfrm_Alarm_Repeat::renew()
{
    if (currentRow() < 0)
        return;
    // The renewal starts where the policy shown in the panel ends.
    OpenRenewal(this, currentPolicy(), txt_End_Date->text());
}

QList<ReminderListForm::PrintColumn> Tfrm_Alarm_Repeat::printColumns() const
{
    return policyPrintColumns(false);
}
