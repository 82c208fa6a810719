// The customer register's rules: the checks of a save (each message, nothing written), the duplicate
// search across modes, the account row written and retitled with the customer in one transaction,
// and the delete rules.
#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "common/jalali.h"
#include "partyfixtures.h"
#include "testdb.h"

#include <QtTest>

using namespace fx;

namespace {

// Starts from the register's blank customer, so a test sets just the values it is about and the
// rest keep their defaults.
Customer person(const QString &family, const QString &name = QStringLiteral("Ali"))
{
    Customer c = Customers::blank();
    c.family = family;
    c.name = name;
    return c;
}

int customerCount() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")); }
int accountCount() { return count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")); }

// Saves in the order a new entry takes: the check first, then the insert. It works on its own
// copy, so nothing the two calls may write into it reaches the caller, who gets the new id
// instead. A refusal ends the run, since a function returning int cannot use QVERIFY.
int save(Customer c)
{
    if (auto e = Customers::checkForSave(c, EntryMode::New, nullptr))
        qFatal("unexpected refusal: %s", qPrintable(e->error.message));
    const EntryOutcome r = Customers::insert(c);
    if (!r.ok())
        qFatal("unexpected failure: %s", qPrintable(r.message));
    return r.id;
}

// The two carriage returns between the parts of a message.
QString cc() { return QStringLiteral("\r\r"); }

} // namespace

// Every test opens a fresh TestDb. Some rely on that for their ids: the first customer inserted is
// loaded as number 1.
class TstCustomers : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void normalisedValuesAreStored();
    void duplicates_data();
    void duplicates();
    void duplicateInEditOnlyForChangedCodes();
    void duplicateFoundAmongCustomersWithPolicies();
    void accountRowFollowsTheCustomer();
    void failedAccountRowSavesNothing();
    void editOfVanishedCustomerWritesNothing();
    void deleteRules();
    void deleteIgnoresFieldChecks();
    void listQueries();
};

// Each row gives the legal kind, the family and the five values under test. Wrong values come in
// one box at a time, except in the last two rows, which fix the order of the checks.
void TstCustomers::checks_data()
{
    QTest::addColumn<QString>("legal");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("meliCode");
    QTest::addColumn<QString>("financeCode");
    QTest::addColumn<QString>("mobile1");
    QTest::addColumn<QString>("mobile2");
    QTest::addColumn<QString>("field"); // empty: accepted
    QTest::addColumn<QString>("message");

    const QString P = BdTexts::LegalPerson, E = BdTexts::LegalEntity;
    // One null string serves as both the empty field and the empty message of an accepted row.
    const QString ok;
    const QString meliP = BdTexts::MeliCodeWrong + cc() + BdTexts::MeliCodeWrongHelp;
    const QString meliE = BdTexts::MeliIdWrong + cc() + BdTexts::MeliIdWrongHelp;
    const QString fin = BdTexts::FinanceCodeWrong + cc() + BdTexts::FinanceCodeWrongHelp;
    const QString mob1 = BdTexts::Mobile1Wrong + cc() + BdTexts::MobileWrongHelp;
    const QString mob2 = BdTexts::Mobile2Wrong + cc() + BdTexts::MobileWrongHelp;

    QTest::newRow("plain person") << P << "Karimi" << "" << "" << "" << "" << "" << ok << ok;
    // Three blanks count as no family. The wording depends on the legal kind: a person and an
    // entity get different messages for the same box.
    QTest::newRow("family blank, person") << P << "   " << "" << "" << "" << "" << "" << "txt_Cust_Family"
                                          << BdTexts::CustFamilyEmpty;
    QTest::newRow("family blank, entity") << E << "" << "" << "" << "" << "" << "" << "txt_Cust_Family"
                                          << BdTexts::CustFamilyEmptyLegal;
    // 1402 is no leap year, so its last month ends on day 29 and day 30 is impossible. 1403 is
    // one, and the same day is accepted below.
    QTest::newRow("impossible date") << P << "K" << "1402/12/30" << "" << "" << "" << "" << "txt_Cust_BD"
                                     << BdTexts::BirthDateWrong;
    QTest::newRow("month 13") << P << "K" << "1370/13/01" << "" << "" << "" << "" << "txt_Cust_BD"
                              << BdTexts::BirthDateWrong;
    QTest::newRow("leap day") << P << "K" << "1403/12/30" << "" << "" << "" << "" << ok << ok;
    // A date with its day missing is refused, while a wholly empty mask is accepted and stored as
    // no date.
    QTest::newRow("partly typed date") << P << "K" << "1370/05/" << "" << "" << "" << "" << "txt_Cust_BD"
                                       << BdTexts::BirthDateWrong;
    // A possible calendar date, but no birth or foundation year: a mobile number, too early, the future.
    const int thisYear = JalaliToday().left(4).toInt();
    // The first eight digits of a mobile number form a possible date, month 11 and day 10, so the
    // year 912 alone gives it away.
    QTest::newRow("mobile typed as date") << P << "K" << "0912/11/10" << "" << "" << "" << "" << "txt_Cust_BD"
                                          << BdTexts::BirthDateWrong;
    // Together with the next row this fixes the lowest year: a day at the end of 1249 is refused,
    // the first day of 1250 accepted.
    QTest::newRow("year 1249") << E << "Sherkat" << "1249/12/29" << "" << "" << "" << "" << "txt_Cust_BD"
                               << BdTexts::BirthDateWrong;
    QTest::newRow("year 1250") << E << "Sherkat" << "1250/01/01" << "" << "" << "" << "" << ok << ok;
    // Today itself is still a possible date, for instance the foundation day of a new company or a
    // newborn's birth.
    QTest::newRow("today") << P << "K" << JalaliToday() << "" << "" << "" << "" << ok << ok;
    // The year is reckoned from today, so the case does not grow old as a fixed date would.
    QTest::newRow("next year") << P << "K" << QString::number(thisYear + 1) + QStringLiteral("/01/01") << ""
                               << "" << "" << "" << "txt_Cust_BD" << BdTexts::BirthDateWrong;
    // A person's code has exactly ten digits; nine and eleven are both refused. The eleven digits
    // of the next row would be right for an entity.
    QTest::newRow("person code 9") << P << "K" << "" << "123456789" << "" << "" << "" << "txt_Cust_MeliCode" << meliP;
    QTest::newRow("person code 11") << P << "K" << "" << "12345678901" << "" << "" << "" << "txt_Cust_MeliCode"
                                    << meliP;
    QTest::newRow("person code 10") << P << "K" << "" << "1234567890" << "" << "" << "" << ok << ok;
    // The mirror image of the person's rule: an entity needs eleven digits, and the ten that suit
    // a person are refused in the next row, with the entity's own message.
    QTest::newRow("entity id 11, no manager") << E << "Sherkat" << "" << "12345678901" << "" << "" << "" << ok << ok;
    QTest::newRow("entity id 10") << E << "Sherkat" << "" << "1234567890" << "" << "" << "" << "txt_Cust_MeliCode"
                                  << meliE;
    // Thirteen digits are one short. The next row shows that fourteen are accepted, and that a
    // person may have this code too.
    QTest::newRow("finance 13") << E << "Sherkat" << "" << "" << "1234567890123" << "" << ""
                                << "txt_Cust_Finance_Code" << fin;
    QTest::newRow("finance 14, person") << P << "K" << "" << "" << "12345678901234" << "" << "" << ok << ok;
    // A mobile number has eleven digits. Ten are refused in the first box and twelve in the
    // second, each with the lead text of its own box.
    QTest::newRow("mobile1 10") << P << "K" << "" << "" << "" << "0912345678" << "" << "txt_Cust_Mobile_1" << mob1;
    QTest::newRow("mobile2 12") << P << "K" << "" << "" << "" << "" << "091234567890" << "txt_Cust_Mobile_2" << mob2;
    // Eleven Persian digits pass, so they are counted as digits just like Latin ones.
    QTest::newRow("mobile in Persian digits")
        << P << "K" << "" << "" << "" << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << "" << ok << ok;
    // Family, date and code are all wrong here, and the refusal names the family: the first
    // failing check decides.
    QTest::newRow("family before date") << P << "" << "1370/13/01" << "1" << "" << "" << "" << "txt_Cust_Family"
                                        << BdTexts::CustFamilyEmpty;
    // With the family right and both code and mobile wrong, the code is reported first. A
    // reordering of the checks would show in this row or the one before.
    QTest::newRow("code before mobile") << P << "K" << "" << "1" << "" << "1" << "" << "txt_Cust_MeliCode" << meliP;
}

void TstCustomers::checks()
{
    TestDb db;
    QFETCH(QString, legal);
    QFETCH(QString, family);
    QFETCH(QString, birthDate);
    QFETCH(QString, meliCode);
    QFETCH(QString, financeCode);
    QFETCH(QString, mobile1);
    QFETCH(QString, mobile2);
    QFETCH(QString, field);
    QFETCH(QString, message);

    // The first name and the values not set below keep the defaults of person(), so they cannot
    // cause the refusal.
    Customer c = person(family);
    c.legalType = legal;
    c.birthDate = birthDate;
    c.meliCode = meliCode;
    c.financeCode = financeCode;
    c.mobile1 = mobile1;
    c.mobile2 = mobile2;
    const auto refusal = Customers::checkForSave(c, EntryMode::New, nullptr);
    if (field.isEmpty()) {
        // The conditional keeps the message expression from reading the refusal when there is
        // none.
        QVERIFY2(!refusal, qPrintable(refusal ? refusal->error.message : QString()));
        // An accepted customer must also pass the real insert, so the check and the table do not
        // disagree about what is allowed.
        QVERIFY(Customers::insert(c).ok());
        QCOMPARE(customerCount(), 1);
    } else {
        QVERIFY(refusal);
        QCOMPARE(refusal->error.field, field);
        QCOMPARE(refusal->error.message, message);
        // The check by itself writes nothing; the table is still empty after a refusal.
        QCOMPARE(customerCount(), 0);
    }
}

void TstCustomers::normalisedValuesAreStored()
{
    TestDb db;
    // Blanks at both ends go, the run of three inside becomes one, and the apostrophe must
    // survive. The first name starts with the Persian keheh, which is stored as the Arabic kaf.
    Customer c = person(QStringLiteral("  O'Brien   Karimi "), QStringLiteral(" \u06A9ریم "));
    c.birthDate = QStringLiteral("۱۳۷۰/۵/۹");
    // Eleven digits between blanks are right for an entity, which is what the unknown legal kind
    // set below turns into.
    c.meliCode = QStringLiteral(" 12345678901 ");
    c.mobile1 = QStringLiteral("09121234567 ");
    c.compCode = QStringLiteral("  C-1 ");
    // A legal kind that is neither of the two known texts is stored as an entity; a missing
    // customer type is stored as unknown.
    c.legalType = QStringLiteral("anything");
    c.custType = QString();
    const int id = save(c);
    const Customer stored = *Customers::load(id);
    QCOMPARE(stored.family, QStringLiteral("O'Brien Karimi"));
    QCOMPARE(stored.name, QStringLiteral("\u0643\u0631\u06CC\u0645")); // keheh as kaf, the Persian yeh kept
    QCOMPARE(stored.birthDate, QStringLiteral("1370/05/09"));
    QCOMPARE(stored.meliCode, QStringLiteral("12345678901"));
    QCOMPARE(stored.mobile1, QStringLiteral("09121234567"));
    QCOMPARE(stored.compCode, QStringLiteral("C-1"));
    QCOMPARE(stored.legalType, BdTexts::LegalEntity);
    QCOMPARE(stored.custType, BdTexts::TypeUnknown);
    // An empty date box is stored as no date.
    Customer d = person(QStringLiteral("Nobirth"));
    d.birthDate = QStringLiteral("    /  /  ");
    QCOMPARE(Customers::load(save(d))->birthDate, BdTexts::NoDate);
}

// member picks the code that both customers will share, and lead is the first part of the message.
// The two "meli" rows name the same box but differ in wording by legal kind.
void TstCustomers::duplicates_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("entity");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("lead");
    QTest::newRow("national code") << "meli" << false << "txt_Cust_MeliCode" << BdTexts::DupMeliCode;
    QTest::newRow("national id") << "meli" << true << "txt_Cust_MeliCode" << BdTexts::DupMeliId;
    QTest::newRow("customer code") << "comp" << false << "txt_Cust_CompCode" << BdTexts::DupCompCode;
    QTest::newRow("economic code") << "finance" << true << "txt_Cust_Finance_Code" << BdTexts::DupFinanceCode;
    QTest::newRow("archive code") << "archive" << false << "txt_Cust_Archive_No" << BdTexts::DupArchiveNo;
}

void TstCustomers::duplicates()
{
    TestDb db;
    QFETCH(QString, member);
    QFETCH(bool, entity);
    QFETCH(QString, field);
    QFETCH(QString, lead);
    // Sets the legal kind and one code, leaving the other codes blank, so that the refusal can
    // come from no other duplicate. The last branch takes the archive code.
    auto set = [&](Customer &c, const QString &v) {
        c.legalType = entity ? BdTexts::LegalEntity : BdTexts::LegalPerson;
        if (member == QLatin1String("meli"))
            c.meliCode = v;
        else if (member == QLatin1String("comp"))
            c.compCode = v;
        else if (member == QLatin1String("finance"))
            c.financeCode = v;
        else
            c.archiveNo = v;
    };
    // Fourteen digits suit an entity's economic code, ten a person's national code.
    const QString code = entity ? QStringLiteral("12345678901234") : QStringLiteral("1234567890");
    // An entity's national id needs eleven digits, so that one case uses a shorter value: "meli"
    // with an entity gives 11 digits, "finance" 14, and the person cases 10. A wrong length would
    // be refused before any duplicate is looked for.
    const QString shortCode = member == QLatin1String("meli") && entity ? QStringLiteral("12345678901") : code;
    Customer first = person(QStringLiteral("Ahmadi"), QStringLiteral("Reza"));
    set(first, shortCode);
    const int firstId = save(first);

    // The second customer gets the same code with a blank on either side, which must not hide the
    // match.
    Customer second = person(QStringLiteral("Bahrami"));
    set(second, QStringLiteral(" ") + shortCode + QStringLiteral(" "));
    const auto refusal = Customers::checkForSave(second, EntryMode::New, nullptr);
    QVERIFY(refusal);
    QCOMPARE(refusal->error.field, field);
    // The refusal carries the id of the customer who already holds the code, and the message names
    // that customer, Reza Ahmadi, not the one being entered.
    QCOMPARE(refusal->duplicateOf, firstId);
    QCOMPARE(refusal->error.message, lead + cc() + BdTexts::DupName + QStringLiteral("Reza") + BdTexts::DupDash +
                                         BdTexts::DupFamily + QStringLiteral("Ahmadi") + cc() + BdTexts::DupTail);
    QCOMPARE(customerCount(), 1);
}

void TstCustomers::duplicateInEditOnlyForChangedCodes()
{
    TestDb db;
    // Two customers already sharing a code (older data): editing one of them without touching the
    // code is no duplicate; changing it to the other's code is.
    insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_MeliCode, Cust_CompCode) VALUES "
                             "('A', '1111111111', 'X1'), ('B', '1111111111', 'X2')"),
              {});
    // The rows were inserted by SQL, because save() would end the run at the second one. In the
    // fresh database they are numbers 1 and 2.
    Customer a = *Customers::load(1);
    // The customer as it was when the edit began. checkForSave compares with this copy to see
    // which codes were changed.
    const Customer atEdit = a;
    a.name = QStringLiteral("new name");
    // The first name changed but the shared code did not, so customer 2 having the same code is no
    // obstacle.
    QVERIFY(!Customers::checkForSave(a, EntryMode::Edit, &atEdit));
    QVERIFY(Customers::update(a).ok());

    // X1 becomes X2, which customer 2 holds. This code differs from the one in atEdit, so it is
    // searched for.
    a.compCode = QStringLiteral("X2");
    const auto refusal = Customers::checkForSave(a, EntryMode::Edit, &atEdit);
    QVERIFY(refusal);
    QCOMPARE(refusal->error.field, QStringLiteral("txt_Cust_CompCode"));
    QCOMPARE(refusal->duplicateOf, 2);
    // Corrected, the customer being edited is the one written.
    a.compCode = QStringLiteral("X3");
    // atEdit still holds X1, since it stands for the start of the edit and not for the last save.
    // X3 is held by nobody.
    QVERIFY(!Customers::checkForSave(a, EntryMode::Edit, &atEdit));
    QVERIFY(Customers::update(a).ok());
    QCOMPARE(Customers::load(1)->compCode, QStringLiteral("X3"));
    QCOMPARE(Customers::load(2)->compCode, QStringLiteral("X2"));
}

void TstCustomers::duplicateFoundAmongCustomersWithPolicies()
{
    TestDb db;
    // The goal-bazar list shows only customers without a policy, but the search covers every customer.
    Customer holder = person(QStringLiteral("Holder"));
    holder.meliCode = QStringLiteral("2222222222");
    const int id = save(holder);
    // The policy takes the holder out of the list of customers without one; a search limited to
    // that list would miss the code.
    policy(addLine(QStringLiteral("Iran")), id, visitor(1, QStringLiteral("V")), QStringLiteral("P-1"), 1000000);
    Customer c = person(QStringLiteral("Newcomer"));
    c.meliCode = QStringLiteral("2222222222");
    const auto refusal = Customers::checkForSave(c, EntryMode::New, nullptr);
    QVERIFY(refusal);
    QCOMPARE(refusal->duplicateOf, id);
}

void TstCustomers::accountRowFollowsTheCustomer()
{
    TestDb db;
    const int id = save(person(QStringLiteral("Rahimi"), QStringLiteral("Sara")));
    // There is no WHERE clause: the save must have written exactly this account row, and the count
    // further down confirms that it stays the only one.
    SqlQuery q(QStringLiteral("SELECT idParrent, idCust, acc_Parrent, Acc_Code, Acc_Title, Acc_Note FROM tbl_Accounts"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), id);
    QCOMPARE(q.value(1).toInt(), id);
    // The account stands under parent "02", the same group in which accountOf looks for customers;
    // both id columns hold the customer's id.
    QCOMPARE(q.value(2).toString(), QStringLiteral("02"));
    QCOMPARE(q.value(3).toString(), QString::number(id));
    QCOMPARE(q.value(4).toString(), BdTexts::CustomerCaptionPrefix + QStringLiteral("Rahimi - Sara"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("-"));

    Customer c = *Customers::load(id);
    c.family = QStringLiteral("Rahimi Nia");
    // The new family must reach the title of the existing account. An edit that added a second row
    // instead would show in the count.
    QVERIFY(Customers::update(c).ok());
    QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idCust = ?"), {id}).value().toString(),
             BdTexts::CustomerCaptionPrefix + QStringLiteral("Rahimi Nia - Sara"));
    QCOMPARE(accountCount(), 1);

    // A customer of older data without an account row gets one when edited.
    execSql(QStringLiteral("DELETE FROM tbl_Accounts"));
    QVERIFY(Customers::update(c).ok());
    // accountOf gives -1 when there is no account, so a positive id proves that the edit wrote the
    // missing row.
    QCOMPARE(accountOf(QStringLiteral("02"), id) > 0, true);
}

void TstCustomers::failedAccountRowSavesNothing()
{
    TestDb db;
    // The trigger makes the account row fail while the customer row itself could be written.
    // Without one transaction around both, a customer without an account would remain.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER refuse_acc BEFORE INSERT ON tbl_Accounts "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    Customer c = person(QStringLiteral("Nobody"));
    const EntryOutcome r = Customers::insert(c);
    QVERIFY(!r.ok());
    QCOMPARE(r.message, BdTexts::CustAccountFailed);
    QCOMPARE(customerCount(), 0);
    // The caller's object keeps the id of an unsaved customer, so a second try is still a new
    // entry.
    QCOMPARE(c.idCust, -1);

    // The same for the title on edit: the customer keeps its stored values.
    QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER refuse_acc")));
    const int id = save(person(QStringLiteral("Somebody")));
    // Now the insert works and the retitling fails, so the changed family must be rolled back with
    // it.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER refuse_title BEFORE UPDATE ON tbl_Accounts "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    Customer e = *Customers::load(id);
    e.family = QStringLiteral("Changed");
    QVERIFY(!Customers::update(e).ok());
    QCOMPARE(Customers::load(id)->family, QStringLiteral("Somebody"));
}

void TstCustomers::editOfVanishedCustomerWritesNothing()
{
    TestDb db;
    const int id = save(person(QStringLiteral("Gone")));
    Customer c = *Customers::load(id);
    // The customer is deleted while c still holds its values, as when another desk deletes it
    // during an edit.
    QVERIFY(Customers::remove(id).ok());
    c.family = QStringLiteral("Back");
    // The edit must neither bring the row back nor write an account, although it does write a
    // missing account for a customer that still exists.
    const EntryOutcome r = Customers::update(c);
    QVERIFY(!r.ok());
    QVERIFY(!r.message.isEmpty());
    QCOMPARE(customerCount(), 0);
    QCOMPARE(accountCount(), 0);
}

void TstCustomers::deleteRules()
{
    TestDb db;
    const int withPolicy = save(person(QStringLiteral("Policy")));
    const int withDocument = save(person(QStringLiteral("Document")));
    const int free = save(person(QStringLiteral("Free")));
    // One customer is tied by a policy, one by a document on its account, and the third by
    // nothing, so each ground for refusal is tried apart from the other.
    policy(addLine(QStringLiteral("Asia")), withPolicy, visitor(7, QStringLiteral("V")), QStringLiteral("P-7"), 1000000);
    addCashDocument(accountOf(QStringLiteral("02"), withDocument), QStringLiteral("D-1"));

    // Both grounds give the same message, and neither the customer nor its account may be gone
    // after a refusal.
    for (int id : {withPolicy, withDocument}) {
        const EntryOutcome r = Customers::remove(id);
        QVERIFY(!r.ok());
        QCOMPARE(r.message, BdTexts::CustDeleteRefused);
        QVERIFY(Customers::load(id));
        QVERIFY(accountOf(QStringLiteral("02"), id) > 0);
    }
    // A busy database is not "has a policy or document"; the row stays.
    {
        // Holds a write on the database until the end of this block, so the delete meets a lock
        // and not a rule.
        OtherDeskWriting other;
        QVERIFY(other.holding());
        const EntryOutcome busy = Customers::remove(free);
        QCOMPARE(busy.status, EntryOutcome::Status::Failed);
        // The expected text is built from the error SQLite reports for a lock, native code 5, so
        // it follows the wording of dbErrorMessage.
        QCOMPARE(busy.message, dbErrorMessage(QSqlError(QString(), QStringLiteral("database is locked"),
                                                        QSqlError::StatementError, QStringLiteral("5"))));
        QVERIFY(busy.message != BdTexts::CustDeleteRefused);
        QVERIFY(Customers::load(free));
    }
    // The same delete succeeds once the block above has released the database: the failed try left
    // nothing behind.
    QVERIFY(Customers::remove(free).ok());
    // Deleted by another desk meanwhile: said so, not "done".
    const EntryOutcome again = Customers::remove(free);
    // Vanished is a status apart from Failed, so a caller can tell a row that is already gone from
    // a delete that did not work.
    QCOMPARE(again.status, EntryOutcome::Status::Vanished);
    QVERIFY(again.message.contains(QStringLiteral("مشتری")));
    QVERIFY(again.message.contains(QStringLiteral("حذف شده")));
    QVERIFY(!Customers::load(free));
    // The account goes with the customer; -1 means that none was found.
    QCOMPARE(accountOf(QStringLiteral("02"), free), -1);
    QCOMPARE(customerCount(), 2);
}

void TstCustomers::deleteIgnoresFieldChecks()
{
    TestDb db;
    // Imported rows are not checked: a ten-digit mobile must not block the delete.
    insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Mobile_1, Cust_MeliCode) "
                             "VALUES ('Short', '0912345678', '12')"),
              {});
    Customer c = *Customers::load(1);
    // The mobile number has ten digits and the code two, yet the delete mode lets them pass.
    QVERIFY(!Customers::checkForSave(c, EntryMode::Delete, nullptr));
    // The customer is compared with itself, so nothing was changed, and the edit is still refused.
    // Field checks cover unchanged values too; only the duplicate search skips them.
    QVERIFY(Customers::checkForSave(c, EntryMode::Edit, &c));
    QVERIFY(Customers::remove(1).ok());
    QCOMPARE(customerCount(), 0);
}

void TstCustomers::listQueries()
{
    TestDb db;
    const int a = save(person(QStringLiteral("WithPolicy")));
    Customer b = person(QStringLiteral("Without"));
    // The blanks around this job must go when it is saved, or the suggestions below would show the
    // same job twice.
    b.job = QStringLiteral(" Driver ");
    save(b);
    Customer d = person(QStringLiteral("Other"));
    d.job = QStringLiteral("Driver");
    save(d);
    const int line = addLine(QStringLiteral("Alborz"));
    const int vs = visitor(3, QStringLiteral("V"));
    policy(line, a, vs, QStringLiteral("P-1"), 1000000);
    policy(line, a, vs, QStringLiteral("P-2"), 1000000);
    // With true the list leaves out customers who have a policy, so two remain. With false all
    // three appear, and the customer with two policies still counts once.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (") + Customers::listSql(true) + QStringLiteral(") AS t")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (") + Customers::listSql(false) + QStringLiteral(") AS t")), 3);
    // Two customers share the job and one has none: equal jobs are joined into one suggestion and
    // an empty one is not offered.
    QCOMPARE(Customers::jobSuggestions(), QStringList{QStringLiteral("Driver")});
    QCOMPARE(*Customers::count(), 3);
}

QTEST_GUILESS_MAIN(TstCustomers)
#include "tst_customers.moc"
