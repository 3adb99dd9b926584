/*
 * Stages output files under hidden names and moves them to their final names only on commit.
 * stage() records each final path with its staged name, and commit() renames them in staging
 * order, stopping at the first failure with m_committed still false. The destructor calls
 * discard(), which deletes the staged files unless a commit succeeded.
 */
#include "report/stagedfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace quillon {

StagedFiles::~StagedFiles()
{
    discard();
}

void StagedFiles::discard()
{
    // After a successful commit the lists are kept, so committed() can still report the paths.
    if (m_committed)
        return;
    for (const QString& passing : m_passing)
        QFile::remove(passing);
    m_passing.clear();
    m_paths.clear();
}

QString StagedFiles::stage(const QString& path)
{
    const QFileInfo info(path);
    // The process id keeps two programs exporting to one folder apart.
    const QString passing = QDir(info.path())
                                .filePath(QStringLiteral(".%1.%2.part")
                                              .arg(info.fileName())
                                              .arg(QCoreApplication::applicationPid()));
    m_paths << path;
    m_passing << passing;
    return passing;
}

bool StagedFiles::commit(QString& error)
{
    // Each pair is renamed in staging order; the first failure returns at once with the error set.
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        // rename() replaces an existing file in one step.
        if (std::rename(QFile::encodeName(m_passing[i]).constData(),
                        QFile::encodeName(m_paths[i]).constData()) != 0) {
            error = QStringLiteral("cannot write %1").arg(m_paths[i]);
            return false;
        }
    }
    m_committed = true;
    return true;
}

} // namespace quillon
