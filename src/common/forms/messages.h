// The message boxes every form shows: information, warnings, errors and Yes/No questions, all
// right-to-left, with a carriage return in the text shown as a line break.
//
// Tests answer the boxes without a screen: Msg::setResponder() replaces every box by a call that
// records it and returns the answer the test chooses (Yes, No or OK).
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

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

// Replaces every box by `responder` (tests); an empty function restores the real boxes.
using Responder = std::function<QMessageBox::StandardButton(const Record &)>;
void setResponder(Responder responder);

} // namespace Msg
