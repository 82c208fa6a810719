// The single-instance lock.
#include "app/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const char *const kLockName = "6F1C2A9E-4B7D-4E21-9C3A-58D0B7E4A1F3.lock";
}

SingleInstance::SingleInstance(const QString &lockPath) : m_path(lockPath.isEmpty() ? defaultLockPath() : lockPath) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QString::fromLatin1(kLockName));
}

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // Held for the whole run: never stale by age, only when its process is gone.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
