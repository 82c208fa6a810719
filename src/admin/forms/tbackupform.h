// The backup window: a consistent copy of the data into a chosen folder under a new name.
#pragma once

#include <QDialog>

class BackupFolderPanel;
class QLabel;
class QLineEdit;
class QPushButton;

class TBackUpForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBackUpForm(QWidget *parent = nullptr);

    QLabel *Label2 = nullptr;
    BackupFolderPanel *folders = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txt_FileName = nullptr;
    QPushButton *cmd_Back_Up = nullptr;
    QPushButton *cmd_Close = nullptr;

    // Makes the backup as the button does; true when it was written.
    bool backUp();

protected:
    void showEvent(QShowEvent *event) override;
};
