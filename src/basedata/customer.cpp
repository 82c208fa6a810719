// The customer register's rules and its writes.
#include "basedata/customer.h"

#include "basedata/basedatatexts.h"
#include "basedata/partyaccount.h"
#include "common/database.h"
#include "common/insertedkey.h"
#include "common/jalali.h"
#include "common/textutil.h"

#include <QSqlRecord>

namespace {

// The functions below take an invalid handle as their default argument, which stands here for the
// shared connection. Functions that write resolve it once at the start, so that the transaction
// and all statements within it use the same connection.
QSqlDatabase use(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }


// These names travel in the errors to say which box is at fault. They repeat the box names of
// textColumns, so a box renamed in one place must be renamed in the other.
const QString kBoxFamily = QStringLiteral("txt_Cust_Family");
const QString kBoxBirthDate = QStringLiteral("txt_Cust_BD");
const QString kBoxMeliCode = QStringLiteral("txt_Cust_MeliCode");
const QString kBoxCompCode = QStringLiteral("txt_Cust_CompCode");
const QString kBoxFinanceCode = QStringLiteral("txt_Cust_Finance_Code");
const QString kBoxArchiveNo = QStringLiteral("txt_Cust_Archive_No");
const QString kBoxMobile1 = QStringLiteral("txt_Cust_Mobile_1");
const QString kBoxMobile2 = QStringLiteral("txt_Cust_Mobile_2");

// The vanished-row message of an edit (another user deleted the customer meanwhile).
const QString kCustomerGone = QStringLiteral(
    "این مشتری در این فاصله توسط کاربر دیگری از سیستم حذف شده است و تغییرات ثبت نشد.");
// The vanished-row message of a delete.
const QString kCustomerDeletedMeanwhile =
    QStringLiteral("این مشتری در این فاصله توسط کاربر دیگری از سیستم حذف شده است.");

} // namespace

// Everything other than the exact LegalPerson text counts as an entity, so an unrecognised text
// would too. The legal type should therefore have passed through Party::readLegalType, as
// fromRecord and normalize see to, before this is asked.
bool Customer::isLegalEntity() const { return legalType != BdTexts::LegalPerson; }

namespace Customers {

const QList<CustomerTextColumn> &textColumns()
{
    // This one table drives reading in fromRecord and both the names and the values of the INSERT
    // and UPDATE. A text column added here is read and saved without touching those functions, but
    // normalize lists its members by hand and needs the new one as well.
    static const QList<CustomerTextColumn> cols = {
        {"Cust_LegalType", "txt_Cust_LegalType", &Customer::legalType},
        {"Cust_Sex", "txt_Cust_Sex", &Customer::sex},
        {"Cust_Name", "txt_Cust_Name", &Customer::name},
        {"Cust_Family", "txt_Cust_Family", &Customer::family},
        {"Cust_MeliCode", "txt_Cust_MeliCode", &Customer::meliCode},
        {"Cust_BD", "txt_Cust_BD", &Customer::birthDate},
        {"Cust_Mobile_1", "txt_Cust_Mobile_1", &Customer::mobile1},
        {"Cust_Mobile_2", "txt_Cust_Mobile_2", &Customer::mobile2},
        {"Cust_Work_Address", "txt_Cust_Work_Address", &Customer::workAddress},
        {"Cust_Work_Tel", "txt_Cust_Work_Tel", &Customer::workTel},
        {"Cust_Work_Fax", "txt_Cust_Work_Fax", &Customer::workFax},
        {"Cust_Home_Address", "txt_Cust_Home_Address", &Customer::homeAddress},
        {"Cust_Home_Tel", "txt_Cust_Home_Tel", &Customer::homeTel},
        {"Cust_Job", "txt_Cust_Job", &Customer::job},
        {"Cust_FatherName", "txt_Cust_FatherName", &Customer::fatherName},
        {"Cust_CardNo", "txt_Cust_CardNo", &Customer::cardNo},
        {"Cust_Card_Sodoor", "txt_Cust_Card_Sodoor", &Customer::cardSodoor},
        {"Cust_Marreid", "txt_Cust_Marreid", &Customer::married},
        {"Cust_Email", "txt_Cust_Email", &Customer::email},
        {"Cust_Note", "txt_Cust_Note", &Customer::note},
        {"Cust_Type", "txt_Cust_Type", &Customer::custType},
        {"Cust_CompCode", "txt_Cust_CompCode", &Customer::compCode},
        {"Cust_Archive_No", "txt_Cust_Archive_No", &Customer::archiveNo},
        {"Cust_Finance_Code", "txt_Cust_Finance_Code", &Customer::financeCode},
    };
    return cols;
}

// The key stays at -1, the mark of a customer not yet saved, until insert gives it a real one.
Customer blank()
{
    Customer c;
    c.legalType = BdTexts::LegalPerson;
    c.sex = BdTexts::SexMale;
    c.married = BdTexts::MarriedUnknown;
    c.custType = BdTexts::TypeUnknown;
    c.birthDate = BdTexts::NoDate;
    return c;
}

Customer fromRecord(const QSqlRecord &r)
{
    Customer c;
    const int id = r.indexOf(QStringLiteral("idCust"));
    // A record without the key column gives -1 rather than an error, so a query that leaves idCust
    // out yields a customer that update would not find.
    c.idCust = id < 0 ? -1 : r.value(id).toInt();
    for (const CustomerTextColumn &col : textColumns())
        c.*(col.member) = Party::recordText(r, col.column);
    // Applied after the loop, which has just put the raw stored texts in these four members. The
    // rest of the code compares them with fixed texts, so they have to be in the list's wording
    // first.
    c.legalType = Party::readLegalType(c.legalType);
    c.sex = Party::readSex(c.sex);
    c.married = Party::readMarried(c.married);
    c.custType = Party::readCustType(c.custType);
    const int sh = r.indexOf(QStringLiteral("Cust_Shortage"));
    // The flag is a number in the table and so is not part of textColumns. A missing column, a
    // NULL and a zero all read as false.
    c.shortage = sh >= 0 && r.value(sh).toInt() != 0;
    return c;
}

// Gives nullopt both when the query fails and when no such customer exists.
std::optional<Customer> load(int idCust, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tbl_Customer WHERE idCust = ?"), use(db));
    q.bind(idCust);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return fromRecord(q.query().record());
}

// Changes the customer in place and covers all 24 text members: the date, two names, six codes and
// mobiles, eleven free texts and four coded texts. The shortage flag is left alone.
void normalize(Customer &c)
{
    c.birthDate = DateBoxText(c.birthDate);
    c.family = CleanName(c.family);
    c.name = CleanName(c.name);
    // The mobiles are cleaned as codes rather than as free text, because their form is checked
    // later in checkMobiles. The other telephone numbers have no such check and go with the free
    // texts below.
    for (QString *code : {&c.meliCode, &c.compCode, &c.financeCode, &c.archiveNo, &c.mobile1, &c.mobile2})
        *code = Party::cleanCode(*code);
    for (QString *text : {&c.workAddress, &c.workTel, &c.workFax, &c.homeAddress, &c.homeTel, &c.job,
                          &c.fatherName, &c.cardNo, &c.cardSodoor, &c.email, &c.note})
        *text = Party::cleanText(*text);
    c.legalType = Party::readLegalType(c.legalType);
    c.sex = Party::readSex(c.sex);
    c.married = Party::readMarried(c.married);
    c.custType = Party::readCustType(c.custType);
}

// Stops at the first error, so the user sees one message at a time, in the order of the tests. It
// expects values that normalize has already treated.
FieldCheck checkFields(const Customer &c)
{
    if (c.family.trimmed().isEmpty())
        return FieldError{kBoxFamily, c.isLegalEntity() ? BdTexts::CustFamilyEmptyLegal : BdTexts::CustFamilyEmpty};
    if (auto e = Party::birthDateCheck(c.birthDate, kBoxBirthDate))
        return e;
    // The same box holds a different kind of number for a person and for an entity, so the legal
    // type decides which rule applies.
    if (auto e = c.isLegalEntity() ? Party::entityIdCheck(c.meliCode, kBoxMeliCode)
                                   : Party::personCodeCheck(c.meliCode, kBoxMeliCode))
        return e;
    const QString finance = c.financeCode.trimmed();
    // The code is optional, so an empty one passes. Otherwise the length is counted in characters:
    // 13 are refused, 14 are accepted. What the characters are is not looked at here.
    if (!finance.isEmpty() && finance.size() < 14)
        return FieldError{kBoxFinanceCode,
                          BdTexts::FinanceCodeWrong + Party::CrCr + BdTexts::FinanceCodeWrongHelp};
    return std::nullopt;
}

// The second number is looked at only once the first has passed; the 1 and 2 tell the check which
// of them it is judging.
FieldCheck checkMobiles(const Customer &c)
{
    if (auto e = Party::mobileCheck(c.mobile1, 1, kBoxMobile1))
        return e;
    return Party::mobileCheck(c.mobile2, 2, kBoxMobile2);
}

std::optional<DuplicateHit> findDuplicate(const Customer &c, const Customer *atEdit, QSqlDatabase db)
{
    db = use(db);
    // One search: the column to look in, the box to point at, the member holding the value and the
    // opening of the message. The texts are held by pointer, so building the list copies no
    // strings.
    struct Probe
    {
        const char *column;
        const QString *box;
        QString Customer::*member;
        const QString *lead;
    };
    // The order decides which clash is told when several codes are taken, since the first hit ends
    // the search. The first opening depends on the legal type because people and entities have
    // differently named numbers in that box.
    const Probe probes[] = {
        {"Cust_MeliCode", &kBoxMeliCode, &Customer::meliCode,
         c.isLegalEntity() ? &BdTexts::DupMeliId : &BdTexts::DupMeliCode},
        {"Cust_CompCode", &kBoxCompCode, &Customer::compCode, &BdTexts::DupCompCode},
        {"Cust_Finance_Code", &kBoxFinanceCode, &Customer::financeCode, &BdTexts::DupFinanceCode},
        {"Cust_Archive_No", &kBoxArchiveNo, &Customer::archiveNo, &BdTexts::DupArchiveNo},
    };
    for (const Probe &p : probes) {
        const QString value = (c.*(p.member)).trimmed();
        // Customers without a code must not count as duplicates of one another, so an empty value
        // is never searched.
        if (value.isEmpty())
            continue;
        // Lets an old clash stand while something else is edited. If two customers already share
        // archive number 120, changing the address of one is not blocked; changing its number from
        // 120 to another customer's 130 is.
        if (atEdit && value == (atEdit->*(p.member)).trimmed())
            continue;
        // Either yeh: a code typed with one is the code stored with the other.
        const SqlFilter same = Db::sameCode(QLatin1String(p.column), value, Qt::CaseSensitive);
        // The customer itself is excluded by key, or an edited row could match itself. A new
        // customer carries -1, which is meant to match no stored row.
        SqlQuery q(QStringLiteral("SELECT idCust, Cust_Name, Cust_Family FROM tbl_Customer WHERE %1 "
                                  "AND idCust <> ? ORDER BY idCust LIMIT 1")
                       .arg(same.condition),
                   db);
        // The values of the condition come first because its marks stand before the key's in the
        // statement.
        q.bindAll(same.values).bind(c.idCust);
        if (!q.exec() || !q.next())
            continue;
        DuplicateHit hit;
        hit.field = *p.box;
        hit.idCust = q.value(0).toInt();
        hit.message = *p.lead + Party::CrCr + BdTexts::DupName + q.value(1).toString() + BdTexts::DupDash +
                      BdTexts::DupFamily + q.value(2).toString() + Party::CrCr + BdTexts::DupTail;
        return hit;
    }
    return std::nullopt;
}

// Returns nothing when the save may go on. The customer is changed on the way: afterwards it holds
// the normalised texts. insert and update write what they are given without cleaning it, so a
// caller should save this same object, not the typed original.
std::optional<SaveCheck> checkForSave(Customer &c, EntryMode mode, const Customer *atEdit, QSqlDatabase db)
{
    // A delete is confirmed on the stored row: what the boxes hold is not checked again, so a
    // customer imported with a short mobile number can still be deleted.
    if (mode != EntryMode::New && mode != EntryMode::Edit)
        return std::nullopt;
    // Must come before all checks: lengths, code rules and the duplicate search would otherwise
    // judge stray blanks or Persian digits.
    normalize(c);
    if (auto e = checkFields(c))
        return SaveCheck{*e, -1};
    // The earlier values are passed on only for an edit, so a new customer has every filled code
    // searched. The key of the other customer is returned with the error, which lets the caller
    // lead the user to it.
    if (auto hit = findDuplicate(c, mode == EntryMode::Edit ? atEdit : nullptr, db))
        return SaveCheck{FieldError{hit->field, hit->message}, hit->idCust};
    if (auto e = checkMobiles(c))
        return SaveCheck{*e, -1};
    return std::nullopt;
}

namespace {

// The values follow textColumns with the shortage flag last, exactly as columnNames lists the
// names. The two must change together, since only the position ties a value to its column.
QVariantList columnValues(const Customer &c)
{
    QVariantList values;
    for (const CustomerTextColumn &col : textColumns())
        values << c.*(col.member);
    values << (c.shortage ? 1 : 0);
    return values;
}

QStringList columnNames()
{
    QStringList names;
    for (const CustomerTextColumn &col : textColumns())
        names << QLatin1String(col.column);
    names << QStringLiteral("Cust_Shortage");
    return names;
}

} // namespace

// The marks are counted from the names, giving 25 of each: 24 texts and the flag. Adding a column
// to textColumns therefore keeps the statement and insertValues in step.
QString insertStatement()
{
    const QStringList names = columnNames();
    return QStringLiteral("INSERT INTO tbl_Customer (%1) VALUES (%2) RETURNING idCust")
        .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
}

QVariantList insertValues(const Customer &c) { return columnValues(c); }

// The customer goes in first because the account row is made for its key. If the account cannot be
// written, the return leaves the transaction uncommitted and the customer is not kept either. The
// values are expected to have passed checkForSave.
EntryOutcome insert(Customer &c, QSqlDatabase db)
{
    db = use(db);
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxFamily);
    SqlQuery q(insertStatement(), db);
    q.bindAll(insertValues(c));
    if (!q.exec())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(q.lastError()), kBoxFamily);
    const int id = insertedKey(q).toInt();
    if (!PartyAccounts::insertCustomerAccount(id, c.family, c.name, db))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, BdTexts::CustAccountFailed, kBoxFamily);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxFamily);
    // Set only after the commit, so after a failed save the caller's customer still has its
    // earlier key and does not point at a row that was never kept.
    c.idCust = id;
    return EntryOutcome::done(id);
}

EntryOutcome update(const Customer &c, QSqlDatabase db)
{
    db = use(db);
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxFamily);
    QStringList sets;
    for (const QString &n : columnNames())
        sets << n + QStringLiteral(" = ?");
    SqlQuery q(QStringLiteral("UPDATE tbl_Customer SET %1 WHERE idCust = ?").arg(sets.join(u',')), db);
    // The 25 column values fill the SET list and the key is the 26th value, for the WHERE clause.
    q.bindAll(columnValues(c)).bind(c.idCust);
    if (!q.exec())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(q.lastError()), kBoxFamily);
    // Tested before the account is touched, so a customer that is gone is reported as such and not
    // as an account failure.
    if (q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, kCustomerGone, kBoxFamily);
    // The account title is built from the family and the name, so it is rewritten in the same
    // transaction; otherwise the chart of accounts could keep showing the old name.
    if (!PartyAccounts::retitleCustomerAccount(c.idCust, c.family, c.name, db))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, BdTexts::CustAccountFailed, kBoxFamily);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxFamily);
    return EntryOutcome::done(c.idCust);
}

EntryOutcome remove(int idCust, QSqlDatabase db)
{
    db = use(db);
    // The account row goes with the customer (the table cascades); a cash document on that account,
    // like a policy of the customer, makes the whole statement fail and nothing is removed.
    // A save of its own: it waits for another desk's save as every save does.
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()));
    SqlQuery q(QStringLiteral("DELETE FROM tbl_Customer WHERE idCust = ?"), db);
    q.bind(idCust);
    if (!q.exec()) {
        // The database's refusal is the test for dependent rows; nothing is looked up beforehand.
        // These failures name no box, since a delete is not tied to a typed field.
        if (classifyError(q.lastError()) == DbErrorKind::InUse)
            return EntryOutcome::fail(EntryOutcome::Status::InUse, BdTexts::CustDeleteRefused);
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(q.lastError()));
    }
    // Another desk deleted the customer meanwhile: nothing was deleted here, so it is not "done".
    if (q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, kCustomerDeletedMeanwhile);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()));
    return EntryOutcome::done(idCust);
}

QString listSql(bool goalBazar)
{
    // The customers without a policy, from their own table alone: a page of the list then starts
    // after its last row by the list's keys, which a join would make ambiguous.
    if (goalBazar)
        return QStringLiteral("SELECT * FROM tbl_Customer WHERE NOT EXISTS "
                              "(SELECT 1 FROM tbl_Ins WHERE tbl_Ins.idCust = tbl_Customer.idCust)");
    return QStringLiteral("SELECT * FROM tbl_Customer");
}

// A bare column name, kept apart from listSql, which carries no ORDER BY of its own.
QString defaultOrder() { return QStringLiteral("Cust_Family"); }

// Trimming inside the grouping makes a job stored with and without outer blanks one suggestion,
// and jobs that are NULL or only blanks are left out.
QStringList jobSuggestions(QSqlDatabase db)
{
    QStringList jobs;
    // Grouped rather than DISTINCT: the Persian order is of an expression the result does not hold.
    SqlQuery q(QStringLiteral("SELECT TRIM(Cust_Job) AS j FROM tbl_Customer "
                              "WHERE Cust_Job IS NOT NULL AND TRIM(Cust_Job) <> '' GROUP BY TRIM(Cust_Job) "
                              "ORDER BY TRIM(Cust_Job) COLLATE PERSIAN"),
               use(db));
    if (q.exec())
        while (q.next())
            jobs << q.value(0).toString();
    // A failed query ends here with an empty list, the same as a table without jobs; the box then
    // simply has nothing to suggest.
    return jobs;
}

std::optional<int> count(QSqlDatabase db)
{
    const std::optional<QVariant> v = scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer"), {}, QVariant(), nullptr, use(db));
    // Passed on as nullopt so that a failed count is not shown as zero customers.
    if (!v)
        return std::nullopt;
    return v->toInt();
}

} // namespace Customers
