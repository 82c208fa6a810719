// The commission forms by name.
#pragma once

// Registers the commission statements, totals and charts under their form names. The policy
// reports register theirs here too, one line each.
void registerCommissionsForms();
