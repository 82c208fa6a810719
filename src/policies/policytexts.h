// Fixed texts of the policy screens and rules, kept exactly as the office knows them
// (they mix Arabic and Persian letters and keep their blanks). Generated; do not retype.
#pragma once

#include <QString>

namespace PolicyTexts {

// Holds the Persian wording of the policy screens, partly as whole messages and partly as pieces
// that are joined with a value between them. Pieces share a name and end in A, B, C and so on, in
// the order they are read. Blanks at their edges separate them from their neighbours, so trimming
// one runs words together. Arabic and Persian forms of yeh and kaf are mixed, so a search typed
// with one form misses texts written with the other.
inline const QString Period0 = QStringLiteral(" دستی");
inline const QString Period1 = QStringLiteral(" ماهانه");
inline const QString Period2 = QStringLiteral(" دو ماهه");
inline const QString Period3 = QStringLiteral(" سه ماهه");
inline const QString Period4 = QStringLiteral(" چهار ماهه");
inline const QString Period5 = QStringLiteral(" پنج ماهه");
// From 1 to 6 the digit in the name equals the months between instalments.
inline const QString Period6 = QStringLiteral(" شش ماه");
// Breaks the pattern of the digits: 7 is yearly, not seven months, just as 0 means dates set by
// hand.
inline const QString Period7 = QStringLiteral(" سالانه");
// A to C form one sentence with two gaps in brackets, first the group, then the company: each
// bracket opens at the end of one piece and closes at the start of the next.
inline const QString NoLineA = QStringLiteral("برای گروه بیمه (");
inline const QString NoLineB = QStringLiteral(") در شرکت بیمه گر  (");
inline const QString NoLineC = QStringLiteral(")  هیچ رشته بیمه نامه ای ثبت نشده است.");
// Forms the second sentence with NoLineE, with one gap for the insurance subgroup.
inline const QString NoLineD = QStringLiteral("لطفا با رفتن به منوی / تعاریف پایه / انواع بیمه نامه ها / نسبت به ثبت رشته بیمه نامه مورد نظر خود در زیر گروه بیمه  (");
inline const QString NoLineE = QStringLiteral(")  اقدام نمایید.");
inline const QString NoInsNo = QStringLiteral(" لطفا شماره  بیمه نامه   را وارد كنيد");
inline const QString NoVisitor = QStringLiteral(" لطفا بازاریاب این بیمه نامه را مشخص كنيد");
// Names the F4 key, so it must change together with that shortcut; the customer help below does
// the same with Insert.
inline const QString NoVisitorHelp = QStringLiteral("می توانید از دکمه تعبیه شده روی صفحه استفاده کنید و یا با زدن کلید F4 مستقیم به صفحه انتخاب بازاریاب بروید.");
inline const QString NoCustomer = QStringLiteral(" لطفا مشتری(بیمه گذار) این بیمه نامه را مشخص كنيد.");
inline const QString NoCustomerHelp = QStringLiteral("می توانید از دکمه تعبیه شده روی صفحه استفاده کنید و یا با زدن کلید Ins یا Insert مستقیم به صفحه انتخاب مشتری بروید.");
inline const QString NoPremium = QStringLiteral("لطفا مبلغ حق بیمه را وارد نمایید.");
// The wording asks for a premium greater than the penalties, so equal amounts do not satisfy it.
inline const QString PremiumBelowPenalties = QStringLiteral("مبلغ حق بیمه می بایست از میزان جرایم بیمه نامه بیشتر باشد.");
inline const QString BadIssueDate = QStringLiteral("تاریخ صدور بیمه نامه اشتباه است.");
inline const QString BadStartDate = QStringLiteral("تاریخ شروع  بیمه نامه اشتباه است.");
inline const QString IssueAfterStart = QStringLiteral("تاریخ صدور بیمه نامه نباید بعد از تاریخ شروع آن باشد.");
inline const QString BadEndDate = QStringLiteral("تاریخ پایان  بیمه نامه اشتباه است.");
inline const QString EndBeforeStart = QStringLiteral("تاریخ شروع بیمه نامه نباید قبل از تاریخ پایان آن باشد.");
inline const QString InstalmentsExceedPremium = QStringLiteral("حق بیمه کل از مجموع اقساط کمتر می باشد.");
inline const QString BadFirstDue = QStringLiteral("تاریخ شروع اقساط اشتباه است.");
inline const QString FirstDueBeforeIssue = QStringLiteral("تاریخ شروع اقساط نباید قبل از تاریخ صدور بیمه نامه باشد.");
// Only financial changes meet this refusal; saveEdit still lets the number, customer, subject and
// dates of validity of a settled policy be changed.
inline const QString FinancialEditRefused = QStringLiteral("به دلیل ویرایش موارد مالی بیمه نامه و اینکه برای این بیمه نامه حداقل يك پرداخت یا دریافت ثبت شده است؛ از اين رو غير قابل ویرایش است.");
inline const QString FinancialEditRefusedHelp = QStringLiteral("می توانید در بخش اقساط موارد مالی را اصلاح نمایید و یا با رفتن به بخش پرداختها و دریافتها موارد ثبت شده را حذف نمایید و سپس ویرایش را انجام دهید.");
// Also the answer when the number differs from a stored one only in the form of yeh, so the two
// may look alike on screen.
inline const QString DuplicateInsNo = QStringLiteral("شماره بیمه نامه  تکراری است. لطفا شماره دیگری وارد نمایید.");
// RefuseBaseRevisionEdit gives this when the base revision is no longer found.
inline const QString PolicyVanished = QStringLiteral("قبل از اینکه شما بیمه نامه را ویرایش کنید این بیمه نامه توسط کاربر دیگر حذف شده است.");
inline const QString AskDelete = QStringLiteral("مطمئن هستيد مي خواهيد اين بیمه نامه  را از ليست بیمه نامه ها حذف كنيد؟");
inline const QString DeleteRefused = QStringLiteral("برای این بیمه نامه  حداقل يك پرداخت یا دریافت ثبت شده است و از اين رو غير قابل حذف است.");
inline const QString DeleteRefusedHelp = QStringLiteral("اگر بابت حذف آن اصرار دارید ابتدا با رفتن به بخش پرداختها و دریافتها موارد ثبت شده را حذف نمایید.");
inline const QString VoidDialogCaption = QStringLiteral("ورود تاريخ ابطال");
inline const QString VoidDateLabel = QStringLiteral("تاريخ ابطال :");
inline const QString VoidTitle = QStringLiteral("ابطال بیمه نامه : ");
// The number goes between A and B and the date between B and C.
inline const QString AskVoidA = QStringLiteral(" بیمه نامه : ");
inline const QString AskVoidB = QStringLiteral("  در تاریخ :   ");
inline const QString AskVoidC = QStringLiteral("   ابطال شود؟");
inline const QString RestoreTitle = QStringLiteral("جاری کردن بیمه نامه : ");
// Has no A piece of its own; its leading blanks show that it continues a sentence.
inline const QString AskRestoreB = QStringLiteral("  از حالت ابطال خارج شود؟");
inline const QString BadVoidDate = QStringLiteral(" تاريخ ابطال اشتباه است مجددا آنرا وارد كنيد");
inline const QString VoidBeforeIssue = QStringLiteral("تاریخ ابطال بیمه نامه نمی تواند قبل از تاریخ صدور بیمه نامه باشد.");
inline const QString Days = QStringLiteral("  روز");
// Stands in the number column of the printed schedule, where the other rows carry their instalment
// number.
inline const QString PrintPrepayment = QStringLiteral("پیش");
inline const QString NoRowA = QStringLiteral("برای ");
inline const QString NoRowB = QStringLiteral("اجرای عملیات ");
inline const QString NoRowC = QStringLiteral(" بیمه نامه ای وجود ندارد.");
inline const QString NoRowD = QStringLiteral("ابتدا بیمه نامه را ثبت نمایید.");
inline const QString NoCustomerChosen = QStringLiteral("هنوز مشتری انتخاب نشده است");
inline const QString NoChoiceMark = QStringLiteral("؟");
// The instalment boxes of a policy or an endorsement that cannot be read at all.
inline const QString BadInstalment = QStringLiteral("مبلغ هر قسط اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
// The limits 0 and 999 are part of the text, so a change of the accepted range must be made here
// too.
inline const QString BadCount = QStringLiteral("تعداد اقساط اشتباه است؛ آن را به صورت عددی از 0 تا 999 وارد نمایید.");
inline const QString BadPeriod = QStringLiteral("نوع قسط بندی را از فهرست انتخاب نمایید.");

} // namespace PolicyTexts
