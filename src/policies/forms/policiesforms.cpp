// The policy forms by name.
#include "policies/forms/policiesforms.h"

#include "common/forms/formregistry.h"
#include "policies/forms/tfrm_ins.h"

void registerPoliciesForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Ins"), [] { return new Tfrm_Ins; });
    FormRegistry::add(QStringLiteral("Tfrm_Ebtal"), [] { return new Tfrm_Ebtal; });
}
