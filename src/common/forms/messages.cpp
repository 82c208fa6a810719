// Message boxes of the forms.
#include "common/forms/messages.h"

#include "common/textutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>

namespace {

Msg::Responder &responder()
{
    static Msg::Responder r;
    return r;
}

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

} // namespace

namespace Msg {

void setResponder(Responder r) { responder() = std::move(r); }

QMessageBox::StandardButton show(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                 const QString &text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    if (responder()) {
        Record r{icon, captionOr(caption), text, buttons};
        return responder()(r);
    }
    QMessageBox box(icon, captionOr(caption), MessageText(text), buttons, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (buttons & QMessageBox::Yes)
        box.button(QMessageBox::Yes)->setText(QStringLiteral("بله"));
    if (buttons & QMessageBox::No)
        box.button(QMessageBox::No)->setText(QStringLiteral("خیر"));
    if (buttons & QMessageBox::Ok)
        box.button(QMessageBox::Ok)->setText(QStringLiteral("تایید"));
    if (buttons & QMessageBox::Cancel)
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("انصراف"));
    return QMessageBox::StandardButton(box.exec());
}

void info(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::NoIcon, caption, text);
}

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Warning, caption, text);
}

void error(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Critical, caption, text);
}

bool question(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &caption)
{
    return show(parent, icon, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace Msg
