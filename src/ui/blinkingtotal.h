// What blinks once a second: the blinker that runs a step each second while it is on (the
// dashboard's reminder count), and the blinking count of a list, a count box in bold red whose text
// colour turns into its bitwise complement and back from the moment the form opens until it closes.
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class QTimer;
class QWidget;

class Blinker : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 1000;

    // `step` runs once a second from start() until stop() (a child of `parent`; it ends with it).
    Blinker(QObject *parent, std::function<void()> step);
    // Starts blinking; a blinker already on goes on in its rhythm.
    void start();
    void stop();
    bool isOn() const;
    // One blink step, as the timer runs it.
    void blink();
    QTimer *timer() const { return m_timer; }

private:
    std::function<void()> m_step;
    QTimer *m_timer;
};

class BlinkingTotal : public Blinker
{
    Q_OBJECT
public:
    // Makes the count box `name` in `parent`, `width` wide, and starts its blink.
    static BlinkingTotal *countBox(QWidget *parent, const char *name, int width);
    // Starts blinking `box` (a child of the box; it ends with it).
    explicit BlinkingTotal(QWidget *box);
    // The box that blinks, when it is a line edit (as countBox makes it).
    QLineEdit *box() const;

private:
    void invert();

    QWidget *m_box;
};
