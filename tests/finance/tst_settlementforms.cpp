// The payment and receipt entries driven by their widget names: the instalment list of a policy
// with an endorsement, the lookup (not found, another line, no line), the three ways of opening,
// New, Edit and Delete with every message of both sides, F12 and Esc, the discount preset, and the
// change flags handed back. With AGENCY_SHOT_DIR set, each form is saved there as a picture.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "finance/forms/tfrm_payments.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policyfixture.h"
#include "testdb.h"
#include "ui/amountbox.h"
#include "ui/uitexts.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace Fixture;
using namespace FinanceTexts;

namespace {

// What a test needs to know about the policy that makeOffice saves. The ids serve SQL and the row
// lookups (idRev together with an instalment number leads to one instalment row), while the two
// names are kept because the forms are handed names and not ids.
struct Office
{
    Parties parties;
    int idIns = -1;
    int idRev = -1;
    QString company;
    QString line;
};

// The way back from an id to the name, needed because the insurer box of a form is searched by its
// text.
QString companyName(int idCom)
{
    return scalar(QStringLiteral("SELECT Company_Name FROM tbl_Company WHERE idCom = ?"), {idCom}).value().toString();
}

// A policy "1001" of group 3 and the hand-over values of the group's menu item.
Office makeOffice()
{
    // Vars() outlives a single test, so what one test handed over has to be reset before the next
    // form reads it. A TestDb must already be open here, because the parties and the policy are
    // written at once.
    ResetVars();
    InitGlobals();
    Office o;
    o.parties = makeParties(3);
    const PolicySaveResult r = saveNew(validEntry(o.parties));
    // QVERIFY leaves its function with a plain return and cannot be used in one that returns a
    // value, so a failed save ends the program here instead.
    if (!r.saved())
        qFatal("policy not saved");
    o.idIns = r.idIns;
    o.idRev = r.idRev;
    o.company = companyName(o.parties.companyId);
    o.line = scalar(QStringLiteral("SELECT Ins_SubGroup FROM tbl_Ins_SubGroup WHERE idInSbGr = ?"), {o.parties.lineId}).value()
                 .toString();
    // The same group that makeParties(3) gave the insurer's line. noLineInGroup moves this index
    // to 4 afterwards to break the match.
    Vars().InsGroupIndex = 3;
    Vars().FormTitle = Vars().InsGroupNames[3];
    Vars().CurrentUserName = QStringLiteral("master");
    return o;
}

// Names the policy but does not open it. The "menu" case of openings() calls this with neither
// flag set and still expects an empty form; CustomerPickerMode or InstalmentPreselected has to be
// set as well.
void handOver(const Office &o)
{
    Vars().PolicyInsNo = QStringLiteral("1001");
    Vars().PolicyCompanyName = o.company;
    Vars().PolicySubGroupName = o.line;
}

// Vars() must be filled before this call, since the tests expect the policy to be loaded as soon
// as the constructor returns. The caller owns the form.
std::unique_ptr<SettlementForm> openForm(bool pay)
{
    if (pay)
        return std::make_unique<Tfrm_Payments>();
    return std::make_unique<Tfrm_Receives>();
}

// Tries a label first and falls back to a line edit, so a test can read lbl_Cust and txt_InsNo
// alike without knowing which kind of widget shows the value.
QString text(QWidget *form, const char *name)
{
    if (auto *l = form->findChild<QLabel *>(QString::fromLatin1(name)))
        return l->text();
    return child<QLineEdit>(form, name)->text();
}

// QLineEdit::setText does not emit textEdited, so this stands for a value put in by code. Where
// the reaction to typing is tested, key events are sent instead.
void setText(QWidget *form, const char *name, const QString &value)
{
    child<QLineEdit>(form, name)->setText(value);
}

// QPushButton::click does nothing on a disabled button, so a test that goes on after this also
// relies on the button being enabled.
void click(QWidget *form, const char *name) { child<QPushButton>(form, name)->click(); }

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Reads the settled flag from the table and not from the form: 1 once payments or receipts cover
// the instalment, 0 while something is left.
int flagOf(bool pay, int id)
{
    return scalar(pay ? QStringLiteral("SELECT pay_Condition FROM tbl_pay_Aghsat WHERE idPayGhest = ?")
                      : QStringLiteral("SELECT rec_Condition FROM tbl_rec_Aghsat WHERE idRecGhest = ?"),
                  {id}).value()
        .toInt();
}

const char *amountBox(bool pay) { return pay ? "txt_Payment" : "txt_Receive"; }
const char *dateBox(bool pay) { return pay ? "txt_Payment_Date" : "txt_Receive_Date"; }

} // namespace

// Each test opens its own database, saves its own policy and fills Vars() before it builds a form.
// In these tests the database is declared before the form, so the form is destroyed first and can
// still reach its data while closing.
class TstSettlementForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFormTests(9); }
    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early. The locals of the test are gone by then, so no form is left when the
    // registry and the connections are dropped.
    void cleanup()
    {
        FormRegistry::clear();
        Db::closeAll();
    }
    void instalmentList_data();
    void instalmentList();
    void lookup();
    void noLineInGroup();
    void openings_data();
    void openings();
    void entryMessages_data();
    void entryMessages();
    void chequeSavedByF12();
    void discountPreset();
    void unreadableReceiptPresetsNothing();
    void deleteAnsweredNo();
    void editAndDelete();
};

void TstSettlementForms::instalmentList_data()
{
    QTest::addColumn<bool>("pay");
    QTest::newRow("payments") << true;
    QTest::newRow("receipts") << false;
}

void TstSettlementForms::instalmentList()
{
    QFETCH(bool, pay);
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    // The saved policy has instalments 0 to 3 on both sides, 0 being the down payment. Without
    // number 3 the policy gives three items, and the endorsement adds its own 0 and 1, which makes
    // the five expected below.
    execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 3"), {o.idRev});
    execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ? AND rec_Ghest_No = 3"), {o.idRev});
    const int idRev = addEndorsement(o.idIns, 1, 1000);
    // The endorsement brings its down payment row along; this adds its instalment 1. Both tables
    // are prepared whichever side is tested, so the two data rows start from the same state.
    execSql(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost) "
                           "VALUES (?, 1, '1400/09/01', 500)"),
            {idRev});
    execSql(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost) "
                           "VALUES (?, 1, '1400/09/01', 500)"),
            {idRev});
    handOver(o);
    Vars().CustomerPickerMode = true;
    auto form = openForm(pay);
    const QString pre = pay ? QStringLiteral("پيش پرداخت ") : QStringLiteral("پيش دریافت ");
    // The policy comes before its endorsement and the numbers rise within each. The strings mix
    // the Arabic and the Persian form of the letter yeh, and the comparison is by code point, so
    // retyping them on another keyboard layout would break it.
    QCOMPARE(items(form->cmb_Ghestha),
             (QStringList{pre + QStringLiteral("بیمه نامه"), QStringLiteral("قسط 1 بیمه نامه"),
                          QStringLiteral("قسط 2 بیمه نامه"), pre + QStringLiteral("الحاقيه شماره 1"),
                          QStringLiteral("قسط 1 الحاقيه شماره 1")}));
    QCOMPARE(form->cmb_Ghestha->currentIndex(), 0);
    QCOMPARE(text(form.get(), "lbl_Cust"), QStringLiteral("رضایی , علی"));
    QCOMPARE(text(form.get(), "lbl_Title"), InsurancePolicy + Vars().InsGroupNames[3]);
    // The due date belongs to the selected item, here the down payment. Instalment 1 has
    // 1400/06/31, as entryMessages() shows.
    QCOMPARE(text(form.get(), pay ? "txt_pay_Ghest_Date" : "txt_rec_Ghest_Date"), QStringLiteral("1400/05/31"));
    QVERIFY(child<QPushButton>(form.get(), "cmd_New")->isEnabled());
    snapshot(form.get(), pay ? QStringLiteral("Tfrm_Payments") : QStringLiteral("Tfrm_Receives"));
}

void TstSettlementForms::lookup()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    // Another insurer whose line holds policy 2002.
    const Parties other = makeParties(3);
    PolicyEntry e = validEntry(other, QStringLiteral("2002"));
    QVERIFY(saveNew(e).saved());

    Tfrm_Payments form; // from the menu: empty
    QCOMPARE(form.cmb_Ghestha->count(), 0);
    QVERIFY(!child<QPushButton>(&form, "cmd_New")->isEnabled());
    QCOMPARE(text(&form, "TXT_Cost"), QStringLiteral("0"));

    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. That is why
    // lookupPolicy() is called by hand here and the signal is emitted by hand further down.
    form.txt_Company_Name->setCurrentIndex(form.txt_Company_Name->findText(o.company));
    // "100" is the beginning of the existing number 1001, so this also shows that a part of a
    // number does not count as a match.
    setText(&form, "txt_InsNo", QStringLiteral("100"));
    form.lookupPolicy();
    QCOMPARE(text(&form, "B_Found"), PolicyNotFound);
    QVERIFY(!child<QPushButton>(&form, "cmd_New")->isEnabled());
    setText(&form, "txt_InsNo", QStringLiteral("2002")); // a policy of the other insurer's line
    form.lookupPolicy();
    QCOMPARE(text(&form, "B_Found"), PolicyNotFound);

    // The number box still holds 2002 from the refused lookup, so changing the insurer and
    // repeating the search is enough to find the policy.
    form.txt_Company_Name->setCurrentIndex(form.txt_Company_Name->findText(companyName(other.companyId)));
    emit form.txt_Ins_SubGroup->activated(0); // choosing the line repeats the lookup
    QCOMPARE(text(&form, "B_Found"), QString());
    QVERIFY(form.policyFound());
    // Instalments 0 to 3, with no endorsement to add more.
    QCOMPARE(form.cmb_Ghestha->count(), 4);
    // A successful lookup also writes the number back to Vars(), so the hand-over values follow
    // the policy on show.
    QCOMPARE(Vars().PolicyInsNo, QStringLiteral("2002"));
    QVERIFY(child<QPushButton>(&form, "cmd_New")->isEnabled());

    // Typing in the number box closes what was shown.
    QTest::keyClick(form.txt_InsNo, Qt::Key_5);
    QCOMPARE(form.cmb_Ghestha->count(), 0);
    QVERIFY(!child<QPushButton>(&form, "cmd_New")->isEnabled());
    QCOMPARE(text(&form, "lbl_Cust"), QString());
}

void TstSettlementForms::noLineInGroup()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    Vars().InsGroupIndex = 4; // the insurer has lines in group 3 only
    Vars().FormTitle = Vars().InsGroupNames[4];
    // Has to exist before the lookup: it answers the message box, which would otherwise wait for a
    // user.
    MsgAnswers answers;
    Tfrm_Receives form;
    form.txt_Company_Name->setCurrentIndex(form.txt_Company_Name->findText(o.company));
    // Policy 1001 does exist, but its line is in group 3. The expected message is therefore about
    // the missing line and not PolicyNotFound.
    setText(&form, "txt_InsNo", QStringLiteral("1001"));
    form.lookupPolicy();
    QCOMPARE(answers.shown.size(), 1);
    const QString g = Vars().InsGroupNames[4];
    // Two sentences made from the same group and insurer names, parted by a double carriage
    // return; each name appears twice.
    QCOMPARE(answers.last(), NoLine1 + g + NoLine2 + o.company + NoLine3 + QStringLiteral("\r\r") + NoLine4 + g +
                                 NoLine2 + o.company + NoLine5);
    QVERIFY(!form.policyFound());
}

void TstSettlementForms::openings_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("handed");   // instalment number handed, -1 for none, 9 for another policy's
    QTest::addColumn<int>("selected"); // the item selected
    QTest::newRow("policy context") << "policy" << -1 << 0;
    // Numbers start at 0 and this policy has no endorsement, so the instalment number equals the
    // index in the list: number 2 is item 2.
    QTest::newRow("instalment context") << "instalment" << 2 << 2;
    QTest::newRow("instalment of another policy") << "instalment" << 9 << 0;
    QTest::newRow("menu") << "menu" << -1 << -1;
}

void TstSettlementForms::openings()
{
    QFETCH(QString, how);
    QFETCH(int, handed);
    QFETCH(int, selected);
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    // Saved in all four cases, though just one uses it: its instalment row has a valid id that
    // does not belong to policy 1001.
    const PolicySaveResult second = saveNew(validEntry(makeParties(3), QStringLiteral("3003")));
    handOver(o);
    if (how == "policy")
        Vars().CustomerPickerMode = true;
    if (how == "instalment") {
        Vars().InstalmentPreselected = true;
        // With 9 the id comes from policy 3003 while the names handed over say 1001. The form
        // cannot find that id in its list and falls back to item 0.
        Vars().PayGhestId = handed == 9 ? payRowId(second.idRev, 1) : payRowId(o.idRev, handed);
    }
    Tfrm_Payments form;
    QCOMPARE(form.cmb_Ghestha->currentIndex(), selected);
    // The form clears the flag while opening. It is good for one opening; left set, it would steer
    // the next form too.
    QVERIFY(!Vars().InstalmentPreselected);
    if (selected >= 0) {
        QCOMPARE(form.instalmentId(), payRowId(o.idRev, selected));
        // The form writes its own selection back. In the case of the other policy the foreign id
        // handed in has been replaced by that of row 0 of policy 1001.
        QCOMPARE(Vars().PayGhestId, payRowId(o.idRev, selected));
        QCOMPARE(Vars().PolicyIdIns, o.idIns);
        QCOMPARE(text(&form, "txt_InsNo"), QStringLiteral("1001"));
    } else {
        QCOMPARE(text(&form, "txt_InsNo"), QString());
    }
}

void TstSettlementForms::entryMessages_data()
{
    QTest::addColumn<bool>("pay");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString tail = QStringLiteral("\r\r") + Please;
    for (const bool pay : {true, false}) {
        const char *side = pay ? "payment" : "receipt";
        // 1400 is not a leap year, so its twelfth month ends on day 29. The amount of 100 is
        // within the instalment, which leaves the date as the one thing to refuse.
        QTest::addRow("%s: invalid date", side)
            << pay << "1400/12/30" << "100" << (pay ? PayBadDate : RecBadDate) << dateBox(pay);
        QTest::addRow("%s: amount 0", side)
            << pay << "1400/07/01" << "0" << (pay ? PayNoAmount : RecNoAmount) << amountBox(pay);
        // One more than the 3,000,000 of instalment 1, the smallest amount over the limit. This
        // message is the one expected with the closing request appended; the other two are
        // compared as they stand.
        QTest::addRow("%s: above the instalment", side)
            << pay << "1400/07/01" << "3,000,001" << (pay ? PayExceeds : RecExceeds) + tail << amountBox(pay);
    }
}

void TstSettlementForms::entryMessages()
{
    QFETCH(bool, pay);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().InstalmentPreselected = true;
    const int g = pay ? payRowId(o.idRev, 1) : recRowId(o.idRev, 1);
    (pay ? Vars().PayGhestId : Vars().RecGhestId) = g;
    MsgAnswers answers;
    auto form = openForm(pay);
    // QApplication::focusWidget() is null while no window is active, so the form has to be on
    // screen before the focus can be checked.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    click(form.get(), "cmd_New");
    QCOMPARE(form->mode(), EntryMode::New);
    // New proposes what is still open on the instalment and its due date. Nothing has been paid
    // yet, so this is the full 3,000,000.
    QCOMPARE(text(form.get(), amountBox(pay)), QStringLiteral("3,000,000"));
    QCOMPARE(text(form.get(), dateBox(pay)), QStringLiteral("1400/06/31"));
    QCOMPARE(form->Tablo->text(), (pay ? PayNewTitle : RecNewTitle) + QStringLiteral("قسط 1 بیمه نامه") +
                                      PolicyNoTitle + QStringLiteral("1001"));
    if (!pay)
        QCOMPARE(text(form.get(), "txt_Rec_Discount"), QStringLiteral("0"));
    setText(form.get(), dateBox(pay), date);
    setText(form.get(), amountBox(pay), amount);
    // The discount is set after the amount, so that a value preset on leaving the receipt box is
    // overwritten and the receipt counts for its own amount alone.
    if (!pay)
        setText(form.get(), "txt_Rec_Discount", QStringLiteral("0"));
    click(form.get(), "CMD_Accept");
    QCOMPARE(answers.last(), message);
    // A refused entry stays open for correction: the mode is still New, the table is empty and the
    // change flag is not raised.
    QCOMPARE(form->mode(), EntryMode::New);
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(count(pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives")), 0);
    QVERIFY(!(pay ? Vars().PaymentsChanged : Vars().ReceiptsChanged));

    // The amount as New proposed it settles the instalment; a second New is refused.
    setText(form.get(), dateBox(pay), QStringLiteral("1400/07/01"));
    setText(form.get(), amountBox(pay), QStringLiteral("3,000,000"));
    if (!pay) // leaving the receipt box for the date box preset the discount
        setText(form.get(), "txt_Rec_Discount", QStringLiteral("0"));
    click(form.get(), "CMD_Accept");
    QCOMPARE(form->mode(), EntryMode::Browse);
    // 3,000,000 of 3,000,000 settles the instalment, so its flag turns to 1 and nothing remains.
    QCOMPARE(flagOf(pay, g), 1);
    QVERIFY(pay ? Vars().PaymentsChanged : Vars().ReceiptsChanged);
    QCOMPARE(text(form.get(), pay ? "TXT_Baghimande" : "lbl_Baghimande"), QStringLiteral("0"));
    // The button still reacts on a settled instalment; the refusal is a message, and the form does
    // not enter New.
    click(form.get(), "cmd_New");
    QCOMPARE(answers.last(), pay ? PaidInFull : ReceivedInFull);
    QCOMPARE(form->mode(), EntryMode::Browse);
}

void TstSettlementForms::chequeSavedByF12()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().CustomerPickerMode = true;
    MsgAnswers answers;
    Tfrm_Payments form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    click(&form, "cmd_New");
    setText(&form, "txt_Payment", QStringLiteral("1,000"));
    // Picks the kind by the value stored with the item, so the test does not depend on the order
    // of the list.
    form.txt_Kind->setCurrentIndex(form.txt_Kind->findData(1));
    form.txt_No_Fish->setFocus();
    // Typed with blanks between the groups; the stored number must come out as 123456. The bank
    // name below ends in a blank for the same reason.
    QTest::keyClicks(form.txt_No_Fish, QStringLiteral("12 34 56"));
    form.txt_Bank_Name->setEditText(QStringLiteral("ملت "));
    // Esc asks before leaving the entry; No keeps it.
    answers.answer = QMessageBox::No;
    QTest::keyClick(form.txt_No_Fish, Qt::Key_Escape);
    QCOMPARE(answers.last(), QStringLiteral("از ثبت و ذخیره اطلاعات صرفنظر می کنید؟"));
    QCOMPARE(form.mode(), EntryMode::New);
    // The key goes to the box being edited and not to the form, because that is where the focus is
    // when a user presses it.
    QTest::keyClick(form.txt_No_Fish, Qt::Key_F12);
    QCOMPARE(form.mode(), EntryMode::Browse);
    // One query checks both columns. In standard SQL a NULL on either side makes the joined text
    // NULL, so a missing value fails as well.
    QCOMPARE(scalar(QStringLiteral("SELECT No_Fish || '|' || Bank_Name FROM tbl_Payments")).value().toString(),
             QStringLiteral("123456|ملت"));
    QCOMPARE(text(&form, "txt_No_Fish"), QStringLiteral("123456"));
    QCOMPARE(form.grd_Detail->model()->rowCount(), 1);
}

void TstSettlementForms::discountPreset()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().InstalmentPreselected = true;
    const int g = recRowId(o.idRev, 1);
    Vars().RecGhestId = g;
    MsgAnswers answers;
    Tfrm_Receives form;
    // The form is not shown and presetDiscount() is called directly, so the results below do not
    // hang on focus moves.
    click(&form, "cmd_New");
    setText(&form, "txt_Receive", QStringLiteral("2,900,000"));
    form.presetDiscount();
    // What is open less the receipt: 3,000,000 - 2,900,000 = 100,000. With 3,200,000 the same sum
    // turns negative, giving -200,000.
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("100,000"));
    setText(&form, "txt_Receive", QStringLiteral("3,200,000"));
    form.presetDiscount();
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("-200,000"));
    setText(&form, "txt_Receive", QString()); // an empty box counts as 0
    form.presetDiscount();
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("3,000,000"));
    setText(&form, "txt_Receive", QStringLiteral("2,900,000"));
    form.presetDiscount();
    click(&form, "CMD_Accept");
    QCOMPARE(form.mode(), EntryMode::Browse);
    // Receipt and discount count together: 2,900,000 + 100,000 covers the 3,000,000, which is also
    // the figure in lbl_Clearing.
    QCOMPARE(flagOf(false, g), 1);
    QCOMPARE(text(&form, "lbl_SumOf_Discount"), QStringLiteral("100,000"));
    QCOMPARE(text(&form, "lbl_Clearing"), QStringLiteral("3,000,000"));

    // Editing it down with the preset keeps it settled.
    click(&form, "cmd_Edit");
    QCOMPARE(form.mode(), EntryMode::Edit);
    setText(&form, "txt_Receive", QStringLiteral("2,800,000"));
    form.presetDiscount();
    // The row being edited must not count as already received: 3,000,000 - 2,800,000 = 200,000. If
    // its old 2,900,000 and 100,000 were still counted, nothing would be open and the preset would
    // be -2,800,000.
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("200,000"));
    click(&form, "CMD_Accept");
    QCOMPARE(flagOf(false, g), 1);
    QVERIFY(answers.shown.isEmpty());
}

// Letters never reach the receipt box, and an amount it cannot read never reaches the discount
// preset: the save then says that the amount cannot be read, and names it, not the discount.
void TstSettlementForms::unreadableReceiptPresetsNothing()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().InstalmentPreselected = true;
    Vars().RecGhestId = recRowId(o.idRev, 1);
    MsgAnswers answers;
    Tfrm_Receives form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    click(&form, "cmd_New");
    auto *receipt = child<AmountBox>(&form, "txt_Receive");
    // New has already proposed an amount, which would mix with the typed digits.
    receipt->clear();
    receipt->setFocus();
    QTest::keyClicks(receipt, QStringLiteral("2900000abc"));
    QCOMPARE(receipt->text(), QStringLiteral("2,900,000"));
    QGuiApplication::clipboard()->setText(QStringLiteral("3000000abc"));
    receipt->selectAll();
    // The paste is refused as a whole. It is not cut down to 3,000,000, and the box keeps its
    // 2,900,000. The single message also shows that the typed letters were dropped silently.
    QTest::keySequence(receipt, QKeySequence::Paste);
    QCOMPARE(answers.texts(), QStringList{UiTexts::WrongSignedAmount});
    QCOMPARE(receipt->text(), QStringLiteral("2,900,000"));
    form.presetDiscount();
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("100,000"));

    // A lone minus sign is not a number, yet it is not an empty box either. Counted as 0 it would
    // preset 3,000,000; instead the former 100,000 stays.
    setText(&form, "txt_Receive", QStringLiteral("-"));
    form.presetDiscount();
    QCOMPARE(text(&form, "txt_Rec_Discount"), QStringLiteral("100,000"));
    click(&form, "CMD_Accept");
    QCOMPARE(answers.last(), UiTexts::WrongSignedAmount);
    QCOMPARE(form.mode(), EntryMode::New);
    QCOMPARE(QApplication::focusWidget(), receipt);
    QCOMPARE(count(QStringLiteral("tbl_Receives")), 0);
}

void TstSettlementForms::deleteAnsweredNo()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().CustomerPickerMode = true;
    // Added before the form is built, so that its first load finds the row. Instalment 0 is the
    // item this way of opening selects.
    addPayment(payRowId(o.idRev, 0), 1000);
    MsgAnswers answers;
    answers.answer = QMessageBox::No;
    Tfrm_Payments form;
    QCOMPARE(form.grd_Detail->model()->rowCount(), 1);
    // Delete only prepares the step and shows its title; the question comes with CMD_Accept.
    click(&form, "cmd_Delete");
    QCOMPARE(form.Tablo->text(), PayDeleteTitle + QStringLiteral("1001"));
    click(&form, "CMD_Accept");
    QCOMPARE(answers.last(), PayDeleteQuestion);
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(count(QStringLiteral("tbl_Payments")), 1);
    // The flag is true after a No as well, so it does not prove that a payment is gone; the count
    // above shows that it is still there.
    QVERIFY(Vars().PaymentsChanged);
}

void TstSettlementForms::editAndDelete()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    handOver(o);
    Vars().InstalmentPreselected = true;
    const int g = payRowId(o.idRev, 1);
    Vars().PayGhestId = g;
    addPayment(g, 1000000);
    addPayment(g, 2000000);
    // The two payments add up to 3,000,000, so the flag is set to match and the later change to 0
    // can be seen.
    execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 1 WHERE idPayGhest = ?"), {g});
    MsgAnswers answers;
    Tfrm_Payments form;
    QCOMPARE(text(&form, "TXT_Daryafti"), QStringLiteral("3,000,000"));
    // Chooses the row by its amount, so the test does not depend on the order of the grid.
    form.grd_Detail->moveToValue(QStringLiteral("Payment"), 2000000);
    click(&form, "cmd_Edit");
    QCOMPARE(form.Tablo->text(), PayEditTitle + QStringLiteral("قسط 1 بیمه نامه") + PolicyNoTitle +
                                     QStringLiteral("1001"));
    setText(&form, "txt_Payment", QStringLiteral("1,500,000"));
    click(&form, "CMD_Accept");
    QCOMPARE(form.mode(), EntryMode::Browse);
    // 1,000,000 + 1,500,000 = 2,500,000 no longer covers the instalment, so saving the edit takes
    // the flag back and leaves 500,000.
    QCOMPARE(flagOf(true, g), 0);
    QCOMPARE(text(&form, "TXT_Baghimande"), QStringLiteral("500,000"));

    // The row removed from another desk meanwhile: said, and the list shows what is left.
    click(&form, "cmd_Edit");
    // Runs between Edit and Accept, when the form already holds the row. Saving then finds nothing
    // to change and has to report that.
    execSql(QStringLiteral("DELETE FROM tbl_Payments WHERE Payment = 1500000"));
    click(&form, "CMD_Accept");
    QCOMPARE(answers.last(), PaymentVanished);
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(form.grd_Detail->model()->rowCount(), 1);

    // The payment of 1,000,000 is the one left and becomes the target. Removing it leaves nothing
    // paid and the flag at 0.
    click(&form, "cmd_Delete");
    click(&form, "CMD_Accept");
    QCOMPARE(count(QStringLiteral("tbl_Payments")), 0);
    QCOMPARE(flagOf(true, g), 0);
    QCOMPARE(text(&form, "TXT_Daryafti"), QStringLiteral("0"));
}

QTEST_MAIN(TstSettlementForms)
#include "tst_settlementforms.moc"
