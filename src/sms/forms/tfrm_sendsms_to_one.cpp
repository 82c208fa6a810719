// The single-number form.
#include "sms/forms/tfrm_sendsms_to_one.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "sms/forms/smsaccountbox.h"
#include "sms/forms/smstemplatepanel.h"
#include "sms/smsmessage.h"
#include "sms/smsservice.h"
#include "sms/smstexts.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Builds a dialog that sends the text in the template box to one typed number. The constructor
// wires the two buttons to preview() and send(), and both take the text through message(), so what
// is previewed, confirmed and sent is trimmed the same way. send() runs its checks first, then
// asks for confirmation, then makes one asynchronous call whose answer is handled in a callback
// that updates the log and frees the button again.
const QString kRule = QString(54, u'-');
}

Tfrm_SendSMS_To_One::Tfrm_SendSMS_To_One(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_SendSMS_To_One"));
    setWindowTitle(SmsTexts::CaptionOne);
    setLayoutDirection(Qt::RightToLeft);
    auto *root = new QVBoxLayout(this);

    auto *number = new QHBoxLayout;
    chk_Mobile_1 = new QRadioButton(SmsTexts::OneMobile, this);
    chk_Mobile_1->setObjectName(QStringLiteral("chk_Mobile_1"));
    chk_Mobile_1->setChecked(true);
    txt_Contact_Mobile_1 = TextBox(this, "txt_Contact_Mobile_1", InputKind::Text, 11);
    txt_Contact_Mobile_1->setMaximumWidth(160);
    txt_Contact_Mobile_1->setLayoutDirection(Qt::LeftToRight);
    setInputKind(txt_Contact_Mobile_1, InputKind::Number);
    number->addWidget(chk_Mobile_1);
    number->addWidget(txt_Contact_Mobile_1);
    number->addStretch(1);
    root->addLayout(number);

    m_template = new SmsTemplatePanel(SmsTemplatePanel::Flavour::Sending, this);
    m_template->showKinds({SmsMessage::KindOther});
    root->addWidget(m_template, 1);

    m_box = new SmsAccountBox(this, 2, 80);
    // The log widget is created by the account box but placed by this form, below the box, so the
    // box has to exist before this line.
    Memo1 = m_box->log();
    cmd_Send_SMS_To_One = m_box->addButton("cmd_Send_SMS_To_One", SmsTexts::CmdSend);
    cmd_SMS_PreView = m_box->addButton("cmd_SMS_PreView", SmsTexts::CmdPreview, false);
    root->addWidget(m_box);
    root->addWidget(Memo1);
    resize(520, 620);

    auto *conv = FormBehaviour::attach(this);
    // While the template is being edited the form conventions learn of it through this check, and
    // get the template's own Accept and Cancel as the form's buttons.
    conv->setEditingCheck([this] { return m_template->isEditing(); });
    conv->setAcceptButton(m_template->acceptButton());
    conv->setCancelButton(m_template->cancelButton());

    connect(cmd_Send_SMS_To_One, &QPushButton::clicked, this, &Tfrm_SendSMS_To_One::send);
    connect(cmd_SMS_PreView, &QPushButton::clicked, this, &Tfrm_SendSMS_To_One::preview);
    // Without this choice no kind is set and the form would open without the stored text of its
    // single kind.
    m_template->chooseKind(SmsMessage::KindOther);
}

QString Tfrm_SendSMS_To_One::message() const { return m_template->text().trimmed(); }

// Shows recipient, text and length without checking the account or the number, so it also works
// with an incomplete number. The length is QString::size() of the trimmed text, in UTF-16 units:
// blanks at either end are not counted, and an emoji outside the basic plane counts as 2.
void Tfrm_SendSMS_To_One::preview()
{
    const QString text = message();
    Msg::info(this, SmsTexts::Recipient + txt_Contact_Mobile_1->text().trimmed() + QStringLiteral("\r\r") +
                        SmsTexts::TextHead + QStringLiteral("\r\r") + text + QStringLiteral("\r\r") + kRule +
                        QStringLiteral("\r\r") + SmsTexts::LblLength + QString::number(text.size()));
}

void Tfrm_SendSMS_To_One::send()
{
    // Comes first because the call below uses the box's client and sender without testing them
    // again.
    if (!m_box->usable()) {
        m_box->tellUnusable();
        return;
    }
    const QString number = txt_Contact_Mobile_1->text().trimmed();
    if (number.size() != 11) {
        Msg::warning(this, SmsTexts::BadMobile + QStringLiteral("\r\r") + SmsTexts::BadMobileHint);
        return;
    }
    // Read once before the question, so the text confirmed is exactly the text sent.
    const QString text = message();
    if (Msg::show(this, QMessageBox::Question, QString(),
                  text + QStringLiteral("\r\r") + kRule + QStringLiteral("\r\r") + SmsTexts::Recipient + number,
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // Stays disabled until the answer arrives, which keeps a second click from starting another
    // send. The line appended next is the one the callback replaces with the result, so it must be
    // in the log before the call.
    cmd_Send_SMS_To_One->setEnabled(false);
    Memo1->appendPlainText(SmsTexts::Sending);
    m_box->client()->sendSimple(Vars().SmsApiKey, m_box->sender(), text, {number}, [this](const SmsResult &r) {
        SmsLog::replaceLastLine(Memo1, r.logLine());
        cmd_Send_SMS_To_One->setEnabled(true);
        SmsLog::tellSendOutcome(this, r, SmsTexts::CheckCredit);
    });
}
