// The texts of the commission forms, copied as the office knows them (they mix Arabic and Persian
// letters and keep their runs of blanks).
#pragma once

#include <QString>

#include "common/commontexts.h"

namespace CommissionFormTexts {

// Holds the fixed wording of the commission forms as shared constants: heads, labels, print lines,
// signature lines, chart texts and messages. Being inline, each is one object for the whole
// program, however many files include it. Texts meant to stand before a value carry their own
// colon and closing blank, so the caller joins the value directly, as the chart does with
// PrInsurer and the company name. Blanks and letter forms are part of the text, and a comparison
// with a differently typed copy fails.
inline const QString AllInsurers = QStringLiteral(u"همه شرکتهای بیمه گر");
// Taken from the common texts, as ColCompanyName is, so a change of CommonTexts::Insurer changes
// both. CommonTexts::Insurer has to be initialised before this line, which is why its header is
// included above.
inline const QString InsurerLabel = CommonTexts::Insurer;
// Written with the Arabic kaf, while CodeHead and PrCode use the Persian one. The words look alike
// on screen but are different strings.
inline const QString ColArchiveNo = QStringLiteral(u"كد بایگانی");
inline const QString ColInsNo = QStringLiteral(u"شماره بیمه نامه");
inline const QString ColRev = QStringLiteral(u"الحاقیه");
inline const QString ColCustName = QStringLiteral(u"بیمه گذار");
inline const QString ColGhestNo = QStringLiteral(u"شماره قسط");
inline const QString ColGhestDate = QStringLiteral(u"سررسید");
inline const QString ColGhestCost = QStringLiteral(u"مبلغ قسط");
inline const QString ColGhestSurcharge = QStringLiteral(u"جریمه قسط");
inline const QString ColPaymentDate = QStringLiteral(u"تاریخ پرداخت");
inline const QString ColMethodType = QStringLiteral(u"نوع محاسبه");
inline const QString ColVisitRate = QStringLiteral(u"%نمایندگی");
// Differs from ColAgencyVisitRate by the last letter alone, so the two are easily mixed up when
// editing.
inline const QString ColVisitorRate = QStringLiteral(u"%بازاریاب");
inline const QString ColAgencyVisitRate = QStringLiteral(u"%بازاریابی");
inline const QString ColIssuanceRate = QStringLiteral(u"%صدور");
// The blank before the percent sign belongs to the text; the other rate heads begin with the sign
// itself.
inline const QString ColLifePortion = QStringLiteral(u" %سهم سالانه");
// Also the caption of the chart's radio button that draws totalPay, so a new wording here shows in
// the chart as well.
inline const QString ColPayment = QStringLiteral(u"مبلغ پرداخت شده");
inline const QString ColSurcharge = QStringLiteral(u"سهم از جریمه");
inline const QString ColMaliatAfzoode = QStringLiteral(u"مالیات ارزش افزوده");
inline const QString ColValueForCommission = QStringLiteral(u"مبلغ بعد از کسر مالیات ارزش افزوده و جرایم");
// Also the caption of the chart's radio button that draws pureCommission.
inline const QString ColCommission = QStringLiteral(u"کارمزد");
inline const QString ColMaliatTaklifi = QStringLiteral(u"مالیات تکلیفی");
inline const QString ColPureCommission = QStringLiteral(u"کارمزد خالص");
inline const QString ColSubjectName = QStringLiteral(u"موضوع بیمه نامه");
inline const QString ColSubjectNo = QStringLiteral(u"شماره تماس محل بیمه شده");
inline const QString ColSubjectAddress = QStringLiteral(u"آدرس محل بیمه شده");
inline const QString ColCompanyName = CommonTexts::Insurer;
inline const QString ColSubGroup = QStringLiteral(u"رشته بیمه");
inline const QString ColElhaghiType = QStringLiteral(u"نوع سند");
inline const QString ColLine = QStringLiteral(u"ردیف");
inline const QString ColGroup = QStringLiteral(u"گروه بیمه");
// The Box texts end at the colon with no blank after it, while the Pr texts for the same figures
// end with a blank. One cannot replace the other where a value is appended.
inline const QString BoxCount = QStringLiteral(u"تعداد پرداختها :");
inline const QString BoxPayments = QStringLiteral(u"مبلغ کل واریزی ها :");
inline const QString BoxCommission = QStringLiteral(u"کارمزد :");
inline const QString BoxMaliatAfzoode = QStringLiteral(u"مالیات ارزش افزورده:");
inline const QString BoxMaliatTaklifi = QStringLiteral(u"مالیات تکلیفی :");
inline const QString BoxPure = QStringLiteral(u"کارمزد قابل پرداخت :");
// The chart joins this to the insurer's name in one box; without the closing blank the name would
// touch the colon.
inline const QString PrInsurer = QStringLiteral(u"شرکت بیمه گر : ");
inline const QString PrVisitor = QStringLiteral(u"بازاریاب : ");
inline const QString PrCode = QStringLiteral(u" - کد : ");
inline const QString PrPayments = QStringLiteral(u"مبلغ کل واریزی ها : ");
inline const QString PrCommission = QStringLiteral(u"کارمزد : ");
inline const QString PrWithholding = QStringLiteral(u"مبلغ کل مالیات تکلیفی : ");
inline const QString PrValueAdded = QStringLiteral(u"مبلغ کل مالیات ارزش افزوده : ");
inline const QString PrPure = QStringLiteral(u"کارمزد قابل پرداخت : ");
// The percent sign comes before the figure: the text ends with the sign and a blank, and the rate
// is to follow. The next text is built the same way.
inline const QString PrWithholdingRate = QStringLiteral(u"نرخ مالیات تکلیفی :  % ");
inline const QString PrValueAddedRate = QStringLiteral(u"نرخ مالیات ارزش افزوده :  % ");
inline const QString PrCount = QStringLiteral(u"تعداد پرداختها : ");
inline const QString SignAccounting = QStringLiteral(u"حسابداری");
inline const QString SignVisitor = QStringLiteral(u"بازاریاب");
inline const QString SignManager = QStringLiteral(u"مدیر عامل");
inline const QString SignName = QStringLiteral(u" نام و نام خانوادگی :");
inline const QString SignSignature = QStringLiteral(u" امضاء :");
inline const QString SignDate = QStringLiteral(u" تاریخ :");
inline const QString ExportButton = QStringLiteral(u"خروجی به اکسل");
inline const QString PrintShort = QStringLiteral(u"چاپ");
inline const QString PrintStatement = QStringLiteral(u"چاپ کارنامه");
inline const QString ChartButton = QStringLiteral(u"نمودار");
inline const QString GridCaption = QStringLiteral(u"جدول کارمزد");
inline const QString StatementTitle = QStringLiteral(u"کارنامه بازاریاب");
inline const QString AgencyStatementTitle = QStringLiteral(u"کارنامه نمایندگی");
inline const QString VisitorChartCaption = QStringLiteral(u"نمودار کارکرد بازاریاب");
inline const QString AgencyChartCaption = QStringLiteral(u"نمودار کارکرد نمایندگی");
// First of three parts of the marketer's chart heading: this text, the marketer's name, then
// ByPayment or ByCommission. Those two begin with a blank and a dash, so the name needs no
// separator of its own.
inline const QString VisitorChartTablo = QStringLiteral(u"نمودار کارکرد بازاریاب : ");
inline const QString ByPayment = QStringLiteral(u" - براساس مبلغ پرداختی");
inline const QString ByCommission = QStringLiteral(u" - براساس کارمزد");
// The agency's heading has no name in the middle, so it is one complete text. The two blanks after
// the colon are what the joined form would leave around an empty name.
inline const QString AgencyTabloPayment = QStringLiteral(u"نمودار کارکرد نمایندگی :  - براساس مبلغ پرداختی");
inline const QString AgencyTabloCommission = QStringLiteral(u"نمودار کارکرد نمایندگی :  - براساس کارمزد");
// Used for both the upright and the lying bars; the two buttons differ by their icon.
inline const QString BarChart = QStringLiteral(u"نمودار میله ای");
inline const QString PieChart = QStringLiteral(u"نمودار دایره ای");
inline const QString RotateRight = QStringLiteral(u"چرخش به راست نمودار دایره ای");
inline const QString RotateLeft = QStringLiteral(u"چرخش به چپ نمودار دایره ای");
inline const QString ZoomIn = QStringLiteral(u"بزرگنمایی ");
inline const QString ZoomOut = QStringLiteral(u"کوچک نمایی");
inline const QString Invert = QStringLiteral(u"برعکس کردن نمودار");
inline const QString Reset = QStringLiteral(u"حالت اولیه");
inline const QString ValueBox = QStringLiteral(u" رسم نمودار بر اساس ");
inline const QString ChartTotalPay = QStringLiteral(u"مبلغ کل پرداخت شده :");
// The same wording as BoxPure, kept as a separate constant, so changing one leaves the other as it
// was.
inline const QString ChartPure = QStringLiteral(u"کارمزد قابل پرداخت :");
inline const QString LifeLabel = QStringLiteral(u"بیمه های زندگی");
inline const QString ListTitle = QStringLiteral(u"لیست کارمزد");
// Equals ListTitle, a dash between blanks, and SubTitlePrefix, but is written out in full. A
// change of wording has to be made in all three. The closing blank is for the name that follows.
inline const QString ListCaptionPrefix = QStringLiteral(u"لیست کارمزد - بیمه نامه های ");
inline const QString SubTitlePrefix = QStringLiteral(u"بیمه نامه های ");
inline const QString Prepay = QStringLiteral(u"پیش");
inline const QString CodeHead = QStringLiteral(u"کد");
inline const QString PrintHeadCust = QStringLiteral(u"مشتری");
inline const QString PrintHeadInsNo = QStringLiteral(u"شماره بیمه نامه(الحاقیه )");
inline const QString PrintHeadAmount = QStringLiteral(u"مبلغ");
inline const QString NeedVisitor = QStringLiteral(u" لطفا بازاریاب را مشخص كنيد");
inline const QString VisitorSelectLabel = QStringLiteral(u"انتخاب بازریاب");
// Written with the Arabic yeh in the middle, unlike PrVisitor and SignVisitor, so a search for the
// Persian spelling does not find it.
inline const QString VisitorNameCaption = QStringLiteral(u" بازارياب :");
inline const QString StartInvalidTotals = QStringLiteral(u" تاریخ شروع گزارش اشتباه است.");
inline const QString Vehicle = QStringLiteral(u"وسیله نقلیه مورد بیمه");
inline const QString Plate = QStringLiteral(u"شماره پلاک");
inline const QString Destination = QStringLiteral(u"مقصد سفر");
inline const QString ColVisitRateNonLife = QStringLiteral(u"نرخ کارمزد نمایندگی");
inline const QString ColVisitorRateNonLife = QStringLiteral(u"نرخ کارمزد بازاریاب");
inline const QString Visa = QStringLiteral(u"نوع ویزا");

} // namespace CommissionFormTexts
