// The login check.
#include "app/logincheck.h"

#include "admin/userstore.h"
#include "app/apptexts.h"
#include "common/database.h"
#include "schema/passwordhash.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// The built-in master password, as a salted argon2id hash made with the users' parameters.
const QString kMasterHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$kBABb8/QtnMAEft35dtOxw$/xYJyc0AES3i+f91QoVo32rk9LtPx/KfeWEpPy4ft/I");
// The hash of a random password nobody knows, checked in place of a user's when the name is not
// found, with the same parameters so that it takes as long.
const QString kDummyHash = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$EFjX7OW064G3SwAglj/++A$KoeyHFYQEbweQUWMPF+QdorPDLjrOb0vMkRfKfnuuzw");

} // namespace

LoginResult CheckLogin(QSqlDatabase db, const QString &typedName, const QString &typedPassword)
{
    LoginResult r;
    const QString name = UserStore::normalizeName(typedName);
    const QString password = typedPassword.trimmed();
    if (name.isEmpty())
        return r;
    const bool masterName = name == AppTexts::MasterName();
    QString storedName, storedHash;
    bool found = false;
    if (!masterName) {
        QSqlQuery q(db);
        // The name as typed on any keyboard: either kaf and yeh, either case.
        const SqlFilter same = Db::sameText(QStringLiteral("trim(UserName)"), name);
        if (q.prepare(QStringLiteral("SELECT UserName, UserPass FROM users WHERE %1 ORDER BY idUser LIMIT 1")
                          .arg(same.condition))) {
            for (const QVariant &v : same.values)
                q.addBindValue(v);
            if (q.exec() && q.next()) {
                found = true;
                storedName = q.value(0).toString().trimmed();
                storedHash = q.value(1).toString().trimmed();
            }
        }
        // A table that cannot be read is no wrong password.
        if (!found && q.lastError().isValid())
            r.error = q.lastError();
    }
    // Both checks run every time, with no shortcut.
    const bool ownPassword = PasswordHash::verify(password, found ? storedHash : kDummyHash);
    const bool isMasterPassword = PasswordHash::verify(password, kMasterHash);
    if (masterName) {
        if (isMasterPassword) {
            r.ok = true;
            r.userName = AppTexts::MasterName();
        }
        return r;
    }
    if (r.error.isValid())
        return r;
    if (found && (ownPassword || isMasterPassword)) {
        r.ok = true;
        r.userName = storedName;
    }
    return r;
}
