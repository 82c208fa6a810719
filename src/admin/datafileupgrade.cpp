// The upgrade of the data file at start-up, behind a safety copy.
#include "admin/datafileupgrade.h"

#include "admin/backupservice.h"
#include "common/database.h"
#include "schema/schemabuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace {

DataFileUpgrade::Result result(DataFileUpgrade::Outcome o, int from, const QString &message = QString(),
                               const QString &detail = QString(), const QString &copy = QString())
{
    DataFileUpgrade::Result r;
    r.outcome = o;
    r.fromVersion = from;
    r.message = message;
    r.detail = detail;
    r.safetyCopy = copy;
    return r;
}

QString withDetail(const QString &message, const QString &detail)
{
    return detail.isEmpty() ? message : message + QStringLiteral("\r\r") + detail;
}

} // namespace

DataFileUpgrade::Result DataFileUpgrade::run(const QString &today)
{
    const QString live = Db::filePath();
    const int from = SchemaBuilder::fileVersion(Db::connection());
    const int current = SchemaBuilder::currentVersion();
    if (from < 0)
        return result(Outcome::Unreadable, from,
                      QStringLiteral("نسخه بانک اطلاعاتی خوانده نشد؛ برنامه اجرا نمی شود."));
    if (from > current)
        return result(Outcome::Newer, from,
                      QStringLiteral("بانک اطلاعاتی با نگارش جدیدتری از نرم افزار ساخته شده است و این نگارش "
                                     "نمی تواند با آن کار کند؛ برنامه اجرا نمی شود و بانک اطلاعاتی بدون تغییر "
                                     "ماند. ابتدا نرم افزار را بروزرسانی نمایید."),
                      QStringLiteral("schema version %1, this program %2").arg(from).arg(current));
    if (from == current)
        return result(Outcome::Current, from);

    // The copy first: without it nothing is changed.
    const QFileInfo file(live);
    const QString base = file.fileName() + QStringLiteral("-v%1 ").arg(from) +
                         BackupService::safetyCopyName(today, QTime::currentTime());
    QString copy = file.dir().filePath(base);
    BackupService::Result saved = BackupService::writeVerifiedCopy(live, copy);
    for (int n = 2; saved.outcome == BackupService::Outcome::Exists && n < 10; ++n) {
        copy = file.dir().filePath(base + QStringLiteral(" %1").arg(n));
        saved = BackupService::writeVerifiedCopy(live, copy);
    }
    if (!saved.ok())
        return result(Outcome::SafetyCopyFailed, from,
                      withDetail(QStringLiteral("بانک اطلاعاتی باید به نگارش جدید برنامه بروزرسانی شود، اما نسخه "
                                                "ایمنی آن تهیه نشد؛ بروزرسانی انجام نشد، بانک اطلاعاتی بدون تغییر "
                                                "ماند و برنامه اجرا نمی شود. لطفا جای خالی دیسک و دسترسی به پوشه "
                                                "برنامه را بررسی کنید."),
                                 saved.detail),
                      saved.detail);

    QString error;
    if (!SchemaBuilder::upgrade(Db::connection(), &error))
        return result(Outcome::Failed, from,
                      withDetail(QStringLiteral("بروزرسانی بانک اطلاعاتی به نگارش جدید برنامه انجام نشد؛ بانک "
                                                "اطلاعاتی بدون تغییر ماند و برنامه اجرا نمی شود. نسخه ایمنی بانک "
                                                "اطلاعاتی پیش از بروزرسانی در این فایل است:\r") +
                                     QDir::toNativeSeparators(copy),
                                 error),
                      error, copy);
    return result(Outcome::Upgraded, from, QString(), QString(), copy);
}
