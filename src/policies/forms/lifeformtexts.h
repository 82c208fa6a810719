// Fixed texts of the life policy form and of the termination dialog, kept exactly as the office
// knows them (they mix Arabic and Persian letters and keep their blanks).
// Generated; do not retype.
#pragma once

#include <QString>

namespace LifeFormTexts {

inline const QString ArchiveHint = QStringLiteral("شماره ردیف مخصوص بایگانی دفتر شما");
inline const QString LblCapital = QStringLiteral("سرمایه در سال اول (سرمایه فوت)");
inline const QString LblInstalment = QStringLiteral("مبلغ قسط اول");
inline const QString LblRate = QStringLiteral("نرخ افزایش سالانه اقساط");
inline const QString CmdVoidActive = QStringLiteral("بازخرید/ابطال/انصراف");
inline const QString CmdVoidCancelled = QStringLiteral("لغو ابطال/ویرایش");
inline const QString CmdVoidSurrendered = QStringLiteral("لغو بازخرید/ویرایش");
inline const QString CmdVoidWithdrawn = QStringLiteral("لغو انصراف/ویرایش");
inline const QString LblReturn = QStringLiteral("مقدار برگشتی");
inline const QString CmdBack = QStringLiteral("بازگشت");
inline const QString DialogTitle = QStringLiteral(" بازخرید / ابطال / انصراف بیمه نامه");
inline const QString LblVoidDate = QStringLiteral("تاريخ بازخرید");
inline const QString LblVoidReason = QStringLiteral("دلیل بازخرید");
inline const QString DatePrefix = QStringLiteral("تاریخ ");
inline const QString ReasonPrefix = QStringLiteral("دلیل ");

} // namespace LifeFormTexts

// The program's own texts for what the office's texts do not name.
namespace LifeFormTexts {

inline const QString LblVoidType = QStringLiteral("نوع خاتمه");
inline const QString LblDuration = QStringLiteral("مدت (سال)");
inline const QString LblLifeCount = QStringLiteral("تعداد اقساط");

} // namespace LifeFormTexts
