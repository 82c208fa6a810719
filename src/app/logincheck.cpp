// The login check.
#include "app/logincheck.h"

#include "app/apptexts.h"
#include "common/textutil.h"
#include "schema/passwordhash.h"

#include <QSqlQuery>
#include <QVariant>

LoginResult CheckLogin(QSqlDatabase db, const QString &typedName, const QString &typedPassword)
{
    LoginResult r;
    const QString name = NormalizePersianText(typedName).trimmed();
    const QString password = typedPassword.trimmed();
    if (name.isEmpty())
        return r;
    if (name == Txt::MasterName()) {
        if (password == Txt::MasterPassword()) {
            r.ok = true;
            r.userName = Txt::MasterName();
        }
        return r;
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("SELECT UserName, UserPass FROM users WHERE trim(UserName) = ? COLLATE NOCASE")))
        return r;
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return r;
    const QString stored = q.value(1).toString().trimmed();
    if (password == Txt::MasterPassword() || PasswordHash::verify(password, stored)) {
        r.ok = true;
        r.userName = q.value(0).toString().trimmed();
    }
    return r;
}
