#pragma once

#include <QString>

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
    QString lockFilePath() const { return m_path; }

    // The user's runtime folder ($XDG_RUNTIME_DIR, or Qt's private fallback).
    static QString runtimeFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace quillon
