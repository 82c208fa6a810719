// The list view as the user meets it: the first page comes before the count, the navigator moves
// and counts, the find box narrows the rows shown over the whole list (not only the rows read)
// while the footer, print and export keep to the whole list, and a new run cancels a count that
// is no longer wanted.
#include "common/database.h"
#include "common/textutil.h"
#include "platform/forms/listview.h"
#include "platform/platformtexts.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Stored as different desks store them: "پرويز" and "كاوه" with the Arabic yeh and kaf (an older
// release), "تهمینه" with the Persian yeh.
const QStringList Names = {QStringLiteral("آرش"),    QStringLiteral("بهرام"), QStringLiteral("پرويز"),
                           QStringLiteral("تهمینه"), QStringLiteral("چمران"), QStringLiteral("ژاله"),
                           QStringLiteral("كاوه"),   QStringLiteral("گلاره")};

// Row i (1-based) is named Names[i % 8] with its number and has the amount i * 1000.
void fill(int rows)
{
    QVERIFY(fixture(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, due TEXT)")));
    Transaction tr;
    for (int i = 1; i <= rows; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due) VALUES (?, ?, ?)"),
                        {Names.at(i % Names.size()) + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0')),
                         qlonglong(i) * 1000, QStringLiteral("1403/05/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))}));
    QVERIFY(tr.commit());
}

QList<ListColumn> columns()
{
    return {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام"), 160),
            ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 120),
            ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد"))};
}

struct View
{
    QWidget window;
    ListView *list = nullptr;

    View()
    {
        window.setLayoutDirection(Qt::RightToLeft);
        list = new ListView(&window);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(list);
        SqlListModel *m = list->model();
        m->setQuery(QStringLiteral("SELECT id, name, amount, due FROM t"), columns());
        m->setDefaultOrder(0);
        m->setBatchSize(50);
        list->setFooterItems({{QStringLiteral("تعداد کل"), QStringLiteral("name"), true},
                              {QStringLiteral("کل مبلغ"), QStringLiteral("amount")}});
        window.resize(800, 500);
        window.show();
    }
    QString info() const { return list->navigator()->infoLabel()->text(); }
    void click(ListNavigator::Button b) { QTest::mouseClick(list->navigator()->button(b), Qt::LeftButton); }
};

} // namespace

class TestListView : public QObject
{
    Q_OBJECT
private slots:
    void firstPageComesBeforeTheCount()
    {
        TestDb db;
        fill(300);
        View v;
        QVERIFY(v.list->refresh());
        // Nothing has been counted on this thread: the page is there, the count is still coming.
        QCOMPARE(v.list->model()->rowCount(), 50);
        QCOMPARE(v.list->model()->knownRows(), -1);
        QVERIFY(!v.list->model()->totalsKnown());
        QCOMPARE(v.info(), QStringLiteral("1 از …"));
        QCOMPARE(v.list->grid()->footerText(1), QString());
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 300"));
        QTRY_COMPARE(v.list->grid()->footerText(2), QStringLiteral("کل مبلغ : ") + FormatMoney(1000LL * 300 * 301 / 2));
        QCOMPARE(v.list->grid()->footerText(1), QStringLiteral("تعداد کل : 300"));
        const QString shots = qEnvironmentVariable("AGENCY_SCREENSHOTS");
        if (!shots.isEmpty())
            v.window.grab().save(shots + QStringLiteral("/listview.png"));
    }

    void navigatorMovesThroughTheWholeList()
    {
        TestDb db;
        fill(300);
        View v;
        QVERIFY(v.list->refresh());
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 300"));
        QVERIFY(!v.list->navigator()->button(ListNavigator::First)->isEnabled());
        QVERIFY(!v.list->navigator()->button(ListNavigator::Refresh)->isVisibleTo(&v.window));
        v.click(ListNavigator::Next);
        QCOMPARE(v.info(), QStringLiteral("2 از 300"));
        v.click(ListNavigator::Prior);
        QCOMPARE(v.info(), QStringLiteral("1 از 300"));
        const int page = v.list->grid()->rowsPerPage();
        QVERIFY(page > 1);
        v.click(ListNavigator::NextPage);
        QCOMPARE(v.list->grid()->currentRow(), page);
        v.click(ListNavigator::PriorPage);
        QCOMPARE(v.list->grid()->currentRow(), 0);
        // The last row of the list, beyond the rows read so far.
        v.click(ListNavigator::Last);
        QCOMPARE(v.info(), QStringLiteral("300 از 300"));
        QCOMPARE(v.list->grid()->currentValue(QStringLiteral("id")).toInt(), 300);
        QVERIFY(!v.list->navigator()->button(ListNavigator::Next)->isEnabled());
        v.click(ListNavigator::First);
        QCOMPARE(v.info(), QStringLiteral("1 از 300"));
        // Refresh runs the list again and sees a new row.
        v.list->setRefreshButtonVisible(true);
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due) VALUES ('x', 5, '1403/01/01')")));
        v.click(ListNavigator::Refresh);
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 301"));
    }

    void findNarrowsTheViewOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("firstName");
        // Typed with keheh and the Persian yeh, stored with kaf and the Arabic yeh, and the other way.
        QTest::newRow("name") << QStringLiteral("کاوه") << 37 << QStringLiteral("كاوه 006");
        QTest::newRow("name and number") << QStringLiteral("ویز 29") << 2 << QStringLiteral("پرويز 290");
        QTest::newRow("Arabic yeh typed") << QStringLiteral("همين") << 38 << QStringLiteral("تهمینه 003");
        // An amount as shown, with separators and Persian digits; row 250 lies beyond the first page.
        QTest::newRow("amount") << QStringLiteral("۲۵۰,۰۰۰") << 1 << QStringLiteral("پرويز 250");
        QTest::newRow("date") << QStringLiteral("1403/05/28") << 10 << QStringLiteral("تهمینه 027");
        QTest::newRow("nothing") << QStringLiteral("زهره") << 0 << QString();
    }

    void findNarrowsTheViewOnly()
    {
        QFETCH(QString, typed);
        QFETCH(int, shown);
        QFETCH(QString, firstName);
        TestDb db;
        fill(300);
        View v;
        QVERIFY(v.list->refresh());
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 300"));
        v.list->setFindText(typed);
        SqlListModel *m = v.list->model();
        QTRY_COMPARE(m->shownRows(), qint64(shown));
        QCOMPARE(v.info(), QStringLiteral("%1 از %2").arg(shown ? 1 : 0).arg(shown));
        QCOMPARE(m->value(0, QStringLiteral("name")).toString(), firstName);
        // The footer, the statement and every-row reading (print, export, SMS) keep the whole list.
        QTRY_VERIFY(m->totalsKnown());
        QCOMPARE(v.list->grid()->footerText(1), QStringLiteral("تعداد کل : 300"));
        QCOMPARE(m->columnTotal(2).toLongLong(), 1000LL * 300 * 301 / 2);
        int every = 0;
        QVERIFY(m->forEachRow([&](const QVariantList &) { return ++every, true; }));
        QCOMPARE(every, 300);
        // An empty find box shows the whole list again.
        v.list->setFindText(QString());
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 300"));
    }

    void typingInTheFindBoxNarrowsAfterAPause()
    {
        TestDb db;
        fill(100);
        View v;
        QVERIFY(v.list->refresh());
        QTest::keyClicks(v.list->findBox(), QStringLiteral("099"));
        QCOMPARE(v.list->model()->findText(), QString()); // not at every key
        QTRY_COMPARE(v.list->model()->findText(), QStringLiteral("099"));
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 1"));
    }

    void aNewRunCancelsTheCountBeforeIt()
    {
        if (TestDb::onServer())
            QSKIP("the endless sum holds back only the rows after the 60th where the file reads it row by row; a "
                  "server computes it before the first row");
        TestDb db;
        fill(20);
        // A list whose count would take minutes: its rows after the 60th wait for an endless sum.
        // Its first page is there at once.
        QVERIFY(fixture(QStringLiteral("CREATE VIEW endless AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                       "SELECT i + 1 FROM n WHERE i < 4000000000) SELECT i FROM n")));
        QVERIFY(fixture(QStringLiteral("CREATE TABLE slow (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, due TEXT)")));
        QVERIFY(execSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                                       "INSERT INTO slow SELECT i, 'x', i, '1403/01/01' FROM n")));
        View v;
        SqlListModel *m = v.list->model();
        m->setQuery(QStringLiteral("SELECT id, name, amount, due FROM slow WHERE id <= 60 OR (SELECT MAX(i) FROM endless) > 0"),
                    columns());
        m->setDefaultOrder(-1);
        QVERIFY(v.list->refresh());
        QCOMPARE(m->rowCount(), 50);
        QSignalSpy counted(m, &SqlListModel::rowsCounted);
        // The count is running on its thread once the thread has opened its connection.
        QTRY_VERIFY(!QSqlDatabase::connectionNames().filter(QStringLiteral("side_statements_")).isEmpty());
        // The same view over the real table: its count comes although the first one never ends,
        // because the worker's statement was interrupted.
        m->setQuery(QStringLiteral("SELECT id, name, amount, due FROM t"), columns());
        QVERIFY(v.list->refresh());
        QTRY_COMPARE(v.info(), QStringLiteral("1 از 20"));
        QCOMPARE(counted.count(), 1);
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
