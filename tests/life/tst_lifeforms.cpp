// The life policy form and the termination dialog, driven by their widget names: the list of the
// group's policies with the details, totals and termination state of the current one, a new policy
// through the customer and marketer pickers, the messages of the save, edit and delete with their
// refusals, the commands that open other forms by name, and the termination with its undo.
// With AGENCY_SCREENSHOTS set to a folder, each form is also saved there as a picture.
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "formtest.h"
#include "lifefixture.h"
#include "lifepickers.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/lifeformtexts.h"
#include "policies/forms/policiesforms.h"
#include "policies/forms/policyformtexts.h"
#include "policies/forms/policypartyboxes.h"
#include "policies/forms/tfrm_bazkharid.h"
#include "policies/forms/tfrm_life_ins.h"
#include "policies/lifetexts.h"
#include "policies/policytexts.h"
#include "standin.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace Fixture;
using namespace LifeFixture;

namespace {

// Carriage return. The expected messages put two of them between the complaint and the advice that
// follows it.
const QChar CR(13);

// Picks an entry as a user would. setCurrentIndex does not emit activated, which Qt keeps for user
// choices, so a form that listens to that signal would not react without the second step.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Types a text and leaves the box. setText does not emit editingFinished, so the signal is sent by
// hand to set off whatever the form does when an entry is complete.
void leave(QLineEdit *box, const QString &text)
{
    box->setText(text);
    emit box->editingFinished();
}

// Opens the life policy form for one test and closes it again when it goes out of scope. The arrow
// reaches the real form, as in f->cmd_New, while the dot reaches the helpers here, as in
// f.focus().
struct Form
{
    std::unique_ptr<Tfrm_Life_Ins> f;
    Form()
    {
        // Group and title have to be in the globals before the form exists, which is why the form
        // is created in the constructor's body and not in an initialiser.
        Vars().InsGroupIndex = 5;
        Vars().FormTitle = Vars().InsGroupNames[5];
        f = std::make_unique<Tfrm_Life_Ins>();
        f->show();
        // The tests check which widget holds the focus, so the window is made the active one.
        QApplication::setActiveWindow(f.get());
    }
    Tfrm_Life_Ins *operator->() const { return f.get(); }
    // Gives an empty text when no widget has the focus, so a failed comparison names the widget
    // that was expected instead of crashing.
    QString focus() const { return f->focusWidget() ? f->focusWidget()->objectName() : QString(); }
    // New, with both pickers used and every box filled as a valid two-year monthly policy.
    void fillNew(const QString &insNo = QStringLiteral("L-100"))
    {
        f->cmd_New->click();
        f->cmd_Cust_Select->click();
        f->cmd_Visitor_Select->click();
        f->txt_InsNo->setText(insNo);
        f->txt_Issue_Date->setText(QStringLiteral("1400/02/01"));
        f->txt_Start_Date->setText(QStringLiteral("1400/02/01"));
        // The entries count from one year, so index 1 means two years. Choosing it also sets the
        // number of instalments, which is why that box is not filled here.
        choose(f->cmb_Duration, 1);
        f->txt_Ins_Asset_FirtsYear->setText(QStringLiteral("500,000,000"));
        f->txt_pay_Ghest_Cost->setText(QStringLiteral("1,000,000"));
        f->txt_pay_Ghest_Rate->setText(QStringLiteral("10"));
        f->txt_pay_Due_Date->setText(QStringLiteral("1400/02/10"));
    }
};

} // namespace

class TstLifeForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        startFormTests(9);
    }
    void init()
    {
        ResetVars();
        InitGlobals();
        FormRegistry::clear();
    }
    // Runs after the test function has returned, when its form and its database object are already
    // destroyed.
    void cleanup() { Db::closeAll(); }

    void registered();
    void listAndDetails();
    void newPolicyThroughThePickers();
    void partyBoxes();
    void messages_data();
    void messages();
    void editAndDelete();
    void commandsByName();
    void terminationFromTheForm();
    void terminationDialog();
};

void TstLifeForms::registered()
{
    // Registers the real forms under their names. The other tests start with the empty registry
    // left by init, so a name they do not stand in for counts as not available.
    registerPoliciesForms();
    QVERIFY(FormRegistry::has(QStringLiteral("Tfrm_Life_Ins")));
    QVERIFY(FormRegistry::has(QStringLiteral("Tfrm_BazKharid")));
}

void TstLifeForms::listAndDetails()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult a = saveNewLife(validLifeEntry(p, QStringLiteral("L-1")));
    LifeEntry e = validLifeEntry(p, QStringLiteral("L-2"));
    e.issueDate = e.startDate = QStringLiteral("1400/03/01");
    // Kind 5 is one instalment a year, so two years make two instalments. With growth of 12.5
    // percent they are 1,000,000 and 1,125,000, the total of 2,125,000 checked below.
    e.kind = 5;
    e.count = QStringLiteral("2");
    e.rate = QStringLiteral("12.5");
    const LifeSaveResult b = saveNewLife(e);
    QVERIFY(a.saved() && b.saved());
    // A policy in group 3 must stay out of the list, which shows two rows and not three.
    QVERIFY(Fixture::saveNew(Fixture::validEntry(makeParties(3), QStringLiteral("F-1"))).saved()); // another group
    QVERIFY(TerminatePolicy(b.idIns, 2, QStringLiteral("1401/01/01"), QStringLiteral("x"), 10));
    addPayment(payRowId(a.idRev, 1), 1500000); // more than the instalment

    Form f;
    QCOMPARE(f->lbl_Title->text(), PolicyFormTexts::TitlePrefix + Vars().InsGroupNames[5]);
    QCOMPARE(f->Tablo->text(), PolicyFormTexts::TitleBrowse);
    QCOMPARE(f->listModel()->rowCount(), 2);
    QVERIFY(!f->pnl_View->isEnabled());
    // The line is shown by one widget while browsing and chosen in another while entering; the two
    // swap places with the mode.
    QVERIFY(f->lbl_Ins_SubGroup->isVisible() && !f->txt_Ins_SubGroup->isVisible());
    // Sorted by issue date: L-1 first.
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("L-1"));
    QCOMPARE(f->cmb_Duration->currentText(), QStringLiteral("2"));
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("24"));
    QCOMPARE(f->txt_pay_Ghest_Cost->text(), QStringLiteral("1,000,000"));
    QCOMPARE(f->txt_Ins_Asset_FirtsYear->text(), QStringLiteral("500,000,000"));
    QCOMPARE(f->txt_Cust_Family->text(), QStringLiteral("علی رضایی"));
    QCOMPARE(f->lbl_Ins_SubGroup->currentText(), QStringLiteral("رشته 5"));
    QCOMPARE(f->CMD_Ebtal->text(), LifeFormTexts::CmdVoidActive);
    // Twelve instalments of 1,000,000 and twelve of 1,100,000 make 25,200,000. The payment of
    // 1,500,000 counts in full although it is larger than its instalment, which leaves 23,700,000.
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("25,200,000"));
    QCOMPARE(f->lbl_Pay_Done->text(), QStringLiteral("1,500,000"));
    QCOMPARE(f->lbl_Pay_Remain->text(), QStringLiteral("23,700,000"));
    QCOMPARE(f->lbl_Rec_Done->text(), QStringLiteral("0"));
    f->resize(1400, 860); // maximised on an office screen
    snapshot(f.f.get(), QStringLiteral("Tfrm_Life_Ins"));

    // Moving to the second row must refresh everything tied to the current policy: the boxes, the
    // totals and the caption of the termination button.
    f->grd_Detail->setCurrentIndex(f->listModel()->index(1, 0));
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("L-2"));
    QCOMPARE(f->cmb_pay_Ghest_Type->currentIndex(), 5);
    QCOMPARE(f->txt_pay_Ghest_Rate->text(), QStringLiteral("12.5"));
    QCOMPARE(f->CMD_Ebtal->text(), LifeFormTexts::CmdVoidSurrendered);
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("2,125,000"));

    // Called directly to fill the menu's captions from the current policy, without opening the
    // menu.
    f->captionPopup();
    QCOMPARE(f->menPop_Cust_Name->text(), PolicyFormTexts::PopCustomer + QStringLiteral("علی رضایی"));
}

void TstLifeForms::newPolicyThroughThePickers()
{
    TestDb db;
    const Parties p = makeParties(5);
    standInPickers(p);
    MsgAnswers boxes;
    Form f;
    f->cmd_New->click();
    QCOMPARE(f->mode(), EntryMode::New);
    QCOMPARE(f->Tablo->text(), PolicyFormTexts::TitleNew);
    // A new policy starts with today's date for both the issue and the first due date, and with
    // one year of monthly instalments.
    QCOMPARE(f->txt_Issue_Date->text(), Vars().TodayJalali);
    QCOMPARE(f->txt_pay_Due_Date->text(), Vars().TodayJalali);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("12")); // one year, monthly
    QCOMPARE(f->txt_pay_Ghest_Cost->text(), QStringLiteral("0"));
    QCOMPARE(f->txt_Ins_SubGroup->currentData().toInt(), p.lineId);
    QVERIFY(f->txt_Ins_SubGroup->isVisible() && f->cmd_Accept->isVisible() && !f->cmd_New->isVisible());
    QVERIFY(!f->cmd_Print->isEnabled() && !f->CMD_Ebtal->isVisible());

    // Insert and F4 open the pickers while a policy is entered.
    QTest::keyClick(f->txt_InsNo, Qt::Key_Insert);
    QCOMPARE(f->txt_Cust_Family->text(), QStringLiteral("علی رضایی"));
    QCOMPARE(f->txt_Cust_Mobile_1->text(), QStringLiteral("09120000000"));
    // The flag tells the customer form to act as a picker. It must be lowered again once the
    // picker has closed, or the next form to read it would be misled.
    QVERIFY(!Vars().CustomerPickerMode);
    QTest::keyClick(f->txt_InsNo, Qt::Key_F4);
    QCOMPARE(f->txt_VisitorCode->text(), QStringLiteral("12"));
    QCOMPARE(f->lbl_VisitorName->text(), QStringLiteral("احمدی , مریم"));

    f->txt_InsNo->setText(QStringLiteral("L-9"));
    // Leaving the issue date copies it to the start date and the first due date.
    leave(f->txt_Issue_Date, QStringLiteral("1400/05/31"));
    QCOMPARE(f->txt_Start_Date->text(), QStringLiteral("1400/05/31"));
    QCOMPARE(f->txt_pay_Due_Date->text(), QStringLiteral("1400/05/31"));
    choose(f->cmb_pay_Ghest_Type, 5);
    // Index 2 is three years, and kind 5 gives one instalment in each, hence a count of 3 and an
    // end date three years after the start.
    choose(f->cmb_Duration, 2);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("3"));
    QCOMPARE(f->txt_End_Date->text(), QStringLiteral("1403/05/31"));
    // Typed without separators; the box regroups the digits when it is left.
    leave(f->txt_pay_Ghest_Cost, QStringLiteral("1000050"));
    QCOMPARE(f->txt_pay_Ghest_Cost->text(), QStringLiteral("1,000,050"));
    f->txt_pay_Ghest_Rate->setText(QStringLiteral("5"));
    f->resize(1400, 860);
    snapshot(f.f.get(), QStringLiteral("Tfrm_Life_Ins_new"));
    f->cmd_Accept->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("L-9"));
    // At 5 percent the exact instalments are 1,000,050, 1,050,052.5 and 1,102,555.125, together
    // 3,152,657.625, shown as 3,152,658. The three stored rows add up to 3,152,657, one less, so
    // the premium cannot be checked by summing the rows.
    QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("3,152,658"));
    // The new policy must be the current row after the save, because its id is taken from there.
    const int idRev = f->listModel()->value(f->grd_Detail->currentRow(), QStringLiteral("idRev")).toInt();
    QCOMPARE(storedRows(idRev, true),
             (QStringList{"1|1|1400/05/31|1000050", "2|2|1401/05/31|1050052", "3|3|1402/05/31|1102555"}));
    QCOMPARE(count("tbl_Rev", "idRev = ? AND idElType = 0 AND pay_Prepayment = 1000050", {idRev}), 1);
}

// The marketer and customer boxes behave as on the other policy forms: the browsed marketer as
// "family,name", a click on a customer box answered in browse too, a code that is no number asked
// about with OK and Cancel, and the code looked up only when the focus leaves its box.
void TstLifeForms::partyBoxes()
{
    TestDb db;
    const Parties p = makeParties(5);
    QVERIFY(saveNewLife(validLifeEntry(p, QStringLiteral("L-1"))).saved());
    MsgAnswers boxes;
    Form f;
    // The marketer code is looked up when the focus leaves its box, and focus changes reach the
    // widgets only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
    QCOMPARE(f->txt_VisitorCode->text(), QStringLiteral("12"));
    // While browsing, the name is joined by a bare comma. After a lookup in edit mode it has
    // spaces around the comma, as checked at the end of this test.
    QCOMPARE(f->lbl_VisitorName->text(), QStringLiteral("احمدی,مریم"));

    QTest::mouseClick(f->txt_Cust_Mobile_1, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.last(), PolicyFormTexts::CustomerBoxClickA + CR + CR + PolicyFormTexts::CustomerBoxClickB);

    f->cmd_Edit->click();
    boxes.shown.clear();
    f->txt_VisitorCode->setFocus();
    f->txt_VisitorCode->setText(QStringLiteral("x12"));
    emit f->txt_VisitorCode->editingFinished(); // Enter alone does not look the code up
    QCOMPARE(boxes.shown.size(), 0);
    // Cancel gives up typing the code: the focus goes to the marketer picker's button and not to
    // the box the user was moving to.
    boxes.okCancel = QMessageBox::Cancel;
    f->txt_InsNo->setFocus();
    QApplication::processEvents();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.last().icon, QMessageBox::Question);
    QCOMPARE(boxes.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(boxes.last(), QStringLiteral("برای کد بازاریاب یک مقدار عددی وارد نمایید"));
    // The focus may settle a little later through the event loop, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(f.focus(), QStringLiteral("cmd_Visitor_Select"));
    QVERIFY(!f->parties->visitorFound());

    f->txt_VisitorCode->setFocus();
    f->txt_VisitorCode->setText(QStringLiteral("12"));
    f->txt_InsNo->setFocus();
    QApplication::processEvents();
    // A known code is found on leaving the box, its id is taken over, and the focus moves on to
    // the archive number although the test had asked for the policy number.
    QVERIFY(f->parties->visitorFound());
    QCOMPARE(f->parties->visitorId(), p.visitorId);
    QCOMPARE(f->lbl_VisitorName->text(), QStringLiteral("احمدی , مریم"));
    QTRY_COMPARE(f.focus(), QStringLiteral("txt_ArchiveNo"));
}

void TstLifeForms::messages_data()
{
    // The first column is usually the object name of a text box. "customer", "insurer" and
    // "doubling" are no widgets but cases that messages() prepares by other steps.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString please = Fixture::Please;
    // Adds the closing request that some messages carry. Rows without it expect the bare message
    // or bring their own help text.
    auto suffix = [please](const QString &s) { return s + CR + CR + please; };
    using namespace LifeTexts;
    // A number made of spaces alone counts as no number.
    QTest::newRow("no number") << "txt_InsNo" << "  " << NoInsNo << "txt_InsNo";
    QTest::newRow("no customer") << "customer" << "" << PolicyTexts::NoCustomer + CR + CR + PolicyTexts::NoCustomerHelp
                                 << "cmd_Cust_Select";
    QTest::newRow("marketer not found") << "txt_VisitorCode" << "999"
                                        << PolicyTexts::NoVisitor + CR + CR + PolicyTexts::NoVisitorHelp
                                        << "txt_VisitorCode";
    // The last month of 1400 has 29 days, as that year is not a leap year, so the date has the
    // right form but does not exist.
    QTest::newRow("bad issue date") << "txt_Issue_Date" << "1400/12/30" << suffix(PolicyTexts::BadIssueDate)
                                    << "txt_Issue_Date";
    // The end date is the one changed, yet the focus is expected on the start date.
    QTest::newRow("end before start") << "txt_End_Date" << "1400/01/01" << suffix(PolicyTexts::EndBeforeStart)
                                      << "txt_Start_Date";
    QTest::newRow("negative capital") << "txt_Ins_Asset_FirtsYear" << "-5" << suffix(NegativeCapital)
                                      << "txt_Ins_Asset_FirtsYear";
    QTest::newRow("no first instalment") << "txt_pay_Ghest_Cost" << "0" << NoInstalment << "txt_pay_Ghest_Cost";
    QTest::newRow("rate above 100") << "txt_pay_Ghest_Rate" << "101" << RateAbove100 << "txt_pay_Ghest_Rate";
    QTest::newRow("rate not a number") << "txt_pay_Ghest_Rate" << "ده" << BadRate << "txt_pay_Ghest_Rate";
    // 45 yearly instalments that double each year add up to the first one times 2^45 - 1, which is
    // 35,184,372,088,831. With 27 the premium passes the limit, with 26 it stays within it.
    QTest::newRow("premium too large") << "doubling" << "27" << LifeTooLargeMessage() << "txt_pay_Ghest_Cost";
    // The seventh month has 30 days, so the 31st does not exist.
    QTest::newRow("bad first due date") << "txt_pay_Due_Date" << "1400/07/31" << suffix(PolicyTexts::BadFirstDue)
                                        << "txt_pay_Due_Date";
    QTest::newRow("no life line at the insurer")
        << "insurer" << "" << PolicyNoLineMessage(QStringLiteral("عمر و پس انداز"), QStringLiteral("بیمه بی رشته"))
        << "cmd_Cancel";
}

void TstLifeForms::messages()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDb db;
    const Parties p = makeParties(5);
    // An insurer without any lines, so that choosing it leaves the policy without a life line to
    // belong to.
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('بیمه بی رشته')")));
    standInPickers(p);
    MsgAnswers boxes;
    Form f;
    // Starts from a policy that would save, so the single change made below is the only reason for
    // a refusal.
    f.fillNew();
    if (box == QLatin1String("customer")) {
        // The customer picker is left without a customer.
        registerStandIn(QStringLiteral("Tfrm_Customers"), [] { Vars().CustomerSelected = false; });
        f->cmd_Cust_Select->click();
    } else if (box == QLatin1String("insurer")) {
        choose(f->txt_Company_Name, f->txt_Company_Name->findText(QStringLiteral("بیمه بی رشته")));
    } else if (box == QLatin1String("doubling")) {
        choose(f->cmb_pay_Ghest_Type, 5);
        // Index 44 is 45 years, the entries starting at one. Together with the yearly kind and the
        // rate of 100 percent, the first instalment becomes the only figure left to vary.
        choose(f->cmb_Duration, 44);
        f->txt_pay_Ghest_Rate->setText(QStringLiteral("100"));
        f->txt_pay_Ghest_Cost->setText(value);
    } else if (box == QLatin1String("txt_VisitorCode")) {
        // The code is looked up when the focus leaves its box.
        QApplication::setActiveWindow(f.f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.f.get()));
        f->txt_VisitorCode->setFocus();
        f->txt_VisitorCode->setText(value);
        f->txt_InsNo->setFocus();
        QApplication::processEvents();
        QCOMPARE(f->lbl_VisitorName->text(), PolicyFormTexts::VisitorNotFound);
    } else {
        auto *b = f->findChild<QLineEdit *>(box);
        // Stops the row here if the data names a box the form does not have, before the pointer is
        // used.
        QVERIFY(b);
        leave(b, value);
    }
    // Messages from the preparation do not count; what follows is about the one message that
    // Accept brings up.
    boxes.shown.clear();
    f->cmd_Accept->click();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.last(), message);
    QCOMPARE(f->mode(), EntryMode::New);
    QCOMPARE(f.focus(), focus);
    // A refused policy must leave nothing behind in the table, and the form stays in New with its
    // entries.
    QCOMPARE(count("tbl_Ins"), 0);

    // The last largest first instalment saves.
    if (box == QLatin1String("doubling")) {
        f->txt_pay_Ghest_Cost->setText(QStringLiteral("26"));
        f->cmd_Accept->click();
        QCOMPARE(f->mode(), EntryMode::Browse);
        // 26 times 35,184,372,088,831. The refused entry is corrected in the same form, which
        // shows that a refusal does not block a later save.
        QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("914,793,674,309,606"));
    }
}

void TstLifeForms::editAndDelete()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    addPayment(payRowId(r.idRev, 1), 1000000);
    // The ids of the instalments, not their amounts: a schedule deleted and written again with the
    // same figures would still be noticed.
    const QList<int> ids = payIds(r.idRev);
    MsgAnswers boxes;
    Form f;

    // Archive only: saved although a payment exists, the schedule untouched.
    f->cmd_Edit->click();
    QCOMPARE(f->mode(), EntryMode::Edit);
    QCOMPARE(f->Tablo->text(), PolicyFormTexts::TitleEdit + QStringLiteral("L-1"));
    f->txt_ArchiveNo->setText(QStringLiteral("C-3"));
    f->cmd_Accept->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.last()));
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(f->txt_ArchiveNo->text(), QStringLiteral("C-3"));
    QCOMPARE(payIds(r.idRev), ids);

    // The rate is a financial term: refused while the payment exists, the mode and entries kept.
    f->cmd_Edit->click();
    f->txt_pay_Ghest_Rate->setText(QStringLiteral("20"));
    f->cmd_Accept->click();
    // The payment belongs to an instalment of the present schedule. A new rate would mean a new
    // schedule, so the save is refused, whereas the archive number above could change freely.
    QCOMPARE(boxes.last(), PolicyFinancialEditRefusedMessage());
    QCOMPARE(f->mode(), EntryMode::Edit);
    QCOMPARE(f->txt_pay_Ghest_Rate->text(), QStringLiteral("20"));
    f->cmd_Cancel->click();
    // Cancel reads the stored policy again, so the refused 20 gives way to the stored 10.
    QCOMPARE(f->txt_pay_Ghest_Rate->text(), QStringLiteral("10"));

    // A count the schedule editor left that does not divide into the years is refused before any
    // premium is computed.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Rev SET pay_Ghest_Count = 25 WHERE idRev = ?"), {r.idRev}));
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Payments")));
    // The table was changed behind the form's back, so the list has to be read again before Edit
    // can show the 25.
    f->reloadList(r.idIns);
    f->cmd_Edit->click();
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("25"));
    f->txt_pay_Ghest_Rate->setText(QStringLiteral("20"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.last(), LifeTexts::CountNotByYears + CR + CR + Fixture::Please);
    QCOMPARE(f.focus(), QStringLiteral("txt_pay_Ghest_Count"));
    // Choosing the period again recomputes the count, and the edit saves with a new schedule.
    choose(f->cmb_pay_Ghest_Type, 0);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("24"));
    f->cmd_Accept->click();
    QCOMPARE(f->mode(), EntryMode::Browse);
    // The 24th instalment falls 23 months after 1400/02/10 and lies in the second year, where
    // 1,000,000 has grown by the new 20 percent.
    QCOMPARE(storedRows(r.idRev, true).last(), QStringLiteral("24|2|1402/01/10|1200000"));

    // Delete: refused while a receipt exists, then done.
    addReceipt(recRowId(r.idRev, 2), 5);
    boxes.shown.clear();
    f->cmd_Delete->click();
    QCOMPARE(f->cmd_Accept->text(), PolicyFormTexts::CmdDelete);
    f->cmd_Accept->click();
    // First the question, then the refusal: the receipt is reported only after the user has agreed
    // to delete.
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(0).text, PolicyTexts::AskDelete);
    QCOMPARE(boxes.shown.at(1).text, PolicyDeleteRefusedMessage());
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(count("tbl_Ins"), 1);
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Receives")));
    f->cmd_Delete->click();
    f->cmd_Accept->click();
    QCOMPARE(count("tbl_Ins"), 0);
    // The schedule must go together with its policy, and the totals fall back to 0 on the empty
    // list.
    QCOMPARE(count("tbl_pay_Aghsat"), 0);
    QCOMPARE(f->listModel()->rowCount(), 0);
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("0"));

    // On an empty list every command but New says there is no policy.
    boxes.shown.clear();
    for (QPushButton *b : {f->cmd_Edit, f->cmd_Delete, f->cmd_Elhaghi, f->CMD_Ebtal, f->cmd_Aghsat, f->cmd_Print}) {
        b->click();
        // The message quotes the caption of the button that was clicked, so each button needs its
        // own expected text.
        QCOMPARE(boxes.last(), PolicyNoRowMessage(b->text()));
    }
    QCOMPARE(f->mode(), EntryMode::Browse);
}

void TstLifeForms::commandsByName()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    MsgAnswers boxes;
    Form f;

    // Not part of this release yet: the shell's message.
    f->cmd_Elhaghi->click();
    QCOMPARE(boxes.last(), FormHost::notReadyText());

    // Keeps a copy of the globals as they were when the other form opened. The policy form clears
    // some of them on return, so looking afterwards would be too late.
    ProgramVars seen;
    registerStandIn(QStringLiteral("Tfrm_Revision"), [&seen] {
        seen = Vars();
        Vars().RevisionsChanged = true;
    });
    f->cmd_Elhaghi->click();
    QCOMPARE(seen.PolicyIdIns, r.idIns);
    QCOMPARE(seen.PolicyInsNo, QStringLiteral("L-1"));
    QCOMPARE(seen.PolicyCompanyName, f->listModel()->value(0, QStringLiteral("Company_Name")).toString());
    QCOMPARE(seen.PolicySubGroupName, QStringLiteral("رشته 5"));
    QCOMPARE(seen.PolicyEndDate, QStringLiteral("1402/02/01"));
    // The flag must be down when the other form opens and down again after its answer has been
    // handled, so that an old change is not taken for a new one.
    QVERIFY(!seen.RevisionsChanged);
    QVERIFY(!Vars().RevisionsChanged);

    // The schedule editor changes an amount: the totals follow and the flags are cleared.
    registerStandIn(QStringLiteral("Tfrm_Aghsat"), [&seen] {
        seen = Vars();
        // The one policy in the database has a single first instalment, so the total rises by
        // exactly 1, from 25,200,000 to 25,200,001. The form has to read it again to show this.
        execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_Cost = pay_Ghest_Cost + 1 WHERE pay_Ghest_No = 1"));
        Vars().PayScheduleChanged = true;
    });
    f->cmd_Aghsat->click();
    QCOMPARE(seen.PolicyIdRev, r.idRev);
    // The schedule editor is opened with the same flag the customer picker uses, so it too has to
    // be lowered on return.
    QVERIFY(seen.CustomerPickerMode);
    QVERIFY(!seen.InstalmentPreselected);
    QCOMPARE(f->lbl_Pay_Total->text(), QStringLiteral("25,200,001"));
    QVERIFY(!Vars().PayScheduleChanged && !Vars().CustomerPickerMode);

    QString opened;
    registerStandIn(QStringLiteral("Tfrm_Aghsat_Condition"),
                    [&opened] { opened = QStringLiteral("status"); });
    f->cmd_Quick_View->click();
    QCOMPARE(opened, QStringLiteral("status"));

    registerStandIn(QStringLiteral("Tfrm_Customers_Statistics"), [&seen] { seen = Vars(); });
    f->cmd_CustList_Form->click();
    QCOMPARE(seen.FormTitle, PolicyFormTexts::CmdCustList);
    QCOMPARE(seen.SelectedCustomerId, p.customerId);
    QCOMPARE(seen.SelectedCustFamily, QStringLiteral("رضایی"));
    QVERIFY(!seen.CustomerListFromMenu);

    // The print preview opens on the policy with both schedules.
    QString preview;
    // The preview is modal and holds up the click below until it is closed. The timer is therefore
    // set first: it fires inside the preview's own event loop, notes the class name and closes the
    // window. Without a preview the name stays empty and the comparison fails.
    QTimer::singleShot(0, [&preview] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            preview = QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    });
    f->cmd_Print->click();
    QCOMPARE(preview, QStringLiteral("PrintPreviewDialog"));

    registerStandIn(QStringLiteral("Tfrm_rp_Receives"), [&seen] { seen = Vars(); });
    f->N6->trigger();
    QCOMPARE(seen.SelectedVisitorId, p.visitorId);
    QCOMPARE(seen.SelectedVisitorName, QStringLiteral("احمدی , مریم"));
    QVERIFY(seen.ReceivablesByVisitor && seen.OpenedFromVisitorsForm && !seen.LifeInsOnly);
    QVERIFY(!Vars().OpenedFromVisitorsForm);
}

void TstLifeForms::terminationFromTheForm()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    Form f;
    ProgramVars seen;
    // Does what the real dialog would do: stores a termination of type 3 for the policy it was
    // given and raises the flag that tells the form to read its list again.
    registerStandIn(QStringLiteral("Tfrm_BazKharid"), [&seen] {
        seen = Vars();
        QVERIFY(TerminatePolicy(Vars().PolicyIdIns, 3, QStringLiteral("1400/05/01"), QString(), 0));
        Vars().VoidStatusChanged = true;
    });
    f->CMD_Ebtal->click();
    QCOMPARE(seen.PolicyIdIns, r.idIns);
    QCOMPARE(seen.EditedInsNo, QStringLiteral("L-1"));
    QCOMPARE(seen.EditedIssueDate, QStringLiteral("1400/02/01"));
    QVERIFY(!seen.VoidStatusChanged);
    // The new caption and the value in the list both show that the policy was read again after the
    // dialog, and that it is still the current one.
    QCOMPARE(f->CMD_Ebtal->text(), LifeFormTexts::CmdVoidWithdrawn);
    QCOMPARE(f->Tablo->text(), PolicyFormTexts::TitleBrowse);
    QCOMPARE(f->listModel()->value(0, QStringLiteral("Void")).toInt(), 3);
}

void TstLifeForms::terminationDialog()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    // The dialog takes its policy from the globals, which the policy form fills before opening it;
    // here the test does so.
    Vars().PolicyIdIns = r.idIns;
    Vars().EditedInsNo = QStringLiteral("L-1");
    Vars().EditedIssueDate = QStringLiteral("1400/02/01");
    MsgAnswers boxes;
    // Contains both kinds of quotation mark, which must pass through the SQL and come back
    // unchanged.
    const QString reason = QStringLiteral("گفت \"نه\" و 'رفت'");
    {
        Tfrm_BazKharid d;
        d.show();
        QApplication::setActiveWindow(&d);
        QCOMPARE(d.windowTitle(), LifeFormTexts::DialogTitle);
        QCOMPARE(d.txt_Void_Type->currentText(), LifeTexts::VoidSurrender);
        QCOMPARE(d.txt_Void_Date->text(), Vars().TodayJalali);
        QCOMPARE(d.txt_Return_Value->text(), QStringLiteral("0"));
        // There is nothing to undo while the policy is not terminated, so the undo button is
        // hidden.
        QVERIFY(!d.CMD_Ebtal->isVisible());
        QCOMPARE(d.lbl_Void_Date->text(), LifeFormTexts::LblVoidDate);
        snapshot(&d, QStringLiteral("Tfrm_BazKharid"));

        // The choice also changes the labels of the date and the reason, which then name the kind
        // of termination.
        choose(d.txt_Void_Type, 2);
        QCOMPARE(d.lbl_Void_Date->text(), LifeFormTexts::DatePrefix + LifeTexts::VoidWithdraw);
        QCOMPARE(d.lbl_Void_Reasone->text(), LifeFormTexts::ReasonPrefix + LifeTexts::VoidWithdraw);
        // The first month has 31 days, so this is a real date, exactly one day before the issue
        // date.
        d.txt_Void_Date->setText(QStringLiteral("1400/01/31"));
        d.cmd_Accept->click();
        QCOMPARE(boxes.last(), LifeTexts::VoidBeforeIssueA + LifeTexts::VoidWithdraw + LifeTexts::VoidBeforeIssueB +
                                   CR + CR + Fixture::Please);
        QCOMPARE(d.focusWidget(), d.txt_Void_Date);
        QVERIFY(!Vars().VoidAccepted);

        // The day of issue itself is the earliest date accepted.
        d.txt_Void_Date->setText(QStringLiteral("1400/02/01"));
        d.txt_Return_Value->setText(QStringLiteral("1500000"));
        // The spaces at both ends must be gone from the stored reason, while those inside it
        // remain.
        d.txt_Void_Reasone->setEditText(QStringLiteral("  ") + reason + QStringLiteral(" "));
        boxes.okCancel = QMessageBox::Cancel;
        d.cmd_Accept->click();
        QCOMPARE(boxes.last(), LifeAskVoidMessage(QStringLiteral("L-1"), QStringLiteral("1400/02/01"),
                                                  LifeTexts::VoidWithdraw));
        // VoidAccepted is raised once the checks have passed, even though the question was then
        // cancelled and nothing was stored. VoidStatusChanged is the flag that tells of a stored
        // change.
        QVERIFY(Vars().VoidAccepted);
        QCOMPARE(LoadVoidState(r.idIns)->type, 0);
        QVERIFY(!Vars().VoidStatusChanged);

        boxes.okCancel = QMessageBox::Ok;
        d.cmd_Accept->click();
        const auto s = LoadVoidState(r.idIns);
        // Index 2 in the box is stored as type 3, so index and stored code must not be mixed up.
        QCOMPARE(s->type, 3);
        QCOMPARE(s->reason, reason);
        QCOMPARE(s->returnValue, 1500000);
        QVERIFY(Vars().VoidStatusChanged);
        QCOMPARE(Vars().VoidTypeCode, 3);
        // The dialog stays open after storing, and now offers to undo what it has just done.
        QVERIFY(d.CMD_Ebtal->isVisible());
        QCOMPARE(d.CMD_Ebtal->text(), LifeTexts::UndoPrefix + LifeTexts::VoidWithdraw);
    }
    {
        // Lowered by hand so that the undo further down has to raise it again. The dialog is a new
        // one, so its boxes can only be filled from the database.
        Vars().VoidStatusChanged = false;
        Tfrm_BazKharid d;
        d.show();
        QCOMPARE(d.txt_Void_Type->currentText(), LifeTexts::VoidWithdraw);
        QCOMPARE(d.txt_Void_Date->text(), QStringLiteral("1400/02/01"));
        QCOMPARE(d.txt_Return_Value->text(), QStringLiteral("1,500,000"));
        QCOMPARE(d.txt_Void_Reasone->currentText(), reason);
        QVERIFY(d.txt_Void_Reasone->findText(reason) >= 0); // in the list of earlier reasons
        QVERIFY(d.CMD_Ebtal->isVisible());
        d.CMD_Ebtal->click();
        QCOMPARE(boxes.last(), LifeAskUndoMessage(LifeTexts::UndoPrefix + LifeTexts::VoidWithdraw, QStringLiteral("L-1")));
        QCOMPARE(LoadVoidState(r.idIns)->type, 0);
        // The revision carries its own copy of the termination code, which has to be reset along
        // with the policy's state.
        QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 0", {r.idIns}), 1);
        QVERIFY(Vars().VoidStatusChanged);
        QVERIFY(!d.CMD_Ebtal->isVisible());
        QCOMPARE(d.txt_Void_Type->currentText(), LifeTexts::VoidSurrender);
        // After an undo the date box is left as an empty date, unlike a first opening, where it
        // holds today's date.
        QCOMPARE(d.txt_Void_Date->text(), QStringLiteral("//"));
        QCOMPARE(d.txt_Return_Value->text(), QStringLiteral("0"));

        // Esc leaves without accepting.
        Vars().VoidAccepted = true;
        QTest::keyClick(d.txt_Void_Type, Qt::Key_Escape);
        QVERIFY(!Vars().VoidAccepted);
        QVERIFY(!d.isVisible());
    }
}

QTEST_MAIN(TstLifeForms)
#include "tst_lifeforms.moc"
