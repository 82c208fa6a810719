// The marketer code box: leaving it, the question for a code that is not a number, and the picker.
#include "basedata/forms/visitorcodebox.h"

#include "basedata/instxt.h"
#include "basedata/visrate.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Set on the box while the picker's own question moves the focus, which is not leaving the box.
const char *const QuietProperty = "visitorCodeQuiet";

class LeaveWatcher : public QObject
{
public:
    LeaveWatcher(QLineEdit *box, std::function<void()> left) : QObject(box), m_left(std::move(left)) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && !m_running && !watched->property(QuietProperty).toBool()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A message box or another window taking the focus is not leaving the box.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                m_running = true;
                m_left();
                m_running = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
    bool m_running = false;
};

} // namespace

namespace VisitorCodeBox {

QLineEdit *makeCodeBox(QWidget *parent)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(QStringLiteral("txt_VisitorCode"));
    box->setMaximumWidth(110);
    setInputKind(box, InputKind::Number);
    return box;
}

QPushButton *makePickButton(QWidget *parent)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QStringLiteral("cmd_Visitor_Select"));
    b->setToolTip(InsTxt::VisitorPickHint);
    b->setAutoDefault(false);
    b->setFixedWidth(36);
    return b;
}

void onLeave(QLineEdit *box, std::function<void()> left)
{
    box->installEventFilter(new LeaveWatcher(box, std::move(left)));
}

std::optional<int> readCode(QLineEdit *box)
{
    box->setText(VisitorCodeBoxText(box->text()));
    return ParseVisitorCode(box->text());
}

void askForNumber(QWidget *parent, QLineEdit *box, QWidget *pickButton)
{
    const auto answer = Msg::show(parent, QMessageBox::Warning, QString(), InsTxt::VisitorCodeNotNumber,
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Cancel && pickButton) {
        pickButton->setFocus();
    } else {
        box->setFocus();
        box->selectAll();
    }
}

std::optional<int> pick(QWidget *parent, QLineEdit *box, QWidget *pickButton)
{
    const std::optional<int> code = readCode(box);
    if (!code) {
        box->setProperty(QuietProperty, true);
        askForNumber(parent, box, pickButton);
        box->setProperty(QuietProperty, false);
        return std::nullopt;
    }
    Vars().SelectedVisitorCode = *code;
    if (!FormHost::openModal(QStringLiteral("Tfrm_visitors_QuickView"), parent))
        return std::nullopt;
    box->setText(QString::number(Vars().SelectedVisitorCode));
    return Vars().SelectedVisitorCode;
}

} // namespace VisitorCodeBox
