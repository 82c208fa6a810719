// The reminder lists worked as the office works them, by their widgets' names: each list opens on
// the window it was created with and keeps it; the row actions hand over the row and do nothing,
// or say so, on an empty list; the cheque lists clear a cheque in both tables or not at all, sort
// by a title click and close their clearing panel before themselves; a list's print is read back
// from its PDF and its export from the sheet.
#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/percentlistmodel.h"
#include "finance/forms/chequewidgets.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "officerows.h"
#include "pdftext.h"
#include "platform/output/excelreader.h"
#include "finance/financetexts.h"
#include "platform/forms/datagrid.h"
#include "platform/platformtexts.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policyformtexts.h"
#include "reminders/forms/remindersforms.h"
#include "reminders/forms/tfrm_alarm_check.h"
#include "reminders/forms/tfrm_alarm_payments.h"
#include "reminders/forms/tfrm_alarm_repeat.h"
#include "reminders/forms/tfrm_alarm_tavalod.h"
#include "reminders/remindertexts.h"
#include "standin.h"
#include "testdb.h"
#include "ui/datebox.h"
#include "ui/reportheader.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace OfficeRows;

namespace {

// The sample windows with a birthday window inside one year.
ReminderWindows windowsA()
{
    ReminderWindows w = sampleWindows();
    w.DateAfter_Tavalod = QStringLiteral("1402/05/10");
    w.DateBefor_Tavalod = QStringLiteral("1402/05/20");
    return w;
}

struct Office
{
    int cust = 0, vis = 0, fire = 0, motor = 0, life = 0;
    Policy r2, r3, l1;
};

Office buildOffice()
{
    Office o;
    o.cust = customer(QStringLiteral("مشتری"), QStringLiteral("1365/05/12"));
    o.vis = visitor(1, QStringLiteral("بازاریاب"));
    const int com = company(QStringLiteral("بیمه"));
    o.fire = line(com, 3, QStringLiteral("آتش"));
    o.motor = line(com, 1, QStringLiteral("ثالث"));
    o.life = line(com, 5, QStringLiteral("عمر"));
    o.r2 = policy(o.fire, o.cust, o.vis, QStringLiteral("R2"), 0, false, QStringLiteral("1402/05/10"));
    o.r3 = policy(o.motor, o.cust, o.vis, QStringLiteral("R3"), 0, true, QStringLiteral("1402/06/09"));
    o.l1 = policy(o.life, o.cust, o.vis, QStringLiteral("L1"), 0, false, QStringLiteral("1402/05/20"));
    policy(o.fire, o.cust, o.vis, QStringLiteral("R9"), 0, false, QStringLiteral("1402/06/10")); // out
    return o;
}

// A bank as the release before this one stored it: Arabic kaf and yeh.
const QString OlderBank = QStringLiteral(u"\u0628\u0627\u0646\u0643 '\u0645\u0644\u064A'");

// A cheque paid with `no` on `date` against a new instalment of the policy.
int chequePaid(int idRev, int ghestNo, const QString &no, const QString &bank, const QString &date, qint64 amount)
{
    const int g = instalment("pay", idRev, ghestNo, QStringLiteral("1401/01/01"), amount, true);
    return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish,"
                                 " Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, ?, ?, 'مرکزی')"),
                  {g, date, amount, no, bank});
}

int chequeReceived(int idRev, int ghestNo, const QString &no, const QString &bank, const QString &date, qint64 amount)
{
    const int g = instalment("rec", idRev, ghestNo, QStringLiteral("1401/01/01"), amount, true);
    return insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, No_Fish,"
                                 " Bank_Name, Shobe_Name) VALUES (?, 1, ?, ?, ?, ?, 'مرکزی')"),
                  {g, date, amount, no, bank});
}

QVariant valueOf(const QString &sql)
{
    SqlQuery q(sql);
    if (!q.exec() || !q.next())
        return QStringLiteral("<error>");
    return q.value(0);
}

QStringList column(SqlListModel *m, const QString &field)
{
    QStringList out;
    m->forEachRow([&](const QVariantList &row) {
        out << row.value(m->columnIndex(field)).toString();
        return true;
    });
    return out;
}

} // namespace

class TstReminderForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        startFormTests();
        registerRemindersForms();
    }

    void init()
    {
        ResetVars();
        InitGlobals();
        Vars().win = windowsA();
        Vars().TodayJalali = QStringLiteral("1402/05/15");
        Vars().OfficeTitle = QStringLiteral("Office 7");
        m_db = std::make_unique<TestDb>();
        QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    }

    void cleanup()
    {
        m_db.reset();
        registerRemindersForms();
    }

    // Every list opens under the name its dashboard command uses, runs at once, and shows what
    // the dashboard counts (one row per cheque, per revision of a flagged policy).
    void opensByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rows");
        QTest::newRow("payables") << QStringLiteral("Tfrm_Alarm_Payments") << 1;
        QTest::newRow("receivables") << QStringLiteral("Tfrm_Alarm_Receives") << 1;
        QTest::newRow("renewals") << QStringLiteral("Tfrm_Alarm_Repeat") << 3;
        QTest::newRow("coupons") << QStringLiteral("Tfrm_Alarm_Copon_Lack") << 2;
        QTest::newRow("birthdays") << QStringLiteral("Tfrm_Alarm_Tavalod") << 1;
        QTest::newRow("cheques paid") << QStringLiteral("Tfrm_Alarm_Check_Payments") << 2;
        QTest::newRow("cheques received") << QStringLiteral("Tfrm_Alarm_Check_Receives") << 1;
    }

    void opensByName()
    {
        QFETCH(QString, name);
        QFETCH(int, rows);
        const Office o = buildOffice();
        endorsement(o.r3.idIns, QStringLiteral("1"));
        chequePaid(o.r2.idRev, 1, QStringLiteral("c1"), QStringLiteral("ملت"), QStringLiteral("1402/05/05"), 10);
        chequePaid(o.r2.idRev, 2, QStringLiteral("c1"), QStringLiteral("ملت"), QStringLiteral("1402/05/05"), 20);
        chequePaid(o.r2.idRev, 3, QStringLiteral("c2"), QStringLiteral("ملت"), QStringLiteral("1402/05/25"), 5);
        chequeReceived(o.r2.idRev, 1, QStringLiteral("r1"), QStringLiteral("ملت"), QStringLiteral("1402/05/25"), 5);
        const int due = instalment("pay", o.r3.idRev, 1, QStringLiteral("1402/05/20"), 1000000);
        instalment("rec", o.r3.idRev, 1, QStringLiteral("1402/05/20"), 1000000);
        payment(due, 2, QStringLiteral("1402/05/01"), 250000, QString());
        std::unique_ptr<QWidget> w(FormRegistry::create(name));
        auto *f = qobject_cast<ReminderListForm *>(w.get());
        QVERIFY(f);
        QCOMPARE(f->objectName(), name);
        QVERIFY(f->hasRun());
        QCOMPARE(f->model()->totalRows(), qint64(rows));
        f->resize(1366, 620);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        snapshot(f, name);
    }

    // The instalment lists choose their variant from LifeInsOnly when created and keep it and its
    // window: life rows in the life window without the subject columns, non-life rows in theirs.
    void instalmentVariants()
    {
        const Office o = buildOffice();
        instalment("pay", o.r2.idRev, 1, QStringLiteral("1402/05/01"), 100);  // non-life window
        instalment("pay", o.l1.idRev, 1, QStringLiteral("1402/04/10"), 100);  // life window only
        instalment("pay", o.l1.idRev, 2, QStringLiteral("1402/05/02"), 100);  // both windows
        Vars().LifeInsOnly = true;
        Tfrm_Alarm_Payments life;
        Vars().LifeInsOnly = false;
        Tfrm_Alarm_Payments nonLife;
        // Settings changed afterwards change neither.
        Vars().win.DateAfter_Life = Vars().win.DateAfter_Ghest = QStringLiteral("1390/01/01");
        QVERIFY(life.reload());
        QVERIFY(nonLife.reload());
        QCOMPARE(life.model()->totalRows(), qint64(2));
        QCOMPARE(nonLife.model()->totalRows(), qint64(1));
        QVERIFY(life.isLife());
        QVERIFY(!nonLife.isLife());
        const int subject = life.model()->columnIndex(QStringLiteral("Subject_Name"));
        QVERIFY(life.grid()->isColumnHidden(subject));
        QVERIFY(!nonLife.grid()->isColumnHidden(subject));
        QCOMPARE(life.printDocument().field(ReportDocument::DateWindow),
                 ReportWindowText(QStringLiteral("1402/04/10"), QStringLiteral("1402/06/10")));
        QCOMPARE(nonLife.printDocument().field(ReportDocument::DateWindow),
                 ReportWindowText(QStringLiteral("1402/05/01"), QStringLiteral("1402/05/31")));
        QCOMPARE(life.smsRequest().fromDate, QStringLiteral("1402/04/10"));
        QVERIFY(life.smsRequest().life);
        QCOMPARE(nonLife.smsRequest().source, SmsListSource::PayableReminders);
        QVERIFY(!nonLife.smsRequest().life);
    }

    // The settlement call: the entry opens on the row's instalment; afterwards the list runs again
    // and finds the instalment by its key, or shows its first row when it was settled in full.
    void settlementCall()
    {
        const Office o = buildOffice();
        const int first = instalment("rec", o.r2.idRev, 1, QStringLiteral("1402/05/01"), 1000);
        const int second = instalment("rec", o.r2.idRev, 2, QStringLiteral("1402/05/02"), 1000);
        instalment("rec", o.r2.idRev, 3, QStringLiteral("1402/05/03"), 1000);
        qint64 pay = 0;
        int handed = 0;
        bool preselected = false;
        registerStandIn(QStringLiteral("Tfrm_Receives"), [&] {
            handed = Vars().RecGhestId;
            preselected = Vars().InstalmentPreselected;
            insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount)"
                                  " VALUES (?, 2, '1402/05/01', ?, 0)"),
                   {handed, pay});
            if (pay >= 1000)
                execSql(QStringLiteral("UPDATE tbl_rec_Aghsat SET rec_Condition = 1 WHERE idRecGhest = ?"), {handed});
        });
        Tfrm_Alarm_Receives f;
        f.show();
        // A partial receipt: the same instalment stays current with its new sums.
        f.grid()->moveToRow(f.model()->rowOf(QStringLiteral("idRecGhest"), second));
        pay = 250;
        f.cmd_Settle->click();
        QCOMPARE(handed, second);
        QVERIFY(preselected);
        QVERIFY(!Vars().InstalmentPreselected);
        QCOMPARE(f.currentValue(QStringLiteral("idRecGhest")).toInt(), second);
        QCOMPARE(f.currentValue(QStringLiteral("SumOfReceive")).toLongLong(), 250);
        const int percent = f.model()->columnIndex(QStringLiteral("PercentOfReceive"));
        QCOMPARE(f.model()->data(f.model()->index(f.grid()->currentRow(), percent)).toString(), PercentListModel::leftToRight(QStringLiteral(" 25%")));
        QCOMPARE(f.txt_Ghest_Cost->text(), QStringLiteral("1,000"));
        // In full: it leaves the list and the first row becomes current.
        pay = 1000;
        f.cmd_Settle->click();
        QCOMPARE(f.model()->totalRows(), qint64(2));
        QCOMPARE(f.grid()->currentRow(), 0);
        QCOMPARE(f.currentValue(QStringLiteral("idRecGhest")).toInt(), first);
        QCOMPARE(f.txt_GhestNo->text(), QStringLiteral("1"));
    }

    // A list keeps the window it was created with: a later change of the settings, or another
    // list opened on other windows, changes neither its rows nor its printed window.
    void keepsItsWindow()
    {
        buildOffice();
        Tfrm_Alarm_Repeat first;
        QCOMPARE(first.model()->totalRows(), qint64(3));
        Vars().win.DateAfter_Repeat = QStringLiteral("1402/06/01");
        Vars().win.DateBefor_Repeat = QStringLiteral("1402/06/30");
        Tfrm_Alarm_Repeat second;
        QCOMPARE(second.model()->totalRows(), qint64(2));
        QVERIFY(first.reload());
        QCOMPARE(first.model()->totalRows(), qint64(3));
        QCOMPARE(first.printDocument().field(ReportDocument::DateWindow),
                 ReportWindowText(QStringLiteral("1402/05/10"), QStringLiteral("1402/06/09")));
        QCOMPARE(second.printDocument().field(ReportDocument::DateWindow),
                 ReportWindowText(QStringLiteral("1402/06/01"), QStringLiteral("1402/06/30")));
        // The SMS hand-over names the list's own window too.
        QCOMPARE(first.smsRequest().fromDate, QStringLiteral("1402/05/10"));
        QCOMPARE(second.smsRequest().toDate, QStringLiteral("1402/06/30"));
    }

    // On an empty list the customer's policies and the quick view say which operation found no
    // policy; renewal and coupon do nothing at all.
    void emptyListActions()
    {
        int opened = 0;
        for (const char *form : {"Tfrm_Ins", "Tfrm_Aghsat_Condition", "Tfrm_Customers_Statistics"})
            registerStandIn(QString::fromLatin1(form), [&opened] { ++opened; });
        MsgAnswers answers;
        Tfrm_Alarm_Repeat repeat;
        Tfrm_Alarm_Copon_Lack coupon;
        QCOMPARE(repeat.model()->rowCount(), 0);
        repeat.cmd_Repeat->click();
        coupon.cmd_Repeat->click();
        QVERIFY(answers.shown.isEmpty());
        repeat.cmd_Quick_View->click();
        coupon.cmd_CustList_Form->click();
        QCOMPARE(answers.shown.size(), 2);
        QCOMPARE(answers.shown.at(0).text, NoPolicyForMessage(ReminderTexts::HintQuickView));
        QCOMPARE(answers.shown.at(1).text, NoPolicyForMessage(ReminderTexts::HintCustList));
        QCOMPARE(opened, 0);
    }

    // Renewing hands over the row's policy and the end date the panel shows as the new start; a
    // life policy opens nothing. The coupon opens the policy form in its coupon mode.
    void renewAndCoupon()
    {
        const Office o = buildOffice();
        QString start;
        int opened = 0, idIns = 0;
        bool coupon = false;
        registerStandIn(QStringLiteral("Tfrm_Ins"), [&] {
            ++opened;
            start = Vars().RenewalStartDate;
            idIns = Vars().PolicyIdIns;
            coupon = Vars().CouponLackMode;
        });
        Tfrm_Alarm_Repeat f;
        const int r2 = f.model()->rowOf(QStringLiteral("idRev"), o.r2.idRev);
        f.grid()->moveToRow(r2);
        QCOMPARE(f.txt_InsNo->text(), QStringLiteral("R2"));
        QCOMPARE(f.txt_Rev->text(), QString());
        QCOMPARE(f.txt_End_Date->text(), QStringLiteral("1402/05/10"));
        f.cmd_Repeat->click();
        QCOMPARE(opened, 1);
        QCOMPARE(start, QStringLiteral("1402/05/10"));
        QCOMPARE(idIns, o.r2.idIns);
        QVERIFY(!Vars().RenewalMode);
        f.grid()->moveToRow(f.model()->rowOf(QStringLiteral("idRev"), o.l1.idRev));
        f.cmd_Repeat->click();
        QCOMPARE(opened, 1);

        Tfrm_Alarm_Copon_Lack c;
        QCOMPARE(c.txt_InsNo->text(), QStringLiteral("R3"));
        c.cmd_Repeat->click();
        QCOMPARE(opened, 2);
        QVERIFY(coupon);
        QCOMPARE(idIns, o.r3.idIns);
        QVERIFY(!Vars().CouponLackMode);
    }

    // The cheque paid with two payments is one cheque with their sum; its payments tab lists both;
    // a customer's cheque passed on shows in both tabs, though it was received in the spelling an
    // older release stored (Arabic kaf and yeh) and paid on as typed now (keheh, Persian yeh).
    void chequeDocuments()
    {
        const Office o = buildOffice();
        const QString bank = QStringLiteral("بانک 'ملی'");
        chequePaid(o.r2.idRev, 1, QStringLiteral("c1"), bank, QStringLiteral("1402/05/06"), 10);
        chequePaid(o.r2.idRev, 2, QStringLiteral("c1"), bank, QStringLiteral("1402/05/06"), 20);
        chequeReceived(o.r2.idRev, 1, QStringLiteral("c1"), OlderBank, QStringLiteral("1402/05/06"), 30);
        Tfrm_Alarm_Check_Payments f;
        QCOMPARE(f.model()->totalRows(), qint64(1));
        QCOMPARE(f.model()->value(0, QStringLiteral("Payment_Sum")).toLongLong(), 30);
        QCOMPARE(f.pgc_Pay_Rec->payments()->rowCount(), 2);
        QCOMPARE(f.pgc_Pay_Rec->receives()->rowCount(), 1);
        QVERIFY(f.pgc_Pay_Rec->tabText(0).endsWith(QStringLiteral(" : ( 2 )")));
        QVERIFY(f.pgc_Pay_Rec->tabText(1).endsWith(QStringLiteral(" : ( 1 )")));
        QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("1"));
        // The received list has no SMS button: it has no sending form.
        Tfrm_Alarm_Check_Receives r;
        QVERIFY(!r.findChild<QPushButton *>(QStringLiteral("cmd_Send_SMS_To_All")));
        QVERIFY(f.findChild<QPushButton *>(QStringLiteral("cmd_Send_SMS_To_All")));
        QCOMPARE(r.model()->totalRows(), qint64(1));
        // Docked beside the main window's side panel at 1366 wide, the documents' tabs show both
        // titles whole, the receipts' tab current.
        r.resize(1366 - 300, 460);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QTabBar *bar = r.pgc_Pay_Rec->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(bar->tabText(i)));
    }

    // The document tabs of the cheque reminders show their own columns in their own order: the
    // insurer first, the customer before the policy (the received cheques give the first name
    // after the subject's number), no document kind; the endorsement titled in full on the
    // payments tab and short on the receipts tab. Each tab sorts by its instalment amount.
    void chequeDocumentColumns_data()
    {
        QTest::addColumn<bool>("paidList");
        QTest::addColumn<bool>("paymentsTab");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("revTitle");
        const auto order = [](const char *side, bool nameAfterSubject) {
            QStringList f{"Company_Name", "Cust_Family", "Cust_Name", "InsName", "InsNo", "Rev", "GhestNo",
                          QLatin1String(side) + QStringLiteral("_Ghest_Date"),
                          QLatin1String(side) + QStringLiteral("_Ghest_Cost"), "Subject_Name", "Subject_No",
                          "Cust_Mobile_1", "Cust_Mobile_2", "Cust_Work_Tel", "Cust_Home_Tel", "Visitor_Family",
                          "Visitor_Name", "Visitor_Mobile_1", "Visitor_Mobile_2"};
            if (nameAfterSubject)
                f.move(2, f.indexOf(QStringLiteral("Subject_No")));
            return f;
        };
        using namespace FinanceTexts;
        QTest::newRow("paid cheques, payments") << true << true << order("pay", false) << DocRevLong;
        QTest::newRow("paid cheques, receipts") << true << false << order("rec", false) << DocRevShort;
        QTest::newRow("received cheques, payments") << false << true << order("pay", true) << DocRevLong;
        QTest::newRow("received cheques, receipts") << false << false << order("rec", true) << DocRevShort;
    }

    void chequeDocumentColumns()
    {
        QFETCH(bool, paidList);
        QFETCH(bool, paymentsTab);
        QFETCH(QStringList, fields);
        QFETCH(QString, revTitle);
        const Office o = buildOffice();
        chequePaid(o.r2.idRev, 1, QStringLiteral("c1"), QStringLiteral("ملی"), QStringLiteral("1402/05/06"), 10);
        chequePaid(o.r2.idRev, 2, QStringLiteral("c1"), QStringLiteral("ملی"), QStringLiteral("1402/05/06"), 20);
        chequeReceived(o.r2.idRev, 1, QStringLiteral("c1"), QStringLiteral("ملی"), QStringLiteral("1402/05/06"), 30);
        chequeReceived(o.r2.idRev, 2, QStringLiteral("c1"), QStringLiteral("ملی"), QStringLiteral("1402/05/06"), 40);
        std::unique_ptr<ChequeReminderForm> f;
        if (paidList)
            f = std::make_unique<Tfrm_Alarm_Check_Payments>();
        else
            f = std::make_unique<Tfrm_Alarm_Check_Receives>();
        f->show();
        DataGrid *grid = paymentsTab ? f->pgc_Pay_Rec->grd_Payments : f->pgc_Pay_Rec->grd_Receives;
        SqlListModel *m = paymentsTab ? f->pgc_Pay_Rec->payments() : f->pgc_Pay_Rec->receives();
        QStringList shown;
        for (int v = 0; v < grid->horizontalHeader()->count(); ++v) {
            const int c = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(c))
                shown << m->columns().at(c).field;
        }
        QCOMPARE(shown, fields);
        QCOMPARE(m->caption(m->columnIndex(QStringLiteral("Rev"))), revTitle);
        QCOMPARE(m->caption(m->columnIndex(QStringLiteral("Company_Name"))), FinanceTexts::InsurerLabel);
        QCOMPARE(m->rowCount(), 2);
        // The amount's title sorts both ways and the tab keeps its two documents.
        const int cost = m->columnIndex(QLatin1String(paymentsTab ? "pay" : "rec") + QStringLiteral("_Ghest_Cost"));
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            grid->titleClicked(cost);
            QVERIFY(!m->sortError().isValid());
            QCOMPARE(m->sortOrder(), order);
            QCOMPARE(m->rowCount(), 2);
        }
        QCOMPARE(m->value(0, cost).toLongLong(), paymentsTab ? 20 : 40);
    }

    // Clearing from either list dates the payment and the receipt made with the cheque; clearing
    // it back writes NULL to both; a wrong date writes nothing and keeps the panel open; a refusal
    // of the second table leaves both as they were. The list keeps the cheque until refreshed.
    void clearing()
    {
        const Office o = buildOffice();
        const QString bank = QStringLiteral("بانک 'ملی'");
        chequePaid(o.r2.idRev, 1, QStringLiteral("c1"), bank, QStringLiteral("1402/05/06"), 10);
        chequeReceived(o.r2.idRev, 1, QStringLiteral("c1"), OlderBank, QStringLiteral("1402/05/06"), 10);
        const QString paid = QStringLiteral("SELECT CheckPass_Date FROM tbl_Payments");
        const QString received = QStringLiteral("SELECT CheckPass_Date FROM tbl_Receives");
        MsgAnswers answers;
        Tfrm_Alarm_Check_Receives f;
        f.show();
        ChequeClearingPanel *p = f.pnl_Check_Pass;

        // A month of 13: nothing written, the panel stays.
        f.cmd_Accept_Check->click();
        QVERIFY(f.isRegistering());
        QVERIFY(!f.pnl_Button->isVisible());
        p->chk_Passed->setChecked(true);
        p->txt_CheckPass_Date->setText(QStringLiteral("1402/13/01"));
        p->CMD_Accept->click();
        QCOMPARE(answers.shown.size(), 1);
        QVERIFY(f.isRegistering());
        QVERIFY(valueOf(paid).isNull());

        // A refusal of the receipts' update rolls the payments' back too.
        QVERIFY(testTrigger(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_Receives "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        p->txt_CheckPass_Date->setText(QStringLiteral("1402/5/20"));
        p->CMD_Accept->click();
        QCOMPARE(answers.shown.size(), 2);
        QVERIFY(f.isRegistering());
        QVERIFY(valueOf(paid).isNull());
        QVERIFY(valueOf(received).isNull());
        QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER refuse")));

        // Cleared on a date typed without its zeros: both tables, and the panel closes.
        p->CMD_Accept->click();
        QCOMPARE(answers.shown.size(), 2);
        QVERIFY(!f.isRegistering());
        QCOMPARE(valueOf(paid).toString(), QStringLiteral("1402/05/20"));
        QCOMPARE(valueOf(received).toString(), QStringLiteral("1402/05/20"));
        QCOMPARE(f.model()->rowCount(), 1); // kept until refreshed

        // Reopened: it shows the date; "not cleared" writes NULL to both.
        f.cmd_Accept_Check->click();
        QVERIFY(p->chk_Passed->isChecked());
        QCOMPARE(p->txt_CheckPass_Date->text(), QStringLiteral("1402/05/20"));
        p->chk_Not_Passed->setChecked(true);
        p->CMD_Accept->click();
        QVERIFY(valueOf(paid).isNull());
        QVERIFY(valueOf(received).isNull());

        // Cleared again, then refreshed: gone.
        f.cmd_Accept_Check->click();
        p->chk_Passed->setChecked(true);
        p->txt_CheckPass_Date->setText(QStringLiteral("1402/05/21"));
        p->CMD_Accept->click();
        f.cmd_Delete->click();
        QCOMPARE(f.model()->rowCount(), 0);
        QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("0"));
        // Nothing to register now.
        f.cmd_Accept_Check->click();
        QCOMPARE(answers.last(), ReminderTexts::NothingToRegister);
        QVERIFY(!f.isRegistering());
    }

    // Esc closes the clearing panel first, and only then the list.
    void escapeClosesThePanelFirst()
    {
        const Office o = buildOffice();
        chequePaid(o.r2.idRev, 1, QStringLiteral("c1"), QStringLiteral("ملت"), QStringLiteral("1402/05/06"), 10);
        auto *f = new Tfrm_Alarm_Check_Payments;
        f->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> alive(f);
        f->show();
        f->cmd_Accept_Check->click();
        QVERIFY(f->isRegistering());
        FormBehaviour::of(f)->escape();
        QVERIFY(!f->isRegistering());
        QVERIFY(f->isVisible());
        FormBehaviour::of(f)->escape();
        QTRY_VERIFY(!alive);
    }

    // Three clicks on the amount's title: ascending, descending, ascending, by the cheque's sum.
    void sortByAmount()
    {
        const Office o = buildOffice();
        chequePaid(o.r2.idRev, 1, QStringLiteral("a"), QStringLiteral("ملت"), QStringLiteral("1402/05/06"), 50);
        chequePaid(o.r2.idRev, 2, QStringLiteral("b"), QStringLiteral("ملت"), QStringLiteral("1402/05/07"), 30);
        chequePaid(o.r2.idRev, 3, QStringLiteral("b"), QStringLiteral("ملت"), QStringLiteral("1402/05/07"), 40);
        chequePaid(o.r2.idRev, 4, QStringLiteral("c"), QStringLiteral("ملت"), QStringLiteral("1402/05/08"), 60);
        Tfrm_Alarm_Check_Payments f;
        QCOMPARE(column(f.model(), QStringLiteral("No_Fish")), (QStringList{"a", "b", "c"}));
        const int amount = f.model()->columnIndex(QStringLiteral("Payment_Sum"));
        f.grd_Detail->titleClicked(amount);
        QCOMPARE(column(f.model(), QStringLiteral("Payment_Sum")), (QStringList{"50", "60", "70"}));
        f.grd_Detail->titleClicked(amount);
        QCOMPARE(column(f.model(), QStringLiteral("Payment_Sum")), (QStringList{"70", "60", "50"}));
        f.grd_Detail->titleClicked(amount);
        QCOMPARE(column(f.model(), QStringLiteral("Payment_Sum")), (QStringList{"50", "60", "70"}));
    }

    // The renewal list's print read back: title, window, office, rows, count and page footer.
    void printReadBack()
    {
        buildOffice();
        Tfrm_Alarm_Repeat f;
        const ReportDocument doc = f.printDocument();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("repeat.pdf"));
        ReportRenderer renderer(doc);
        QVERIFY(renderer.writePdf(pdf));
        if (qEnvironmentVariableIsSet("AGENCY_SHOT_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("AGENCY_SHOT_DIR") + QStringLiteral("/alarm_repeat.pdf"));
        const QString text = PdfFlatText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        for (const QString &expected :
             {ReminderTexts::TitleRepeat, QStringLiteral("1402/05/10"), QStringLiteral("1402/06/09"),
              QStringLiteral("Office 7"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("L1"),
              QStringLiteral("مشتری , نام"), PlatformTexts::TotalCountPrefix + QStringLiteral("3"), QStringLiteral("1 / 1")})
            QVERIFY2(text.contains(FlatText(expected)), qPrintable(expected));
        QVERIFY(!text.contains(QStringLiteral("R9")));
    }

    // The coupon list's export read back: its title row and one line per revision.
    void exportReadBack()
    {
        const Office o = buildOffice();
        endorsement(o.r3.idIns, QStringLiteral("1"));
        Tfrm_Alarm_Copon_Lack f;
        f.show();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("coupons.xlsx"));
        ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(file),
                        ModalAnswers::button(QMessageBox::Ok)});
        f.cmd_Export->click();
        QTRY_VERIFY(a.done());
        ExcelReader reader;
        QVERIFY(reader.open(file));
        QList<QVariantList> rows;
        QVERIFY(reader.forEachRow(reader.sheetNames().value(0), [&](int, const QVariantList &cells) {
            rows << cells;
            return true;
        }));
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.at(0).contains(ReminderTexts::ColInsNo));
        const int insNo = int(rows.at(0).indexOf(ReminderTexts::ColInsNo));
        QCOMPARE(rows.at(1).value(insNo).toString(), QStringLiteral("R3"));
        QCOMPARE(rows.at(2).value(insNo).toString(), QStringLiteral("R3"));
    }
};

QTEST_MAIN(TstReminderForms)
#include "tst_reminderforms.moc"
