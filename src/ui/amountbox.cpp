// The program's amount box.
#include "ui/amountbox.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

#include <QValidator>

namespace {

bool isDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= 0x06F0 && u <= 0x06F9) || (u >= 0x0660 && u <= 0x0669);
}

// The characters an amount is made of: digits of the three sets, the "," the box writes between
// thousands, and a minus before everything where the box takes negative amounts.
bool onlyAmountCharacters(const QString &text, bool negatives)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isDigit(c) && c != u',' && !(c == u'-' && i == 0 && negatives))
            return false;
    }
    return true;
}

class AmountValidator : public QValidator
{
public:
    AmountValidator(const AmountBox *box) : QValidator(const_cast<AmountBox *>(box)), m_box(box) {}

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Acceptable; // what an empty box reads as is the form's choice (see check())
        if (!onlyAmountCharacters(input, m_box->negativeAllowed()))
            return Invalid;
        return ParseAmount(input) ? Acceptable : Intermediate;
    }

private:
    const AmountBox *m_box;
};

} // namespace

AmountBox::AmountBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_message(UiTexts::WrongAmount)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(26); // 18 digits, their separators and a sign
    setMinimumWidth(110);
    TypedInput::keepAsciiDigits(this);
    // A key that is no part of an amount does nothing; a pasted or dropped text with anything
    // else in it is refused with the common message.
    setValidator(new AmountValidator(this));
    setPasteCheck(this, [this](QString &text) {
        text = text.trimmed();
        QString after = this->text();
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        after.replace(at, hasSelectedText() ? int(selectedText().size()) : 0, text);
        int pos = 0;
        if (onlyAmountCharacters(text, m_negativeAllowed && at == 0) &&
            validator()->validate(after, pos) != QValidator::Invalid)
            return true;
        Msg::info(window(), m_negativeAllowed ? UiTexts::WrongSignedAmount : UiTexts::WrongAmount);
        return false;
    });
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::normalize);
}

QString AmountBox::amountText(qint64 amount)
{
    // The box's own way of writing a negative amount: the minus first, as it is typed.
    QString t = FormatMoney(amount);
    if (t.endsWith(QLatin1String(" -")))
        t = u'-' + t.chopped(2);
    return t;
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
    setText(amountText(amount));
}

void AmountBox::setAmount(const std::optional<qint64> &amount)
{
    if (amount)
        setAmount(*amount);
}

void AmountBox::normalize()
{
    if (isBlank())
        return;
    if (const std::optional<qint64> v = amount()) {
        const QString shown = amountText(*v);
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
