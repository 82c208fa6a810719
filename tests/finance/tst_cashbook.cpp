// The cash core without a window: the box and account registers (blanks collapsed, duplicates also
// in kaf and yeh variants, renaming to the own name, deletes refused while a document uses the
// row, a refusal that is no duplicate, rows gone meanwhile, party rows out of reach), the party
// account lookup, and the cash documents (the order of the checks, cheque dates at the year's
// end, the proposed number over both directions, one number for both directions, the direction
// kept on edit).
#include "cashfixture.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "common/globals.h"
#include "finance/cashbook.h"
#include "finance/cashtexts.h"
#include "testdb.h"
#include "common/textutil.h"

#include <QTest>

using namespace CashFixture;
using namespace CashTexts;

class TstCashBook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        ResetVars();
        InitGlobals();
    }
    void cleanup() { Db::closeAll(); }
    void boxNames_data();
    void boxNames();
    void boxRefusals();
    void accountChecks_data();
    void accountChecks();
    void accountCodes();
    void accountCodeDigits_data();
    void accountCodeDigits();
    void partyRowsOutOfReach();
    void partyAccountLookup();
    void documentChecks_data();
    void documentChecks();
    void chequeDateAtYearEnd_data();
    void chequeDateAtYearEnd();
    void numbers();
    void editKeepsDirection();
};

namespace {

// Keheh and the Persian yeh as a user may type them; stored with kaf and the yeh as typed. The
// same name with the Arabic yeh, as an Arabic keyboard (or an older release) gives it.
const QString TypedVariant = QStringLiteral(u"\u06A9\u06CC\u0641");
const QString StoredVariant = QStringLiteral(u"\u0643\u06CC\u0641");
const QString ArabicVariant = QStringLiteral(u"\u0643\u064A\u0641");

QString one(const QString &sql, const QVariantList &values = {})
{
    SqlQuery q(sql);
    q.bindAll(values);
    if (!q.exec() || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

} // namespace

void TstCashBook::boxNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused with the empty-name text
    QTest::newRow("blanks collapsed") << QStringLiteral("  صندوق   دوم  ") << QStringLiteral("صندوق دوم");
    QTest::newRow("keheh mapped, Persian yeh kept") << TypedVariant << StoredVariant;
    QTest::newRow("Arabic yeh kept") << ArabicVariant << ArabicVariant;
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstCashBook::boxNames()
{
    TestDb db;
    QVERIFY(db.ok());
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    CashBox box{-1, typed, QStringLiteral("  دو   خط ")};
    const FieldCheck bad = CashBoxes::checkForSave(box);
    if (stored.isEmpty()) {
        QVERIFY(bad);
        QCOMPARE(bad->message, CashNameEmpty);
        QCOMPARE(bad->field, QStringLiteral("txt_Cash_Name"));
        return;
    }
    QVERIFY(!bad);
    QCOMPARE(box.name, stored);
    QCOMPARE(box.note, QStringLiteral("دو خط"));
    QVERIFY(CashBoxes::insert(box).ok());
    QCOMPARE(one(QStringLiteral("SELECT Cash_Name FROM tbl_Cash WHERE idCash = ?"), {box.idCash}), stored);
}

void TstCashBook::boxRefusals()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    CashBox variant{-1, TypedVariant, QString()};
    QVERIFY(!CashBoxes::checkForSave(variant));
    QVERIFY(CashBoxes::insert(variant).ok());

    // The same name typed with the other letters is the same name.
    CashBox again{-1, ArabicVariant, QString()};
    QVERIFY(!CashBoxes::checkForSave(again));
    EntryOutcome r = CashBoxes::insert(again);
    QCOMPARE(r.status, EntryOutcome::Status::Duplicate);
    QCOMPARE(r.message, CashNameDuplicate);
    QCOMPARE(r.field, QStringLiteral("txt_Cash_Name"));

    // Renaming to its own name passes; to another box's name does not.
    CashBox main{o.boxMain, QStringLiteral("صندوق دفتر"), QStringLiteral("تغییر")};
    QVERIFY(CashBoxes::update(main).ok());
    main.name = QStringLiteral("تنخواه");
    QCOMPARE(CashBoxes::update(main).status, EntryOutcome::Status::Duplicate);
    QCOMPARE(one(QStringLiteral("SELECT Cash_Name FROM tbl_Cash WHERE idCash = ?"), {o.boxMain}),
             QStringLiteral("صندوق دفتر"));

    // A box that a document uses stays; an unused one goes.
    addDoc(o.boxMain, o.other, QStringLiteral("1"));
    r = CashBoxes::remove(o.boxMain);
    QCOMPARE(r.status, EntryOutcome::Status::InUse);
    QCOMPARE(r.message, CashInUse);
    QVERIFY(CashBoxes::remove(variant.idCash).ok());

    // A row gone meanwhile: nothing changes, and the form is told.
    r = CashBoxes::update(CashBox{variant.idCash, QStringLiteral("دیگر"), QString()});
    QCOMPARE(r.status, EntryOutcome::Status::Vanished);
    QCOMPARE(r.message, DocVanished);
    QCOMPARE(CashBoxes::remove(variant.idCash).status, EntryOutcome::Status::Vanished);

    // Any other refusal says what went wrong in Persian, not the duplicate text; the database's
    // own English words go to the log.
    QVERIFY(testTrigger(QStringLiteral("CREATE TRIGGER tr_no_boxes BEFORE INSERT ON tbl_Cash "
                                   "BEGIN SELECT RAISE(ABORT, 'boxes are closed'); END")));
    CashBox late{-1, QStringLiteral("صندوق سوم"), QString()};
    r = CashBoxes::insert(late);
    QCOMPARE(r.status, EntryOutcome::Status::Failed);
    QCOMPARE(r.message, QStringLiteral("خطا در ثبت اطلاعات:\n") + CommonTexts::DatabaseFailed);
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_Cash")), QStringLiteral("2"));
}

void TstCashBook::accountChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code, no title: the code first")
        << QStringLiteral("  ") << QString() << QStringLiteral("txt_Acc_Code") << AccCodeEmpty;
    QTest::newRow("no title") << QStringLiteral("7") << QStringLiteral("   ") << QStringLiteral("txt_Acc_Title")
                              << AccTitleEmpty;
    QTest::newRow("valid") << QStringLiteral(" 7 ") << QStringLiteral(" اجاره   دفتر ") << QString() << QString();
}

void TstCashBook::accountChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, field);
    QFETCH(QString, message);
    OtherAccount a{-1, code, title, QString()};
    const FieldCheck bad = Accounts::checkForSave(a);
    if (field.isEmpty()) {
        QVERIFY(!bad);
        QCOMPARE(a.code, QStringLiteral("7"));
        QCOMPARE(a.title, QStringLiteral("اجاره دفتر"));
        return;
    }
    QVERIFY(bad);
    QCOMPARE(bad->field, field);
    QCOMPARE(bad->message, message);
}

// Digits of a code are one whatever way they were typed or stored: a code beside one that differs
// only in its digits' script is a duplicate, when it is added and when another code is changed to it.
void TstCashBook::accountCodeDigits_data()
{
    QTest::addColumn<QString>("stored"); // written as an older release may have kept it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("persian digits stored, ascii typed") << QStringLiteral("۱۲") << QStringLiteral("12") << true;
    QTest::newRow("ascii stored, persian typed") << QStringLiteral("12") << QStringLiteral("۱۲") << true;
    QTest::newRow("ascii stored, arabic-indic typed") << QStringLiteral("12") << QStringLiteral("١٢") << true;
    QTest::newRow("mixed with letters") << QStringLiteral("الف-۳") << QStringLiteral("الف-3") << true;
    QTest::newRow("another number") << QStringLiteral("۱۲") << QStringLiteral("13") << false;
}

void TstCashBook::accountCodeDigits()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, duplicate);
    TestDb db;
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                                   "VALUES ('00', ?, 'old', '')"),
                    {stored}));
    OtherAccount added{-1, typed, QStringLiteral("new"), QString()};
    QVERIFY(!Accounts::checkForSave(added));
    QCOMPARE(added.code, NormalizeTyped(typed));
    const EntryOutcome r = Accounts::insert(added);
    QCOMPARE(r.status, duplicate ? EntryOutcome::Status::Duplicate : EntryOutcome::Status::Done);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE acc_Parrent = '00'")).value().toInt(),
             duplicate ? 1 : 2);
    if (duplicate) {
        // Another account changed to the code is refused too, and keeps its own.
        OtherAccount other{-1, QStringLiteral("77"), QStringLiteral("other"), QString()};
        QVERIFY(Accounts::insert(other).ok());
        other.code = typed;
        QVERIFY(!Accounts::checkForSave(other));
        QCOMPARE(Accounts::update(other).status, EntryOutcome::Status::Duplicate);
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Code FROM tbl_Accounts WHERE idAcc = ?"), {other.idAcc}).value().toString(),
                 QStringLiteral("77"));
        // An account keeps its own code on a change of title.
        other.code = QStringLiteral("۷۷");
        other.title = QStringLiteral("renamed");
        QVERIFY(!Accounts::checkForSave(other));
        QVERIFY(Accounts::update(other).ok());
    }
}

void TstCashBook::accountCodes()
{
    TestDb db;
    QVERIFY(db.ok());
    // Customer 12's account carries the code "12"; an other account may carry it too.
    addCustomer(QStringLiteral("نوری"), QStringLiteral("سارا"), 12);
    OtherAccount twelve{-1, QStringLiteral("12"), QStringLiteral("صندوق قرض"), QString()};
    QVERIFY(Accounts::insert(twelve).ok());
    // A second other account with that code, typed with other letters, is refused.
    OtherAccount a{-1, TypedVariant, QStringLiteral("الف"), QString()};
    QVERIFY(!Accounts::checkForSave(a));
    QVERIFY(Accounts::insert(a).ok());
    OtherAccount b{-1, ArabicVariant, QStringLiteral("ب"), QString()};
    QVERIFY(!Accounts::checkForSave(b));
    EntryOutcome r = Accounts::insert(b);
    QCOMPARE(r.status, EntryOutcome::Status::Duplicate);
    QCOMPARE(r.message, AccCodeDuplicate);
    OtherAccount c{-1, QStringLiteral("12"), QStringLiteral("ج"), QString()};
    QCOMPARE(Accounts::insert(c).status, EntryOutcome::Status::Duplicate);

    // In use by a document: the account stays.
    CashBox box{-1, QStringLiteral("صندوق"), QString()};
    QVERIFY(CashBoxes::insert(box).ok());
    addDoc(box.idCash, twelve.idAcc, QStringLiteral("1"));
    r = Accounts::remove(twelve.idAcc);
    QCOMPARE(r.status, EntryOutcome::Status::InUse);
    QCOMPARE(r.message, AccInUse);
    QVERIFY(Accounts::remove(a.idAcc).ok());
}

void TstCashBook::partyRowsOutOfReach()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    // The register writes other accounts only: a party's row is as good as gone for it.
    EntryOutcome r = Accounts::update(OtherAccount{o.customerAccount, QStringLiteral("1"), QStringLiteral("x"), {}});
    QCOMPARE(r.status, EntryOutcome::Status::Vanished);
    QCOMPARE(Accounts::remove(o.visitorAccount).status, EntryOutcome::Status::Vanished);
    QCOMPARE(one(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idAcc = ?"), {o.customerAccount}),
             QStringLiteral("مشتری - رضایی - علی"));
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_Accounts")), QStringLiteral("3"));
}

void TstCashBook::partyAccountLookup()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    QCOMPARE(Accounts::partyAccount(o.customer, AccountKind::Customer), std::optional<int>(o.customerAccount));
    QCOMPARE(Accounts::partyAccount(o.visitor, AccountKind::Visitor), std::optional<int>(o.visitorAccount));
    // The owner id of one kind never finds the other kind's row.
    QVERIFY(Accounts::partyAccount(o.customer, AccountKind::Visitor) != std::optional<int>(o.customerAccount));
    QCOMPARE(Accounts::partyAccount(o.visitorWithoutAccount, AccountKind::Visitor), std::optional<int>());
}

void TstCashBook::documentChecks_data()
{
    // Each row breaks everything from its own check on, so only the order decides the message.
    QTest::addColumn<int>("broken"); // the first check that fails: 1 number .. 7 box, 0 none
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message"); // the date messages end with the request to check
    QTest::newRow("everything empty") << 1 << QStringLiteral("txt_DeWi_No") << DocNoEmpty1 + Deposit + DocNoEmpty2;
    QTest::newRow("amount 0") << 2 << QStringLiteral("txt_DeWi_Value") << DocValueZero1 + Deposit + DocValueZero2;
    QTest::newRow("wrong date") << 3 << QStringLiteral("txt_DeWi_Date") << DatePrefix + Deposit + DocDateWrong2;
    QTest::newRow("no account") << 4 << QStringLiteral("cmd_Select") << DocNoAccount1 + Deposit + DocNoAccount2;
    QTest::newRow("wrong cheque date") << 5 << QStringLiteral("txt_Cheque_Date") << ChequeDateWrong;
    QTest::newRow("no cash box") << 6 << QStringLiteral("txt_Cash_Name") << DocCashEmpty1 + Deposit + DocNoAccount2;
    QTest::newRow("valid") << 0 << QString() << QString();
}

void TstCashBook::documentChecks()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    QFETCH(int, broken);
    QFETCH(QString, field);
    QFETCH(QString, message);
    CashDocInput d = validDoc(o.boxMain, o.other, QStringLiteral(" 4 5 "));
    d.chequeDate = QStringLiteral("1403/06/01");
    if (broken >= 1 && broken <= 1)
        d.number = QStringLiteral("   ");
    if (broken >= 1 && broken <= 2)
        d.amount = 0;
    if (broken >= 1 && broken <= 3)
        d.date = QStringLiteral("1403/13/01");
    if (broken >= 1 && broken <= 4)
        d.idAcc = -1;
    if (broken >= 1 && broken <= 5)
        d.chequeDate = QStringLiteral("1403/07/31");
    if (broken >= 1 && broken <= 6)
        d.idCash = 0;
    const EntryOutcome r = CashDocs::save(d, -1);
    if (broken == 0) {
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(one(QStringLiteral("SELECT DeWi_No || '|' || Cheque_Date || '|' || dw_WF FROM tbl_DeWi WHERE idDeWi = ?"),
                     {r.id}),
                 QStringLiteral("45|1403/06/01|1"));
        return;
    }
    QCOMPARE(r.status, EntryOutcome::Status::Invalid);
    QCOMPARE(r.field, field);
    if (broken == 3 || broken == 5)
        message += QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
    QCOMPARE(r.message, message);
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM tbl_DeWi")), QStringLiteral("0"));
}

void TstCashBook::chequeDateAtYearEnd_data()
{
    QTest::addColumn<QString>("chequeDate");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1403 is leap") << QStringLiteral("1403/12/30") << true;
    QTest::newRow("1402 is not") << QStringLiteral("1402/12/30") << false;
    QTest::newRow("no cheque date") << QString() << true;
}

void TstCashBook::chequeDateAtYearEnd()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    QFETCH(QString, chequeDate);
    QFETCH(bool, accepted);
    CashDocInput d = validDoc(o.boxMain, o.other, QStringLiteral("1"), CashDirection::Withdrawal);
    d.chequeDate = chequeDate;
    const EntryOutcome r = CashDocs::save(d, -1);
    QCOMPARE(r.ok(), accepted);
    if (accepted)
        QCOMPARE(one(QStringLiteral("SELECT Cheque_Date FROM tbl_DeWi")),
                 chequeDate.isEmpty() ? QStringLiteral("0000/00/00") : chequeDate);
    else
        QCOMPARE(r.field, QStringLiteral("txt_Cheque_Date"));
}

void TstCashBook::numbers()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    QCOMPARE(CashDocs::proposedNumber(), std::optional<int>(1));
    addDoc(o.boxMain, o.other, QStringLiteral("1"));
    const int second = addDoc(o.boxMain, o.other, QStringLiteral("2"), CashDirection::Withdrawal);
    const int third = addDoc(o.boxBank, o.customerAccount, QStringLiteral("3"), CashDirection::Withdrawal);
    // Both directions are counted.
    QCOMPARE(CashDocs::proposedNumber(), std::optional<int>(4));

    // A withdrawal with a deposit's number (typed with Persian digits and a blank) is refused.
    CashDocInput w = validDoc(o.boxMain, o.other, QStringLiteral(u" \u06F1"), CashDirection::Withdrawal);
    EntryOutcome r = CashDocs::save(w, -1);
    QCOMPARE(r.status, EntryOutcome::Status::Duplicate);
    QCOMPARE(r.message, DocNoDuplicateNew);
    QCOMPARE(r.field, QStringLiteral("txt_DeWi_No"));
    // An edit onto another document's number has its own text.
    CashDocInput e = validDoc(o.boxBank, o.customerAccount, QStringLiteral("2"), CashDirection::Withdrawal);
    r = CashDocs::save(e, third);
    QCOMPARE(r.status, EntryOutcome::Status::Duplicate);
    QCOMPARE(r.message, DocNoDuplicateEdit);

    // After a delete the proposal can meet a number in use, which is refused as a duplicate.
    QVERIFY(CashDocs::remove(third).ok());
    QCOMPARE(CashDocs::proposedNumber(), std::optional<int>(3));
    CashDocInput next = validDoc(o.boxMain, o.other, QStringLiteral("2"));
    QCOMPARE(CashDocs::save(next, -1).status, EntryOutcome::Status::Duplicate);

    // A document deleted meanwhile: neither edit nor delete writes anything.
    r = CashDocs::save(e, third);
    QCOMPARE(r.status, EntryOutcome::Status::Vanished);
    QCOMPARE(r.message, DocVanished);
    QCOMPARE(CashDocs::remove(third).status, EntryOutcome::Status::Vanished);

    // A number with a yeh is the number typed with the other yeh, new or by an edit.
    CashDocInput persian = validDoc(o.boxMain, o.other, QStringLiteral(u"\u0628\u06CC-5"));
    const EntryOutcome kept = CashDocs::save(persian, -1);
    QVERIFY2(kept.ok(), qPrintable(kept.message));
    CashDocInput arabic = validDoc(o.boxMain, o.other, QStringLiteral(u"\u0628\u064A-5"));
    QCOMPARE(CashDocs::save(arabic, -1).message, DocNoDuplicateNew);
    QCOMPARE(CashDocs::save(arabic, second).message, DocNoDuplicateEdit);
    QCOMPARE(one(QStringLiteral("SELECT DeWi_No FROM tbl_DeWi WHERE idDeWi = ?"), {kept.id}),
             QStringLiteral(u"\u0628\u06CC-5"));
}

void TstCashBook::editKeepsDirection()
{
    TestDb db;
    QVERIFY(db.ok());
    const Office o = makeOffice();
    const int id = addDoc(o.boxMain, o.other, QStringLiteral("7"), CashDirection::Withdrawal, 500);
    // Whatever the input says, an edit leaves the direction; the other columns change.
    CashDocInput d = validDoc(o.boxBank, o.visitorAccount, QStringLiteral("7"), CashDirection::Deposit, -900);
    const EntryOutcome r = CashDocs::save(d, id);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(one(QStringLiteral("SELECT dw_WF || '|' || idCash || '|' || idAcc || '|' || DeWi_Value FROM tbl_DeWi")),
             QStringLiteral("-1|%1|%2|-900").arg(o.boxBank).arg(o.visitorAccount));
}

QTEST_GUILESS_MAIN(TstCashBook)
#include "tst_cashbook.moc"
