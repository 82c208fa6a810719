// The users window: the list of the program's users, and adding, renaming, changing the password of
// and deleting a user. The checks and the writing are UserStore's; the window keeps the mode.
//
//     browse --New--> new      --Accept (checks passed)--> browse, on the saved user
//     browse --Edit--> edit    --Accept (checks passed)--> browse, on the saved user
//     browse --Delete--> delete --Accept (asked, deleted or refused)--> browse
//     new / edit / delete --Cancel, or Esc answered Yes--> browse
//
// The stored password is never shown: in browse the two password boxes hold a placeholder, and Edit
// leaves them empty, so that a rename keeps the password unless a new one is typed twice.
#pragma once

#include <QDialog>
#include <QString>

class DataGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SqlListModel;

class Tfrm_Users : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Browse = 0, New = 1, Edit = 2, Delete = 3 };

    explicit Tfrm_Users(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

    QFrame *pnl_View = nullptr;
    QLabel *Tablo = nullptr;
    QLineEdit *txt_UserName = nullptr;
    QLineEdit *txt_Password1 = nullptr;
    QLineEdit *txt_Password2 = nullptr;
    QPushButton *cmd_New = nullptr;
    QPushButton *cmd_Edit = nullptr;
    QPushButton *cmd_Delete = nullptr;
    QPushButton *cmd_Accept = nullptr;
    QPushButton *cmd_Cancel = nullptr;
    QFrame *pnl_Data = nullptr;
    QLabel *lbl_Search = nullptr;
    QLineEdit *txt_Search = nullptr;
    QToolButton *nav_First = nullptr;
    QToolButton *nav_Prior = nullptr;
    QToolButton *nav_Next = nullptr;
    QToolButton *nav_Last = nullptr;
    DataGrid *grd_Detail = nullptr;

    // The commands, as the buttons and keys run them.
    void startNew();
    void startEdit();
    void startDelete();
    void acceptEntry();
    void cancelEntry();

private:
    void setEditing(bool editing);
    void setPanelColour(const QColor &colour);
    void setTabloColour(const QColor &colour);
    void showRow();
    QString currentName() const;
    // Opens the list again and stands on `name` (the first row when it is not listed).
    void reloadList(const QString &name);
    void moveTo(int row);
    void backToBrowse();
    void saveEntry();
    void deleteEntry();

    SqlListModel *m_list = nullptr;
    Mode m_mode = Browse;
    QString m_keptName; // the user's name as it was listed when Edit began
};
