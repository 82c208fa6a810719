// The date and amount boxes of the settlement forms.
#include "finance/forms/entryboxes.h"

#include "common/forms/formconventions.h"
#include "common/textutil.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace EntryBoxes {

// Builds the date and amount line edits with their names, sizes and input rules, each owned by the
// given parent. An amount box regroups its own text when editing ends, by way of ParseAmount() and
// amountText().
QLineEdit *dateBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setInputMask(QStringLiteral("9999/99/99"));
    box->setLayoutDirection(Qt::LeftToRight);
    box->setFixedWidth(95);
    return box;
}

QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(19);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setMinimumWidth(130);
    setInputKind(box, InputKind::Number);
    // The pattern also lets through an empty text, a lone "-" and misplaced commas; whether it is
    // an amount is settled by ParseAmount() below, and a text it cannot read stays as typed.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9,]*$")), box));
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        if (const auto v = ParseAmount(box->text()))
            box->setText(amountText(*v));
    });
    return box;
}

QString amountText(qint64 amount)
{
    // The sign is split off first: -1500 becomes "-" followed by FormatMoney(1500).
    return amount < 0 ? QStringLiteral("-") + FormatMoney(-amount) : FormatMoney(amount);
}

} // namespace EntryBoxes
