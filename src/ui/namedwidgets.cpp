// The named widgets of the form kit.
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Small builders that create a widget under a given parent, set its object name and fixed
// properties, and return it for the caller to place. The variants build on one another: picker and
// icon buttons start from NamedButton(), headings and amounts from NamedLabel(), totals and counts
// from ShownBox(). Widths are applied only when above zero in the builders that test them, so 0
// leaves the widget's natural size.
void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog a push button is auto-default and could be pressed by Enter in another field;
    // this turns that off.
    b->setAutoDefault(false);
    if (minimumWidth > 0)
        b->setMinimumWidth(minimumWidth);
    return b;
}

QPushButton *NamedButton(QWidget *parent, const char *name, const QIcon &icon, const QString &hint,
                         const QString &caption, int minimumWidth)
{
    // The plain overload does the creation, so the naming and auto-default rules hold here too; an
    // empty hint leaves the tooltip unset.
    QPushButton *b = NamedButton(parent, name, caption, minimumWidth);
    b->setIcon(icon);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QPushButton *PickerButton(QWidget *parent, const char *name, const QString &hint)
{
    QPushButton *b = NamedButton(parent, name, QString());
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setToolTip(hint);
    b->setFixedWidth(34);
    return b;
}

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    // A null name becomes an empty string, which the other overload takes as no name;
    // QString::fromLatin1() is reached only with a real pointer.
    return NamedLabel(parent, name ? QString::fromLatin1(name) : QString(), text);
}

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QLabel *HeadingLabel(QWidget *parent, const char *name, const QString &text, qreal larger)
{
    QLabel *l = NamedLabel(parent, name, text);
    QFont f = l->font();
    f.setBold(true);
    // `larger` is added to the inherited point size, not put in its place: a 9 point font with 2
    // gives 11. Zero or less changes only the weight.
    if (larger > 0)
        f.setPointSizeF(f.pointSizeF() + larger);
    l->setFont(f);
    return l;
}

// The buddy link lets a mnemonic in the text ("&Name") move the focus to the box; without a box
// this is a plain unnamed label.
QLabel *BuddyLabel(QWidget *parent, const QString &text, QWidget *box)
{
    auto *l = new QLabel(text, parent);
    if (box)
        l->setBuddy(box);
    return l;
}

QLabel *PlaceCaptioned(QGridLayout *grid, int row, int column, const QString &caption, QWidget *box, int span)
{
    // A grid layout not yet installed on a widget has no parent widget, so the label then takes
    // the box's parent; in that case the box must already have one.
    QWidget *owner = grid->parentWidget() ? grid->parentWidget() : box->parentWidget();
    QLabel *label = BuddyLabel(owner, caption, box);
    grid->addWidget(label, row, column);
    // The span covers the box alone, starting after the caption: column 0 with span 3 puts the
    // label in 0 and the box in 1 to 3.
    grid->addWidget(box, row, column + 1, 1, span);
    return label;
}

QLabel *AmountLabel(QWidget *parent, const char *name, int minimumWidth)
{
    return AmountLabel(parent, QString::fromLatin1(name), minimumWidth);
}

QLabel *AmountLabel(QWidget *parent, const QString &name, int minimumWidth)
{
    // Starts at "0", so the label shows a figure before the first sum is written to it.
    QLabel *l = NamedLabel(parent, name, QStringLiteral("0"));
    l->setMinimumWidth(minimumWidth);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setBold(l);
    return l;
}

QLineEdit *TextBox(QWidget *parent, const char *name, InputKind kind, int maxLength, int width)
{
    return TextBox(parent, QString::fromLatin1(name), kind, maxLength, width);
}

QLineEdit *TextBox(QWidget *parent, const QString &name, InputKind kind, int maxLength, int width)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    // A paste or a drop follows the one rule of the form conventions, by the box's kind and limit:
    // a number box takes it whole or refuses it with a message, keeping what it held; a text box
    // says when it took only the start.
    // A plain text box stays unmarked: a search box made of it later is then mapped as one.
    if (kind != InputKind::Text)
        setInputKind(b, kind);
    // Zero or less keeps QLineEdit's own default limit.
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

QComboBox *NamedCombo(QWidget *parent, const char *name, const QStringList &entries, int minimumWidth)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // Adding entries to an empty combo makes the first one current; this happens before the caller
    // can connect to the box, so no handler of the caller runs for it.
    c->addItems(entries);
    if (minimumWidth > 0)
        c->setMinimumWidth(minimumWidth);
    return c;
}

QLineEdit *ShownBox(QWidget *parent, const char *name, int width)
{
    return ShownBox(parent, QString::fromLatin1(name), width);
}

// Read-only still lets the user focus the box, select its text and copy it.
QLineEdit *ShownBox(QWidget *parent, const QString &name, int width)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    if (width > 0)
        b->setFixedWidth(width);
    return b;
}

QLineEdit *TotalBox(QWidget *parent, const char *name, int width)
{
    QLineEdit *b = ShownBox(parent, name, width);
    // Tab passes over a total and a click does not focus it, unlike the other shown boxes.
    b->setFocusPolicy(Qt::NoFocus);
    // In a right-to-left form Qt mirrors AlignRight to the left edge; fixing the direction here
    // keeps the figures at the real right edge.
    b->setLayoutDirection(Qt::LeftToRight);
    b->setAlignment(Qt::AlignRight);
    setBold(b);
    return b;
}

// Takes ShownBox() as it is, so a count keeps the normal weight, alignment and focus that
// TotalBox() changes.
QLineEdit *CountBox(QWidget *parent, const char *name, int width) { return ShownBox(parent, name, width); }
