// The restore window: brings a chosen backup back as the office's data, after a verified safety
// copy of the current data was written beside it.
#pragma once

#include <QDialog>

class BackupFolderPanel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TRestorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TRestorForm(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QProgressBar *Gauge1 = nullptr;
    BackupFolderPanel *folders = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // Restores as the button does; true when the data was replaced.
    bool restore();

private:
    void followList();
};
