// The blinking count of a report.
#include "finance/forms/blinkingtotal.h"

#include <QPalette>
#include <QTimer>
#include <QWidget>

// Swaps a box's text colour for its complement every second through a repeating timer, which is
// owned by this object and ends with it.
BlinkingTotal::BlinkingTotal(QWidget *box) : QObject(box), m_box(box), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &BlinkingTotal::blink);
    m_timer->start();
}

void BlinkingTotal::blink()
{
    QPalette p = m_box->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        const QColor c = p.color(QPalette::Active, role);
        // Black, ff000000, becomes 00ffffff and with the mask ffffffff, white; the next step gives
        // black again.
        const QColor inverted = QColor::fromRgb(~c.rgb() | 0xff000000);
        p.setColor(QPalette::Active, role, inverted);
        p.setColor(QPalette::Inactive, role, inverted);
    }
    m_box->setPalette(p);
}
