// Network client: requests, time limits, classification of failures, SOAP envelopes and faults.
#include "platform/output/httpclient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// The SOAP 1.1 envelope namespace. readSoap accepts only this one and soapEnvelope spells out the
// same address in its literal, so the two must change together.
constexpr auto SoapNs = "http://schemas.xmlsoap.org/soap/envelope/";

// Gives a first verdict from the transport error alone; complete() then refines it with the HTTP
// status, the call's own flags and any SOAP fault.
HttpResult::Error classify(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::NoError:
        return HttpResult::Error::None;
    case QNetworkReply::TimeoutError:
        return HttpResult::Error::Timeout;
    // The client's own timeout and its size limit also end in abort(), so they arrive here as
    // Cancelled; complete() tells them apart by the flags on the call.
    case QNetworkReply::OperationCanceledError:
        return HttpResult::Error::Cancelled;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::UnknownContentError:
        return HttpResult::Error::Malformed;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return HttpResult::Error::NoConnection;
    // What is left is mainly errors Qt derives from the server's answer, such as 404 or 500.
    // complete() turns this into NoConnection if no status was received.
    default:
        return HttpResult::Error::HttpStatus;
    }
}

// Checks a SOAP reply: a well-formed envelope with a body; a fault in the body fills the result.
bool readSoap(const QByteArray &body, HttpResult &r)
{
    QXmlStreamReader x(body);
    bool envelope = false, inBody = false, sawBody = false, inFault = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (!envelope) {
                // The first element must be the envelope in the expected namespace, so an HTML
                // error page is turned down at once.
                if (x.name() != QLatin1String("Envelope") || x.namespaceUri() != QLatin1String(SoapNs))
                    return false;
                envelope = true;
            } else if (x.name() == QLatin1String("Body") && x.namespaceUri() == QLatin1String(SoapNs)) {
                inBody = sawBody = true;
            } else if (inBody && x.name() == QLatin1String("Fault") && x.namespaceUri() == QLatin1String(SoapNs)) {
                inFault = true;
                // The fault goes into the result, not the return value: a reply can carry a fault
                // and still return false if the XML breaks off later.
                r.error = HttpResult::Error::Fault;
            } else if (inFault && x.name() == QLatin1String("faultcode")) {
                // Matched by local name only, because SOAP 1.1 leaves the children of a fault
                // unqualified. readElementText also consumes the end tag, so the loop goes on
                // after the element.
                r.faultCode = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            } else if (inFault && x.name() == QLatin1String("faultstring")) {
                r.faultString = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("Body"))
                inBody = false;
            else if (x.name() == QLatin1String("Fault"))
                inFault = false;
        }
    }
    // Reaching the end is not enough: atEnd() is also true after a parse error, for instance in a
    // truncated reply.
    return !x.hasError() && envelope && sawBody;
}

} // namespace

QString HttpResult::message() const
{
    switch (error) {
    case Error::None:
        return QString();
    case Error::NoConnection:
        return QStringLiteral("ارتباط با سرور برقرار نشد. اتصال به اینترنت و نشانی سرور را بررسی کنید.");
    case Error::Timeout:
        return QStringLiteral("سرور در زمان مقرر پاسخ نداد. لطفا دوباره تلاش کنید.");
    case Error::HttpStatus:
        return QStringLiteral("سرور درخواست را نپذیرفت (کد %1).").arg(httpStatus);
    case Error::Malformed:
        return QStringLiteral("پاسخ سرور قابل خواندن نیست.");
    case Error::Fault:
        // A fault without a text falls back to its code.
        return QStringLiteral("سرویس درخواست را رد کرد: %1").arg(faultString.isEmpty() ? faultCode : faultString);
    case Error::Cancelled:
        return QStringLiteral("درخواست لغو شد.");
    }
    return QString();
}

HttpClient::HttpClient(QObject *owner) : QObject(owner), m_manager(new QNetworkAccessManager(this)) {}

HttpClient::~HttpClient()
{
    // The owner is going away: abort quietly, no callback reaches a closed window.
    m_closing = true;
    // The map is emptied before any abort, since abort() emits finished() at once; the loop walks
    // a copy.
    const auto calls = m_calls;
    m_calls.clear();
    for (const Call &c : calls) {
        c.reply->disconnect(this);
        c.reply->abort();
        c.reply->deleteLater();
    }
}

// Starts the request and returns its id, which cancel() takes; the result comes later through
// `done` and finished(). A maxBytes of zero or less sets no limit.
int HttpClient::get(const QUrl &url, Callback done, int timeoutMs, qint64 maxBytes)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return start(m_manager->get(req), std::move(done), false, timeoutMs, maxBytes);
}

int HttpClient::postSoap(const QUrl &url, const QString &soapAction, const QByteArray &envelope, Callback done,
                         int timeoutMs)
{
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    // SOAP 1.1 wants the action as a quoted string, so the quotes are part of the header value.
    req.setRawHeader("SOAPAction", '"' + soapAction.toUtf8() + '"');
    return start(m_manager->post(req, envelope), std::move(done), true, timeoutMs);
}

// Common path of get() and postSoap(): records the call under a new id, then ties the size limit,
// the timer and the end of the reply to it. The handlers hold only the id and look the call up
// each time, so one that fires after the call has ended finds nothing.
int HttpClient::start(QNetworkReply *reply, Callback done, bool soap, int timeoutMs, qint64 maxBytes)
{
    const int id = m_nextId++;
    Call c;
    c.reply = reply;
    c.done = std::move(done);
    c.soap = soap;
    c.maxBytes = maxBytes;
    m_calls.insert(id, c);
    if (maxBytes > 0) {
        // The reply buffers at most one byte more than the limit, then stops reading the socket.
        reply->setReadBufferSize(maxBytes + 1);
        auto stopIfTooLong = [this, id] {
            auto it = m_calls.find(id);
            if (it == m_calls.end() || it->tooLong)
                return;
            QNetworkReply *r = it->reply;
            const QVariant announced = r->header(QNetworkRequest::ContentLengthHeader);
            // With a limit of 100, an announced length of 101 stops the call as soon as the
            // headers are in; without an announced length the 101st buffered byte does. Exactly
            // 100 bytes pass.
            if (r->bytesAvailable() > it->maxBytes || (announced.isValid() && announced.toLongLong() > it->maxBytes)) {
                // Set before abort(), which runs complete() straight away; by then the flag must
                // be there, and afterwards `it` is no longer valid.
                it->tooLong = true;
                r->abort();
            }
        };
        connect(reply, &QNetworkReply::metaDataChanged, this, stopIfTooLong);
        connect(reply, &QIODevice::readyRead, this, stopIfTooLong);
    }
    // A child of the reply, so it goes when the reply does. It is never restarted, so it limits
    // the whole request and not just a pause in the traffic.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] {
        auto it = m_calls.find(id);
        if (it == m_calls.end())
            return;
        it->timedOut = true;
        it->reply->abort();
    });
    // A timeout of zero or less becomes 1 ms; it does not mean waiting forever.
    timer->start(qMax(1, timeoutMs));
    connect(reply, &QNetworkReply::finished, this, [this, id] { complete(id); });
    return id;
}

// The single end of a call, whether it succeeded, failed, timed out or was cancelled.
void HttpClient::complete(int id)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end())
        return;
    // Copied and removed before the callback runs, so a cancel() of this id from inside it does
    // nothing and the result is delivered once.
    const Call call = *it;
    m_calls.erase(it);
    QNetworkReply *reply = call.reply;
    // Deferred, because this runs inside a signal of the reply, which is still read below.
    reply->deleteLater();

    HttpResult r;
    r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    const auto netError = reply->error();
    r.error = classify(netError);
    if (r.error == HttpResult::Error::Cancelled && call.timedOut)
        r.error = HttpResult::Error::Timeout;
    if (call.tooLong) {
        r.error = HttpResult::Error::Malformed;
        r.body.clear();
        r.detail = QStringLiteral("the answer is longer than %1 bytes").arg(call.maxBytes);
    }
    if (netError != QNetworkReply::NoError)
        r.detail = reply->errorString();

    if (r.error == HttpResult::Error::HttpStatus && r.httpStatus == 0)
        r.error = HttpResult::Error::NoConnection;
    // A reply can come without a network error and still be no success, such as a 304.
    if (r.error == HttpResult::Error::None && (r.httpStatus < 200 || r.httpStatus > 299)) {
        r.error = HttpResult::Error::HttpStatus;
        r.detail = QStringLiteral("HTTP status %1").arg(r.httpStatus);
    }
    if (call.soap && r.httpStatus > 0 && r.error != HttpResult::Error::Timeout &&
        r.error != HttpResult::Error::Cancelled && r.error != HttpResult::Error::NoConnection) {
        // A SOAP service reports its refusals as faults, usually with status 500.
        HttpResult parsed = r;
        // Cleared on a copy, so that Fault afterwards can only come from readSoap. A 500 with a
        // fault becomes Fault; a 500 with an HTML page stays HttpStatus.
        parsed.error = HttpResult::Error::None;
        const bool wellFormed = readSoap(r.body, parsed);
        if (parsed.error == HttpResult::Error::Fault) {
            r.error = HttpResult::Error::Fault;
            r.faultCode = parsed.faultCode;
            r.faultString = parsed.faultString;
        } else if (r.error == HttpResult::Error::None && !wellFormed) {
            r.error = HttpResult::Error::Malformed;
            r.detail = QStringLiteral("not a SOAP envelope");
        }
    }
    if (call.done)
        call.done(r);
    emit finished(id, r);
}

void HttpClient::cancel(int id)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end())
        return;
    it->cancelled = true;
    it->reply->abort(); // finishes the call with Cancelled
}

void HttpClient::cancelAll()
{
    // A copy of the ids, since each cancel() removes its entry from the map. Calls started by a
    // callback meanwhile are not cancelled.
    const QList<int> ids = m_calls.keys();
    for (int id : ids)
        cancel(id);
}

QUrl HttpClient::join(const QString &base, const QString &path)
{
    QString b = base.trimmed();
    if (!b.isEmpty() && !b.contains(QLatin1String("://")))
        b.prepend(QStringLiteral("http://"));
    while (b.endsWith(u'/'))
        b.chop(1);
    QString p = path.trimmed();
    if (!p.isEmpty() && !p.startsWith(u'/'))
        p.prepend(u'/');
    return QUrl(b + p);
}

QString HttpClient::xmlEscape(const QString &text)
{
    // The apostrophe comes last; replaced earlier, the ampersand of its entity would itself be
    // escaped.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;"));
}

// The body is inserted as it stands, so text values in it must already have gone through
// xmlEscape.
QByteArray HttpClient::soapEnvelope(const QString &bodyXml)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                             "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                             "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
           bodyXml.toUtf8() + QByteArrayLiteral("</soap:Body></soap:Envelope>");
}

// Finds elements at any depth and in any namespace. One nested inside a match is not listed
// separately, as its text is part of the outer value. Broken XML ends the search and keeps the
// values found so far.
QStringList HttpClient::soapValues(const QByteArray &reply, const QString &localName)
{
    QStringList out;
    QXmlStreamReader x(reply);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == localName)
            out.append(x.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return out;
}

QString HttpClient::soapValue(const QByteArray &reply, const QString &localName)
{
    // Gives an empty string when there is no such element, so a missing element and an empty one
    // look the same.
    return soapValues(reply, localName).value(0);
}
