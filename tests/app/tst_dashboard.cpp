// The main window's dashboard: the recount on the category panel (captions, menu captions, height,
// note, colours), the blink and the seen marks, the recount after a tab closes, a failing count,
// the charts and their switches, and the version check that ends with the window.
#include "../reminders/officerows.h"
#include "app/forms/categorypanel.h"
#include "app/forms/dashboard.h"
#include "apptestutil.h"
#include "common/forms/formregistry.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "fakehttpserver.h"
#include "reminders/dashboardtexts.h"
#include "reminders/forms/dashboardchartset.h"
#include "common/installationsettings.h"
#include "reminders/forms/remindersforms.h"
#include "common/forms/formconventions.h"
#include "testdb.h"
#include "planoffice.h"
#include "admin/settingsstore.h"
#include "common/jalali.h"
#include "reminders/forms/reminderlistform.h"
#include "reminders/reminderlists.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QThreadPool>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace OfficeRows;

namespace {

const QString kBlanks15 = QString(15, QLatin1Char(' '));

ReminderWindows windows()
{
    ReminderWindows w;
    w.DateAfter_Ghest = QStringLiteral("1402/05/01");
    w.DateBefor_Ghest = QStringLiteral("1402/05/31");
    w.DateAfter_Life = QStringLiteral("1402/05/01");
    w.DateBefor_Life = QStringLiteral("1402/05/31");
    w.DateAfter_Repeat = QStringLiteral("1402/05/01");
    w.DateBefor_Repeat = QStringLiteral("1402/05/31");
    w.DateAfter_Check = QStringLiteral("1402/05/01");
    w.DateBefor_Check = QStringLiteral("1402/05/31");
    w.DateAfter_Tavalod = QStringLiteral("1402/05/01");
    w.DateBefor_Tavalod = QStringLiteral("1402/05/03");
    return w;
}

struct Office
{
    int fire = 0, life = 0, cust = 0, vis = 0;
};

// Two open payables, one life payable and a birthday in the windows.
Office smallOffice()
{
    Office o;
    o.cust = customer(QStringLiteral("Rezaei"), QStringLiteral("1360/05/02"), QStringLiteral("Ali"));
    o.vis = visitor(1, QStringLiteral("Karimi"), QStringLiteral("Sara"));
    const int com = company(QStringLiteral("co"));
    o.fire = line(com, 3, QStringLiteral("fire"));
    o.life = line(com, 5, QStringLiteral("life"));
    const Policy p = policy(o.fire, o.cust, o.vis, QStringLiteral("P1"), 0, false, QStringLiteral("1403/01/01"),
                            QStringLiteral("1402/02/10"));
    instalment("pay", p.idRev, 1, QStringLiteral("1402/05/10"), 100);
    instalment("pay", p.idRev, 2, QStringLiteral("1402/05/20"), 100);
    const Policy l = policy(o.life, o.cust, o.vis, QStringLiteral("L1"), 0, false, QStringLiteral("1403/01/01"),
                            QStringLiteral("1402/03/10"));
    instalment("pay", l.idRev, 1, QStringLiteral("1402/05/15"), 100);
    return o;
}

} // namespace

class TstDashboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    std::unique_ptr<Tfrm_main> m;

    Dashboard *dash() { return Dashboard::of(*m); }

    // Runs `step` (a recount, or a tab closed) and waits until the counts it asked for are in.
    template <class Step> bool recounted(Step &&step)
    {
        QSignalSpy in(m.get(), &Tfrm_main::dashboardRecounted);
        step();
        return in.count() > 0 || in.wait(10000);
    }
    bool recounted()
    {
        return recounted([this] { m->RefreshDashboard(); });
    }

private slots:
    void initTestCase()
    {
        qApp->setLayoutDirection(Qt::RightToLeft);
        Dashboard::install();
    }

    void init()
    {
        ResetVars();
        InitGlobals();
        db = std::make_unique<TestDb>();
        Vars().win = windows();
        Vars().CurrentJalaliYear = QStringLiteral("1402");
        FormRegistry::clear();
        for (const char *name : {"Tfrm_Alarm_Payments", "Tfrm_Alarm_Tavalod"})
            FormRegistry::add(QString::fromLatin1(name), [name] {
                auto *w = new QWidget;
                w->setObjectName(QString::fromLatin1(name));
                return w;
            });
        m = std::make_unique<Tfrm_main>();
        m->LoadDashboardSettings();
        m->resize(1280, 860);
        m->show();
    }

    void cleanup()
    {
        m.reset();
        db.reset();
        FormRegistry::clear();
    }

    void nothingDue()
    {
        MessageLog log;
        const char *const charts[4] = {"pnl_Top_10_Count_Visitors", "pnl_Top_10_Count_Customer", "pnl_Goal_Bazar",
                                       "pnl_Yearly_State"};
        const auto note = [this](const char *panel) {
            return m->findChild<QLabel *>(QString::fromLatin1(panel) + QStringLiteral("_Empty"));
        };
        // Until the counts are in, the charts stand empty; nothing says yet that there is nothing.
        dash(); // built with the window, as the program builds it
        for (const char *panel : charts)
            QVERIFY(!note(panel)->isVisible());
        QVERIFY(recounted());
        for (const char *panel : charts)
            QVERIFY2(note(panel)->isVisible(), panel);
        QVERIFY(log.boxes.isEmpty());
        for (int i = 1; i <= 9; ++i)
            QVERIFY(!m->reminderPanel(i)->isVisible());
        QVERIFY(m->lbl_Alarm_Note->isVisible());
        // At least the designed height, and the whole note fits under the header.
        QVERIFY(m->cat_Alarms->height() >= 112);
        QVERIFY(m->cat_Alarms->height() >= 30 + m->lbl_Alarm_Note->heightForWidth(220));
        QCOMPARE(m->cat_Alarms->caption(), QStringLiteral("هشدارها      تعداد :  < 0 >"));
        QVERIFY(!dash()->blinkTimer()->isActive());
        QCOMPARE(m->findChild<QAction *>(QStringLiteral("men_Alarm_Payments"))->text(),
                 QStringLiteral("هشدار پرداختی ها جهت پیگیری : 0"));
    }

    // Whatever colour a panel takes (its own, an alert colour, the blink's complement of either, or
    // a dark blue), its caption keeps at least the contrast of ordinary body text (4.5 to 1).
    void captionsReadOnEveryPanelColour()
    {
        const auto luminance = [](const QColor &c) {
            const auto lin = [](int v) {
                const double x = v / 255.0;
                return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
        };
        ReminderSlot slot(QStringLiteral("cmd_Test"), QStringLiteral("هشدار"), 1, QIcon());
        auto *caption = slot.findChild<SlotCaption *>();
        QVERIFY(caption);
        QCOMPARE(caption->text(), QStringLiteral("هشدار"));
        using D = ReminderDashboard;
        QList<unsigned> colours{D::NormalColour, D::RedColour, D::YellowColour, 0x800000u, 0x993333u, 0xA04040u,
                                0x808080u, 0x0000C0u};
        for (unsigned c : QList<unsigned>(colours))
            colours << (~c & 0xFFFFFFu);
        for (unsigned bgr : colours) {
            slot.setColour(bgr);
            const QColor back(BgrToHtml(bgr));
            QVERIFY(caption->colour() == QColor(Qt::white) || caption->colour() == QColor(Qt::black));
            const bool white = caption->colour() == QColor(Qt::white);
            const double lb = luminance(back), lt = white ? 1.0 : 0.0;
            const double ratio = (qMax(lb, lt) + 0.05) / (qMin(lb, lt) + 0.05);
            QVERIFY2(ratio >= 4.5, qPrintable(back.name() + QStringLiteral(": ") + QString::number(ratio)));
        }
    }

    void recountShowsTheCategories()
    {
        MessageLog log;
        smallOffice();
        QVERIFY(recounted());
        QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        ReminderSlot *pay = m->reminderPanel(1);
        QVERIFY(pay->isVisible());
        QCOMPARE(pay->caption(), kBlanks15 + QStringLiteral("هشدار پرداختی ها جهت پیگیری : 2"));
        QCOMPARE(pay->colour(), 0x0000FFu);
        QCOMPARE(m->reminderPanel(3)->caption(), kBlanks15 + QStringLiteral("هشدار پرداختی های عمر  : 1"));
        QCOMPARE(m->findChild<QAction *>(QStringLiteral("men_Alarm_Life_Payments"))->text(),
                 QStringLiteral("هشدار پرداختی های عمر  : 1"));
        QCOMPARE(m->reminderPanel(8)->colour(), 0x00FFFFu); // the birthday
        QVERIFY(!m->reminderPanel(2)->isVisible());
        QCOMPARE(m->cat_Alarms->height(), 3 * 42 + 30);
        QVERIFY(!m->lbl_Alarm_Note->isVisible());
        QVERIFY(dash()->blinkTimer()->isActive());
        QCOMPARE(dash()->blinkTimer()->interval(), 1000);

        // The charts are drawn in the same recount.
        QLabel *first = m->findChild<QLabel *>(QStringLiteral("lbl_Top_Visitor_01"));
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->text(), QStringLiteral("1 - Sara Karimi - 2"));
        QVERIFY(!m->findChild<QLabel *>(QStringLiteral("lbl_Top_Visitor_02"))->isVisible());
        QCOMPARE(m->findChild<QLabel *>(QStringLiteral("lbl_Yearly_State"))->text(),
                 QStringLiteral("تعداد فروش کل امسال : 2"));
        QVERIFY(!m->findChild<QLabel *>(QStringLiteral("pnl_Top_10_Count_Visitors_Empty"))->isVisible());

        if (const QByteArray dir = qgetenv("AGENCY_SHOTS"); !dir.isEmpty()) {
            QTest::qWait(100); // for the picture only: the charts lay their axes out in the event loop
            m->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/dashboard.png"));
        }

        // Folding the category panel leaves its header.
        m->cat_Alarms->setCollapsed(true);
        QCOMPARE(m->cat_Alarms->height(), 30);
        m->cat_Alarms->setCollapsed(false);
        QCOMPARE(m->cat_Alarms->height(), 156);
    }

    void blinkAndSeenMarks()
    {
        MessageLog log;
        smallOffice();
        QVERIFY(recounted());
        dash()->blink(); // the first tick uses the second arrow form
        QCOMPARE(m->cat_Alarms->caption(), QStringLiteral("هشدارها      تعداد :     --> 4 <--"));
        QCOMPARE(m->reminderPanel(1)->colour(), 0xFFFF00u);
        dash()->blink();
        QCOMPARE(m->cat_Alarms->caption(), QStringLiteral("هشدارها      تعداد :    -->  4  <--"));
        QCOMPARE(m->reminderPanel(1)->colour(), 0x0000FFu);

        // Opening the payables list: sky blue, and the blink waits for the next recount.
        m->fire(QStringLiteral("cmd_Alarm_Payments"));
        QCOMPARE(m->pgc_Main->count(), 1);
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار پرداختی ها جهت پیگیری : 2"));
        QVERIFY(dash()->state().seen(ReminderKind::Payments));
        QVERIFY(!dash()->blinkTimer()->isActive());
        QCOMPARE(m->reminderPanel(1)->colour(), 0xF0CAA6u);

        // Closing the tab recounts: the others blink again, the seen one never does.
        QVERIFY(recounted([this] { m->closeTab(0); }));
        QVERIFY(dash()->blinkTimer()->isActive());
        dash()->blink();
        QCOMPARE(m->reminderPanel(1)->colour(), 0xF0CAA6u);
        QCOMPARE(m->reminderPanel(3)->colour(), 0xFFFF00u);
        QVERIFY(log.boxes.isEmpty());
    }

    void tabCloseRecountsNewRows()
    {
        MessageLog log;
        const Office o = smallOffice();
        QVERIFY(recounted());
        m->fire(QStringLiteral("cmd_Alarm_Tavalod"));
        customer(QStringLiteral("Second"), QStringLiteral("1370/05/03"));
        QVERIFY(recounted([this] { m->closeTab(0); }));
        QCOMPARE(m->reminderPanel(8)->caption().trimmed(), QStringLiteral("هشدار تولد مشتریان : 2"));
        Q_UNUSED(o);
    }

    // Esc on a reminder list closes its tab like the tab's close button, and the dashboard recounts.
    void escapeOnAListRecounts()
    {
        MessageLog log;
        smallOffice();
        registerRemindersForms();
        QVERIFY(recounted());
        m->fire(QStringLiteral("cmd_Alarm_Tavalod"));
        QCOMPARE(m->pgc_Main->count(), 1);
        QWidget *list = m->pgc_Main->widget(0)->findChild<QWidget *>(QStringLiteral("Tfrm_Alarm_Tavalod"));
        QVERIFY(list);
        customer(QStringLiteral("Second"), QStringLiteral("1370/05/03"));
        FormBehaviour::of(list)->escape();
        QTRY_COMPARE(m->pgc_Main->count(), 0);
        QTRY_COMPARE(m->reminderPanel(8)->caption().trimmed(), QStringLiteral("هشدار تولد مشتریان : 2"));
    }

    // A recount asked for while one runs: the window says it has counted once, with the latest
    // counts; the older recount's result never comes after them.
    void aRecountAskedForWhileOneRunsGivesTheLatestCounts()
    {
        MessageLog log;
        smallOffice();
        QSignalSpy in(m.get(), &Tfrm_main::dashboardRecounted);
        m->RefreshDashboard();
        customer(QStringLiteral("Second"), QStringLiteral("1370/05/03"));
        m->RefreshDashboard();
        QVERIFY(dash()->recounting());
        // Counting does not hold the window: the wait box takes no input and no focus.
        QCOMPARE(WaitBox::openCount(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(in.count(), 1);
        QVERIFY(!dash()->recounting());
        QCOMPARE(WaitBox::openCount(), 0);
        QCOMPARE(m->reminderPanel(8)->caption().trimmed(), QStringLiteral("هشدار تولد مشتریان : 2"));

        customer(QStringLiteral("Third"), QStringLiteral("1371/05/01"));
        QVERIFY(recounted());
        QCOMPARE(in.count(), 2);
        QCOMPARE(m->reminderPanel(8)->caption().trimmed(), QStringLiteral("هشدار تولد مشتریان : 3"));
        QCOMPARE(dash()->state().total(), 6);
        QVERIFY(log.boxes.isEmpty());
    }

    // The window closed while its dashboard counts: nothing is left running or on the screen.
    void closingWhileCounting()
    {
        MessageLog log;
        smallOffice();
        for (int i = 0; i < 3; ++i) {
            m->RefreshDashboard();
            QVERIFY(dash()->recounting());
            m.reset();
            QCOMPARE(WaitBox::openCount(), 0);
            m = std::make_unique<Tfrm_main>();
            m->show();
        }
        QVERIFY(recounted());
        QCOMPARE(m->reminderPanel(1)->caption().trimmed(), QStringLiteral("هشدار پرداختی ها جهت پیگیری : 2"));
        QVERIFY(log.boxes.isEmpty());
    }

    // The tab of a category's list carries the count of the list it shows after every recount, and
    // the list under it shows those rows: the tab on show runs its list again with the recount,
    // every other one when it is shown next (until then it keeps its rows and the caption that
    // counted them). The renewals' tab is captioned with its window and keeps it. A list built on
    // a window the reminder settings have since moved keeps its rows, and its tab the caption that
    // counted them.
    void reminderTabsFollowTheRecount()
    {
        MessageLog log;
        smallOffice();
        registerRemindersForms();
        QVERIFY(recounted());
        m->fire(QStringLiteral("cmd_Alarm_Tavalod"));
        m->fire(QStringLiteral("men_Alarm_Repeat"));
        m->fire(QStringLiteral("men_Alarm_Payments"));
        QCOMPARE(m->pgc_Main->count(), 3);
        const QString renewals = m->pgc_Main->tabText(1);
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار تولد مشتریان : 1"));
        QCOMPARE(m->pgc_Main->tabText(2), QStringLiteral("هشدار پرداختی ها جهت پیگیری : 2"));

        const auto listOf = [this](int tab) {
            return m->pgc_Main->widget(tab)->findChild<ReminderListForm *>()->model();
        };
        QCOMPARE(listOf(0)->rowCount(), 1);
        QCOMPARE(listOf(2)->rowCount(), 2);
        // The clerk stands on the second instalment.
        auto *payments = m->pgc_Main->widget(2)->findChild<ReminderListForm *>();
        payments->grid()->moveToRow(1);
        const QVariant current = payments->currentValue(QStringLiteral("idPayGhest"));

        customer(QStringLiteral("Second"), QStringLiteral("1370/05/03"));
        instalment("pay", scalar(QStringLiteral("SELECT MIN(idRev) FROM tbl_Rev")).value().toInt(), 3,
                   QStringLiteral("1402/05/05"), 100);
        QVERIFY(recounted());
        QCOMPARE(m->pgc_Main->tabText(1), renewals);
        // The tab on show follows once its list has run again (its first page read on a worker).
        QTRY_COMPARE(m->pgc_Main->tabText(2), QStringLiteral("هشدار پرداختی ها جهت پیگیری : 3"));
        QCOMPARE(listOf(2)->rowCount(), 3);
        // Still on the same instalment, now the third row (the new one falls due first).
        QCOMPARE(payments->currentValue(QStringLiteral("idPayGhest")), current);
        QCOMPARE(payments->currentRow(), 2);
        // The birthdays' tab, not on show, has not run its list yet: caption and rows agree.
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار تولد مشتریان : 1"));
        QCOMPARE(listOf(0)->rowCount(), 1);
        m->pgc_Main->setCurrentIndex(0);
        QTRY_COMPARE(listOf(0)->rowCount(), 2);
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار تولد مشتریان : 2"));
        // Shown again without a recount between, a tab does not run its list again.
        m->pgc_Main->setCurrentIndex(2);
        payments->grid()->moveToRow(0);
        m->pgc_Main->setCurrentIndex(0);
        m->pgc_Main->setCurrentIndex(2);
        QTest::qWait(20);
        QCOMPARE(payments->currentRow(), 0);
        // Closing one tab recounts; the one shown then follows.
        customer(QStringLiteral("Third"), QStringLiteral("1372/05/01"));
        QVERIFY(recounted([this] { m->closeTab(2); }));
        QCOMPARE(m->pgc_Main->currentIndex(), 1);
        m->pgc_Main->setCurrentIndex(0);
        QTRY_COMPARE(listOf(0)->rowCount(), 3);
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار تولد مشتریان : 3"));

        // The reminder settings move the birthdays' window: the open list keeps the window it was
        // built with, its rows and the caption that counted them, while the panel counts anew.
        Vars().win.DateBefor_Tavalod = QStringLiteral("1402/05/01");
        QVERIFY(recounted());
        QCOMPARE(m->reminderPanel(8)->caption().trimmed(), QStringLiteral("هشدار تولد مشتریان : 1"));
        QCOMPARE(m->pgc_Main->tabText(0), QStringLiteral("هشدار تولد مشتریان : 3"));
        QCOMPARE(listOf(0)->rowCount(), 3);
        QVERIFY(log.boxes.isEmpty());
    }

    // The clerk's row, column and order survive a recount, however far down the list the row lies
    // (the list reads on to it a short page at a time, the window answering between the pages):
    // the payables sorted by amount, the cheques paid by number, the cheques received by date
    // backwards. A cheque is found again by its identity. Each stands on its last row when a new
    // row that sorts first arrives.
    void tabsKeepTheirRowAndOrderThroughARecount_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<int>("clicks");
        QTest::addRow("payables by amount, descending") << "men_Alarm_Payments" << "pay_Ghest_Cost" << 2;
        QTest::addRow("cheques paid by number") << "men_Alarm_Check_Payments" << "No_Fish" << 1;
        QTest::addRow("cheques received by date, descending") << "men_Alarm_Check_Recieves" << "Receive_Date" << 2;
    }
    void tabsKeepTheirRowAndOrderThroughARecount()
    {
        QFETCH(QString, menu);
        QFETCH(QString, sortField);
        QFETCH(int, clicks);
        MessageLog log;
        const Office o = smallOffice();
        const Policy p = policy(o.fire, o.cust, o.vis, QStringLiteral("P2"), 0, false, QStringLiteral("1403/01/01"),
                                QStringLiteral("1402/02/11"));
        for (int i = 1; i <= 7; ++i) {
            const QString date = QStringLiteral("1402/05/%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            const int pay = instalment("pay", p.idRev, i, date, 1000 * i);
            const int rec = instalment("rec", p.idRev, i, date, 1000 * i);
            payment(pay, 1, date, 500, QStringLiteral("C%1").arg(i));
            receipt(rec, 1, date, 500, QStringLiteral("R%1").arg(i));
        }
        registerRemindersForms();
        QVERIFY(recounted());
        m->fire(menu);
        auto *list = m->pgc_Main->currentWidget()->findChild<ReminderListForm *>();
        QVERIFY(list);
        SqlListModel *model = list->model();
        model->setBatchSize(2); // so that the clerk's row lies pages down
        const int sortColumn = model->columnIndex(sortField);
        for (int c = 0; c < clicks; ++c)
            list->grid()->titleClicked(sortColumn);
        const Qt::SortOrder order = model->sortOrder();
        QCOMPARE(order, clicks == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
        while (model->canFetchMore())
            model->fetchMore();
        const int shownColumn = model->columnIndex(QStringLiteral("Bank_Name")) >= 0
                                    ? model->columnIndex(QStringLiteral("Bank_Name"))
                                    : model->columnIndex(QStringLiteral("InsNo"));
        list->grid()->setCurrentIndex(model->index(model->rowCount() - 1, shownColumn));
        const QVariantList key = list->currentKey();
        const int rows = model->rowCount();

        // A row that sorts first in each: a large payable, a cheque numbered before the others,
        // a cheque received on the window's last day.
        const int pay = instalment("pay", p.idRev, 8, QStringLiteral("1402/05/30"), 99000);
        const int rec = instalment("rec", p.idRev, 8, QStringLiteral("1402/05/30"), 99000);
        payment(pay, 1, QStringLiteral("1402/05/30"), 500, QStringLiteral("A0"));
        receipt(rec, 1, QStringLiteral("1402/05/30"), 500, QStringLiteral("A0"));
        QVERIFY(recounted());
        QTRY_VERIFY(!list->findingRow());
        QCOMPARE(model->rowCount(), rows + 1);
        QVERIFY(ReminderLists::sameRow(list->kind(), list->currentKey(), key));
        QCOMPARE(list->currentRow(), rows);
        QCOMPARE(list->grid()->currentIndex().column(), shownColumn);
        QCOMPARE(model->sortColumn(), sortColumn);
        QCOMPARE(model->sortOrder(), order);
        QCOMPARE(m->pgc_Main->tabText(m->pgc_Main->currentIndex()), dash()->state().menuCaption(list->kind()));
        QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(u'\n')));
    }

    // A list whose order no index gives is read again on a worker when its tab follows a recount:
    // meanwhile it shows the rows it had, then it comes back on the clerk's row with the rows its
    // caption counts. A second recount while the worker reads drops the first read: the list
    // runs once, with the newer rows.
    void aTabFollowsARecountThroughTheWorker()
    {
        MessageLog log;
        const Office o = smallOffice();
        const Policy p = policy(o.fire, o.cust, o.vis, QStringLiteral("P2"), 0, false, QStringLiteral("1403/01/01"),
                                QStringLiteral("1402/02/11"));
        for (int i = 1; i <= 5; ++i)
            instalment("pay", p.idRev, i, QStringLiteral("1402/05/%1").arg(i + 1, 2, 10, QLatin1Char('0')), 1000 * i);
        registerRemindersForms();
        QVERIFY(recounted());
        m->fire(QStringLiteral("men_Alarm_Payments"));
        auto *list = m->pgc_Main->currentWidget()->findChild<ReminderListForm *>();
        QVERIFY(list);
        SqlListModel *model = list->model();
        list->grid()->titleClicked(model->columnIndex(QStringLiteral("pay_Ghest_Cost"))); // an order no index gives
        QTRY_VERIFY(!model->sorting());
        const int rows = model->rowCount();
        list->grid()->moveToRow(rows - 1);
        const QVariantList key = list->currentKey();

        instalment("pay", p.idRev, 6, QStringLiteral("1402/05/20"), 10);
        QSignalSpy runs(model, &SqlListModel::refreshed);
        QVERIFY(list->followRecount());
        QVERIFY(model->refreshing());
        QCOMPARE(model->rowCount(), rows); // the old rows until the new ones are in
        QCOMPARE(list->currentKey(), key);
        // A newer recount while the worker reads, with a row more.
        instalment("pay", p.idRev, 7, QStringLiteral("1402/05/21"), 20);
        QVERIFY(list->followRecount());
        QTRY_VERIFY(!list->findingRow());
        QCOMPARE(runs.count(), 1);
        QCOMPARE(model->rowCount(), rows + 2);
        QCOMPARE(list->currentKey(), key);
        QCOMPARE(list->currentRow(), rows + 1);

        // Through the dashboard: the caption tells the rows of the list under it, and changes with
        // them, not while the worker still reads.
        const QString before = m->pgc_Main->tabText(m->pgc_Main->currentIndex());
        QStringList captionsAtRun;
        connect(model, &SqlListModel::refreshed, this,
                [&] { captionsAtRun << m->pgc_Main->tabText(m->pgc_Main->currentIndex()); });
        instalment("pay", p.idRev, 8, QStringLiteral("1402/05/22"), 30);
        QVERIFY(recounted());
        QTRY_COMPARE(model->rowCount(), rows + 3);
        QTRY_VERIFY(!list->findingRow());
        QCOMPARE(captionsAtRun, QStringList{before});
        QVERIFY(before != dash()->state().menuCaption(list->kind()));
        QCOMPARE(list->currentKey(), key);
        QCOMPARE(m->pgc_Main->tabText(m->pgc_Main->currentIndex()), dash()->state().menuCaption(list->kind()));
        QVERIFY(dash()->state().menuCaption(list->kind()).endsWith(QString::number(rows + 3)));

        // The tab closed while its worker reads: nothing is applied to the list that has gone.
        QVERIFY(list->followRecount());
        QVERIFY(model->refreshing());
        m->closeTab(m->pgc_Main->currentIndex());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(u'\n')));
    }

    // On a generated office, each count the window shows after its recount is the number of rows
    // of the list its panel opens (for the cheques: the instalments the listed cheques pay).
    void countsEqualTheLists()
    {
        MessageLog log;
        PlanOffice office;
        QString error;
        QVERIFY2(office.make(&error), qPrintable(error));
        m.reset();
        Db::closeAll();
        QVERIFY(office.openCopy(false));
        const auto days = SettingsStore::readReminderDays();
        QVERIFY(days.has_value());
        Vars().win = ComputeReminderWindows(*days, DateFromJalali(PlanOffice::today()));
        registerRemindersForms();
        m = std::make_unique<Tfrm_main>();
        m->LoadDashboardSettings();
        m->show();
        QVERIFY(recounted());
        int shown = 0;
        for (ReminderKind k : AllReminderKinds) {
            const std::optional<int> n = dash()->state().count(k);
            QVERIFY(n.has_value());
            if (*n == 0)
                continue;
            ++shown;
            m->fire(QString::fromLatin1(ReminderDashboard::info(k).panelName));
            auto *list = m->pgc_Main->currentWidget()->findChild<ReminderListForm *>();
            QVERIFY(list);
            if (k != ReminderKind::Renewals) // captioned with its window
                QCOMPARE(m->pgc_Main->tabText(m->pgc_Main->currentIndex()), dash()->state().menuCaption(k));
            if (k == ReminderKind::ChequePayments || k == ReminderKind::ChequeReceives) {
                const ReminderList &l = list->reminderList();
                const QString from = l.select.mid(l.select.indexOf(QStringLiteral(" FROM ")));
                QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*)") + from + l.filter.whereClause(), l.filter.values)
                             .value()
                             .toInt(),
                         *n);
            } else {
                QTRY_VERIFY(list->model()->knownRows() >= 0);
                QCOMPARE(list->model()->knownRows(), qint64(*n));
            }
        }
        QVERIFY2(shown >= 4, qPrintable(QString::number(shown)));
        QVERIFY2(log.boxes.isEmpty(), qPrintable(log.texts().join(u'\n')));
    }

    void failingCountShowsItsError()
    {
        MessageLog log;
        bool waitBoxShown = true;
        log.onBox = [&waitBoxShown](const Msg::Record &) {
            waitBoxShown = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<Tfrm_Process *>(w) && w->isVisible())
                    waitBoxShown = true;
        };
        smallOffice();
        QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Receives")));
        QVERIFY(recounted());
        QCOMPARE(log.boxes.size(), 1);
        QCOMPARE(log.boxes.first().icon, QMessageBox::Critical);
        QVERIFY(log.boxes.first().text.contains(QStringLiteral("هشدار چکهای دریافتی")));
        QVERIFY(!waitBoxShown); // released before the message
        // The other counts still ran.
        QVERIFY(m->reminderPanel(1)->isVisible());
        QVERIFY(m->reminderPanel(8)->isVisible());
    }

    void switchesRedrawTheirChart()
    {
        MessageLog log;
        smallOffice();
        QVERIFY(recounted());
        QWidget *goal = m->findChild<QWidget *>(QStringLiteral("pnl_Goal_Bazar"));
        QAction *men = m->findChild<QAction *>(QStringLiteral("men_Goal_Bazar"));
        QVERIFY(goal->isVisible());
        men->trigger();
        QVERIFY(!goal->isVisible());
        QCOMPARE(scalar(QStringLiteral("SELECT sh_Draw_Goal_Bazar FROM tbl_Setting")).value().toInt(), 0);
        customer(QStringLiteral("No policy"));
        men->trigger();
        QVERIFY(goal->isVisible());
        QChartView *pie = dash()->charts()->chartView(DashboardChart::GoalMarket);
        QCOMPARE(pie->chart()->series().size(), 1);
        QVERIFY(log.boxes.isEmpty());
    }

    void versionCheckEndsWithTheWindow()
    {
        MessageLog log;
        FakeHttpServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text("21.05", 200, 700));
        InstallationSettings s;
        s.updateServerUrl = server.baseUrl();
        QVERIFY(s.save());

        // Left to finish, the check announces the new version.
        m->firstShow();
        QTRY_VERIFY_WITH_TIMEOUT(m->lbl_kr_Update->isVisible(), 5000);
        QCOMPARE(m->lbl_appNewVersion->text(), QStringLiteral("21.05"));
        QCOMPARE(scalar(QStringLiteral("SELECT version FROM tbl_Version")).value().toDouble(), 21.05);

        // Closed while the server is still answering: nothing is announced or stored.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Version SET version = 20.98")));
        server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text("22.5", 200, 700));
        m = std::make_unique<Tfrm_main>();
        m->show();
        m->firstShow();
        QTRY_COMPARE(server.requestCount(QStringLiteral("/LatestVersion/LatestVersion.txt")), 2);
        m->close();
        // The server's answer is due by the time a witness sent now is answered.
        QVERIFY(server.witness(700));
        QVERIFY(!m->lbl_kr_Update->isVisibleTo(m.get()));
        QCOMPARE(scalar(QStringLiteral("SELECT version FROM tbl_Version")).value().toDouble(), 20.98);
    }
};

QTEST_MAIN(TstDashboard)
#include "tst_dashboard.moc"
