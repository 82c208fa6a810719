// The texts of the report forms: the frame's own and the titles its members share across the
// financial, reminder, commission and policy lists, copied as the office knows them: they mix Arabic and Persian letters and keep their runs of blanks.
#pragma once

#include <QString>

#include "common/commontexts.h"

namespace ReportTexts {

inline const QString Processing = QStringLiteral(u"پردازش اطلاعات - لطفا صبر کنید.");
inline const QString RunReport = QStringLiteral(u"تهیه گزارش");
inline const QString Today = QStringLiteral(u"امروز");
inline const QString PrintList = QStringLiteral(u"چاپ لیست");
inline const QString ExportExcel = QStringLiteral(u"خروجی به اکسل");
inline const QString SendSms = QStringLiteral(u"ارسال پیام");
inline const QString WindowFrom = QStringLiteral(u"از : ");
// The leading blanks belong to the text: set after the start date on the same line, as in "از : ",
// the start, this caption, the end, they hold the two dates apart.
inline const QString WindowTo = QStringLiteral(u"     تا : ");
// the refusals of a report's date window
inline const QString BadFromDate = QStringLiteral("تاریخ َشروع گزارش اشتباه است.");
// ReportWindow::check appends two carriage returns and the request to check, so the text is a
// finished sentence without a line break of its own.
inline const QString BadToDate = QStringLiteral("تاریخ َانتهای گزارش اشتباه است.");
// Shown for a start after the end once both dates are valid by themselves; a window of one day,
// with equal dates, does not get it.
inline const QString ToBeforeFrom = QStringLiteral("تاریخ َانتهای گزارش نباید از تاریخ کمتر باشد.");
inline const QString TotalCount = QStringLiteral(u"تعداد کل :");
// A finished text with its blank and sign. FormatPercentValue gives the number alone, "0" for
// zero, and PercentOf gives no number at all for a zero whole.
inline const QString PercentNone = QStringLiteral(u"0 %");
// The first words use the Arabic kaf and yeh, the last ones the Persian yeh, so a comparison with
// a text typed in one alphabet throughout does not match.
inline const QString TitleClickHint = QStringLiteral(u"با كليك روي عنوان هر ستون ليست بر اساس آن مرتب مي شود، و مي توانيد بر اساس آن ستون جستجوی سریع انجام دهید");
inline const QString Prepayment = QStringLiteral(u"پیش پرداخت");
inline const QString Prereceipt = QStringLiteral(u"پیش دریافت");
inline const QString Pay = QStringLiteral(u"پرداخت");
inline const QString Receive = QStringLiteral(u"دریافت");
inline const QString ExpectPay = QStringLiteral(u"انتظار پرداخت :");
inline const QString ExpectRec = QStringLiteral(u"انتظار دریافت :");
inline const QString Paid = QStringLiteral(u"پرداخت شده :");
inline const QString Received = QStringLiteral(u"دریافت شده :");
// The box caption with its colon; RptRemain is the same word without it, and the column heading
// ColRemain uses a different word.
inline const QString Remain = QStringLiteral(u"مانده :");
inline const QString ColKind = QStringLiteral(u"نوع سند");
inline const QString ColCustFamily = QStringLiteral(u"نام خانوادگی مشتری");
inline const QString ColCustName = QStringLiteral(u"نام مشتری");
inline const QString ColInsNo = QStringLiteral(u"شماره بیمه نامه");
inline const QString ColLine = QStringLiteral(u"رشته بیمه");
inline const QString ColRev = QStringLiteral(u"شماره الحاقیه");
inline const QString ColGhestNo = QStringLiteral(u"شماره قسط");
inline const QString ColDue = QStringLiteral(u"سررسید");
inline const QString ColCost = QStringLiteral(u"مبلغ قسط");
inline const QString ColPayment = QStringLiteral(u"پرداختی");
inline const QString ColPaymentDate = QStringLiteral(u"تاریخ پرداخت");
inline const QString ColSubject = QStringLiteral(u"موضوع بیمه");
inline const QString ColSubjectNo = QStringLiteral(u"شماره موضوع بیمه");
inline const QString ColCustMobile1 = QStringLiteral(u"همراه (1) مشتری");
inline const QString ColCustMobile2 = QStringLiteral(u"همراه (2) مشتری");
inline const QString ColCustWorkTel = QStringLiteral(u"تلفن محل کار مشتری");
inline const QString ColCustHomeTel = QStringLiteral(u"تلفن منزل مشتری");
inline const QString ColVisFamily = QStringLiteral(u"نام خانوادگی بازاریاب");
inline const QString ColVisName = QStringLiteral(u"نام بازاریاب");
inline const QString ColVisMobile1 = QStringLiteral(u"همراه (1) بازاریاب");
inline const QString ColVisMobile2 = QStringLiteral(u"همراه (2) بازاریاب");
inline const QString ColPayNote = QStringLiteral(u"توضیحات");
// Differs from ColPayNote in a single letter, the Arabic yeh instead of the Persian one. The two
// look alike on screen but are unequal as strings, so a column looked up by one is not found by
// the other.
inline const QString ColRecNote = QStringLiteral(u"توضيحات");
// One heading for the policy number with its endorsement in parentheses, where ColInsNo and ColRev
// are two separate columns.
inline const QString RptInsNo = QStringLiteral(u"شماره بیمه نامه( الحاقیه )");
inline const QString RptPaid = QStringLiteral(u"مبلغ پرداختی");
inline const QString RptCustomer = QStringLiteral(u"مشتری");
// The leading blank keeps the word apart from whatever it is appended to.
inline const QString RptCode = QStringLiteral(u" کد");
inline const QString RptVisitor = QStringLiteral(u"بازاریاب");
// Three name separators exist and are not interchangeable: this one has a blank on both sides,
// NameComma is the Persian comma with a blank after it, CustomerNameSep the Latin comma with a
// blank. A text joined with one cannot be split by another.
inline const QString NameSep = QStringLiteral(u" , ");
// The four navigation texts are taken from CommonTexts, so a change there shows up here as well.
inline const QString NavFirst = CommonTexts::NavFirst;
inline const QString NavPrior = CommonTexts::NavPrior;
inline const QString NavNext = CommonTexts::NavNext;
inline const QString NavLast = CommonTexts::NavLast;
// The name carries no extension; the code that builds the path has to add it.
inline const QString ExportFileName = QStringLiteral(u"لیست");
// The text only warns that the export may take long, depending on the number of customers and
// policies; it contains no question in words.
inline const QString ExportQuestion = QStringLiteral(u"مطابق با تعداد مشتریان و بیمه نامه های ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");
inline const QString ExportDone = QStringLiteral(u"عملیات خروجی به فایل اکسل با موفقیت انجام شد");
inline const QString NameComma = QStringLiteral(u"، ");
inline const QString ColCompany = CommonTexts::Insurer;
inline const QString ColGroup = QStringLiteral(u"گروه بیمه");
inline const QString ColCustomer = QStringLiteral(u"مشتری");
inline const QString ColSumPaid = QStringLiteral(u"جمع پرداختی");
// Here and in ColRemainPercent the sign follows the word, while ColReceivePercent and its
// neighbours put it first. In a right-to-left heading the order decides on which side the sign
// appears.
inline const QString ColPaidPercent = QStringLiteral(u"پرداخت %");
inline const QString ColRemain = QStringLiteral(u"باقیمانده");
inline const QString ColRemainPercent = QStringLiteral(u"مانده %");
// The heading says national code of the customer, which is narrower than the constant's name.
inline const QString ColCustCode = QStringLiteral(u"کد ملی مشتری");
inline const QString DuesCost = QStringLiteral(u"مبلغ :");
inline const QString LifeDuesTitle = QStringLiteral(u"لیست اقساط عمر دریافت نشده");
inline const QString QuickView = QStringLiteral(u"یک نگاه سریع به وضعیت اقساط");
inline const QString CustomerPolicies = QStringLiteral(u"لیست بیمه نامه های مشتری");
inline const QString RptRemain = QStringLiteral(u"مانده");
// the SMS button of a list that has not run (or whose last run was refused)
inline const QString SmsNeedsRun = QStringLiteral(u"ابتدا گزارش را تهیه کنید؛ پیام به افراد همان گزارش فرستاده می شود.");
inline const QString NeedVisitor = QStringLiteral(u" لطفا بازاریاب برای تهیه گزارش را مشخص كنيد");
// Names the F4 key, as VisitorPickHint does; a change of the shortcut has to change both texts.
inline const QString NeedVisitorHint = QStringLiteral(u"می توانید از دکمه تعبیه شده روی صفحه استفاده کنید و یا با زدن کلید F4 مستقیم به صفحه انتخاب بازاریاب بروید.");
inline const QString NeedCustomer = QStringLiteral(u" لطفا (بیمه گذار (مشتری) را انتخاب كنيد.");
// Names the Ins key, as CustomerPickHint does, so these two texts change together as well.
inline const QString NeedCustomerHint = QStringLiteral(u"می توانید از دکمه تعبیه شده روی صفحه استفاده کنید و یا با زدن کلید Ins یا Insert مستقیم به صفحه انتخاب مشتری بروید.");
inline const QString VisitorPickHint = QStringLiteral(u"(F4) انتخاب سریع بازاریاب");
inline const QString CustomerPickHint = QStringLiteral(u"(Ins) انتخاب سریع مشتری");
inline const QString PickCaption = QStringLiteral(u"...");
inline const QString CustomerNameSep = QStringLiteral(u", ");
inline const QString ColRevShort = QStringLiteral(u"الحاقیه");
inline const QString ColSumReceived = QStringLiteral(u"جمع دریافتی ها");
inline const QString ColReceivePercent = QStringLiteral(u"% دریافت");
inline const QString ColDiscount = QStringLiteral(u"تخفیف");
inline const QString ColDiscountPercent = QStringLiteral(u"% تخفیف");
inline const QString ColTasviye = QStringLiteral(u"تسویه");
inline const QString ColTasviyePercent = QStringLiteral(u"% تسویه");
inline const QString ColRemainPercentRec = QStringLiteral(u"% باقیمانده");
// One heading for group and line of insurance together, where ColGroup and ColLine are separate.
inline const QString PdInsName = QStringLiteral(u"گروه / رشته بیمه");
inline const QString PdRev = QStringLiteral(u"ش الحاقیه");
inline const QString PdCountAghsat = QStringLiteral(u"تعداد قسط");
inline const QString PdSumCost = QStringLiteral(u"جمع مبلغ اقساط");
inline const QString PdCountPayments = QStringLiteral(u"تعداد پرداخت");
inline const QString PdSumPayments = QStringLiteral(u"جمع پرداختی ها");
inline const QString PdPaidPercent = QStringLiteral(u"درصد پرداختی");
inline const QString PdRemainPercent = QStringLiteral(u"درصد باقیمانده");
inline const QString ColIssueDate = QStringLiteral(u"تاریخ صدور");
inline const QString ColStartDate = QStringLiteral(u"تاریخ شروع");
inline const QString ColEndDate = QStringLiteral(u"تاریخ پایان");
// The same count as PdCountAghsat but with the plural noun, so the two headings are different
// strings.
inline const QString PdCountAghsatRec = QStringLiteral(u"تعداد اقساط");
inline const QString PdCountReceives = QStringLiteral(u"تعداد دریافت");
inline const QString RptSumCost = QStringLiteral(u"جمع مبلغ");
inline const QString RptSettledSum = QStringLiteral(u"جمع تسویه شده");
inline const QString QuickViewShort = QStringLiteral(u"نگاه سریع");
inline const QString QuickViewHint = QStringLiteral(u"یک نگاه سریع به وضعیت اقساط بیمه نامه");

} // namespace ReportTexts
