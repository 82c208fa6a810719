// SOAP messages of the SMS web service.
#include "sms/smssoap.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Used for writing and for reading: parseReply recognises Envelope, Body and Fault only in this
// namespace, so a SOAP 1.2 reply, which has another, ends as Malformed.
const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// Writes the envelope around one operation element; `body` writes the operation's parameters.
template <typename F>
QByteArray envelope(const QString &ns, const QString &operation, F body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Declared before any element is open, the three prefixes land on the Envelope element. The
    // writer then uses "soap" for Envelope and Body instead of making up a prefix.
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kSoapEnv, QStringLiteral("soap"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Body"));
    // The operation element declares the service's namespace as the default one, so that it and its
    // parameters (written without a prefix) are all in it.
    w.writeStartElement(operation);
    w.writeDefaultNamespace(ns);
    // `body` must close each element it opens. The three end calls below close the operation, Body
    // and Envelope in that order, and one left open would shift them all.
    body(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

namespace SmsSoap {

QString defaultEndpoint() { return QStringLiteral("https://api.kavenegar.com/soap/v1.asmx"); }

// The scheme is fixed to http and a port is dropped, even for an https endpoint: the result is an
// identifier to be matched as text, not an address to call.
QString namespaceFor(const QString &endpoint)
{
    const QUrl u(endpoint.trimmed());
    QString path = u.path();
    // For "/soap/v1.asmx" the last slash is at 5, so six characters stay: "/soap/". Without a
    // slash the index is -1 and nothing stays, which the next step turns into "/".
    path = path.left(path.lastIndexOf(u'/') + 1);
    if (path.isEmpty())
        path = QStringLiteral("/");
    return QStringLiteral("http://") + u.host() + path;
}

// Plain joining works because namespaceFor always ends its result with a slash.
QString soapAction(const QString &ns, const QString &operation) { return ns + operation; }

QByteArray sendSimpleRequest(const QString &ns, const QString &apiKey, const QString &sender,
                             const QString &message, const QStringList &receptors, qint64 unixDate, int msgMode)
{
    // The text elements are written through the stream writer, which escapes characters such as &
    // and < in the message.
    return envelope(ns, QStringLiteral("SendSimpleByApikey"), [&](QXmlStreamWriter &w) {
        w.writeTextElement(QStringLiteral("apikey"), apiKey);
        w.writeTextElement(QStringLiteral("sender"), sender);
        w.writeTextElement(QStringLiteral("message"), message);
        // One string element per recipient inside a single receptor; an empty list still writes
        // the empty receptor.
        w.writeStartElement(QStringLiteral("receptor"));
        for (const QString &r : receptors)
            w.writeTextElement(QStringLiteral("string"), r);
        w.writeEndElement();
        w.writeTextElement(QStringLiteral("unixdate"), QString::number(unixDate));
        w.writeTextElement(QStringLiteral("msgmode"), QString::number(msgMode));
        // The request carries status and statusmessage with neutral values; the reply uses the
        // same two names for the service's answer.
        w.writeTextElement(QStringLiteral("status"), QStringLiteral("0"));
        w.writeTextElement(QStringLiteral("statusmessage"), QString());
    });
}

QByteArray remainCreditRequest(const QString &ns, const QString &apiKey)
{
    return envelope(ns, QStringLiteral("RemainCreditByApiKey"), [&](QXmlStreamWriter &w) {
        w.writeTextElement(QStringLiteral("apikey"), apiKey);
        w.writeTextElement(QStringLiteral("status"), QStringLiteral("0"));
        w.writeTextElement(QStringLiteral("statusmessage"), QString());
    });
}

namespace {

// Starts from a fresh Reply, so nothing half read gets out: if the third message id is bad, the
// two before it are dropped too.
Reply malformed(const QString &problem)
{
    Reply r;
    r.kind = Reply::Kind::Malformed;
    r.problem = problem;
    return r;
}

// Blanks around the number are accepted, empty text is not. On failure `out` is overwritten with
// 0, so callers must go by the return value.
bool readInt64(const QString &text, qint64 &out)
{
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

// One forward pass in which each flag opens the next stage: Envelope, Body, the operation's
// response, then result and status. Elements outside the SOAP namespace are matched by local name
// only. Missing parts are judged after the loop, once the whole body has been read.
Reply parseReply(const QByteArray &body, const QString &operation)
{
    QXmlStreamReader x(body);
    const QString response = operation + QStringLiteral("Response");
    const QString result = operation + QStringLiteral("Result");
    bool inBody = false, sawEnvelope = false, sawResponse = false, sawStatus = false, sawResult = false;
    Reply r;
    // A parse error also makes atEnd() true, so the loop stops on broken XML and the error is
    // picked up below.
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto name = x.name();
        if (x.namespaceUri() == kSoapEnv) {
            if (name == QLatin1String("Envelope"))
                sawEnvelope = true;
            else if (name == QLatin1String("Body"))
                inBody = sawEnvelope;
            else if (name == QLatin1String("Fault") && inBody) {
                // A fault returns straight from here, since it has no response or status element
                // and would fail the checks at the end.
                r.kind = Reply::Kind::Fault;
                // faultcode and faultstring are unqualified children of the fault.
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isEndElement() && x.name() == QLatin1String("Fault"))
                        break;
                    // Including child elements keeps markup inside the fault text from raising a
                    // reader error.
                    if (x.isStartElement() && x.name() == QLatin1String("faultstring"))
                        r.faultString = x.readElementText(QXmlStreamReader::IncludeChildElements);
                }
                return r;
            }
            continue;
        }
        if (!inBody)
            continue;
        if (name == response) {
            sawResponse = true;
            continue;
        }
        // A status or result element ahead of the response element is not the operation's answer
        // and is passed over.
        if (!sawResponse)
            continue;
        if (name == result) {
            sawResult = true;
            if (operation == QLatin1String("SendSimpleByApikey")) {
                // An array of message ids: <long> children.
                while (!x.atEnd()) {
                    // This inner loop consumes the ids up to the end of the result element,
                    // leaving the outer loop to go on with its siblings. An empty result gives no
                    // ids.
                    x.readNext();
                    if (x.isEndElement() && x.name() == result)
                        break;
                    if (x.isStartElement() && x.name() == QLatin1String("long")) {
                        qint64 id = 0;
                        if (!readInt64(x.readElementText(), id))
                            return malformed(QStringLiteral("message id is not a number"));
                        r.messageIds << id;
                    }
                }
            } else if (!readInt64(x.readElementText(), r.credit)) {
                return malformed(QStringLiteral("credit is not a number"));
            }
        } else if (name == QLatin1String("status")) {
            qint64 s = 0;
            // Read as 64 bits and checked before narrowing: 3000000000 parses but exceeds INT_MAX
            // (2147483647), so it is reported instead of wrapping to another status.
            if (!readInt64(x.readElementText(), s) || s < INT_MIN || s > INT_MAX)
                return malformed(QStringLiteral("status is not a number"));
            r.status = int(s);
            sawStatus = true;
        } else if (name == QLatin1String("statusmessage")) {
            r.statusMessage = x.readElementText();
        }
    }
    // Tested first, because a body cut off late may already have set every flag, and one cut off
    // early would otherwise be reported as a missing element.
    if (x.hasError())
        return malformed(QStringLiteral("not well-formed XML: ") + x.errorString());
    if (!sawEnvelope || !inBody)
        return malformed(QStringLiteral("no SOAP envelope"));
    if (!sawResponse)
        return malformed(QStringLiteral("no ") + response + QStringLiteral(" element"));
    if (!sawStatus)
        return malformed(QStringLiteral("no status"));
    // A refusal may come without a result; an accepted credit request must carry one.
    if (r.status == AcceptedStatus && operation == QLatin1String("RemainCreditByApiKey") && !sawResult)
        return malformed(QStringLiteral("no credit in an accepted reply"));
    // The kind stays Malformed, its default, until all checks have passed.
    r.kind = Reply::Kind::Answer;
    return r;
}

} // namespace SmsSoap
