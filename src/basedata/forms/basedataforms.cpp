// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "basedata/forms/tfrm_company.h"
#include "basedata/forms/tfrm_company_statistics.h"
#include "basedata/forms/tfrm_customers.h"
#include "basedata/forms/tfrm_customers_ins_subdetail.h"
#include "basedata/forms/tfrm_customers_statistics.h"
#include "basedata/forms/tfrm_ins_subgroup.h"
#include "basedata/forms/tfrm_ins_subgroup_rates.h"
#include "basedata/forms/tfrm_life_ins_rates.h"
#include "basedata/forms/tfrm_transfer_to_customer.h"
#include "basedata/forms/tfrm_visaccounts.h"
#include "basedata/forms/tfrm_visitors.h"
#include "basedata/forms/tfrm_visitors_quickview.h"
#include "basedata/forms/tfrm_visitors_statistics.h"
#include "basedata/forms/tfrm_visrate.h"
#include "common/forms/formregistry.h"

void registerBasedataForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Customers"), [] { return new Tfrm_Customers; });
    FormRegistry::add(QStringLiteral("Tfrm_Customers_Statistics"), [] { return new Tfrm_Customers_Statistics; });
    FormRegistry::add(QStringLiteral("Tfrm_Customers_Ins_SubDetail"), [] { return new Tfrm_Customers_Ins_SubDetail; });
    FormRegistry::add(QStringLiteral("Tfrm_Transfer_To_Customer"), [] { return new Tfrm_Transfer_To_Customer; });
    FormRegistry::add(QStringLiteral("Tfrm_Visitors"), [] { return new Tfrm_Visitors; });
    FormRegistry::add(QStringLiteral("Tfrm_visitors_QuickView"), [] { return new Tfrm_visitors_QuickView; });
    FormRegistry::add(QStringLiteral("Tfrm_VisAccounts"), [] { return new Tfrm_VisAccounts; });
    FormRegistry::add(QStringLiteral("Tfrm_Company"), [] { return new Tfrm_Company; });
    FormRegistry::add(QStringLiteral("Tfrm_Ins_SubGroup"), [] { return new Tfrm_Ins_SubGroup; });
    FormRegistry::add(QStringLiteral("Tfrm_Ins_SubGroup_Rates"), [] { return new Tfrm_Ins_SubGroup_Rates; });
    FormRegistry::add(QStringLiteral("Tfrm_Life_Ins_Rates"), [] { return new Tfrm_Life_Ins_Rates; });
    FormRegistry::add(QStringLiteral("Tfrm_VisRate"), [] { return new Tfrm_VisRate; });
    FormRegistry::add(QStringLiteral("Tfrm_Company_Statistics"), [] { return new Tfrm_Company_Statistics; });
    FormRegistry::add(QStringLiteral("Tfrm_Visitors_Statistics"), [] { return new Tfrm_Visitors_Statistics; });
}
