// The cash registers, the account picker and the cash document form driven by their widget names:
// the registers' messages and blanks, the chart's party tabs and its code order, the picker's
// empty list, preselection, Esc and new account, and the document form's checks from an empty New,
// its proposed number, the account chooser with the party pickers (a customer picked, a picker left
// with Esc, a marketer without an account), an office without cash boxes, its direction and its
// number order. With AGENCY_SHOT_DIR set, each form is saved there as a picture.
#include "cashfixture.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/cashtexts.h"
#include "finance/forms/accountchooser.h"
#include "finance/forms/tfrm_accounts.h"
#include "finance/forms/tfrm_accounts_quick_select.h"
#include "finance/forms/tfrm_cash.h"
#include "finance/forms/tfrm_cash_deposit.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "standin.h"
#include "testdb.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/entrylist.h"
#include "ui/lookupcombo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace CashFixture;
using namespace CashTexts;

class TstCashForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFormTests(9); }
    void init()
    {
        ResetVars();
        InitGlobals();
        Vars().CurrentUserName = QStringLiteral("master");
    }
    void cleanup()
    {
        FormRegistry::clear();
        Db::closeAll();
    }
    void cashRegister();
    void chartOfAccounts();
    void pickerEmptyList();
    void pickerChoosesAndEsc();
    void pickerNewAccount();
    void documentChecksFromNew();
    void chooserWithPartyPickers();
    void officeWithoutBoxes();
    void directionAndOrder();
};

namespace {

// The box a form put the focus on (also while a picker that just closed still holds the
// activation).
QString focusName(QWidget *form)
{
    return form->focusWidget() ? form->focusWidget()->objectName() : QString();
}

QStringList column(DataGrid *grid, const QString &field)
{
    QStringList out;
    SqlListModel *m = grid->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, field).toString();
    return out;
}

QString one(const QString &sql, const QVariantList &values = {})
{
    SqlQuery q(sql);
    q.bindAll(values);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

// The customer picker handing back a customer, as a pick does.
void customerPickerPicks(int idCust, const QString &caption)
{
    registerStandIn(QStringLiteral("Tfrm_Customers"), [idCust, caption] {
        ProgramVars &v = Vars();
        QVERIFY(v.CustomerPickerMode);
        v.CustomerSelected = true;
        v.SelectedCustomerId = idCust;
        v.SelectedPartyId = idCust;
        v.SelectedPartyCodeText = QString::number(idCust);
        v.SelectedPartyCaption = caption;
    });
}

void marketerPickerPicks(int idVs, int code, const QString &caption)
{
    registerStandIn(QStringLiteral("Tfrm_visitors_QuickView"), [idVs, code, caption] {
        ProgramVars &v = Vars();
        v.SelectedVisitorCode = code;
        v.SelectedPartyId = idVs;
        v.SelectedPartyCodeText = QString::number(code);
        v.SelectedPartyCaption = caption;
    });
}

// A picker closed with Esc: nothing handed back.
void pickerLeftWithEsc(const QString &name) { registerStandIn(name, [] {}, QDialog::Rejected); }

} // namespace

void TstCashForms::cashRegister()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    addDoc(o.boxMain, o.other, QStringLiteral("1"));
    MsgAnswers answers;
    Tfrm_Cash form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), CashCaption + QStringLiteral("master"));
    DataGrid *grid = child<DataGrid>(form, "grd_Detail");
    // In Persian alphabet order: ت before ص.
    QCOMPARE(column(grid, QStringLiteral("Cash_Name")), QStringList({QStringLiteral("تنخواه"), QStringLiteral("صندوق دفتر")}));

    // Blanks only: the empty-name message, still in new mode.
    form.startNew();
    form.txt_Cash_Name->setText(QStringLiteral("   "));
    form.acceptEntry();
    QCOMPARE(answers.last(), CashNameEmpty);
    QCOMPARE(form.mode(), EntryMode::New);
    QCOMPARE(focusName(&form), QStringLiteral("txt_Cash_Name"));

    // A duplicate keeps the typed values and the mode.
    form.txt_Cash_Name->setText(QStringLiteral(" تنخواه   "));
    form.txt_Cash_Note->setText(QStringLiteral("دوم"));
    form.acceptEntry();
    QCOMPARE(answers.shown.last().icon, QMessageBox::Warning);
    QCOMPARE(answers.last(), CashNameDuplicate);
    QCOMPARE(form.mode(), EntryMode::New);
    QCOMPARE(form.txt_Cash_Note->text(), QStringLiteral("دوم"));

    // Saved with its blanks collapsed, shown so, the list on it.
    form.txt_Cash_Name->setText(QStringLiteral("  صندوق    دوم "));
    form.acceptEntry();
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(form.txt_Cash_Name->text(), QStringLiteral("صندوق دوم"));
    QCOMPARE(form.list->value(QStringLiteral("Cash_Name")).toString(), QStringLiteral("صندوق دوم"));
    snapshot(&form);

    // The box that a document uses cannot be deleted.
    QVERIFY(form.list->positionOn(o.boxMain));
    form.startDelete();
    QCOMPARE(form.Tablo->text(), CashDeletePrefix + QStringLiteral("صندوق دفتر"));
    const int before = int(answers.shown.size());
    form.acceptEntry();
    QCOMPARE(answers.shown.at(before).text, CashDeleteQuestion);
    QCOMPARE(answers.shown.last().text, CashInUse);
    QCOMPARE(answers.shown.last().icon, QMessageBox::Information);
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_Cash")), QStringLiteral("3"));

    // A box removed by another desk while it is edited: told, nothing written, the list read again.
    QVERIFY(form.list->positionOn(o.boxBank));
    form.startEdit();
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = ?"), {o.boxBank}));
    form.txt_Cash_Name->setText(QStringLiteral("بانک تجارت"));
    form.acceptEntry();
    QCOMPARE(answers.last(), DocVanished);
    QCOMPARE(column(grid, QStringLiteral("Cash_Name")).size(), 2);
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_Cash WHERE Cash_Name = ?"), {QStringLiteral("بانک تجارت")}),
             QStringLiteral("0"));
}

void TstCashForms::chartOfAccounts()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    for (const char *code : {"9", "10", "1"}) {
        OtherAccount a{-1, QLatin1String(code), QStringLiteral("حساب ") + QLatin1String(code), QString()};
        QVERIFY(Accounts::insert(a).ok());
    }
    MsgAnswers answers;
    Tfrm_Accounts form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.pgc_Pay_Rec->currentWidget(), form.tbs_other);
    // Codes in text order, and only the other accounts.
    DataGrid *grid = child<DataGrid>(form, "grd_Detail");
    QCOMPARE(column(grid, QStringLiteral("Acc_Code")),
             QStringList({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("9")}));
    // The party tabs list their rows and offer nothing to change or sort.
    auto *customers = child<DataGrid>(form, "grd_Customer");
    auto *visitors = child<DataGrid>(form, "grd_Visitors");
    QCOMPARE(column(customers, QStringLiteral("Acc_Title")), QStringList({QStringLiteral("مشتری - رضایی - علی")}));
    QCOMPARE(column(visitors, QStringLiteral("Acc_Code")), QStringList({QStringLiteral("21")}));
    QVERIFY(form.tbs_Customers->findChildren<QPushButton *>().isEmpty());
    QVERIFY(form.tbs_Visitors->findChildren<QLineEdit *>(QStringLiteral("TXT_SearchName")).constFirst()->isHidden());
    OtherAccount extra{-1, QStringLiteral("2"), QStringLiteral("حساب 2"), QString()};
    QVERIFY(Accounts::insert(extra).ok());
    customers->titleClicked(0);
    QVERIFY(!customers->listModel()->sortMarked());

    // Edit title, then a duplicate code kept in edit mode with the focus on the code.
    QVERIFY(form.list->positionOn(o.other));
    form.startEdit();
    QCOMPARE(form.Tablo->text(), AccEditPrefix + QStringLiteral("اجاره") + AccCodeSep + QStringLiteral("100"));
    form.txt_Acc_Code->setText(QStringLiteral("9"));
    form.acceptEntry();
    QCOMPARE(answers.last(), AccCodeDuplicate);
    QCOMPARE(form.mode(), EntryMode::Edit);
    QCOMPARE(focusName(&form), QStringLiteral("txt_Acc_Code"));
    form.cancelEntry();

    // A new account is listed on the third tab at once, positioned on it.
    form.startNew();
    form.txt_Acc_Code->setText(QStringLiteral(" 55 "));
    form.txt_Acc_Title->setText(QStringLiteral("تنخواه"));
    form.acceptEntry();
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(form.list->value(QStringLiteral("Acc_Code")).toString(), QStringLiteral("55"));
    QCOMPARE(column(customers, QStringLiteral("Acc_Code")).size(), 1);
    snapshot(&form);
    form.pgc_Pay_Rec->setCurrentWidget(form.tbs_Customers);
    snapshot(&form, QStringLiteral("Tfrm_Accounts_customers"));
}

void TstCashForms::pickerEmptyList()
{
    TestDb db;
    QVERIFY(db.ok());
    MsgAnswers answers;
    Vars().SelectedPartyCodeText = QStringLiteral("kept");
    Tfrm_Accounts_Quick_Select picker;
    picker.show();
    QTRY_COMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.last(), PickerEmpty1 + QStringLiteral("\r\r") + PickerEmpty2);
    QVERIFY(picker.isVisible()); // the picker stays open
    QCOMPARE(picker.lbl_CountOfTable->text(), PickerCount + QStringLiteral("0"));
    picker.choose();
    QCOMPARE(Vars().SelectedPartyId, -1);
    QCOMPARE(Vars().SelectedPartyCodeText, QStringLiteral("kept"));
}

void TstCashForms::pickerChoosesAndEsc()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    OtherAccount second{-1, QStringLiteral("200"), QStringLiteral("درآمد"), QString()};
    QVERIFY(Accounts::insert(second).ok());
    MsgAnswers answers;

    // Preselection: the caller's account; a party's account leaves the first row.
    struct Case
    {
        int selected;
        QString code;
    };
    for (const Case &c : {Case{second.idAcc, QStringLiteral("200")}, Case{o.customerAccount, QStringLiteral("100")},
                          Case{-1, QStringLiteral("100")}}) {
        Vars().SelectedAccountId = c.selected;
        Tfrm_Accounts_Quick_Select picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QCOMPARE(picker.grd_Detail->currentValue(QStringLiteral("Acc_Code")).toString(), c.code);
        QCOMPARE(picker.tablo->text(), c.code + QStringLiteral(" - ") +
                                           picker.grd_Detail->currentValue(QStringLiteral("Acc_Title")).toString());
    }
    QVERIFY(answers.shown.isEmpty());

    // Esc after moving leaves the three hand-over values as they were.
    Vars().SelectedPartyId = 77;
    Vars().SelectedPartyCodeText = QStringLiteral("code");
    Vars().SelectedPartyCaption = QStringLiteral("caption");
    {
        Tfrm_Accounts_Quick_Select picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        picker.grd_Detail->moveToRow(1);
        QTest::keyClick(picker.TXT_SearchName, Qt::Key_Escape);
        QVERIFY(!picker.isVisible());
        QCOMPARE(Vars().SelectedPartyId, 77);
        QCOMPARE(Vars().SelectedPartyCodeText, QStringLiteral("code"));
        QCOMPARE(Vars().SelectedPartyCaption, QStringLiteral("caption"));
    }
    // Enter in the search box picks the row the search reached.
    {
        Tfrm_Accounts_Quick_Select picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTest::keyClicks(picker.TXT_SearchName, QStringLiteral("2"));
        QTest::keyClick(picker.TXT_SearchName, Qt::Key_Return);
        QCOMPARE(Vars().SelectedPartyId, second.idAcc);
        QCOMPARE(Vars().SelectedPartyCodeText, QStringLiteral("200"));
        QCOMPARE(Vars().SelectedPartyCaption, QStringLiteral("درآمد"));
        snapshot(&picker);
    }
}

void TstCashForms::pickerNewAccount()
{
    TestDb db;
    QVERIFY(db.ok());
    makeOffice();
    MsgAnswers answers;
    Tfrm_Accounts_Quick_Select::registerPauseMs = 0;
    registerStandIn(QStringLiteral("Tfrm_Accounts"), [] {
        OtherAccount a{-1, QStringLiteral("050"), QStringLiteral("تازه"), QString()};
        QVERIFY(Accounts::insert(a).ok());
    });
    Tfrm_Accounts_Quick_Select picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.lbl_CountOfTable->text(), PickerCount + QStringLiteral("1"));
    picker.registerNew();
    QCOMPARE(picker.lbl_CountOfTable->text(), PickerCount + QStringLiteral("2"));
    QCOMPARE(column(picker.grd_Detail, QStringLiteral("Acc_Code")), QStringList({QStringLiteral("050"), QStringLiteral("100")}));
    picker.choose();
    QCOMPARE(Vars().SelectedPartyCaption, QStringLiteral("تازه"));
}

void TstCashForms::documentChecksFromNew()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    addDoc(o.boxMain, o.other, QStringLiteral("1"));
    addDoc(o.boxMain, o.other, QStringLiteral("2"), CashDirection::Withdrawal);
    MsgAnswers answers;
    registerStandIn(QStringLiteral("Tfrm_Accounts_Quick_Select"), [o] {
        Vars().SelectedPartyId = o.other;
        Vars().SelectedPartyCodeText = QStringLiteral("100");
        Vars().SelectedPartyCaption = QStringLiteral("اجاره");
    });
    Vars().CashDocWF = CashDirection::Deposit;
    Tfrm_Cash_Deposit form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Tablo->text(), DocBrowsePrefix + Deposit + DocBrowseSuffix);
    QCOMPARE(form.lbl_DeWi_Date->text(), DatePrefix + Deposit);
    form.startNew();
    // Both directions counted; today; 0.
    QCOMPARE(form.txt_DeWi_No->text(), QStringLiteral("3"));
    QCOMPARE(form.txt_DeWi_Date->text(), Vars().TodayJalali);
    QCOMPARE(form.txt_DeWi_Value->text(), QStringLiteral("0"));
    QCOMPARE(form.txt_Acc_Title->text(), QString());

    const auto accept = [&form, &answers](const QString &message, const QString &focus) {
        form.acceptEntry();
        QCOMPARE(answers.last(), message);
        QCOMPARE(focusName(&form), focus);
        QCOMPARE(form.mode(), EntryMode::New);
    };
    accept(DocValueZero1 + Deposit + DocValueZero2, QStringLiteral("txt_DeWi_Value"));
    form.txt_DeWi_Value->setText(QStringLiteral("2,500,000"));
    form.txt_DeWi_Date->setText(QStringLiteral("1403/12/31"));
    accept(DatePrefix + Deposit + DocDateWrong2 + QStringLiteral("\r\r") + Vars().MsgPleaseCheck,
           QStringLiteral("txt_DeWi_Date"));
    form.txt_DeWi_Date->setText(QStringLiteral("1403/1/5"));
    accept(DocNoAccount1 + Deposit + DocNoAccount2, QStringLiteral("cmd_Select"));
    QCOMPARE(form.txt_DeWi_Date->text(), QStringLiteral("1403/01/05"));
    form.chooser->showPanel();
    QVERIFY(form.chooser->panelVisible());
    QCOMPARE(focusName(&form), QStringLiteral("cmd_Select_Other"));
    snapshot(&form, QStringLiteral("Tfrm_Cash_Deposit_chooser"));
    form.chooser->cmd_Select_Other->click();
    QVERIFY(!form.chooser->panelVisible());
    QCOMPARE(form.txt_Acc_Code->text(), QStringLiteral("100"));
    QCOMPARE(form.focusWidget(), form.txt_Cash_Name);
    form.txt_Cheque_Date->setText(QStringLiteral("1402/12/30"));
    accept(ChequeDateWrong + QStringLiteral("\r\r") + Vars().MsgPleaseCheck, QStringLiteral("txt_Cheque_Date"));
    form.txt_Cheque_Date->clear();
    form.txt_Cash_Name->selectId(o.boxBank);
    const int shown = int(answers.shown.size());
    form.acceptEntry();
    QCOMPARE(answers.shown.size(), shown);
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(one(QStringLiteral("SELECT DeWi_Date || '|' || Cheque_Date || '|' || DeWi_Value || '|' || idCash || '|' || "
                                "idAcc || '|' || dw_WF FROM tbl_DeWi WHERE DeWi_No = '3'")),
             QStringLiteral("1403/01/05|0000/00/00|2500000|%1|%2|1").arg(o.boxBank).arg(o.other));
    QCOMPARE(form.list->value(QStringLiteral("DeWi_No")).toString(), QStringLiteral("3"));
    QCOMPARE(form.lbl_Count->text(), DocCount + QStringLiteral("2"));
    snapshot(&form);
}

void TstCashForms::chooserWithPartyPickers()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    MsgAnswers answers;
    Vars().CashDocWF = CashDirection::Withdrawal;
    Tfrm_Cash_Deposit form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.lbl_Cash_Name->text(), Withdraw + FromCash);
    form.startNew();
    form.txt_DeWi_Value->setText(QStringLiteral("1000"));

    // A customer picked: the customer's account row, with the caption the picker gave.
    customerPickerPicks(o.customer, QStringLiteral("مشتری - رضایی - علی"));
    QTest::keyClick(form.txt_DeWi_No, Qt::Key_Insert);
    QCOMPARE(form.chooser->accountId(), o.customerAccount);
    QCOMPARE(form.txt_Acc_Code->text(), QString::number(o.customer));
    QCOMPARE(form.txt_Acc_Title->text(), QStringLiteral("مشتری - رضایی - علی"));
    QVERIFY(!Vars().CustomerPickerMode);

    // The marketer picker left with Esc: the customer's account stays, with its code and title.
    pickerLeftWithEsc(QStringLiteral("Tfrm_visitors_QuickView"));
    form.chooser->chooseVisitor();
    QCOMPARE(form.chooser->accountId(), o.customerAccount);
    QCOMPARE(form.txt_Acc_Title->text(), QStringLiteral("مشتری - رضایی - علی"));
    QCOMPARE(Vars().SelectedPartyId, o.customer);

    // A marketer without an account row: shown, but no account, so the save is refused.
    marketerPickerPicks(o.visitorWithoutAccount, 22, QStringLiteral("بازاریاب - کریمی - رضا"));
    QTest::keyClick(form.txt_DeWi_No, Qt::Key_F4);
    QCOMPARE(form.chooser->accountId(), -1);
    QCOMPARE(form.txt_Acc_Code->text(), QStringLiteral("22"));
    QCOMPARE(form.txt_Acc_Title->text(), QStringLiteral("بازاریاب - کریمی - رضا"));
    form.acceptEntry();
    QCOMPARE(answers.last(), DocNoAccount1 + Withdraw + DocNoAccount2);

    // A marketer with one: saved on the marketer's account row, as a withdrawal.
    marketerPickerPicks(o.visitor, 21, QStringLiteral("بازاریاب - احمدی - مریم"));
    form.chooser->chooseVisitor();
    QCOMPARE(form.chooser->accountId(), o.visitorAccount);
    form.acceptEntry();
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(one(QStringLiteral("SELECT idAcc || '|' || dw_WF FROM tbl_DeWi")), QStringLiteral("%1|-1").arg(o.visitorAccount));

    // An account picker handing back -1 (nothing to pick) leaves no account.
    form.startEdit();
    QCOMPARE(form.chooser->accountId(), o.visitorAccount);
    registerStandIn(QStringLiteral("Tfrm_Accounts_Quick_Select"), [] { Vars().SelectedPartyId = -1; });
    form.chooser->chooseOther();
    QCOMPARE(form.chooser->accountId(), -1);
    QCOMPARE(form.txt_Acc_Code->text(), QString());
    QCOMPARE(form.txt_Acc_Title->text(), NoAccountChosen);
    QCOMPARE(form.focusWidget(), form.cmd_Select);
    // Esc with the panel shown hides only the panel.
    form.chooser->showPanel();
    QTest::keyClick(form.chooser->cmd_Select_Other, Qt::Key_Escape);
    QVERIFY(!form.chooser->panelVisible());
    QCOMPARE(form.mode(), EntryMode::Edit);
}

void TstCashForms::officeWithoutBoxes()
{
    TestDb db;
    QVERIFY(db.ok());
    OtherAccount a{-1, QStringLiteral("1"), QStringLiteral("حساب"), QString()};
    QVERIFY(Accounts::insert(a).ok());
    MsgAnswers answers;
    Vars().CashDocWF = CashDirection::Deposit;
    Tfrm_Cash_Deposit form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.startNew();
    // The kinds and states that ship always offer their first entry.
    QCOMPARE(form.txt_Pay_Type->currentId(), 1);
    QCOMPARE(form.txt_State_WF->currentId(), 1);
    form.txt_DeWi_Value->setText(QStringLiteral("10"));
    form.chooser->setAccount(a.idAcc, a.code, a.title);
    form.acceptEntry();
    QCOMPARE(answers.last(), DocCashEmpty1 + Deposit + DocNoAccount2);
    QCOMPARE(focusName(&form), QStringLiteral("txt_Cash_Name"));
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_DeWi")), QStringLiteral("0"));
}

void TstCashForms::directionAndOrder()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    for (const char *no : {"8", "10", "9"})
        addDoc(o.boxMain, o.other, QLatin1String(no), CashDirection::Withdrawal);
    addDoc(o.boxMain, o.other, QStringLiteral("7"), CashDirection::Deposit);
    MsgAnswers answers;
    Vars().CashDocWF = CashDirection::Withdrawal;
    Tfrm_Cash_Deposit form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    DataGrid *grid = child<DataGrid>(form, "grd_Detail");
    // Only withdrawals, the number descending as text.
    const QStringList desc{QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("10")};
    QCOMPARE(column(grid, QStringLiteral("DeWi_No")), desc);
    // The first click on the number keeps the order and marks it; the next reverses it.
    grid->titleClicked(0);
    QCOMPARE(column(grid, QStringLiteral("DeWi_No")), desc);
    QVERIFY(grid->listModel()->headerData(0, Qt::Horizontal).toString().startsWith(QStringLiteral("▼ ")));
    grid->titleClicked(0);
    QCOMPARE(column(grid, QStringLiteral("DeWi_No")),
             QStringList({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("9")}));

    // Edit shows the row's account and keeps the direction.
    grid->moveToRow(0);
    form.startEdit();
    QCOMPARE(form.Tablo->text(), DocEditPrefix + Withdraw + QStringLiteral(" : 10"));
    QCOMPARE(form.txt_Acc_Code->text(), QStringLiteral("100"));
    form.txt_DeWi_Value->setText(QStringLiteral("-75"));
    form.acceptEntry();
    QCOMPARE(form.mode(), EntryMode::Browse);
    QCOMPARE(one(QStringLiteral("SELECT DeWi_Value || '|' || dw_WF FROM tbl_DeWi WHERE DeWi_No = '10'")),
             QStringLiteral("-75|-1"));
}

QTEST_MAIN(TstCashForms)
#include "tst_cashforms.moc"
