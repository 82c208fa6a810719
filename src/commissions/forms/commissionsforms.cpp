// The commission forms by name.
#include "commissions/forms/commissionsforms.h"

#include "commissions/forms/grouptotalsform.h"
#include "commissions/forms/marketerstatementform.h"
#include "commissions/forms/perpaymentform.h"
#include "common/forms/formregistry.h"

// Registers a factory for six commission forms, keyed by form name. No form is built here: each
// factory creates a new one when it is called. That delay matters for the marketer's statements,
// whose constructor reads the title, and for non-life the insurance group, from Vars() at that
// moment.
void registerCommissionsForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Commission"), [] { return new Tfrm_Commission; });
    FormRegistry::add(QStringLiteral("Tfrm_Commission_Life"), [] { return new Tfrm_Commission_Life; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Commission_Visitor"), [] { return new Tfrm_rp_Commission_Visitor; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Commission_Company"), [] { return new Tfrm_rp_Commission_Company; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Commission_Visitor_Chart"),
                      [] { return new Tfrm_rp_Commission_Visitor_Chart; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Commission_Company_Chart"),
                      [] { return new Tfrm_rp_Commission_Company_Chart; });
}
