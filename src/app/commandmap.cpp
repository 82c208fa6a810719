// The command map of the main window.
#include "app/commandmap.h"

#include "app/apptexts.h"
#include "common/globals.h"

#include <QHash>

namespace CommandMap {

namespace {

using F = Assign::From;

// Builds two fixed tables, one of commands and one of the menu items, buttons, panels and pictures
// that trigger them, and moves values into the program-wide variables that the opened forms share.
// An item names its command by id, and command() resolves that id by text. A command carries lists
// of assignments which apply() evaluates against the sender and stores through setHandOverValue(),
// using varTable() to turn a name into a ProgramVars member. The before list has to be applied
// ahead of the form reading those variables. Both tables are built on first use and then never
// change.
Assign val(const char *var, const QVariant &v) { return {QString::fromLatin1(var), F::Value, v}; }
// The value v matters only for F::CaptionOr, where apply() uses it as the title when the sender is
// not a menu item. The other sources passed here take their data from the sender, so v stays an
// invalid QVariant and is not read.
Assign from(const char *var, F f, const QVariant &v = QVariant()) { return {QString::fromLatin1(var), f, v}; }

// The group number and the window title both come from the sender's tag, so one command serves
// several insurance groups. With tag 3, InsGroupIndex becomes 3 and FormTitle becomes
// InsGroupNames[3]. These lists are namespace constants initialised in the order they are written,
// so kGroup has to stay above kSettlement, which is built from it.
const QList<Assign> kGroup = {from("InsGroupIndex", F::Tag), from("FormTitle", F::GroupName)};
const QList<Assign> kTitle = {from("FormTitle", F::Caption)};
// The settlement entries from the menu open empty: a policy or instalment flag left set by another
// window would otherwise open them on a stale policy.
const QList<Assign> kSettlement = kGroup + QList<Assign>{val("CustomerPickerMode", false),
                                                          val("InstalmentPreselected", false)};

// Sets only what a modal form needs; the tab and action fields keep the defaults of Command. The
// form name is plain text here, so the compiler does not notice a misspelt one. The before list is
// taken by value and moved into the command, so a shared list such as kGroup is copied and stays
// intact.
Command modal(const char *id, const char *form, QList<Assign> before = {}, Refresh refresh = Refresh::Nothing)
{
    Command c;
    c.id = QString::fromLatin1(id);
    c.form = QString::fromLatin1(form);
    c.show = Show::Modal;
    c.before = std::move(before);
    c.refresh = refresh;
    return c;
}

// An image of -1 means that no fixed icon is given, and tabImage() then takes the tag of the
// sender. Any value from 0 up is used as it stands. The caption mode is only stored here;
// tabCaption() works out the text later, when the sender is known. The reminder entries pass their
// own numbers 1 to 9, and other tabs keep 0.
Command tab(const char *id, const char *form, QList<Assign> before = {}, TabCaption caption = TabCaption::Trimmed,
            int image = -1, int reminder = 0)
{
    Command c;
    c.id = QString::fromLatin1(id);
    c.form = QString::fromLatin1(form);
    c.show = Show::Tab;
    c.before = std::move(before);
    c.tabCaption = caption;
    c.image = image;
    c.reminder = reminder;
    return c;
}

// For commands without a form. What text holds depends on the action: the words to display for
// Message and InfoBox, but an identifier such as sh_Draw_Goal_Bazar for DashboardSwitch, which
// must not be translated or reworded.
Command action(const char *id, Action a, const QString &text = QString())
{
    Command c;
    c.id = QString::fromLatin1(id);
    c.show = Show::None;
    c.action = a;
    c.text = text;
    return c;
}

// The ids are the keys that buildItems() refers to, so renaming one means changing the items that
// use it as well. They must stay unique, because command() returns the first match and would hide
// a second entry. Form names may repeat: Tfrm_Cash_Deposit serves both CashDeposit and
// CashWithdraw, and only CashDocWF, 1 or -1, tells the two apart. Titles given through val() are
// read from AppTexts once, while the table is being built.
QList<Command> buildCommands()
{
    QList<Command> c;
    // Policies and settlements, one item per insurance group (Tag = group).
    c << modal("InsGroup", "Tfrm_Ins", kGroup, Refresh::Dashboard)
      << modal("InsGroupLife", "Tfrm_Life_Ins", kGroup, Refresh::Dashboard)
      << modal("Pay", "Tfrm_Payments", kSettlement, Refresh::Dashboard)
      << modal("Rec", "Tfrm_Receives", kSettlement, Refresh::Dashboard)
      << modal("Commission", "Tfrm_Commission", kGroup)
      << modal("CommissionLife", "Tfrm_Commission_Life", kGroup);

    // Finance.
    c << modal("Accounts", "Tfrm_Accounts") << modal("Cash", "Tfrm_Cash")
      << modal("CashDeposit", "Tfrm_Cash_Deposit", {val("CashDocWF", 1)})
      << modal("CashWithdraw", "Tfrm_Cash_Deposit", {val("CashDocWF", -1)})
      << action("FinanceReportMenu", Action::ActivateFinanceTab)
      << modal("CashTotal", "Tfrm_rp_Cash_Total", {from("FormTitle", F::Caption), val("BalanceUpToNow", false)})
      << modal("CashTotalNow", "Tfrm_rp_Cash_Total", {from("FormTitle", F::Caption), val("BalanceUpToNow", true)})
      << modal("CashDetail", "Tfrm_rp_Cash_Detail", kTitle)
      << modal("AccTotal", "Tfrm_rp_Acc_Total", {from("FormTitle", F::Caption), val("BalanceUpToNow", false)})
      << modal("AccTotalNow", "Tfrm_rp_Acc_Total", {from("FormTitle", F::Caption), val("BalanceUpToNow", true)})
      << modal("AccDetail", "Tfrm_rp_Account_Detail", kTitle);

    // Reports.
    c << tab("RepeatAll", "Tfrm_rp_Repeat_All", {}, TabCaption::RenewalList, 37)
      << tab("RepeatCompany", "Tfrm_rp_Repeat_Company", {}, TabCaption::RenewalList, 37)
      << tab("RepeatInsGroup", "Tfrm_rp_Repeat_Ins_Group", {}, TabCaption::RenewalList, 37)
      << tab("RepeatInsSubGroup", "Tfrm_rp_Repeat_Ins_SubGroup", {}, TabCaption::RenewalList, 37)
      << modal("VisitorChart", "Tfrm_rp_Commission_Visitor_Chart", {val("FormTitle", AppTexts::TitleVisitorChart())})
      << modal("VisitorList", "Tfrm_rp_Commission_Visitor", {val("FormTitle", AppTexts::TitleVisitorList())})
      << modal("CompanyChart", "Tfrm_rp_Commission_Company_Chart", {val("FormTitle", AppTexts::TitleCompanyChart())})
      << modal("CompanyList", "Tfrm_rp_Commission_Company", {val("FormTitle", AppTexts::TitleCompanyList())})
      << modal("Sodoor", "Tfrm_rp_Company_Sodoor", {val("FormTitle", AppTexts::TitleSodoor())})
      << modal("SodoorList", "Tfrm_rp_Company_Sodoor_List", {val("FormTitle", AppTexts::TitleSodoorList())});

    // The flags live in shared program variables and keep their last value, so each report has to
    // write the ones it depends on, even when it wants false. After RpLifePayments has set
    // LifeInsOnly to true, RpPayments would still start with life insurance only if this list did
    // not set it back.
    const QList<Assign> duesFalse = {val("LifeInsOnly", false), val("DuesByVisitor", false),
                                     val("DuesByCustomer", false)};
    // RpPayments is reached from a menu item and from a ribbon button with different captions.
    // CaptionFromMenu lets only the menu item write FormTitle; from the ribbon the variable keeps
    // what it held before. The receivables reports below share Tfrm_rp_Receives and differ in
    // three flags, so a new variant has to set all three of them.
    c << modal("RpPayments", "Tfrm_rp_Payments", duesFalse + QList<Assign>{from("FormTitle", F::CaptionFromMenu)})
      << modal("RpPaymentsBime", "Tfrm_rp_Payments_BimeNameha", duesFalse + kTitle)
      << modal("RpPaymentsList", "Tfrm_rp_Payments_List", duesFalse + kTitle)
      << modal("RpReceives", "Tfrm_rp_Receives",
               {val("LifeInsOnly", false), val("ReceivablesByVisitor", false), val("ReceivablesByCustomer", false),
                from("FormTitle", F::Caption)})
      << modal("RpReceivesBime", "Tfrm_rp_Receives_BimeNameha", duesFalse + kTitle)
      << modal("RpReceivesList", "Tfrm_rp_Receives_List", duesFalse + kTitle)
      << modal("RpReceivesVisitor", "Tfrm_rp_Receives",
               {val("LifeInsOnly", false), val("ReceivablesByVisitor", true), val("ReceivablesByCustomer", false),
                from("FormTitle", F::Caption)})
      << modal("RpReceivesCustomer", "Tfrm_rp_Receives",
               {val("LifeInsOnly", false), val("ReceivablesByVisitor", false), val("ReceivablesByCustomer", true),
                from("FormTitle", F::Caption)})
      << modal("RpLifePayments", "Tfrm_rp_Payments", {val("LifeInsOnly", true)})
      << modal("RpLifeReceives", "Tfrm_rp_Receives",
               {val("LifeInsOnly", true), val("ReceivablesByVisitor", false), val("ReceivablesByCustomer", false)})
      << modal("VisitorsStatistics", "Tfrm_Visitors_Statistics", kTitle)
      << modal("CompanyStatistics", "Tfrm_Company_Statistics",
               {val("CustomerListFromMenu", true), from("FormTitle", F::Caption)})
      << modal("CustList", "Tfrm_Customers_Statistics",
               {val("CustomerListFromMenu", true), from("FormTitle", F::CaptionOr, AppTexts::CustListTitle())})
      << modal("CustSubDetail", "Tfrm_Customers_Ins_SubDetail",
               {from("FormTitle", F::CaptionOr, AppTexts::CustSubDetailTitle())})
      << modal("Tavalod", "Tfrm_rp_Tavalod") << modal("CheckPayments", "Tfrm_rp_Check_Payments")
      << modal("CheckReceives", "Tfrm_rp_Check_Receives") << modal("OfficeDay", "Tfrm_rp_Office_Day");

    // Reminders: tabs with the sender's Tag as icon.
    c << tab("AlarmPayments", "Tfrm_Alarm_Payments", {val("LifeInsOnly", false)}, TabCaption::Trimmed, -1, 1)
      << tab("AlarmReceives", "Tfrm_Alarm_Receives", {val("LifeInsOnly", false)}, TabCaption::Trimmed, -1, 2)
      << tab("AlarmLifePayments", "Tfrm_Alarm_Payments", {val("LifeInsOnly", true)}, TabCaption::Trimmed, -1, 3)
      << tab("AlarmLifeReceives", "Tfrm_Alarm_Receives", {val("LifeInsOnly", true)}, TabCaption::Trimmed, -1, 4)
      << tab("AlarmRepeat", "Tfrm_Alarm_Repeat", {}, TabCaption::RenewalWindow, -1, 5)
      << tab("AlarmCheckPayments", "Tfrm_Alarm_Check_Payments", {}, TabCaption::Trimmed, -1, 6)
      << tab("AlarmCheckReceives", "Tfrm_Alarm_Check_Receives", {}, TabCaption::Trimmed, -1, 7)
      << tab("AlarmTavalod", "Tfrm_Alarm_Tavalod", {}, TabCaption::Trimmed, -1, 8)
      << tab("AlarmCoponLack", "Tfrm_Alarm_Copon_Lack", {}, TabCaption::Trimmed, -1, 9);

    // Office data, SMS, base data, administration.
    Command customers = modal("Customers", "Tfrm_Customers", {val("GoalBazarMode", false)}, Refresh::TopCustomersChart);
    // Customers and GoalBazar open the same form, and GoalBazarMode alone separates them. Both
    // commands end with the flag at false, so whatever reads it later finds the ordinary customer
    // mode.
    customers.after = {val("GoalBazarMode", false)};
    // Writes true in the before list where Customers writes false, with the same form and the same
    // refresh of the customers chart.
    Command goal = modal("GoalBazar", "Tfrm_Customers", {val("GoalBazarMode", true)}, Refresh::TopCustomersChart);
    // Without this reset the flag would stay true after the command and reach any later reader of
    // GoalBazarMode that does not set it first.
    goal.after = {val("GoalBazarMode", false)};
    Command welcome = modal("SmsWelcome", "Tfrm_sms_Sending_To_Customers", {val("SmsWelcomeMode", true)});
    // The reset matters here because SmsCustomers opens the same form with an empty before list.
    // It relies on finding SmsWelcomeMode at false, and would otherwise inherit the true written
    // by SmsWelcome.
    welcome.after = {val("SmsWelcomeMode", false)};
    c << modal("Visitors", "Tfrm_Visitors", {}, Refresh::TopVisitorsChart) << customers << goal
      << modal("SubGroupRates", "Tfrm_Ins_SubGroup_Rates") << modal("VisRate", "Tfrm_VisRate")
      << modal("Company", "Tfrm_Company") << modal("InsSubGroup", "Tfrm_Ins_SubGroup")
      << modal("Transfer", "Tfrm_Transfer_To_Customer") << modal("Users", "Tfrm_Users")
      << tab("SettingPersonel", "Tfrm_Setting_Personel")
      << modal("SettingTax", "Tfrm_Setting_Tax_Rate")
      << modal("SettingAlarm", "Tfrm_Setting_Alarm", {}, Refresh::Dashboard)
      << modal("SettingInstallation", "Tfrm_Setting_Installation")
      << modal("ArmSetting", "Tfrm_Pictures", {}, Refresh::Logo) << modal("Backup", "TBackUpForm")
      << modal("Restore", "TRestorForm", {}, Refresh::Dashboard) << tab("DbUpdate", "Tfrm_krDatabase_Update")
      << modal("OfficeMove", "Tfrm_OfficeMove")
      << modal("About", "TID_OF_Soft_Form") << modal("HelpKeys", "Tfrm_help_keys")
      << tab("SmsPanel", "Tfrm_SMS_Panel_Menu") << modal("SmsTemplates", "Tfrm_sms_Templates")
      << modal("SmsCustomers", "Tfrm_sms_Sending_To_Customers") << welcome
      << modal("SmsVisitors", "Tfrm_sms_Sending_To_Visitors") << modal("SmsOne", "Tfrm_SendSMS_To_One");

    // Commands that open no form.
    c << action("ModemMenu", Action::Message, AppTexts::ModemFail()) << action("ModemRibbon", Action::ModemWait)
      << action("BanksInfo", Action::Message, AppTexts::BanksInfo() + QStringLiteral("\r\r"))
      << action("SpecialReports", Action::InfoBox, AppTexts::SpecialReports())
      << action("Calculator", Action::Calculator) << action("Update", Action::Update)
      << action("Exit", Action::Exit) << action("Help", Action::WebHelp)
      << action("UpdatesList", Action::WebUpdates) << action("Home", Action::WebHome)
      << action("SmsWebPanel", Action::WebSmsPanel)
      << action("SwitchTopVisitors", Action::DashboardSwitch, QStringLiteral("sh_Draw_Top_10_Count_Visitors"))
      << action("SwitchTopCustomers", Action::DashboardSwitch, QStringLiteral("sh_Draw_Top_10_Count_Customer"))
      << action("SwitchGoalMarket", Action::DashboardSwitch, QStringLiteral("sh_Draw_Goal_Bazar"))
      << action("SwitchYearly", Action::DashboardSwitch, QStringLiteral("sh_Draw_Yearly_State"))
      << action("None", Action::NoCommand);
    // The last entry, None, is a real command with the action NoCommand. Items that only show a
    // caption point to it, so looking up their command still gives an entry and not a null
    // pointer.
    return c;
}

// The caption is a QString because it can hold Persian text, while the command id and shortcut are
// plain Latin-1 literals. The tag defaults to 0, which lies outside the group range 1 to 9, so
// such an item never yields a group name in apply(). A null shortcut leaves the field of Item
// untouched.
Item it(const QString &name, ItemKind kind, const QString &caption, const char *cmd, int tag = 0,
        const char *shortcut = nullptr)
{
    Item i;
    i.name = name;
    i.kind = kind;
    i.caption = caption;
    i.command = QString::fromLatin1(cmd);
    i.tag = tag;
    if (shortcut)
        i.shortcut = QString::fromLatin1(shortcut);
    return i;
}


// Each entry joins a widget name to a command id, and several entries may share one command:
// men_Cash, N26 and rib_Cash all lead to Cash. The widget names must be unique, since item() stops
// at the first match. Captions are evaluated during the build, so a text that changes afterwards
// does not show up in this list.
QList<Item> buildItems()
{
    using K = ItemKind;
    QList<Item> l;
    // Index 0 is a filler so that the index equals the group number: keys[1] is Ctrl+E and keys[9]
    // is Ctrl+M. The array needs ten entries, because the loop below reads up to index 9.
    const char *const keys[] = {"", "Ctrl+E", "Ctrl+F", "Ctrl+H", "Ctrl+V", "Ctrl+L",
                                "Ctrl+P", "Ctrl+O", "Ctrl+X", "Ctrl+M"};
    // Makes six items for each of the nine groups, 54 in all. The tag g is what later turns the
    // shared command into one for a particular group, through F::Tag and F::GroupName.
    for (int g = 1; g <= 9; ++g) {
        // Pads the number to two digits with a zero, so g = 3 gives 03 and the name men_InsGr_03.
        // The names are looked up by exact text, so dropping the padding would break the lookup.
        const QString nn = QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'));
        // Group 5 has its own policy form, Tfrm_Life_Ins, and the line after this one does the
        // same for commissions. Payments and receipts make no such split and use Pay and Rec for
        // all nine groups. The 5 has to agree with the position of life insurance in the group
        // names.
        const char *ins = g == 5 ? "InsGroupLife" : "InsGroup";
        const char *com = g == 5 ? "CommissionLife" : "Commission";
        // Only the menu item gets the shortcut. The ribbon button for the same command goes
        // without, so the key sequence is claimed once per group.
        l << it(QStringLiteral("men_InsGr_") + nn, K::MenuItem, groupName(g), ins, g, keys[g])
          << it(QStringLiteral("barBTN_InsGr_") + nn, K::RibbonButton, groupName(g), ins, g)
          << it(QStringLiteral("men_Pay_") + nn, K::MenuItem, groupName(g), "Pay", g)
          << it(QStringLiteral("men_Rec_") + nn, K::MenuItem, groupName(g), "Rec", g)
          << it(QStringLiteral("men_Commission_") + nn, K::MenuItem, groupName(g), com, g)
          << it(QStringLiteral("barBTN_Commission_") + nn, K::RibbonButton, groupName(g), com, g);
    }

    // Finance.
    l << it(QStringLiteral("men_Accounts"), K::MenuItem, AppTexts::RbAccounts(), "Accounts")
      << it(QStringLiteral("rib_Accounts"), K::RibbonButton, AppTexts::RbAccounts(), "Accounts")
      << it(QStringLiteral("men_Cash"), K::MenuItem, AppTexts::RbCash(), "Cash")
      << it(QStringLiteral("N26"), K::MenuItem, AppTexts::RbCash(), "Cash")
      << it(QStringLiteral("rib_Cash"), K::RibbonButton, AppTexts::RbCash(), "Cash")
      << it(QStringLiteral("men_Cash_Deposit"), K::MenuItem, AppTexts::RbDeposit(), "CashDeposit")
      << it(QStringLiteral("rib_Cash_Deposit"), K::RibbonButton, AppTexts::RbDeposit(), "CashDeposit")
      << it(QStringLiteral("cmd_Cash_Deposit"), K::Button, AppTexts::RbDeposit(), "CashDeposit")
      << it(QStringLiteral("men_Cash_Withdraw"), K::MenuItem, AppTexts::RbWithdraw(), "CashWithdraw")
      << it(QStringLiteral("rib_Cash_Withdraw"), K::RibbonButton, AppTexts::RbWithdraw(), "CashWithdraw")
      << it(QStringLiteral("cmd_Cash_Withdraw"), K::Button, AppTexts::RbWithdraw(), "CashWithdraw")
      << it(QStringLiteral("men_Finance_Report_Menu"), K::MenuItem, QStringLiteral("گزارشات مالی"),
            "FinanceReportMenu")
      << it(QStringLiteral("N34"), K::MenuItem, QStringLiteral("گزارشات مالی"), "FinanceReportMenu")
      << it(QStringLiteral("rib_rp_Cash_Total"), K::RibbonButton, AppTexts::RbCashTotal(), "CashTotal")
      << it(QStringLiteral("rib_rp_Cash_Total_Now"), K::RibbonButton, AppTexts::RbCashTotalNow(), "CashTotalNow")
      << it(QStringLiteral("rib_rp_Cash_Detail"), K::RibbonButton, AppTexts::RbCashDetail(), "CashDetail")
      << it(QStringLiteral("rib_rp_Acc_Total"), K::RibbonButton, AppTexts::RbAccTotal(), "AccTotal")
      << it(QStringLiteral("rib_rp_Acc_Total_Now"), K::RibbonButton, AppTexts::RbAccTotalNow(), "AccTotalNow")
      << it(QStringLiteral("rib_rp_Account_Detail"), K::RibbonButton, AppTexts::RbAccDetail(), "AccDetail");

    // Reports.
    l << it(QStringLiteral("men_rp_Repeat_All"), K::MenuItem, QStringLiteral("کلی"), "RepeatAll")
      << it(QStringLiteral("rib_rp_Repeat_All"), K::RibbonButton, QStringLiteral("کلی"), "RepeatAll")
      << it(QStringLiteral("men_rp_Repeat_Company"), K::MenuItem, QStringLiteral("بر اساس شرکت بیمه گر"),
            "RepeatCompany")
      << it(QStringLiteral("rib_rp_Repeat_Company"), K::RibbonButton, QStringLiteral("بر اساس شرکت بیمه گر"),
            "RepeatCompany")
      << it(QStringLiteral("men_rp_Repeat_Ins_Group"), K::MenuItem, QStringLiteral("بر اساس گروه بیمه ای"),
            "RepeatInsGroup")
      << it(QStringLiteral("rib_rp_Repeat_Ins_Group"), K::RibbonButton, QStringLiteral("بر اساس گروه بیمه ای"),
            "RepeatInsGroup")
      << it(QStringLiteral("men_rp_Repeat_Ins_SubGroup"), K::MenuItem, QStringLiteral("بر اساس رشته بیمه ای"),
            "RepeatInsSubGroup")
      << it(QStringLiteral("rib_rp_Repeat_Ins_SubGroup"), K::RibbonButton, QStringLiteral("بر اساس رشته بیمه ای"),
            "RepeatInsSubGroup")
      << it(QStringLiteral("men_rp_Commission_Visitor_Chart"), K::MenuItem, AppTexts::TitleVisitorChart(), "VisitorChart")
      << it(QStringLiteral("cmd_rp_Commission_Visitor"), K::CategoryButton, AppTexts::TitleVisitorChart(),
            "VisitorChart")
      << it(QStringLiteral("rib_rp_Commission_Visitor_Chart"), K::RibbonButton, AppTexts::RbVisitorTotal(),
            "VisitorChart")
      << it(QStringLiteral("men_rp_Commission_Visitor"), K::MenuItem, AppTexts::TitleVisitorList(), "VisitorList")
      << it(QStringLiteral("cmd_rp_Commission_Visitor_Chart"), K::CategoryButton, AppTexts::TitleVisitorList(),
            "VisitorList")
      << it(QStringLiteral("rib_rp_Commission_Visitor"), K::RibbonButton, AppTexts::RbDetailList(), "VisitorList")
      << it(QStringLiteral("men_rp_Commission_Company_Chart"), K::MenuItem, AppTexts::TitleCompanyChart(), "CompanyChart")
      << it(QStringLiteral("cmd_rp_Commission_Company_Chart"), K::CategoryButton, AppTexts::TitleCompanyChart(),
            "CompanyChart")
      << it(QStringLiteral("rib_rp_Commission_Company_Chart"), K::RibbonButton, AppTexts::RbAgencyTotal(),
            "CompanyChart")
      << it(QStringLiteral("men_rp_Commission_Company"), K::MenuItem, AppTexts::TitleCompanyList(), "CompanyList")
      << it(QStringLiteral("cmd_rp_Commission_Company"), K::CategoryButton, AppTexts::TitleCompanyList(), "CompanyList")
      << it(QStringLiteral("rib_rp_Commission_Company"), K::RibbonButton, AppTexts::RbDetailList(), "CompanyList")
      << it(QStringLiteral("men_rp_Company_Sodoor"), K::MenuItem, AppTexts::TitleSodoor(), "Sodoor")
      << it(QStringLiteral("cmd_rp_Company_Sodoor"), K::CategoryButton, AppTexts::TitleSodoor(), "Sodoor")
      << it(QStringLiteral("rib_rp_Company_Sodoor"), K::RibbonButton, AppTexts::RbSodoor(), "Sodoor")
      << it(QStringLiteral("men_rp_Company_Sodoor_List"), K::MenuItem, AppTexts::MenuSodoorList(), "SodoorList")
      << it(QStringLiteral("cmd_rp_Company_Sodoor_List"), K::CategoryButton, AppTexts::TitleSodoorList(), "SodoorList")
      << it(QStringLiteral("rib_rp_Company_Sodoor_List"), K::RibbonButton, AppTexts::RbSodoorList(), "SodoorList")
      << it(QStringLiteral("men_rp_Payments"), K::MenuItem, AppTexts::DuesPay(), "RpPayments")
      << it(QStringLiteral("rib_rp_Payments"), K::RibbonButton, AppTexts::RbUnpaid(), "RpPayments")
      << it(QStringLiteral("men_rp_Payments_BimeNameha"), K::MenuItem, AppTexts::PayBime(), "RpPaymentsBime")
      << it(QStringLiteral("men_rp_Payments_List"), K::MenuItem, AppTexts::PaymentsList(), "RpPaymentsList")
      << it(QStringLiteral("men_rp_Receives"), K::MenuItem, AppTexts::DuesRec(), "RpReceives")
      << it(QStringLiteral("men_rp_Receives_BimeNameha"), K::MenuItem, AppTexts::RecBime(), "RpReceivesBime")
      << it(QStringLiteral("men_rp_Receives_List"), K::MenuItem, AppTexts::ReceivesList(), "RpReceivesList")
      << it(QStringLiteral("N60"), K::MenuItem, AppTexts::N60(), "RpReceivesVisitor")
      << it(QStringLiteral("N61"), K::MenuItem, AppTexts::N61(), "RpReceivesCustomer")
      << it(QStringLiteral("men_rp_Life_Payments"), K::MenuItem, AppTexts::LifePayments(), "RpLifePayments")
      << it(QStringLiteral("N17"), K::MenuItem, AppTexts::N17(), "RpLifeReceives")
      << it(QStringLiteral("men_Visitors_Statistics"), K::MenuItem, AppTexts::VisitorStats(), "VisitorsStatistics")
      << it(QStringLiteral("N57"), K::MenuItem, AppTexts::CompanyStats(), "CompanyStatistics")
      << it(QStringLiteral("cmd_CustList_Form"), K::MenuItem, AppTexts::CustListTitle(), "CustList")
      << it(QStringLiteral("N65"), K::MenuItem, AppTexts::CustSubDetailTitle(), "CustSubDetail")
      << it(QStringLiteral("men_rp_Tavalod"), K::MenuItem, AppTexts::Tavalod(), "Tavalod")
      << it(QStringLiteral("rib_rp_Tavalod"), K::RibbonButton, AppTexts::RbTavalod(), "Tavalod")
      << it(QStringLiteral("men_rp_Check_Payments"), K::MenuItem, AppTexts::CheckPay(), "CheckPayments")
      << it(QStringLiteral("men_rp_Check_Receives"), K::MenuItem, AppTexts::CheckRec(), "CheckReceives")
      << it(QStringLiteral("men_rp_Office_Day"), K::MenuItem, AppTexts::RbOfficeDay(), "OfficeDay")
      << it(QStringLiteral("rib_rp_Office_Day"), K::RibbonButton, AppTexts::RbOfficeDay(), "OfficeDay");

    // Reminders: the panels carry the design captions (15 blanks before the text).
    struct R
    {
        // These are keys and not display texts: panel and menu become item names, and cmd has to
        // equal a command id from buildCommands() letter for letter.
        const char *panel, *menu, *cmd;
        // Serves as the icon number of the tab. The reminder commands leave their image at -1, so
        // tabImage() falls through to this value; AlarmPayments opens with icon 32.
        int tag;
        // A pointer to the AppTexts function and not the text itself. The loop calls it once for
        // the panel and once for the menu item, which need the same words in different shape.
        QString (*text)();
    };
    // The rows follow the reminder numbers 1 to 9 of buildCommands(), but the link is the command
    // id and not the position. The spelling Recieves in some widget names is part of the lookup
    // key and differs from the Receives used in the command ids, so the two must not be made
    // uniform on one side only.
    const R reminders[] = {
        {"cmd_Alarm_Payments", "men_Alarm_Payments", "AlarmPayments", 32, AppTexts::Alarm1},
        {"cmd_Alarm_Recieves", "men_Alarm_Receives", "AlarmReceives", 33, AppTexts::Alarm2},
        {"cmd_Alarm_Life_Payments", "men_Alarm_Life_Payments", "AlarmLifePayments", 38, AppTexts::Alarm3},
        {"cmd_Alarm_Life_Recieves", "men_Alarm_Life_Receives", "AlarmLifeReceives", 39, AppTexts::Alarm4},
        {"cmd_Alarm_Repeat", "men_Alarm_Repeat", "AlarmRepeat", 37, AppTexts::Alarm5},
        {"cmd_Alarm_Check_Payments", "men_Alarm_Check_Payments", "AlarmCheckPayments", 35, AppTexts::Alarm6},
        {"cmd_Alarm_Check_Recieves", "men_Alarm_Check_Recieves", "AlarmCheckReceives", 36, AppTexts::Alarm7},
        {"cmd_Alarm_Tavalod", "men_Alarm_Tavalod", "AlarmTavalod", 31, AppTexts::Alarm8},
        {"cmd_Alarm_Copon_Lack", "men_Alarm_Copon_Lack", "AlarmCoponLack", 68, AppTexts::Alarm9},
    };
    // Each row gives two items with the same command and tag, so the tab gets the same icon
    // whether it is opened from the panel or from the menu.
    for (const R &r : reminders) {
        // The 15 blanks belong to the panel caption alone. The menu item trims its text, and
        // tabCaption() trims the sender's caption, so the padding does not reach a tab title.
        l << it(QString::fromLatin1(r.panel), K::ReminderSlot, QString(15, QLatin1Char(' ')) + r.text(), r.cmd, r.tag)
          << it(QString::fromLatin1(r.menu), K::MenuItem, r.text().trimmed(), r.cmd, r.tag);
    }

    // Office data, SMS, base data, administration.
    l << it(QStringLiteral("men_Visitors"), K::MenuItem, QStringLiteral("بازاریابان"), "Visitors")
      << it(QStringLiteral("cmd_Visitors"), K::CategoryButton, QStringLiteral("بازاریابان"), "Visitors")
      << it(QStringLiteral("men_Customers"), K::MenuItem, QStringLiteral("مشتریان"), "Customers")
      << it(QStringLiteral("cmd_Customers"), K::CategoryButton, QStringLiteral("مشتریان"), "Customers")
      << it(QStringLiteral("men_Goal_Bazar_List"), K::MenuItem, QStringLiteral("بازار هدف - مشتریان خرید نکرده"),
            "GoalBazar")
      << it(QStringLiteral("cmd_Goal_Bazar"), K::CategoryButton, QStringLiteral("مشتریان بدون بیمه نامه"), "GoalBazar")
      << it(QStringLiteral("men_Goal_Bazar_Special"), K::MenuItem, AppTexts::GoalBazarSpecial(), "None")
      << it(QStringLiteral("cmd_Goal_Bazar_Special"), K::CategoryButton, AppTexts::GoalBazarSpecial(), "None")
      << it(QStringLiteral("men_SubGroup_Rates"), K::MenuItem, AppTexts::SubGroupRates(), "SubGroupRates")
      << it(QStringLiteral("men_VisRate"), K::MenuItem, AppTexts::VisRate(), "VisRate")
      << it(QStringLiteral("men_Company"), K::MenuItem, QStringLiteral("شرکتهای بیمه گر"), "Company")
      << it(QStringLiteral("men_Ins_SubGroup"), K::MenuItem, AppTexts::InsSubGroup(), "InsSubGroup")
      << it(QStringLiteral("men_Transfer_To_Customer"), K::MenuItem, AppTexts::TransferCaption(), "Transfer")
      << it(QStringLiteral("rib_Transfer_To_Customer"), K::RibbonButton, AppTexts::RbImport(), "Transfer")
      << it(QStringLiteral("men_Users"), K::MenuItem, AppTexts::Users(), "Users")
      << it(QStringLiteral("men_Setting_Personel"), K::MenuItem, AppTexts::SettingOffice(), "SettingPersonel")
      << it(QStringLiteral("N68"), K::MenuItem, AppTexts::SettingOffice(), "SettingPersonel")
      << it(QStringLiteral("men_men_Setting_Tax_Rate"), K::MenuItem, AppTexts::SettingTax(), "SettingTax")
      << it(QStringLiteral("men_Setting_Alarm"), K::MenuItem, AppTexts::SettingAlarm(), "SettingAlarm")
      << it(QStringLiteral("men_Setting_Installation"), K::MenuItem, QStringLiteral("تنظیمات نصب برنامه"),
            "SettingInstallation")
      << it(QStringLiteral("cmd_Arm_Setting"), K::MenuItem, AppTexts::SettingLogo().trimmed(), "ArmSetting")
      << it(QStringLiteral("img_Logo"), K::Picture, QString(), "ArmSetting")
      << it(QStringLiteral("men_BackUpForm"), K::MenuItem, AppTexts::RbBackup(), "Backup")
      << it(QStringLiteral("rib_BackUpForm"), K::RibbonButton, AppTexts::RbBackup(), "Backup")
      << it(QStringLiteral("men_RestorForm"), K::MenuItem, AppTexts::RbRestore(), "Restore")
      << it(QStringLiteral("rib_RestorForm"), K::RibbonButton, AppTexts::RbRestore(), "Restore")
      << it(QStringLiteral("men_krDatabase_Update"), K::MenuItem, AppTexts::RbDbUpdate(), "DbUpdate")
      << it(QStringLiteral("rib_krDatabase_Update"), K::RibbonButton, AppTexts::RbDbUpdate(), "DbUpdate")
      << it(QStringLiteral("men_OfficeMove"), K::MenuItem, AppTexts::MenuOfficeMove(), "OfficeMove")
      << it(QStringLiteral("men_AboutUs"), K::MenuItem, AppTexts::About(), "About")
      << it(QStringLiteral("Aboutme1"), K::MenuItem, AppTexts::About(), "About")
      << it(QStringLiteral("N36"), K::MenuItem, AppTexts::HelpKeys(), "HelpKeys")
      << it(QStringLiteral("men_SMS_Panel"), K::MenuItem, AppTexts::RbSmsPanel(), "SmsPanel", 52)
      << it(QStringLiteral("rib_SMS_Panel"), K::RibbonButton, AppTexts::RbSmsPanel(), "SmsPanel", 52)
      << it(QStringLiteral("men_sms_Setting_Menu"), K::MenuItem, AppTexts::RbSmsTemplates(), "SmsTemplates")
      << it(QStringLiteral("rib_sms_Templates"), K::RibbonButton, AppTexts::RbSmsTemplates(), "SmsTemplates")
      << it(QStringLiteral("men_sms_Sending_To_Customers"), K::MenuItem, AppTexts::RbSmsCustomers(), "SmsCustomers")
      << it(QStringLiteral("rib_sms_Sending_To_Customers"), K::RibbonButton, AppTexts::RbSmsCustomers(), "SmsCustomers")
      << it(QStringLiteral("rib_sms_Welcome"), K::RibbonButton, AppTexts::RbSmsWelcome(), "SmsWelcome")
      << it(QStringLiteral("men_sms_Sending_To_Visitors"), K::MenuItem, AppTexts::RbSmsVisitors(), "SmsVisitors")
      << it(QStringLiteral("rib_sms_Sending_To_Visitors"), K::RibbonButton, AppTexts::RbSmsVisitors(), "SmsVisitors")
      << it(QStringLiteral("men_SendSMS_To_One"), K::MenuItem, AppTexts::RbSmsOne(), "SmsOne")
      << it(QStringLiteral("rib_SendSMS_To_One"), K::RibbonButton, AppTexts::RbSmsOne(), "SmsOne");

    // Commands that open no form.
    l << it(QStringLiteral("men_Setting_Modem"), K::MenuItem, AppTexts::RbModem(), "ModemMenu")
      << it(QStringLiteral("rib_Setting_Modem"), K::RibbonButton, AppTexts::RbModem(), "ModemRibbon")
      << it(QStringLiteral("N79"), K::MenuItem, AppTexts::N79(), "BanksInfo")
      << it(QStringLiteral("N80"), K::MenuItem, AppTexts::N80(), "BanksInfo")
      << it(QStringLiteral("N58"), K::MenuItem, QStringLiteral("جستجوی فایلهای تکراری"), "SpecialReports")
      << it(QStringLiteral("N210"), K::MenuItem, QStringLiteral("گزارش ویژه 2"), "SpecialReports")
      << it(QStringLiteral("N52"), K::MenuItem, QStringLiteral("گزارش ویژه 3"), "SpecialReports")
      << it(QStringLiteral("N410"), K::MenuItem, QStringLiteral("گزارش ویژه 4"), "SpecialReports")
      << it(QStringLiteral("men_Calculator"), K::MenuItem, AppTexts::Calculator(), "Calculator", 0, "Ctrl+J")
      << it(QStringLiteral("N77"), K::MenuItem, AppTexts::Calculator(), "Calculator")
      << it(QStringLiteral("men_Update"), K::MenuItem, AppTexts::UpdateMenu(), "Update")
      << it(QStringLiteral("lbl_kr_Update"), K::Picture, AppTexts::NewVersion(), "Update")
      << it(QStringLiteral("lbl_appNewVersion"), K::Picture, QString(), "Update")
      << it(QStringLiteral("img_kr_Update"), K::Picture, QString(), "Update")
      << it(QStringLiteral("cmd_Exit"), K::MenuItem, AppTexts::MenuExit(), "Exit")
      << it(QStringLiteral("Close1"), K::MenuItem, QStringLiteral("خروج"), "Exit")
      << it(QStringLiteral("men_Help"), K::MenuItem, QStringLiteral("راهنمای نرم افزار"), "Help")
      << it(QStringLiteral("N15"), K::MenuItem, QStringLiteral("راهنمای نرم افزار"), "Help")
      << it(QStringLiteral("rib_Help"), K::RibbonButton, QStringLiteral("راهنما"), "Help")
      << it(QStringLiteral("men_KR_Updates_List"), K::MenuItem, AppTexts::UpdatesList(), "UpdatesList")
      << it(QStringLiteral("lbl_KR_Updates_List"), K::Picture, AppTexts::UpdatesList(), "UpdatesList")
      << it(QStringLiteral("img_KR_Updates_List"), K::Picture, QString(), "UpdatesList")
      << it(QStringLiteral("img_kr_Icon"), K::Picture, QString(), "Home")
      << it(QStringLiteral("lbl_kr_Site"), K::Picture, QStringLiteral("وب سایت نرم افزار"), "Home")
      << it(QStringLiteral("N23"), K::MenuItem, AppTexts::RbWebPanel(), "SmsWebPanel")
      << it(QStringLiteral("rib_Web_Panel"), K::RibbonButton, AppTexts::RbWebPanel(), "SmsWebPanel")
      << it(QStringLiteral("men_Top_10_Count_Visitors"), K::MenuItem, AppTexts::ChartVisitors(), "SwitchTopVisitors")
      << it(QStringLiteral("men_Top_10_Count_Customer"), K::MenuItem, AppTexts::ChartCustomers(), "SwitchTopCustomers")
      << it(QStringLiteral("men_Goal_Bazar"), K::MenuItem, AppTexts::ChartGoal(), "SwitchGoalMarket")
      << it(QStringLiteral("men_Yearly_State"), K::MenuItem, AppTexts::ChartYearly(), "SwitchYearly")
      << it(QStringLiteral("men_sms_Setting"), K::MenuItem, QStringLiteral("تنظیمات ارسال پیامک"), "None");

    // Visibility is settled in a second pass because it() has no parameter for it. The loop
    // variable has to be a non-const reference, otherwise the change would go to a copy and be
    // lost.
    for (Item &i : l) {
        if (i.name == QLatin1String("men_sms_Setting"))
            i.visible = false;
        // The prefix catches the four renewal buttons, rib_rp_Repeat_All, _Company, _Ins_Group and
        // _Ins_SubGroup, and would also hide any item added later under a name that begins the
        // same way. The menu items for these reports start with men_ and are not affected.
        if (i.name.startsWith(QLatin1String("rib_rp_Repeat")) || i.name == QLatin1String("rib_rp_Payments"))
            i.visible = false; // on the hidden reports tab of the ribbon
    }
    return l;
}

// Program-wide values the map writes, by name.
struct VarRef
{
    // Exactly one of the three pointers is set in each entry, and which one it is gives the type
    // of the variable. They are pointers to members, so they name a field without an object and
    // are combined with Vars() at the time of access.
    bool ProgramVars::*b = nullptr;
    int ProgramVars::*i = nullptr;
    QString ProgramVars::*s = nullptr;
};

// This is the list of variables that assignments can reach. A new variable used in val() or from()
// needs an entry here under the same spelling; without one setHandOverValue() returns false and,
// as apply() does not look at the result, the assignment has no effect.
const QHash<QString, VarRef> &varTable()
{
    // The braces fill the bool, int and QString pointer in that order, so an entry must put its
    // member in the matching place and nullptr in the other two. The table is created on the first
    // call and shared by all later ones.
    static const QHash<QString, VarRef> t = {
        {QStringLiteral("FormTitle"), {nullptr, nullptr, &ProgramVars::FormTitle}},
        {QStringLiteral("InsGroupIndex"), {nullptr, &ProgramVars::InsGroupIndex, nullptr}},
        {QStringLiteral("CashDocWF"), {nullptr, &ProgramVars::CashDocWF, nullptr}},
        {QStringLiteral("LifeInsOnly"), {&ProgramVars::LifeInsOnly, nullptr, nullptr}},
        {QStringLiteral("BalanceUpToNow"), {&ProgramVars::BalanceUpToNow, nullptr, nullptr}},
        {QStringLiteral("DuesByVisitor"), {&ProgramVars::DuesByVisitor, nullptr, nullptr}},
        {QStringLiteral("DuesByCustomer"), {&ProgramVars::DuesByCustomer, nullptr, nullptr}},
        {QStringLiteral("ReceivablesByVisitor"), {&ProgramVars::ReceivablesByVisitor, nullptr, nullptr}},
        {QStringLiteral("ReceivablesByCustomer"), {&ProgramVars::ReceivablesByCustomer, nullptr, nullptr}},
        {QStringLiteral("CustomerListFromMenu"), {&ProgramVars::CustomerListFromMenu, nullptr, nullptr}},
        {QStringLiteral("CustomerPickerMode"), {&ProgramVars::CustomerPickerMode, nullptr, nullptr}},
        {QStringLiteral("InstalmentPreselected"), {&ProgramVars::InstalmentPreselected, nullptr, nullptr}},
        {QStringLiteral("GoalBazarMode"), {&ProgramVars::GoalBazarMode, nullptr, nullptr}},
        {QStringLiteral("SmsWelcomeMode"), {&ProgramVars::SmsWelcomeMode, nullptr, nullptr}},
    };
    return t;
}

} // namespace

// Gives the name held in the program variables if there is one, otherwise the built-in Persian
// name. A number outside 1 to 9 gives an empty string.
QString groupName(int g)
{
    // This test comes first because g indexes both the configured names and the built-in array
    // below, which has entries 0 to 9 only.
    if (g < 1 || g > 9)
        return QString();
    if (!Vars().InsGroupNames[g].isEmpty())
        return Vars().InsGroupNames[g];
    // Index 0 is a filler so that group numbers can be used directly. The literals are decoded as
    // UTF-8, so the source has to be stored and compiled in that encoding for the names to come
    // out right.
    static const char *const names[] = {"", "ثالث", "بدنه", "آتش سوزی", "باربری", "عمر و پس انداز",
                                        "حوادث", "خدمات درمانی", "مسافران خارج از کشور", "مسئولیت و مهندسی"};
    return QString::fromUtf8(names[g]);
}

// Builds the table on the first call and keeps it until the program ends. As the list is const and
// never rebuilt, the pointers handed out by command() stay valid between calls.
const QList<Command> &commands()
{
    static const QList<Command> c = buildCommands();
    return c;
}

// The first call fixes the captions, including those from groupName(). Configured group names
// therefore have to be in the program variables before anything asks for the items or calls
// item(); a later change does not alter the captions.
const QList<Item> &items()
{
    static const QList<Item> l = buildItems();
    return l;
}

// Searches the list from the start with an exact, case-sensitive comparison. An unknown id gives
// nullptr, so callers have to test the result. The pointer refers to the table itself and must not
// be deleted.
const Command *command(const QString &id)
{
    for (const Command &c : commands())
        if (c.id == id)
            return &c;
    return nullptr;
}

// Works like command(), but by widget name, and also returns nullptr when nothing matches. The
// result gives the command id as text, so getting from a widget to its command takes a second
// lookup.
const Item *item(const QString &name)
{
    for (const Item &i : items())
        if (i.name == name)
            return &i;
    return nullptr;
}

// Runs through the assignments in order, so a later one for the same variable overrides an earlier
// one. It serves the before and the after list of a command alike. Variables that are not
// mentioned keep their value, which is why the lists above also spell out flags that should be
// false.
void apply(const QList<Assign> &assigns, const Sender &sender)
{
    const bool fromMenu = sender.kind == ItemKind::MenuItem;
    for (const Assign &a : assigns) {
        switch (a.from) {
        case F::Value:
            setHandOverValue(a.var, a.value);
            break;
        case F::Tag:
            setHandOverValue(a.var, sender.tag);
            break;
        case F::GroupName:
            // The range test protects the array access: a sender with tag 0, the default of it(),
            // gets an empty title. The name is read at this moment and not from the caption stored
            // in the item, so a name changed during the run does reach the form title.
            setHandOverValue(a.var, (sender.tag >= 1 && sender.tag <= 9) ? Vars().InsGroupNames[sender.tag]
                                                                        : QString());
            break;
        case F::Caption:
            setHandOverValue(a.var, sender.caption);
            break;
        case F::CaptionFromMenu:
            // For any other kind of sender nothing is written at all, not even an empty text, so
            // the previous value of the variable remains.
            if (fromMenu)
                setHandOverValue(a.var, sender.caption);
            break;
        case F::CaptionOr:
            // Differs from CaptionFromMenu in that it writes in both cases. For CustList, a menu
            // item passes its own caption, and any other sender gets the text from
            // AppTexts::CustListTitle().
            setHandOverValue(a.var, fromMenu ? QVariant(sender.caption) : a.value);
            break;
        }
    }
}

// Trimmed leaves the switch and reaches the common return at the end, which also covers a value
// that no case handles. The caption of the sender is trimmed because reminder panels carry leading
// blanks.
QString tabCaption(const Command &cmd, const Sender &sender)
{
    switch (cmd.tabCaption) {
    case TabCaption::Trimmed:
        break;
    case TabCaption::RenewalList:
        // The items for these lists have short captions that name only the grouping, so the prefix
        // is added to make the tab understandable by itself.
        return AppTexts::RenewalPrefix() + sender.caption.trimmed();
    case TabCaption::RenewalWindow:
        // Ignores the sender and builds the text from the two values in Vars().win, read on each
        // call. The same command can thus give a different tab title after those settings change.
        return AppTexts::RepeatTabA() + Vars().win.DateAfter_Repeat + AppTexts::RepeatTabB() + Vars().win.DateBefor_Repeat +
               QLatin1Char(')');
    }
    return sender.caption.trimmed();
}

// The comparison is >= 0, so 0 counts as a fixed image and only a negative value hands over to the
// tag. RepeatAll gives 37 although its items have tag 0; SmsPanel has no fixed image and gives 52
// from its items.
int tabImage(const Command &cmd, const Sender &sender) { return cmd.image >= 0 ? cmd.image : sender.tag; }

QStringList handOverNames()
{
    QStringList l = varTable().keys();
    // QHash returns its keys in no dependable order, so sorting is what makes the result the same
    // from run to run.
    l.sort();
    return l;
}

// Returns the current value in the type of the variable: bool, int or QString. An unknown name
// gives an invalid QVariant, which isValid() tells apart from a known variable holding false, 0 or
// an empty text.
QVariant handOverValue(const QString &name)
{
    const auto it = varTable().constFind(name);
    if (it == varTable().constEnd())
        return QVariant();
    ProgramVars &v = Vars();
    // Tests whether the entry refers to a bool member, not whether that member is true. The int
    // test below works the same way, so a variable holding false or 0 is still returned properly.
    if (it->b)
        return v.*(it->b);
    if (it->i)
        return v.*(it->i);
    // Needs no test of its own, because each entry of varTable() sets one pointer and the other
    // two have been ruled out. An entry with all three empty would dereference a null member
    // pointer here.
    return v.*(it->s);
}

// The counterpart of handOverValue(). The result says only whether the name is known; for an
// unknown one nothing is written.
bool setHandOverValue(const QString &name, const QVariant &value)
{
    const auto it = varTable().constFind(name);
    if (it == varTable().constEnd())
        return false;
    ProgramVars &v = Vars();
    // The type of the variable decides the conversion, not the type of the value. QVariant does
    // not report a failed conversion here: a text that is no number stores 0 in an int variable,
    // and an invalid QVariant stores false, 0 or an empty string.
    if (it->b)
        v.*(it->b) = value.toBool();
    else if (it->i)
        v.*(it->i) = value.toInt();
    else
        v.*(it->s) = value.toString();
    return true;
}

} // namespace CommandMap
