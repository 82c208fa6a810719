// The blinker and the blinking count of a list.
#include "ui/blinkingtotal.h"

#include "ui/namedwidgets.h"

#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QWidget>

// Runs a stored callback at each tick of a repeating timer, and builds on that a box whose text
// colour flips with every tick. The box is the parent of its own blinker, so the timer, the
// callback and the box pointer it uses end together.
Blinker::Blinker(QObject *parent, std::function<void()> step)
    : QObject(parent), m_step(std::move(step)), m_timer(new QTimer(this))
{
    m_timer->setInterval(IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Blinker::blink);
}

void Blinker::start()
{
    // QTimer::start() on a running timer begins its interval again, so repeated calls would keep
    // putting off the next tick.
    if (!m_timer->isActive())
        m_timer->start();
}

void Blinker::stop()
{
    m_timer->stop();
}

bool Blinker::isOn() const
{
    return m_timer->isActive();
}

void Blinker::blink()
{
    if (m_step)
        m_step();
}

BlinkingTotal *BlinkingTotal::countBox(QWidget *parent, const char *name, int width)
{
    QLineEdit *box = CountBox(parent, name, width);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Qt::red);
    p.setColor(QPalette::WindowText, Qt::red);
    box->setPalette(p);
    return new BlinkingTotal(box);
}

BlinkingTotal::BlinkingTotal(QWidget *box) : Blinker(box, [this] { invert(); }), m_box(box)
{
    start();
}

QLineEdit *BlinkingTotal::box() const
{
    return qobject_cast<QLineEdit *>(m_box);
}

void BlinkingTotal::invert()
{
    QPalette p = m_box->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        const QColor c = p.color(QPalette::Active, role);
        // The complement also clears the alpha byte, which the OR sets again: red 0xffff0000
        // becomes cyan 0xff00ffff, and the next step gives red back.
        const QColor inverted = QColor::fromRgb(~c.rgb() | 0xff000000);
        p.setColor(QPalette::Active, role, inverted);
        p.setColor(QPalette::Inactive, role, inverted);
    }
    m_box->setPalette(p);
}
