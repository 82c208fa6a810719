// The main window.
#include "app/forms/tfrm_main.h"

#include "app/apptexts.h"
#include "app/forms/appicons.h"
#include "app/forms/categorypanel.h"
#include "app/forms/ribbon.h"
#include "app/forms/visualstyles.h"
#include "app/stylelist.h"
#include "app/productweb.h"
#include "common/database.h"
#include "common/forms/calculator.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "reminders/dashboardcharts.h"
#include "common/installationsettings.h"
#include "app/versionchecker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <algorithm>

using namespace CommandMap;

namespace {

// Runs an action once the window has been painted for the first time: queued behind the painting,
// so that the painted window reaches the screen before the action starts. A window that is not
// painted within a second (shown minimised) runs it then.
class FirstPaintWatch : public QObject
{
public:
    // The watch is a child of the window, so it goes when the window goes. The timer uses the
    // watch as its context, so a pending timeout is dropped if the watch is deleted first.
    FirstPaintWatch(QWidget *window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The first paint or update request posts the run to the event queue instead of calling
        // it, because the filter sees the event before the window has handled it. Later paints
        // find the flag set and post nothing.
        if (!m_queued && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)) {
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
        }
        // The event is passed on unconsumed; returning true here would keep the window from being
        // painted.
        return false;
    }

private:
    void run()
    {
        // The queued call and the one-second timer both end here, and whichever comes first wins.
        // If paint comes at 200 ms and the action then keeps a nested event loop open beyond 1000
        // ms, the timer still fires and this test stops a second run.
        if (m_done)
            return;
        m_done = true;
        parent()->removeEventFilter(this);
        // The action is copied to a local variable so that it stays valid even if the watch is
        // destroyed, together with its window, while the action is running.
        const std::function<void()> then = m_then;
        deleteLater();
        then();
    }
    std::function<void()> m_then;
    // The first flag limits the posting to one, the second limits the running to one. Both are
    // needed because the timer can call the run without any paint having been seen.
    bool m_queued = false, m_done = false;
};

// The watch is not kept by the caller: it deletes itself after running, or is deleted with the
// window if that happens sooner.
void afterFirstPaint(QWidget *window, std::function<void()> then)
{
    new FirstPaintWatch(window, std::move(then));
}

const char *const kItemProperty = "agencyItem";
// Marks a page made by openTab. The event filter and openCommandForm test it to tell a docked
// form's parent from any other widget.
const char *const kTabSheet = "agencyTabSheet";
// The reminder category (1..9) of a tab sheet whose caption is its category's caption and count.
const char *const kReminderTab = "agencyReminderTab";
// Set on such a sheet by a recount it has not yet followed.
const char *const kReminderStale = "agencyReminderStale";

// One hook serves the whole program, whichever window is open. Being a static local, it is created
// at the first call and can therefore be set before a main window exists. While it is empty,
// RefreshDashboard takes its own fallback.
Tfrm_main::DashboardHook &dashboardHook()
{
    static Tfrm_main::DashboardHook hook;
    return hook;
}


// The nine reminder categories in the order of counting: panel, tag, alert colour.
struct ReminderDef
{
    const char *panel;
    int tag;
    unsigned alert;
};
// The position in this table is the category number less one: entry 0 is category 1 and the coupon
// entry, index 8, is category 9. The panels, base captions and seen marks use the same index, so
// reordering the rows would make a category address the wrong panel.
const ReminderDef kReminders[9] = {
    {"cmd_Alarm_Payments", 32, 0x0000FF},     {"cmd_Alarm_Recieves", 33, 0x00FFFF},
    {"cmd_Alarm_Life_Payments", 38, 0x0000FF}, {"cmd_Alarm_Life_Recieves", 39, 0x00FFFF},
    {"cmd_Alarm_Repeat", 37, 0x00FFFF},        {"cmd_Alarm_Check_Payments", 35, 0x0000FF},
    {"cmd_Alarm_Check_Recieves", 36, 0x0000FF}, {"cmd_Alarm_Tavalod", 31, 0x00FFFF},
    {"cmd_Alarm_Copon_Lack", 68, 0x00FFFF},
};
const unsigned kSkyBlue = 0xF0CAA6;

// Throws the stored exception again so that its type can be examined. A standard exception gives
// its own text and anything else a fixed one. The pointer must not be null; the callers pass the
// current exception from inside a catch block.
QString exceptionText(std::exception_ptr p)
{
    try {
        std::rethrow_exception(p);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("خطای ناشناخته");
    }
}

} // namespace

void Tfrm_main::setDashboardHook(DashboardHook hook) { dashboardHook() = std::move(hook); }

// Builds the window in an order the parts depend on. The logo picture is made before the bottom
// strip shows it, the central layout exists before the strip is added to it, and the menus exist
// before the styles are put into them. Nothing here reads the database; that is left to the later
// start-up steps.
Tfrm_main::Tfrm_main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Tfrm_main"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(772, 488);
    setWindowTitle(AppTexts::AppTitle());
    setWindowIcon(QIcon(AppIcons::emblem(64)));
    m_designLogo = AppIcons::emblem(72);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnl_Central"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    buildMenus();
    buildRibbon();
    v->addWidget(dxRibbon1);

    auto *middle = new QWidget(central);
    middle->setObjectName(QStringLiteral("pnl_Middle"));
    auto *h = new QHBoxLayout(middle);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(4);
    // This sets pnl_Reports, which the next line places in the layout, so the two cannot be
    // swapped. The same holds for the work area and its stack.
    buildCategories();
    h->addWidget(pnl_Reports);
    buildWorkArea(middle);
    h->addWidget(m_workStack, 1);
    v->addWidget(middle, 1);
    buildBottomStrip(central);

    m_statusUser = new QLabel(statusBar());
    m_statusDate = new QLabel(statusBar());
    statusBar()->addPermanentWidget(m_statusUser);
    statusBar()->addPermanentWidget(m_statusDate);
    statusBar()->setSizeGripEnabled(true);

    // A hidden style list and the hidden cash-document buttons.
    txt_StyeNames = new QComboBox(central);
    txt_StyeNames->setObjectName(QStringLiteral("txt_StyeNames"));
    // The position in this list is the style's index: chooseStyle takes the style name from here
    // by the number its menu item carries.
    txt_StyeNames->addItems(StyleList::names());
    txt_StyeNames->hide();
    auto *hidden = new QWidget(central);
    hidden->setObjectName(QStringLiteral("pnl_Hidden_Cash"));
    // The names must exist in the command map, since the caption is read from the item without a
    // test. The lambda may keep the bare pointer because string literals live as long as the
    // program.
    for (const char *name : {"cmd_Cash_Deposit", "cmd_Cash_Withdraw"}) {
        auto *b = new QPushButton(CommandMap::item(QString::fromLatin1(name))->caption, hidden);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, name] { fire(QString::fromLatin1(name)); });
    }
    hidden->hide();

    buildStyleMenus();

    // Enter moves on; Esc asks whether to leave the program.
    auto *conv = FormBehaviour::attach(this);
    conv->setEscapeHandler([this] { askExit(); });

    // Registered only when the window is fully built, so code that reaches it through the shell
    // finds its parts in place.
    Shell::setInstance(this);
    updateLook();
}

Tfrm_main::~Tfrm_main()
{
    // Set before the docked forms are destroyed along with the window. Their destroyed handlers
    // would otherwise try to close tabs in a window that is already being taken apart.
    m_destroying = true;
    // The registration is cleared only if it still points here, so destroying this window does not
    // unregister another one that has taken its place.
    if (Shell::instance() == this)
        Shell::setInstance(nullptr);
}

// Returns the one action for an item name, creating it at the first request. A name used in
// several places therefore shares its text, mark and enabled state. The search is limited to
// direct children because these actions are owned by the window itself. A name the command map
// does not know still yields an action, but without text, icon or tag.
QAction *Tfrm_main::action(const QString &itemName)
{
    if (auto *existing = findChild<QAction *>(itemName, Qt::FindDirectChildrenOnly))
        return existing;
    const Item *it = CommandMap::item(itemName);
    auto *a = new QAction(this);
    a->setObjectName(itemName);
    if (it) {
        a->setText(it->caption);
        a->setProperty("tag", it->tag);
        a->setIcon(AppIcons::forItem(itemName, it->tag));
        if (!it->shortcut.isEmpty()) {
            a->setShortcut(QKeySequence(it->shortcut));
            // The shortcut works anywhere in the window, whatever widget has the focus and even if
            // the menu is closed.
            a->setShortcutContext(Qt::WindowShortcut);
        }
        a->setVisible(it->visible);
        a->setEnabled(it->enabled);
    }
    a->setProperty(kItemProperty, itemName);
    // The action passes its name alone; fire looks up the command at the moment of use.
    connect(a, &QAction::triggered, this, [this, itemName] { fire(itemName); });
    return a;
}

// Adds the nine insurance groups under a menu as a tree, with item names made of the prefix and a
// two-digit number: men_Pay_ and group 3 give men_Pay_03. Four menus use it with different
// prefixes, so the command map needs nine items for each prefix. Returns the menu it was given.
QMenu *Tfrm_main::addGroupTree(QMenu *menu, const QString &prefix)
{
    // Property (vehicle: groups 1 and 2; groups 3 and 4), persons (5 to 8), then group 9.
    auto name = [&](int g) { return prefix + QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0')); };
    QMenu *property = menu->addMenu(AppTexts::Property());
    QMenu *vehicle = property->addMenu(AppTexts::Vehicle());
    vehicle->addAction(action(name(1)));
    vehicle->addAction(action(name(2)));
    property->addAction(action(name(3)));
    property->addAction(action(name(4)));
    QMenu *persons = menu->addMenu(AppTexts::Persons());
    for (int g = 5; g <= 8; ++g)
        persons->addAction(action(name(g)));
    menu->addAction(action(name(9)));
    return menu;
}

// Builds the menu bar and the pop-up menu from item names; captions, icons, shortcuts and
// visibility come from the command map through action(). The order of the calls is the order on
// the screen. Menus that other code needs later, such as the style menus, are kept in members or
// given object names.
void Tfrm_main::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto top = [&](const QString &caption, const char *name) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    addGroupTree(top(AppTexts::MenuPolicies(), "men_Policies"), QStringLiteral("men_InsGr_"));
    addGroupTree(top(AppTexts::MenuPayments(), "men_Payments"), QStringLiteral("men_Pay_"));
    addGroupTree(top(AppTexts::MenuReceipts(), "men_Receives"), QStringLiteral("men_Rec_"));
    addGroupTree(top(AppTexts::MenuCommission(), "men_Commission"), QStringLiteral("men_Commission_"));

    QMenu *fin = top(AppTexts::MenuFinance(), "men_Finance");
    fin->addAction(action(QStringLiteral("men_Accounts")));
    fin->addAction(action(QStringLiteral("men_Cash")));
    fin->addSeparator();
    fin->addAction(action(QStringLiteral("men_Cash_Deposit")));
    fin->addAction(action(QStringLiteral("men_Cash_Withdraw")));
    fin->addSeparator();
    fin->addAction(action(QStringLiteral("men_Finance_Report_Menu")));

    QMenu *rep = top(AppTexts::MenuReports(), "men_Reports");
    QMenu *dues = rep->addMenu(QStringLiteral("بدهی ها و طلب ها"));
    for (const char *n : {"men_rp_Payments", "men_rp_Payments_BimeNameha", "men_rp_Life_Payments"})
        dues->addAction(action(QString::fromLatin1(n)));
    dues->addSeparator();
    for (const char *n : {"men_rp_Receives", "men_rp_Receives_BimeNameha", "N60", "N61", "N17"})
        dues->addAction(action(QString::fromLatin1(n)));
    rep->addAction(action(QStringLiteral("men_rp_Payments_List")));
    rep->addAction(action(QStringLiteral("men_rp_Receives_List")));
    rep->addSeparator();
    rep->addAction(action(QStringLiteral("men_rp_Check_Payments")));
    rep->addAction(action(QStringLiteral("men_rp_Check_Receives")));
    rep->addSeparator();
    QMenu *renewals = rep->addMenu(QStringLiteral("لیست تمدیدی ها"));
    renewals->setIcon(AppIcons::named(QStringLiteral("view-refresh")));
    for (const char *n : {"men_rp_Repeat_All", "men_rp_Repeat_Company", "men_rp_Repeat_Ins_Group",
                          "men_rp_Repeat_Ins_SubGroup"})
        renewals->addAction(action(QString::fromLatin1(n)));
    QMenu *alarms = rep->addMenu(AppTexts::CatAlarms());
    alarms->setIcon(AppIcons::named(QStringLiteral("dialog-warning")));
    for (const char *n : {"men_Alarm_Payments", "men_Alarm_Receives", "men_Alarm_Life_Payments",
                          "men_Alarm_Life_Receives", "men_Alarm_Repeat", "men_Alarm_Check_Payments",
                          "men_Alarm_Check_Recieves", "men_Alarm_Copon_Lack", "men_Alarm_Tavalod"})
        alarms->addAction(action(QString::fromLatin1(n)));
    QMenu *work = rep->addMenu(QStringLiteral("کارکرد و کارمزد"));
    work->setIcon(AppIcons::named(QStringLiteral("x-office-presentation")));
    for (const char *n : {"men_rp_Commission_Visitor_Chart", "men_rp_Commission_Visitor",
                          "men_rp_Commission_Company_Chart", "men_rp_Commission_Company"})
        work->addAction(action(QString::fromLatin1(n)));
    work->addSeparator();
    work->addAction(action(QStringLiteral("men_rp_Company_Sodoor")));
    work->addAction(action(QStringLiteral("men_rp_Company_Sodoor_List")));
    QMenu *lists = rep->addMenu(QStringLiteral("لیست بیمه نامه ها"));
    lists->setIcon(AppIcons::named(QStringLiteral("folder-documents")));
    for (const char *n : {"men_Visitors_Statistics", "N57", "cmd_CustList_Form", "N65"})
        lists->addAction(action(QString::fromLatin1(n)));
    rep->addSeparator();
    rep->addAction(action(QStringLiteral("men_rp_Tavalod")));
    rep->addAction(action(QStringLiteral("men_rp_Office_Day")));
    rep->addAction(action(QStringLiteral("N34")));

    QMenu *office = top(AppTexts::MenuOffice(), "men_Office");
    for (const char *n : {"men_Customers", "men_Visitors", "men_Goal_Bazar_List", "men_Goal_Bazar_Special"})
        office->addAction(action(QString::fromLatin1(n)));
    office->addSeparator();
    office->addAction(action(QStringLiteral("N68")));

    QMenu *sms = top(AppTexts::MenuSms(), "men_Sms");
    for (const char *n : {"men_SMS_Panel", "men_sms_Sending_To_Customers", "men_sms_Sending_To_Visitors",
                          "men_SendSMS_To_One"})
        sms->addAction(action(QString::fromLatin1(n)));
    sms->addSeparator();
    for (const char *n : {"men_sms_Setting_Menu", "men_sms_Setting", "men_Setting_Modem", "N23"})
        sms->addAction(action(QString::fromLatin1(n)));

    QMenu *base = top(AppTexts::MenuBase(), "men_Base");
    for (const char *n : {"men_Company", "men_Ins_SubGroup", "men_SubGroup_Rates", "men_VisRate"})
        base->addAction(action(QString::fromLatin1(n)));
    base->addSeparator();
    for (const char *n : {"N26", "N79", "N80"})
        base->addAction(action(QString::fromLatin1(n)));

    QMenu *admin = top(AppTexts::MenuAdmin(), "men_Admin");
    for (const char *n : {"men_BackUpForm", "men_RestorForm", "men_krDatabase_Update", "men_OfficeMove"})
        admin->addAction(action(QString::fromLatin1(n)));
    admin->addSeparator();
    admin->addAction(action(QStringLiteral("men_Transfer_To_Customer")));
    admin->addSeparator();
    admin->addAction(action(QStringLiteral("men_Users")));

    QMenu *settings = top(AppTexts::MenuSettings(), "men_Settings");
    for (const char *n : {"men_Setting_Personel", "men_men_Setting_Tax_Rate", "men_Setting_Alarm",
                          "men_Setting_Installation", "cmd_Arm_Setting"})
        settings->addAction(action(QString::fromLatin1(n)));
    settings->addSeparator();
    men_Style = settings->addMenu(AppTexts::StyleMenu());
    men_Style->setObjectName(QStringLiteral("men_Style"));
    men_Style->setIcon(AppIcons::named(QStringLiteral("preferences-system")));

    QMenu *tools = top(AppTexts::MenuTools(), "men_Tools");
    tools->addAction(action(QStringLiteral("men_Calculator")));
    QMenu *dash = tools->addMenu(AppTexts::Dashboard());
    dash->setObjectName(QStringLiteral("men_Dashboard"));
    for (const char *n : {"men_Top_10_Count_Visitors", "men_Top_10_Count_Customer", "men_Goal_Bazar",
                          "men_Yearly_State"}) {
        QAction *a = action(QString::fromLatin1(n));
        // A checkable action flips its mark before it reports being triggered, and dashboardSwitch
        // relies on this when it reads the new state. All four start checked, which is what
        // remains when the saved switches cannot be read.
        a->setCheckable(true);
        a->setChecked(true);
        dash->addAction(a);
    }
    tools->addSeparator();
    for (const char *n : {"N58", "N210", "N52", "N410"})
        tools->addAction(action(QString::fromLatin1(n)));

    QMenu *help = top(AppTexts::MenuHelp(), "men_HelpMenu");
    help->addAction(action(QStringLiteral("men_Help")));
    help->addAction(action(QStringLiteral("N36")));
    help->addSeparator();
    help->addAction(action(QStringLiteral("men_KR_Updates_List")));
    help->addAction(action(QStringLiteral("men_Update")));
    help->addSeparator();
    help->addAction(action(QStringLiteral("men_AboutUs")));

    bar->addAction(action(QStringLiteral("cmd_Exit")));
    QAction *empty = bar->addAction(AppTexts::MenuEmpty());
    empty->setObjectName(QStringLiteral("men_Empty"));

    // The window's pop-up menu.
    Mainpopup = new QMenu(this);
    Mainpopup->setObjectName(QStringLiteral("Mainpopup"));
    Mainpopup->addAction(action(QStringLiteral("N15")));
    QMenu *pdash = Mainpopup->addMenu(AppTexts::Dashboard());
    pdash->setObjectName(QStringLiteral("pop_men_Dashboard"));
    // The same switch items as the tools menu: one mark per chart, whichever menu sets it.
    for (QAction *a : dash->actions())
        pdash->addAction(a);
    QMenu *ptools = Mainpopup->addMenu(QStringLiteral("ابزارها"));
    ptools->setObjectName(QStringLiteral("pop_men_Tools"));
    ptools->addAction(action(QStringLiteral("N77")));
    // Filled later by buildStyleMenus, as is the style menu of the settings. These two have
    // separate items, unlike the dashboard switches, so their marks must be set in both.
    pop_men_Style = Mainpopup->addMenu(AppTexts::StyleMenu());
    pop_men_Style->setObjectName(QStringLiteral("pop_men_Style"));
    pop_men_Style->setIcon(AppIcons::named(QStringLiteral("preferences-system")));
    Mainpopup->addSeparator();
    Mainpopup->addAction(action(QStringLiteral("Aboutme1")));
    Mainpopup->addAction(action(QStringLiteral("Close1")));
}

// Builds the ribbon tab by tab, with buttons drawn from the same action() store as the menus. The
// numbers in the tab names are not positions: dxRibbon1Tab3 is added fourth. Code outside this
// method therefore finds a tab by its name.
void Tfrm_main::buildRibbon()
{
    dxRibbon1 = new Ribbon(this);
    auto add = [&](RibbonGroup *g, std::initializer_list<const char *> names) {
        for (const char *n : names)
            g->addButton(action(QString::fromLatin1(n)));
    };
    const int t1 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab1"), AppTexts::TabPolicies());
    RibbonGroup *pol = dxRibbon1->addGroup(t1, AppTexts::GrpPolicies());
    // Group numbers are padded to two digits, so group 1 uses barBTN_InsGr_01 and group 9 uses
    // barBTN_InsGr_09.
    for (int g = 1; g <= 9; ++g)
        pol->addButton(action(QStringLiteral("barBTN_InsGr_%1").arg(g, 2, 10, QLatin1Char('0'))));

    const int t2 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab2"), AppTexts::TabWork());
    add(dxRibbon1->addGroup(t2, AppTexts::GrpAgencyCommission()),
        {"rib_rp_Commission_Company_Chart", "rib_rp_Commission_Company"});
    add(dxRibbon1->addGroup(t2, AppTexts::GrpIssuance()), {"rib_rp_Company_Sodoor", "rib_rp_Company_Sodoor_List"});
    RibbonGroup *mk = dxRibbon1->addGroup(t2, AppTexts::GrpMarketerCommission());
    add(mk, {"rib_rp_Commission_Visitor_Chart", "rib_rp_Commission_Visitor"});
    for (int g = 1; g <= 9; ++g)
        mk->addButton(action(QStringLiteral("barBTN_Commission_%1").arg(g, 2, 10, QLatin1Char('0'))));

    const int t4 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab4"), AppTexts::TabSms());
    add(dxRibbon1->addGroup(t4, AppTexts::GrpSmsPanel()), {"rib_SMS_Panel", "rib_Web_Panel"});
    add(dxRibbon1->addGroup(t4, AppTexts::GrpSmsSettings()), {"rib_sms_Templates", "rib_Setting_Modem"});
    add(dxRibbon1->addGroup(t4, AppTexts::GrpSmsSend()),
        {"rib_sms_Sending_To_Customers", "rib_sms_Welcome", "rib_sms_Sending_To_Visitors", "rib_SendSMS_To_One",
         "rib_rp_Tavalod"});

    const int t3 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab3"), AppTexts::TabFinance());
    add(dxRibbon1->addGroup(t3, AppTexts::GrpAccounts()), {"rib_Accounts", "rib_Cash"});
    add(dxRibbon1->addGroup(t3, AppTexts::GrpDeWi()), {"rib_Cash_Deposit", "rib_Cash_Withdraw"});
    add(dxRibbon1->addGroup(t3, AppTexts::GrpCashReports()),
        {"rib_rp_Cash_Total", "rib_rp_Cash_Total_Now", "rib_rp_Cash_Detail"});
    add(dxRibbon1->addGroup(t3, AppTexts::GrpAccReports()),
        {"rib_rp_Acc_Total", "rib_rp_Acc_Total_Now", "rib_rp_Account_Detail"});

    const int t5 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab5"), AppTexts::TabSpecial());
    add(dxRibbon1->addGroup(t5, AppTexts::TabSpecial()), {"rib_rp_Office_Day"});

    const int t6 = dxRibbon1->addTab(QStringLiteral("dxRibbon1Tab6"), AppTexts::TabAdmin());
    add(dxRibbon1->addGroup(t6, QStringLiteral("بانک اطلاعاتی")), {"rib_krDatabase_Update"});
    add(dxRibbon1->addGroup(t6, QStringLiteral("پشتیبان و بازیابی")), {"rib_BackUpForm", "rib_RestorForm"});
    RibbonGroup *imp = dxRibbon1->addGroup(t6, QStringLiteral("دریافت اطلاعات از اکسل"));
    add(imp, {"rib_Transfer_To_Customer"});
    for (const char *n : {"rib_Import_Visitors", "rib_Import_Policies"}) {
        // Two import buttons of an earlier release: disabled and never shown.
        QAction *a = new QAction(this);
        // Made directly and not through action(), so these two are not connected to fire and need
        // no entry in the command map.
        a->setObjectName(QString::fromLatin1(n));
        a->setEnabled(false);
        a->setVisible(false);
        imp->addButton(a);
    }

    const int t7 = dxRibbon1->addTab(QStringLiteral("RibTab_Report"), AppTexts::TabReports());
    add(dxRibbon1->addGroup(t7, AppTexts::TabReports()),
        {"rib_rp_Repeat_All", "rib_rp_Repeat_Company", "rib_rp_Repeat_Ins_Group", "rib_rp_Repeat_Ins_SubGroup",
         "rib_rp_Payments"});
    // The tab is filled first and then hidden, so its buttons and their actions exist although the
    // tab is not offered.
    dxRibbon1->setTabVisible(t7, false);

    dxRibbon1->setCornerAction(action(QStringLiteral("rib_Help")));
    dxRibbon1->setCurrentTab(t1);
}

// Builds the side column: three panels of ordinary command buttons, then the reminder panel with
// its nine slots and a note. The slots and the note start hidden, and a dashboard refresh decides
// what appears.
void Tfrm_main::buildCategories()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pnl_Reports"));
    // Wide enough for the longest reminder caption and its count on one line.
    scroll->setFixedWidth(300);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::StyledPanel);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("pnl_Reports_Inner"));
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    auto *persons = new CategoryPanel(QStringLiteral("cat_Persons"), AppTexts::CatPersons(), inner);
    for (const char *n : {"cmd_Visitors", "cmd_Customers", "cmd_Goal_Bazar", "cmd_Goal_Bazar_Special"})
        persons->addButton(action(QString::fromLatin1(n)));
    v->addWidget(persons);
    auto *agency = new CategoryPanel(QStringLiteral("cat_Agency"), AppTexts::CatAgency(), inner);
    for (const char *n : {"cmd_rp_Commission_Company_Chart", "cmd_rp_Commission_Company", "cmd_rp_Company_Sodoor",
                          "cmd_rp_Company_Sodoor_List"})
        agency->addButton(action(QString::fromLatin1(n)));
    v->addWidget(agency);
    auto *marketers = new CategoryPanel(QStringLiteral("cat_Visitors"), AppTexts::CatVisitors(), inner);
    for (const char *n : {"cmd_rp_Commission_Visitor", "cmd_rp_Commission_Visitor_Chart"})
        marketers->addButton(action(QString::fromLatin1(n)));
    v->addWidget(marketers);

    cat_Alarms = new CategoryPanel(QStringLiteral("cat_Alarms"), AppTexts::CatAlarms(), inner);
    // The coupon panel stands above the birthday panel.
    const int order[9] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    // The loop follows the display order, but every slot is stored under its table index. In the
    // eighth pass k is 8, so the coupon slot is placed above the birthday slot and still lands in
    // m_reminderPanels[8], where category 9 looks for it.
    for (int k : order) {
        const ReminderDef &d = kReminders[k];
        const QString name = QString::fromLatin1(d.panel);
        const Item *it = CommandMap::item(name);
        // The item is used without a test, so all nine panel names must be present in the command
        // map.
        auto *panel = new ReminderSlot(name, it->caption, d.tag, AppIcons::tabImage(d.tag), cat_Alarms->body());
        panel->hide();
        connect(panel, &ReminderSlot::clicked, this, [this, name] { fire(name); });
        if (k != 8) // the coupon panel's picture has no command
            connect(panel->picture(), &ClickLabel::clicked, this, [this, name] { fire(name); });
        cat_Alarms->addWidget(panel);
        m_reminderPanels[k] = panel;
        // Keeps the caption as it stands before a count is shown in it.
        m_alarmBaseCaptions[k] = panel->caption();
    }
    lbl_Alarm_Note = new QLabel(QStringLiteral("\r\n") + AppTexts::AlarmNote(), cat_Alarms->body());
    lbl_Alarm_Note->setObjectName(QStringLiteral("lbl_Alarm_Note"));
    lbl_Alarm_Note->setAlignment(Qt::AlignCenter);
    lbl_Alarm_Note->setWordWrap(true);
    lbl_Alarm_Note->hide();
    cat_Alarms->addWidget(lbl_Alarm_Note);
    v->addWidget(cat_Alarms);
    // The stretch takes up spare height, so the panels stay together at the top when few of them
    // are open.
    v->addStretch(1);
    scroll->setWidget(inner);
    pnl_Reports = scroll;
}

// Prepares the two faces of the work area in one stack: the charts, shown while no tab is open,
// and the tab widget. openTab and closeTab switch between them, and the window starts on the
// charts.
void Tfrm_main::buildWorkArea(QWidget *host)
{
    m_workStack = new QStackedWidget(host);
    m_workStack->setObjectName(QStringLiteral("pnl_Work"));

    // The dashboard under the work area: four chart panels in two rows.
    pnl_Quick_Chart = new QWidget(m_workStack);
    pnl_Quick_Chart->setObjectName(QStringLiteral("pnl_Quick_Chart"));
    auto *grid = new QVBoxLayout(pnl_Quick_Chart);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *rows = new QSplitter(Qt::Vertical, pnl_Quick_Chart);
    rows->setObjectName(QStringLiteral("spl_Charts"));
    // Makes one row of two chart panels. The parts of a panel take its name plus a suffix, so
    // pnl_Goal_Bazar holds pnl_Goal_Bazar_Caption, pnl_Goal_Bazar_Chart and pnl_Goal_Bazar_Empty.
    // These names are how other code can reach them, and the panel names must match those used for
    // the dashboard switches.
    auto makeRow = [&](const char *aName, const QString &aCaption, const char *bName, const QString &bCaption) {
        auto *row = new QSplitter(Qt::Horizontal, rows);
        for (auto [name, caption] : {std::pair{aName, aCaption}, std::pair{bName, bCaption}}) {
            auto *panel = new QFrame(row);
            panel->setObjectName(QString::fromLatin1(name));
            // The property, not the object name, selects the colours in updateLook, so one style
            // rule covers all four panels.
            panel->setProperty("chartPanel", true);
            panel->setFrameShape(QFrame::StyledPanel);
            auto *pv = new QVBoxLayout(panel);
            pv->setContentsMargins(6, 4, 6, 6);
            auto *title = new QLabel(caption, panel);
            title->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Caption"));
            title->setProperty("chartTitle", true);
            pv->addWidget(title);
            auto *area = new QWidget(panel);
            area->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Chart"));
            area->setMinimumHeight(120);
            auto *av = new QVBoxLayout(area);
            auto *empty = new QLabel(QStringLiteral("اطلاعاتی برای نمایش وجود ندارد"), area);
            empty->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Empty"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setProperty("chartEmpty", true);
            av->addWidget(empty);
            pv->addWidget(area, 1);
        }
        rows->addWidget(row);
    };
    makeRow("pnl_Top_10_Count_Visitors", AppTexts::ChartVisitors(), "pnl_Top_10_Count_Customer", AppTexts::ChartCustomers());
    makeRow("pnl_Goal_Bazar", AppTexts::ChartGoal(), "pnl_Yearly_State", AppTexts::ChartYearly());
    grid->addWidget(rows);
    m_workStack->addWidget(pnl_Quick_Chart);

    pgc_Main = new QTabWidget(m_workStack);
    pgc_Main->setObjectName(QStringLiteral("pgc_Main"));
    pgc_Main->setTabsClosable(true);
    pgc_Main->setDocumentMode(true);
    pgc_Main->setMovable(false);
    pgc_Main->setIconSize(QSize(20, 20));
    // The close button only asks for the close. Removing the page is left to closeTab, which may
    // refuse when the form is being edited.
    connect(pgc_Main, &QTabWidget::tabCloseRequested, this, &Tfrm_main::closeTab);
    // A tab shown is painted as it was first; its list runs again in the next turn of the event
    // loop, so that the two never hold the window in one turn.
    connect(pgc_Main, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, this, &Tfrm_main::followShownReminderTab); });
    m_workStack->addWidget(pgc_Main);
    m_workStack->setCurrentWidget(pnl_Quick_Chart);
    pgc_Main->setVisible(false);
}

// Builds the strip at the bottom: logo, office name and code, version announcement and web links.
// The office labels stay blank until firstShow fills them. The pictures and labels that can be
// clicked send their own object name to fire.
void Tfrm_main::buildBottomStrip(QWidget *host)
{
    auto *strip = new QFrame(host);
    strip->setObjectName(QStringLiteral("pnl_Bottom"));
    auto *h = new QHBoxLayout(strip);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(10);

    img_Logo = new ClickLabel(strip);
    img_Logo->setObjectName(QStringLiteral("img_Logo"));
    img_Logo->setFixedSize(78, 78);
    img_Logo->setFrameShape(QFrame::Box);
    img_Logo->setAlignment(Qt::AlignCenter);
    img_Logo->setPixmap(m_designLogo);
    img_Logo->setToolTip(CommandMap::item(QStringLiteral("cmd_Arm_Setting"))->caption);
    connect(img_Logo, &ClickLabel::clicked, this, [this] { fire(QStringLiteral("img_Logo")); });
    h->addWidget(img_Logo);

    auto *office = new QVBoxLayout;
    office->setSpacing(2);
    lbl_Name_Namayande = new QLabel(strip);
    lbl_Name_Namayande->setObjectName(QStringLiteral("lbl_Name_Namayande"));
    QFont big = lbl_Name_Namayande->font();
    big.setPointSizeF(big.pointSizeF() + 4);
    big.setBold(true);
    lbl_Name_Namayande->setFont(big);
    lbl_Code = new QLabel(strip);
    lbl_Code->setObjectName(QStringLiteral("lbl_Code"));
    office->addStretch(1);
    office->addWidget(lbl_Name_Namayande);
    office->addWidget(lbl_Code);
    office->addStretch(1);
    h->addLayout(office, 1);

    // The version announcement, hidden until the version check finds a newer release.
    img_kr_Update = new ClickLabel(strip);
    img_kr_Update->setObjectName(QStringLiteral("img_kr_Update"));
    img_kr_Update->setPixmap(AppIcons::named(QStringLiteral("software-update-available")).pixmap(32, 32));
    lbl_kr_Update = new ClickLabel(strip);
    lbl_kr_Update->setObjectName(QStringLiteral("lbl_kr_Update"));
    lbl_kr_Update->setText(AppTexts::NewVersion());
    lbl_appNewVersion = new ClickLabel(strip);
    lbl_appNewVersion->setObjectName(QStringLiteral("lbl_appNewVersion"));
    for (ClickLabel *l : {img_kr_Update, lbl_kr_Update, lbl_appNewVersion}) {
        l->setToolTip(AppTexts::NewVersionHint());
        l->hide();
        // The name is copied into the handler, so each of the three labels runs the command
        // registered under its own name.
        const QString name = l->objectName();
        connect(l, &ClickLabel::clicked, this, [this, name] { fire(name); });
        h->addWidget(l);
    }

    // Makes a picture and a text side by side as one link. They have separate names and so
    // separate entries in the command map, even where both lead to the same place.
    auto link = [&](const char *imgName, const char *iconName, const char *lblName, const QString &text) {
        auto *img = new ClickLabel(strip);
        img->setObjectName(QString::fromLatin1(imgName));
        img->setPixmap(AppIcons::named(QString::fromLatin1(iconName)).pixmap(24, 24));
        auto *lbl = new ClickLabel(strip);
        lbl->setObjectName(QString::fromLatin1(lblName));
        lbl->setText(text);
        lbl->setProperty("webLink", true);
        const QString a = QString::fromLatin1(imgName), b = QString::fromLatin1(lblName);
        connect(img, &ClickLabel::clicked, this, [this, a] { fire(a); });
        connect(lbl, &ClickLabel::clicked, this, [this, b] { fire(b); });
        h->addWidget(img);
        h->addWidget(lbl);
    };
    link("img_KR_Updates_List", "emblem-web", "lbl_KR_Updates_List", AppTexts::UpdatesList());
    link("img_kr_Icon", "web-browser", "lbl_kr_Site", CommandMap::item(QStringLiteral("lbl_kr_Site"))->caption);
    // The cast is unchecked, so the host must have a vertical box layout; the constructor gives
    // one to the central widget before calling this.
    static_cast<QVBoxLayout *>(host->layout())->addWidget(strip);
}

// Adds one item for each style to both style menus. The style's index goes into the tag and the
// object name, so style 3 becomes men_Style_3 and pop_men_Style_3. The tag is what the marking
// loops compare. Both menus must already exist.
void Tfrm_main::buildStyleMenus()
{
    for (int i = 0; i < StyleList::count(); ++i) {
        for (QMenu *menu : {men_Style, pop_men_Style}) {
            auto *a = menu->addAction(StyleList::caption(i));
            a->setObjectName(menu->objectName() + QStringLiteral("_%1").arg(i));
            a->setCheckable(true);
            a->setProperty("tag", i);
            connect(a, &QAction::triggered, this, [this, i] { chooseStyle(i); });
        }
    }
}

// ---- start-up steps

void Tfrm_main::applySavedStyle()
{
    // Needs an open database, which is why the style is not applied in the constructor.
    const StyleList::Saved saved = StyleList::load(Db::connection());
    m_styleIndex = VisualStyles::apply(saved.name);
    // The two menus hold separate items, so the mark is set in both. Comparing tags also clears
    // the mark of whichever style had it before.
    for (QMenu *menu : {men_Style, pop_men_Style})
        for (QAction *a : menu->actions())
            a->setChecked(a->property("tag").toInt() == saved.index);
    updateLook();
}

// Applies a style picked from either menu, then brings the marks, the hidden list and the saved
// setting into line. An index outside the list is ignored.
void Tfrm_main::chooseStyle(int index)
{
    if (index < 0 || index >= StyleList::count())
        return;
    m_styleIndex = VisualStyles::apply(txt_StyeNames->itemText(index));
    // Clicking the style already in use would take its mark away, since the item is checkable;
    // this loop puts it back.
    for (QMenu *menu : {men_Style, pop_men_Style})
        for (QAction *a : menu->actions())
            a->setChecked(a->property("tag").toInt() == index);
    txt_StyeNames->setCurrentIndex(index);
    StyleList::save(Db::connection(), index); // a failure keeps the style for this run only
    updateLook();
}

// Reads the four saved chart switches and brings the menu marks and the chart panels into line
// with them. Setting a mark from code does not trigger the item, so nothing is written back to the
// database here.
void Tfrm_main::LoadDashboardSettings()
{
    QString error;
    if (!Startup::LoadDashboardSettings(Db::connection(), &m_switches, &error))
        return; // the office data stay empty and every chart stays on
    // The order must match the names below, since one index serves both. With i at 2, goalMarket
    // sets the mark of men_Goal_Bazar and shows or hides pnl_Goal_Bazar.
    const bool on[4] = {m_switches.topVisitors, m_switches.topCustomers, m_switches.goalMarket,
                        m_switches.yearlySales};
    const char *const names[4] = {"Top_10_Count_Visitors", "Top_10_Count_Customer", "Goal_Bazar", "Yearly_State"};
    for (int i = 0; i < 4; ++i) {
        for (const QString &prefix : {QStringLiteral("men_"), QStringLiteral("pop_men_")}) {
            // A name that finds no item is passed over, so a prefix without an item of its own
            // does no harm.
            if (QAction *a = findChild<QAction *>(prefix + QString::fromLatin1(names[i])))
                a->setChecked(on[i]);
        }
        if (QWidget *panel = findChild<QWidget *>(QStringLiteral("pnl_") + QString::fromLatin1(names[i])))
            panel->setVisible(on[i]);
    }
}

void Tfrm_main::runStep(const QString &name, const std::function<void()> &step)
{
    // Each step of the first showing stands on its own: a failing one reports and the next runs.
    try {
        step();
    } catch (...) {
        Msg::error(this, name + QStringLiteral(":\r") + exceptionText(std::current_exception()));
    }
}

// Runs the steps of the first showing in sequence, each through runStep, so a failure costs that
// step alone. It expects the database to be open and the user and office values to be filled in,
// because the title, status bar and office labels are taken from them. The steps before
// showMaximized run while the window is not yet maximised on the screen.
void Tfrm_main::firstShow()
{
    // The keyboard layout is the desktop's own: nothing to switch here.
    runStep(QStringLiteral("بررسی نسخه جدید"), [this] { GetVersion(); });
    runStep(QStringLiteral("نوار ابزار"), [this] { dxRibbon1->setCurrentTab(dxRibbon1->indexOfTab(QStringLiteral("dxRibbon1Tab1"))); });
    runStep(QStringLiteral("آرم شرکت بیمه"), [this] {
        // The logo is read before the settings, so it has already been shown if the settings fail
        // and the step ends with an error.
        reloadLogo();
        QString error;
        if (!LoadInstallationSettings(&error))
            throw std::runtime_error(error.toStdString());
    });
    runStep(QStringLiteral("عنوان پنجره"), [this] {
        setWindowTitle(Startup::MainWindowCaption(Vars().OfficeTitle, Vars().CurrentUserName, Vars().TodayJalali));
        m_statusUser->setText(Vars().CurrentUserName);
        m_statusDate->setText(Vars().TodayJalali);
    });
    runStep(QStringLiteral("نسخه بانک اطلاعاتی"), [this] {
        bool tooOld = false;
        QString error;
        // Two results are kept apart here: the return value tells whether the version could be
        // read, and tooOld tells what was found. A failed read becomes an error message, while an
        // old database gives the warning and the program goes on.
        if (!Startup::DatabaseVersionTooOld(Db::connection(), &tooOld, &error))
            throw std::runtime_error(error.toStdString());
        if (tooOld)
            Msg::info(this, Startup::DatabaseVersionWarning());
    });
    runStep(QStringLiteral("مشخصات دفتر"), [this] {
        lbl_Code->setText(AppTexts::CodePrefix() + Vars().OfficeCode);
        lbl_Name_Namayande->setText(Vars().OfficeTitle);
    });
    // A desktop without a window manager ignores the maximised state: take the whole screen then.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
    // The dashboard's counts read the whole office (a noticeable wait at a million instalment
    // rows): they fill in once the window is on the screen, so that it appears as fast in a large
    // office as in an empty one.
    afterFirstPaint(this, [this] { runStep(QStringLiteral("هشدارها"), [this] { RefreshDashboard(); }); });
}

// ---- commands

void Tfrm_main::fire(const QString &itemName)
{
    // Finds the item and then its command; an unknown name or an item without a command ends
    // quietly. This is the common entry for menus, ribbon, panels and labels, all of which arrive
    // with just a name.
    const Item *it = CommandMap::item(itemName);
    const Command *cmd = it ? CommandMap::command(it->command) : nullptr;
    if (!cmd)
        return;
    // The values of the command map come first and are replaced below by what the control shows
    // now. A reminder slot whose caption has gained a count thus passes on that caption, while a
    // plain button or label keeps the caption and tag from the map.
    Sender sender{it->kind, it->caption, it->tag};
    QObject *source = nullptr;
    // Window actions are tried first and directly under the window, then reminder slots, then any
    // other widget. The source is needed by the dashboard switches, which read the mark of the
    // action that was clicked.
    if (QAction *a = findChild<QAction *>(itemName, Qt::FindDirectChildrenOnly)) {
        sender.caption = a->text();
        sender.tag = a->property("tag").toInt();
        source = a;
    } else if (auto *panel = findChild<ReminderSlot *>(itemName)) {
        sender.caption = panel->caption();
        sender.tag = panel->tag();
        source = panel;
    } else if (auto *w = findChild<QWidget *>(itemName)) {
        source = w;
    }
    runCommand(*cmd, sender, source);
}

void Tfrm_main::runCommand(const Command &cmd, const Sender &sender, QObject *source)
{
    // A command never lets an error escape: the error is shown and the window goes on.
    try {
        // A command either opens a form or performs an action, never both. Errors of both kinds
        // are caught here because exceptions must not travel through Qt's event handling.
        if (cmd.show == Show::None)
            runAction(cmd, source);
        else
            openCommandForm(cmd, sender);
    } catch (...) {
        Msg::error(this, exceptionText(std::current_exception()));
    }
}

// Opens the form of a command, as a tab or as a modal window. Values that the form reads are set
// first, then the reminder is marked as seen, and only then is the form created. A form that is
// not registered or cannot be created ends with the notice, though the first two steps have
// already taken effect.
void Tfrm_main::openCommandForm(const Command &cmd, const Sender &sender)
{
    CommandMap::apply(cmd.before, sender);
    if (cmd.reminder >= 1 && cmd.reminder <= 9)
        markReminderSeen(cmd.reminder);
    if (!FormRegistry::has(cmd.form)) {
        FormHost::showNotReady(this);
        return;
    }
    QWidget *form = FormRegistry::create(cmd.form);
    if (!form) {
        FormHost::showNotReady(this);
        return;
    }
    // The tab branch returns at once, so the values for afterwards and the refresh below apply to
    // modal forms only. For a tab, closeTab does the dashboard refresh.
    if (cmd.show == Show::Tab) {
        openTab(form, CommandMap::tabCaption(cmd, sender), CommandMap::tabImage(cmd, sender));
        // Only a reminder tab with a trimmed caption is tied to its category. After openTab the
        // form's parent is the new sheet, and the number stored on it lets a later recount find
        // the tab and update its caption.
        if (cmd.reminder >= 1 && cmd.reminder <= 9 && cmd.tabCaption == TabCaption::Trimmed)
            if (QWidget *sheet = form->parentWidget(); sheet && sheet->property(kTabSheet).toBool())
                sheet->setProperty(kReminderTab, cmd.reminder);
        return;
    }
    FormHost::execModal(form);
    // These values are applied after the modal call has returned and before the refresh, so the
    // refresh already works with them.
    CommandMap::apply(cmd.after, sender);
    switch (cmd.refresh) {
    case Refresh::Nothing:
        break;
    case Refresh::Dashboard:
        RefreshDashboard();
        break;
    case Refresh::TopVisitorsChart:
        redrawChart(Chart::TopVisitors);
        break;
    case Refresh::TopCustomersChart:
        redrawChart(Chart::TopCustomers);
        break;
    case Refresh::Logo:
        reloadLogo();
        break;
    }
}

// Carries out commands that open no registered form. The source matters to the dashboard switch
// alone. Errors thrown here reach the user through runCommand.
void Tfrm_main::runAction(const Command &cmd, QObject *source)
{
    switch (cmd.action) {
    case Action::None:
    case Action::NoCommand:
        break;
    case Action::Message:
        Msg::info(this, cmd.text);
        break;
    case Action::InfoBox:
        Msg::show(this, QMessageBox::Information, AppTexts::InfoCaption(), cmd.text);
        break;
    case Action::ModemWait: {
        WaitBox wait(AppTexts::ModemWait());
        QElapsedTimer t;
        t.start();
        // Keeps the wait box painted for at least 2500 ms by handling events in short turns of up
        // to 50 ms with a 20 ms pause between them. User input is left in the queue, so a click
        // cannot start another command during the wait.
        while (t.elapsed() < 2500) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(20);
        }
        Msg::info(this, AppTexts::ModemFail());
        break;
    }
    case Action::Calculator:
        RunCalculator(this);
        break;
    case Action::ActivateFinanceTab:
        dxRibbon1->setCurrentTab(dxRibbon1->indexOfTab(QStringLiteral("dxRibbon1Tab3")));
        break;
    case Action::WebHome:
        openWeb(ProductWeb::Home);
        break;
    case Action::WebHelp:
        openWeb(ProductWeb::Help);
        break;
    case Action::WebUpdates:
        openWeb(ProductWeb::Updates);
        break;
    case Action::Update: {
        // An updater in the program folder installs the new release and needs the program closed.
        // This release ships none: the user is told where new releases are announced, the page
        // of the releases opens when its site is set, and the program stays open.
        if (VersionCheck::startUpdater(Vars().AppPath)) {
            close();
            break;
        }
        QString error;
        // There are three outcomes: an error is shown and ends the action, an empty address puts
        // the missing-site text into the message, and a real address announces that the page will
        // open.
        const QString page = ProductWeb::address(ProductWeb::Updates, &error);
        if (!error.isEmpty()) {
            Msg::error(this, error);
            break;
        }
        Msg::info(this, AppTexts::UpdateOnSite() + QStringLiteral("\r\r") +
                            (page.isEmpty() ? ProductWeb::missingText() : AppTexts::UpdateSiteOpens()));
        // Passing false keeps openWeb silent for an empty address, because the message above has
        // already told the user.
        openWeb(ProductWeb::Updates, false);
        break;
    }
    case Action::WebSmsPanel:
        openWeb(ProductWeb::SmsPanel);
        break;
    case Action::Exit:
        askExit();
        break;
    case Action::DashboardSwitch:
        dashboardSwitch(cmd.text, source);
        break;
    }
}

// Opens a page in the user's browser. An address that cannot be determined is reported as an
// error, whereas one that is merely not set gives a notice, and only if the caller wants it.
void Tfrm_main::openWeb(ProductWeb::Page page, bool sayWhenMissing)
{
    QString error;
    const QString address = ProductWeb::address(page, &error);
    if (!error.isEmpty()) {
        Msg::error(this, error);
        return;
    }
    if (address.isEmpty()) {
        if (sayWhenMissing)
            Msg::info(this, ProductWeb::missingText());
        return;
    }
    QDesktopServices::openUrl(QUrl(address)); // the result is ignored, as nothing depends on it
}

// Starts the check for a newer release. The result arrives by signal and shows or hides the three
// announcement labels together. Unreadable settings raise an exception, so the caller must be
// prepared for one; firstShow calls this through runStep.
void Tfrm_main::GetVersion()
{
    // The checker and its connection are made once and reused. Connecting again at each call would
    // run the handler several times for one answer.
    if (!m_versionChecker) {
        m_versionChecker = new VersionChecker(this);
        connect(m_versionChecker, &VersionChecker::finished, this,
                [this](const VersionCheck::Announcement &a) {
                    lbl_appNewVersion->setText(a.caption);
                    for (QWidget *w : {static_cast<QWidget *>(img_kr_Update), static_cast<QWidget *>(lbl_kr_Update),
                                       static_cast<QWidget *>(lbl_appNewVersion)})
                        w->setVisible(a.visible);
                });
    }
    QString error;
    const auto settings = InstallationSettings::load(Db::connection(), &error);
    if (!settings)
        throw std::runtime_error(InstallationSettings::notReadMessage(error).toStdString());
    m_versionChecker->start(settings->updateServerUrl);
}

// Handles a click on one of the four chart switches. The column name identifies the chart, and its
// position in the chart list then selects the flag, the panel and the chart to redraw.
void Tfrm_main::dashboardSwitch(const QString &column, QObject *source)
{
    auto *a = qobject_cast<QAction *>(source);
    const auto all = AllDashboardCharts;
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&column](DashboardChart c) { return DashboardCharts::switchColumn(c) == column; });
    // An unknown column, or a source that is not an action, changes nothing.
    if (it == all.end() || !a)
        return;
    // This number also indexes the two arrays below and is converted to Chart, so all four must
    // keep the same order. The third chart gives 2, which stands for goalMarket and
    // pnl_Goal_Bazar.
    const int which = int(it - all.begin());
    // The item has already changed its mark (the same item stands in both menus). A failure to
    // store it is ignored: the chart follows the mark for this run.
    const bool on = a->isChecked();
    DashboardCharts::writeSwitch(*it, on);
    bool *flags[4] = {&m_switches.topVisitors, &m_switches.topCustomers, &m_switches.goalMarket,
                      &m_switches.yearlySales};
    *flags[which] = on;
    const char *const panels[4] = {"pnl_Top_10_Count_Visitors", "pnl_Top_10_Count_Customer", "pnl_Goal_Bazar",
                                   "pnl_Yearly_State"};
    if (QWidget *panel = findChild<QWidget *>(QString::fromLatin1(panels[which])))
        panel->setVisible(on);
    // Sent for switching off as well as on, so whoever draws the charts learns of both.
    redrawChart(Chart(which));
}

// Used by Esc and by the exit command. The result tells whether the user agreed to leave; it does
// not report the outcome of the close itself.
bool Tfrm_main::askExit()
{
    if (!Msg::question(this, AppTexts::ExitQuestion(), QMessageBox::Question))
        return false;
    close();
    return true;
}

// ---- work area

void Tfrm_main::openTab(QWidget *form, const QString &caption, int imageIndex)
{
    // The sheet has no parent until it is added to the tabs, so until then this method must delete
    // it on failure.
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("tab_") + form->objectName());
    sheet->setProperty(kTabSheet, true);
    auto *lay = new QVBoxLayout(sheet);
    lay->setContentsMargins(0, 0, 0, 0);
    try {
        // Giving the form a new parent with plain widget flags turns a dialog or window into an
        // embedded part of the page. From here on the sheet owns the form.
        form->setParent(sheet, Qt::Widget);
        lay->addWidget(form);
        FormBehaviour::attach(form);
        // Lets the window catch the form's own close event and turn it into closing the tab.
        form->installEventFilter(this);
        // A form that releases itself takes its tab with it.
        QPointer<QWidget> guard(sheet);
        connect(form, &QObject::destroyed, this, [this, guard] {
            if (m_destroying)
                return; // the window takes its tabs with it
            // The guard becomes null if the sheet has gone first, and a sheet already taken out of
            // the tabs has no index. Both cases give -1, so an ordinary closeTab does not start a
            // second one from here.
            const int i = guard ? pgc_Main->indexOf(guard) : -1;
            if (i >= 0)
                closeTab(i);
        });
        // The tab widget is brought to the front before the page is added, so the form is shown
        // inside a visible area.
        pgc_Main->setVisible(true);
        m_workStack->setCurrentWidget(pgc_Main);
        const int index = pgc_Main->addTab(sheet, AppIcons::tabImage(imageIndex), caption);
        pgc_Main->setCurrentIndex(index);
        form->show();
    } catch (...) {
        // A form that fails to open leaves no empty tab behind.
        const int index = pgc_Main->indexOf(sheet);
        if (index >= 0)
            pgc_Main->removeTab(index);
        // Deleting the sheet also deletes the form if it was already moved into it. The page has
        // left the tabs by then, so the form's destroyed handler finds no index and does nothing.
        delete sheet;
        // If this was to be the first tab, the charts come back in place of an empty tab area. The
        // error then goes on to runCommand, which shows it.
        if (pgc_Main->count() == 0) {
            pgc_Main->setVisible(false);
            m_workStack->setCurrentWidget(pnl_Quick_Chart);
        }
        throw;
    }
}

// Closes one tab after asking its form. The order is permission, switching to the charts if
// needed, dashboard refresh, removal, and finally deletion. It is reached from the close button,
// from a form closing itself and from a form being destroyed.
void Tfrm_main::closeTab(int index)
{
    // An index outside the tabs gives no page, and the call ends there.
    QWidget *sheet = pgc_Main->widget(index);
    if (!sheet)
        return;
    // A form being edited asks first, as its Esc does; No keeps the tab and the typing.
    for (QWidget *form : sheet->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (auto *conv = form->findChild<FormBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
            conv && !conv->mayClose())
            return;
    // The page is still counted at this point, so a count of 1 means that the last tab is closing.
    if (pgc_Main->count() == 1) {
        pgc_Main->setVisible(false);
        m_workStack->setCurrentWidget(pnl_Quick_Chart);
    }
    RefreshDashboard();
    // The index is taken again from the sheet, because the refresh before it may have run the
    // dashboard hook. Removing a tab does not delete its page, so the sheet is still valid below.
    pgc_Main->removeTab(pgc_Main->indexOf(sheet));
    // The form goes with its sheet, without its own closing step.
    for (QWidget *child : sheet->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->removeEventFilter(this);
    sheet->hide();
    // Deletion waits for the event loop, because this method can be running inside the form's own
    // close event. Deleting at once would destroy an object whose code is still on the call stack.
    sheet->deleteLater();
}

// Sees the events of docked forms, as openTab installs it on them. Only a close event from a form
// on a marked sheet is handled here; other events follow the normal path.
bool Tfrm_main::eventFilter(QObject *watched, QEvent *event)
{
    // A docked form that closes itself (Esc) closes its tab.
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        auto *form = static_cast<QWidget *>(watched);
        QWidget *sheet = form->parentWidget();
        if (sheet && sheet->property(kTabSheet).toBool()) {
            const int index = pgc_Main->indexOf(sheet);
            if (index >= 0) {
                // The form's own close is refused and closeTab takes over. If the user chooses to
                // go on editing, the form has not been closed and its tab stays as it was.
                event->ignore();
                closeTab(index);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- dashboard

void Tfrm_main::RefreshDashboard()
{
    if (dashboardHook()) {
        dashboardHook()(*this); // it says dashboardRecounted() when its counts are in
        return;
    }
    // Without the counters every category shows as empty.
    for (ReminderSlot *p : m_reminderPanels)
        p->hide();
    // The note and the zero caption stand in for the hidden slots, so the category does not look
    // merely blank.
    lbl_Alarm_Note->show();
    cat_Alarms->setCaption(AppTexts::AlarmCaptionZero());
    emit dashboardRecounted();
}

// This class draws nothing itself; the listeners of the signal do the drawing.
void Tfrm_main::redrawChart(Chart chart) { emit chartRedrawRequested(chart); }

// Called with new counts to bring open reminder tabs up to date. It stores the two functions,
// marks the tabs concerned as stale and handles the visible one in the next turn. With three such
// tabs open, one list is reloaded now and the other two when they are selected.
void Tfrm_main::followReminderCaptions(const std::function<QString(int)> &caption,
                                       const std::function<bool(QWidget *, std::function<void()>)> &follows)
{
    m_reminderCaption = caption;
    m_reminderFollows = follows;
    for (int i = 0; i < pgc_Main->count(); ++i) {
        QWidget *sheet = pgc_Main->widget(i);
        // A sheet without the property gives 0, which is outside 1 to 9, so ordinary tabs are left
        // alone.
        const int category = sheet->property(kReminderTab).toInt();
        if (category >= 1 && category <= 9)
            sheet->setProperty(kReminderStale, true);
    }
    // In a turn of its own, after the counts are shown.
    QTimer::singleShot(0, this, &Tfrm_main::followShownReminderTab);
}

// Reloads the list of the current tab if a recount has marked it. It is called after a recount and
// after a change of tab, and the mark decides whether there is anything to do.
void Tfrm_main::followShownReminderTab()
{
    QWidget *sheet = pgc_Main->currentWidget();
    if (!sheet || !sheet->property(kReminderStale).toBool() || !m_reminderFollows)
        return;
    // Cleared before the reload starts, so another call arriving meanwhile does not start the same
    // reload again. A recount during the reload sets the mark anew.
    sheet->setProperty(kReminderStale, false);
    const int category = sheet->property(kReminderTab).toInt();
    // The caption changes with the rows under it, not before.
    m_reminderFollows(sheet, [this, page = QPointer<QWidget>(sheet), category] {
        // The callback may come later, when the tab has been closed or moved to another index. The
        // guarded pointer and the fresh lookup make it do nothing for a closed tab and rename the
        // right one otherwise.
        if (page && m_reminderCaption)
            if (const int i = pgc_Main->indexOf(page); i >= 0)
                pgc_Main->setTabText(i, m_reminderCaption(category));
    });
}

// Records that the user has opened a category and recolours its slot. Categories count from 1 and
// the arrays from 0, so category 9 uses index 8. A number outside the range is ignored, without a
// signal.
void Tfrm_main::markReminderSeen(int category)
{
    if (category < 1 || category > 9)
        return;
    m_alarmSeen[category - 1] = true;
    m_reminderPanels[category - 1]->setColour(kSkyBlue);
    emit reminderSeen(category);
}

bool Tfrm_main::isReminderSeen(int category) const
{
    // The range is tested first, so an invalid category answers false and the array is not
    // touched.
    return category >= 1 && category <= 9 && m_alarmSeen[category - 1];
}

ReminderSlot *Tfrm_main::reminderPanel(int category) const
{
    // An invalid category gives null, so callers with an unchecked number must test the result.
    return (category >= 1 && category <= 9) ? m_reminderPanels[category - 1] : nullptr;
}

// ---- logo

void Tfrm_main::reloadLogo()
{
    const int n = Startup::ReadLogoNumber(Db::connection());
    if (n >= 1 && n <= 27) {
        const QPixmap pm = InsurerLogos::picture(n);
        if (!pm.isNull())
            img_Logo->setPixmap(pm.scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Returns the picture now displayed, already scaled, which is the emblem as long as no insurer's
// logo has replaced it.
QPixmap Tfrm_main::insurerLogo() const { return img_Logo->pixmap(); }

// ---- window

void Tfrm_main::contextMenuEvent(QContextMenuEvent *event) { Mainpopup->exec(event->globalPos()); }

void Tfrm_main::closeEvent(QCloseEvent *event)
{
    // Forms docked in the work area go with the window; nothing else is saved at exit.
    QMainWindow::closeEvent(event);
}

void Tfrm_main::changeEvent(QEvent *event)
{
    // A palette change outside the style menus also reaches this point, so the style sheet does
    // not keep the colours of the previous palette.
    if (event->type() == QEvent::PaletteChange)
        updateLook();
    QMainWindow::changeEvent(event);
}

// Rebuilds the window's style sheet from the current palette. It is called at the end of
// construction, after a style is applied and on a palette change. The rules address widgets by
// object name and by properties such as chartPanel, so renaming either one removes its colours
// without any error.
void Tfrm_main::updateLook()
{
    // The ribbon, the panels and the strip take their colours from the style's palette.
    const QPalette p = QApplication::palette();
    const QColor win = p.color(QPalette::Window), hl = p.color(QPalette::Highlight),
                 text = p.color(QPalette::WindowText), base = p.color(QPalette::Base),
                 mid = p.color(QPalette::Mid);
    // Lightness runs from 0 to 255. A window colour of #202020 has 32 and counts as dark, while
    // #F0F0F0 has 240 and counts as light. The result decides how far the shades below are moved.
    const bool dark = win.lightness() < 110;
    const QColor ribbonTop = dark ? win.lighter(125) : win.lighter(108);
    const QColor header = hl;
    // The markers are filled by position from the list at the end: %1 is the upper ribbon colour,
    // %4 the darker header, %6 the muted text and %10 the link colour. A new colour is best added
    // at the end, since inserting one earlier shifts all the markers after it.
    const QString css = QStringLiteral(
        "#dxRibbon1 { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2);"
        " border-bottom: 1px solid %3; }"
        "#ribbonTabRow { background: %4; }"
        "#ribbonTabs::tab { padding: 5px 16px; margin-right: 2px; color: white; background: transparent;"
        " border-top-left-radius: 4px; border-top-right-radius: 4px; }"
        "#ribbonTabs::tab:selected { background: %1; color: %5; }"
        "#ribbonTabs::tab:hover:!selected { background: rgba(255,255,255,40); }"
        "#ribbonGroup { border-right: 1px solid %3; }"
        "#ribbonGroupTitle { color: %6; }"
        "#pnl_Reports { background: %7; }"
        "#pnl_Reports_Inner { background: %7; }"
        "QToolButton[categoryHeader=\"true\"] { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %8,"
        " stop:1 %4); color: white; border: none; border-radius: 3px; padding: 4px 8px; text-align: right; }"
        "QToolButton[categoryButton=\"true\"] { text-align: right; padding: 2px 6px; }"
        "QFrame[chartPanel=\"true\"] { background: %9; }"
        "QLabel[chartTitle=\"true\"] { color: %4; font-weight: bold; }"
        "QLabel[chartEmpty=\"true\"] { color: %6; }"
        "#pnl_Bottom { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %2, stop:1 %1);"
        " border-top: 1px solid %3; }"
        "#lbl_Name_Namayande { color: %4; }"
        "QLabel[webLink=\"true\"] { color: %10; text-decoration: underline; }"
        "#lbl_Alarm_Note { color: %6; padding: 8px; }")
                            .arg(ribbonTop.name(), win.name(), mid.name(), header.darker(dark ? 100 : 115).name(),
                                 text.name(), dark ? text.darker(130).name() : text.lighter(180).name(),
                                 win.name(), header.lighter(dark ? 120 : 115).name(), base.name(),
                                 p.color(QPalette::Link).name());
    // Replaces the whole style sheet of the window, so rules set on it elsewhere would be lost at
    // the next call.
    setStyleSheet(css);
}
