// Putting a finished export in place with ordinary permissions.
#include "platform/output/savedfile.h"

#include "common/datafile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace {

// The process's umask. Linux shows it in /proc without changing it; elsewhere it is read by setting
// it and putting it back at once.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

QFileDevice::Permissions fromMode(mode_t mode)
{
    QFileDevice::Permissions p;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &[bit, perm] : bits)
        if (mode & bit)
            p |= perm;
    return p;
}

} // namespace

namespace SavedFile {

QFileDevice::Permissions ordinaryPermissions(const QString &target)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(target);
    if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return fromMode(st.st_mode & 0666);
    return fromMode(0666 & ~currentUmask());
}

bool moveIntoPlace(const QString &temporary, const QString &target, QString *error)
{
    if (DataFile::isLive(target)) {
        if (error)
            *error = QStringLiteral("این نام، نام فایل اطلاعات همین برنامه است و روی آن نوشته نمی شود.");
        return false;
    }
    if (!QFile::setPermissions(temporary, ordinaryPermissions(target))) {
        if (error)
            *error = QStringLiteral("cannot set the permissions of %1").arg(temporary);
        return false;
    }
    // rename() replaces an existing target in one step: there is never a moment without a file.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QStringLiteral("cannot move the file to %1").arg(target);
        return false;
    }
    return true;
}

} // namespace SavedFile
