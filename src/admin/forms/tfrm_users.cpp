// Users window: the modes and the widgets; every check and statement is UserStore's.
#include "admin/forms/tfrm_users.h"

#include "admin/admintexts.h"
#include "admin/userstore.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The designed light yellow of this window's search box (clInfoBk).
const QColor SearchYellow(0xFF, 0xFF, 0xE1);
const QColor TabloGreen(0x00, 0x80, 0x00);

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumSize(90, 32);
    return b;
}

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

Tfrm_Users::Tfrm_Users(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Users"));
    setWindowTitle(AdminText::UsersCaption);
    setLayoutDirection(Qt::RightToLeft);
    // Larger than the original's 585 x 394: with the program's fonts that size showed one row.
    resize(640, 540);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 8);
    outer->setSpacing(8);

    // ---- input panel and commands
    pnl_View = new QFrame(this);
    pnl_View->setObjectName(QStringLiteral("pnl_View"));
    pnl_View->setFrameShape(QFrame::StyledPanel);
    auto *view = new QGridLayout(pnl_View);
    view->setContentsMargins(12, 8, 12, 10);
    view->setHorizontalSpacing(10);
    view->setVerticalSpacing(6);
    Tablo = new QLabel(pnl_View);
    Tablo->setObjectName(QStringLiteral("Tablo"));
    QFont tf = Tablo->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.15);
    Tablo->setFont(tf);
    view->addWidget(Tablo, 0, 0, 1, 3);
    txt_UserName = new QLineEdit(pnl_View);
    txt_UserName->setObjectName(QStringLiteral("txt_UserName"));
    txt_Password1 = passwordBox(pnl_View, "txt_Password1");
    txt_Password2 = passwordBox(pnl_View, "txt_Password2");
    const QList<QPair<QString, QLineEdit *>> rows{{AdminText::UserNameLabel, txt_UserName},
                                                  {AdminText::PasswordLabel, txt_Password1},
                                                  {AdminText::Password2Label, txt_Password2}};
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first, pnl_View);
        label->setBuddy(rows[i].second);
        rows[i].second->setFixedWidth(200);
        view->addWidget(label, i + 1, 0);
        view->addWidget(rows[i].second, i + 1, 1);
    }
    view->setColumnStretch(2, 1);
    outer->addWidget(pnl_View);

    auto *commands = new QHBoxLayout;
    cmd_New = commandButton(this, "cmd_New", AdminText::New);
    cmd_Edit = commandButton(this, "cmd_Edit", AdminText::Edit);
    cmd_Delete = commandButton(this, "cmd_Delete", AdminText::Delete);
    cmd_Accept = commandButton(this, "cmd_Accept", AdminText::Save);
    cmd_Accept->setToolTip(AdminText::AcceptHint);
    cmd_Cancel = commandButton(this, "cmd_Cancel", AdminText::Cancel);
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete, cmd_Accept, cmd_Cancel})
        commands->addWidget(b);
    commands->addStretch(1);
    outer->addLayout(commands);

    // ---- list panel
    pnl_Data = new QFrame(this);
    pnl_Data->setObjectName(QStringLiteral("pnl_Data"));
    pnl_Data->setFrameShape(QFrame::StyledPanel);
    auto *data = new QVBoxLayout(pnl_Data);
    data->setContentsMargins(8, 6, 8, 6);
    data->setSpacing(5);
    auto *header = new QLabel(AdminText::UsersTableHeader, pnl_Data);
    header->setObjectName(QStringLiteral("lbl_Header"));
    QFont hf = header->font();
    hf.setBold(true);
    header->setFont(hf);
    data->addWidget(header);

    auto *searchRow = new QHBoxLayout;
    lbl_Search = new QLabel(AdminText::SearchHelp, pnl_Data);
    lbl_Search->setObjectName(QStringLiteral("lbl_Search"));
    txt_Search = new QLineEdit(pnl_Data);
    txt_Search->setObjectName(QStringLiteral("txt_Search"));
    txt_Search->setFixedWidth(150);
    searchRow->addWidget(lbl_Search);
    searchRow->addWidget(txt_Search);
    searchRow->addStretch(1);
    // Right to left the first row's button stands at the right and points there.
    const QList<std::tuple<QToolButton **, const char *, QString, QStyle::StandardPixmap>> nav{
        {&nav_First, "nav_First", AdminText::NavFirst, QStyle::SP_MediaSkipForward},
        {&nav_Prior, "nav_Prior", AdminText::NavPrior, QStyle::SP_MediaSeekForward},
        {&nav_Next, "nav_Next", AdminText::NavNext, QStyle::SP_MediaSeekBackward},
        {&nav_Last, "nav_Last", AdminText::NavLast, QStyle::SP_MediaSkipBackward}};
    for (const auto &[slot, name, hint, icon] : nav) {
        auto *b = new QToolButton(pnl_Data);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        searchRow->addWidget(b);
        *slot = b;
    }
    data->addLayout(searchRow);

    m_list = new SqlListModel(this);
    // The password column is never read into the list.
    m_list->setQuery(QStringLiteral("SELECT idUser, UserName FROM users"),
                     {ListColumn::hidden(QStringLiteral("idUser")).notExported(),
                      ListColumn::text(QStringLiteral("UserName"), AdminText::UserNameColumn, 200)});
    m_list->setTieBreak(QStringLiteral("idUser"));
    grd_Detail = new DataGrid(pnl_Data);
    grd_Detail->setObjectName(QStringLiteral("grd_Detail"));
    grd_Detail->setListModel(m_list);
    grd_Detail->setSearchBox(txt_Search, lbl_Search);
    grd_Detail->setMinimumHeight(170);
    data->addWidget(grd_Detail, 1);
    auto *status = new QLabel(AdminText::UsersStatusLine, pnl_Data);
    status->setObjectName(QStringLiteral("lbl_Status"));
    status->setWordWrap(true);
    data->addWidget(status);
    outer->addWidget(pnl_Data, 1);

    connect(cmd_New, &QPushButton::clicked, this, &Tfrm_Users::startNew);
    connect(cmd_Edit, &QPushButton::clicked, this, &Tfrm_Users::startEdit);
    connect(cmd_Delete, &QPushButton::clicked, this, &Tfrm_Users::startDelete);
    connect(cmd_Accept, &QPushButton::clicked, this, &Tfrm_Users::acceptEntry);
    connect(cmd_Cancel, &QPushButton::clicked, this, &Tfrm_Users::cancelEntry);
    connect(nav_First, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(nav_Prior, &QToolButton::clicked, this, [this] { moveTo(grd_Detail->currentRow() - 1); });
    connect(nav_Next, &QToolButton::clicked, this, [this] { moveTo(grd_Detail->currentRow() + 1); });
    connect(nav_Last, &QToolButton::clicked, this, [this] {
        while (m_list->canFetchMore())
            m_list->fetchMore();
        moveTo(m_list->rowCount() - 1);
    });
    connect(grd_Detail, &DataGrid::currentRowChanged, this, [this] {
        if (m_mode == Browse)
            showRow();
    });
    // A name has at most 10 characters; the box shows what will be kept as soon as it is left.
    connect(txt_UserName, &QLineEdit::editingFinished, this,
            [this] { txt_UserName->setText(UserStore::normalizeName(txt_UserName->text())); });

    FormBehaviour *conv = FormBehaviour::attach(this);
    conv->setEditingCheck([this] { return m_mode != Browse; });
    conv->setAcceptButton(cmd_Accept);
    conv->setCancelButton(cmd_Cancel);
    conv->setSearchBox(txt_Search, grd_Detail);
    QPalette sp = txt_Search->palette();
    sp.setColor(QPalette::Base, SearchYellow);
    txt_Search->setPalette(sp);

    reloadList(QString());
    m_mode = Browse;
    setEditing(false);
    showRow();
}

void Tfrm_Users::setTabloColour(const QColor &colour)
{
    QPalette p = Tablo->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, colour);
    Tablo->setPalette(p);
}

void Tfrm_Users::setPanelColour(const QColor &colour)
{
    // Also for the disabled panel, so that the browsed row reads in black and a row about to be
    // deleted in red.
    QPalette p = pnl_View->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text})
            p.setColor(g, r, colour);
    pnl_View->setPalette(p);
}

void Tfrm_Users::setEditing(bool editing)
{
    for (QPushButton *b : {cmd_New, cmd_Edit, cmd_Delete})
        b->setVisible(!editing);
    pnl_Data->setEnabled(!editing);
    pnl_View->setEnabled(editing);
    cmd_Accept->setVisible(editing);
    cmd_Cancel->setVisible(editing);
    Tablo->setText(AdminText::UsersViewTitle);
    setTabloColour(Qt::blue);
    setPanelColour(Qt::black);
}

QString Tfrm_Users::currentName() const
{
    return grd_Detail->currentValue(QStringLiteral("UserName")).toString().trimmed();
}

void Tfrm_Users::showRow()
{
    if (grd_Detail->currentRow() < 0) {
        txt_UserName->clear();
        txt_Password1->clear();
        txt_Password2->clear();
        return;
    }
    txt_UserName->setText(currentName());
    txt_Password1->setText(AdminText::PasswordPlaceholder);
    txt_Password2->setText(AdminText::PasswordPlaceholder);
}

void Tfrm_Users::moveTo(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    const QModelIndex cur = grd_Detail->currentIndex();
    const QModelIndex target = m_list->index(row, cur.isValid() ? cur.column() : 1);
    grd_Detail->setCurrentIndex(target);
    grd_Detail->scrollTo(target);
}

void Tfrm_Users::reloadList(const QString &name)
{
    if (!grd_Detail->refresh()) {
        Msg::error(this, dbErrorMessage(m_list->lastError()));
        return;
    }
    if (name.isEmpty())
        return;
    for (int row = 0;; ++row) {
        if (row >= m_list->rowCount()) {
            if (!m_list->canFetchMore())
                return;
            m_list->fetchMore();
            if (row >= m_list->rowCount())
                return;
        }
        if (m_list->value(row, QStringLiteral("UserName")).toString().trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            moveTo(row);
            return;
        }
    }
}

void Tfrm_Users::startNew()
{
    if (m_mode != Browse)
        return;
    setEditing(true);
    Tablo->setText(AdminText::UsersNewTitle);
    txt_UserName->clear();
    txt_Password1->clear();
    txt_Password2->clear();
    m_keptName.clear();
    m_mode = New;
    txt_UserName->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Users::startEdit()
{
    if (m_mode != Browse || grd_Detail->currentRow() < 0)
        return;
    setEditing(true);
    setTabloColour(TabloGreen);
    Vars().EditedUserName = currentName();
    m_keptName = currentName();
    // The stored password is a hash and never shown: both boxes left empty keep it.
    txt_Password1->clear();
    txt_Password2->clear();
    Tablo->setText(AdminText::UsersEditTitle + Vars().EditedUserName);
    m_mode = Edit;
    if (UserStore::isMaster(Vars().EditedUserName)) {
        txt_UserName->setEnabled(false);
        txt_Password1->setFocus(Qt::OtherFocusReason);
    } else {
        txt_UserName->setFocus(Qt::OtherFocusReason);
    }
}

void Tfrm_Users::startDelete()
{
    if (m_mode != Browse || grd_Detail->currentRow() < 0)
        return;
    Vars().EditedUserName = currentName();
    const UserStore::Result check = UserStore::checkDelete(Vars().EditedUserName);
    if (check.outcome == UserStore::Outcome::MasterProtected) {
        Msg::info(this, check.message);
        return;
    }
    setEditing(true);
    pnl_View->setEnabled(false);
    setPanelColour(Qt::red);
    setTabloColour(Qt::red);
    Tablo->setText(AdminText::UsersDeleteTitle + txt_UserName->text().trimmed());
    m_mode = Delete;
}

void Tfrm_Users::acceptEntry()
{
    switch (m_mode) {
    case Browse:
        return;
    case New:
    case Edit:
        saveEntry();
        return;
    case Delete:
        deleteEntry();
        return;
    }
}

void Tfrm_Users::saveEntry()
{
    // The name box is cut and cleaned when it is left; F12 may come before it is.
    const QString name = UserStore::normalizeName(txt_UserName->text());
    const UserStore::Result r =
        m_mode == New ? UserStore::addUser(name, txt_Password1->text(), txt_Password2->text())
                      : UserStore::editUser(m_keptName, name, txt_Password1->text(), txt_Password2->text());
    if (!r.ok()) {
        if (r.outcome == UserStore::Outcome::Failed)
            Msg::error(this, r.message);
        else
            Msg::info(this, r.message);
        QLineEdit *box = r.focus == UserStore::Field::Password ? txt_Password1
                         : r.focus == UserStore::Field::Name && txt_UserName->isEnabled() ? txt_UserName
                                                                                          : nullptr;
        if (box) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    reloadList(m_mode == Edit && UserStore::isMaster(m_keptName) ? m_keptName : name);
    backToBrowse();
}

void Tfrm_Users::deleteEntry()
{
    const QString name = Vars().EditedUserName;
    const UserStore::Result check = UserStore::checkDelete(name);
    if (!check.ok()) {
        Msg::info(this, check.message);
    } else if (Msg::question(this, AdminText::ConfirmDeleteUser)) {
        const UserStore::Result r = UserStore::deleteUser(name);
        if (!r.ok())
            Msg::error(this, r.message);
        reloadList(r.ok() ? QString() : name);
    }
    backToBrowse();
}

void Tfrm_Users::backToBrowse()
{
    pnl_View->setEnabled(true);
    txt_UserName->setEnabled(true);
    m_mode = Browse;
    setEditing(false);
    showRow();
}

void Tfrm_Users::cancelEntry()
{
    // The list cannot move while editing, so its current row is still the one that was edited.
    if (m_mode != Browse)
        backToBrowse();
}
