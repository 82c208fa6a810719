// A refused rate write.
#include "basedata/ratecheck.h"

#include "common/database.h"

// Turns the database error of a rate write into an outcome for the given field, keeping a
// duplicate apart from every other failure.
EntryOutcome RateWriteFailure(const QSqlError &error, const QString &field)
{
    const EntryOutcome::Status s = classifyError(error) == DbErrorKind::Duplicate
                                       ? EntryOutcome::Status::Duplicate
                                       : EntryOutcome::Status::Failed;
    return EntryOutcome::fail(s, dbErrorMessage(error), field);
}
