// Registers the SMS forms under the names the main window's commands and the lists use.
#pragma once

void registerSmsForms();
