// The main window's command map as data: every item of the menus, the ribbon and the panels,
// the command it fires, the values that command hands to the next form, the form it opens
// (modally or as a tab of the work area) and what the main window refreshes afterwards.
//
// The main window builds its items from this table and runs a command with CommandMap::apply()
// followed by the opening the command names, so that the whole map can be checked as a table.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace CommandMap {

// How an item shows: its kind decides what "the caption of the sender" is for the commands that
// take the caption only from menu items.
enum class ItemKind {
    MenuItem,       // an item of the main menu or the pop-up menu
    RibbonButton,   // a button of the ribbon
    CategoryButton, // a button of the right-hand category panels
    ReminderSlot,  // one of the nine reminder panels (its picture counts as the panel)
    Button,         // a plain button
    Picture         // a picture or link label of the bottom strip
};

enum class Show {
    Modal, // created without owner, shown modally, released after it closes
    Tab,   // docked as a new tab of the work area; closing the tab releases it
    None   // the command opens no form (see Action)
};

// What runs after a modal form closes (a tab recounts the dashboard when it closes).
enum class Refresh { Nothing, Dashboard, TopVisitorsChart, TopCustomersChart, Logo };

// The caption of a tab.
enum class TabCaption {
    Trimmed,       // the sender's caption, trimmed
    RenewalList,   // "renewal list - " + the sender's caption, trimmed
    RenewalWindow  // the renewal reminder's window dates
};

// Commands that open no form.
enum class Action {
    None,
    Message,            // a plain box with `text`
    InfoBox,            // an information box captioned "information" with `text`
    ModemWait,          // the wait box for 2.5 seconds, then the modem message
    Calculator,
    ActivateFinanceTab, // shows the finance tab of the ribbon
    WebHome,
    WebHelp,
    WebUpdates,
    WebSmsPanel,
    Update,             // the update command of the version announcement
    Exit,               // the exit question
    DashboardSwitch,    // one of the four chart switches (`text` names the settings column)
    NoCommand           // an item without a command
};

// One hand-over value.
struct Assign
{
    enum class From {
        Value,           // `value` as it stands
        Tag,             // the sender's Tag
        GroupName,       // the name of the insurance group numbered by the sender's Tag
        Caption,         // the sender's caption as it stands (not trimmed)
        CaptionFromMenu, // the caption when the sender is a menu item; otherwise left unchanged
        CaptionOr        // the caption when the sender is a menu item; otherwise `value`
    };
    QString var;
    From from = From::Value;
    QVariant value;
};

struct Command
{
    QString id;
    QString form;                 // objectName of the form; empty for Show::None
    Show show = Show::Modal;
    QList<Assign> before;         // set immediately before the form is created
    QList<Assign> after;          // set after a modal form closes
    Refresh refresh = Refresh::Nothing;
    TabCaption tabCaption = TabCaption::Trimmed;
    int image = -1;               // the tab's icon; -1 = the sender's Tag
    int reminder = 0;             // 1..9 for the reminder lists (marks the category seen)
    Action action = Action::None;
    QString text;                 // the message of Action::Message/InfoBox, the switch column
};

struct Item
{
    QString name;     // objectName of the menu item, ribbon button, panel or label
    ItemKind kind = ItemKind::MenuItem;
    QString caption;
    int tag = 0;
    QString command;  // Command::id
    QString shortcut; // e.g. "Ctrl+E"
    bool visible = true;
    bool enabled = true;
};

// The sender of a command as the main window sees it.
struct Sender
{
    ItemKind kind = ItemKind::MenuItem;
    QString caption;
    int tag = 0;
};

const QList<Command> &commands();
const QList<Item> &items();
const Command *command(const QString &id);
const Item *item(const QString &name);

// Sets the command's hand-over values in Vars() for this sender.
void apply(const QList<Assign> &assigns, const Sender &sender);
// The caption of the tab the command opens for this sender.
QString tabCaption(const Command &cmd, const Sender &sender);
// The tab's icon number.
int tabImage(const Command &cmd, const Sender &sender);

// The name of insurance group 1..9 (the program-wide names once the start-up has set them).
QString groupName(int group);

// The hand-over values the map writes, by name, read and written through Vars().
QStringList handOverNames();
QVariant handOverValue(const QString &name);
bool setHandOverValue(const QString &name, const QVariant &value);

} // namespace CommandMap
