// The settled flag of instalments, kept by the rule Settlement::IsSettled (stated beside the
// schedule sides, where the schedule writers use it too) for the schedule editor and the payment
// and receipt entries. Amounts are taken as stored: the sign of the revision kind plays no part,
// so an instalment of a decreasing endorsement is settled by positive amounts like any other.
#pragma once

#include "policies/scheduleside.h"

#include <QList>
#include <QSqlError>
#include <optional>

namespace Settlement {

// What has been settled against one instalment: the payments, or the receipts plus their
// discounts. 0 when nothing was recorded; nothing, with the failure in `error`, when it cannot be
// read.
std::optional<qint64> SettledAmount(ScheduleSide side, int idGhest, QSqlError *error = nullptr);

// Rewrites the settled flag (pay_Condition or rec_Condition) of one instalment from its stored
// amount and its settlements. False, with the error, when the database refuses or the instalment
// is gone.
bool RefreshCondition(ScheduleSide side, int idGhest, QSqlError *error = nullptr);

// The same for every instalment of one side of a revision (one statement).
bool RefreshConditions(ScheduleSide side, int idRev, QSqlError *error = nullptr);

} // namespace Settlement
