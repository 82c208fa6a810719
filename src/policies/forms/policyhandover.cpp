// The hand-over of a policy, its customer and its marketer to the windows the policy forms open.
#include "policies/forms/policyhandover.h"

#include "basedata/visitor.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/insurancegroups.h"
#include "platform/forms/printpreviewdialog.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/policyreport.h"
#include "policies/policyprintdata.h"
#include "policies/policytexts.h"

#include <QAction>

// Passes a policy, customer or marketer to another window through the program-wide values of
// Vars() and opens that window modally by name. The values are written first, since the window is
// given only a name and a parent; change flags are read, and titles and modes put back, once it
// has closed. Schedule and endorsement windows work on the policy that HandOverPolicy stored last,
// so that call comes first. List rows arrive as a PolicyRowCall, which is checked before any value
// is touched.
DataEntryForm::Texts PolicyEntryFormTexts()
{
    using namespace PolicyFormTexts;
    DataEntryForm::Texts t;
    t.caption = WindowCaption;
    t.browseTitle = TitleBrowse;
    t.newTitle = TitleNew;
    t.editPrefix = TitleEdit;
    t.deletePrefix = TitleDelete;
    t.deleteQuestion = PolicyTexts::AskDelete;
    t.acceptCaption = CmdAccept;
    return t;
}

void HandOverPolicy(const PolicyHandOver &p)
{
    ProgramVars &v = Vars();
    v.PolicyIdIns = p.idIns;
    v.PolicyIdRev = p.idRev;
    v.PolicyInsNo = p.insNo;
    v.PolicyCompanyName = p.companyName;
    v.PolicySubGroupName = p.subGroupName;
    if (p.endDate)
        v.PolicyEndDate = *p.endDate;
}

ScheduleWindowChanges OpenScheduleWindow(const QString &formName, QWidget *parent)
{
    ProgramVars &v = Vars();
    // Clears the two picker modes along with the four change flags, so one call serves both before
    // and after the window.
    auto reset = [&v] {
        v.PayScheduleChanged = v.PaymentsChanged = v.RecScheduleChanged = v.ReceiptsChanged = false;
        v.CustomerPickerMode = v.InstalmentPreselected = false;
    };
    // A flag left over from an earlier window would otherwise be reported as a change made in this
    // one.
    reset();
    // Has to come after the reset, which switches this mode off.
    v.CustomerPickerMode = true;
    FormHost::openModal(formName, parent);
    // Copied before the second reset, which wipes the flags. That reset also keeps the choosing
    // mode from carrying over to windows opened later.
    const ScheduleWindowChanges changes{v.PayScheduleChanged, v.PaymentsChanged, v.RecScheduleChanged,
                                        v.ReceiptsChanged};
    reset();
    return changes;
}

bool OpenEndorsementWindow(QWidget *parent)
{
    ProgramVars &v = Vars();
    // Cleared before opening, so a true answer can only come from this visit to the window.
    v.RevisionsChanged = false;
    FormHost::openModal(QStringLiteral("Tfrm_Revision"), parent);
    const bool changed = v.RevisionsChanged;
    v.RevisionsChanged = false;
    return changed;
}

void OpenCustomerPolicies(QWidget *parent, const QString &title, int customerId, const QString &custName,
                          const QString &custFamily)
{
    ProgramVars &v = Vars();
    // The title is shared by the whole program, so the caller's is kept here and put back after
    // the window closes. The selected customer's values stay set.
    const QString formTitle = v.FormTitle;
    v.CustomerListFromMenu = false;
    v.FormTitle = title;
    v.SelectedCustName = custName;
    v.SelectedCustFamily = custFamily;
    v.SelectedCustomerId = customerId;
    FormHost::openModal(QStringLiteral("Tfrm_Customers_Statistics"), parent);
    v.FormTitle = formTitle;
}

void OpenMarketerWindow(QWidget *parent, const QString &formName, const QString &title, bool receivables,
                        int visitorId, int visitorCode, const QString &family, const QString &name)
{
    ProgramVars &v = Vars();
    const QString formTitle = v.FormTitle;
    v.SelectedVisitorId = visitorId;
    v.SelectedVisitorCode = visitorCode;
    v.SelectedVisitorName = Visitors::handOverName(family, name);
    v.OpenedFromVisitorsForm = true;
    // An empty title leaves the caller's own in place; putting the old title back at the end is
    // then harmless.
    if (!title.isEmpty())
        v.FormTitle = title;
    // Both filters are set, not just the marketer's, because a customer filter from an earlier
    // call would still stand in the shared values.
    if (receivables) {
        v.LifeInsOnly = false;
        v.ReceivablesByVisitor = true;
        v.ReceivablesByCustomer = false;
    }
    FormHost::openModal(formName, parent);
    v.OpenedFromVisitorsForm = false;
    v.FormTitle = formTitle;
}

void CaptionPartyItems(QAction *visitorItem, QAction *customerItem, const std::optional<PopupParties> &row)
{
    using namespace PolicyFormTexts;
    // Only an absent row gets the "none" captions; a row with code 0 is still shown with its names
    // and "0".
    if (!row) {
        visitorItem->setText(PopVisitorNone);
        customerItem->setText(PopCustomerNone);
        return;
    }
    visitorItem->setText(PopVisitor + row->visitorName + u' ' + row->visitorFamily + PopCode +
                         QString::number(row->visitorCode));
    customerItem->setText(PopCustomer + row->custName + u' ' + row->custFamily);
}

QString NoPolicyForMessage(const QString &operation)
{
    using namespace PolicyFormTexts;
    return NoPolicyForFor + NoPolicyForRun + operation + NoPolicyForNone + QStringLiteral("\r\r") + NoPolicyForFirst;
}

void ShowNoPolicyFor(QWidget *parent, const QString &operation)
{
    Msg::warning(parent, NoPolicyForMessage(operation));
}

// A field that is empty or not a number becomes 0 through toInt(), and a row whose idIns is 0 is
// then refused by isValid().
PolicyRowCall PolicyRowCallFrom(const std::function<QVariant(const QString &field)> &value)
{
    PolicyRowCall r;
    r.idIns = value(QStringLiteral("idIns")).toInt();
    r.idRev = value(QStringLiteral("idRev")).toInt();
    r.idInsgr = value(QStringLiteral("idInsgr")).toInt();
    r.insNo = value(QStringLiteral("InsNo")).toString();
    r.companyName = value(QStringLiteral("Company_Name")).toString();
    r.subGroupName = value(QStringLiteral("Ins_SubGroup")).toString();
    return r;
}

void OpenQuickView(QWidget *parent, const PolicyRowCall &row)
{
    if (!row.isValid())
        return;
    HandOverPolicy({row.idIns, row.idRev, row.insNo, row.companyName, row.subGroupName, std::nullopt});
    // HandOverPolicy does not carry the insurance group, so it is set separately before the window
    // opens.
    Vars().InsGroupIndex = row.idInsgr;
    OpenScheduleWindow(QStringLiteral("Tfrm_Aghsat_Condition"), parent);
}

namespace {

// The policy form opened on the row's policy under a mode flag that is cleared again afterwards.
bool openPolicyFormIn(bool ProgramVars::*mode, QWidget *parent, const PolicyRowCall &row)
{
    // The mode is a pointer to a member of ProgramVars, so renewal and coupon entry share this
    // routine and differ only in the flag that is raised.
    ProgramVars &v = Vars();
    if (!row.isValid() || row.idInsgr == LifeGroup)
        return false;
    const QString formTitle = v.FormTitle;
    v.*mode = true;
    v.InsGroupIndex = row.idInsgr;
    v.PolicyIdIns = row.idIns;
    v.PolicyInsNo = row.insNo;
    v.PolicyCompanyName = row.companyName;
    v.PolicySubGroupName = row.subGroupName;
    // Guards the index into the group names: with five names, groups 1 to 4 get their own title,
    // while 0 or 5 keep the current one.
    if (row.idInsgr >= 1 && row.idInsgr < int(v.InsGroupNames.size()))
        v.FormTitle = v.InsGroupNames[row.idInsgr];
    FormHost::openModal(QStringLiteral("Tfrm_Ins"), parent);
    // Cleared as soon as the form closes; otherwise the next opening of the policy form would
    // still find itself in this mode.
    v.*mode = false;
    v.FormTitle = formTitle;
    return true;
}

} // namespace

bool OpenRenewal(QWidget *parent, const PolicyRowCall &row, const QString &startDate)
{
    // Life and savings policies have their own form, which renews them itself.
    if (!row.isValid() || row.idInsgr == LifeGroup)
        return false;
    // Written only after the row has passed the check above, which openPolicyFormIn repeats, so a
    // refused row leaves the stored start date alone.
    Vars().RenewalStartDate = startDate;
    return openPolicyFormIn(&ProgramVars::RenewalMode, parent, row);
}

bool OpenCouponEntry(QWidget *parent, const PolicyRowCall &row)
{
    return openPolicyFormIn(&ProgramVars::CouponLackMode, parent, row);
}

void PrintPolicy(QWidget *parent, int idRev, const QString &customerText, const QString &insNoText)
{
    QSqlError error;
    const std::optional<PolicyPrintData> data = LoadPolicyPrintData(idRev, &error);
    // No data has two meanings: with a valid error the read failed, without one the policy is no
    // longer there. Each gets its own message, and no preview opens.
    if (!data) {
        if (error.isValid())
            Msg::error(parent, dbReadErrorMessage(error));
        else
            Msg::warning(parent, PolicyTexts::PolicyVanished);
        return;
    }
    PolicyReportContext ctx;
    ctx.officeTitle = Vars().OfficeTitle;
    ctx.today = Vars().TodayJalali;
    ctx.customerText = customerText;
    ctx.insNoText = insNoText;
    ctx.logo = Shell::currentInsurerLogo().toImage();
    PrintPreviewDialog::preview(BuildPolicyReport(*data, ctx), parent);
}
