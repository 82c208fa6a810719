// The sending block of the SMS forms that send from a template: the sender-line box, the form's own
// send buttons, the credit button with its display and the button that opens the credit purchase
// page; and the form's log box `Memo1`, which the form places where it likes. The block owns the
// form's service client (closing the form drops a pending call) and the credit query, which pauses
// 2000 ms without blocking and hides the log box again.
//
//     m_box = new SmsAccountBox(this, 2, 80);
//     cmd_Send_SMS_To_One = m_box->addButton("cmd_Send_SMS_To_One", SmsTexts::CmdSend);
//     layout->addWidget(m_box);
//     layout->addWidget(m_box->log());
//     m_box->client()->sendSimple(Vars().SmsApiKey, m_box->sender(), text, {number}, ...);
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SmsCreditRunner;
struct SmsResult;
class SmsServiceClient;

class SmsAccountBox : public QWidget
{
    Q_OBJECT
public:
    // `columns`: send buttons per row; `logHeight`: the log box's greatest height.
    SmsAccountBox(QWidget *form, int columns, int logHeight);

    // A button of the form, placed after the ones added before it (above the credit row). A button
    // that needs the service (`sends`) stays disabled while the service cannot be used.
    QPushButton *addButton(const char *objectName, const QString &text, bool sends = true);

    // The service's client; null when the SMS settings could not be read as the form opened. Then
    // sending and the credit are off and the form says why as it shows (and again on tell()).
    SmsServiceClient *client() const { return m_client; }
    bool usable() const { return m_unusable.isEmpty(); }
    void tellUnusable() const;
    SmsCreditRunner *credit() const { return m_credit; }
    QComboBox *senderBox() const { return m_sender; }
    // The form's log box (a child of the form, not of the block).
    QPlainTextEdit *log() const { return m_log; }
    // The chosen sender line (empty when there is none to choose).
    QString sender() const;

    // The locks of a running batch: the sender line stays as it was started with.
    void setSenderLocked(bool locked);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_unusable; // why the service cannot be used; empty when it can
    bool m_told = false;
    QComboBox *m_sender = nullptr;
    QGridLayout *m_buttons = nullptr;
    int m_columns = 3;
    int m_added = 0;
    QPushButton *m_creditButton = nullptr, *m_buyButton = nullptr;
    QLabel *m_creditDisplay = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QPointer<SmsServiceClient> m_client;
    SmsCreditRunner *m_credit = nullptr;
};

namespace SmsLog {
// A log box of an SMS form (`Memo1`): read-only, its lines right to left and right-aligned whatever
// language the service answers in.
QPlainTextEdit *makeLog(QWidget *parent, int maxHeight);
// The last line of the log (the "sending" line of a call) becomes `line`.
void replaceLastLine(QPlainTextEdit *log, const QString &line);
// Tells the outcome of a single send: success, the service's refusal with its reason, or
// `failureText` (a failure on the way) with the reason.
void tellSendOutcome(QWidget *form, const SmsResult &result, const QString &failureText);
} // namespace SmsLog
