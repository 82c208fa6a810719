// Web page addresses.
#include "app/productweb.h"

#include "common/installationsettings.h"

namespace ProductWeb {

// Only SmsPanel goes below the SMS service's site; Home, Help and Updates go below the update
// server's. Home and SmsPanel both ask for the root path "/".
QString address(Page page, QString *error)
{
    QString reason;
    const auto settings = InstallationSettings::load(Db::connection(), &reason);
    if (!settings) {
        // `error` is written only here, so an empty address with `error` untouched is not a failed
        // read of the settings.
        if (error)
            *error = InstallationSettings::notReadMessage(reason);
        return QString();
    }
    return InstallationSettings::pageOnSite(page == SmsPanel ? settings->smsServiceUrl : settings->updateServerUrl,
                                            page == Help      ? QStringLiteral("/help/")
                                            : page == Updates ? QStringLiteral("/updates/")
                                                              : QStringLiteral("/"));
}

QString missingText() { return QStringLiteral("نشانی وب سایت در تنظیمات نصب برنامه ثبت نشده است."); }

} // namespace ProductWeb
