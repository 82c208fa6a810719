// The single-instance lock.
#include "app/singleinstance.h"

#include "common/datafile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {
const char *const kLockName = "6F1C2A9E-4B7D-4E21-9C3A-58D0B7E4A1F3.lock";
}

SingleInstance::SingleInstance(const QString &lockPath, const QString &dataFile)
    : m_path(lockPath.isEmpty() || DataFile::isFileOrJournalOf(lockPath, dataFile) ? defaultLockPath() : lockPath)
{
}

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
    // Held for the whole run: never stale by age, only when its process is gone (QLockFile sees
    // to that when it can read the owner).
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError || !ownerUnreadable())
        return false;
    // An empty or garbled lock file names no owner that could still be running: stale.
    m_lock->removeStaleLockFile();
    return m_lock->tryLock(0);
}

bool SingleInstance::ownerUnreadable() const
{
    // A copy that is starting writes its lock file right after creating it: read a few times
    // before calling the file unreadable.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!QFileInfo::exists(m_path))
            return false;
        qint64 pid = 0;
        QString host, app;
        if (m_lock->getLockInfo(&pid, &host, &app) && pid > 0)
            return false;
        QThread::msleep(50);
    }
    return true;
}
