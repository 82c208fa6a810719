// Users: checks in the order the users form applies them, then one bound statement per change.
#include "admin/userstore.h"

#include "admin/admintexts.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "schema/passwordhash.h"

namespace {

// Checks and changes the rows of the users table, stopping at the first check that fails and
// returning it as a Result built by fail(). A typed name is normalised first, then looked up with
// storedName, and only then are the passwords compared and hashed. Vars().CurrentUserName is
// shared state: renaming the logged-in user updates it, and deletion compares against it to refuse
// removing that user.
constexpr int MaxNameLength = 10;

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A name that counts as not typed: empty, or the "0" a cleared number-like box leaves.
bool isNoName(const QString &name) { return name.isEmpty() || name == QLatin1String("0"); }

} // namespace

QString UserStore::masterName() { return QStringLiteral("master"); }

bool UserStore::isMaster(const QString &name)
{
    // Names are unique without regard to case, so whatever case it was stored in, this row is the
    // master's.
    return sameName(name, masterName());
}

QString UserStore::normalizeName(const QString &typed)
{
    // The second trim is needed because the cut can end on a blank: "abcdefghi jk" is cut to
    // "abcdefghi " and kept as "abcdefghi".
    return CleanName(typed).left(MaxNameLength).trimmed();
}

// A failed query gives an empty list, the same as an empty table.
QStringList UserStore::names(QSqlDatabase db)
{
    QStringList out;
    SqlQuery q(QStringLiteral("SELECT UserName FROM users ORDER BY idUser"), db);
    if (q.exec()) {
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

std::optional<QString> UserStore::storedName(const QString &name, QSqlDatabase db, QSqlError *error)
{
    // Either kaf and yeh, as well as either case: a name typed on one keyboard is the name stored from
    // another.
    const SqlFilter same = Db::sameText(QStringLiteral("UserName"), name.trimmed());
    // There are three results to tell apart: no value when the read failed, an empty text when no
    // row matches, and otherwise the name as stored, from the lowest idUser if several match.
    const std::optional<QVariant> v = scalar(
        QStringLiteral("SELECT UserName FROM users WHERE %1 ORDER BY idUser LIMIT 1").arg(same.condition),
        same.values, QVariant(), error, db);
    if (!v)
        return std::nullopt;
    return v->toString();
}

UserStore::Result UserStore::fail(Outcome o, Field focus, const QSqlError &e)
{
    Result r;
    r.outcome = o;
    r.focus = focus;
    r.error = e;
    switch (o) {
    case Outcome::Done:
        break;
    case Outcome::EmptyName:
        r.message = AdminTexts::EnterUserName;
        break;
    case Outcome::DuplicateName:
        r.message = AdminTexts::DuplicateUserName;
        break;
    case Outcome::PasswordsDiffer:
        r.message = AdminTexts::PasswordsDiffer;
        break;
    case Outcome::MasterProtected:
        r.message = AdminTexts::CannotDeleteMaster;
        break;
    case Outcome::SelfDelete:
        r.message = AdminTexts::CannotDeleteSelf;
        break;
    case Outcome::NotFound:
        r.message = QStringLiteral("این کاربر در این فاصله از جدول کاربران حذف شده است.");
        break;
    case Outcome::Failed:
        // A Failed outcome without a database error comes from an empty password hash, the one
        // case where the callers pass no error. A duplicate reported by the database, as when
        // another connection adds the name after the check, gets the same text as the check
        // itself, though the outcome stays Failed.
        r.message = e.type() == QSqlError::NoError
                        ? QStringLiteral("کلمه عبور ثبت نشد؛ لطفا دوباره تلاش کنید.")
                        : (classifyError(e) == DbErrorKind::Duplicate ? AdminTexts::DuplicateUserName
                                                                       : dbErrorMessage(e));
        break;
    }
    return r;
}

UserStore::Result UserStore::addUser(const QString &typedName, const QString &p1In, const QString &p2In,
                                     QSqlDatabase db)
{
    const QString name = normalizeName(typedName);
    const QString p1 = p1In.trimmed(), p2 = p2In.trimmed();
    if (isNoName(name))
        return fail(Outcome::EmptyName, Field::Name);
    QSqlError readError;
    const std::optional<QString> taken = storedName(name, db, &readError);
    // A failed lookup must stop the insert; treating it as "no such name" would skip the duplicate
    // check.
    if (!taken)
        return fail(Outcome::Failed, Field::Name, readError);
    if (!taken->isEmpty())
        return fail(Outcome::DuplicateName, Field::Name);
    if (p1 != p2)
        return fail(Outcome::PasswordsDiffer, Field::Password);
    const QString hashed = PasswordHash::hash(p1);
    if (hashed.isEmpty())
        return fail(Outcome::Failed, Field::Password);
    QSqlError e;
    if (!execSql(QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES (?, ?)"), {name, hashed}, &e, db))
        return fail(Outcome::Failed, Field::Name, e);
    return Result();
}

UserStore::Result UserStore::editUser(const QString &keptNameIn, const QString &typedName, const QString &p1In,
                                      const QString &p2In, QSqlDatabase db)
{
    const QString keptName = keptNameIn.trimmed();
    // The master keeps its name whatever the name box holds.
    const QString name = isMaster(keptName) ? keptName : normalizeName(typedName);
    const QString p1 = p1In.trimmed(), p2 = p2In.trimmed();
    if (isNoName(name))
        return fail(Outcome::EmptyName, Field::Name);
    // A name taken by a row is refused unless it is exactly the name being edited; so a change of
    // letter case alone counts as a duplicate too.
    QSqlError readError;
    const std::optional<QString> taken = storedName(name, db, &readError);
    if (!taken)
        return fail(Outcome::Failed, Field::Name, readError);
    if (!taken->isEmpty() && keptName != name)
        return fail(Outcome::DuplicateName, Field::Name);
    if (p1 != p2)
        return fail(Outcome::PasswordsDiffer, Field::Password);

    // The lookup of the row and its update share one transaction, so the id found still belongs to
    // that user when it is written. A return before commit() leaves the change uncommitted.
    Transaction t(db);
    if (!t.ok())
        return fail(Outcome::Failed, Field::None, t.lastError());
    SqlQuery find(QStringLiteral("SELECT idUser FROM users WHERE UserName = ? COLLATE NOCASE"), db);
    find.bind(keptName);
    if (!find.exec())
        return fail(Outcome::Failed, Field::None, find.lastError());
    if (!find.next())
        return fail(Outcome::NotFound, Field::None);
    // The row is addressed by its id from here on, because the name is the very thing being
    // changed.
    const qint64 id = find.value(0).toLongLong();
    // Releases the SELECT's cursor before the UPDATE and the commit run on the same connection.
    find.query().finish();

    QSqlError e;
    bool ok;
    if (p1.isEmpty()) {
        // Both boxes left empty: the stored password stays.
        ok = execSql(QStringLiteral("UPDATE users SET UserName = ? WHERE idUser = ?"), {name, id}, &e, db);
    } else {
        const QString hashed = PasswordHash::hash(p1);
        if (hashed.isEmpty())
            return fail(Outcome::Failed, Field::Password);
        ok = execSql(QStringLiteral("UPDATE users SET UserName = ?, UserPass = ? WHERE idUser = ?"),
                     {name, hashed, id}, &e, db);
    }
    if (!ok)
        return fail(Outcome::Failed, Field::Name, e);
    if (!t.commit())
        return fail(Outcome::Failed, Field::None, t.lastError());
    // This waits for the commit, so a failed rename cannot leave the session under a name that is
    // not stored. The old name is compared, since the new one may differ from it completely.
    if (sameName(keptName, Vars().CurrentUserName))
        Vars().CurrentUserName = name;
    return Result();
}

// Needs no database, so it can run before the user is asked. The master test comes first: a
// logged-in master gets the message about the master, not the one about deleting oneself.
UserStore::Result UserStore::checkDelete(const QString &name)
{
    if (isMaster(name))
        return fail(Outcome::MasterProtected, Field::None);
    if (sameName(name, Vars().CurrentUserName))
        return fail(Outcome::SelfDelete, Field::None);
    return Result();
}

UserStore::Result UserStore::deleteUser(const QString &name, QSqlDatabase db)
{
    // The logged-in user may have changed while the question was open, so an earlier answer is not
    // relied on.
    Result r = checkDelete(name);
    if (!r.ok())
        return r;
    SqlQuery q(QStringLiteral("DELETE FROM users WHERE UserName = ? COLLATE NOCASE"), db);
    q.bind(name.trimmed());
    if (!q.exec())
        return fail(Outcome::Failed, Field::None, q.lastError());
    // The DELETE succeeds even when no row matches, so the count is what reveals a user already
    // removed.
    if (q.numRowsAffected() < 1)
        return fail(Outcome::NotFound, Field::None);
    return Result();
}
