// Fixed texts of the list, report and Excel layers and of the print preview, exactly as the program
// shows them.
#pragma once

#include <QString>

#include "common/commontexts.h"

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
// the wait box of a sort by a column title that takes a while
inline const QString SortWait = QStringLiteral(u"مرتب سازي اطلاعات - لطفا چند لحظه صبر کنيد");
// the same wait, in the wording (Persian yeh and kaf) of the SMS sending lists, the customers with
// their policies and the marketers' bank accounts
inline const QString SortWaitPersianYeh = QStringLiteral(u"مرتب سازی اطلاعات - لطفا چند لحظه صبر کنید");
// a sort the database refused; the list keeps its rows and their order
inline const QString SortFailed = QStringLiteral(u"مرتب سازی فهرست بر اساس این ستون انجام نشد؛ فهرست با همان ردیف ها و به همان ترتیب قبلی نمایش داده می شود.");
// asked before an export of a report list
inline const QString ExportQuestion = QStringLiteral(u"مطابق با تعداد مشتریان و بیمه نامه های ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");
// after a successful export
inline const QString ExportDone = QStringLiteral(u"عملیات خروجی به فایل اکسل با موفقیت انجام شد");
// title of the export save dialog
inline const QString ExportDialogTitle = QStringLiteral(u"ذخیره فهرست در فایل اکسل");
// the kind of file of the export save dialog
inline const QString ExcelFilter = QStringLiteral(u"فایل اکسل (*.xlsx)");
// a workbook that cannot be read
inline const QString ExcelOpenError = QStringLiteral(u"خطا در باز کردن فایل اکسل. مطمئن شوید که فایل صحیح را انتخاب کرده اید");
// a file of another kind chosen for an import
// The suffixes between left-to-right marks, so that ".xls" never reads "xls." on the screen.
inline const QString ExcelKindsRead = QStringLiteral(u"این فایل، فایل اکسل نیست. برنامه فایل های اکسل با پسوند \u200E.xls\u200E و \u200E.xlsx\u200E را می خواند؛ فایل های دیگر (مانند \u200E.ods\u200E یا \u200E.csv\u200E) را در برنامه صفحه گسترده خود با قالب \u200E.xlsx\u200E ذخیره کنید و همان را انتخاب کنید.");
// a workbook that needs a password
inline const QString ExcelProtected = QStringLiteral(u"فایل با رمز عبور محافظت شده است.");

// hint of the navigator button to the first row
inline const QString NavFirst = CommonTexts::NavFirst;
// hint of the button a page up
inline const QString NavPriorPage = CommonTexts::NavPriorPage;
// hint of the button one row up
inline const QString NavPrior = CommonTexts::NavPrior;
// hint of the button one row down
inline const QString NavNext = CommonTexts::NavNext;
// hint of the button a page down
inline const QString NavNextPage = CommonTexts::NavNextPage;
// hint of the button to the last row
inline const QString NavLast = CommonTexts::NavLast;
// hint of the button that runs the list again
inline const QString NavRefresh = QStringLiteral(u"نوسازی");
// between the current row number and the row count of a list ("12 از 340")
inline const QString RecordOf = QStringLiteral(u" از ");
// the find button of a list
inline const QString FindButton = QStringLiteral(u"جستجو");
// shown in an empty find box
inline const QString FindPlaceholder = QStringLiteral(u"جستجوی سریع");

// the wait box while a report is read and laid out for the preview
inline const QString PreparingPrint = QStringLiteral(u"آماده سازی گزارش برای چاپ - لطفا صبر کنید");
// the wait box while pages go to the printer or into a file
inline const QString Printing = QStringLiteral(u"چاپ گزارش - لطفا صبر کنید");
// the print command where no printer is set up on the computer: nothing is printed, and the way to
// a file is the preview's own PDF save
inline const QString NoPrinter = QStringLiteral(u"هیچ چاپگری روی این رایانه تعریف نشده است و گزارش چاپ نشد. برای ساختن فایل PDF گزارش از دکمه «ذخیره PDF» همین پنجره استفاده کنید.");
// the printer chosen did not take the report
inline const QString PrinterNotReady = QStringLiteral(u"چاپگر آماده چاپ نیست.");
// a report whose rows could not be read; the reason follows on the next line
inline const QString PrintReadFailed = QStringLiteral(u"اطلاعات گزارش خوانده نشد و چیزی چاپ نشد.");

// the print preview
// title of the print preview of a report without a title of its own
inline const QString PreviewTitle = QStringLiteral("پیش نمایش چاپ");
// the preview's commands: print
inline const QString PreviewPrint = QStringLiteral("چاپ");
// the page setup
inline const QString PreviewPageSetup = QStringLiteral("تنظیم صفحه");
// saving the report as a PDF file (the command and its save dialog's title)
inline const QString PreviewSavePdf = QStringLiteral("ذخیره PDF");
// saving its pages as JPEG pictures (the command and its save dialog's title)
inline const QString PreviewSaveJpeg = QStringLiteral("ذخیره تصویر JPEG");
// larger
inline const QString PreviewZoomIn = QStringLiteral("بزرگ نمایی");
// smaller
inline const QString PreviewZoomOut = QStringLiteral("کوچک نمایی");
// the whole page in the window
inline const QString PreviewFitPage = QStringLiteral("تمام صفحه");
// the page's width in the window
inline const QString PreviewFitWidth = QStringLiteral("عرض صفحه");
// to the first page
inline const QString PreviewFirstPage = QStringLiteral("صفحه اول");
// a page back
inline const QString PreviewPriorPage = QStringLiteral("صفحه قبل");
// a page on
inline const QString PreviewNextPage = QStringLiteral("صفحه بعد");
// to the last page
inline const QString PreviewLastPage = QStringLiteral("صفحه آخر");
// closing the preview
inline const QString PreviewClose = QStringLiteral("بستن");
// the page shown and the number of pages
inline const QString PreviewPageOf = QStringLiteral("صفحه %1 از %2");
// a PDF file not made; the reason follows on the next line
inline const QString PdfFailed = QStringLiteral("فایل PDF ساخته نشد.");
// pictures not made; the reason follows on the next line
inline const QString JpegFailed = QStringLiteral("تصاویر گزارش ساخته نشد.");
// the kind of file of the PDF save dialog
inline const QString PdfFilter = QStringLiteral("فایل PDF (*.pdf)");
// after a PDF file is saved
inline const QString PdfSaved = QStringLiteral("فایل PDF ذخیره شد.");
// the kind of file of the JPEG save dialog
inline const QString JpegFilter = QStringLiteral("تصویر JPEG (*.jpg)");
// after the pictures are saved
inline const QString JpegSaved = QStringLiteral("تصاویر گزارش ذخیره شد.");

} // namespace PlatformTexts
