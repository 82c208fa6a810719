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
#include "planoffice.h"
#include "standin.h"

#include "app/commandmap.h"
#include "app/forms/formregistration.h"
#include "app/forms/startup.h"
#include "app/forms/tfrm_main.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/smslistrequest.h"
#include "finance/forms/accountchooser.h"
#include "reportframe/forms/reportform.h"
#include "finance/forms/settlementcall.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policyhandover.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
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

QString busiestKey(const QString &sql)
{
    const std::optional<QVariant> v = scalar(sql);
    return v ? v->toString() : QString();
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
    QString m_visitorCode, m_customerId, m_accountId;
    PolicyHandOver m_policy;
    int m_policyGroup = 3;
    // The marketer whose bank accounts, and the one whose shares in the first insurer, are opened.
    int m_accountsVisitorId = 0, m_sharesVisitorCode = 0;
    int m_lifeLine = 0; // a life line with its yearly shares
    // The instalment of each side with the most settlements, as a list's settlement call hands it.
    SettlementCall::Instalment m_settled[2];

    // What the opener of a form hands it before it opens: a customer, a marketer or a policy.
    void handOver(const QString &form)
    {
        ProgramVars &v = Vars();
        if (form == QLatin1String("Tfrm_Customers_Statistics")) {
            v.CustomerListFromMenu = false;
            v.SelectedCustomerId = m_customerId.toInt();
        } else if (form == QLatin1String("Tfrm_Visitors_Statistics")) {
            v.OpenedFromVisitorsForm = true;
            v.SelectedVisitorCode = m_visitorCode.toInt();
        } else if (QStringList{"Tfrm_Revision", "Tfrm_Aghsat", "Tfrm_Aghsat_Condition"}.contains(form)) {
            v.InsGroupIndex = m_policyGroup;
            HandOverPolicy(m_policy);
        } else if (form == QLatin1String("Tfrm_VisAccounts")) {
            // The marketer register opens them on its current marketer.
            v.SelectedVisitorId = m_accountsVisitorId;
        } else if (form == QLatin1String("Tfrm_VisRate")) {
            v.OpenedFromVisitorsForm = true;
            v.SelectedVisitorCode = m_sharesVisitorCode;
        } else if (form == QLatin1String("Tfrm_Life_Ins_Rates")) {
            // The line register opens them on its current life line.
            v.SelectedSubGroupId = m_lifeLine;
        } else if (form == QLatin1String("Tfrm_Payments") || form == QLatin1String("Tfrm_Receives")) {
            // As a list's settlement call opens them: on one instalment of one policy.
            const SettlementCall::Instalment &i = m_settled[form == QLatin1String("Tfrm_Payments") ? 0 : 1];
            v.InsGroupIndex = i.idInsgr;
            v.FormTitle = v.InsGroupNames[i.idInsgr];
            (form == QLatin1String("Tfrm_Payments") ? v.PayGhestId : v.RecGhestId) = i.idGhest;
            v.PolicyIdIns = i.idIns;
            v.PolicyInsNo = i.insNo;
            v.PolicyCompanyName = i.companyName;
            v.PolicySubGroupName = i.subGroupName;
            v.InstalmentPreselected = true;
        }
    }

    // Puts in the window, the party and whatever else the form needs, as a clerk would, and runs it.
    void run(QWidget *form)
    {
        if (auto *from = form->findChild<QLineEdit *>(QStringLiteral("txt_From_Date")))
            from->setText(QStringLiteral("1390/01/01"));
        if (auto *to = form->findChild<QLineEdit *>(QStringLiteral("txt_To_Date")))
            to->setText(QStringLiteral("1420/12/29"));
        if (auto *account = form->findChild<AccountChooser *>())
            account->setAccount(m_accountId.toInt(), QString(), QString());
        // The birthday list's window is a day and a month each side: the whole year.
        if (auto *m = form->findChild<QComboBox *>(QStringLiteral("TXT_Month2")))
            m->setCurrentIndex(m->count() - 1);
        if (auto *d = form->findChild<QComboBox *>(QStringLiteral("TXT_Day2")))
            d->setCurrentIndex(d->count() - 1);
        // The policies of the customer a clerk moves to.
        if (form->objectName() == QLatin1String("Tfrm_Customers_Ins_SubDetail"))
            form->findChild<DataGrid *>(QStringLiteral("grd_Master"))->moveToValue(QStringLiteral("idCust"), m_customerId.toInt());
        if (auto *r = qobject_cast<ReportForm *>(form)) {
            if (r->pnl_Visitor->isVisibleTo(r)) {
                r->txt_VisitorCode->setText(m_visitorCode);
                r->lookUpVisitor(false);
            }
            if (r->pnl_Customer->isVisibleTo(r)) {
                const int id = m_customerId.toInt();
                registerStandIn(QStringLiteral("Tfrm_Customers"), [id] {
                    Vars().CustomerSelected = true;
                    Vars().SelectedCustomerId = id;
                });
                r->pickCustomer();
                registerAllForms();
            }
            r->runReport();
            QTRY_VERIFY_WITH_TIMEOUT(r->totalsDone() || !r->hasRun(), 20000);
            return;
        }
        if (auto *b = form->findChild<QPushButton *>(QStringLiteral("cmd_Report")); b && b->isEnabled())
            b->click();
    }

    // Sorts `grid` by each of its sortable visible columns, both ways; `held` false when it held no rows.
    void sortEveryColumn(const QString &where, DataGrid *grid, MsgAnswers &answers, bool *held)
    {
        ListModel *m = grid->rowModel();
        *held = m && m->isActive() && m->rowCount() > 0;
        if (!*held || !grid->titleSortEnabled())
            return;
        const qint64 rows = rowsOf(grid);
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
        for (const QString &name : FormRegistry::names()) {
            const bool perGroup = name == QLatin1String("Tfrm_Commission");
            for (int g : perGroup ? QList<int>{1, 3} : QList<int>{3})
                QTest::addRow("%s/%d", qPrintable(name), g) << name << g;
        }
    }

    // The form opened as its opener opens it, shown and run; nothing when it has no list. A form
    // that opens with an error message fails the test.
    void open(const QString &form, int group, MsgAnswers &answers, std::unique_ptr<QWidget> *opened)
    {
        ProgramVars &v = Vars();
        v.InsGroupIndex = form == QLatin1String("Tfrm_Commission_Life") ? 5 : group;
        v.FormTitle = v.InsGroupNames[v.InsGroupIndex];
        // The sending forms list what a list handed them: here, every row of their own query.
        SmsListRequest request;
        request.filter = SqlFilter{QStringLiteral("1 = 1"), {}};
        request.hasRun = true;
        request.source = form.contains(QLatin1String("Repeat")) ? SmsListSource::RenewalList
                         : form.contains(QLatin1String("Check")) ? SmsListSource::ChequePaymentReminders
                         : form.contains(QLatin1String("Customers")) ? SmsListSource::BirthdayList
                                                                     : SmsListSource::PayableDues;
        request.fromDate = QStringLiteral("1300/01/01");
        request.toDate = QStringLiteral("1499/12/29");
        v.SmsList = request;
        handOver(form);
        std::unique_ptr<QWidget> w(FormRegistry::create(form));
        v.InstalmentPreselected = false; // as the settlement call takes it back once the form is open
        QVERIFY2(w, qPrintable(form));
        if (w->findChildren<DataGrid *>().isEmpty())
            return;
        w->show();
        QApplication::processEvents();
        run(w.get());
        QApplication::processEvents();
        for (const Msg::Record &r : std::as_const(answers.shown))
            QVERIFY2(r.icon != QMessageBox::Critical, qPrintable(form + QStringLiteral(" opened with: ") + r.text));
        answers.shown.clear();
        for (DataGrid *g : w->findChildren<DataGrid *>())
            if (SqlListModel *m = g->listModel(); m && m->isActive())
                QVERIFY2(!m->lastError().isValid(), qPrintable(form + u'/' + g->objectName() + QStringLiteral(": ") +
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
        m_visitorCode = busiestKey(QStringLiteral(
            "SELECT v.VisitorCode FROM tbl_Ins i JOIN tbl_Visitors v ON v.idVs = i.idVs GROUP BY v.idVs "
            "ORDER BY COUNT(*) DESC LIMIT 1"));
        m_customerId = busiestKey(
            QStringLiteral("SELECT idCust FROM tbl_Ins GROUP BY idCust ORDER BY COUNT(*) DESC LIMIT 1"));
        m_accountId = busiestKey(QStringLiteral(
            "SELECT a.idAcc FROM tbl_DeWi d JOIN tbl_Accounts a ON a.idAcc = d.idAcc GROUP BY a.idAcc "
            "ORDER BY COUNT(*) DESC LIMIT 1"));
        QVERIFY(!m_visitorCode.isEmpty() && !m_customerId.isEmpty());
        // The policy with the most endorsements, for the windows opened on one policy.
        const QString idIns = busiestKey(QStringLiteral(
            "SELECT idIns FROM tbl_Rev WHERE idElType <> 0 GROUP BY idIns ORDER BY COUNT(*) DESC, idIns LIMIT 1"));
        SqlQuery q(QStringLiteral(
            "SELECT r.idRev, i.InsNo, c.Company_Name, s.Ins_SubGroup, s.idInsgr, r.End_Date FROM tbl_Rev r "
            "JOIN tbl_Ins i ON i.idIns = r.idIns JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr "
            "JOIN tbl_Company c ON c.idCom = s.idCom WHERE r.idIns = ? AND r.idElType = 0"));
        q.bind(idIns);
        QVERIFY(q.exec() && q.next());
        m_policy = {idIns.toInt(), q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(5).toString()};
        m_policyGroup = q.value(4).toInt();
        m_accountsVisitorId = busiestKey(QStringLiteral(
            "SELECT idVs FROM tbl_VisAccounts GROUP BY idVs ORDER BY COUNT(*) DESC, idVs LIMIT 1")).toInt();
        m_sharesVisitorCode = busiestKey(QStringLiteral(
            "SELECT v.VisitorCode FROM tbl_VisRate r JOIN tbl_Visitors v ON v.idVs = r.idVs "
            "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = r.idInSbGr WHERE s.idCom = (SELECT MIN(idCom) FROM tbl_Company) "
            "GROUP BY v.idVs ORDER BY COUNT(*) DESC, v.idVs LIMIT 1")).toInt();
        m_lifeLine = busiestKey(QStringLiteral(
            "SELECT idInSbGr FROM tbl_Life_Rate GROUP BY idInSbGr ORDER BY COUNT(*) DESC, idInSbGr LIMIT 1")).toInt();
        QVERIFY(m_accountsVisitorId > 0 && m_sharesVisitorCode > 0 && m_lifeLine > 0);
        for (const ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
            const bool pay = side == ScheduleSide::Pay;
            SqlQuery s(QStringLiteral(
                           "SELECT a.%1, s.idInsgr, i.idIns, i.InsNo, c.Company_Name, s.Ins_SubGroup FROM %2 a "
                           "JOIN tbl_Rev r ON r.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = r.idIns "
                           "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr JOIN tbl_Company c ON c.idCom = s.idCom "
                           "WHERE a.%1 = (SELECT %1 FROM %3 GROUP BY %1 ORDER BY COUNT(*) DESC, %1 LIMIT 1)")
                           .arg(pay ? QStringLiteral("idPayGhest") : QStringLiteral("idRecGhest"),
                                pay ? QStringLiteral("tbl_pay_Aghsat") : QStringLiteral("tbl_rec_Aghsat"),
                                pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives")));
            QVERIFY(s.exec() && s.next());
            m_settled[pay ? 0 : 1] = {s.value(0).toInt(), s.value(1).toInt(), s.value(2).toInt(), s.value(3).toString(),
                                      s.value(4).toString(), s.value(5).toString()};
        }
        registerAllForms();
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
        for (DataGrid *g : w->findChildren<DataGrid *>()) {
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
