// Registers the policy report forms.
#include "policyreports/forms/policyreportforms.h"

#include "common/forms/formregistry.h"
#include "policyreports/forms/birthdaylistform.h"
#include "policyreports/forms/issuancelistform.h"
#include "policyreports/forms/issuancestatisticsform.h"
#include "policyreports/forms/renewallistform.h"

using PolicyReports::RenewalList;

// Ties each form name to a function that builds a new form when it is called, so registering
// creates no window. The four renewal names share RenewalListForm and differ only in the mode
// passed. Those names are also spelled out in objectNameOf in renewallistform.cpp, which hands
// them to the form's base, so the two places have to be kept in step.
void registerPolicyReportForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Ins_Group"), [] { return new RenewalListForm(RenewalList::ByGroup); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Ins_SubGroup"),
                      [] { return new RenewalListForm(RenewalList::BySubGroup); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_Company"), [] { return new RenewalListForm(RenewalList::ByCompany); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Repeat_All"), [] { return new RenewalListForm(RenewalList::All); });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Tavalod"), [] { return new Tfrm_rp_Tavalod; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Company_Sodoor"), [] { return new Tfrm_rp_Company_Sodoor; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Company_Sodoor_List"), [] { return new Tfrm_rp_Company_Sodoor_List; });
}
