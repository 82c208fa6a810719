// The fixed texts several subsystems share, defined once: the hints of a list's navigator buttons,
// the insurer caption of entry forms, lists and printed reports, the messages of an amount that
// cannot be read, what a failed save or read of the database means, why a typed file name is
// refused, what a failure of a file or a disk means, and the refusal of the program's own data file
// in a file dialog.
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

// the condition a failed save or read names, after its first line ("error recording data:" or
// "data not read from the database:"), where SQLite said no more than that
inline const QString DataFileDamaged =
    QStringLiteral("فایل اطلاعات برنامه آسیب دیده است و بخشی از آن خوانده نمی شود؛ لطفا آن را از آخرین پشتیبان بازیابی نمایید.");
inline const QString TableMissing = QStringLiteral("جدول «\u2068%1\u2069» در فایل اطلاعات برنامه پیدا نشد یا خوانده نمی شود.");
inline const QString ColumnMissing = QStringLiteral("ستون «\u2068%1\u2069» در فایل اطلاعات برنامه پیدا نشد.");
// a save of what is there already
inline const QString DataDuplicate = QStringLiteral("این اطلاعات قبلا ثبت شده است و تکراری است.");
// a delete or change of what other records use
inline const QString DataInUse = QStringLiteral("این اطلاعات در بخش‌های دیگر برنامه به کار رفته است و حذف یا تغییر آن ممکن نیست.");
// the data file busy with another write
inline const QString DatabaseBusy = QStringLiteral("بانک اطلاعاتی در حال استفاده است؛ لطفا دوباره تلاش کنید.");
// a save refused because the window still reads the data as it was before another's change
inline const QString DataChangedElsewhere =
    QStringLiteral("اطلاعات در این فاصله از جای دیگری تغییر کرده است و این پنجره هنوز اطلاعات "
                   "قبلی را می خواند؛ ثبت انجام نشد و اطلاعات بدون تغییر ماند. لطفا پنجره را ببندید، "
                   "دوباره باز کنید و ثبت را تکرار نمایید.");
// the connection to the office's server is lost (a statement that failed for it)
inline const QString ServerConnectionLost =
    QStringLiteral("ارتباط با سرور بانک اطلاعاتی برقرار نیست؛ شبکه و روشن بودن سرور را بررسی نمایید.");
// an office on a server that the program does not open (%1: the server's address or the database's name)
inline const QString ServerUnreachable =
    QStringLiteral("اتصال به سرور بانک اطلاعاتی «\u2068%1\u2069» ممکن نشد؛ روشن بودن سرور، شبکه و درستی نشانی و "
                   "درگاه آن را بررسی نمایید.");
inline const QString ServerLoginRefused =
    QStringLiteral("سرور بانک اطلاعاتی «\u2068%2\u2069» نام کاربر «\u2068%1\u2069» یا کلمه عبور آن را نپذیرفت.");
inline const QString ServerPasswordMissing =
    QStringLiteral("سرور بانک اطلاعاتی «\u2068%1\u2069» کلمه عبور می خواهد و کلمه عبوری برای آن پیدا نشد؛ مدیر "
                   "سیستم آن را در فایل کلمه های عبور کاربر یا فایل تنظیمات بانک اطلاعاتی (خواندنی فقط برای "
                   "صاحب آن) می نویسد.");
inline const QString ServerDatabaseMissing =
    QStringLiteral("بانک اطلاعاتی «\u2068%1\u2069» روی سرور پیدا نشد.");
inline const QString ServerDatabaseEmpty =
    QStringLiteral("بانک اطلاعاتی «\u2068%1\u2069» روی سرور خالی است؛ مدیر سیستم ابتدا اطلاعات دفتر را در آن "
                   "می سازد یا فایل اطلاعات دفتر را به آن منتقل می کند.");
inline const QString ServerDatabaseNotOurs =
    QStringLiteral("بانک اطلاعاتی «\u2068%1\u2069» روی سرور، بانک اطلاعاتی این برنامه نیست؛ چیزی در آن تغییر نکرد.");
inline const QString ServerInRestore =
    QStringLiteral("اطلاعات دفتر در بانک اطلاعاتی «\u2068%1\u2069» در حال بازیابی از پشتیبان است؛ پس از پایان "
                   "بازیابی برنامه را دوباره اجرا نمایید.");
inline const QString ServerUnreadable =
    QStringLiteral("بانک اطلاعاتی «\u2068%1\u2069» روی سرور خوانده نشد.");
// an office on a server made by an older release that this one has no steps to upgrade, or by a
// newer one (%1: the database, %2: its version)
inline const QString ServerOfficeOlder =
    QStringLiteral("اطلاعات دفتر در بانک اطلاعاتی «\u2068%1\u2069» با نگارش قدیمی تری از برنامه ساخته شده است "
                   "(نگارش %2) و این نگارش برنامه راهی برای بروزرسانی آن ندارد؛ چیزی در آن تغییر نکرد.");
inline const QString ServerOfficeNewer =
    QStringLiteral("اطلاعات دفتر در بانک اطلاعاتی «\u2068%1\u2069» با نگارش جدیدتری از برنامه ساخته شده است "
                   "(نگارش %2)؛ لطفا برنامه را بروزرسانی نمایید.");
// any other failure the database reported
inline const QString DatabaseFailed = QStringLiteral("بانک اطلاعاتی خطای پیش بینی نشده ای گزارش کرد.");
// a value the data file's own rules do not take (left empty, out of its range, too large)
inline const QString ValueRefused = QStringLiteral(
    "فایل اطلاعات برنامه مقداری را نپذیرفت، زیرا با قواعد آن سازگار نیست (خالی، نادرست یا بزرگ تر از اندازه مجاز است).");
// a statement the data file cannot answer (it names what the file does not know)
inline const QString StatementUnanswered =
    QStringLiteral("فایل اطلاعات برنامه نتوانست به این درخواست پاسخ دهد؛ درخواست با این فایل اطلاعات همخوان نیست.");

// a name typed in a save dialog that cannot be a file's name: "the name ... cannot be used", the
// reason, then "please type another name"; the reasons follow
inline const QString FileNameRefusedHead = QStringLiteral("نام فایل «\u2068%1\u2069» را نمی توان به کار برد: ");
inline const QString FileNameRefusedTail = QStringLiteral(" لطفا نام دیگری وارد نمایید.");
inline const QString FileNameEmpty = QStringLiteral("نام فایل خالی است.");
// the name stands isolated in its own direction; the characters are listed left to right,
// isolated, so that they never stand reversed
inline const QString FileNameBadCharacters =
    QStringLiteral("نام فایل نمی تواند هیچ یک از این نویسه ها را داشته باشد: \u2066\\ / : * ? \" < > |\u2069");
inline const QString FileNameControlCharacter = QStringLiteral("در نام فایل نویسه ای نامرئی (کنترلی) هست.");
inline const QString FileNameTrailingDot = QStringLiteral("نام فایل نمی تواند به نقطه یا فاصله ختم شود.");
inline const QString FileNameDevice = QStringLiteral("«\u2068%1\u2069» نام یکی از دستگاه های ویندوز است و نام فایل نمی تواند باشد.");

// what a technical failure of a file or a disk means, in one sentence
inline const QString FileDamaged = QStringLiteral("فایل آسیب دیده است.");
inline const QString FileNotDatabase = QStringLiteral("فایل، بانک اطلاعاتی نیست.");
inline const QString FileLocked = QStringLiteral("فایل در دست برنامه دیگری است و اکنون قفل است.");
inline const QString FileUnexpectedError = QStringLiteral("هنگام کار با فایل خطای پیش بینی نشده ای رخ داد.");
inline const QString DiskFull = QStringLiteral("دیسک پر است و جای خالی برای نوشتن ندارد.");
inline const QString FileReadOnly = QStringLiteral("فایل یا پوشه آن فقط خواندنی است.");
inline const QString FileNoPermission = QStringLiteral("اجازه دسترسی به فایل یا پوشه آن داده نشده است.");
inline const QString DiskIoError = QStringLiteral("هنگام خواندن یا نوشتن دیسک خطا رخ داد.");
inline const QString FileNotFound = QStringLiteral("فایل یا پوشه آن پیدا نشد یا باز نشد.");
inline const QString FileEmpty = QStringLiteral("فایل خالی است.");
inline const QString NotOurDataFile = QStringLiteral("این فایل، فایل اطلاعات این برنامه نیست.");

// a file dialog's choice that is the program's own data file or one of its journals
inline const QString DataFileRefused =
    QStringLiteral("فایل انتخاب شده فایل اطلاعات همین برنامه است که اکنون باز است و نمی توان آن را به این کار "
                   "برد؛ لطفا فایل دیگری را انتخاب نمایید.");

} // namespace CommonTexts
