// The main window's commands as a table: item -> form, modal or tab, tab caption, the hand-over
// values set (and only those), the refresh after the form closes. Then the work area (tabs), the
// commands without a form, the exit question, the styles and the dashboard switches.
#include "apptestutil.h"
#include "testdb.h"

#include "app/apptexts.h"
#include "app/commandmap.h"
#include "app/productweb.h"
#include "app/forms/categorypanel.h"
#include "app/forms/ribbon.h"
#include "app/forms/tfrm_main.h"
#include "app/forms/visualstyles.h"
#include "app/stylelist.h"
#include "common/database.h"
#include "common/forms/calculator.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QUrl>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using HandOver = QVariantMap;
Q_DECLARE_METATYPE(HandOver)

namespace {

// What a form saw when it was created.
struct Opened
{
    // The three fields are filled by the fake form's factory in registerFakeForms(), not by the
    // test that later reads them.
    QString form;
    // Comes from the set of tab forms given to registerFakeForms(), not from the widget's window
    // state. Whether a tab really appeared is checked on pgc_Main.
    bool modal = false;
    QVariantMap values;
};

// One entry per fake form created, oldest first. The factories append to it, so a test that counts
// openings clears it first; init() empties it between tests.
QList<Opened> g_opened;

// Copies the values by name through CommandMap, so the copy stays as it was when the command later
// resets a mode. A name added to handOverNames() is covered without a change here.
QVariantMap snapshot()
{
    QVariantMap m;
    for (const QString &n : CommandMap::handOverNames())
        m.insert(n, CommandMap::handOverValue(n));
    return m;
}

// Two sets of values before a command: whatever the command does not set keeps its value in both.
void preset(bool pattern)
{
    // The type each value holds now decides what is written, so a value keeps its type. One set
    // would not be enough: a command that should set LifeInsOnly to false but forgets to would
    // pass when the preset is false, and fails when it is true. The numbers 4321 and -77 differ
    // from every number the rows expect.
    for (const QString &n : CommandMap::handOverNames()) {
        const QVariant v = CommandMap::handOverValue(n);
        if (v.typeId() == QMetaType::Bool)
            CommandMap::setHandOverValue(n, pattern);
        else if (v.typeId() == QMetaType::Int)
            CommandMap::setHandOverValue(n, pattern ? 4321 : -77);
        else
            CommandMap::setHandOverValue(n, pattern ? QStringLiteral("<a>") : QStringLiteral("<b>"));
    }
}

void registerFakeForms(const QSet<QString> &tabForms)
{
    // Several commands share a form, such as Tfrm_Customers, so the names are collected in a set
    // and each is registered once.
    QSet<QString> names;
    for (const CommandMap::Command &c : CommandMap::commands())
        if (!c.form.isEmpty())
            names.insert(c.form);
    for (const QString &name : names) {
        const bool tab = tabForms.contains(name);
        // Captured by value, because the factory runs long after this loop has ended.
        FormRegistry::add(name, [name, tab]() -> QWidget * {
            // The snapshot is taken while the form is being created, so a command that sets its
            // values only afterwards fails the comparison in commands().
            g_opened.append({name, !tab, snapshot()});
            if (tab) {
                auto *w = new QWidget;
                w->setObjectName(name);
                auto *v = new QVBoxLayout(w);
                // Gives the docked form something that can take the focus; the Esc test types into
                // it.
                v->addWidget(new QLineEdit(w));
                return w;
            }
            auto *d = new QDialog;
            d->setObjectName(name);
            // The zero timer fires once an event loop runs, which is the dialog's own modal loop,
            // and ends it. Without it a modal command would never return to the test. With d as
            // context the timer is dropped if the dialog is deleted first.
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
    }
}

// Activates an item the way a user would, whichever kind it is: an action owned directly by the
// window is triggered, a button is clicked, and any other widget gets a left click at its centre.
// Actions are looked up first, so an action wins over a widget of the same name.
void trigger(Tfrm_main &m, const QString &item)
{
    if (QAction *a = m.findChild<QAction *>(item, Qt::FindDirectChildrenOnly)) {
        if (!a->isVisible()) {
            // A hidden action is not triggered; its name goes straight to the window's dispatcher.
            m.fire(item); // on a hidden part of the window: wired all the same
            return;
        }
        // A disabled action ignores trigger(), so this names the item at the point of failure.
        // QVERIFY2 returns from this helper only: the calling test runs on, and its own checks
        // then fail too.
        QVERIFY2(a->isEnabled(), qPrintable(item));
        a->trigger();
        return;
    }
    QWidget *w = m.findChild<QWidget *>(item);
    QVERIFY2(w, qPrintable(QStringLiteral("no item ") + item));
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

// Takes the web pages the program opens instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt keeps URL handlers per scheme for the whole process and calls the named method through
    // the meta-object. For that reason open() has to be a slot taking a QUrl, and both schemes
    // need their own registration.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // The handlers must go before the object does, or a later openUrl() would be sent to a deleted
    // receiver.
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// Each test gets a fresh database and main window from init(). Set once for all tests are the list
// of tab forms, the calculator program and the display name.
class TstCommandMap : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> db;
    // Declared after db, so that it is destroyed first if cleanup() has not already released both.
    std::unique_ptr<Tfrm_main> m;
    QSet<QString> tabForms;

private slots:
    void initTestCase()
    {
        // The tab forms are taken from the command table itself. One command with Show::Tab is
        // enough to make its form a docked one for every command that opens it.
        for (const CommandMap::Command &c : CommandMap::commands())
            if (c.show == CommandMap::Show::Tab)
                tabForms.insert(c.form);
        // A program name that is not expected to exist makes the calculator command end in its
        // message box, on a machine with a calculator as well.
        setCalculatorPrograms({QStringLiteral("no-such-calculator-program")});
        // The rows of commandsWithoutAForm_data() expect this title on the plain boxes.
        qApp->setApplicationDisplayName(AppTexts::AppTitle());
    }

    void init()
    {
        // The global values outlive a test, so they are put back first; whatever the last command
        // left in the hand-over values would otherwise leak into the next test.
        ResetVars();
        InitGlobals();
        db = std::make_unique<TestDb>();
        // Fixes the day, so the repeat reminder's caption can be compared literally. 2024-03-30 is
        // 1403/01/11 in the Persian calendar; five days back gives 1403/01/06 and three days ahead
        // 1403/01/14, the two dates in the cmd_Alarm_Repeat row.
        Vars().win = ComputeReminderWindows(ReminderDays{0, 0, 3, 5}, QDate(2024, 3, 30));
        // Emptied before the fakes are added, so a form replaced by one test does not survive into
        // the next.
        FormRegistry::clear();
        registerFakeForms(tabForms);
        g_opened.clear();
        m = std::make_unique<Tfrm_main>();
        // The window has to be shown, since isVisible() on pgc_Main or another child is true only
        // when all its parents are visible.
        m->show();
    }

    void cleanup()
    {
        // The window reads and writes its settings in the database, so it is released while the
        // database is still there.
        m.reset();
        db.reset();
        FormRegistry::clear();
    }

    // One row per item, giving what commands() must observe. The values are streamed in the order
    // of the columns added here, so a new column also needs a place in both row helpers.
    void commands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("tab");
        QTest::addColumn<QString>("tabCaption");
        QTest::addColumn<HandOver>("set");
        // Dashboard recounts expected after a modal form closes. For tab rows commands() does not
        // read it: opening must cause none and closing exactly one.
        QTest::addColumn<int>("recounts");
        QTest::addColumn<int>("chart"); // -1 none, else the chart redrawn

        // Adds a modal command. The item name doubles as the row name, so it must be unique, and a
        // single item can be run alone from the command line.
        auto row = [](const char *item, const char *form, HandOver set = {}, int recounts = 0, int chart = -1) {
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(form) << false << QString() << set
                                << recounts << chart;
        };
        // Adds a docked command. The caption is the tab's text, which is separate from the
        // FormTitle value: unless set names FormTitle, that value must stay as it was.
        auto tabRow = [](const char *item, const char *form, const QString &caption, HandOver set = {}) {
            QTest::newRow(item) << QString::fromLatin1(item) << QString::fromLatin1(form) << true << caption << set << 0
                                << -1;
        };
        // The number and name of the insurance group travel together, since one form serves
        // several groups.
        auto group = [](int g, const QString &name) { return HandOver{{"InsGroupIndex", g}, {"FormTitle", name}}; };
        // These three flags are shared by the payment reports and by two of the receivables
        // reports; the other receivables rows use the Receivables flags instead.
        const HandOver duesFalse{{"LifeInsOnly", false}, {"DuesByVisitor", false}, {"DuesByCustomer", false}};
        // Merges two sets of values. On a key present in both, the second set wins; the first is a
        // copy, so shared sets such as duesFalse stay unchanged.
        auto with = [](HandOver a, const HandOver &b) {
            for (auto it = b.begin(); it != b.end(); ++it)
                a.insert(it.key(), it.value());
            return a;
        };

        // Policies and settlements.
        row("men_InsGr_01", "Tfrm_Ins", group(1, QStringLiteral("ثالث")), 1);
        row("barBTN_InsGr_03", "Tfrm_Ins", group(3, QStringLiteral("آتش سوزی")), 1);
        row("men_InsGr_09", "Tfrm_Ins", group(9, QStringLiteral("مسئولیت و مهندسی")), 1);
        // Group 5 does not use the common policy form. It has its own, and the commission commands
        // below make the same exception.
        row("men_InsGr_05", "Tfrm_Life_Ins", group(5, QStringLiteral("عمر و پس انداز")), 1);
        row("barBTN_InsGr_05", "Tfrm_Life_Ins", group(5, QStringLiteral("عمر و پس انداز")), 1);
        // The settlement entries open empty: no policy or instalment flag left set elsewhere.
        const HandOver fresh{{"CustomerPickerMode", false}, {"InstalmentPreselected", false}};
        row("men_Pay_07", "Tfrm_Payments", with(group(7, QStringLiteral("خدمات درمانی")), fresh), 1);
        row("men_Rec_02", "Tfrm_Receives", with(group(2, QStringLiteral("بدنه")), fresh), 1);
        // Unlike the payments and receipts above, commission forms neither clear the two picker
        // flags nor cause a recount when they close.
        row("men_Commission_04", "Tfrm_Commission", group(4, QStringLiteral("باربری")));
        row("barBTN_Commission_08", "Tfrm_Commission", group(8, QStringLiteral("مسافران خارج از کشور")));
        row("men_Commission_05", "Tfrm_Commission_Life", group(5, QStringLiteral("عمر و پس انداز")));
        row("barBTN_Commission_05", "Tfrm_Commission_Life", group(5, QStringLiteral("عمر و پس انداز")));

        // Finance.
        row("men_Accounts", "Tfrm_Accounts");
        row("rib_Accounts", "Tfrm_Accounts");
        row("N26", "Tfrm_Cash");
        row("rib_Cash", "Tfrm_Cash");
        // Deposit and withdrawal share one form, and the sign of CashDocWF tells them apart: 1 for
        // a deposit, -1 for a withdrawal.
        row("men_Cash_Deposit", "Tfrm_Cash_Deposit", {{"CashDocWF", 1}});
        row("cmd_Cash_Deposit", "Tfrm_Cash_Deposit", {{"CashDocWF", 1}});
        row("rib_Cash_Withdraw", "Tfrm_Cash_Deposit", {{"CashDocWF", -1}});
        row("rib_rp_Cash_Total", "Tfrm_rp_Cash_Total",
            {{"FormTitle", QStringLiteral("موجودی صندوقها - کلی")}, {"BalanceUpToNow", false}});
        // The same form as the row above; BalanceUpToNow selects the variant. Both rows name the
        // flag, so neither depends on which of them was opened last.
        row("rib_rp_Cash_Total_Now", "Tfrm_rp_Cash_Total",
            {{"FormTitle", QStringLiteral("موجودی صندوقها - کلی - تاکنون")}, {"BalanceUpToNow", true}});
        // The detail list sets its title only, so BalanceUpToNow has to come through with the
        // preset value in both passes.
        row("rib_rp_Cash_Detail", "Tfrm_rp_Cash_Detail", {{"FormTitle", QStringLiteral("لیست برداشت و واریز صندوقها")}});
        row("rib_rp_Acc_Total", "Tfrm_rp_Acc_Total",
            {{"FormTitle", QStringLiteral("تراز مالی حسابها - کلی")}, {"BalanceUpToNow", false}});
        row("rib_rp_Acc_Total_Now", "Tfrm_rp_Acc_Total",
            {{"FormTitle", QStringLiteral("تراز مالی حسابها - کلی - تاکنون")}, {"BalanceUpToNow", true}});
        row("rib_rp_Account_Detail", "Tfrm_rp_Account_Detail",
            {{"FormTitle", QStringLiteral("تراز مالی حسابها - ریزحسابها")}});

        // Reports.
        tabRow("men_rp_Repeat_All", "Tfrm_rp_Repeat_All", QStringLiteral("لیست تمدیدی ها - کلی"));
        tabRow("men_rp_Repeat_Company", "Tfrm_rp_Repeat_Company", QStringLiteral("لیست تمدیدی ها - بر اساس شرکت بیمه گر"));
        tabRow("men_rp_Repeat_Ins_Group", "Tfrm_rp_Repeat_Ins_Group", QStringLiteral("لیست تمدیدی ها - بر اساس گروه بیمه ای"));
        tabRow("men_rp_Repeat_Ins_SubGroup", "Tfrm_rp_Repeat_Ins_SubGroup",
               QStringLiteral("لیست تمدیدی ها - بر اساس رشته بیمه ای"));
        // Texts are compared character by character, and some titles mix Arabic and Persian letter
        // forms: the kaf in this one is the Arabic letter, the yeh the Persian one. Retyping a
        // title on another keyboard layout can make the row fail while it looks the same.
        const HandOver visitorChart{{"FormTitle", QStringLiteral("آمار كاركرد بازاریابها - نمایندگان فروش")}};
        row("men_rp_Commission_Visitor_Chart", "Tfrm_rp_Commission_Visitor_Chart", visitorChart);
        // The two cmd_ items lead to the opposite form from their names: this one opens the chart,
        // and cmd_rp_Commission_Visitor_Chart opens the list. The men_ and rib_ items match their
        // names.
        row("cmd_rp_Commission_Visitor", "Tfrm_rp_Commission_Visitor_Chart", visitorChart);
        row("rib_rp_Commission_Visitor_Chart", "Tfrm_rp_Commission_Visitor_Chart", visitorChart);
        const HandOver visitorList{{"FormTitle", QStringLiteral("لیست ریز کاركرد بازاریابها")}};
        row("men_rp_Commission_Visitor", "Tfrm_rp_Commission_Visitor", visitorList);
        row("cmd_rp_Commission_Visitor_Chart", "Tfrm_rp_Commission_Visitor", visitorList);
        row("rib_rp_Commission_Visitor", "Tfrm_rp_Commission_Visitor", visitorList);
        row("rib_rp_Commission_Company_Chart", "Tfrm_rp_Commission_Company_Chart",
            {{"FormTitle", QStringLiteral("آمار كاركرد نمايندگی")}});
        row("cmd_rp_Commission_Company", "Tfrm_rp_Commission_Company",
            {{"FormTitle", QStringLiteral("لیست ریز کاركرد نمایندگی")}});
        row("rib_rp_Company_Sodoor", "Tfrm_rp_Company_Sodoor", {{"FormTitle", QStringLiteral("گزارش صدور - آمار کل")}});
        row("men_rp_Company_Sodoor_List", "Tfrm_rp_Company_Sodoor_List",
            {{"FormTitle", QStringLiteral("گزارش صدور - آمار کل - لیست ریز")}});
        row("men_rp_Payments", "Tfrm_rp_Payments",
            with(duesFalse, {{"FormTitle", QStringLiteral(" اقساط پرداخت نشده به شرکت بیمه گر - بدهی های نمایندگی ")}}));
        row("rib_rp_Payments", "Tfrm_rp_Payments", duesFalse); // a ribbon button leaves the title as it was
        row("men_rp_Payments_BimeNameha", "Tfrm_rp_Payments_BimeNameha",
            with(duesFalse, {{"FormTitle", QStringLiteral("بیمه نامه های بدهکار به شرکت بیمه گر")}}));
        row("men_rp_Payments_List", "Tfrm_rp_Payments_List",
            with(duesFalse, {{"FormTitle", QStringLiteral("لیست پرداختهای انجام شده")}}));
        // This form reads the Receivables flags, not the Dues flags of the rows around it. The
        // command switches both party modes off; N60 and N61 open the same form with one of them
        // on.
        row("men_rp_Receives", "Tfrm_rp_Receives",
            {{"LifeInsOnly", false},
             {"ReceivablesByVisitor", false},
             {"ReceivablesByCustomer", false},
             {"FormTitle", QStringLiteral(" اقساط پرداخت نشده به نمایندگی - طلبهای نمایندگی ")}});
        // This receivables list and the next are steered by the Dues flags, so the Receivables
        // flags must keep their presets.
        row("men_rp_Receives_BimeNameha", "Tfrm_rp_Receives_BimeNameha",
            with(duesFalse, {{"FormTitle", QStringLiteral("لیست بیمه نامه های بدهکار به نمایندگی ")}}));
        row("men_rp_Receives_List", "Tfrm_rp_Receives_List",
            with(duesFalse, {{"FormTitle", QStringLiteral("لیست دریافتهای انجام شده")}}));
        row("N60", "Tfrm_rp_Receives",
            {{"LifeInsOnly", false},
             {"ReceivablesByVisitor", true},
             {"ReceivablesByCustomer", false},
             {"FormTitle", QStringLiteral("لیست بدهی های بازایاب")}});
        row("N61", "Tfrm_rp_Receives",
            {{"LifeInsOnly", false},
             {"ReceivablesByVisitor", false},
             {"ReceivablesByCustomer", true},
             {"FormTitle", QStringLiteral("لیست بدهی های مشتری")}});
        // Sets only the life flag. The title and both Dues flags stay as an earlier command left
        // them, unlike in men_rp_Payments, which opens the same form.
        row("men_rp_Life_Payments", "Tfrm_rp_Payments", {{"LifeInsOnly", true}});
        // The life receivables run in neither party mode, whatever an earlier command left.
        row("N17", "Tfrm_rp_Receives",
            {{"LifeInsOnly", true}, {"ReceivablesByVisitor", false}, {"ReceivablesByCustomer", false}});
        row("men_Visitors_Statistics", "Tfrm_Visitors_Statistics",
            {{"FormTitle", QStringLiteral("لیست بیمه نامه های بازاریاب")}});
        // The company list sets the same CustomerListFromMenu flag as the customer list below,
        // although it opens another form.
        row("N57", "Tfrm_Company_Statistics",
            {{"CustomerListFromMenu", true}, {"FormTitle", QStringLiteral("ليست بيمه نامه های شرکت بیمه گر")}});
        row("cmd_CustList_Form", "Tfrm_Customers_Statistics",
            {{"CustomerListFromMenu", true}, {"FormTitle", QStringLiteral("ليست بيمه نامه های مشتری")}});
        row("N65", "Tfrm_Customers_Ins_SubDetail",
            {{"FormTitle", QStringLiteral("لیست مشتریان و بیمه نامه های هر مشتری")}});
        row("rib_rp_Tavalod", "Tfrm_rp_Tavalod");
        row("men_rp_Check_Payments", "Tfrm_rp_Check_Payments");
        row("men_rp_Check_Receives", "Tfrm_rp_Check_Receives");
        row("rib_rp_Office_Day", "Tfrm_rp_Office_Day");

        // Reminders.
        tabRow("cmd_Alarm_Payments", "Tfrm_Alarm_Payments", QStringLiteral("هشدار پرداختی ها جهت پیگیری"),
               {{"LifeInsOnly", false}});
        tabRow("men_Alarm_Receives", "Tfrm_Alarm_Receives", QStringLiteral("هشدار دریافتی ها جهت پیگیری"),
               {{"LifeInsOnly", false}});
        // The same form as the general payment reminder. LifeInsOnly narrows it and the caption
        // differs, so each of the pair must set the flag explicitly.
        tabRow("cmd_Alarm_Life_Payments", "Tfrm_Alarm_Payments", QStringLiteral("هشدار پرداختی های عمر"),
               {{"LifeInsOnly", true}});
        tabRow("men_Alarm_Life_Receives", "Tfrm_Alarm_Receives", QStringLiteral("هشدار دریافتی های عمر"),
               {{"LifeInsOnly", true}});
        // The only caption here built from dates; it follows from the day and the windows fixed in
        // init().
        tabRow("cmd_Alarm_Repeat", "Tfrm_Alarm_Repeat", QStringLiteral("تمدیدی ها از :(1403/01/06) تا:(1403/01/14)"));
        tabRow("men_Alarm_Check_Payments", "Tfrm_Alarm_Check_Payments", QStringLiteral("هشدار چکهای پرداختی"));
        tabRow("cmd_Alarm_Check_Recieves", "Tfrm_Alarm_Check_Receives", QStringLiteral("هشدار چکهای دریافتی"));
        tabRow("cmd_Alarm_Tavalod", "Tfrm_Alarm_Tavalod", QStringLiteral("هشدار تولد مشتریان"));
        tabRow("men_Alarm_Copon_Lack", "Tfrm_Alarm_Copon_Lack", QStringLiteral("هشدار کمبود کوپن ثالث"));

        // Office data, SMS, base data, administration.
        row("cmd_Visitors", "Tfrm_Visitors", {}, 0, int(Tfrm_main::Chart::TopVisitors));
        // Customers and the goal market share a form, so the plain entry must switch GoalBazarMode
        // off as explicitly as the other switches it on. Both redraw the customer chart on
        // closing.
        row("men_Customers", "Tfrm_Customers", {{"GoalBazarMode", false}}, 0, int(Tfrm_main::Chart::TopCustomers));
        row("cmd_Goal_Bazar", "Tfrm_Customers", {{"GoalBazarMode", true}}, 0, int(Tfrm_main::Chart::TopCustomers));
        row("men_SubGroup_Rates", "Tfrm_Ins_SubGroup_Rates");
        row("men_VisRate", "Tfrm_VisRate");
        row("men_Company", "Tfrm_Company");
        row("men_Ins_SubGroup", "Tfrm_Ins_SubGroup");
        row("rib_Transfer_To_Customer", "Tfrm_Transfer_To_Customer");
        row("men_Users", "Tfrm_Users");
        tabRow("men_Setting_Personel", "Tfrm_Setting_Personel", QStringLiteral("مشخصات دفتر"));
        tabRow("N68", "Tfrm_Setting_Personel", QStringLiteral("مشخصات دفتر"));
        row("men_men_Setting_Tax_Rate", "Tfrm_Setting_Tax_Rate");
        // Changed reminder settings alter the counts on the dashboard, so closing this form
        // recounts once, as does the restore form below.
        row("men_Setting_Alarm", "Tfrm_Setting_Alarm", {}, 1);
        row("cmd_Arm_Setting", "Tfrm_Pictures");
        row("img_Logo", "Tfrm_Pictures");
        row("rib_BackUpForm", "TBackUpForm");
        row("men_RestorForm", "TRestorForm", {}, 1);
        tabRow("rib_krDatabase_Update", "Tfrm_krDatabase_Update", QStringLiteral("بروزرسانی بانک اطلاعاتی"));
        row("men_AboutUs", "TID_OF_Soft_Form");
        row("Aboutme1", "TID_OF_Soft_Form");
        row("N36", "Tfrm_help_keys");
        tabRow("men_SMS_Panel", "Tfrm_SMS_Panel_Menu", QStringLiteral("پنل ارسال پیامک"));
        row("rib_sms_Templates", "Tfrm_sms_Templates");
        row("men_sms_Sending_To_Customers", "Tfrm_sms_Sending_To_Customers");
        // Only the welcome entry names SmsWelcomeMode; men_sms_Sending_To_Customers opens the same
        // form and leaves the flag alone. That works because the flag is switched off again after
        // the form closes.
        row("rib_sms_Welcome", "Tfrm_sms_Sending_To_Customers", {{"SmsWelcomeMode", true}});
        row("rib_sms_Sending_To_Visitors", "Tfrm_sms_Sending_To_Visitors");
        row("men_SendSMS_To_One", "Tfrm_SendSMS_To_One");
    }

    // Runs one item twice in the same window, once for each set of preset values, and compares
    // what the form saw at its creation, how it was shown and which signals followed its closing.
    void commands()
    {
        QFETCH(QString, item);
        QFETCH(QString, form);
        QFETCH(bool, tab);
        QFETCH(QString, tabCaption);
        QFETCH(HandOver, set);
        QFETCH(int, recounts);
        QFETCH(int, chart);
        MessageLog log;
        for (bool pattern : {false, true}) {
            g_opened.clear();
            preset(pattern);
            // Taken after preset() and before the command, this is the expected value of
            // everything the row does not name.
            const QVariantMap before = snapshot();
            // The spies are made anew in each pass, so their counts start at zero and the second
            // pass does not add to the first.
            QSignalSpy recount(m.get(), &Tfrm_main::dashboardRecounted);
            QSignalSpy charts(m.get(), &Tfrm_main::chartRedrawRequested);
            const int tabsBefore = m->pgc_Main->count();
            // For a modal form this returns only after the fake has rejected itself, so the
            // signals sent after closing are already in the spies below.
            trigger(*m, item);
            // Exactly one form: this catches an item that is not wired and one that is wired
            // twice.
            QCOMPARE(g_opened.size(), 1);
            const Opened &o = g_opened.first();
            QCOMPARE(o.form, form);
            QCOMPARE(o.modal, !tab);
            // Every value the row names is set; every other one keeps the value it had.
            for (auto it = before.begin(); it != before.end(); ++it) {
                // For men_Customers in the pass with true, GoalBazarMode is expected to be false
                // because the row names it, while LifeInsOnly is expected to be true because it
                // does not.
                const QVariant expected = set.contains(it.key()) ? set.value(it.key()) : it.value();
                // Reads the values stored at creation, not the present ones, since a mode such as
                // GoalBazarMode is already switched off again by now.
                QVERIFY2(o.values.value(it.key()) == expected,
                         qPrintable(it.key() + QStringLiteral(": ") + o.values.value(it.key()).toString() +
                                    QStringLiteral(" != ") + expected.toString()));
            }
            if (tab) {
                QCOMPARE(m->pgc_Main->count(), tabsBefore + 1);
                QCOMPARE(m->pgc_Main->tabText(m->pgc_Main->currentIndex()), tabCaption);
                // findChild() does not return the page itself, so the form has to sit inside the
                // page of the tab, not be that page.
                QCOMPARE(m->pgc_Main->currentWidget()->findChild<QWidget *>(form)->objectName(), form);
                QVERIFY(m->pgc_Main->isVisible());
                QCOMPARE(recount.count(), 0);
                // Closing the tab also brings the work area back to its earlier count for the
                // second pass.
                m->closeTab(m->pgc_Main->currentIndex());
                QCOMPARE(recount.count(), 1); // closing any tab recounts
            } else {
                QCOMPARE(recount.count(), recounts);
                // A chart number of -1 means that no redraw may be requested; any other value
                // stands for exactly one request, whose argument is compared next.
                QCOMPARE(charts.count(), chart < 0 ? 0 : 1);
                if (chart >= 0)
                    QCOMPARE(int(charts.first().first().value<Tfrm_main::Chart>()), chart);
                QCOMPARE(m->pgc_Main->count(), tabsBefore);
            }
            // A command that opens its form must not show any message; the texts are joined into
            // the failure output to tell which box came up.
            QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(QLatin1Char('|'))));
        }
    }

    void modesAreResetAfterTheFormCloses()
    {
        MessageLog log;
        trigger(*m, QStringLiteral("cmd_Goal_Bazar"));
        QCOMPARE(Vars().GoalBazarMode, false);
        trigger(*m, QStringLiteral("rib_sms_Welcome"));
        // Shows that the mode was on while the form was created, so the false below is a reset and
        // not a flag that was never set.
        QCOMPARE(g_opened.last().values.value(QStringLiteral("SmsWelcomeMode")).toBool(), true);
        QCOMPARE(Vars().SmsWelcomeMode, false);
    }

    void everyItemIsWiredToItsCommandsForm()
    {
        // Every item of the map that opens a form does so from its place in the window.
        MessageLog log;
        // Counted so that the loop cannot pass by skipping everything.
        int checked = 0;
        for (const CommandMap::Item &it : CommandMap::items()) {
            const CommandMap::Command *cmd = CommandMap::command(it.command);
            QVERIFY2(cmd, qPrintable(it.name));
            // Items without a form have their own test, and hidden ones are skipped because
            // trigger() would bypass their place in the window.
            if (cmd->form.isEmpty() || !it.visible)
                continue;
            g_opened.clear();
            trigger(*m, it.name);
            QVERIFY2(g_opened.size() == 1 && g_opened.first().form == cmd->form, qPrintable(it.name));
            // Closes whatever the item docked, so the next one starts with an empty work area and
            // tabs do not pile up over the whole map.
            while (m->pgc_Main->count() > 0)
                m->closeTab(0);
            ++checked;
        }
        // A lower limit, not the exact number: adding items does not break it, but an empty or
        // mostly hidden map does.
        QVERIFY(checked > 150);
        QVERIFY(log.boxes.isEmpty());
    }

    void formsOfLaterReleasesAnswerWithTheNotReadyBox()
    {
        MessageLog log;
        // With no form registered, each command that needs one must answer with a message.
        FormRegistry::clear();
        // Set to 0 so that the 6 checked below can only have come from this command.
        Vars().InsGroupIndex = 0;
        QSignalSpy recount(m.get(), &Tfrm_main::dashboardRecounted);
        trigger(*m, QStringLiteral("men_InsGr_06"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("این بخش در این نگارش هنوز آماده نیست.")});
        QCOMPARE(Vars().InsGroupIndex, 6); // the hand-over values are already set
        QCOMPARE(Vars().FormTitle, QStringLiteral("حوادث"));
        // The same kind of command recounts once when its form closes; with no form opened there
        // is nothing to recount.
        QCOMPARE(recount.count(), 0);
        // A docked command must give the same answer and leave no empty tab behind.
        trigger(*m, QStringLiteral("cmd_Alarm_Tavalod"));
        QCOMPARE(m->pgc_Main->count(), 0);
        QCOMPARE(log.boxes.size(), 2);
    }

    void aFormThatFailsToOpenLeavesNoTab()
    {
        MessageLog log;
        // Takes the place of the fake registered in init() under the same name, and fails before
        // there is any widget to dock.
        FormRegistry::add(QStringLiteral("Tfrm_Alarm_Tavalod"), []() -> QWidget * {
            throw std::runtime_error("cannot open the list");
        });
        trigger(*m, QStringLiteral("cmd_Alarm_Tavalod"));
        QCOMPARE(m->pgc_Main->count(), 0);
        QVERIFY(!m->pgc_Main->isVisible());
        // QTEST_MAIN runs these tests without AgencyApplication, so the exception has to become a
        // message within the window's own command handling.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("cannot open the list")});
        QCOMPARE(log.boxes.first().icon, QMessageBox::Critical);
    }

    void tabsAreNeverReusedAndTheLastOneHidesTheWorkArea()
    {
        MessageLog log;
        QSignalSpy recount(m.get(), &Tfrm_main::dashboardRecounted);
        trigger(*m, QStringLiteral("cmd_Alarm_Payments"));
        trigger(*m, QStringLiteral("cmd_Alarm_Payments"));
        QCOMPARE(m->pgc_Main->count(), 2);
        QCOMPARE(m->pgc_Main->tabText(0), m->pgc_Main->tabText(1));
        // Reminders are numbered from 1 here. Opening the payment reminder marks number 1 as seen
        // and leaves its neighbour alone.
        QVERIFY(m->isReminderSeen(1));
        QVERIFY(!m->isReminderSeen(2));
        // A QPointer turns null when its object is deleted, which lets the test see the form's end
        // without touching freed memory.
        QPointer<QWidget> first = m->pgc_Main->widget(0)->findChild<QWidget *>(QStringLiteral("Tfrm_Alarm_Payments"));
        m->closeTab(0);
        QCOMPARE(recount.count(), 1);
        QCOMPARE(m->pgc_Main->count(), 1);
        QVERIFY(m->pgc_Main->isVisible());
        // Deletion may wait for the event loop, so the check is repeated while events are
        // processed instead of being made once.
        QTRY_VERIFY(first.isNull()); // the form went with its tab
        // Esc in the docked form closes its tab as well.
        QWidget *form = m->pgc_Main->widget(0)->findChild<QWidget *>(QStringLiteral("Tfrm_Alarm_Payments"));
        QLineEdit *box = form->findChild<QLineEdit *>();
        box->setFocus();
        // The key goes to the line edit, not to the form, so Esc has to work from a focused field
        // inside the tab.
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(m->pgc_Main->count(), 0);
        QVERIFY(!m->pgc_Main->isVisible());
        QVERIFY(m->pnl_Quick_Chart->isVisible());
        // One recount for each of the two closings; neither opening added one.
        QCOMPARE(recount.count(), 2);
        QVERIFY(log.boxes.isEmpty()); // Esc in a tab does not ask to leave the program
    }

    // The tab's close button on a form being edited asks what the form's Esc asks: No keeps the
    // tab and the typing, Yes cancels the edit and closes the tab.
    void closingATabWhileEditingAsksFirst()
    {
        MessageLog log(QMessageBox::No);
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("Tfrm_Editing"));
        auto *cancel = new QPushButton(form);
        // Both flags are captured by reference, so they must outlive the form. The form is gone
        // after the last closeTab(), before this function returns.
        bool editing = true, cancelled = false;
        // Acts as the form's cancel command. It ends the editing state, so the tab can close after
        // a Yes without a second question.
        QObject::connect(cancel, &QPushButton::clicked, form, [&] {
            cancelled = true;
            editing = false;
        });
        FormBehaviour *conv = FormBehaviour::attach(form);
        // The check is called when the tab is about to close, so it has to report the state at
        // that moment and not the one at attachment.
        conv->setEditingCheck([&] { return editing; });
        conv->setCancelButton(cancel);
        m->openTab(form, QStringLiteral("مشخصات دفتر"), -1);
        QCOMPARE(m->pgc_Main->count(), 1);
        m->closeTab(0);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("از ثبت و ذخیره اطلاعات صرفنظر می کنید؟")});
        QCOMPARE(m->pgc_Main->count(), 1);
        // No must leave the edit untouched: the cancel button may not be pressed before the answer
        // is known.
        QVERIFY(!cancelled);
        log.setAnswer(QMessageBox::Yes);
        m->closeTab(0);
        // Yes goes through the form's own cancel button, so its clean-up runs before the tab
        // disappears.
        QVERIFY(cancelled);
        QCOMPARE(m->pgc_Main->count(), 0);
        QCOMPARE(log.boxes.size(), 2);
    }

    void aDockedFormThatReleasesItselfTakesItsTab()
    {
        MessageLog log;
        trigger(*m, QStringLiteral("men_Alarm_Tavalod"));
        trigger(*m, QStringLiteral("men_SMS_Panel"));
        QCOMPARE(m->pgc_Main->count(), 2);
        // Deletes the form behind the window's back. No events are processed before the next
        // check, so the tab has to go during the deletion itself.
        delete m->pgc_Main->widget(0)->findChild<QWidget *>(QStringLiteral("Tfrm_Alarm_Tavalod"));
        QCOMPARE(m->pgc_Main->count(), 1);
        // Shows that the right tab went: the reminder opened first is gone and the SMS panel has
        // moved to position 0.
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("پنل ارسال پیامک"));
    }

    void shortcutsOpenThePolicyForms()
    {
        MessageLog log;
        m->activateWindow();
        // Shortcuts are delivered only in the active window, so the test waits until the
        // activation has taken effect.
        QVERIFY(QTest::qWaitForWindowActive(m.get()));
        QTest::keyClick(m.get(), Qt::Key_L, Qt::ControlModifier);
        // The modal form opened by Ctrl+L took the activation with it, so the window is activated
        // again before the next shortcut.
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m.get()));
        QTest::keyClick(m.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(g_opened.size(), 2);
        QCOMPARE(g_opened.at(0).form, QStringLiteral("Tfrm_Life_Ins"));
        QCOMPARE(g_opened.at(1).form, QStringLiteral("Tfrm_Ins"));
        // Ctrl+E opens the form shared by several groups, so the group number has to come with it;
        // 1 is the group of men_InsGr_01.
        QCOMPARE(g_opened.at(1).values.value(QStringLiteral("InsGroupIndex")).toInt(), 1);
    }

    void commandsWithoutAForm_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString plain = AppTexts::AppTitle();
        QTest::newRow("modem menu") << "men_Setting_Modem" << int(QMessageBox::NoIcon) << plain
                                    << QStringLiteral("ارتباط با مودم مقدور نمی باشد");
        // The two trailing carriage returns belong to the expected text, since the box text is
        // compared in full. The same holds for the space at the end of the caption of the special
        // reports below.
        QTest::newRow("banks") << "N79" << int(QMessageBox::NoIcon) << plain
                               << QStringLiteral("در نسخه جدید کرول این اطلاعات به صورت هوشمند برای شما  ثبت می شود و شما نیاز به ثبت دستی آن ندارید.\r\r");
        QTest::newRow("branches") << "N80" << int(QMessageBox::NoIcon) << plain
                                  << QStringLiteral("در نسخه جدید کرول این اطلاعات به صورت هوشمند برای شما  ثبت می شود و شما نیاز به ثبت دستی آن ندارید.\r\r");
        for (const char *n : {"N58", "N210", "N52", "N410"})
            QTest::newRow(n) << n << int(QMessageBox::Information) << QStringLiteral("اطلاعات ")
                             << QStringLiteral("در صورت لزوم گزارشات ویژه از طریق اینترنت در اختیار شما قرار می گیرد.");
        // Depends on the program name set in initTestCase(); with a real calculator there would be
        // no box.
        QTest::newRow("calculator") << "men_Calculator" << int(QMessageBox::NoIcon) << plain
                                    << QStringLiteral("ماشین حسابی روی این رایانه نصب نشده است.");
    }
    void commandsWithoutAForm()
    {
        QFETCH(QString, item);
        QFETCH(int, icon);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        MessageLog log;
        trigger(*m, item);
        QCOMPARE(log.boxes.size(), 1);
        QCOMPARE(int(log.boxes.first().icon), icon);
        QCOMPARE(log.boxes.first().caption, caption);
        QCOMPARE(log.boxes.first().text, text);
        QVERIFY(g_opened.isEmpty());
    }

    void financeReportsMenuShowsTheFinanceTab()
    {
        trigger(*m, QStringLiteral("N34"));
        // The ribbon page is looked up by its object name, so the test holds when pages are
        // reordered.
        QCOMPARE(m->dxRibbon1->currentTab(), m->dxRibbon1->indexOfTab(QStringLiteral("dxRibbon1Tab3")));
    }

    void ribbonLayoutAndHiddenItems()
    {
        // Every bar runs right to left, the ribbon's tab strip as the rest.
        QCOMPARE(m->dxRibbon1->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(m->layoutDirection(), Qt::RightToLeft);
        m->resize(1366, 700);
        // The resize takes effect on the layout only once events are processed; the tab positions
        // measured below would otherwise be the old ones.
        QApplication::processEvents();
        auto *tabs = m->dxRibbon1->findChild<QTabBar *>(QStringLiteral("ribbonTabs"));
        QVERIFY(tabs);
        // The first tab must lie in the right-hand quarter. In a ribbon 1366 wide its centre has
        // to be beyond 1024, which a strip running left to right would not reach.
        QVERIFY(tabs->mapTo(m->dxRibbon1, tabs->tabRect(0).center()).x() > m->dxRibbon1->width() * 3 / 4);
        QVERIFY(!m->dxRibbon1->isTabVisible(m->dxRibbon1->indexOfTab(QStringLiteral("RibTab_Report"))));
        QVERIFY(!m->findChild<QAction *>(QStringLiteral("men_sms_Setting"))->isVisible());
        for (const char *n : {"rib_Import_Visitors", "rib_Import_Policies"}) {
            QAction *a = m->findChild<QAction *>(QString::fromLatin1(n));
            // These two are switched off as well as hidden, while men_sms_Setting above is only
            // required to be hidden.
            QVERIFY(!a->isEnabled());
            QVERIFY(!a->isVisible());
        }
    }

    void exitAsksAndEscOnTheWindowToo()
    {
        // Every question is answered with No until setAnswer() changes it, so the first two
        // attempts to leave must keep the window open.
        MessageLog log(QMessageBox::No);
        trigger(*m, QStringLiteral("cmd_Exit"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral("براي  خروج  از  برنامه  مطمئن  هستيد؟ ")});
        QCOMPARE(log.boxes.first().icon, QMessageBox::Question);
        QVERIFY(m->isVisible());
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m.get()));
        // Esc on the window itself asks as the exit command does; Esc inside a docked form only
        // closes that tab.
        QTest::keyClick(m.get(), Qt::Key_Escape);
        QCOMPARE(log.boxes.size(), 2);
        QVERIFY(m->isVisible());
        log.setAnswer(QMessageBox::Yes);
        trigger(*m, QStringLiteral("Close1"));
        QVERIFY(!m->isVisible());
    }

    // Without an updater in the program folder the update command says where new releases are
    // announced, opens that page when the site is set, and the program stays open.
    void theUpdateCommandPointsToTheSiteAndKeepsTheProgramOpen()
    {
        // Made before the first command, so that no page can reach a real browser.
        UrlCatcher opened;
        {
            // The block ends this log before the next part, whose own log then starts empty and
            // can be compared as a whole list.
            MessageLog log;
            for (const char *item : {"men_Update", "lbl_kr_Update"})
                trigger(*m, QString::fromLatin1(item));
            QVERIFY(m->isVisible());
            QCOMPARE(log.boxes.size(), 2);
            // With no site configured, the message joins the general hint and the text about the
            // missing address, and no page is opened.
            QCOMPARE(log.boxes.first().text, AppTexts::UpdateOnSite() + QStringLiteral("\r\r") + ProductWeb::missingText());
            QVERIFY(opened.urls.isEmpty());
        }
        // The address changes while the window is open, so the command has to look it up when it
        // runs, not when the window is built.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = 'http://127.0.0.1:8080/latest' "
                                       "WHERE ConfigKey = 'UpdateServerUrl'")));
        MessageLog log;
        trigger(*m, QStringLiteral("men_Update"));
        QVERIFY(m->isVisible());
        QCOMPARE(log.texts(), QStringList{AppTexts::UpdateOnSite() + QStringLiteral("\r\r") + AppTexts::UpdateSiteOpens()});
        // The page lies below the root of the site: the stored path /latest is dropped and
        // /updates/ put in its place, while scheme, host and port stay.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:8080/updates/"))});
    }

    void webPagesWithoutASiteSaySo()
    {
        MessageLog log;
        trigger(*m, QStringLiteral("men_Help"));
        trigger(*m, QStringLiteral("lbl_KR_Updates_List"));
        // Help and the list of updates each answer with a box of their own, since both depend on
        // the same address.
        QCOMPARE(log.boxes.size(), 2);
        QCOMPARE(log.boxes.first().text, QStringLiteral("نشانی وب سایت در تنظیمات نصب برنامه ثبت نشده است."));
    }

    void webPagesLieBelowTheConfiguredSites()
    {
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = 'http://127.0.0.1:8080/latest' "
                                       "WHERE ConfigKey = 'UpdateServerUrl'")));
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = 'https://sms.example.org/soap/v1.asmx' "
                                       "WHERE ConfigKey = 'SmsServiceUrl'")));
        // Only scheme, host and port of the stored address count. Its path /latest is replaced by
        // the page's own: / for the home page, /help/ and /updates/ for the others.
        QCOMPARE(ProductWeb::address(ProductWeb::Home), QStringLiteral("http://127.0.0.1:8080/"));
        QCOMPARE(ProductWeb::address(ProductWeb::Help), QStringLiteral("http://127.0.0.1:8080/help/"));
        QCOMPARE(ProductWeb::address(ProductWeb::Updates), QStringLiteral("http://127.0.0.1:8080/updates/"));
        // The SMS panel has its own setting, independent of the update site. The service path
        // /soap/v1.asmx is cut off, which leaves the root of that site.
        QCOMPARE(ProductWeb::address(ProductWeb::SmsPanel), QStringLiteral("https://sms.example.org/"));
    }

    void stylesAreStoredAndTicked()
    {
        m->applySavedStyle();
        QCOMPARE(VisualStyles::current(), 0);
        // Chosen from the pop-up menu, so the checks below also show that the main menu and the
        // combo box follow.
        m->findChild<QAction *>(QStringLiteral("pop_men_Style_3"))->trigger();
        QCOMPARE(scalar(QStringLiteral("SELECT Style_Name FROM tbl_Setting")).value().toString(), QStringLiteral("Ruby Graphite"));
        // Name and position are stored separately. The part below makes them disagree to show
        // which one is used for what.
        QCOMPARE(scalar(QStringLiteral("SELECT Style_Index FROM tbl_Setting")).value().toInt(), 3);
        QVERIFY(m->findChild<QAction *>(QStringLiteral("men_Style_3"))->isChecked());
        QVERIFY(!m->findChild<QAction *>(QStringLiteral("men_Style_0"))->isChecked());
        QCOMPARE(m->txt_StyeNames->currentIndex(), 3);
        QCOMPARE(m->men_Style->actions().size(), 14);
        QCOMPARE(m->men_Style->actions().at(3)->text(), QStringLiteral("شب سرخ"));

        // A name and a position that disagree: the style by its name, the tick by its position.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Style_Name = 'Cyan Night', Style_Index = 2")));
        m->applySavedStyle();
        // The stored name stands at position 7 of the list, so the style is 7, while the stored
        // position 2 decides the tick checked next.
        QCOMPARE(VisualStyles::current(), 7);
        QVERIFY(m->findChild<QAction *>(QStringLiteral("pop_men_Style_2"))->isChecked());
        // A name that is not in the list falls back to the first style; the program goes on.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Style_Name = 'Nonexistent', Style_Index = 0")));
        m->applySavedStyle();
        QCOMPARE(VisualStyles::current(), 0);
        // The current style belongs to the process, not to this window, so the first style is
        // chosen again before other tests run.
        m->chooseStyle(0);
    }

    void dashboardSwitchesAreOneItemInBothMenus()
    {
        MessageLog log;
        m->LoadDashboardSettings();
        QAction *men = m->findChild<QAction *>(QStringLiteral("men_Goal_Bazar"));
        QVERIFY(men && men->isChecked());
        // Unlike the styles, which have a pop_ twin for each item, a switch has no second action
        // that would need to be kept in step.
        QVERIFY(!m->findChild<QAction *>(QStringLiteral("pop_men_Goal_Bazar")));
        // The pop-up menu shows the very same items, so the two marks cannot disagree.
        QMenu *pop = m->findChild<QMenu *>(QStringLiteral("pop_men_Dashboard"));
        QMenu *tools = m->findChild<QMenu *>(QStringLiteral("men_Dashboard"));
        QVERIFY(pop && tools);
        QCOMPARE(pop->actions(), tools->actions());
        QSignalSpy charts(m.get(), &Tfrm_main::chartRedrawRequested);
        // Triggering a checkable action flips it, so this turns the goal market off: the database
        // gets 0, the panel is hidden and its chart is asked to redraw once.
        men->trigger();
        QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Goal_Bazar FROM tbl_Setting")).value().toInt(), 0);
        QVERIFY(!m->dashboardSwitches().goalMarket);
        // isVisibleTo() asks whether the panel would show if the window did, so the result does
        // not depend on the state of the window itself.
        QVERIFY(!m->findChild<QWidget *>(QStringLiteral("pnl_Goal_Bazar"))->isVisibleTo(m.get()));
        QCOMPARE(charts.count(), 1);
        QCOMPARE(int(charts.first().first().value<Tfrm_main::Chart>()), int(Tfrm_main::Chart::GoalMarket));
        men->trigger();
        QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Goal_Bazar FROM tbl_Setting")).value().toInt(), 1);
        QVERIFY(m->dashboardSwitches().goalMarket);
        // The next start reads the stored switches.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET sh_Draw_Yearly_State = 0")));
        m->LoadDashboardSettings();
        QVERIFY(!m->findChild<QAction *>(QStringLiteral("men_Yearly_State"))->isChecked());
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET sh_Draw_Yearly_State = 1")));
        m->LoadDashboardSettings();
    }

    void reminderPanelsCarryTheirDesignCaptions()
    {
        const auto &captions = m->alarmBaseCaptions();
        // The design captions start with 15 spaces, and the life reminder's also ends with one.
        // The tab captions for the same reminders have neither, so the two cannot share one
        // constant.
        QCOMPARE(captions[0], QString(15, QLatin1Char(' ')) + QStringLiteral("هشدار پرداختی ها جهت پیگیری"));
        QCOMPARE(captions[2], QString(15, QLatin1Char(' ')) + QStringLiteral("هشدار پرداختی های عمر "));
        // Panels are counted from 1, like the numbers of isReminderSeen(), while the captions
        // above are indexed from 0: the payment reminder is number 1 but captions[0].
        QCOMPARE(m->reminderPanel(9)->objectName(), QStringLiteral("cmd_Alarm_Copon_Lack"));
        QCOMPARE(m->lbl_Alarm_Note->text(), QStringLiteral("\r\n") + AppTexts::AlarmNote());
    }
};

Q_DECLARE_METATYPE(Tfrm_main::Chart)

QTEST_MAIN(TstCommandMap)
#include "tst_commandmap.moc"
