// The settlement forms by name.
#include "finance/forms/financeforms.h"

#include "common/forms/formregistry.h"
#include "finance/forms/tfrm_payments.h"
#include "finance/forms/tfrm_rp_bimenameha.h"
#include "finance/forms/tfrm_rp_check.h"
#include "finance/forms/tfrm_rp_payments.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "finance/forms/tfrm_rp_receives.h"

void registerFinanceForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Payments"), [] { return new Tfrm_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_Receives"), [] { return new Tfrm_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Check_Payments"), [] { return new Tfrm_rp_Check_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Check_Receives"), [] { return new Tfrm_rp_Check_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Payments_List"), [] { return new Tfrm_rp_Payments_List; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Receives_List"), [] { return new Tfrm_rp_Receives_List; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Payments"), [] { return new Tfrm_rp_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Receives"), [] { return new Tfrm_rp_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Payments_BimeNameha"), [] { return new Tfrm_rp_Payments_BimeNameha; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Receives_BimeNameha"), [] { return new Tfrm_rp_Receives_BimeNameha; });
}
