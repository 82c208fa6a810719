// Reading, checking and writing back typed percentages.
#include "basedata/ratecheck.h"

#include "common/database.h"
#include "common/textutil.h"

#include <cmath>

EntryOutcome CheckRate(const QString &text, const RateField &field, double *value)
{
    const std::optional<double> v = ParseDecimal(text);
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

EntryOutcome RateWriteFailure(const QSqlError &error, const QString &field)
{
    const EntryOutcome::Status s = classifyError(error) == DbErrorKind::Duplicate
                                       ? EntryOutcome::Status::Duplicate
                                       : EntryOutcome::Status::Failed;
    return EntryOutcome::fail(s, dbErrorMessage(error), field);
}

QString RateText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Ten decimals hide the binary noise of sums such as 0.1 + 0.2 and products such as 0.7 * 10.
    QString t = QString::number(value, 'f', 10);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}
