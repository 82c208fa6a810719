// The rows a list holds: every kind of value back as SQLite gave it, across the growth of the text
// pool, across blocks and past a row larger than a block, between stores of one pool and of two,
// and kept in another order.
#include "platform/directrows.h"
#include "platform/rowstore.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// A value as exact bytes: NULL is not '', 5 is neither 5.0 nor '5', and the kind of QVariant counts.
QByteArray exactly(const QVariant &v)
{
    QByteArray out = QByteArray::number(v.typeId()) + (v.isNull() ? "n" : "v");
    DirectRows::appendIdentity(v, &out);
    return out;
}

QByteArray exactly(const QVariantList &row)
{
    QByteArray out;
    for (const QVariant &v : row)
        out += exactly(v) + '|';
    return out;
}

// A text of its own for each number, in Persian (both kafs and yehs) with the number behind it.
QString textOf(int i)
{
    return QStringLiteral("كیک ی %1").arg(i);
}

QByteArray blobOf(int i, int size)
{
    QByteArray b(size, char(i % 251));
    b[0] = char(i & 0xff);
    b[size - 1] = char((i >> 8) & 0xff);
    return b;
}

} // namespace

class TestRowStore : public QObject
{
    Q_OBJECT

private:
    sqlite3 *m_db = nullptr;

private slots:
    void initTestCase() { QCOMPARE(sqlite3_open(":memory:", &m_db), SQLITE_OK); }
    void cleanupTestCase() { sqlite3_close(m_db); }

    // Every kind of value SQLite gives, held and given back as DirectRows gives it, whether the row
    // came from the statement or as those values.
    void everyKindBackAsWritten_data()
    {
        QTest::addColumn<QString>("select");
        QTest::newRow("null") << QStringLiteral("NULL");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("minus one") << QStringLiteral("-1");
        QTest::newRow("many bytes") << QStringLiteral("123456789012");
        QTest::newRow("smallest") << QStringLiteral("-9223372036854775808");
        QTest::newRow("largest") << QStringLiteral("9223372036854775807");
        QTest::newRow("real") << QStringLiteral("2.5");
        QTest::newRow("real whole") << QStringLiteral("5.0");
        QTest::newRow("real small") << QStringLiteral("-1e-300");
        QTest::newRow("empty text") << QStringLiteral("''");
        QTest::newRow("digits as text") << QStringLiteral("'5'");
        QTest::newRow("persian") << QStringLiteral("'كاوه ی ي ک'");
        QTest::newRow("blanks kept") << QStringLiteral("'  a  '");
        QTest::newRow("text with nul") << QStringLiteral("'a' || char(0) || 'b'");
        QTest::newRow("empty blob") << QStringLiteral("x''");
        QTest::newRow("blob") << QStringLiteral("x'00ff10'");
    }
    void everyKindBackAsWritten()
    {
        QFETCH(QString, select);
        // The value between two others, so that a value read a byte too long or short shows.
        DirectRows rows(m_db, QStringLiteral("SELECT 'before', %1, 7").arg(select), {});
        QVERIFY2(rows.next(), qPrintable(rows.errorText()));
        const QVariantList given = {rows.value(0), rows.value(1), rows.value(2)};

        RowStore store;
        store.append(rows, {0, 1, 2});
        store.append(given);
        store.append(rows, {2, 1}); // columns in another order, and fewer
        QCOMPARE(store.size(), 3);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(exactly(store.row(r)), exactly(given));
            for (int c = 0; c < 3; ++c)
                QCOMPARE(exactly(store.value(r, c)), exactly(given.at(c)));
        }
        QCOMPARE(exactly(store.row(2)), exactly(QVariantList{given.at(2), given.at(1)}));
        // Outside the rows or a row's columns: nothing.
        QVERIFY(!store.value(2, 2).isValid());
        QVERIFY(!store.value(3, 0).isValid());
        QVERIFY(!store.value(-1, 0).isValid());
        QVERIFY(!store.value(0, -1).isValid());
        QVERIFY(store.row(3).isEmpty());
    }

    // Values as a caller writes them: the whole numbers of every width as SQLite's integer, a null
    // of any kind as SQLite's NULL.
    void valuesAsTheStatementWouldGiveThem()
    {
        RowStore store;
        store.append(QVariantList{true, int(-3), uint(4000000000u), qulonglong(5), QVariant(), QVariant(QMetaType::fromType<int>())});
        const QVariant null(QMetaType::fromType<QString>());
        QCOMPARE(exactly(store.row(0)), exactly(QVariantList{qlonglong(1), qlonglong(-3), qlonglong(4000000000u),
                                                            qlonglong(5), null, null}));
    }

    // The pool keeps each text once and finds it again as its table grows: many texts of their own
    // among one that repeats, each back where it was put, also in a store sharing the pool.
    void poolGrows()
    {
        const int n = 20000;
        RowStore store;
        RowStore sharing = store.sibling();
        for (int i = 0; i < n; ++i) {
            store.append(QVariantList{textOf(i), QStringLiteral("تکرار"), qlonglong(i)});
            if (i % 7 == 0)
                sharing.append(QVariantList{textOf(n - i), textOf(i)});
        }
        QCOMPARE(store.size(), n);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(store.value(i, 0).toString(), textOf(i));
            QCOMPARE(store.value(i, 1).toString(), QStringLiteral("تکرار"));
            QCOMPARE(store.value(i, 2).toLongLong(), qlonglong(i));
        }
        for (int k = 0; k < sharing.size(); ++k) {
            QCOMPARE(sharing.value(k, 0).toString(), textOf(n - 7 * k));
            QCOMPARE(sharing.value(k, 1).toString(), textOf(7 * k));
        }
    }

    // A column's texts are written in its rows while they seldom repeat and kept once in the pool
    // while they do, as they change down a long list: a column whose texts are all different for
    // its first rows and then take turns among fifty, beside one of three texts. Every text is back
    // where it was put, also after the rows moved to a store of the same pool and to one of
    // another; once the fifty texts take turns each of their rows costs a few bytes, not its text.
    // A column of names of their own leaves the pool nearly empty.
    void textsInTheirRowsOrInThePool()
    {
        const int unique = 5000, n = 20000;
        const auto turns = [](int i) { return i < unique ? textOf(1000000 + i) : textOf(2000000 + i % 50); };
        const QStringList three = {QStringLiteral("ایران"), QStringLiteral("البرز"), QStringLiteral("دانا")};
        RowStore store;
        qsizetype beforeLast = 0;
        for (int i = 0; i < n; ++i) {
            if (i == n - 10000)
                beforeLast = store.heldBytes();
            store.append(QVariantList{turns(i), three.at(i % 3), qlonglong(i)});
        }
        const qsizetype lastRows = store.heldBytes() - beforeLast;
        auto check = [&](const RowStore &s, int value) {
            const QVariantList row = s.row(value);
            QCOMPARE(row.size(), 3);
            QCOMPARE(row.at(0).toString(), turns(value));
            QCOMPARE(row.at(1).toString(), three.at(value % 3));
            QCOMPARE(row.at(2).toLongLong(), qlonglong(value));
        };
        for (int i = 0; i < n && !QTest::currentTestFailed(); ++i)
            check(store, i);
        // A row of the last ten thousand, its place included, takes over thirty bytes with its text
        // written in full.
        QVERIFY2(lastRows < 10000 * 24, qPrintable(QString::number(lastRows)));
        RowStore alone;
        alone.append(QVariantList{textOf(0)});
        const qsizetype emptyPool = alone.heldBytes();
        RowStore names;
        for (int i = 0; i < n; ++i)
            names.append(QVariantList{textOf(i)});
        // Written in their rows, about thirty bytes a row; pooled, twice that (a text's place in its
        // row, the text in the pool, its slots in the pool's table).
        QVERIFY2(names.heldBytes() - emptyPool < qsizetype(n) * 36, qPrintable(QString::number(names.heldBytes() - emptyPool)));

        RowStore same = store.sibling();
        same.append(std::move(store));
        RowStore other;
        for (int i = 0; i < n; i += 7)
            other.append(same, i);
        for (int i = 0; i < n && !QTest::currentTestFailed(); ++i)
            check(same, i);
        for (int k = 0; k < other.size() && !QTest::currentTestFailed(); ++k) {
            QCOMPARE(exactly(other.row(k)), exactly(same.row(7 * k)));
        }
    }

    // Rows past a megabyte go on in a second block (and a third): the last row of a block ends at
    // the block's end, the first of the next starts at its beginning.
    void furtherBlocks()
    {
        const int n = 3000, size = 1000; // three megabytes of rows
        RowStore store;
        for (int i = 0; i < n; ++i)
            store.append(QVariantList{qlonglong(i), blobOf(i, size), textOf(i)});
        QCOMPARE(store.size(), n);
        for (int i = 0; i < n; ++i) {
            const QVariantList row = store.row(i);
            QCOMPARE(row.size(), 3);
            QCOMPARE(row.at(0).toLongLong(), qlonglong(i));
            QCOMPARE(row.at(1).toByteArray(), blobOf(i, size));
            QCOMPARE(row.at(2).toString(), textOf(i));
        }
    }

    // A row larger than a block has a block of its own, first, between others or last.
    void rowLargerThanABlock()
    {
        const int big = 3 * (1 << 20) + 17;
        RowStore store;
        store.append(QVariantList{blobOf(1, big), qlonglong(1)});
        store.append(QVariantList{blobOf(2, 10), qlonglong(2)});
        store.append(QVariantList{blobOf(3, big), qlonglong(3)});
        store.append(QVariantList{blobOf(4, big), qlonglong(4)});
        store.append(QVariantList{blobOf(5, 10), qlonglong(5)});
        QCOMPARE(store.size(), 5);
        const QList<int> sizes = {big, 10, big, big, 10};
        for (int r = 0; r < 5; ++r) {
            const QVariantList row = store.row(r);
            QCOMPARE(row.size(), 2);
            QCOMPARE(row.at(0).toByteArray(), blobOf(r + 1, sizes.at(r)));
            QCOMPARE(row.at(1).toLongLong(), qlonglong(r + 1));
        }
    }

    // Rows moved between stores: of one pool as bytes (whole stores as their blocks), of two pools
    // as values; each text back as written, and what was moved out gone from where it was.
    void betweenStores()
    {
        const int n = 1500, size = 1000; // more than a block each
        RowStore first;
        RowStore other; // a pool of its own
        RowStore sibling = first.sibling();
        for (int i = 0; i < n; ++i) {
            first.append(QVariantList{textOf(i), qlonglong(i), blobOf(i, size)});
            other.append(QVariantList{textOf(n + i), qlonglong(n + i), blobOf(n + i, size)});
            sibling.append(QVariantList{textOf(2 * n + i), qlonglong(2 * n + i), blobOf(2 * n + i, size)});
        }
        auto check = [&](const RowStore &s, int at, int value) {
            const QVariantList row = s.row(at);
            QCOMPARE(row.size(), 3);
            QCOMPARE(row.at(0).toString(), textOf(value));
            QCOMPARE(row.at(1).toLongLong(), qlonglong(value));
            QCOMPARE(row.at(2).toByteArray(), blobOf(value, size));
        };

        // One row at a time, from each pool.
        RowStore picked = first.sibling();
        picked.append(other, 5);
        picked.append(first, 6);
        picked.append(sibling, 7);
        QCOMPARE(picked.size(), 3);
        check(picked, 0, n + 5);
        check(picked, 1, 6);
        check(picked, 2, 2 * n + 7);

        // Whole stores after rows there already: one of the same pool, then one of another.
        first.append(std::move(sibling));
        first.append(std::move(other));
        QCOMPARE(first.size(), 3 * n);
        QVERIFY(sibling.isEmpty());
        QVERIFY(other.isEmpty());
        for (int i = 0; i < n && !QTest::currentTestFailed(); ++i) {
            check(first, i, i);
            check(first, n + i, 2 * n + i);
            check(first, 2 * n + i, n + i);
        }

        // Into an empty store of the same pool: the rows as they were.
        RowStore taken = first.sibling();
        taken.append(std::move(first));
        QCOMPARE(taken.size(), 3 * n);
        check(taken, 3 * n - 1, 2 * n - 1);

        // Dropping the rows of one store keeps the texts another of its pool still holds.
        taken.clear();
        QVERIFY(taken.isEmpty());
        check(picked, 0, n + 5);
        check(picked, 2, 2 * n + 7);
        taken.append(QVariantList{textOf(9)});
        QCOMPARE(taken.value(0, 0).toString(), textOf(9));
    }

    // Rows kept in another order, some dropped, across blocks and past a row larger than a block:
    // each back whole, then more rows after them, and the store moved into others and out again.
    void keptInAnotherOrder()
    {
        const int n = 2500, size = 1000; // rows over several blocks
        const int big = (1 << 20) + 5;
        RowStore store;
        QList<int> sizes;
        for (int i = 0; i < n; ++i) {
            sizes << (i == 700 ? big : size + i % 7);
            store.append(QVariantList{qlonglong(i), blobOf(i, sizes.last()), textOf(i)});
        }
        auto check = [&](const RowStore &s, qsizetype at, int value) {
            const QVariantList row = s.row(at);
            QCOMPARE(row.size(), 3);
            QCOMPARE(row.at(0).toLongLong(), qlonglong(value));
            QCOMPARE(row.at(1).toByteArray(), blobOf(value, sizes.at(value)));
            QCOMPARE(s.value(at, 2).toString(), textOf(value));
            QVERIFY(!s.value(at, 3).isValid());
        };
        // Backwards, every third row left out.
        std::vector<qsizetype> order;
        QList<int> expected;
        for (int i = n - 1; i >= 0; --i) {
            if (i % 3 == 1)
                continue;
            order.push_back(i);
            expected << i;
        }
        store.keepInOrder(order);
        QCOMPARE(store.size(), qsizetype(expected.size()));
        for (int r = 0; r < expected.size() && !QTest::currentTestFailed(); ++r)
            check(store, r, expected.at(r));

        // A row written after them.
        sizes << 3;
        store.append(QVariantList{qlonglong(n), blobOf(n, 3), textOf(n)});
        expected << n;
        check(store, store.size() - 1, n);
        check(store, 0, expected.first());

        // After the rows of a store in its own order, and before them; one row copied out.
        RowStore before = store.sibling();
        for (int i = 0; i < 3; ++i)
            before.append(QVariantList{qlonglong(i), blobOf(i, sizes.at(i)), textOf(i)});
        RowStore copy = store.sibling();
        before.append(std::move(store));
        copy.append(before, 3);
        check(copy, 0, expected.first());
        QCOMPARE(before.size(), qsizetype(3 + expected.size()));
        for (int r = 0; r < expected.size() && !QTest::currentTestFailed(); ++r)
            check(before, 3 + r, expected.at(r));
        check(before, 2, 2);
        RowStore after = before.sibling();
        after.append(QVariantList{qlonglong(5), blobOf(5, sizes.at(5)), textOf(5)});
        after.append(std::move(before));
        check(after, 0, 5);
        check(after, 3, 2);
        check(after, after.size() - 1, n);
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_rowstore.moc"
