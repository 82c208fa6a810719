// Texts of the non-life policy form that its other text header does not hold, kept exactly as the
// office knows them. Copied from the office's own texts; do not retype.
#pragma once

#include <QString>

namespace InsFormTexts {

inline const QString VisitorNotFound = QStringLiteral("بازاریاب پیدا نشد");
inline const QString VisitorCodeNotNumber = QStringLiteral("برای کد بازاریاب یک مقدار عددی وارد نمایید");
inline const QString NoRowPopup = QString(); // a popup item or the list's double-click names no command

} // namespace InsFormTexts
