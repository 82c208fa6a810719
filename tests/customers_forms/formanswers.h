// Answering a form's boxes in the customer window tests: the program's message boxes through the
// message responder (recorded, questions answered with the chosen button), and the modal windows a
// command opens (file dialogs, pickers) by a step run on each as it comes up.
#pragma once

#include "common/forms/messages.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

struct MsgAnswers
{
    QList<Msg::Record> shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;

    MsgAnswers()
    {
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r;
            return (r.buttons & QMessageBox::Yes) ? answer : QMessageBox::Ok;
        });
    }
    ~MsgAnswers() { Msg::setResponder({}); }
    MsgAnswers(const MsgAnswers &) = delete;
    MsgAnswers &operator=(const MsgAnswers &) = delete;

    QStringList texts() const
    {
        QStringList t;
        for (const Msg::Record &r : shown)
            t << r.text;
        return t;
    }
    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

// Runs one step on each modal window that comes up, in order.
class ModalSteps : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;
    explicit ModalSteps(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == m_last || m_steps.isEmpty())
                return;
            m_last = w;
            m_seen << w->objectName();
            m_steps.takeFirst()(w);
        });
        m_timer.start(20);
    }
    bool done() const { return m_steps.isEmpty(); }
    QStringList seen() const { return m_seen; }

private:
    QList<Step> m_steps;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QStringList m_seen;
};
