// The fixed texts several subsystems share, defined once: the captions of a list's navigator
// buttons, the insurer caption of entry forms, lists and printed reports, and the message of an
// amount that cannot be read.
#pragma once

#include <QString>

namespace CommonTexts {

// hint of the navigator button to the first row
inline const QString NavFirst = QStringLiteral(u"اول جدول");
// hint of the button a page up
inline const QString NavPriorPage = QStringLiteral(u"صفحه قبلی");
// hint of the button one row up
inline const QString NavPrior = QStringLiteral(u"قبلی");
// hint of the button one row down
inline const QString NavNext = QStringLiteral(u"بعدی");
// hint of the button a page down
inline const QString NavNextPage = QStringLiteral(u"صفحه بعدی");
// hint of the button to the last row
inline const QString NavLast = QStringLiteral(u"آخر جدول");

// the insurer, as a caption and as a column title
inline const QString Insurer = QStringLiteral("شرکت بیمه گر");

// an amount that is no whole number of rials: where only positive amounts go, and where a minus may
inline const QString WrongAmount =
    QStringLiteral("مبلغ وارد شده اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
inline const QString WrongSignedAmount =
    QStringLiteral("مبلغ وارد شده اشتباه است؛ آن را به صورت یک عدد بدون اعشار وارد نمایید.");

} // namespace CommonTexts
