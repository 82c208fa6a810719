// Category panels, reminder panels and clickable labels.
#include "app/forms/categorypanel.h"

#include "common/globals.h"

#include <QAction>
#include <cmath>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Builds foldable panels and the coloured, clickable reminder rows. A panel keeps its open or
// closed state only in the checked state of its header: a click and setCollapsed() both change
// that, and the header's toggled signal then hides the body, turns the arrow and announces the
// change. A reminder row paints its own background and leaves the caption to a child that is
// painted rather than laid out, so blinking and new captions cost a repaint and no new layout.
// Whenever the row's colour changes, it also picks black or white for that child.
CategoryPanel::CategoryPanel(const QString &objectName, const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(objectName);
    setProperty("categoryPanel", true);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_header = new QToolButton(this);
    m_header->setObjectName(objectName + QStringLiteral("_Header"));
    m_header->setProperty("categoryHeader", true);
    m_header->setText(caption);
    m_header->setCheckable(true);
    m_header->setChecked(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFixedHeight(30);
    m_header->setFocusPolicy(Qt::NoFocus);
    QFont f = m_header->font();
    f.setBold(true);
    m_header->setFont(f);
    v->addWidget(m_header);
    m_body = new QWidget(this);
    m_body->setObjectName(objectName + QStringLiteral("_Body"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(4, 4, 4, 6);
    m_bodyLayout->setSpacing(1);
    v->addWidget(m_body);
    // Connected after the initial setChecked(), so building a panel announces nothing. toggled
    // fires only on a real change, so setCollapsed() with the present state is silent too.
    connect(m_header, &QToolButton::toggled, this, [this](bool open) {
        m_body->setVisible(open);
        m_header->setArrowType(open ? Qt::DownArrow : Qt::LeftArrow);
        emit collapsedChanged(!open);
    });
}

QToolButton *CategoryPanel::addButton(QAction *action)
{
    auto *b = new QToolButton(m_body);
    // The default action supplies text, icon and enabled state and is triggered by a click. The
    // button then takes the action's objectName, so a search by name has to state the type to tell
    // the two apart.
    b->setDefaultAction(action);
    b->setObjectName(action->objectName());
    b->setProperty("categoryButton", true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFixedHeight(30);
    b->setCursor(Qt::PointingHandCursor);
    m_bodyLayout->addWidget(b);
    return b;
}

void CategoryPanel::addWidget(QWidget *w) { m_bodyLayout->addWidget(w); }

void CategoryPanel::setCaption(const QString &caption) { m_header->setText(caption); }

QString CategoryPanel::caption() const { return m_header->text(); }

bool CategoryPanel::isCollapsed() const { return !m_header->isChecked(); }

void CategoryPanel::setCollapsed(bool collapsed) { m_header->setChecked(!collapsed); }

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The widget that took the press also receives the release, even when the pointer has left it.
    // Testing the position lets the user cancel a click by dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

ReminderSlot::ReminderSlot(const QString &objectName, const QString &caption, int tag, const QIcon &picture,
                             QWidget *parent)
    : QFrame(parent), m_caption(caption), m_tag(tag), m_colour(0xF0CAA6)
{
    setObjectName(objectName);
    setFixedHeight(42);
    setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(8, 2, 8, 2);
    h->setSpacing(6);
    m_picture = new ClickLabel(this);
    m_picture->setObjectName(objectName + QStringLiteral("_Picture"));
    m_picture->setPixmap(picture.pixmap(28, 28));
    m_picture->setFixedSize(30, 30);
    h->addWidget(m_picture);
    m_text = new SlotCaption(caption.trimmed(), this);
    m_text->setObjectName(objectName + QStringLiteral("_Caption"));
    h->addWidget(m_text, 1);
    setColour(m_colour);
}

void ReminderSlot::setCaption(const QString &caption)
{
    // The caption is kept as given and only the displayed text is trimmed.
    m_caption = caption;
    m_text->setText(caption.trimmed());
}

// White text reads better than black on `background` when the colour's relative luminance (the
// screen's linear light, weighted for the eye) is below the point where both contrasts are equal:
// a dark blue or red gets white, a yellow or a light grey black.
bool textOnDark(const QColor &background)
{
    // Undoes the sRGB encoding of one channel, 0..255, giving linear light from 0 to 1.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Full blue has l = 0.0722, so white wins with a contrast of 8.6 against 2.4. Full red has
    // 0.2126, just above the limit, and gets black: 4.0 against 5.3.
    const double l = 0.2126 * linear(background.red()) + 0.7152 * linear(background.green()) +
                     0.0722 * linear(background.blue());
    // (1.0 + 0.05) / (l + 0.05) == (l + 0.05) / 0.05 where l is about 0.179.
    return (1.05 / (l + 0.05)) > ((l + 0.05) / 0.05);
}

void ReminderSlot::setColour(unsigned bgr)
{
    // The constructor calls this with the value m_colour already holds. The second condition lets
    // that first call through, as the caption has no valid colour yet; without it the caption
    // would stay in the palette's colour.
    if (bgr == m_colour && m_text->colour().isValid())
        return;
    m_colour = bgr;
    // The blink paints the complement of the alert colour, often a dark one: the caption stays readable.
    m_text->setColour(captionColour());
    update();
}

QColor ReminderSlot::captionColour() const
{
    return textOnDark(QColor(BgrToHtml(m_colour & 0xFFFFFF))) ? QColor(Qt::white) : QColor(Qt::black);
}

SlotCaption::SlotCaption(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    // Mouse events pass through to the reminder panel, so a click on the caption counts as a click
    // on the panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(m_text);
}

void SlotCaption::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(m_text);
    update();
}

void SlotCaption::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

// Whatever the text: a new caption is painted in the room the panel has, never laid out.
QSize SlotCaption::sizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 24, fontMetrics().height() * 2);
}

QSize SlotCaption::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().height());
}

void SlotCaption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Until a colour has been set, the text uses the palette's normal one.
    p.setPen(m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText));
    // The caption begins at the reading side and wraps to a second line when the panel is narrow.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
    p.drawText(rect(), int(align) | Qt::TextWordWrap, m_text);
}

void ReminderSlot::mouseReleaseEvent(QMouseEvent *event)
{
    // A left click on the picture is accepted by the ClickLabel and does not arrive here; it is
    // reported by that label's own clicked().
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

// Replaces the frame's own painting entirely, so a frame style set on the panel would not show.
void ReminderSlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mask drops anything above the 24 colour bits, as captionColour() does, so the background
    // and the caption's contrast are worked out from the same colour.
    const QColor c(BgrToHtml(m_colour & 0xFFFFFF));
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, c.lighter(112));
    g.setColorAt(1, c.darker(106));
    p.setBrush(g);
    p.setPen(QPen(c.darker(135), 1));
    // The inset of 1.5 centres the one-pixel border on a pixel row, which keeps its straight edges
    // sharp, and leaves one pixel free around it.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}
