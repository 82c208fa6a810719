// The settlement forms by name.
#pragma once

void registerFinanceForms();
