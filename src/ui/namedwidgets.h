// The small widgets every form builds, each under its object name (the name the tests and the
// common conventions find it by): a command button, a caption, a typed text box, a list box, and
// the read-only boxes and labels that show a value, an amount, a total or a count.
#pragma once

#include "common/forms/formconventions.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A command button: Enter on it does not close its dialog (no default button), at least
// `minimumWidth` wide.
QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth = 0);
// The same with a picture and a hint (the caption may be empty: a picture-only button).
QPushButton *NamedButton(QWidget *parent, const char *name, const QIcon &icon, const QString &hint,
                         const QString &caption = QString(), int minimumWidth = 0);

// The small button beside a box that opens a list to pick from: a picture, a hint, 34 wide.
QPushButton *PickerButton(QWidget *parent, const char *name, const QString &hint);

// A caption, named when `name` is given (the tests and the buddy keys find it by its name).
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text = QString());
QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text = QString());

// A heading: a bold caption, `larger` points above the form's font (a form's title), named when
// `name` is given.
QLabel *HeadingLabel(QWidget *parent, const char *name, const QString &text, qreal larger = 0);

// The caption of `box` (its buddy when given: the caption's key takes the focus to the box).
QLabel *BuddyLabel(QWidget *parent, const QString &text, QWidget *box = nullptr);

// A caption and its box side by side in a row of `grid`: the caption (the box's buddy) in
// `column`, the box after it over `span` columns. Returns the caption.
QLabel *PlaceCaptioned(QGridLayout *grid, int row, int column, const QString &caption, QWidget *box,
                       int span = 1);

// A label that shows an amount: "0" until it is set, bold, at least `minimumWidth` wide.
QLabel *AmountLabel(QWidget *parent, const char *name, int minimumWidth = 110);
QLabel *AmountLabel(QWidget *parent, const QString &name, int minimumWidth = 110);

// A box the user types in: how its typed text is mapped (`kind`), the most characters it takes
// (`maxLength`, 0 for Qt's own limit) and its width (`width`, 0 for the layout's). A box of the
// plain Text kind is left unmarked, as an unmarked box is mapped as text.
QLineEdit *TextBox(QWidget *parent, const char *name, InputKind kind = InputKind::Text, int maxLength = 0,
                   int width = 0);
QLineEdit *TextBox(QWidget *parent, const QString &name, InputKind kind = InputKind::Text, int maxLength = 0,
                   int width = 0);

// A list to choose from, holding `entries`, at least `minimumWidth` wide.
QComboBox *NamedCombo(QWidget *parent, const char *name, const QStringList &entries = QStringList(),
                      int minimumWidth = 0);

// A box that only shows a value (a row's field, a name): read-only, `width` wide when given.
QLineEdit *ShownBox(QWidget *parent, const char *name, int width = 0);
QLineEdit *ShownBox(QWidget *parent, const QString &name, int width = 0);

// A box that shows a total amount: read-only, out of the focus chain, the figures left to right
// and bold, right aligned.
QLineEdit *TotalBox(QWidget *parent, const char *name, int width = 150);

// A box that shows a count of rows: read-only, `width` wide.
QLineEdit *CountBox(QWidget *parent, const char *name, int width = 80);
