// The date window of a report: both boxes normalised, then refused in this order: an invalid
// start, an invalid end, a start after the end (compared as texts; equal dates pass). Every
// report of the program checks its window here.
#pragma once

#include <QString>

#include "common/jalali.h" // DateBoxText: the one reader of a typed date

struct ReportWindow
{
    bool ok = false;
    QString from, to; // normalised, to be written back into the boxes
    QString message;  // the refusal, with the request to check
    bool fromAtFault = false; // the focus goes to the start box (else to the end box)

    static ReportWindow check(const QString &fromText, const QString &toText);
};
