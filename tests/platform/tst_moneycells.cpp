// Amounts on screen, paper and sheet come from their integer value: exact over all 64 bits, a REAL
// cell of an older file rounded to the nearest rial with halves away from zero, never "-0".
#include "common/money.h"
#include "platform/output/excelexport.h"
#include "platform/output/excelreader.h"
#include "platform/listcolumn.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

// Feeds single values to the cell formatter and compares the text, then sends amounts through a
// workbook written to disk and read back. The money cases run as a table: the data method supplies
// a value and its expected text, and the test of the same name runs once for each row. The sheet
// test repeats some of those values, so a change in rounding that reaches only the screen or only
// the export shows up as a difference.
class TestMoneyCells : public QObject
{
    Q_OBJECT
private slots:
    void moneyCell_data()
    {
        // The column holds QVariant so that integers, doubles, text and null reach the formatter
        // with their own type.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above 2^53") << QVariant(qlonglong(9007199254740993)) << QStringLiteral("9,007,199,254,740,993");
        QTest::newRow("largest") << QVariant(std::numeric_limits<qlonglong>::max())
                                 << QStringLiteral("9,223,372,036,854,775,807");
        // This value has no positive counterpart in 64 bits, so its digits cannot be had by simply
        // negating it.
        QTest::newRow("smallest") << QVariant(std::numeric_limits<qlonglong>::min())
                                  << QStringLiteral("9,223,372,036,854,775,808 -");
        // Read through a double, this text would end in 992, since 2^53 + 1 has no exact double.
        QTest::newRow("integer text above 2^53") << QVariant(QStringLiteral("9007199254740993"))
                                                 << QStringLiteral("9,007,199,254,740,993");
        QTest::newRow("half up") << QVariant(2.5) << QStringLiteral("3");
        QTest::newRow("half of a negative") << QVariant(-2.5) << QStringLiteral("3 -");
        QTest::newRow("a half") << QVariant(0.5) << QStringLiteral("1");
        // -0.4 rounds to zero, and the trailing minus must go with it.
        QTest::newRow("below a negative half") << QVariant(-0.4) << QStringLiteral("0");
        QTest::newRow("negative zero") << QVariant(-0.0) << QStringLiteral("0");
        QTest::newRow("just below a half") << QVariant(1234.49) << QStringLiteral("1,234");
        QTest::newRow("decimal text") << QVariant(QStringLiteral(" 1234.5 ")) << QStringLiteral("1,235");
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << QStringLiteral("abc");
        QTest::newRow("beyond 64 bits") << QVariant(1e30) << QStringLiteral("1e+30");
        QTest::newRow("empty") << QVariant() << QString();
    }

    void moneyCell()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(FormatCell(value, CellFormat::Money), shown);
    }

    void decimalCellNeverNegativeZero()
    {
        // Decimal keeps its minus in front, unlike Money, but drops it once the shown digits are
        // all zero.
        QCOMPARE(FormatCell(-0.001, CellFormat::Decimal), QStringLiteral("0"));
        QCOMPARE(FormatCell(-0.5, CellFormat::Decimal), QStringLiteral("-0.5"));
        QCOMPARE(FormatCell(12.25, CellFormat::Decimal), QStringLiteral("12.25"));
    }

    // A sheet number is a double: an amount it cannot hold exactly goes as its text; the rest as
    // numbers, rounded like on screen.
    void sheetAmounts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("amounts.xlsx"));
        ExcelExport x(path);
        QVERIFY(x.begin({ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"))}, QStringLiteral("s")));
        for (const QVariant &v : {QVariant(qlonglong(9007199254740993)), QVariant(-0.4), QVariant(2.5),
                                  QVariant(qlonglong(-300)), QVariant(QStringLiteral("1234.5"))})
            QVERIFY(x.addRow({v}));
        // The file must be finished before the reader opens it.
        QVERIFY2(x.finish(), qPrintable(x.errorString()));

        ExcelReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorDetail()));
        QVariantList back;
        QVERIFY(reader.forEachRow(QStringLiteral("s"), [&](int row, const QVariantList &cells) {
            // Row 0 holds the column title, not an amount.
            if (row > 0)
                back.append(cells.value(0));
            return true;
        }));
        // Only the first amount returns as text, with its separators; the text 1234.5 returns as
        // the number 1235.
        QCOMPARE(back, (QVariantList{QStringLiteral("9,007,199,254,740,993"), qlonglong(0), qlonglong(3),
                                     qlonglong(-300), qlonglong(1235)}));
    }
};

QTEST_GUILESS_MAIN(TestMoneyCells)
#include "tst_moneycells.moc"
