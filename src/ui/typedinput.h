// What the date, amount and rate boxes share: the typed text kept in ASCII digits on every way it
// arrives, and the look of a number box (left to right whatever the form's direction).
#pragma once

class QLineEdit;

namespace TypedInput {

// Keeps the box's text free of Persian and Arabic-Indic digits (and, for a decimal box, of the
// Arabic decimal separator): keys, input methods, paste, drop and setText alike. The cursor stays
// where it was.
void keepAsciiDigits(QLineEdit *box, bool decimal = false);

} // namespace TypedInput
