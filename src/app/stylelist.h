// The fourteen visual styles the user can choose: their captions, the names stored in the settings
// row, and reading and storing the choice.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace StyleList {

int count();
// The caption shown in the style menus at position i (0 to 13).
QString caption(int i);
// The name stored in `Style_Name` for position i ("Windows" for the system look).
QString name(int i);
QStringList captions();
QStringList names();
// The position of a stored name; -1 when it is not one of the fourteen.
int indexOfName(const QString &name);

struct Saved
{
    QString name = QStringLiteral("Windows");
    int index = 0;
};
// The saved choice; "Windows" and 0 when the settings row cannot be read.
Saved load(QSqlDatabase db);
// Stores the choice in the settings row; false when the row could not be written.
bool save(QSqlDatabase db, int index);

} // namespace StyleList
