// The users window: the list of the program's users, and adding, renaming, changing the password of
// and deleting a user, on the data-entry pattern (its modes, buttons and keys). The checks and the
// writing are UserStore's.
//
// The stored password is never shown: in browse the two password boxes hold a placeholder, and Edit
// leaves them empty, so that a rename keeps the password unless a new one is typed twice. "master"
// keeps its name (its name box is disabled in edit mode) and cannot be deleted; the logged-in user
// cannot delete himself (refused at Accept, before the question).
#pragma once

#include "ui/dataentryform.h"

#include <QString>

class DataGrid;
class ListNavigator;
class QFrame;
class QLineEdit;
class QToolButton;
class SqlListModel;

class Tfrm_Users : public DataEntryForm
{
    Q_OBJECT
public:
    // The pattern's modes under the names this window has always had.
    enum Mode { Browse = int(EntryMode::Browse), New = int(EntryMode::New), Edit = int(EntryMode::Edit),
                Delete = int(EntryMode::Delete) };

    explicit Tfrm_Users(QWidget *parent = nullptr);

    Mode mode() const { return Mode(int(DataEntryForm::mode())); }

    QLineEdit *txt_UserName = nullptr;
    QLineEdit *txt_Password1 = nullptr;
    QLineEdit *txt_Password2 = nullptr;
    QFrame *pnl_Data = nullptr;
    QLabel *lbl_Search = nullptr;
    QLineEdit *txt_Search = nullptr;
    ListNavigator *navigator = nullptr; // its buttons: nav_First, nav_Prior, nav_Next, nav_Last and the pages
    DataGrid *grd_Detail = nullptr;

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    QWidget *editInput() const override;
    void editStarted() override;
    void modeChanged() override;
    std::optional<QString> refuseDelete() override;
    std::optional<QString> refuseDeleteAtAccept() override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void showRefusal(const EntryOutcome &outcome) override;
    void showDeleteRefusal(const EntryOutcome &outcome) override;

private:
    QString currentName() const;
    void moveTo(int row);

    SqlListModel *m_list = nullptr;
    QString m_keptName;  // the user's name as it was listed when Edit began
    QString m_savedName; // the name the list stands on after a save
};
