// The birthday reminders.
#include "reminders/forms/tfrm_alarm_tavalod.h"

#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

Tfrm_Alarm_Tavalod::Tfrm_Alarm_Tavalod(QWidget *parent)
    : ReminderListForm(ReminderKind::Birthdays, QStringLiteral("Tfrm_Alarm_Tavalod"), parent)
{
    buildGridLayout();
    txt_Cust_Family = addPanelBox(BdPanelFamily, "txt_Cust_Family", 170);
    txt_Cust_Name = addPanelBox(BdPanelName, "txt_Cust_Name", 130);
    txt_Cust_BD = addPanelBox(BdPanelBirth, "txt_Cust_BD", 95);
    cmd_Send_SMS_To_All = addActionButton("cmd_Send_SMS_To_All", HintSms, "sms", [this] { sendSms(); });
    cmd_Export = addActionButton("cmd_Export", HintExport, "export", [this] { exportList(); });
    cmd_CustList_Form = addActionButton("cmd_CustList_Form", HintCustList, "customer", [this] { openCustomerPolicies(); });
    cmd_Print = addActionButton("cmd_Print", HintPrint, "print", [this] { print(); });
    openList();
}

void Tfrm_Alarm_Tavalod::showRow(int row)
{
    SqlListModel *m = model();
    txt_Cust_Family->setText(m->value(row, QStringLiteral("Cust_Family")).toString());
    txt_Cust_Name->setText(m->value(row, QStringLiteral("Cust_Name")).toString());
    txt_Cust_BD->setText(m->value(row, QStringLiteral("Cust_BD")).toString());
}

QList<ReminderListForm::PrintColumn> Tfrm_Alarm_Tavalod::printColumns() const
{
    using V = std::function<QVariant(const char *)>;
    QList<PrintColumn> c;
    c << PrintColumn{BdPrCustomer + u'\n' + BdPrCode, 1.5, [](const V &v) {
                         return QVariant(PrintedName(v("Cust_Family"), v("Cust_Name")) + u'\n' +
                                         v("Cust_CompCode").toString());
                     }};
    c << PrintColumn{BdPrJob, 1, [](const V &v) { return v("Cust_Job"); }};
    c << PrintColumn{BdPrBirth, 0.8, [](const V &v) { return v("Cust_BD"); }};
    c << PrintColumn{BdPrMobile1, 0.9, [](const V &v) { return v("Cust_Mobile_1"); }};
    c << PrintColumn{BdPrMobile2, 0.9, [](const V &v) { return v("Cust_Mobile_2"); }};
    c << PrintColumn{BdPrWorkTel, 0.9, [](const V &v) { return v("Cust_Work_Tel"); }};
    c << PrintColumn{BdPrWorkAddress, 1.6, [](const V &v) { return v("Cust_Work_Address"); }};
    c << PrintColumn{BdPrCredit, 0.8, [](const V &v) { return v("Cust_Credit"); }, CellFormat::Money};
    return c;
}
