// The single-number form.
#include "sms/forms/tfrm_sendsms_to_one.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "sms/forms/smscredit.h"
#include "sms/forms/smstemplatepanel.h"
#include "sms/smsmessage.h"
#include "sms/smsservice.h"
#include "sms/smstexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
const QString kRule = QString(54, u'-');
}

Tfrm_SendSMS_To_One::Tfrm_SendSMS_To_One(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_SendSMS_To_One"));
    setWindowTitle(SmsText::CaptionOne);
    setLayoutDirection(Qt::RightToLeft);
    auto *root = new QVBoxLayout(this);

    auto *number = new QHBoxLayout;
    chk_Mobile_1 = new QRadioButton(SmsText::OneMobile, this);
    chk_Mobile_1->setObjectName(QStringLiteral("chk_Mobile_1"));
    chk_Mobile_1->setChecked(true);
    txt_Contact_Mobile_1 = new QLineEdit(this);
    txt_Contact_Mobile_1->setObjectName(QStringLiteral("txt_Contact_Mobile_1"));
    txt_Contact_Mobile_1->setMaxLength(11);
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

    auto *sender = new QHBoxLayout;
    txt_Sender_List = new QComboBox(this);
    txt_Sender_List->setObjectName(QStringLiteral("txt_Sender_List"));
    txt_Sender_List->addItems(SmsMessage::senderLines());
    txt_Sender_List->setCurrentIndex(txt_Sender_List->count() > 0 ? 0 : -1);
    sender->addWidget(new QLabel(SmsText::LblSender, this));
    sender->addWidget(txt_Sender_List, 1);
    root->addLayout(sender);

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(30);
        return b;
    };
    cmd_Send_SMS_To_One = button("cmd_Send_SMS_To_One", SmsText::CmdSend);
    cmd_SMS_PreView = button("cmd_SMS_PreView", SmsText::CmdPreview);
    cmd_Credit = button("cmd_Credit", SmsText::CmdCredit);
    cmd_Buy_Credit = button("cmd_Buy_Credit", SmsText::CmdBuyCredit);
    pnl_Credit = new QLabel(SmsText::CreditLead, this);
    pnl_Credit->setObjectName(QStringLiteral("pnl_Credit"));
    pnl_Credit->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QGridLayout;
    buttons->addWidget(cmd_Send_SMS_To_One, 0, 0);
    buttons->addWidget(cmd_SMS_PreView, 0, 1);
    buttons->addWidget(cmd_Credit, 1, 0);
    buttons->addWidget(cmd_Buy_Credit, 1, 1);
    buttons->addWidget(pnl_Credit, 2, 0, 1, 2);
    root->addLayout(buttons);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(80);
    root->addWidget(Memo1);
    resize(520, 620);

    auto *conv = FormBehaviour::attach(this);
    conv->setEditingCheck([this] { return m_template->isEditing(); });
    conv->setAcceptButton(m_template->acceptButton());
    conv->setCancelButton(m_template->cancelButton());

    m_client = CreateSmsServiceProxy(this);
    m_credit = new SmsCreditRunner(SmsCreditRunner::Flavour::SendingForm, cmd_Credit, pnl_Credit, Memo1, this);
    m_credit->setClient(m_client);
    connect(cmd_Send_SMS_To_One, &QPushButton::clicked, this, &Tfrm_SendSMS_To_One::send);
    connect(cmd_SMS_PreView, &QPushButton::clicked, this, &Tfrm_SendSMS_To_One::preview);
    connect(cmd_Credit, &QPushButton::clicked, this, [this] { m_credit->run(); });
    connect(cmd_Buy_Credit, &QPushButton::clicked, this, [this] { SmsCreditRunner::openWebPanel(this, false); });
    m_template->chooseKind(SmsMessage::KindOther);
}

QString Tfrm_SendSMS_To_One::message() const { return m_template->text().trimmed(); }

void Tfrm_SendSMS_To_One::preview()
{
    const QString text = message();
    Msg::info(this, SmsText::Recipient + txt_Contact_Mobile_1->text().trimmed() + QStringLiteral("\r\r") +
                        SmsText::TextHead + QStringLiteral("\r\r") + text + QStringLiteral("\r\r") + kRule +
                        QStringLiteral("\r\r") + SmsText::LblLength + QString::number(text.size()));
}

void Tfrm_SendSMS_To_One::send()
{
    const QString number = txt_Contact_Mobile_1->text().trimmed();
    if (number.size() != 11) {
        Msg::warning(this, SmsText::BadMobile + QStringLiteral("\r\r") + SmsText::BadMobileHint);
        return;
    }
    const QString text = message();
    if (Msg::show(this, QMessageBox::Question, QString(),
                  text + QStringLiteral("\r\r") + kRule + QStringLiteral("\r\r") + SmsText::Recipient + number,
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    cmd_Send_SMS_To_One->setEnabled(false);
    Memo1->appendPlainText(SmsText::Sending);
    m_client->sendSimple(Vars().SmsApiKey, txt_Sender_List->currentText(), text, {number}, [this](const SmsResult &r) {
        QTextCursor c = Memo1->textCursor();
        c.movePosition(QTextCursor::End);
        c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.insertText(QString::number(r.status) + u' ' + r.statusMessage);
        cmd_Send_SMS_To_One->setEnabled(true);
        if (r.ok())
            Msg::info(this, SmsText::Sent);
        else if (r.outcome == SmsResult::Outcome::Refused)
            Msg::warning(this, SmsText::NotSent + QStringLiteral("\r\r") + r.message());
        else
            Msg::warning(this, SmsText::CheckCredit + QStringLiteral("\r\r") + r.message());
    });
}
