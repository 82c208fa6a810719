// Texts of the insurer, line and rate forms that the office's register texts do not hold.
#pragma once

#include <QString>

namespace InsFormTxt {

inline const QString ColonSuffix = QStringLiteral(" :");

} // namespace InsFormTxt
