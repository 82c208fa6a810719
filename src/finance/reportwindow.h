// The date window of a report: both boxes normalised, then refused in this order: an invalid
// start, an invalid end, a start after the end (compared as texts; equal dates pass). Every
// report of the program checks its window here.
#pragma once

#include <QString>

// A typed date box as it is checked and written back: digits mapped, each part padded with zeros
// ("1400/1/5" and "1400/1 /5 " -> "1400/01/05", an empty box -> "0000/00/00").
QString NormalizedDateBox(const QString &text);

struct ReportWindow
{
    bool ok = false;
    QString from, to; // normalised, to be written back into the boxes
    QString message;  // the refusal, with the request to check
    bool fromAtFault = false; // the focus goes to the start box (else to the end box)

    static ReportWindow check(const QString &fromText, const QString &toText);
};
