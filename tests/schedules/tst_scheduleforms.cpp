// The schedule editor, the status view and the endorsement form driven by their widget names:
// an edit saved with its questions and its renumbering message, a failure shown without that
// message, a run added, deletions refused and done, the payment command on one instalment, the
// read-only view's columns and totals, and an endorsement entered, refused while settled and
// handed to the editor. With AGENCY_SHOT_DIR set to a folder, each form is saved there as a picture.
#include "common/commontexts.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "finance/settlement.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "policies/forms/tfrm_aghsat.h"
#include "policies/forms/tfrm_aghsat_condition.h"
#include "policies/forms/tfrm_revision.h"
#include "policies/scheduletexts.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Fixture;

namespace {

// Message texts separate their paragraphs with a carriage return, not a line feed, so the expected
// strings below are joined with this character; the comparisons are exact.
const QChar CR(13);

// Reads a label or a line edit through one call. The label lookup comes first and yields null when
// no label has the name; only then is a line edit looked for.
QString text(QWidget *form, const char *name)
{
    if (auto *l = form->findChild<QLabel *>(QString::fromLatin1(name)))
        return l->text();
    return child<QLineEdit>(form, name)->text();
}

// QPushButton::click() runs the connected slots before it returns, so results can be checked on
// the next line, even when the command opens a modal dialog. On a disabled button it does nothing,
// which then shows only in the checks that follow.
void click(QWidget *form, const char *name)
{
    child<QPushButton>(form, name)->click();
}

// Imitates a user leaving the field. setText() does not emit editingFinished, so the signal is
// sent by hand; without it the handlers that reformat a value or derive other fields would not
// run. setText() also works on a disabled box, so a test must check the enabled state separately.
void type(QWidget *form, const char *name, const QString &value)
{
    auto *box = child<QLineEdit>(form, name);
    box->setText(value);
    emit box->editingFinished();
}

// Makes a row current, which is what the edit, delete and payment commands act on. Rows count from
// zero and the prepayment takes row 0, so row 1 is instalment 1. Column 3 is used because the
// columns before it can be hidden.
void selectRow(QWidget *form, const char *grid, int row)
{
    auto *g = child<DataGrid>(form, grid);
    g->setCurrentIndex(g->model()->index(row, 3));
}

// A stand-in for a form of another subsystem: runs `onOpen` once shown, then closes.
class StandIn : public QDialog
{
public:
    // The zero timer fires once an event loop runs, so the callback executes while the opener
    // waits for the dialog, and reject() then lets the opener go on. Without an event loop neither
    // happens. With `this` as context, the callback is dropped if the dialog is destroyed first.
    explicit StandIn(std::function<void()> onOpen)
    {
        QTimer::singleShot(0, this, [this, onOpen] {
            onOpen();
            reject();
        });
    }
};

// Keys of the saved policy, used to query its rows directly instead of through the form. They stay
// -1 until a save fills them.
struct Policy
{
    int idIns = -1;
    int idRev = -1;
};

// Saves a valid policy and puts its keys into the shared variables the forms read. Call it after
// TestDb has opened the database and before building a form; a test that needs other values
// changes them in between, as the status view test does with PolicyIdRev.
Policy openPolicy(int group = 3)
{
    ResetVars();
    InitGlobals();
    const PolicySaveResult r = saveNew(validEntry(makeParties(group)));
    // QVERIFY cannot be used here because it returns without a value, so a failed save ends the
    // whole run.
    if (!r.saved())
        qFatal("policy not saved");
    Vars().PolicyIdRev = r.idRev;
    Vars().PolicyIdIns = r.idIns;
    Vars().PolicyInsNo = QStringLiteral("1001");
    Vars().InsGroupIndex = group;
    Vars().CurrentUserName = QStringLiteral("master");
    return {r.idIns, r.idRev};
}

// Builds the message expected after a side has been renumbered. `rows` is how many rows that side
// holds afterwards, not how many changed: adding three to four gives 7, and a delete that leaves
// one gives 1.
QString renumbered(int rows, bool pay = true)
{
    return ScheduleTexts::CountPrefix + QString::number(rows) +
           (pay ? ScheduleTexts::PayRenumbered : ScheduleTexts::RecRenumbered);
}

} // namespace

// Each slot opens its own database and policy, then builds a form, so no slot needs rows left by
// another. What they do share is process-wide: the variables behind Vars(), which openPolicy()
// resets, and the form registry and database connections, which cleanup() empties.
class TstScheduleForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void editorSavesAnEdit();
    void editorShowsAFailure();
    void editorAddsAndDeletes();
    void paymentCommand();
    void statusView();
    void revisionForm();
};

void TstScheduleForms::initTestCase()
{
    startFormTests(9);
}

// Runs after each test slot, including one that failed. The registered factories capture locals of
// the finished test by reference, so they must be removed before a later test could open a form
// through them.
void TstScheduleForms::cleanup()
{
    FormRegistry::clear();
    Db::closeAll();
}

void TstScheduleForms::editorSavesAnEdit()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = openPolicy();
    Tfrm_Aghsat form;
    QCOMPARE(form.objectName(), QStringLiteral("Tfrm_Aghsat"));
    QVERIFY(form.windowTitle().endsWith(QStringLiteral("master")));
    QCOMPARE(text(&form, "txt_InsNo"), QStringLiteral("1001"));
    // The form has not been shown yet, so isVisible() would be false for every child.
    // isVisibleTo() tells whether the label would appear if the form were shown.
    QVERIFY(!child<QLabel>(&form, "lbl_Rev")->isVisibleTo(&form));
    // Four rows of 3,000,000 each: the prepayment and three instalments.
    QCOMPARE(text(&form, "lbl_Pay_Total"), QStringLiteral("12,000,000"));
    QCOMPARE(text(&form, "txt_Count_Of_Pay_Ghest"), QStringLiteral("4"));
    QCOMPARE(text(&form, "txt_Count_Not_Paid_Ghest"), QStringLiteral("4"));
    // The first row is the prepayment, shown by its name.
    auto *pages = child<QTabWidget>(&form, "pgcCTRL_Pay");
    QCOMPARE(pages->tabText(0), ScheduleTexts::PrepaymentLabel);

    selectRow(&form, "grd_Detail_Pay", 1);
    QCOMPARE(text(&form, "txt_pay_Ghest_Date"), QStringLiteral("1400/06/31"));
    QCOMPARE(pages->tabText(0), ScheduleTexts::InstalmentNoPrefix + QStringLiteral("1"));
    click(&form, "cmd_Edit_Pay");
    // Mode 2 is an open edit and 0 is browsing. Each side has its own mode: the payable grid is
    // locked so the current row cannot move during the edit, while the receivable grid stays
    // usable.
    QCOMPARE(form.mode(ScheduleSide::Pay), 2);
    QVERIFY(child<QPushButton>(&form, "cmd_Accept_Pay")->isVisibleTo(&form));
    QVERIFY(!child<DataGrid>(&form, "grd_Detail_Pay")->isEnabled());
    QVERIFY(child<DataGrid>(&form, "grd_Detail_Rec")->isEnabled());

    // The new date lies after every other due date, so the save has to move the row to the end as
    // well as change it.
    type(&form, "txt_pay_Ghest_Date", QStringLiteral("1400/09/15"));
    type(&form, "txt_pay_Ghest_Cost", QStringLiteral("2000000"));
    snapshot(&form, QStringLiteral("Tfrm_Aghsat_editing"));
    {
        // No to the amount question: nothing is written, the edit stays open.
        MsgAnswers boxes;
        // The inner block ends this set of answers before the next one is created for the accepted
        // attempt.
        boxes.answer = QMessageBox::No;
        click(&form, "cmd_Accept_Pay");
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(form.mode(ScheduleSide::Pay), 2);
        QCOMPARE(payRows(p.idRev).at(1), QStringLiteral("1|1400/06/31|3000000|0"));
    }
    MsgAnswers boxes;
    click(&form, "cmd_Accept_Pay");
    // Exactly two boxes: the amount question and the result. The date changed too, but it brings
    // no question of its own.
    QCOMPARE(boxes.texts(), (QStringList{ScheduleTexts::AskAmountChange + CR + CR + ScheduleTexts::AskSure,
                                         renumbered(4)}));
    QCOMPARE(boxes.shown.last().icon, QMessageBox::Information);
    QCOMPARE(form.mode(ScheduleSide::Pay), 0);
    // Due dates decide the numbers: with instalment 1 moved to 1400/09/15, the rows of 07/30 and
    // 08/30 become 1 and 2 and the edited one becomes 3. The total drops by 1,000,000 to
    // 11,000,000.
    QCOMPARE(payRows(p.idRev).at(3), QStringLiteral("3|1400/09/15|2000000|0"));
    QCOMPARE(text(&form, "txt_pay_Ghest_Date"), QStringLiteral("1400/09/15")); // still on the edited row
    QCOMPARE(text(&form, "lbl_Pay_Total"), QStringLiteral("11,000,000"));
    QVERIFY(Vars().PayScheduleChanged);
    QVERIFY(!Vars().RecScheduleChanged);
    snapshot(&form, QStringLiteral("Tfrm_Aghsat"));
}

void TstScheduleForms::editorShowsAFailure()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = openPolicy();
    Tfrm_Aghsat form;
    // Read before the failing save, to prove later that nothing of it was kept.
    const QStringList before = recRows(p.idRev);
    // The trigger aborts an update that sets a number of zero or more but lets a negative one
    // pass, so the failure can strike after part of the work is done. The rows must still equal
    // `before`, which holds only if the save is undone as a whole.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER fail_here BEFORE UPDATE OF rec_Ghest_No ON tbl_rec_Aghsat "
                                   "WHEN NEW.rec_Ghest_No >= 0 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")));
    selectRow(&form, "grd_Detail_Rec", 2);
    click(&form, "cmd_Edit_Rec");
    // Only the date changes, so no amount question appears and the single box counted below is the
    // failure itself.
    type(&form, "txt_rec_Ghest_Date", QStringLiteral("1401/01/01"));
    MsgAnswers boxes;
    click(&form, "CMD_Accept_Rec");
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().icon, QMessageBox::Critical);
    QVERIFY(boxes.texts().first().endsWith(CommonTexts::DatabaseFailed));
    // The database's own wording must not reach the user; the box ends with the general text
    // instead. The edit stays open so the typed values are not lost.
    QVERIFY(!boxes.texts().first().contains(QStringLiteral("disk trouble")));
    QCOMPARE(form.mode(ScheduleSide::Rec), 2);
    QCOMPARE(recRows(p.idRev), before);
    QVERIFY(!Vars().RecScheduleChanged);

    // A check refuses before anything is written.
    type(&form, "txt_rec_Ghest_Date", QStringLiteral("1400/05/01"));
    // The failing trigger is still in place, yet the answer is the date message, which shows that
    // the check comes before the renumbering.
    click(&form, "CMD_Accept_Rec");
    QVERIFY(boxes.texts().last().startsWith(ScheduleTexts::DueBeforeIssue));
    click(&form, "CMD_Cancel_Rec");
    QCOMPARE(form.mode(ScheduleSide::Rec), 0);
    // Cancelling drops both typed dates and brings back the stored one.
    QCOMPARE(text(&form, "txt_rec_Ghest_Date"), QStringLiteral("1400/07/30"));
}

void TstScheduleForms::editorAddsAndDeletes()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = openPolicy();
    Tfrm_Aghsat form;
    child<QTabWidget>(&form, "pgcCTRL_Pay")->setCurrentIndex(1);
    auto *run = child<QCheckBox>(&form, "chk_auto_Pay");
    // The count and period belong to a run of instalments, so they are locked until the run box is
    // checked.
    QVERIFY(!child<QSpinBox>(&form, "txt_pay_Ghest_Count")->isEnabled());
    run->setChecked(true);
    QVERIFY(child<QComboBox>(&form, "cmb_pay_Ghest_Type")->isEnabled());
    child<QSpinBox>(&form, "txt_pay_Ghest_Count")->setValue(3);
    // Index 2 means a step of two months: three rows starting at 1400/07/01 fall due on 07/01,
    // 09/01 and 11/01.
    child<QComboBox>(&form, "cmb_pay_Ghest_Type")->setCurrentIndex(2);
    type(&form, "txt_pay_Ghest_Date_New", QStringLiteral("1400/07/01"));
    type(&form, "txt_pay_Ghest_Cost_New", QStringLiteral("100000"));
    MsgAnswers boxes;
    click(&form, "cmd_Add_New_Pay");
    QCOMPARE(boxes.texts(), QStringList{renumbered(7)});
    // New rows are merged by due date, not appended. The one of 07/01 takes number 2 and pushes
    // the old instalment 2 of 07/30 to 3; the other two follow 08/30 as 5 and 6.
    QCOMPARE(payRows(p.idRev), (QStringList{"0|1400/05/31|3000000|500000", "1|1400/06/31|3000000|0",
                                            "2|1400/07/01|100000|0", "3|1400/07/30|3000000|0",
                                            "4|1400/08/30|3000000|0", "5|1400/09/01|100000|0",
                                            "6|1400/11/01|100000|0"}));
    QCOMPARE(text(&form, "txt_Count_Of_Pay_Ghest"), QStringLiteral("7"));
    QCOMPARE(text(&form, "txt_pay_Ghest_Date"), QStringLiteral("1400/07/01")); // on the first added row
    QVERIFY(Vars().PayScheduleChanged);

    // A paid instalment cannot be deleted; delete all keeps it.
    addPayment(payRowId(p.idRev, 3), 10);
    selectRow(&form, "grd_Detail_Pay", 3);
    boxes.shown.clear();
    click(&form, "cmd_Del_Pay_One");
    // The first box is the confirmation, which also carries the critical icon. The refusal comes
    // only after the user has agreed.
    QCOMPARE(boxes.shown.at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.texts().at(0), ScheduleTexts::AskDeleteOneA + CR + CR + QStringLiteral("--> ") +
                                      ScheduleTexts::InstalmentNoPrefix + QStringLiteral("3") + CR + CR +
                                      ScheduleTexts::AskDeleteOneB);
    QCOMPARE(boxes.texts().at(1), ScheduleTexts::DeleteRefused + CR + CR + ScheduleTexts::DeleteRefusedHelp);
    QCOMPARE(boxes.texts().size(), 2);
    boxes.shown.clear();
    click(&form, "cmd_Del_Pay_All");
    QCOMPARE(boxes.texts(), (QStringList{ScheduleTexts::AskDeleteAllPay + CR + CR + ScheduleTexts::AskDeleteAllB,
                                         renumbered(1)}));
    // The surviving row is renumbered from zero, so the paid instalment 3 becomes number 0 and
    // keeps its date and amount.
    QCOMPARE(payRows(p.idRev), QStringList{"0|1400/07/30|3000000|0"});

    // The last receivable rows: the warning that every instalment is gone.
    boxes.shown.clear();
    click(&form, "cmd_Del_Rec_All");
    // No receipts exist, so nothing holds a row back, and the closing message is this warning
    // instead of a count of 0.
    QCOMPARE(boxes.texts().last(), ScheduleTexts::AllDeleted);
    QCOMPARE(recRows(p.idRev), QStringList{});
    QVERIFY(Vars().RecScheduleChanged);
    boxes.shown.clear();
    click(&form, "cmd_Edit_Rec");
    QCOMPARE(boxes.texts(), QStringList{ScheduleTexts::NothingToEdit});
    // The editor's receipt command does nothing on an empty list.
    boxes.shown.clear();
    click(&form, "cmd_Recieve");
    QCOMPARE(boxes.texts(), QStringList{});
}

void TstScheduleForms::paymentCommand()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = openPolicy();
    // Fetched before the form opens, to compare with the key the command passes on and with the
    // row that is current afterwards.
    const int id = payRowId(p.idRev, 2);
    int seenId = -1;
    bool seenPreselected = false;
    FormRegistry::add(QStringLiteral("Tfrm_Payments"), [&] {
        return new StandIn([&] {
            seenId = Vars().PayGhestId;
            seenPreselected = Vars().InstalmentPreselected;
            addPayment(Vars().PayGhestId, 3000000);
            Settlement::RefreshCondition(ScheduleSide::Pay, Vars().PayGhestId);
        });
    });
    Tfrm_Aghsat form;
    selectRow(&form, "grd_Detail_Pay", 2);
    MsgAnswers boxes;
    click(&form, "cmd_Payment");
    QCOMPARE(seenId, id);
    QVERIFY(seenPreselected);
    QVERIFY(!Vars().InstalmentPreselected);
    QCOMPARE(text(&form, "lbl_Pay_Done"), QStringLiteral("3,000,000"));
    QCOMPARE(text(&form, "txt_Count_Of_Paid"), QStringLiteral("1"));
    // 12,000,000 less the 3,000,000 just paid. Reloading the rows must also leave the same
    // instalment current.
    QCOMPARE(text(&form, "lbl_Pay_Remain"), QStringLiteral("9,000,000"));
    QCOMPARE(form.currentId(ScheduleSide::Pay), id);
    // The settled row is painted.
    auto *grid = child<DataGrid>(&form, "grd_Detail_Pay");
    QVERIFY(grid->model()->index(2, 3).data(Qt::BackgroundRole).isValid());
    QVERIFY(!grid->model()->index(1, 3).data(Qt::BackgroundRole).isValid());

    // The receipt form is not part of this release yet: the shell's notice.
    click(&form, "cmd_Recieve");
    // The box list has been recording since before the payment command, so this also proves that
    // the payment raised no message.
    QCOMPARE(boxes.texts(), QStringList{FormHost::notReadyText()});
    // The key is set even though no form opens. No receivable row was selected in this test, so it
    // is that of the first row.
    QCOMPARE(Vars().RecGhestId, recRowId(p.idRev, 0));
}

void TstScheduleForms::statusView()
{
    TestDb db;
    QVERIFY(db.ok());
    // Group 5 makes this a life policy, which is what brings out the policy year column checked
    // below.
    const Policy p = openPolicy(5);
    const int dec = addEndorsement(p.idIns, 2, 300000, QStringLiteral("7"));
    addPayment(payRowId(dec, 0), 400000);
    // The view takes its endorsement from this variable when it is created, so it must be set
    // first.
    Vars().PolicyIdRev = dec;
    // Leaves the receivable side empty, so that the receipt command below has nothing to act on.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ?"), {dec}));
    // Opened by name, as the policy forms and the lists open it.
    registerPoliciesForms();
    for (const char *name : {"Tfrm_Aghsat", "Tfrm_Aghsat_Condition", "Tfrm_Revision"})
        QVERIFY(FormRegistry::has(QString::fromLatin1(name)));
    // The created form has no parent to delete it, so the smart pointer owns it; `form` is only a
    // typed reference to the same object.
    std::unique_ptr<QWidget> created(FormRegistry::create(QStringLiteral("Tfrm_Aghsat_Condition")));
    auto &form = *qobject_cast<Tfrm_Aghsat_Condition *>(created.get());
    QCOMPARE(form.objectName(), QStringLiteral("Tfrm_Aghsat_Condition"));
    QCOMPARE(form.idRev(), dec);
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("cmd_Edit_Pay")) == nullptr);
    QVERIFY(child<QLabel>(&form, "lbl_Rev")->isVisibleTo(&form));
    QCOMPARE(text(&form, "txt_Rev"), QStringLiteral("7"));
    auto *grid = child<DataGrid>(&form, "grd_Detail_Pay");
    QVERIFY(!grid->isColumnHidden(1)); // the policy year of a life policy
    QVERIFY(!grid->isColumnHidden(2)); // the endorsement number
    // This endorsement lowers the amount, so its total and payments are shown as negative. The
    // remainder is total minus paid: -300,000 - (-400,000) = 100,000.
    QCOMPARE(text(&form, "lbl_Pay_Total"), FormatMoney(-300000));
    QCOMPARE(text(&form, "lbl_Pay_Done"), FormatMoney(-400000));
    QCOMPARE(text(&form, "lbl_pay_Remain_C"), ScheduleTexts::Remaining);
    QCOMPARE(text(&form, "lbl_Pay_Remain"), QStringLiteral("100,000"));
    MsgAnswers boxes;
    click(&form, "cmd_Recieve");
    // The status view answers an empty list with a message, while the editor's command of the same
    // name stays silent.
    QCOMPARE(boxes.texts(), QStringList{ScheduleTexts::NothingToPay});
    snapshot(&form, QStringLiteral("Tfrm_Aghsat_Condition"));
    // Closing ends the picker mode its opener set.
    Vars().CustomerPickerMode = true;
    form.reject();
    QVERIFY(!Vars().CustomerPickerMode);
}

void TstScheduleForms::revisionForm()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = openPolicy();
    // Set before the form is built; a new endorsement takes its end date from here.
    Vars().PolicyEndDate = QStringLiteral("1401/06/01");
    Vars().RevisionsChanged = false;
    Tfrm_Revision form;
    QCOMPARE(text(&form, "txt_InsNo"), QStringLiteral("1001"));
    // The policy's own schedule of 12,000,000 is not counted: the totals cover the listed
    // endorsements, and there are none yet.
    QCOMPARE(text(&form, "lbl_Pay_Total"), QStringLiteral("0"));
    MsgAnswers boxes;
    // Nothing listed yet: the schedule command says so.
    click(&form, "cmd_Aghsat");
    QVERIFY(boxes.texts().last().contains(child<QPushButton>(&form, "cmd_Aghsat")->text()));

    click(&form, "cmd_New");
    QCOMPARE(text(&form, "txt_End_Date"), QStringLiteral("1401/06/01"));
    type(&form, "txt_Rev", QStringLiteral("3"));
    type(&form, "txt_Issue_Date", QStringLiteral("1400/08/01"));
    // The start date follows the issue date without being typed.
    QCOMPARE(text(&form, "txt_Start_Date"), QStringLiteral("1400/08/01"));
    type(&form, "txt_pay_Ins_Cost", QStringLiteral("1200000"));
    QCOMPARE(text(&form, "txt_pay_Ins_Cost"), QStringLiteral("1,200,000"));
    type(&form, "txt_pay_Ins_Surcharge", QStringLiteral("100000"));
    type(&form, "txt_pay_Ghest_Count", QStringLiteral("4"));
    QVERIFY(child<QLineEdit>(&form, "txt_pay_Ghest_Cost")->isEnabled());
    auto *period = child<QComboBox>(&form, "cmb_pay_Ghest_Type");
    period->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which stands for a user's choice, so it is sent
    // by hand. Index 1 is a step of one month, which puts the first due date at 1400/09/01, one
    // month after the issue date.
    emit period->activated(1);
    QCOMPARE(text(&form, "txt_pay_Due_Date"), QStringLiteral("1400/09/01"));
    type(&form, "txt_pay_Ghest_Cost", QStringLiteral("250000"));
    // The prepayment is what the instalments leave over: 1,200,000 - 4 x 250,000 = 200,000. The
    // surcharge of 100,000 does not enter into it.
    QCOMPARE(text(&form, "txt_pay_Prepayment"), QStringLiteral("200,000"));
    auto *kind = child<QComboBox>(&form, "cmb_idElType");
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    QVERIFY(child<QLabel>(&form, "lbl_Bargasht")->isVisibleTo(&form));
    // Back to the first kind before saving, so the endorsement is stored with positive amounts.
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    boxes.shown.clear();
    click(&form, "cmd_Accept");
    QCOMPARE(boxes.texts(), QStringList{});
    QVERIFY(Vars().RevisionsChanged);
    const int idRev = scalar(QStringLiteral("SELECT idRev FROM tbl_Rev WHERE idIns = ? AND Rev = '3'"), {p.idIns}).value().toInt();
    QVERIFY(idRev > 0);
    // The prepayment plus four instalments. Only the payable fields were typed, yet the receivable
    // side ends up with the same 1,200,000.
    QCOMPARE(payRows(idRev).size(), 5);
    QCOMPARE(text(&form, "lbl_Pay_Total"), QStringLiteral("1,200,000"));
    QCOMPARE(text(&form, "lbl_Rec_Remain"), QStringLiteral("1,200,000"));

    // The schedule editor and the status view open on the selected endorsement.
    int seenRev = -1;
    QString seenCompany;
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat"), [&] {
        return new StandIn([&] {
            seenRev = Vars().PolicyIdRev;
            seenCompany = Vars().PolicyCompanyName;
            QVERIFY(Vars().CustomerPickerMode);
            // Imitates an editor that saved a change. The endorsement form must act on the flag
            // and clear it when the editor closes, as checked below.
            Vars().PayScheduleChanged = true;
        });
    });
    int viewRev = -1;
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat_Condition"), [&] {
        return new StandIn([&] { viewRev = Vars().PolicyIdRev; });
    });
    click(&form, "cmd_Aghsat");
    QCOMPARE(seenRev, idRev);
    QVERIFY(seenCompany.startsWith(QStringLiteral("بیمه آزمون")));
    QVERIFY(!Vars().PayScheduleChanged);
    QVERIFY(!Vars().CustomerPickerMode);
    click(&form, "cmd_Quick_View");
    QCOMPARE(viewRev, idRev);
    snapshot(&form, QStringLiteral("Tfrm_Revision"));

    // The editor changing only the receivable side (its schedule, then a receipt) refreshes the
    // receivable totals at once.
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat"), [&] {
        return new StandIn([&] {
            QVERIFY(execSql(QStringLiteral("UPDATE tbl_rec_Aghsat SET rec_Ghest_Cost = rec_Ghest_Cost + 50000 "
                                           "WHERE idRecGhest = ?"),
                            {recRowId(idRev, 1)}));
            Vars().RecScheduleChanged = true;
        });
    });
    click(&form, "cmd_Aghsat");
    QCOMPARE(text(&form, "lbl_Rec_Total"), QStringLiteral("1,250,000"));
    QCOMPARE(text(&form, "lbl_Rec_Remain"), QStringLiteral("1,250,000"));
    QCOMPARE(text(&form, "lbl_Pay_Total"), QStringLiteral("1,200,000"));
    FormRegistry::add(QStringLiteral("Tfrm_Aghsat"), [&] {
        return new StandIn([&] {
            addReceipt(recRowId(idRev, 1), 150000);
            // Only the receipt flag is set this time, so it must trigger the refresh by itself:
            // 1,250,000 - 150,000 = 1,100,000.
            Vars().ReceiptsChanged = true;
        });
    });
    click(&form, "cmd_Aghsat");
    QCOMPARE(text(&form, "lbl_Rec_Remain"), QStringLiteral("1,100,000"));
    QVERIFY(!Vars().RecScheduleChanged && !Vars().ReceiptsChanged);

    // A financial edit while a payment exists is refused and the form stays in edit mode.
    addPayment(payRowId(idRev, 1), 10);
    click(&form, "cmd_Edit");
    type(&form, "txt_pay_Ins_Cost", QStringLiteral("1300000"));
    boxes.shown.clear();
    click(&form, "cmd_Accept");
    QCOMPARE(boxes.texts(), QStringList{ScheduleTexts::RevFinancialEditRefused + CR + CR +
                                        ScheduleTexts::RevFinancialEditRefusedHelp});
    QCOMPARE(form.mode(), EntryMode::Edit);
    // The number alone may change.
    type(&form, "txt_pay_Ins_Cost", QStringLiteral("1,200,000"));
    type(&form, "txt_Rev", QStringLiteral("4"));
    boxes.shown.clear();
    click(&form, "cmd_Accept");
    QCOMPARE(boxes.texts(), QStringList{});
    QCOMPARE(scalar(QStringLiteral("SELECT Rev FROM tbl_Rev WHERE idRev = ?"), {idRev}).value().toString(), QStringLiteral("4"));
    // The schedule that carries the payment is still complete after the number was changed.
    QCOMPARE(payRows(idRev).size(), 5);
}

QTEST_MAIN(TstScheduleForms)
#include "tst_scheduleforms.moc"
