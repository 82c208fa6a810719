// The marketer register's rules and its writes.
#include "basedata/visitor.h"

#include "basedata/visrate.h"
#include "common/insertedkey.h"
#include "common/jalali.h"

#include "basedata/basedatatexts.h"
#include "basedata/partyaccount.h"
#include "common/database.h"
#include "common/textutil.h"

#include <QSqlRecord>

namespace {

// Loads, checks and saves marketers in tbl_Visitors. The table returned by textColumns drives both
// directions: fromRecord fills the members from it, and the column and value lists of the INSERT
// and UPDATE are built from it. Before a save, checkForSave normalizes the marketer and then
// checks it, since the writes bind the members largely as they stand. Insert and update write the
// marketer and its account row in one transaction, and insert adds the share rows as well; the key
// or the outcome is reported after the commit.
QSqlDatabase use(QSqlDatabase db) { return db.isValid() ? db : Db::connection(); }

const QString kBoxCode = QStringLiteral("txt_VisitorCode");
const QString kBoxFamily = QStringLiteral("txt_Visitor_Family");

const QString kVisitorGone = QStringLiteral(
    "این بازاریاب در این فاصله توسط کاربر دیگری از سیستم حذف شده است و تغییرات ثبت نشد.");
const QString kVisitorDeletedMeanwhile =
    QStringLiteral("این بازاریاب در این فاصله توسط کاربر دیگری از سیستم حذف شده است.");


// The names and the values of columnValues are matched by position alone: code first, then the
// text columns, then kind and shortage. A column added to one list must be added at the same place
// in the other.
QStringList columnNames()
{
    QStringList names{QStringLiteral("VisitorCode")};
    for (const VisitorTextColumn &col : Visitors::textColumns())
        names << QLatin1String(col.column);
    names << QStringLiteral("Visitor_Type") << QStringLiteral("Visitor_Shortage");
    return names;
}

QVariantList columnValues(const Visitor &v)
{
    QVariantList values{v.codeValue()};
    for (const VisitorTextColumn &col : Visitors::textColumns())
        values << v.*(col.member);
    // The kind is brought into 0 to 2 once more here, so even a marketer that skipped normalize
    // cannot store, say, 7: it is written as 0. Shortage is stored as 1 or 0.
    values << Party::readVisitorType(v.visitorType) << (v.shortage ? 1 : 0);
    return values;
}

} // namespace

namespace Visitors {

// Each entry ties a column to its form box and to the member that holds it. A new text column
// needs an entry here to be read and written, and a line in normalize if its text is to be
// cleaned. The list is static, so the returned reference stays valid.
const QList<VisitorTextColumn> &textColumns()
{
    static const QList<VisitorTextColumn> cols = {
        {"Visitor_Sex", "txt_Visitor_Sex", &Visitor::sex},
        {"Visitor_Name", "txt_Visitor_Name", &Visitor::name},
        {"Visitor_Family", "txt_Visitor_Family", &Visitor::family},
        {"Visitor_MeliCode", "txt_Visitor_MeliCode", &Visitor::meliCode},
        {"Visitor_BD", "txt_Visitor_BD", &Visitor::birthDate},
        {"Visitor_Mobile_1", "txt_Visitor_Mobile_1", &Visitor::mobile1},
        {"Visitor_Mobile_2", "txt_Visitor_Mobile_2", &Visitor::mobile2},
        {"Visitor_Work_Address", "txt_Visitor_Work_Address", &Visitor::workAddress},
        {"Visitor_Work_Tel", "txt_Visitor_Work_Tel", &Visitor::workTel},
        {"Visitor_Work_Fax", "txt_Visitor_Work_Fax", &Visitor::workFax},
        {"Visitor_Home_Address", "txt_Visitor_Home_Address", &Visitor::homeAddress},
        {"Visitor_Home_Tel", "txt_Visitor_Home_Tel", &Visitor::homeTel},
        {"Visitor_FatherName", "txt_Visitor_FatherName", &Visitor::fatherName},
        {"Visitor_CardNo", "txt_Visitor_CardNo", &Visitor::cardNo},
        {"Visitor_Card_Sodoor", "txt_Visitor_Card_Sodoor", &Visitor::cardSodoor},
        {"Visitor_Marreid", "txt_Visitor_Marreid", &Visitor::married},
        {"Visitor_Email", "txt_Visitor_Email", &Visitor::email},
        {"Visitor_Note", "txt_Visitor_Note", &Visitor::note},
    };
    return cols;
}

// Sex, marital status and birth date start with list entries or the "no date" text instead of
// empty strings, so an untouched form already holds values the readers and the date check know.
Visitor blank()
{
    Visitor v;
    v.sex = BdTexts::SexMale;
    v.married = BdTexts::MarriedUnknown;
    v.birthDate = BdTexts::NoDate;
    return v;
}

Visitor fromRecord(const QSqlRecord &r)
{
    Visitor v;
    const int id = r.indexOf(QStringLiteral("idVs"));
    // A row read without its key column gets -1, which cannot be mistaken for a real key.
    v.idVs = id < 0 ? -1 : r.value(id).toInt();
    v.code = Party::recordText(r, "VisitorCode");
    for (const VisitorTextColumn &col : textColumns())
        v.*(col.member) = Party::recordText(r, col.column);
    // The loop above has copied the raw stored texts, so these two are replaced by their list
    // entries afterwards; done earlier, the loop would overwrite them.
    v.sex = Party::readSex(v.sex);
    v.married = Party::readMarried(v.married);
    // A column the row lacks reads as empty text, and toInt makes that 0: such a marketer gets
    // kind 0 and no shortage.
    v.visitorType = Party::readVisitorType(Party::recordText(r, "Visitor_Type").toInt());
    v.shortage = Party::recordText(r, "Visitor_Shortage").toInt() != 0;
    return v;
}

std::optional<Visitor> load(int idVs, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tbl_Visitors WHERE idVs = ?"), use(db));
    q.bind(idVs);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return fromRecord(q.query().record());
}

std::optional<Visitor> loadByCode(int visitorCode, QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tbl_Visitors WHERE VisitorCode = ?"), use(db));
    q.bind(visitorCode);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return fromRecord(q.query().record());
}

void normalize(Visitor &v)
{
    v.code = Party::cleanCode(v.code);
    // The date is put into its box form before the check, because birthDateCheck expects
    // normalized text.
    v.birthDate = DateBoxText(v.birthDate);
    v.family = CleanName(v.family);
    v.name = CleanName(v.name);
    for (QString *code : {&v.meliCode, &v.mobile1, &v.mobile2})
        *code = Party::cleanCode(*code);
    for (QString *text : {&v.workAddress, &v.workTel, &v.workFax, &v.homeAddress, &v.homeTel, &v.fatherName,
                          &v.cardNo, &v.cardSodoor, &v.email, &v.note})
        *text = Party::cleanText(*text);
    v.sex = Party::readSex(v.sex);
    v.married = Party::readMarried(v.married);
    v.visitorType = Party::readVisitorType(v.visitorType);
}

// Returns the first problem only, in the order code, family, birth date, national code, first and
// second mobile. It changes nothing, so the texts should have been through normalize before.
FieldCheck check(const Visitor &v)
{
    bool ok = false;
    const QString code = v.code.trimmed();
    // Only plain digits with an optional minus: "12a", "1 2" and "+5" are not codes.
    bool plain = !code.isEmpty();
    // The limit of 128 is needed because isDigit also accepts Persian digits. The minus counts
    // only in first place with something after it: "-12" passes and "-" alone does not.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == u'-' && code.size() > 1))
            plain = false;
    }
    // Plain digits may still be too large for an int: "99999999999" passes the loop, but toInt
    // clears ok and the code is refused.
    if (plain)
        code.toInt(&ok);
    if (!ok)
        return FieldError{kBoxCode, BdTexts::VisCodeNotNumber};
    if (v.family.trimmed().isEmpty())
        return FieldError{kBoxFamily, BdTexts::VisFamilyEmpty};
    if (auto e = Party::birthDateCheck(v.birthDate, QStringLiteral("txt_Visitor_BD")))
        return e;
    if (auto e = Party::personCodeCheck(v.meliCode, QStringLiteral("txt_Visitor_MeliCode")))
        return e;
    if (auto e = Party::mobileCheck(v.mobile1, 1, QStringLiteral("txt_Visitor_Mobile_1")))
        return e;
    return Party::mobileCheck(v.mobile2, 2, QStringLiteral("txt_Visitor_Mobile_2"));
}

FieldCheck checkForSave(Visitor &v, EntryMode mode)
{
    // Only a new or edited marketer is saved; in other modes the object stays as it was and no
    // error is given.
    if (mode != EntryMode::New && mode != EntryMode::Edit)
        return std::nullopt;
    normalize(v);
    return check(v);
}

namespace {
EntryOutcome writeFailure(const QSqlError &e)
{
    // A duplicate is put down to the marketer code, so the message and the marked box both point
    // there.
    if (classifyError(e) == DbErrorKind::Duplicate)
        return EntryOutcome::fail(EntryOutcome::Status::Duplicate, BdTexts::VisCodeDuplicate, kBoxCode);
    return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(e), kBoxCode);
}
} // namespace

EntryOutcome insert(Visitor &v, QSqlDatabase db)
{
    // The connection is settled once, so that the transaction, the insert, the share rows and the
    // account row all run on the same one; on another connection they would fall outside the
    // transaction.
    db = use(db);
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxCode);
    const QStringList names = columnNames();
    // The placeholders are made from the number of names, so the two lists cannot differ in
    // length: three names would give "?,?,?".
    SqlQuery q(QStringLiteral("INSERT INTO tbl_Visitors (%1) VALUES (%2) RETURNING idVs")
                   .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
               db);
    q.bindAll(columnValues(v));
    if (!q.exec())
        return writeFailure(q.lastError());
    const int id = insertedKey(q).toInt();
    QSqlError err;
    // Share rows and the account row both refer to the key just returned, so they follow the
    // insert. If either fails, the function returns before the commit.
    if (!AddShareRowsForVisitor(id, &err, db))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(err), kBoxCode);
    if (!PartyAccounts::insertVisitorAccount(id, v.codeValue(), v.family, v.name, db, &err))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(err), kBoxCode);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxCode);
    // The key is set only after the commit, so a failed insert leaves the caller's marketer
    // without a key that does not exist in the table.
    v.idVs = id;
    return EntryOutcome::done(id);
}

EntryOutcome update(const Visitor &v, QSqlDatabase db)
{
    db = use(db);
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxCode);
    QStringList sets;
    // The assignments follow the order of columnNames, so the bound values fit them; the key of
    // the WHERE clause is bound last.
    for (const QString &n : columnNames())
        sets << n + QStringLiteral(" = ?");
    SqlQuery q(QStringLiteral("UPDATE tbl_Visitors SET %1 WHERE idVs = ?").arg(sets.join(u',')), db);
    q.bindAll(columnValues(v)).bind(v.idVs);
    if (!q.exec())
        return writeFailure(q.lastError());
    // This has to stand before the account is rewritten: rewriteVisitorAccount inserts a row when
    // it finds none, and would give an account to a marketer that is gone.
    if (q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, kVisitorGone, kBoxCode);
    QSqlError err;
    // The account's code and title are copies made from the marketer's code and names, so each
    // edit rewrites them in the same transaction to keep the two tables in step.
    if (!PartyAccounts::rewriteVisitorAccount(v.idVs, v.codeValue(), v.family, v.name, db, &err))
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(err), kBoxCode);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()), kBoxCode);
    return EntryOutcome::done(v.idVs);
}

EntryOutcome remove(int idVs, QSqlDatabase db)
{
    db = use(db);
    // Only the database's refusal for rows that hang on the marketer is reported as such; a busy
    // or failing database says so, and a marketer that another desk removed meanwhile is not "done".
    // A save of its own: it waits for another desk's save as every save does.
    Transaction t(db);
    if (!t.ok())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()));
    SqlQuery q(QStringLiteral("DELETE FROM tbl_Visitors WHERE idVs = ?"), db);
    q.bind(idVs);
    if (!q.exec()) {
        if (classifyError(q.lastError()) == DbErrorKind::InUse)
            return EntryOutcome::fail(EntryOutcome::Status::InUse, BdTexts::VisDeleteRefused);
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(q.lastError()));
    }
    // A DELETE that matches nothing is no error to the database, so the affected count has to tell
    // a marketer already gone from one deleted here.
    if (q.numRowsAffected() != 1)
        return EntryOutcome::fail(EntryOutcome::Status::Vanished, kVisitorDeletedMeanwhile);
    if (!t.commit())
        return EntryOutcome::fail(EntryOutcome::Status::Failed, dbErrorMessage(t.lastError()));
    return EntryOutcome::done(idVs);
}

QString listSql() { return QStringLiteral("SELECT * FROM tbl_Visitors"); }

QString defaultOrder() { return QStringLiteral("Visitor_Family"); }

std::optional<int> count(QSqlDatabase db)
{
    const std::optional<QVariant> v = scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Visitors"), {}, QVariant(), nullptr, use(db));
    // An empty register gives 0; no value means that the query brought none, so callers must not
    // read the two alike.
    if (!v)
        return std::nullopt;
    return v->toInt();
}

QString handOverName(const QString &family, const QString &name)
{
    // The separator is put in even when a part is empty: family " A " and name "B" give "A , B",
    // and an empty name gives "A , ".
    return family.trimmed() + QStringLiteral(" , ") + name.trimmed();
}

} // namespace Visitors
