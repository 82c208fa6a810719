// The texts of the policy report forms (renewals, birthdays, issuance), copied as the office knows
// them: they mix Arabic and Persian letters and keep their blanks.
#pragma once

#include <QString>
#include <QStringList>

#include "common/commontexts.h"

namespace PolicyReportTexts {

// Holds the fixed captions of the policy report forms as inline constants, so every source file
// that includes the header shares one object per text. Some are whole labels, while others end in
// a colon and a blank so that a value can follow directly. Blanks and letter forms are part of
// each text and show on screen, so tidying them changes the output.
inline const QString AllInsurers = QStringLiteral(u"همه شرکتهای بیمه گر");
// Taken from the common texts, so a change of wording there reaches this label as well.
inline const QString LblCompany = CommonTexts::Insurer;
inline const QString LblGroup = QStringLiteral(u"گروه بیمه ای");
inline const QString LblLine = QStringLiteral(u"عنوان رشته بیمه نامه");
inline const QString RowRev = QStringLiteral(u"الحاقیه");
inline const QString RowInsNo = QStringLiteral(u"شماره بیمه نامه");
inline const QString RowStart = QStringLiteral(u"تاریخ شروع");
inline const QString RowEnd = QStringLiteral(u"تاریخ پایان");
// This text is spelled with the Arabic yeh, while RptCost uses the Persian one. The two look alike
// but do not compare equal, so neither can stand in for the other in a search or comparison.
inline const QString RowCost = QStringLiteral(u"حق بيمه");
inline const QString Renew = QStringLiteral(u"تمدید");
inline const QString InsurerSub = QStringLiteral(u"شرکت بیمه گر : ");
inline const QString RptGroupLine = QStringLiteral(u"گروه / رشته بیمه");
inline const QString RptRow = QStringLiteral(u"ردیف");
inline const QString RptLine = QStringLiteral(u"رشته بیمه");
// The wording equals RowEnd, but it is a separate constant, so rewording one leaves the other as
// it was.
inline const QString RptEnd = QStringLiteral(u"تاریخ پایان");
inline const QString RptCost = QStringLiteral(u"حق بیمه");
inline const QString RptSubject = QStringLiteral(u"موضوع بیمه");
inline const QString RptCustomer = QStringLiteral(u"مشتری");
inline const QString RptCode = QStringLiteral(u"کد");
inline const QString RptMobile1 = QStringLiteral(u"همراه (1) مشتری");
inline const QString RptVisitor = QStringLiteral(u"بازاریاب");
// Ends in a colon and a blank, ready for a number, unlike ListFooter, which has the same words
// without them.
inline const QString RptCount = QStringLiteral(u"تعداد کل : ");
inline const QString BdTitle = QStringLiteral(u"لیست تولد مشتریان");
inline const QString BdHelpHint = QStringLiteral(u"راهنمای جستجوی سریع اطلاعات");
inline const QString BdSearchLabel = QStringLiteral(u"جستجوی 'تاریخ تولد'");
inline const QString ListFooter = QStringLiteral(u"تعداد کل");
inline const QString ListFooterSum = QStringLiteral(u"کل حق بیمه");
// The leading blank is part of the message.
inline const QString BadStartSodoor = QStringLiteral(u" تاریخ شروع گزارش اشتباه است.");
inline const QString BdJob = QStringLiteral(u"شغل / حوزه فعالیت");
inline const QString BdBirth = QStringLiteral(u"تاریخ تولد");
inline const QString BdMobile1 = QStringLiteral(u"موبایل (1)");
inline const QString BdMobile2 = QStringLiteral(u"موبایل (2)");
inline const QString BdWorkTel = QStringLiteral(u"تلفن محل کار");
inline const QString BdWorkAddress = QStringLiteral(u"آدرس محل کار");
inline const QString BdCredit = QStringLiteral(u"اعتبار حسابی");
// The trailing blank separates this word from whatever is appended to it.
inline const QString PrintCaption = QStringLiteral(u"چاپ ");
inline const QString ReportDate = QStringLiteral(u"تاریخ گزارش : ");
inline const QString TotalPaymentPrefix = QStringLiteral(u"مبلغ کل حق بیمه ها : ");
inline const QString TotalIssuedPrefix = QStringLiteral(u"تعداد کل صادر شده : ");
inline const QString StGroup = QStringLiteral(u"گروه بیمه ای");
inline const QString StCount = QStringLiteral(u"تعداد صادر شده");
inline const QString StValue = QStringLiteral(u"حق بیمه کل");
inline const QString Accounting = QStringLiteral(u"حسابداری");
inline const QString Manager = QStringLiteral(u"مدیر عامل");
inline const QString SignName = QStringLiteral(u" نام و نام خانوادگی :");
inline const QString SignSign = QStringLiteral(u" امضاء :");
inline const QString SignDate = QStringLiteral(u" تاریخ :");
inline const QString RecordSheet = QStringLiteral(u"کارنامه نمایندگی");
// Differs from TotCount only in the blank after the colon, so code that swaps one for the other
// must mind the gap before the number.
inline const QString TotalPoliciesPrefix = QStringLiteral(u"تعداد کل بیمه ها : ");
inline const QString ListGroupLine = QStringLiteral(u"گروه / رشته بیمه ای");
inline const QString ListHolder = QStringLiteral(u"بیمه گذار");
inline const QString TotCount = QStringLiteral(u"تعداد کل بیمه ها :");
inline const QString TotPayment = QStringLiteral(u"مبلغ کل حق بیمه ها :");
inline const QString TotSurcharge = QStringLiteral(u"جرایم و کسورات :");
inline const QString TotDiscount = QStringLiteral(u"تخفیف ها :");
// Twelve names in calendar order, so month m stands at index m - 1. Eleven of them start with a
// blank, while the tenth, at index 9, ends with one instead; trim an entry before comparing it
// with typed text. The spelling also mixes both forms of yeh.
inline const QStringList Months = {QStringLiteral(u" فروردين"), QStringLiteral(u" ارديبهشت"), QStringLiteral(u" خرداد"), QStringLiteral(u" تير"), QStringLiteral(u" مرداد"), QStringLiteral(u" شهريور"), QStringLiteral(u" مهر"), QStringLiteral(u" آبان"), QStringLiteral(u" آذر"), QStringLiteral(u"دی "), QStringLiteral(u" بهمن"), QStringLiteral(u" اسفند")};
inline const QString LblFrom = QStringLiteral(u"از تاریخ");
inline const QString LblTo = QStringLiteral(u"تا تاریخ");
// The renewal lists: by group, by line, by insurer, overall.
inline const QStringList RenewalCaptions = {QStringLiteral(u"لیست تمدیدی ها  -  بر اساس گروه بیمه ای"), QStringLiteral(u"لیست تمدیدی ها  -  بر اساس رشته بیمه ای"), QStringLiteral(u"لیست تمدیدی ها  -  بر اساس شرکت بیمه گر"), QStringLiteral(u"لیست تمدیدی ها")};

} // namespace PolicyReportTexts
