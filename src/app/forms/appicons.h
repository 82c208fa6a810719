// The pictures of the main window: the icons of its items and tabs, the tiles of the nine
// insurance groups and the program's own emblem.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace AppIcons {

// An icon of the program's resources by its file name ("x-office-spreadsheet").
QIcon named(const QString &name);
// The icon of a menu item, ribbon button or panel by its objectName (null when it has none).
QIcon forItem(const QString &itemName, int tag = 0);
// The tile of insurance group 1..9.
QIcon group(int group);
// The tab icons of the work area by number (the Tag of the item that opened the tab).
QIcon tabImage(int index);
// The program's emblem (shield with the office's initial), used by the splash, the login, the
// about window and as the logo before an insurer is chosen.
QPixmap emblem(int size);

} // namespace AppIcons
