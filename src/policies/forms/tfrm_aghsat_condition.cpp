// The status view: the shared schedule sides without their editing commands.
#include "policies/forms/tfrm_aghsat_condition.h"

#include "policies/forms/scheduleformtexts.h"

Tfrm_Aghsat_Condition::Tfrm_Aghsat_Condition(QWidget *parent)
    : ScheduleFormBase(QStringLiteral("Tfrm_Aghsat_Condition"), ScheduleFormTexts::ConditionWindowCaption, parent)
{
    move(10, 20);
    resize(924, 641);
}
