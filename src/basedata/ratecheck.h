// Writing typed percentages: a refused write as the rate forms show it. The rule of a typed
// percentage itself is the program's one (common/raterule.h).
#pragma once

#include "common/entrytypes.h"
#include "common/raterule.h"

#include <QSqlError>
#include <QString>

// The outcome of a rate write the database refused.
EntryOutcome RateWriteFailure(const QSqlError &error, const QString &field);
