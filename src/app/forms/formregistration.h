// Registers every form of the program with the form registry (the one place that knows them all).
#pragma once

void registerAllForms();
