// The instalment status view: both schedules of one revision read-only, with their totals, counts
// and settled colours, and the payment and receipt commands on the selected instalment.
#pragma once

#include "policies/forms/scheduleformbase.h"

class Tfrm_Aghsat_Condition : public ScheduleFormBase
{
    Q_OBJECT
public:
    explicit Tfrm_Aghsat_Condition(QWidget *parent = nullptr);

protected:
    bool emptyListMessage(ScheduleSide) const override { return true; }
};
