// The non-life policy form worked as a user works it, by its widgets' names: a new policy with both
// schedules, edits with and without a financial change, the refusals and their messages, delete,
// renewal opened from a renewal list, cancellation and its undo through the date dialog, and the
// print read back from its PDF. The pickers are stand-ins that answer as the pickers do.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "policies/forms/policypartyboxes.h"
#include "policies/forms/policytotalsstrip.h"
#include "policies/forms/tfrm_ins.h"
#include "policies/policytexts.h"
#include "policyfixture.h"
#include "standin.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Fixture;

namespace {

// Line breaks inside the expected messages are carriage returns. The texts are compared exactly,
// so a line feed in their place would fail.
const QChar CR(13);

// The pickers as they answer: the customer picker chooses the fixture's customer, the marketer
// picker the code it is given (or nothing).
void registerPickers(const Parties &p, int visitorCode)
{
    registerStandIn(QStringLiteral("Tfrm_Customers"), [p] {
        ProgramVars &v = Vars();
        // The form and its picker talk through the shared Vars(): the form sets the pick mode
        // before opening, the picker leaves its choice there. Opening without the mode ends the
        // whole run, since the answers below would then mean nothing.
        if (!v.CustomerPickerMode)
            qFatal("the customer picker was opened outside pick mode");
        // This flag tells the form that a customer was chosen; a picker left without a choice does
        // not set it.
        v.CustomerSelected = true;
        v.SelectedCustomerId = p.customerId;
        v.SelectedPartyId = p.customerId;
        v.SelectedCustName = QStringLiteral("علی");
        v.SelectedCustFamily = QStringLiteral("رضایی");
        v.SelectedCustWorkTel = QStringLiteral("02188888888");
        v.SelectedCustMobile1 = QStringLiteral("09120000000");
        v.SelectedCustCompCode = QStringLiteral("C-7");
    });
    // The marketer picker hands back nothing but a code. The form looks up the name itself, so an
    // unknown code such as 99 tests that lookup.
    registerStandIn(QStringLiteral("Tfrm_visitors_QuickView"),
                    [visitorCode] { Vars().SelectedVisitorCode = visitorCode; });
}

// The constructor takes no group, so the group and its title must be in Vars() before the form is
// made. The form is built directly here, without the registry.
std::unique_ptr<Tfrm_Ins> openForm(int group)
{
    Vars().InsGroupIndex = group;
    Vars().FormTitle = Vars().InsGroupNames[group];
    return std::make_unique<Tfrm_Ins>();
}

// The insurer is found by the id stored with the entry, not by its caption. setCurrentIndex does
// not emit activated, which Qt sends only for a user's choice, so the signal is emitted by hand to
// run what the form ties to it.
void chooseInsurer(Tfrm_Ins &f, int companyId)
{
    const int i = f.txt_Company_Name->findData(companyId);
    QVERIFY(i >= 0);
    f.txt_Company_Name->setCurrentIndex(i);
    emit f.txt_Company_Name->activated(i);
}

// New, with the fixture's entries typed in, pickers used for both parties.
void typeNewPolicy(Tfrm_Ins &f, const Parties &p, const QString &insNo)
{
    // New comes first because it switches the form to entry mode; the boxes are filled after that.
    // The values form a complete policy that can be saved, so a test may spoil a single box
    // afterwards and know what is refused.
    f.cmd_New->click();
    QCOMPARE(f.mode(), EntryMode::New);
    chooseInsurer(f, p.companyId);
    f.txt_InsNo->setText(insNo);
    f.parties->cmd_Visitor_Select->click();
    f.parties->cmd_Cust_Select->click();
    f.txt_ArchiveNo->setText(QStringLiteral("A-1"));
    // The subject box is an editable combo box; setEditText enters a text that need not be in its
    // list.
    f.txt_Subject_Name->setEditText(QStringLiteral("انبار"));
    // Issue, start and end stand in the order the form demands, with one day between issue and
    // start. The message tests step just across these limits.
    f.txt_Issue_Date->setText(QStringLiteral("1400/05/31"));
    f.txt_Start_Date->setText(QStringLiteral("1400/06/01"));
    f.txt_End_Date->setText(QStringLiteral("1401/06/01"));
    // 12,000,000 less 3 x 3,000,000 leaves a prepayment of 3,000,000; the surcharge goes to row 0
    // of the payable side. Together with the dates this gives exactly the rows of WorkedExample.
    f.txt_pay_Ins_Cost->setText(QStringLiteral("12,000,000"));
    f.txt_pay_Ins_Surcharge->setText(QStringLiteral("500,000"));
    f.txt_pay_Ghest_Count->setText(QStringLiteral("3"));
    f.cmb_pay_Ghest_Type->setCurrentIndex(1);
    // The form opens these two boxes when the focus leaves the count box. Setting texts by code
    // moves no focus, so they are enabled by hand.
    f.txt_pay_Ghest_Cost->setEnabled(true);
    f.txt_pay_Due_Date->setEnabled(true);
    f.txt_pay_Ghest_Cost->setText(QStringLiteral("3,000,000"));
    f.txt_pay_Due_Date->setText(QStringLiteral("1400/06/31"));
}

// A missing policy gives -1, which the callers catch by asking for an id above 0.
int policyId(const QString &insNo)
{
    return scalar(QStringLiteral("SELECT idIns FROM tbl_Ins WHERE InsNo = ?"), {insNo}, -1).value().toInt();
}

// Finds the revision with idElType 0, the one the policy itself was saved with. It is used on a
// policy just saved, which has no endorsement yet.
int baseRev(int idIns)
{
    return scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND idElType = 0"), {idIns}, -1).value().toInt();
}

// Each entry reads number, date, amount, surcharge. The due dates step from day 31 of month 6 and
// become day 30 in months 7 and 8, which have no 31st.
const QStringList WorkedExample = {QStringLiteral("0|1400/05/31|3000000|500000"),
                                   QStringLiteral("1|1400/06/31|3000000|0"), QStringLiteral("2|1400/07/30|3000000|0"),
                                   QStringLiteral("3|1400/08/30|3000000|0")};

} // namespace

// The slots run in the order declared, each data row between its own init() and cleanup(). The
// tests create their TestDb before any form, so the form is destroyed first and the database is
// still there while it closes. The screenshot stays last because it changes the font and layout
// direction of the whole application.
class TstInsForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newPolicyWritesBothSchedules();
    void editWithoutFinancialChangeKeepsSchedules();
    void financialEditRefusedWhileSettled();
    void saveMessages_data();
    void saveMessages();
    void deletePolicy_data();
    void deletePolicy();
    void renewalFromRenewalList();
    void renewalWithOldNumberWritesNothing();
    void cancelAndUndo();
    void printReadBack();
    void boxesFollowWhatIsLeft();
    void otherWindowsByName();
    void opensByNameAndEscCloses();
    void subjectBoxesByGroup_data();
    void subjectBoxesByGroup();
    void subjectListOffersEarlierSubjects();
    void screenshot();
};

void TstInsForm::initTestCase()
{
    // Done once for the run: the report code needs the font folder before the print test writes
    // its PDF. The folder hangs below the directory named by AGENCY_DIST_DIR.
    InitGlobals();
    const QString fonts = qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/");
    ReportText::setFontFolder(fonts);
}

void TstInsForm::init()
{
    // Vars() is shared by the whole process and tests leave modes, ids and flags in it, so it is
    // rebuilt before each case. The fixed today matches the fixture's issue date and keeps results
    // independent of the calendar.
    ResetVars();
    InitGlobals();
    Vars().TodayJalali = QStringLiteral("1400/05/31");
    FormRegistry::clear();
    registerPoliciesForms();
}

void TstInsForm::cleanup()
{
    FormRegistry::clear();
    Db::closeAll();
}

void TstInsForm::newPolicyWritesBothSchedules()
{
    TestDb db;
    const Parties p = makeParties(3);
    // 12 is the code of the fixture's marketer, the one that resolves to the name checked below.
    registerPickers(p, 12);
    MsgAnswers boxes;
    auto f = openForm(3);
    QCOMPARE(f->lbl_Title->text(), QStringLiteral("بیمه نامه آتش سوزی"));

    // The blanks around the number are deliberate: it has to be stored and shown trimmed, and the
    // lookup below searches for the bare 5001.
    typeNewPolicy(*f, p, QStringLiteral(" 5001 "));
    QCOMPARE(f->parties->lbl_VisitorName->text(), QStringLiteral("احمدی , مریم"));
    QCOMPARE(f->parties->txt_Cust_Family->text(), QStringLiteral("علی رضایی"));
    f->cmd_Accept->click();
    // A successful save shows no box at all. If one did appear, its text is printed with the
    // failure.
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(f->mode(), EntryMode::Browse);

    const int idIns = policyId(QStringLiteral("5001"));
    QVERIFY(idIns > 0);
    const int idRev = baseRev(idIns);
    QCOMPARE(payRows(idRev), WorkedExample);
    // The receivable side has the same rows, except that the 500,000 surcharge of row 0 belongs to
    // the payable side alone.
    QStringList rec = WorkedExample;
    rec[0] = QStringLiteral("0|1400/05/31|3000000|0");
    QCOMPARE(recRows(idRev), rec);
    // Exactly one revision numbered 0 is written, and DontRepeat 0 leaves the policy open for
    // renewal.
    QCOMPARE(count(QStringLiteral("tbl_Rev"), QStringLiteral("idIns = ? AND Rev = '0' AND DontRepeat = 0"), {idIns}),
             1);

    // The list stands on the new policy and the panel shows it with its totals.
    QCOMPARE(f->grd_Detail->currentValue(QStringLiteral("idIns")).toInt(), idIns);
    // The navigator text is filled in from the event loop, so the check polls instead of reading
    // it once.
    QTRY_COMPARE(f->lbl_Navigator->text(), QStringLiteral("1 از 1"));
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("5001"));
    QCOMPARE(f->txt_pay_Prepayment->text(), QStringLiteral("3,000,000"));
    // The total is the sum of the amounts: 4 x 3,000,000, without the 500,000 surcharge.
    QCOMPARE(f->totals->lbl_Pay_Total->text(), QStringLiteral("12,000,000"));
    // Nothing has been received yet, so the remainder equals the whole premium.
    QCOMPARE(f->totals->lbl_Rec_Remain->text(), QStringLiteral("12,000,000"));
    // 1400 is a common year in the Jalali calendar, so 1400/06/01 to 1401/06/01 is 365 days.
    QCOMPARE(f->ModateBimeh->text(), QStringLiteral("365  روز"));
    QCOMPARE(f->CMD_Ebtal->text(), QStringLiteral("ابطال"));
    // The list's footer: the count and the sum of the premiums.
    const int premiumColumn = f->grd_Detail->listModel()->columnIndex(QStringLiteral("pay_Ins_Cost"));
    QTRY_COMPARE(f->grd_Detail->footerText(premiumColumn), QStringLiteral("12,000,000"));
}

void TstInsForm::editWithoutFinancialChangeKeepsSchedules()
{
    TestDb db;
    const Parties p = makeParties(3);
    registerPickers(p, 12);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("6001")));
    QVERIFY(saved.saved());
    // A hand-edited schedule (as the schedule editor leaves it) and a payment on it.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_Date = '1400/07/15' WHERE idRev = ? AND "
                                   "pay_Ghest_No = 2"),
                    {saved.idRev}));
    // This payment would block any financial change. The save further down can only succeed if the
    // end date and the archive number do not count as financial.
    addPayment(payRowId(saved.idRev, 1), 3000000);
    // The ids are kept besides the contents, because the rule is that the very same rows stay, not
    // that equal ones take their place.
    const QList<int> payBefore = payIds(saved.idRev), recBefore = recIds(saved.idRev);
    // Includes the hand-set 1400/07/15 of instalment 2; a regenerated schedule would have
    // 1400/07/30 there.
    const QStringList rowsBefore = payRows(saved.idRev);

    MsgAnswers boxes;
    auto f = openForm(3);
    // Of 12,000,000 the 3,000,000 payment is done and 9,000,000 remains.
    QCOMPARE(f->totals->lbl_Pay_Done->text(), QStringLiteral("3,000,000"));
    QCOMPARE(f->totals->lbl_Pay_Remain->text(), QStringLiteral("9,000,000"));
    f->cmd_Edit->click();
    QCOMPARE(f->mode(), EntryMode::Edit);
    QCOMPARE(f->tablo->text(), QStringLiteral("ويرايش بیمه نامه  : 6001"));
    f->txt_End_Date->setText(QStringLiteral("1401/05/31"));
    // The apostrophe would end a text literal in SQL put together by pasting, so it has to come
    // back from the database exactly as typed.
    f->txt_ArchiveNo->setText(QStringLiteral("B-'7"));
    f->cmd_Accept->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(payIds(saved.idRev), payBefore);
    QCOMPARE(recIds(saved.idRev), recBefore);
    QCOMPARE(payRows(saved.idRev), rowsBefore);
    QCOMPARE(scalar(QStringLiteral("SELECT End_Date || '|' || ArchiveNo FROM tbl_Rev WHERE idRev = ?"), {saved.idRev}).value()
                 .toString(),
             QStringLiteral("1401/05/31|B-'7"));
}

void TstInsForm::financialEditRefusedWhileSettled()
{
    TestDb db;
    const Parties p = makeParties(3);
    registerPickers(p, 12);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("6002")));
    QVERIFY(saved.saved());
    // The only settlement is a receipt on an endorsement's instalment.
    const int idEnd = addEndorsement(saved.idIns, 1, 1000000);
    // The edit is made on the base policy's payable terms, while the settlement sits on another
    // revision and on the receivable side. The refusal must therefore look at all revisions and at
    // both sides.
    addReceipt(recRowId(idEnd, 0), 1000000);
    const QStringList before = payRows(saved.idRev);

    MsgAnswers boxes;
    auto f = openForm(3);
    // The policy's totals take in the endorsement: 12,000,000 + 1,000,000.
    QCOMPARE(f->totals->lbl_Pay_Total->text(), QStringLiteral("13,000,000"));
    f->cmd_Edit->click();
    // This equals the total already displayed, yet it is a change: the box holds the base
    // revision's premium, which is stored as 12,000,000.
    f->txt_pay_Ins_Cost->setText(QStringLiteral("13,000,000"));
    f->cmd_Accept->click();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes.shown[0].text, PolicyFinancialEditRefusedMessage());
    QCOMPARE(f->mode(), EntryMode::Edit); // the entries stay for correction or Cancel
    QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("13,000,000"));
    // The refused save must leave both the revision and its schedule as they were; the form
    // keeping the typed value says nothing about the database.
    QCOMPARE(scalar(QStringLiteral("SELECT pay_Ins_Cost FROM tbl_Rev WHERE idRev = ?"), {saved.idRev}).value().toLongLong(),
             12000000);
    QCOMPARE(payRows(saved.idRev), before);

    // Cancel brings the stored policy back into the boxes.
    f->cmd_Cancel->click();
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("12,000,000"));
}

void TstInsForm::saveMessages_data()
{
    // Each change reads "key:value". The key names the one entry to spoil after a complete policy
    // has been typed, and a key without a colon needs no value. The other columns give the exact
    // message, the object name of the box that must get the focus, and the icon.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("icon");
    // Some messages end in two line breaks and the common request. It is added in the rows below
    // where the form adds it, not to every message.
    const QString please = QString(CR) + CR + Please;
    const int plain = QMessageBox::NoIcon;
    // A number made of blanks counts as missing.
    QTest::newRow("no number") << "insno:   " << PolicyTexts::NoInsNo << "txt_InsNo" << plain;
    QTest::newRow("no marketer") << "visitor:99" << PolicyTexts::NoVisitor + CR + CR + PolicyTexts::NoVisitorHelp
                                 << "txt_VisitorCode" << plain;
    QTest::newRow("no customer") << "customer" << PolicyTexts::NoCustomer + CR + CR + PolicyTexts::NoCustomerHelp
                                 << "cmd_Cust_Select" << plain;
    QTest::newRow("premium 0") << "premium:0" << PolicyTexts::NoPremium << "txt_pay_Ins_Cost" << plain;
    // 13,000,000 of penalties exceeds the 12,000,000 premium. The focus goes to the premium box
    // although the penalties were changed.
    QTest::newRow("premium below penalties")
        << "penalties:13,000,000" << PolicyTexts::PremiumBelowPenalties + please << "txt_pay_Ins_Cost" << plain;
    QTest::newRow("bad issue date") << "issue:1400/13/01" << PolicyTexts::BadIssueDate + please << "txt_Issue_Date"
                                    << plain;
    // One day before the issue date of 1400/05/31. The focus goes to the issue date, not to the
    // start date that was altered.
    QTest::newRow("start before issue") << "start:1400/05/30" << PolicyTexts::IssueAfterStart + please
                                        << "txt_Issue_Date" << plain;
    QTest::newRow("no end date") << "end:" << PolicyTexts::BadEndDate + please << "txt_End_Date" << plain;
    // One day before the start of 1400/06/01; here the start date gets the focus.
    QTest::newRow("end before start") << "end:1400/05/31" << PolicyTexts::EndBeforeStart + please
                                      << "txt_Start_Date" << plain;
    // 3 x 5,000,000 = 15,000,000 is more than the 12,000,000 premium and would make the prepayment
    // negative.
    QTest::newRow("instalments exceed premium")
        << "instalment:5,000,000" << PolicyTexts::InstalmentsExceedPremium + please << "txt_pay_Ins_Cost" << plain;
    // One day before the issue date, the nearest date that is refused.
    QTest::newRow("first due before issue") << "due:1400/05/30" << PolicyTexts::FirstDueBeforeIssue + please
                                            << "txt_pay_Due_Date" << plain;
    // The test stores 7001 before it opens the form. This is the one case in the table with a
    // warning icon.
    QTest::newRow("duplicate number") << "insno:7001" << PolicyTexts::DuplicateInsNo << "txt_InsNo"
                                      << int(QMessageBox::Warning);
    // The insurer exists but has no line in the fire group, so no text box can be corrected and
    // the focus goes to Cancel.
    QTest::newRow("insurer without lines")
        << "noline" << PolicyNoLineMessage(QStringLiteral("آتش سوزی"), QStringLiteral("بیمه بی رشته"))
        << "cmd_Cancel" << plain;
}

void TstInsForm::saveMessages()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, icon);
    TestDb db;
    const Parties p = makeParties(3);
    QVERIFY(saveNew(validEntry(p, QStringLiteral("7001"))).saved());
    // Counted after the first policy is stored, so the final comparison shows whether the refused
    // save added anything.
    const int policiesBefore = count(QStringLiteral("tbl_Ins"));
    const int rowsBefore = count(QStringLiteral("tbl_pay_Aghsat"));
    // Section 0 is the key; section 1 to the end is the value, which is empty when there is no
    // colon.
    const QString key = change.section(u':', 0, 0), value = change.section(u':', 1);
    // The marketer is spoiled in the picker's answer rather than in a box, so this key has no
    // branch in the chain below.
    registerPickers(p, key == QLatin1String("visitor") ? value.toInt() : 12);
    if (key == QLatin1String("customer")) // the picker left without a choice
        registerStandIn(
            QStringLiteral("Tfrm_Customers"), [] {}, QDialog::Rejected);
    // The insurer must be in the table before the form is built, as chooseInsurer() searches the
    // entries the box already offers. The comma expression inserts the row first and then reads
    // its id.
    const int lonelyInsurer =
        key == QLatin1String("noline")
            ? (execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('بیمه بی رشته')")),
               scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = 'بیمه بی رشته'")).value().toInt())
            : -1;

    MsgAnswers boxes;
    auto f = openForm(3);
    // A full and correct entry under a free number, so the single change that follows is the only
    // thing the save can object to.
    typeNewPolicy(*f, p, QStringLiteral("7002"));
    if (key == QLatin1String("insno"))
        f->txt_InsNo->setText(value);
    else if (key == QLatin1String("premium"))
        f->txt_pay_Ins_Cost->setText(value);
    else if (key == QLatin1String("penalties"))
        f->txt_pay_Ins_Surcharge->setText(value);
    else if (key == QLatin1String("issue"))
        f->txt_Issue_Date->setText(value);
    else if (key == QLatin1String("start"))
        f->txt_Start_Date->setText(value);
    else if (key == QLatin1String("end"))
        f->txt_End_Date->setText(value);
    else if (key == QLatin1String("instalment"))
        f->txt_pay_Ghest_Cost->setText(value);
    else if (key == QLatin1String("due"))
        f->txt_pay_Due_Date->setText(value);
    else if (key == QLatin1String("noline"))
        chooseInsurer(*f, lonelyInsurer);
    if (key == QLatin1String("visitor"))
        QCOMPARE(f->parties->lbl_VisitorName->text(), QStringLiteral("بازاریاب پیدا نشد"));
    if (key == QLatin1String("customer"))
        QCOMPARE(f->parties->txt_Cust_Family->text(), QStringLiteral("هنوز مشتری انتخاب نشده است"));
    // Boxes that came up while typing are dropped, so what is counted next was shown by Accept.
    boxes.shown.clear();

    f->cmd_Accept->click();
    // Exactly one box: checking stops at the first problem and does not list several.
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, message);
    QCOMPARE(int(boxes.shown[0].icon), icon);
    QCOMPARE(f->mode(), EntryMode::New);
    // The form's own focusWidget() is asked, because it remembers the box that was given the focus
    // even though this form is never shown.
    QVERIFY(f->focusWidget());
    QCOMPARE(f->focusWidget()->objectName(), focus);
    // No policy row and no instalment row may remain from a refused save.
    QCOMPARE(count(QStringLiteral("tbl_Ins")), policiesBefore);
    QCOMPARE(count(QStringLiteral("tbl_pay_Aghsat")), rowsBefore);
}

void TstInsForm::deletePolicy_data()
{
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("answerYes");
    // Whether the policy is expected to be gone afterwards; a receipt outweighs the Yes.
    QTest::addColumn<bool>("gone");
    QTest::newRow("open, yes") << false << true << true;
    QTest::newRow("open, no") << false << false << false;
    QTest::newRow("with a receipt, yes") << true << true << false;
}

void TstInsForm::deletePolicy()
{
    QFETCH(bool, settled);
    QFETCH(bool, answerYes);
    QFETCH(bool, gone);
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("8001")));
    QVERIFY(saved.saved());
    // A receipt of 100 on an instalment of 3,000,000 is enough: a partly settled row blocks the
    // deletion just as a full one would.
    if (settled)
        addReceipt(recRowId(saved.idRev, 2), 100);

    MsgAnswers boxes;
    // Set before the form asks its question; this is the answer given to the Yes/No box.
    boxes.answer = answerYes ? QMessageBox::Yes : QMessageBox::No;
    auto f = openForm(3);
    // The first click only enters delete mode and relabels Accept. The question and the deletion
    // come with the second click.
    f->cmd_Delete->click();
    QCOMPARE(f->mode(), EntryMode::Delete);
    QCOMPARE(f->cmd_Accept->text(), QStringLiteral("حذف"));
    QCOMPARE(f->tablo->text(), QStringLiteral("حذف بیمه نامه  : 8001"));
    f->cmd_Accept->click();
    // Whether the policy was deleted, kept or refused, the form ends up browsing.
    QCOMPARE(f->mode(), EntryMode::Browse);
    QCOMPARE(boxes.shown.first().text, PolicyTexts::AskDelete);
    // The question is asked first and the refusal follows it, so a settled policy shows two boxes.
    if (settled) {
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Critical);
        QCOMPARE(boxes.shown[1].text, PolicyDeleteRefusedMessage());
    } else {
        QCOMPARE(boxes.shown.size(), 1);
    }
    QCOMPARE(count(QStringLiteral("tbl_Ins")), gone ? 0 : 1);
    QCOMPARE(count(QStringLiteral("tbl_Rev")), gone ? 0 : 1);
    // The fixture's policy has a prepayment and three instalments on each side: 2 x 4 = 8 rows.
    QCOMPARE(count(QStringLiteral("tbl_pay_Aghsat")) + count(QStringLiteral("tbl_rec_Aghsat")), gone ? 0 : 8);
    // An emptied list has no current row, which the grid reports as a negative number.
    QCOMPARE(f->grd_Detail->currentRow() >= 0, !gone);
    if (gone) {
        // With the list empty every command but New names the missing policy.
        boxes.shown.clear();
        f->cmd_Edit->click();
        f->CMD_Ebtal->click();
        QCOMPARE(boxes.texts(), QStringList({PolicyNoRowMessage(QStringLiteral("ويرايش")),
                                             PolicyNoRowMessage(QStringLiteral("ابطال"))}));
        QCOMPARE(f->totals->lbl_Pay_Total->text(), QStringLiteral("0"));
    }
}

void TstInsForm::renewalFromRenewalList()
{
    TestDb db;
    const Parties p = makeParties(1);
    registerPickers(p, 12);
    // A second policy of the same group acts as a control: the form must not open on it, and its
    // renewal flag must stay 0.
    const PolicySaveResult other = saveNew(validEntry(p, QStringLiteral("9000")));
    const PolicySaveResult old = saveNew(validEntry(p, QStringLiteral("9001")));
    QVERIFY(old.saved() && other.saved());

    MsgAnswers boxes;
    ProgramVars &v = Vars();
    // The renewal list hands over mode, policy and start date through Vars(), so they are set
    // before the form is built.
    v.RenewalMode = true;
    v.PolicyIdIns = old.idIns;
    // One day after the old cover ends on 1401/06/01, so the check below can tell the list's date
    // from one derived from the old policy.
    v.RenewalStartDate = QStringLiteral("1401/06/02");
    v.TodayJalali = QStringLiteral("1401/05/20");
    auto f = openForm(1);
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("9001")); // opened on the handed-over policy
    // The form is not shown; isVisibleTo() tells whether the box would appear along with it.
    QVERIFY(f->chk_copon_lack->isVisibleTo(f.get()));
    // A renewal is a new policy with most of the old entries kept. The dates are set anew, issue
    // to today and start to the handed-over date; the end and the premium are emptied, so they
    // must be typed again.
    f->cmd_Repeat->click();
    QCOMPARE(f->mode(), EntryMode::New);
    QVERIFY(f->renewing());
    QCOMPARE(f->tablo->text(), QStringLiteral("ثبت بیمه نامه  جديد - تمدید"));
    QCOMPARE(f->txt_Issue_Date->text(), QStringLiteral("1401/05/20"));
    QCOMPARE(f->txt_Start_Date->text(), QStringLiteral("1401/06/02"));
    QCOMPARE(f->txt_End_Date->text(), QStringLiteral("0000/00/00"));
    QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("0"));
    QCOMPARE(f->totals->lbl_Pay_Total->text(), QStringLiteral("0"));
    // The insurance line is carried over from the old policy.
    QCOMPARE(f->txt_Ins_SubGroup->currentData().toInt(), p.lineId);
    QCOMPARE(v.PolicyIdRev, old.idRev);

    f->txt_InsNo->setText(QStringLiteral("9101"));
    f->txt_End_Date->setText(QStringLiteral("1402/06/02"));
    f->txt_pay_Ins_Cost->setText(QStringLiteral("15,000,000"));
    // Without instalments the whole 15,000,000 becomes row 0, dated on the issue day 1401/05/20.
    // That is the single row expected on each side below.
    f->txt_pay_Ghest_Count->setText(QStringLiteral("0"));
    f->cmd_Accept->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    QVERIFY(!f->renewing());

    const int idNew = policyId(QStringLiteral("9101"));
    QVERIFY(idNew > 0);
    // Read back from the database: customer, marketer and subject were never typed here, so they
    // must have come from the old policy.
    const auto renewed = LoadPolicy(idNew);
    QVERIFY(renewed);
    QCOMPARE(renewed->customerId, p.customerId);
    QCOMPARE(renewed->visitorId, p.visitorId);
    QCOMPARE(renewed->subjectName, QStringLiteral("انبار"));
    QCOMPARE(renewed->startDate, QStringLiteral("1401/06/02"));
    QCOMPARE(payRows(renewed->idRev), QStringList{QStringLiteral("0|1401/05/20|15000000|0")});
    QCOMPARE(recRows(renewed->idRev), QStringList{QStringLiteral("0|1401/05/20|15000000|0")});
    // Saving the renewal marks the old policy as not to be offered again, and only that one.
    QCOMPARE(scalar(QStringLiteral("SELECT DontRepeat FROM tbl_Rev WHERE idRev = ?"), {old.idRev}).value().toInt(), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT DontRepeat FROM tbl_Rev WHERE idRev = ?"), {other.idRev}).value().toInt(), 0);
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("9101"));

    // The popup's toggle puts the old policy back on the renewal lists.
    f->showPolicy(old.idIns);
    // Sets the popup's entries to the state of the current policy. It is called directly because
    // no menu is opened here.
    f->preparePopup();
    // The toggle shows the opposite of the stored flag: DontRepeat 1 is unticked, and triggering
    // it writes 0 and ticks both the entry and the box.
    QVERIFY(!f->menPop_DontRepeat->isChecked());
    QVERIFY(!f->chk_DontRepeat->isChecked());
    f->menPop_DontRepeat->trigger();
    QCOMPARE(scalar(QStringLiteral("SELECT DontRepeat FROM tbl_Rev WHERE idRev = ?"), {old.idRev}).value().toInt(), 0);
    QVERIFY(f->chk_DontRepeat->isChecked());
    // Closing the form ends the renewal mode, so the next form opened does not start in it.
    f->done(QDialog::Accepted);
    QVERIFY(!Vars().RenewalMode);
}

void TstInsForm::renewalWithOldNumberWritesNothing()
{
    TestDb db;
    const Parties p = makeParties(3);
    registerPickers(p, 12);
    const PolicySaveResult old = saveNew(validEntry(p, QStringLiteral("9201")));
    QVERIFY(old.saved());
    MsgAnswers boxes;
    auto f = openForm(3);
    // Renewal mode is off in Vars() here, so there is no handed-over start date. The old number
    // stays in its box, and this test leaves it there on purpose.
    f->cmd_Repeat->click();
    // From the form's own list the new cover starts where the old one ends.
    QCOMPARE(f->txt_Start_Date->text(), QStringLiteral("1401/06/01"));
    f->txt_End_Date->setText(QStringLiteral("1402/06/01"));
    f->txt_pay_Ins_Cost->setText(QStringLiteral("1,000"));
    f->txt_Issue_Date->setText(QStringLiteral("1401/06/01"));
    f->cmd_Accept->click();
    // The old policy still holds 9201, so the unchanged number is reported as a duplicate.
    QCOMPARE(boxes.texts(), QStringList{PolicyTexts::DuplicateInsNo});
    QCOMPARE(f->mode(), EntryMode::New);
    QCOMPARE(count(QStringLiteral("tbl_Ins")), 1);
    // The renewal was not written, so the old policy must not be marked as renewed either.
    QCOMPARE(scalar(QStringLiteral("SELECT DontRepeat FROM tbl_Rev WHERE idRev = ?"), {old.idRev}).value().toInt(), 0);
    // Cancel leaves the renewal as well as the entry, and the old policy is shown again.
    f->cmd_Cancel->click();
    QVERIFY(!f->renewing());
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("9201"));
}

void TstInsForm::cancelAndUndo()
{
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("9301"))); // issued 1400/05/31
    QVERIFY(saved.saved());
    // With an endorsement there are two revisions, so the test can see that cancelling and
    // restoring reach every one of them.
    const int idEnd = addEndorsement(saved.idIns, 1, 1000000);
    // "policy's void|its date|each revision's void:date, in the order they were made".
    const auto voidState = [&] {
        // Rows are read in the order of idRev, so the text is the same on each call and two states
        // can be compared as strings.
        QStringList revisions;
        SqlQuery q(QStringLiteral("SELECT Void, Void_Date FROM tbl_Rev WHERE idIns = ? ORDER BY idRev"));
        q.bind(saved.idIns);
        if (q.exec())
            while (q.next())
                revisions << q.value(0).toString() + u':' + q.value(1).toString();
        return scalar(QStringLiteral("SELECT Void || '|' || Void_Date FROM tbl_Ins WHERE idIns = ?"), {saved.idIns})
                   .value()
                   .toString() +
               u'|' + revisions.join(u',');
    };
    // The state before any change, taken from the database and used as the reference after Esc.
    const QString inForce = voidState();
    // Builds one step for ModalAnswers. Date and answer are captured by copy, since the step runs
    // only once the dialog is open, after this call has returned.
    auto typeDate = [](const QString &date, bool accept) {
        return [date, accept](QWidget *w) {
            QCOMPARE(w->objectName(), QStringLiteral("Tfrm_Ebtal"));
            auto *box = w->findChild<QLineEdit *>(QStringLiteral("txt_EbtalDate"));
            QCOMPARE(box->text(), QStringLiteral("1400/09/01")); // today proposed
            if (!accept) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            box->setText(QStringLiteral("1400/05/30")); // a day before the issue: refused, stays open
            w->findChild<QPushButton *>(QStringLiteral("CMD_Accept"))->click();
            // A refused date must leave the dialog open, so the same box can take the next one.
            QVERIFY(w->isVisible());
            box->setText(date);
            w->findChild<QPushButton *>(QStringLiteral("CMD_Accept"))->click();
        };
    };
    // Moved on after saving, so the proposed date can be told from the issue date 1400/05/31. It
    // is set before the form is built.
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    MsgAnswers boxes;
    auto f = openForm(3);

    // Esc in the dialog writes nothing and asks nothing.
    {
        // The step must be waiting before the click, because the click does not return until the
        // modal dialog has closed. The block ends the watcher before the next one is made.
        ModalAnswers steps({typeDate(QString(), false)});
        f->CMD_Ebtal->click();
        // Shows that the dialog really opened; without this a click that did nothing would pass as
        // well.
        QVERIFY(steps.done());
    }
    QVERIFY(boxes.shown.isEmpty());
    QCOMPARE(voidState(), inForce);

    // A date on the issue day, typed with blanks, is accepted after the refusal of the day before.
    {
        // "1400/5 /31" is read as 1400/05/31. The issue day itself is allowed, so the earliest
        // valid date and the latest refused one lie a day apart.
        ModalAnswers steps({typeDate(QStringLiteral("1400/5 /31"), true)});
        f->CMD_Ebtal->click();
        QVERIFY(steps.done());
    }
    // The order matters: first the refusal of the day before, then the question, which already
    // names the tidied date.
    QCOMPARE(boxes.texts(), QStringList({PolicyTexts::VoidBeforeIssue + CR + CR + Please,
                                         PolicyAskVoidMessage(QStringLiteral("9301"), QStringLiteral("1400/05/31"))}));
    // The policy and both of its revisions carry the flag and the same date.
    QCOMPARE(voidState(), QStringLiteral("1|1400/05/31|1:1400/05/31,1:1400/05/31"));
    QVERIFY(Vars().VoidStatusChanged);
    QCOMPARE(f->CMD_Ebtal->text(), QStringLiteral("جاری"));
    QVERIFY(!f->cancelMode());
    QCOMPARE(f->grd_Detail->currentValue(QStringLiteral("idIns")).toInt(), saved.idIns);
    // A cancelled policy is recognisable in the list by this row colour.
    QCOMPARE(f->grd_Detail->model()->index(f->grd_Detail->currentRow(), 0).data(Qt::BackgroundRole).value<QColor>(),
             QColor(255, 174, 174));
    QCOMPARE(payRows(idEnd).size(), 1); // schedules untouched

    // The undo asks once; Cancel keeps the state, OK puts the policy and every revision back in force.
    boxes.shown.clear();
    // OK/Cancel boxes have their own answer, separate from the Yes/No answer used in the delete
    // test.
    boxes.okCancel = QMessageBox::Cancel;
    f->CMD_Ebtal->click();
    QCOMPARE(boxes.texts(), QStringList{PolicyAskRestoreMessage(QStringLiteral("9301"))});
    // After Cancel the policy's own flag is still 1; the state text begins with it.
    QVERIFY(voidState().startsWith(QLatin1String("1|")));
    boxes.okCancel = QMessageBox::Ok;
    f->CMD_Ebtal->click();
    QCOMPARE(voidState().section(u'|', 0, 0), QStringLiteral("0"));
    // A "1:" could only come from a revision still cancelled, as the colon follows nothing but a
    // revision's flag.
    QVERIFY(!voidState().contains(QLatin1String("1:")));
    QCOMPARE(f->CMD_Ebtal->text(), QStringLiteral("ابطال"));
    QCOMPARE(f->tablo->text(), QStringLiteral("مشاهده اطلاعات بیمه نامه "));
}

void TstInsForm::printReadBack()
{
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("PR-77")));
    QVERIFY(saved.saved());
    // Part of instalment 1 only, which makes paid, remaining and total three different figures in
    // the print.
    addPayment(payRowId(saved.idRev, 1), 1000000);
    Vars().OfficeTitle = QStringLiteral("نمایندگی آزمون");
    MsgAnswers boxes;
    auto f = openForm(3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("policy.pdf"));
    bool written = false;
    // The step runs while the preview is open. It saves the PDF through the preview and then
    // rejects it, because the click on Print returns only after the dialog has closed.
    ModalAnswers steps({[&](QWidget *w) {
        auto *preview = qobject_cast<PrintPreviewDialog *>(w);
        QVERIFY(preview);
        written = preview->savePdf(pdf);
        preview->reject();
    }});
    f->cmd_Print->click();
    QVERIFY(steps.done());
    // The result is checked out here, once the preview has gone, and before the file is read.
    QVERIFY(written);
    // The page text and each expected part are both flattened before comparing, so the layout of
    // the PDF does not decide the match.
    const QString text = PdfFlatText(pdf);
    for (const QString &part :
         {QStringLiteral("مشخصات بیمه نامه"), QStringLiteral("نمایندگی آزمون"), QStringLiteral("PR-77"),
          QStringLiteral("مشتری : علی رضایی"), QStringLiteral("پرداختها"), QStringLiteral("دریافتها"),
          QStringLiteral("پیش"), QStringLiteral("1400/08/30"), QStringLiteral("12,000,000"),
          // 1,000,000 paid on instalment 1: 11,000,000 remains to pay, all 12,000,000 to receive
          QStringLiteral("11,000,000"), QStringLiteral("1,000,000")})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
}

void TstInsForm::boxesFollowWhatIsLeft()
{
    TestDb db;
    const Parties p = makeParties(3);
    registerPickers(p, 12);
    MsgAnswers boxes;
    auto f = openForm(3);
    f->show();
    // The form reacts to boxes losing the focus, and Qt delivers those events only in an active
    // window. This test therefore shows and activates the form and waits for it.
    QApplication::setActiveWindow(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->cmd_New->click();
    // Plays a user leaving a box: enter it, replace the text, move on, then let pending events run
    // so the form's reaction has happened. The text is used for line edits only.
    auto leave = [&](QWidget *box, const QString &text, QWidget *next) {
        box->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(text);
        next->setFocus();
        QApplication::processEvents();
    };

    // The start date proposes the end a year later; the issue date is copied into the start only.
    leave(f->txt_Start_Date, QStringLiteral("1400/03/15"), f->txt_InsNo);
    QCOMPARE(f->txt_End_Date->text(), QStringLiteral("1401/03/15"));
    leave(f->txt_Issue_Date, QStringLiteral("1400/03/10"), f->txt_InsNo);
    QCOMPARE(f->txt_Start_Date->text(), QStringLiteral("1400/03/10"));
    // The start was changed by the form and not left by the user, so no new end is proposed and
    // the end from the earlier start remains.
    QCOMPARE(f->txt_End_Date->text(), QStringLiteral("1401/03/15"));
    leave(f->txt_End_Date, QStringLiteral("1401/3 /15"), f->txt_InsNo);
    // 1400/03/10 to 1401/03/15 is a year of 365 days plus 5; the end date is tidied from "1401/3
    // /15" first.
    QCOMPARE(f->ModateBimeh->text(), QStringLiteral("370  روز"));

    // No instalments: the instalment boxes closed, the whole premium as prepayment.
    leave(f->txt_pay_Ins_Cost, QStringLiteral("9000000"), f->txt_InsNo);
    QCOMPARE(f->txt_pay_Ins_Cost->text(), QStringLiteral("9,000,000"));
    leave(f->txt_pay_Ghest_Count, QStringLiteral("0"), f->txt_InsNo);
    // Closed boxes keep stale instalment values from being typed while the count is 0. The due
    // date is set to the zero date along with them.
    QVERIFY(!f->txt_pay_Ghest_Cost->isEnabled() && !f->txt_pay_Due_Date->isEnabled());
    QCOMPARE(f->txt_pay_Due_Date->text(), QStringLiteral("0000/00/00"));
    QCOMPARE(f->txt_pay_Prepayment->text(), QStringLiteral("9,000,000"));
    // The form moves the focus on by itself, past the closed boxes, and does so from the event
    // loop; hence the polling.
    QTRY_COMPARE(QApplication::focusWidget(), f->txt_Company_Name);

    // A count opens them and moves on to the period; the period proposes the first due date.
    leave(f->txt_pay_Ghest_Count, QStringLiteral("03"), f->txt_InsNo);
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("3"));
    QVERIFY(f->txt_pay_Ghest_Cost->isEnabled() && f->txt_pay_Due_Date->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), f->cmb_pay_Ghest_Type);
    // Period 7 is yearly: twelve months from the issue date 1400/03/10 give 1401/03/10. The
    // proposal is made when the period box loses the focus, which the next line brings about.
    f->cmb_pay_Ghest_Type->setCurrentIndex(7);
    f->txt_pay_Ghest_Cost->setFocus();
    QApplication::processEvents();
    QCOMPARE(f->txt_pay_Due_Date->text(), QStringLiteral("1401/03/10"));
    leave(f->txt_pay_Ghest_Cost, QStringLiteral("2000000"), f->txt_InsNo);
    // 9,000,000 - 3 x 2,000,000 = 3,000,000, recalculated as soon as the amount is left.
    QCOMPARE(f->txt_pay_Prepayment->text(), QStringLiteral("3,000,000"));
    leave(f->txt_pay_Ghest_Cost, QStringLiteral("0"), f->txt_InsNo); // an amount of 0 means none
    // Count and period fall back together, to 0 and to the monthly entry.
    QCOMPARE(f->txt_pay_Ghest_Count->text(), QStringLiteral("0"));
    QCOMPARE(f->cmb_pay_Ghest_Type->currentIndex(), 1);

    // The marketer code: cut to its first word and resolved; a code that is not a number asks.
    leave(f->parties->txt_VisitorCode, QStringLiteral("12 xyz"), f->txt_InsNo);
    QCOMPARE(f->parties->txt_VisitorCode->text(), QStringLiteral("12"));
    QCOMPARE(f->parties->lbl_VisitorName->text(), QStringLiteral("احمدی , مریم"));
    // The found state is tracked apart from the text in the box, so a code that resolves to nobody
    // can be told from a valid one.
    QVERIFY(f->parties->visitorFound());
    QTRY_COMPARE(QApplication::focusWidget(), f->txt_ArchiveNo);
    QVERIFY(boxes.shown.isEmpty());
    leave(f->parties->txt_VisitorCode, QStringLiteral("abc"), f->txt_InsNo);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("برای کد بازاریاب یک مقدار عددی وارد نمایید")});
    QVERIFY(!f->parties->visitorFound());
    // After the message the focus returns to the code box instead of going on to the archive
    // number, as it does for a code that was found.
    QTRY_COMPARE(QApplication::focusWidget(), f->parties->txt_VisitorCode);

    // A click on a customer box explains where customers are changed.
    leave(f->parties->txt_VisitorCode, QStringLiteral("12"), f->txt_InsNo);
    QTRY_COMPARE(QApplication::focusWidget(), f->txt_ArchiveNo);
    // Removes the marketer message, so the single box counted next comes from the mouse click.
    boxes.shown.clear();
    QTest::mouseClick(f->parties->txt_Cust_Mobile_1, Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown[0].text.startsWith(QStringLiteral("برای تغییر بیمه گذار")));
    f->cmd_Cancel->click();
    f->close();
}

void TstInsForm::otherWindowsByName()
{
    TestDb db;
    const Parties p = makeParties(3);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("OW-1")));
    QVERIFY(saved.saved());
    QStringList seen;
    // The schedule editor as it answers: a payment recorded on instalment 1.
    registerStandIn(QStringLiteral("Tfrm_Aghsat"), [&] {
        const ProgramVars &v = Vars();
        seen << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(v.PolicyIdIns == saved.idIns)
                    .arg(v.PolicyIdRev == saved.idRev)
                    .arg(v.PolicyInsNo, v.PolicySubGroupName)
                    .arg(v.CustomerPickerMode)
                    .arg(v.PaymentsChanged);
        // The payment goes straight into the database, unseen by the form. The flag set next is
        // what makes the form read its totals again.
        addPayment(payRowId(saved.idRev, 1), 500000);
        Vars().PaymentsChanged = true;
    });
    registerStandIn(QStringLiteral("Tfrm_Customers_Statistics"), [&] {
        seen << Vars().FormTitle + u'|' + QString::number(Vars().SelectedCustomerId == p.customerId);
    });
    registerStandIn(QStringLiteral("Tfrm_rp_Receives"), [&] {
        const ProgramVars &v = Vars();
        seen << QStringLiteral("%1|%2|%3|%4").arg(v.SelectedVisitorName).arg(v.SelectedVisitorCode)
                    .arg(v.OpenedFromVisitorsForm).arg(v.ReceivablesByVisitor);
    });
    MsgAnswers boxes;
    auto f = openForm(3);
    QCOMPARE(f->totals->lbl_Pay_Done->text(), QStringLiteral("0"));
    f->cmd_Aghsat->click();
    QCOMPARE(f->totals->lbl_Pay_Done->text(), QStringLiteral("500,000")); // refreshed on the flag
    // Both are reset by the caller after the window closes; a leftover flag would affect the next
    // window opened.
    QVERIFY(!Vars().PaymentsChanged && !Vars().CustomerPickerMode);
    f->cmd_CustList_Form->click();
    f->N6->trigger();
    // The statistics window was given a title of its own through the shared FormTitle, so the form
    // has to put the group's title back.
    QCOMPARE(Vars().FormTitle, QStringLiteral("آتش سوزی"));
    QVERIFY(!Vars().OpenedFromVisitorsForm);
    QCOMPARE(seen, QStringList({QStringLiteral("1|1|OW-1|رشته 3|1|0"), QStringLiteral("بیمه های مشتری|1"),
                                QStringLiteral("احمدی , مریم|12|1|1")}));
    // The endorsements get the policy; their change flag refreshes the totals and is reset.
    QString endorsed;
    registerStandIn(QStringLiteral("Tfrm_Revision"), [&] {
        // The end date handed over is compared with the form's box below, so the endorsement
        // window gets what the user sees.
        endorsed = QStringLiteral("%1|%2|%3").arg(Vars().PolicyIdIns).arg(Vars().PolicyInsNo, Vars().PolicyEndDate);
        Vars().RevisionsChanged = true;
    });
    f->cmd_Elhaghi->click();
    QCOMPARE(endorsed, QStringLiteral("%1|OW-1|%2").arg(saved.idIns).arg(f->txt_End_Date->text()));
    QVERIFY(!Vars().RevisionsChanged);
    QVERIFY(boxes.texts().isEmpty());
}

void TstInsForm::opensByNameAndEscCloses()
{
    TestDb db;
    const Parties p = makeParties(2);
    const PolicySaveResult saved = saveNew(validEntry(p, QStringLiteral("CL-1")));
    ProgramVars &v = Vars();
    // The form is opened by name here, without openForm(), so the test sets group and title
    // itself, as a caller in the program has to.
    v.InsGroupIndex = 2;
    v.FormTitle = v.InsGroupNames[2];
    v.CurrentUserName = QStringLiteral("master");
    v.CouponLackMode = true;
    v.PolicyIdIns = saved.idIns;
    QString caption, focus;
    // Prepared before openModal(), which blocks until the window closes. Caption and focus are
    // only noted inside and compared after it has gone.
    ModalAnswers steps({[&](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("Tfrm_Ins"));
        caption = w->windowTitle();
        // There may be no focused child, in which case the text stays empty and the comparison
        // fails instead of the run crashing.
        focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QTest::keyClick(w, Qt::Key_Escape); // browsing: Esc closes
    }});
    QVERIFY(FormHost::openModal(QStringLiteral("Tfrm_Ins")));
    QVERIFY(steps.done());
    QCOMPARE(caption, QStringLiteral("اطلاعات بیمه نامه      كاربر : master"));
    QCOMPARE(focus, QStringLiteral("cmd_Edit")); // opened from the missing-coupon reminder
    // Closing the form must clear the modes it was opened with.
    QVERIFY(!v.CouponLackMode && !v.RenewalMode);
}

void TstInsForm::subjectBoxesByGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("subjectNo");
    // Kept apart from subjectNo because the two can differ: in the fire group the box and the list
    // column have different captions, in the other three rows the same.
    QTest::addColumn<QString>("noColumn");
    QTest::addColumn<bool>("coupon");
    QTest::newRow("motor liability") << 1 << "وسیله نقلیه مورد بیمه" << "شماره پلاک" << "شماره پلاک" << true;
    QTest::newRow("motor hull") << 2 << "وسیله نقلیه مورد بیمه" << "شماره پلاک" << "شماره پلاک" << false;
    QTest::newRow("travel") << 8 << "مقصد سفر" << "نوع ویزا" << "نوع ویزا" << false;
    QTest::newRow("fire") << 3 << "موضوع بیمه" << "تلفن محل بيمه شده" << "سایر مشخصات بیمه نامه" << false;
}

void TstInsForm::subjectBoxesByGroup()
{
    QFETCH(int, group);
    QFETCH(QString, subject);
    QFETCH(QString, subjectNo);
    QFETCH(QString, noColumn);
    QFETCH(bool, coupon);
    TestDb db;
    // The database holds no policies; the captions depend on the group alone.
    auto f = openForm(group);
    QCOMPARE(f->lbl_Subject_Name->text(), subject);
    QCOMPARE(f->lbl_Subject_No->text(), subjectNo);
    QCOMPARE(f->chk_copon_lack->isVisibleTo(f.get()), coupon);
    SqlListModel *m = f->grd_Detail->listModel();
    // The column is found by its field name, so the check does not depend on the order of the
    // columns.
    QCOMPARE(m->caption(m->columnIndex(QStringLiteral("Subject_No"))), noColumn);
}

// The vehicle list offers yesterday's vehicles as the form opens (the two motor groups share
// theirs, other groups keep their own), and a save adds the new one at once.
void TstInsForm::subjectListOffersEarlierSubjects()
{
    TestDb db;
    const Parties p = makeParties(1);
    registerPickers(p, 12);
    // Stored directly and not through a form, so the entries are there before any form loads its
    // list.
    PolicyEntry e = validEntry(p, QStringLiteral("S-1"));
    e.subjectName = QStringLiteral("پژو 405 سفید");
    QVERIFY(saveNew(e).saved());
    e = validEntry(p, QStringLiteral("S-2"));
    e.subjectName = QString(); // a policy without a subject offers no empty entry
    QVERIFY(saveNew(e).saved());
    auto offered = [](const Tfrm_Ins &f) {
        QStringList items;
        for (int i = 0; i < f.txt_Subject_Name->count(); ++i)
            items << f.txt_Subject_Name->itemText(i);
        return items;
    };
    const QStringList yesterday{QStringLiteral("پژو 405 سفید")}; // as typed and stored
    // This form exists only for the one comparison. It belongs to group 2, while the vehicle was
    // saved in group 1.
    QCOMPARE(offered(*openForm(2)), yesterday);
    QCOMPARE(offered(*openForm(3)), QStringList());

    MsgAnswers boxes;
    auto f = openForm(1);
    QCOMPARE(offered(*f), yesterday);
    typeNewPolicy(*f, p, QStringLiteral("S-3")); // its subject: "انبار"
    f->cmd_Accept->click();
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'\n')));
    // The same open form offers the new subject without being built again, listed ahead of the
    // earlier one.
    QCOMPARE(offered(*f), QStringList({QStringLiteral("انبار"), yesterday.first()}));
}

void TstInsForm::screenshot()
{
    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    // Pictures are made only on request; without a target folder the test is skipped before it
    // creates anything.
    if (shots.isEmpty())
        QSKIP("AGENCY_SHOT_DIR not set");
    TestDb db;
    const Parties p = makeParties(1);
    PolicyEntry e = validEntry(p, QStringLiteral("1400-3-12345"));
    e.subjectName = QStringLiteral("پژو 405 سفید");
    e.subjectNo = QStringLiteral("12 ب 345 ایران 67");
    e.subjectAddress = QStringLiteral("سال تخفیف 3 - شماره شاسی 123456");
    const PolicySaveResult saved = saveNew(e);
    addPayment(payRowId(saved.idRev, 0), 3000000);
    saveNew(validEntry(p, QStringLiteral("1400-3-12346")));
    const PolicySaveResult third = saveNew(validEntry(p, QStringLiteral("1400-3-12347")));
    // Cancels the third policy so that the picture also shows the colouring of a cancelled row.
    CancelPolicy(third.idIns, QStringLiteral("1400/07/01"));
    Vars().CurrentUserName = QStringLiteral("master");
    // The program's own face, as the start-up registers it.
    const QString fonts = qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/");
    QFontDatabase::addApplicationFont(fonts + QStringLiteral("Vazir-Bold.ttf"));
    const int id = QFontDatabase::addApplicationFont(fonts + QStringLiteral("Vazir-Regular.ttf"));
    // A font that cannot be loaded gives -1; the pictures are then taken in the default face.
    if (id >= 0)
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).value(0), 9));
    qApp->setLayoutDirection(Qt::RightToLeft);
    auto f = openForm(1);
    f->resize(1500, 950);
    f->show();
    f->showPolicy(saved.idIns);
    // The footer is filled after the list has loaded, so a text in it means the rows are ready for
    // the picture.
    QTRY_VERIFY(!f->grd_Detail->footerText(f->grd_Detail->listModel()->columnIndex(QStringLiteral("pay_Ins_Cost")))
                     .isEmpty());
    // The pauses are for the pictures only (nothing is checked after them): the grids widen their
    // columns to the rows and repaint in the event loop.
    QTest::qWait(300);
    f->grab().save(shots + QStringLiteral("/tfrm_ins_browse.png"));
    f->cmd_Edit->click();
    QTest::qWait(200);
    f->grab().save(shots + QStringLiteral("/tfrm_ins_edit.png"));
    f->cmd_Cancel->click();
    // The date dialog is built directly here, so the issue date it works with is put into Vars()
    // first.
    Vars().EditedIssueDate = QStringLiteral("1400/05/31");
    Tfrm_Ebtal dialog;
    // Shown without exec(), so the code runs on and can take the picture while the dialog is open.
    dialog.show();
    QTest::qWait(100);
    dialog.grab().save(shots + QStringLiteral("/tfrm_ebtal.png"));
    dialog.close();
    f->close();
    // Policies were saved for group 1 only, so this form shows how an empty list looks.
    auto fire = openForm(3);
    fire->resize(1500, 950);
    fire->show();
    QTest::qWait(200);
    fire->grab().save(shots + QStringLiteral("/tfrm_ins_empty_group.png"));
    fire->close();
}

// Creates a QApplication, which the widgets need; the guiless variant would not do here.
QTEST_MAIN(TstInsForm)
#include "tst_insform.moc"
