// The network client: asynchronous HTTP GET and SOAP 1.1 POST over QNetworkAccessManager. Every
// call has a time limit, answers once through its callback (and the finished signal) with a clear
// result, and never blocks the window. The client belongs to the window that uses it: when that
// window closes, its pending calls are aborted and their callbacks are not called.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

struct HttpResult
{
    enum class Error {
        None,
        NoConnection, // the server could not be reached or dropped the connection
        Timeout,      // no complete answer within the time limit
        HttpStatus,   // the server answered with an error status
        Malformed,    // the answer is not what the protocol says it must be
        Fault,        // a SOAP fault: the service refused the call
        Cancelled,    // cancelled by the program
    };
    Error error = Error::None;
    int httpStatus = 0;
    QByteArray body;
    QString faultCode, faultString; // of a SOAP fault
    QString detail;                 // what exactly went wrong, for the log

    bool ok() const { return error == Error::None; }
    // A Persian sentence for the user.
    QString message() const;
};
Q_DECLARE_METATYPE(HttpResult)

class HttpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 15000;
    using Callback = std::function<void(const HttpResult &)>;

    // Give the window (or the object whose life the calls share) as the owner.
    explicit HttpClient(QObject *owner = nullptr);
    ~HttpClient() override;

    // Each returns the call's id. With `maxBytes` above 0, an answer longer than that is not read
    // on: the call stops as soon as more has arrived (or the server announces more) and fails as
    // Malformed, so a runaway answer never fills the memory.
    int get(const QUrl &url, Callback done = {}, int timeoutMs = DefaultTimeoutMs, qint64 maxBytes = 0);
    // `envelope` is the whole SOAP envelope (see soapEnvelope); a 2xx answer must be a SOAP envelope
    // with a body, and a fault in it is a failure.
    int postSoap(const QUrl &url, const QString &soapAction, const QByteArray &envelope, Callback done = {},
                 int timeoutMs = DefaultTimeoutMs);
    // Ends a pending call (its callback gets Cancelled); unknown ids are ignored.
    void cancel(int id);
    void cancelAll();
    int pendingCount() const { return int(m_calls.size()); }

    // A service address taken from a setting joined with a path ("http://host/x" + "/a.txt").
    static QUrl join(const QString &base, const QString &path);
    // A SOAP 1.1 envelope around the body's XML (which is inserted as it is).
    static QByteArray soapEnvelope(const QString &bodyXml);
    // Text escaped for an XML element or attribute.
    static QString xmlEscape(const QString &text);
    // The text of the first element named `localName` (any namespace) in a SOAP reply, and of all of
    // them.
    static QString soapValue(const QByteArray &reply, const QString &localName);
    static QStringList soapValues(const QByteArray &reply, const QString &localName);

signals:
    void finished(int id, const HttpResult &result);

private:
    struct Call
    {
        QNetworkReply *reply = nullptr;
        Callback done;
        bool soap = false;
        bool timedOut = false;
        bool cancelled = false;
        bool tooLong = false;
        qint64 maxBytes = 0;
    };
    int start(QNetworkReply *reply, Callback done, bool soap, int timeoutMs, qint64 maxBytes = 0);
    void complete(int id);

    QNetworkAccessManager *m_manager;
    QHash<int, Call> m_calls;
    int m_nextId = 1;
    bool m_closing = false;
};
