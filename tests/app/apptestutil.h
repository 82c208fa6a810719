// Helpers of the shell's tests: message boxes answered and recorded, and modal windows driven
// while the code under test waits on them.
#pragma once

#include "common/forms/messages.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Records every message box while it lives and answers each with `answer`.
class MessageLog
{
public:
    explicit MessageLog(QMessageBox::StandardButton answer = QMessageBox::Ok) : m_answer(answer)
    {
        Msg::setResponder([this](const Msg::Record &r) {
            boxes.append(r);
            if (onBox)
                onBox(r);
            if (r.buttons & m_answer)
                return m_answer;
            return (r.buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
        });
    }
    ~MessageLog() { Msg::setResponder({}); }
    void setAnswer(QMessageBox::StandardButton a) { m_answer = a; }
    QStringList texts() const
    {
        QStringList l;
        for (const auto &b : boxes)
            l << b.text;
        return l;
    }
    QList<Msg::Record> boxes;
    std::function<void(const Msg::Record &)> onBox;

private:
    QMessageBox::StandardButton m_answer;
};

// Calls `act` once with the first visible top-level widget of class T (a modal dialog the code
// under test is waiting on), polling the event loop.
template <class T>
void whenShown(std::function<void(T *)> act, int intervalMs = 10)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(t);
                return;
            }
        }
    });
    timer->start();
}
