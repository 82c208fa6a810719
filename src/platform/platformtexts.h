// Fixed texts of the list, report and Excel layers, exactly as the program shows them.
#pragma once

#include <QString>

namespace PlatformTexts {

// title of the row-number column of a printed list
inline const QString LineNumberCaption = QStringLiteral(u"ردیف");
// before the number of rows under a printed list
inline const QString TotalCountPrefix = QStringLiteral(u"تعداد کل : ");
// in front of the title of the column a list is sorted by, ascending
inline const QString SortUpMark = QStringLiteral(u"▲ ");
// the same, descending
inline const QString SortDownMark = QStringLiteral(u"▼ ");
// the search label: this, then the sort column's title in quotes
inline const QString SearchLabelPrefix = QStringLiteral(u"جستجوي ");
// shown while a list is sorted
inline const QString SortingWait = QStringLiteral(u"مرتب سازي اطلاعات - لطفا چند لحظه صبر کنيد");
// asked before an export of a report list
inline const QString ExportQuestion = QStringLiteral(u"مطابق با تعداد مشتریان و بیمه نامه های ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");
// asked before an export of a customer list
inline const QString ExportQuestionCustomers = QStringLiteral(u"مطابق با تعداد مشتریان ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");
// after a successful export
inline const QString ExportDone = QStringLiteral(u"عملیات خروجی به فایل اکسل با موفقیت انجام شد");
// title of the export save dialog
inline const QString ExportDialogTitle = QStringLiteral(u"ذخیره فهرست در فایل اکسل");
// the kind of file of the export save dialog
inline const QString ExcelFilter = QStringLiteral(u"فایل اکسل (*.xlsx)");
// a workbook that cannot be read
inline const QString ExcelOpenError = QStringLiteral(u"خطا در باز کردن فایل اکسل. مطمئن شوید که فایل صحیح را انتخاب کرده اید");
// an empty list
inline const QString NoDataText = QStringLiteral(u"اطلاعاتی برای نمایش وجود ندارد");

} // namespace PlatformTexts
