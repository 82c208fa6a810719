// The fixed texts of the customer and marketer forms: captions, labels, column titles and the
// titles of the modes, exactly as the office knows them.
#pragma once

#include "basedata/basedatatexts.h"

#include <QString>

#include "common/commontexts.h"

namespace BdFormTexts {

// Gathers the wording of several windows as constants that forms can show as they are or join to
// run-time values. The objects are inline, so all source files including the header share one copy
// of each. Spaces at the ends of a text are part of it, because a joined value follows with
// nothing in between. Some strings use the Arabic letters ي and ك, others the Persian ی and ک;
// these look alike but compare unequal, so refer to a constant instead of retyping its text. The
// insurer titles and the import's column titles come from other text headers.
inline const QString ExportCaption = QStringLiteral("خروجی به اکسل");
inline const QString ExportDone = QStringLiteral("عملیات خروجی به فایل اکسل با موفقیت انجام شد");
// Needs a text after it and brings its own gap: joined to ColName it reads "جستجوی نام". Without
// the final space the two words would run together.
inline const QString SearchPrefix = QStringLiteral("جستجوی ");

// Customer register
inline const QString LblName = QStringLiteral("نام");
// The wording for a company where LblName is the one for a person. LblFamily and LblCompany,
// LblMeliCode and LblMeliId, and LblBirthDate and LblFoundation pair up in the same way, so a
// change to one of a pair usually calls for a look at the other.
inline const QString LblManager = QStringLiteral("نام مدیر / نماینده");
inline const QString LblFamily = QStringLiteral("نام خانوادگی");
inline const QString LblCompany = QStringLiteral("نام شرکت / موسسه");
inline const QString LblMeliCode = QStringLiteral("کد ملی");
inline const QString LblMeliId = QStringLiteral("شناسه ملی");
inline const QString LblCompCode = QStringLiteral("کد مشتری (کد رایانه ای)");
inline const QString LblFinanceCode = QStringLiteral("کد اقتصادی");
inline const QString LblArchiveNo = QStringLiteral("کد بایگانی");
inline const QString LblBirthDate = QStringLiteral("تاریخ تولد");
inline const QString LblFoundation = QStringLiteral("تاریخ تولد / تاسیس");
// Reads "account credit", whereas ColCustType reads "customer type", so neither constant can stand
// in for the other.
inline const QString LblCustType = QStringLiteral("اعتبار حساب");
// Spelt with the Arabic ك, while ColShortage has the Persian ک and a singular noun. A comparison
// of the two texts fails even though they speak of the same thing.
inline const QString ChkShortage = QStringLiteral("كمبود مدارك");
inline const QString LblSenderLine = QStringLiteral("خط ارسال کننده پیام");
inline const QString ColLegalType = QStringLiteral("شخصیت");
inline const QString ColSex = QStringLiteral("جنسیت");
inline const QString ColName = QStringLiteral("نام");
inline const QString ColFamilyCompany = QStringLiteral("نام خانوادگی / شرکت");
// Written as one word, unlike LblMeliCode, QColMeliCode and VColMeliCode, which have a space in
// the middle. Looking up a column by one of those texts would miss this one.
inline const QString ColMeliCode = QStringLiteral("کدملی");
inline const QString ColBirthDate = QStringLiteral("تاریخ تولد");
// The bracketed number is stored before the word here and after it in VColMobile1 and PColMobile.
// In right-to-left text the place on screen also depends on the base direction, so check the
// display after moving it.
inline const QString ColMobile1 = QStringLiteral("(1) همراه");
inline const QString ColMobile2 = QStringLiteral("(2) همراه");
inline const QString ColWorkAddress = QStringLiteral("آدرس محل کار");
inline const QString ColWorkTel = QStringLiteral("تلفن محل کار");
inline const QString ColFax = QStringLiteral("فاکس");
inline const QString ColHomeAddress = QStringLiteral("آدرس منزل");
inline const QString ColHomeTel = QStringLiteral("تلفن منزل");
inline const QString ColJob = QStringLiteral("شغل");
inline const QString ColFatherName = QStringLiteral("نام پدر");
inline const QString ColCardNo = QStringLiteral("ش شناسنامه");
inline const QString ColCardSodoor = QStringLiteral("تاریخ صدور شناسنامه");
inline const QString ColMarried = QStringLiteral("تاهل");
inline const QString ColEmail = QStringLiteral("ایمیل");
inline const QString ColShortage = QStringLiteral("کمبود مدرک");
inline const QString ColCompCode = QStringLiteral("کد مشتری (کد رایانه ای)");
inline const QString ColCustType = QStringLiteral("نوع مشتری");
inline const QString ColNote = QStringLiteral("توضیحات");
inline const QString GoalBazarTitle = QStringLiteral("بازار هدف - مشتریان خرید نکرده");
inline const QString CustAccept = QStringLiteral("ذخیره");
inline const QString CmdCustList = QStringLiteral("لیست بیمه نامه های مشتری");
inline const QString CmdChoose = QStringLiteral("اضافه كردن به سند");
inline const QString CmdLeave = QStringLiteral("انصراف");
// The first of four pieces of one message. This piece and the next end in a space and the third
// begins with one, so an operation's name put between the second and third has a gap on both sides
// without further separators.
inline const QString NoRowFor1 = QStringLiteral("برای ");
inline const QString NoRowFor2 = QStringLiteral("اجرای عملیات ");
inline const QString NoRowFor3 = QStringLiteral(" بیمه نامه ای وجود ندارد.");
// Starts a sentence of its own. Neither the end of NoRowFor3 nor the start of this text holds a
// space, so a gap or line break between them has to come from the code that joins them.
inline const QString NoRowFor4 = QStringLiteral("ابتدا بیمه نامه را ثبت نمایید.");
inline const QString CustBrowseTitle = QStringLiteral("مشاهده اطلاعات مشتریان");
// Ends after "user : " with a space, ready for the user's name. The run of five spaces in the
// middle sets the window's subject apart from the user and is lost if the text is passed through
// QString::simplified().
inline const QString CustCaption = QStringLiteral("اطلاعات مشتریان     كاربر : ");
inline const QString CustNewTitle = QStringLiteral("ثبت مشتری جدید");
// The edit and delete titles are prefixes that need the record's name after them, while
// CustBrowseTitle and CustNewTitle are complete as they stand.
inline const QString CustEditPrefix = QStringLiteral("ویرایش اطلاعات  : ");
inline const QString CustDeletePrefix = QStringLiteral("حذف مشتری : ");
// Speaks of the number of customers only in words. There is no placeholder, so arg() has nothing
// to replace here.
inline const QString CustExportQuestion = QStringLiteral("مطابق با تعداد مشتریان ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");

// Marketer picker
inline const QString QuickCaption = QStringLiteral("جستجوي سريع بازاریاب");
// Takes the count directly after its final space: with 12 marketers it ends in ": 12".
inline const QString QuickCount = QStringLiteral("تعداد كل  بازاریابها : ");
// Differs from VLblCode and VColCode in one letter only: the word for marketer has the Persian ی
// here and the Arabic ي there. The three are not interchangeable in a comparison.
inline const QString QColCode = QStringLiteral("كد بازاریاب");
inline const QString QColFamily = QStringLiteral("نام خانوادگی");
inline const QString QColName = QStringLiteral("نام");
inline const QString QColMeliCode = QStringLiteral("کد ملی");
inline const QString QColFather = QStringLiteral("نام پدر");
inline const QString QColCardNo = QStringLiteral("شماره شناسنامه");
inline const QString NoVisitors = QStringLiteral("تا حالا هيچ بازاريابي به سيستم معرفي نشده است");
inline const QString CmdSelect = QStringLiteral("انتخاب");
inline const QString CmdSelectOther = QStringLiteral("ثبت بازاریاب جدید");
inline const QString ProcessWait = QStringLiteral("پردازش اطلاعات - لطفا چند لحظه صبر کنيد");
inline const QString NoCustomerYet = QStringLiteral("هنوز مشتری انتخاب نشده است");

// Marketer register
inline const QString VLblCode = QStringLiteral("كد بازارياب");
inline const QString VLblName = QStringLiteral("نام");
// Carries a space at its end that VColFamily lacks, besides the Arabic ي. Trim and normalise both
// before matching a label with a column title.
inline const QString VLblFamily = QStringLiteral("نام خانوادگي ");
inline const QString VLblMeliCode = QStringLiteral("کد ملي");
inline const QString VLblBirthDate = QStringLiteral("تاريخ تولد");
inline const QString VLblMobile1 = QStringLiteral("تلفن موبايل(1)");
inline const QString VLblMobile2 = QStringLiteral("تلفن موبايل(2)");
inline const QString VLblWorkAddress = QStringLiteral("آدرس محل كار بازاریاب");
inline const QString VLblWorkTel = QStringLiteral("تلفن محل كار");
inline const QString VLblFax = QStringLiteral("شماره فکس");
inline const QString VLblHomeAddress = QStringLiteral("آدرس منزل");
inline const QString VLblHomeTel = QStringLiteral("تلفن منزل");
inline const QString VLblFather = QStringLiteral("نام پدر");
inline const QString VLblCardNo = QStringLiteral("شماره شناسنامه");
inline const QString VLblCardSodoor = QStringLiteral("محل صدور شناسنامه");
inline const QString VLblMarried = QStringLiteral("وضعیت تاهل");
inline const QString VLblType = QStringLiteral("نوع همکاری");
inline const QString VLblEmail = QStringLiteral("ایمیل(Email)");
inline const QString VLblNote = QStringLiteral("توضيحات");
inline const QString VColCode = QStringLiteral("كد بازارياب");
inline const QString VColSex = QStringLiteral("جنسیت");
inline const QString VColName = QStringLiteral("نام");
inline const QString VColFamily = QStringLiteral("نام خانوادگی");
inline const QString VColMeliCode = QStringLiteral("کد ملی");
inline const QString VColBirthDate = QStringLiteral("تاریخ تولد");
inline const QString VColMobile1 = QStringLiteral("موبایل (1)");
inline const QString VColMobile2 = QStringLiteral("موبایل (2)");
inline const QString VColFax = QStringLiteral("شماره فکس");
inline const QString VColJob = QStringLiteral("شغل");
inline const QString VColFather = QStringLiteral("نام پدر");
inline const QString VColCardNo = QStringLiteral("ش شناسنامه");
inline const QString VColCardSodoor = QStringLiteral("محل صدور");
inline const QString VColMarried = QStringLiteral("تاهل");
inline const QString VColEmail = QStringLiteral("ایمیل");
inline const QString VColNote = QStringLiteral("توضیحات");
inline const QString CmdVisAccounts = QStringLiteral("شماره حسابهای بانکی");
inline const QString CmdVisAccountsHint = QStringLiteral("حسابهای بانکی بازاریاب");
inline const QString MenRates = QStringLiteral("نرخ کارمزد");
inline const QString MenPolicies = QStringLiteral("لیست بیمه نامه های بازاریاب");
inline const QString MenDebts = QStringLiteral("لیست بدهی های بازاریاب");
inline const QString MenCodePrefix = QStringLiteral("کد بازاریاب : ");
// The same text as MenCodePrefix followed by MenNone: "کد بازاریاب : " and "-". If the prefix is
// reworded, this one has to be changed with it, or the entry changes its wording when there is no
// code to show.
inline const QString MenCodeNone = QStringLiteral("کد بازاریاب : -");
inline const QString MenNone = QStringLiteral("-");
inline const QString VisBrowseTitle = QStringLiteral("مشاهده اطلاعات بازاریابان");
inline const QString VisCaption = QStringLiteral("اطلاعات بازاریابان     كاربر : ");
inline const QString VisNewTitle = QStringLiteral("ثبت بازاریاب جدید");
// Holds the same text as CustEditPrefix but is a separate constant, so rewording the marketer
// title leaves the customer title alone.
inline const QString VisEditPrefix = QStringLiteral("ویرایش اطلاعات  : ");
inline const QString VisDeletePrefix = QStringLiteral("حذف بازاریاب : ");
inline const QString VisExportQuestion = QStringLiteral("مطابق با تعداد بازاریاب های ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");

// Bank accounts
inline const QString ALblBank = QStringLiteral("نام بانك");
inline const QString ALblAccountNo = QStringLiteral("شماره حساب");
inline const QString ALblCardNo = QStringLiteral("شماره کارت");
inline const QString ALblShaba = QStringLiteral("شماره شبا");
// Unlike the browse titles of the customer and marketer registers, this one is a prefix: it ends
// in ": " and reads as cut off unless the marketer's name follows.
inline const QString AccBrowseTitle = QStringLiteral("مشاهده اطلاعات شماره حساب های بازاریاب : ");
inline const QString AccCaption = QStringLiteral("اطلاعات بازاریابان شماره حسابها  - كاربر : ");
// Complete without a name, whereas the browse, edit and delete titles of the accounts all end in a
// colon and a space.
inline const QString AccNewTitle = QStringLiteral("ثبت شماره حساب جدید");
inline const QString AccEditPrefix = QStringLiteral("ویرایش اطلاعات شماره حساب های بازاریاب : ");
inline const QString AccDeletePrefix = QStringLiteral("حذف شماره حساب بازاریاب : ");

// Customer import
inline const QString ImportCaption = QStringLiteral("دریافت اطلاعات مشتریان از فایل اکسل");
inline const QString ImportBrowse = QStringLiteral("...");
inline const QString ImportChooseFile = QStringLiteral("انتخاب فایل اکسل");
inline const QString ImportSheet = QStringLiteral("نام برگه در فایل اکسل");
// Ends in a colon with no space after it, as ImportTableRows does. That suits a label with the
// number in a field of its own; joined straight to a number, the text would leave no gap.
inline const QString ImportSheetRows = QStringLiteral("تعداد در رکورد های فایل اکسل:");
inline const QString ImportTableRows = QStringLiteral("تعداد کل مشتری ها در نرم افزار:");
inline const QString ImportAdvice = QStringLiteral("پیشنهاد می کنیم قبل از انتقال؛ یک پشتیبان از اطلاعات تهیه کنید، تا در صورتی که انتقال مورد تایید شما نبود بتوانید به حالت قبل از انتقال برگردید");
inline const QString ImportBackup = QStringLiteral("تهيه پشتيبان");
inline const QString ImportTransfer = QStringLiteral("انتقال");
inline const QString ImportHelpHint = QStringLiteral("راهنمای جستجوی سریع اطلاعات");
// The column titles of the import window's customer grid are those the import expects.
using BdTexts::IColFamilyCompany;
using BdTexts::IColName;
using BdTexts::IColMeliCode;
using BdTexts::IColCompCode;
using BdTexts::IColBirthDate;
using BdTexts::IColMobile1;
using BdTexts::IColMobile2;
using BdTexts::IColWorkAddress;
using BdTexts::IColWorkTel;
using BdTexts::IColFax;
using BdTexts::IColHomeAddress;
using BdTexts::IColHomeTel;
using BdTexts::IColJob;
using BdTexts::IColCustType;
using BdTexts::IColLegalType;
using BdTexts::IColSex;
using BdTexts::IColFather;
using BdTexts::IColCardNo;
using BdTexts::IColCardSodoor;
using BdTexts::IColMarried;
using BdTexts::IColEmail;
using BdTexts::IColArchiveNo;

// Customer policy lists
inline const QString PColCompany = CommonTexts::Insurer;
inline const QString PColGroup = QStringLiteral("گروه بیمه");
inline const QString PColLine = QStringLiteral("رشته بیمه");
inline const QString PColCustomer = QStringLiteral("مشتری");
inline const QString PColInsNo = QStringLiteral("شماره بیمه نامه");
inline const QString PColRev = QStringLiteral("شماره الحاقیه");
inline const QString PColIssue = QStringLiteral("تاریخ صدور");
inline const QString PColStart = QStringLiteral("تاریخ شروع");
inline const QString PColEnd = QStringLiteral("تاریخ پایان");
inline const QString PColPremium = QStringLiteral("حق بیمه");
inline const QString PColSubject = QStringLiteral("موضوع بیمه");
inline const QString PColSubjectNo = QStringLiteral("شماره موضوع بیمه");
inline const QString PColMobile = QStringLiteral("همراه (1) مشتری");
inline const QString PColWorkAddress = QStringLiteral("آدرس محل کار");
inline const QString PColWorkTel = QStringLiteral("تلفن محل کار");
inline const QString PColVisitor = QStringLiteral("بازاریاب");
// A second set of policy titles beside the PCol ones, with wording of its own: this reads "گروه
// بیمه ای" where PColGroup reads "گروه بیمه", and SColSubject is longer than PColSubject. Changing
// a title in one set does not change the other.
inline const QString SColGroup = QStringLiteral("گروه بیمه ای");
inline const QString SColLine = QStringLiteral("رشته بیمه ای");
inline const QString SColInsNo = QStringLiteral("شماره بیمه نامه");
inline const QString SColIssue = QStringLiteral("تاریخ صدور");
inline const QString SColStart = QStringLiteral("تاریخ شروع");
inline const QString SColEnd = QStringLiteral("تاریخ پایان");
inline const QString SColPremium = QStringLiteral("حق بيمه");
inline const QString SColSubject = QStringLiteral("موضوع بیمه نامه");
inline const QString SColArchive = QStringLiteral("كد بایگانی");
// Takes the shared insurer wording, as PColCompany does, so both follow a change of
// CommonTexts::Insurer. That constant must be declared above this point, which is why its header
// is included before the namespace.
inline const QString SColCompany = CommonTexts::Insurer;
// The marketer's family name and first name have a title each in this set, while PColVisitor is a
// single title for the marketer.
inline const QString SColVisFamily = QStringLiteral("نام خانوادگی بازاریاب");
inline const QString SColVisName = QStringLiteral("نام بازاریاب");
inline const QString StatDefaultTitle = QStringLiteral("ليست بيمه نامه های مشتری");
inline const QString StatLblChooser = QStringLiteral("انتخاب بیمه گذار");
inline const QString StatCmdChooser = QStringLiteral("...");
// Names the Ins key in the text only. The constant binds no key, so the hint and the form's key
// handling have to be changed together; the same holds for Esc in StatCloseHint.
inline const QString StatChooserHint = QStringLiteral("(Ins) انتخاب سریع مشتری");
inline const QString StatLblCustomer = QStringLiteral("نام خانوادگي بيمه گذار يا مؤسسه طرف قرارداد");
inline const QString StatLblFrom = QStringLiteral("از تاریخ");
inline const QString StatLblTo = QStringLiteral("تا تاریخ");
inline const QString StatToday = QStringLiteral("امروز");
inline const QString StatCmdReport = QStringLiteral("تهیه گزارش");
inline const QString StatCmdPrint = QStringLiteral("چاپ لیست");
inline const QString StatCmdClose = QStringLiteral("برگشت");
inline const QString StatCloseHint = QStringLiteral("خروج سریع : Esc");
inline const QString StatLblTotal = QStringLiteral("تعداد بیمه ها :");
inline const QString SubDefaultTitle = QStringLiteral("لیست مشتریان و بیمه نامه های هر مشتری");
inline const QString SubCustomers = QStringLiteral("لیست مشتریان");
inline const QString SubPoliciesOf = QStringLiteral("لیست بیمه نامه های ");
// Sets two parts of a name apart with a space on either side of the comma. After SubPoliciesOf, a
// family name A and a first name B give "لیست بیمه نامه های A , B".
inline const QString SubNameSep = QStringLiteral(" , ");
inline const QString SubPolicyCount = QStringLiteral("تعداد بیمه نامه ها : ");
// The heading for when no customer's name follows. It is not SubPoliciesOf with the space trimmed:
// that text ends in a linking ی, which calls for a name after it.
inline const QString SubPoliciesNone = QStringLiteral("لیست بیمه نامه ها");
inline const QString SubTotalCustomers = QStringLiteral("تعداد کل مشتریان ثبت شده در سیستم :");
inline const QString SubTotalPolicies = QStringLiteral("تعداد کل بیمه نامه های ثبت شده در سیستم :");
inline const QString StatWait = QStringLiteral("پردازش اطلاعات - لطفا صبر کنید.");
// One title for the policy number with the endorsement number in brackets, which the PCol set
// splits into PColInsNo and PColRev. A column under this title therefore needs both values joined
// in its cells.
inline const QString RptColInsNo = QStringLiteral("شماره بیمه نامه( الحاقیه )");
inline const QString RptColLine = QStringLiteral("رشته بیمه");
inline const QString RptColIssue = QStringLiteral("تاریخ صدور");
inline const QString RptColEnd = QStringLiteral("تاریخ پایان");
inline const QString RptColPremium = QStringLiteral("حق بیمه");
inline const QString RptColSubject = QStringLiteral("موضوع بیمه");
inline const QString RptColMobile = QStringLiteral("همراه (1) مشتری");
inline const QString RptColVisitor = QStringLiteral("بازاریاب");
// The bracketed part is ordinary text as far as this constant goes. Whatever prints it must
// replace or evaluate "[COUNT(MasterData1)]", or the brackets appear on paper; a translation or
// rewording has to leave that part letter for letter.
inline const QString RptCount = QStringLiteral("تعداد کل : [COUNT(MasterData1)]");
inline const QString ListsExportQuestion = QStringLiteral("مطابق با تعداد مشتریان و بیمه نامه های ثبت شده در سیستم این فرآیند ممکن است زمانبر باشد");
inline const QString StatExportName = QStringLiteral("لیست");

} // namespace
