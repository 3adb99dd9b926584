#pragma once

#include "report/reportdocument.h"

#include <QString>
#include <QStringList>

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

// Writes the whole report. The picture formats write one file per page: the
// first page under `path`, the next ones with "-2", "-3", ... before the
// extension. HTML keeps its pictures as PNG files in "<name>_files" beside
// it. Returns the files written; empty (with `error` set) on failure.
QStringList ExportReport(const ReportDocument& document, ExportFormat format, const QString& path,
                         QString* error = nullptr);

} // namespace quillon
