// The texts of the payment and receipt entries and of the cheque lists, copied as the office knows
// them (they mix Arabic and Persian letters and keep their runs of blanks).
#pragma once

#include <QString>

namespace FinanceTexts {

inline const QString BadFromDate = QStringLiteral("تاریخ َشروع گزارش اشتباه است.");
inline const QString BadToDate = QStringLiteral("تاریخ َانتهای گزارش اشتباه است.");
inline const QString ToBeforeFrom = QStringLiteral("تاریخ َانتهای گزارش نباید از تاریخ کمتر باشد.");

} // namespace FinanceTexts
