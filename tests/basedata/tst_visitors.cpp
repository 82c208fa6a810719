// The marketer register and the bank accounts: the checks of a save, the marketer written with its
// share rows and account row in one transaction, the duplicate code, the delete rules.
#include "basedata/basedatatexts.h"
#include "basedata/visaccount.h"
#include "basedata/visitor.h"
#include "common/jalali.h"
#include "partyfixtures.h"
#include "testdb.h"

#include <QtTest>

using namespace fx;

namespace {

// Starts from Visitors::blank, so the fields not set here hold the defaults of a new entry.
Visitor marketer(const QString &code, const QString &family = QStringLiteral("Moradi"))
{
    Visitor v = Visitors::blank();
    v.code = code;
    v.family = family;
    v.name = QStringLiteral("Hamid");
    return v;
}

// Saves in the order of the entry form, check first and then insert, and returns the new id. It
// stops the program with qFatal because QVERIFY can only return from a void function. The marketer
// is taken by value, so the caller's object does not receive the id.
int save(Visitor v)
{
    if (auto e = Visitors::checkForSave(v, EntryMode::New))
        qFatal("unexpected refusal: %s", qPrintable(e->message));
    const EntryOutcome r = Visitors::insert(v);
    if (!r.ok())
        qFatal("unexpected failure: %s", qPrintable(r.message));
    return r.id;
}

int visitorCount() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Visitors")); }
int shareCount(int idVs) { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idVs = ?"), {idVs}); }
// Two carriage returns separate a message from its help text.
QString cc() { return QStringLiteral("\r\r"); }

} // namespace

// Each test opens its own TestDb, so the absolute row counts below start from zero.
class TstVisitors : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void newMarketerGetsSharesAndAccount();
    void duplicateCodeIsRefused();
    void failedShareRowSavesNothing();
    void editRewritesAccountCodeAndTitle();
    void deleteRules();
    void bankAccounts();
    void bankAccountOfVanishedMarketer();
};

void TstVisitors::checks_data()
{
    // The columns come from a shared helper; each row lists code, family, birth date, national
    // code, two mobiles, then the expected field and message.
    fx::MarketerTyped::addColumns();
    // Empty field and message mark an accepted row. Accepted rows all use a spelling of 12,
    // because checks compares the stored code with "12".
    const QString ok;
    QTest::newRow("plain") << "12" << "F" << "" << "" << "" << "" << ok << ok;
    QTest::newRow("code with blanks") << " 12 " << "F" << "" << "" << "" << "" << ok << ok;
    QTest::newRow("code in Persian digits") << QStringLiteral("۱۲") << "F" << "" << "" << "" << "" << ok << ok;
    // The family is empty too, but the code is judged first and its message is the one reported.
    QTest::newRow("empty code") << "" << "" << "" << "" << "" << "" << "txt_VisitorCode" << BdTexts::VisCodeNotNumber;
    QTest::newRow("letters") << "12a" << "F" << "" << "" << "" << "" << "txt_VisitorCode" << BdTexts::VisCodeNotNumber;
    // Blanks around a code are dropped, blanks inside it are not.
    QTest::newRow("two words") << "1 2" << "F" << "" << "" << "" << "" << "txt_VisitorCode" << BdTexts::VisCodeNotNumber;
    QTest::newRow("too large") << "99999999999" << "F" << "" << "" << "" << "" << "txt_VisitorCode"
                               << BdTexts::VisCodeNotNumber;
    QTest::newRow("family empty") << "5" << " " << "" << "" << "" << "" << "txt_Visitor_Family"
                                  << BdTexts::VisFamilyEmpty;
    // The twelfth Jalali month has 29 or 30 days, so day 31 does not exist in any year.
    QTest::newRow("bad date") << "5" << "F" << "1399/12/31" << "" << "" << "" << "txt_Visitor_BD"
                              << BdTexts::BirthDateWrong;
    // Shaped like a date with a possible month and day; only the year 912 gives it away.
    QTest::newRow("mobile typed as date") << "5" << "F" << "0912/11/10" << "" << "" << "" << "txt_Visitor_BD"
                                          << BdTexts::BirthDateWrong;
    // With the next row this pins the lowest year: 1249 is refused, 1250/01/01 is accepted.
    QTest::newRow("year 1249") << "5" << "F" << "1249/12/29" << "" << "" << "" << "txt_Visitor_BD"
                               << BdTexts::BirthDateWrong;
    QTest::newRow("year 1250") << "12" << "F" << "1250/01/01" << "" << "" << "" << ok << ok;
    // Worked out from today's date, so the row stays in the future however long the test is kept.
    QTest::newRow("next year") << "5" << "F"
                               << QString::number(JalaliToday().left(4).toInt() + 1) + QStringLiteral("/01/01")
                               << "" << "" << "" << "txt_Visitor_BD" << BdTexts::BirthDateWrong;
    // One digit more than the ten of a national code.
    QTest::newRow("national code 11") << "5" << "F" << "" << "12345678901" << "" << "" << "txt_Visitor_MeliCode"
                                      << BdTexts::MeliCodeWrong + cc() + BdTexts::MeliCodeWrongHelp;
    QTest::newRow("mobile1") << "5" << "F" << "" << "" << "912" << "" << "txt_Visitor_Mobile_1"
                             << BdTexts::Mobile1Wrong + cc() + BdTexts::MobileWrongHelp;
    QTest::newRow("mobile2") << "5" << "F" << "" << "" << "" << "912" << "txt_Visitor_Mobile_2"
                             << BdTexts::Mobile2Wrong + cc() + BdTexts::MobileWrongHelp;
}

void TstVisitors::checks()
{
    TestDb db;
    // The names are bound by position, so their order must match what fetch returns.
    const auto [code, family, birthDate, meliCode, mobile1, mobile2, field, message] =
        fx::MarketerTyped::fetch();
    Visitor v = marketer(code, family);
    v.birthDate = birthDate;
    v.meliCode = meliCode;
    v.mobile1 = mobile1;
    v.mobile2 = mobile2;
    const FieldCheck e = Visitors::checkForSave(v, EntryMode::New);
    if (field.isEmpty()) {
        // The message is read only if there is one, as e is empty when the check passes.
        QVERIFY2(!e, qPrintable(e ? e->message : QString()));
        QVERIFY(Visitors::insert(v).ok());
        // insert has written the new id into v. The stored code is "12" whether it was typed with
        // blanks or in Persian digits.
        QCOMPARE(Visitors::load(v.idVs)->code, QStringLiteral("12"));
    } else {
        QVERIFY(e);
        QCOMPARE(e->field, field);
        QCOMPARE(e->message, message);
        QCOMPARE(visitorCount(), 0);
    }
}

void TstVisitors::newMarketerGetsSharesAndAccount()
{
    TestDb db;
    // Three lines at two insurers: the new marketer must get a share row for each of them,
    // whatever the insurer.
    const int l1 = addLine(QStringLiteral("Iran"), 1, QStringLiteral("a"));
    addLine(QStringLiteral("Iran"), 3, QStringLiteral("b"));
    addLine(QStringLiteral("Asia"), 5, QStringLiteral("c"));
    // The apostrophe would end an SQL string literal, so it shows that the name reaches both
    // tables intact.
    Visitor v = marketer(QStringLiteral("42"), QStringLiteral("Moradi's"));
    v.visitorType = 2;
    const int id = save(v);
    QCOMPARE(shareCount(id), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate WHERE idVs = ? AND idInSbGr = ?"), {id, l1}), 1);
    SqlQuery q(QStringLiteral("SELECT idParrent, idVs, Acc_Code, Acc_Title, Acc_Note FROM tbl_Accounts "
                              "WHERE acc_Parrent = '01'"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), id);
    QCOMPARE(q.value(1).toInt(), id);
    QCOMPARE(q.value(2).toString(), QStringLiteral("42"));
    // The account title joins the names with " - ", unlike handOverName, which uses " , ".
    QCOMPARE(q.value(3).toString(), BdTexts::VisitorCaptionPrefix + QStringLiteral("Moradi's - Hamid"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("-"));
    QCOMPARE(Visitors::load(id)->visitorType, 2);
    QCOMPARE(Visitors::loadByCode(42)->idVs, id);
}

void TstVisitors::duplicateCodeIsRefused()
{
    TestDb db;
    addLine(QStringLiteral("Iran"));
    save(marketer(QStringLiteral("7")));
    Visitor second = marketer(QStringLiteral("7"), QStringLiteral("Second"));
    // The check lets the repeated code through; it is the insert that refuses it. Callers must
    // therefore handle a failed insert even after a passed check.
    QVERIFY(!Visitors::checkForSave(second, EntryMode::New));
    const EntryOutcome r = Visitors::insert(second);
    QVERIFY(!r.ok());
    QCOMPARE(r.message, BdTexts::VisCodeDuplicate);
    QCOMPARE(r.field, QStringLiteral("txt_VisitorCode"));
    QCOMPARE(visitorCount(), 1);
    // With one line, each saved marketer has one share row and one account row; a count of 2 would
    // mean the refused one left something behind.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisRate")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")), 1);
    // Corrected, exactly one more marketer is saved.
    second.code = QStringLiteral("8");
    // The same object is inserted again, so a refused insert must leave it usable.
    QVERIFY(Visitors::insert(second).ok());
    QCOMPARE(visitorCount(), 2);

    // The same refusal when an edit takes another marketer's code.
    Visitor edited = *Visitors::load(second.idVs);
    edited.code = QStringLiteral("7");
    const EntryOutcome e = Visitors::update(edited);
    QVERIFY(!e.ok());
    QCOMPARE(e.message, BdTexts::VisCodeDuplicate);
    // Loaded afresh, since the edited object still carries the refused 7.
    QCOMPARE(Visitors::load(second.idVs)->code, QStringLiteral("8"));
}

void TstVisitors::failedShareRowSavesNothing()
{
    TestDb db;
    // Without a line there would be no share row to insert and the trigger below would not fire.
    addLine(QStringLiteral("Iran"));
    // Makes the share insert fail, a step that depends on the marketer being written first, so the
    // empty tables below prove a rollback. A TEMP trigger disappears with its connection.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER refuse_share BEFORE INSERT ON tbl_VisRate "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    Visitor v = marketer(QStringLiteral("9"));
    QVERIFY(!Visitors::insert(v).ok());
    QCOMPARE(visitorCount(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")), 0);
}

void TstVisitors::editRewritesAccountCodeAndTitle()
{
    TestDb db;
    const int id = save(marketer(QStringLiteral("10")));
    Visitor v = *Visitors::load(id);
    v.code = QStringLiteral("11");
    v.family = QStringLiteral("  New   Family ");
    // Run between the change and the update, as in a real edit.
    QVERIFY(!Visitors::checkForSave(v, EntryMode::Edit));
    QVERIFY(Visitors::update(v).ok());
    SqlQuery q(QStringLiteral("SELECT Acc_Code, Acc_Title FROM tbl_Accounts WHERE idVs = ?"));
    q.bind(id);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("11"));
    // Outer blanks are dropped and inner runs shrink to one: "  New   Family " becomes "New
    // Family".
    QCOMPARE(q.value(1).toString(), BdTexts::VisitorCaptionPrefix + QStringLiteral("New Family - Hamid"));
    QCOMPARE(Visitors::handOverName(v.family, v.name), QStringLiteral("New Family , Hamid"));

    // A marketer deleted meanwhile by another user is reported, not written again.
    QVERIFY(Visitors::remove(id).ok());
    // v still holds the id of the deleted row, so the update matches nothing and must not turn
    // into an insert.
    const EntryOutcome r = Visitors::update(v);
    QVERIFY(!r.ok());
    QCOMPARE(visitorCount(), 0);
}

void TstVisitors::deleteRules()
{
    TestDb db;
    // One line, so each of the three marketers has exactly one share row.
    const int line = addLine(QStringLiteral("Iran"));
    const int withPolicy = save(marketer(QStringLiteral("1"), QStringLiteral("Policy")));
    const int withDocument = save(marketer(QStringLiteral("2"), QStringLiteral("Document")));
    const int free = save(marketer(QStringLiteral("3"), QStringLiteral("Free")));
    const int cust = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('C')"), {});
    policy(line, cust, withPolicy, QStringLiteral("P-1"), 1000000);
    // The document is booked on the marketer's account, not on the marketer, so the delete has to
    // look there as well.
    addCashDocument(accountOf(QStringLiteral("01"), withDocument), QStringLiteral("D-1"));
    VisAccount acc;
    acc.idVs = free;
    acc.bankName = QStringLiteral("Melli");
    QVERIFY(VisAccounts::insert(acc).ok());
    // The marketer's own bank account does not block the delete of a marketer with a policy either.
    VisAccount acc2 = acc;
    acc2.idVs = withPolicy;
    QVERIFY(VisAccounts::insert(acc2).ok());

    // The two reasons for a refusal share one message, and each must leave the marketer and the
    // share row in place.
    for (int id : {withPolicy, withDocument}) {
        const EntryOutcome r = Visitors::remove(id);
        QVERIFY(!r.ok());
        QCOMPARE(r.message, BdTexts::VisDeleteRefused);
        QVERIFY(Visitors::load(id));
        QCOMPARE(shareCount(id), 1);
    }
    // The bank account survives as well, so a refused delete does not remove the dependent rows on
    // its own.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisAccounts WHERE idVs = ?"), {withPolicy}), 1);

    // A busy database is not "has a policy or document"; the row stays.
    {
        // Holds the write lock until the closing brace; the delete after the block can succeed
        // only because the lock is released there.
        OtherDeskWriting other;
        QVERIFY(other.holding());
        const EntryOutcome busy = Visitors::remove(free);
        QCOMPARE(busy.status, EntryOutcome::Status::Failed);
        // 5 is SQLite's code for a busy database; the expected text is made from the same kind of
        // error the driver reports.
        QCOMPARE(busy.message, dbErrorMessage(QSqlError(QString(), QStringLiteral("database is locked"),
                                                        QSqlError::StatementError, QStringLiteral("5"))));
        QVERIFY(busy.message != BdTexts::VisDeleteRefused);
        QVERIFY(Visitors::load(free));
    }
    QVERIFY(Visitors::remove(free).ok());
    // Deleted by another desk meanwhile: said so, not "done".
    const EntryOutcome again = Visitors::remove(free);
    QCOMPARE(again.status, EntryOutcome::Status::Vanished);
    // The message must name the marketer and say it was deleted.
    QVERIFY(again.message.contains(QStringLiteral("بازاریاب")));
    QVERIFY(again.message.contains(QStringLiteral("حذف شده")));
    QCOMPARE(shareCount(free), 0);
    // accountOf gives -1 when there is no such account.
    QCOMPARE(accountOf(QStringLiteral("01"), free), -1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisAccounts WHERE idVs = ?"), {free}), 0);
}

void TstVisitors::bankAccounts()
{
    TestDb db;
    const int vs = save(marketer(QStringLiteral("1")));
    VisAccount empty;
    empty.idVs = vs;
    // A card mask in which nothing was typed: blanks and dashes alone count as empty.
    empty.cardNo = QStringLiteral("    -    -    -    ");
    const FieldCheck e = VisAccounts::checkForSave(empty, EntryMode::New);
    QVERIFY(e);
    // Although the mask is in the card number, the fault is reported on the bank name.
    QCOMPARE(e->field, QStringLiteral("txt_Account_Bank_Name"));
    QCOMPARE(e->message, BdTexts::VisAccEmpty);

    VisAccount card;
    card.idVs = vs;
    card.cardNo = QStringLiteral("6037-9911-2233-4455");
    // A card number on its own is enough; the bank name may stay empty.
    QVERIFY(!VisAccounts::checkForSave(card, EntryMode::New));
    QVERIFY(VisAccounts::insert(card).ok());
    QCOMPARE(VisAccounts::load(card.idVisAcc)->cardNo, QStringLiteral("6037-9911-2233-4455"));

    // Repeats are allowed.
    VisAccount same;
    same.idVs = vs;
    same.bankName = QStringLiteral("  Bank   Melli ");
    same.accountNo = QStringLiteral("123");
    // Copied before either is inserted, so both are new entries with the same content.
    VisAccount again = same;
    QVERIFY(!VisAccounts::checkForSave(same, EntryMode::New));
    QVERIFY(!VisAccounts::checkForSave(again, EntryMode::New));
    QVERIFY(VisAccounts::insert(same).ok() && VisAccounts::insert(again).ok());
    QCOMPARE(VisAccounts::load(same.idVisAcc)->bankName, QStringLiteral("Bank Melli"));
    // The card, same and again.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisAccounts WHERE idVs = ?"), {vs}), 3);

    // same received its id from insert, which lets the update and the delete below find the row.
    same.shaba = QStringLiteral("IR12");
    QVERIFY(VisAccounts::update(same).ok());
    QCOMPARE(VisAccounts::load(same.idVisAcc)->shaba, QStringLiteral("IR12"));
    QVERIFY(VisAccounts::remove(same.idVisAcc).ok());
    QVERIFY(!VisAccounts::load(same.idVisAcc));
}

// Covers an account form still open while its marketer is deleted: the insert must be refused with
// its own message and leave no account without an owner.
void TstVisitors::bankAccountOfVanishedMarketer()
{
    TestDb db;
    const int vs = save(marketer(QStringLiteral("1")));
    QVERIFY(Visitors::remove(vs).ok());
    VisAccount a;
    a.idVs = vs;
    a.bankName = QStringLiteral("Melli");
    const EntryOutcome r = VisAccounts::insert(a);
    QVERIFY(!r.ok());
    QCOMPARE(r.message, BdTexts::VisAccRefused);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_VisAccounts")), 0);
}

// Runs the tests on a QCoreApplication, without a GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstVisitors)
#include "tst_visitors.moc"
