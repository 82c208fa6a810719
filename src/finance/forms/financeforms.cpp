// The settlement forms by name.
#include "finance/forms/financeforms.h"

#include "common/forms/formregistry.h"
#include "finance/forms/tfrm_payments.h"
#include "finance/forms/tfrm_rp_check.h"

void registerFinanceForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Payments"), [] { return new Tfrm_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_Receives"), [] { return new Tfrm_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Check_Payments"), [] { return new Tfrm_rp_Check_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Check_Receives"), [] { return new Tfrm_rp_Check_Receives; });
}
