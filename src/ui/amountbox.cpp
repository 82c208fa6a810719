// The program's amount box. A paste or a drop with no amount in it (blanks, direction marks only) is
// refused like one it cannot read: the box keeps its amount.
#include "ui/amountbox.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

#include <QFocusEvent>
#include <QValidator>

namespace {

constexpr int MostDigits = 18; // what the amount reader takes

bool isSeparator(QChar c) { return c == u',' || c == QChar(0x066C); }

// The digits (and the minus before them) that a text holds once the separators and invisible
// marks are dropped, or nothing when anything else is in it: a letter, a point, a blank inside, a
// minus after a digit or where negatives are refused. `significantBefore` counts the digits and the
// minus before `cursor`, so that the caret can stand between the same digits afterwards.
std::optional<QString> amountFigures(const QString &text, bool negatives, int cursor = 0,
                                     int *significantBefore = nullptr)
{
    QString out;
    out.reserve(text.size());
    int before = 0;
    // The program's one digit rule, character for character.
    const QString mapped = NormalizeDigits(text);
    for (qsizetype i = 0; i < mapped.size(); ++i) {
        const QChar c = mapped.at(i);
        if (isSeparator(c) || IsInvisibleMark(c))
            continue;
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (c == u'-' && out.isEmpty() && negatives)
            out += c;
        else
            return std::nullopt;
        if (i < cursor)
            ++before;
    }
    if (significantBefore)
        *significantBefore = before;
    return out;
}

// The figures written as the box shows them: "," between thousands, the minus first.
QString grouped(const QString &figures)
{
    const bool minus = figures.startsWith(u'-');
    const QString digits = minus ? figures.mid(1) : figures;
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3 + 1);
    if (minus)
        out += u'-';
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

// The position after the `count`-th digit or minus of a grouped text.
int positionAfter(const QString &text, int count)
{
    if (count <= 0)
        return 0;
    int seen = 0;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) != u',' && ++seen == count)
            return i + 1;
    return int(text.size());
}

// Keeps the box's text what the amount reader reads: separators and marks typed anywhere are
// dropped, the thousands are grouped again as the user types, a key that is no part of an amount
// does nothing.
class AmountValidator : public QValidator
{
public:
    explicit AmountValidator(AmountBox *box) : QValidator(box), m_box(box) {}

    State validate(QString &input, int &pos) const override
    {
        int before = 0;
        const std::optional<QString> figures = amountFigures(input, m_box->negativeAllowed(), pos, &before);
        if (!figures || !m_box->holds(*figures))
            return Invalid;
        input = grouped(*figures);
        pos = positionAfter(input, before);
        if (*figures == QLatin1String("-"))
            return Intermediate;
        return Acceptable; // an empty box too: what it reads as is the form's choice (see check())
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
    setMaxLength(MostDigits + 1);
    setMinimumWidth(110);
    TypedInput::keepAsciiDigits(this);
    setValidator(new AmountValidator(this));
    // A pasted or dropped text goes in only when the box can read it whole, with what the box
    // already holds around it; otherwise nothing of it goes in and the common message says why.
    setPasteCheck(this, [this](QString &text) {
        text = StripInvisibleMarks(text).trimmed();
        // A paste with no amount in it (blanks, direction marks) would only take the place of
        // what is selected: refused, the box keeps its amount.
        if (text.isEmpty()) {
            Msg::info(window(), m_negativeAllowed ? UiTexts::WrongSignedAmount : UiTexts::WrongAmount);
            return false;
        }
        // An amount as the program writes a negative one elsewhere ("1,234 -"), pasted in place of
        // the whole text.
        const bool whole = text.size() > 0 && (this->text().isEmpty() || selectedText() == this->text());
        if (const std::optional<qint64> v = ParseAmount(text); whole && v && *v < 0 && m_negativeAllowed)
            text = amountText(*v);
        QString after = this->text();
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        after.replace(at, hasSelectedText() ? int(selectedText().size()) : 0, text);
        const std::optional<QString> figures = amountFigures(after, m_negativeAllowed);
        const std::optional<QString> pasted = amountFigures(text, m_negativeAllowed && at == 0);
        if (figures && pasted && holds(*figures) && *figures != QLatin1String("-")) {
            // Only the figures go in: the box groups them again, and no separator of the paste
            // takes room that a digit needs.
            text = *pasted;
            return true;
        }
        Msg::info(window(), m_negativeAllowed ? UiTexts::WrongSignedAmount : UiTexts::WrongAmount);
        return false;
    });
    connect(this, &QLineEdit::editingFinished, this, &AmountBox::normalize);
}

void AmountBox::setMaxLength(int figures)
{
    m_mostFigures = qBound(1, figures, MostDigits + 1);
    // Room for the separators the box writes between the thousands.
    QLineEdit::setMaxLength(m_mostFigures + m_mostFigures / 3 + 1);
}

bool AmountBox::holds(const QString &figures) const
{
    const qsizetype digits = figures.size() - (figures.startsWith(u'-') ? 1 : 0);
    return figures.size() <= m_mostFigures && digits <= MostDigits;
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

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Left with a text the box cannot finish (a lone minus), editingFinished does not come; a
    // readable text is written in the money format all the same.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        normalize();
}

FieldCheck AmountBox::check() const
{
    if (amount())
        return std::nullopt;
    return FieldError{objectName(), m_message};
}
