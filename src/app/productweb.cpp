// Web page addresses.
#include "app/productweb.h"

#include "reminders/installationsettings.h"
#include "sms/smsservice.h"

#include <QUrl>

namespace ProductWeb {

QString address(Page page)
{
    if (page == SmsPanel)
        return SmsWebPanelAddress(false);
    const auto settings = InstallationSettings::load();
    if (!settings)
        return QString();
    const QUrl base(settings->updateServerUrl);
    if (!base.isValid() || base.host().isEmpty())
        return QString();
    QUrl url;
    url.setScheme(base.scheme());
    url.setHost(base.host());
    url.setPort(base.port());
    url.setPath(page == Help ? QStringLiteral("/help/") : page == Updates ? QStringLiteral("/updates/") : QStringLiteral("/"));
    return url.toString();
}

QString missingText() { return QStringLiteral("نشانی وب سایت در تنظیمات نصب برنامه ثبت نشده است."); }

} // namespace ProductWeb
