// The message boxes every form shows: information, warnings, errors and Yes/No questions, all
// right-to-left, with a carriage return in the text shown as a line break.
//
// Tests answer the boxes without a screen: Msg::setResponder() replaces every box by a call that
// records it and returns the answer the test chooses (Yes, No or OK).
//
// Every box and dialog of the program speaks Persian: installQtTranslations() loads Qt's own Persian
// texts at start (the file dialogs, the print dialog, context menus of text boxes), and
// prepareBox() and prepareFileDialog() give a box or a file dialog made elsewhere the same Persian
// buttons and labels as the program's own boxes. Both also close the wait box first, so that no
// wait box stands above a message (WaitBox::closeAll()).
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QFileDialog;
class QFileSystemModel;
class QWidget;

namespace Msg {

// One box as it was (or would have been) shown.
struct Record
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text; // as given, carriage returns not yet turned into line breaks
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Plain box without an icon and with an OK button (checks, notices). Empty caption: the program's
// title.
void info(QWidget *parent, const QString &text, const QString &caption = QString());
// Warning box with an OK button.
void warning(QWidget *parent, const QString &text, const QString &caption = QString());
// Error (stop) box with an OK button.
void error(QWidget *parent, const QString &text, const QString &caption = QString());
// A question with Yes and No; No is the default button, so Enter alone never confirms.
// True only on Yes. The icon is the warning sign unless the caller names another.
bool question(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Warning,
              const QString &caption = QString());
// Any other box: the given icon, caption and buttons; returns the button pressed.
QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                 const QString &text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Loads Qt's Persian translations into the application, and after them the program's own Persian
// for the texts they leave in English (QtPersianTexts); false when Qt's file is not installed (the
// program's own boxes still carry Persian buttons then).
bool installQtTranslations();
// A box made elsewhere: right to left, Persian texts on its standard buttons, the wait box closed.
void prepareBox(QMessageBox *box);
// Persian texts of the standard buttons (OK, Cancel, Yes, No, ...); an empty text for one that
// has none.
QString buttonText(QMessageBox::StandardButton button);
// A file dialog as the program shows it: Qt's own dialog (so that it is the same everywhere and
// speaks Persian), right to left, with Persian labels, icons and kinds decided from the files'
// names alone (it never opens a file to look at it); the wait box closed. Call it before the
// dialog's event loop first runs. FileChooser::run() prepares and runs one.
void prepareFileDialog(QFileDialog *dialog);
// A folder view of the program (a QFileSystemModel shown in a window): the same icon provider, set
// before the model reads its first folder.
void prepareFileView(QFileSystemModel *model);

// Replaces every box by `responder` (tests); an empty function restores the real boxes.
using Responder = std::function<QMessageBox::StandardButton(const Record &)>;
void setResponder(Responder responder);

} // namespace Msg
