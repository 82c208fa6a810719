// The instalment reminders.
#include "reminders/forms/tfrm_alarm_payments.h"

#include "common/globals.h"
#include "common/textutil.h"
#include "reportframe/forms/printcolumns.h"
#include "finance/forms/settlementcall.h"
#include "finance/percentlistmodel.h"
#include "platform/forms/datagrid.h"
#include "reminders/remindertexts.h"

#include <QLineEdit>
#include <QToolButton>

using namespace ReminderTexts;

// Shows the instalments of one side, payable or receivable, and lets the user settle the current
// one. The category is chosen once, from the side and from LifeInsOnly, and passed to the base;
// isPayable and isLife later ask the category and not the global. Field names that differ between
// the sides come from SideNames, which lets showRow and printColumns serve both. settle passes the
// row to the settlement entry and then runs the list again by the instalment's key.
InstalmentReminderForm::InstalmentReminderForm(bool payable, const QString &objectName, QWidget *parent)
    : ReminderListForm(ReminderLists::instalmentKind(payable, Vars().LifeInsOnly), objectName, parent)
{
    // The shares are shown through the percentage routine of the financial lists, with a blank
    // before a share that is not negative; "0%" and "100%" where nothing has been settled yet.
    auto *model = new PercentListModel(this);
    // The model is replaced before buildGridLayout and openList, so that the grid and the query
    // work with the one that can show percentages.
    setModel(model);
    buildGridLayout();
    // Set after the grid is built and before the list is opened, so the first rows already appear
    // with their shares formatted.
    for (const ReminderLists::PercentColumn &p : ReminderLists::percentColumns(kind()))
        model->setPercentColumn(p.field, PercentListModel::Style::BlankedSuffix, p.noneText);

    txt_InsNo = addPanelBox(PanelInsNo, "txt_InsNo", 130);
    txt_Rev = addPanelBox(PanelRev, "txt_Rev", 70);
    txt_GhestNo = addPanelBox(PanelGhestNo, "txt_GhestNo", 90);
    txt_Ghest_Date = addPanelBox(PanelDue, "txt_Ghest_Date", 95);
    txt_Ghest_Cost = addPanelBox(PanelCost, "txt_Ghest_Cost", 120);

    // One pointer serves both sides, but the object name differs: cmd_Payment on the payable form,
    // cmd_Receives on the other.
    cmd_Settle = addActionButton(payable ? "cmd_Payment" : "cmd_Receives", payable ? HintPayment : HintReceive,
                                 "settle", [this] { settle(); });
    cmd_Quick_View = addActionButton("cmd_Quick_View", HintQuickView, "quickview", [this] { openQuickView(); });
    cmd_CustList_Form = addActionButton("cmd_CustList_Form", HintCustList, "customer", [this] { openCustomerPolicies(); });
    cmd_Print = addActionButton("cmd_Print", HintPrint, "print", [this] { print(); });
    cmd_Export = addActionButton("cmd_Export", HintExport, "export", [this] { exportList(); });
    cmd_Send_SMS_To_All = addActionButton("cmd_Send_SMS_To_All", HintSms, "sms", [this] { sendSms(); });
    // Stays last: showRow writes to the five boxes made above.
    openList();
}

void InstalmentReminderForm::showRow(int row)
{
    const ScheduleSideNames &n = SideNames(isPayable() ? ScheduleSide::Pay : ScheduleSide::Rec);
    SqlListModel *m = model();
    txt_InsNo->setText(m->value(row, QStringLiteral("InsNo")).toString());
    txt_Rev->setText(m->value(row, QStringLiteral("Rev")).toString());
    txt_GhestNo->setText(m->value(row, QStringLiteral("GhestNo")).toString());
    // The date goes into the box as the model holds it, while the amount below is read as a whole
    // number and passed through FormatMoney.
    txt_Ghest_Date->setText(m->value(row, n.date).toString());
    txt_Ghest_Cost->setText(FormatMoney(m->value(row, n.amount).toLongLong()));
}

void InstalmentReminderForm::settle()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const ScheduleSide side = isPayable() ? ScheduleSide::Pay : ScheduleSide::Rec;
    // The instalment is copied from the row before the entry opens. Its key is needed again for
    // reloadOn, when the row number may stand for another instalment.
    const SettlementCall::Instalment instalment = SettlementCall::fromRow(*model(), row, side);
    // When open returns false the list is not run again and the current row stays.
    if (!SettlementCall::open(side, instalment, this))
        return;
    // The list runs again whatever the entry did, and finds the instalment by its key; one that
    // was settled in full has left the list, and the first row becomes current.
    reloadOn({instalment.idGhest});
}

// The sides carry names in different fields: the payable list has family and first name apart and
// joins them with PrNameSep, the receivable list has one field, Cust_FN or Vis_FN. The remaining
// columns are built the same way, with the due date's field taken from SideNames.
QList<ReportColumn> InstalmentReminderForm::printColumns() const
{
    const bool pay = isPayable();
    const ScheduleSideNames &n = SideNames(pay ? ScheduleSide::Pay : ScheduleSide::Rec);
    ReportColumn instalment = ReportColumn::of(PrGhestNo, QStringLiteral("GhestNo"));
    instalment.keepWhole = true;
    const ReportColumn customer = pay ? PrintColumns::names(PrCustomer, QStringLiteral("Cust_Family"),
                                                            QStringLiteral("Cust_Name"), PrNameSep)
                                      : ReportColumn::of(PrCustomer, QStringLiteral("Cust_FN"));
    return {PrintColumns::groupAndLine(PrGroupLine, PrGroupSep),
            PrintColumns::policyNumber(PrInsNoRev),
            instalment,
            ReportColumn::of(PrDue, n.date, CellFormat::Date),
            ReportColumn::of(PrRemain, QStringLiteral("Remain"), CellFormat::Money),
            PrintColumns::subject(PrSubject),
            PrintColumns::withCodeBelow(customer, PrCodeBelow),
            ReportColumn::of(PrCustMobile1, QStringLiteral("Cust_Mobile_1")),
            pay ? PrintColumns::names(PrVisitor, QStringLiteral("Visitor_Family"), QStringLiteral("Visitor_Name"), PrNameSep)
                : ReportColumn::of(PrVisitor, QStringLiteral("Vis_FN"))};
}

// The two final classes only fix the side and the object name. The life or non-life variant is
// settled in the base constructor each time a form is created.
Tfrm_Alarm_Payments::Tfrm_Alarm_Payments(QWidget *parent)
    : InstalmentReminderForm(true, QStringLiteral("Tfrm_Alarm_Payments"), parent)
{
}

Tfrm_Alarm_Receives::Tfrm_Alarm_Receives(QWidget *parent)
    : InstalmentReminderForm(false, QStringLiteral("Tfrm_Alarm_Receives"), parent)
{
}
