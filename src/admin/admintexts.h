// Fixed texts of the administration forms and their messages, exactly as the program shows them.
// Several keep runs of blanks and mix Arabic and Persian letters on purpose: keep them as they are.
#pragma once

#include <QString>

namespace AdminTexts {

// Gives the administration forms their captions, labels, hints and messages as QString constants,
// one shared object each however many sources include them. Some are whole sentences, some are
// fragments that stand before, between or after a value, and some are templates whose %1, %2 and
// %3 are filled with arg(). In the fragments a blank or colon at either end is part of the join,
// so trimming one runs words together on screen. The insurer names are also gathered by number in
// InsurerNames, which copies them and so has to stay below them.
inline const QString UsersCaption = QStringLiteral("کاربران سيستم");
inline const QString UserNameLabel = QStringLiteral("نام کاربری");
inline const QString PasswordLabel = QStringLiteral("کلمه عبور");
inline const QString Password2Label = QStringLiteral("تکرار کلمه عبور");
inline const QString New = QStringLiteral("جديد");
inline const QString Edit = QStringLiteral("ويرايش");
inline const QString Delete = QStringLiteral("حذف");
inline const QString Save = QStringLiteral("ذخیره");
// The text only names the key. If the form's quick-save shortcut changes, this has to change with
// it.
inline const QString AcceptHint = QStringLiteral("تایید و ذخیره سریع : F12");
inline const QString Cancel = QStringLiteral("صرفنظر");
inline const QString UsersTableHeader = QStringLiteral("جدول کاربران سيستم");
inline const QString SearchHelp = QStringLiteral("برای جستجوی سریع روی عنوان ستون کلیک کنید");
inline const QString UserNameColumn = QStringLiteral("نام کاربر");
// The first half is typed with the Arabic kaf and yeh and the last words with the Persian yeh.
// They look alike but are different characters, so a search for one spelling misses the other.
inline const QString UsersStatusLine = QStringLiteral("با كليك روي عنوان هر ستون ليست بر اساس آن مرتب مي شود، و مي توانيد بر اساس آن ستون جستجوی سریع انجام دهید");
inline const QString UsersViewTitle = QStringLiteral("نمايش کاربران");
inline const QString PasswordPlaceholder = QStringLiteral("123456789");
inline const QString UsersNewTitle = QStringLiteral("تعريف کاربر جديد");
// Ends at the colon without a blank, so a user name put after it has to bring its own. The delete
// title below is built the same way.
inline const QString UsersEditTitle = QStringLiteral("ويرايش کاربر :");
// The only sentence here in English. The blanks on both sides belong to the text, so a comparison
// with a trimmed copy fails.
inline const QString CannotDeleteMaster = QStringLiteral("         You Can not Delete Master           ");
inline const QString UsersDeleteTitle = QStringLiteral("حذف کاربر :");
inline const QString EnterUserName = QStringLiteral("نام کاربري را وارد کنيد");
// Asks for a new name because the one entered is already taken; an empty name has its own message
// above.
inline const QString DuplicateUserName = QStringLiteral("نام کاربري که شما وارد کرده ايد تکراري مي باشد، يک نام جديد وارد کنيد");
// Asks for the password again in general, without saying which of the two boxes is wrong, since a
// difference cannot tell.
inline const QString PasswordsDiffer = QStringLiteral("کلمه عبوري که وارد کرده ايد در هر دو خانه مربوط به کلمه عبور بايد يکي باشد لطفا مجددا کلمه عبور را وارد کنيد");
inline const QString ConfirmDeleteUser = QStringLiteral("آيا از حذف کاربر مطمئن هستيد؟");
// A different refusal from the one for Master: this one is about users deleting themselves.
inline const QString CannotDeleteSelf = QStringLiteral("هيچ كاربري خودش را نمي تواند حذف كند");
inline const QString Accept = QStringLiteral("قبول");
inline const QString AlarmCaption = QStringLiteral("تنظيم سيستم هشدار");
// Opens a line that is put together around two numbers: this word, the days before, the group's
// middle text, the days after, then AlarmDaysAfter. With 3 and 7 the cheque line reads "از 3 روز
// مانده به موعد چک تا 7 روز بعد", from 3 days before the due date to 7 days after it.
inline const QString AlarmFrom = QStringLiteral("از");
inline const QString AlarmDaysAfter = QStringLiteral("روز بعد");
// The leading blanks are part of the group title, as in the other alarm groups; the number of
// trailing ones differs from title to title.
inline const QString AlarmGroupCheck = QStringLiteral("       هشدار چکها  ");
// Stands between two numbers, so it carries a blank at each end; without them the digits would
// touch the words.
inline const QString AlarmMiddleCheck = QStringLiteral(" روز مانده به موعد چک تا ");
inline const QString AlarmGroupRepeat = QStringLiteral("       هشدار تمدید بیمه نامه ها  ");
inline const QString AlarmMiddleRepeat = QStringLiteral(" روز مانده به موعد تمدید تا ");
inline const QString AlarmGroupGhest = QStringLiteral("       هشدار سررسید اقساط  بیمه نامه ها ");
inline const QString AlarmMiddleGhest = QStringLiteral(" روز مانده به سررسید قسط تا ");
inline const QString AlarmGroupLife = QStringLiteral("       هشدار سررسید اقساط  مربوط به بیمه نامه های عمر و پس انداز ");
// The same words as AlarmMiddleGhest, kept as a separate constant. A correction to one does not
// reach the other.
inline const QString AlarmMiddleLife = QStringLiteral(" روز مانده به سررسید قسط تا ");
inline const QString AlarmGroupTavalod = QStringLiteral("       هشدار تاریخ تولد مشتریان ");
inline const QString AlarmMiddleTavalod = QStringLiteral(" روز مانده به تاریخ تولد مشتری تا ");
inline const QString AlarmGroupWork = QStringLiteral("       هشدار یادآوری وظایف و کارهای برنامه ریزی شده ");
inline const QString AlarmMiddleWork = QStringLiteral(" روز مانده به موعد انجام کار تا ");
// The same words as TaxViewTitle but with two blanks in front, so the two are not equal as
// strings.
inline const QString TaxCaption = QStringLiteral("  تعیین درصد مالیات");
inline const QString TaxGroupAfzoode = QStringLiteral("       مالیات بر ارزش افزوده  ");
// Says only "tax percentage"; the group title around it tells whether value-added or withholding
// tax is meant.
inline const QString TaxPercentLabel = QStringLiteral("درصد مالیات");
inline const QString TaxGroupTaklifi = QStringLiteral("       مالیات تکلیفی ");
inline const QString OfficeCaption = QStringLiteral("مشخصات دفتر");
inline const QString OfficeTitleLabel = QStringLiteral("عنوان نمایندگی/کارگزاری/دفتر:");
inline const QString OfficeCodeLabel = QStringLiteral("کد:");
inline const QString OfficeManagerGroup = QStringLiteral("       مدیر عامل ");
inline const QString OfficeFullNameLabel = QStringLiteral("نام و نام خانوادگی:");
inline const QString OfficeAccountantGroup = QStringLiteral("       مدیر مالی / حسابدار ");
inline const QString OfficeNote1 = QStringLiteral("اطلاعات ثبت شده در پرینتها و صفحه اصلی نرم افزار نمایش داده می شوند.");
// Promises that a field left empty is simply not shown, so whatever prints or displays the
// office's details has to leave out an empty one for this note to hold.
inline const QString OfficeNote2 = QStringLiteral("در صورتی که تمایلی به نمایش هرکدام ندارید کافی است آنرا خالی بگذارید.");
inline const QString OfficeLogoButton = QStringLiteral("لوگوی دفتر");
inline const QString AlarmViewTitle = QStringLiteral("تنظیمات سیستم هشدار");
inline const QString TaxViewTitle = QStringLiteral("تعیین درصد مالیات");
inline const QString AlarmEditTitle = QStringLiteral("ويرايش تنظیمات");
inline const QString TaxEditTitle = QStringLiteral("ويرايش درصد مالیاتی");
// Rules out negative numbers only, so by this wording 0 days is acceptable.
inline const QString NegativeDayCount = QStringLiteral("برای هشدارها عدد منفی نمی توانید وارد نمایید");
// For input that is not a usable number at all; the two messages after it are for numbers outside
// the range.
inline const QString TaxNotNumber = QStringLiteral("لطفا یک مقدار عددی صحیح برای درصد مالیات وارد نمایید");
// The limit is written into the sentence. 100 itself is allowed and 101 is not, and a change of
// the limit has to be made here as well as in the check.
inline const QString TaxAboveMax = QStringLiteral("حداکثر درصد مالیات 100 درصد می باشد لطفا مقدار صحیح دیگری وارد نمایید");
// The counterpart at the low end: 0 is allowed, anything below it is not.
inline const QString TaxBelowMin = QStringLiteral("حداقل درصد مالیات صفر درصد می باشد لطفا مقدار صحیح دیگری وارد نمایید");
inline const QString LogoCaption = QStringLiteral("  تنظيم آرم شرکت بيمه");
// The number in each of these names is the insurer's position in InsurerNames, so swapping two
// texts would put a name on another insurer's number.
inline const QString Insurer1 = QStringLiteral("ايران");
inline const QString Insurer2 = QStringLiteral("سينا");
inline const QString Insurer3 = QStringLiteral("پاسارگاد");
inline const QString Insurer4 = QStringLiteral("آسيا");
inline const QString Insurer5 = QStringLiteral("کارآفرين");
inline const QString Insurer6 = QStringLiteral("پارسيان");
inline const QString Insurer7 = QStringLiteral("معلم");
inline const QString Insurer8 = QStringLiteral("ملت");
inline const QString Insurer9 = QStringLiteral("البرز");
inline const QString Insurer10 = QStringLiteral("رازی");
inline const QString Insurer11 = QStringLiteral("سامان");
inline const QString Insurer12 = QStringLiteral("دانا");
inline const QString Insurer13 = QStringLiteral("نوین");
inline const QString Insurer14 = QStringLiteral("سرمد");
inline const QString Insurer15 = QStringLiteral("دی");
inline const QString Insurer16 = QStringLiteral("حافظ");
inline const QString Insurer17 = QStringLiteral("کوثر");
inline const QString Insurer18 = QStringLiteral("امید");
inline const QString Insurer19 = QStringLiteral("ما");
inline const QString Insurer20 = QStringLiteral("میهن");
inline const QString Insurer21 = QStringLiteral("اتکایی ایرانیان");
inline const QString Insurer22 = QStringLiteral("تجارت نو");
inline const QString Insurer23 = QStringLiteral("آرمان");
// This name and the next two start with the word for insurance, while the others are the bare
// name. Code that adds that word in front would double it for these three.
inline const QString Insurer24 = QStringLiteral("بیمه مرکزی");
inline const QString Insurer25 = QStringLiteral("بیمه حکمت");
inline const QString Insurer26 = QStringLiteral("بیمه تعاون");
// The last number. One more insurer needs its constant, a place at the end of InsurerNames and a
// larger array size: 28 now, for the empty slot at 0 and the 27 names.
inline const QString Insurer27 = QStringLiteral("خاورمیانه");
inline const QString LogoHeading = QStringLiteral("لوگوی نمایندگی / کارگزاری خود را انتخاب  نماييد");
inline const QString LogoClose = QStringLiteral("برگشت");
// Names the Esc key in the text only, like the F12 hint of the save button.
inline const QString LogoCloseHint = QStringLiteral("خروج سریع : Esc");
inline const QString BackupCaption = QStringLiteral("تهيه پشتيبان");
inline const QString RestoreCaption = QStringLiteral("بازيابي اطلاعات");
// The trailing blank keeps the prefix apart from whatever is put after it.
inline const QString BackupPrefix = QStringLiteral("KR ");
inline const QString Morning = QStringLiteral("صبح");
inline const QString Afternoon = QStringLiteral("عصر");
inline const QString BackupHeading = QStringLiteral("محل ذخيره سازي براي فايل پشتيبان را مشخص نماييد");
inline const QString NoFileMask = QStringLiteral("*.");
// Ends in a blank, unlike the labels above that end in a colon or a letter; a lookup by the
// trimmed text would not match.
inline const QString BackupNameLabel = QStringLiteral("نام فايل پشتيبان ");
inline const QString Return = QStringLiteral("بازگشت");
// A warning read before the start, which asks the clerk to make sure that nobody else is using the
// program. The refusal when another desk really is saving is a separate text, RestoreInUse.
inline const QString RestoreWarning = QStringLiteral("هشدار!  قبل از شروع عملیات بازیابی دقت کنید که بجز شما هیچ کاربر دیگری در حال استفاده از نرم افزار نباشد");
inline const QString RestoreHeading = QStringLiteral("فايل پشتيبان براي بازيافت را مشخص نماييد");
inline const QString EnterBackupName = QStringLiteral("لطفا نام فایل پشتیبان را وارد نمایید.");
inline const QString BackupDone = QStringLiteral("پشتیبان گیری با موفقیت انجام شد.");
inline const QString ChooseBackupFile = QStringLiteral("لطفا  فایل پشتیبان را انتخاب نمایید.");
inline const QString RestoreDone = QStringLiteral("بازیابی اطلاعات با موفقیت انجام شد.");
// a restore refused because another desk is saving into the data file or keeps it locked
inline const QString RestoreInUse = QStringLiteral("برنامه در رایانه یا پنجره دیگری در حال ثبت اطلاعات در فایل اطلاعات است؛ بازیابی انجام نشد و اطلاعات فعلی بدون تغییر ماند. لطفا پس از پایان کار آن (یا بستن برنامه در رایانه های دیگر) دوباره تلاش نمایید.");
// moving an office between its data file and a server
inline const QString MoveCaption = QStringLiteral("انتقال اطلاعات دفتر بین فایل و سرور");
// The text speaks of an empty database on the server, and the opposite direction of a fresh data
// file: neither offers to merge into an office that already has data.
inline const QString MoveToServer = QStringLiteral("از فایل اطلاعات به بانک اطلاعاتی خالی روی سرور");
inline const QString MoveToFile = QStringLiteral("از سرور به فایل اطلاعات تازه");
inline const QString MoveServerGroup = QStringLiteral("سرور بانک اطلاعاتی");
inline const QString MoveHost = QStringLiteral("نشانی سرور:");
inline const QString MovePort = QStringLiteral("درگاه:");
inline const QString MoveDatabase = QStringLiteral("نام بانک اطلاعاتی:");
inline const QString MoveUser = QStringLiteral("نام کاربری:");
inline const QString MovePassword = QStringLiteral("کلمه عبور:");
inline const QString MoveFile = QStringLiteral("فایل اطلاعات:");
inline const QString MoveChooseFile = QStringLiteral("انتخاب فایل");
inline const QString MoveRun = QStringLiteral("انتقال");
// Says that the tables are compared as well as moved, so it fits the whole run and not the copying
// alone.
inline const QString MoveWait = QStringLiteral("انتقال اطلاعات و مقایسه همه جدولها. لطفا صبر کنید.");
inline const QString MoveNoHost = QStringLiteral("لطفا نشانی سرور را وارد نمایید.");
// The bounds are those of a TCP port: 1 and 65535 are accepted, 0 and 65536 are not. The numbers
// are part of the sentence and have to agree with the check.
inline const QString MoveBadPort = QStringLiteral("درگاه سرور باید عددی از 1 تا 65535 باشد.");
inline const QString MoveNoDatabase = QStringLiteral("لطفا نام بانک اطلاعاتی روی سرور را وارد نمایید.");
// Host, port, database, user and file each have a message of their own; these texts have none for
// an empty password.
inline const QString MoveNoUser = QStringLiteral("لطفا نام کاربری سرور را وارد نمایید.");
inline const QString MoveNoFile = QStringLiteral("لطفا فایل اطلاعات را مشخص نمایید.");
// Claims that the row counts and column sums of every table are equal on both sides, so it is true
// only once that comparison has succeeded, not when the copying ends.
inline const QString MoveDone =
    QStringLiteral("انتقال با موفقیت انجام شد؛ تعداد ردیفها و جمع ستونهای همه جدولها در دو سو برابر است.");
// a restore to a server refused because other desks are connected to the office's database
inline const QString RestoreServerInUse = QStringLiteral(
    "برنامه در %1 رایانه یا پنجره دیگر به بانک اطلاعاتی سرور وصل است؛ بازیابی انجام نشد و اطلاعات فعلی بدون "
    "تغییر ماند. لطفا برنامه را در رایانه های دیگر ببندید و دوباره تلاش نمایید.");
inline const QString BackfillCaption = QStringLiteral(" بروزرسانی بانک اطلاعاتی");
// Ends in the same blank, hyphen and blank that AccountTitleSeparator holds, as does the customer
// prefix. Change all three together or the titles joined from them will look uneven.
inline const QString VisitorAccountPrefix = QStringLiteral("بازاریاب - ");
inline const QString AccountTitleSeparator = QStringLiteral(" - ");
inline const QString CustomerAccountPrefix = QStringLiteral("مشتری - ");
// Ends in a colon for the version number, which is not part of the text.
inline const QString BackfillHeading = QStringLiteral("بروزرسانی بانک اطلاعاتی به نسخه :");
inline const QString BackfillButton = QStringLiteral("بروزرسانی ");
inline const QString BackfillFooter = QStringLiteral("برای بروزرسانی بانک اطلاعاتی  نرم افزار کرول روی دکمه بروزرسانی کلیک نمایید.");
inline const QString PleaseWait = QStringLiteral("لطفا چند لحظه صبر کنيد.");
// Not a text for the screen but the tail of a path. It starts with a slash, so what is put in
// front should not end in one.
inline const QString DbVersionPath = QStringLiteral("/LatestVersion/dbLatestVersion.txt");
// Reports the database as already up to date, while BackfillDone reports an update that has just
// succeeded.
inline const QString DatabaseUpToDate = QStringLiteral("بانک اطلاعاتی نرم افزار کرول بروز شده است .");
inline const QString BackfillWait = QStringLiteral("بروزرسانی بانک اطلاعاتی. لطفا صبر کنید.");
inline const QString BackfillDone = QStringLiteral("بروز رسانی بانک اطلاعاتی کرول با موفقیت انجام شد.");

// a chosen backup: why it is refused, the lines after the outcome's sentence
inline const QString BackupHeaderBroken = QStringLiteral("سرآیند فایل خراب است.");
// Adds the likely cause, a copy or transfer that was broken off, so that the clerk knows to fetch
// the file again.
inline const QString BackupCutShort =
    QStringLiteral("فایل ناقص است: بخشی از انتهای آن جا افتاده است (احتمالا هنگام کپی یا "
                   "انتقال بریده شده است).");
inline const QString BackupEmptyFile = QStringLiteral("فایل خالی است.");
// Ends in a colon because the findings follow it, such as the missing table, index and relation
// lines below.
inline const QString BackupPagesDamaged = QStringLiteral("بررسی کامل فایل نشان داد که بخشی از اطلاعات یا شاخص های آن خراب است:");
// %1 is the table's name, set between quotation marks that are already in the text, so the name
// goes in bare.
inline const QString BackupTableMissing = QStringLiteral("جدول «%1» در فایل وجود ندارد.");
inline const QString BackupIndexMismatch = QStringLiteral("شاخص «%1» با ردیفهای جدول خود نمی خواند.");
inline const QString BackupStructureScrambled = QStringLiteral("ساختار داخلی فایل درهم ریخته است.");
// Takes the row number, its table and the table it points to, in that order. With 12, A and B it
// says that row 12 of table A refers to a row of table B that is not in the file.
inline const QString BackupBrokenRelation = QStringLiteral("ردیف شماره %1 جدول «%2» به ردیفی از جدول «%3» اشاره می کند که در فایل وجود ندارد.");
// the count of the reasons not shown
inline const QString BackupMoreReasons = QStringLiteral("و %1 مورد دیگر.");
// the outcomes of a backup or a restore
inline const QString BackupFolderMissing = QStringLiteral("پوشه انتخاب شده وجود ندارد؛ لطفا پوشه دیگری را انتخاب نمایید.");
// Says that an existing file is not written over, so it has to be shown before anything is written
// under that name.
inline const QString BackupExists =
    QStringLiteral("فایلی با این نام در پوشه انتخاب شده وجود دارد و روی آن نوشته نمی شود؛ "
                   "پشتیبان گیری انجام نشد.");
// The bare outcome with no cause in it; a reason has to come from another line.
inline const QString BackupFailed = QStringLiteral("پشتیبان گیری انجام نشد.");
inline const QString RestoreNotDatabase = QStringLiteral("فایل انتخاب شده فایل پشتیبان اطلاعات نیست؛ بازیابی انجام نشد.");
inline const QString RestoreDamaged = QStringLiteral("فایل پشتیبان انتخاب شده آسیب دیده است؛ بازیابی انجام نشد.");
inline const QString RestoreForeign = QStringLiteral("فایل انتخاب شده پشتیبان اطلاعات این نرم افزار نیست؛ بازیابی انجام نشد.");
// For a file that lacks some of the program's tables or indexes, as against RestoreForeign, which
// says the backup is not this program's at all.
inline const QString RestoreIncomplete =
    QStringLiteral("فایل پشتیبان انتخاب شده همه جدولها و شاخص های اطلاعات این نرم افزار را ندارد؛ "
                   "بازیابی انجام نشد.");
inline const QString RestoreBrokenRelation = QStringLiteral("ارتباط ردیفهای فایل پشتیبان انتخاب شده با یکدیگر از بین رفته است؛ بازیابی انجام نشد.");
// The only refusal of a chosen backup that tells the clerk what to do next: update the program,
// then restore.
inline const QString RestoreNewer =
    QStringLiteral("فایل پشتیبان انتخاب شده با نگارش جدیدتری از نرم افزار تهیه شده است؛ "
                   "بازیابی انجام نشد. ابتدا نرم افزار را بروزرسانی نمایید.");
inline const QString RestoreUnreadable = QStringLiteral("فایل پشتیبان انتخاب شده خوانده نشد؛ بازیابی انجام نشد.");
// States that the current data is unchanged, which holds only if the safety copy is made before
// the restore touches anything.
inline const QString SafetyCopyFailed =
    QStringLiteral("نسخه ایمنی از اطلاعات فعلی تهیه نشد؛ بازیابی انجام نشد و اطلاعات فعلی "
                   "بدون تغییر باقی ماند.");
inline const QString RestoreFailed = QStringLiteral("بازیابی اطلاعات انجام نشد و اطلاعات فعلی بدون تغییر باقی ماند.");
// Covers both directions: the open data file is neither restored from nor written over.
inline const QString DataFileChosen =
    QStringLiteral("فایل انتخاب شده فایل اطلاعات همین برنامه است که اکنون باز است؛ از آن بازیابی "
                   "نمی شود و روی آن نوشته نمی شود.");
// the data file at start-up: its look before it is opened, and its upgrade
inline const QString UpgradeNewer =
    QStringLiteral("بانک اطلاعاتی با نگارش جدیدتری از نرم افزار ساخته شده است و این نگارش "
                   "نمی تواند با آن کار کند؛ برنامه اجرا نمی شود و بانک اطلاعاتی بدون تغییر "
                   "ماند. ابتدا نرم افزار را بروزرسانی نمایید.");
// Starts with a blank because it is added to the end of another sentence. After DataFileEmpty it
// tells the clerk that the program will not start and that the file was left as it was.
inline const QString UpgradeLeftAsItWas = QStringLiteral(" برنامه اجرا نمی شود و فایل بدون تغییر ماند.");
inline const QString DataFileEmpty =
    QStringLiteral("فایل بانک اطلاعاتی خالی است (اندازه آن صفر است)؛ احتمالا هنگام کپی یا "
                   "انتقال ناقص مانده است.");
// Ends in a colon and a blank, ready for the reason the file could not be read.
inline const QString DataFileUnreadable = QStringLiteral("فایل بانک اطلاعاتی خوانده نشد: ");
inline const QString DataFileNotDatabase =
    QStringLiteral("فایل بانک اطلاعاتی باز نشد؛ این فایل بانک اطلاعاتی نیست یا سرآیند آن خراب "
                   "است.");
inline const QString DataFileCutShort =
    QStringLiteral("فایل بانک اطلاعاتی ناقص است: بخشی از انتهای آن جا افتاده است (احتمالا "
                   "هنگام کپی یا انتقال بریده شده است).");
inline const QString DataFileReadOnly =
    QStringLiteral("فایل بانک اطلاعاتی فقط خواندنی است و برنامه نمی تواند اطلاعات را در آن "
                   "ثبت کند.");
// Another ending with a blank in front; it asks for the file's write permission to be checked,
// which fits after DataFileReadOnly.
inline const QString DataFileCheckPermission = QStringLiteral(" لطفا اجازه نوشتن فایل را بررسی کنید.");
// Kept apart from the read-only file because SQLite makes its journal beside the data file, so a
// writable file in a folder that refuses new files still cannot be saved to.
inline const QString DataFolderReadOnly =
    QStringLiteral("در پوشه بانک اطلاعاتی نمی توان فایل ساخت (پوشه فقط خواندنی است یا اجازه "
                   "نوشتن در آن داده نشده است).");
// Already says that the program does not start, so UpgradeLeftAsItWas added to it would say that
// twice.
inline const QString DataFileVersionUnreadable = QStringLiteral("نسخه بانک اطلاعاتی خوانده نشد؛ برنامه اجرا نمی شود.");
// Here the upgrade was never begun, because its safety copy could not be made; the text sends the
// clerk to the free disk space and the folder's permissions.
inline const QString UpgradeCopyFailed =
    QStringLiteral("بانک اطلاعاتی باید به نگارش جدید برنامه بروزرسانی شود، اما نسخه "
                   "ایمنی آن تهیه نشد؛ بروزرسانی انجام نشد، بانک اطلاعاتی بدون تغییر "
                   "ماند و برنامه اجرا نمی شود. لطفا جای خالی دیسک و دسترسی به پوشه "
                   "برنامه را بررسی کنید.");
// Ends in a colon and a carriage return, so the path of the safety copy goes straight after it and
// stands on a line of its own.
inline const QString UpgradeFailed =
    QStringLiteral("بروزرسانی بانک اطلاعاتی به نگارش جدید برنامه انجام نشد؛ بانک "
                   "اطلاعاتی بدون تغییر ماند و برنامه اجرا نمی شود. نسخه ایمنی بانک "
                   "اطلاعاتی پیش از بروزرسانی در این فایل است:\r");

// The insurers whose logos the program carries, by their number (1 to 27).
inline const QString InsurerNames[28] = {QString(), Insurer1, Insurer2, Insurer3, Insurer4, Insurer5, Insurer6, Insurer7, Insurer8, Insurer9, Insurer10, Insurer11, Insurer12, Insurer13, Insurer14, Insurer15, Insurer16, Insurer17, Insurer18, Insurer19, Insurer20, Insurer21, Insurer22, Insurer23, Insurer24, Insurer25, Insurer26, Insurer27};

} // namespace AdminTexts
