// The client of the SMS web service: sending one text and reading the remaining credit of the
// office's account. Calls go through the program's network client (asynchronous, with a time limit);
// each answers once, through its callback, with a result that tells an accepted request from a
// refusal of the service and from a failure on the way. The account key is never part of a message
// or of a log text.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class HttpClient;

struct SmsResult
{
    enum class Outcome {
        Accepted,      // the service took the request
        Refused,       // the service answered with a status other than "accepted"
        NotConfigured, // no account key: nothing was sent
        NoConnection,
        Timeout,
        HttpError,
        Fault,         // the service answered with a SOAP fault
        Malformed,     // the answer could not be read
    };
    Outcome outcome = Outcome::NotConfigured;
    int status = 0;
    QString statusMessage;
    QList<qint64> messageIds;
    qint64 credit = 0;
    QString detail; // what exactly went wrong, for the log

    bool ok() const { return outcome == Outcome::Accepted; }
    // A failure on the way to the service (the service's own answer was not read).
    bool transportFailed() const;
    // A Persian sentence for the user.
    QString message() const;
    // The line of a form's log: "status message" as the service answered, or the reason when no
    // answer was read (no key, no connection, a fault), where a bare "0" would say nothing.
    QString logLine() const;
};

class SmsServiceClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    using Callback = std::function<void(const SmsResult &)>;

    // `endpoint`: the service address ("http://host/soap/v1.asmx").
    explicit SmsServiceClient(const QString &endpoint, QObject *owner = nullptr);
    // The time limit of the clients created from now on (tests shorten it).
    static void setStandardTimeout(int ms);
    ~SmsServiceClient() override;

    QString endpoint() const { return m_endpoint; }
    QString serviceNamespace() const { return m_ns; }
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // One text to the recipients; send time "now", message mode 1.
    void sendSimple(const QString &apiKey, const QString &sender, const QString &message,
                    const QStringList &recipients, Callback done);
    // The remaining credit in rials.
    void remainCredit(const QString &apiKey, Callback done);
    // Ends every pending call; their callbacks are not called.
    void cancelAll();
    int pendingCount() const;

private:
    void call(const QString &operation, const QByteArray &envelope, const QString &apiKey, Callback done);

    QString m_endpoint;
    QString m_ns;
    int m_timeoutMs;
    HttpClient *m_http;
};

// The service address of the installation: the setting, or the provider's own address when the
// setting is empty. Nothing, with the message to show in `error`, when the settings cannot be read.
std::optional<QString> ConfiguredSmsEndpoint(QString *error = nullptr);
// The provider's web panel on the site of the configured service: its start page, or its credit
// purchase page. Empty when no service address is set, or (with `error`) when the settings cannot
// be read.
QString SmsWebPanelAddress(bool buyCredit = false, QString *error = nullptr);

// The client every caller uses, owned by `owner` (a window: its pending calls end with it). An empty
// address takes the installation's; null, with `error`, when that cannot be read.
SmsServiceClient *CreateSmsServiceProxy(QObject *owner, const QString &address = QString(), QString *error = nullptr);
