#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace quillon {

// One running program per user: a lock file in the user's runtime folder,
// named after the program. The lock of a program that crashed is stale and
// taken over by the next start.
class SingleInstance
{
public:
    // The lock file's name in the folder.
    static const QString kLockName;

    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Result {
        Acquired,      // this process is the first instance
        HeldElsewhere, // another running program holds the lock
        Unavailable,   // the lock file cannot be made (folder missing or read-only)
    };
    Result tryAcquire();
    bool isHeld() const;
    // Gives the lock up (the program is about to start its successor).
    void release();
    QString lockFilePath() const { return m_path; }

    // The user's runtime folder: $XDG_RUNTIME_DIR when it is a folder of
    // this user's closed to everybody else; otherwise the folder
    // "quillon-runtime" (made 0700) in the user's cache folder, never a
    // fixed name in the shared temporary folder, where another user could
    // make it first. Empty when neither is usable.
    static QString runtimeFolder();

private:
    QString m_path; // empty: no usable folder

    std::unique_ptr<QLockFile> m_lock;
};

// Starts `program` with `arguments` as a new, independent process after
// releasing `lock`, so the new program takes it and runs as the first
// instance. Its process id goes to `pid` when given. False when it could
// not be started.
bool StartSuccessor(SingleInstance& lock, const QString& program, const QStringList& arguments,
                    qint64* pid = nullptr);

} // namespace quillon
