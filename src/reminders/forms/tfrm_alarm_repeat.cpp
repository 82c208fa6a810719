// The renewal and missing-coupon reminders.
#include "reminders/forms/tfrm_alarm_repeat.h"

#include "common/textutil.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"
#include "reportframe/forms/printcolumns.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

// Serves two policy lists with one set of boxes and buttons: the renewals and the missing coupons.
// The category given by the final class is fixed in the base, and isCouponList asks it wherever
// the two differ, namely in the premium's format, the first button, the call behind it and the
// print columns. showRow fills the boxes from the current row, and openPolicyForm takes the
// renewal date from there, so the boxes are part of the data path and not only a display.
PolicyReminderForm::PolicyReminderForm(ReminderKind kind, const QString &objectName, QWidget *parent)
    : ReminderListForm(kind, objectName, parent)
{
    buildGridLayout();
    txt_InsNo = addPanelBox(PanelInsNo, "txt_InsNo", 130);
    txt_Rev = addPanelBox(PanelRev, "txt_Rev", 70);
    txt_Start_Date = addPanelBox(PanelStart, "txt_Start_Date", 95);
    txt_End_Date = addPanelBox(PanelEnd, "txt_End_Date", 95);
    txt_pay_Ins_Cost = addPanelBox(PanelPremium, "txt_pay_Ins_Cost", 120);
    // The renewal list shows the premium as plain digits, the coupon list as money.
    if (!isCouponList())
        txt_pay_Ins_Cost->setMaxLength(13);
    // The button has one object name in both lists; only its hint and picture change, and
    // openPolicyForm makes the same choice when it is clicked.
    cmd_Repeat = addActionButton("cmd_Repeat", isCouponList() ? HintCoupon : HintRenew,
                                 isCouponList() ? "coupon" : "renew", [this] { openPolicyForm(); });
    cmd_Quick_View = addActionButton("cmd_Quick_View", HintQuickView, "quickview", [this] { openQuickView(); });
    cmd_CustList_Form = addActionButton("cmd_CustList_Form", HintCustList, "customer", [this] { openCustomerPolicies(); });
    cmd_Print = addActionButton("cmd_Print", HintPrint, "print", [this] { print(); });
    cmd_Export = addActionButton("cmd_Export", HintExport, "export", [this] { exportList(); });
    cmd_Send_SMS_To_All = addActionButton("cmd_Send_SMS_To_All", HintSms, "sms", [this] { sendSms(); });
    // Comes after the boxes are made, because showRow writes to them.
    openList();
}

void PolicyReminderForm::showRow(int row)
{
    SqlListModel *m = model();
    txt_InsNo->setText(m->value(row, QStringLiteral("InsNo")).toString());
    txt_Rev->setText(RevisionNumberText(m->value(row, QStringLiteral("Rev")).toString()));
    txt_Start_Date->setText(FormatCell(m->value(row, QStringLiteral("Start_Date")), CellFormat::Date));
    txt_End_Date->setText(FormatCell(m->value(row, QStringLiteral("End_Date")), CellFormat::Date));
    // Read as a 64-bit whole number, so a premium that is empty or not numeric shows as zero. A
    // premium of 2500000 appears as 2500000 in the renewal list, while the coupon list passes it
    // through FormatMoney.
    const qint64 premium = m->value(row, QStringLiteral("pay_Ins_Cost")).toLongLong();
    txt_pay_Ins_Cost->setText(isCouponList() ? FormatMoney(premium) : QString::number(premium));
}

void PolicyReminderForm::openPolicyForm()
{
    // On an empty list no row is current, and the boxes hold no policy's end date to start a
    // renewal from.
    if (currentRow() < 0)
        return;
    if (isCouponList())
        OpenCouponEntry(this, currentPolicy());
    else
        // The renewal starts where the policy shown in the panel ends.
        OpenRenewal(this, currentPolicy(), txt_End_Date->text());
}

// The two queries carry names in different fields: the coupon list has one field each, Cust_FN and
// Vis_FN, and the renewal list has family and first name apart, joined with PrNameSep. The premium
// prints as money in both, although the renewal panel shows it as plain digits.
QList<ReportColumn> PolicyReminderForm::printColumns() const
{
    const bool coupon = isCouponList();
    const ReportColumn customer = coupon ? ReportColumn::of(PrCustomer, QStringLiteral("Cust_FN"))
                                         : PrintColumns::names(PrCustomer, QStringLiteral("Cust_Family"),
                                                               QStringLiteral("Cust_Name"), PrNameSep);
    return {PrintColumns::groupAndLine(coupon ? ColLine : PrGroupLine, PrGroupSep),
            PrintColumns::policyNumber(PrInsNoRev),
            ReportColumn::of(ColEnd, QStringLiteral("End_Date"), CellFormat::Date),
            ReportColumn::of(ColPremium, QStringLiteral("pay_Ins_Cost"), CellFormat::Money),
            PrintColumns::subject(PrSubject),
            PrintColumns::withCodeBelow(customer, coupon ? BdPrCode : PrCodeBelow),
            ReportColumn::of(PrCustMobile1, QStringLiteral("Cust_Mobile_1")),
            coupon ? ReportColumn::of(PrVisitor, QStringLiteral("Vis_FN"))
                   : PrintColumns::names(PrVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), PrNameSep)};
}

// The final classes only choose the category and the object name.
Tfrm_Alarm_Repeat::Tfrm_Alarm_Repeat(QWidget *parent)
    : PolicyReminderForm(ReminderKind::Renewals, QStringLiteral("Tfrm_Alarm_Repeat"), parent)
{
}

Tfrm_Alarm_Copon_Lack::Tfrm_Alarm_Copon_Lack(QWidget *parent)
    : PolicyReminderForm(ReminderKind::CouponLack, QStringLiteral("Tfrm_Alarm_Copon_Lack"), parent)
{
}
