// The version check: reading the server's number, the announcement and what tbl_Version keeps,
// and the updater start.
#include "fakehttpserver.h"
#include "app/versioncheck.h"
#include "app/versionchecker.h"
#include "testdb.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

double storedVersion()
{
    return scalar(QStringLiteral("SELECT version FROM tbl_Version")).value().toDouble();
}

} // namespace

// QtTest runs these private slots in declaration order, and a slot ending in _data supplies the
// rows for the test of the same name. The first tests call the VersionCheck functions directly;
// the againstServer tests and those after them drive VersionChecker over HTTP on the local
// machine. Every test that touches tbl_Version makes its own TestDb, so no test relies on a row
// left by another.
class TstVersionCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void announcement_data();
    void announcement();
    void storeFailureStillAnnounces();
    void address();
    void updater();
    void againstServer_data();
    void againstServer();
    void withoutAddress();
    void abortedWhenTheWindowGoes();
};

void TstVersionCheck::parse_data()
{
    QTest::addColumn<QString>("text");
    // Versions are compared as integers counting ten-thousandths, so 21.05 becomes 21.05 * 10000 =
    // 210500 and no floating-point error enters the comparison.
    QTest::addColumn<qint64>("fixed"); // -1: not a number
    QTest::newRow("plain") << "21.05" << qint64(210500);
    QTest::newRow("blanks and line end") << "  21.05\r\n" << qint64(210500);
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFF21.05") << qint64(210500);
    QTest::newRow("whole") << "21" << qint64(210000);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("four decimals") << "20.9801" << qint64(209801);
    // 20.98005 is 209800.5 ten-thousandths, and the half rounds up to 209801, one step above the
    // program's own 209800.
    QTest::newRow("fifth decimal rounds") << "20.98005" << qint64(209801);
    QTest::newRow("comma") << "21,05" << qint64(-1);
    QTest::newRow("two points") << "21.0.5" << qint64(-1);
    QTest::newRow("trailing point") << "21." << qint64(-1);
    QTest::newRow("leading point") << ".5" << qint64(-1);
    QTest::newRow("negative") << "-21" << qint64(-1);
    QTest::newRow("exponent") << "2e1" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("a web page") << "<html><body>21.05</body></html>" << qint64(-1);
    // The whole text has to be a number. A valid start such as 21.05 does not rescue what follows
    // it.
    QTest::newRow("statement") << "21.05; DELETE FROM tbl_Version" << qint64(-1);
    QTest::newRow("too many digits") << "1234567890.1" << qint64(-1);
}

void TstVersionCheck::parse()
{
    QFETCH(QString, text);
    QFETCH(qint64, fixed);
    const auto v = VersionCheck::parseVersion(text);
    // A refused text comes back as an empty optional, mapped here to -1. No accepted text can give
    // -1, because a minus sign is itself refused.
    QCOMPARE(v.value_or(-1), fixed);
    // The rows of both announcement tables are built around 20.98 as the program's own version. If
    // that number is raised, this line fails first and those rows need new values.
    QCOMPARE(VersionCheck::programVersion(), qint64(209800));
}

// Two comparisons decide each row. An answer newer than the program's 20.98 is stored and
// announced; any other answer leaves the table alone, and the kept number is announced if it is
// newer than 20.98.
void TstVersionCheck::announcement_data()
{
    QTest::addColumn<double>("kept");      // tbl_Version before the check
    QTest::addColumn<QString>("fetched");  // "0" stands for a failed request
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("keptAfter");
    QTest::newRow("newer") << 20.98 << "21.05" << true << "21.05" << 21.05;
    QTest::newRow("newer, untrimmed") << 20.98 << " 21.05\n" << true << "21.05" << 21.05;
    QTest::newRow("equal") << 20.98 << "20.98" << false << "" << 20.98;
    QTest::newRow("older") << 20.98 << "20.50" << false << "" << 20.98;
    QTest::newRow("not a number") << 20.98 << "abc" << false << "" << 20.98;
    QTest::newRow("server down") << 20.98 << "0" << false << "" << 20.98;
    QTest::newRow("learnt earlier, server down") << 21.1 << "0" << true << "21.1" << 21.1;
    QTest::newRow("learnt earlier, older answer") << 21.1 << "20.50" << true << "21.1" << 21.1;
    QTest::newRow("learnt earlier, garbage") << 21.1 << "21.05; DROP TABLE tbl_Version" << true << "21.1"
                                             << 21.1;
    // The answer is measured against the program, not against the kept number. 21.05 beats 20.98,
    // so it replaces the higher 21.1, which lets the server take back a version it announced
    // earlier.
    QTest::newRow("newer than own, lower than kept") << 21.1 << "21.05" << true << "21.05" << 21.05;
}

void TstVersionCheck::announcement()
{
    QFETCH(double, kept);
    QFETCH(QString, fetched);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    QFETCH(double, keptAfter);
    TestDb db;
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Version SET version = ?"), {kept}));
    const VersionCheck::Announcement a = VersionCheck::applyFetched(fetched);
    QCOMPARE(a.visible, visible);
    if (visible)
        QCOMPARE(a.caption, caption);
    // QCOMPARE on doubles allows a tiny relative difference, so the way 21.05 is represented in
    // binary does not matter here.
    QCOMPARE(storedVersion(), keptAfter);
    // Storing has to overwrite the existing row. A second row would leave the SELECT without a
    // WHERE in storedVersion() ambiguous.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Version")).value().toInt(), 1);
}

void TstVersionCheck::storeFailureStillAnnounces()
{
    TestDb db;
    // Without the table, both keeping and reading back a number fail. The fetched 21.05 is still
    // announced, with stored false, while "0" then has no kept number to fall back on and nothing
    // is shown.
    QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Version")));
    VersionCheck::Announcement a = VersionCheck::applyFetched(QStringLiteral("21.05"));
    QVERIFY(a.visible);
    QVERIFY(!a.stored);
    QCOMPARE(a.caption, QStringLiteral("21.05"));
    a = VersionCheck::applyFetched(QStringLiteral("0"));
    QVERIFY(!a.visible);
}

void TstVersionCheck::address()
{
    // A base address with or without a closing slash gives exactly one slash before the path, and
    // an address of blanks alone gives an empty URL.
    QCOMPARE(VersionCheck::versionUrl(QStringLiteral("http://127.0.0.1:8080/")),
             QStringLiteral("http://127.0.0.1:8080/LatestVersion/LatestVersion.txt"));
    QCOMPARE(VersionCheck::versionUrl(QStringLiteral("https://u.example.com/kr")),
             QStringLiteral("https://u.example.com/kr/LatestVersion/LatestVersion.txt"));
    QVERIFY(VersionCheck::versionUrl(QStringLiteral("  ")).isEmpty());
    // versionText() is the way back from ten-thousandths and drops trailing zeros: 210500 gives
    // 21.05, and 210000 gives 21 without a point.
    QCOMPARE(VersionCheck::versionText(210500), QStringLiteral("21.05"));
    QCOMPARE(VersionCheck::versionText(210000), QStringLiteral("21"));
    QCOMPARE(VersionCheck::versionText(209801), QStringLiteral("20.9801"));
}

void TstVersionCheck::updater()
{
    QTemporaryDir dir;
    QVERIFY(VersionCheck::updaterPath(dir.path()).isEmpty());
    QVERIFY(!VersionCheck::startUpdater(dir.path()));

    const QString mark = dir.filePath(QStringLiteral("started"));
    QFile script(dir.filePath(QStringLiteral("krUpdater")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script finds its folder from $0, so the mark lands beside it whatever working directory
    // the updater is started with.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    // Closing writes the buffered text to disk, and Linux refuses to execute a file that is still
    // open for writing.
    script.close();
    // Not executable yet: not an updater.
    QVERIFY(VersionCheck::updaterPath(dir.path()).isEmpty());
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    QCOMPARE(VersionCheck::updaterPath(dir.path()), script.fileName());
    QVERIFY(VersionCheck::startUpdater(dir.path()));
    // The script runs as a separate process, so the mark may appear only after startUpdater() has
    // returned; hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(mark), 5000);
}

void TstVersionCheck::againstServer_data()
{
    QTest::addColumn<double>("kept");
    QTest::addColumn<int>("status"); // 0: nothing listens
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("keptAfter");
    QTest::newRow("newer") << 20.98 << 200 << QByteArray("21.05\n") << 0 << true << "21.05" << 21.05;
    QTest::newRow("equal") << 20.98 << 200 << QByteArray("20.98") << 0 << false << "" << 20.98;
    QTest::newRow("older") << 20.98 << 200 << QByteArray("20.50") << 0 << false << "" << 20.98;
    QTest::newRow("not a number") << 20.98 << 200 << QByteArray("version: new") << 0 << false << "" << 20.98;
    // The body alone would count as newer, so this row shows that a status of 500 discards it.
    QTest::newRow("error status") << 20.98 << 500 << QByteArray("21.05") << 0 << false << "" << 20.98;
    QTest::newRow("server down") << 20.98 << 0 << QByteArray() << 0 << false << "" << 20.98;
    // 8 << 20 is 8 MiB of blanks. Read whole and trimmed, this would be a valid 21.05, yet it has
    // to be treated as a failed request.
    QTest::newRow("a runaway answer") << 20.98 << 200 << QByteArray("21.05").append(QByteArray(8 << 20, ' ')) << 0
                                      << false << "" << 20.98;
    // The 3000 ms delay lies far beyond the 500 ms limit that againstServer() passes to start().
    QTest::newRow("too slow") << 20.98 << 200 << QByteArray("21.05") << 3000 << false << "" << 20.98;
    QTest::newRow("down, learnt earlier") << 21.1 << 0 << QByteArray() << 0 << true << "21.1" << 21.1;
    QTest::newRow("too slow, learnt earlier") << 21.1 << 200 << QByteArray("22") << 3000 << true << "21.1" << 21.1;
}

void TstVersionCheck::againstServer()
{
    QFETCH(double, kept);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(int, delayMs);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    QFETCH(double, keptAfter);
    TestDb db;
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Version SET version = ?"), {kept}));
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text(answer, status, delayMs));
    const QString address = status == 0
                                ? QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer::closedPort())
                                : server.baseUrl() + QLatin1Char('/');

    VersionChecker checker;
    // The spy has to be connected before start(), or an early finished signal could be missed.
    QSignalSpy done(&checker, &VersionChecker::finished);
    checker.start(address, 500);
    QVERIFY(checker.isRunning()); // it returns at once
    QVERIFY(done.wait(5000));
    QVERIFY(!checker.isRunning());
    const auto a = done.at(0).at(0).value<VersionCheck::Announcement>();
    QCOMPARE(a.visible, visible);
    if (visible)
        QCOMPARE(a.caption, caption);
    QCOMPARE(storedVersion(), keptAfter);
    // One request per check, even when it fails or times out: there is no retry.
    if (status != 0)
        QCOMPARE(server.requestCount(QStringLiteral("/LatestVersion/LatestVersion.txt")), 1);
}

void TstVersionCheck::withoutAddress()
{
    TestDb db;
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Version SET version = 21.2")));
    VersionChecker checker;
    QSignalSpy done(&checker, &VersionChecker::finished);
    // With no address there is nothing to ask, but finished still arrives and carries the kept
    // 21.2, which is newer than 20.98.
    checker.start(QString());
    QCOMPARE(done.size(), 0); // answered from the event loop, not inside start()
    QVERIFY(done.wait(2000));
    const auto a = done.at(0).at(0).value<VersionCheck::Announcement>();
    QVERIFY(a.visible);
    QCOMPARE(a.caption, QStringLiteral("21.2"));
}

void TstVersionCheck::abortedWhenTheWindowGoes()
{
    TestDb db;
    FakeHttpServer server;
    QVERIFY(server.start());
    server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text("21.05", 200, 800));
    auto *window = new QObject;
    // The window is the checker's parent, so deleting it also deletes the checker in the middle of
    // its request.
    auto *checker = new VersionChecker(window);
    bool announced = false;
    connect(checker, &VersionChecker::finished, [&announced] { announced = true; });
    checker->start(server.baseUrl());
    // Waiting until the request has reached the server makes sure the deletion below interrupts a
    // running check, not one that has yet to begin.
    QTRY_COMPARE(server.requestCount(QStringLiteral("/LatestVersion/LatestVersion.txt")), 1);
    delete window;
    // The server's answer is due by the time a witness sent now is answered.
    QVERIFY(server.witness(800));
    QVERIFY(!announced);
    // No UPDATE ran in this test, so 20.98 is the number a new TestDb starts with; the interrupted
    // check must not have stored 21.05.
    QCOMPARE(storedVersion(), 20.98);

    // Aborting by hand is as quiet.
    VersionChecker again;
    QSignalSpy done(&again, &VersionChecker::finished);
    again.start(server.baseUrl());
    // After abort() the checker still exists and could emit, so the spy has to stay empty even
    // once the answer is due.
    again.abort();
    QVERIFY(!again.isRunning());
    QVERIFY(server.witness(800));
    QCOMPARE(done.size(), 0);
}

// The guiless main creates a QCoreApplication, which gives the network code and the waits their
// event loop without needing a display.
QTEST_GUILESS_MAIN(TstVersionCheck)
#include "tst_versioncheck.moc"
