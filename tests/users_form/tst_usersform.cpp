// The users window driven by its widget names: what browse shows, the checks of New, Edit and
// Delete with the focus and mode they leave, the stored password kept by an edit that leaves the
// boxes empty, and the login after a password or name change.
#include "../app/apptestutil.h"
#include "admin/admintexts.h"
#include "admin/forms/adminforms.h"
#include "admin/forms/tfrm_users.h"
#include "admin/userstore.h"
#include "app/logincheck.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "formtest.h"
#include "platform/forms/datagrid.h"
#include "schema/passwordhash.h"
#include "testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

namespace {

// Reads the column straight from the table rather than through UserStore, so the tests see what
// was really written. NOCASE lets a caller spell the name in another letter case than the stored
// one.
QString storedPass(const QString &name)
{
    return scalar(QStringLiteral("SELECT UserPass FROM users WHERE UserName = ? COLLATE NOCASE"), {name}).value().toString();
}

// The count includes the master row that a new TestDb already holds, so callers compare a count
// from before with one from after instead of a fixed number.
int userCount() { return scalar(QStringLiteral("SELECT count(*) FROM users")).value().toInt(); }

// Every user with the stored password, in the order of their keys.
QStringList usersAndPasswords()
{
    // The rows are ordered by key so that two readings can be compared as whole lists; a changed
    // name, a rehashed password, an added or a missing user makes them differ.
    QSqlQuery q(Db::connection());
    QStringList out;
    // A failed query comes back as a one-entry list with the error text, so the comparison in the
    // test fails and shows the reason.
    if (!q.exec(QStringLiteral("SELECT UserName, UserPass FROM users ORDER BY idUser")))
        return {q.lastError().text()};
    // A fresh result stands before its first row, so next() has to run before any value is read.
    while (q.next())
        out << q.value(0).toString() + u':' + q.value(1).toString();
    return out;
}

// Makes `name` the current row of the list by a click in the grid.
void select(Tfrm_Users &form, const QString &name)
{
    // The form must be shown before this is called, because the click needs a laid out grid.
    DataGrid *grid = child<DataGrid>(&form, "grd_Detail");
    QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // Column 1 carries the user name, as opensFromTheRegistryInBrowse checks by its title.
        const QModelIndex i = m->index(r, 1);
        if (i.data().toString() == name) {
            // visualRect() answers in viewport coordinates, so the click goes to the viewport and
            // not to the grid widget itself. A real click also takes the path a user's choice of
            // row takes.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
            QCOMPARE(grid->currentRow(), r);
            return;
        }
    }
    // Reached only when no row matched. The comparison is exact, so the name has to be given in
    // the stored letter case.
    QFAIL(qPrintable(QStringLiteral("no row ") + name));
}

} // namespace

// Each test makes its TestDb first and the form after it, so the form is destroyed while the
// database still exists. The widgets are reached by object name, which means that renaming a
// widget in the form breaks these tests at run time and not at compile time.
class TestUsersForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The forms have to be registered here, or FormRegistry::create()
    // would have no Tfrm_Users to make.
    void initTestCase()
    {
        startFormTests();
        registerAdminForms();
    }
    // Runs before every test and before every data row. The variables are shared by the whole
    // process, so a login name or an edited name left by one test would otherwise reach the next.
    void init()
    {
        ResetVars();
        InitGlobals();
        // The form compares this name with the row to be deleted; tests about deleting or renaming
        // oneself set another one before they build the form.
        Vars().CurrentUserName = QStringLiteral("master");
    }

    void opensFromTheRegistryInBrowse()
    {
        TestDb db;
        // Added after master, and expected after it in the list below: the opening order is not
        // alphabetical, since "ali" would then come first.
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("pw"), QStringLiteral("pw")).ok());
        // The unique_ptr owns the window; `form` is only a typed view of it and becomes null if
        // the registry made another class.
        std::unique_ptr<QWidget> created(FormRegistry::create(QStringLiteral("Tfrm_Users")));
        auto *form = qobject_cast<Tfrm_Users *>(created.get());
        QVERIFY(form);
        form->show();
        QCOMPARE(form->windowTitle(), AdminTexts::UsersCaption);
        QCOMPARE(form->mode(), Tfrm_Users::Browse);
        QCOMPARE(child<QLabel>(form, "Tablo")->text(), AdminTexts::UsersViewTitle);
        // In browse the entry boxes are locked and the list is live; New and Edit turn this round,
        // as checks() verifies for the list.
        QVERIFY(!child<QWidget>(form, "pnl_View")->isEnabled());
        QVERIFY(child<QWidget>(form, "pnl_Data")->isEnabled());
        // isVisible() is true only if the parents are shown too, which is why show() comes first.
        for (const char *name : {"cmd_New", "cmd_Edit", "cmd_Delete"})
            QVERIFY2(child<QPushButton>(form, name)->isVisible(), name);
        // isHidden() looks at the button's own state, so this proves that the form hid it and not
        // merely that a parent is out of sight.
        for (const char *name : {"cmd_Accept", "cmd_Cancel"})
            QVERIFY2(child<QPushButton>(form, name)->isHidden(), name);
        QCOMPARE(child<QPushButton>(form, "cmd_Accept")->toolTip(), AdminTexts::AcceptHint);

        // Every row shows the placeholder, never the stored password.
        auto *p1 = child<QLineEdit>(form, "txt_Password1");
        auto *p2 = child<QLineEdit>(form, "txt_Password2");
        QCOMPARE(child<QLineEdit>(form, "txt_UserName")->text(), QStringLiteral("master"));
        QCOMPARE(p1->echoMode(), QLineEdit::Password);
        QCOMPARE(p1->text(), AdminTexts::PasswordPlaceholder);
        // Moving to another record refills the boxes, so the placeholder is checked again after
        // the move and not only on the first row.
        child<QToolButton>(form, "nav_Last")->click();
        QCOMPARE(child<QLineEdit>(form, "txt_UserName")->text(), QStringLiteral("ali"));
        QCOMPARE(p1->text(), AdminTexts::PasswordPlaceholder);
        QCOMPARE(p2->text(), AdminTexts::PasswordPlaceholder);
        child<QToolButton>(form, "nav_Prior")->click();
        QCOMPARE(child<QLineEdit>(form, "txt_UserName")->text(), QStringLiteral("master"));

        // The list holds the names only: no password hash is read into it.
        DataGrid *grid = child<DataGrid>(form, "grd_Detail");
        // The search is for part of the field name: a column that came from UserPass under its own
        // name would be caught.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QVERIFY(!grid->model()->headerData(c, Qt::Horizontal).toString().contains(QLatin1String("Pass")));
        // select() and the title click below both count on the name being in column 1.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), AdminTexts::UserNameColumn);

        // No sort column before a title click: typing in the search box finds nothing.
        auto *search = child<QLineEdit>(form, "txt_Search");
        QCOMPARE(child<QLabel>(form, "lbl_Search")->text(), AdminTexts::SearchHelp);
        search->setText(QStringLiteral("al"));
        QCOMPARE(child<QLineEdit>(form, "txt_UserName")->text(), QStringLiteral("master"));
        // Cleared first because a QLineEdit reports a change only when its text differs; setting
        // "al" over "al" would start no second search.
        search->clear();
        // Stands for a click on the name column's title, which gives the search its column. The
        // same "al" that left the list on master now moves it to ali.
        grid->titleClicked(1);
        search->setText(QStringLiteral("al"));
        QCOMPARE(child<QLineEdit>(form, "txt_UserName")->text(), QStringLiteral("ali"));
        snapshot(form);
    }

    // Each check of New, Edit and Delete: its message, the mode it keeps or leaves, the box that
    // gets the focus and that nothing was written.
    void checks_data()
    {
        // The order of these columns is the order in which each row below streams its values, and
        // the types must match those fetched in checks().
        QTest::addColumn<QString>("command"); // cmd_New, cmd_Edit or cmd_Delete
        QTest::addColumn<QString>("row");     // the row selected before the command
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<QString>("focus");
        const QString master = QStringLiteral("master");
        // Copied to int because the modeAfter column is declared as int; checks() converts the
        // form's mode in the same way.
        const int New = Tfrm_Users::New, Edit = Tfrm_Users::Edit, Browse = Tfrm_Users::Browse;
        // Three blanks count as no name. The passwords are equal here, so only the name can cause
        // the refusal.
        QTest::newRow("new: empty name") << "cmd_New" << "ali" << master << "   " << "x" << "x"
                                         << QStringList{AdminTexts::EnterUserName} << New << "txt_UserName";
        // The single character "0" is refused with the same message as an empty name.
        QTest::newRow("new: name 0") << "cmd_New" << "ali" << master << "0" << "x" << "x"
                                     << QStringList{AdminTexts::EnterUserName} << New << "txt_UserName";
        QTest::newRow("new: duplicate in other case") << "cmd_New" << "ali" << master << "ALI" << "x" << "x"
                                                      << QStringList{AdminTexts::DuplicateUserName} << New
                                                      << "txt_UserName";
        // The name is free and valid, so the check gets as far as the passwords and the focus goes
        // to the first password box.
        QTest::newRow("new: passwords differ") << "cmd_New" << "ali" << master << "reza" << "abc" << "abd"
                                               << QStringList{AdminTexts::PasswordsDiffer} << New << "txt_Password1";
        // One filled box is a mismatch; only two empty boxes mean that no password was typed.
        QTest::newRow("new: one password box only") << "cmd_New" << "ali" << master << "reza" << "abc" << ""
                                                    << QStringList{AdminTexts::PasswordsDiffer} << New
                                                    << "txt_Password1";
        QTest::newRow("edit: empty name") << "cmd_Edit" << "ali" << master << "" << "" << ""
                                          << QStringList{AdminTexts::EnterUserName} << Edit << "txt_UserName";
        // The row sara exists in small letters, so "Sara" meets it although the spelling differs.
        QTest::newRow("edit: another user's name") << "cmd_Edit" << "ali" << master << "Sara" << "" << ""
                                                   << QStringList{AdminTexts::DuplicateUserName} << Edit
                                                   << "txt_UserName";
        // Changing ali to "Ali" is refused as well: the name differs from the stored one and,
        // without regard to case, is already taken by the user's own row.
        QTest::newRow("edit: letter case only") << "cmd_Edit" << "ali" << master << "Ali" << "" << ""
                                                << QStringList{AdminTexts::DuplicateUserName} << Edit
                                                << "txt_UserName";
        // The unchanged name "ali" passes the duplicate check, so this row reaches the passwords.
        // They differ in one capital letter, which shows that case counts there.
        QTest::newRow("edit: passwords differ") << "cmd_Edit" << "ali" << master << "ali" << "new" << "neW"
                                                << QStringList{AdminTexts::PasswordsDiffer} << Edit
                                                << "txt_Password1";
        // The logged in user is ali, so the refusal can come only from the rule about master and
        // not from the one about deleting oneself.
        QTest::newRow("delete: master") << "cmd_Delete" << "master" << "ali" << "" << "" << ""
                                        << QStringList{AdminTexts::CannotDeleteMaster} << Browse << "";
        // The login name " ALI " still means the row ali: outer blanks and letter case are
        // ignored. The empty focus value makes checks() skip the focus comparison.
        QTest::newRow("delete: himself") << "cmd_Delete" << "ali" << " ALI " << "" << "" << ""
                                         << QStringList{AdminTexts::CannotDeleteSelf} << Browse << "";
    }
    void checks()
    {
        QFETCH(QString, command);
        QFETCH(QString, row);
        QFETCH(QString, loggedIn);
        QFETCH(QString, name);
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QStringList, messages);
        QFETCH(int, modeAfter);
        QFETCH(QString, focus);
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("1"), QStringLiteral("1")).ok());
        QVERIFY(UserStore::addUser(QStringLiteral("sara"), QStringLiteral("2"), QStringLiteral("2")).ok());
        Vars().CurrentUserName = loggedIn;
        // Taken after both users are added and before the form exists, so any later difference was
        // made by the form.
        const QStringList before = usersAndPasswords();
        // Yes is the answer that would let a write go through. A question asked by mistake would
        // therefore show both in the recorded texts and in the table.
        MessageLog log(QMessageBox::Yes);
        Tfrm_Users form;
        form.show();
        select(form, row);
        child<QPushButton>(&form, qPrintable(command))->click();
        // The name and password values of the delete rows are unused, as there is nothing to type.
        if (command != QLatin1String("cmd_Delete")) {
            child<QLineEdit>(&form, "txt_UserName")->setText(name);
            child<QLineEdit>(&form, "txt_Password1")->setText(p1);
            child<QLineEdit>(&form, "txt_Password2")->setText(p2);
        }
        // A refused delete may leave the form in browse right after its command, and then there is
        // nothing to accept. New and Edit run their checks only on accept.
        if (form.mode() != Tfrm_Users::Browse)
            child<QPushButton>(&form, "cmd_Accept")->click();

        // No question is asked before a refusal, and nothing is written.
        QCOMPARE(log.texts(), messages);
        QCOMPARE(int(form.mode()), modeAfter);
        QCOMPARE(usersAndPasswords(), before);
        // focusWidget() can be null, and the empty name then fails the comparison instead of
        // crashing the test.
        if (!focus.isEmpty())
            QCOMPARE(form.focusWidget() ? form.focusWidget()->objectName() : QString(), focus);
        if (modeAfter != Tfrm_Users::Browse) {
            // The typed texts stay for the user to correct.
            QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), p1);
            QCOMPARE(child<QLineEdit>(&form, "txt_Password2")->text(), p2);
            // The list stays locked, so the user cannot move to another row in the middle of the
            // entry.
            QVERIFY(!child<QWidget>(&form, "pnl_Data")->isEnabled());
        } else {
            QVERIFY(child<QPushButton>(&form, "cmd_Accept")->isHidden());
            // A refused delete leaves the list on the row it was asked for.
            QCOMPARE(child<QLineEdit>(&form, "txt_UserName")->text(), row);
            QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), AdminTexts::PasswordPlaceholder);
        }
    }

    // Follows one new user from the empty boxes through the clean-up of the typed values and the
    // save to a login.
    void newUserIsStoredHashedAndLogsIn()
    {
        TestDb db;
        MessageLog log;
        Tfrm_Users form;
        form.show();
        child<QPushButton>(&form, "cmd_New")->click();
        QCOMPARE(child<QLabel>(&form, "Tablo")->text(), AdminTexts::UsersNewTitle);
        auto *name = child<QLineEdit>(&form, "txt_UserName");
        // New starts with really empty boxes; a placeholder left in the password boxes could be
        // saved as a password.
        QCOMPARE(name->text(), QString());
        QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), QString());
        // A long name is cut to ten characters when the box is left.
        QTest::keyClicks(name, QStringLiteral(" abcdefghijKLM"));
        // Emitted by hand because the focus stays in the box, and F12 below is sent to that same
        // box.
        emit name->editingFinished();
        // The leading blank goes before the cut. Cutting " abcdefghijKLM" to ten first would leave
        // only "abcdefghi", nine letters.
        QCOMPARE(name->text(), QStringLiteral("abcdefghij"));
        // The two boxes differ only by outer blanks and are accepted as equal; the login at the
        // end uses the text without them.
        child<QLineEdit>(&form, "txt_Password1")->setText(QStringLiteral(" s3cret "));
        child<QLineEdit>(&form, "txt_Password2")->setText(QStringLiteral("s3cret"));
        snapshot(&form, QStringLiteral("Tfrm_Users_new"));
        // F12 saves, as the accept button's hint says.
        QTest::keyClick(name, Qt::Key_F12);
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(form.mode(), Tfrm_Users::Browse);
        // The list stands on the new user.
        QCOMPARE(name->text(), QStringLiteral("abcdefghij"));
        QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), AdminTexts::PasswordPlaceholder);
        // What is stored must have the form of a hash and not be the typed text.
        QVERIFY(PasswordHash::isHash(storedPass(QStringLiteral("abcdefghij"))));
        // The login succeeds with the name in capitals, so the case of the name does not matter
        // there either.
        QVERIFY(CheckLogin(Db::connection(), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("s3cret")).ok);
    }

    // Three steps on one form and one user: a rename without a password, a new password without a
    // rename, and an attempt to delete oneself. Each step relies on the names left by the one
    // before.
    void editKeepsPasswordUnlessTypedTwice()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("old"), QStringLiteral("old")).ok());
        // Differs from the stored "ali" in case on purpose: the form must still see that the
        // edited user is the one logged in.
        Vars().CurrentUserName = QStringLiteral("Ali");
        const QString hash = storedPass(QStringLiteral("ali"));
        MessageLog log;
        Tfrm_Users form;
        form.show();
        select(form, QStringLiteral("ali"));
        auto *name = child<QLineEdit>(&form, "txt_UserName");
        auto *p1 = child<QLineEdit>(&form, "txt_Password1");
        auto *p2 = child<QLineEdit>(&form, "txt_Password2");

        // Edit shows no password; a rename with both boxes empty keeps the stored one.
        child<QPushButton>(&form, "cmd_Edit")->click();
        QCOMPARE(form.mode(), Tfrm_Users::Edit);
        QCOMPARE(child<QLabel>(&form, "Tablo")->text(), AdminTexts::UsersEditTitle + QStringLiteral("ali"));
        // Keeps the name as it was when the edit began, because the box itself is about to be
        // overwritten.
        QCOMPARE(Vars().EditedUserName, QStringLiteral("ali"));
        QCOMPARE(p1->text(), QString());
        QCOMPARE(p2->text(), QString());
        QCOMPARE(form.focusWidget(), name);
        name->setText(QStringLiteral("alireza"));
        snapshot(&form, QStringLiteral("Tfrm_Users_edit"));
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(form.mode(), Tfrm_Users::Browse);
        // An identical hash proves that neither the empty text nor the placeholder was hashed and
        // stored.
        QCOMPARE(storedPass(QStringLiteral("alireza")), hash);
        // An empty stored name means that there is no such user: the row was renamed and not
        // copied.
        QVERIFY(UserStore::storedName(QStringLiteral("ali")).value().isEmpty());
        QVERIFY(CheckLogin(Db::connection(), QStringLiteral("alireza"), QStringLiteral("old")).ok);
        // He renamed himself: the program now knows him by the new name.
        QCOMPARE(Vars().CurrentUserName, QStringLiteral("alireza"));
        QCOMPARE(name->text(), QStringLiteral("alireza"));

        // A new password typed twice replaces the old one.
        child<QPushButton>(&form, "cmd_Edit")->click();
        p1->setText(QStringLiteral("new1"));
        p2->setText(QStringLiteral("new1"));
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(log.texts(), QStringList());
        const LoginResult in = CheckLogin(Db::connection(), QStringLiteral(" AliReza "), QStringLiteral("new1"));
        QVERIFY(in.ok);
        // The login answers with the stored spelling, not with the typed " AliReza ".
        QCOMPARE(in.userName, QStringLiteral("alireza"));
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("alireza"), QStringLiteral("old")).ok);

        // He cannot delete himself under his new name either.
        child<QPushButton>(&form, "cmd_Delete")->click();
        // The one message expected below shows that pressing accept after the refusal adds
        // nothing.
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(log.texts(), QStringList{AdminTexts::CannotDeleteSelf});
        QVERIFY(!UserStore::storedName(QStringLiteral("alireza")).value().isEmpty());
    }

    // For master the form locks the name but still lets the password be changed.
    void masterChangesOnlyItsPassword()
    {
        TestDb db;
        MessageLog log;
        Tfrm_Users form;
        form.show();
        select(form, QStringLiteral("master"));
        child<QPushButton>(&form, "cmd_Edit")->click();
        auto *name = child<QLineEdit>(&form, "txt_UserName");
        QVERIFY(!name->isEnabled());
        // The name box is disabled and cannot take the focus, so the first password box gets it.
        QCOMPARE(form.focusWidget(), child<QLineEdit>(&form, "txt_Password1"));
        // setText() works on a disabled box too. The form has to keep "master" even when the box
        // holds something else at the time of saving.
        name->setText(QStringLiteral("boss"));
        child<QLineEdit>(&form, "txt_Password1")->setText(QStringLiteral("newmaster"));
        child<QLineEdit>(&form, "txt_Password2")->setText(QStringLiteral("newmaster"));
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(form.mode(), Tfrm_Users::Browse);
        // isEnabled() is false for a box inside a disabled panel, so in browse the box's own state
        // can be judged only when the panel is enabled.
        QVERIFY(name->isEnabled() || !child<QWidget>(&form, "pnl_View")->isEnabled());
        QCOMPARE(name->text(), QStringLiteral("master"));
        QVERIFY(UserStore::storedName(QStringLiteral("boss")).value().isEmpty());
        QVERIFY(CheckLogin(Db::connection(), QStringLiteral("master"), QStringLiteral("newmaster")).ok);
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("master"), QStringLiteral("master123")).ok);

        // The name box is usable again for the next user.
        child<QPushButton>(&form, "cmd_New")->click();
        // New enables the panel, so from here the result does depend on the box itself.
        QVERIFY(name->isEnabled());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << "ali" << true;
        QTest::newRow("no") << "ali" << false;
        // The apostrophe would end a text literal early in an SQL statement put together from
        // strings, so this row checks that such a name is found and deleted like any other.
        QTest::newRow("quote in the name") << "o'neil" << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, target);
        QFETCH(bool, yes);
        TestDb db;
        // With master these make four users, two of them with quotes in their names, so a delete
        // that reaches too far shows in the count.
        for (const QString &n : {QStringLiteral("ali"), QStringLiteral("o'neil"), QStringLiteral("x' OR '1'='1")})
            QVERIFY(UserStore::addUser(n, QString(), QString()).ok());
        const int before = userCount();
        MessageLog log(yes ? QMessageBox::Yes : QMessageBox::No);
        Tfrm_Users form;
        form.show();
        select(form, target);
        child<QPushButton>(&form, "cmd_Delete")->click();
        QCOMPARE(form.mode(), Tfrm_Users::Delete);
        // The entry boxes stay locked, unlike in New and Edit: the user is shown only to be
        // confirmed.
        QVERIFY(!child<QWidget>(&form, "pnl_View")->isEnabled());
        QCOMPARE(child<QLabel>(&form, "Tablo")->text(), AdminTexts::UsersDeleteTitle + target);
        QCOMPARE(Vars().EditedUserName, target);
        snapshot(&form, QStringLiteral("Tfrm_Users_delete"));
        child<QPushButton>(&form, "cmd_Accept")->click();
        // Exactly one question, and it comes with the accept button, since the delete mode was
        // entered before it.
        QCOMPARE(log.texts(), QStringList{AdminTexts::ConfirmDeleteUser});
        QCOMPARE(form.mode(), Tfrm_Users::Browse);
        // From four users, Yes leaves three and No leaves four.
        QCOMPARE(userCount(), yes ? before - 1 : before);
        QCOMPARE(UserStore::storedName(target).value().isEmpty(), yes);
        QVERIFY(child<QPushButton>(&form, "cmd_Delete")->isVisible());
        QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), AdminTexts::PasswordPlaceholder);
    }

    void escapeAsksThenCancels()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("ali"), QStringLiteral("1"), QStringLiteral("1")).ok());
        // The first Esc is answered with No, so the entry has to go on.
        MessageLog log(QMessageBox::No);
        Tfrm_Users form;
        form.show();
        select(form, QStringLiteral("ali"));
        child<QPushButton>(&form, "cmd_Edit")->click();
        auto *name = child<QLineEdit>(&form, "txt_UserName");
        name->setText(QStringLiteral("changed"));
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(log.boxes.size(), 1);
        QCOMPARE(form.mode(), Tfrm_Users::Edit);
        log.setAnswer(QMessageBox::Yes);
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(form.mode(), Tfrm_Users::Browse);
        // The box is filled again from the row, so the typed "changed" is gone.
        QCOMPARE(name->text(), QStringLiteral("ali"));
        QCOMPARE(child<QLineEdit>(&form, "txt_Password1")->text(), AdminTexts::PasswordPlaceholder);
        QVERIFY(!UserStore::storedName(QStringLiteral("ali")).value().isEmpty());
        // The same key only ended the edit; closing the window takes another Esc from browse.
        QVERIFY(form.isVisible());
        // In browse Esc closes the window.
        QTest::keyClick(child<QLineEdit>(&form, "txt_Search"), Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }
};

// Makes the application object that widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestUsersForm)
#include "tst_usersform.moc"
