// The SMS service client against a local fake service: the exact request on the wire, an accepted
// send, a refusal by status, an HTTP error, a fault, a time-out, a broken reply, no connection, and
// the account key kept out of every message.
#include "sms/smssoap.h"
#include "sms/smsservice.h"
#include "common/database.h"
#include "fakehttpserver.h"
#include "testdb.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The tests search logs and result texts for this value, so it has to be distinctive enough not to
// occur there by chance.
const QString kKey = QStringLiteral("SECRET-KEY-1234");

// The status here is the service's own, inside the body, and is independent of the HTTP status
// given to the fake server. The ids go in as raw XML; refusals pass an empty array to leave the
// result element empty.
QByteArray sendReply(int status, const QByteArray &message, const QByteArray &ids = "<long>77</long>")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<SendSimpleByApikeyResponse xmlns=\"http://127.0.0.1/soap/\"><SendSimpleByApikeyResult>" +
           ids + "</SendSimpleByApikeyResult><status>" + QByteArray::number(status) +
           "</status><statusmessage>" + message + "</statusmessage></SendSimpleByApikeyResponse></soap:Body>"
           "</soap:Envelope>";
}

// Runs one call and waits for its single answer.
SmsResult send(SmsServiceClient &client, const QString &key = kKey)
{
    // The callback writes to these locals by reference, so the function may not return while an
    // answer is outstanding. That is why a missing answer ends the process through qFatal instead
    // of returning.
    SmsResult result;
    int calls = 0;
    client.sendSimple(key, QStringLiteral("3000"), QStringLiteral("سلام خانم رحیمی"), {QStringLiteral("09121234567")},
                      [&](const SmsResult &r) {
                          result = r;
                          ++calls;
                      });
    // The wait runs the event loop and ends as soon as an answer is in; 20 seconds is merely the
    // upper limit. An answer given during the call itself also satisfies it.
    if (!QTest::qWaitFor([&] { return calls > 0; }, 20000))
        qFatal("no answer");
    // A second answer would come from the network's events: a round trip through them first.
    FakeHttpServer witness;
    // This has to come before the count is checked, or an extra answer still queued would go
    // unnoticed.
    if (!witness.start() || !witness.witness())
        qFatal("no witness");
    if (calls != 1)
        qFatal("answered %d times", calls);
    return result;
}

} // namespace

class TstSmsService : public QObject
{
    Q_OBJECT

private slots:
    void exactRequest();
    // Supplies the rows for outcomes(); QTest finds it by its name and does not run it as a test
    // itself.
    void outcomes_data();
    void outcomes();
    void timeout();
    void noConnection();
    void noKeySendsNothing();
    void credit();
    void endpointFromSettings();
};

// Checks what one call puts on the wire: a single POST to the configured path, its headers and its
// body.
void TstSmsService::exactRequest()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    // The route is this one path, unlike the catch-all in other tests.
    server.setRoute(QStringLiteral("/soap/v1.asmx"), FakeHttpServer::xml(sendReply(200, "ok")));
    SmsServiceClient client(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
    const SmsResult r = send(client);
    QVERIFY(r.ok());
    // The count is taken after send() has let further events through, so a repeated request would
    // show up here.
    QCOMPARE(server.requests().size(), 1);
    const FakeHttpServer::Request req = server.requests().first();
    QCOMPARE(req.method, QByteArray("POST"));
    QCOMPARE(req.path, QStringLiteral("/soap/v1.asmx"));
    // The quotation marks belong to the header value. The action is the service namespace followed
    // by the method name.
    QCOMPARE(req.headers.value("soapaction"), QByteArray("\"http://127.0.0.1/soap/SendSimpleByApikey\""));
    QVERIFY(req.headers.value("content-type").startsWith("text/xml"));
    QVERIFY(req.headers.value("content-type").contains("utf-8"));
    // The expected body comes from the request builder itself, so this proves that the client
    // passes its arguments on unchanged, not that the XML has the right form.
    QCOMPARE(req.body, SmsSoap::sendSimpleRequest(QStringLiteral("http://127.0.0.1/soap/"), kKey,
                                                  QStringLiteral("3000"), QStringLiteral("سلام خانم رحیمی"),
                                                  {QStringLiteral("09121234567")}, 0, 1));
    // The Persian text travels as UTF-8.
    QVERIFY(req.body.contains(QStringLiteral("سلام خانم رحیمی").toUtf8()));
}

// The first two columns are what the server answers, the last two what the client must make of it.
// A status of 0 is expected where the reply carries no service status.
void TstSmsService::outcomes_data()
{
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("status");
    using O = SmsResult::Outcome;
    QTest::newRow("accepted") << 200 << sendReply(200, "sent") << int(O::Accepted) << 200;
    // HTTP reports success here, yet the 411 inside the body makes it a refusal: success needs
    // both levels to agree.
    QTest::newRow("refused by status") << 200 << sendReply(411, "invalid receptor", QByteArray()) << int(O::Refused)
                                       << 411;
    // The service repeats the key in its own status text, which the client has to remove before
    // the text reaches the result.
    QTest::newRow("refusal echoing the key")
        << 200 << sendReply(403, "bad key " + kKey.toUtf8(), QByteArray()) << int(O::Refused) << 403;
    // Same HTTP status as the next row but no envelope in the body, so the HTTP error is all there
    // is to report.
    QTest::newRow("http error") << 500 << QByteArray("Internal error") << int(O::HttpError) << 0;
    // The body has to be read even under HTTP 500, because a SOAP fault arrives that way and tells
    // more than the bare status.
    QTest::newRow("fault") << 500
                           << QByteArray("<?xml version=\"1.0\"?><soap:Envelope "
                                         "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                         "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>no such "
                                         "method</faultstring></soap:Fault></soap:Body></soap:Envelope>")
                           << int(O::Fault) << 0;
    // Fault texts reach the result by another path than status texts, so the key is tried here as
    // well.
    QTest::newRow("fault echoing the key")
        << 500
        << QByteArray("<?xml version=\"1.0\"?><soap:Envelope "
                      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                      "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>unknown apikey ") +
               kKey.toUtf8() + QByteArray("</faultstring></soap:Fault></soap:Body></soap:Envelope>")
        << int(O::Fault) << 0;
    // HTTP 200 is no proof of an answer: a web page in place of an envelope must not pass as
    // accepted.
    QTest::newRow("not an envelope") << 200 << QByteArray("<html>hello</html>") << int(O::Malformed) << 0;
    // A well-formed envelope without the expected response element is treated like a broken reply,
    // not as an answer with empty fields.
    QTest::newRow("envelope of another answer")
        << 200
        << QByteArray("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<soap:Body><Other/></soap:Body></soap:Envelope>")
        << int(O::Malformed) << 0;
}

// Sends one message per row against the canned reply, then checks the classification and searches
// log and result for the key.
void TstSmsService::outcomes()
{
    QFETCH(int, httpStatus);
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    QFETCH(int, status);
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(body, httpStatus));
    SmsServiceClient client(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
    // Whatever the program writes to its log meanwhile is kept, to be searched for the key.
    static QStringList logged;
    // The list is static so that the handler, a lambda without captures, can reach it. It
    // therefore outlives a row and has to be emptied for the next.
    logged.clear();
    // A message handler must be a plain function pointer, which a capturing lambda cannot become.
    // The old handler is kept so that it can be put back.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
    const SmsResult r = send(client);
    // Restored before the first check, because a failing QVERIFY returns from the function at once
    // and would leave this handler in place for the following rows.
    qInstallMessageHandler(previous);
    for (const QString &line : std::as_const(logged))
        QVERIFY2(!line.contains(kKey), qPrintable(line));
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.ok(), outcome == int(SmsResult::Outcome::Accepted));
    QCOMPARE(r.status, status);
    // The one id in the canned reply is 77; the other rows have no ids to compare.
    if (r.outcome == SmsResult::Outcome::Accepted)
        QCOMPARE(r.messageIds, QList<qint64>{77});
    // Success included, each outcome must offer a text that can be shown.
    QVERIFY(!r.message().isEmpty());
    // The built message and both raw parts are searched, since any of them could be displayed or
    // logged.
    for (const QString &text : {r.message(), r.statusMessage, r.detail})
        QVERIFY2(!text.contains(kKey), qPrintable(text));
}

void TstSmsService::timeout()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    // The reply is good but held back for 3000 ms, ten times the client's limit below, so only the
    // limit can decide the outcome.
    server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(sendReply(200, "late"), 200, 3000));
    SmsServiceClient client(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
    // Must be set before the call, which would otherwise run under the client's own default limit.
    client.setTimeout(300);
    QElapsedTimer t;
    t.start();
    const SmsResult r = send(client);
    QCOMPARE(r.outcome, SmsResult::Outcome::Timeout);
    QVERIFY(r.transportFailed());
    // The bound lies between 300 and 3000 ms: the client has to give up by itself and not report a
    // time-out after the late reply came in.
    QVERIFY(t.elapsed() < 2500);
}

void TstSmsService::noConnection()
{
    // Nothing listens on this port, so the connection is refused. That must be told apart from a
    // time-out, though both count as transport failures.
    SmsServiceClient client(QStringLiteral("http://127.0.0.1:%1/soap/v1.asmx").arg(FakeHttpServer::closedPort()));
    const SmsResult r = send(client);
    QCOMPARE(r.outcome, SmsResult::Outcome::NoConnection);
    QVERIFY(r.transportFailed());
}

// A key made of blanks counts as none. The server is up and would accept the message, so a request
// that slipped out would be seen both in the outcome and in the count.
void TstSmsService::noKeySendsNothing()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(sendReply(200, "ok")));
    SmsServiceClient client(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
    const SmsResult r = send(client, QStringLiteral("   "));
    QCOMPARE(r.outcome, SmsResult::Outcome::NotConfigured);
    // Missing configuration is no transport failure; callers can tell the two apart.
    QVERIFY(!r.transportFailed());
    QCOMPARE(server.requests().size(), 0);
}

void TstSmsService::credit()
{
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setRoute(QStringLiteral("*"),
                    FakeHttpServer::xml("<?xml version=\"1.0\"?><soap:Envelope "
                                        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                        "<RemainCreditByApiKeyResponse xmlns=\"http://127.0.0.1/soap/\">"
                                        "<RemainCreditByApiKeyResult>2500000</RemainCreditByApiKeyResult>"
                                        "<status>200</status><statusmessage>ok</statusmessage>"
                                        "</RemainCreditByApiKeyResponse></soap:Body></soap:Envelope>"));
    SmsServiceClient client(server.baseUrl() + QStringLiteral("/soap/v1.asmx"));
    SmsResult result;
    bool done = false;
    // This call does not fit the send() helper, so it waits for its own flag. The key goes in with
    // blanks around it and must arrive in the body without them.
    client.remainCredit(QStringLiteral("  ") + kKey + QStringLiteral(" "), [&](const SmsResult &r) {
        result = r;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QVERIFY(result.ok());
    QCOMPARE(result.credit, qint64(2500000));
    const FakeHttpServer::Request req = server.requests().first();
    // The method name is spelled with a capital K here but with a small one in the sending call; a
    // SOAP action is matched by exact text.
    QCOMPARE(req.headers.value("soapaction"), QByteArray("\"http://127.0.0.1/soap/RemainCreditByApiKey\""));
    QVERIFY(req.body.contains("<apikey>" + kKey.toUtf8() + "</apikey>"));
}

void TstSmsService::endpointFromSettings()
{
    // A fresh test database holds no address of its own, so the built-in default is expected until
    // the update below.
    TestDb db;
    QCOMPARE(ConfiguredSmsEndpoint().value(), SmsSoap::defaultEndpoint());
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = ' http://sms.local/soap/v1.asmx ' "
                                   "WHERE ConfigKey = 'SmsServiceUrl'")));
    // Declared before the clients are made, since it becomes their parent and deletes them when
    // the test ends; the test must not delete them itself.
    QObject owner;
    SmsServiceClient *client = CreateSmsServiceProxy(&owner);
    // The stored value has a blank on either side, which must be gone here.
    QCOMPARE(client->endpoint(), QStringLiteral("http://sms.local/soap/v1.asmx"));
    // The namespace is derived from the address: everything up to and including the last slash,
    // without the page name.
    QCOMPARE(client->serviceNamespace(), QStringLiteral("http://sms.local/soap/"));
    QCOMPARE(client->parent(), &owner);
    // An address passed in wins over the stored setting, which still holds the other one at this
    // point.
    QCOMPARE(CreateSmsServiceProxy(&owner, QStringLiteral("http://x/y.asmx"))->endpoint(),
             QStringLiteral("http://x/y.asmx"));

    // Unreadable settings are a failure to show, never the provider's default address.
    QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Config")));
    QString error;
    QVERIFY(!ConfiguredSmsEndpoint(&error));
    QVERIFY(!error.isEmpty());
    // Emptied so that the check after the next call cannot pass on the text left by the previous
    // one.
    error.clear();
    // The empty address sends the factory to the settings, whose table is gone: it has to return
    // null and fill in the error.
    QVERIFY(!CreateSmsServiceProxy(&owner, QString(), &error));
    QVERIFY(!error.isEmpty());
}

// The client and the fake server both need a running event loop, which a core application provides
// without a display.
QTEST_GUILESS_MAIN(TstSmsService)
#include "tst_smsservice.moc"
