// The policy forms by name.
#include "policies/forms/policiesforms.h"

#include "common/forms/formregistry.h"
#include "policies/forms/tfrm_bazkharid.h"
#include "policies/forms/tfrm_life_ins.h"

void registerPoliciesForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Life_Ins"), [] { return new Tfrm_Life_Ins; });
    FormRegistry::add(QStringLiteral("Tfrm_BazKharid"), [] { return new Tfrm_BazKharid; });
}
