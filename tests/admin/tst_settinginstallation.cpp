// The installation settings dialog: it shows what is kept, refuses a wrong value with its message
// (keeping the stored values), and saves and applies the right ones.
#include "admin/forms/adminforms.h"
#include "admin/forms/tfrm_setting_installation.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/installationsettings.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the real dialog with message boxes answered by a recorder, so that no box waits for a
// user. Before each test the globals are reset and `boxes` is emptied; the responder then fills it
// and the test reads it back. One test makes the form by name through the registry, the other
// types into its boxes, presses accept and compares the stored settings and the globals.
class TstSettingInstallation : public QObject
{
    Q_OBJECT
    QList<Msg::Record> boxes;

private Q_SLOTS:
    void init()
    {
        ResetVars();
        boxes.clear();
        Msg::setResponder([this](const Msg::Record &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
    }
    // The responder captures this object, so it must not stay installed after the test.
    void cleanup() { Msg::setResponder({}); }

    void registered()
    {
        TestDb db;
        // Cleared first, so that the name can only come from registerAdminForms.
        FormRegistry::clear();
        registerAdminForms();
        std::unique_ptr<QWidget> w(FormRegistry::create(QStringLiteral("Tfrm_Setting_Installation")));
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("Tfrm_Setting_Installation"));
        FormRegistry::clear();
    }

    void refusesAndSaves()
    {
        TestDb db;
        InstallationSettings kept;
        kept.updateServerUrl = QStringLiteral("http://updates.example.com");
        kept.smsApiKey = QStringLiteral("old-key");
        QVERIFY(kept.save());

        Tfrm_Setting_Installation f;
        f.show();
        QCOMPARE(f.txt_UpdateServerUrl->text(), kept.updateServerUrl);
        QCOMPARE(f.txt_SmsApiKey->text(), kept.smsApiKey);

        // The letter x breaks the digits-only rule. The new key is right by itself and is typed
        // along with it to show that one wrong field stops the whole save.
        f.txt_SmsSenderLine->setText(QStringLiteral("30x0"));
        f.txt_SmsApiKey->setText(QStringLiteral("new-key"));
        f.cmd_Accept->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Warning);
        QVERIFY(boxes.first().text.contains(QStringLiteral("فقط رقم")));
        QVERIFY(f.isVisible());
        QCOMPARE(InstallationSettings::load()->smsApiKey, QStringLiteral("old-key"));

        // Persian digits are saved as "300012" and the closing slash of the address is dropped.
        // The key typed before the refusal is still in its box and is saved now.
        f.txt_SmsSenderLine->setText(QStringLiteral("۳۰۰۰۱۲"));
        f.txt_UpdateServerUrl->setText(QStringLiteral("http://127.0.0.1:8080/"));
        f.cmd_Accept->click();
        // One warning from the refusal and one more box from the accepted save.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const auto saved = InstallationSettings::load();
        QCOMPARE(saved->updateServerUrl, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(saved->smsApiKey, QStringLiteral("new-key"));
        QCOMPARE(saved->smsSenderLine, QStringLiteral("300012"));
        QCOMPARE(Vars().SmsApiKey, QStringLiteral("new-key"));
        QCOMPARE(Vars().SmsSenderLine, QStringLiteral("300012"));
    }
};

// The form is a widget, so the test needs a full application object.
QTEST_MAIN(TstSettingInstallation)
#include "tst_settinginstallation.moc"
