// Keeps a second copy of the program from running for the same user: the first copy holds a lock
// file for its whole life; a copy that finds it held ends. A lock left by a copy that crashed is
// recognised (its process is gone) and taken over, and so is a lock file that is empty or cannot be
// read (it names no owner that could be running). The lock file is never the data file or one of its
// journals: QLockFile reads a lock file it finds and may remove it as stale.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance
{
public:
    // `lockPath` empty, or naming `dataFile` or one of its journals: the lock file of the program in
    // the user's runtime folder.
    explicit SingleInstance(const QString &lockPath = QString(), const QString &dataFile = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this copy now holds the lock (it keeps it until destroyed).
    bool acquire();
    QString lockPath() const { return m_path; }
    static QString defaultLockPath();

private:
    bool ownerUnreadable() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
