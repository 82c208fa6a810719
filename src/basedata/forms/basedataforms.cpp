// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "common/forms/formregistry.h"
#include "basedata/forms/tfrm_customers.h"
#include "basedata/forms/tfrm_customers_ins_subdetail.h"
#include "basedata/forms/tfrm_customers_statistics.h"
#include "basedata/forms/tfrm_transfer_to_customer.h"

void registerBasedataForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Customers"), [] { return new Tfrm_Customers; });
    FormRegistry::add(QStringLiteral("Tfrm_Customers_Statistics"), [] { return new Tfrm_Customers_Statistics; });
    FormRegistry::add(QStringLiteral("Tfrm_Customers_Ins_SubDetail"), [] { return new Tfrm_Customers_Ins_SubDetail; });
    FormRegistry::add(QStringLiteral("Tfrm_Transfer_To_Customer"), [] { return new Tfrm_Transfer_To_Customer; });
}
