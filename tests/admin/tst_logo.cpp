// Insurer logo: the stored choice and the badge pictures drawn for the 27 insurers.
#include "admin/admintexts.h"
#include "admin/insurerlogo.h"
#include "testdb.h"

#include <QGuiApplication>
#include <QSet>
#include <QtTest>

// Checks the insurer choice kept in tbl_Alarm and the badge images drawn by number. The tests that
// touch the database each build their own TestDb, so a stored number does not carry over from one
// to the next. The badge and grid tests need no database and work on the numbers alone.
class TestLogo : public QObject
{
    Q_OBJECT

private slots:
    void storeAndRead_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("none chosen (0)") << 0;
        QTest::newRow("none chosen (28)") << 28;
        QTest::newRow("another insurer") << 5;
    }
    void storeAndRead()
    {
        QFETCH(int, before);
        TestDb db;
        // Written by plain SQL because store() refuses 0 and 28, yet a row may already hold them
        // and must still be readable.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Alarm SET Logo = ?"), {before}));
        QCOMPARE(InsurerLogo::storedNumber().value(), before);
        // For 0 and 28 the read succeeds but gives a null picture; for 5 it gives a real one.
        QCOMPARE(InsurerLogo::storedPicture().value().isNull(), !InsurerLogo::isValid(before));
        QVERIFY(InsurerLogo::store(24));
        QCOMPARE(InsurerLogo::storedNumber().value(), 24);
        QCOMPARE(InsurerLogo::caption(24), AdminTexts::Insurer24);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Alarm")).value().toInt(), 1);
    }

    void refusesNumbersOutsideTheList()
    {
        TestDb db;
        // A valid 3 goes in first, so a refused number that was written anyway would show.
        QVERIFY(InsurerLogo::store(3));
        QSqlError e;
        QVERIFY(!InsurerLogo::store(0, &e));
        QVERIFY(!InsurerLogo::store(28, &e));
        QCOMPARE(InsurerLogo::storedNumber().value(), 3);
    }

    void missingRowIsAdded()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Alarm")));
        // With no row at all, the read gives 0, the same as none chosen, and not an error.
        QCOMPARE(InsurerLogo::storedNumber().value(), 0);
        QVERIFY(InsurerLogo::store(7));
        QCOMPARE(InsurerLogo::storedNumber().value(), 7);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Alarm")).value().toInt(), 1);
    }

    void everyInsurerHasItsOwnBadge()
    {
        QSet<QByteArray> seen;
        for (int n = 1; n <= InsurerLogo::Count; ++n) {
            QVERIFY(!InsurerLogo::caption(n).isEmpty());
            const QImage img = InsurerLogo::picture(n, 64);
            QCOMPARE(img.size(), QSize(64, 64));
            // Drawn on a transparent ground with something opaque in the middle.
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(img.pixel(32, 32)), 255);
            // The set compares raw pixels, so two identical badges would leave it with 26 entries
            // instead of 27.
            seen.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(seen.size(), InsurerLogo::Count);
        QVERIFY(InsurerLogo::picture(0).isNull());
        QVERIFY(InsurerLogo::picture(28).isNull());
        QCOMPARE(InsurerLogo::picture(9, 200).size(), QSize(200, 200));
    }

    void gridOrder()
    {
        const QList<int> order = InsurerLogo::gridOrder();
        QCOMPARE(order.size(), 27);
        QCOMPARE(QSet<int>(order.begin(), order.end()).size(), 27);
        // Indexes 21 to 26 are the last six places: 24 is taken out of sequence and closes the
        // grid after 27.
        QCOMPARE(order.mid(21), (QList<int>{22, 23, 25, 26, 27, 24}));
        QCOMPARE(order.first(), 1);
    }
};

QTEST_MAIN(TestLogo)
#include "tst_logo.moc"
