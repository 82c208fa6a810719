// Registration of the reminders and SMS forms.
#include "reminders/forms/remindersforms.h"

#include "common/forms/formregistry.h"
#include "reminders/forms/tfrm_setting_installation.h"

void registerRemindersForms()
{
    FormRegistry::add(QStringLiteral("Tfrm_Setting_Installation"), [] { return new Tfrm_Setting_Installation; });
}
