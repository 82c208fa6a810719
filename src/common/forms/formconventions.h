// The behaviour every form shares: the keys (Enter, Esc, F12, F4, Insert, Ctrl+Delete, Ctrl+J,
// Up/Down in a search box), the colour of the focused input and of the search boxes, and the
// mapping of typed text to its stored form (keheh to Arabic kaf, alef maksura to Arabic yeh, the
// Persian yeh left as typed; in number, date and search boxes also Persian and Arabic-Indic digits
// to ASCII) on every way text arrives: keys, input methods, paste (keys, context menu, middle
// button) and drag and drop. File names typed into the file and print dialogs are left as typed.
//
// A form takes part with one line in its constructor:
//
//     auto *conv = FormBehaviour::attach(this);
//     conv->setEditingCheck([this] { return m_mode != Mode::Browse; });  // data-entry forms only
//     conv->setAcceptButton(cmd_Accept);   // F12 while editing
//     conv->setCancelButton(cmd_Cancel);   // Esc while editing asks, then presses it
//     conv->setSearchBox(txt_Search, grd_Show);  // search colour, digit mapping, Up/Down
//
// Esc while browsing closes the form (a modal window closes; a form docked in a tab of the main
// window closes its tab). The form receives every key before its controls do: the conventions
// act on the key first and the control sees only what they let through.
//
// The text mapping and the focus colour are program-wide (installInputConventions(), called by
// the start-up and by the first attach()); they apply to every input of every window, and so does
// the rule that a read-only line box (a total, a value shown) is reached by a click only: Tab and
// Enter pass it by. A box
// gets the digit mapping when it has an input mask or an integer/double validator, is part of a
// spin box, or is marked with setInputKind(box, InputKind::Number). The boxes of a file dialog map
// nothing: a file's name is not stored text, and it is kept exactly as typed.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QKeyEvent;
class QLineEdit;
class QWidget;

enum class InputKind {
    Text,   // names, notes: letters mapped, digits kept
    Number, // amounts, codes, dates, telephone numbers: letters and digits mapped
    Search, // incremental-search boxes: letters and digits mapped
    Raw     // nothing mapped
};

// Marks how a box's typed text is mapped (the default is found from the box itself).
void setInputKind(QWidget *box, InputKind kind);
InputKind inputKind(const QWidget *box);
// The text as a box of that kind takes it.
QString mapInputText(const QString &text, InputKind kind);

// A box that takes only some texts (an amount box) looks at every text pasted or dropped into it,
// already mapped, before it goes in: `check` may change it (trim it) and returns whether the box
// takes it; when it does not, the check has told the user why and the box stays as it was.
void setPasteCheck(QLineEdit *box, std::function<bool(QString &text)> check);

// Installs the program-wide text mapping and focus colour (once; later calls do nothing).
void installInputConventions();

// A button that changes what the user typed (a "today" button beside a date box): reached by Tab
// or the mouse, never by an Enter meant to move on. An Enter given to it after a Tab presses it and
// moves on, so that a second Enter does not press it again.
void setOutOfEnterOrder(QWidget *button);
bool isOutOfEnterOrder(const QWidget *widget);

class FormBehaviour : public QObject
{
    Q_OBJECT
public:
    // The behaviour of `form`, created on the first call (a child object of the form).
    static FormBehaviour *attach(QWidget *form);
    // The behaviour of the form that holds `widget` (the nearest one in the same window), or null.
    static FormBehaviour *of(const QWidget *widget);

    QWidget *form() const { return m_form; }

    // Whether the form is editing (a data-entry mode other than browsing). Default: never.
    void setEditingCheck(std::function<bool()> isEditing);
    bool isEditing() const;
    void setAcceptButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);
    // Replaces what Esc does (the main window asks the exit question, the login ends the program).
    void setEscapeHandler(std::function<void()> handler);
    // Replaces what Enter does in the given situation; return true when handled.
    void setEnterHandler(std::function<bool(QWidget *focus)> handler);
    // F4 and Insert while editing: the marketer and the customer picker.
    void setMarketerPicker(std::function<void()> open);
    void setCustomerPicker(std::function<void()> open);
    // A search box: painted in the search colour, digits mapped, Up and Down move `list` while
    // browsing.
    void setSearchBox(QLineEdit *box, QAbstractItemView *list = nullptr);
    // The calculator action (Ctrl+J) of the form.
    QAction *calculatorAction() const { return m_calculator; }

    // What the keys do, callable directly.
    void escape();
    // Whether the form may close now (its close box, the tab's close button): while editing it asks
    // the question of Esc, and Yes cancels the entry first; No keeps the form open as it was.
    bool mayClose();
    void moveToNextControl(QWidget *from);
    // Closes the form as Esc does while browsing.
    void closeForm();

    // The key handling itself (called by the program-wide filter); true when the key was used.
    bool handleKey(QWidget *focus, QKeyEvent *event);

private:
    explicit FormBehaviour(QWidget *form);
    bool isInputBox(const QWidget *w) const;

    QWidget *m_form;
    std::function<bool()> m_isEditing;
    QPointer<QAbstractButton> m_accept;
    QPointer<QAbstractButton> m_cancel;
    std::function<void()> m_escape;
    std::function<bool(QWidget *)> m_enter;
    std::function<void()> m_marketerPicker;
    std::function<void()> m_customerPicker;
    QPointer<QLineEdit> m_searchBox;
    QPointer<QAbstractItemView> m_searchList;
    QAction *m_calculator = nullptr;
};

// The colours of the conventions as Qt colours (the program-wide values are blue-green-red).
class QColor;
QColor focusColour();
QColor searchBoxColour();

// Opens the window maximised; where no window manager maximises it, it takes the screen's whole
// free area instead.
class QWidget;
void showMaximisedOnScreen(QWidget *window);
