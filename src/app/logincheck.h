// The check of a typed user name and password against the users table.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct LoginResult
{
    bool ok = false;
    QString userName; // the name as stored (or the fixed master name)
    QSqlError error;  // the users could not be read: no answer either way
};

// The name is kept as the users form keeps it (letters mapped, blanks collapsed, cut to the
// column's length) and the password is trimmed. A name is found without regard to letter case and
// logs in with its own password or with the master password. The fixed master name logs in with
// the master password only. The master password is known only by its salted hash, and every
// attempt checks two hashes whether or not the name exists, so that the time a refusal takes does
// not tell which names are users.
LoginResult CheckLogin(QSqlDatabase db, const QString &typedName, const QString &typedPassword);
