// The cash balances and statements on one small office of four boxes: box A with deposits and a
// withdrawal in 1403, box B with a withdrawal only, box C with a document of 1404 only and box D
// with a document dated after today. The rows and the six totals with their colours for a window
// that includes and one that excludes documents, the up-to-now mode and its printed window, the
// order by the balance column, each direction filter of the statement with the totals of both
// directions, the reset to "0" of an empty window, the order by the direction column, the account
// statement's missing account and its hidden columns, a box statement with no box at all, and the
// plan of the account balances over many accounts.
#include "cashfixture.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "finance/cashreports.h"
#include "finance/cashtexts.h"
#include "finance/forms/accountchooser.h"
#include "finance/forms/cashtotalspanel.h"
#include "finance/forms/tfrm_rp_cash_detail.h"
#include "finance/forms/tfrm_rp_cash_total.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "standin.h"
#include "testdb.h"
#include "ui/lookupcombo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QtTest>

using namespace CashFixture;
using namespace CashTexts;

// Fills a fresh test database with a few cash documents, runs the cash report forms over date
// windows and compares what the list and the totals panel show with figures worked out by hand.
// Most tests follow one path: build the data, set the window, call runReport, wait for totalsDone,
// then read the rows and totals. The forms take their title, mode and chosen party from the global
// Vars(), so these must be set before the step that reads them, and init resets them before each
// test.
class TstCashReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFormTests(9); }
    void init()
    {
        // Runs before every test and every data row. Without the reset, a BalanceUpToNow or
        // FormTitle set by one row would still be there for the next.
        ResetVars();
        InitGlobals();
        Vars().CurrentUserName = QStringLiteral("master");
    }
    void cleanup()
    {
        FormRegistry::clear();
        Db::closeAll();
    }
    void balances_data();
    void balances();
    void balanceOrder();
    void statementDirections_data();
    void statementDirections();
    void statementEmptyWindowAndOrder();
    void accountStatement();
    void noCashBox();
    void accountBalancePlan();
};

namespace {

struct Boxes
{
    int a = -1, b = -1, c = -1, d = -1;
    int account = -1;
};

int box(const QString &name)
{
    // The id starts at -1 and is read back from the same struct after the insert. A failure ends
    // the run with qFatal, since QVERIFY returns without a value and can't be used in a function
    // that returns one.
    CashBox b{-1, name, QString()};
    if (!CashBoxes::insert(b).ok())
        qFatal("box not written");
    return b.idCash;
}

Boxes makeBoxes()
{
    Boxes x;
    OtherAccount acc{-1, QStringLiteral("1"), QStringLiteral("حساب"), QString()};
    if (!Accounts::insert(acc).ok())
        qFatal("account not written");
    x.account = acc.idAcc;
    x.a = box(QStringLiteral("الف"));
    x.b = box(QStringLiteral("ب"));
    x.c = box(QStringLiteral("ج"));
    x.d = box(QStringLiteral("د"));
    // Balances to expect over 1403: box A 1,000,000 + 500,000 - 300,000 = 1,200,000, box B
    // -1,500,000. The document numbers differ across all the boxes, so a statement test can tell
    // from the number alone which documents are listed.
    addDoc(x.a, acc.idAcc, QStringLiteral("1"), CashDirection::Deposit, 1000000, QStringLiteral("1403/01/10"));
    addDoc(x.a, acc.idAcc, QStringLiteral("2"), CashDirection::Deposit, 500000, QStringLiteral("1403/02/10"));
    addDoc(x.a, acc.idAcc, QStringLiteral("3"), CashDirection::Withdrawal, 300000, QStringLiteral("1403/03/10"));
    addDoc(x.b, acc.idAcc, QStringLiteral("4"), CashDirection::Withdrawal, 1500000, QStringLiteral("1403/02/15"));
    addDoc(x.c, acc.idAcc, QStringLiteral("5"), CashDirection::Deposit, 200000, QStringLiteral("1404/05/01"));
    // Counted from today rather than written as a fixed date, so the document stays in the future
    // whenever the tests run.
    addDoc(x.d, acc.idAcc, QStringLiteral("6"), CashDirection::Deposit, 700000, JalaliAddDays(Vars().TodayJalali, 10));
    return x;
}

// A row of the balance list: name, deposits, withdrawals, balance, three counts.
QString balanceRow(SqlListModel *m, int row)
{
    // Takes the raw values of the model, so amounts have no thousands separators here, unlike the
    // texts of the totals panel. An empty box must give "0" in each figure; a null would leave a
    // gap between the bars.
    QStringList cells;
    for (const char *f : {"Cash_Name", "Deposite", "Withdraw", "Remain", "cn_Deposite", "cn_Withdraw", "cn_Total"})
        cells << m->value(row, QLatin1String(f)).toString();
    return cells.join(u'|');
}

QStringList balanceRows(SqlListModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << balanceRow(m, r);
    return out;
}

// The six boxes: deposits, their count, withdrawals, their count, count, balance.
QString totalsText(CashTotalsPanel *t)
{
    // Compares the formatted text as the user sees it. A negative balance has its minus after the
    // number, so -300,000 reads "300,000 -".
    return QStringList{t->txt_Deposite_Value->text(), t->txt_Deposite_Count->text(), t->txt_Withdraw_Value->text(),
                       t->txt_Withdraw_Count->text(), t->txt_Total_Count->text(), t->txt_Remain->text()}
        .join(u'|');
}

// The first printed page beside the form pictures, when they are asked for.
void printSnapshot(const ReportDocument &doc, const QString &name)
{
    // Does nothing when the variable is unset or empty. The result of save is not checked, so an
    // unwritable directory costs the picture but does not fail the test.
    const QString dir = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (!dir.isEmpty())
        ReportRenderer(doc).pageImage(0, 90).save(dir + u'/' + name + QStringLiteral("_print.png"));
}

QColor remainColour(CashTotalsPanel *t) { return t->txt_Remain->palette().color(QPalette::Text); }

// Keeps the order of the rows, so comparing the result checks the sorting as well as the content.
QStringList fieldValues(SqlListModel *m, const QString &field)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, field).toString();
    return out;
}

} // namespace

void TstCashReports::balances_data()
{
    QTest::addColumn<bool>("upToNow");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<bool>("red");
    // Deposits 1,000,000 + 500,000 in 2 documents, withdrawals 300,000 + 1,500,000 in 2, so 4
    // documents and a balance of -300,000. Boxes C and D have nothing in the window but must still
    // be listed, with zeros.
    QTest::newRow("1403: box C's 1404 document left out")
        << false << QStringLiteral("1403/01/01") << QStringLiteral("1403/12/30")
        << QStringList{QStringLiteral("الف|1500000|300000|1200000|2|1|3"), QStringLiteral("ب|0|1500000|-1500000|0|1|1"),
                       QStringLiteral("ج|0|0|0|0|0|0"), QStringLiteral("د|0|0|0|0|0|0")}
        << QStringLiteral("1,500,000|2|1,800,000|2|4|300,000 -") << true;
    // Both ends of the window are inclusive: with the same day as start and end, box B's document
    // of that day is still found.
    QTest::newRow("a window of one day")
        << false << QStringLiteral("1403/02/15") << QStringLiteral("1403/02/15")
        << QStringList{QStringLiteral("الف|0|0|0|0|0|0"), QStringLiteral("ب|0|1500000|-1500000|0|1|1"),
                       QStringLiteral("ج|0|0|0|0|0|0"), QStringLiteral("د|0|0|0|0|0|0")}
        << QStringLiteral("0|0|1,500,000|1|1|1,500,000 -") << true;
    // Box C's 200,000 now counts: 1,700,000 - 1,800,000 = -100,000 over 5 documents. This needs
    // today to be 1404/05/01 or later. The dates stay empty because the test does not fill them in
    // this mode.
    QTest::newRow("up to now: box D's document after today left out")
        << true << QString() << QString()
        << QStringList{QStringLiteral("الف|1500000|300000|1200000|2|1|3"), QStringLiteral("ب|0|1500000|-1500000|0|1|1"),
                       QStringLiteral("ج|200000|0|200000|1|0|1"), QStringLiteral("د|0|0|0|0|0|0")}
        << QStringLiteral("1,700,000|3|1,800,000|2|5|100,000 -") << true;
}

void TstCashReports::balances()
{
    TestDb db;
    QVERIFY(db.ok());
    makeBoxes();
    QFETCH(bool, upToNow);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);
    QFETCH(bool, red);
    MsgAnswers answers;
    // The form is given its mode and title only through Vars(), so both are set before it is
    // built.
    Vars().BalanceUpToNow = upToNow;
    Vars().FormTitle = upToNow ? QStringLiteral("موجودی صندوقها - کلی - تاکنون") : QStringLiteral("موجودی صندوقها - کلی");
    Tfrm_rp_Cash_Total form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // isVisible is true only once the window itself is shown, so this check has to follow show().
    QCOMPARE(form.txt_From_Date->isVisible(), !upToNow);
    QCOMPARE(form.cmd_Today_To->isVisible(), !upToNow);
    if (!upToNow) {
        form.txt_From_Date->setText(from);
        form.txt_To_Date->setText(to);
    }
    QVERIFY(form.runReport());
    // The totals can arrive after runReport has returned. QTRY_VERIFY keeps the event loop running
    // until they are in; reading the panel earlier could give unfinished figures.
    QTRY_VERIFY(form.totalsDone());
    QVERIFY(answers.shown.isEmpty());
    QCOMPARE(balanceRows(form.list()), rows);
    QCOMPARE(totalsText(form.totalsPanel()), totals);
    QCOMPARE(remainColour(form.totalsPanel()), red ? QColor(Qt::red) : QColor(0, 0x80, 0));
    const ReportDocument doc = form.printDocument();
    QCOMPARE(doc.field(ReportDocument::DateWindow),
             upToNow ? FromBeginning + Vars().TodayJalali : QStringLiteral("از : ") + from + QStringLiteral("     تا : ") + to);
    // The printed balance must repeat the panel's text exactly, trailing minus included, so paper
    // and screen agree.
    QCOMPARE(doc.field(QStringLiteral("qlbl_Remain")), RemainLabel + u' ' + form.totalsPanel()->txt_Remain->text());
    snapshot(&form, form.objectName() + (upToNow ? QStringLiteral("_now") : QString()));
    printSnapshot(doc, form.objectName() + (upToNow ? QStringLiteral("_now") : QString()));
}

void TstCashReports::balanceOrder()
{
    TestDb db;
    QVERIFY(db.ok());
    const Boxes x = makeBoxes();
    // These two cancel out: box D gets a balance of 0 with two documents behind it, next to box C
    // with 0 and none. The year's total stays -300,000, now as 3,000,000 - 3,300,000.
    addDoc(x.d, x.account, QStringLiteral("7"), CashDirection::Deposit, 1500000, QStringLiteral("1403/04/01"));
    addDoc(x.d, x.account, QStringLiteral("8"), CashDirection::Withdrawal, 1500000, QStringLiteral("1403/04/02"));
    MsgAnswers answers;
    Tfrm_rp_Cash_Total form;
    form.txt_From_Date->setText(QStringLiteral("1403/01/01"));
    form.txt_To_Date->setText(QStringLiteral("1403/12/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    // A balance of exactly 0 over documents shows "0" in green.
    QCOMPARE(form.totalsPanel()->txt_Remain->text(), QStringLiteral("300,000 -"));
    // By the balance: the box with withdrawals only first, the empty box among the zeros.
    const int remain = form.list()->columnIndex(QStringLiteral("Remain"));
    // The first click sorts ascending: -1,500,000, 0, 0, 1,200,000. Boxes C and D tie at 0 and are
    // expected in name order. The second click turns the order round.
    form.grd_Detail->titleClicked(remain);
    QCOMPARE(fieldValues(form.list(), QStringLiteral("Cash_Name")),
             QStringList({QStringLiteral("ب"), QStringLiteral("ج"), QStringLiteral("د"), QStringLiteral("الف")}));
    form.grd_Detail->titleClicked(remain);
    QCOMPARE(fieldValues(form.list(), QStringLiteral("Remain")).constFirst(), QStringLiteral("1200000"));
    // A rerun keeps the order the clicks made.
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(fieldValues(form.list(), QStringLiteral("Cash_Name")).constFirst(), QStringLiteral("الف"));

    // Deposits equal to withdrawals: "0", green.
    form.txt_From_Date->setText(QStringLiteral("1403/04/01"));
    // Only documents 7 and 8 fall in this month. Zero counts as not negative, so it takes the
    // green colour and no minus.
    form.txt_To_Date->setText(QStringLiteral("1403/04/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(totalsText(form.totalsPanel()), QStringLiteral("1,500,000|1|1,500,000|1|2|0"));
    QCOMPARE(remainColour(form.totalsPanel()), QColor(0, 0x80, 0));

    // A refused window: the message, an empty list and "0" everywhere.
    form.txt_From_Date->setText(QStringLiteral("1403/05/01"));
    // The end is still 1403/04/30, so the window now starts a day after it ends. The refused run
    // must also clear the rows and totals left by the run before.
    QVERIFY(!form.runReport());
    // The answers are collected from the start of the test, so a count of one also shows that the
    // earlier runs raised no message.
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(form.list()->rowCount(), 0);
    QCOMPARE(totalsText(form.totalsPanel()), QStringLiteral("0|0|0|0|0|0"));
}

void TstCashReports::statementDirections_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("boxB");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("totals");
    // One totals text serves all the rows of a box, because the direction filter narrows the list
    // and must leave the totals alone. Box A: 1,500,000 - 300,000 = 1,200,000.
    const QString a = QStringLiteral("1,500,000|2|300,000|1|3|1,200,000");
    const QString b = QStringLiteral("0|0|1,500,000|1|1|1,500,000 -");
    // The first number is the index in the direction combo: 0 lists both directions, 1
    // withdrawals, 2 deposits. Reordering the combo's entries would break these rows.
    QTest::newRow("A, all") << 0 << false << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << a;
    QTest::newRow("A, withdrawals") << 1 << false << QStringList{QStringLiteral("3")} << a;
    QTest::newRow("A, deposits") << 2 << false << QStringList{QStringLiteral("1"), QStringLiteral("2")} << a;
    // The totals of both directions also when the filter leaves nothing listed.
    QTest::newRow("B, deposits: none listed") << 2 << true << QStringList() << b;
}

void TstCashReports::statementDirections()
{
    TestDb db;
    QVERIFY(db.ok());
    const Boxes x = makeBoxes();
    QFETCH(int, direction);
    QFETCH(bool, boxB);
    QFETCH(QStringList, numbers);
    QFETCH(QString, totals);
    MsgAnswers answers;
    Vars().FormTitle = QStringLiteral("لیست برداشت و واریز صندوقها");
    Tfrm_rp_Cash_Detail form;
    // Boxes by name: الف, ب, ج, د.
    QCOMPARE(form.txt_Cash_Name->currentText(), QStringLiteral("الف"));
    if (boxB)
        QVERIFY(form.txt_Cash_Name->selectId(x.b));
    form.cmb_dw_WF->setCurrentIndex(direction);
    form.txt_From_Date->setText(QStringLiteral("1403/01/01"));
    form.txt_To_Date->setText(QStringLiteral("1403/12/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(fieldValues(form.list(), QStringLiteral("DeWi_No")), numbers);
    QCOMPARE(totalsText(form.totalsPanel()), totals);
    QCOMPARE(form.tablo->text(), Vars().FormTitle + QStringLiteral(" - ") + (boxB ? QStringLiteral("ب") : QStringLiteral("الف")));
    // One row is enough for the pictures. The other rows never show the form, so the report also
    // has to work while it is hidden.
    if (!boxB && direction == 0) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        snapshot(&form);
        const ReportDocument doc = form.printDocument();
        QCOMPARE(doc.field(ReportDocument::SubTitle), QStringLiteral("الف"));
        printSnapshot(doc, form.objectName());
    }
}

void TstCashReports::statementEmptyWindowAndOrder()
{
    TestDb db;
    QVERIFY(db.ok());
    makeBoxes();
    MsgAnswers answers;
    Tfrm_rp_Cash_Detail form;
    form.txt_From_Date->setText(QStringLiteral("1403/01/01"));
    form.txt_To_Date->setText(QStringLiteral("1403/12/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(fieldValues(form.list(), QStringLiteral("WF_Kind")), QStringList({Deposit, Deposit, Withdraw}));
    // By the direction: withdrawals first, then the other way round.
    const int kind = form.list()->columnIndex(QStringLiteral("WF_Kind"));
    // The second click gives the same sequence as the unsorted list, so the check after the first
    // click is the one that shows the column really sorts.
    form.grd_Detail->titleClicked(kind);
    QCOMPARE(fieldValues(form.list(), QStringLiteral("WF_Kind")), QStringList({Withdraw, Deposit, Deposit}));
    form.grd_Detail->titleClicked(kind);
    QCOMPARE(fieldValues(form.list(), QStringLiteral("WF_Kind")), QStringList({Deposit, Deposit, Withdraw}));
    // Again over a window without documents: every box back to "0", the count too.
    form.txt_From_Date->setText(QStringLiteral("1399/01/01"));
    // This window is valid but lies before the first document. Unlike a refused window, it makes
    // runReport return true and shows no message.
    form.txt_To_Date->setText(QStringLiteral("1399/12/29"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(form.list()->rowCount(), 0);
    QCOMPARE(totalsText(form.totalsPanel()), QStringLiteral("0|0|0|0|0|0"));
    QVERIFY(answers.shown.isEmpty());
}

void TstCashReports::accountStatement()
{
    TestDb db;
    QVERIFY(db.ok());
    // Document 3 belongs to another account and must stay out of the statement. The other two lie
    // in different boxes and are added together: 800,000 + 200,000 = 1,000,000.
    const Office o = makeOffice();
    addDoc(o.boxMain, o.customerAccount, QStringLiteral("1"), CashDirection::Deposit, 800000);
    addDoc(o.boxBank, o.customerAccount, QStringLiteral("2"), CashDirection::Deposit, 200000);
    addDoc(o.boxMain, o.other, QStringLiteral("3"), CashDirection::Withdrawal, 50000);
    MsgAnswers answers;
    Vars().FormTitle = QStringLiteral("تراز مالی حسابها - ریزحسابها");
    Tfrm_rp_Account_Detail form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Written without leading zeros on purpose: the field must read 1403/05/01 afterwards, even
    // though the run is refused.
    form.txt_From_Date->setText(QStringLiteral("1403/5/1"));
    // No account yet: asked for, nothing listed.
    QVERIFY(!form.runReport());
    QCOMPARE(answers.last(), NoAccountForReport);
    QCOMPARE(form.focusWidget(), form.cmd_Select);
    QCOMPARE(form.txt_From_Date->text(), QStringLiteral("1403/05/01"));

    // Takes the place of the customer form and leaves its choice in Vars(), where chooseCustomer
    // expects it. The office is captured by value because the registration lasts until cleanup,
    // after this function's locals are gone.
    registerStandIn(QStringLiteral("Tfrm_Customers"), [o] {
        Vars().SelectedPartyId = o.customer;
        Vars().SelectedPartyCodeText = QString::number(o.customer);
        Vars().SelectedPartyCaption = QStringLiteral("مشتری - رضایی - علی");
    });
    // Esc with the chooser's panel shown hides the panel only.
    form.chooser->showPanel();
    QTest::keyClick(form.chooser->cmd_Select_Other, Qt::Key_Escape);
    QVERIFY(!form.chooser->panelVisible());
    QVERIFY(form.isVisible());
    form.chooser->chooseCustomer();
    QCOMPARE(form.focusWidget(), form.txt_From_Date);
    form.txt_From_Date->setText(QStringLiteral("1403/01/01"));
    form.txt_To_Date->setText(QStringLiteral("1403/12/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    QCOMPARE(fieldValues(form.list(), QStringLiteral("DeWi_No")), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // An account with deposits only: the withdrawal boxes stay "0".
    QCOMPARE(totalsText(form.totalsPanel()), QStringLiteral("1,000,000|2|0|0|2|1,000,000"));
    // The account is the subject: its code and title are not listed again.
    for (const char *field : {"Acc_Code", "Acc_Title"})
        QVERIFY(form.grd_Detail->isColumnHidden(form.list()->columnIndex(QLatin1String(field))));
    QCOMPARE(form.tablo->text(), Vars().FormTitle + QStringLiteral(" - مشتری - رضایی - علی"));
    snapshot(&form);
}

void TstCashReports::noCashBox()
{
    TestDb db;
    QVERIFY(db.ok());
    MsgAnswers answers;
    Tfrm_rp_Cash_Detail form;
    // The database has no boxes, so the form opens with nothing to choose. The run is refused at
    // once, so there are no totals to wait for.
    QVERIFY(!form.runReport());
    QCOMPARE(answers.last(), NoCashDefined);
    QCOMPARE(form.list()->rowCount(), 0);
}

void TstCashReports::accountBalancePlan()
{
    TestDb db;
    QVERIFY(db.ok());
    // An office of a few hundred customers, each with an account row, and some documents.
    const Office o = makeOffice();
    for (int i = 0; i < 300; ++i)
        addCustomer(QStringLiteral("خانواده %1").arg(i), QStringLiteral("نام"));
    // Counts up from the first customer's account id, so it relies on the 40 ids from there on
    // existing without a gap.
    for (int i = 0; i < 40; ++i)
        addDoc(o.boxMain, o.customerAccount + i, QString::number(100 + i));
    // Has to follow the inserts: it gathers the statistics from which the planner picks its
    // indexes.
    QVERIFY(execSql(QStringLiteral("ANALYZE")));
    Tfrm_rp_Acc_Total form;
    form.txt_From_Date->setText(QStringLiteral("1403/01/01"));
    form.txt_To_Date->setText(QStringLiteral("1403/12/30"));
    QVERIFY(form.runReport());
    QTRY_VERIFY(form.totalsDone());
    if (TestDb::onServer())
        QSKIP("the data file's planner and its plan; a server plans for itself");
    // Explains the very statement the list has just run, with the same bound values, so the plan
    // checked is that of the real report. The fourth column of each row holds the text of the
    // step.
    SqlQuery plan(QStringLiteral("EXPLAIN QUERY PLAN ") + form.list()->statement());
    plan.bindAll(form.list()->filter().values);
    QVERIFY(plan.exec());
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    const QString text = steps.join(QStringLiteral(" / "));
    // SQLite names a temporary B-tree when no index supplies the order and it has to sort or group
    // the rows itself.
    QVERIFY2(!text.contains(QLatin1String("TEMP B-TREE")), qPrintable(text));
    // A scan passes only when it goes through an index: "SCAN t USING INDEX i" is accepted, a bare
    // "SCAN t" fails. SEARCH steps always pass.
    for (const QString &s : steps)
        QVERIFY2(!s.startsWith(QLatin1String("SCAN")) || s.contains(QLatin1String("USING")), qPrintable(text));
}

// Creates the QApplication the forms need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TstCashReports)
#include "tst_cashreports.moc"
