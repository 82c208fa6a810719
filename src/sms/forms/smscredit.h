// The account credit and the web panel of the SMS forms: asks the service for the remaining credit
// and shows it, logging the service's status line; a refusal shows no figure and says why. The
// sending forms pause 2000 ms afterwards (without blocking) and hide their log again; the SMS panel
// neither pauses nor hides.
#pragma once

#include "sms/smsservice.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class SmsCreditRunner : public QObject
{
    Q_OBJECT
public:
    enum class Flavour { SendingForm, Panel };
    static constexpr int PauseMs = 2000;

    SmsCreditRunner(Flavour flavour, QPushButton *button, QLabel *display, QPlainTextEdit *log, QWidget *form);
    // The client the runner asks (the form's); created on demand when none is set.
    void setClient(SmsServiceClient *client) { m_client = client; }
    void run();
    bool isRunning() const { return m_running; }

    // Opens the web panel's start page or its credit purchase page in the browser; a message when
    // no address is set.
    static void openWebPanel(QWidget *parent, bool buyCredit);

signals:
    void done(const SmsResult &result);

private:
    void answered(const SmsResult &r);
    void finish();

    Flavour m_flavour;
    QPointer<QPushButton> m_button;
    QPointer<QLabel> m_display;
    QPointer<QPlainTextEdit> m_log;
    QWidget *m_form;
    QPointer<SmsServiceClient> m_client;
    bool m_running = false;
};
