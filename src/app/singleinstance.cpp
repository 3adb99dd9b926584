#include "app/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

// A folder (not a link to one) owned by this user with no rights for
// anybody else.
bool isPrivateFolder(const QString& folder)
{
    struct stat info = {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

// The program's single-instance name, with the lock file's extension.
const QString SingleInstance::kLockName =
    QStringLiteral("Korvane Quillon (Industrial Edition).lock");

SingleInstance::SingleInstance(const QString& folder)
{
    const QString place = folder.isEmpty() ? runtimeFolder() : folder;
    if (!place.isEmpty())
        m_path = QDir(place).filePath(kLockName);
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone, never by age: the
    // program may run for days.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::tryAcquire()
{
    if (m_path.isEmpty())
        return Result::Unavailable;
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

void SingleInstance::release()
{
    if (m_lock->isLocked())
        m_lock->unlock();
}

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return QFileInfo(runtime).absoluteFilePath();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString folder = QDir(cache).filePath(QStringLiteral("quillon-runtime"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return isPrivateFolder(folder) ? folder : QString();
}

bool StartSuccessor(SingleInstance& lock, const QString& program, const QStringList& arguments,
                    qint64* pid)
{
    lock.release();
    return QProcess::startDetached(program, arguments, QString(), pid);
}

} // namespace quillon
