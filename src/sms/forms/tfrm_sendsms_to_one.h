// One free text to one typed mobile number, with no list behind it: the custom template (kind 5)
// sent as typed, no placeholder filled.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SmsAccountBox;
class SmsTemplatePanel;

class Tfrm_SendSMS_To_One : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_SendSMS_To_One(QWidget *parent = nullptr);
    SmsTemplatePanel *templatePanel() const { return m_template; }

    QString message() const;
    void preview();
    void send();

private:
    SmsTemplatePanel *m_template;
    QLineEdit *txt_Contact_Mobile_1;
    QRadioButton *chk_Mobile_1;
    QPushButton *cmd_Send_SMS_To_One, *cmd_SMS_PreView;
    QPlainTextEdit *Memo1;
    SmsAccountBox *m_box;
};
