// Texts of the yearly-share, marketer-share and policy-list forms that the core's texts do not hold.
#pragma once

#include <QString>

namespace RatesFormTexts {

// The insurer policy list's title when its opener gives none.
inline const QString CompanyListDefaultTitle = QStringLiteral("ليست بيمه نامه های شرکت بیمه گر");
// Between the family name and the name of a customer or a marketer on the printout.
inline const QString NameSeparator = QStringLiteral(" , ");

} // namespace RatesFormTexts
