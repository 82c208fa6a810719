// The program's date box. A paste or a drop goes in only as a whole date (see wholeDate()); anything
// else is refused at once with the box's message and the box keeps its date.
#include "ui/datebox.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

#include <QAction>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <optional>

namespace {

bool isDateShape(const QString &s)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return shape.match(s).hasMatch();
}

// A date given whole at once (pasted or dropped): eight digits alone as yyyymmdd, or a four-digit
// year, a month and a day with their two separators ("/", "-" or ".": "1405/9/3", "1370-05-12"), in
// any digits, the marks and blanks around it dropped; read by the one date reader and a possible
// date. Nothing for a piece of a date ("1405093", "1405/09", "09/03"), a text with no date in it
// ("--", a blank, marks only) or an impossible one.
std::optional<QString> wholeDate(const QString &text)
{
    QString t = NormalizeDigits(StripInvisibleMarks(text)).trimmed();
    static const QRegularExpression whole(QStringLiteral("^(?:[0-9]{8}|[0-9]{4}([/.-])[0-9]{1,2}\\1[0-9]{1,2})$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    t.replace(u'-', u'/');
    t.replace(u'.', u'/');
    const QString read = DateBoxText(t);
    if (!IsValidJalaliDate(read))
        return std::nullopt;
    return read;
}

} // namespace

DateBox::DateBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_message(UiTexts::WrongDate)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
    setInputMask(QStringLiteral("9999/99/99"));
    setAlignment(Qt::AlignCenter);
    setFixedWidth(100);
    TypedInput::keepAsciiDigits(this);
    // A pasted or dropped date is read whole by the one reader (its marks dropped, its parts
    // padded) and takes the box's place; anything else (a piece of a date, a letter, more than a
    // date, no date at all, an impossible date) is refused at once and the box keeps its date,
    // never filled in by the mask with a date no one gave.
    setPasteCheck(this, [this](QString &text) {
        if (const std::optional<QString> read = wholeDate(text)) {
            selectAll();
            text = *read;
            return true;
        }
        Msg::info(window(), m_message);
        return false;
    });
}

QString DateBox::date() const
{
    return DateBoxText(displayText());
}

bool DateBox::isBlank() const
{
    return date() == QLatin1String("0000/00/00");
}

bool DateBox::isValidDate() const
{
    return IsValidJalaliDate(date());
}

void DateBox::setDate(const QString &date)
{
    setText(date);
}

void DateBox::normalize()
{
    const QString d = date();
    if (d != displayText())
        setText(d);
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Left, a typed "1400/1/5" reads "1400/01/05" on the screen as it is read; an empty box stays
    // empty, and a message box or another window taking the focus is no leaving.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!isReadOnly() && !isBlank() && isDateShape(date()))
        normalize();
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // A click anywhere in an empty box starts the date at its first place, so that the digits
    // typed fill the year first.
    if (event->button() == Qt::LeftButton && isBlank() && !hasSelectedText())
        setCursorPosition(0);
}

FieldCheck DateBox::check() const
{
    if (isValidDate() || (m_blankAllowed && isBlank()))
        return std::nullopt;
    return FieldError{objectName(), m_message};
}

void DateBox::setTodayButton(bool shown)
{
    if (shown == (m_today != nullptr))
        return;
    if (!shown) {
        removeAction(m_today);
        delete m_today;
        m_today = nullptr;
        setFixedWidth(100);
        return;
    }
    m_today = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    m_today->setObjectName(objectName() + QStringLiteral("_Today"));
    m_today->setToolTip(UiTexts::TodayHint);
    connect(m_today, &QAction::triggered, this, [this] {
        if (isReadOnly() || !isEnabled())
            return;
        const QString today = Vars().TodayJalali.isEmpty() ? JalaliToday() : Vars().TodayJalali;
        setDate(today);
        emit editingFinished();
    });
    setFixedWidth(124);
}
