// The rule of a typed percentage.
#include "common/raterule.h"

#include "common/textutil.h"

#include <cmath>

// Turns typed text into a percentage by parsing it and testing the number step by step, leaving
// `value` untouched when a test fails.
EntryOutcome CheckRate(const QString &text, const RateField &field, double *value)
{
    const std::optional<double> v = ParseDecimal(text);
    // NaN fails both comparisons below, so it has to be stopped here.
    if (!v || !std::isfinite(*v))
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, field.notNumber, field.name);
    if (*v > 100.0)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, field.above, field.name);
    if (*v < 0.0)
        return EntryOutcome::fail(EntryOutcome::Status::Invalid, field.below, field.name);
    if (value)
        *value = *v == 0.0 ? 0.0 : *v; // no "-0" stored
    return EntryOutcome::done();
}
