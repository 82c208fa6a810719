// The wait box shown during a long step: a small borderless window with a message and an
// optional progress gauge, on the screen before the step starts and gone when it ends.
//
// Use it through WaitBox, which releases the box when it goes out of scope, also when the step
// fails or throws:
//
//     {
//         WaitBox wait(QStringLiteral("..."));      // shown and painted at once
//         wait.setProgress(40);                     // shows the gauge (0 to 100)
//         ...the step...
//     }                                             // hidden and released here
//
// A long step the user may stop shows a box with a stop button and asks it as it goes:
//
//     WaitBox wait(message, WaitBox::Stoppable);
//     while (...more...) {
//         ...a part of the step...
//         if (wait.stopRequested())            // also moves the gauge when setProgress() was called
//             break;
//     }
//
// While such a box stands, the rest of the program takes no input.
//
// Work that runs off the screen thread while the window goes on working (the dashboard's recount)
// shows a box of the kind Alongside: it is painted in the event loop like any window, without
// stopping the window to paint it at once.
//
// A message or a dialog never stands under a wait box: the message boxes close every wait box
// before they show (WaitBox::closeAll()); the step goes on without its box.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfrm_Process : public QWidget
{
    Q_OBJECT
public:
    explicit Tfrm_Process(QWidget *parent = nullptr);

    QLabel *lbl_Msg = nullptr;
    QProgressBar *prgBar = nullptr;
    QPushButton *cmd_Stop = nullptr; // only in a box of a step that can be stopped

protected:
    void paintEvent(QPaintEvent *event) override;
};

class WaitBox
{
public:
    enum Kind { Plain, Stoppable, Alongside };
    // Default message: "loading, please wait".
    explicit WaitBox(const QString &message = QString(), Kind kind = Plain);
    ~WaitBox();
    WaitBox(const WaitBox &) = delete;
    WaitBox &operator=(const WaitBox &) = delete;

    void setMessage(const QString &message);
    // Shows the gauge and moves it (0 to 100), then repaints so that the step's progress is seen:
    // at once when the gauge appears or fills, otherwise at most ten times a second (a repaint
    // stops the step for its duration).
    void setProgress(int percent);
    // A stoppable box: whether its stop button has been pressed (the input waiting is handled
    // first). Cheap enough to ask often: the input is looked at only every tenth of a second.
    bool stopRequested();
    // The box itself, or nullptr when it could not be shown (the step then runs without it).
    Tfrm_Process *box() const { return m_box; }

    // The text of the box shown while nothing else is said.
    static QString defaultMessage();
    // Hides and releases every wait box on the screen (before a message is shown).
    static void closeAll();
    // How many wait boxes are on the screen.
    static int openCount();

private:
    void repaintNow();
    void release();
    Tfrm_Process *m_box = nullptr;
    QElapsedTimer m_sincePaint;
    bool m_stop = false;
    qint64 m_lastLook = 0;
};
