// Moving the focus from a box's leaving handler: the move waits until the focus change under way
// has ended, so that the box the user is leaving hands the focus on to the intended next box.
#pragma once

#include <QTimer>
#include <QWidget>

inline void FocusLater(QWidget *w)
{
    if (!w)
        return;
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}
