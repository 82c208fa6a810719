// The policy report forms: the four renewal lists (one class, four modes), the birthday list, the
// issuance statistics by group and the issuance list (the office's record sheet).
#pragma once

// Registers the policy report forms under their names.
void registerPolicyReportForms();
