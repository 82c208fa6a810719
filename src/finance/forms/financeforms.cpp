// The settlement forms by name.
#include "finance/forms/financeforms.h"

#include "common/forms/formregistry.h"
#include "finance/forms/tfrm_rp_payments.h"
#include "finance/forms/tfrm_rp_payments_list.h"

void registerFinanceForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_rp_Payments_List"), [] { return new Tfrm_rp_Payments_List; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Receives_List"), [] { return new Tfrm_rp_Receives_List; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Payments"), [] { return new Tfrm_rp_Payments; });
}
