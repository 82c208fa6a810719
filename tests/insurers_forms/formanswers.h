// What the insurer, line and rate form tests share: the message boxes answered and recorded, a
// stand-in for a form another form opens by name, and a picture of a form for the eye.
#pragma once

#include "common/forms/formregistry.h"
#include "common/forms/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>
#include <functional>

// Every box is recorded and answered: questions with `answer`, the rest with OK.
struct Answers
{
    QList<Msg::Record> shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    Answers()
    {
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r;
            return (r.buttons & QMessageBox::Yes) ? answer : QMessageBox::Ok;
        });
    }
    ~Answers() { Msg::setResponder({}); }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

// Registers `name` as a dialog that runs `onOpen` when it is opened and closes at once.
inline void registerStandIn(const QString &name, std::function<void()> onOpen)
{
    FormRegistry::add(name, [onOpen] {
        auto *d = new QDialog;
        onOpen();
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
}

// With AGENCY_SHOT_DIR set, the form is saved there as <name>.png.
inline void saveShot(QWidget *form, const QString &name)
{
    const QString dir = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    // In the program's face, as the office sees it.
    static const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(
        qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/Vazir-Regular.ttf")));
    if (!families.isEmpty())
        form->setFont(QFont(families.first(), 9));
    QCoreApplication::processEvents(); // the layout follows the last row shown
    form->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
