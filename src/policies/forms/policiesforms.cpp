// The policy forms by name.
#include "policies/forms/policiesforms.h"

#include "common/forms/formregistry.h"
#include "policies/forms/tfrm_aghsat.h"
#include "policies/forms/tfrm_aghsat_condition.h"
#include "policies/forms/tfrm_bazkharid.h"
#include "policies/forms/tfrm_ins.h"
#include "policies/forms/tfrm_life_ins.h"
#include "policies/forms/tfrm_revision.h"

// Ties each policy form's name to a function that creates it, so that a window can be opened by
// name alone. The names must match those passed to FormHost::openModal, for instance "Tfrm_Ins"
// and "Tfrm_Revision" in policyhandover.cpp.
void registerPoliciesForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Ins"), [] { return new Tfrm_Ins; });
    // The cancellation form has no include of its own above; its class comes in with one of the
    // other form headers.
    FormRegistry::add(QStringLiteral("Tfrm_Ebtal"), [] { return new Tfrm_Ebtal; });
    FormRegistry::add(QStringLiteral("Tfrm_Life_Ins"), [] { return new Tfrm_Life_Ins; });
    FormRegistry::add(QStringLiteral("Tfrm_BazKharid"), [] { return new Tfrm_BazKharid; });
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat"), [] { return new Tfrm_Aghsat; });
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat_Condition"), [] { return new Tfrm_Aghsat_Condition; });
    FormRegistry::add(QStringLiteral("Tfrm_Revision"), [] { return new Tfrm_Revision; });
}
