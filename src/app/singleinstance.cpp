#include "app/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace quillon {

// The program's single-instance name, with the lock file's extension.
const QString SingleInstance::kLockName =
    QStringLiteral("Korvane Quillon (Industrial Edition).lock");

SingleInstance::SingleInstance(const QString& folder)
    : m_path(QDir(folder.isEmpty() ? runtimeFolder() : folder).filePath(kLockName)),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    // A lock is stale only when its process is gone, never by age: the
    // program may run for days.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::tryAcquire()
{
    if (m_lock->isLocked())
        return Result::Acquired;
    // tryLock removes the lock of a process that no longer runs and takes
    // it; a live holder makes it fail at once.
    if (m_lock->tryLock(0))
        return Result::Acquired;
    return m_lock->error() == QLockFile::LockFailedError ? Result::HeldElsewhere
                                                         : Result::Unavailable;
}

bool SingleInstance::isHeld() const
{
    return m_lock->isLocked();
}

QString SingleInstance::runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace quillon
