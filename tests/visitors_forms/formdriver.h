// What the marketer form tests share: the message boxes answered and recorded, the modal windows
// a command opens answered as they come up, widgets found by name, and pictures of the forms for a
// look under a real screen (AGENCY_SHOT_DIR).
#pragma once

#include "common/forms/messages.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace vt {

// Every message box of the program, recorded; questions get `answer`, the rest OK.
struct Boxes
{
    QList<Msg::Record> shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    Boxes()
    {
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r;
            return (r.buttons & QMessageBox::Yes) ? answer : QMessageBox::Ok;
        });
    }
    ~Boxes() { Msg::setResponder({}); }
    QStringList texts() const
    {
        QStringList t;
        for (const Msg::Record &r : shown)
            t << r.text;
        return t;
    }
};

template <class T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s in %s", name, qPrintable(form->objectName()));
    return w;
}

// Runs `step` on the next modal window named `objectName` once it is up (inside its event loop).
inline void whenModal(const QString &objectName, std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, step] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != objectName || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(w);
    });
    timer->start(10);
}

// Saves a picture of the form when AGENCY_SHOT_DIR names a folder.
inline void shot(QWidget *form, const QString &name)
{
    const QString dir = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    form->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

} // namespace vt
