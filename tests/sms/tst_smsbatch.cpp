// The batch against the fake service: what reaches the service in which order, what each row logs,
// where the batch ends and what it says at the end; the 900 ms pause as a lower bound on the spacing
// of requests; a stop that acts during a pause (the window is not blocked).
#include "sms/smsbatch.h"
#include "sms/smstexts.h"
#include "smsfake.h"
#include "testdb.h"

#include <QtTest>

namespace {

// The last digit of each number is the row's position counted from one, which rows() uses to find
// the expected text. Without its number, row 2 still has its text and names.
QList<SmsBatch::Recipient> threeRows(bool secondWithoutNumber = false)
{
    return {{QStringLiteral("09120000001"), QStringLiteral("متن یک"), QStringLiteral("رحیمی"), QStringLiteral("سارا")},
            {secondWithoutNumber ? QString() : QStringLiteral("09120000002"), QStringLiteral("متن دو"),
             QStringLiteral("کاظمی"), QStringLiteral("علی")},
            {QStringLiteral("09120000003"), QStringLiteral("متن سه"), QStringLiteral("نوری"), QStringLiteral("مینا")}};
}

} // namespace

class TestSmsBatch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row as well as each test function, so the key that
    // Service::start() puts in Vars() doesn't carry over.
    void init() { ResetVars(); }

    void rows_data()
    {
        QTest::addColumn<QString>("second");       // accepted, refused, http, fault-timeout, nonumber, stop
        QTest::addColumn<QStringList>("receptors"); // what reached the service, in order
        QTest::addColumn<QList<int>>("results");    // per row handled, SmsBatch::RowResult
        // The three counts need not add up to the number of rows: a failed row and a row without a
        // number appear in none of them.
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("notTried");
        // Counted from zero, so 2 means that the batch got through all three rows.
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<bool>("allSent");
        using R = SmsBatch::RowResult;
        const QStringList all{"09120000001", "09120000002", "09120000003"};
        QTest::newRow("all accepted") << "accepted" << all << QList<int>{int(R::Sent), int(R::Sent), int(R::Sent)} << 3
                                      << 0 << 0 << 2 << true;
        QTest::newRow("row 2 refused, the batch goes on")
            << "refused" << all << QList<int>{int(R::Sent), int(R::Refused), int(R::Sent)} << 2 << 1 << 0 << 2 << false;
        // Row 2 reached the service, so its number is among the receptors, but it counts as
        // neither sent nor refused. Only row 3 is not tried: 1 sent, 0 refused, 1 not tried.
        QTest::newRow("row 2 fails on the way, the batch stops")
            << "http" << QStringList{"09120000001", "09120000002"} << QList<int>{int(R::Sent), int(R::Failed)} << 1
            << 0 << 1 << 1 << false;
        QTest::newRow("row 2 times out, the batch stops")
            << "timeout" << QStringList{"09120000001", "09120000002"} << QList<int>{int(R::Sent), int(R::Failed)} << 1
            << 0 << 1 << 1 << false;
        // The skipped row is reported as NoNumber and raises no count, yet it is enough to make
        // allSent false.
        QTest::newRow("row 2 without a number is not sent")
            << "nonumber" << QStringList{"09120000001", "09120000003"}
            << QList<int>{int(R::Sent), int(R::NoNumber), int(R::Sent)} << 2 << 0 << 0 << 2 << false;
        // Rows 2 and 3 are left, so notTried is 2 and lastRow stays at 0. The stopped rows give no
        // result of their own.
        QTest::newRow("stopped after row 1") << "stop" << QStringList{"09120000001"} << QList<int>{int(R::Sent)} << 1
                                             << 0 << 2 << 0 << false;
    }
    void rows()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, receptors);
        QFETCH(QList<int>, results);
        QFETCH(int, sent);
        QFETCH(int, refused);
        QFETCH(int, notTried);
        QFETCH(int, lastRow);
        QFETCH(bool, allSent);

        TestDb db;
        QVERIFY(db.ok());
        SmsFake::Service fake;
        QVERIFY(fake.start());
        // Only the number of row 2 gets special treatment; nullopt leaves the other texts to the
        // accepting default route.
        fake.server.setResponder([second](const FakeHttpServer::Request &r) -> std::optional<FakeHttpServer::Route> {
            if (SmsFake::receptorOf(r.body) != QLatin1String("09120000002"))
                return std::nullopt;
            if (second == QLatin1String("refused"))
                return SmsFake::refused();
            if (second == QLatin1String("http"))
                return SmsFake::httpError();
            // The reply itself would be a success. It fails only because it is held back for 5000
            // ms while the client gives up after 400 ms.
            if (second == QLatin1String("timeout"))
                return FakeHttpServer::xml(SmsFake::sendReply(200, "late"), 200, 5000);
            return std::nullopt;
        });
        SmsServiceClient *client = CreateSmsServiceProxy(this);
        client->setTimeout(400);
        SmsBatch batch(client, Vars().SmsApiKey, QStringLiteral("10004346"), threeRows(second == "nonumber"));
        QList<int> seen;
        // A row without a number has no entry, since no request belongs to it. That keeps the
        // indexes in step with fake.arrivals: in the "nonumber" case both lists hold row 1 and
        // then row 3.
        QList<qint64> answeredAt; // per text sent, when its answer came
        QStringList log;
        bool done = false;
        SmsBatch::Summary summary;
        connect(&batch, &SmsBatch::rowDone, this, [&](int row, SmsBatch::RowResult r, const SmsResult &a) {
            seen << int(r);
            if (r != SmsBatch::RowResult::NoNumber)
                answeredAt << fake.clock.elapsed();
            log << SmsBatch::rowResultText(r, a);
            if (second == QLatin1String("stop") && row == 0)
                QTimer::singleShot(100, &batch, &SmsBatch::stop); // in the pause after row 1
        });
        connect(&batch, &SmsBatch::finished, this, [&](const SmsBatch::Summary &s) {
            summary = s;
            done = true;
        });
        batch.start();
        QVERIFY(batch.isRunning());
        // The wait runs the event loop, which the batch, its client and the fake server all need.
        // The limit is generous: two pauses and a timeout come to about 2.2 s.
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(fake.server.witness()); // a text sent after the end would be in by now

        QCOMPARE(fake.receptors(), receptors);
        for (const auto &r : fake.sends()) {
            const QString n = SmsFake::receptorOf(r.body);
            // The expected text is found from the number: "09120000003" ends in 3, so index 2 is
            // compared. The plain threeRows() serves the "nonumber" case too, as the texts are the
            // same.
            QCOMPARE(SmsFake::messageOf(r.body), threeRows().at(n.right(1).toInt() - 1).text);
            QVERIFY(r.body.contains("<sender>10004346</sender>"));
        }
        QCOMPARE(seen, results);
        QCOMPARE(summary.sent, sent);
        QCOMPARE(summary.refused, refused);
        QCOMPARE(summary.notTried, notTried);
        QCOMPARE(summary.lastRow, lastRow);
        QCOMPARE(summary.allSent(), allSent);
        const QString closing = SmsBatch::summaryText(summary);
        if (allSent) {
            QCOMPARE(closing, SmsTexts::Sent);
        } else {
            // Every unfinished batch, whether refused, failed, stopped or missing a number, must
            // open with the same sentence and give all three counts, zeros included.
            QVERIFY(closing.startsWith(SmsTexts::ListNotSent));
            QVERIFY(closing.contains(SmsTexts::CountSent + QString::number(sent)));
            QVERIFY(closing.contains(SmsTexts::CountRefused + QString::number(refused)));
            QVERIFY(closing.contains(SmsTexts::CountNotTried + QString::number(notTried)));
        }
        // Each rowDone adds one line, so index 1 is row 2. The service's own statusmessage must
        // survive the parsing and show up in the row's text.
        if (second == QLatin1String("refused"))
            QVERIFY(log.at(1).contains(QStringLiteral("invalid receptor")));
        // After each answer the batch waits at least its pause before the next text reaches the service.
        for (int i = 1; i < fake.arrivals.size(); ++i)
            QVERIFY2(fake.arrivals.at(i) - answeredAt.at(i - 1) >= SmsBatch::RowPauseMs - 2,
                     qPrintable(QStringLiteral("%1 ms").arg(fake.arrivals.at(i) - answeredAt.at(i - 1))));
    }

    // With no account key nothing reaches the service and the batch ends on its first row.
    void noKey()
    {
        TestDb db;
        SmsFake::Service fake;
        QVERIFY(fake.start());
        SmsServiceClient *client = CreateSmsServiceProxy(this);
        // Service::start() has put a key in Vars(), but the batch must go by the one it is given,
        // and a key of blanks counts as none.
        SmsBatch batch(client, QStringLiteral("  "), QStringLiteral("1000"), threeRows());
        bool done = false;
        SmsBatch::Summary summary;
        connect(&batch, &SmsBatch::finished, this, [&](const SmsBatch::Summary &s) {
            summary = s;
            done = true;
        });
        batch.start();
        QTRY_VERIFY(done);
        QVERIFY(summary.failed);
        QCOMPARE(summary.sent, 0);
        // The first row takes the failure, so only the two after it count as not tried.
        QCOMPARE(summary.notTried, 2);
        // Counts requests of every kind, not just sends.
        QCOMPARE(fake.server.requests().size(), 0);
    }
};

// Runs with a QCoreApplication, so there is an event loop for timers and sockets but no display is
// needed.
QTEST_GUILESS_MAIN(TestSmsBatch)
#include "tst_smsbatch.moc"
