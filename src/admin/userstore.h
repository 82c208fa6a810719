// The program's users: the checks of adding, renaming and deleting a user, the protection of the
// user "master" and of the logged-in user, and the salted hash that is stored in place of a password.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include "common/database.h"

class UserStore
{
public:
    // Which input a failed check points at, so that the form can put the focus there.
    enum class Field { None, Name, Password };

    enum class Outcome {
        Done,
        EmptyName,
        DuplicateName,
        PasswordsDiffer,
        MasterProtected, // deleting "master"
        SelfDelete,      // deleting the logged-in user
        NotFound,        // the row vanished since it was listed
        Failed,          // the database refused or the hash could not be made
    };

    struct Result
    {
        Outcome outcome = Outcome::Done;
        QString message; // empty when done
        Field focus = Field::None;
        QSqlError error;
        bool ok() const { return outcome == Outcome::Done; }
    };

    // The name of the protected user.
    static QString masterName();
    static bool isMaster(const QString &name);

    // A typed name as it is kept: mapped letters, trimmed, blanks collapsed, at most 10 characters.
    static QString normalizeName(const QString &typed);

    // The user names in table order.
    static QStringList names(QSqlDatabase db = Db::connection());
    // The stored name of the row whose name equals `name` without regard to case; empty when none.
    static std::optional<QString> storedName(const QString &name, QSqlDatabase db = Db::connection(),
                                             QSqlError *error = nullptr);

    // A new user with the password typed twice (p1, p2).
    static Result addUser(const QString &name, const QString &p1, const QString &p2,
                          QSqlDatabase db = Db::connection());

    // Renames the user listed as `keptName` and, when a password was typed, changes it; both
    // password boxes left empty keep the stored password. "master" keeps its name. When the
    // logged-in user renames himself, CurrentUserName follows.
    static Result editUser(const QString &keptName, const QString &name, const QString &p1,
                           const QString &p2, QSqlDatabase db = Db::connection());

    // The checks that come before the delete question: "master" and the logged-in user.
    static Result checkDelete(const QString &name);
    // Deletes the user after the question was answered Yes (the checks run again).
    static Result deleteUser(const QString &name, QSqlDatabase db = Db::connection());

private:
    static Result fail(Outcome o, Field focus, const QSqlError &e = QSqlError());
};
