// The texts of the payment and receipt entries and of the cheque lists, copied as the office knows
// them (they mix Arabic and Persian letters and keep their runs of blanks).
#pragma once

#include <QString>

#include "common/commontexts.h"

namespace FinanceTexts {

// Holds the fixed wording of the payment, receipt and cheque screens: titles, labels, column
// headings, messages, and fragments that take a number or name between them. The texts are inline
// constants, so the files that include the header share one object for each text. Leading and
// trailing blanks matter, because a fragment brings its own gap to the value beside it. Some texts
// write yeh and kaf with the Persian code points (U+06CC, U+06A9) and others with the Arabic ones
// (U+064A, U+0643), so two texts that look alike can compare unequal. A few are cut from or copied
// from other texts and must stay below their source.
inline const QString InsurancePolicy = QStringLiteral("بیمه نامه ");
inline const QString PayCaption = QStringLiteral("ثبت اطلاعات پرداختها به شرکتهای بیمه");
inline const QString CustomerLabel = QStringLiteral("بیمه گذار : ");
inline const QString VisitorLabel = QStringLiteral("بازاریاب :");
inline const QString NumberLabel = QStringLiteral("شماره چک / فیش / پیگیری");
inline const QString ReceiptNoLabel = QStringLiteral("شماره رسيد / قبض ");
// Arabic kaf here, Persian kaf in ColBank: the same word for a reader, but a search for one does
// not find the other.
inline const QString BankGroup = QStringLiteral(" مشخصات بانك ");
inline const QString CostLabel = QStringLiteral("مبلغ قسط :");
inline const QString PaidLabel = QStringLiteral("مبلغ پرداخت شده :");
inline const QString RemainLabel = QStringLiteral("مبلغ باقيمانده :");
inline const QString PayNew = QStringLiteral("پرداخت جدید");
inline const QString PayEdit = QStringLiteral("ويرايش پرداخت");
inline const QString PayDelete = QStringLiteral("حذف پرداخت");
inline const QString Accept = QStringLiteral("ذخیره");
// The key is only named here; if the shortcut moves to another key, this hint has to change with
// it.
inline const QString AcceptHint = QStringLiteral("تایید و ذخیره سریع : F12");
inline const QString Cancel = QStringLiteral("صرفنظر");
inline const QString ColDate = QStringLiteral("تاریخ");
inline const QString ColAmount = QStringLiteral("مبلغ");
inline const QString ColKind = QStringLiteral("نوع پرداخت");
inline const QString ColBank = QStringLiteral("بانک");
inline const QString ColBranch = QStringLiteral("شعبه");
inline const QString ColAccount = QStringLiteral("شماره حساب چک");
// Has the ten-character shape of a written date, but month 00 and day 00 exist in no calendar, so
// it cannot be mistaken for a real date. Compared as text it sorts before every date with a year
// above 0000.
inline const QString NoDate = QStringLiteral("0000/00/00");
inline const QString PayBrowseFirst = QStringLiteral("مشاهده اطلاعات پرداختها ");
// NoLine1 to NoLine5 form one message. The brackets open at the end of one piece and close at the
// start of the next, so the order is fixed: NoLine1, group, NoLine2, insurer, NoLine3, then
// NoLine4, group again, NoLine5. Leaving a piece out leaves a bracket unpaired.
inline const QString NoLine1 = QStringLiteral("برای گروه بیمه (");
inline const QString NoLine2 = QStringLiteral(") در شرکت بیمه گر  (");
inline const QString NoLine3 = QStringLiteral(")  هیچ رشته بیمه نامه ای ثبت نشده است.");
inline const QString NoLine4 = QStringLiteral("لطفا با رفتن به منوی / تعاریف پایه / انواع بیمه نامه ها / نسبت به ثبت رشته بیمه نامه مورد نظر خود در زیر گروه بیمه  (");
inline const QString NoLine5 = QStringLiteral(")  اقدام نمایید.");
inline const QString NameSep = QStringLiteral(" , ");
inline const QString PolicyNotFound = QStringLiteral("شماره بيمه نامه مورد نظر شما موجود نيست ");
// Not interchangeable with PrepaymentCell: this one has Arabic yeh and a closing blank, the cell
// text has Persian yeh and no blank. A comparison between the two fails.
inline const QString PayPrepayment = QStringLiteral("پيش پرداخت ");
inline const QString EndorsementNo = QStringLiteral("الحاقيه شماره ");
// The same words stand three times: InsurancePolicy ends with a blank for a value after it, this
// one is bare, and SpacedPolicyWord starts with a blank to follow other text. Swapping them glues
// words together or doubles the gap.
inline const QString PolicyWord = QStringLiteral("بیمه نامه");
inline const QString Instalment = QStringLiteral("قسط ");
// EndorsementNo with a blank in front, for use after other text; both end with a blank, so the
// number can follow directly.
inline const QString SpacedEndorsementNo = QStringLiteral(" الحاقيه شماره ");
inline const QString SpacedPolicyWord = QStringLiteral(" بیمه نامه");
inline const QString PaidInFull = QStringLiteral("كل  مبلغ  پرداخت شده است ");
// Ends in "for", so the thing paid comes next and PolicyNoTitle can bring in the policy number.
// With Instalment and 3 in between, the title reads "payment entry for instalment 3 :: policy
// number ...".
inline const QString PayNewTitle = QStringLiteral("ثبت پرداخت بابت ");
inline const QString PolicyNoTitle = QStringLiteral(" :: بيمه نامه شماره ");
inline const QString PayEditTitle = QStringLiteral("ويرايش پرداخت بابت ");
// Unlike the titles for a new or edited payment, this one already contains the words for the
// policy number, so the number follows directly; adding PolicyNoTitle would say it twice.
inline const QString PayDeleteTitle = QStringLiteral("حذف  پرداخت براي بيمه نامه به شماره ");
inline const QString PayBadDate = QStringLiteral(" تاريخ پرداخت  اشتباه است مجددا آنرا وارد كنيد");
inline const QString PayNoAmount = QStringLiteral("لطفا مبلغ پرداخت را وارد نمایید.");
// Speaks of earlier payments plus the new amount being more than the instalment. With an
// instalment of 1000 and 700 already paid, a new 300 reaches the amount exactly and the wording
// does not fit; 301 exceeds it.
inline const QString PayExceeds = QStringLiteral("مجموع پرداختي هاي قبلي و مبلغ جديد از مبلغ قسط بيشتر است .");
inline const QString PayDeleteQuestion = QStringLiteral("مطمئن هستيد مي خواهيد اين پرداخت را از ليست پرداخت ها حذف كنيد؟");
// Differs from PayBrowseFirst only by a second blank at the end, so the two are unequal as strings
// although they look the same on screen. RecBrowseFirst and RecBrowse differ in the same way.
inline const QString PayBrowse = QStringLiteral("مشاهده اطلاعات پرداختها  ");
inline const QString DiscountLabel = QStringLiteral("تخفیف در این دریافت");
inline const QString ReceivedLabel = QStringLiteral("مبلغ دریافت شده :");
inline const QString DiscountsLabel = QStringLiteral("تخفیفها :");
inline const QString DiscountsHint = QStringLiteral("جمع تخفیفهای این دریافت");
inline const QString ClearingLabel = QStringLiteral("تسویه شده :");
inline const QString RecCaption = QStringLiteral("ثبت اطلاعات دریافتها از مشتری");
inline const QString RecKindLabel = QStringLiteral("نحوه دریافت");
inline const QString RecAmountLabel = QStringLiteral(" مبلغ دریافتی");
// Names two dates, the cheque's and the receipt's, since the one field serves both.
inline const QString RecDateHint = QStringLiteral("تاریخ چک / تاریخ دریافت");
inline const QString RecNew = QStringLiteral("دریافت جدید");
inline const QString RecEdit = QStringLiteral("ويرايش");
inline const QString RecDelete = QStringLiteral("حذف");
inline const QString RecEditHint = QStringLiteral("ويرايش دریافت");
inline const QString RecDeleteHint = QStringLiteral("حذف دریافت");
inline const QString RecPrepayment = QStringLiteral("پيش دریافت ");
inline const QString ReceivedInFull = QStringLiteral("كل  مبلغ دریافت شده است ");
inline const QString RecNewTitle = QStringLiteral("ثبت دریافت بابت ");
inline const QString RecEditTitle = QStringLiteral("ويرايش دریافت بابت ");
inline const QString RecDeleteTitle = QStringLiteral("حذف  دریافت براي بيمه نامه به شماره ");
inline const QString RecBadDate = QStringLiteral(" تاريخ دریافت  اشتباه است مجددا آنرا وارد كنيد");
// Asks for a received amount or a discount, so a receipt made up of a discount alone is within the
// wording; PayNoAmount knows only the amount.
inline const QString RecNoAmount = QStringLiteral("لطفا مقداری را برای دریافت یا تخفیفی اعمال شده وارد نمایید.");
// Counts discounts as well, unlike PayExceeds. For an instalment of 1000 with 700 received before,
// 200 new and 150 discount, the sum is 1050 and the message fits, though the money alone is 900.
inline const QString RecExceeds = QStringLiteral("مجموع دریافتي هاي قبلي و مبلغ جديد و تخفیفهای اعمال شده از مبلغ قسط بيشتر است .");
inline const QString RecDeleteQuestion = QStringLiteral("مطمئن هستيد مي خواهيد اين دریافت را از ليست دریافت ها حذف كنيد؟");
inline const QString RecBrowseFirst = QStringLiteral("مشاهده اطلاعات دریافتها ");
inline const QString RecBrowse = QStringLiteral("مشاهده اطلاعات دریافتها  ");
inline const QString ChequesPaid = QStringLiteral("لیست چکهای پرداختی");
inline const QString ChequesReceived = QStringLiteral("لیست چکهای دریافتی");
inline const QString Today = QStringLiteral("امروز");
inline const QString ChequeState = QStringLiteral("وضعیت چک");
inline const QString AllCheques = QStringLiteral("همه چکها");
inline const QString Passed = QStringLiteral("پاس شده");
inline const QString NotPassed = QStringLiteral("پاس نشده");
inline const QString RunReport = QStringLiteral("تهیه گزارش");
inline const QString Print = QStringLiteral("چاپ");
// NavigatorWord is cut from this text as the part between its first and second blank. Keep exactly
// one blank on each side of the word and none inside the brackets before it, or the cut returns an
// empty or wrong piece.
inline const QString NavigatorOf = QStringLiteral("[RecordIndex] از [RecordCount]");
inline const QString ChequeDate = QStringLiteral("تاریخ چک");
inline const QString ChequeNo = QStringLiteral("شماره چک");
inline const QString ChequeSum = QStringLiteral("مبلغ کل تعهد");
inline const QString ChequePassDate = QStringLiteral("تاریخ پاس شدن چک");
inline const QString SortHint = QStringLiteral("با كليك روي عنوان هر ستون ليست بر اساس آن مرتب مي شود، و مي توانيد بر اساس آن ستون جستجوی سریع انجام دهید");
// The radio texts are worded differently from Passed and NotPassed, so a state must not be
// recognised by comparing one set with the other.
inline const QString PassedRadio = QStringLiteral("پاس شد");
inline const QString OnDate = QStringLiteral("در تاریخ");
inline const QString NotPassedRadio = QStringLiteral("پاس نشده است");
inline const QString PaymentDocs = QStringLiteral("اسناد پرداختی بابت این چک");
inline const QString ReceiptDocs = QStringLiteral("اسناد دریافتی بابت این چک");
inline const QString PrepaymentCell = QStringLiteral("پیش پرداخت");
inline const QString LineSep = QStringLiteral(" / ");
inline const QString DocKind = QStringLiteral("نوع سند");
inline const QString DocLine = QStringLiteral("رشته بیمه");
inline const QString DocInsNo = QStringLiteral("شماره بیمه نامه");
inline const QString DocRevShort = QStringLiteral("ش الحاقیه");
inline const QString DocGhestNo = QStringLiteral("شماره قسط");
inline const QString DocDue = QStringLiteral("سررسید");
inline const QString DocCost = QStringLiteral("مبلغ قسط");
inline const QString DocSubject = QStringLiteral("موضوع بیمه");
inline const QString DocSubjectNo = QStringLiteral("شماره موضوع بیمه");
inline const QString DocCustFamily = QStringLiteral("نام خانوادگی مشتری");
inline const QString DocCustName = QStringLiteral("نام مشتری");
inline const QString DocCustMobile1 = QStringLiteral("همراه (1) مشتری");
inline const QString DocCustMobile2 = QStringLiteral("همراه (2) مشتری");
inline const QString DocCustWorkTel = QStringLiteral("تلفن محل کار مشتری");
inline const QString DocCustHomeTel = QStringLiteral("تلفن منزل مشتری");
inline const QString DocVisFamily = QStringLiteral("نام خانوادگی بازاریاب");
inline const QString DocVisName = QStringLiteral("نام بازاریاب");
inline const QString DocVisMobile1 = QStringLiteral("همراه (1) بازاریاب");
inline const QString DocVisMobile2 = QStringLiteral("همراه (2) بازاریاب");
inline const QString TotalAll = QStringLiteral("تعداد کل چکها :");
inline const QString TotalPassed = QStringLiteral("تعداد پاس شده ها :");
inline const QString TotalNotPassed = QStringLiteral("تعداد پاس نشده ها :");
// The count goes between the two pieces: a tab with 3 documents ends in " : ( 3 )".
inline const QString TabCountOpen = QStringLiteral(" : ( ");
inline const QString TabCountClose = QStringLiteral(" )");
// in place of the count of a document tab whose documents could not be read
inline const QString TabCountUnread = QStringLiteral(u"خوانده نشد");
// The Lbl texts end in a colon and a blank, ready for the value; the column headings of the same
// fields, such as ChequeNo, have neither.
inline const QString LblChequeNo = QStringLiteral("شماره چک : ");
inline const QString LblChequeDate = QStringLiteral("تاریخ چک : ");
inline const QString LblBank = QStringLiteral("بانک : ");
inline const QString LblBranch = QStringLiteral("شعبه : ");
inline const QString LblChequeSum = QStringLiteral("مبلغ کل تعهد : ");
inline const QString BadPassDate = QStringLiteral("تاریخ پاس شدن چک اشتباه است.");
// Start and end of a window fit on one line: the five blanks opening WindowTo separate it from the
// date that follows WindowFrom.
inline const QString WindowFrom = QStringLiteral("از : ");
inline const QString WindowTo = QStringLiteral("     تا : ");
inline const QString RowNo = QStringLiteral("ردیف");
inline const QString DocRevLong = QStringLiteral("شماره الحاقیه");

// The navigation texts are taken from CommonTexts, so a change of wording there shows here too.
inline const QString NavFirst = CommonTexts::NavFirst;
inline const QString NavPrior = CommonTexts::NavPrior;
inline const QString NavNext = CommonTexts::NavNext;
inline const QString NavLast = CommonTexts::NavLast;
// The opening square bracket is also the place where CountCaption is cut, so it must stay directly
// after the caption.
inline const QString CountSummary = QStringLiteral("تعداد کل : [COUNT(MasterData1)]");
// The word between position and count of the navigator, and the count line of a printed list.
inline const QString NavigatorWord = NavigatorOf.section(u' ', 1, 1);
// Takes everything before the first square bracket, including the colon and the blank after it, so
// a number can be appended directly. Without a bracket in the source the whole text would come
// back.
inline const QString CountCaption = CountSummary.section(u'[', 0, 0);

// Our own texts, where the office had none.
inline const QString InsurerLabel = CommonTexts::Insurer;
inline const QString PayAmountLabel = QStringLiteral("مبلغ پرداختی");
inline const QString PayKindLabel = QStringLiteral("نحوه پرداخت");
inline const QString NoteLabel = QStringLiteral("توضیحات");
inline const QString AccountLabel = QStringLiteral("شماره حساب");
inline const QString DueDateLabel = QStringLiteral("سررسید قسط");
inline const QString WindowCaptionSep = QStringLiteral(" - ");
// Tells the user that another user has deleted the entry in the meantime; ReceiptVanished says the
// same of a receipt.
inline const QString PaymentVanished = QStringLiteral("این پرداخت در این فاصله توسط کاربر دیگری حذف شده است.");
inline const QString ReceiptVanished = QStringLiteral("این دریافت در این فاصله توسط کاربر دیگری حذف شده است.");


} // namespace FinanceTexts
