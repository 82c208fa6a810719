// The sender line, send buttons and credit of the SMS forms.
#include "sms/forms/smsaccountbox.h"

#include "common/forms/messages.h"
#include "sms/forms/smscredit.h"
#include "sms/smsmessage.h"
#include "sms/smsservice.h"
#include "sms/smstexts.h"
#include "ui/namedwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

// Builds the block in an order the rest relies on: the client is made, and `m_unusable` set on
// failure, before the credit button and later addButton() calls ask usable(). The log goes to
// `form` as parent, so the form can place it outside this block. `columns` is raised to at least 1
// because addButton() divides by it.
SmsAccountBox::SmsAccountBox(QWidget *form, int columns, int logHeight) : QWidget(form), m_columns(qMax(1, columns))
{
    m_log = SmsLog::makeLog(form, logHeight);

    setObjectName(QStringLiteral("pnl_Account"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);

    auto *sender = new QHBoxLayout;
    m_sender = NamedCombo(this, "txt_Sender_List");
    m_sender->setEditable(false);
    m_sender->addItems(SmsMessage::senderLines());
    // With no sender lines the index is -1, which sender() reports as an empty string.
    m_sender->setCurrentIndex(m_sender->count() > 0 ? 0 : -1);
    auto *label = new QLabel(SmsTexts::LblSender, this);
    label->setBuddy(m_sender);
    sender->addWidget(label);
    sender->addWidget(m_sender, 1);
    box->addLayout(sender);

    m_buttons = new QGridLayout;
    box->addLayout(m_buttons);

    auto *credit = new QGridLayout;
    m_creditButton = NamedButton(this, "cmd_Credit", SmsTexts::CmdCredit);
    m_buyButton = NamedButton(this, "cmd_Buy_Credit", SmsTexts::CmdBuyCredit);
    for (QPushButton *b : {m_creditButton, m_buyButton})
        b->setMinimumHeight(30);
    m_creditDisplay = NamedLabel(this, "pnl_Credit", SmsTexts::CreditLead);
    m_creditDisplay->setFrameShape(QFrame::StyledPanel);
    m_creditDisplay->setMinimumHeight(28);
    credit->addWidget(m_creditButton, 0, 0);
    credit->addWidget(m_buyButton, 0, 1);
    credit->addWidget(m_creditDisplay, 1, 0, 1, 2);
    box->addLayout(credit);

    QString reason;
    m_client = CreateSmsServiceProxy(form, QString(), &reason);
    // The appended breaks keep `m_unusable` non-empty even when `reason` is empty, and usable()
    // tests nothing but that.
    if (!m_client)
        m_unusable = SmsTexts::SettingsNotRead + QStringLiteral("\r\r") + reason;
    m_credit = new SmsCreditRunner(SmsCreditRunner::Flavour::SendingForm, m_creditButton, m_creditDisplay, m_log, form);
    m_credit->setClient(m_client);
    m_creditButton->setEnabled(usable());
    connect(m_creditButton, &QPushButton::clicked, m_credit, &SmsCreditRunner::run);
    connect(m_buyButton, &QPushButton::clicked, this, [form] { SmsCreditRunner::openWebPanel(form, false); });
}

QPushButton *SmsAccountBox::addButton(const char *objectName, const QString &text, bool sends)
{
    QPushButton *b = NamedButton(this, objectName, text);
    b->setMinimumHeight(30);
    if (sends)
        b->setEnabled(usable());
    // Fills row by row: with 2 columns the third button has `m_added` 2 and lands in row 1, column
    // 0.
    m_buttons->addWidget(b, m_added / m_columns, m_added % m_columns);
    ++m_added;
    return b;
}

void SmsAccountBox::tellUnusable() const
{
    if (!usable())
        Msg::warning(window(), m_unusable);
}

void SmsAccountBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (usable() || m_told)
        return;
    // Set before the timer is queued, so hiding and showing the form again doesn't repeat the
    // warning. The timer is bound to this block and is dropped if the block is destroyed first.
    m_told = true;
    // Once the form stands on the screen.
    QTimer::singleShot(0, this, [this] { tellUnusable(); });
}

QString SmsAccountBox::sender() const
{
    return m_sender->currentIndex() < 0 ? QString() : m_sender->currentText();
}

void SmsAccountBox::setSenderLocked(bool locked)
{
    m_sender->setEnabled(!locked);
}

namespace SmsLog {

QPlainTextEdit *makeLog(QWidget *parent, int maxHeight)
{
    auto *log = new QPlainTextEdit(parent);
    log->setObjectName(QStringLiteral("Memo1"));
    log->setReadOnly(true);
    log->setMaximumHeight(maxHeight);
    // A status line such as "200 done" would otherwise stand on the left, apart from the Persian ones.
    QTextOption option = log->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    // Without AlignAbsolute, Qt mirrors AlignRight in right-to-left text and the lines would end
    // up on the left.
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    log->document()->setDefaultTextOption(option);
    return log;
}

void replaceLastLine(QPlainTextEdit *log, const QString &line)
{
    // textCursor() returns a copy, so the edit changes the document without moving the user's own
    // cursor; read-only mode blocks typing, not this. The last block is selected back from its
    // end: "a", "b" with `line` "c" becomes "a", "c". An empty log simply receives the line.
    QTextCursor c = log->textCursor();
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.insertText(line);
}

void tellSendOutcome(QWidget *form, const SmsResult &result, const QString &failureText)
{
    // Refused is split off because `failureText` describes a failure on the way, not an answer
    // from the service.
    if (result.ok())
        Msg::info(form, SmsTexts::Sent);
    else if (result.outcome == SmsResult::Outcome::Refused)
        Msg::warning(form, SmsTexts::NotSent + QStringLiteral("\r\r") + result.message());
    else
        Msg::warning(form, failureText + QStringLiteral("\r\r") + result.message());
}

} // namespace SmsLog
