// The marketer code box: leaving it, the question for a code that is not a number, and the picker.
#include "basedata/forms/visitorcodebox.h"

#include "basedata/instxt.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "ui/namedwidgets.h"
#include "ui/partypicker.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Watches the code box for a loss of focus and turns it into leave, which tidies the text, reads
// it as a number and then looks it up or asks about it. pick opens the picker and sends its answer
// through leave as well. The form plugs in its callbacks and focus targets after construction.
// Questions and lookups move the focus themselves, so m_busy is held during them to keep leave
// from starting again.
VisitorCodeBox::VisitorCodeBox(QWidget *panel, const Style &style) : QObject(panel), m_style(style)
{
    setObjectName(QStringLiteral("VisitorCodeBox"));
    txt_VisitorCode = TextBox(panel, "txt_VisitorCode", InputKind::Number);
    txt_VisitorCode->setText(style.initialText);
    txt_VisitorCode->setMaximumWidth(110);

    if (style.iconButton) {
        cmd_Visitor_Select = PickerButton(panel, "cmd_Visitor_Select", InsTexts::VisitorPickHint);
    } else {
        cmd_Visitor_Select = NamedButton(panel, "cmd_Visitor_Select", QStringLiteral("..."));
        cmd_Visitor_Select->setToolTip(InsTexts::VisitorPickHint);
        cmd_Visitor_Select->setFixedWidth(36);
    }

    txt_VisitorCode->installEventFilter(this);
    connect(cmd_Visitor_Select, &QPushButton::clicked, this, [this] { pick(); });
}

bool VisitorCodeBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txt_VisitorCode && event->type() == QEvent::FocusOut && !m_busy) {
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // A message box or another window taking the focus is no leaving of the box.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && (!m_leaveCheck || m_leaveCheck()))
            leave();
    }
    // The event is passed on in every case, so the line edit still does its own focus handling.
    return QObject::eventFilter(watched, event);
}

void VisitorCodeBox::focus(QWidget *w)
{
    if (!w)
        return;
    if (m_style.focusLater)
        QTimer::singleShot(0, w, [w] { w->setFocus(); });
    else
        w->setFocus();
}

// The earlier busy state is put back at the end, not simply false, so a caller that was already
// busy stays busy. With moveFocus false the answer has no effect.
void VisitorCodeBox::ask(bool moveFocus)
{
    const bool wasBusy = std::exchange(m_busy, true);
    const auto answer = Msg::show(txt_VisitorCode->window(), m_style.questionIcon, QString(),
                                  InsTexts::VisitorCodeNotNumber, QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Ok);
    // The focus moved by the answer is no leaving of the box either.
    if (moveFocus) {
        if (answer == QMessageBox::Cancel) {
            focus(cmd_Visitor_Select);
        } else {
            focus(txt_VisitorCode);
            txt_VisitorCode->selectAll();
        }
    }
    m_busy = wasBusy;
}

void VisitorCodeBox::leave(bool moveFocus)
{
    if (m_busy)
        return;
    m_found = false;
    // The tidied text is written back first, so the box shows exactly what is parsed.
    txt_VisitorCode->setText(VisitorCodeBoxText(txt_VisitorCode->text()));
    const std::optional<int> code = ParseVisitorCode(txt_VisitorCode->text());
    if (!code) {
        ask(moveFocus);
        return;
    }
    const bool wasBusy = std::exchange(m_busy, true);
    // The form's own lookup ends the work here: m_found stays false, m_show is not called and
    // moveFocus has no effect.
    if (m_lookup) {
        m_lookup(*code);
        m_busy = wasBusy;
        return;
    }
    const std::optional<VisitorRef> v = FindVisitorByCode(*code);
    m_found = v.has_value();
    m_idVs = v ? v->idVs : -1;
    m_code = v ? v->code : -1;
    if (m_show)
        m_show(v);
    m_busy = wasBusy;
    // Without a widget in m_afterFound, focus does nothing and the focus stays where it is.
    if (moveFocus)
        focus(m_found ? m_afterFound : cmd_Visitor_Select);
}

std::optional<int> VisitorCodeBox::pick()
{
    txt_VisitorCode->setText(VisitorCodeBoxText(txt_VisitorCode->text()));
    const std::optional<int> typed = ParseVisitorCode(txt_VisitorCode->text());
    if (!typed && !m_style.pickWithoutNumber) {
        ask(true);
        return std::nullopt;
    }
    // -1 stands for no typed number and gets here only when the style has pickWithoutNumber.
    const int chosen = PartyPicker::pickVisitorCode(txt_VisitorCode->window(), typed.value_or(-1));
    txt_VisitorCode->setText(QString::number(chosen));
    if (!m_afterPick) {
        leave(true);
    } else if (chosen != 0) {
        // The focus passes through the box: the code handed back is looked up as if the user had
        // left it.
        leave(false);
        m_afterPick->setFocus();
    } else {
        txt_VisitorCode->setFocus();
    }
    return chosen;
}

// Sets the state only; the box's text and the shown name are left to the caller.
void VisitorCodeBox::takeOver(int idVs, int code)
{
    m_found = true;
    m_idVs = idVs;
    m_code = code;
}

void VisitorCodeBox::forget()
{
    m_found = false;
    m_idVs = -1;
    m_code = -1;
}
