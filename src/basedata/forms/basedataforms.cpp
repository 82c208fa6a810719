// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "common/forms/formregistry.h"

void registerBasedataForms()
{
}
