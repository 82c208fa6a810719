// Fixed texts of the policy form, its print and its cancellation dialog, kept exactly as the
// office knows them (they mix Arabic and Persian letters and keep their blanks).
// Generated; do not retype.
#pragma once

#include <QString>

#include "common/commontexts.h"

namespace PolicyFormTexts {

// Holds the Persian wording of the policy form as constants, from labels, buttons and column
// headings to titles, messages and the printed report. Some constants are whole captions, others
// are pieces that code joins with names or numbers, so their leading and trailing blanks are part
// of the result. Letters that look alike differ between constants (Arabic and Persian kaf and
// yeh), so two texts that read the same may not compare equal. The insurer's wording is not
// written here but copied from CommonTexts.
inline const QString LblCompany = CommonTexts::Insurer;
inline const QString LblSubGroup = QStringLiteral("عنوان رشته بیمه نامه");
inline const QString LblInsNo = QStringLiteral("شماره بیمه نامه");
// Written with Arabic kaf and yeh, whereas ColVisitorCode reads the same in Persian letters; a
// comparison of the two finds no match.
inline const QString LblVisitorCode = QStringLiteral("كد بازارياب");
// The key in brackets is part of the tooltip that PolicyPartyBoxes puts on the picker button, so a
// changed shortcut needs a changed text here and in HintCustSelect.
inline const QString HintVisitorSelect = QStringLiteral("(F4) انتخاب سریع بازاریاب");
inline const QString LblArchive = QStringLiteral("كد بایگانی");
inline const QString LblCustomer = QStringLiteral("بيمه گذار");
inline const QString LblCustTel = QStringLiteral("تلفن تماس 1");
inline const QString LblCustMobile = QStringLiteral("تلفن همراه 1");
inline const QString LblCustCode = QStringLiteral("کد مشتری (کد رایانه ای)");
inline const QString HintCustSelect = QStringLiteral("(Ins) انتخاب سریع مشتری");
inline const QString LblIssueDate = QStringLiteral("تاريخ صدور");
// Both limits read "24 o'clock of the day", the end of the named day. A renewal that starts on the
// old policy's end date therefore follows on without a gap or an overlap.
inline const QString LblStartDate = QStringLiteral("از ساعت 24 روز");
inline const QString LblEndDate = QStringLiteral("تا ساعت 24 روز");
inline const QString LblDuration = QStringLiteral("مدت بيمه :");
inline const QString LblPremium = QStringLiteral("حق بيمه");
inline const QString LblPenalties = QStringLiteral("جمع کسورات و جرایم");
inline const QString LblCount = QStringLiteral("تعداد اقساط");
inline const QString LblPeriod = QStringLiteral("نوع قسط بندي");
inline const QString LblInstalment = QStringLiteral("مبلغ هر قسط");
inline const QString LblFirstDue = QStringLiteral(" سررسيد قسط اول");
inline const QString LblPrepayment = QStringLiteral("پيش پرداخت ");
inline const QString ChkRenew = QStringLiteral("تمدید شود");
inline const QString ChkCoupon = QStringLiteral("کمبود کوپن");
inline const QString PayPanel = QStringLiteral("تعهدات به بیمه");
inline const QString TotalCaption = QStringLiteral("کل :");
inline const QString PaidCaption = QStringLiteral("پرداخت شده :");
// Has the Arabic yeh where RemainCaption has the Persian one; the two look the same on screen but
// are different strings.
inline const QString RemainCaptionPanel = QStringLiteral("باقيمانده :");
inline const QString RecPanel = QStringLiteral("تعهدات مشتری به نمایندگی");
inline const QString SettledCaption = QStringLiteral("تسویه شده :");
// Tells the user that the settled figure counts discounts as well as money received, so it can be
// higher than the receipts alone.
inline const QString SettledHint = QStringLiteral("مجموع تخفیف ها و دریافتی ها");
// Motor, travel and other insurance caption the same three details differently: subject, number
// and further description. For motor these are the vehicle, its plate number and other
// particulars; for travel the destination, the visa type and other remarks; for the rest the
// subject, then the telephone and address of the insured place.
inline const QString MotorSubject = QStringLiteral("وسیله نقلیه مورد بیمه");
inline const QString MotorSubjectNo = QStringLiteral("شماره پلاک");
inline const QString MotorSubjectAddress = QStringLiteral("سایر مشخصات : سال تخفیف - رنگ - شماره بدنه - شماره شاسی و ...");
inline const QString TravelSubject = QStringLiteral("مقصد سفر");
inline const QString TravelSubjectNo = QStringLiteral("نوع ویزا");
inline const QString TravelSubjectAddress = QStringLiteral("سایر توضیحات");
inline const QString OtherSubject = QStringLiteral("موضوع بیمه");
inline const QString OtherSubjectNo = QStringLiteral("تلفن محل بيمه شده");
inline const QString OtherSubjectAddress = QStringLiteral("آدرس محل بيمه شده");
// Column headings for the last kind, worded apart from the box captions: the second says "other
// particulars of the policy" where the box caption asks for a telephone number.
inline const QString OtherSubjectColumn = QStringLiteral("موضوع بیمه نامه");
inline const QString OtherSubjectNoColumn = QStringLiteral("سایر مشخصات بیمه نامه");
inline const QString CmdNew = QStringLiteral("جديد");
inline const QString CmdEdit = QStringLiteral("ويرايش");
inline const QString CmdDelete = QStringLiteral("حذف");
// PolicyEntryFormTexts passes this on as the accept caption, so a new wording shows in both policy
// registers.
inline const QString CmdAccept = QStringLiteral("ذخیره");
inline const QString CmdCancel = QStringLiteral("صرفنظر");
inline const QString CmdRepeat = QStringLiteral("تمدید");
inline const QString CmdVoid = QStringLiteral("ابطال");
// Reads "current", the state a cancelled policy goes back to, rather than naming an undo of
// CmdVoid.
inline const QString CmdRestore = QStringLiteral("جاری");
inline const QString CmdElhaghi = QStringLiteral("الحاقيه");
inline const QString CmdAghsat = QStringLiteral("قسط بندی");
inline const QString CmdPayRec = QStringLiteral("دریافت پرداخت");
inline const QString CmdQuickView = QStringLiteral("نگاه سریع");
inline const QString QuickViewHint = QStringLiteral("یک نگاه سریع به وضعیت اقساط");
inline const QString CmdCustList = QStringLiteral("بیمه های مشتری");
inline const QString CmdPrint = QStringLiteral("چاپ بیمه");
inline const QString MenNerkh = QStringLiteral("نرخ کارمزد");
inline const QString MenVisitorPolicies = QStringLiteral("لیست بیمه نامه های بازاریاب");
inline const QString MenVisitorDebts = QStringLiteral("لیست بدهی های بازاریاب");
inline const QString MenCustomerPolicies = QStringLiteral("لیست بیمه نامه های بیمه گذار");
inline const QString WaitProcessing = QStringLiteral("پردازش اطلاعات - لطفا چند لحظه صبر کنيد");
inline const QString CustomerPoliciesTitle = QStringLiteral("لیست بیمه نامه های مشتری");
inline const QString TitlePrefix = QStringLiteral("بیمه نامه ");
// Ends after the word for "user" and a colon, so a user name has to follow it; the run of blanks
// keeps the two parts of the caption apart.
inline const QString WindowCaption = QStringLiteral("اطلاعات بیمه نامه      كاربر : ");
inline const QString ColCompany = CommonTexts::Insurer;
inline const QString ColGroup = QStringLiteral("گروه بیمه");
inline const QString ColSubGroup = QStringLiteral("رشته بیمه");
inline const QString ColCustomer = QStringLiteral("مشتری");
inline const QString ColInsNo = QStringLiteral("شماره بیمه نامه");
inline const QString ColPremium = QStringLiteral("حق بیمه");
inline const QString ColIssueDate = QStringLiteral("تاریخ صدور");
inline const QString ColStartDate = QStringLiteral("تاریخ شروع");
inline const QString ColEndDate = QStringLiteral("تاریخ پایان");
inline const QString ColMobile = QStringLiteral("شماره همراه 1");
inline const QString ColMeliCode = QStringLiteral("کد ملی مشتری");
inline const QString ColPenalties = QStringLiteral("کسورات");
inline const QString ColPayCount = QStringLiteral("تعداد اقساط پرداخت");
inline const QString ColRecPremium = QStringLiteral("حق بیمه(دریافتی از مشتری)");
inline const QString ColRecDue = QStringLiteral("سررسید اولین دریافت");
inline const QString ColRecCount = QStringLiteral("تعداد اقساط دریافت");
inline const QString ColWorkAddress = QStringLiteral("آدرس محل کار");
inline const QString ColWorkTel = QStringLiteral("تلفن محل کار");
inline const QString ColArchive = QStringLiteral("شماره بایگانی");
inline const QString ColVisitorCode = QStringLiteral("کد بازاریاب");
inline const QString ColVisitor = QStringLiteral("بازاریاب");
inline const QString FooterCount = QStringLiteral("تعداد کل");
inline const QString FooterPremium = QStringLiteral("کل حق بیمه");
// One caption for an amount still open and two for an excess, because too much paid and too much
// received are worded differently.
inline const QString RemainCaption = QStringLiteral("باقیمانده :");
inline const QString OverpaidCaption = QStringLiteral("اضافه پرداخت :");
inline const QString OverreceivedCaption = QStringLiteral("اضافه دریافت :");
inline const QString TitleBrowse = QStringLiteral("مشاهده اطلاعات بیمه نامه ");
inline const QString TitleNew = QStringLiteral("ثبت بیمه نامه  جديد");
// Ends in a colon and a blank because DataEntryForm takes it as a prefix, like TitleDelete;
// TitleBrowse and TitleNew are handed over as titles in their own right.
inline const QString TitleEdit = QStringLiteral("ويرايش بیمه نامه  : ");
inline const QString TitleDelete = QStringLiteral("حذف بیمه نامه  : ");
inline const QString TitleRenew = QStringLiteral("ثبت بیمه نامه  جديد - تمدید");
// InsFormTexts holds this message and the next one in the same wording, so a change made here does
// not reach code that uses that copy.
inline const QString VisitorNotFound = QStringLiteral("بازاریاب پیدا نشد");
inline const QString VisitorCodeNotNumber = QStringLiteral("برای کد بازاریاب یک مقدار عددی وارد نمایید");
// The first half of one message: PolicyPartyBoxes::eventFilter joins it to CustomerBoxClickB with
// two carriage returns, which leave an empty line between them.
inline const QString CustomerBoxClickA = QStringLiteral("برای تغییر بیمه گذار و یا ویرایش مشخصات بیمه گذار به فرم مشتریان در منوی اطلاعات/مشتریان مراجعه کنید.");
inline const QString CustomerBoxClickB = QStringLiteral("یا اینکه همین جا از طریق دکمه انتخاب بیمه گذار وارد فرم مشتری ها شده و تغییرات خود را اعمال کنید.");
inline const QString PopVisitor = QStringLiteral("بازاریاب: ");
// Has blanks at both ends because it stands between the marketer's family name and the code; for
// code 12 the digits follow the closing blank directly.
inline const QString PopCode = QStringLiteral(" - کد : ");
// A complete caption, not joined from PopVisitor and PopCode, so a new wording of those two has to
// be repeated here.
inline const QString PopVisitorNone = QStringLiteral("بازاریاب: -کد : -");
inline const QString PopCustomer = QStringLiteral("بیمه گذار: ");
inline const QString PopCustomerNone = QStringLiteral("بیمه گذار: -");
inline const QString PrintDate = QStringLiteral("تاریخ تهیه : ");
inline const QString PrintTitle = QStringLiteral("مشخصات بیمه نامه");
inline const QString PrintCustomer = QStringLiteral("مشتری : ");
inline const QString PrintVisitor = QStringLiteral("بازاریاب : ");
inline const QString PrintInsNo = QStringLiteral("شماره بیمه نامه : ");
inline const QString PrintMeliCode = QStringLiteral("کد ملی : ");
// From this caption to PrintWorkTel the labels stop at the colon, while PrintDate to PrintMeliCode
// end in a blank; a value appended directly to one of these would touch the colon.
inline const QString PrintLine = QStringLiteral("رشته بیمه :");
inline const QString PrintLineSep = QStringLiteral(" / ");
inline const QString PrintPremium = QStringLiteral("حق بیمه کل :");
inline const QString PrintStart = QStringLiteral("تاریخ شروع :");
inline const QString PrintEnd = QStringLiteral("تاریخ پایان :");
inline const QString PrintSubject = QStringLiteral("موضوع بیمه :");
inline const QString PrintMobile = QStringLiteral("همراه (1) مشتری :");
inline const QString PrintWorkTel = QStringLiteral("تلفن محل كار :");
inline const QString PrintPayments = QStringLiteral("پرداختها");
inline const QString PrintReceipts = QStringLiteral("دریافتها");
inline const QString PrintColRow = QStringLiteral("ردیف");
inline const QString PrintColNo = QStringLiteral("قسط");
inline const QString PrintColDue = QStringLiteral("سررسید");
inline const QString PrintColAmount = QStringLiteral("مبلغ قسط");
// The settled amount has two headings, "paid" here and "received" in PrintColReceived, to go with
// the payments and the receipts.
inline const QString PrintColPaid = QStringLiteral("پرداختی");
inline const QString PrintColRemain = QStringLiteral("مانده");
inline const QString PrintColReceived = QStringLiteral("دریافتی");
inline const QString PrintPremiumTotal = QStringLiteral("کل حق بیمه :");
inline const QString PrintCount = QStringLiteral("تعداد کل : ");

// A row action on an empty list: "for running <operation> there is no policy".
inline const QString NoPolicyForFor = QStringLiteral(u"برای ");
// Ends in a blank so that the operation's name can follow at once. NoPolicyForMessage joins the
// pieces in the order they are declared, with that name between this one and the next.
inline const QString NoPolicyForRun = QStringLiteral(u"اجرای عملیات ");
// The opening blank separates the sentence from the operation's name, which brings none of its
// own.
inline const QString NoPolicyForNone = QStringLiteral(u" بیمه نامه ای وجود ندارد.");
inline const QString NoPolicyForFirst = QStringLiteral(u"ابتدا بیمه نامه را ثبت نمایید.");

} // namespace PolicyFormTexts
