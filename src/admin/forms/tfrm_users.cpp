// Users window: the inputs, the list and what the entry pattern asks of them; every check and
// statement is UserStore's.
#include "admin/forms/tfrm_users.h"

#include "admin/admintexts.h"
#include "admin/userstore.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// The designed light yellow of this window's search box (clInfoBk).
const QColor SearchYellow(0xFF, 0xFF, 0xE1);

// Makes a text box that shows an asterisk, character code 42, for each typed character. It runs
// left to right whatever the direction of the form.
QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    QLineEdit *box = TextBox(parent, name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// A free function, so the texts can be put together in the initialiser list, before the form
// object itself exists.
DataEntryForm::Texts usersTexts()
{
    DataEntryForm::Texts t;
    t.caption = AdminTexts::UsersCaption;
    t.captionWithUser = false;
    t.browseTitle = AdminTexts::UsersViewTitle;
    t.newTitle = AdminTexts::UsersNewTitle;
    t.editPrefix = AdminTexts::UsersEditTitle;
    t.deletePrefix = AdminTexts::UsersDeleteTitle;
    t.deleteQuestion = AdminTexts::ConfirmDeleteUser;
    t.acceptCaption = AdminTexts::Save;
    return t;
}

// A failed check of the store as the pattern shows it: the database's failures as errors, the
// rest as notices, with the focus on the box the store names.
EntryOutcome outcomeOf(const UserStore::Result &r)
{
    // The store reports no row key, so -1 is passed on. For a negative key reloadList() looks for
    // the name kept in m_savedName instead.
    if (r.ok())
        return EntryOutcome::done(-1);
    // These are the object names the constructor gives the boxes; showRefusal() hands them to
    // focusField(). A result that concerns neither box leaves the name empty.
    const QString field = r.focus == UserStore::Field::Password ? QStringLiteral("txt_Password1")
                          : r.focus == UserStore::Field::Name   ? QStringLiteral("txt_UserName")
                                                                : QString();
    return EntryOutcome::fail(r.outcome == UserStore::Outcome::Failed ? EntryOutcome::Status::Failed
                                                                      : EntryOutcome::Status::Invalid,
                              r.message, field);
}

} // namespace

// Fills the two areas the base class provides: pnl_View with the three inputs and Panel3 with the
// searchable list. The signals are connected once the widgets they use exist, and startBrowsing()
// comes last so that the overrides find a complete window.
Tfrm_Users::Tfrm_Users(QWidget *parent) : DataEntryForm(QStringLiteral("Tfrm_Users"), usersTexts(), parent)
{
    // Larger than the original's 585 x 394: with the program's fonts that size showed one row.
    resize(640, 540);
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete, cmd_Accept, cmd_Cancel})
        b->setMinimumHeight(32);

    // ---- inputs
    auto *view = new QGridLayout(pnl_View);
    view->setContentsMargins(12, 8, 12, 10);
    view->setHorizontalSpacing(10);
    view->setVerticalSpacing(6);
    txt_UserName = TextBox(pnl_View, "txt_UserName");
    txt_Password1 = passwordBox(pnl_View, "txt_Password1");
    txt_Password2 = passwordBox(pnl_View, "txt_Password2");
    const QList<QPair<QString, QLineEdit *>> rows{{AdminTexts::UserNameLabel, txt_UserName},
                                                  {AdminTexts::PasswordLabel, txt_Password1},
                                                  {AdminTexts::Password2Label, txt_Password2}};
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first, pnl_View);
        label->setBuddy(rows[i].second);
        rows[i].second->setFixedWidth(200);
        view->addWidget(label, i, 0);
        view->addWidget(rows[i].second, i, 1);
    }
    // The empty third column takes the spare width, which keeps the labels and boxes together at
    // the leading edge.
    view->setColumnStretch(2, 1);

    // ---- list panel
    auto *panel = new QVBoxLayout(Panel3);
    panel->setContentsMargins(0, 0, 0, 0);
    pnl_Data = new QFrame(Panel3);
    pnl_Data->setObjectName(QStringLiteral("pnl_Data"));
    pnl_Data->setFrameShape(QFrame::StyledPanel);
    panel->addWidget(pnl_Data);
    auto *data = new QVBoxLayout(pnl_Data);
    data->setContentsMargins(8, 6, 8, 6);
    data->setSpacing(5);
    auto *header = NamedLabel(pnl_Data, "lbl_Header", AdminTexts::UsersTableHeader);
    QFont hf = header->font();
    hf.setBold(true);
    header->setFont(hf);
    data->addWidget(header);

    auto *searchRow = new QHBoxLayout;
    lbl_Search = NamedLabel(pnl_Data, "lbl_Search", AdminTexts::SearchHelp);
    txt_Search = TextBox(pnl_Data, "txt_Search");
    txt_Search->setFixedWidth(150);
    searchRow->addWidget(lbl_Search);
    searchRow->addWidget(txt_Search);
    searchRow->addStretch(1);
    data->addLayout(searchRow);

    m_list = new SqlListModel(this);
    // The password column is never read into the list.
    m_list->setQuery(QStringLiteral("SELECT idUser, UserName FROM users"),
                     {ListColumn::hidden(QStringLiteral("idUser")).notExported(),
                      ListColumn::text(QStringLiteral("UserName"), AdminTexts::UserNameColumn, 200)});
    m_list->setTieBreak(QStringLiteral("idUser"));
    grd_Detail = new DataGrid(pnl_Data);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_list);
    grd_Detail->setSearchBox(txt_Search, lbl_Search);
    grd_Detail->setMinimumHeight(170);
    data->addWidget(grd_Detail, 1);
    auto *status = NamedLabel(pnl_Data, "lbl_Status", AdminTexts::UsersStatusLine);
    status->setWordWrap(true);
    data->addWidget(status);

    // The program's navigator, beside the search box.
    navigator = new ListNavigator(grd_Detail, pnl_Data);
    searchRow->addWidget(navigator);
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        // Outside browsing the boxes hold what the user is typing, and a change of the current row
        // must not overwrite it.
        if (DataEntryForm::mode() == EntryMode::Browse)
            showRow();
    });
    // A name has at most 10 characters; the box shows what will be kept as soon as it is left.
    connect(txt_UserName, &QLineEdit::editingFinished, this,
            [this] { txt_UserName->setText(UserStore::normalizeName(txt_UserName->text())); });

    FormBehaviour::attach(this)->setSearchBox(txt_Search, grd_Detail);
    QPalette sp = txt_Search->palette();
    sp.setColor(QPalette::Base, SearchYellow);
    txt_Search->setPalette(sp);

    startBrowsing();
}

QString Tfrm_Users::currentName() const
{
    return grd_Detail->currentValue(QStringLiteral("UserName")).toString().trimmed();
}

bool Tfrm_Users::hasCurrentRow() const
{
    return grd_Detail->currentRow() >= 0;
}

int Tfrm_Users::currentKey() const
{
    // A value that is no number turns into 0 here, so hasCurrentRow() is the test for a selected
    // row, not this key.
    return grd_Detail->currentValue(QStringLiteral("idUser")).toInt();
}

QString Tfrm_Users::currentDisplayName() const
{
    return currentName();
}

// Puts the current user into the boxes, or empties them when no row is selected. The password
// boxes get a fixed placeholder, since the list does not read the password; editStarted() removes
// it before editing.
void Tfrm_Users::showRow()
{
    if (!hasCurrentRow()) {
        txt_UserName->clear();
        txt_Password1->clear();
        txt_Password2->clear();
        return;
    }
    txt_UserName->setText(currentName());
    txt_Password1->setText(AdminTexts::PasswordPlaceholder);
    txt_Password2->setText(AdminTexts::PasswordPlaceholder);
}

QWidget *Tfrm_Users::firstInput() const
{
    return txt_UserName;
}

QWidget *Tfrm_Users::editInput() const
{
    // The name box is disabled while the master user is edited, so the password box takes the
    // focus then. The answer is right only after editStarted() has set that state.
    return txt_UserName->isEnabled() ? txt_UserName : txt_Password1;
}

void Tfrm_Users::editStarted()
{
    Vars().EditedUserName = currentName();
    // Keeps the name the user had before editing. save() needs it to tell the store which user to
    // change, because the name box may hold a new name by then.
    m_keptName = currentName();
    // The stored password is a hash and never shown: both boxes left empty keep it.
    txt_Password1->clear();
    txt_Password2->clear();
    // The master user cannot be renamed, only given another password.
    if (UserStore::isMaster(m_keptName))
        txt_UserName->setEnabled(false);
}

void Tfrm_Users::modeChanged()
{
    // Lifts the lock that editStarted() sets for the master user. It has to come before
    // editStarted() when an edit begins, or the lock would be lost at once.
    txt_UserName->setEnabled(true);
}

// First of two checks for a deletion. It remembers the name and stops only for the protected
// master user; any other objection waits for refuseDeleteAtAccept().
std::optional<QString> Tfrm_Users::refuseDelete()
{
    Vars().EditedUserName = currentName();
    const UserStore::Result check = UserStore::checkDelete(Vars().EditedUserName);
    if (check.outcome == UserStore::Outcome::MasterProtected)
        return check.message;
    return std::nullopt;
}

std::optional<QString> Tfrm_Users::refuseDeleteAtAccept()
{
    // Repeats the check at the moment of confirmation and now refuses for any result that is not
    // ok. It uses the name remembered by refuseDelete(), not the row that is current now.
    const UserStore::Result check = UserStore::checkDelete(Vars().EditedUserName);
    if (!check.ok())
        return check.message;
    return std::nullopt;
}

EntryOutcome Tfrm_Users::save(EntryMode mode, int key)
{
    // The store finds users by name, so the row key is not needed.
    Q_UNUSED(key);
    // The name box is cut and cleaned when it is left; F12 may come before it is.
    const QString name = UserStore::normalizeName(txt_UserName->text());
    const UserStore::Result r =
        mode == EntryMode::New ? UserStore::addUser(name, txt_Password1->text(), txt_Password2->text())
                               : UserStore::editUser(m_keptName, name, txt_Password1->text(), txt_Password2->text());
    // Set only after a successful save, for reloadList() to find the row again. Renaming user1 to
    // user2 keeps user2, while for the master user the unchanged old name is kept.
    if (r.ok())
        m_savedName = mode == EntryMode::Edit && UserStore::isMaster(m_keptName) ? m_keptName : name;
    return outcomeOf(r);
}

EntryOutcome Tfrm_Users::remove(int key)
{
    Q_UNUSED(key);
    // Deletes the name that refuseDelete() remembered, so that method must have run for the same
    // user.
    return outcomeOf(UserStore::deleteUser(Vars().EditedUserName));
}

void Tfrm_Users::showRefusal(const EntryOutcome &outcome)
{
    if (outcome.status == EntryOutcome::Status::Failed)
        Msg::error(this, outcome.message);
    else
        Msg::info(this, outcome.message);
    focusField(outcome.field);
}

void Tfrm_Users::showDeleteRefusal(const EntryOutcome &outcome)
{
    // Shown as an error whatever the status, unlike showRefusal(), and without moving the focus.
    Msg::error(this, outcome.message);
}

void Tfrm_Users::moveTo(int row)
{
    // Only rows already loaded into the model can be reached; reloadList() fetches further ones
    // before it calls this.
    if (row < 0 || row >= m_list->rowCount())
        return;
    const QModelIndex cur = grd_Detail->currentIndex();
    // Keeps the column the user was in. Without a current cell it takes column 1, the name,
    // because column 0 is the hidden idUser.
    const QModelIndex target = m_list->index(row, cur.isValid() ? cur.column() : 1);
    grd_Detail->setCurrentIndex(target);
    grd_Detail->scrollTo(target);
}

void Tfrm_Users::positionOn(int key)
{
    // If the user is no longer in the list, the first row becomes current.
    grd_Detail->moveToValue(QStringLiteral("idUser"), key, DataGrid::IfMissing::FirstRow);
}

void Tfrm_Users::reloadList(int key)
{
    // Takes the name and clears the member in one step, so it serves a single reload, even if the
    // refresh below fails. A later reload cannot jump to an old name.
    const QString name = std::exchange(m_savedName, QString());
    if (!grd_Detail->refresh()) {
        Msg::error(this, dbReadErrorMessage(m_list->lastError()));
        return;
    }
    // A real key decides the row and the name is ignored. With neither key nor name, as after a
    // deletion, the row is left as the refresh set it.
    if (key >= 0) {
        positionOn(key);
        return;
    }
    if (name.isEmpty())
        return;
    for (int row = 0;; ++row) {
        // The model loads its rows in portions. With 50 rows loaded, reaching row 50 asks for
        // more; if the count is still 50 afterwards, the search ends without moving, otherwise it
        // goes on with row 50.
        if (row >= m_list->rowCount()) {
            if (!m_list->canFetchMore())
                return;
            m_list->fetchMore();
            if (row >= m_list->rowCount())
                return;
        }
        // Compares without outer spaces and without regard to case, so the row is found even if
        // its stored spelling differs from the typed name in these ways.
        if (m_list->value(row, QStringLiteral("UserName")).toString().trimmed().compare(name, Qt::CaseInsensitive) ==
            0) {
            moveTo(row);
            return;
        }
    }
}
