// The program's percentage box.
#include "ui/ratebox.h"

#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

#include <cmath>

RateBox::RateBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_notNumber(UiText::WrongRate), m_above(UiText::WrongRate), m_below(UiText::WrongRate)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(24);
    TypedInput::keepAsciiDigits(this, true);
}

std::optional<double> RateBox::rate() const
{
    const std::optional<double> v = ParseDecimal(text());
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return *v == 0.0 ? 0.0 : *v; // never "-0"
}

void RateBox::setRate(double rate)
{
    setText(RateText(rate));
}

void RateBox::setRange(double lowest, double highest)
{
    m_lowest = lowest;
    m_highest = highest;
}

void RateBox::setMessages(const QString &notNumber, const QString &above, const QString &below)
{
    m_notNumber = notNumber;
    m_above = above;
    m_below = below;
}

FieldCheck RateBox::check() const
{
    const std::optional<double> v = rate();
    if (!v)
        return FieldError{objectName(), m_notNumber};
    if (*v > m_highest)
        return FieldError{objectName(), m_above};
    if (*v < m_lowest)
        return FieldError{objectName(), m_below};
    return std::nullopt;
}
