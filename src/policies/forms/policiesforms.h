// Registers the policy forms (non-life and life policies, schedules, endorsements, terminations)
// with the form registry, so that the main window's commands and other forms open them by name.
#pragma once

void registerPoliciesForms();
