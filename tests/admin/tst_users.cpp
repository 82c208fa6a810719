// Users: the checks of the users form, the password kept or replaced by an edit, and the
// protection of "master" and of the logged-in user.
#include "admin/admintexts.h"
#include "admin/userstore.h"
#include "app/logincheck.h"
#include "common/globals.h"
#include "schema/passwordhash.h"
#include "testdb.h"

#include <QtTest>

// Runs the user store's add, edit and delete against a fresh database in each test and judges them
// by their outcome, by the rows in the users table and by whether the new or old password
// verifies. Refused actions must leave the table as it was, so the stored password or the row
// count is often taken first and compared afterwards. The logged-in name lives in the globals:
// editing may change it and deleting depends on it. Some tests also ask the login check, since it
// has to accept the same names and passwords that the store writes.
class TestUsers : public QObject
{
    Q_OBJECT

    static QString storedPass(const QString &name)
    {
        // NOCASE finds the name in whatever case its Latin letters were typed; SQLite folds only
        // ASCII letters this way.
        return scalar(QStringLiteral("SELECT UserPass FROM users WHERE UserName = ? COLLATE NOCASE"), {name}).value().toString();
    }
    static int userCount() { return scalar(QStringLiteral("SELECT count(*) FROM users")).value().toInt(); }

private slots:
    // The logged-in name is a global that some tests set, so it must not carry over to the next
    // one.
    void init() { ResetVars(); InitGlobals(); }

    void addChecks_data()
    {
        // Each row has a single fault, so the outcome, the message and the box to focus can belong
        // to that fault alone. "ali" is added by the test before the row is tried.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        using O = UserStore::Outcome;
        using F = UserStore::Field;
        // A name of blanks counts as empty, and so does "0" in the next row.
        QTest::newRow("empty") << "   " << "a" << "a" << int(O::EmptyName) << AdminTexts::EnterUserName << int(F::Name);
        QTest::newRow("zero") << "0" << "a" << "a" << int(O::EmptyName) << AdminTexts::EnterUserName << int(F::Name);
        QTest::newRow("duplicate other case") << "ALI" << "x" << "x" << int(O::DuplicateName)
                                              << AdminTexts::DuplicateUserName << int(F::Name);
        // The blanks are trimmed and the case ignored before comparing, so " Master " meets
        // "master".
        QTest::newRow("duplicate master") << " Master " << "x" << "x" << int(O::DuplicateName)
                                          << AdminTexts::DuplicateUserName << int(F::Name);
        QTest::newRow("passwords differ") << "reza" << "abc" << "abd" << int(O::PasswordsDiffer)
                                          << AdminTexts::PasswordsDiffer << int(F::Password);
    }
    void addChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(int, focus);
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("1"), QStringLiteral("1")).ok());
        // Counted after "ali" is in, so that a refused add must leave exactly this number.
        const int before = userCount();
        const UserStore::Result r = UserStore::addUser(name, p1, p2);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        QCOMPARE(int(r.focus), focus);
        QCOMPARE(userCount(), before);
    }

    void addStoresHashOfTrimmedPasswordAndCutName()
    {
        TestDb db;
        // The name loses its outer blanks and is cut to ten characters: "abcdefghijKLM" is kept as
        // "abcdefghij". The two passwords differ only by blanks and still count as the same,
        // because they are trimmed before they are compared.
        const UserStore::Result r =
            UserStore::addUser(QStringLiteral("  abcdefghijKLM "), QStringLiteral(" s3cret "), QStringLiteral("s3cret"));
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(UserStore::storedName(QStringLiteral("abcdefghij")).value(), QStringLiteral("abcdefghij"));
        const QString stored = storedPass(QStringLiteral("abcdefghij"));
        // The password must not be readable in the table, yet the trimmed text has to verify
        // against what is stored.
        QVERIFY(stored != QLatin1String("s3cret"));
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(QStringLiteral("s3cret"), stored));
        // Typed keheh and doubled blanks are stored as every other name is; the Persian yeh as typed.
        QCOMPARE(UserStore::normalizeName(QStringLiteral(" ک  ی ")), QStringLiteral(u"\u0643 \u06CC"));
    }

    void editKeepsOrChangesPassword()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("old"), QStringLiteral("old")).ok());
        // Kept to compare the stored text itself: an edit without a password must not touch it.
        const QString before = storedPass(QStringLiteral("ali"));

        // Both boxes left empty: only the name changes, the password stays.
        QVERIFY(UserStore::editUser(QStringLiteral("ali"), QStringLiteral("reza"), QString(), QStringLiteral("  ")).ok());
        // storedName gives an empty text when no user has the name, so the old name is gone after
        // the edit.
        QVERIFY(UserStore::storedName(QStringLiteral("ali")).value().isEmpty());
        QCOMPARE(storedPass(QStringLiteral("reza")), before);
        QVERIFY(PasswordHash::verify(QStringLiteral("old"), storedPass(QStringLiteral("reza"))));

        // One box typed, the other empty: they differ.
        const UserStore::Result differ =
            UserStore::editUser(QStringLiteral("reza"), QStringLiteral("reza"), QStringLiteral("new"), QString());
        QCOMPARE(differ.outcome, UserStore::Outcome::PasswordsDiffer);
        // The refused edit has written nothing.
        QCOMPARE(storedPass(QStringLiteral("reza")), before);

        // A new password typed twice: the old one no longer logs in, the new one does.
        QVERIFY(UserStore::editUser(QStringLiteral("reza"), QStringLiteral("reza"), QStringLiteral("new"),
                                    QStringLiteral("new"))
                    .ok());
        QVERIFY(PasswordHash::verify(QStringLiteral("new"), storedPass(QStringLiteral("reza"))));
        QVERIFY(!PasswordHash::verify(QStringLiteral("old"), storedPass(QStringLiteral("reza"))));
        // The login dialog's check agrees.
        QVERIFY(CheckLogin(Db::connection(), QStringLiteral(" REZA "), QStringLiteral("new")).ok);
        QCOMPARE(CheckLogin(Db::connection(), QStringLiteral("reza"), QStringLiteral("new")).userName,
                 QStringLiteral("reza"));
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("reza"), QStringLiteral("old")).ok);
        // The old name no longer logs in either, since the edit renamed the row and did not add a
        // second one.
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("ali"), QStringLiteral("old")).ok);
    }

    // A user stored by an older release with the Arabic yeh logs in with the name typed on a Persian
    // keyboard, and that name is taken for a new user.
    void aNameWithEitherYehIsOneUser()
    {
        TestDb db;
        // The two spellings differ only in the last letter, U+064A against U+06CC.
        const QString arabic = QStringLiteral(u"\u0639\u0644\u064A"),
                      persian = QStringLiteral(u"\u0639\u0644\u06CC");
        // Written straight into the table, so that the row holds exactly this spelling and does
        // not pass through the store.
        QVERIFY(execSql(QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES (?, ?)"),
                        {arabic, PasswordHash::hash(QStringLiteral("pw"))}));
        const LoginResult in = CheckLogin(Db::connection(), persian, QStringLiteral("pw"));
        QVERIFY(in.ok);
        // The login returns the spelling that is stored, not the one that was typed.
        QCOMPARE(in.userName, arabic);
        QCOMPARE(UserStore::storedName(persian).value(), arabic);
        // The whole list is compared, so a refused add can neither add a row nor alter the
        // spelling of the existing one.
        const QStringList before = UserStore::names();
        const UserStore::Result added = UserStore::addUser(persian, QStringLiteral("x"), QStringLiteral("x"));
        QCOMPARE(added.outcome, UserStore::Outcome::DuplicateName);
        QCOMPARE(UserStore::names(), before);
    }

    void editChecks()
    {
        TestDb db;
        // Two empty passwords are accepted for a new user; unlike in an edit, there is no old one
        // to keep.
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QString(), QString()).ok());
        QVERIFY(UserStore::addUser(QStringLiteral("sara"), QString(), QString()).ok());
        using O = UserStore::Outcome;
        // "SARA" belongs to another row whatever its case.
        QCOMPARE(UserStore::editUser(QStringLiteral("ali"), QStringLiteral("SARA"), QString(), QString()).outcome,
                 O::DuplicateName);
        // A change of letter case alone finds the row itself under another spelling.
        QCOMPARE(UserStore::editUser(QStringLiteral("ali"), QStringLiteral("Ali"), QString(), QString()).outcome,
                 O::DuplicateName);
        // Saving under the very same spelling is not a duplicate, so an edit that leaves the name
        // alone goes through.
        QCOMPARE(UserStore::editUser(QStringLiteral("ali"), QStringLiteral("ali"), QString(), QString()).outcome,
                 O::Done);
        QCOMPARE(UserStore::editUser(QStringLiteral("ali"), QString(), QString(), QString()).outcome, O::EmptyName);
        // The name passes the checks, but there is no row to change, and that must not be reported
        // as done.
        QCOMPARE(UserStore::editUser(QStringLiteral("gone"), QStringLiteral("gone"), QString(), QString()).outcome,
                 O::NotFound);
    }

    void masterKeepsItsName()
    {
        TestDb db;
        const QString before = storedPass(QStringLiteral("master"));
        // The edit succeeds although the new name is not taken: "boss" is ignored without an
        // error, while the new password is stored.
        QVERIFY(UserStore::editUser(QStringLiteral("master"), QStringLiteral("boss"), QStringLiteral("pw2"),
                                    QStringLiteral("pw2"))
                    .ok());
        QCOMPARE(UserStore::storedName(QStringLiteral("master")).value(), QStringLiteral("master"));
        QVERIFY(UserStore::storedName(QStringLiteral("boss")).value().isEmpty());
        QVERIFY(storedPass(QStringLiteral("master")) != before);
        QVERIFY(PasswordHash::verify(QStringLiteral("pw2"), storedPass(QStringLiteral("master"))));
    }

    void renamingYourselfFollowsTheLogin()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QString(), QString()).ok());
        // Spelled differently from the row on purpose: the logged-in user has to be recognised
        // whatever the case, or the global would keep a name that no longer exists.
        Vars().CurrentUserName = QStringLiteral("ALI");
        QVERIFY(UserStore::editUser(QStringLiteral("ali"), QStringLiteral("alireza"), QString(), QString()).ok());
        QCOMPARE(Vars().CurrentUserName, QStringLiteral("alireza"));
        // Renaming another user leaves the login as it is.
        QVERIFY(UserStore::addUser(QStringLiteral("sara"), QString(), QString()).ok());
        QVERIFY(UserStore::editUser(QStringLiteral("sara"), QStringLiteral("sarah"), QString(), QString()).ok());
        QCOMPARE(Vars().CurrentUserName, QStringLiteral("alireza"));
    }

    void deleteRules_data()
    {
        // `loggedIn` goes into the globals before the delete. The message is empty when the delete
        // is allowed.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        using O = UserStore::Outcome;
        QTest::newRow("master") << "master" << "ali" << int(O::MasterProtected) << AdminTexts::CannotDeleteMaster;
        QTest::newRow("master other case") << "MASTER" << "ali" << int(O::MasterProtected)
                                           << AdminTexts::CannotDeleteMaster;
        // The logged-in name is compared trimmed and without regard to case, so " Ali " is still
        // the target "ali".
        QTest::newRow("himself") << "ali" << " Ali " << int(O::SelfDelete) << AdminTexts::CannotDeleteSelf;
        QTest::newRow("another") << "sara" << "ali" << int(O::Done) << QString();
        // The logged-in name is not the target's, so "ali" may be deleted.
        QTest::newRow("by the fixed login") << "ali" << QStringLiteral("ژپخ") << int(O::Done) << QString();
    }
    void deleteRules()
    {
        QFETCH(QString, target);
        QFETCH(QString, loggedIn);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QString(), QString()).ok());
        QVERIFY(UserStore::addUser(QStringLiteral("sara"), QString(), QString()).ok());
        Vars().CurrentUserName = loggedIn;
        const int before = userCount();
        // The check alone and the deletion itself must reach the same verdict for every row.
        QCOMPARE(int(UserStore::checkDelete(target).outcome), outcome);
        const UserStore::Result r = UserStore::deleteUser(target);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        // An allowed delete takes away exactly one row and a refused one none.
        QCOMPARE(userCount(), r.ok() ? before - 1 : before);
        if (r.ok())
            QVERIFY(UserStore::storedName(target).value().isEmpty());
    }

    void deleteWithQuoteInName()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("o'neil"), QString(), QString()).ok());
        // Both names hold quotes that would end a text literal if they were pasted into a
        // statement. This one would also make a condition true for every row, so it has to be
        // stored as plain data.
        QVERIFY(UserStore::addUser(QStringLiteral("x' OR '1'='1"), QString(), QString()).ok());
        const int before = userCount();
        QVERIFY(UserStore::deleteUser(QStringLiteral("o'neil")).ok());
        // Only the row named has gone; the other users are still there.
        QCOMPARE(userCount(), before - 1);
    }
};

// Only the store and the login check are used, with no widgets, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
