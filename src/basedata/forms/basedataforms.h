// Registers the base-data forms (customers, marketers, pickers, import, insurers, lines) with the
// form registry, so that the main window's commands and other forms open them by name.
#pragma once

void registerBasedataForms();
