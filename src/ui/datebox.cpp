// The program's date box.
#include "ui/datebox.h"

#include "common/globals.h"
#include "common/jalali.h"
#include "ui/typedinput.h"
#include "ui/uitexts.h"

#include <QAction>
#include <QStyle>

DateBox::DateBox(QWidget *parent, const char *objectName)
    : QLineEdit(parent), m_message(UiTexts::WrongDate)
{
    if (objectName)
        setObjectName(QLatin1String(objectName));
    setInputMask(QStringLiteral("9999/99/99"));
    setAlignment(Qt::AlignCenter);
    setFixedWidth(100);
    TypedInput::keepAsciiDigits(this);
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
