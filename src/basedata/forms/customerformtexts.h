// Texts of the customer windows (register, import, policy lists) that the shared form texts do not
// already hold.
#pragma once

#include <QString>

namespace CustomerFormTexts {

// Register
inline const QString LblLegalType = QStringLiteral("شخصیت");
inline const QString LblSex = QStringLiteral("جنسیت");
// The number follows the word here, while BdFormTexts::ColMobile1 has it in front, so the two
// texts never compare equal.
inline const QString LblMobile1 = QStringLiteral("همراه (1)");
inline const QString LblMobile2 = QStringLiteral("همراه (2)");
inline const QString LblWorkAddress = QStringLiteral("آدرس محل کار");
inline const QString LblWorkTel = QStringLiteral("تلفن محل کار");
inline const QString LblFax = QStringLiteral("فاکس");
inline const QString LblHomeAddress = QStringLiteral("آدرس منزل");
inline const QString LblHomeTel = QStringLiteral("تلفن منزل");
inline const QString LblJob = QStringLiteral("شغل");
inline const QString LblFatherName = QStringLiteral("نام پدر");
inline const QString LblCardNo = QStringLiteral("ش شناسنامه");
inline const QString LblCardSodoor = QStringLiteral("محل صدور شناسنامه");
inline const QString LblMarried = QStringLiteral("تاهل");
inline const QString LblEmail = QStringLiteral("ایمیل");
inline const QString LblNote = QStringLiteral("توضیحات");
inline const QString SearchAll = QStringLiteral("جستجوی سریع");
inline const QString PrintList = QStringLiteral("چاپ لیست");
inline const QString PrintTitle = QStringLiteral("لیست مشتریان");
// Ends in a line break, so a reason appended to it starts on a line of its own.
inline const QString ExportFailed = QStringLiteral("فایل اکسل ساخته نشد.\n");

// Import
inline const QString ImportFileFilter = QStringLiteral("فایل اکسل (*.xls *.xlsx)");
inline const QString ImportRunning = QStringLiteral("انتقال اطلاعات مشتریان - لطفا صبر کنید.");
inline const QString ImportSheetLoading = QStringLiteral("خواندن برگه اکسل - لطفا صبر کنید.");
// Tells the user that the web address is absent from the installation settings; it holds no
// address itself and has no place for one.
inline const QString ImportNoHelpSite = QStringLiteral("نشانی وب سایت در تنظیمات نصب برنامه ثبت نشده است.");
// Needs a column number or letter after its final space: with 3 it reads "ستون 3".
inline const QString ImportSheetColumn = QStringLiteral("ستون ");
// Also a prefix, completed by the title found in the file; if that title is empty, the text ends
// at the colon.
inline const QString ImportSheetTitle = QStringLiteral("عنوان در فایل : ");
// Complete in itself, unlike the two prefixes above, so nothing is to be joined to it.
inline const QString ImportColumnNotRead = QStringLiteral("این ستون خوانده نمی شود");

// Policy list of a customer
inline const QString StatCountPrefix = QStringLiteral("تعداد کل : ");

} // namespace CustomerFormTexts
