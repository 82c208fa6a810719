// Sending one template to every row of a list, one text at a time: a state machine driven by the
// service's answers and a timer, so the window stays responsive through the pauses. After each text
// sent it waits 900 ms before the next row. A refused text is counted and the batch goes on; a
// failure on the way (no answer, HTTP or SOAP fault, time-out, no account key) ends the batch on
// that row. A stop request ends it before the next row.
#pragma once

#include "common/sqlfilter.h"
#include "sms/smsmessage.h"
#include "sms/smsservice.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class ListModel;
class QSqlError;

class SmsBatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int RowPauseMs = 900;

    struct Recipient
    {
        QString number; // trimmed; empty: the row has no number
        QString text;
        QString family;
        QString name;
    };

    enum class RowResult { Sent, Refused, NoNumber, Failed };

    struct Summary
    {
        int total = 0;
        int sent = 0;
        int refused = 0;
        int noNumber = 0;
        int notTried = 0;
        bool failed = false;  // ended by a failure on the way
        bool stopped = false; // ended by the user
        SmsResult failure;    // what ended it (when failed)
        int lastRow = -1;     // the last row handled
        bool allSent() const { return total > 0 && sent == total; }
    };

    // Where the rows of a list come from and how their numbers and texts are read.
    struct Source
    {
        SmsMessage::FillSet fills = SmsMessage::FillSet::None;
        QString mobileField;   // the chosen mobile
        QString fallbackField; // the other mobile, used when the chosen one is empty (may be empty)
        QString familyField;
        QString nameField;
    };

    // Every row of the list's query in the list's order (not only the rows read for the screen),
    // each with its number and its text built from `tmpl`. False on a database error.
    static bool prepare(const ListModel &list, const Source &source, const QString &tmpl,
                        QList<Recipient> *out, QSqlError *error = nullptr);

    // `client` stays the caller's (a form owns it: closing the form ends its pending call).
    SmsBatch(SmsServiceClient *client, const QString &apiKey, const QString &sender, QList<Recipient> rows,
             QObject *parent = nullptr);

    void start();
    // Ends the batch before the next row (at once during a pause; after the answer of a pending text).
    void stop();
    bool isRunning() const { return m_state != State::Idle && m_state != State::Done; }
    const QList<Recipient> &rows() const { return m_rows; }
    const Summary &summary() const { return m_summary; }

    // The log texts of a batch.
    static QString rowHeading(const Recipient &r);
    static QString rowResultText(RowResult result, const SmsResult &answer);
    // The closing message: success only when every row was sent; else the counts.
    static QString summaryText(const Summary &s);

signals:
    void rowStarted(int row);
    void rowDone(int row, SmsBatch::RowResult result, const SmsResult &answer);
    void finished(const SmsBatch::Summary &summary);

private:
    enum class State { Idle, Waiting, Pausing, Done };
    void next();
    void answered(int row, const SmsResult &r);
    void finish();

    QPointer<SmsServiceClient> m_client;
    QString m_key;
    QString m_sender;
    QList<Recipient> m_rows;
    int m_row = -1;     // the row started last
    int m_handled = 0;  // rows whose outcome is known
    State m_state = State::Idle;
    bool m_stopAsked = false;
    QTimer m_pause;
    Summary m_summary;
};
