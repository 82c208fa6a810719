// The customer register as the office uses it: its checks (each message, nothing written), the
// duplicate search in every mode, deletes refused while a policy or cash document hangs on the
// customer, the picker protocol through the program-wide values, and the welcome text.
#include "basedata/basedatatexts.h"
#include "sms/smstexts.h"
#include "basedata/customer.h"
#include "basedata/forms/basedataforms.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerlistcolumns.h"
#include "basedata/forms/tfrm_customers.h"
#include "basedata/forms/tfrm_customers_statistics.h"
#include "common/database.h"
#include "common/globals.h"
#include "fakehttpserver.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "partyfixtures.h"
#include "platform/output/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "fixturesql.h"
#include "testdb.h"
#include "zipentry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace fx;

namespace {

// These two counts go together in the tests: a refused entry must leave both tables as they were,
// since saving a customer also writes an account row.
int customers() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")); }
int accounts() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")); }

// A customer saved as the register saves it (with its account row).
int saved(const QString &family, const QString &name = QString(), const QString &meli = QString(),
          const QString &comp = QString(), const QString &mobile = QString())
{
    // blank() fills the fields this helper has no argument for, such as the legal type, so the
    // record is one the insert accepts.
    Customer c = Customers::blank();
    c.family = family;
    c.name = name;
    c.meliCode = meli;
    c.compCode = comp;
    c.mobile1 = mobile;
    const EntryOutcome o = Customers::insert(c);
    // Stops the whole program and not just the test: the callers use the returned id at once, and
    // nothing after a failed fixture would mean anything.
    if (!o.ok())
        qFatal("customer not saved: %s", qPrintable(o.message));
    return o.id;
}

// Fills a box by its object name, whether it is a combo box or a line edit; a box of another kind
// must not be passed, as the cast below is unchecked. The text is set in one go and not key by
// key, so the test of typed letters sends real key events instead.
void type(Tfrm_Customers &f, const char *box, const QString &text)
{
    QWidget *w = f.findChild<QWidget *>(QLatin1String(box));
    // A missing box fails the test, but the return leaves this helper alone and the caller goes on
    // with its next line.
    QVERIFY2(w, box);
    if (auto *cb = qobject_cast<QComboBox *>(w))
        cb->setCurrentText(text);
    else
        static_cast<QLineEdit *>(w)->setText(text);
}

bool moveTo(Tfrm_Customers &f, int idCust) { return f.grd_Master_View->moveToValue(QStringLiteral("idCust"), idCust); }

// Asks the form for its focus widget, which is known even when the window is not the active one;
// hasFocus() would depend on the window system. Gives an empty name when nothing has the focus.
QString focusName(const QWidget &f) { return f.focusWidget() ? f.focusWidget()->objectName() : QString(); }

// Puts the duplicate message together piece by piece, so the tests compare the whole text,
// including which customer it names. The lead tells which code was repeated.
QString dupText(const QString &lead, const QString &name, const QString &family)
{
    return lead + Party::CrCr + BdTexts::DupName + name + BdTexts::DupDash + BdTexts::DupFamily + family + Party::CrCr +
           BdTexts::DupTail;
}

// The preset a caller makes before opening the picker.
void presetPicker(int customerId)
{
    // All the values a picker may write are set to something recognisable. The number -7 and the
    // word "kept" fit no customer in these tests, so what still holds them afterwards was not
    // touched. A customerId of -1 stands for no customer chosen beforehand.
    ProgramVars &v = Vars();
    v.CustomerPickerMode = true;
    v.CustomerSelected = false;
    v.SelectedCustomerId = customerId;
    v.SelectedPartyId = -7;
    v.SelectedPartyCodeText = QStringLiteral("kept");
    v.SelectedPartyCaption = QStringLiteral("kept");
    v.SelectedCustFamily = v.SelectedCustName = v.SelectedCustWorkTel = v.SelectedCustMobile1 =
        v.SelectedCustCompCode = QStringLiteral("kept");
}

} // namespace

// The tests drive the form through its own entry steps, startNew(), startEdit() or startDelete()
// followed by acceptEntry(), then look at three places: the messages recorded, the mode and focus
// of the form, and the rows in the database. Each test has its own TestDb. Vars() is shared by all
// and is reset by init().
class TstCustomerRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checks_data();
    void checks();
    void newCustomerSavedWithItsAccount();
    void firstPageComesBeforeTheCount();
    void storedAndTypedCodesAreNeverCut();
    void duplicatesInEveryMode();
    void typedLettersAreStored_data();
    void typedLettersAreStored();
    void eitherYehIsFoundAndIsOneCode();
    void deletes_data();
    void deletes();
    void pickerChooses();
    void pickerLeaveAndEsc();
    void policyListKeepsThePickersValues();
    void exportAndPrint();
    void welcomeText_data();
    void welcomeText();
};

// Called once for the run, ahead of init(), which sets the program-wide values up again before
// each test.
void TstCustomerRegister::initTestCase()
{
    InitGlobals();
    registerBasedataForms();
}

// The picker and the mode flags live in Vars(). Without this reset a test that leaves
// CustomerPickerMode set, as the policy list test does, would turn the next test's register into a
// picker.
void TstCustomerRegister::init()
{
    ResetVars();
    InitGlobals();
}

// One row for each fault, with the message and the box that must get the focus. The values follow
// the order of the columns; since all of them are QString, a value in the wrong place still
// compiles and only shows as a failing or misleading case.
void TstCustomerRegister::checks_data()
{
    QTest::addColumn<QString>("legal");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("meli");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("comp");
    QTest::addColumn<QString>("finance");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("mobile1");
    QTest::addColumn<QString>("mobile2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");

    const QString person = BdTexts::LegalPerson, entity = BdTexts::LegalEntity;
    const QString cr2 = Party::CrCr;
    // The family is three blanks, not an empty text: blanks alone must count as no name.
    QTest::newRow("no family") << person << "   " << "" << "" << "" << "" << "" << "" << ""
                               << BdTexts::CustFamilyEmpty << "txt_Cust_Family";
    // The same box and the same fault, but the message depends on the legal type, because a
    // company has a company name where a person has a family name.
    QTest::newRow("no company name") << entity << "" << "" << "" << "" << "" << "" << "" << ""
                                     << BdTexts::CustFamilyEmptyLegal << "txt_Cust_Family";
    // Both parts are out of range, month 13 and day 40, so no calendar rule about the length of a
    // month is involved.
    QTest::newRow("impossible birth date") << person << "Karimi" << "" << "1370/13/40" << "" << "" << "" << "" << ""
                                           << BdTexts::BirthDateWrong << "txt_Cust_BD";
    // Nine digits, one short of the ten a person's national code has.
    QTest::newRow("short national code") << person << "Karimi" << "123456789" << "" << "" << "" << "" << "" << ""
                                         << BdTexts::MeliCodeWrong + cr2 + BdTexts::MeliCodeWrongHelp
                                         << "txt_Cust_MeliCode";
    // Ten digits would do for a person. A company's identifier has eleven, so the length is judged
    // by the legal type and not by the digits alone.
    QTest::newRow("ten digits for a company") << entity << "Pars Co" << "1234567890" << "" << "" << "" << "" << ""
                                              << "" << BdTexts::MeliIdWrong + cr2 + BdTexts::MeliIdWrongHelp
                                              << "txt_Cust_MeliCode";
    // Thirteen digits, one short of the fixture's economic code 41112345678901, which has
    // fourteen.
    QTest::newRow("short economic code") << person << "Karimi" << "" << "" << "" << "1234567890123" << "" << "" << ""
                                         << BdTexts::FinanceCodeWrong + cr2 + BdTexts::FinanceCodeWrongHelp
                                         << "txt_Cust_Finance_Code";
    // Ten digits, one short of the eleven of a mobile number such as 09121234567.
    QTest::newRow("short first mobile") << person << "Karimi" << "" << "" << "" << "" << "" << "0912123456" << ""
                                        << BdTexts::Mobile1Wrong + cr2 + BdTexts::MobileWrongHelp
                                        << "txt_Cust_Mobile_1";
    // The first mobile is blank and passes: it may be missing, but a number that is given has to
    // be complete, and the second is checked on its own.
    QTest::newRow("short second mobile") << person << "Karimi" << "" << "" << "" << "" << "" << "" << "0912"
                                         << BdTexts::Mobile2Wrong + cr2 + BdTexts::MobileWrongHelp
                                         << "txt_Cust_Mobile_2";
    // The fixture's customer "Ahmadi, Sara" holds these codes.
    QTest::newRow("repeated national code") << person << "Karimi" << "0012345678" << "" << "" << "" << "" << "" << ""
                                            << dupText(BdTexts::DupMeliCode, "Sara", "Ahmadi") << "txt_Cust_MeliCode";
    // This identifier belongs to the second customer of the fixture, whom checks() renames, so the
    // message names "Sara Ahmadi" here as well.
    QTest::newRow("repeated national id") << entity << "Pars Co" << "10101234567" << "" << "" << "" << "" << "" << ""
                                          << dupText(BdTexts::DupMeliId, "Sara", "Ahmadi") << "txt_Cust_MeliCode";
    // The blanks around the code must be dropped before the search, or " C-9 " would pass as
    // different from the stored C-9.
    QTest::newRow("repeated customer code") << person << "Karimi" << "" << "" << " C-9 " << "" << "" << "" << ""
                                            << dupText(BdTexts::DupCompCode, "Sara", "Ahmadi") << "txt_Cust_CompCode";
    QTest::newRow("repeated economic code") << person << "Karimi" << "" << "" << "" << "41112345678901" << "" << ""
                                            << "" << dupText(BdTexts::DupFinanceCode, "Sara", "Ahmadi")
                                            << "txt_Cust_Finance_Code";
    QTest::newRow("repeated archive code") << person << "Karimi" << "" << "" << "" << "" << "A-1" << "" << ""
                                           << dupText(BdTexts::DupArchiveNo, "Sara", "Ahmadi") << "txt_Cust_Archive_No";
    // Two faults at once, a repeated national code and a mobile of four digits. The duplicate must
    // be the one reported, which fixes the order: the search for repeats comes before the check of
    // the mobiles.
    QTest::newRow("repeat found before the mobile") << person << "Karimi" << "0012345678" << "" << "" << "" << ""
                                                    << "0912" << "" << dupText(BdTexts::DupMeliCode, "Sara", "Ahmadi")
                                                    << "txt_Cust_MeliCode";
}

// Fills a new entry from the data row and accepts it. One fault must give one message, leave the
// form in entry with the focus on the faulty box, and write nothing.
void TstCustomerRegister::checks()
{
    QFETCH(QString, legal);
    QFETCH(QString, family);
    QFETCH(QString, meli);
    QFETCH(QString, birth);
    QFETCH(QString, comp);
    QFETCH(QString, finance);
    QFETCH(QString, archive);
    QFETCH(QString, mobile1);
    QFETCH(QString, mobile2);
    QFETCH(QString, message);
    QFETCH(QString, field);

    TestDb db;
    // Saved with a name alone; her codes are then written by SQL, so the fixture does not depend
    // on the checks under test.
    const int sara = saved(QStringLiteral("Ahmadi"), QStringLiteral("Sara"));
    // The second national code of the fixture belongs to the same customer (one a person's code, one
    // a company's identifier would never both be hers, but the search looks at the text only).
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_MeliCode = '0012345678', Cust_CompCode = 'C-9', "
                           "Cust_Finance_Code = '41112345678901', Cust_Archive_No = 'A-1' WHERE idCust = ?"),
            {sara});
    // Saved under another name first and renamed afterwards, so that both holders of codes carry
    // the same name and one expected text serves all the rows about repeats.
    saved(QStringLiteral("Zamani"), QStringLiteral("Ali"), QStringLiteral("10101234567"));
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Name = 'Sara', Cust_Family = 'Ahmadi' "
                           "WHERE Cust_MeliCode = '10101234567'"));

    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    f.startNew();
    // The legal type goes in first because it decides what the next boxes mean: a person's code or
    // a company's identifier, a family or a company name.
    type(f, "txt_Cust_LegalType", legal);
    type(f, "txt_Cust_Family", family);
    type(f, "txt_Cust_MeliCode", meli);
    type(f, "txt_Cust_BD", birth);
    type(f, "txt_Cust_CompCode", comp);
    type(f, "txt_Cust_Finance_Code", finance);
    type(f, "txt_Cust_Archive_No", archive);
    type(f, "txt_Cust_Mobile_1", mobile1);
    type(f, "txt_Cust_Mobile_2", mobile2);
    f.acceptEntry();

    // The whole list of messages is compared, so a second message after the first fault would fail
    // the test too.
    QCOMPARE(answers.texts(), QStringList{message});
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(focusName(f), field);
    // The two customers of the fixture and their two accounts, and nothing from the refused entry.
    QCOMPARE(customers(), 2);
    QCOMPARE(accounts(), 2);
}

// Follows one company from the empty entry to the stored row, its account and the list. The values
// are typed untidily on purpose, to show in which form they are stored.
void TstCustomerRegister::newCustomerSavedWithItsAccount()
{
    TestDb db;
    // A second customer who sorts after the new one, so the counter at the end shows a real
    // position, 1 of 2.
    saved(QStringLiteral("Zand"));
    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    // A company with no manager's name and an eleven-character national identifier.
    f.startNew();
    QCOMPARE(f.Tablo->text(), BdFormTexts::CustNewTitle);
    QCOMPARE(focusName(f), QStringLiteral("txt_Cust_LegalType"));
    // The labels must change as soon as the type is set, before anything is saved, since they tell
    // the clerk which number is wanted.
    type(f, "txt_Cust_LegalType", BdTexts::LegalEntity);
    QCOMPARE(f.lbl_Cust_Family->text(), BdFormTexts::LblCompany);
    QCOMPARE(f.lbl_Cust_MeliCode->text(), BdFormTexts::LblMeliId);
    // Blanks at the ends are dropped and runs of blanks become one, which gives "Pars Bime Co";
    // the query below finds the customer by that text.
    type(f, "txt_Cust_Family", QStringLiteral("  Pars   Bime  Co "));
    // Typed in Persian digits and stored as 10101234567 in ASCII digits, so the later searches
    // compare like with like.
    type(f, "txt_Cust_MeliCode", QStringLiteral("۱۰۱۰۱۲۳۴۵۶۷"));
    // Month and day are padded when saved: 1385/1/5 becomes 1385/01/05.
    type(f, "txt_Cust_BD", QStringLiteral("1385/1/5"));
    type(f, "txt_Cust_Job", QStringLiteral("Trade"));
    f.chk_Cust_Shortage->setChecked(true);
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last())); // no mobile: no welcome text offered
    QCOMPARE(f.mode(), EntryMode::Browse);

    // The -1 is the value given when no row is found, so the next check fails cleanly before the
    // id is used to load a customer.
    const int id = scalar(QStringLiteral("SELECT idCust FROM tbl_Customer WHERE Cust_Family = 'Pars Bime Co'"), {}, -1).value().toInt();
    QVERIFY(id > 0);
    // load() gives an optional, and it is dereferenced without a test because the id has just been
    // found in the table.
    const Customer c = *Customers::load(id);
    QCOMPARE(c.legalType, BdTexts::LegalEntity);
    QCOMPARE(c.meliCode, QStringLiteral("10101234567"));
    QCOMPARE(c.birthDate, QStringLiteral("1385/01/05"));
    QCOMPARE(c.job, QStringLiteral("Trade"));
    QVERIFY(c.shortage);
    // The account hangs under parent 02 and its code is the customer's id. The title ends in " - "
    // because the part for the first name is empty.
    QCOMPARE(rows(QStringLiteral("SELECT acc_Parrent, Acc_Code, Acc_Title FROM tbl_Accounts WHERE idCust = ?"), {id}),
             QStringList{QStringLiteral("02|%1|مشتری - Pars Bime Co - ").arg(id)});
    // The list stands on the saved customer and the panel shows it.
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), id);
    QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Pars Bime Co"));
    // The row count may come in later than the list itself, so the counter is waited for.
    QTRY_COMPARE(f.lbl_RecordCounter->text(), QStringLiteral("1 از 2"));
}

// A long register must open without waiting for its total. The form shows the first page at once
// with an ellipsis for the count, and the number is filled in later.
void TstCustomerRegister::firstPageComesBeforeTheCount()
{
    TestDb db;
    {
        // One transaction around the 600 inserts spares as many separate commits, and it is closed
        // with its block before the form reads the table.
        Transaction tr;
        // The number is padded to three digits so that order by text equals order by number;
        // unpadded, "Family 99" would come after "Family 599" and not before it.
        for (int i = 0; i < 600; ++i)
            saved(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
        QVERIFY(tr.commit());
    }
    preferIndexOrder();
    Tfrm_Customers f;
    // The form is open with its first page; the count has not been taken on this thread.
    QVERIFY(f.qry_Show->rowCount() > 0);
    // Fewer rows than stored means that the list reads in pages and did not load the whole table
    // to open.
    QVERIFY(f.qry_Show->rowCount() < 600);
    // -1 stands for a total not known yet. The test runs no event loop between building the form
    // and these checks; the QTRY_COMPARE below is what gives the count time to arrive.
    QCOMPARE(f.qry_Show->knownRows(), -1);
    QCOMPARE(f.lbl_RecordCounter->text(), QStringLiteral("1 از …"));
    f.show();
    QTRY_COMPARE(f.lbl_RecordCounter->text(), QStringLiteral("1 از 600"));
    // The navigator moves the list and the panel follows.
    auto *last = f.findChild<QToolButton *>(QStringLiteral("nav_Last"));
    QVERIFY(last);
    // Going to the last row makes the list load all the pages before it, and both counter and
    // panel are right as soon as click() returns.
    last->click();
    QCOMPARE(f.lbl_RecordCounter->text(), QStringLiteral("600 از 600"));
    QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Family 599"));
}

// The boxes limit what can be typed, but stored values may be longer. This test makes sure that
// showing, editing and saving a customer never shortens a code without a word.
void TstCustomerRegister::storedAndTypedCodesAreNeverCut()
{
    TestDb db;
    saved(QStringLiteral("Amini"), QStringLiteral("Ali"), QStringLiteral("0012345678"));
    // Built by hand because saved() cannot set the legal type, and a company is needed here.
    Customer co = Customers::blank();
    co.legalType = BdTexts::LegalEntity;
    co.family = QStringLiteral("Pars Co");
    co.meliCode = QStringLiteral("10101234567");
    // insert() also puts the new id into co, which the lines below rely on when they use
    // co.idCust.
    QVERIFY(Customers::insert(co).ok());
    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    // A company shown after a person keeps its eleven characters.
    QCOMPARE(f.txt_Cust_MeliCode->text(), QStringLiteral("0012345678"));
    QVERIFY(moveTo(f, co.idCust));
    // The same box showed a person's code a moment ago. QLineEdit cuts what setText() gives it to
    // its maximum length, so a limit of ten left from the person would turn this into 1010123456.
    QCOMPARE(f.txt_Cust_MeliCode->text(), QStringLiteral("10101234567"));
    QCOMPARE(f.lbl_Cust_Family->text(), BdFormTexts::LblCompany);
    // Made a person by hand: the code is not cut to ten characters, the check refuses it.
    f.startEdit();
    type(f, "txt_Cust_LegalType", BdTexts::LegalPerson);
    QCOMPARE(f.lbl_Cust_MeliCode->text(), BdFormTexts::LblMeliCode);
    QCOMPARE(f.txt_Cust_MeliCode->text(), QStringLiteral("10101234567"));
    f.acceptEntry();
    QCOMPARE(answers.last(), BdTexts::MeliCodeWrong + Party::CrCr + BdTexts::MeliCodeWrongHelp);
    // The refused edit has written nothing: type and identifier are both still the company's.
    QCOMPARE(Customers::load(co.idCust)->legalType, BdTexts::LegalEntity);
    QCOMPARE(Customers::load(co.idCust)->meliCode, QStringLiteral("10101234567"));
    // The refusal left the form in edit mode, so the entry is given up here before the list is
    // refreshed and another edit started.
    f.cancelEntry();

    // Values stored longer than a box lets one type (an old import) are shown whole and never
    // saved cut short: the mobile check refuses the long number, the long archive code stays.
    const QString archive = QStringLiteral("ARCHIVE-2019-BOX-0000000017");
    // Written by SQL, since these values would not pass the form. With its blanks the mobile has
    // thirteen characters, and the archive code has twenty-seven, against limits of eleven and
    // twenty.
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Mobile_1 = '0912 123 4567', Cust_Archive_No = ? "
                           "WHERE idCust = ?"),
            {archive, co.idCust});
    // The form cannot know about a change made by SQL; without the refresh it would go on showing
    // the old row.
    f.qry_Show->refresh();
    QVERIFY(moveTo(f, co.idCust));
    QCOMPARE(f.txt_Cust_Mobile_1->text(), QStringLiteral("0912 123 4567"));
    QCOMPARE(f.txt_Cust_Archive_No->text(), archive);
    f.startEdit();
    // Accepted with nothing changed: the stored mobile is checked as if it had been typed, and
    // refused, where cutting it to fit would have spoiled the number.
    f.acceptEntry();
    QCOMPARE(answers.last(), BdTexts::Mobile1Wrong + Party::CrCr + BdTexts::MobileWrongHelp);
    type(f, "txt_Cust_Mobile_1", QStringLiteral("09121234567"));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    // The long archive code went through a save and came out whole, although it is longer than the
    // box lets a clerk type.
    QCOMPARE(Customers::load(co.idCust)->archiveNo, archive);
    QCOMPARE(Customers::load(co.idCust)->mobile1, QStringLiteral("09121234567"));
    // A new customer types within the limits again.
    f.startNew();
    // The limits must be back for a new entry, after having been widened to show the long stored
    // values.
    QCOMPARE(f.txt_Cust_Archive_No->maxLength(), 20);
    QCOMPARE(f.txt_Cust_Mobile_1->maxLength(), 11);
}

// Searches for repeats in a filtered register and in edits. The rules: the search covers customers
// the list does not show, an unchanged code is not searched again, and an edit is written to the
// customer it was started on, wherever the cursor has moved.
void TstCustomerRegister::duplicatesInEveryMode()
{
    TestDb db;
    const int line = addLine(QStringLiteral("Iran"));
    const int vs = visitor(10, QStringLiteral("V"));
    // Ahmadi has a policy, so the list of customers without policy does not show her.
    const int ahmadi = saved(QStringLiteral("Ahmadi"), QStringLiteral("Sara"), QStringLiteral("0012345678"));
    policy(line, ahmadi, vs, QStringLiteral("P-1"), 1000);
    const int bahrami = saved(QStringLiteral("Bahrami"), QStringLiteral("Reza"), QStringLiteral("0099999999"),
                              QStringLiteral("C-1"));
    // A second customer sharing Bahrami's customer code (imported long ago).
    const int kamali = saved(QStringLiteral("Kamali"), QStringLiteral("Omid"), QString(), QStringLiteral("C-1"));

    MsgAnswers answers;
    {
        // Set before the form is constructed, because the form's title and its filter follow from
        // it.
        Vars().GoalBazarMode = true;
        Tfrm_Customers f;
        QCOMPARE(f.Tablo->text(), BdFormTexts::GoalBazarTitle);
        // Two of the three customers: Bahrami and Kamali, who have no policy.
        QCOMPARE(f.qry_Show->totalRows(), 2);
        f.show();
        f.startNew();
        type(f, "txt_Cust_Family", QStringLiteral("New"));
        type(f, "txt_Cust_MeliCode", QStringLiteral("0012345678"));
        f.acceptEntry();
        // Sara Ahmadi is not in this filtered list, yet she is found, so the search has to go to
        // the table and not to the rows on show.
        QCOMPARE(answers.last(), dupText(BdTexts::DupMeliCode, QStringLiteral("Sara"), QStringLiteral("Ahmadi")));
        QCOMPARE(f.mode(), EntryMode::New);
        QCOMPARE(customers(), 3);
        // Cleared before the second form below is built, which has to open as the ordinary
        // register.
        Vars().GoalBazarMode = false;
    }
    answers.shown.clear();
    Tfrm_Customers f;
    f.show();
    QVERIFY(moveTo(f, bahrami));
    // Only the name changes: the shared customer code is not searched again.
    f.startEdit();
    QCOMPARE(f.Tablo->text(), BdFormTexts::CustEditPrefix + QStringLiteral("Reza Bahrami"));
    type(f, "txt_Cust_Name", QStringLiteral("Reza Ali"));
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(f.mode(), EntryMode::Browse);
    // The save went through although Kamali holds the same customer code. Searching unchanged
    // codes too would lock the clerk out of such old records.
    QCOMPARE(Customers::load(bahrami)->name, QStringLiteral("Reza Ali"));

    // A national code of another customer: refused, the list moves to her; corrected, the customer
    // being edited is written, not the one the list moved to.
    f.startEdit();
    type(f, "txt_Cust_MeliCode", QStringLiteral("0012345678"));
    f.acceptEntry();
    QCOMPARE(answers.last(), dupText(BdTexts::DupMeliCode, QStringLiteral("Sara"), QStringLiteral("Ahmadi")));
    QCOMPARE(f.mode(), EntryMode::Edit);
    // The cursor now stands on Ahmadi while the edit still belongs to Bahrami. The id to write
    // must be the one kept from startEdit(), not the one under the cursor, or the next save would
    // overwrite Ahmadi.
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), ahmadi);
    QCOMPARE(f.txt_Cust_Name->text(), QStringLiteral("Reza Ali")); // the typed values stay
    type(f, "txt_Cust_MeliCode", QStringLiteral("0011111111"));
    f.acceptEntry();
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(Customers::load(bahrami)->meliCode, QStringLiteral("0011111111"));
    QCOMPARE(Customers::load(ahmadi)->meliCode, QStringLiteral("0012345678"));
    // Kamali was never edited, so the shared code C-1 is still there.
    QCOMPARE(Customers::load(kamali)->compCode, QStringLiteral("C-1"));
    // After the save the list goes back to the customer who was edited.
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), bahrami);
}

// Every case runs twice, once by keyboard and once from the clipboard, because text reaches the
// box by different routes and both have to give the same stored letters.
void TstCustomerRegister::typedLettersAreStored_data()
{
    // The first name as the clerk types it on a Persian or an Arabic keyboard, or pastes it, against
    // the bytes stored: keheh becomes kaf, alef maksura the Arabic yeh, the Persian yeh stays.
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("typed");
    // Kept as bytes so that letters which look alike on the screen cannot pass for one another in
    // a comparison or in the output.
    QTest::addColumn<QByteArray>("stored");
    const struct
    {
        const char *name;
        QString typed;
        QByteArray stored;
    } cases[] = {
        {"Persian yeh", QStringLiteral("\u0645\u0647\u062F\u06CC"), QByteArray::fromHex("D985D987D8AFDB8C")},
        {"Arabic yeh", QStringLiteral("\u0645\u0647\u062F\u064A"), QByteArray::fromHex("D985D987D8AFD98A")},
        {"alef maksura", QStringLiteral("\u0645\u0648\u0633\u0649"), QByteArray::fromHex("D985D988D8B3D98A")},
        {"keheh", QStringLiteral("\u06A9\u06CC\u0627\u0646"), QByteArray::fromHex("D983DB8CD8A7D986")},
    };
    for (const auto &c : cases) {
        // addRow() takes a printf format and builds the row's name from it, for example "typed
        // keheh".
        QTest::addRow("typed %s", c.name) << false << c.typed << c.stored;
        QTest::addRow("pasted %s", c.name) << true << c.typed << c.stored;
    }
}

// Enters a first name by real key or clipboard events, then compares the box and the stored value
// byte for byte.
void TstCustomerRegister::typedLettersAreStored()
{
    QFETCH(bool, pasted);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    TestDb db;
    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    // Focus and key events are dependable once the window is up, so this waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.startNew();
    type(f, "txt_Cust_Family", QStringLiteral("Karimi"));
    f.txt_Cust_Name->setFocus();
    if (pasted) {
        // Replaces whatever the system clipboard held; Ctrl+V then pastes through the box's own
        // handling.
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(f.txt_Cust_Name, Qt::Key_V, Qt::ControlModifier);
    } else {
        // These letters have no key code of their own, so each is sent as an unknown key that
        // carries its text, which is what a line edit inserts.
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, f.txt_Cust_Name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The box shows what will be stored, at once.
    QCOMPARE(f.txt_Cust_Name->text().toUtf8(), stored);
    // Saving comes after the check of the box, so the two comparisons together show that the
    // letters change on entry and not a second time on the way to the database.
    f.acceptEntry();
    QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
    QCOMPARE(scalar(QStringLiteral("SELECT Cust_Name FROM tbl_Customer WHERE Cust_Family = 'Karimi'"))
                 .value()
                 .toString()
                 .toUtf8(),
             stored);
}

// Persian and Arabic keyboards give different letters for the same yeh and kaf. The search box and
// the search for repeats must treat them as equal, while the stored text stays as it is.
void TstCustomerRegister::eitherYehIsFoundAndIsOneCode()
{
    TestDb db;
    // One customer saved today with the Persian yeh, one stored by an older release with the Arabic
    // yeh and kaf.
    const int ahmadi = saved(QStringLiteral("\u0627\u062D\u0645\u062F\u06CC"), QStringLiteral("Sara"));
    // Inserted by SQL to keep the Arabic letters just as an old row has them, without going
    // through Customers::insert(). Such a row also gets no account.
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_Archive_No) "
                                   "VALUES (?, 'Omid', ?)"),
                    {QStringLiteral("\u0643\u0631\u064A\u0645\u064A"), QStringLiteral("\u0628\u064A-12")}));
    // count() is used here simply to read one integer, the id of the row just inserted; "Omid"
    // occurs once.
    const int karimi = count(QStringLiteral("SELECT idCust FROM tbl_Customer WHERE Cust_Name = 'Omid'"));
    const int zand = saved(QStringLiteral("Zand"));
    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    // The search box moves the list to a name stored with either yeh and kaf, typed with the other.
    QVERIFY(moveTo(f, zand));
    // Three letters typed with the Persian kaf and yeh, against a family stored with the Arabic
    // ones. The cursor started on Zand, so it really has to move.
    f.TXT_SearchName->setText(QStringLiteral("\u06A9\u0631\u06CC"));
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), karimi);
    // The other way round: typed with the Arabic yeh, stored with the Persian one.
    f.TXT_SearchName->setText(QStringLiteral("\u0627\u062D\u0645\u062F\u064A"));
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), ahmadi);
    f.TXT_SearchName->clear();

    // An archive number typed with the Persian yeh is the number stored with the Arabic one.
    f.startNew();
    type(f, "txt_Cust_Family", QStringLiteral("New"));
    type(f, "txt_Cust_Archive_No", QStringLiteral("\u0628\u06CC-12"));
    f.acceptEntry();
    // The names in the message are the stored ones, with their Arabic letters, and not a converted
    // copy.
    QCOMPARE(answers.last(), dupText(BdTexts::DupArchiveNo, QStringLiteral("Omid"),
                                     QStringLiteral("\u0643\u0631\u064A\u0645\u064A")));
    QCOMPARE(f.mode(), EntryMode::New);
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), karimi);
    // Still the three customers of the fixture, so the entry was refused and not just warned
    // about.
    QCOMPARE(customers(), 3);
}

// The first column is a word that tells deletes() what to attach to the customer; the second says
// whether the delete goes through. The short mobile would be refused on saving, but a delete must
// not be held up by such checks, or a faulty record could never be removed.
void TstCustomerRegister::deletes_data()
{
    QTest::addColumn<QString>("hanging");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("a policy") << "policy" << false;
    QTest::newRow("a cash document on its account") << "cash" << false;
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("nothing, a ten-digit mobile") << "short mobile" << true;
}

// Asks for the delete and confirms it. The customer and the account must go together or stay
// together, and the neighbour must be untouched in each case.
void TstCustomerRegister::deletes()
{
    QFETCH(QString, hanging);
    QFETCH(bool, deleted);
    TestDb db;
    // A second customer, to show that the delete takes one row and not the whole list.
    const int keep = saved(QStringLiteral("Amini"));
    const int id = saved(QStringLiteral("Bahrami"), QStringLiteral("Reza"));
    if (hanging == QLatin1String("policy"))
        policy(addLine(QStringLiteral("Iran")), id, visitor(10, QStringLiteral("V")), QStringLiteral("P-1"), 1000);
    else if (hanging == QLatin1String("cash"))
        addCashDocument(accountOf(QStringLiteral("02"), id), QStringLiteral("D-1"));
    else if (hanging == QLatin1String("short mobile"))
        execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Mobile_1 = '0912123456' WHERE idCust = ?"), {id});

    MsgAnswers answers;
    Tfrm_Customers f;
    f.show();
    QVERIFY(moveTo(f, id));
    f.startDelete();
    QCOMPARE(f.mode(), EntryMode::Delete);
    QCOMPARE(f.Tablo->text(), BdFormTexts::CustDeletePrefix + QStringLiteral("Reza Bahrami"));
    // The panel is locked between asking and confirming, so the entry marked for deletion cannot
    // be worked on in the meantime.
    QVERIFY(!f.pnl_View->isEnabled());
    // Accepting in delete mode puts the question first; MsgAnswers says Yes unless told otherwise,
    // so the delete is really tried.
    f.acceptEntry();
    // The form returns to browsing whether the delete worked or was refused.
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(answers.shown.first().text, BdTexts::CustDeleteAsk);
    QCOMPARE(Customers::load(id).has_value(), !deleted);
    // The account follows the customer. A refusal must not have removed the account before it
    // noticed the policy or the document.
    QCOMPARE(accountOf(QStringLiteral("02"), id) > 0, !deleted);
    QVERIFY(Customers::load(keep).has_value());
    if (deleted) {
        QCOMPARE(answers.shown.size(), 1);
        // Just Amini is left in the list, so the form has read it again after the delete.
        QCOMPARE(f.qry_Show->totalRows(), 1);
    } else {
        QCOMPARE(answers.last(), BdTexts::CustDeleteRefused);
        QCOMPARE(answers.shown.last().icon, QMessageBox::Information);
        // After a refusal the cursor still stands on the customer, so the clerk can go straight to
        // what hangs on it.
        QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), id);
    }
}

// The caller and the picker talk through Vars(): the caller sets the mode and perhaps a customer,
// and the picker writes the choice back and clears the mode. Three rounds follow: choosing with
// Enter, choosing a customer just added, and an empty list.
void TstCustomerRegister::pickerChooses()
{
    TestDb db;
    saved(QStringLiteral("Bahrami"), QStringLiteral("Reza"));
    const int amini = saved(QStringLiteral("Amini"), QStringLiteral("Ali"), QString(), QStringLiteral("C-7"),
                            QStringLiteral("09121112233"));
    // saved() has no argument for the work telephone, so it is added here; the picker has to hand
    // it over too.
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Work_Tel = '0218888' WHERE idCust = ?"), {amini});
    {
        // Outside pick mode the two buttons are hidden and Enter chooses nothing.
        Tfrm_Customers f;
        // isHidden() is asked because this form is never shown. isVisible() would be false for any
        // button in it and would prove nothing.
        QVERIFY(f.CMD_EzafCon->isHidden() && f.CMD_EzafNaCon->isHidden());
    }
    MsgAnswers answers;
    // Has to come before the form is constructed, which is when it learns that it is a picker.
    presetPicker(-1);
    {
        Tfrm_Customers f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.CMD_EzafCon->isHidden() && !f.CMD_EzafNaCon->isHidden());
        // The first customer in family order; Enter while browsing chooses it.
        QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), amini);
        // The key has to reach the grid, where Enter means choosing, so the focus is put there
        // first.
        f.grd_Master_View->setFocus();
        QTest::keyClick(f.grd_Master_View, Qt::Key_Return);
        QVERIFY(!f.isVisible());
        // Accepted is how a caller sees that a customer was chosen; leaving the picker gives
        // Rejected.
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
    // A reference to the live values and not a copy, so the later rounds can read their own
    // results through the same name.
    const ProgramVars &v = Vars();
    QVERIFY(v.CustomerSelected);
    QCOMPARE(v.SelectedCustomerId, amini);
    QCOMPARE(v.SelectedPartyId, amini);
    // The party's code is the customer's id written as text.
    QCOMPARE(v.SelectedPartyCodeText, QString::number(amini));
    // Made from a fixed word for customer, the family and the first name, with " - " between them.
    QCOMPARE(v.SelectedPartyCaption, QStringLiteral("مشتری - Amini - Ali"));
    QCOMPARE(v.SelectedCustFamily, QStringLiteral("Amini"));
    QCOMPARE(v.SelectedCustName, QStringLiteral("Ali"));
    QCOMPARE(v.SelectedCustWorkTel, QStringLiteral("0218888"));
    QCOMPARE(v.SelectedCustMobile1, QStringLiteral("09121112233"));
    QCOMPARE(v.SelectedCustCompCode, QStringLiteral("C-7"));
    // The picker clears its own flag, so the register opens normally the next time.
    QVERIFY(!v.CustomerPickerMode);

    // A customer added in the picker can be chosen at once; the buttons wait while editing.
    presetPicker(amini);
    Tfrm_Customers f;
    f.show();
    // With a customer preset the list opens on that customer.
    QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), amini);
    f.startNew();
    QVERIFY(!f.CMD_EzafCon->isEnabled());
    // Calling choose() directly must do nothing either. The disabled button alone would not stop
    // Enter or another caller while an entry is unfinished.
    f.choose();
    QVERIFY(f.isVisible());
    type(f, "txt_Cust_Family", QStringLiteral("Zarei"));
    f.acceptEntry();
    // After the save the cursor stands on Zarei, so the button takes the new customer without a
    // search.
    f.CMD_EzafCon->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(v.SelectedCustFamily, QStringLiteral("Zarei"));
    QVERIFY(v.SelectedCustomerId != amini && v.CustomerSelected);

    // An empty list: nothing chosen and the picker stays open.
    execSql(QStringLiteral("DELETE FROM tbl_Customer"));
    presetPicker(-1);
    // Set to true by hand, so the check at the end shows that the flag is actively cleared and was
    // not just false all along.
    Vars().CustomerSelected = true;
    Tfrm_Customers empty;
    empty.show();
    empty.choose();
    // With nothing to choose the window stays open, which leaves the clerk free to add a customer
    // or leave.
    QVERIFY(empty.isVisible());
    QVERIFY(!v.CustomerSelected);
}

// Two ways out without choosing, and they differ. The leave button reads the preset customer's
// fields again, so a caller sees edits made in the picker; Esc leaves those fields as the caller
// set them. Both clear the picker flag or leave the selection unset.
void TstCustomerRegister::pickerLeaveAndEsc()
{
    TestDb db;
    const int amini = saved(QStringLiteral("Amini"), QStringLiteral("Ali"));
    const int bahrami = saved(QStringLiteral("Bahrami"), QStringLiteral("Reza"), QString(), QStringLiteral("C-2"));
    MsgAnswers answers;
    const ProgramVars &v = Vars();

    // Leave: the preset customer's fields are read again, whatever row the cursor stands on.
    presetPicker(bahrami);
    {
        Tfrm_Customers f;
        f.show();
        QCOMPARE(f.grd_Master_View->currentValue(QStringLiteral("idCust")).toInt(), bahrami);
        // Moves the cursor off the preset customer, so that fields taken from the current row by
        // mistake would show Amini.
        QVERIFY(moveTo(f, amini));
        f.CMD_EzafNaCon->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }
    // The family was "kept" before the picker opened, so this value was read from the database on
    // leaving.
    QCOMPARE(v.SelectedCustFamily, QStringLiteral("Bahrami"));
    QCOMPARE(v.SelectedCustCompCode, QStringLiteral("C-2"));
    QVERIFY(!v.CustomerSelected);
    QCOMPARE(v.SelectedCustomerId, bahrami);
    // The party values are written on a choice and not on leaving: the number and the caption are
    // still those of the preset.
    QCOMPARE(v.SelectedPartyId, -7);
    QCOMPARE(v.SelectedPartyCaption, QStringLiteral("kept"));

    // Esc closes without writing anything.
    presetPicker(bahrami);
    {
        Tfrm_Customers f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grd_Master_View->setFocus();
        QTest::keyClick(f.grd_Master_View, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }
    QVERIFY(!v.CustomerSelected);
    QCOMPARE(v.SelectedCustomerId, bahrami);
    // Esc has not even read the preset customer again, unlike the leave button above.
    QCOMPARE(v.SelectedCustFamily, QStringLiteral("kept"));
    QCOMPARE(v.SelectedPartyId, -7);
    // The flag is the one thing Esc does change. Left set, it would make the next register a
    // picker.
    QVERIFY(!v.CustomerPickerMode);
    QVERIFY(answers.shown.isEmpty());
}

// The policy list is handed its customer through the same Vars() that hold the picker's own
// preset. Opened from inside a picker, it must not disturb what the picker's caller is waiting
// for.
void TstCustomerRegister::policyListKeepsThePickersValues()
{
    TestDb db;
    const int amini = saved(QStringLiteral("Amini"), QStringLiteral("Ali"));
    const int bahrami = saved(QStringLiteral("Bahrami"), QStringLiteral("Reza"));
    policy(addLine(QStringLiteral("Iran")), bahrami, visitor(10, QStringLiteral("V")), QStringLiteral("P-1"), 1000);
    MsgAnswers answers;
    presetPicker(amini);
    Tfrm_Customers f;
    f.show();
    // The cursor stands on Bahrami while the preset is Amini, so the two customers cannot be mixed
    // up in the results.
    QVERIFY(moveTo(f, bahrami));
    // Filled in by the step below. A value still at -1 means that the list window never reached
    // it.
    int listed = -1;
    QString title;
    ModalAnswers steps({[&](QWidget *w) {
        auto *list = qobject_cast<Tfrm_Customers_Statistics *>(w);
        QVERIFY(list);
        listed = int(list->qry_Show->totalRows());
        title = list->lbl_Title->text();
        // Closes the list so that openPolicyList() can finish.
        list->reject();
    }});
    f.openPolicyList();
    QTRY_VERIFY(steps.done());
    // One policy, which is Bahrami's. Amini has none, so a list opened for the preset customer
    // would give 0.
    QCOMPARE(listed, 1);
    QCOMPARE(title, BdFormTexts::CmdCustList);
    // The caller waiting for this picker still finds its own preset.
    QCOMPARE(Vars().SelectedCustomerId, amini);
    QVERIFY(Vars().CustomerPickerMode);
}

// Export and print must cover the whole register, though the grid holds only the pages read so
// far. The sheet is read back and the printed table counted to prove it.
void TstCustomerRegister::exportAndPrint()
{
    TestDb db;
    // The padding gives each customer a ten-digit national code, 0000000001 to 0000000300, and
    // makes the order by family the order of the numbers.
    for (int i = 1; i <= 300; ++i)
        saved(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("N"),
              QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')));
    preferIndexOrder();
    Tfrm_Customers f;
    f.show();
    // Every customer, not only the rows the grid has read so far.
    QVERIFY(f.qry_Show->fetchedRows() < 300);
    QTemporaryDir dir;
    // Given without an extension; the file is looked for below with .xlsx, which the export has to
    // add.
    const QString path = dir.filePath(QStringLiteral("customers"));
    // One step for each window, in the order they come up: the question, the file dialog, the
    // closing message. The order is checked by name afterwards.
    ModalAnswers steps({[](QWidget *w) { static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click(); },
                        [&path](QWidget *w) {
                            // The name of the file box inside Qt's own file dialog; a native
                            // dialog would have no such child to find.
                            w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
                            // accept() is protected in QFileDialog, so it is called by name
                            // through the meta-object.
                            QMetaObject::invokeMethod(w, "accept");
                        },
                        [](QWidget *w) { static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click(); }});
    f.exportList();
    // Checked without waiting, because the windows are all answered before exportList() returns.
    QVERIFY(steps.done());
    QCOMPARE(steps.seen(), (QStringList{"msg_ExportQuestion", "dlg_SaveFile", "msg_ExportDone"}));
    // The sheet reads left to right, the list's first column in column A.
    QVERIFY(!ZipParts::firstSheetRightToLeft(path + QStringLiteral(".xlsx")));
    ExcelReader r;
    QVERIFY(r.open(path + QStringLiteral(".xlsx")));
    // 300 customers and the row of titles.
    QCOMPARE(r.rowCount(r.sheetNames().value(0)), 301);
    // Row 0 goes into titles and row 1 into first. The callback returns true for row 0 alone, so
    // reading stops after the second row.
    QVariantList titles, first;
    r.forEachRow(r.sheetNames().value(0), [&](int row, const QVariantList &cells) {
        (row == 0 ? titles : first) = cells;
        return row == 0;
    });
    QCOMPARE(titles.value(0).toString(), BdFormTexts::ColLegalType);
    // The family stands in the fourth column, and the first customer's name is looked up there as
    // well, so titles and values are known to be in step.
    QCOMPARE(titles.value(3).toString(), BdFormTexts::ColFamilyCompany);
    QCOMPARE(first.value(3).toString(), QStringLiteral("Family 001"));

    const ReportDocument doc = f.listReport();
    const ReportTable &t = doc.blocks().constLast().tables.constFirst();
    // The printed table too has all 300 rows, with "Family 300" last, and is not limited to the
    // page on the screen.
    QCOMPARE(t.rowCount(), 300);
    QCOMPARE(t.rows().constLast().value(0).toString(), QStringLiteral("Family 300"));
    QCOMPARE(doc.field(ReportDocument::Title), QStringLiteral("لیست مشتریان"));
}

// Each row is a number, the service's answer, the clerk's answer and the message that must result.
// An empty outcome marks the case where the entry itself is refused, and welcomeText() takes a
// path of its own for it.
void TstCustomerRegister::welcomeText_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<int>("status"); // of the service's reply; 0: nothing listens at its address
    QTest::addColumn<bool>("send");  // the answer to the two questions
    QTest::addColumn<QString>("outcome");
    QTest::newRow("accepted") << "09121234567" << 200 << true << BdTexts::SmsSent;
    // The service is reached but answers with a status other than 200, which has to count as not
    // sent.
    QTest::newRow("refused by the service") << "09121234567" << 411 << true << BdTexts::SmsNotSent;
    QTest::newRow("service out of reach") << "09121234567" << 0 << true << BdTexts::SmsNotSent;
    QTest::newRow("not wanted") << "09121234567" << 200 << false << BdTexts::SmsCancelled;
    // Seven digits: the number does not pass the register's check, so neither the question nor the
    // service is reached.
    QTest::newRow("no usable mobile") << "0912123" << 200 << true << "";
}

// Saves a new customer with a mobile number and follows the welcome text that is offered: the
// question, the text shown for approval, the call to a local server, and the message about the
// result. The customer must be saved whatever becomes of the text.
void TstCustomerRegister::welcomeText()
{
    QFETCH(QString, mobile);
    QFETCH(int, status);
    QFETCH(bool, send);
    QFETCH(QString, outcome);
    TestDb db;
    FakeHttpServer server;
    // Started before its address is written to the settings, as baseUrl() is used there.
    QVERIFY(server.start());
    // The status under test is carried inside the XML reply, so the form has to read the body to
    // learn whether the text was accepted.
    const QByteArray reply =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<SendSimpleByApikeyResponse xmlns=\"http://127.0.0.1/soap/\"><SendSimpleByApikeyResult><long>77</long>"
        "</SendSimpleByApikeyResult><status>" +
        QByteArray::number(status) + "</status><statusmessage>msg</statusmessage></SendSimpleByApikeyResponse>"
                                     "</soap:Body></soap:Envelope>";
    server.setRoute(QStringLiteral("*"), FakeHttpServer::xml(reply));
    // Inserts the address or replaces it, so it makes no difference whether the database already
    // has this setting. For status 0 it points to a closed port and the connection fails.
    execSql(QStringLiteral("INSERT INTO tbl_Config (ConfigKey, ConfigValue) VALUES ('SmsServiceUrl', ?) "
                           "ON CONFLICT (ConfigKey) DO UPDATE SET ConfigValue = excluded.ConfigValue"),
            {status == 0 ? QStringLiteral("http://127.0.0.1:%1/soap/v1.asmx").arg(FakeHttpServer::closedPort())
                         : server.baseUrl() + QStringLiteral("/soap/v1.asmx")});
    // The template has two marks in brackets, one filled by the customer's sex and one by the
    // family. The result is checked further down.
    execSql(QStringLiteral("UPDATE tbl_sms_Temp SET SmsTemp_Temp = 'سلام [خانم/آقای] [نام خانوادگی مشتری]' "
                           "WHERE idSmsTemp = 8"));
    Vars().SmsApiKey = QStringLiteral("KEY-1");
    // Set before the form is built, whose sender box has to offer this line.
    Vars().SharedSenderLines[1] = QStringLiteral("3000");

    MsgAnswers answers;
    // One answer serves both questions. With No the first question already ends the matter and the
    // second is never put.
    answers.answer = send ? QMessageBox::Yes : QMessageBox::No;
    Tfrm_Customers f;
    f.show();
    QCOMPARE(f.txt_Sender_List->currentText(), QStringLiteral("3000"));
    f.startNew();
    type(f, "txt_Cust_Sex", BdTexts::SexFemale);
    type(f, "txt_Cust_Family", QStringLiteral("Rahimi"));
    type(f, "txt_Cust_Mobile_2", mobile); // the first is blank: the second is the one to reach
    f.acceptEntry();
    // The path for a mobile that is refused: one message, no request, and the entry stays open.
    if (outcome.isEmpty()) {
        // A mobile that is not usable is refused by the register's own check.
        QCOMPARE(f.mode(), EntryMode::New);
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(server.requests().size(), 0);
        // With the bad number removed the customer can be saved, and with no number at all no
        // welcome text is offered.
        type(f, "txt_Cust_Mobile_2", QString());
        answers.shown.clear();
        f.acceptEntry();
        QCOMPARE(f.mode(), EntryMode::Browse);
        QVERIFY2(answers.shown.isEmpty(), qPrintable(answers.last()));
        QCOMPARE(server.requests().size(), 0);
        QCOMPARE(customers(), 1);
        return;
    }
    QCOMPARE(f.mode(), EntryMode::Browse);
    QCOMPARE(customers(), 1);
    // Looks through all the recorded messages and compares only their beginning, so a message may
    // carry more detail after the expected text.
    const auto told = [&answers](const QString &text) {
        return std::any_of(answers.shown.cbegin(), answers.shown.cend(),
                           [&text](const Msg::Record &r) { return r.text.startsWith(text); });
    };
    // The result is waited for, since the reply may come in after acceptEntry() has returned.
    QTRY_VERIFY(told(outcome));
    QCOMPARE(answers.shown.at(0).text, BdTexts::WelcomeAsk);
    if (!send) {
        // The full list: after No there is the question and the note that nothing was sent, with
        // no approval text between them.
        QCOMPARE(answers.texts(), (QStringList{BdTexts::WelcomeAsk, BdTexts::SmsCancelled}));
        QCOMPARE(server.requests().size(), 0);
        return;
    }
    // The second message shows the finished text before it is sent. For a woman named Rahimi the
    // first mark becomes خانم and the second the family.
    QVERIFY(answers.shown.at(1).text.contains(QStringLiteral("سلام خانم Rahimi")));
    QVERIFY(answers.shown.at(1).text.startsWith(SmsTexts::Recipient + mobile));
    if (status == 0) {
        // An unreachable service is reported as such, in addition to the message that the text was
        // not sent.
        QVERIFY(answers.texts().contains(BdTexts::SmsNoConnection));
    } else {
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().first().body.contains(mobile.toUtf8()));
        QVERIFY(server.requests().first().body.contains("3000"));
    }
    QVERIFY(!f.Memo1->isVisible());
    // A refusal is never reported as a success.
    QCOMPARE(told(BdTexts::SmsSent), status == 200);
    // Together with the line before, this makes the two messages exclude each other: status 200
    // gives "sent" alone, 411 and 0 give "not sent" alone.
    QCOMPARE(told(BdTexts::SmsNotSent), status != 200);
    // The customer stays saved whatever the service said.
    QCOMPARE(customers(), 1);
}

// Supplies main() with a QApplication for the forms; the moc output follows because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TstCustomerRegister)
#include "tst_customerregister.moc"
