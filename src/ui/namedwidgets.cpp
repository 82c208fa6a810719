// The named command button and the read-only boxes.
#include "ui/namedwidgets.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (minimumWidth > 0)
        b->setMinimumWidth(minimumWidth);
    return b;
}

QLineEdit *ShownBox(QWidget *parent, const char *name, int width)
{
    return ShownBox(parent, QString::fromLatin1(name), width);
}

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
    b->setFocusPolicy(Qt::NoFocus);
    b->setLayoutDirection(Qt::LeftToRight);
    b->setAlignment(Qt::AlignRight);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLineEdit *CountBox(QWidget *parent, const char *name, int width) { return ShownBox(parent, name, width); }
