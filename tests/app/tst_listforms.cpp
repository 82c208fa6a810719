// Every list of every registered form, opened on a small generated office as its opener opens it
// (with the marketer, line, policy or instalment it hands over) and run as a clerk runs it, on the
// most common office screen (1366 x 768, the run's offscreen screen):
// - every form's lists hold rows, and every grid that holds rows sorts by each visible column's
//   title, ascending and descending: no statement fails (a failed sort would leave the list empty),
//   no message comes up, the list keeps its number of rows; the cheque lists' document tabs, filled
//   from the current cheque, too;
// - each list that shows the policy number shows it whole (the office's numbers have sixteen
//   characters), as it opens and sorted by it;
// - each list shows at least twelve rows: in a tab of the main window beside its side panel, or
//   in its own window, as large as the screen leaves under a window manager.
// A row skips only where its check has nothing to look at, and says so by the form's name: a form
// without a grid, a list without the policy number, a register that shares its window.
#include "msganswers.h"
#include "officescreen.h"
#include "planfaults.h"
#include "planoffice.h"
#include "support/officeforms.h"

#include "app/commandmap.h"
#include "app/forms/formregistration.h"
#include "app/forms/startup.h"
#include "app/forms/tfrm_main.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// What a maximised window gets of a 1366 x 768 screen under a window manager: the screen less its
// borders (4 pixels a side) and its title bar (30).
const QSize OfficeScreen(1366, 768);
const QSize ClientRoom(1366 - 8, 768 - 30 - 8);
constexpr int LeastRows = 12;

// The list of a form: its main grid (the one that takes the most room).
DataGrid *mainGrid(QWidget *form)
{
    DataGrid *best = nullptr;
    for (DataGrid *g : form->findChildren<DataGrid *>())
        if (g->isVisibleTo(form) && (!best || g->width() * g->height() > best->width() * best->height()))
            best = g;
    return best;
}

// The reason a row of the table does not apply to a form, in words a reader can check against it.
QByteArray noList(const QString &form)
{
    return (form + QStringLiteral(" has no list: no DataGrid among its widgets")).toUtf8();
}

// What the grid's model holds now: the SQL count of the whole list, or the rows held in memory.
qint64 rowsOf(DataGrid *grid)
{
    if (SqlListModel *m = grid->listModel())
        return m->totalRows();
    return grid->rowModel()->rowCount();
}

} // namespace

class TstListForms : public QObject
{
    Q_OBJECT

    PlanOffice m_office;
    QSet<QString> m_tabForms; // the forms the main window opens in its tabs
    OfficeForms m_forms;      // what each form's opener hands it, and how a clerk runs it

    // Sorts `grid` by each of its sortable visible columns, both ways; `held` false when it held no rows.
    void sortEveryColumn(const QString &where, DataGrid *grid, MsgAnswers &answers, bool *held)
    {
        ListModel *m = grid->rowModel();
        *held = m && m->isActive() && m->rowCount() > 0;
        if (!*held || !grid->titleSortEnabled())
            return;
        const qint64 rows = rowsOf(grid);
        // Pages small enough that the office's lists have a later page to look at.
        if (SqlListModel *sql = grid->listModel())
            sql->setBatchSize(20);
        for (int c = 0; c < m->columns().size(); ++c) {
            const ListColumn &col = m->columns().at(c);
            if (!col.visible || !col.sortable || grid->isColumnHidden(c))
                continue;
            Qt::SortOrder first = Qt::AscendingOrder;
            for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                const QString what = where + QStringLiteral(" by ") + col.field +
                                     (order == Qt::AscendingOrder ? QStringLiteral(", first click")
                                                                  : QStringLiteral(", second click"));
                grid->titleClicked(c);
                if (SqlListModel *sql = grid->listModel()) {
                    QVERIFY2(!sql->sortError().isValid(),
                             qPrintable(what + QStringLiteral(": ") + sql->sortError().text()));
                    QVERIFY2(sql->isActive(), qPrintable(what + QStringLiteral(": the list is empty")));
                    // An order read once: a later page finds its rows by their own key, and reads
                    // no policy, revision, instalment or settlement table whole to find them.
                    QVariantList values;
                    const QString next = sql->readsOrderOnce() ? sql->nextPageStatement(&values) : QString();
                    if (!next.isEmpty()) {
                        PlanCheck::Rules rules;
                        rules.aliases = true;
                        QString plan;
                        const QString fault = PlanCheck::fault(next, values, rules, &plan);
                        QVERIFY2(fault.isEmpty(), qPrintable(what + QStringLiteral(": a later page ") + fault +
                                                            u'\n' + next + u'\n' + plan));
                    }
                }
                QVERIFY2(answers.shown.isEmpty(), qPrintable(what + QStringLiteral(": ") + answers.last()));
                QVERIFY2(rowsOf(grid) == rows, qPrintable(what + QStringLiteral(": rows ") +
                                                            QString::number(rowsOf(grid)) + QStringLiteral(" of ") +
                                                            QString::number(rows)));
                // The first click on a column may reverse the order the list opened with; the
                // second reverses the first.
                if (order == Qt::AscendingOrder)
                    first = m->sortOrder();
                else if (m->sortColumn() == c)
                    QVERIFY2(m->sortOrder() != first, qPrintable(what + QStringLiteral(": order not reversed")));
            }
        }
    }

    void forms()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("group");
        for (const OfficeForms::Entry &e : OfficeForms::entries())
            QTest::addRow("%s/%d", qPrintable(e.form), e.group) << e.form << e.group;
    }

    // The form opened as its opener opens it, shown and run; nothing when it has no list. A form
    // that opens with an error message fails the test.
    void open(const QString &form, int group, MsgAnswers &answers, std::unique_ptr<QWidget> *opened)
    {
        std::unique_ptr<QWidget> w = m_forms.create({form, group});
        QVERIFY2(w, qPrintable(form));
        if (w->findChildren<DataGrid *>().isEmpty())
            return;
        w->show();
        QApplication::processEvents();
        // The whole history of the office.
        m_forms.run(w.get(), QStringLiteral("1390/01/01"), QStringLiteral("1420/12/29"));
        QVERIFY2(OfficeForms::waitForRun(w.get(), 20000), qPrintable(form + QStringLiteral(": its counts never came in")));
        QApplication::processEvents();
        for (const Msg::Record &r : std::as_const(answers.shown))
            QVERIFY2(r.icon != QMessageBox::Critical, qPrintable(form + QStringLiteral(" opened with: ") + r.text));
        answers.shown.clear();
        // A list refused (its order names no row) or failed is as loud as one that failed a sort.
        for (SqlListModel *m : w->findChildren<SqlListModel *>())
            QVERIFY2(!m->lastError().isValid(), qPrintable(form + u'/' + m->objectName() + QStringLiteral(": ") +
                                                            m->lastError().text()));
        *opened = std::move(w);
    }

    // With AGENCY_SCREENSHOT_DIR set, a picture of the window to look at.
    static void picture(QWidget *w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("AGENCY_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }

    // Every row read of the grid shows its policy number whole.
    static void numbersWhole(const QString &where, DataGrid *grid, int column)
    {
        ListModel *m = grid->rowModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, column);
            QVERIFY2(grid->columnWidth(column) >= grid->sizeHintForIndex(i).width(),
                     qPrintable(where + QStringLiteral(": ") + i.data().toString() + QStringLiteral(" is cut")));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Widths are measured in the program's own font, right to left.
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        const QString family = dist.isEmpty() ? QString() : ProgramStart::registerFonts(dist + QLatin1Char('/'));
        if (!family.isEmpty())
            qApp->setFont(QFont(family, 9));
        qApp->setLayoutDirection(Qt::RightToLeft);
        QString error;
        QVERIFY2(m_office.make(&error, 200, 600), qPrintable(error));
        QVERIFY(m_office.openCopy(false));
        InitGlobals();
        ProgramVars &v = Vars();
        v.TodayJalali = PlanOffice::today();
        // Every reminder window wide open: each reminder list holds rows.
        ReminderWindows &w = v.win;
        for (QString *after : {&w.DateAfter_Check, &w.DateAfter_Repeat, &w.DateAfter_Ghest, &w.DateAfter_Life,
                               &w.DateAfter_Work})
            *after = QStringLiteral("1300/01/01");
        for (QString *before : {&w.DateBefor_Check, &w.DateBefor_Repeat, &w.DateBefor_Ghest, &w.DateBefor_Life,
                                &w.DateBefor_Work})
            *before = QStringLiteral("1499/12/29");
        w.DateAfter_Tavalod = QStringLiteral("1405/01/01");
        w.DateBefor_Tavalod = QStringLiteral("1405/12/29");
        registerAllForms();
        QVERIFY2(m_forms.prepare(&error), qPrintable(error));
        for (const CommandMap::Command &c : CommandMap::commands())
            if (c.show == CommandMap::Show::Tab)
                m_tabForms.insert(c.form);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), OfficeScreen);
    }

    void everyListSortsByEveryColumn_data() { forms(); }

    void everyListSortsByEveryColumn()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        MsgAnswers answers;
        answers.answer = QMessageBox::No;
        answers.okCancel = QMessageBox::Cancel;
        std::unique_ptr<QWidget> w;
        open(form, group, answers, &w);
        if (QTest::currentTestFailed())
            return;
        if (!w)
            QSKIP(noList(form).constData());
        int sorted = 0;
        QStringList empty;
        // The wait of a long sort in the list's own wording: most lists say it with the Arabic yeh and
        // kaf, the SMS sending lists, the customers with their policies and the marketers' bank
        // accounts with the Persian ones.
        const bool smsList = w->inherits("SmsSendingForm");
        for (DataGrid *g : w->findChildren<DataGrid *>()) {
            const QString grid = form + u'/' + g->objectName();
            const bool persianYeh = smsList || grid == QLatin1String("Tfrm_Customers_Ins_SubDetail/grd_Master") ||
                                    grid == QLatin1String("Tfrm_VisAccounts/grd_Detail");
            QCOMPARE(g->sortWaitText(), persianYeh ? PlatformTexts::SortWaitPersianYeh : PlatformTexts::SortWait);
            bool held = false;
            sortEveryColumn(form + u'/' + g->objectName(), g, answers, &held);
            if (QTest::currentTestFailed())
                return;
            sorted += held ? 1 : 0;
            if (!held)
                empty << g->objectName();
        }
        // A list that shows nothing sorts nothing: the office and its opener give every list rows.
        QVERIFY2(sorted > 0, qPrintable(form + QStringLiteral(": no list holds rows (") +
                                         empty.join(QStringLiteral(", ")) + u')'));
    }

    // Every policy number of the office has sixteen characters: each list that shows the number
    // shows it whole, as it opens and sorted by it both ways.
    void policyNumbersShowWhole_data() { forms(); }

    void policyNumbersShowWhole()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        MsgAnswers answers;
        std::unique_ptr<QWidget> w;
        open(form, group, answers, &w);
        if (QTest::currentTestFailed())
            return;
        if (!w)
            QSKIP(noList(form).constData());
        int shown = 0, checked = 0;
        for (DataGrid *g : w->findChildren<DataGrid *>()) {
            ListModel *m = g->rowModel();
            const int c = m ? m->columnIndex(QStringLiteral("InsNo")) : -1;
            if (c < 0 || g->isColumnHidden(c))
                continue;
            ++shown;
            if (m->rowCount() == 0)
                continue;
            const QString where = form + u'/' + g->objectName();
            numbersWhole(where, g, c);
            for (int k = 0; k < 2 && g->titleSortEnabled() && m->columns().at(c).sortable; ++k) {
                if (QTest::currentTestFailed())
                    return;
                g->titleClicked(c);
                numbersWhole(where + QStringLiteral(" sorted by it"), g, c);
            }
            if (QTest::currentTestFailed())
                return;
            ++checked;
        }
        if (shown == 0)
            QSKIP(qPrintable(form + QStringLiteral(": none of its lists shows the policy number (InsNo)")));
        QVERIFY2(checked > 0, qPrintable(form + QStringLiteral(": the lists that show the policy number hold no rows")));
    }

    // Twelve rows of every list at 1366 x 768: the tab forms in the main window with its side panel
    // open, the others in a window of their own as large as the screen leaves.
    void everyListShowsTwelveRows_data() { forms(); }

    void everyListShowsTwelveRows()
    {
        QFETCH(QString, form);
        QFETCH(int, group);
        // The registers share their window between the entry of a row and the grid of the rows
        // entered; this is about the lists.
        static const QStringList registers = {
            "Tfrm_Ins",      "Tfrm_Life_Ins",    "Tfrm_Revision",   "Tfrm_Aghsat",         "Tfrm_Payments",
            "Tfrm_Receives", "Tfrm_Cash",        "Tfrm_Cash_Deposit", "Tfrm_Accounts",     "Tfrm_Customers",
            "Tfrm_Visitors", "Tfrm_Company",     "Tfrm_Ins_SubGroup", "Tfrm_Ins_SubGroup_Rates",
            "Tfrm_Life_Ins_Rates", "Tfrm_Users", "Tfrm_VisRate",    "Tfrm_VisAccounts",    "Tfrm_Transfer_To_Customer"};
        if (registers.contains(form))
            QSKIP(qPrintable(form + QStringLiteral(" is a register: its grid shares the window with its entry panel")));
        MsgAnswers answers;
        std::unique_ptr<QWidget> w;
        open(form, group, answers, &w);
        if (QTest::currentTestFailed())
            return;
        if (!w)
            QSKIP(noList(form).constData());
        std::unique_ptr<Tfrm_main> main;
        if (m_tabForms.contains(form)) {
            main = std::make_unique<Tfrm_main>();
            main->resize(ClientRoom);
            main->show();
            QVERIFY(main->pnl_Reports->isVisible());
            main->openTab(w.release(), form, 32);
            QApplication::processEvents();
            main->resize(ClientRoom);
            QApplication::processEvents();
            QWidget *page = main->pgc_Main->currentWidget();
            QVERIFY(page);
            DataGrid *g = mainGrid(page);
            QVERIFY(g);
            const int rows = g->rowsPerPage();
            picture(main.get(), form);
            qInfo("%s in a tab: %d rows (grid %dx%d, page %dx%d)", qPrintable(form), rows, g->viewport()->width(),
                  g->viewport()->height(), page->width(), page->height());
            QVERIFY2(rows >= LeastRows, qPrintable(form + QStringLiteral(" shows ") + QString::number(rows) +
                                                   QStringLiteral(" rows in a tab")));
            return;
        }
        if (auto *d = qobject_cast<QDialog *>(w.get()); d && !d->isModal())
            d->setWindowState(Qt::WindowNoState);
        w->resize(ClientRoom.boundedTo(w->maximumSize()));
        QApplication::processEvents();
        w->resize(ClientRoom.boundedTo(w->maximumSize()));
        QApplication::processEvents();
        DataGrid *g = mainGrid(w.get());
        QVERIFY(g);
        const int rows = g->rowsPerPage();
        picture(w.get(), form);
        qInfo("%s: %d rows (grid %dx%d, window %dx%d)", qPrintable(form), rows, g->viewport()->width(),
              g->viewport()->height(), w->width(), w->height());
        QVERIFY2(rows >= LeastRows, qPrintable(form + QStringLiteral(" shows ") + QString::number(rows) +
                                               QStringLiteral(" rows")));
    }
};

// The run's offscreen screen is an office screen: 1366 x 768 at 96 dots per inch.
int main(int argc, char *argv[])
{
    QTemporaryDir config;
    UseOfficeScreen(config);
    QApplication app(argc, argv);
    TstListForms test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listforms.moc"
