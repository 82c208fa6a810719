// The program's forms, registered by name. Each subsystem registers its own forms in one function
// declared in "<subsystem>/forms/<subsystem>forms.h"; it is called here as soon as that header exists.
#include "app/forms/formregistration.h"

#include "app/forms/tfrm_help_keys.h"
#include "app/forms/tid_of_soft_form.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_quick_search_help.h"

#if __has_include("admin/forms/adminforms.h")
#include "admin/forms/adminforms.h"
// Defined only inside the branch that found and included the header, so the macro also guarantees
// that the function called under it is declared. The check is made when this file is compiled: a
// header added later has no effect until this file is compiled again.
#define AGENCY_HAS_ADMIN_FORMS 1
#endif
#if __has_include("basedata/forms/basedataforms.h")
#include "basedata/forms/basedataforms.h"
#define AGENCY_HAS_BASEDATA_FORMS 1
#endif
#if __has_include("policies/forms/policiesforms.h")
#include "policies/forms/policiesforms.h"
#define AGENCY_HAS_POLICIES_FORMS 1
#endif
#if __has_include("finance/forms/financeforms.h")
#include "finance/forms/financeforms.h"
#define AGENCY_HAS_FINANCE_FORMS 1
#endif
#if __has_include("reminders/forms/remindersforms.h")
#include "reminders/forms/remindersforms.h"
#define AGENCY_HAS_REMINDERS_FORMS 1
#endif
#if __has_include("sms/forms/smsforms.h")
#include "sms/forms/smsforms.h"
#define AGENCY_HAS_SMS_FORMS 1
#endif
#if __has_include("commissions/forms/commissionsforms.h")
#include "commissions/forms/commissionsforms.h"
#define AGENCY_HAS_COMMISSIONS_FORMS 1
#endif
#if __has_include("policyreports/forms/policyreportforms.h")
#include "policyreports/forms/policyreportforms.h"
// This header is named policyreportforms.h although its folder is policyreports. A path spelt by
// the folder's name would fail the check without an error, and these forms would just not be
// registered.
#define AGENCY_HAS_POLICY_REPORT_FORMS 1
#endif

// ProgramStart::start() calls this once the single-copy lock is held and before the main window is
// built.
void registerAllForms()
{
    // Each entry pairs a name with a function that makes a new form without a parent when it is
    // called, so registering builds no widget. The name is plain text that the compiler does not
    // compare with the class: renaming a class leaves its entry under the old name.
    FormRegistry::add(QStringLiteral("TID_OF_Soft_Form"), [] { return new TID_OF_Soft_Form; });
    FormRegistry::add(QStringLiteral("Tfrm_help_keys"), [] { return new Tfrm_help_keys; });
    FormRegistry::add(QStringLiteral("Tfrm_Quick_Search_Help"), [] { return new Tfrm_Quick_Search_Help; });
#ifdef AGENCY_HAS_ADMIN_FORMS
    // The guard removes the call along with the header, so a build without the subsystem neither
    // names nor links its function.
    registerAdminForms();
#endif
#ifdef AGENCY_HAS_BASEDATA_FORMS
    registerBasedataForms();
#endif
#ifdef AGENCY_HAS_POLICIES_FORMS
    registerPoliciesForms();
#endif
#ifdef AGENCY_HAS_FINANCE_FORMS
    registerFinanceForms();
#endif
#ifdef AGENCY_HAS_REMINDERS_FORMS
    registerRemindersForms();
#endif
#ifdef AGENCY_HAS_SMS_FORMS
    registerSmsForms();
#endif
#ifdef AGENCY_HAS_COMMISSIONS_FORMS
    registerCommissionsForms();
#endif
#ifdef AGENCY_HAS_POLICY_REPORT_FORMS
    registerPolicyReportForms();
#endif
}
