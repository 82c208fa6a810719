// Small counting queries and the life premium routines.
#pragma once

#include "common/money.h"
#include "common/sqlfilter.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The number of rows of `table` matching the filter, plus 1; nullopt when the table is not one of
// the database's own tables or the statement fails.
std::optional<int> NextIdByCount(const QString &table, const SqlFilter &filter = {},
                                 QSqlDatabase db = QSqlDatabase());
// The number of matching rows, or -1 when none; nullopt on a bad table or a failed statement.
std::optional<int> CountWhere(const QString &table, const SqlFilter &filter,
                              QSqlDatabase db = QSqlDatabase());

// Instalments of a life policy: years x 12, 6, 4, 3, 2, 1 for period kinds 0 to 5; 0 otherwise.
int InstalmentCount(int years, int kind);

// The total premium of `count` instalments over `years`, growing by `rate` per cent after each
// policy year. A non-positive result means no meaningful total exists (first amount not positive,
// overflow, or a count below the years).
Currency LifePremiumTotal(int years, int count, double rate, Currency amount);
// The premium of the first year: (count / years) instalments; non-positive when meaningless.
Currency FirstYearPremium(int years, int count, Currency amount);
