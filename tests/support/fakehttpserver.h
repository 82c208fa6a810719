// A small HTTP server for tests, started by the test itself on 127.0.0.1 at a free port. It answers
// from a table of routes (path -> status, body, content type, delay, or a dropped connection) and
// keeps every request it got, so a test can check the exact SOAP body a client sent.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

class FakeHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        int delayMs = 0;
        bool dropConnection = false; // close without answering
        bool withoutLength = false;  // no Content-Length: the body ends when the connection closes
    };
    struct Request
    {
        QByteArray method;
        QString path;  // without the query
        QString query;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    bool start();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QUrl url(const QString &path) const;

    // The answer for a path; "*" answers every path without a route of its own. Without any route
    // the answer is 404.
    void setRoute(const QString &path, const Route &route);
    // Answers that differ per request: the responder is asked first (a route answers the request,
    // none leaves it to the queue and the routes); then the answers queued for the path, in order.
    using Responder = std::function<std::optional<Route>(const Request &)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void enqueue(const QString &path, const Route &route);

    static Route text(const QByteArray &body, int status = 200, int delayMs = 0);
    static Route xml(const QByteArray &body, int status = 200, int delayMs = 0);

    QList<Request> requests() const { return m_requests; }
    int requestCount(const QString &path) const;

    // A port on 127.0.0.1 where nothing listens: a connection there is refused.
    static quint16 closedPort();

    // For the tests that show that nothing was sent, or that a call given up on never answers:
    // sends a request of its own and waits, up to `timeoutMs`, for its answer, which the server
    // gives `delayMs` after it came. By then a request sent before it has reached the server, and an
    // answer due before it has reached its client, had that client still been waiting. The
    // witness's request is not kept among requests().
    bool witness(int delayMs = 0, int timeoutMs = 10000);

signals:
    void requestReceived(const QString &path);

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &req);
    // The route's answer, after its delay (unless the client has gone by then).
    void send(QTcpSocket *socket, const Route &route);

    QTcpServer *m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, QList<Route>> m_queues;
    Responder m_responder;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
