// The program's one rule for a typed percentage (a line's rates, a marketer's share, a life
// policy's yearly increase, the tax percentages): a plain decimal number from 0 to 100, both
// accepted. The rate box of the form kit and every core that writes a typed percentage check
// through it.
#pragma once

#include "common/entrytypes.h"

#include <QString>

// One percentage box: its object name and its three messages.
struct RateField
{
    QString name;
    QString notNumber, above, below;
};

// A plain decimal number (any digits, "." or the Arabic decimal separator, an optional leading
// minus) from 0 to 100; blanks, letters, "nan" and exponents are not numbers. On success `value`
// holds the number ("-0" read as 0); otherwise the outcome names the field and its message.
EntryOutcome CheckRate(const QString &text, const RateField &field, double *value = nullptr);
