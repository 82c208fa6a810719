// The program's amount box.
#include "ui/amountbox.h"

#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

AmountBox::AmountBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_message(UiText::WrongAmount)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(26); // 18 digits, their separators and a sign
    setMinimumWidth(110);
    TypedInput::keepAsciiDigits(this);
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::normalize);
}

bool AmountBox::isBlank() const
{
    return text().trimmed().isEmpty();
}

std::optional<qint64> AmountBox::amount() const
{
    if (isBlank())
        return m_blankValue;
    const std::optional<qint64> v = ParseAmount(text());
    if (!v || (*v < 0 && !m_negativeAllowed))
        return std::nullopt;
    return v;
}

void AmountBox::setAmount(qint64 amount)
{
    setText(FormatMoney(amount));
}

void AmountBox::normalize()
{
    if (isBlank())
        return;
    if (const std::optional<qint64> v = amount()) {
        const QString shown = FormatMoney(*v);
        if (shown != text())
            setText(shown);
    }
}

FieldCheck AmountBox::check() const
{
    if (amount())
        return std::nullopt;
    return FieldError{objectName(), m_message};
}
