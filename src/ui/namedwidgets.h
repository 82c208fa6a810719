// The small widgets every form builds, each under its object name (the name the tests and the
// common conventions find it by): a command button, and the read-only boxes that show a value, a
// total or a count.
#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// A command button: Enter on it does not close its dialog (no default button), at least
// `minimumWidth` wide.
QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth = 0);

// A box that only shows a value (a row's field, a name): read-only, `width` wide when given.
QLineEdit *ShownBox(QWidget *parent, const char *name, int width = 0);
QLineEdit *ShownBox(QWidget *parent, const QString &name, int width = 0);

// A box that shows a total amount: read-only, out of the focus chain, the figures left to right
// and bold, right aligned.
QLineEdit *TotalBox(QWidget *parent, const char *name, int width = 150);

// A box that shows a count of rows: read-only, `width` wide.
QLineEdit *CountBox(QWidget *parent, const char *name, int width = 80);
