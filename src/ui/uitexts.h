// The fixed texts of the form kit: the captions of the data-entry pattern's buttons, the hints of
// the entry list's navigator, and the messages of the date, amount and rate boxes.
#pragma once

#include "common/commontexts.h"

#include <QString>

namespace UiTexts {

inline const QString BtnNew = QStringLiteral("جديد");
inline const QString BtnEdit = QStringLiteral("ويرايش");
inline const QString BtnDelete = QStringLiteral("حذف");
inline const QString BtnAccept = QStringLiteral("قبول");
inline const QString BtnCancel = QStringLiteral("صرفنظر");
inline const QString AcceptHint = QStringLiteral("تایید و ذخیره سریع : F12");

// The boxes
inline const QString TodayHint = QStringLiteral("امروز");
inline const QString WrongDate = QStringLiteral("تاریخ وارد شده اشتباه است.");
using CommonTexts::WrongAmount;
using CommonTexts::WrongSignedAmount;
inline const QString WrongRate = QStringLiteral("درصد وارد شده اشتباه است؛ آن را به صورت یک عدد وارد نمایید.");

// The report header
inline const QString ReportDate = QStringLiteral("تاریخ گزارش : ");
inline const QString WindowFrom = QStringLiteral("از : ");
inline const QString WindowTo = QStringLiteral("     تا : ");

} // namespace UiTexts
