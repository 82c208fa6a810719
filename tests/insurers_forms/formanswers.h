// What the insurer, line and rate form tests share besides tests/support: a stand-in for a form
// another form opens by name.
#pragma once

#include "common/forms/formregistry.h"

#include <QDialog>
#include <QTimer>
#include <functional>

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
