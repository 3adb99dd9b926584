#pragma once

#include "report/reportdocument.h"
#include "report/reportsink.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quillon {

// The export formats in the order of the Step 6 buttons.
enum class ExportFormat { Pdf, Rtf, Html, Gif, Bmp, Jpg, Tiff };
inline constexpr int kExportFormatCount = 7;

struct ExportFormatInfo
{
    const char* button;    // "PDF", "RTF", "HTM", ...
    const char* listEntry; // "PDF File (Adobe Acrobat Reader)", ...
    const char* extension; // without the dot
};

// Out-of-range indices give the PDF entry.
const ExportFormatInfo& ExportFormatFor(int index);
ExportFormat ExportFormatAt(int index);

// The files an export of `pageCount` pages makes under the chosen `path`.
// BMP, JPG and GIF write one file a page: a single page under `path`, more
// numbered so that they sort ("name-1.bmp" ... "name-9.bmp"; "name-01.bmp"
// ... from ten pages). TIFF is one multi-page file; HTML keeps its pictures
// as PNG files in "<name>_files" beside it (not listed here).
QStringList ExportFileNames(ExportFormat format, const QString& path, int pageCount);

// Writes a report page by page as it comes. Every file is written under a
// passing name and takes its own name only when the last page is in, so a
// run that is stopped or fails leaves nothing under the chosen names.
class ReportFileWriter : public ReportPageSink
{
public:
    // The files written, once finish() succeeded.
    virtual QStringList written() const = 0;
    // Why writing failed; empty when it did not.
    virtual QString error() const = 0;
};

std::unique_ptr<ReportFileWriter> MakeReportWriter(ExportFormat format, const QString& path);

// Writes a prepared report. Returns the files written; empty (with `error`
// set) on failure.
QStringList ExportReport(const ReportDocument& document, ExportFormat format, const QString& path,
                         QString* error = nullptr);

} // namespace quillon
