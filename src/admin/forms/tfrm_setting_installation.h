// The installation settings dialog of the settings menu: the update server's address, the SMS
// service's address, the SMS account key and the sender line of this installation.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrm_Setting_Installation : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Setting_Installation(QWidget *parent = nullptr);

    QLineEdit *txt_UpdateServerUrl = nullptr;
    QLineEdit *txt_SmsServiceUrl = nullptr;
    QLineEdit *txt_SmsApiKey = nullptr;
    QLineEdit *txt_SmsSenderLine = nullptr;
    QPushButton *cmd_Accept = nullptr;
    QPushButton *cmd_Cancel = nullptr;

private:
    void save();
};
