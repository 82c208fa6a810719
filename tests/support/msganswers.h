// The program's message boxes answered without a screen and recorded, for the form tests: a
// question (a box with Yes) gets `answer`, a box with OK and Cancel gets `okCancel`, any other box
// OK. The boxes shown are kept in order.
#pragma once

#include "common/forms/messages.h"

#include <QList>
#include <QMessageBox>
#include <QStringList>

struct MsgAnswers
{
    QList<Msg::Record> shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QMessageBox::StandardButton okCancel = QMessageBox::Ok;

    MsgAnswers()
    {
        Msg::setResponder([this](const Msg::Record &r) {
            shown << r;
            if (r.buttons & QMessageBox::Yes)
                return answer;
            if (r.buttons & QMessageBox::Cancel)
                return okCancel;
            return QMessageBox::Ok;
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
