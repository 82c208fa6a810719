// The SOAP messages of the SMS service: the exact requests of the two operations and the reading of
// replies, refusals, faults and broken bodies.
#include "sms/smssoap.h"

#include <QtTest>

// Pins down the exact bytes SmsSoap produces for its requests and how it classifies what comes
// back. The first three tests call the static builders directly with fixed inputs and compare
// against literal text, so a change in element order or escaping shows up as a failure. Reply
// parsing is table driven: Qt Test runs replies() once for each row that replies_data() adds,
// pairing the two by name. The rows build their bodies with wrap(), except where the envelope
// itself has to be missing or broken. No network is involved and the tests share no state.
class TstSmsSoap : public QObject
{
    Q_OBJECT

private slots:
    void addresses();
    void sendRequest();
    void creditRequest();
    void replies_data();
    void replies();
};

void TstSmsSoap::addresses()
{
    QCOMPARE(SmsSoap::namespaceFor(QStringLiteral("https://sms.example.com/soap/v1.asmx")),
             QStringLiteral("http://sms.example.com/soap/"));
    QCOMPARE(SmsSoap::namespaceFor(QStringLiteral("http://127.0.0.1:8080/soap/v1.asmx")),
             QStringLiteral("http://127.0.0.1/soap/"));
    // The action is the namespace followed directly by the operation name; no slash is added, so
    // the namespace has to end with one.
    QCOMPARE(SmsSoap::soapAction(QStringLiteral("http://h/soap/"), QStringLiteral("SendSimpleByApikey")),
             QStringLiteral("http://h/soap/SendSimpleByApikey"));
    QVERIFY(SmsSoap::defaultEndpoint().endsWith(QLatin1String("/soap/v1.asmx")));
}

void TstSmsSoap::sendRequest()
{
    // The key and the message carry characters that XML reserves, and the message also has a line
    // break and Persian text, so one call covers both escaping and encoding. The final 0 and 1
    // come out as unixdate and msgmode.
    const QByteArray body = SmsSoap::sendSimpleRequest(
        QStringLiteral("http://h/soap/"), QStringLiteral("KEY<&>"), QStringLiteral("10004346"),
        QStringLiteral("سلام <خانم>\nخوش آمدید"), {QStringLiteral("09121234567")}, 0, 1);
    // The whole body is compared, including the XML declaration and the closing newline. The line
    // break inside the message stays as it is, and the Persian letters are expected as plain UTF-8
    // bytes, not as character references.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><SendSimpleByApikey xmlns=\"http://h/soap/\">"
        "<apikey>KEY&lt;&amp;&gt;</apikey><sender>10004346</sender>"
        "<message>" + QStringLiteral("سلام &lt;خانم&gt;\nخوش آمدید").toUtf8() + "</message>"
        "<receptor><string>09121234567</string></receptor>"
        "<unixdate>0</unixdate><msgmode>1</msgmode><status>0</status><statusmessage></statusmessage>"
        "</SendSimpleByApikey></soap:Body></soap:Envelope>\n";
    QCOMPARE(body, expected);
}

void TstSmsSoap::creditRequest()
{
    const QByteArray body = SmsSoap::remainCreditRequest(QStringLiteral("http://h/soap/"), QStringLiteral("K"));
    // Only the operation element is checked here; the envelope around it is compared in full by
    // sendRequest().
    QVERIFY(body.contains("<RemainCreditByApiKey xmlns=\"http://h/soap/\"><apikey>K</apikey><status>0</status>"
                          "<statusmessage></statusmessage></RemainCreditByApiKey>"));
}

namespace {
// Puts inner into the envelope unescaped, so it must already be well-formed XML. The soap prefix
// is bound here, which lets the fault row use it without a declaration of its own.
QByteArray wrap(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}
} // namespace

// A value of -1 means that no number is expected. In rows of kind Malformed the status, text and
// value columns are fillers, and in the Fault row so are status and value, because replies()
// returns before comparing them.
void TstSmsSoap::replies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value"); // first message id or the credit

    using K = SmsSoap::Reply::Kind;
    const QString send = QStringLiteral("SendSimpleByApikey"), credit = QStringLiteral("RemainCreditByApiKey");
    QTest::newRow("sent") << send
                          << wrap("<SendSimpleByApikeyResponse xmlns=\"http://h/soap/\"><SendSimpleByApikeyResult>"
                                  "<long>8792</long></SendSimpleByApikeyResult><status>200</status>"
                                  "<statusmessage>" + QStringLiteral("تایید شد").toUtf8() +
                                  "</statusmessage></SendSimpleByApikeyResponse>")
                          << int(K::Answer) << 200 << QStringLiteral("تایید شد") << qint64(8792);
    // A refusal without a result element still counts as an Answer: status 418 and its message
    // must reach the caller, with an empty list of ids.
    QTest::newRow("refused, no result") << send
                                        << wrap("<SendSimpleByApikeyResponse xmlns=\"http://h/soap/\"><status>418"
                                                "</status><statusmessage>no credit</statusmessage>"
                                                "</SendSimpleByApikeyResponse>")
                                        << int(K::Answer) << 418 << "no credit" << qint64(-1);
    QTest::newRow("credit") << credit
                            << wrap("<RemainCreditByApiKeyResponse xmlns=\"http://h/soap/\"><RemainCreditByApiKeyResult>"
                                    "125000</RemainCreditByApiKeyResult><status>200</status><statusmessage>ok"
                                    "</statusmessage></RemainCreditByApiKeyResponse>")
                            << int(K::Answer) << 200 << "ok" << qint64(125000);
    QTest::newRow("fault") << send
                           << wrap("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Server was unable"
                                   "</faultstring></soap:Fault>")
                           << int(K::Fault) << 0 << "Server was unable" << qint64(-1);
    // The html element is never closed, so this fails as XML before any SOAP element is looked
    // for.
    QTest::newRow("not xml") << send << QByteArray("<html>502 Bad Gateway") << int(K::Malformed) << 0 << "" << qint64(-1);
    // Well formed and with status 200, yet Malformed, because the response element belongs to a
    // different operation than the one passed to parseReply().
    QTest::newRow("other operation") << send
                                     << wrap("<RemainCreditByApiKeyResponse><status>200</status>"
                                             "</RemainCreditByApiKeyResponse>")
                                     << int(K::Malformed) << 0 << "" << qint64(-1);
    QTest::newRow("no status") << send
                               << wrap("<SendSimpleByApikeyResponse><SendSimpleByApikeyResult/>"
                                       "</SendSimpleByApikeyResponse>")
                               << int(K::Malformed) << 0 << "" << qint64(-1);
    QTest::newRow("status not a number") << send
                                         << wrap("<SendSimpleByApikeyResponse><status>ok</status>"
                                                 "</SendSimpleByApikeyResponse>")
                                         << int(K::Malformed) << 0 << "" << qint64(-1);
    // Unlike the 418 refusal above, a 200 that lacks its result is Malformed: a credit reported as
    // accepted has to come with a figure.
    QTest::newRow("accepted credit without value") << credit
                                                   << wrap("<RemainCreditByApiKeyResponse><status>200</status>"
                                                           "</RemainCreditByApiKeyResponse>")
                                                   << int(K::Malformed) << 0 << "" << qint64(-1);
    QTest::newRow("empty") << send << QByteArray() << int(K::Malformed) << 0 << "" << qint64(-1);
}

void TstSmsSoap::replies()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(qint64, value);
    const SmsSoap::Reply r = SmsSoap::parseReply(body, operation);
    QCOMPARE(int(r.kind), kind);
    // A malformed reply must also explain itself in problem; the wording is left open.
    if (r.kind == SmsSoap::Reply::Kind::Malformed) {
        QVERIFY(!r.problem.isEmpty());
        return;
    }
    if (r.kind == SmsSoap::Reply::Kind::Fault) {
        QCOMPARE(r.faultString, text);
        return;
    }
    QCOMPARE(r.status, status);
    QCOMPARE(r.statusMessage, text);
    // The same column is read by operation: 125000 is compared with credit, while 8792 must be the
    // only entry in messageIds. A negative value for a send requires the list to be empty.
    if (operation == QLatin1String("RemainCreditByApiKey"))
        QCOMPARE(r.credit, value);
    else if (value >= 0)
        QCOMPARE(r.messageIds, QList<qint64>{value});
    else
        QVERIFY(r.messageIds.isEmpty());
}

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstSmsSoap)
#include "tst_smssoap.moc"
