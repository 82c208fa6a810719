// Draws the fourteen visual styles: the plain system look and thirteen colour schemes, applied
// to every open window at once.
#pragma once

#include <QString>

namespace VisualStyles {

// Applies the style of that stored name; a name that is not one of the fourteen falls back to
// the first (the system look). Returns the position applied.
int apply(const QString &styleName);
// The position applied last.
int current();

} // namespace VisualStyles
