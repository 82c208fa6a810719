// The list model: rows read as needed, order from the columns' fixed ORDER BY texts in Persian
// alphabet order, counts and totals by SQL (also on a worker thread), the filter's values bound,
// and incremental search that maps letters and digits and reads on only as far as its match.
#include "common/database.h"
#include "platform/directrows.h"
#include "platform/platformtexts.h"
#include "platform/serversql.h"
#include "platform/sqllistmodel.h"
#include "fixturesql.h"
#include "testdb.h"
#include "common/textutil.h"

#include <QFileInfo>
#include <algorithm>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>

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
    QVERIFY(fixture(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, due TEXT, no INTEGER)")));
    Transaction tr;
    for (int i = 1; i <= rows; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES (?, ?, ?, ?)"),
                        {Ordered.at(i % Ordered.size()) + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0')),
                         qlonglong(i) * 500, QStringLiteral("1403/%1/%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')), i}));
    QVERIFY(tr.commit());
}

// The list of `fill` open in pages of 50 rows, its first page read, in the order of its key: its
// tie-break (`tieBreak`), else its table's row id.
void openOnItsFirstPages(SqlListModel &m, bool tieBreak = true)
{
    m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
    if (tieBreak)
        m.setTieBreak(QStringLiteral("id"));
    m.setBatchSize(50);
    QVERIFY(m.refresh());
    QVERIFY(m.canFetchMore());
}

// A row as exact bytes: NULL is not '', 5 is neither 5.0 nor '5'.
QByteArray exactly(const QVariantList &row)
{
    QByteArray id;
    for (const QVariant &v : row)
        DirectRows::appendIdentity(v, &id);
    return id;
}

// A column `v` without a type, so that it keeps what it is given: NULLs, empty texts, texts,
// integers, reals and an integer's text, each several times; `w` texts equal but for letter case;
// `n` integers with NULLs. Rows of groups of cheques too: a date, a number, a bank that may be
// NULL or empty, and an amount.
void fillMixed(bool indexed)
{
    // `half` and `odd` name a row together, neither alone (a NULL among them).
    QVERIFY(fixture(QStringLiteral("CREATE TABLE mix (id INTEGER PRIMARY KEY, v, w TEXT, n INTEGER, half INTEGER, odd INTEGER)")));
    QVERIFY(fixture(QStringLiteral("CREATE TABLE cheque (id INTEGER PRIMARY KEY, d TEXT, no TEXT, bank TEXT, amount INTEGER)")));
    const QVariantList vs = {QVariant(), QString(QLatin1String("")), QStringLiteral("a"), QStringLiteral("ب"),
                             qlonglong(5), QStringLiteral("5"), 5.0, qlonglong(7), QStringLiteral("پ")};
    const QVariantList ws = {QStringLiteral("a"), QStringLiteral("A"), QString(QLatin1String("")), QVariant(),
                             QStringLiteral("b"), QStringLiteral("B")};
    const QVariantList texts = {QVariant(), QString(QLatin1String("")), QStringLiteral("12"), QStringLiteral("ملت")};
    Transaction tr;
    for (int i = 0; i < 40; ++i) {
        QVERIFY(execSql(QStringLiteral("INSERT INTO mix (v, w, n, half, odd) VALUES (?, ?, ?, ?, ?)"),
                        {vs.at((i * 7) % vs.size()), ws.at(i % ws.size()), i % 5 == 0 ? QVariant() : QVariant(qlonglong(i % 3)),
                         i < 2 ? QVariant() : QVariant(qlonglong(i / 2)), qlonglong(i % 2)}));
        // Two payments of some cheques: their group sums them.
        for (int k = 0; k < (i % 4 == 0 ? 2 : 1); ++k)
            QVERIFY(execSql(QStringLiteral("INSERT INTO cheque (d, no, bank, amount) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("1403/01/%1").arg(1 + i % 3, 2, 10, QLatin1Char('0')), texts.at(i % 4),
                             texts.at((i / 4) % 4), qlonglong(1000 * (i % 6))}));
    }
    // Cheques whose number and bank were typed once and pasted once: the same text but for its
    // yeh, kaf or digits.
    const QVariantList numbers = {QStringLiteral("۱۲"), QStringLiteral("12"), QStringLiteral("ملي"), QStringLiteral("ملی")};
    const QVariantList banks = {QStringLiteral("بانک"), QStringLiteral("بانك"), QVariant(), QString(QLatin1String(""))};
    for (int i = 0; i < 16; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO cheque (d, no, bank, amount) VALUES (?, ?, ?, ?)"),
                        {QStringLiteral("1403/01/%1").arg(1 + i % 2, 2, 10, QLatin1Char('0')), numbers.at(i % 4),
                         banks.at((i / 4) % 4), qlonglong(500 * (i % 3))}));
    QVERIFY(tr.commit());
    // Together they are a key of the table.
    QVERIFY(fixture(QStringLiteral("CREATE UNIQUE INDEX ux_half_odd ON mix (half, odd)")));
    if (indexed) {
        for (const char *ix : {"CREATE INDEX ix_v ON mix (v COLLATE PERSIAN)", "CREATE INDEX ix_w ON mix (w COLLATE NOCASE)",
                               "CREATE INDEX ix_n ON mix (n)", "CREATE INDEX ix_cheque ON cheque (d, no, bank)",
                               "CREATE INDEX ix_cheque_folded ON cheque (d, fold_typed(no), fold_typed(bank))"})
            QVERIFY(fixture(QLatin1String(ix)));
    }
}

// Policies (`pol`, a unique number without regard to case) and their revisions (`rev`, by issue
// date and by policy), empty, as the issuance list reads them.
void makePolicies()
{
    for (const char *sql : {"CREATE TABLE pol (id INTEGER PRIMARY KEY, no TEXT)",
                            "CREATE TABLE rev (id INTEGER PRIMARY KEY, pol INTEGER, issue TEXT, amount INTEGER)",
                            "CREATE INDEX ix_rev_issue ON rev (issue)", "CREATE INDEX ix_rev_pol ON rev (pol)",
                            "CREATE UNIQUE INDEX ux_pol_no ON pol (no COLLATE NOCASE)"})
        QVERIFY(fixture(QLatin1String(sql)));
}

// The COUNT statements run on any connection of the process (the list's own and its workers'),
// each counted as it starts: every connection opened after traceEveryConnection() is watched.
std::atomic<int> g_countStatements{0};

int noteStatement(unsigned, void *, void *statement, void *)
{
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql && QByteArray(sql).toUpper().contains("COUNT("))
        ++g_countStatements;
    return 0;
}

int watchConnection(sqlite3 *db, const char **, const void *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, noteStatement, nullptr);
    return SQLITE_OK;
}

void traceEveryConnection()
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

} // namespace

class TestListModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { traceEveryConnection(); }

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
        // The worker takes its runs in turn: once the next run has answered, the stale one has
        // ended, and only the next run's count has come.
        QSignalSpy counted(&m, &SqlListModel::rowsCounted);
        m.computeTotalsInBackground();
        QTRY_VERIFY(m.totalsKnown());
        QCOMPARE(counted.count(), 1);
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
        QVERIFY(fixture(QStringLiteral("CREATE TABLE plates (id INTEGER PRIMARY KEY, Subject_No TEXT)")));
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
        QVERIFY(fixture(QStringLiteral("CREATE TABLE c (id INTEGER PRIMARY KEY, txt TEXT)")));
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
    // A list read to its end and scrolled back to its first rows shows, value for value (type,
    // emptiness, Persian text, fractions), what one read of its statement gives, the printed
    // list's: whether its pages start after the last row's keys, read the order once and the rows
    // by their keys, or hold the rows read with the order (a list counted before its click).
    void wholeListReadsAsTheScreen_data()
    {
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<bool>("countedFirst");
        QTest::newRow("pages after the last row's keys") << "" << false;
        QTest::newRow("the order read once, rows by their keys") << "amount" << false;
        QTest::newRow("the rows held with the order") << "amount" << true;
    }
    void wholeListReadsAsTheScreen()
    {
        QFETCH(QString, sortField);
        QFETCH(bool, countedFirst);
        TestDb db;
        fill(40);
        QVERIFY(execSql(QStringLiteral("UPDATE t SET name = NULL, amount = NULL WHERE id % 5 = 0")));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = amount + 0.25 WHERE id % 7 = 0")));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET name = '' WHERE id = 12")));
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        // Each bound value leaves out one row when bound as what it is: row 1 (true), row 7 (3500.25).
        m.setFilter(SqlFilter{QStringLiteral("id > ? AND due >= ? AND no <> ? AND amount IS NOT ? AND (name IS NOT ? OR id % 5 = 0)"),
                              {0, QStringLiteral("1403/01/01"), true,
                               // A server's integer column holds no fraction: the sum was rounded.
                               TestDb::onServer() ? QVariant(qlonglong(3500)) : QVariant(3500.25), QVariant()}});
        m.setTieBreak(QStringLiteral("id"));
        m.setBatchSize(6);
        if (!sortField.isEmpty())
            m.setDefaultOrder(ColumnIndex(columns(), sortField), Qt::DescendingOrder);
        QVERIFY(m.refresh());
        if (countedFirst) {
            QCOMPARE(m.totalRows(), qint64(38));
            QVERIFY(m.refresh());
        }
        QCOMPARE(m.readsOrderOnce(), !sortField.isEmpty());
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(m.rowCount(), 38);
        QList<QVariantList> whole;
        QVERIFY(m.forEachRow([&](const QVariantList &row) { return whole.append(row), true; }));
        QCOMPARE(whole.size(), m.rowCount());
        // From the last row back to the first, as a clerk scrolls back.
        for (int r = int(whole.size()) - 1; r >= 0; --r)
            for (int c = 0; c < 5; ++c) {
                const QVariant screen = m.value(r, c);
                QCOMPARE(whole.at(r).at(c).typeId(), screen.typeId());
                QCOMPARE(whole.at(r).at(c).isNull(), screen.isNull());
                QCOMPARE(whole.at(r).at(c), screen);
                QCOMPARE(m.data(m.index(r, c), Qt::EditRole), screen);
            }
        QCOMPARE(m.value(38, 0), QVariant());
        QCOMPARE(m.value(0, 5), QVariant());
        // A statement that no longer runs is a failure with SQLite's reason.
        QVERIFY(fixture(QStringLiteral("DROP TABLE t")));
        QSqlError error;
        QVERIFY(!m.forEachRow([](const QVariantList &) { return true; }, &error));
        QVERIFY2(error.text().contains(TestDb::onServer() ? QStringLiteral("does not exist") : QStringLiteral("no such table")),
                 qPrintable(error.text()));
    }

    // Each page is a statement of its own that starts after the last row read, by the list's keys.
    // Read a page at a time, every list gives what one whole read of its statement gives, row for
    // row: empty values (first ascending, last descending), equal values with and without a
    // tie-break, Persian order, expressions, output names, a grouped list, a select with its own
    // condition and a find text.
    void pagesReadAsTheWholeList_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("orderBy"); // the sort column's ORDER BY text; empty: its field
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("uniqueOrder"); // else only the order of the keys is compared
        const QString plain = QStringLiteral("SELECT id, name, amount, due, no FROM t");
        QTest::newRow("names in Persian order") << plain << "" << "name" << "" << false << "id" << "" << true;
        QTest::newRow("names descending, empty ones last") << plain << "" << "name" << "" << true << "id" << "" << true;
        QTest::newRow("dates descending with empty ones") << plain << "" << "due" << "" << true << "id" << "" << true;
        QTest::newRow("amounts ascending, empty first") << plain << "" << "amount" << "" << false << "id DESC" << "" << true;
        QTest::newRow("many equal amounts, no tie-break") << plain << "" << "amount" << "" << false << "" << "" << false;
        QTest::newRow("tie-break of two terms") << plain << "" << "amount" << "" << true << "name, id" << "" << true;
        QTest::newRow("an expression of the table") << plain << "" << "due" << "substr(t.due, 6, 5)" << false << "t.id" << "" << true;
        // The output's amount is not the table's: the pages follow the output's order.
        QTest::newRow("an output name over a table's") << QStringLiteral("SELECT id, name, 1000 - amount AS amount, due, no FROM t")
                                                       << "" << "amount" << "" << true << "id" << "" << true;
        QTest::newRow("a table column by its output name") << QStringLiteral("SELECT t.id, t.name AS name, t.amount, t.due, t.no FROM t")
                                                           << "" << "name" << "" << true << "t.id" << "" << true;
        QTest::newRow("the select's own condition") << QStringLiteral("SELECT id, name, amount, due, no FROM t WHERE no % 3 <> 0 OR no < 5")
                                                    << "" << "no" << "" << true << "" << "" << true;
        QTest::newRow("with a find text") << plain << "" << "name" << "" << false << "id" << "گلاره" << true;
        QTest::newRow("grouped by a sum") << QStringLiteral("SELECT due AS id, due AS name, SUM(amount) AS amount, due, COUNT(*) AS no FROM t")
                                          << "due" << "amount" << "SUM(amount)" << true << "due" << "" << true;
        QTest::newRow("grouped by its key") << QStringLiteral("SELECT due AS id, due AS name, SUM(amount) AS amount, due, COUNT(*) AS no FROM t")
                                            << "due" << "due" << "" << true << "" << "" << true;
    }
    void pagesReadAsTheWholeList()
    {
        QFETCH(QString, select);
        QFETCH(QString, groupBy);
        QFETCH(QString, sortField);
        QFETCH(QString, orderBy);
        QFETCH(bool, descending);
        QFETCH(QString, tieBreak);
        QFETCH(QString, find);
        QFETCH(bool, uniqueOrder);
        TestDb db;
        fill(120);
        // Empty values and runs of equal ones.
        QVERIFY(execSql(QStringLiteral("UPDATE t SET name = NULL WHERE id % 11 = 0")));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET due = NULL WHERE id % 13 = 0")));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = CASE WHEN id % 17 = 0 THEN NULL ELSE (id % 4) * 500 END")));
        QList<ListColumn> cols = columns();
        const int sortColumn = ColumnIndex(cols, sortField);
        QVERIFY(sortColumn >= 0);
        cols[sortColumn].orderBy = orderBy;
        SqlListModel m;
        m.setQuery(select, cols);
        m.setGroupBy(groupBy);
        m.setTieBreak(tieBreak);
        m.setDefaultOrder(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m.setBatchSize(7);
        m.setFindText(find);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QVERIFY(Db::openStatements().isEmpty());
        while (m.canFetchMore()) {
            m.fetchMore();
            QVERIFY(Db::openStatements().isEmpty());
        }
        QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));

        // The whole statement in one read, narrowed by the find text as the screen is.
        QList<QVariantList> whole;
        QVERIFY(m.forEachRow([&](const QVariantList &row) {
            if (find.isEmpty() || FoldForSearch(row.at(1).toString()).contains(FoldForSearch(find)))
                whole.append(row);
            return true;
        }));
        QVERIFY(whole.size() > 7);
        QCOMPARE(m.rowCount(), whole.size());
        if (uniqueOrder) {
            for (int r = 0; r < whole.size(); ++r)
                QCOMPARE(QVariantList({m.value(r, 0), m.value(r, sortColumn)}),
                         QVariantList({whole.at(r).at(0), whole.at(r).at(sortColumn)}));
        } else {
            QList<qlonglong> paged, read;
            for (int r = 0; r < whole.size(); ++r) {
                QCOMPARE(m.value(r, sortColumn), whole.at(r).at(sortColumn));
                paged << m.value(r, 0).toLongLong();
                read << whole.at(r).at(0).toLongLong();
            }
            std::sort(paged.begin(), paged.end());
            std::sort(read.begin(), read.end());
            QCOMPARE(paged, read);
        }
    }

    // Page ends compare keys as the database orders them. Sort columns holding NULLs, empty texts,
    // texts, integers, reals and an integer's text, or texts equal but for letter case under a
    // collation that ignores it, with and without a tie-break, grouped lists (cheques: a date, a
    // number and a bank that may be NULL or empty), both directions, pages of 1 to 7 rows, with an
    // index for the order (each page starts after the last one's keys) and without one (the keys
    // are read in order once, each page read by them), and cheques grouped as the cheque lists
    // group them (the number and bank folded, each group spelled as its first row): the rows read
    // page by page are the statement's rows, in its order, each once.
    void pagesAreTheStatementsRows_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<bool>("indexed");
        // Whether the run reads its keys in order once, ascending and descending.
        QTest::addColumn<bool>("onceUp");
        QTest::addColumn<bool>("onceDown");
        for (bool indexed : {true, false}) {
            const char *how = indexed ? "on an index" : "ordered once";
            // Without a tie-break the rows' own id closes the order.
            for (const char *tie : {"id", ""}) {
                QTest::addRow("mixed types, %s, tie-break '%s'", how, tie)
                    << false << false << "v" << tie << indexed << !indexed << !indexed;
                QTest::addRow("letter case ties, %s, tie-break '%s'", how, tie)
                    << false << false << "w" << tie << indexed << !indexed << !indexed;
                QTest::addRow("integers with NULLs, %s, tie-break '%s'", how, tie)
                    << false << false << "n" << tie << indexed << !indexed << !indexed;
            }
            // A key of two parts (a NULL among them): a page's rows are found by both.
            QTest::addRow("mixed types, a key of two parts, %s", how)
                << false << false << "v" << "half, odd" << indexed << !indexed << !indexed;
            QTest::addRow("NULLs beside empty texts, a key of two parts, %s", how)
                << false << false << "n" << "half, odd" << indexed << !indexed << !indexed;
            // Grouped by the index's columns: the groups come in its order, read backwards when the
            // whole order runs backwards.
            QTest::addRow("cheques by date, %s", how) << true << false << "d" << "no DESC, bank DESC" << indexed << true << !indexed;
            QTest::addRow("cheques by number, %s", how) << true << false << "no" << "" << indexed << true << true;
            QTest::addRow("cheques by bank, %s", how) << true << false << "bank" << "no" << indexed << true << true;
            QTest::addRow("cheques by sum, %s", how) << true << false << "total" << "" << indexed << true << true;
            QTest::addRow("folded cheques by date, %s", how) << true << true << "d" << "fold_typed(no) DESC, fold_typed(bank) DESC" << indexed << true << !indexed;
            QTest::addRow("folded cheques by number, %s", how) << true << true << "no" << "" << indexed << true << true;
            QTest::addRow("folded cheques by sum, %s", how) << true << true << "total" << "" << indexed << true << true;
        }
    }
    void pagesAreTheStatementsRows()
    {
        QFETCH(bool, grouped);
        QFETCH(bool, folded);
        QFETCH(QString, sortField);
        QFETCH(QString, tieBreak);
        QFETCH(bool, indexed);
        QFETCH(bool, onceUp);
        QFETCH(bool, onceDown);
        TestDb db;
        fillMixed(indexed);
        const QList<ListColumn> plainColumns{ListColumn::hidden(QStringLiteral("id")),
                                             ListColumn::text(QStringLiteral("v"), QStringLiteral("مقدار")),
                                             ListColumn::text(QStringLiteral("w"), QStringLiteral("متن")).withOrderBy(QStringLiteral("w COLLATE NOCASE")),
                                             ListColumn::integer(QStringLiteral("n"), QStringLiteral("عدد"))};
        const QList<ListColumn> chequeColumns{ListColumn::date(QStringLiteral("d"), QStringLiteral("تاريخ")),
                                              ListColumn::text(QStringLiteral("no"), QStringLiteral("شماره")),
                                              ListColumn::text(QStringLiteral("bank"), QStringLiteral("بانك")),
                                              ListColumn::money(QStringLiteral("total"), QStringLiteral("مبلغ"), 100, true)
                                                  .withOrderBy(QStringLiteral("SUM(amount)"))};
        for (bool descending : {false, true}) {
            for (int pageSize = 1; pageSize <= 7; ++pageSize) {
                const QString what = QStringLiteral("%1, pages of %2").arg(descending ? "descending" : "ascending").arg(pageSize);
                SqlListModel m;
                if (grouped && folded) {
                    // A group spelled as its first row: SQLite takes the plain columns beside MIN()
                    // from that row; a server is told, and sorts by what it is told.
                    QList<ListColumn> spelled = chequeColumns;
                    if (TestDb::onServer())
                        spelled[1] = spelled[1].withOrderBy(QStringLiteral("(array_agg(no ORDER BY id))[1]"));
                    m.setQuery(TestDb::onServer()
                                   ? QStringLiteral("SELECT d, (array_agg(no ORDER BY id))[1] AS no, (array_agg(bank ORDER BY id))[1] "
                                                    "AS bank, SUM(amount) AS total, MIN(id) AS first FROM cheque")
                                   : QStringLiteral("SELECT d, no, bank, SUM(amount) AS total, MIN(id) AS first FROM cheque"),
                               spelled);
                    m.setGroupBy(QStringLiteral("d, fold_typed(no), fold_typed(bank)"));
                } else if (grouped) {
                    m.setQuery(QStringLiteral("SELECT d, no, bank, SUM(amount) AS total FROM cheque"), chequeColumns);
                    m.setGroupBy(QStringLiteral("d, no, bank"));
                } else {
                    m.setQuery(QStringLiteral("SELECT id, v, w, n, half, odd FROM mix"), plainColumns);
                }
                m.setTieBreak(tieBreak);
                m.setDefaultOrder(m.columnIndex(sortField), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                m.setBatchSize(pageSize);
                QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
                // Which way the order is read is the planner's choice: the file's is pinned here.
                if (!TestDb::onServer())
                    QCOMPARE(m.readsOrderOnce(), descending ? onceDown : onceUp);
                while (m.canFetchMore()) {
                    QVERIFY(Db::openStatements().isEmpty());
                    m.fetchMore();
                }
                QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));
                QList<QByteArray> whole;
                QVERIFY(m.forEachRow([&](const QVariantList &row) {
                    whole.append(exactly(row));
                    return true;
                }));
                QVERIFY(whole.size() > 7);
                QList<QByteArray> paged;
                for (int r = 0; r < m.rowCount(); ++r) {
                    QVariantList row;
                    for (int c = 0; c < m.columnCount(); ++c)
                        row << m.value(r, c);
                    paged << exactly(row);
                }
                QVERIFY2(paged == whole, qPrintable(what + QStringLiteral(": %1 rows page by page, %2 in one read")
                                                              .arg(paged.size()).arg(whole.size())));
                // Each once: every row (a cheque group) differs from every other.
                QCOMPARE(QSet<QByteArray>(paged.cbegin(), paged.cend()).size(), paged.size());
                m.computeTotalsInBackground();
                QTRY_COMPARE_WITH_TIMEOUT(m.knownRows(), qint64(whole.size()), 5000);
            }
        }
    }

    // The keys of an order no index gives are read without the joins the order does not use and
    // that give each row exactly one row (a table by its key, named by a foreign key never empty);
    // a join that may drop or repeat rows stays (a key that may be empty, a column with no foreign
    // key, a table reached through one such), and so does whatever the order, the filter or the
    // find names. The rows are the list's either way, in its order, read to the end.
    void orderLeavesOutJoinsItDoesNotUse_data()
    {
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("by amount") << "amount" << QString() << QString() << QStringList{"pk_owner", "pk_kind"};
        QTest::newRow("by the owner's name") << "name" << QString() << QString() << QStringList{"pk_kind"};
        QTest::newRow("by the kind, through the owner") << "title" << QString() << QString() << QStringList{};
        QTest::newRow("a filter on the kind") << "amount" << "pk_kind.title <> ?" << QString() << QStringList{};
        QTest::newRow("a filter on a column named without its table")
            << "amount" << "title <> ?" << QString() << QStringList{};
        QTest::newRow("a find") << "amount" << QString() << QStringLiteral("مالک 3") << QStringList{};
    }

    void orderLeavesOutJoinsItDoesNotUse()
    {
        QFETCH(QString, sortField);
        QFETCH(QString, filter);
        QFETCH(QString, find);
        QFETCH(QStringList, leftOut);
        TestDb db;
        QVERIFY(fixture(QStringLiteral("CREATE TABLE pk_kind (id INTEGER PRIMARY KEY, title TEXT NOT NULL)")));
        QVERIFY(fixture(QStringLiteral("CREATE TABLE pk_owner (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                       "kind INTEGER NOT NULL REFERENCES pk_kind (id))")));
        QVERIFY(fixture(QStringLiteral("CREATE TABLE pk_note (id INTEGER PRIMARY KEY, text TEXT)")));
        QVERIFY(fixture(QStringLiteral("CREATE TABLE pk_item (id INTEGER PRIMARY KEY, "
                                       "owner INTEGER NOT NULL REFERENCES pk_owner (id), "
                                       "note INTEGER REFERENCES pk_note (id), loose INTEGER, amount INTEGER)")));
        {
            Transaction tr;
            for (int k = 1; k <= 3; ++k)
                QVERIFY(execSql(QStringLiteral("INSERT INTO pk_kind (id, title) VALUES (?, ?)"), {k, QStringLiteral("نوع %1").arg(k)}));
            for (int o = 1; o <= 6; ++o)
                QVERIFY(execSql(QStringLiteral("INSERT INTO pk_owner (id, name, kind) VALUES (?, ?, ?)"),
                                {o, QStringLiteral("مالک %1").arg(o), 1 + o % 3}));
            for (int n = 1; n <= 4; ++n)
                QVERIFY(execSql(QStringLiteral("INSERT INTO pk_note (id, text) VALUES (?, ?)"), {n, QStringLiteral("یادداشت %1").arg(n)}));
            // Some items with no note, some whose loose number names no note: the list has not them.
            for (int i = 1; i <= 90; ++i)
                QVERIFY(execSql(QStringLiteral("INSERT INTO pk_item (id, owner, note, loose, amount) VALUES (?, ?, ?, ?, ?)"),
                                {i, 1 + i % 6, i % 7 == 0 ? QVariant() : QVariant(1 + i % 4), 1 + i % 5, (i * 37) % 50}));
            QVERIFY(tr.commit());
        }
        TestDb::keysPastRows();
        const QString select = QStringLiteral(
            "SELECT pk_item.id, pk_item.amount, pk_owner.name, pk_kind.title, n.text AS note_text FROM pk_item "
            "INNER JOIN pk_owner ON pk_owner.id = pk_item.owner INNER JOIN pk_kind ON pk_kind.id = pk_owner.kind "
            "INNER JOIN pk_note AS n ON n.id = pk_item.note INNER JOIN pk_note ln ON ln.id = pk_item.loose");
        const QList<ListColumn> cols = {ListColumn::hidden(QStringLiteral("id")),
                                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 100, true),
                                        ListColumn::text(QStringLiteral("name"), QStringLiteral("مالک")),
                                        ListColumn::text(QStringLiteral("title"), QStringLiteral("نوع")),
                                        ListColumn::text(QStringLiteral("note_text"), QStringLiteral("یادداشت"))};
        SqlListModel m;
        m.setQuery(select, cols);
        m.setTieBreak(QStringLiteral("pk_item.id"));
        SqlFilter f;
        if (!filter.isEmpty())
            f = SqlFilter{filter, {QStringLiteral("نوع 2")}};
        m.setFilter(f);
        m.setFindText(find);
        m.setDefaultOrder(m.columnIndex(sortField), Qt::DescendingOrder);
        m.setBatchSize(10);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QVERIFY(m.readsOrderOnce());
        QVariantList values;
        const QString order = m.orderStatement(&values);
        static const QStringList tables = {"pk_owner", "pk_kind", "pk_note AS n", "pk_note ln"};
        for (const QString &t : tables) {
            const bool out = !TestDb::onServer() && leftOut.contains(t);
            QVERIFY2(order.contains(QStringLiteral("JOIN ") + t + u' ') != out, qPrintable(t + QStringLiteral(": ") + order));
        }
        m.fetchToEnd();
        QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));

        // The rows as the list's own statement gives them, in its order.
        QString where;
        QVariantList bound;
        if (!filter.isEmpty()) {
            where = QStringLiteral(" WHERE ") + filter;
            bound << QStringLiteral("نوع 2");
        }
        QSqlQuery q(Db::connection());
        QVERIFY(q.prepare(select + where + QStringLiteral(" ORDER BY %1 DESC, pk_item.id").arg(sortField)));
        for (const QVariant &v : std::as_const(bound))
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QList<qlonglong> expected;
        while (q.next())
            if (find.isEmpty() || q.value(2).toString() == find)
                expected << q.value(0).toLongLong();
        QVERIFY(expected.size() > 5);
        QList<qlonglong> shown;
        qlonglong sum = 0;
        for (int r = 0; r < m.rowCount(); ++r) {
            shown << m.value(r, 0).toLongLong();
            sum += m.value(r, 1).toLongLong();
        }
        QCOMPARE(shown, expected);
        if (find.isEmpty()) {
            QCOMPARE(m.knownRows(), qint64(expected.size()));
            QCOMPARE(m.columnTotal(1).toLongLong(), sum);
        }
    }

    // A run whose order no index gives reads its keys once: its later pages read their rows by
    // those keys without a statement left open, while another desk deletes a row not yet read,
    // changes the amount of another and adds one. The list shows each remaining row once, the
    // changed row as it is now in its place, the new row at the next run; the count and the
    // footer total are those of the rows it shows, at every page.
    void orderReadOnceFollowsAnotherDesk()
    {
        TestDb db;
        fill(120);
        SqlListModel m;
        QList<ListColumn> cols = columns();
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), cols);
        m.setTieBreak(QStringLiteral("id"));
        const int amount = m.columnIndex(QStringLiteral("amount"));
        m.setDefaultOrder(amount, Qt::DescendingOrder); // no index on the amount
        m.setBatchSize(10);
        QVERIFY(m.refresh());
        QVERIFY(m.readsOrderOnce());
        QVariantList values;
        QVERIFY(!m.orderStatement(&values).isEmpty());
        QCOMPARE(m.rowCount(), 10);
        QCOMPARE(m.knownRows(), 120);
        QCOMPARE(m.columnTotal(amount).toLongLong(), qlonglong(500) * 120 * 121 / 2);
        // Rows 100 and 50 lie further down the list (by amount, descending).
        {
            QSqlDatabase other = Db::openSideConnection(db.path(), QStringLiteral("other desk"), false);
            QVERIFY(other.isOpen());
            QVERIFY(execSql(QStringLiteral("DELETE FROM t WHERE id = 100"), {}, nullptr, other));
            QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = 1 WHERE id = 50"), {}, nullptr, other));
            QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('new', 999999, '1403/01/01', 121)"),
                            {}, nullptr, other));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));
        QSignalSpy counted(&m, &SqlListModel::rowsCounted);
        while (m.canFetchMore()) {
            m.fetchMore();
            QVERIFY(Db::openStatements().isEmpty());
            qint64 shown = 0;
            for (int r = 0; r < m.rowCount(); ++r)
                shown += m.value(r, amount).toLongLong();
            // The footer: the rows shown as they are now, and those still to come.
            QVERIFY(m.columnTotal(amount).toLongLong() >= shown);
        }
        QCOMPARE(m.rowCount(), 119);
        QVERIFY(counted.count() > 0);
        QCOMPARE(m.knownRows(), 119);
        QCOMPARE(m.shownRows(), 119);
        QSet<qlonglong> ids;
        qint64 sum = 0;
        for (int r = 0; r < m.rowCount(); ++r) {
            ids.insert(m.value(r, 0).toLongLong());
            sum += m.value(r, amount).toLongLong();
            if (m.value(r, 0).toLongLong() == 50) {
                // In the place its old amount gave it, between rows 51 and 49.
                QCOMPARE(m.value(r, amount).toLongLong(), 1);
                QCOMPARE(m.value(r - 1, 0).toLongLong(), 51);
                QCOMPARE(m.value(r + 1, 0).toLongLong(), 49);
            }
        }
        QCOMPARE(ids.size(), 119);
        QVERIFY(!ids.contains(100) && !ids.contains(121));
        QCOMPARE(m.columnTotal(amount).toLongLong(), sum);
        // The next run shows what the other desk saved.
        QVERIFY(m.refresh());
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(m.rowCount(), 120);
        QCOMPARE(m.value(0, 1).toString(), QStringLiteral("new"));
    }

    // The rest of a list read at once (the last-row button, Ctrl+End) is what reading it page
    // by page shows: the same rows in the same order, while another desk changes a row not read
    // yet (its amount and name), deletes one and adds one between the first pages and the rest.
    // A list in its key's order (read on from the last keys) and lists whose order no index
    // gives (their keys read once: an integer key, a text key, a find text).
    void readToTheEndIsPageByPage_data()
    {
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<QString>("find");
        // A window of numbers through their index, over most of the table (the rest read to the end
        // by a walk of the table) or over a few of its rows (through the index): the same rows.
        QTest::addColumn<int>("window");
        QTest::newRow("the key's order") << QString() << "id" << "" << 0;
        QTest::newRow("by amount, keys read once") << "amount" << "id" << "" << 0;
        QTest::newRow("by amount, a text key read once") << "amount" << "name" << "" << 0;
        QTest::newRow("by due date, a find text") << "due" << "id" << QStringLiteral("ه") << 0;
        QTest::newRow("by amount, a window of most rows") << "amount" << "id" << "" << 40;
        QTest::newRow("by amount, a window of a few rows") << "amount" << "id" << "" << 100;
    }
    void readToTheEndIsPageByPage()
    {
        QFETCH(QString, sortField);
        QFETCH(QString, tieBreak);
        QFETCH(QString, find);
        QFETCH(int, window);
        TestDb db;
        fill(300);
        QVERIFY(fixture(QStringLiteral("CREATE UNIQUE INDEX ux_t_name ON t (name)")));
        if (window > 0)
            QVERIFY(fixture(QStringLiteral("CREATE INDEX ix_t_no ON t (no)")));
        SqlListModel paged, whole;
        for (SqlListModel *m : {&paged, &whole}) {
            m->setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
            if (window > 0)
                m->setFilter({QStringLiteral("no >= ? AND no <= ?"), {window, window == 40 ? 1000 : 190}});
            m->setTieBreak(tieBreak);
            if (!sortField.isEmpty())
                m->setDefaultOrder(m->columnIndex(sortField), Qt::DescendingOrder);
            m->setBatchSize(20);
            m->setFindText(find);
            QVERIFY2(m->refresh(), qPrintable(m->lastError().text()));
            QCOMPARE(m->readsOrderOnce(), !sortField.isEmpty());
            m->fetchMore();
            QVERIFY(m->canFetchMore());
        }
        {
            QSqlDatabase other = Db::openSideConnection(db.path(), QStringLiteral("other desk"), false);
            QVERIFY(other.isOpen());
            QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = 7, name = name || ' x' WHERE id = 150"), {}, nullptr, other));
            QVERIFY(execSql(QStringLiteral("DELETE FROM t WHERE id = 145"), {}, nullptr, other));
            QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('تازه', 999999, '1403/12/29', 301)"),
                            {}, nullptr, other));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));
        while (paged.canFetchMore())
            paged.fetchMore();
        whole.fetchToEnd();
        QVERIFY(!whole.canFetchMore());
        QVERIFY(Db::openStatements().isEmpty());
        QVERIFY2(!whole.lastError().isValid(), qPrintable(whole.lastError().text()));
        QVERIFY(paged.rowCount() > 40);
        QCOMPARE(whole.rowCount(), paged.rowCount());
        const auto rowOf = [](const SqlListModel &m, int r) {
            QVariantList row;
            for (int c = 0; c < m.columnCount(); ++c)
                row << m.value(r, c);
            return exactly(row);
        };
        for (int r = 0; r < paged.rowCount(); ++r)
            QCOMPARE(rowOf(whole, r), rowOf(paged, r));
        // The changed row is among them as it is now; the deleted one is not.
        bool changed = false;
        for (int r = 0; r < whole.rowCount(); ++r) {
            QVERIFY(whole.value(r, 0).toLongLong() != 145);
            if (whole.value(r, 0).toLongLong() == 150)
                changed = whole.value(r, 2).toLongLong() == 7;
        }
        // (A text key changed since names no row: the row leaves both.)
        if (tieBreak == QLatin1String("id"))
            QVERIFY(changed);
        if (paged.shownRows() >= 0)
            QCOMPARE(whole.shownRows(), paged.shownRows());
        // Read to its end, the list has counted itself: the rows it shows.
        if (find.isEmpty())
            QCOMPARE(whole.knownRows(), qint64(whole.rowCount()));
        const int amount = whole.columnIndex(QStringLiteral("amount"));
        QCOMPARE(whole.columnTotal(amount), paged.columnTotal(amount));
    }

    // A find read to its end has counted the rows it shows, and the whole list's count and total
    // are those counted before the find while the data stays as it was: neither the find nor its
    // clearing counts again. A save of another desk makes the next run count afresh. Both ways a
    // list is read: pages after the last row's keys (the key's order), and keys read once (by
    // the name, which no index orders).
    // A list run again with what its first page waits for read on the worker (the first page where
    // an index gives the order, the order's keys where none does) keeps its rows until the run is
    // in, and then reads page after page the same rows as a run on this thread.
    void aRunAgainOnTheWorkerReadsAsRefresh_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::newRow("by its key, as an index gives it") << -1 << int(Qt::AscendingOrder);
        QTest::newRow("by amount, descending: no index") << 2 << int(Qt::DescendingOrder);
    }
    void aRunAgainOnTheWorkerReadsAsRefresh()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        TestDb db;
        fill();
        SqlListModel m;
        openOnItsFirstPages(m);
        if (column >= 0)
            m.sort(column, Qt::SortOrder(order));
        m.fetchRows(70);
        const int shown = m.rowCount();
        QVERIFY(execSql(QStringLiteral("DELETE FROM t WHERE id IN (1, 2, 300)")));
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('x', 7, '1403/01/01', 0), ('y', 999999, '1403/01/01', 0)")));
        QSignalSpy done(&m, &SqlListModel::refreshDone);
        QVERIFY(m.refreshInBackground());
        QVERIFY(m.refreshing());
        QCOMPARE(m.rowCount(), shown); // the rows before, until the run is in
        QVERIFY(done.wait(10000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));
        QVERIFY(m.rowCount() >= 50); // a first page, or the whole list where its rows came with its order
        QCOMPARE(m.totalRows(), 299);

        SqlListModel here;
        openOnItsFirstPages(here);
        if (column >= 0)
            here.sort(column, Qt::SortOrder(order));
        while (m.canFetchMore())
            m.fetchMore();
        here.fetchToEnd();
        QCOMPARE(m.rowCount(), 299);
        QCOMPARE(here.rowCount(), 299);
        for (int r = 0; r < m.rowCount(); ++r) {
            QVariantList a, b;
            for (int c = 0; c < m.columnCount(); ++c) {
                a << m.value(r, c);
                b << here.value(r, c);
            }
            QCOMPARE(exactly(a), exactly(b));
        }
    }

    void aFindReadToItsEndCountsNothingAgain_data()
    {
        QTest::addColumn<QString>("sortField");
        QTest::newRow("pages after the keys") << QString();
        QTest::newRow("keys read once") << QStringLiteral("name");
    }
    void aFindReadToItsEndCountsNothingAgain()
    {
        QFETCH(QString, sortField);
        if (TestDb::onServer())
            QSKIP("a count is kept while the server's snapshot stays; the tests' shared server moves it with every "
                  "other database's writes");
        TestDb db;
        fill(300);
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
        m.setTieBreak(QStringLiteral("id"));
        m.setBatchSize(50);
        const int amount = m.columnIndex(QStringLiteral("amount"));
        if (!sortField.isEmpty())
            m.setDefaultOrder(m.columnIndex(sortField));
        const auto countAll = [&] {
            QSignalSpy ready(&m, &SqlListModel::totalsReady);
            m.computeTotalsInBackground();
            QTRY_VERIFY_WITH_TIMEOUT(m.totalsKnown() && m.shownRows() >= 0, 5000);
            QCoreApplication::processEvents(); // a worker's last word, if one still ran
        };
        QVERIFY(m.refresh());
        QCOMPARE(m.readsOrderOnce(), !sortField.isEmpty());
        countAll();
        QCOMPARE(m.knownRows(), 300);
        const qlonglong total = 500LL * 300 * 301 / 2;
        QCOMPARE(m.columnTotal(amount).toLongLong(), total);

        // Row 300 alone holds this name; it is the last row in the key's order.
        const QString last = Ordered.at(300 % Ordered.size()) + QStringLiteral(" 300");
        g_countStatements = 0;
        m.setFindText(last);
        QVERIFY(m.refresh());
        QCOMPARE(m.rowCount(), 1);
        QVERIFY(!m.canFetchMore());
        QCOMPARE(m.shownRows(), 1);
        countAll();
        QCOMPARE(m.shownRows(), 1);
        QCOMPARE(m.knownRows(), 300);
        QCOMPARE(m.columnTotal(amount).toLongLong(), total);
        QCOMPARE(g_countStatements.load(), 0);

        // Cleared: the count before the find, at once.
        m.setFindText(QString());
        QVERIFY(m.refresh());
        QCOMPARE(m.knownRows(), 300);
        QCOMPARE(m.shownRows(), 300);
        countAll();
        QCOMPARE(m.columnTotal(amount).toLongLong(), total);
        QCOMPARE(g_countStatements.load(), 0);

        // Another desk adds a row: the next run of the list counts it.
        {
            QSqlDatabase other = Db::openSideConnection(db.path(), QStringLiteral("other desk"), false);
            QVERIFY(other.isOpen());
            QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('new', 1000, '1403/01/01', 301)"),
                            {}, nullptr, other));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));
        m.setFindText(last);
        QVERIFY(m.refresh());
        QCOMPARE(m.shownRows(), 1);
        countAll();
        QCOMPARE(m.knownRows(), 301);
        QCOMPARE(m.columnTotal(amount).toLongLong(), total + 1000);
        // The statements are seen through SQLite's trace: the data file's own.
        if (!TestDb::onServer())
            QVERIFY(g_countStatements.load() > 0);
        // A save of this desk too.
        QVERIFY(execSql(QStringLiteral("DELETE FROM t WHERE no = 301")));
        m.setFindText(QString());
        QVERIFY(m.refresh());
        countAll();
        QCOMPARE(m.knownRows(), 300);
        QCOMPARE(m.columnTotal(amount).toLongLong(), total);
    }

    // The paging shapes of the office's lists, read page by page while another desk saves between
    // the pages: the balances (a window bound inside a LEFT JOIN, grouped, sorted by a sum or by
    // the name), the same window bound in each row's own sums (by the name's index, or by a sum),
    // a plain list by an amount no index gives, and the issuance list (policies CROSS JOIN
    // revisions, the key on the revisions) by its premium and by the policy number's index. Each
    // save changes one row of the list (a document of one account, one revision): every row that
    // nothing changed is shown exactly once, and every one of them is shown.
    void pagesShowEachUnchangedRowOnce_data()
    {
        QTest::addColumn<int>("shape"); // 0 balances, 1 plain, 2 issuance, 3 sums per row
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("readOnce"); // the order is read once (no index gives it): 1, 0, -1 either
        QTest::addColumn<bool>("again"); // run a second time (as a title click does): its rows are counted
        QTest::newRow("balances by balance, descending") << 0 << "total" << true << 1 << false;
        QTest::newRow("balances by count") << 0 << "n" << false << 1 << false;
        QTest::newRow("balances by title") << 0 << "title" << false << -1 << false;
        QTest::newRow("balances by title, descending") << 0 << "title" << true << -1 << false;
        QTest::newRow("sums per row by title, on its index") << 3 << "title" << false << 0 << false;
        QTest::newRow("sums per row by title, descending") << 3 << "title" << true << 0 << false;
        QTest::newRow("sums per row by balance") << 3 << "total" << false << 1 << false;
        QTest::newRow("a plain list by amount") << 1 << "amount" << false << 1 << false;
        QTest::newRow("issuance by premium") << 2 << "amount" << true << 1 << false;
        QTest::newRow("issuance by policy number, on its index") << 2 << "no" << true << 0 << false;
        // Counted by a first run: the rows are read whole with the order, no page reads the database.
        QTest::newRow("a plain list by amount, counted") << 1 << "amount" << false << 1 << true;
        QTest::newRow("issuance by premium, counted") << 2 << "amount" << true << 1 << true;
        QTest::newRow("sums per row by balance, counted") << 3 << "total" << false << 1 << true;
    }
    void pagesShowEachUnchangedRowOnce()
    {
        QFETCH(int, shape);
        QFETCH(QString, sortField);
        QFETCH(bool, descending);
        QFETCH(int, readOnce);
        QFETCH(bool, again);
        TestDb db;
        QVERIFY(fixture(QStringLiteral("CREATE TABLE acc (id INTEGER PRIMARY KEY, title TEXT)")));
        QVERIFY(fixture(QStringLiteral("CREATE TABLE doc (id INTEGER PRIMARY KEY, acc INTEGER, d TEXT, amount INTEGER)")));
        makePolicies();
        for (const char *ix : {"CREATE INDEX ix_acc_title ON acc (title COLLATE PERSIAN)", "CREATE INDEX ix_doc_acc ON doc (acc, d)"})
            QVERIFY(fixture(QLatin1String(ix)));
        {
            Transaction tr;
            for (int a = 1; a <= 60; ++a) {
                QVERIFY(execSql(QStringLiteral("INSERT INTO acc (title) VALUES (?)"),
                                {Ordered.at(a % Ordered.size()) + QStringLiteral(" %1").arg(a % 7)}));
                QVERIFY(execSql(QStringLiteral("INSERT INTO pol (no) VALUES (?)"), {QStringLiteral("P%1").arg(a, 3, 10, QLatin1Char('0'))}));
            }
            for (int k = 1; k <= 400; ++k) {
                // Many equal sums and counts, and accounts without a document in the window.
                QVERIFY(execSql(QStringLiteral("INSERT INTO doc (acc, d, amount) VALUES (?, ?, ?)"),
                                {1 + (k * 7) % 50, QStringLiteral("1403/%1/01").arg(1 + k % 12, 2, 10, QLatin1Char('0')),
                                 qlonglong(1000 * (k % 5))}));
                QVERIFY(execSql(QStringLiteral("INSERT INTO rev (pol, issue, amount) VALUES (?, ?, ?)"),
                                {1 + (k * 13) % 60, QStringLiteral("1403/%1/%2").arg(1 + k % 12, 2, 10, QLatin1Char('0')).arg(1 + k % 9, 2, 10, QLatin1Char('0')),
                                 qlonglong(500 * (k % 9))}));
            }
            QVERIFY(tr.commit());
        }
        SqlListModel m;
        QString key; // the column naming a row
        const QList<ListColumn> accountColumns{
            ListColumn::hidden(QStringLiteral("id")),
            ListColumn::text(QStringLiteral("title"), QStringLiteral("حساب")).withOrderBy(QStringLiteral("a.title COLLATE PERSIAN")),
            ListColumn::money(QStringLiteral("total"), QStringLiteral("مانده")).withOrderBy(QStringLiteral("total")),
            ListColumn::integer(QStringLiteral("n"), QStringLiteral("تعداد")).withOrderBy(QStringLiteral("n"))};
        // The window's values stand in the select: they come first, the condition has none.
        const SqlFilter window{QStringLiteral("1 = 1"), {QStringLiteral("1403/02/01"), QStringLiteral("1403/10/29")}};
        if (shape == 3) {
            m.setQuery(QStringLiteral("SELECT a.id, a.title, (SELECT COALESCE(SUM(d.amount), 0) FROM doc d WHERE d.acc = a.id "
                                      "AND d.d >= ? AND d.d <= ?) AS total, (SELECT COUNT(*) FROM doc d WHERE d.acc = a.id "
                                      "AND d.d >= ? AND d.d <= ?) AS n FROM acc a"),
                       accountColumns);
            m.setTieBreak(QStringLiteral("a.id"));
            m.setFilter(SqlFilter{window.condition, window.values + window.values});
            key = QStringLiteral("id");
        } else if (shape == 0) {
            m.setQuery(QStringLiteral("SELECT a.id, a.title, COALESCE(SUM(d.amount), 0) AS total, COUNT(d.id) AS n FROM acc a "
                                      "LEFT JOIN doc d ON d.acc = a.id AND d.d >= ? AND d.d <= ?"),
                       accountColumns);
            m.setGroupBy(QStringLiteral("a.title COLLATE PERSIAN, a.id"));
            m.setTieBreak(QStringLiteral("a.id"));
            m.setFilter(window);
            key = QStringLiteral("id");
        } else if (shape == 1) {
            fill(120);
            m.setQuery(QStringLiteral("SELECT id, name, amount, due, no FROM t"), columns());
            m.setTieBreak(QStringLiteral("id"));
            key = QStringLiteral("id");
        } else {
            m.setQuery(QStringLiteral("SELECT pol.no, rev.id AS idRev, rev.issue, rev.amount FROM pol CROSS JOIN rev "
                                      "ON rev.pol = pol.id"),
                       {ListColumn::text(QStringLiteral("no"), QStringLiteral("شماره")).withOrderBy(QStringLiteral("pol.no COLLATE NOCASE")),
                        ListColumn::hidden(QStringLiteral("idRev")), ListColumn::date(QStringLiteral("issue"), QStringLiteral("صدور")),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("حق بيمه"))});
            m.setTieBreak(QStringLiteral("rev.id DESC"));
            m.setFilter(SqlFilter{QStringLiteral("rev.issue >= ? AND rev.issue <= ?"), {QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")}});
            key = QStringLiteral("idRev");
        }
        m.setDefaultOrder(m.columnIndex(sortField), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m.setBatchSize(4);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        if (again) {
            QVERIFY(m.refresh());
            QVariantList values;
            QVERIFY(m.nextPageStatement(&values).isEmpty()); // the rows are held
        }
        if (readOnce >= 0)
            QCOMPARE(m.readsOrderOnce(), readOnce == 1);
        QSet<qlonglong> before;
        QVERIFY(m.forEachRow([&](const QVariantList &row) {
            before.insert(row.at(m.columnIndex(key)).toLongLong());
            return true;
        }));
        QSet<qlonglong> changed;
        {
        QSqlDatabase other = Db::openSideConnection(db.path(), QStringLiteral("other desk"), false);
        QVERIFY(other.isOpen());
        for (int step = 0; m.canFetchMore(); ++step) {
            // Each save moves one row far: a large document, a large premium, a new title or date.
            const qlonglong row = 1 + (step * 17) % (shape == 1 ? 120 : 50);
            if (shape == 0 || shape == 3) {
                QVERIFY(execSql(step % 2 ? QStringLiteral("UPDATE acc SET title = ? WHERE id = ?")
                                         : QStringLiteral("INSERT INTO doc (amount, d, acc) VALUES (?, '1403/05/05', ?)"),
                                {step % 2 ? QVariant(Ordered.at(step % Ordered.size())) : QVariant(qlonglong(90000 + step)), row},
                                nullptr, other));
                changed.insert(row);
            } else if (shape == 1) {
                QVERIFY(execSql(QStringLiteral("UPDATE t SET amount = ? WHERE id = ?"), {qlonglong(step % 2 ? 1 : 999999), row},
                                nullptr, other));
                changed.insert(row);
            } else {
                QVERIFY(execSql(step % 2 ? QStringLiteral("UPDATE rev SET issue = '1403/01/01' WHERE id = ?")
                                         : QStringLiteral("UPDATE rev SET amount = 999999 WHERE id = ?"),
                                {row * 7}, nullptr, other));
                changed.insert(row * 7);
            }
            m.fetchMore();
            QVERIFY(Db::openStatements().isEmpty());
        }
        other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));
        QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));
        QHash<qlonglong, int> shown;
        for (int r = 0; r < m.rowCount(); ++r)
            ++shown[m.value(r, key).toLongLong()];
        int unchanged = 0;
        for (qlonglong id : std::as_const(before)) {
            if (changed.contains(id))
                continue;
            ++unchanged;
            QVERIFY2(shown.value(id) == 1, qPrintable(QStringLiteral("row %1 shown %2 times").arg(id).arg(shown.value(id))));
        }
        QVERIFY(unchanged > 20);
    }

    // A later page of a list whose order is read once finds its rows by their own key, whichever
    // table the list reads first: the issuance list's policies CROSS JOIN revisions, a policy list
    // reading the same from a subquery, and the revisions read first. Its statement searches the
    // revisions by their key and walks no table whole, and the rows read page by page are the
    // statement's rows.
    void laterPagesFindTheirRowsByTheirKey_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("keyTable");
        const QString columns = QStringLiteral("pol.no, rev.id AS idRev, rev.issue, rev.amount");
        QTest::newRow("issuance: policies CROSS JOIN revisions")
            << QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM pol CROSS JOIN rev ON rev.pol = pol.id") << "rev.id DESC"
            << "rev.issue >= ? AND rev.issue <= ?" << "rev";
        QTest::newRow("a policy list: the same in a subquery")
            << QStringLiteral("SELECT * FROM (SELECT ") + columns + QStringLiteral(" FROM pol CROSS JOIN rev ON rev.pol = pol.id) AS q")
            << "idRev" << "issue >= ? AND issue <= ?" << "rev";
        QTest::newRow("revisions first, the policy's number beside them")
            << QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM rev CROSS JOIN pol ON rev.pol = pol.id") << "rev.id"
            << "rev.issue >= ? AND rev.issue <= ?" << "rev";
    }
    void laterPagesFindTheirRowsByTheirKey()
    {
        QFETCH(QString, select);
        QFETCH(QString, tieBreak);
        QFETCH(QString, condition);
        QFETCH(QString, keyTable);
        TestDb db;
        makePolicies();
        {
            Transaction tr;
            for (int p = 1; p <= 300; ++p)
                QVERIFY(execSql(QStringLiteral("INSERT INTO pol (no) VALUES (?)"), {QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0'))}));
            for (int k = 1; k <= 900; ++k)
                QVERIFY(execSql(QStringLiteral("INSERT INTO rev (pol, issue, amount) VALUES (?, ?, ?)"),
                                {1 + k % 300, QStringLiteral("14%1/01/01").arg(k % 10, 2, 10, QLatin1Char('0')), qlonglong(100 * (k % 37))}));
            QVERIFY(tr.commit());
        }
        QVERIFY(fixture(QStringLiteral("ANALYZE")));
        SqlListModel m;
        m.setQuery(select, {ListColumn::text(QStringLiteral("no"), QStringLiteral("شماره")),
                            ListColumn::hidden(QStringLiteral("idRev")), ListColumn::date(QStringLiteral("issue"), QStringLiteral("صدور")),
                            ListColumn::money(QStringLiteral("amount"), QStringLiteral("حق بيمه"))});
        m.setTieBreak(tieBreak);
        m.setFilter(SqlFilter{condition, {QStringLiteral("1400/01/01"), QStringLiteral("1409/12/29")}});
        m.setDefaultOrder(m.columnIndex(QStringLiteral("amount")), Qt::DescendingOrder);
        m.setBatchSize(50);
        QVERIFY2(m.refresh(), qPrintable(m.lastError().text()));
        QVERIFY(m.readsOrderOnce());
        QVariantList values;
        const QString next = m.nextPageStatement(&values);
        QVERIFY(!next.isEmpty());
        // The plan is told in the file's planner's words; on a server the rows are checked alone.
        if (!TestDb::onServer()) {
            QStringList plan;
            DirectRows p(m.connection(), QStringLiteral("EXPLAIN QUERY PLAN ") + next, values);
            while (p.next())
                plan << p.value(3).toString();
            const QString text = plan.join(QStringLiteral(" | "));
            QVERIFY2(text.contains(QStringLiteral("SEARCH ") + keyTable + QStringLiteral(" USING INTEGER PRIMARY KEY")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("SCAN ")), qPrintable(text));
        }
        while (m.canFetchMore())
            m.fetchMore();
        QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));
        QList<QByteArray> whole;
        QVERIFY(m.forEachRow([&](const QVariantList &row) { return whole.append(exactly(row)), true; }));
        QCOMPARE(m.rowCount(), whole.size());
        for (int r = 0; r < whole.size(); ++r)
            QCOMPARE(exactly({m.value(r, 0), m.value(r, 1), m.value(r, 2), m.value(r, 3)}), whole.at(r));
    }

    // A list whose order does not end with a key of its rows is refused when it runs, loudly (its
    // refresh fails with the reason, and the log says it), never left to page wrongly; a list
    // whose order names its rows (a table's key, its row id, a unique pair, a joined table's key,
    // a grouping) runs.
    void aListWhoseOrderNamesNoRowIsRefused_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QString>("tieBreak");
        QTest::addColumn<bool>("refused");
        const QString plain = QStringLiteral("SELECT id, v, w, n, half, odd FROM mix");
        QTest::newRow("a tie-break of a text") << plain << "" << "w" << true;
        QTest::newRow("a tie-break of an expression of the key") << plain << "" << "id + 0" << true;
        QTest::newRow("half of a key of two parts") << plain << "" << "half" << true;
        QTest::newRow("no tie-break over a subquery") << QStringLiteral("SELECT id, v, w, n FROM (SELECT * FROM mix) AS s") << ""
                                                      << "" << true;
        QTest::newRow("a compound select") << QStringLiteral("SELECT id, v, w, n FROM mix UNION ALL SELECT id, v, w, n FROM mix")
                                           << "" << "id" << true;
        QTest::newRow("a DISTINCT select") << QStringLiteral("SELECT DISTINCT id, v, w, n FROM mix") << "" << "id" << true;
        QTest::newRow("the table's key") << plain << "" << "id" << false;
        QTest::newRow("the row id without a tie-break") << plain << "" << "" << false;
        QTest::newRow("a key of two parts") << plain << "" << "half, odd" << false;
        QTest::newRow("a key through a subquery") << QStringLiteral("SELECT id, v, w, n FROM (SELECT * FROM mix) AS s") << ""
                                                  << "id" << false;
        QTest::newRow("the key of a joined table")
            << QStringLiteral("SELECT c.id AS cid, m.id, m.v, m.w, m.n FROM cheque c JOIN mix m ON m.id = c.id") << "" << "m.id"
            << false;
        QTest::newRow("a grouping") << QStringLiteral("SELECT n AS id, MIN(v) AS v, MIN(w) AS w, n FROM mix") << "n" << "" << false;
    }
    void aListWhoseOrderNamesNoRowIsRefused()
    {
        QFETCH(QString, select);
        QFETCH(QString, groupBy);
        QFETCH(QString, tieBreak);
        QFETCH(bool, refused);
        TestDb db;
        fillMixed(false);
        SqlListModel m;
        m.setQuery(select, {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("v"), QStringLiteral("مقدار")),
                            ListColumn::text(QStringLiteral("w"), QStringLiteral("متن")),
                            ListColumn::integer(QStringLiteral("n"), QStringLiteral("عدد"))});
        m.setGroupBy(groupBy);
        m.setTieBreak(tieBreak);
        m.setDefaultOrder(m.columnIndex(QStringLiteral("n")));
        if (refused)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the list is refused")));
        QCOMPARE(m.refresh(), !refused);
        QCOMPARE(m.lastError().text().contains(QStringLiteral("refused")), refused);
        QCOMPARE(m.isActive(), !refused);
        if (refused) {
            QCOMPARE(m.rowCount(), 0);
            QVERIFY(!m.canFetchMore());
        } else {
            QVERIFY(m.rowCount() > 0);
        }
    }

    // The find box folds what is stored as it folds what is typed: Persian, Arabic-Indic and ASCII
    // digits, Farsi and Arabic yeh and kaf, in either place, are one and the same.
    void findBoxFindsStoredVariants_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        const QString rent = QStringLiteral("اجاره ۱۴۰۲");
        QTest::newRow("persian digits stored, persian typed") << rent << QStringLiteral("۱۴۰۲") << true;
        QTest::newRow("persian digits stored, ascii typed") << rent << QStringLiteral("1402") << true;
        QTest::newRow("persian digits stored, arabic-indic typed") << rent << QStringLiteral("١٤٠٢") << true;
        QTest::newRow("car with digits, the whole text") << QStringLiteral("پژو ۲۰۶") << QStringLiteral("پژو ۲۰۶") << true;
        QTest::newRow("car with digits, ascii typed") << QStringLiteral("پژو ۲۰۶") << QStringLiteral("پژو 206") << true;
        QTest::newRow("plate by ascii digits") << QStringLiteral("۹۹۹ ایران ۱۲") << QStringLiteral("999") << true;
        QTest::newRow("plate by persian digits") << QStringLiteral("۹۹۹ ایران ۱۲") << QStringLiteral("۹۹۹") << true;
        QTest::newRow("arabic-indic digits stored") << QStringLiteral("سند ٥٥") << QStringLiteral("55") << true;
        QTest::newRow("ascii digits stored, persian typed") << QStringLiteral("سند 77") << QStringLiteral("۷۷") << true;
        QTest::newRow("farsi yeh and keheh stored") << QStringLiteral("کرایه دفتر") << QStringLiteral("كرايه دفتر") << true;
        QTest::newRow("arabic yeh and kaf stored, persian typed") << QStringLiteral("كرايه دفتر") << QStringLiteral("کرایه") << true;
        QTest::newRow("alef maksura stored") << QStringLiteral("مصطفى") << QStringLiteral("مصطفی") << true;
        QTest::newRow("another number") << rent << QStringLiteral("1403") << false;
        QTest::newRow("another word") << QStringLiteral("کرایه دفتر") << QStringLiteral("کرایه خانه") << false;
    }
    void findBoxFindsStoredVariants()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        TestDb db;
        QVERIFY(fixture(QStringLiteral("CREATE TABLE docs (id INTEGER PRIMARY KEY, title TEXT, amount INTEGER)")));
        QVERIFY(execSql(QStringLiteral("INSERT INTO docs (title, amount) VALUES ('other', 5), (?, 7), ('still another', 9)"),
                        {stored}));
        SqlListModel m;
        m.setQuery(QStringLiteral("SELECT id, title, amount FROM docs"),
                   {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("title"), QStringLiteral("شرح")),
                    ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"))});
        m.setTieBreak(QStringLiteral("id"));
        m.setFindText(typed);
        QVERIFY(m.refresh());
        QCOMPARE(m.rowCount(), found ? 1 : 0);
        if (found)
            QCOMPARE(m.value(0, 1).toString(), stored);
        // The count of the rows shown takes the same condition.
        QSignalSpy counted(&m, &SqlListModel::rowsCounted);
        m.computeTotalsInBackground();
        QVERIFY(counted.count() > 0 || counted.wait(5000));
        QCOMPARE(m.shownRows(), found ? 1 : 0);
    }

    // Two copies of the program on one file: a list of more than one page stays open on the first,
    // the second saves, then the first saves and counts. Nothing of the list holds the first
    // connection's view of the file: its save goes through and its count sees the other's row. A
    // list in the order of its table's row id holds no more than one ordered by its tie-break.
    void anOpenListStopsNoSaveAndHidesNoRow_data()
    {
        QTest::addColumn<bool>("tieBreak");
        QTest::newRow("ordered by its tie-break") << true;
        QTest::newRow("ordered by its row id") << false;
    }
    void anOpenListStopsNoSaveAndHidesNoRow()
    {
        QFETCH(bool, tieBreak);
        TestDb db;
        fill(300);
        SqlListModel m;
        openOnItsFirstPages(m, tieBreak);
        m.fetchMore(); // a second page read, the rest still to come
        QCOMPARE(m.rowCount(), 100);
        {
            QSqlDatabase other = Db::openSideConnection(db.path(), QStringLiteral("other desk"), false);
            QVERIFY(other.isOpen());
            QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('other desk', 1, '1403/01/01', 301)"),
                            {}, nullptr, other));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other desk"));

        Transaction save;
        QVERIFY2(save.ok(), qPrintable(save.lastError().text()));
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, no) VALUES ('this desk', 2, '1403/01/02', 302)")));
        QVERIFY(save.commit());
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM t")).value().toInt(), 302);
        // The list reads on to its end and has both new rows.
        while (m.canFetchMore())
            m.fetchMore();
        QCOMPARE(m.rowCount(), 302);
        QCOMPARE(m.value(301, 1).toString(), QStringLiteral("this desk"));
    }

    // The write-ahead journal is emptied while a list stays open: many saves later it has not grown
    // beyond what one checkpoint leaves (it grows without end while a reader holds an old view).
    void journalStaysBoundedWithAListOpen()
    {
        if (TestDb::onServer())
            QSKIP("the journal of a data file is the file's own");
        TestDb db;
        fill(300);
        SqlListModel m;
        openOnItsFirstPages(m);
        const int pageSize = scalar(QStringLiteral("PRAGMA page_size")).value().toInt();
        const int checkpointPages = scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).value().toInt();
        QVERIFY(pageSize > 0 && checkpointPages > 0);
        QVERIFY(fixture(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body BLOB)")));
        const QByteArray body(16 * pageSize, 'x');
        // Five checkpoints' worth of pages, one save at a time.
        const int saves = 5 * checkpointPages / 16;
        for (int i = 0; i < saves; ++i) {
            Transaction save;
            QVERIFY(save.ok());
            QVERIFY(execSql(QStringLiteral("INSERT INTO notes (body) VALUES (?)"), {body}));
            QVERIFY(save.commit());
            if (i % 50 == 0 && m.canFetchMore())
                m.fetchMore(); // the list goes on being read between the saves
        }
        const qint64 wal = QFileInfo(db.path() + QStringLiteral("-wal")).size();
        const qint64 bound = qint64(checkpointPages + 64) * (pageSize + 24) + 32;
        QVERIFY2(wal <= bound, qPrintable(QStringLiteral("journal %1 bytes, bound %2").arg(wal).arg(bound)));
    }

    // The list's statements in the server's words: the empty values keep the file's place in every
    // order (first ascending, last descending), and nothing inside a literal or a quoted name moves.
    void statementsInTheServersWords_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        QTest::newRow("order, both directions")
            << QStringLiteral("SELECT a FROM t ORDER BY a COLLATE PERSIAN DESC, b, t.id")
            << QStringLiteral("SELECT a FROM t ORDER BY a COLLATE PERSIAN DESC NULLS LAST, b NULLS FIRST, t.id NULLS FIRST");
        QTest::newRow("order inside, limit outside")
            << QStringLiteral("SELECT * FROM (SELECT a FROM t ORDER BY f(a, b) DESC) AS q WHERE x ORDER BY q.\"a\" LIMIT ?")
            << QStringLiteral("SELECT * FROM (SELECT a FROM t ORDER BY f(a, b) DESC NULLS LAST) AS q WHERE x ORDER BY "
                              "q.\"a\" NULLS FIRST LIMIT ?");
        QTest::newRow("quoted names") << QStringLiteral("SELECT \"Cust_Name\" AS \"Name\" FROM t WHERE a = 'Ab' ORDER BY \"Name\" DESC")
                                      << QStringLiteral("SELECT \"cust_name\" AS \"name\" FROM t WHERE a = 'Ab' ORDER BY \"name\" DESC NULLS LAST");
        QTest::newRow("joins in a fixed order")
            << QStringLiteral("SELECT a FROM p CROSS JOIN r ON r.p = p.id CROSS JOIN s AS x ON x.r = r.id CROSS JOIN u")
            << QStringLiteral("SELECT a FROM p JOIN r ON r.p = p.id JOIN s AS x ON x.r = r.id CROSS JOIN u");
        QTest::newRow("joins with no condition of their own")
            << QStringLiteral("SELECT a FROM p  JOIN r  JOIN s INNER JOIN u ON u.p = p.id AND u.r = r.id LEFT JOIN v ON "
                              "v.u = u.id INNER JOIN w AS y WHERE (y.k IN (?, ?)) AND p.j = 'JOIN z WHERE'")
            << QStringLiteral("SELECT a FROM p  CROSS JOIN r  CROSS JOIN s INNER JOIN u ON u.p = p.id AND u.r = r.id LEFT "
                              "JOIN v ON v.u = u.id CROSS JOIN w AS y WHERE (y.k IN (?, ?)) AND p.j = 'JOIN z WHERE'");
        QTest::newRow("order said already") << QStringLiteral("SELECT a FROM t ORDER BY a NULLS LAST, t.id ASC")
                                            << QStringLiteral("SELECT a FROM t ORDER BY a NULLS LAST, t.id ASC");
        QTest::newRow("byte order") << QStringLiteral("SELECT a FROM t WHERE (a COLLATE BINARY <> ? OR b > ?)")
                                    << QStringLiteral("SELECT a FROM t WHERE (a COLLATE \"C\" <> ? OR b > ?)");
        QTest::newRow("a collation's name") << QStringLiteral("SELECT \"A\" FROM t WHERE lower(InsNo COLLATE \"C\") = ? ORDER BY \"Name\"")
                                            << QStringLiteral("SELECT \"a\" FROM t WHERE lower(InsNo COLLATE \"C\") = ? ORDER BY \"name\" NULLS FIRST");
        QTest::newRow("find") << QStringLiteral("SELECT * FROM (x) AS q WHERE instr(lower(fold_typed(q.\"n(\")), ?) > 0")
                              << QStringLiteral("SELECT * FROM (x) AS q WHERE strpos(lower(fold_typed(CAST(q.\"n(\" AS TEXT))), ?) > 0");
        QTest::newRow("a key as stored") << QStringLiteral("SELECT a FROM t WHERE ((a IS ? AND b IS NOT ?))")
                                         << QStringLiteral("SELECT a FROM t WHERE ((a IS NOT DISTINCT FROM ? AND b IS DISTINCT FROM ?))");
        QTest::newRow("checked only") << QStringLiteral("SELECT a FROM t WHERE +(a > ?) AND +(b = 1) AND c + (d) > 0 AND +t.v = 0 AND c +d > 0")
                                      << QStringLiteral("SELECT a FROM t WHERE (a > ?) AND (b = 1) AND c + (d) > 0 AND t.v = 0 AND c +d > 0");
        QTest::newRow("no row") << QStringLiteral("SELECT a FROM t WHERE 0 ORDER BY a")
                                << QStringLiteral("SELECT a FROM t WHERE FALSE ORDER BY a NULLS FIRST");
        QTest::newRow("no row, after a filter") << QStringLiteral("SELECT a FROM t WHERE (b = 0) AND (0)")
                                                << QStringLiteral("SELECT a FROM t WHERE (b = 0) AND (FALSE)");
        QTest::newRow("literals untouched")
            << QStringLiteral("SELECT 'ORDER BY x', 'instr(' FROM t WHERE a = 'COLLATE BINARY' AND b IS NULL")
            << QStringLiteral("SELECT 'ORDER BY x', 'instr(' FROM t WHERE a = 'COLLATE BINARY' AND b IS NULL");
    }

    void statementsInTheServersWords()
    {
        QFETCH(QString, sql);
        QFETCH(QString, server);
        QCOMPARE(ServerSql::translate(sql), server);
        int count = 0;
        const QByteArray numbered = ServerSql::numbered(QStringLiteral("SELECT '?' FROM t WHERE a = ? AND \"?\" > ?"), &count);
        QCOMPARE(numbered, QByteArray("SELECT '?' FROM t WHERE a = $1 AND \"?\" > $2"));
        QCOMPARE(count, 2);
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
