// The fixed texts of the customer and marketer registers, the pickers, the import and the welcome
// text, exactly as the office knows them (they mix Arabic and Persian letters and keep their blanks).
#pragma once

#include <QString>

namespace BdTexts {

// Coded texts of the party tables
inline const QString LegalPerson = QStringLiteral("حقیقی");
// The word for a company or institution. The constant before it, whatever its name suggests, holds
// the word for a natural person.
inline const QString LegalEntity = QStringLiteral("حقوقی");
// The form of address that stands before a man's name, like "Mr", not the word for male.
inline const QString SexMale = QStringLiteral("آقای");
inline const QString SexFemale = QStringLiteral("خانم");
inline const QString MarriedUnknown = QStringLiteral("نامشخص");
inline const QString MarriedSingle = QStringLiteral("مجرد");
// Spelled without a hamza; the same word typed with one does not compare equal.
inline const QString MarriedYes = QStringLiteral("متاهل");
// The same word as MarriedUnknown, so the text alone does not tell which of the two fields it came
// from.
inline const QString TypeUnknown = QStringLiteral("نامشخص");
inline const QString TypeGood = QStringLiteral("خوش حساب");
inline const QString TypeBad = QStringLiteral("بد حساب");
inline const QString VisitorTypeAgent = QStringLiteral("نماینده فروش");
inline const QString VisitorTypeManager = QStringLiteral("مدیر فروش");
inline const QString VisitorTypeSenior = QStringLiteral("مدیر ارشد");
// Ten characters in the shape of a date. Compared as text, it comes before every date of that
// shape whose year is not zero.
inline const QString NoDate = QStringLiteral("0000/00/00");
// Ends with its own dash and blank, so a name can follow directly.
inline const QString CustomerCaptionPrefix = QStringLiteral("مشتری - ");
inline const QString VisitorCaptionPrefix = QStringLiteral("بازاریاب - ");
// Carries a blank on both sides; adding another where it is used would double the gap.
inline const QString CaptionSeparator = QStringLiteral(" - ");

// Customer checks
inline const QString CustFamilyEmptyLegal = QStringLiteral(" لطفا نام شرکت یا موسسه طرف قرارداد را وارد كنید");
// Asks for a person's family name where the text before it asks for the name of the company or
// institution.
inline const QString CustFamilyEmpty = QStringLiteral(" لطفا نام خانوادگی  مشتری  را وارد كنید");
// Offers two ways out, correcting the date or emptying it, so an empty birth date has to stay
// acceptable.
inline const QString BirthDateWrong = QStringLiteral("تاریخ تولد اشتباه است مجددا آنرا وارد كنید و یا مقدار آنرا خالی کنید.");
inline const QString MeliCodeWrong = QStringLiteral("مقدار وارد شده برای کد ملی درست نمی باشد.");
// Promises the rule of the check: exactly ten digits with nothing between them, or an empty field.
// Change the text and the check together.
inline const QString MeliCodeWrongHelp = QStringLiteral("کد ملی می بایست ده رقمی باشد و فقط شامل اعداد بدون فاصله و پشت سر هم باشد, لطفا آنرا تصحیح کنید و یا مقدار آنرا خالی رد کنید.");
inline const QString MeliIdWrong = QStringLiteral("مقدار وارد شده برای شناسه ملی درست نمی باشد.");
// The national ID takes eleven digits, one more than the national code above, so the two help
// texts cannot stand in for each other.
inline const QString MeliIdWrongHelp = QStringLiteral("شناسه ملی می بایست یازده رقمی باشد و فقط شامل اعداد بدون فاصله و پشت سر هم باشد, لطفا آنرا تصحیح کنید و یا مقدار آنرا خالی رد کنید.");
inline const QString FinanceCodeWrong = QStringLiteral("مقدار وارد شده برای کد اقتصادی درست نمی باشد.");
// At least fourteen digits, so a longer code is allowed, unlike the two fixed lengths above.
inline const QString FinanceCodeWrongHelp = QStringLiteral("کد اقتصادی می بایست حداقل چهارده رقمی باشد و فقط شامل اعداد بدون فاصله و پشت سر هم باشد, لطفا آنرا تصحیح کنید و یا مقدار آنرا خالی رد کنید.");
// A label that ends in a colon and a blank, ready for the value to follow.
inline const QString DupName = QStringLiteral("نام : ");
inline const QString DupDash = QStringLiteral(" - ");
inline const QString DupFamily = QStringLiteral("نام خانوادگی : ");
// The end of a sentence: it says to correct or empty something but does not name it, so the words
// before it must. It has no leading blank of its own.
inline const QString DupTail = QStringLiteral("تصحیح کنید و یا مقدار آنرا خالی بگذارید.");
// Ends by announcing the details of the person who holds the code, so the holder's name has to
// follow it. The other duplicate texts of this group are built the same way.
inline const QString DupMeliCode = QStringLiteral("کد ملی تکراری است و برای فردی با مشخصات زیر ثبت گردیده است");
inline const QString DupMeliId = QStringLiteral("شناسه ملی تکراری است و برای َشرکت دیگری با مشخصات زیر ثبت گردیده است");
inline const QString DupCompCode = QStringLiteral("کد مشتری تکراری است و برای فردی با مشخصات زیر ثبت گردیده است");
// Speaks of another company or institution, where the customer code and archive code texts speak
// of a person.
inline const QString DupFinanceCode = QStringLiteral("کد اقتصادی تکراری است و برای شرکت یا موسسه حقوقی دیگری با مشخصات زیر ثبت گردیده است");
inline const QString DupArchiveNo = QStringLiteral("کد بایگانی وارد شده تکراری است و برای فردی با مشخصات زیر ثبت گردیده است");
inline const QString Mobile1Wrong = QStringLiteral("مقدار وارد شده برای شماره موبایل(1) درست نمی باشد.");
// Names neither number, so it suits both Mobile1Wrong and Mobile2Wrong. The rule it states is
// eleven digits without gaps, or an empty field.
inline const QString MobileWrongHelp = QStringLiteral("شماره موبایل می بایست یازده رقمی باشد و فقط شامل اعداد بدون فاصله و پشت سر هم باشد, لطفا آنرا تصحیح کنید و یا مقدار آنرا خالی رد کنید.");
inline const QString Mobile2Wrong = QStringLiteral("مقدار وارد شده برای شماره موبایل(2) درست نمی باشد.");
// Speaks only of adding the customer's account to the financial section; it does not say whether
// the customer was saved.
inline const QString CustAccountFailed = QStringLiteral("اختلال در اضافه شدن حساب مشتری به بخش مالی");
inline const QString CustDeleteAsk = QStringLiteral("مطمئن هستید می خواهید این مشتری را از لیست مشتریان حذف كنید؟");
// Gives the reason for the refusal: at least one policy or document is registered for the
// customer.
inline const QString CustDeleteRefused = QStringLiteral("مشتری مورد نظر شما دارای  حداقل یك بیمه نامه و یا سند ثبت شده در سیستم می باشد و از این رو غیر قابل حذف است.");

// Welcome text
inline const QString WelcomeAsk = QStringLiteral("تمایل دارید برای مشتری جدید پیام خوش آمد گویی ارسال کنید؟");
inline const QString SmsSending = QStringLiteral("درحال ارسال");
// Points the user to the internet connection, while SmsNotSent gives no cause.
inline const QString SmsNoConnection = QStringLiteral("عدم ارتباط با سرور. لطفا اتصال اینترنت خود را چک کنید.");
inline const QString SmsSent = QStringLiteral("پیام با موفقیت ارسال شد");
inline const QString SmsNotSent = QStringLiteral("پیام ارسال نشد");
// The words say "not sent", as SmsNotSent does, and not that the user cancelled; the dots are part
// of the text.
inline const QString SmsCancelled = QStringLiteral("...........ارسال نشد...........");

// Marketer checks
inline const QString VisCodeNotNumber = QStringLiteral("برای کد بازاریاب یک مقدار عددی وارد نمایید");
inline const QString VisFamilyEmpty = QStringLiteral(" لطفا نام خانوادگی  بازاریاب  را وارد كنید");
// Unlike the customer duplicates, it names no holder and asks for another code, so it stands
// complete by itself.
inline const QString VisCodeDuplicate = QStringLiteral("کد بازاریاب تکراری است. لطفا کد دیگری وارد نمایید.");
inline const QString VisDeleteAsk = QStringLiteral("مطمئن هستید می خواهید این بازاریاب را از لیست بازاریابان حذف كنید؟");
inline const QString VisDeleteRefused = QStringLiteral("بازاریاب مورد نظر شما دارای  حداقل یك بیمه نامه و یا سند ثبت شده در سیستم می باشد و از این رو غیر قابل حذف است.");

// Bank accounts
inline const QString VisAccEmpty = QStringLiteral("حداقل یکی از آیتمهای مربوط به خساب بازاریاب را وارد نمایید");
// Covers two causes, a marketer deleted by another user on the network and a lost database
// connection, and does not tell the user which one it was.
inline const QString VisAccRefused = QStringLiteral("قبل از ثبت اطلاعات توسط شما این بازاریاب توسط کاربر دیگری در شبکه حذف شده است و یا ارتباط با بانک اطلاعاتی نرم افزار قطع شده است.");
// Asks about one account number of the marketer, not about the marketer.
inline const QString VisAccDeleteAsk = QStringLiteral("مطمئن هستید می خواهید این شماره حساب را از لیست شماره حسابهای بازاریاب حذف كنید؟");

// Import
inline const QString ImportNoSheet = QStringLiteral("قایل مناسب برای انتقال را انتخاب نکرده اید");
// The count goes between this and the next text: with 12 records the line reads "تعداد  12 رکورد
// انتقال داده شد". The blanks around the number come from the two pieces.
inline const QString ImportReportCopied1 = QStringLiteral("تعداد  ");
inline const QString ImportReportCopied2 = QStringLiteral(" رکورد انتقال داده شد");
// Starts with the blank that follows a count, so a number has to come before it.
inline const QString ImportReportSkipped = QStringLiteral(" رکورد انتقال داده نشد");
// Tells the user which rows are left out: a repeated national, computer or archive code, or an
// empty family name. It must change whenever those conditions do.
inline const QString ImportReportRule = QStringLiteral("مواردی که کد ملی یا کد رایانه ای و یا کد بایگانی آنها تکراری باشند و یا نام خانوادگی آنها خالی باشند انتقال داده نمی شوند");
// The titles of the columns the import reads, as its window shows them (the sheet's row number
// and the note are not in its customer grid)
inline const QString IColFamilyCompany = QStringLiteral("نام خانوادگی / شرکت");
inline const QString IColName = QStringLiteral("نام");
inline const QString IColMeliCode = QStringLiteral("کد ملی");
// Gives both names of one code: DupCompCode calls it the customer code, ImportReportRule the
// computer code.
inline const QString IColCompCode = QStringLiteral("کد مشتری (کد رایانه ای)");
inline const QString IColBirthDate = QStringLiteral("تاریخ تولد");
// Has a blank before the bracket, which Mobile1Wrong does not, so neither text can be searched for
// by the other's wording.
inline const QString IColMobile1 = QStringLiteral("موبایل (1)");
inline const QString IColMobile2 = QStringLiteral("موبایل (2)");
inline const QString IColWorkAddress = QStringLiteral("آدرس محل کار");
inline const QString IColWorkTel = QStringLiteral("تلفن محل کار");
inline const QString IColFax = QStringLiteral("شماره فکس");
inline const QString IColHomeAddress = QStringLiteral("آدرس منزل");
inline const QString IColHomeTel = QStringLiteral("تلفن منزل");
inline const QString IColJob = QStringLiteral("شغل / حوزه فعالیت");
inline const QString IColCustType = QStringLiteral("اعتبار حساب");
inline const QString IColLegalType = QStringLiteral("نوع");
inline const QString IColSex = QStringLiteral("جنسیت");
inline const QString IColFather = QStringLiteral("نام پدر");
inline const QString IColCardNo = QStringLiteral("شماره شناسنامه");
inline const QString IColCardSodoor = QStringLiteral("محل صدور");
inline const QString IColMarried = QStringLiteral("تاهل");
inline const QString IColEmail = QStringLiteral("ایمیل");
inline const QString IColArchiveNo = QStringLiteral("کد بایگانی");
inline const QString IColNote = QStringLiteral("توضیحات");

// Customer policy list
inline const QString NoCustomerChosen = QStringLiteral(" لطفا (بیمه گذار (مشتری) را انتخاب كنيد.");
// Tells the user that Ins opens the choice of a customer, so a change of that key must reach this
// text too.
inline const QString NoCustomerChosenHelp = QStringLiteral("می توانید از دکمه تعبیه شده روی صفحه استفاده کنید و یا با زدن کلید Ins یا Insert مستقیم به صفحه انتخاب مشتری بروید.");
inline const QString ReportFromWrong = QStringLiteral(" تاریخ شروع گزارش اشتباه است.");
inline const QString ReportToWrong = QStringLiteral("تاریخ َانتهای گزارش اشتباه است.");
// Says that the end must not be earlier than the start, so a report of a single day, with both
// dates equal, is allowed. It makes sense only once both dates are valid, which the two texts
// above deal with.
inline const QString ReportToBeforeFrom = QStringLiteral("تاریخ َانتهای گزارش نباید از تاریخ کمتر باشد.");

} // namespace
