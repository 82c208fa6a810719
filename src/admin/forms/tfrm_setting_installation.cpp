// The installation settings dialog.
#include "admin/forms/tfrm_setting_installation.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/installationsettings.h"
#include "ui/namedwidgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A box of a service's setting: written left to right, wide enough for an address.
QLineEdit *settingBox(QWidget *parent, const char *name, InputKind kind, int maxLength)
{
    QLineEdit *b = TextBox(parent, name, kind, maxLength);
    b->setMinimumWidth(360);
    // Addresses, keys and numbers would be hard to read in the right-to-left order of the Persian
    // form.
    b->setLayoutDirection(Qt::LeftToRight);
    return b;
}

} // namespace

// Builds the four boxes and the two buttons, then fills the boxes from the database. Loading comes
// last because it writes to the boxes and may disable cmd_Accept, so all of them must exist by
// then.
Tfrm_Setting_Installation::Tfrm_Setting_Installation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tfrm_Setting_Installation"));
    setWindowTitle(QStringLiteral("تنظیمات نصب برنامه"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(QStringLiteral("نشانی سرور بروزرسانی و حساب پیامک این دفتر. خانه خالی یعنی"
                                           " آن سرویس تنظیم نشده است."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *form = new QFormLayout;
    txt_UpdateServerUrl = settingBox(this, "txt_UpdateServerUrl", InputKind::Raw, 500);
    txt_UpdateServerUrl->setPlaceholderText(QStringLiteral("http://"));
    txt_SmsServiceUrl = settingBox(this, "txt_SmsServiceUrl", InputKind::Raw, 500);
    txt_SmsServiceUrl->setPlaceholderText(QStringLiteral("https://"));
    txt_SmsApiKey = settingBox(this, "txt_SmsApiKey", InputKind::Raw, 200);
    txt_SmsSenderLine = settingBox(this, "txt_SmsSenderLine", InputKind::Number, 20);
    form->addRow(QStringLiteral("نشانی سرور بروزرسانی :"), txt_UpdateServerUrl);
    form->addRow(QStringLiteral("نشانی سرویس پیامک :"), txt_SmsServiceUrl);
    form->addRow(QStringLiteral("کلید حساب پیامک :"), txt_SmsApiKey);
    form->addRow(QStringLiteral("خط ارسال پیامک :"), txt_SmsSenderLine);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    cmd_Accept = NamedButton(this, "cmd_Accept", QStringLiteral("ذخیره"));
    cmd_Accept->setDefault(false);
    cmd_Cancel = NamedButton(this, "cmd_Cancel", QStringLiteral("انصراف"));
    buttons->addStretch(1);
    buttons->addWidget(cmd_Accept);
    buttons->addWidget(cmd_Cancel);
    layout->addLayout(buttons);

    connect(cmd_Accept, &QPushButton::clicked, this, &Tfrm_Setting_Installation::save);
    connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    FormBehaviour::attach(this);

    QString error;
    if (const auto s = InstallationSettings::load(Db::connection(), &error)) {
        txt_UpdateServerUrl->setText(s->updateServerUrl);
        txt_SmsServiceUrl->setText(s->smsServiceUrl);
        txt_SmsApiKey->setText(s->smsApiKey);
        txt_SmsSenderLine->setText(s->smsSenderLine);
    } else {
        // After a failed read the boxes are blank, and a blank box means that the service is not
        // set up. Saving them would replace the stored settings with nothing, so cmd_Accept, the
        // one way into save(), is switched off. The user can still leave with cmd_Cancel.
        cmd_Accept->setEnabled(false);
        Msg::error(this, InstallationSettings::notReadMessage(error));
    }
}

// Goes through check, database, running program and closing in that order. A failed check or a
// failed write returns early, which keeps the dialog open with the typed texts still in it.
void Tfrm_Setting_Installation::save()
{
    InstallationSettings s;
    s.updateServerUrl = txt_UpdateServerUrl->text();
    s.smsServiceUrl = txt_SmsServiceUrl->text();
    s.smsApiKey = txt_SmsApiKey->text();
    s.smsSenderLine = txt_SmsSenderLine->text();
    // Gives the index below a defined value even if validate() reports a problem without naming a
    // field.
    InstallationSettings::Field field = InstallationSettings::UpdateServerUrl;
    const QString problem = s.validate(&field);
    if (!problem.isEmpty()) {
        Msg::warning(this, problem);
        // The array is indexed by the Field value, so its order has to follow that enum. A new
        // field needs its box at the matching place here, or the focus goes to the wrong box.
        QLineEdit *boxes[] = {txt_UpdateServerUrl, txt_SmsServiceUrl, txt_SmsApiKey, txt_SmsSenderLine};
        boxes[field]->setFocus();
        boxes[field]->selectAll();
        return;
    }
    QString error;
    if (!s.save(Db::connection(), &error)) {
        Msg::error(this, QStringLiteral("تنظیمات نصب ذخیره نشد.\r\r") + error);
        return;
    }
    // Runs only once the database has taken the settings, so a failed save leaves the values of
    // the running program as they were.
    s.normalized().applyToProgramValues();
    Msg::info(this, QStringLiteral("تنظیمات نصب ذخیره شد."));
    accept();
}
