// The texts of the office day journal, copied as the office knows them.
#pragma once

#include <QString>

#include "common/commontexts.h"

namespace OfficeDayTexts {

// Holds the Persian wording of the office day journal as constants: its caption, column headings,
// footer and tab labels, messages and the headings of its print. Nothing is computed here. Being
// inline, each constant is one object shared by every source file that includes the header.
// Several names carry the same words, so a changed wording has to be followed through its twins by
// hand.
inline const QString Caption = QStringLiteral(u"دفتر روزانه");
inline const QString ColMobile1 = QStringLiteral(u"شماره همراه 1");
inline const QString ColSubjectName = QStringLiteral(u"موضوع بیمه نامه");
inline const QString ColSubjectNo = QStringLiteral(u"سایر مشخصات بیمه نامه");
inline const QString ColMeliCode = QStringLiteral(u"کد ملی مشتری");
// Reads "deductions", as DetSurcharge does; the two are separate constants, so editing one leaves
// the other unchanged.
inline const QString ColSurcharge = QStringLiteral(u"کسورات");
inline const QString ColPayCount = QStringLiteral(u"تعداد اقساط پرداخت");
inline const QString ColRecCost = QStringLiteral(u"حق بیمه(دریافتی از مشتری)");
inline const QString ColRecDue = QStringLiteral(u"سررسید اولین دریافت");
inline const QString ColRecCount = QStringLiteral(u"تعداد اقساط دریافت");
inline const QString ColWorkAddress = QStringLiteral(u"آدرس محل کار");
inline const QString ColWorkTel = QStringLiteral(u"تلفن محل کار");
inline const QString ColArchiveNo = QStringLiteral(u"شماره بایگانی");
inline const QString ColVisitorCode = QStringLiteral(u"کد بازاریاب");
inline const QString ColPremium = QStringLiteral(u"حق بیمه");
inline const QString FooterCount = QStringLiteral(u"تعداد کل");
inline const QString FooterPremium = QStringLiteral(u"کل حق بیمه");
// "Payments (obligations to the insurer)"; RecTab is the opposite side, what the customer owes the
// agency.
inline const QString PayTab = QStringLiteral(u"پرداخت ها (تعهدات به شرکت بیمه گر)");
inline const QString RecTab = QStringLiteral(u"دریافتها (تعهدات مشتری به نمایندگی)");
inline const QString DetAmount = QStringLiteral(u"مبلغ");
inline const QString DetSurcharge = QStringLiteral(u"کسورات");
inline const QString DetPaid = QStringLiteral(u"پرداخت شده");
inline const QString DetRemain = QStringLiteral(u"باقیمانده");
inline const QString DetRemainPercent = QStringLiteral(u"درصد مانده");
inline const QString DetYear = QStringLiteral(u"سال");
inline const QString DetDiscount = QStringLiteral(u"تخفیف");
inline const QString DetReceived = QStringLiteral(u"دریافت شده");
inline const QString AllInsurers = QStringLiteral(u"همه شرکتهای بیمه گر");
// Takes its wording from the common texts, so a change there shows here too.
inline const QString InsurerLabel = CommonTexts::Insurer;
inline const QString NoInstalment = QStringLiteral(u"هیچ قسطی برای ثبت پرداخت وجود ندارد.");
inline const QString Reloading = QStringLiteral(u"پردازش اطلاعات - لطفا چند لحظه صبر کنيد");
// Ends in a colon and a blank, so that a name can be appended directly.
inline const QString SubTitleInsurer = QStringLiteral(u"شرکت بیمه گر : ");
inline const QString PrintEndDate = QStringLiteral(u"تاریخ پایان");
inline const QString PrintPremium = QStringLiteral(u"حق بیمه");
inline const QString PrintSubject = QStringLiteral(u"موضوع بیمه");
inline const QString PrintMeliCode = QStringLiteral(u"کد ملی");
inline const QString PrintInstalment = QStringLiteral(u"قسط");
inline const QString PrintCost = QStringLiteral(u"مبلغ قسط");
inline const QString PrintPaid = QStringLiteral(u"پرداختی");
inline const QString PrintRemain = QStringLiteral(u"مانده");
inline const QString PrintReceived = QStringLiteral(u"دریافتی");
// The words of FooterPremium plus a colon with no blank after it: a value appended directly
// touches the colon.
inline const QString SummaryPremium = QStringLiteral(u"کل حق بیمه :");
// The short form of "prepayment", which stands where other print rows have an instalment number.
inline const QString PrintPrepayment = QStringLiteral(u"پیش");

} // namespace OfficeDayTexts
