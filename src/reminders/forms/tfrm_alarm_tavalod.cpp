// The birthday reminders.
#include "reminders/forms/tfrm_alarm_tavalod.h"

#include "reportframe/forms/printcolumns.h"
#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

// Builds the birthday reminder window on the shared ReminderListForm: the constructor asks for the
// grid layout, adds three panel boxes and four action buttons, then opens the list. The list model
// behind model() supplies the data. showRow() copies one of its rows into the boxes, and
// printColumns() describes the columns for paper. Both address the data by field name, so the
// names must stay in step with the birthday query in ReminderLists.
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
    // Comes last because showRow() writes through the box pointers without a null check, so the
    // boxes must exist before a row can be shown.
    openList();
}

void Tfrm_Alarm_Tavalod::showRow(int row)
{
    SqlListModel *m = model();
    // A null value becomes an empty text, which clears the box instead of leaving the previous
    // row's content in it.
    txt_Cust_Family->setText(m->value(row, QStringLiteral("Cust_Family")).toString());
    txt_Cust_Name->setText(m->value(row, QStringLiteral("Cust_Name")).toString());
    txt_Cust_BD->setText(m->value(row, QStringLiteral("Cust_BD")).toString());
}

QList<ReportColumn> Tfrm_Alarm_Tavalod::printColumns() const
{
    // Cust_Credit is a hidden column in the birthday grid but is printed here, so it has to remain
    // in the query.
    return {PrintColumns::withCodeBelow(PrintColumns::names(BdPrCustomer, QStringLiteral("Cust_Family"),
                                                            QStringLiteral("Cust_Name"), PrNameSep),
                                        BdPrCode),
            ReportColumn::of(BdPrJob, QStringLiteral("Cust_Job")),
            ReportColumn::of(BdPrBirth, QStringLiteral("Cust_BD"), CellFormat::Date),
            ReportColumn::of(BdPrMobile1, QStringLiteral("Cust_Mobile_1")),
            ReportColumn::of(BdPrMobile2, QStringLiteral("Cust_Mobile_2")),
            ReportColumn::of(BdPrWorkTel, QStringLiteral("Cust_Work_Tel")),
            ReportColumn::of(BdPrWorkAddress, QStringLiteral("Cust_Work_Address")),
            ReportColumn::of(BdPrCredit, QStringLiteral("Cust_Credit"), CellFormat::Money)};
}
