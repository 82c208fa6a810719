// A stand-in for a form that another form opens by name: a dialog named like the form that runs
// `onOpen` when it is created (the opener has set its hand-over values by then) and closes at once
// with `result`, so a test sees what the opener hands over and what it does with the answer.
#pragma once

#include "common/forms/formregistry.h"

#include <QDialog>
#include <QTimer>
#include <functional>

inline void registerStandIn(const QString &name, std::function<void()> onOpen,
                            QDialog::DialogCode result = QDialog::Accepted)
{
    FormRegistry::add(name, [name, onOpen, result] {
        onOpen();
        auto *d = new QDialog;
        d->setObjectName(name);
        QTimer::singleShot(0, d, result == QDialog::Accepted ? &QDialog::accept : &QDialog::reject);
        return d;
    });
}
