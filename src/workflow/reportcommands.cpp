/*
 * Decides whether a report command may go on, and names the report's file.
 * CheckReportPreconditions shows a message or asks a question, and returns false to stop.
 * ReportBaseName and ReportAttachmentPath turn the project file name into the report's name and
 * its attachment path in a temporary folder.
 */
#include "workflow/reportcommands.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/interaction.h"
#include "workflow/projectcommands.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

// A warning this long is worth a question before the report goes out.
constexpr int kWarningLengthAsked = 10;

} // namespace

bool CheckReportPreconditions(Workflow& wf, ReportCommand command)
{
    const GlobalState& state = wf.state();
    if (!state.ProjectActive) {
        // Preview and Export get one no-project text; Print and Email get the other.
        const bool dotted = command == ReportCommand::Preview || command == ReportCommand::Export;
        wf.ui().showMessage(MessageKind::Information, dotted
                                                          ? ReportMessages::NoActiveProjectPreview
                                                          : ReportMessages::NoActiveProjectPrint);
        return false;
    }
    // One system with automatic loading on is only the automatic load system, so it counts as
    // none.
    if (state.SystemCount < 1 || (state.SystemCount == 1 && state.AutoLoadEnabled)) {
        wf.ui().showMessage(MessageKind::Information, ReportMessages::NoSystems);
        return false;
    }
    const QString warning = wf.form().text(WizardField::ErrorMessage);
    // A warning of 11 characters asks; 10 or fewer go on silently. Cancel, or any answer other
    // than Yes, stops the command.
    if (warning.size() > kWarningLengthAsked &&
        wf.ui().confirm(warning + QStringLiteral("\r\rContinue?"), Buttons::YesCancel) !=
            Answer::Yes)
        return false;
    return true;
}

QString ReportBaseName(const QString& projectFileName)
{
    if (projectFileName.isEmpty())
        return ProjectText::DefaultFileName;
    const QString name = QFileInfo(projectFileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The test dot > 0 keeps a leading dot: "Plant A.v2.qpj" gives "Plant A.v2" (attachment "Plant
    // A.v2.pdf"), while ".qpj" stays ".qpj".
    return dot > 0 ? name.left(dot) : name;
}

QString ReportAttachmentPath(const QString& tempFolder, const QString& projectFileName)
{
    return QDir(tempFolder).filePath(ReportBaseName(projectFileName) + QStringLiteral(".pdf"));
}

} // namespace quillon
