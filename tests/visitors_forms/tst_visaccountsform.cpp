// The bank accounts of one marketer: only that marketer's accounts are listed; new, edit and delete
// with their titles; the one check (at least one value) refuses and writes nothing; a card number
// keeps its dashes; an account of a marketer removed meanwhile is refused.
#include "basedata/basedatatexts.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/tfrm_visaccounts.h"
#include "basedata/visaccount.h"
#include "common/globals.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "partyfixtures.h"
#include "platform/forms/datagrid.h"
#include "testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Saves through VisAccounts and returns the new key. A failure ends the whole run with qFatal,
// because the QtTest macros return without a value and cannot be used in a function that returns
// an int.
int addAccount(int idVs, const QString &bank, const QString &number)
{
    VisAccount a;
    a.idVs = idVs;
    a.bankName = bank;
    a.accountNo = number;
    const EntryOutcome o = VisAccounts::insert(a);
    if (!o.ok())
        qFatal("account not saved");
    return o.id;
}

// The form learns its marketer from these two shared variables, so they have to be set before it
// is built. The name is shown in the titles just as it is given.
void handOver(int idVs, const QString &name)
{
    Vars().SelectedVisitorId = idVs;
    Vars().SelectedVisitorName = name;
}

// Whole rows in key order, so a list from before and one from after a refused save can be compared
// directly.
QStringList accountRows() { return fx::rows(QStringLiteral("SELECT * FROM tbl_VisAccounts ORDER BY idVisAcc")); }

} // namespace

// Each test sets up the database, then the marketer with handOver(), then the form; init() clears
// the shared variables so that no marketer is left over from the test before.
class TstVisAccountsForm : public QObject
{
    Q_OBJECT

private slots:
    void init() { ResetVars(); }

    void listsOnlyTheMarketersAccounts();
    void newAccount_data();
    void newAccount();
    void editAndDelete();
    void emptyListOffersNothing();
    void marketerRemovedMeanwhile();
};

void TstVisAccountsForm::listsOnlyTheMarketersAccounts()
{
    TestDb db;
    const int a = fx::visitor(1, QStringLiteral("Alef"));
    const int b = fx::visitor(2, QStringLiteral("Be"));
    addAccount(a, QStringLiteral("Saderat"), QStringLiteral("200"));
    addAccount(b, QStringLiteral("Melli"), QStringLiteral("999"));
    // Entered after Saderat although Mellat sorts first, so the expected order cannot come from
    // the order of entry.
    addAccount(a, QStringLiteral("Mellat"), QStringLiteral("100"));
    handOver(a, QStringLiteral("Alef , "));
    Tfrm_VisAccounts f;
    f.show();
    QCOMPARE(f.Tablo->text(), BdFormTexts::AccBrowseTitle + QStringLiteral("Alef , "));
    QVERIFY(f.windowTitle().startsWith(BdFormTexts::AccCaption));
    // Three accounts exist, and the one of the other marketer is left out.
    QCOMPARE(f.grd_Detail->listModel()->totalRows(), 2);
    // Ordered by bank name, the first shown.
    QCOMPARE(f.txt_Account_Bank_Name->currentText(), QStringLiteral("Mellat"));
    QCOMPARE(f.txt_Account_No->text(), QStringLiteral("100"));
    // The search label names the column that the list is sorted and searched by.
    QCOMPARE(f.lbl_Search->text(), BdFormTexts::SearchPrefix + QStringLiteral("'") + BdFormTexts::ALblBank + QStringLiteral("'"));
    // The Down key moves the list while the focus stays in the search box.
    QTest::keyClick(f.TXT_SearchName, Qt::Key_Down);
    QCOMPARE(f.txt_Account_Bank_Name->currentText(), QStringLiteral("Saderat"));
    snapshot(&f, QStringLiteral("visaccounts_browse"));
}

void TstVisAccountsForm::newAccount_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("shaba");
    QTest::addColumn<QString>("stored"); // bank|number|card|shaba, empty when refused
    // Blanks alone count as no value, so this is refused like an empty entry.
    QTest::newRow("nothing typed") << "  " << " " << "" << "" << "";
    // One value is enough. The sixteen digits are stored in groups of four with dashes between
    // them.
    QTest::newRow("only a card number") << "" << "" << "6037991234567890" << ""
                                        << "||6037-9912-3456-7890|";
    // The same number as in the row above, with the same result: Persian digits are stored as
    // Latin ones.
    QTest::newRow("a card in Persian digits") << "" << "" << QStringLiteral("۶۰۳۷۹۹۱۲۳۴۵۶۷۸۹۰") << ""
                                              << "||6037-9912-3456-7890|";
    // The outer blanks go, the three inner blanks become one, and the Persian kaf is stored as the
    // Arabic one.
    QTest::newRow("bank name with blanks") << QStringLiteral("  بانک   ملت ") << "" << "" << ""
                                           << QStringLiteral("بانك ملت|||");
    QTest::newRow("every value") << "Tejarat" << "12-34" << "1111222233334444" << "IR120000000000000000000001"
                                 << "Tejarat|12-34|1111-2222-3333-4444|IR120000000000000000000001";
}

void TstVisAccountsForm::newAccount()
{
    QFETCH(QString, bank);
    QFETCH(QString, number);
    QFETCH(QString, card);
    QFETCH(QString, shaba);
    QFETCH(QString, stored);
    TestDb db;
    const int id = fx::visitor(1, QStringLiteral("Alef"));
    // An account that is already there fills the boxes in browse, so the check that New empties
    // them means something.
    addAccount(id, QStringLiteral("Zed"), QStringLiteral("1"));
    handOver(id, QStringLiteral("Alef , A"));
    MsgAnswers boxes;
    Tfrm_VisAccounts f;
    f.show();
    QTest::mouseClick(f.cmd_New, Qt::LeftButton);
    QCOMPARE(f.Tablo->text(), BdFormTexts::AccNewTitle);
    QCOMPARE(f.focusWidget(), f.txt_Account_Bank_Name);
    // The list is locked during the entry, so the row cannot change under it.
    QVERIFY(!f.TXT_SearchName->isEnabled() && !f.Panel3->isEnabled());
    QVERIFY(f.txt_Account_Bank_Name->currentText().isEmpty() && f.txt_Account_No->text().isEmpty());
    f.txt_Account_Bank_Name->setEditText(bank);
    f.txt_Account_No->setText(number);
    f.txt_Account_CardNo->setFocus();
    // The card box may already show its dashes, so the cursor is set to the start for the first
    // digit.
    f.txt_Account_CardNo->home(false);
    // The digits are sent as key events, so they pass through the box's own key handling, which
    // setText() would skip. They are built by hand because QTest::keyClicks() is made for Latin
    // characters and would not carry Persian digits.
    for (QChar c : card) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(f.txt_Account_CardNo, &press);
    }
    f.txt_Account_Shaba->setText(shaba);
    if (QTest::currentDataTag() == QLatin1String("every value"))
        snapshot(&f, QStringLiteral("visaccounts_new"));
    const QStringList before = accountRows();
    QTest::keyClick(f.txt_Account_Shaba, Qt::Key_F12);
    // On refusal the form stays in New with the focus in the first box, and the table is as it
    // was.
    if (stored.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList{BdTexts::VisAccEmpty});
        QCOMPARE(f.mode(), EntryMode::New);
        QCOMPARE(f.focusWidget(), f.txt_Account_Bank_Name);
        QCOMPARE(accountRows(), before);
        return;
    }
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(f.mode(), EntryMode::Browse);
    // After the save the list stands on the new row, which gives the key to load it by.
    const int newId = f.grd_Detail->currentValue(QStringLiteral("idVisAcc")).toInt();
    const auto a = VisAccounts::load(newId);
    QVERIFY(a);
    QCOMPARE(a->idVs, id);
    QCOMPARE(QStringList({a->bankName, a->accountNo, a->cardNo, a->shaba}).join(u'|'), stored);
    QCOMPARE(f.grd_Detail->listModel()->totalRows(), 2);
    // A missing card number appears as the three dashes of the box, although the stored value is
    // empty.
    QCOMPARE(f.txt_Account_CardNo->text(), a->cardNo.isEmpty() ? QStringLiteral("---") : a->cardNo);
}

// Uses one form throughout, so the recorded questions add up over the steps and are compared once
// for both deletes.
void TstVisAccountsForm::editAndDelete()
{
    TestDb db;
    const int id = fx::visitor(1, QStringLiteral("Alef"));
    const int first = addAccount(id, QStringLiteral("Ayandeh"), QStringLiteral("1"));
    const int second = addAccount(id, QStringLiteral("Melli"), QStringLiteral("2"));
    handOver(id, QStringLiteral("Alef , A"));
    MsgAnswers boxes;
    Tfrm_VisAccounts f;
    f.show();
    QVERIFY(f.grd_Detail->moveToValue(QStringLiteral("idVisAcc"), second));
    f.startEdit();
    QCOMPARE(f.Tablo->text(), BdFormTexts::AccEditPrefix + QStringLiteral("Alef , A"));
    f.txt_Account_No->setText(QStringLiteral("22"));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(VisAccounts::load(second)->accountNo, QStringLiteral("22"));
    QCOMPARE(f.grd_Detail->currentValue(QStringLiteral("idVisAcc")).toInt(), second);
    // Cancel from edit returns to the row with its stored values.
    f.startEdit();
    f.txt_Account_No->setText(QStringLiteral("typed"));
    // Cancelling here asks nothing; a question would show in the list of texts checked below.
    f.cancelEntry();
    QCOMPARE(f.txt_Account_No->text(), QStringLiteral("22"));

    f.startDelete();
    QCOMPARE(f.Tablo->text(), BdFormTexts::AccDeletePrefix + QStringLiteral("Alef , A"));
    // With No the account must still exist, and the delete is then started again from the
    // beginning.
    boxes.answer = QMessageBox::No;
    f.acceptEntry();
    QVERIFY(VisAccounts::load(second));
    f.startDelete();
    boxes.answer = QMessageBox::Yes;
    f.acceptEntry();
    // One question for the No and one for the Yes; the edit, its save and the cancel added none.
    QCOMPARE(boxes.texts(), QStringList(2, BdTexts::VisAccDeleteAsk));
    QVERIFY(!VisAccounts::load(second));
    QVERIFY(VisAccounts::load(first));
    QCOMPARE(f.grd_Detail->listModel()->totalRows(), 1);
    QCOMPARE(f.txt_Account_Bank_Name->currentText(), QStringLiteral("Ayandeh"));
    // The last one gone, the boxes no longer show it.
    f.startDelete();
    // The answer is still Yes from the step before.
    f.acceptEntry();
    QVERIFY(!VisAccounts::load(first));
    QVERIFY(f.txt_Account_Bank_Name->currentText().isEmpty() && f.txt_Account_No->text().isEmpty());
}

// Edit and delete need a current row; without one they leave the form in browse and show no
// message.
void TstVisAccountsForm::emptyListOffersNothing()
{
    TestDb db;
    handOver(fx::visitor(1, QStringLiteral("Alef")), QStringLiteral("Alef , "));
    MsgAnswers boxes;
    Tfrm_VisAccounts f;
    f.show();
    f.startEdit();
    QCOMPARE(f.mode(), EntryMode::Browse);
    f.startDelete();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QVERIFY(boxes.shown.isEmpty());
    // Esc while browsing closes.
    QTest::keyClick(f.TXT_SearchName, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

void TstVisAccountsForm::marketerRemovedMeanwhile()
{
    TestDb db;
    const int id = fx::visitor(1, QStringLiteral("Alef"));
    handOver(id, QStringLiteral("Alef , "));
    MsgAnswers boxes;
    Tfrm_VisAccounts f;
    f.show();
    f.startNew();
    f.txt_Account_No->setText(QStringLiteral("55"));
    // Removes the marketer behind the open form, after the entry has begun, so only a check at the
    // time of saving can notice it.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Visitors WHERE idVs = ?"), {id}));
    f.acceptEntry();
    QCOMPARE(boxes.texts(), QStringList{BdTexts::VisAccRefused});
    QCOMPARE(boxes.shown.last().icon, QMessageBox::Warning);
    // The entry stays open with the typed number, and no account is left behind without a
    // marketer.
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.txt_Account_No->text(), QStringLiteral("55"));
    QCOMPARE(fx::count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisAccounts")), 0);
}

// Provides the application object for the widgets; the moc include below belongs to the Q_OBJECT
// class declared in this source file.
QTEST_MAIN(TstVisAccountsForm)
#include "tst_visaccountsform.moc"
