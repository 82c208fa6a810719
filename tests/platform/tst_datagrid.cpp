// The list grid and the print preview as the user meets them: title clicks sort with the marks,
// the search box finds rows, the footer shows SQL totals, the export asks, saves and tells, and the
// preview pages, lays out again for a new page and saves a PDF.
#include "common/database.h"
#include "common/forms/tfrm_process.h"
#include "common/textutil.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/platformtexts.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "fixturesql.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <sqlite3.h>

namespace {

// Types the text as key presses (keyClicks handles Latin letters only).
void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

const QStringList Names = {QStringLiteral("آرش"), QStringLiteral("بهرام"), QStringLiteral("پرويز"),
                           QStringLiteral("تهمينه"), QStringLiteral("چمران"), QStringLiteral("ژاله"),
                           QStringLiteral("كاوه"), QStringLiteral("گلاره")};

void fill(int rows)
{
    QVERIFY(fixture(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount INTEGER, due TEXT, code TEXT)")));
    Transaction tr;
    for (int i = 1; i <= rows; ++i)
        QVERIFY(execSql(QStringLiteral("INSERT INTO t (name, amount, due, code) VALUES (?, ?, ?, ?)"),
                        {Names.at(i % Names.size()) + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0')),
                         qlonglong(i) * 1000, QStringLiteral("1403/05/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                         QStringLiteral("K%1").arg(i)}));
    QVERIFY(tr.commit());
}

// gate(x) answers x; read on a thread other than the screen's, it waits while the gate is shut
// and fails when it is set to refuse: an order by it is read as long as the test wants.
enum class Gate { Shut, Open, Refuse };
std::atomic<Gate> gate{Gate::Open};

void gateFunction(sqlite3_context *context, int, sqlite3_value **args)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        while (gate.load() == Gate::Shut)
            QThread::msleep(2);
        if (gate.load() == Gate::Refuse) {
            sqlite3_result_error(context, "the gate refused", -1);
            return;
        }
    }
    sqlite3_result_value(context, args[0]);
}

int addGate(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function(db, "gate", 1, SQLITE_UTF8, nullptr, gateFunction, nullptr, nullptr);
}

// The wait box on the screen, if any.
Tfrm_Process *waitBoxShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<Tfrm_Process *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

struct Form
{
    QWidget window;
    DataGrid *grid = nullptr;
    QLineEdit *search = nullptr;
    QLabel *label = nullptr;
    SqlListModel model;

    Form()
    {
        window.setLayoutDirection(Qt::RightToLeft);
        grid = new DataGrid(&window);
        grid->setObjectName(QStringLiteral("grd_Detail"));
        search = new QLineEdit(&window);
        search->setObjectName(QStringLiteral("TXT_SearchName"));
        label = new QLabel(&window);
        label->setObjectName(QStringLiteral("lbl_Search"));
        auto *layout = new QVBoxLayout(&window);
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(search);
        layout->addLayout(row);
        layout->addWidget(grid);
        ListColumn code = ListColumn::text(QStringLiteral("code"), QStringLiteral("كد"));
        code.visible = false; // exported although hidden
        model.setQuery(QStringLiteral("SELECT id, name, amount, due, code FROM t"),
                       {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام"), 160),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 120, true),
                        ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد")), code});
        model.setTieBreak(QStringLiteral("id"));
        model.setBatchSize(50);
        grid->setListModel(&model);
        grid->setSearchBox(search, label);
        window.resize(700, 500);
        window.show();
    }

    void clickTitle(int column)
    {
        QHeaderView *h = grid->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    QString title(int column) const { return model.headerData(column, Qt::Horizontal).toString(); }
};

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every connection opened from here on, the workers' too, has gate().
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(addGate));
        ReportText::setFontFolder(qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/"));
    }

    void titleClicksSortWithMarks()
    {
        TestDb db;
        fill(300);
        Form f;
        QVERIFY(f.grid->refresh());
        QSignalSpy sorted(f.grid, &DataGrid::sorted);
        f.clickTitle(1);
        QCOMPARE(f.title(1), PlatformTexts::SortUpMark + QStringLiteral("نام"));
        QCOMPARE(f.label->text(), PlatformTexts::SearchLabelPrefix + QStringLiteral("'نام'"));
        QCOMPARE(f.model.value(0, 1).toString(), QStringLiteral("آرش 008"));
        f.clickTitle(1);
        QCOMPARE(f.title(1), PlatformTexts::SortDownMark + QStringLiteral("نام"));
        QCOMPARE(f.model.value(0, 1).toString(), QStringLiteral("گلاره 295"));
        f.clickTitle(1);
        QCOMPARE(f.title(1), PlatformTexts::SortUpMark + QStringLiteral("نام"));
        // Another column: ascending with its mark, the first column loses its mark.
        f.clickTitle(2);
        QCOMPARE(f.title(2), PlatformTexts::SortUpMark + QStringLiteral("مبلغ"));
        QCOMPARE(f.title(1), QStringLiteral("نام"));
        QCOMPARE(f.model.value(0, 2).toLongLong(), 1000);
        QCOMPARE(sorted.count(), 4);
        QCOMPARE(f.grid->currentRow(), 0);
    }

    void titleClickOnAnEmptyListDoesNothing()
    {
        TestDb db;
        fill(10);
        Form f;
        f.clickTitle(1); // not run yet
        f.model.setFilter({QStringLiteral("amount < ?"), {0}});
        QVERIFY(f.grid->refresh());
        f.clickTitle(1);
        QVERIFY(!f.model.sortMarked());
        QCOMPARE(f.title(1), QStringLiteral("نام"));
    }

    // A sort the database refuses (here a column two joined tables both have) is told in Persian,
    // and the list keeps its rows, its order and its mark; the other titles still sort.
    void aRefusedSortKeepsTheRows()
    {
        if (TestDb::onServer())
            QSKIP("the refusal is SQLite's (a name of two joined tables it will not resolve); a server sorts by it");
        TestDb db;
        fill(300);
        QVERIFY(fixture(QStringLiteral("CREATE TABLE t2 (id INTEGER PRIMARY KEY, amount INTEGER)")));
        QVERIFY(execSql(QStringLiteral("INSERT INTO t2 (id, amount) SELECT id, 1 FROM t")));
        Form f;
        f.model.setQuery(QStringLiteral("SELECT t.id, t.name, t.amount FROM t JOIN t2 ON t2.id = t.id"),
                         {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")),
                          ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"))});
        f.model.setTieBreak(QStringLiteral("t.id"));
        QVERIFY(f.grid->refresh());
        f.clickTitle(1);
        f.clickTitle(1); // names descending, marked
        const QString first = f.model.value(0, 1).toString();
        const int read = f.model.rowCount();
        MsgAnswers answers;
        f.clickTitle(2);
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(answers.shown.at(0).icon, QMessageBox::Critical);
        QVERIFY(answers.last().startsWith(PlatformTexts::SortFailed));
        QVERIFY(f.model.isActive());
        QCOMPARE(f.model.rowCount(), read);
        QCOMPARE(f.model.value(0, 1).toString(), first);
        QCOMPARE(f.model.totalRows(), qint64(300));
        QCOMPARE(f.title(1), PlatformTexts::SortDownMark + QStringLiteral("نام"));
        QCOMPARE(f.title(2), QStringLiteral("مبلغ"));
        // The list is no worse for it: another click sorts, and the refused title is told again.
        f.clickTitle(1);
        QCOMPARE(f.title(1), PlatformTexts::SortUpMark + QStringLiteral("نام"));
        QVERIFY(!f.model.sortError().isValid());
        f.clickTitle(2);
        QCOMPARE(answers.shown.size(), 2);
        QCOMPARE(f.model.totalRows(), qint64(300));
    }

    // A title whose order is read on a worker while the window goes on working: a read that
    // lasts shows the wait box with its stop; the stop, and a refusal, leave the list as it was
    // (the refusal told), and the order once in shows the list from its first row.
    void aLongSortShowsTheWaitBox_data()
    {
        QTest::addColumn<int>("atBox"); // what the gate does once the box is up: opens, refuses, or the stop is pressed
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("messages");
        QTest::newRow("the order comes in") << int(Gate::Open) << true << 0;
        QTest::newRow("the stop is pressed") << -1 << false << 0;
        QTest::newRow("the database refuses it") << int(Gate::Refuse) << false << 1;
    }
    void aLongSortShowsTheWaitBox()
    {
        QFETCH(int, atBox);
        QFETCH(bool, sorted);
        QFETCH(int, messages);
        if (TestDb::onServer())
            QSKIP("the order is held back by gate(), a function of the program's SQLite connections");
        TestDb db;
        fill(3000);
        Form f;
        QList<ListColumn> columns = f.model.columns();
        columns[2].orderBy = QStringLiteral("gate(amount)");
        f.model.setQuery(QStringLiteral("SELECT id, name, amount, due, code FROM t"), columns);
        QVERIFY(f.grid->refresh());
        f.clickTitle(1); // by name, at once
        QCOMPARE(f.model.value(0, 1).toString(), QStringLiteral("آرش 008"));
        f.model.fetchMore(QModelIndex()); // a second page read
        const int read = f.model.rowCount();
        QSignalSpy done(f.grid, &DataGrid::sorted);
        MsgAnswers answers;
        gate = Gate::Shut;
        QString boxText;
        QTimer atTheBox;
        atTheBox.setInterval(5);
        QObject::connect(&atTheBox, &QTimer::timeout, [&] {
            Tfrm_Process *box = waitBoxShown();
            if (!box)
                return;
            atTheBox.stop();
            boxText = box->lbl_Msg->text();
            // The window is still answering under the box: the list shows the rows it had.
            QCOMPARE(f.model.value(0, 1).toString(), QStringLiteral("آرش 008"));
            if (atBox < 0)
                box->cmd_Stop->click();
            else
                gate = Gate(atBox);
        });
        atTheBox.start();
        f.clickTitle(2);
        gate = Gate::Open;
        QCOMPARE(boxText, PlatformTexts::SortWait);
        QCOMPARE(WaitBox::openCount(), 0);
        QThreadPool::globalInstance()->waitForDone(); // a stopped read ends; its keys go nowhere
        QCoreApplication::processEvents();
        QCOMPARE(answers.shown.size(), messages);
        QVERIFY(!f.model.sorting());
        if (sorted) {
            QCOMPARE(done.count(), 1);
            QCOMPARE(f.title(2), PlatformTexts::SortUpMark + QStringLiteral("مبلغ"));
            QCOMPARE(f.model.value(0, 2).toLongLong(), 1000);
            QCOMPARE(f.model.value(1, 2).toLongLong(), 2000);
            QCOMPARE(f.grid->currentRow(), 0);
            QCOMPARE(f.model.totalRows(), qint64(3000));
        } else {
            QCOMPARE(done.count(), 0);
            QCOMPARE(f.title(1), PlatformTexts::SortUpMark + QStringLiteral("نام"));
            QCOMPARE(f.title(2), QStringLiteral("مبلغ"));
            QCOMPARE(f.model.rowCount(), read);
            QCOMPARE(f.model.value(0, 1).toString(), QStringLiteral("آرش 008"));
            if (messages)
                QVERIFY(answers.last().startsWith(PlatformTexts::SortFailed));
        }
        // The list sorts again as ever.
        f.clickTitle(2);
        QCOMPARE(f.model.value(0, 2).toLongLong(), sorted ? 3000000 : 1000);
    }

    // A column that fits its values widens to the longest of the rows read, as rows arrive (a number
    // a digit longer than the one before it too); a title is never cut, whatever width its column
    // was given.
    void columnsShowValuesAndTitlesWhole()
    {
        TestDb db;
        fill(300);
        QVERIFY(execSql(QStringLiteral("UPDATE t SET code = ? WHERE id = 280"), {QStringLiteral("1401/2137/1000/123456")}));
        QVERIFY(execSql(QStringLiteral("UPDATE t SET code = ? WHERE id = 290"), {QStringLiteral("1401/2137/1000/1234567")}));
        Form f;
        const QString longTitle = QStringLiteral("مبلغ بعد از کسر مالیات ارزش افزوده و جرایم");
        // Neither column is the last one, which the grid stretches over the room left.
        f.model.setQuery(QStringLiteral("SELECT id, name, code, amount, due FROM t"),
                         {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")),
                          ListColumn::text(QStringLiteral("code"), QStringLiteral("كد"), 40).withFitToValues(),
                          ListColumn::money(QStringLiteral("amount"), longTitle, 60),
                          ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد"))});
        f.model.setTieBreak(QStringLiteral("id"));
        QVERIFY(f.grid->refresh());
        const QFontMetrics fm(f.grid->horizontalHeader()->font());
        QVERIFY(f.grid->columnWidth(3) > fm.horizontalAdvance(PlatformTexts::SortUpMark + longTitle));
        const auto whole = [&f](int row) {
            return f.grid->columnWidth(2) >= f.grid->sizeHintForIndex(f.model.index(row, 2)).width();
        };
        QVERIFY(f.model.rowCount() < 280);
        const int before = f.grid->columnWidth(2);
        QVERIFY(whole(0));
        while (f.model.rowCount() < 280)
            f.model.fetchMore(QModelIndex());
        QCOMPARE(f.model.value(279, 2).toString(), QStringLiteral("1401/2137/1000/123456"));
        QVERIFY(f.grid->columnWidth(2) > before);
        QVERIFY(whole(279));
        while (f.model.canFetchMore(QModelIndex()))
            f.model.fetchMore(QModelIndex());
        for (int r = 0; r < f.model.rowCount(); ++r)
            QVERIFY2(whole(r), qPrintable(f.model.value(r, 2).toString()));
        // A new run that holds the long number on its first page shows it whole at once.
        f.model.setFilter({QStringLiteral("id = 280 OR id < 5"), {}});
        QVERIFY(f.grid->refresh());
        QVERIFY(whole(f.model.rowOf(QStringLiteral("id"), 280)));
        // A run without it starts again from the column's own width.
        f.model.setFilter({QStringLiteral("id < 5"), {}});
        QVERIFY(f.grid->refresh());
        QCOMPARE(f.grid->columnWidth(2), before);
    }

    void searchBoxFindsRows()
    {
        TestDb db;
        fill(300);
        Form f;
        QVERIFY(f.grid->refresh());
        f.clickTitle(1);
        f.search->setFocus();
        typeText(f.search, QStringLiteral("کاوه 2")); // typed with keheh; stored with kaf
        QCOMPARE(f.grid->currentValue(QStringLiteral("name")).toString(), QStringLiteral("كاوه 206"));
        const int found = f.grid->currentRow();
        QTest::keyClick(f.search, Qt::Key_Down);
        QCOMPARE(f.grid->currentRow(), found + 1);
        QTest::keyClick(f.search, Qt::Key_Up);
        QCOMPARE(f.grid->currentRow(), found);
        // A text that finds nothing leaves the current row where it was.
        f.search->setText(QStringLiteral("زهره"));
        QCOMPARE(f.grid->currentRow(), found);
        // Sorted by amount, the search looks for the amount.
        f.clickTitle(2);
        QCOMPARE(f.label->text(), PlatformTexts::SearchLabelPrefix + QStringLiteral("'مبلغ'"));
        f.search->setText(QStringLiteral("۲۵۰,۰۰۰"));
        QCOMPARE(f.grid->currentValue(QStringLiteral("amount")).toLongLong(), 250000);
        QCOMPARE(f.grid->currentRow(), 249);
    }

    void footerShowsTheListTotals()
    {
        TestDb db;
        fill(300);
        Form f;
        f.grid->setFooterVisible(true);
        QSignalSpy ready(&f.model, &SqlListModel::totalsReady);
        QVERIFY(f.grid->refresh());
        QVERIFY(ready.wait(5000));
        QCOMPARE(f.grid->footerText(2), FormatMoney(1000LL * 300 * 301 / 2));
        QCOMPARE(f.grid->footerText(1), PlatformTexts::TotalCountPrefix + QStringLiteral("300"));
        // Rows are read as needed; the totals cover the whole list.
        QVERIFY(f.model.rowCount() < 300);
        const QString shots = qEnvironmentVariable("AGENCY_SCREENSHOTS");
        if (!shots.isEmpty())
            f.window.grab().save(shots + QStringLiteral("/datagrid.png"));
    }

    void exportAsksSavesAndTells()
    {
        TestDb db;
        fill(120);
        Form f;
        QVERIFY(f.grid->refresh());
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("list")); // no extension typed
        {
            ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(chosen),
                            ModalAnswers::button(QMessageBox::Ok)});
            QVERIFY(f.grid->exportToExcel());
            QVERIFY(a.done());
            QCOMPARE(a.seen(), (QStringList{QStringLiteral("msg_ExportQuestion"), QStringLiteral("dlg_SaveFile"),
                                            QStringLiteral("msg_ExportDone")}));
        }
        ExcelReader r;
        QVERIFY(r.open(chosen + QStringLiteral(".xlsx")));
        QCOMPARE(r.rowCount(r.sheetNames().value(0)), 121);
        QVariantList titles;
        r.forEachRow(r.sheetNames().value(0), [&](int, const QVariantList &cells) {
            titles = cells;
            return false;
        });
        QCOMPARE(titles, (QVariantList{QStringLiteral("نام"), QStringLiteral("مبلغ"), QStringLiteral("سررسيد"), QStringLiteral("كد")}));

        // Cancel at the question, or in the dialog: nothing written, nothing said.
        {
            ModalAnswers a({ModalAnswers::button(QMessageBox::Cancel)});
            QVERIFY(!f.grid->exportToExcel());
            QVERIFY(a.done());
        }
        {
            ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::cancel()});
            QVERIFY(!f.grid->exportToExcel());
            QVERIFY(a.done());
            QCOMPARE(a.seen().size(), 2);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A list opens at its start in the reading direction (its right edge in a right-to-left
    // window): opened on a row of a list sorted by its last column, it shows its first columns; a
    // move to a row by the program keeps it there sideways, and a clerk's key still reaches a
    // column out of sight.
    void listOpensAtItsStart()
    {
        TestDb db;
        fill(300);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto *grid = new DataGrid(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        SqlListModel model;
        model.setQuery(QStringLiteral("SELECT id, name, amount, due, code FROM t"),
                       {ListColumn::hidden(QStringLiteral("id")),
                        ListColumn::text(QStringLiteral("name"), QStringLiteral("نام"), 260),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 260, true),
                        ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد"), 260),
                        ListColumn::text(QStringLiteral("code"), QStringLiteral("كد"), 260)});
        model.setTieBreak(QStringLiteral("id"));
        model.setBatchSize(50);
        model.setDefaultOrder(4);
        grid->setListModel(&model);
        window.resize(500, 400);
        // Opened as a form opens it: the run and the row it opens on, before it is on the screen.
        QVERIFY(grid->refresh());
        QVERIFY(grid->moveToValue(QStringLiteral("id"), 250));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0); // the list is wider than its window
        const QRect view = grid->viewport()->rect();
        const auto inSight = [&](int column) {
            const QRect cell = grid->visualRect(model.index(grid->currentRow(), column));
            return view.contains(cell);
        };
        QCOMPARE(model.value(grid->currentRow(), QStringLiteral("id")).toInt(), 250);
        QVERIFY(inSight(1));  // the first column, at the right edge
        QVERIFY(!inSight(4)); // the sort column, the current one, far to the left
        QVERIFY(grid->visualRect(model.index(grid->currentRow(), 1)).right() >= view.right() - 1);

        grid->moveToValue(QStringLiteral("id"), 20);
        QCOMPARE(model.value(grid->currentRow(), QStringLiteral("id")).toInt(), 20);
        QVERIFY(inSight(1));
        QVERIFY(grid->refresh());
        QVERIFY(inSight(1));

        // The clerk's own move shows the cell it reaches.
        grid->setFocus();
        grid->setCurrentIndex(model.index(grid->currentRow(), 1));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(grid, Qt::Key_Left); // onward in a right-to-left list
        QCOMPARE(grid->currentIndex().column(), 4);
        QVERIFY(inSight(4));
    }

    // The preview shows its page in the middle of its window, at any width of the window, and the
    // page's contents fill the page at its zoom (a turned A4 page, as the customer register prints).
    void previewCentresItsPage()
    {
        TestDb db;
        fill(40);
        ReportDocument doc;
        doc.setField(ReportDocument::Title, QStringLiteral("ليست"));
        SqlListModel model;
        model.setQuery(QStringLiteral("SELECT name, amount FROM t"),
                       {ListColumn::text(QStringLiteral("name"), QStringLiteral("نام"), 200),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 120, true)});
        QVERIFY(model.refresh());
        doc.addTable(ReportTable::forList(model));
        // The customer register's page: A4 turned.
        doc.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        QWidget owner;
        owner.setLayoutDirection(Qt::RightToLeft);
        PrintPreviewDialog dialog(doc, &owner);
        for (const QSize size : {QSize(1000, 760), QSize(1366, 740), QSize(700, 500)}) {
            dialog.resize(size);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            for (const char *fit : {"cmd_PreviewFitPage", "cmd_PreviewFitWidth"}) {
                dialog.findChild<QAction *>(QString::fromLatin1(fit))->trigger();
                QCoreApplication::processEvents();
                // Across a line through the page's table: the page (white) in the middle of the
                // view, and the table's frame in the middle of the page.
                QWidget *view = dialog.pageView()->viewport();
                const QImage shot = view->grab().toImage();
                if (!qEnvironmentVariableIsEmpty("AGENCY_SCREENSHOTS"))
                    shot.save(qEnvironmentVariable("AGENCY_SCREENSHOTS") +
                              QStringLiteral("/centre-%1-%2.png").arg(QLatin1String(fit)).arg(size.width()));
                const int y = qMin(shot.height() - 1, 160);
                int pageFirst = -1, pageLast = -1, inkFirst = -1, inkLast = -1;
                for (int x = 0; x < shot.width(); ++x) {
                    if (qGray(shot.pixel(x, y)) >= 250) {
                        if (pageFirst < 0)
                            pageFirst = x;
                        pageLast = x;
                    }
                }
                for (int x = pageFirst + 1; pageFirst >= 0 && x < pageLast; ++x) {
                    if (qGray(shot.pixel(x, y)) < 200) {
                        if (inkFirst < 0)
                            inkFirst = x;
                        inkLast = x;
                    }
                }
                const QString where = QStringLiteral("%1 at %2x%3: page %4..%5, table %6..%7 of %8")
                                          .arg(QLatin1String(fit)).arg(size.width()).arg(size.height())
                                          .arg(pageFirst).arg(pageLast).arg(inkFirst).arg(inkLast).arg(shot.width());
                QVERIFY2(pageFirst >= 0 && inkFirst > pageFirst && inkLast < pageLast, qPrintable(where));
                QVERIFY2(qAbs(pageFirst - (shot.width() - 1 - pageLast)) <= 8, qPrintable(where));
                QVERIFY2(qAbs((inkFirst - pageFirst) - (pageLast - inkLast)) <= 4, qPrintable(where));
            }
        }
    }

    void previewPagesAndSaves()
    {
        TestDb db;
        fill(150);
        ReportDocument doc;
        doc.setField(ReportDocument::Title, QStringLiteral("ليست دريافتها"));
        doc.setField(ReportDocument::ReportDate, QStringLiteral("تاريخ گزارش : 1403/05/12"));
        doc.setField(ReportDocument::OfficeName, QStringLiteral("نمايندگي بيمه آرمان"));
        doc.setField(ReportDocument::DateWindow, QStringLiteral("از : 1403/01/01     تا : 1403/05/12"));
        SqlListModel model;
        model.setQuery(QStringLiteral("SELECT name, amount, due FROM t"),
                       {ListColumn::text(QStringLiteral("name"), QStringLiteral("نام"), 200),
                        ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 120, true),
                        ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسيد"))});
        model.setBatchSize(20);
        QVERIFY(model.refresh());
        // Every row of the list, not only the 20 the grid has read.
        doc.addTable(ReportTable::forList(model));

        PrintPreviewDialog dialog(doc);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.renderer().document().field(ReportDocument::PrintedRows), QStringLiteral("150"));
        const int pages = dialog.pageCount();
        QVERIFY(pages >= 3);
        QCOMPARE(dialog.pageView()->pageCount(), pages);
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("lbl_PreviewPage"));
        QVERIFY(label);
        dialog.findChild<QAction *>(QStringLiteral("cmd_PreviewNext"))->trigger();
        QCOMPARE(dialog.currentPage(), 2);
        dialog.findChild<QAction *>(QStringLiteral("cmd_PreviewPrevious"))->trigger();
        QCOMPARE(dialog.currentPage(), 1);
        const QString shots = qEnvironmentVariable("AGENCY_SCREENSHOTS");
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/preview.png"));

        // A landscape page: the report is laid out again.
        dialog.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QVERIFY(dialog.pageCount() > pages);
        QCOMPARE(dialog.pageView()->pageCount(), dialog.pageCount());
        QCOMPARE(dialog.currentPage(), 1);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        {
            ModalAnswers a({ModalAnswers::file(pdf), ModalAnswers::button(QMessageBox::Ok)});
            dialog.findChild<QAction *>(QStringLiteral("cmd_PreviewPdf"))->trigger();
            QVERIFY(a.done());
            QCOMPARE(a.seen().last(), QStringLiteral("msg_PdfDone"));
        }
        QVERIFY(QFileInfo(pdf).size() > 1000);
        {
            ModalAnswers a({ModalAnswers::file(dir.filePath(QStringLiteral("page.jpg"))),
                            ModalAnswers::button(QMessageBox::Ok)});
            dialog.findChild<QAction *>(QStringLiteral("cmd_PreviewJpeg"))->trigger();
            QVERIFY(a.done());
        }
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("page-1.jpg"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("page-%1.jpg").arg(dialog.pageCount()))));
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
