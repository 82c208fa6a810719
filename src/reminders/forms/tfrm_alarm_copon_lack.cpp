// The missing-coupon reminders.
#include "reminders/forms/tfrm_alarm_copon_lack.h"

#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

// Sets up the coupon list on the shared policy panel of ReminderListForm and keeps pointers to the
// five boxes it returns. showRow fills those boxes, and the buttons act on the current row or the
// whole list. The same true is passed when the panel is built, filled and printed, so the three
// calls must change together.
Tfrm_Alarm_Copon_Lack::Tfrm_Alarm_Copon_Lack(QWidget *parent)
    : ReminderListForm(ReminderKind::CouponLack, QStringLiteral("Tfrm_Alarm_Copon_Lack"), parent)
{
    buildGridLayout();
    const PolicyPanel p = addPolicyPanel(true);
    txt_InsNo = p.insNo;
    txt_Rev = p.rev;
    txt_Start_Date = p.start;
    txt_End_Date = p.end;
    txt_pay_Ins_Cost = p.premium;
    cmd_Repeat = addActionButton("cmd_Repeat", HintCoupon, "coupon", [this] { recordCoupon(); });
    cmd_Quick_View = addActionButton("cmd_Quick_View", HintQuickView, "quickview", [this] { openQuickView(); });
    cmd_CustList_Form = addActionButton("cmd_CustList_Form", HintCustList, "customer", [this] { openCustomerPolicies(); });
    cmd_Print = addActionButton("cmd_Print", HintPrint, "print", [this] { print(); });
    cmd_Export = addActionButton("cmd_Export", HintExport, "export", [this] { exportList(); });
    cmd_Send_SMS_To_All = addActionButton("cmd_Send_SMS_To_All", HintSms, "sms", [this] { sendSms(); });
    openList();
}

void Tfrm_Alarm_Copon_Lack::showRow(int row)
{
    // The boxes go back in the order number, revision, start, end, premium. All have the same
    // type, so the compiler would not notice two that were swapped.
    showPolicyPanel({txt_InsNo, txt_Rev, txt_Start_Date, txt_End_Date, txt_pay_Ins_Cost}, row, true);
}

void Tfrm_Alarm_Copon_Lack::recordCoupon()
{
    // A negative row means that none is current, so there is no policy to open.
    if (currentRow() < 0)
        return;
    OpenCouponEntry(this, currentPolicy());
}

QList<ReminderListForm::PrintColumn> Tfrm_Alarm_Copon_Lack::printColumns() const
{
    return policyPrintColumns(true);
}
