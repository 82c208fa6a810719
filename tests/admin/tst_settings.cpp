// Settings row: day counts and tax rates are parsed before anything is written, the parsed numbers
// are what the row holds, and saving the day counts moves the program's reminder windows.
#include "admin/admintexts.h"
#include "admin/settingsstore.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QtTest>

// Checks the settings store in two steps: texts are parsed into a struct, and only the struct is
// handed to the save. The parsing tests are table-driven and need no database; the others each
// open their own and read the columns back with plain SQL as well as through the store. Saving
// also changes the globals, which is why they are set up anew before each test. The last tests
// take the row or the table away, to tell "no row" from "the read failed".
class TestSettings : public QObject
{
    Q_OBJECT

    static QStringList dayTexts(const QString &fill = QStringLiteral("5"))
    {
        // Twelve texts that all parse, so that a test can spoil one of them and know which one is
        // at fault.
        QStringList t;
        for (int i = 0; i < 12; ++i)
            t << fill;
        return t;
    }

private slots:
    // Saving changes Vars().days and Vars().win, so no test may start from what another one left
    // there.
    void init() { ResetVars(); InitGlobals(); }

    void dayCounts_data()
    {
        // Each row puts one text at position `at` among eleven good ones. The rows stand at the
        // edges of the range: 0 and 999 pass, -1 and 1000 do not.
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("negativeMessage");
        QTest::newRow("zero") << 0 << "0" << true << false;
        QTest::newRow("999") << 11 << "999" << true << false;
        // Blanks around a number and Persian digits are no fault: this row and the next both give
        // 12.
        QTest::newRow("blanks around") << 3 << " 12 " << true << false;
        QTest::newRow("persian digits") << 4 << QStringLiteral("۱۲") << true << false;
        // The one row that expects the message for negative counts; the other refused rows must
        // begin differently.
        QTest::newRow("minus one") << 6 << "-1" << false << true;
        QTest::newRow("four digits") << 2 << "1000" << false << false;
        QTest::newRow("empty") << 1 << "" << false << false;
        QTest::newRow("letter") << 5 << "1a" << false << false;
        QTest::newRow("fraction") << 7 << "1.5" << false << false;
        // Too large for a 32-bit int, so it must be refused and not wrapped into some smaller
        // number.
        QTest::newRow("huge") << 8 << "99999999999999" << false << false;
    }
    void dayCounts()
    {
        QFETCH(int, at);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(bool, negativeMessage);
        QStringList texts = dayTexts();
        texts[at] = text;
        ReminderDays d;
        const SettingsStore::Check c = SettingsStore::parseReminderDays(texts, &d);
        QCOMPARE(c.ok(), accepted);
        if (accepted) {
            // The expected number is worked out from the typed text: " 12 " loses its blanks and
            // "۱۲" becomes "12" before toInt.
            QCOMPARE(SettingsStore::dayField(d, at), NormalizeDigits(text).trimmed().toInt());
            return;
        }
        // The index names the text at fault, not just that there is one. The message has two
        // carriage returns before its closing request.
        QCOMPARE(c.index, at);
        QVERIFY(c.message.endsWith(QStringLiteral("\r\r") + Vars().MsgPleaseCheck));
        QCOMPARE(c.message.startsWith(AdminTexts::NegativeDayCount), negativeMessage);
    }

    void savingDaysWritesNumbersAndMovesWindows()
    {
        TestDb db;
        QStringList texts;
        // Every position gets its own value, 0, 10, 20 up to 110, so that two columns swapped by
        // mistake would show.
        for (int i = 0; i < 12; ++i)
            texts << QString::number(i * 10);
        ReminderDays d;
        QVERIFY(SettingsStore::parseReminderDays(texts, &d).ok());
        // A fixed day is passed to the save, so the windows below can be worked out whenever the
        // test runs.
        const QDate today(2024, 8, 2); // 1403/05/12
        QSqlError e;
        QVERIFY2(SettingsStore::saveReminderDays(d, &e, today), qPrintable(e.text()));

        // The columns hold integers in the order the form checks them (Life before Tavalod).
        for (int i = 0; i < 12; ++i) {
            // Reading the number back is not enough: the text "60" would also turn into 60 through
            // toInt. The storage class tells the two apart.
            const QString col = SettingsStore::dayColumns().at(i);
            QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM tbl_Setting").arg(storageClass(col))).value().toString(),
                     QStringLiteral("integer"));
            QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM tbl_Setting").arg(col)).value().toInt(), i * 10);
        }
        // Position 6 holds 60, position 9 holds 90 and position 11 holds 110.
        QCOMPARE(SettingsStore::readReminderDays()->nDayBefor_Life, 60);
        QCOMPARE(SettingsStore::readReminderDays()->nDayAfter_Tavalod, 90);
        QCOMPARE(Vars().days.nDayAfter_Work, 110);
        // The "Befor" counts reach forward from today and the "After" counts reach back. Check has
        // 0 ahead, which leaves today itself, and 10 back.
        QCOMPARE(Vars().win.DateBefor_Check, QStringLiteral("1403/05/12"));
        QCOMPARE(Vars().win.DateAfter_Check, JalaliFromDate(today.addDays(-10)));
        QCOMPARE(Vars().win.DateBefor_Life, JalaliFromDate(today.addDays(60)));
        QCOMPARE(Vars().win.DateAfter_Tavalod, JalaliFromDate(today.addDays(-90)));
    }

    void taxRates_data()
    {
        // badIndex is 0 for the value-added text, 1 for the withholding text and -1 when both are
        // accepted, in which case the message is empty.
        QTest::addColumn<QString>("valueAdded");
        QTest::addColumn<QString>("withholding");
        QTest::addColumn<int>("badIndex");
        QTest::addColumn<QString>("message");
        // Both ends of the range are allowed: 0 and 100 pass, while 100.01 and -0.5 further down
        // do not.
        QTest::newRow("zero and hundred") << "0" << "100" << -1 << QString();
        QTest::newRow("fraction") << "9.5" << QStringLiteral("۳") << -1 << QString();
        QTest::newRow("above") << "100.01" << "1" << 0 << AdminTexts::TaxAboveMax;
        QTest::newRow("below") << "-0.5" << "1" << 0 << AdminTexts::TaxBelowMin;
        QTest::newRow("letter") << "9a" << "1" << 0 << AdminTexts::TaxNotNumber;
        QTest::newRow("empty") << "" << "1" << 0 << AdminTexts::TaxNotNumber;
        // A usual conversion to double would take "1e2" as 100, which is within the range, and
        // would take "nan" as well. Both have to be refused as not being numbers.
        QTest::newRow("exponent") << "1e2" << "1" << 0 << AdminTexts::TaxNotNumber;
        QTest::newRow("nan") << "nan" << "1" << 0 << AdminTexts::TaxNotNumber;
        QTest::newRow("withholding above") << "9" << "101" << 1 << AdminTexts::TaxAboveMax;
        QTest::newRow("withholding letter") << "9" << "x" << 1 << AdminTexts::TaxNotNumber;
    }
    void taxRates()
    {
        QFETCH(QString, valueAdded);
        QFETCH(QString, withholding);
        QFETCH(int, badIndex);
        QFETCH(QString, message);
        SettingsStore::TaxRates t;
        const SettingsStore::Check c = SettingsStore::parseTaxRates(valueAdded, withholding, &t);
        QCOMPARE(c.index, badIndex);
        QCOMPARE(c.message, message);
    }

    void savingTaxWritesRealNumbers()
    {
        TestDb db;
        SettingsStore::TaxRates t;
        // The blanks around 9.5 are dropped by the parser, so the save receives a plain double.
        QVERIFY(SettingsStore::parseTaxRates(QStringLiteral(" 9.5 "), QStringLiteral("3"), &t).ok());
        QVERIFY(SettingsStore::saveTaxRates(t));
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM tbl_Setting").arg(storageClass(QStringLiteral("Maliat_Afzoode")))).value().toString(), QStringLiteral("real"));
        QCOMPARE(scalar(QStringLiteral("SELECT Maliat_Afzoode FROM tbl_Setting")).value().toDouble(), 9.5);
        QCOMPARE(scalar(QStringLiteral("SELECT Maliat_Taklifi FROM tbl_Setting")).value().toDouble(), 3.0);
        QCOMPARE(SettingsStore::readTaxRates()->valueAdded, 9.5);
    }

    // A statement built on the percentages shows an empty result only when there is no row; a read
    // that fails must be told apart so that it is reported, not shown as "nothing".
    void taxRatesTellMissingRowFromFailedRead()
    {
        TestDb db;
        // Starts as true, so that the check after the first read proves that a good read clears
        // it.
        bool failed = true;
        QVERIFY(SettingsStore::readTaxRates(Db::connection(), &failed).has_value());
        QVERIFY(!failed);
        // The table is still there, so the query works and finds nothing: no value, but no failure
        // either.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Setting")));
        QVERIFY(!SettingsStore::readTaxRates(Db::connection(), &failed).has_value());
        QVERIFY(!failed);
        // With the table renamed the same query cannot run, which is the case that must raise the
        // flag.
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Setting RENAME TO tbl_Setting_gone")));
        QVERIFY(!SettingsStore::readTaxRates(Db::connection(), &failed).has_value());
        QVERIFY(failed);
    }

    void reminderDaysTellMissingRowFromFailedRead()
    {
        TestDb db;
        QSqlError e;
        QVERIFY(SettingsStore::readReminderDays(Db::connection(), &e).has_value());
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Setting")));
        QVERIFY(!SettingsStore::readReminderDays(Db::connection(), &e).has_value());
        // An empty answer leaves the error unset; only the renamed table below sets it.
        QVERIFY(!e.isValid());
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Setting RENAME TO tbl_Setting_gone")));
        QVERIFY(!SettingsStore::readReminderDays(Db::connection(), &e).has_value());
        QVERIFY(e.isValid());
    }

    void officeDataStoredAsTyped()
    {
        TestDb db;
        // Outer blanks, a doubled blank and a quote must all come back unchanged, and the code is
        // left null.
        SettingsStore::OfficeData o{QStringLiteral("  نمایندگی  مرکزی "), QStringLiteral("1234"), QString(),
                                    QStringLiteral("O'Brien")};
        QSqlError e;
        QVERIFY2(SettingsStore::saveOfficeData(o, &e), qPrintable(e.text()));
        const SettingsStore::OfficeData back = SettingsStore::readOfficeData().value();
        QCOMPARE(back.title, o.title);
        QCOMPARE(back.code, o.code);
        // QString treats null and empty as equal, so this holds whichever of the two the store
        // returns.
        QCOMPARE(back.manager, QString());
        QCOMPARE(back.accountant, o.accountant);
        // The save also refreshes the globals, with the text exactly as typed.
        QCOMPARE(Vars().OfficeTitle, o.title);
        QCOMPARE(Vars().AccountantName, o.accountant);
    }

    void missingRowIsAFailureNotASuccess()
    {
        TestDb db;
        // An SQL UPDATE that matches no row is not an error by itself, so the save has to return
        // false and fill in the error for a missing row.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Setting")));
        QSqlError e;
        QVERIFY(!SettingsStore::saveTaxRates({1, 2}, &e));
        QVERIFY(e.type() != QSqlError::NoError);
        QVERIFY(!SettingsStore::readReminderDays());
        // The windows may move only after a save that worked; otherwise the program would use
        // counts that are not stored.
        const QString before = Vars().win.DateBefor_Check;
        QVERIFY(!SettingsStore::saveReminderDays(ReminderDays{}, &e));
        QCOMPARE(Vars().win.DateBefor_Check, before);
    }
};

// Nothing here shows a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
