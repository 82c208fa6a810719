// The installation settings: kept in tbl_Config, checked before they are written (all or none),
// and handed to the program-wide SMS values.
#include "common/globals.h"
#include "common/installationsettings.h"
#include "testdb.h"

#include <QTest>

// Writes settings through InstallationSettings::save(), reads them back with load() and checks
// what was tidied, refused or left alone. Each case and data row opens its own TestDb, whose
// tbl_Config starts with the settings empty. LoadInstallationSettings() then carries the stored
// values into Vars(), which outlives a single case, so cleanup() resets it.
class TstInstallationSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ResetVars(); }
    void roundTrip();
    void refusesBadValues_data();
    void refusesBadValues();
    void missingKeyIsAdded();
    void programValues();
};

void TstInstallationSettings::roundTrip()
{
    TestDb db;
    auto s = InstallationSettings::load();
    QVERIFY(s.has_value());
    QVERIFY(s->updateServerUrl.isEmpty() && s->smsApiKey.isEmpty());

    InstallationSettings in;
    // Outer blanks and the closing slash are dropped on saving; the comparison below expects
    // neither.
    in.updateServerUrl = QStringLiteral("  http://127.0.0.1:8080/updates/ ");
    in.smsServiceUrl = QStringLiteral("https://sms.example.com/api");
    in.smsApiKey = QStringLiteral(" 4A6B-77x= ");
    in.smsSenderLine = QStringLiteral("۱۰۰۰۴۳۴۶"); // typed with Persian digits
    QString error;
    QVERIFY2(in.save(Db::connection(), &error), qPrintable(error));
    s = InstallationSettings::load();
    QCOMPARE(s->updateServerUrl, QStringLiteral("http://127.0.0.1:8080/updates"));
    QCOMPARE(s->smsServiceUrl, QStringLiteral("https://sms.example.com/api"));
    QCOMPARE(s->smsApiKey, QStringLiteral("4A6B-77x="));
    QCOMPARE(s->smsSenderLine, QStringLiteral("10004346"));

    // Emptying a value is allowed: the service is then not configured.
    in = *s;
    // Starts from the loaded set, so this one value is all that changes.
    in.updateServerUrl.clear();
    QVERIFY(in.save());
    QVERIFY(InstallationSettings::load()->updateServerUrl.isEmpty());
}

void TstInstallationSettings::refusesBadValues_data()
{
    // The number is the position in InstallationSettings::Field: 0 update server, 1 SMS service, 2
    // key, 3 sender line.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("other scheme") << 0 << "ftp://example.com";
    QTest::newRow("no host") << 0 << "http://";
    QTest::newRow("plain words") << 0 << "update server";
    QTest::newRow("blank inside") << 1 << "http://exa mple.com";
    QTest::newRow("no scheme") << 1 << "example.com/api";
    QTest::newRow("key with blank") << 2 << "abc def";
    QTest::newRow("key in Persian") << 2 << "کلید";
    // Plain letters are allowed in a key, so the length alone is the reason for refusal.
    QTest::newRow("key too long") << 2 << QString(201, QLatin1Char('a'));
    QTest::newRow("line with letters") << 3 << "1000abc";
    QTest::newRow("line too long") << 3 << QString(21, QLatin1Char('1'));
}

void TstInstallationSettings::refusesBadValues()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    TestDb db;
    InstallationSettings good;
    good.updateServerUrl = QStringLiteral("http://good.example.com");
    good.smsServiceUrl = QStringLiteral("http://sms.example.com");
    good.smsApiKey = QStringLiteral("key");
    good.smsSenderLine = QStringLiteral("3000");
    // Stores a valid set first, so that a refused save has something it could wrongly overwrite.
    QVERIFY(good.save());

    InstallationSettings bad = good;
    QString *fields[] = // in the order of InstallationSettings::Field
        {&bad.updateServerUrl, &bad.smsServiceUrl, &bad.smsApiKey, &bad.smsSenderLine};
    *fields[field] = value;
    // Starts at a value that matches none of the rows, so the comparison below passes only if
    // validate() has set it.
    auto wrong = static_cast<InstallationSettings::Field>(-1);
    QVERIFY(!bad.validate(&wrong).isEmpty());
    QCOMPARE(int(wrong), field);
    QString error;
    QVERIFY(!bad.save(Db::connection(), &error));
    // save() has to report the same text as validate().
    QCOMPARE(error, bad.validate());
    // Nothing of the refused set was written.
    const auto kept = InstallationSettings::load();
    // The three valid fields of the refused set equal the stored ones, so the changed field is the
    // one that could reveal a partial write.
    QCOMPARE(kept->updateServerUrl, good.updateServerUrl);
    QCOMPARE(kept->smsServiceUrl, good.smsServiceUrl);
    QCOMPARE(kept->smsApiKey, good.smsApiKey);
    QCOMPARE(kept->smsSenderLine, good.smsSenderLine);
}

void TstInstallationSettings::missingKeyIsAdded()
{
    TestDb db;
    // Takes out the row itself, not just its value. Loading must read that as empty, and saving
    // must insert the row again.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Config WHERE ConfigKey = 'SmsApiKey'")));
    QVERIFY(InstallationSettings::load()->smsApiKey.isEmpty());
    InstallationSettings s;
    s.smsApiKey = QStringLiteral("k1");
    QVERIFY(s.save());
    QCOMPARE(InstallationSettings::load()->smsApiKey, QStringLiteral("k1"));
    // Four settings, four rows: the missing one came back and none was doubled.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Config")).value().toInt(), 4);
}

void TstInstallationSettings::programValues()
{
    TestDb db;
    QString error;
    QVERIFY(LoadInstallationSettings(&error));
    QCOMPARE(Vars().SmsApiKey, QString());
    // An empty sender line in the settings falls back to a shared one; a line of its own replaces
    // it, as checked below.
    QCOMPARE(Vars().SmsSenderLine, Vars().SharedSenderLines[1]); // the first shared line

    InstallationSettings s;
    s.smsApiKey = QStringLiteral("abc");
    s.smsSenderLine = QStringLiteral("5000123");
    QVERIFY(s.save());
    QVERIFY(LoadInstallationSettings());
    QCOMPARE(Vars().SmsApiKey, QStringLiteral("abc"));
    QCOMPARE(Vars().SmsSenderLine, QStringLiteral("5000123"));

    // With the table gone the read itself fails, which must give false and a message, unlike
    // settings that are merely empty.
    QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Config")));
    QVERIFY(!LoadInstallationSettings(&error));
    QVERIFY(!error.isEmpty());
}

// These cases use no widgets, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TstInstallationSettings)
#include "tst_installationsettings.moc"
