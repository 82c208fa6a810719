// The program-wide values that one form hands to another, and the start-up values every form reads.
// One instance lives for the whole run (Vars()); a caller writes what the next form needs, opens it,
// and reads back what it answers. Nothing resets a hand-over value by itself.
#pragma once

#include "common/money.h"
#include "common/smslistrequest.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct ReminderDays
{
    int nDayBefor_Check = 0, nDayAfter_Check = 0;
    int nDayBefor_Repeat = 0, nDayAfter_Repeat = 0;
    int nDayBefor_Ghest = 0, nDayAfter_Ghest = 0;
    int nDayBefor_Tavalod = 0, nDayAfter_Tavalod = 0;
    int nDayBefor_Life = 0, nDayAfter_Life = 0;
    int nDayBefor_Work = 0, nDayAfter_Work = 0;
};

struct ReminderWindows
{
    QString DateBefor_Check, DateAfter_Check;
    QString DateBefor_Repeat, DateAfter_Repeat;
    QString DateBefor_Ghest, DateAfter_Ghest;
    QString DateBefor_Tavalod, DateAfter_Tavalod;
    QString DateBefor_Life, DateAfter_Life;
    QString DateBefor_Work, DateAfter_Work;
};

// The hand-over values between windows. A window that opens another sets what it hands over just
// before the opening; the rule for the values below that change how a window opens (a picker, a
// preselection, a "from the list" mode) is that the window which reads one clears it once read, so a
// value left set by one command never opens a later window in the wrong mode.
//
//   value                        set by                                  read by                         cleared by
//   CustomerPickerMode           the policy forms' customer box, the     Tfrm_Customers (picker)         the picker as it closes; the opener after
//                                customer statistics, the schedule                                       the window closes; the menu's
//                                window opener (policy context)          Tfrm_Payments/Receives          payment and receipt commands
//   CustomerSelected,            Tfrm_Customers when a row is chosen     the picker's opener             the opener before it opens
//   SelectedCustomerId, ...                                                                              the picker
//   CustomerListFromMenu         the menu's customer-statistics commands Tfrm_Customers_Statistics       the reader; other openers
//   GoalBazarMode                the menu's goal-market command           Tfrm_Customers                  the reader; the command after
//   SelectedVisitorCode/Id/Name  the marketer register and quick view,   the marketer statistics, rates, the next opener
//                                the policy forms, the schedule windows  accounts and receivables
//   OpenedFromVisitorsForm       the marketer register, the marketer     Tfrm_Visitors_Statistics,       the reader; the opener after
//                                window opener                           Tfrm_VisRate                    the window closes
//   SubGroupRatesForCompany,     the insurer form's rates button         Tfrm_Ins_SubGroup_Rates         the insurer form after the
//   SelectedCompanyId                                                                                    window closes
//   SelectedSubGroupId           the line rates' life-rates button       Tfrm_Life_Ins_Rates             the next opener
//   PolicyIdIns/Rev, Policy...   HandOverPolicy, the policy forms        the schedule, endorsement,      the next hand-over
//                                                                        payment and cancellation windows
//   PayGhestId, RecGhestId       the schedule windows; the payment and   Tfrm_Payments/Receives (with    answered back to the opener
//                                receipt forms answer the saved one      InstalmentPreselected)
//   InstalmentPreselected        the schedule windows                    Tfrm_Payments/Receives          the reader; the menu's
//                                                                                                        payment and receipt commands
//   RenewalMode, RenewalStart... the renewal actions of the lists        Tfrm_Ins, Tfrm_Life_Ins         the reader
//   CouponLackMode               the coupon-lack list                    Tfrm_Ins                        the reader
//   LifeInsOnly, ReceivablesBy*, the menu command of every list that     the financial and reminder      the next command (each sets
//   DuesBy*, BalanceUpToNow,     reads them, the marketer window opener  lists, the balances, the cash   all of its values)
//   CashDocWF                                                            documents
//   InsGroupIndex, FormTitle     the menu command of every group form    the group's forms               the next command
//   VoidAccepted, Void...        the cancellation dialogs                the policy forms                the policy form before it asks
//   SmsList                      OpenSmsListForm                         the SMS sending forms           OpenSmsListForm when the form
//                                                                        (TakeSmsListRequest)            closes; the SMS panel
//   SmsWelcomeMode               the welcome command, the SMS panel      Tfrm_sms_Sending_To_Customers   the reader; the opener after
struct ProgramVars
{
    // Start-up values
    unsigned FocusColor = 0;      // 0x00BBGGRR
    unsigned SearchBoxColor = 0;  // 0x00BBGGRR
    QString TodayJalali;
    QString CurrentJalaliYear;
    QString MsgPleaseCheck;
    std::array<QString, 10> InsGroupNames; // [1..9]
    QString ComputerName;

    // Location, connection, login
    QString AppPath; // with a trailing separator
    QString ConnectionString;
    bool LoggedIn = false;
    QString CurrentUserName;
    QString EditedUserName;

    // Office data
    QString OfficeTitle, OfficeCode, ManagerName, AccountantName;

    // Reminder day counts and windows
    ReminderDays days;
    ReminderWindows win;

    // SMS account
    QString SmsApiKey;
    QString SmsSenderLine;
    std::array<QString, 4> SharedSenderLines; // [1..3]

    // Form title and insurance group
    QString FormTitle;
    int InsGroupIndex = 0;

    // Pickers and preselection
    bool CustomerPickerMode = false;
    bool CustomerSelected = false;
    int SelectedCustomerId = 0;
    QString SelectedCustFamily, SelectedCustName, SelectedCustWorkTel, SelectedCustMobile1,
        SelectedCustCompCode;
    bool CustomerListFromMenu = false;
    bool GoalBazarMode = false;
    int SelectedVisitorCode = 0;
    int SelectedVisitorId = 0;
    QString SelectedVisitorName;
    bool OpenedFromVisitorsForm = false;
    int SelectedPartyId = 0;
    QString SelectedPartyCodeText;
    QString SelectedPartyCaption;
    int SelectedAccountId = 0;
    int SelectedCompanyId = 0;
    bool SubGroupRatesForCompany = false;
    int SelectedSubGroupId = 0;

    // Instalment context
    int PolicyIdIns = 0;
    int PolicyIdRev = 0;
    QString PolicyInsNo, PolicyCompanyName, PolicySubGroupName, PolicyEndDate;
    int PayGhestId = 0;
    int RecGhestId = 0;
    bool InstalmentPreselected = false;

    // Change flags
    bool PayScheduleChanged = false, RecScheduleChanged = false, RevisionsChanged = false;
    bool PaymentsChanged = false, ReceiptsChanged = false, VoidStatusChanged = false;

    // Mode flags
    bool RenewalMode = false;
    QString RenewalStartDate;
    bool CouponLackMode = false;
    bool LifeInsOnly = false;
    bool ReceivablesByVisitor = false, ReceivablesByCustomer = false;
    bool DuesByVisitor = false, DuesByCustomer = false;
    bool BalanceUpToNow = false;
    int CashDocWF = 0;

    // Termination dialogs
    QString VoidDate;
    bool VoidAccepted = false;
    int VoidTypeCode = 0;
    QString VoidTypeText;
    QString VoidReason;
    qint64 ReturnValue = 0;
    QString EditedInsNo;
    QString EditedIssueDate;

    // Schedule generation
    QString GhestDate, GhestAnchorDate;

    // Lists and reports to the SMS forms: the request of the opening list (smslistrequest.h), and the
    // welcome mode of the customers' sending form
    SmsListRequest SmsList;
    bool SmsWelcomeMode = false;
    QString ChartVisitorName;
};

// The one set of program-wide values.
ProgramVars &Vars();
// Back to the values of program start (tests).
void ResetVars();

// The program's own version, as shown and compared with the update server.
inline constexpr double ProgramVersion = 20.98;
inline constexpr const char *ProgramVersionText = "20.98";

// Fills the start-up values: colours, today's date from `today` (the local date when invalid),
// the message text and the group names.
class QDate;
void InitGlobals();
void InitGlobalsForDate(const QDate &today);

// The twelve window dates from the day counts and "today" (Jalali text of the local date by default).
ReminderWindows ComputeReminderWindows(const ReminderDays &days, const QDate &today);

// Colour constants are 0x00BBGGRR; converts to "#RRGGBB".
QString BgrToHtml(unsigned bgr);
