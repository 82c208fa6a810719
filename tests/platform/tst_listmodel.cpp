// The list model: rows read as needed, order from the columns' fixed ORDER BY texts in Persian
// alphabet order, counts and totals by SQL (also on a worker thread), the filter's values bound,
// and incremental search that maps letters and digits and reads on only as far as its match.
#include "common/database.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "testdb.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Names in Persian alphabet order; by code point پ چ ژ گ would come after every Arabic letter.
const QStringList Ordered = {
    QStringLiteral("آرش"), QStringLiteral("بهرام"), QStringLiteral("پرويز"), QStringLiteral("تهمينه"),
    QStringLiteral("چمران"), QStringLiteral("ژاله"), QStringLiteral("كاوه"), QStringLiteral("گلاره"),
};

QList<ListColumn> columns()
{
    return {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")),
            ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 100, true),
            ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد")),
            ListColumn::integer(QStringLiteral("no"), QStringLiteral("شماره"))};
}

// 300 rows: row i (1-based) has amount i * 500, a due date in 1403 and the name of Ordered[i % 8]
// with the row number behind it.
void fill(int rows = 300)
{
    QVERIFY(execSql(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, due TEXT, no INTEGER)")));
    Transaction tr;
    for (int i = 1; i <= rows; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES (?, ?, ?, ?)"),
                        {Ordered.at(i % Ordered.size()) + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0')),
                         qlonglong(i) * 500, QStringLiteral("1403/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')), i}));
    QVERIFY(tr.commit());
}

} // namespace

class TestListModel : public QObject
{
    Q_OBJECT
private slots:
    void readsRowsAsNeeded()
    {
        TestDb db;
        fill();
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setBatchSize(64);
        m.setTieBreak(QStringLiteral("id"));
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QCOMPARE(m.rowCount(), 64);
        QVERIFY(m.canFetchMore());
        QCOMPARE(m.totalRows(), 300); // by COUNT, not by what was read
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(m.rowCount(), 300);
        QCOMPARE(m.data(m.index(0, 2)).toString(), QStringLiteral("500"));
        QCOMPARE(m.data(m.index(23, 2)).toString(), QStringLiteral("12,000"));
        QCOMPARE(m.data(m.index(0, 2), Qt::EditRole).toLongLong(), 500);
        QCOMPARE(m.columnTotal(2).toLongLong(), 500LL * 300 * 301 / 2);
        QVERIFY(!m.columnTotal(1).isValid());
    }

    void filterValuesAreBound()
    {
        TestDb db;
        fill();
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES (?, 1, '1403/01/01', 0)"),
                        {QStringLiteral("O'Brien; DROP TABLE t")}));
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setFilter({QStringLiteral("name = ?"), {QStringLiteral("O'Brien; DROP TABLE t")}});
        QVERIFY(m.refresh());
        QCOMPARE(m.rowCount(), 1);
        m.setFilter({QStringLiteral("amount BETWEEN ? AND ?"), {1000, 5000}});
        QVERIFY(m.refresh());
        QCOMPARE(m.totalRows(), 9);
        QCOMPARE(m.columnTotal(2).toLongLong(), 500LL * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10));
        // A filter that matches nothing: no rows, totals 0 rather than empty.
        m.setFilter({QStringLiteral("amount < ?"), {0}});
        QVERIFY(m.refresh());
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.totalRows(), 0);
        QCOMPARE(m.columnTotal(2).toLongLong(), 0);
    }

    // A title that opens with a bracket or a digit gets a right-to-left mark, so that "(1) همراه"
    // does not show its number on the wrong side; titles that open with a letter stay as they are.
    void mixedTitlesReadRightToLeft()
    {
        const QString rlm(QChar(0x200F));
        const QList<QPair<QString, QString>> cases{
            {QStringLiteral("(1) همراه"), rlm + QStringLiteral("(1) همراه")},
            {QStringLiteral("10 روز"), rlm + QStringLiteral("10 روز")},
            {QStringLiteral("نام"), QStringLiteral("نام")},
            {QStringLiteral("Top #10"), QStringLiteral("Top #10")},
        };
        QList<ListColumn> cols;
        for (const auto &c : cases)
            cols << ListColumn::text(QStringLiteral("name"), c.first);
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT 1 AS name"), cols);
        for (int i = 0; i < cases.size(); ++i)
            QCOMPARE(m.headerData(i, Qt::Horizontal).toString(), cases.at(i).second);
    }

    void sortsInPersianOrderWithMarks()
    {
        TestDb db;
        fill(8);
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setDefaultOrder(4, Qt::DescendingOrder);
        QVERIFY(m.refresh());
        QCOMPARE(m.value(0, QStringLiteral("no")).toInt(), 8);
        // The order of a run without a title click shows no mark.
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("شماره"));

        m.sort(1, Qt::AscendingOrder);
        QStringList names;
        for (int r = 0; r < m.rowCount(); ++r)
            names.append(m.value(r, 1).toString().section(u' ', 0, 0));
        QCOMPARE(names, Ordered);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), PlatformTexts::SortUpMark + QStringLiteral("نام"));
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("شماره"));
        m.sort(1, Qt::DescendingOrder);
        QCOMPARE(m.value(0, 1).toString().section(u' ', 0, 0), Ordered.last());
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), PlatformTexts::SortDownMark + QStringLiteral("نام"));
        QVERIFY(m.statement().contains(QStringLiteral("ORDER BY \"name\" COLLATE PERSIAN DESC")));
        // A hidden column that is not sortable ignores the request.
        m.sort(0, Qt::AscendingOrder);
        QCOMPARE(m.sortColumn(), 1);
    }

    void totalsOnAWorkerThread()
    {
        TestDb db;
        fill();
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setFilter({QStringLiteral("no <= ?"), {100}});
        QVERIFY(m.refresh());
        QSignalSpy ready(&m, &SqlListModel::totalsReady);
        m.computeTotalsInBackground();
        QVERIFY(ready.wait(5000));
        QVERIFY(m.totalsKnown());
        QCOMPARE(m.totalRows(), 100);
        QCOMPARE(m.columnTotal(2).toLongLong(), 500LL * 100 * 101 / 2);
        // A run that starts before the worker answers drops its stale answer.
        m.computeTotalsInBackground();
        m.setFilter({QStringLiteral("no <= ?"), {10}});
        QVERIFY(m.refresh());
        QVERIFY(!m.totalsKnown());
        QCOMPARE(m.totalRows(), 10);
        QTest::qWait(200);
        QCOMPARE(m.totalRows(), 10);
    }

    void searchFindsByTypedText_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedName"); // empty: no row
        // Names are stored with Arabic kaf and yeh; the user types Persian keheh and yeh.
        QTest::newRow("prefix") << 1 << "پرو" << "پرويز 002";
        QTest::newRow("keheh typed for kaf") << 1 << "کاوه 2" << "كاوه 206";
        QTest::newRow("farsi yeh typed") << 1 << "تهمینه 0" << "تهمينه 003";
        QTest::newRow("blanks around") << 1 << "  ژاله  " << "ژاله 005";
        QTest::newRow("no match") << 1 << "زهره" << "";
        QTest::newRow("amount in persian digits") << 2 << "۱۲,۵۰۰" << "بهرام 025";
        QTest::newRow("amount that is no row's") << 2 << "12,501" << "";
        QTest::newRow("not a number in an amount column") << 2 << "abc" << "";
        QTest::newRow("date prefix") << 3 << "1403/03/1" << "كاوه 038";
        QTest::newRow("beyond the rows read") << 4 << "287" << "گلاره 287";
    }

    void searchFindsByTypedText()
    {
        QFETCH(int, sortColumn);
        QFETCH(QString, typed);
        QFETCH(QString, expectedName);
        TestDb db;
        fill();
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setBatchSize(40);
        m.setTieBreak(QStringLiteral("id"));
        QVERIFY(m.refresh());
        QCOMPARE(m.findRow(typed), -1); // no sort column yet: nothing happens
        m.sort(sortColumn, Qt::AscendingOrder);
        const int before = m.rowCount();
        const int row = m.findRow(typed);
        if (expectedName.isEmpty()) {
            QCOMPARE(row, -1);
            // A text that no row has does not read the rest of the list.
            QCOMPARE(m.rowCount(), before);
        } else {
            QVERIFY(row >= 0);
            QCOMPARE(m.value(row, 1).toString(), expectedName);
            // The first match from the top.
            for (int r = 0; r < row; ++r)
                QVERIFY(m.value(r, 1).toString() != expectedName);
        }
    }

    // The stored side is folded too: a plate saved with Persian digits, or a name with keheh, is
    // found by Persian or ASCII digits whether it lies in the rows read or far beyond them.
    void searchFoldsStoredTextBeyondTheFirstPage_data()
    {
        QTest::addColumn<QString>("target"); // stored as the last row by the sort
        QTest::addColumn<QString>("typed");
        const QString plate = QStringLiteral("۹۹۹ ایران ۱۲");
        QTest::newRow("persian digits stored, persian typed") << plate << QStringLiteral("۹۹۹");
        QTest::newRow("persian digits stored, ascii typed") << plate << QStringLiteral("999");
        QTest::newRow("persian digits stored, longer text") << plate << QStringLiteral("999 ايران ۱");
        QTest::newRow("arabic-indic digits stored") << QStringLiteral("٩٩٩ ب ١٢") << QStringLiteral("999");
        QTest::newRow("ascii digits stored, persian typed") << QStringLiteral("999 ج 44") << QStringLiteral("۹۹۹ ج");
        QTest::newRow("keheh stored, kaf typed") << QStringLiteral("یکان ۷") << QStringLiteral("يكان 7");
    }
    void searchFoldsStoredTextBeyondTheFirstPage()
    {
        QFETCH(QString, target);
        QFETCH(QString, typed);
        TestDb db;
        QVERIFY(execSql(QStringLiteral("CREATE TABLE plates (id INTEGER PRIMARY KEY, Subject_No TEXT)")));
        {
            Transaction tr;
            for (int i = 0; i < 399; ++i)
                QVERIFY(execSql(QStringLiteral("INSERT INTO plates (Subject_No) VALUES (?)"),
                                {QStringLiteral("%1 الف %2").arg(100 + i).arg(10 + i % 80)}));
            QVERIFY(execSql(QStringLiteral("INSERT INTO plates (Subject_No) VALUES (?)"), {target}));
            QVERIFY(tr.commit());
        }
        const QList<ListColumn> cols = {ListColumn::hidden(QStringLiteral("id")),
                                        ListColumn::text(QStringLiteral("Subject_No"), QStringLiteral("پلاک"))};
        for (const int batch : {500, 256}) {
            SqlListModel m;
            m.setQuery(QStringLiteral("SELECT id, Subject_No FROM plates"), cols);
            m.setBatchSize(batch);
            m.setTieBreak(QStringLiteral("id"));
            QVERIFY(m.refresh());
            m.sort(1, Qt::AscendingOrder);
            QVERIFY(m.rowCount() == 400 || m.canFetchMore());
            const int row = m.findRow(typed);
            QVERIFY2(row == 399, qPrintable(QStringLiteral("batch %1: row %2").arg(batch).arg(row)));
            QCOMPARE(m.value(row, 1).toString(), target);
        }
    }

    void wholeListForExport()
    {
        TestDb db;
        fill();
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setBatchSize(10);
        m.setDefaultOrder(2, Qt::DescendingOrder);
        QVERIFY(m.refresh());
        int n = 0;
        qlonglong last = std::numeric_limits<qlonglong>::max();
        QVERIFY(m.forEachRow([&](const QVariantList &row) {
            ++n;
            if (row.at(2).toLongLong() > last)
                return false;
            last = row.at(2).toLongLong();
            return true;
        }));
        QCOMPARE(n, 300);
        QCOMPARE(m.rowCount(), 10);
    }

    // A cell longer than its column's cut shows its first characters; the value itself, the
    // search and the export keep it whole.
    void displayCut_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("shown");
        const QString prepay = QStringLiteral("پیش پرداخت"); // ten characters
        QTest::newRow("exactly the cut") << prepay << 10 << prepay;
        QTest::newRow("one over") << prepay + QStringLiteral("ی") << 10 << prepay;
        QTest::newRow("no cut") << prepay + prepay << 0 << prepay + prepay;
        QTest::newRow("shorter") << QStringLiteral("12") << 10 << QStringLiteral("12");
        QTest::newRow("pair at the edge") << QStringLiteral("123456789") + QString::fromUcs4(U"\U0001F4B0") << 10
                                          << QStringLiteral("123456789");
    }
    void displayCut()
    {
        QFETCH(QString, stored);
        QFETCH(int, maxChars);
        QFETCH(QString, shown);
        TestDb db;
        QVERIFY(execSql(QStringLiteral("CREATE TABLE c (id INTEGER PRIMARY KEY, txt TEXT)")));
        QVERIFY(execSql(QStringLiteral("INSERT INTO c (txt) VALUES (?)"), {stored}));
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, txt FROM c"),
                   {ListColumn::hidden(QStringLiteral("id")),
                    ListColumn::text(QStringLiteral("txt"), QStringLiteral("متن")).withMaxChars(maxChars)});
        QVERIFY(m.refresh());
        QCOMPARE(m.data(m.index(0, 1)).toString(), shown);
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole).toString(), stored);
        QVERIFY(m.forEachRow([&](const QVariantList &row) { return row.at(1).toString() == stored; }));
    }

    // The whole-list read (print, SMS batch) goes around QtSql: it must give what the screen's rows
    // give, value and type, for Nulls, numbers, texts and bound values of every kind.
    void wholeListReadsAsTheScreen()
    {
        TestDb db;
        fill(40);
        QVERIFY(execSql(QStringLiteral("UPDATE t SET name = NULL, amount = NULL WHERE id % 5 = 0")));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = amount + 0.25 WHERE id % 7 = 0")));
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        // Each bound value leaves out one row when bound as what it is: row 1 (true), row 7 (3500.25).
        m.setFilter(SqlFilter{QStringLiteral("id > ? AND due >= ? AND no <> ? AND amount IS NOT ? AND (name IS NOT ? OR id % 5 = 0)"),
                              {0, QStringLiteral("1403/01/01"), true, 3500.25, QVariant()}});
        m.setTieBreak(QStringLiteral("id"));
        QVERIFY(m.refresh());
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(m.rowCount(), 38);
        QList<QVariantList> whole;
        QVERIFY(m.forEachRow([&](const QVariantList &row) { return whole.append(row), true; }));
        QCOMPARE(whole.size(), m.rowCount());
        for (int r = 0; r < whole.size(); ++r)
            for (int c = 0; c < 5; ++c) {
                const QVariant screen = m.value(r, c);
                QCOMPARE(whole.at(r).at(c).typeId(), screen.typeId());
                QCOMPARE(whole.at(r).at(c).isNull(), screen.isNull());
                QCOMPARE(whole.at(r).at(c), screen);
            }
        // A statement that no longer runs is a failure with SQLite's reason.
        QVERIFY(execSql(QStringLiteral("DROP TABLE t")));
        QSqlError error;
        QVERIFY(!m.forEachRow([](const QVariantList &) { return true; }, &error));
        QVERIFY(error.text().contains(QStringLiteral("no such table")));
    }

    void unknownColumnIsAnError()
    {
        TestDb db;
        fill(3);
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name FROM t"), columns());
        QVERIFY(!m.refresh());
        QVERIFY(m.lastError().text().contains(QStringLiteral("amount")));
        QCOMPARE(m.rowCount(), 0);
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM no_such_table"), columns());
        QVERIFY(!m.refresh());
        QVERIFY(m.lastError().isValid());
    }
};

QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
