// The forms of the reminders and SMS subsystem, registered by name with the program's form registry.
#pragma once

void registerRemindersForms();
