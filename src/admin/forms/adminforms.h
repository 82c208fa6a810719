// Registers the administration forms with the form registry, and the insurer logo pictures with
// the main window.
#pragma once

void registerAdminForms();
