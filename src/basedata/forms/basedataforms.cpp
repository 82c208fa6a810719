// The base-data forms by name.
#include "basedata/forms/basedataforms.h"

#include "basedata/forms/tfrm_visaccounts.h"
#include "basedata/forms/tfrm_visitors.h"
#include "basedata/forms/tfrm_visitors_quickview.h"
#include "common/forms/formregistry.h"

// Ties three form names to factories that build a new form on each call. The names must match a
// caller's spelling, including the small v in Tfrm_visitors_QuickView.
void registerBasedataForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Visitors"), [] { return new Tfrm_Visitors; });
    FormRegistry::add(QStringLiteral("Tfrm_visitors_QuickView"), [] { return new Tfrm_visitors_QuickView; });
    FormRegistry::add(QStringLiteral("Tfrm_VisAccounts"), [] { return new Tfrm_VisAccounts; });
}
