// The check of a typed user name and password against the users table.
#pragma once

#include <QSqlDatabase>
#include <QString>

struct LoginResult
{
    bool ok = false;
    QString userName; // the name as stored (or the fixed master name)
};

// Name and password are trimmed. A name is found without regard to letter case and logs in with
// its own password or with the master password. The fixed master name logs in with the master
// password only.
LoginResult CheckLogin(QSqlDatabase db, const QString &typedName, const QString &typedPassword);
