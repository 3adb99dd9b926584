#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// Files written under passing names beside the names they are meant to
// have, and renamed into place together once all of them are complete.
// Whatever was not committed is removed when this goes away, so a stopped
// or failed export leaves nothing under the chosen names (and an older
// file of that name stays as it was).
class StagedFiles
{
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // The passing name to write `path` under: hidden, in the same folder.
    QString stage(const QString& path);
    // Renames every staged file into place; false (with `error`) when one
    // could not be.
    bool commit(QString& error);
    // Removes the passing files now (commit() has not run or failed).
    void discard();
    // The files in place after commit(), in the order they were staged.
    QStringList committed() const { return m_committed ? m_paths : QStringList(); }

private:
    QStringList m_paths;
    QStringList m_passing;
    bool m_committed = false;
};

} // namespace quillon
