// The fake HTTP server of the tests: HTTP/1.1, one request per connection, Content-Length bodies.
#include "fakehttpserver.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// The path of the witness's requests: answered, never kept.
const QString WitnessPath = QStringLiteral("/.witness");

} // namespace

// One newConnection signal may stand for several waiting clients, hence the loop. Each socket's
// buffer goes when it disconnects, so no entry outlives its key, and the socket is freed with
// deleteLater() because its own signal is still running.
FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server->nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

FakeHttpServer::~FakeHttpServer() = default;

// Port 0 lets the system pick a free port. Calling again while listening returns true and keeps
// the port.
bool FakeHttpServer::start()
{
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpServer::port() const
{
    return m_server->serverPort();
}

QString FakeHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QUrl FakeHttpServer::url(const QString &path) const
{
    return QUrl(baseUrl() + path);
}

void FakeHttpServer::setRoute(const QString &path, const Route &route)
{
    m_routes.insert(path, route);
}

// Queued answers are used up one per request, whereas a route set with setRoute() stays until it
// is replaced.
void FakeHttpServer::enqueue(const QString &path, const Route &route) { m_queues[path].append(route); }

FakeHttpServer::Route FakeHttpServer::text(const QByteArray &body, int status, int delayMs)
{
    Route r;
    r.body = body;
    r.status = status;
    r.delayMs = delayMs;
    return r;
}

FakeHttpServer::Route FakeHttpServer::xml(const QByteArray &body, int status, int delayMs)
{
    Route r = text(body, status, delayMs);
    r.contentType = "text/xml; charset=utf-8";
    return r;
}

int FakeHttpServer::requestCount(const QString &path) const
{
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

// The port is read before close(), since a server that no longer listens reports 0. If listening
// fails, port 1 is returned instead.
quint16 FakeHttpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// qWaitFor() keeps the event loop running, which lets this same object accept and answer the
// request. The result is taken before abort(), so ending an unfinished reply can't alter it.
bool FakeHttpServer::witness(int delayMs, int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QUrl u = url(WitnessPath);
    u.setQuery(QStringLiteral("delay=%1").arg(delayMs));
    QNetworkReply *reply = manager.get(QNetworkRequest(u));
    const bool answered = QTest::qWaitFor([reply] { return reply->isFinished(); }, timeoutMs);
    const bool ok = answered && reply->error() == QNetworkReply::NoError;
    reply->abort();
    delete reply;
    return ok;
}

// Runs for each chunk that arrives and returns early until the request is complete, keeping the
// bytes in m_buffers between calls.
void FakeHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buf = m_buffers[socket];
    buf += socket->readAll();
    const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request req;
    const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    req.method = first.value(0);
    const QString target = QString::fromUtf8(first.value(1));
    const qsizetype q = target.indexOf(u'?');
    // The query is cut off before decoding, so an encoded question mark stays part of the path.
    // For "/a?x=1" the path is "/a" and the query "x=1", which is left undecoded.
    req.path = QUrl::fromPercentEncoding(target.left(q < 0 ? target.size() : q).toUtf8());
    req.query = q < 0 ? QString() : target.mid(q + 1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            req.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = req.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's CR LF CR LF. With headerEnd at 100 and a length of 20, 124 bytes
    // must be there.
    if (buf.size() < headerEnd + 4 + length)
        return; // the body is still coming
    req.body = buf.mid(headerEnd + 4, length);
    // Ends the life of buf, which refers into this hash, so the body has to be copied out first.
    m_buffers.remove(socket);
    if (req.path == WitnessPath) {
        send(socket, text("witness", 200, req.query.section(u'=', 1).toInt()));
        return;
    }
    m_requests.append(req);
    // The request is already stored when the signal goes out, and the answer is chosen afterwards,
    // so a directly connected slot can still set the route for this very request.
    emit requestReceived(req.path);
    answer(socket, req);
}

void FakeHttpServer::answer(QTcpSocket *socket, const Request &req)
{
    Route route;
    std::optional<Route> chosen;
    if (m_responder)
        chosen = m_responder(req);
    // The check uses value() so that paths without a queue don't gain an empty entry.
    if (!chosen && !m_queues.value(req.path).isEmpty())
        chosen = m_queues[req.path].takeFirst();
    if (chosen)
        route = *chosen;
    else if (m_routes.contains(req.path))
        route = m_routes.value(req.path);
    else if (m_routes.contains(QStringLiteral("*")))
        route = m_routes.value(QStringLiteral("*"));
    else
        route = text("not found", 404);
    send(socket, route);
}

void FakeHttpServer::send(QTcpSocket *socket, const Route &route)
{
    QPointer<QTcpSocket> guard(socket);
    // Even a delay of 0 goes through the event loop. The route is captured by value because the
    // caller's copy is gone by then, and the guard turns null if the socket was deleted meanwhile.
    QTimer::singleShot(route.delayMs, this, [guard, route] {
        if (!guard)
            return; // the client gave up first
        if (route.dropConnection) {
            guard->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
        out += "Content-Type: " + route.contentType + "\r\n";
        if (!route.withoutLength)
            out += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        out += route.body;
        guard->write(out);
        // Closes only after the pending bytes are written; for a route without a length, this
        // close is what marks the end of the body.
        guard->disconnectFromHost();
    });
}
