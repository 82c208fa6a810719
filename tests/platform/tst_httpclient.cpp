// The network client against the local fake server: each failure gives its own kind within the
// time limit while the event loop keeps running; SOAP calls send what the service expects; a
// closed owner takes its pending calls with it.
#include "fakehttpserver.h"
#include "platform/output/httpclient.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

// Served with status 500 on /soap/fault. The text in faultstring must stay the one that outcomes()
// looks for in both faultString and message().
const QByteArray FaultReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Invalid apikey</faultstring>"
    "</soap:Fault></soap:Body></soap:Envelope>";
// soapRequestCarriesTheEnvelope() reads 125000 and the Persian status message back out of this
// reply, so a change here must be made there too.
const QByteArray CreditReply =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><RemainCreditByApiKeyResponse xmlns=\"http://api.example/\"><RemainCreditByApiKeyResult>125000"
    "</RemainCreditByApiKeyResult><status>200</status><statusmessage>تایید شد</statusmessage>"
    "</RemainCreditByApiKeyResponse></soap:Body></soap:Envelope>";

// What run() saw of one call. While called is false, result and elapsedMs still hold their
// defaults and say nothing about the call.
struct Outcome
{
    HttpResult result;
    bool called = false;
    qint64 elapsedMs = 0;
    int ticks = 0; // timer ticks seen while waiting: the loop kept running
};

// Makes one asynchronous call on a client of its own and turns the event loop until the callback
// has run or waitMs is over. The default of 5000 ms lies above the longest limit used through
// here, 2000 ms, so the client's own timeout comes first.
Outcome run(const std::function<int(HttpClient &, HttpClient::Callback)> &call, int waitMs = 5000)
{
    HttpClient client;
    Outcome o;
    QElapsedTimer clock;
    QTimer ticker;
    // The ticker shares the event loop with the client: a call that blocked the thread would leave
    // ticks near zero.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++o.ticks; });
    ticker.start(20);
    clock.start();
    call(client, [&](const HttpResult &r) {
        o.result = r;
        o.called = true;
        o.elapsedMs = clock.elapsed();
    });
    (void)QTest::qWaitFor([&] { return o.called; }, waitMs);
    // Also reached when the wait ran out, so callers check called before they look at the result.
    return o;
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT
private slots:
    // One server serves the whole class. Its routes and request counts carry over from one test to
    // the next.
    void initTestCase() { QVERIFY(m_server.start()); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("soap");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");

        // Routes set here outlive this test: soapRequestCarriesTheEnvelope() uses /soap/ok and
        // cancelAnswersCancelled() uses /late. Qt Test runs the slots in the order they are
        // declared, so this one has to stay ahead of them.
        m_server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text("21.05"));
        // The answer is held back 3000 ms, ten times the 300 ms limit of its row, so the time
        // limit ends the call.
        m_server.setRoute(QStringLiteral("/late"), FakeHttpServer::text("21.05", 200, 3000));
        m_server.setRoute(QStringLiteral("/error"), FakeHttpServer::text("boom", 500));
        m_server.setRoute(QStringLiteral("/soap/ok"), FakeHttpServer::xml(CreditReply));
        m_server.setRoute(QStringLiteral("/soap/fault"), FakeHttpServer::xml(FaultReply, 500));
        m_server.setRoute(QStringLiteral("/soap/late"), FakeHttpServer::xml(CreditReply, 200, 3000));
        m_server.setRoute(QStringLiteral("/soap/broken"), FakeHttpServer::xml("<soap:Envelope xmlns:soap=\"x\"><soap:Body><a>", 200));
        m_server.setRoute(QStringLiteral("/soap/text"), FakeHttpServer::text("OK", 200));
        m_server.setRoute(QStringLiteral("/soap/500-html"), FakeHttpServer::text("<html>Server Error</html>", 500));
        FakeHttpServer::Route drop;
        drop.dropConnection = true;
        m_server.setRoute(QStringLiteral("/drop"), drop);

        using E = HttpResult::Error;
        // The error kinds travel as int because the column is declared as int; outcomes() casts
        // the result the same way before comparing.
        QTest::newRow("version text") << "/LatestVersion/LatestVersion.txt" << false << 2000 << int(E::None) << 200;
        // No route is set for this path, and the server is expected to answer 404.
        QTest::newRow("missing file") << "/nothing" << false << 2000 << int(E::HttpStatus) << 404;
        QTest::newRow("server error") << "/error" << false << 2000 << int(E::HttpStatus) << 500;
        // Status 0 stands for a call that ended without an HTTP answer, as in the dropped and
        // refused rows.
        QTest::newRow("late answer") << "/late" << false << 300 << int(E::Timeout) << 0;
        QTest::newRow("dropped connection") << "/drop" << false << 2000 << int(E::NoConnection) << 0;
        // Not a path but a marker: outcomes() swaps it for an address on a closed port.
        QTest::newRow("refused connection") << "refused" << false << 2000 << int(E::NoConnection) << 0;
        QTest::newRow("soap answer") << "/soap/ok" << true << 2000 << int(E::None) << 200;
        // Compare with the last row: both answer 500, but a body holding a SOAP fault gives Fault,
        // while plain HTML gives HttpStatus.
        QTest::newRow("soap fault") << "/soap/fault" << true << 2000 << int(E::Fault) << 500;
        QTest::newRow("soap late") << "/soap/late" << true << 300 << int(E::Timeout) << 0;
        // The HTTP status is a good 200 here and in the next row, so the error can only come from
        // reading the body.
        QTest::newRow("soap malformed xml") << "/soap/broken" << true << 2000 << int(E::Malformed) << 200;
        QTest::newRow("soap plain text") << "/soap/text" << true << 2000 << int(E::Malformed) << 200;
        QTest::newRow("soap status 500 without fault") << "/soap/500-html" << true << 2000 << int(E::HttpStatus) << 500;
    }

    void outcomes()
    {
        QFETCH(QString, path);
        QFETCH(bool, soap);
        QFETCH(int, timeoutMs);
        QFETCH(int, error);
        QFETCH(int, status);
        const QUrl url = path == QLatin1String("refused")
                             ? QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(FakeHttpServer::closedPort()))
                             : m_server.url(path);
        const Outcome o = run([&](HttpClient &c, HttpClient::Callback done) {
            return soap ? c.postSoap(url, QStringLiteral("http://api.example/RemainCreditByApiKey"),
                                     HttpClient::soapEnvelope(QStringLiteral("<x/>")), done, timeoutMs)
                        : c.get(url, done, timeoutMs);
        });
        QVERIFY(o.called);
        QCOMPARE(int(o.result.error), error);
        QCOMPARE(o.result.httpStatus, status);
        QVERIFY(o.result.ok() == (error == int(HttpResult::Error::None)));
        // Every failure must bring a text that can be shown to the user.
        QVERIFY(o.result.ok() || !o.result.message().isEmpty());
        // Every call ends within its limit, and the loop ran meanwhile.
        QVERIFY2(o.elapsedMs < timeoutMs + 1000, qPrintable(QString::number(o.elapsedMs)));
        // The rows that must time out. Ending between 250 and 1300 ms shows that the limit stopped
        // the call, since the answer is due only after 3000 ms. The 50 ms below the limit allow
        // for timer inaccuracy.
        if (timeoutMs == 300) {
            QVERIFY(o.elapsedMs >= 250);
            // A tick every 20 ms gives about 15 in 300 ms; asking for 5 leaves room for a busy
            // machine.
            QVERIFY2(o.ticks >= 5, qPrintable(QString::number(o.ticks)));
        }
        if (path == QLatin1String("/LatestVersion/LatestVersion.txt"))
            QCOMPARE(o.result.body, QByteArray("21.05"));
        if (path == QLatin1String("/soap/fault")) {
            QCOMPARE(o.result.faultString, QStringLiteral("Invalid apikey"));
            QVERIFY(o.result.message().contains(QStringLiteral("Invalid apikey")));
        }
    }

    void soapRequestCarriesTheEnvelope()
    {
        // outcomes() has already called this route, so the test compares with the count before its
        // own call, not with a fixed number.
        const int before = m_server.requestCount(QStringLiteral("/soap/ok"));
        // Mixes Arabic and Farsi yeh with angle brackets, an ampersand and quotes: the text must
        // come back unfolded as well as unescaped.
        const QString message = QStringLiteral("مشتري گرامي، قسط شما <سررسید> شد & \"پرداخت\" کنید");
        // Only the message is escaped. Escaping the whole body would turn its own tags into text.
        const QString body = QStringLiteral("<SendSimpleByApikey xmlns=\"http://api.example/\"><message>") +
                             HttpClient::xmlEscape(message) + QStringLiteral("</message></SendSimpleByApikey>");
        const Outcome o = run([&](HttpClient &c, HttpClient::Callback done) {
            return c.postSoap(m_server.url(QStringLiteral("/soap/ok")), QStringLiteral("http://api.example/SendSimpleByApikey"),
                              HttpClient::soapEnvelope(body), done, 2000);
        });
        QVERIFY(o.called);
        QVERIFY(o.result.ok());
        // The route gives the same credit reply whatever is posted, hence a credit result for a
        // send request.
        QCOMPARE(HttpClient::soapValue(o.result.body, QStringLiteral("RemainCreditByApiKeyResult")), QStringLiteral("125000"));
        QCOMPARE(HttpClient::soapValue(o.result.body, QStringLiteral("statusmessage")), QStringLiteral("تایید شد"));
        QCOMPARE(m_server.requestCount(QStringLiteral("/soap/ok")), before + 1);
        const FakeHttpServer::Request req = m_server.requests().last();
        QCOMPARE(req.method, QByteArray("POST"));
        // The quotation marks belong to the header's value. The lookup uses the header name in
        // lower case.
        QCOMPARE(req.headers.value("soapaction"), QByteArray("\"http://api.example/SendSimpleByApikey\""));
        QCOMPARE(req.headers.value("content-type"), QByteArray("text/xml; charset=utf-8"));
        QCOMPARE(req.body, HttpClient::soapEnvelope(body));
        // The text arrives whole: UTF-8 on the wire, special characters escaped and read back.
        QCOMPARE(HttpClient::soapValue(req.body, QStringLiteral("message")), message);
    }

    void closedOwnerTakesItsCallsAlong()
    {
        // The 400 ms delay leaves time to delete the owner before the answer, and the call's 2000
        // ms limit is too long to end it first.
        m_server.setRoute(QStringLiteral("/slow"), FakeHttpServer::text("late", 200, 400));
        bool called = false;
        {
            // The client is a QObject child of owner, so deleting owner deletes the client with
            // it.
            auto *owner = new QObject;
            auto *client = new HttpClient(owner);
            QPointer<HttpClient> guard(client);
            client->get(m_server.url(QStringLiteral("/slow")), [&](const HttpResult &) { called = true; }, 2000);
            // Waits until the server has the request, so that the delete meets a call under way
            // and not one still unsent.
            QTRY_VERIFY(m_server.requestCount(QStringLiteral("/slow")) == 1);
            delete owner;
            QVERIFY(guard.isNull());
        }
        // The answer is due by the time a witness sent now is answered.
        QVERIFY(m_server.witness(400));
        // The flag is declared outside the block, so a late callback would still have a valid
        // place to write and would be noticed here.
        QVERIFY(!called);
    }

    void cancelAnswersCancelled()
    {
        HttpClient client;
        HttpResult got;
        int calls = 0;
        // The answer takes 3000 ms and the limit is 5000 ms, so neither can end the call before
        // cancel() does.
        const int id = client.get(m_server.url(QStringLiteral("/late")), [&](const HttpResult &r) {
            got = r;
            ++calls;
        }, 5000);
        QCOMPARE(client.pendingCount(), 1);
        client.cancel(id);
        // Passes whether the callback runs inside cancel() or later from the event loop.
        QTRY_COMPARE(calls, 1);
        QCOMPARE(got.error, HttpResult::Error::Cancelled);
        QCOMPARE(client.pendingCount(), 0);
        QVERIFY(m_server.witness());
        // Checked again after the exchange with the server: a cancelled call must not report a
        // second time.
        QCOMPARE(calls, 1);
    }

    // An answer longer than the caller's limit stops the call as soon as more has arrived,
    // whether or not the server announced its length; one within the limit is read whole.
    void answerLongerThanItsLimit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("ok");
        // The limit is the 64 passed to get() below, so 64 bytes are the longest answer accepted
        // and 65 the shortest refused.
        QTest::newRow("at the limit") << qint64(64) << true << true;
        QTest::newRow("at the limit, unannounced") << qint64(64) << false << true;
        QTest::newRow("one byte more") << qint64(65) << true << false;
        QTest::newRow("one byte more, unannounced") << qint64(65) << false << false;
        QTest::newRow("40 MB announced") << qint64(40) << true << false;
        QTest::newRow("40 MB unannounced") << qint64(40) << false << false;
    }
    void answerLongerThanItsLimit()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, announced);
        QFETCH(bool, ok);
        // The value 40 means megabytes: 40 shifted left by 20 is 41,943,040 bytes. A row of
        // exactly 40 bytes therefore can't be written in this table.
        if (bytes == 40)
            bytes = 40LL << 20;
        FakeHttpServer::Route route = FakeHttpServer::text(QByteArray(bytes, '7'));
        route.withoutLength = !announced;
        m_server.setRoute(QStringLiteral("/long"), route);
        HttpClient client;
        HttpResult got;
        int calls = 0;
        client.get(m_server.url(QStringLiteral("/long")), [&](const HttpResult &r) {
            got = r;
            ++calls;
        }, 20000, 64);
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        QCOMPARE(got.ok(), ok);
        if (ok) {
            QCOMPARE(got.body, QByteArray(bytes, '7'));
        } else {
            // An answer over the limit counts as malformed, and the part already received is not
            // handed to the caller.
            QCOMPARE(got.error, HttpResult::Error::Malformed);
            QVERIFY(got.body.isEmpty());
        }
    }

    void serviceAddressFromASetting()
    {
        QCOMPARE(HttpClient::join(QStringLiteral(" update.example.com/ "), QStringLiteral("/LatestVersion/LatestVersion.txt")),
                 QUrl(QStringLiteral("http://update.example.com/LatestVersion/LatestVersion.txt")));
        QCOMPARE(HttpClient::join(QStringLiteral("https://a.example/base//"), QStringLiteral("soap/v1.asmx")),
                 QUrl(QStringLiteral("https://a.example/base/soap/v1.asmx")));
    }

private:
    FakeHttpServer m_server;
};

// Runs on a core application without a GUI, which still supplies the event loop that the network
// calls and timers need.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
