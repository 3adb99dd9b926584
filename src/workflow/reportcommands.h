#pragma once

#include <QString>

namespace quillon {

class Workflow;

// The four ways to produce the report.
enum class ReportCommand { Preview, Print, Export, Email };

namespace ReportMessages {
inline const QString NoActiveProjectPreview =
    QStringLiteral("There is currently no active project, click on New under the File menu to "
                   "start a project.!");
inline const QString NoActiveProjectPrint =
    QStringLiteral("There is currently no active project, click on New under the File menu to "
                   "start a project!");
inline const QString NoSystems = QStringLiteral("Project does not contain any systems!");
inline const QString PreviewFailed = QStringLiteral("An error has occurred during print preview.");
inline const QString PrintFailed = QStringLiteral("An error occurred while printing.");
inline const QString ExportFilterFailed =
    QStringLiteral("An error occurred during export of the report !");
inline const QString ExportFailed =
    QStringLiteral("An error occurred exporting the active report!");
inline const QString EmailFailed = QStringLiteral("An error occurred while e-mailing.");
inline const QString WaitPreparing = QStringLiteral("Please wait preparing report....");
inline const QString MailSubject = QStringLiteral("Quillon Report");
} // namespace ReportMessages

// The checks every report command makes first, in order: an active
// project, at least one system besides the automatic load system, and a
// confirmation when the calculation warning line holds more than ten
// characters. True when the command goes on.
bool CheckReportPreconditions(Workflow& wf, ReportCommand command);

// The report's file name: the project file's name without folder and
// without its last extension, "Quillon Project" for a project never saved.
QString ReportBaseName(const QString& projectFileName);
// The e-mail attachment: the base name with ".pdf" in the temporary folder.
QString ReportAttachmentPath(const QString& tempFolder, const QString& projectFileName);

} // namespace quillon
