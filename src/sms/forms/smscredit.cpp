// Reading the credit; opening the web panel.
#include "sms/forms/smscredit.h"

#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "sms/forms/smsaccountbox.h"
#include "sms/smsservice.h"
#include "sms/smstexts.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

// Asks the SMS service for the remaining credit and shows the answer on the widgets it was given.
// run() starts one request at a time and creates a client if none is set; answered() writes the
// log line and the figure or a warning, then emits done(); finish() gives the button back and
// allows the next run. m_running spans all of it, including the pause of a sending form.
// openWebPanel() stands apart and needs no runner.
SmsCreditRunner::SmsCreditRunner(Flavour flavour, QPushButton *button, QLabel *display, QPlainTextEdit *log,
                                 QWidget *form)
    : QObject(form), m_flavour(flavour), m_button(button), m_display(display), m_log(log), m_form(form)
{
}

void SmsCreditRunner::run()
{
    if (m_running)
        return;
    if (!m_client) {
        QString reason;
        m_client = CreateSmsServiceProxy(this, QString(), &reason);
        if (!m_client) {
            Msg::warning(m_form, SmsTexts::SettingsNotRead + QStringLiteral("\r\r") + reason);
            return;
        }
    }
    m_running = true;
    if (m_button)
        m_button->setEnabled(false);
    if (m_log) {
        m_log->setVisible(true);
        m_log->appendPlainText(SmsTexts::Sending);
    }
    m_client->remainCredit(Vars().SmsApiKey, [this](const SmsResult &r) { answered(r); });
}

void SmsCreditRunner::answered(const SmsResult &r)
{
    const QString status = r.logLine();
    if (m_log) {
        // The "sending" line becomes the service's status line.
        const bool answered = r.ok() || r.outcome == SmsResult::Outcome::Refused;
        // Only the panel puts the lead before the status, and only for a success or a refusal; in
        // the other cases the bare status is logged.
        SmsLog::replaceLastLine(m_log, m_flavour == Flavour::Panel && answered ? SmsTexts::StatusLineLead + status : status);
    }
    if (r.ok()) {
        const QString amount = FormatMoney(r.credit);
        if (m_display) {
            QString t = m_flavour == Flavour::Panel ? SmsTexts::PanelCreditText : SmsTexts::CreditText;
            // replace() changes the copy t, so the shared text keeps its %m for the next answer.
            m_display->setText(t.replace(QStringLiteral("%m"), amount));
        }
    } else if (r.transportFailed()) {
        Msg::warning(m_form, SmsTexts::NoConnection + QStringLiteral("\r\r") + r.message());
    } else {
        // A refusal (or no key): no figure; the display keeps what it showed.
        Msg::warning(m_form, SmsTexts::CreditNotRead + QStringLiteral("\r\r") + r.message());
    }
    // Emitted before finish(): a listener still finds isRunning() true, and a run() called from it
    // returns at once.
    emit done(r);
    if (m_flavour == Flavour::SendingForm)
        QTimer::singleShot(PauseMs, this, &SmsCreditRunner::finish);
    else
        finish();
}

void SmsCreditRunner::finish()
{
    if (m_flavour == Flavour::SendingForm && m_log)
        m_log->setVisible(false);
    if (m_button)
        m_button->setEnabled(true);
    m_running = false;
}

void SmsCreditRunner::openWebPanel(QWidget *parent, bool buyCredit)
{
    QString error;
    const QString address = SmsWebPanelAddress(buyCredit, &error);
    // The error is tested first, because a failed read may also leave the address empty and would
    // then be reported as merely not set.
    if (!error.isEmpty()) {
        Msg::error(parent, error);
        return;
    }
    if (address.isEmpty()) {
        Msg::warning(parent, SmsTexts::NoWebAddress);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}
