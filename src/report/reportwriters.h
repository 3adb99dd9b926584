#pragma once

#include "report/reportexport.h"
#include "report/stagedfiles.h"

namespace quillon {

// The common part of the file writers: the staged files and the error.
class StagedWriter : public ReportFileWriter
{
public:
    QStringList written() const override { return m_files.committed(); }
    QString error() const override { return m_error; }

protected:
    bool fail(const QString& text)
    {
        if (m_error.isEmpty())
            m_error = text;
        return false;
    }
    bool commit() { return m_files.commit(m_error); }

    StagedFiles m_files;
    QString m_error;
};

std::unique_ptr<ReportFileWriter> MakeRtfWriter(const QString& path);
std::unique_ptr<ReportFileWriter> MakeHtmlWriter(const QString& path);

} // namespace quillon
