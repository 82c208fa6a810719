// The marketer code box of the forms that work on one marketer (its shares, its policy list): the
// box is left with its first word only, a code that is not a whole number is asked about before
// anything else happens, and the marketer picker is opened by name with the typed code preselected.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace VisitorCodeBox {

// The code box `txt_VisitorCode` (starts as "0", digits mapped) and the picker button
// `cmd_Visitor_Select` ("...", with its F4 hint).
QLineEdit *makeCodeBox(QWidget *parent);
QPushButton *makePickButton(QWidget *parent);

// Runs `left` whenever the focus leaves `box` for another control of its window (not when a
// message box or another window takes it, nor while `left` itself runs).
void onLeave(QLineEdit *box, std::function<void()> left);

// Reduces the box to its first word ("0" when empty) and reads it as a marketer code; nullopt when
// it is not a whole number.
std::optional<int> readCode(QLineEdit *box);

// The question after a code that is not a whole number (a warning with OK and Cancel): OK puts the
// focus back on the box, Cancel on `pickButton`.
void askForNumber(QWidget *parent, QLineEdit *box, QWidget *pickButton);

// The picker: a code that is not a whole number gets the question above and no picker; otherwise
// the picker opens with that code preselected and its answer is written into the box. Returns the
// chosen code (0 when none was chosen), nullopt when no picker was opened.
std::optional<int> pick(QWidget *parent, QLineEdit *box, QWidget *pickButton);

} // namespace VisitorCodeBox
