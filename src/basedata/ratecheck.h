// Percentages typed in the rate and share boxes: how they are read and checked, and how a stored
// percentage is written back into a box.
#pragma once

#include "common/entrytypes.h"
#include "common/textutil.h"

#include <QSqlError>
#include <QString>

// One percentage box: its object name and its three messages.
struct RateField
{
    QString name;
    QString notNumber, above, below;
};

// A plain decimal number from 0 to 100 (both accepted); blanks, letters, "nan" and exponents are
// not numbers. On success `value` holds the number.
EntryOutcome CheckRate(const QString &text, const RateField &field, double *value);

// The outcome of a rate write the database refused.
EntryOutcome RateWriteFailure(const QSqlError &error, const QString &field);
