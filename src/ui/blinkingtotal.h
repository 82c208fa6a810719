// The blinking count of a list: a count box in bold red whose text colour turns into its bitwise
// complement and back once a second, from the moment the form opens until it closes.
#pragma once

#include <QObject>

class QLineEdit;
class QTimer;
class QWidget;

class BlinkingTotal : public QObject
{
    Q_OBJECT
public:
    // Makes the count box `name` in `parent`, `width` wide, and starts its blink.
    static BlinkingTotal *countBox(QWidget *parent, const char *name, int width);
    // Starts blinking `box` (a child of the box; it ends with it).
    explicit BlinkingTotal(QWidget *box);
    // One blink step, as the timer runs it.
    void blink();
    QTimer *timer() const { return m_timer; }
    // The box that blinks, when it is a line edit (as countBox makes it).
    QLineEdit *box() const;

private:
    QWidget *m_box;
    QTimer *m_timer;
};
