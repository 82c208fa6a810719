// The width choice of a report's table: how wide each drawn column is in the room the table has.
#pragma once

#include "platform/output/reportspooler.h"

#include <QList>

namespace ReportLayout {

struct Widths
{
    QList<qreal> w;
    bool wrapsNothing = true; // every text stands on its own lines, as the form wrote it
    bool wordsFit = true;     // no word, number or date had to be broken
};

// The widths of a table's drawn columns in `width`. Each column is as wide as its widest line,
// numbers, dates and codes whole; room left over goes first to titles that would wrap, then to
// every column by its width. When the lines do not fit, text columns are narrowed, never below their longest
// word (their text then wraps between words), those first whose narrowing wraps the fewest rows.
// Only when not even the words fit does every column shrink in proportion.
Widths chooseWidths(const TableData &td, qreal width, Measure &measure);

} // namespace ReportLayout
