// The texts of the commission statements, totals and charts, copied as the office knows them (they
// mix Arabic and Persian letters and keep their runs of blanks).
#pragma once

#include <QString>

namespace CommissionTexts {

// Labels of the life methods.
inline QString MethodOne() { return QStringLiteral("روش اول"); }
inline QString MethodTwo() { return QStringLiteral("روش دوم"); }
inline QString MethodThree() { return QStringLiteral("روش سوم"); }

// Failures of a run (the program's own words: a failure is reported, never shown as an empty list).
inline QString ReadFailed() { return QStringLiteral("خواندن پرداخت‌ها برای محاسبه کارمزد ممکن نشد."); }
inline QString TaxReadFailed()
{
    return QStringLiteral("خواندن نرخ مالیات ارزش افزوده و مالیات تکلیفی از تنظیمات برنامه ممکن نشد.");
}
inline QString TotalOutOfRange() { return QStringLiteral("جمع مبالغ از اندازه قابل نگهداری بزرگتر است."); }
// A payment whose amounts cannot be computed: its policy number and payment date.
inline QString AmountOutOfRange(const QString &insNo, const QString &paymentDate)
{
    return QStringLiteral("کارمزد پرداخت بیمه نامه %1 به تاریخ %2 قابل محاسبه نیست: مبلغ یا نرخ‌های آن از "
                          "اندازه قابل نگهداری بیرون است. مبالغ و نرخ‌های این بیمه نامه را بررسی کنید.")
        .arg(insNo, paymentDate);
}

} // namespace CommissionTexts
