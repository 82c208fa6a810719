// The settlement and cash forms by name.
#include "finance/forms/financeforms.h"

#include "common/forms/formregistry.h"
#include "finance/forms/tfrm_accounts.h"
#include "finance/forms/tfrm_accounts_quick_select.h"
#include "finance/forms/tfrm_cash.h"
#include "finance/forms/tfrm_cash_deposit.h"
#include "finance/forms/tfrm_payments.h"
#include "finance/forms/tfrm_rp_cash_detail.h"
#include "finance/forms/tfrm_rp_cash_total.h"
#include "finance/forms/tfrm_rp_bimenameha.h"
#include "finance/forms/tfrm_rp_check.h"
#include "finance/forms/tfrm_rp_office_day.h"
#include "finance/forms/tfrm_rp_payments.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "finance/forms/tfrm_rp_receives.h"

// Ties each settlement and cash form's name to a function that creates the form, so that other
// code can open it by string without including its header. The name must match what callers pass,
// letter for letter: SettlementCall::open(), for one, asks for "Tfrm_Payments" or "Tfrm_Receives".
// The compiler does not check these strings, so a misspelt one shows up only at run time.
void registerFinanceForms()
{
    // The function takes no arguments, so whatever a form must know on opening has to reach it
    // another way. For this form SettlementCall::open() leaves the instalment in Vars() first.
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
    FormRegistry::add(QStringLiteral("Tfrm_rp_Office_Day"), [] { return new Tfrm_rp_Office_Day; });
    FormRegistry::add(QStringLiteral("Tfrm_Cash"), [] { return new Tfrm_Cash; });
    // The constructor of this form already reads its customer and visitor lists, so that work is
    // done when the function is called, not at registration.
    FormRegistry::add(QStringLiteral("Tfrm_Accounts"), [] { return new Tfrm_Accounts; });
    FormRegistry::add(QStringLiteral("Tfrm_Accounts_Quick_Select"), [] { return new Tfrm_Accounts_Quick_Select; });
    FormRegistry::add(QStringLiteral("Tfrm_Cash_Deposit"), [] { return new Tfrm_Cash_Deposit; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Cash_Total"), [] { return new Tfrm_rp_Cash_Total; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Acc_Total"), [] { return new Tfrm_rp_Acc_Total; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Cash_Detail"), [] { return new Tfrm_rp_Cash_Detail; });
    FormRegistry::add(QStringLiteral("Tfrm_rp_Account_Detail"), [] { return new Tfrm_rp_Account_Detail; });
}
