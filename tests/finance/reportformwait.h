// Runs a report form as its button does and waits until the count and the totals, which follow
// from the worker thread, are shown.
#pragma once

#include "reportframe/forms/reportform.h"
#include "platform/sqllistmodel.h"

#include <QTest>

inline bool waitForTotals(ReportForm &f)
{
    return QTest::qWaitFor([&f] { return f.totalsDone() && f.list()->knownRows() >= 0; }, 20000);
}

inline bool runAndWait(ReportForm &f)
{
    return f.runReport() && waitForTotals(f);
}
