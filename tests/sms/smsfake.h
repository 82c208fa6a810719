// The SMS service as the SMS tests see it: the fake HTTP server of the test support on 127.0.0.1
// with the service's replies, the installation pointed at it, and readers of what it received.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "fakehttpserver.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace SmsFake {

// The status sits inside the envelope and is separate from the HTTP status of the reply. Only 200
// puts a <long> element in the result; with 411, say, the result stays empty and the reason is in
// statusmessage. The message goes in unescaped, so it must already be valid XML text.
inline QByteArray sendReply(int status, const QByteArray &message)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<SendSimpleByApikeyResponse xmlns=\"http://127.0.0.1/soap/\"><SendSimpleByApikeyResult>" +
           QByteArray(status == 200 ? "<long>77</long>" : "") + "</SendSimpleByApikeyResult><status>" +
           QByteArray::number(status) + "</status><statusmessage>" + message +
           "</statusmessage></SendSimpleByApikeyResponse></soap:Body></soap:Envelope>";
}

// Unlike sendReply, the credit is written whatever the status is.
inline QByteArray creditReply(int status, qint64 credit, const QByteArray &message = "ok")
{
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><RemainCreditByApiKeyResponse xmlns=\"http://127.0.0.1/soap/\"><RemainCreditByApiKeyResult>" +
           QByteArray::number(credit) + "</RemainCreditByApiKeyResult><status>" + QByteArray::number(status) +
           "</status><statusmessage>" + message + "</statusmessage></RemainCreditByApiKeyResponse></soap:Body>"
           "</soap:Envelope>";
}

inline FakeHttpServer::Route accepted() { return FakeHttpServer::xml(sendReply(200, "sent")); }
// A refusal travels as a well-formed XML reply with 411 in the envelope, whereas httpError() fails
// at the HTTP level with a plain text body. The batch goes on after the first and stops after the
// second.
inline FakeHttpServer::Route refused() { return FakeHttpServer::xml(sendReply(411, "invalid receptor")); }
inline FakeHttpServer::Route httpError() { return FakeHttpServer::text("Internal error", 500); }

// The number and the text of a send request.
inline QString receptorOf(const QByteArray &body)
{
    // The tags must come without a namespace prefix, and only the first string element is read. A
    // body that doesn't match gives a null QString.
    const auto m = QRegularExpression(QStringLiteral("<receptor>\\s*<string>([^<]*)</string>"))
                       .match(QString::fromUtf8(body));
    return m.hasMatch() ? m.captured(1) : QString();
}
inline QString messageOf(const QByteArray &body)
{
    const auto m = QRegularExpression(QStringLiteral("<message>([^<]*)</message>")).match(QString::fromUtf8(body));
    return m.hasMatch() ? m.captured(1) : QString();
}
inline bool isSend(const FakeHttpServer::Request &r) { return r.body.contains("SendSimpleByApikey"); }

// The fake started, the installation's service address pointing at it and an account key set.
struct Service
{
    FakeHttpServer server;
    // Every request is stamped here, not just the sends.
    QList<qint64> arrivals; // ms since start, per request
    QElapsedTimer clock;

    // Needs an open test database, because the address is stored in tbl_Config. The lambda keeps
    // this, so the object must stay in place afterwards.
    bool start()
    {
        if (!server.start())
            return false;
        clock.start();
        QObject::connect(&server, &FakeHttpServer::requestReceived, &server,
                         [this](const QString &) { arrivals << clock.elapsed(); });
        // The default for every path; a responder that returns nullopt falls back to it.
        server.setRoute(QStringLiteral("*"), accepted());
        Vars().SmsApiKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
        SqlQuery q(QStringLiteral("UPDATE tbl_Config SET ConfigValue = ? WHERE ConfigKey = 'SmsServiceUrl'"));
        // The base URL is read once the server has started, and both tests create their client
        // after this.
        q.bind(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
        return q.exec();
    }
    QList<FakeHttpServer::Request> sends() const
    {
        QList<FakeHttpServer::Request> out;
        for (const auto &r : server.requests())
            if (isSend(r))
                out << r;
        return out;
    }
    QStringList receptors() const
    {
        QStringList out;
        for (const auto &r : sends())
            out << receptorOf(r.body);
        return out;
    }
};

} // namespace SmsFake
