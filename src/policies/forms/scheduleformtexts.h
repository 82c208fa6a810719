// Captions of the schedule editor, the status view and the endorsement form, kept exactly as the
// office knows them. Generated; do not retype.
#pragma once

#include <QString>

namespace ScheduleFormTexts {

// Supplies the Persian captions as named constants, so the forms hold no literal text of their
// own. The variables are inline, so all sources that include them share one object per name. The
// schedule editor chooses between some of them by side (payable or receivable) and by state
// (browsing, editing, automatic run), and completes others with a number or label at run time.
// Spacing and letter forms belong to the text. As namespace-scope objects they cannot be relied on
// from static initialisers in other sources, because the order of initialisation is not fixed.
inline const QString AghsatCaption = QStringLiteral("قسط بندی");
// Breaks off after "user :" so that a name can follow. The editor's constructor hands it to
// ScheduleFormBase in this form.
inline const QString AghsatWindowCaption = QStringLiteral("قسط بندی بیمه نامه      كاربر : ");
inline const QString LblRev = QStringLiteral("الحاقیه");
inline const QString LblStartDate = QStringLiteral("از ساعت 24 روز");
inline const QString LblEndDate = QStringLiteral("تا ساعت 24 روز");
inline const QString PolicyListButton = QStringLiteral("لیست بیمه ها");
inline const QString PayTitle = QStringLiteral("پرداخت ها (تعهدات به شرکت بیمه گر)");
inline const QString RecTitle = QStringLiteral("دریافتها (تعهدات مشتری به نمایندگی)");
// Seen only until a row is shown: showRow replaces it with the instalment's number or the
// prepayment label, and startEdit with EditingPrefix.
inline const QString EditTab = QStringLiteral("ویرایش قسط");
// The blanks on both sides are part of the caption and widen the tab.
inline const QString AddTab = QStringLiteral("  قسط بندی  ");
inline const QString CmdPayment = QStringLiteral("ثبت پرداخت");
inline const QString CmdReceive = QStringLiteral("ثبت دریافت");
inline const QString LblSearch = QStringLiteral("جستجوی 'شماره قسط'");
// Caption of the adjustment box on the payable side; the receivable side uses LblDiscount for the
// same box.
inline const QString LblSurcharge = QStringLiteral("جریمه / کسورات");
inline const QString LblDiscount = QStringLiteral("تخفیف");
// Written with the Arabic yeh, while EditTab has the Persian one. They look alike but do not
// compare equal, so never match captions by text.
inline const QString CmdEdit = QStringLiteral("ويرايش");
inline const QString CmdSave = QStringLiteral("ذخیره");
// Set as a tooltip on the payable side only, because the Ctrl+S shortcut accepts only that side's
// edit.
inline const QString HintSave = QStringLiteral("تایید و ذخیره سریع : Ctrl+S");
inline const QString CmdCancel = QStringLiteral("صرفنظر");
inline const QString CmdDelete = QStringLiteral("حذف");
inline const QString CmdDeleteAll = QStringLiteral("حذف همه");
inline const QString LblAmount = QStringLiteral("مبلغ");
inline const QString ChkAuto = QStringLiteral("قسط بندی اتوماتیک");
inline const QString LblCount = QStringLiteral("تعداد اقساط");
inline const QString CmdAdd = QStringLiteral("اضافه");
// Stands beside the new date while the automatic run is off. When it is ticked, LblFirstPayDate or
// LblFirstRecDate takes its place, since the date then starts a run.
inline const QString LblDueDate = QStringLiteral("تاریخ سررسید");
inline const QString LblFirstPayDate = QStringLiteral("تاریخ پرداخت اول");
inline const QString LblFirstRecDate = QStringLiteral("تاریخ دریافت اول");
inline const QString ColYear = QStringLiteral("سال");
inline const QString ColRevNo = QStringLiteral("شماره الحاقیه");
inline const QString ColGhestNo = QStringLiteral("شماره قسط");
inline const QString ColDueDate = QStringLiteral("سررسید");
inline const QString LblTotal = QStringLiteral("کل حق بيمه :");
inline const QString LblPaid = QStringLiteral("پرداخت شده :");
inline const QString LblSettled = QStringLiteral("تسویه شده :");
inline const QString LblCounts = QStringLiteral("تعداد");
inline const QString LblCountAll = QStringLiteral("کل :");
// Ends in a blank because startEdit appends the instalment number, or the prepayment label for
// number 0.
inline const QString EditingPrefix = QStringLiteral("ويرايش قسط   : ");
inline const QString CustomerPolicies = QStringLiteral("لیست بیمه نامه های مشتری");
inline const QString VisitorPolicies = QStringLiteral("لیست بیمه نامه های بازاریاب");
inline const QString ConditionWindowCaption = QStringLiteral("دریافت ها و پرداخت ها      كاربر : ");
inline const QString CmdQuickView = QStringLiteral("نگاه سریع");
inline const QString CmdPayRec = QStringLiteral("دریافت پرداخت");
inline const QString RevLblPremium = QStringLiteral("حق بیمه");
inline const QString RevLblPremiumDecrease = QStringLiteral("حق بیمه کاهش یافته");
inline const QString RevLblPenalties = QStringLiteral("مبلغ کل جرایم");
inline const QString RevLblPenaltiesDecrease = QStringLiteral("مبلغ کسر از جرایم");
inline const QString RevLblArchive = QStringLiteral("كد بایگانی");
inline const QString RevHintArchive = QStringLiteral("شماره ردیف مخصوص بایگانی دفتر شما");
inline const QString RevLblIssue = QStringLiteral("تاريخ صدور");
// Has no blank before 24, unlike LblStartDate, so the two are not interchangeable character for
// character.
inline const QString RevLblStart = QStringLiteral("از ساعت24 روز");
inline const QString RevLblEnd = QStringLiteral("تا ساعت24 روز");
inline const QString RevLblCount = QStringLiteral("تعداد اقساط");
inline const QString RevLblPeriod = QStringLiteral("نوع قسط بندي");
inline const QString RevLblFirstDue = QStringLiteral(" سررسيد قسط اول");
inline const QString RevLblInstalment = QStringLiteral("مبلغ هر قسط");
inline const QString RevLblPrepayment = QStringLiteral("پيش پرداخت ");
inline const QString RevLblDuration = QStringLiteral("مدت الحاقیه :");
// The leading blanks keep the word apart from whatever is put in front of it.
inline const QString Days = QStringLiteral("  روز");
inline const QString RevLblReturn = QStringLiteral("برگشت به مشتری");
inline const QString RevPayBox = QStringLiteral("تعهدات به بیمه");
inline const QString RevRecBox = QStringLiteral("تعهدات مشتری به نمایندگی");
inline const QString RevLblInsNo = QStringLiteral("الحاقیه های بیمه نامه شماره :");
inline const QString RevCmdAccept = QStringLiteral("قبول");
inline const QString RevWindowCaption = QStringLiteral("اطلاعات الحاقیه ها      كاربر : ");
inline const QString RevColIssue = QStringLiteral("تاریخ صدور");
inline const QString RevColStart = QStringLiteral("تاریخ شروع");
inline const QString RevColEnd = QStringLiteral("تاریخ پایان");
inline const QString RevColPremium = QStringLiteral("حق بيمه");
inline const QString RevNewTitle = QStringLiteral("ثبت الحاقیه  جديد");
inline const QString RevEditPrefix = QStringLiteral("ويرايش الحاقیه  : ");
inline const QString RevDeletePrefix = QStringLiteral("حذف الحاقیه  : ");
inline const QString RevBrowsePrefix = QStringLiteral("مشاهده الحاقیه های بیمه نامه شماره : ");
inline const QString RevColArchive = QStringLiteral("كد بایگانی");

} // namespace ScheduleFormTexts
