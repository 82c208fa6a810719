// Fixed texts of the reminder dashboard and the charts. They are the program's own wording, blanks
// included: change them only together with the screens that show them.
#pragma once

#include <QString>

namespace DashboardTexts {

// Header of the category panel.
inline const QString AlarmsHeader = QStringLiteral("هشدارها");
inline const QString CaptionPayments = QStringLiteral("هشدار پرداختی ها جهت پیگیری");
inline const QString CaptionReceives = QStringLiteral("هشدار دریافتی ها جهت پیگیری");
// The trailing blank is part of it.
inline const QString CaptionLifePayments = QStringLiteral("هشدار پرداختی های عمر ");
inline const QString CaptionLifeReceives = QStringLiteral("هشدار دریافتی های عمر");
inline const QString CaptionRenewals = QStringLiteral("هشدار تمدیدی ها جهت پیگیری");
inline const QString CaptionChequePayments = QStringLiteral("هشدار چکهای پرداختی");
inline const QString CaptionChequeReceives = QStringLiteral("هشدار چکهای دریافتی");
inline const QString CaptionBirthdays = QStringLiteral("هشدار تولد مشتریان");
inline const QString CaptionCouponLack = QStringLiteral("هشدار کمبود کوپن ثالث");
inline const QString WaitProcessing = QStringLiteral("پردازش اطلاعات - لطفا چند لحظه صبر کنيد");
// Header after a recount without items.
inline const QString HeaderNone = QStringLiteral("هشدارها      تعداد :  < 0 >");
// Header once the blink finds nothing.
inline const QString HeaderZero = QStringLiteral("هشدارها      تعداد :    0");
inline const QString HeaderBlinkA = QStringLiteral("هشدارها      تعداد :    -->  ");
inline const QString HeaderBlinkATail = QStringLiteral("  <--");
inline const QString HeaderBlinkB = QStringLiteral("هشدارها      تعداد :     --> ");
inline const QString HeaderBlinkBTail = QStringLiteral(" <--");
inline const QString ChartTopVisitors = QStringLiteral("Top #10    نمایندگان فروش");
inline const QString ChartTopCustomers = QStringLiteral("Top #10              مشتریان");
inline const QString ChartGoalMarket = QStringLiteral("بازار هدف");
inline const QString ChartYearly = QStringLiteral("نمودار فروش امسال");
inline const QString RankHintHead = QStringLiteral("رتبه ");
inline const QString RankHintSold = QStringLiteral(" با فروش تعداد ");
inline const QString RankHintPolicies = QStringLiteral(" بیمه نامه");
inline const QString RankHintBought = QStringLiteral(" با خرید تعداد ");
inline const QString YearlyTotal = QStringLiteral("تعداد فروش کل امسال : ");
inline const QString RenewalTabHead = QStringLiteral("تمدیدی ها از :(");
inline const QString RenewalTabMiddle = QStringLiteral(") تا:(");
inline const QString RenewalTabTail = QStringLiteral(")");

} // namespace DashboardTexts
