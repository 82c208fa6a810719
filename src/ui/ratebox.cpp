// The program's percentage box.
#include "ui/ratebox.h"

#include "common/raterule.h"
#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

// Takes a percentage as text that TypedInput keeps in ASCII digits, and reads it in two ways.
// rate() only parses, so "120" gives 120, while check() hands the text and the box's three
// messages to the rate rule, which also judges the range.
RateBox::RateBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_notNumber(UiTexts::WrongRate), m_above(UiTexts::WrongRate), m_below(UiTexts::WrongRate)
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
    if (!v)
        return std::nullopt;
    return *v == 0.0 ? 0.0 : *v; // never "-0"
}

void RateBox::setRate(double rate)
{
    setText(RateText(rate));
}

void RateBox::setMessages(const QString &notNumber, const QString &above, const QString &below)
{
    m_notNumber = notNumber;
    m_above = above;
    m_below = below;
}

FieldCheck RateBox::check() const
{
    // The object name is read at each call, so a box renamed after construction is checked under
    // its new name.
    const EntryOutcome o = CheckRate(text(), RateField{objectName(), m_notNumber, m_above, m_below});
    if (o.ok())
        return std::nullopt;
    return FieldError{o.field, o.message};
}
