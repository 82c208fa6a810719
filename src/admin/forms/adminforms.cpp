// The administration forms by name.
#include "admin/forms/adminforms.h"

#include "admin/forms/tbackupform.h"
#include "admin/forms/tfrm_krdatabase_update.h"
#include "admin/forms/tfrm_officemove.h"
#include "admin/forms/tfrm_pictures.h"
#include "admin/forms/tfrm_setting_alarm.h"
#include "admin/forms/tfrm_setting_installation.h"
#include "admin/forms/tfrm_setting_personel.h"
#include "admin/forms/tfrm_setting_tax_rate.h"
#include "admin/forms/tfrm_users.h"
#include "admin/forms/trestorform.h"
#include "admin/insurerlogo.h"
#include "common/forms/formregistry.h"

#include <QPixmap>

// Hands over factories only: no form is built and no logo drawn until one of the lambdas is
// called. That matters for the logos, since a QPixmap needs the running GUI application.
void registerAdminForms()
{
    // The key is plain text that the compiler cannot check against the class, so renaming a form
    // means changing both here and wherever the form is asked for by name. Each call makes a new
    // form without passing a parent.
    FormRegistry::add(QStringLiteral("Tfrm_Setting_Alarm"), [] { return new Tfrm_Setting_Alarm; });
    FormRegistry::add(QStringLiteral("Tfrm_Setting_Tax_Rate"), [] { return new Tfrm_Setting_Tax_Rate; });
    FormRegistry::add(QStringLiteral("Tfrm_Setting_Personel"), [] { return new Tfrm_Setting_Personel; });
    FormRegistry::add(QStringLiteral("Tfrm_Setting_Installation"), [] { return new Tfrm_Setting_Installation; });
    FormRegistry::add(QStringLiteral("Tfrm_Pictures"), [] { return new Tfrm_Pictures; });
    // The spelling differs between these two keys, BackUp and Restor, and has to be kept exactly.
    FormRegistry::add(QStringLiteral("TBackUpForm"), [] { return new TBackUpForm; });
    FormRegistry::add(QStringLiteral("TRestorForm"), [] { return new TRestorForm; });
    FormRegistry::add(QStringLiteral("Tfrm_krDatabase_Update"), [] { return new Tfrm_krDatabase_Update; });
    FormRegistry::add(QStringLiteral("Tfrm_OfficeMove"), [] { return new Tfrm_OfficeMove; });
    FormRegistry::add(QStringLiteral("Tfrm_Users"), [] { return new Tfrm_Users; });
    // Drawn large once; the main window and the report headers scale it down.
    InsurerLogos::setProvider([](int number) { return QPixmap::fromImage(InsurerLogo::picture(number, 144)); });
}
