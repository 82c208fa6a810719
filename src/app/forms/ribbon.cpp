// The ribbon.
#include "app/forms/ribbon.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {
const int kIcon = 32;
// A button's picture starts 5 pixels down and is 32 high, with a gap of 3 below it. That leaves 40
// of the 80 pixels for the caption, two lines of at most 20 each.
const int kHeight = 80;
const int kMaxWidth = 118;

// The caption on at most two lines within `width`.
QStringList wrapped(const QString &text, const QFontMetrics &fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return {text};
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    int i = 0;
    for (; i < words.size(); ++i) {
        const QString next = first.isEmpty() ? words.at(i) : first + QLatin1Char(' ') + words.at(i);
        // The first word is taken even when it is wider than the line; otherwise the first line
        // would stay empty and the long word would move down to the second.
        if (fm.horizontalAdvance(next) > width && !first.isEmpty())
            break;
        first = next;
    }
    // All the remaining words go on the second line, which is cut with an ellipsis if they do not
    // fit.
    const QString second = words.mid(i).join(QLatin1Char(' '));
    // Nothing is left over when the text is a single word that is too wide, or when it fits once
    // repeated spaces are dropped.
    if (second.isEmpty())
        return {fm.elidedText(first, Qt::ElideRight, width)};
    return {first, fm.elidedText(second, Qt::ElideRight, width)};
}
} // namespace

RibbonButton::RibbonButton(QAction *action, QWidget *parent) : QToolButton(parent)
{
    // Takes the text, icon and enabled state from the action and runs it on a click.
    setDefaultAction(action);
    setObjectName(action->objectName());
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(kIcon, kIcon));
    // A click leaves the keyboard focus in the field the user was working in.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    // The base class goes first: it copies a changed default action into the button, and forgets
    // the action when it is removed, hence the null check below.
    QToolButton::actionEvent(event);
    // The caption of the action is the ribbon button's caption; keep the name for lookups.
    if (defaultAction())
        setObjectName(defaultAction()->objectName());
    // The width follows the caption, so the layout has to ask for the size again.
    updateGeometry();
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QString t = text().trimmed();
    const int one = fm.horizontalAdvance(t) + 14;
    int width = qMax(58, one);
    // Long captions get about half their length, since they will wrap. A text of 120 pixels gives
    // 134, then 67 + 24 = 91; one of 83 gives 97, then 72, raised to 80; one of 200 gives 131,
    // held to 118.
    if (one > 96)
        width = qBound(80, one / 2 + 24, kMaxWidth);
    return QSize(width, kHeight);
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionToolButton opt;
    // The base painting is not called, so hover and pressed states come from this option and
    // everything visible is drawn below.
    initStyleOption(&opt);
    const bool hot = opt.state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    if (hot && isEnabled()) {
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = palette().color(QPalette::Highlight);
        c.setAlpha((opt.state & QStyle::State_Sunken) ? 90 : 45);
        p.setBrush(c);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // The half-pixel inset keeps the one-pixel outline whole inside the widget instead of
        // clipping half of it at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pm = icon().pixmap(QSize(kIcon, kIcon), devicePixelRatioF(), mode);
    p.drawPixmap(QPoint((width() - kIcon) / 2, 5), pm);
    const QFontMetrics fm(font());
    // The same 3-pixel side margins as the drawing rectangle below; measuring with another width
    // would wrap or cut the text in the wrong place.
    const QStringList lines = wrapped(text().trimmed(), fm, width() - 6);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    int y = 5 + kIcon + 3;
    for (const QString &line : lines) {
        QTextOption o(Qt::AlignHCenter);
        // Sets the base direction, so that punctuation and mixed Latin text are ordered as in a
        // right-to-left sentence.
        o.setTextDirection(Qt::RightToLeft);
        p.drawText(QRectF(3, y, width() - 6, fm.height()), line, o);
        y += fm.height();
    }
}

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ribbonGroup"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 2);
    v->setSpacing(2);
    auto *row = new QWidget(this);
    m_buttons = new QHBoxLayout(row);
    m_buttons->setContentsMargins(0, 0, 0, 0);
    m_buttons->setSpacing(2);
    // The row takes the spare height, which keeps the title at the bottom.
    v->addWidget(row, 1);
    auto *title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("ribbonGroupTitle"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
}

RibbonButton *RibbonGroup::addButton(QAction *action)
{
    auto *b = new RibbonButton(action, this);
    // The layout moves the button under the row widget, so it ends up a grandchild of the group,
    // not a direct child.
    m_buttons->addWidget(b);
    return b;
}

Ribbon::Ribbon(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("dxRibbon1"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *tabRow = new QWidget(this);
    tabRow->setObjectName(QStringLiteral("ribbonTabRow"));
    m_tabRow = new QHBoxLayout(tabRow);
    m_tabRow->setContentsMargins(6, 2, 6, 0);
    m_tabs = new QTabBar(tabRow);
    m_tabs->setObjectName(QStringLiteral("ribbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabRow->addWidget(m_tabs);
    m_tabRow->addStretch(1);
    v->addWidget(tabRow);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ribbonPages"));
    // The 30 extra pixels hold the page margins (4), the group margins (6) and the gap above the
    // title (2), leaving 18 for the title itself.
    m_pages->setFixedHeight(kHeight + 30);
    v->addWidget(m_pages);
    // Tabs and pages are matched by index alone, so both must be added together and in the same
    // order, as addTab() does.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

int Ribbon::addTab(const QString &objectName, const QString &caption)
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(objectName);
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(0);
    // This stretch stays the last item and pushes the groups to the starting edge.
    h->addStretch(1);
    // The page goes in before its tab, because adding the first tab makes it current and the
    // signal then needs a page at that index.
    m_pages->addWidget(page);
    const int i = m_tabs->addTab(caption);
    // The name is kept with the tab so that indexOfTab() does not depend on the caption.
    m_tabs->setTabData(i, objectName);
    return i;
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &caption)
{
    // The tab must be an index that addTab() returned: there is no check for a missing page, and
    // the cast relies on the layout made there.
    QWidget *page = m_pages->widget(tab);
    auto *h = static_cast<QHBoxLayout *>(page->layout());
    auto *g = new RibbonGroup(caption, page);
    // Inserted just before the closing stretch: with two groups the count is 3, so the third goes
    // in at 2 and the order of calls is kept.
    h->insertWidget(h->count() - 1, g);
    return g;
}

// A hidden tab keeps its index, so the pages still match.
void Ribbon::setTabVisible(int tab, bool visible) { m_tabs->setTabVisible(tab, visible); }

bool Ribbon::isTabVisible(int tab) const { return m_tabs->isTabVisible(tab); }

// The page follows through the tab bar's signal; turning the stack directly would leave the wrong
// tab marked.
void Ribbon::setCurrentTab(int tab) { m_tabs->setCurrentIndex(tab); }

int Ribbon::currentTab() const { return m_tabs->currentIndex(); }

int Ribbon::indexOfTab(const QString &objectName) const
{
    // Hidden tabs are searched too, and the first of equal names wins.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toString() == objectName)
            return i;
    return -1;
}

QString Ribbon::tabCaption(int tab) const { return m_tabs->tabText(tab); }

void Ribbon::setCornerAction(QAction *action)
{
    auto *b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setObjectName(action->objectName());
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(action->text());
    // Added after the stretch, so it lands at the far end; another call adds a further button and
    // does not replace this one.
    m_tabRow->addWidget(b);
}
