// The texts of the marketer register, the marketer picker and the bank-account form that the shared
// base-data text headers do not hold yet: the grid titles of the address and telephone columns, and
// the printed marketer list.
#pragma once

#include <QString>

namespace VisFormTexts {

// over Visitor_Work_Address
inline const QString VColWorkAddress = QStringLiteral("آدرس منزل");
// over Visitor_Work_Tel
inline const QString VColWorkTel = QStringLiteral("تلفن منزل");
// over Visitor_Home_Address
inline const QString VColHomeAddress = QStringLiteral("آدرس (2)");
// over Visitor_Home_Tel
inline const QString VColHomeTel = QStringLiteral("تلفن(2)");
// the printed list of marketers and its count line
inline const QString PrintTitle = QStringLiteral("لیست بازاریابان");
inline const QString PrintCount = QStringLiteral("تعداد کل بازاریابان : ");

} // namespace VisFormTexts
