// Texts of the insurer, line and rate forms that the office's register texts do not hold: the
// hints of the list navigator and the captions of the insurer chooser above the rate list.
#pragma once

#include <QString>

namespace InsFormTxt {

inline const QString NavFirst = QStringLiteral("اولین ردیف");
inline const QString NavPrior = QStringLiteral("ردیف قبلی");
inline const QString NavNext = QStringLiteral("ردیف بعدی");
inline const QString NavLast = QStringLiteral("آخرین ردیف");
inline const QString ColonSuffix = QStringLiteral(" :");

} // namespace InsFormTxt
