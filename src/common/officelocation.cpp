// Reading where the office lives.
#include "common/officelocation.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sys/stat.h>

namespace {

// Shared exit of every failure in of(): the reason goes out when the caller gave a place for it,
// and the empty result marks the failure even when `error` is null.
std::optional<OfficeLocation> refuse(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

// The isolate marks around %1 keep a left-to-right path from being reordered inside the
// right-to-left sentence. The text ends in a colon because each caller appends its own reason.
const QString kSettingsHead = QStringLiteral("تنظیمات سرور بانک اطلاعاتی در فایل «\u2068%1\u2069» به کار نمی آید: ");

} // namespace

QString OfficeLocation::settingsFile(const QString &appPath)
{
    // Plain joining, so the folder must end with "/": "/opt/app" would give "/opt/appoffice.conf".
    return appPath + QStringLiteral("office.conf");
}

std::optional<OfficeLocation> OfficeLocation::of(const QString &appPath, QString *error)
{
    OfficeLocation where;
    where.dataFile = appPath + QStringLiteral("mData");
    const QString named = qEnvironmentVariable("AGENCY_OFFICE").trimmed();
    // An unset or blank variable falls through to the settings file, but an unusable address is
    // refused: falling back could open a different office from the one named.
    if (!named.isEmpty()) {
        QString why;
        where.server = ServerAddress::fromUrl(named, &why);
        if (!where.server)
            return refuse(error, QStringLiteral("نشانی سرور در متغیر AGENCY_OFFICE به کار نمی آید: ") + why);
        return where;
    }
    const QString path = settingsFile(appPath);
    if (!QFileInfo::exists(path))
        return where;
    const QString head = kSettingsHead.arg(path);
    QFile file(path);
    // Opened only to test that it can be read, so that an unreadable file gets its own message,
    // apart from a malformed one.
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, head + QStringLiteral("فایل خوانده نمی شود."));
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    // Checked before the values are used: a failed read could leave host and database empty, which
    // below means the data file.
    if (settings.status() != QSettings::NoError)
        return refuse(error, head + QStringLiteral("فایل به شکل درست نوشته نشده است."));
    settings.beginGroup(QStringLiteral("server"));
    ServerAddress a;
    a.host = settings.value(QStringLiteral("host")).toString().trimmed();
    a.database = settings.value(QStringLiteral("database")).toString().trimmed();
    a.user = settings.value(QStringLiteral("user")).toString().trimmed();
    // Not trimmed, unlike the others: blanks may belong to a password.
    a.password = settings.value(QStringLiteral("password")).toString();
    const QString port = settings.value(QStringLiteral("port")).toString().trimmed();
    if (a.host.isEmpty() && a.database.isEmpty())
        return where; // no server named: the data file
    if (a.host.isEmpty())
        return refuse(error, head + QStringLiteral("نام یا نشانی سرور (host) نیامده است."));
    if (a.database.isEmpty())
        return refuse(error, head + QStringLiteral("نام بانک اطلاعاتی (database) نیامده است."));
    if (!port.isEmpty()) {
        bool ok = false;
        const int n = port.toInt(&ok);
        // "5432x" fails the conversion, 0 and 65536 the range; an empty port leaves the field as
        // ServerAddress sets it.
        if (!ok || n < 1 || n > 65535)
            return refuse(error, head + QStringLiteral("درگاه سرور (port) باید عددی از ۱ تا ۶۵۵۳۵ باشد."));
        a.port = n;
    }
    if (!a.password.isEmpty()) {
        // Only its owner may read or change a file that holds a password (as the client library
        // asks of its own file).
        struct stat st {};
        // Any group or other permission bit refuses the file: 0640 leaves 040, 0600 leaves 0. A
        // failed stat refuses too, since the permissions are then unknown.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            return refuse(error, head + QStringLiteral("کلمه عبور در فایلی نوشته شده است که دیگران هم می توانند آن "
                                                       "را بخوانند یا تغییر دهند؛ دسترسی فایل را فقط برای صاحب آن "
                                                       "بگذارید (chmod 600) یا کلمه عبور را در فایل کلمه های عبور "
                                                       "کاربر (.pgpass) بنویسید."));
    }
    where.server = a;
    return where;
}
