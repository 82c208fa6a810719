// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "basedata/forms/tfrm_company.h"
#include "basedata/forms/tfrm_ins_subgroup.h"
#include "basedata/forms/tfrm_ins_subgroup_rates.h"
#include "common/forms/formregistry.h"

void registerBasedataForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Company"), [] { return new Tfrm_Company; });
    FormRegistry::add(QStringLiteral("Tfrm_Ins_SubGroup"), [] { return new Tfrm_Ins_SubGroup; });
    FormRegistry::add(QStringLiteral("Tfrm_Ins_SubGroup_Rates"), [] { return new Tfrm_Ins_SubGroup_Rates; });
}
