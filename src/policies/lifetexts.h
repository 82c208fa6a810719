// Fixed texts of the life policy rules and of the termination of a policy, kept exactly as the
// office knows them (they mix Arabic and Persian letters and keep their blanks).
// Generated; do not retype.
#pragma once

#include <QString>

namespace LifeTexts {

inline const QString NoInsNo = QStringLiteral("لطفا شماره بیمه نامه را وارد كنيد");
inline const QString BadCapital = QStringLiteral("لطفا مبلغ سرمایه سال اول بیمه نامه را به شکل صحیح وارد نمایید");
inline const QString NegativeCapital = QStringLiteral("مبلغ سرمایه سال اول نمی تواند منفی باشد.");
inline const QString NoInstalment = QStringLiteral("لطفا مبلغ قسط اول را وارد نمایید");
inline const QString NegativeInstalment = QStringLiteral("مبلغ قسط اول نمی تواند منفی باشد.");
inline const QString BadRate = QStringLiteral("لطفا یک مقدار عددی صحیح برای نرخ افزایش سالانه اقساط وارد نمایید");
inline const QString RateAbove100 = QStringLiteral("حداکثر نرخ افزایش سالانه اقساط 100 درصد می باشد لطفا مقدار صحیح دیگری وارد نمایید");
inline const QString RateBelow0 = QStringLiteral("حداقل نرخ افزایش سالانه اقساط صفر درصد می باشد لطفا مقدار صحیح دیگری وارد نمایید");
inline const QString NoCount = QStringLiteral("حداقل یک قسط بابت بیمه نامه باید ثبت شود");
inline const QString TooLarge = QStringLiteral("تولید مبلغ بسیار بزرگ غیر واقعی!");
inline const QString TooLargeHelp = QStringLiteral("لطفا یا مبلغ قسط  سال اول را کم کنید؛ یا نرخ افزایش سالانه اقساط را کاهش دهید و یا از تعداد اقساط کم نمایید.");
inline const QString VoidCancel = QStringLiteral("ابطال");
inline const QString VoidSurrender = QStringLiteral("بازخرید");
inline const QString VoidWithdraw = QStringLiteral("انصراف");
inline const QString BadVoidDateA = QStringLiteral("تاريخ ");
inline const QString BadVoidDateB = QStringLiteral(" اشتباه است مجددا آنرا وارد كنيد");
inline const QString VoidBeforeIssueA = QStringLiteral("تاریخ ");
inline const QString VoidBeforeIssueB = QStringLiteral("بیمه نامه نمی تواند قبل از تاریخ صدور بیمه نامه باشد.");
inline const QString BadReturn = QStringLiteral("لطفا مبلغ برگشتی را به شکل صحیح وارد نمایید");
inline const QString NegativeReturn = QStringLiteral("مبلغ برگشتی نمی تواند منفی باشد.");
inline const QString AskVoidD = QStringLiteral(" ثبت شود؟");
inline const QString UndoPrefix = QStringLiteral("لغو ");
inline const QString AskUndoB = QStringLiteral(" انجام شود؟");

} // namespace LifeTexts

// The program's own texts for what the office's texts do not cover.
namespace LifeTexts {

inline const QString CountNotByYears = QStringLiteral(
    "تعداد اقساط باید دست کم برابر مدت بیمه نامه (به سال) و مضربی از آن باشد؛ با انتخاب دوباره مدت یا نوع قسط بندی، تعداد اقساط از نو محاسبه می شود.");
inline const QString BadVoidType = QStringLiteral("نوع خاتمه بیمه نامه را از فهرست انتخاب نمایید.");

} // namespace LifeTexts
