// The main window: ribbon, main menu, pop-up menu, category panels with the reminder panels, the
// tabbed work area over the dashboard, and the bottom strip with the insurer logo, the office code
// and name and the web links. Every command of its items runs through the command map.
#pragma once

#include "app/commandmap.h"
#include "app/productweb.h"
#include "app/startupdata.h"
#include "common/forms/formregistry.h"

#include <QMainWindow>
#include <array>
#include <functional>

class CategoryPanel;
class ClickLabel;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabWidget;
class ReminderSlot;
class Ribbon;
class VersionChecker;

class Tfrm_main : public QMainWindow, public Shell
{
    Q_OBJECT
public:
    // Builds the window; reads nothing from the database yet.
    explicit Tfrm_main(QWidget *parent = nullptr);
    ~Tfrm_main() override;

    // Start-up steps (in the order the start-up runs them).
    // Builds the style menus and applies the saved style, ticking its items.
    void applySavedStyle();
    // Reads the dashboard switches and the office data from the settings row.
    void LoadDashboardSettings();
    // The first showing: logo, caption, database version, office labels, maximised; the dashboard
    // is counted once the window has been painted (dashboardRecounted() says when).
    void firstShow();

    // Runs the command of the item with that objectName as if the user had clicked it.
    void fire(const QString &itemName);
    void runCommand(const CommandMap::Command &cmd, const CommandMap::Sender &sender, QObject *source = nullptr);

    // Shell
    void openTab(QWidget *form, const QString &caption, int imageIndex) override;
    void RefreshDashboard() override;
    QPixmap insurerLogo() const override;

    // Closes the tab at that index as its close button does.
    void closeTab(int index);
    // Reads the chosen logo again and shows its picture.
    void reloadLogo();
    // Chooses a style by position, as its menu item does.
    void chooseStyle(int index);
    // Asks the exit question; true when the window closes.
    bool askExit();

    // The dashboard fills these (the reminder counts, the blink and the charts come with it).
    using DashboardHook = std::function<void(Tfrm_main &)>;
    static void setDashboardHook(DashboardHook hook);
    enum class Chart { TopVisitors, TopCustomers, GoalMarket, YearlySales };
    void redrawChart(Chart chart);

    // Marks a reminder category (1..9) seen: its panel stops blinking for the rest of the run.
    void markReminderSeen(int category);
    // After a recount: each tab opened from a reminder category whose caption carries its count
    // follows it, the tab on show at once and every other one when it is shown next (so that a
    // recount runs one list, not every open one). `follows(sheet, ran)` (the tab's page) starts its
    // list again and calls `ran` once the list has run (at once, or when a worker's read is in);
    // the tab then takes `caption(category)`, the category's caption as its panel shows it then.
    // Until then, a tab keeps its list and the caption that counted it.
    void followReminderCaptions(const std::function<QString(int category)> &caption,
                                const std::function<bool(QWidget *sheet, std::function<void()> ran)> &follows);
    bool isReminderSeen(int category) const;
    const std::array<QString, 9> &alarmBaseCaptions() const { return m_alarmBaseCaptions; }
    ReminderSlot *reminderPanel(int category) const;
    const Startup::DashboardSwitches &dashboardSwitches() const { return m_switches; }

    // Widgets other parts reach by name.
    Ribbon *dxRibbon1 = nullptr;
    QTabWidget *pgc_Main = nullptr;
    QWidget *pnl_Quick_Chart = nullptr;
    QWidget *pnl_Reports = nullptr;
    CategoryPanel *cat_Alarms = nullptr;
    QLabel *lbl_Alarm_Note = nullptr;
    ClickLabel *img_Logo = nullptr;
    QLabel *lbl_Code = nullptr;
    QLabel *lbl_Name_Namayande = nullptr;
    ClickLabel *lbl_kr_Update = nullptr;
    ClickLabel *lbl_appNewVersion = nullptr;
    ClickLabel *img_kr_Update = nullptr;
    QComboBox *txt_StyeNames = nullptr;
    QMenu *Mainpopup = nullptr;
    QMenu *men_Style = nullptr;
    QMenu *pop_men_Style = nullptr;

signals:
    // The dashboard's counts of the last recount are in (after the recount's messages).
    void dashboardRecounted();
    void chartRedrawRequested(Tfrm_main::Chart chart);
    // A reminder category's list was opened (1..9).
    void reminderSeen(int category);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *action(const QString &itemName);
    QMenu *addGroupTree(QMenu *menu, const QString &prefix);
    void buildMenus();
    void buildRibbon();
    void buildCategories();
    void buildWorkArea(QWidget *host);
    void buildBottomStrip(QWidget *host);
    void buildStyleMenus();
    void runAction(const CommandMap::Command &cmd, QObject *source);
    void openCommandForm(const CommandMap::Command &cmd, const CommandMap::Sender &sender);
    void dashboardSwitch(const QString &column, QObject *source);
    void runStep(const QString &name, const std::function<void()> &step);
    // The tab on show follows the last recount, when it has not yet.
    void followShownReminderTab();
    void updateLook();
    void openWeb(ProductWeb::Page page, bool sayWhenMissing = true);
    void GetVersion();

    QStackedWidget *m_workStack = nullptr;
    std::array<ReminderSlot *, 9> m_reminderPanels{};
    std::array<QString, 9> m_alarmBaseCaptions;
    std::array<bool, 9> m_alarmSeen{};
    Startup::DashboardSwitches m_switches;
    QPixmap m_designLogo;
    int m_styleIndex = 0;
    bool m_destroying = false;
    // What the last recount asked of the reminder tabs that follow it when they are shown.
    std::function<QString(int)> m_reminderCaption;
    std::function<bool(QWidget *, std::function<void()>)> m_reminderFollows;
    QLabel *m_statusUser = nullptr;
    QLabel *m_statusDate = nullptr;
    VersionChecker *m_versionChecker = nullptr;
};
