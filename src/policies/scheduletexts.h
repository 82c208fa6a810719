// Fixed texts of the schedule editor and the endorsements, kept exactly as the office knows them
// (they mix Arabic and Persian letters and keep their blanks). Generated; do not retype.
#pragma once

#include <QString>

namespace ScheduleTexts {

// Holds the Persian texts of the schedule editor and the endorsements as inline constants, so all
// files that include them share one object for each. Some are whole messages. Others are pieces
// with a blank or a colon at an edge, where a number, a date or another piece joins, so trimming
// one runs the words together.
inline const QString PrepaymentLabel = QStringLiteral("پیش پرداخت");
inline const QString BadDueDate = QStringLiteral("تاریخ سررسید قسط اشتباه است.");
inline const QString DueBeforeIssue = QStringLiteral("تاریخ اقساط نباید قبل از تاریخ صدور بیمه نامه باشد.");
// Ends in a colon and a blank because the date follows it. It names the limit that the message
// above refers to.
inline const QString IssueDateIs = QStringLiteral("تاریخ صدور بیمه نامه : ");
inline const QString PayAmountBelowSurcharge = QStringLiteral("مبلغ قسط می بایست از میزان جریمه بیشتر باشد.");
inline const QString RecAmountBelowDiscount = QStringLiteral("مبلغ قسط می بایست از میزان تخفیف بیشتر باشد.");
// Says that the total premium changes along with the instalment amount. It is a statement only;
// the question whether to go on is the separate AskSure.
inline const QString AskAmountChange = QStringLiteral("در صورت تغییر مبلغ قسط مبلغ کل حق بیمه نیز تغییر می کند.");
inline const QString AskSure = QStringLiteral("آیا برای تغییر آن مطمئن هستید؟");
// The counterpart for the total of the penalties on the payable side. The next text says the same
// of the total of the discounts on the receivable side.
inline const QString AskSurchargeChange = QStringLiteral("در صورت تغییر مبلغ جریمه مبلغ کل جرایم نیز تغییر می کند.");
inline const QString AskDiscountChange = QStringLiteral("در صورت تغییر مبلغ تخفیف مبلغ کل تخفیفها نیز تغییر می کند.");
// The blank at the end here and the one at the start of PayRenumbered and RecRenumbered set off
// the number placed between them: with 5 rows it reads as the word for count, 5, then the sentence
// on renumbering.
inline const QString CountPrefix = QStringLiteral("تعداد ");
inline const QString PayRenumbered = QStringLiteral(" پرداخت مجددا بر اساس تاریخ سررسید مرتب و شماره گذاری شدند.");
inline const QString RecRenumbered = QStringLiteral(" دریافت مجددا بر اساس تاریخ سررسید مرتب و شماره گذاری شدند.");
inline const QString BadNewDueDate = QStringLiteral("تاریخ سررسید اشتباه است.");
inline const QString NothingToEdit = QStringLiteral("هیچ قسطی برای ویرایش وجود ندارد.");
inline const QString NothingToDelete = QStringLiteral("هیچ قسطی برای حذف وجود ندارد.");
// Breaks off after "deleting for", so the instalment has to be named next. AskDeleteOneB is the
// complete question that goes with it.
inline const QString AskDeleteOneA = QStringLiteral("اجرای عملیات حذف برای");
inline const QString AskDeleteOneB = QStringLiteral("برای حذف این مورد از لیست اقساط بیمه نامه مطمئن هستيد؟");
inline const QString DeletedOne = QStringLiteral("حذف قسط با موفقیت انجام شد");
// Mixes two forms of the letter yeh: the first word has the Persian one, the word for "one" the
// Arabic one. They look alike but are different characters, so a search typed with one form misses
// the other.
inline const QString DeleteRefused = QStringLiteral("برای این قسط حداقل يك پرداخت ثبت شده است و از اين رو غير قابل حذف است.");
inline const QString DeleteRefusedHelp = QStringLiteral("اگر بابت حذف آن اصرار دارید ابتدا با رفتن به بخش پرداخت، سند ثبت شده را حذف نمایید.");
// Announces that only instalments without a payment go, which is the set removeAll is declared to
// delete. The receivable text differs in naming receipts.
inline const QString AskDeleteAllPay = QStringLiteral("کل اقساطی که برای آن پرداختی انجام نداده اید حذف خواهد شد.");
inline const QString AskDeleteAllRec = QStringLiteral("کل اقساطی که برای آن دریافتی انجام نداده اید حذف خواهد شد.");
inline const QString AskDeleteAllB = QStringLiteral("برای حذف تمام موارد از لیست اقساط بیمه نامه مطمئن هستيد؟");
inline const QString AllDeleted = QStringLiteral("هشدار : کل اقساط حذف شدند.");
inline const QString NothingToPay = QStringLiteral("هیچ قسطی برای ثبت پرداخت وجود ندارد.");
inline const QString Processing = QStringLiteral("پردازش اطلاعات - لطفا چند لحظه صبر کنيد");
inline const QString InstalmentNoPrefix = QStringLiteral("قسط شماره : ");
// The label for a ScheduleRemainder of kind Over on the payable side; the receivable side has its
// own below, while Remaining serves both. The kind Even has no label here.
inline const QString OverPaid = QStringLiteral("اضافه پرداخت :");
inline const QString OverReceived = QStringLiteral("اضافه دریافت :");
inline const QString Remaining = QStringLiteral("باقیمانده :");
// Starts with a blank, so it can follow other text directly. This and the next text match the
// kinds 1 and 2 of ScheduleHeader; the base revision, kind 0, has none.
inline const QString KindIncrease = QStringLiteral(" الحاقیه افزایش تعهدات");
inline const QString KindDecrease = QStringLiteral(" الحاقیه کاهش تعهدات");
// The doubled blanks are part of the text. An endorsement number has four separate refusals:
// missing, not numeric, zero and, further down, already taken.
inline const QString NoRevNo = QStringLiteral(" لطفا شماره  الحاقیه   را وارد كنيد");
inline const QString RevNoNotNumber = QStringLiteral("شماره الحاقیه را به صورت عددی وارد نمایید.");
inline const QString RevNoZero = QStringLiteral("شماره الحاقیه غیر از صفر باید باشد. لطفا شماره دیگری وارد نمایید.");
inline const QString NoRevPremium = QStringLiteral("لطفا مبلغ حق بیمه الحاقیه را وارد نمایید.");
inline const QString RevPremiumBelowPenalties = QStringLiteral("مبلغ حق بیمه الحاقیه می بایست از میزان جرایم الحاقیه بیشتر باشد.");
inline const QString BadRevIssueDate = QStringLiteral("تاریخ صدور الحاقیه اشتباه است.");
inline const QString BadRevStartDate = QStringLiteral("تاریخ شروع  الحاقیه اشتباه است.");
// Worded as "not after", so an endorsement issued on the day it starts is within the rule.
inline const QString RevIssueAfterStart = QStringLiteral("تاریخ صدور الحاقیه نباید بعد از تاریخ شروع آن باشد.");
inline const QString BadRevEndDate = QStringLiteral("تاریخ پایان  الحاقیه اشتباه است.");
inline const QString RevEndBeforeStart = QStringLiteral("تاریخ شروع الحاقیه نباید قبل از تاریخ پایان آن باشد.");
// Speaks of a premium less than the sum of the instalments, so instalments that add up to exactly
// the premium do not fit this message.
inline const QString RevInstalmentsExceedPremium = QStringLiteral("حق بیمه الحاقیه  از مجموع اقساط کمتر می باشد.");
inline const QString BadRevFirstDue = QStringLiteral("تاریخ شروع اقساط اشتباه است.");
inline const QString RevFirstDueBeforeIssue = QStringLiteral("تاریخ شروع اقساط نباید قبل از تاریخ صدور الحاقیه باشد.");
inline const QString RevPrepaymentBelowPenalties = QStringLiteral("مبلغ پیش پرداخت می بایست از میزان جرایم الحاقیه بیشتر باشد.");
// Concerns the financial values of an endorsement with at least one payment or receipt. The help
// text after it names two ways on: correct the amounts in the instalments section, or delete the
// recorded entries first and then edit.
inline const QString RevFinancialEditRefused = QStringLiteral("به دلیل ویرایش موارد مالی الحاقیه و اینکه برای این الحاقیه حداقل يك پرداخت یا دریافت ثبت شده است؛ از اين رو غير قابل ویرایش است.");
inline const QString RevFinancialEditRefusedHelp = QStringLiteral("می توانید در بخش اقساط موارد مالی را اصلاح نمایید و یا با رفتن به بخش پرداختها و دریافتها موارد ثبت شده را حذف نمایید و سپس ویرایش را انجام دهید.");
inline const QString DuplicateRevNo = QStringLiteral("شماره الحاقیه  تکراری است. لطفا شماره دیگری وارد نمایید.");
// For the case that another user deleted the endorsement while it was being edited here, so there
// is no row left to save to.
inline const QString RevVanished = QStringLiteral("قبل از اینکه شما الحاقیه را ویرایش کنید این الحاقیه توسط کاربر دیگر حذف شده است.");
inline const QString AskDeleteRev = QStringLiteral("مطمئن هستيد مي خواهيد اين الحاقیه  را از ليست الحاقیه ها حذف كنيد؟");
inline const QString RevDeleteRefused = QStringLiteral("برای این الحاقیه  حداقل يك پرداخت یا دریافت ثبت شده است و از اين رو غير قابل حذف است.");
inline const QString RevDeleteRefusedHelp = QStringLiteral("اگر بابت حذف آن اصرار دارید ابتدا با رفتن به بخش پرداختها و دریافتها موارد ثبت شده را حذف نمایید.");

} // namespace ScheduleTexts
