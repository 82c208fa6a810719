// The template editor: the eight kinds, the placeholder and office buttons, the counts.
#pragma once

#include <QDialog>

class SmsTemplatePanel;

class Tfrm_sms_Templates : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_sms_Templates(QWidget *parent = nullptr);
    SmsTemplatePanel *templatePanel() const { return m_template; }

private:
    SmsTemplatePanel *m_template;
};
