// The SMS service client over the network client.
#include "sms/smsservice.h"

#include "sms/smssoap.h"
#include "common/database.h"
#include "common/installationsettings.h"
#include "platform/output/httpclient.h"

#include <QUrl>

namespace {

// Removes the account key from a text that may echo the request.
QString redact(QString text, const QString &apiKey)
{
    // The size check also keeps an empty key away from replace, where an empty pattern matches at
    // every position and would scatter asterisks through the text.
    const QString key = apiKey.trimmed();
    if (key.size() >= 4)
        text.replace(key, QStringLiteral("***"));
    return text;
}

// Turns a failed HTTP exchange into a result. It leaves status at 0, since no status of the
// service was read, and copies the network client's detail for the log in every case.
SmsResult fromHttp(const HttpResult &http)
{
    SmsResult r;
    switch (http.error) {
    case HttpResult::Error::NoConnection:
        r.outcome = SmsResult::Outcome::NoConnection;
        break;
    case HttpResult::Error::Timeout:
        r.outcome = SmsResult::Outcome::Timeout;
        break;
    case HttpResult::Error::HttpStatus:
        r.outcome = SmsResult::Outcome::HttpError;
        break;
    case HttpResult::Error::Fault:
        r.outcome = SmsResult::Outcome::Fault;
        // The fault code stands in when the fault has no text, to give message() something to show
        // after its colon.
        r.statusMessage = http.faultString.isEmpty() ? http.faultCode : http.faultString;
        break;
    // call() drops a cancelled exchange before it gets here, and None is not expected for a failed
    // one. Both are listed to keep the switch complete without a default.
    case HttpResult::Error::Malformed:
    case HttpResult::Error::Cancelled:
    case HttpResult::Error::None:
        r.outcome = SmsResult::Outcome::Malformed;
        break;
    }
    r.detail = http.detail;
    return r;
}

} // namespace

bool SmsResult::transportFailed() const
{
    // Fault and Malformed count as failures too: in both cases no status was read. NotConfigured
    // does not, because nothing was sent.
    return outcome != Outcome::Accepted && outcome != Outcome::Refused && outcome != Outcome::NotConfigured;
}

QString SmsResult::logLine() const
{
    // Only these two outcomes carry a status from the service. With status 200 and the text "ok"
    // the line is "200 ok"; a timeout gives the sentence of message() instead.
    if (outcome == Outcome::Accepted || outcome == Outcome::Refused)
        return QString::number(status) + u' ' + statusMessage;
    return message();
}

QString SmsResult::message() const
{
    switch (outcome) {
    case Outcome::Accepted:
        return QStringLiteral("درخواست توسط سرویس پیامک پذیرفته شد.");
    case Outcome::Refused:
        // The number goes in first and the service's text last, so a percent marker inside that
        // text is not taken for one still to be filled.
        return QStringLiteral("سرویس پیامک درخواست را نپذیرفت (کد %1): %2").arg(status).arg(statusMessage);
    case Outcome::NotConfigured:
        return QStringLiteral("کلید حساب پیامک در تنظیمات نرم افزار وارد نشده است.");
    case Outcome::NoConnection:
        return QStringLiteral("ارتباط با سرویس پیامک برقرار نشد. اتصال به اینترنت و نشانی سرویس را بررسی کنید.");
    case Outcome::Timeout:
        return QStringLiteral("سرویس پیامک در زمان مقرر پاسخ نداد.");
    case Outcome::HttpError:
        return QStringLiteral("سرویس پیامک درخواست را نپذیرفت (خطای سرور).");
    case Outcome::Fault:
        return QStringLiteral("سرویس پیامک درخواست را رد کرد: %1").arg(statusMessage);
    case Outcome::Malformed:
        return QStringLiteral("پاسخ سرویس پیامک قابل خواندن نیست.");
    }
    // Reached only by a value outside the enum; each listed outcome returns above.
    return QString();
}

namespace {
int g_standardTimeoutMs = SmsServiceClient::DefaultTimeoutMs;
}

// Zero or a negative limit restores the default of 30000 ms. Clients copy the value when they are
// constructed, so existing ones keep theirs.
void SmsServiceClient::setStandardTimeout(int ms) { g_standardTimeoutMs = ms > 0 ? ms : DefaultTimeoutMs; }

// The initialisers run in the order the members are declared: m_endpoint must stay ahead of m_ns,
// which is derived from the trimmed address. The network client is a child of this object and is
// deleted with it.
SmsServiceClient::SmsServiceClient(const QString &endpoint, QObject *owner)
    : QObject(owner), m_endpoint(endpoint.trimmed()), m_ns(SmsSoap::namespaceFor(m_endpoint)),
      m_timeoutMs(g_standardTimeoutMs), m_http(new HttpClient(this))
{
}

SmsServiceClient::~SmsServiceClient() = default;

void SmsServiceClient::sendSimple(const QString &apiKey, const QString &sender, const QString &message,
                                  const QStringList &recipients, Callback done)
{
    // The operation name must equal the one sendSimpleRequest writes into the envelope. It also
    // forms the SOAPAction and tells parseReply which response and result elements to look for.
    // The 0 is the send time, the 1 the message mode.
    call(QStringLiteral("SendSimpleByApikey"),
         SmsSoap::sendSimpleRequest(m_ns, apiKey, sender, message, recipients, 0, 1), apiKey, std::move(done));
}

void SmsServiceClient::remainCredit(const QString &apiKey, Callback done)
{
    call(QStringLiteral("RemainCreditByApiKey"), SmsSoap::remainCreditRequest(m_ns, apiKey.trimmed()), apiKey,
         std::move(done));
}

void SmsServiceClient::cancelAll() { m_http->cancelAll(); }

int SmsServiceClient::pendingCount() const { return m_http->pendingCount(); }

// Common path of both operations: check the key, post the envelope, turn the reply into an
// SmsResult, remove the key from its texts, then call back.
void SmsServiceClient::call(const QString &operation, const QByteArray &envelope, const QString &apiKey,
                            Callback done)
{
    // Without a key the callback runs before this function returns, unlike a reply from the
    // network. Callers must have their state ready before they call.
    if (apiKey.trimmed().isEmpty()) {
        SmsResult r;
        r.outcome = SmsResult::Outcome::NotConfigured;
        if (done)
            done(r);
        return;
    }
    // The handler holds its own copies of the operation and key and owns the callback. It does not
    // capture this, and the caller's strings may be gone by the time the reply comes.
    m_http->postSoap(
        QUrl(m_endpoint), SmsSoap::soapAction(m_ns, operation), envelope,
        [operation, apiKey, done = std::move(done)](const HttpResult &http) {
            // Returning here is what keeps the promise that a cancelled call does not reach its
            // callback.
            if (http.error == HttpResult::Error::Cancelled)
                return;
            SmsResult r;
            if (!http.ok()) {
                r = fromHttp(http);
            } else {
                const SmsSoap::Reply reply = SmsSoap::parseReply(http.body, operation);
                switch (reply.kind) {
                case SmsSoap::Reply::Kind::Malformed:
                    r.outcome = SmsResult::Outcome::Malformed;
                    r.detail = reply.problem;
                    break;
                // A fault can arrive in two ways: reported by the network client, which fromHttp
                // handles, or found by parseReply in a body the client took as good. Both end as
                // the same outcome with the text in statusMessage.
                case SmsSoap::Reply::Kind::Fault:
                    r.outcome = SmsResult::Outcome::Fault;
                    r.statusMessage = reply.faultString;
                    break;
                case SmsSoap::Reply::Kind::Answer:
                    r.outcome = reply.status == SmsSoap::AcceptedStatus ? SmsResult::Outcome::Accepted
                                                                        : SmsResult::Outcome::Refused;
                    r.status = reply.status;
                    r.statusMessage = reply.statusMessage;
                    r.messageIds = reply.messageIds;
                    r.credit = reply.credit;
                    break;
                }
            }
            // Placed after both branches, because message() and logLine() draw their foreign text
            // from statusMessage alone, and detail goes to the log.
            r.statusMessage = redact(r.statusMessage, apiKey);
            r.detail = redact(r.detail, apiKey);
            if (done)
                done(r);
        },
        m_timeoutMs);
}

std::optional<QString> ConfiguredSmsEndpoint(QString *error)
{
    QString reason;
    const auto settings = InstallationSettings::load(Db::connection(), &reason);
    if (!settings) {
        if (error)
            *error = InstallationSettings::notReadMessage(reason);
        // A failed read is kept apart from an empty setting. Treating it as empty would send the
        // request to the default service although another may be configured.
        return std::nullopt;
    }
    const QString url = settings->smsServiceUrl.trimmed();
    return url.isEmpty() ? SmsSoap::defaultEndpoint() : url;
}

QString SmsWebPanelAddress(bool buyCredit, QString *error)
{
    QString reason;
    const auto settings = InstallationSettings::load(Db::connection(), &reason);
    if (!settings) {
        if (error)
            *error = InstallationSettings::notReadMessage(reason);
        return QString();
    }
    // An empty setting does not fall back to the default endpoint here. As an empty result has two
    // causes, a caller telling them apart by `error` must pass it in empty: it is written only
    // when the read fails.
    return InstallationSettings::pageOnSite(settings->smsServiceUrl.trimmed(),
                                            buyCredit ? QStringLiteral("/Client/Buy/Credit")
                                                      : QStringLiteral("/"));
}

SmsServiceClient *CreateSmsServiceProxy(QObject *owner, const QString &address, QString *error)
{
    QString endpoint = address.trimmed();
    // A given address skips the settings altogether, so the call then works even when they cannot
    // be read.
    if (endpoint.isEmpty()) {
        const std::optional<QString> configured = ConfiguredSmsEndpoint(error);
        if (!configured)
            return nullptr;
        endpoint = *configured;
    }
    // With a null owner nothing deletes the client; the caller must.
    return new SmsServiceClient(endpoint, owner);
}
