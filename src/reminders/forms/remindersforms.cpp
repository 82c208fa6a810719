// Registration of the reminders and SMS forms.
#include "reminders/forms/remindersforms.h"

#include "common/forms/formregistry.h"
#include "reminders/forms/tfrm_alarm_check.h"
#include "reminders/forms/tfrm_alarm_payments.h"
#include "reminders/forms/tfrm_alarm_repeat.h"
#include "reminders/forms/tfrm_alarm_tavalod.h"

// Ties seven form names, each spelled like its class, to functions that create a new form without
// a parent. No form is built at this point: a constructor runs when its function is called, so a
// global that it reads, such as LifeInsOnly, counts with the value it has at that moment and not
// at registration.
void registerRemindersForms()
{
    // The instalment lists take their variant from LifeInsOnly as the opener left it.
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Payments"), [] { return new Tfrm_Alarm_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Receives"), [] { return new Tfrm_Alarm_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Repeat"), [] { return new Tfrm_Alarm_Repeat; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Check_Payments"), [] { return new Tfrm_Alarm_Check_Payments; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Check_Receives"), [] { return new Tfrm_Alarm_Check_Receives; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Tavalod"), [] { return new Tfrm_Alarm_Tavalod; });
    FormRegistry::add(QStringLiteral("Tfrm_Alarm_Copon_Lack"), [] { return new Tfrm_Alarm_Copon_Lack; });
}
