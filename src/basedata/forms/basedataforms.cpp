// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "common/forms/formregistry.h"
#include "basedata/forms/tfrm_company_statistics.h"
#include "basedata/forms/tfrm_life_ins_rates.h"
#include "basedata/forms/tfrm_visitors_statistics.h"
#include "basedata/forms/tfrm_visrate.h"

void registerBasedataForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Life_Ins_Rates"), [] { return new Tfrm_Life_Ins_Rates; });
    FormRegistry::add(QStringLiteral("Tfrm_VisRate"), [] { return new Tfrm_VisRate; });
    FormRegistry::add(QStringLiteral("Tfrm_Company_Statistics"), [] { return new Tfrm_Company_Statistics; });
    FormRegistry::add(QStringLiteral("Tfrm_Visitors_Statistics"), [] { return new Tfrm_Visitors_Statistics; });
}
