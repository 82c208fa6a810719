// The messages of the SMS web service: SOAP 1.1, document/literal, UTF-8. Builds the requests of the
// two operations the program calls (sending one text, reading the remaining credit) and reads their
// replies, faults included. No network here: the client hands these bodies to the HTTP layer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace SmsSoap {

// The address the program calls when none is configured, and the service's XML namespace for it.
QString defaultEndpoint();
// The namespace of a service address: "http://" + host + the folder of the endpoint
// ("https://sms.example/soap/v1.asmx" -> "http://sms.example/soap/").
QString namespaceFor(const QString &endpoint);
// The SOAPAction of an operation: the namespace followed by the operation name.
QString soapAction(const QString &ns, const QString &operation);

QByteArray sendSimpleRequest(const QString &ns, const QString &apiKey, const QString &sender,
                             const QString &message, const QStringList &receptors, qint64 unixDate, int msgMode);
QByteArray remainCreditRequest(const QString &ns, const QString &apiKey);

// The service accepts a request with this status; any other status is a refusal, its reason in
// the status text.
inline constexpr int AcceptedStatus = 200;

struct Reply
{
    enum class Kind { Answer, Fault, Malformed };
    Kind kind = Kind::Malformed;
    int status = 0;
    QString statusMessage;
    QList<qint64> messageIds; // SendSimpleByApikey
    qint64 credit = 0;        // RemainCreditByApiKey
    QString faultString;      // Fault: the service's own text
    QString problem;          // Malformed: what was wrong (for the log, never holds the key)
};

// Reads the body of a reply to `operation`. A body that is not a SOAP envelope with the operation's
// response (or a fault) is Malformed.
Reply parseReply(const QByteArray &body, const QString &operation);

} // namespace SmsSoap
