// The blinking count of a report: once a second the text colour of the box turns into its bitwise
// complement and back, from the moment the form opens until it closes.
#pragma once

#include <QObject>

class QTimer;
class QWidget;

class BlinkingTotal : public QObject
{
    Q_OBJECT
public:
    // Starts blinking `box` (a child of the box; it ends with it).
    explicit BlinkingTotal(QWidget *box);
    // One blink step, as the timer runs it.
    void blink();
    QTimer *timer() const { return m_timer; }

private:
    QWidget *m_box;
    QTimer *m_timer;
};
