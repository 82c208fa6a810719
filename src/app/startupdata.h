// What the start-up reads and computes without a window: the font files, the settings the main
// window takes over (dashboard switches, office data, logo number), the reminder
// windows of the login, the window caption and the database version check.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Startup {

// The font files registered from the program's Fonts folder, in order.
QStringList fontFiles();

// The four dashboard switches of the settings row.
struct DashboardSwitches
{
    bool topVisitors = true;
    bool topCustomers = true;
    bool goalMarket = true;
    bool yearlySales = true;
};
// Reads the switches and puts the office data (title, code, manager, accountant) into Vars().
// False with `error` when the settings row cannot be read (the switches then stay on).
bool LoadDashboardSettings(QSqlDatabase db, DashboardSwitches *switches, QString *error = nullptr);

// Reads the twelve day counts of the settings row into Vars() and computes the reminder windows
// from today. False with `error` when the row cannot be read.
bool LoadReminderWindows(QSqlDatabase db, QString *error = nullptr);

// The number of the chosen insurer logo; 0 when it cannot be read.
int ReadLogoNumber(QSqlDatabase db, QString *error = nullptr);

// The main window's caption: office, user and today's date with the blanks between them.
QString MainWindowCaption(const QString &office, const QString &user, const QString &today);

// Whether the data file's version is below the one this release needs (16.1, compared with four
// decimals). False with `error` set when the version row cannot be read.
bool DatabaseVersionTooOld(QSqlDatabase db, bool *tooOld, QString *error = nullptr);
// The warning shown then.
QString DatabaseVersionWarning();

} // namespace Startup
