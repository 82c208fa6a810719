// The policy forms by name.
#include "policies/forms/policiesforms.h"

#include "common/forms/formregistry.h"

void registerPoliciesForms()
{
}
