// The fixed texts of the start-up, the login, the main window and its commands, exactly as the
// program shows them (some keep runs of blanks or mix the Arabic and Persian forms of kaf and yeh).
#pragma once

#include <QString>

namespace AppTexts {

// Supplies user-visible texts, each through an inline function that takes nothing and returns the
// same literal on every call. There is no shared state and no order of calls, and because no
// global QString objects are defined, the texts can be used even while other globals are being
// initialised. Several are fragments rather than whole messages: the caller joins them with a
// number, a name or the next piece, so blanks at their ends matter. Look-alike letters are
// different characters, so two texts that read the same may still compare as different.
inline QString AppTitle() { return QStringLiteral("کرول"); }
// Four blanks on each side belong to the text. It also holds both forms of kaf, the Persian one in
// the second word and the Arabic one in the fourth, so a search typed with one form can miss part
// of it.
inline QString LoginWrong() { return QStringLiteral("    نام کاربری یا كلمه عبور وارد شده اشتباه است    "); }
inline QString LoginCancelled() { return QStringLiteral("      لغو عملیات ورود به سیستم      "); }
inline QString ExitQuestion() { return QStringLiteral("براي  خروج  از  برنامه  مطمئن  هستيد؟ "); }
inline QString ErrorCaption() { return QStringLiteral("خطا "); }
// The splash's line while the data file of an older release is upgraded.
inline QString UpgradingDataFile() { return QStringLiteral("بروزرسانی بانک اطلاعاتی به نگارش جدید؛ لطفا صبر کنید ..."); }
inline QString DbMissing() { return QStringLiteral("   بانک اطلاعاتی برنامه کرول پیدا نشد   "); }
// Starts with the whole of LoginFailHead and adds a suffix for the second type of error. Code that
// tells the two apart must compare the full text, since a test on the beginning matches both.
inline QString DbUnopenableHead() { return QStringLiteral("خطای تنظیمات سیستم - نوع دوم"); }
inline QString LoginFailHead() { return QStringLiteral("خطای تنظیمات سیستم"); }
// The pieces are stored in left-to-right order: the last word is the one read first, followed by
// the Latin words and then the Persian text at the beginning. In a paragraph with right-to-left
// base direction the pieces would change places and the sentence would read wrongly.
inline QString LoginFailTail() { return QStringLiteral("را از داخل فولدر کرول اجرا کنید Setup Korvel برنامه"); }
// Ends in a blank so that the version number can be appended directly; trimming it would glue the
// number to the word.
inline QString VersionPrefix() { return QStringLiteral("نگارش "); }
// The long run of leading blanks sets this piece apart from whatever precedes it in a caption, and
// the user name goes right after the final blank.
inline QString CaptionUser() { return QStringLiteral("              كاربر  : "); }
// The first of four sentences that make up one message. The first three end in a blank and can be
// joined as they are, in the order of their numbers; the fourth closes the message and has none.
inline QString DbVer1() { return QStringLiteral("نسخه جدید کرول که دریافت کرده اید با نسخه بانک اطلاعاتی همخوانی ندارد. "); }
inline QString DbVer2() { return QStringLiteral("در حقیقت بانک اطلاعاتی برنامه نیز بروزرسانی شده است. "); }
inline QString DbVer3() { return QStringLiteral("برای استفاده از برنامه لطفا مجددا کل برنامه را از سایت دریافت نمایید. "); }
inline QString DbVer4() { return QStringLiteral("با تشکر."); }
inline QString CodePrefix() { return QStringLiteral("كد: "); }
inline QString LoginUserLabel() { return QStringLiteral(" نام كاربر"); }
inline QString LoginPassLabel() { return QStringLiteral(" كلمه عبور"); }
// The same kind of fragment as VersionPrefix, but with the program's name in front, so a version
// number has to follow.
inline QString LoginCaption() { return QStringLiteral("کرول نگارش "); }
// This differs from the name returned by UserStore::masterName(), so UserStore::isMaster() is
// false for this text. The two must not be swapped for each other.
inline QString MasterName() { return QStringLiteral("ژپخ"); }
inline QString StyleMenu() { return QStringLiteral("سبک نمایش"); }
// The number in the function name is the only thing here that ties a style to its position, from 0
// to 13. Reordering these lines changes nothing, while swapping two texts changes which name a
// number shows.
inline QString Style0() { return QStringLiteral("ویندوز"); }
inline QString Style1() { return QStringLiteral("لاوندر"); }
inline QString Style2() { return QStringLiteral("خاکستری"); }
inline QString Style3() { return QStringLiteral("شب سرخ"); }
inline QString Style4() { return QStringLiteral("دماوند"); }
inline QString Style5() { return QStringLiteral("زمرد"); }
inline QString Style6() { return QStringLiteral("نارنجی"); }
inline QString Style7() { return QStringLiteral("یلدا"); }
inline QString Style8() { return QStringLiteral("شب مرداب"); }
inline QString Style9() { return QStringLiteral("شب آبی"); }
inline QString Style10() { return QStringLiteral("تبلت"); }
inline QString Style11() { return QStringLiteral("شب فیروزه ای"); }
inline QString Style12() { return QStringLiteral("سفال"); }
inline QString Style13() { return QStringLiteral("تخته سنگ"); }
inline QString TabPolicies() { return QStringLiteral("بیمه نامه ها"); }
inline QString GrpPolicies() { return QStringLiteral("ثبت و ویرایش بیمه نامه ها و الحاقیه ها"); }
inline QString TabWork() { return QStringLiteral("کارکردها"); }
inline QString GrpAgencyCommission() { return QStringLiteral("گزارش کارمزد دفتر"); }
inline QString GrpIssuance() { return QStringLiteral("گزارش صدور دفتر"); }
inline QString GrpMarketerCommission() { return QStringLiteral("گزارش کارمزد نمایندگان فروش"); }
inline QString TabSms() { return QStringLiteral("پنل پیامک"); }
inline QString GrpSmsPanel() { return QStringLiteral("پنل"); }
inline QString GrpSmsSettings() { return QStringLiteral("تنظیمات"); }
inline QString GrpSmsSend() { return QStringLiteral("ارسال پیامک"); }
inline QString TabFinance() { return QStringLiteral("امور مالی"); }
// The semicolon and the closing blank are part of the caption, so a comparison with a trimmed copy
// fails.
inline QString GrpAccounts() { return QStringLiteral("حسابها ؛ صندوقها و بانکها "); }
inline QString GrpDeWi() { return QStringLiteral("واریز و برداشت"); }
inline QString GrpCashReports() { return QStringLiteral("گزارش بانکها و صندوقها"); }
inline QString GrpAccReports() { return QStringLiteral("گزارش حسابها"); }
inline QString TabSpecial() { return QStringLiteral("گزارشات ویژه"); }
inline QString TabAdmin() { return QStringLiteral("مديريت اطلاعات"); }
inline QString TabReports() { return QStringLiteral("گزارشات"); }
inline QString RbAccounts() { return QStringLiteral("حسابها"); }
inline QString RbCash() { return QStringLiteral("صندوق های مالی شرکت"); }
inline QString RbDeposit() { return QStringLiteral("واریز به صندوق"); }
inline QString RbWithdraw() { return QStringLiteral("برداشت از صندوق"); }
inline QString RbCashTotal() { return QStringLiteral("موجودی صندوقها - کلی"); }
// Repeats RbCashTotal and adds the words for "until now". RbAccTotal and RbAccTotalNow form the
// same kind of pair, so matching on the beginning of a caption cannot tell the members of a pair
// apart.
inline QString RbCashTotalNow() { return QStringLiteral("موجودی صندوقها - کلی - تاکنون"); }
inline QString RbCashDetail() { return QStringLiteral("لیست برداشت و واریز صندوقها"); }
inline QString RbAccTotal() { return QStringLiteral("تراز مالی حسابها - کلی"); }
inline QString RbAccTotalNow() { return QStringLiteral("تراز مالی حسابها - کلی - تاکنون"); }
inline QString RbAccDetail() { return QStringLiteral("تراز مالی حسابها - ریزحسابها"); }
// Looks the same as RbAgencyTotal but begins with the Arabic kaf where that one has the Persian
// kaf. The two strings are not equal, and unifying the letters would make them identical, so
// captions are no reliable key for telling these commands apart.
inline QString RbVisitorTotal() { return QStringLiteral("كارمزد کل"); }
inline QString RbAgencyTotal() { return QStringLiteral("کارمزد کل"); }
inline QString RbDetailList() { return QStringLiteral("لیست ریز"); }
inline QString RbSodoor() { return QStringLiteral("صدور آمار کل"); }
inline QString RbSodoorList() { return QStringLiteral("صدور لیست ریز"); }
inline QString RbTavalod() { return QStringLiteral("ارسال پیام تبریک تولد"); }
inline QString RbOfficeDay() { return QStringLiteral("دفتر روزانه"); }
inline QString RbImport() { return QStringLiteral("دریافت مشتریان"); }
// Mixes both forms of yeh within one word, the Arabic one in the middle and the Persian one at the
// end. Retyping it on one keyboard layout gives a different string.
inline QString RbBackup() { return QStringLiteral("پشتيبان گيری"); }
inline QString RbRestore() { return QStringLiteral("بازيابی اطلاعات"); }
inline QString RbDbUpdate() { return QStringLiteral("بروزرسانی بانک اطلاعاتی"); }
inline QString MenuOfficeMove() { return QStringLiteral("انتقال اطلاعات بین فایل و سرور"); }
inline QString RbSmsPanel() { return QStringLiteral("پنل ارسال پیامک"); }
inline QString RbSmsTemplates() { return QStringLiteral("تنظیم پیامهای پیش فرض"); }
inline QString RbSmsCustomers() { return QStringLiteral("ارسال پیام برای مشتریان"); }
inline QString RbSmsWelcome() { return QStringLiteral("خوش آمد گویی به مشتریان"); }
inline QString RbSmsVisitors() { return QStringLiteral("ارسال پیام برای بازاریابان"); }
inline QString RbSmsOne() { return QStringLiteral("ارسال پیام دلخواه تکی - متفرقه"); }
inline QString RbModem() { return QStringLiteral("تنظیمات مودم"); }
inline QString RbWebPanel() { return QStringLiteral("ورود به پنل اینترنتی"); }
// The leading blank is part of the text. DuesPay and DuesRec begin with the same words, blank
// included, and go on to say to whom the instalments are owed.
inline QString RbUnpaid() { return QStringLiteral(" اقساط پرداخت نشده"); }
// Most of these menu captions start with a slash and two blanks, but MenuSms has one blank and
// MenuTools three. Cutting off a fixed three characters would therefore take the first letter of
// MenuSms, so a prefix has to be removed by skipping the slash and then the blanks.
inline QString MenuPolicies() { return QStringLiteral("/  بيمه نامه ها"); }
inline QString MenuPayments() { return QStringLiteral("/  پرداختها"); }
inline QString MenuReceipts() { return QStringLiteral("/  دریافتها"); }
inline QString MenuCommission() { return QStringLiteral("/  كارمزد ویزیتور"); }
inline QString MenuFinance() { return QStringLiteral("/  امور مالی"); }
inline QString MenuReports() { return QStringLiteral("/  گزارشات"); }
inline QString MenuOffice() { return QStringLiteral("/  اطلاعات دفتر"); }
inline QString MenuSms() { return QStringLiteral("/ پنل پیامک"); }
inline QString MenuBase() { return QStringLiteral("/  تعاريف پايه"); }
inline QString MenuAdmin() { return QStringLiteral("/  مديريت اطلاعات"); }
inline QString MenuSettings() { return QStringLiteral("/  تنظيمات"); }
inline QString MenuTools() { return QStringLiteral("/   ابزارها "); }
inline QString MenuHelp() { return QStringLiteral("/  راهنما"); }
inline QString MenuExit() { return QStringLiteral("/  خروج"); }
// Only the slash and one blank, so nothing is left once the prefix is removed.
inline QString MenuEmpty() { return QStringLiteral("/ "); }
inline QString Property() { return QStringLiteral("اموال"); }
inline QString Vehicle() { return QStringLiteral("اتومبيل"); }
inline QString Persons() { return QStringLiteral("اشخاص"); }
inline QString CatPersons() { return QStringLiteral("پرونده اشخاص"); }
inline QString GoalBazarSpecial() { return QStringLiteral("بازار هدف - مشتریان ویژه"); }
inline QString CatAgency() { return QStringLiteral("کارکرد مجموعه"); }
inline QString CatVisitors() { return QStringLiteral("کارکرد ویزیتورها"); }
inline QString CatAlarms() { return QStringLiteral("هشدارها"); }
// The numbers follow pairs: 1 and 2 are payments and receipts to follow up, 3 and 4 the same for
// life insurance, and 6 and 7 cheques paid and received. Number 5 stands for renewals, 8 for
// customers' birthdays and 9 for a shortage of third-party coupons. Swapping the texts of a pair
// would reverse the direction of the money shown.
inline QString Alarm1() { return QStringLiteral("هشدار پرداختی ها جهت پیگیری"); }
inline QString Alarm2() { return QStringLiteral("هشدار دریافتی ها جهت پیگیری"); }
// Ends in a blank, unlike its counterpart Alarm4, so the two need different handling if text is
// appended.
inline QString Alarm3() { return QStringLiteral("هشدار پرداختی های عمر "); }
inline QString Alarm4() { return QStringLiteral("هشدار دریافتی های عمر"); }
inline QString Alarm5() { return QStringLiteral("هشدار تمدیدی ها جهت پیگیری"); }
inline QString Alarm6() { return QStringLiteral("هشدار چکهای پرداختی"); }
inline QString Alarm7() { return QStringLiteral("هشدار چکهای دریافتی"); }
inline QString Alarm8() { return QStringLiteral("هشدار تولد مشتریان"); }
inline QString Alarm9() { return QStringLiteral("هشدار کمبود کوپن ثالث"); }
inline QString AlarmNote() { return QStringLiteral("با توجه به وضعیت اسناد ثبت شده در سیستم شما و مطابق با تنظیمات هشدار موردی جهت پیگیری ندارید"); }
// The zero is written into the text and there is no placeholder, so this caption fits an empty
// alarm list only; one with another count has to be built separately.
inline QString AlarmCaptionZero() { return QStringLiteral("هشدارها      تعداد :  < 0 >"); }
// The 10 is fixed text here and in ChartCustomers and does not follow the number of entries a
// chart holds. The blanks between the Latin and the Persian part, 4 here and 14 there, set the
// distance between the two.
inline QString ChartVisitors() { return QStringLiteral("Top #10    نمایندگان فروش"); }
inline QString ChartCustomers() { return QStringLiteral("Top #10              مشتریان"); }
inline QString ChartGoal() { return QStringLiteral("بازار هدف"); }
inline QString ChartYearly() { return QStringLiteral("نمودار فروش امسال"); }
inline QString Dashboard() { return QStringLiteral("داشبورد مدیریتی"); }
inline QString NewVersion() { return QStringLiteral("نسخه جدید کرول برای شما تهیه شده است"); }
inline QString NewVersionHint() { return QStringLiteral("دانلود نسخه جدید"); }
// Where the update server keeps the number of the newest version, below its address.
inline QString VersionPath() { return QStringLiteral("/LatestVersion/LatestVersion.txt"); }
// The update command without an updater in the program folder.
inline QString UpdateOnSite() { return QStringLiteral("این نگارش برنامه خود را بروز نمی کند؛ نسخه جدید برنامه در وب سایت برنامه اعلام می شود و از همان جا دریافت می شود."); }
inline QString UpdateSiteOpens() { return QStringLiteral("صفحه نسخه های جدید در مرورگر باز می شود."); }
inline QString UpdatesList() { return QStringLiteral("آخرین بروزرسانی ها"); }
// Writes the word for updating in two parts, whereas RbDbUpdate and UpdatesList write it as one,
// so a search for either spelling misses the other.
inline QString UpdateMenu() { return QStringLiteral("بروز رسانی نرم افزار"); }
inline QString TitleVisitorChart() { return QStringLiteral("آمار كاركرد بازاریابها - نمایندگان فروش"); }
inline QString TitleVisitorList() { return QStringLiteral("لیست ریز کاركرد بازاریابها"); }
inline QString TitleCompanyChart() { return QStringLiteral("آمار كاركرد نمايندگی"); }
inline QString TitleCompanyList() { return QStringLiteral("لیست ریز کاركرد نمایندگی"); }
inline QString TitleSodoor() { return QStringLiteral("گزارش صدور - آمار کل"); }
// TitleSodoor, MenuSodoorList and this text extend one another: the second adds the word for
// "list" to the first, and this one adds a further word to the second. Compare them whole, not by
// their beginnings.
inline QString TitleSodoorList() { return QStringLiteral("گزارش صدور - آمار کل - لیست ریز"); }
inline QString MenuSodoorList() { return QStringLiteral("گزارش صدور - آمار کل - لیست"); }
inline QString N60() { return QStringLiteral("لیست بدهی های بازایاب"); }
inline QString N61() { return QStringLiteral("لیست بدهی های مشتری"); }
inline QString LifePayments() { return QStringLiteral("ليست معوقه های بيمه عمر"); }
inline QString N17() { return QStringLiteral("لیست اقساط عمر دریافت نشده"); }
inline QString CustListTitle() { return QStringLiteral("ليست بيمه نامه های مشتری"); }
inline QString CustSubDetailTitle() { return QStringLiteral("لیست مشتریان و بیمه نامه های هر مشتری"); }
// Ends in a dash and a blank, ready for the text that tells one renewal list from another.
inline QString RenewalPrefix() { return QStringLiteral("لیست تمدیدی ها - "); }
// The first half of a caption with two values in brackets. This piece opens the first bracket;
// RepeatTabB closes it and opens the second, whose closing bracket is in neither text. With the
// values 1 and 5 the caller joins this piece, 1, RepeatTabB, 5 and a closing bracket.
inline QString RepeatTabA() { return QStringLiteral("تمدیدی ها از :("); }
inline QString RepeatTabB() { return QStringLiteral(") تا:("); }
inline QString ModemFail() { return QStringLiteral("ارتباط با مودم مقدور نمی باشد"); }
inline QString ModemWait() { return QStringLiteral("ارتباط با مودم - لطفا چند لحظه صبر کنيد"); }
inline QString BanksInfo() { return QStringLiteral("در نسخه جدید کرول این اطلاعات به صورت هوشمند برای شما  ثبت می شود و شما نیاز به ثبت دستی آن ندارید."); }
inline QString InfoCaption() { return QStringLiteral("اطلاعات "); }
inline QString SpecialReports() { return QStringLiteral("در صورت لزوم گزارشات ویژه از طریق اینترنت در اختیار شما قرار می گیرد."); }
inline QString N79() { return QStringLiteral("اطلاعات بانكها"); }
inline QString N80() { return QStringLiteral("اطلاعات شعب"); }
inline QString PaymentsList() { return QStringLiteral("لیست پرداختهای انجام شده"); }
inline QString ReceivesList() { return QStringLiteral("لیست دریافتهای انجام شده"); }
// Instalments the agency still owes to the insurer, hence its debts. DuesRec is the opposite
// direction, instalments owed to the agency and hence its claims; both keep a blank at each end.
inline QString DuesPay() { return QStringLiteral(" اقساط پرداخت نشده به شرکت بیمه گر - بدهی های نمایندگی "); }
inline QString DuesRec() { return QStringLiteral(" اقساط پرداخت نشده به نمایندگی - طلبهای نمایندگی "); }
inline QString CheckPay() { return QStringLiteral("لیست چکهای پرداختی"); }
inline QString CheckRec() { return QStringLiteral("لیست چکهای دریافتی"); }
// Follows the same split as the dues: policies with money owing to the insurer here, and with
// money owing to the agency in RecBime.
inline QString PayBime() { return QStringLiteral("بیمه نامه های بدهکار به شرکت بیمه گر"); }
inline QString RecBime() { return QStringLiteral("لیست بیمه نامه های بدهکار به نمایندگی "); }
inline QString Tavalod() { return QStringLiteral("گزارش تولد"); }
inline QString CompanyStats() { return QStringLiteral("ليست بيمه نامه های شرکت بیمه گر"); }
inline QString VisitorStats() { return QStringLiteral("لیست بیمه نامه های بازاریاب"); }
inline QString InsSubGroup() { return QStringLiteral("انواع بیمه نامه ها"); }
inline QString SubGroupRates() { return QStringLiteral("نرخ كارمزد دفتر"); }
inline QString VisRate() { return QStringLiteral("نرخ كارمزد بازاريابان"); }
inline QString About() { return QStringLiteral("درباره برنامه"); }
inline QString HelpKeys() { return QStringLiteral("شرح كار كليدها و دكمه ها"); }
inline QString Calculator() { return QStringLiteral("ماشین حساب"); }
inline QString Users() { return QStringLiteral("كاربران سيستم"); }
inline QString SettingAlarm() { return QStringLiteral("تنظيم سيستم هشدار"); }
inline QString SettingTax() { return QStringLiteral("تعیین درصد مالیات"); }
inline QString SettingOffice() { return QStringLiteral("مشخصات دفتر"); }
inline QString SettingLogo() { return QStringLiteral("  تنظيم آرم شرکت بيمه"); }
inline QString BackupCaption() { return QStringLiteral("تهيه پشتيبان"); }
inline QString TransferCaption() { return QStringLiteral("دریافت اطلاعات مشتریان از فایل اکسل"); }
// The settings checks append the field Vars().MsgPleaseCheck and do not call this function, so a
// new wording here reaches them only if that field is filled from it.
inline QString MsgPleaseCheck() { return QStringLiteral("لطفا بازبینی بفرمایید."); }
// The first half of the English title, continued by AboutEn2. Neither half has a blank at the
// join, so they need separate lines or a separator; the Persian pair AboutFa1 and AboutFa2 is
// split the same way.
inline QString AboutEn1() { return QStringLiteral("Information-based Insurance Agency"); }
inline QString AboutEn2() { return QStringLiteral("Management System"); }
inline QString AboutFa1() { return QStringLiteral("سيستم مديريت نمايندگي ها و کارگزاری های بيمه"); }
inline QString AboutFa2() { return QStringLiteral("بر مبناي اطلاعات"); }
inline QString AboutVerFa() { return QStringLiteral("نگارش : "); }
inline QString AboutVerEn() { return QStringLiteral("Version : "); }
// One sentence of thanks cut into three lines that only make sense in the order of their numbers.
// The pieces carry no blank at their ends, so joining them on one line needs a separator.
inline QString Thanks1() { return QStringLiteral("با تشكر از كليه عزيزان در صنعت بيمه  كه ما را در توليد اين نرم افزار ياري كردند"); }
inline QString Thanks2() { return QStringLiteral("و كليه نمايندگي هاي بيمه اي كه با نظرات و پيشنهادات"); }
inline QString Thanks3() { return QStringLiteral("خود به بهتر شدن اين مجموعه نرم افزاري كمك كرده اند."); }
inline QString HelpKeysCaption() { return QStringLiteral("شرح كار كليدها و دكمه هاي  نرم افزار کرول"); }
// The four pages alternate: 1 and 3 describe the buttons of the main form and the subforms, 2 and
// 4 the shortcut keys of the same two.
inline QString HelpPage1() { return QStringLiteral("دكمه هاي فرم اصلي"); }
inline QString HelpPage2() { return QStringLiteral("كليدهاي سريع در فرم اصلي"); }
inline QString HelpPage3() { return QStringLiteral("دكمه هاي فرمهاي فرعي"); }
inline QString HelpPage4() { return QStringLiteral("كليدهاي سريع در فرمهاي فرعي"); }
inline QString HelpShowPolicy() { return QStringLiteral("نمايش فرم ثبت بيمه نامه "); }
// The key's own name in Latin letters, kept apart from its description in KeyInsertText. The texts
// for F4, F12, Esc, Tab and Shift+Tab are descriptions alone.
inline QString KeyInsert() { return QStringLiteral("Insert"); }
inline QString KeyInsertText() { return QStringLiteral("نمايش فرم مشتريان جهت اضافه كردن به اطلاعات بيمه نامه(فقط در فرم ثبت بيمه نامه)"); }
inline QString KeyF4Text() { return QStringLiteral("نمايش فرم جستجوي سريع بازارياب"); }
// This and its neighbours only describe what a key does. Changing a text does not change the
// shortcut, so the two have to be kept in step by hand.
inline QString KeyF12Text() { return QStringLiteral("تاييد و ثبت اطلاعات بيمه نامه"); }
inline QString KeyEscText() { return QStringLiteral("خروج سريع"); }
inline QString KeyTabText() { return QStringLiteral("حركت بين اقلام فرم رو به جلو"); }
inline QString KeyShiftTabText() { return QStringLiteral("حركت بين اقلام فرم به عقب"); }

} // namespace AppTexts
