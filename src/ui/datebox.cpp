// The program's date box.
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

namespace {

bool isDateShape(const QString &s)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    return shape.match(s).hasMatch();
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
    // A pasted or dropped date is read by the one reader (its marks dropped, its parts padded) and
    // takes the box's place; a text that holds more than a date is refused, never cut by the mask.
    setPasteCheck(this, [this](QString &text) {
        text = StripInvisibleMarks(text).trimmed();
        const QString read = DateBoxText(text);
        if (isDateShape(read)) {
            selectAll();
            text = read;
            return true;
        }
        // A letter, or more than a date holds, is no date: refused at once, the box as it was (the
        // mask would drop the letter and show a date no one wrote).
        int digits = 0;
        bool letter = false;
        for (QChar c : text) {
            digits += c.isDigit() ? 1 : 0;
            letter = letter || c.isLetter();
        }
        if (letter || digits > 8 || text.count(u'/') > 2) {
            Msg::info(window(), m_message);
            return false;
        }
        return true; // a piece of a date, at the caret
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
