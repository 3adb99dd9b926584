/*
 * Runs one headless program session. It owns the program state, a counting sink over the caller's
 * sink and a forwarding interaction, and creates the Workflow only once start has loaded the drive
 * database. Until start succeeds the workflow pointer is null, so form, context, openProject and
 * showResultsPage must not be called.
 */
#include "cli/calcsession.h"

#include "calc/driveindex.h"
#include "core/globalstate.h"
#include "files/drivedatabasereader.h"
#include "workflow/inputform.h"
#include "workflow/projectcommands.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

namespace quillon::cli {

// m_ui is built on the counting sink, so interaction messages are counted too; this needs m_sink
// declared before m_ui.
CalcSession::CalcSession(MessageSink& sink)
    : m_state(std::make_unique<GlobalState>()), m_sink(sink), m_ui(m_sink)
{
}

CalcSession::~CalcSession() = default;

bool CalcSession::start(const QString& drivesFolder)
{
    StartupEnvironment environment = StartupEnvironment::fromSystem();
    if (!drivesFolder.isEmpty())
        environment.programFolder = drivesFolder;
    GlobalState& state = *m_state;
    ApplyStartupDefaults(state, environment);

    DriveDatabaseReader reader(state, m_ui);
    reader.LoadDatabase();
    // Returning here leaves m_workflow null.
    if (!state.DatabaseLoaded)
        return false;
    BuildDriveIndex(state);

    // The main window once the database is in. The batch run reads and
    // writes no settings: the options are the program's defaults.
    m_workflow = std::make_unique<Workflow>(state, m_ui);
    return true;
}

FormModel& CalcSession::form()
{
    return m_workflow->form();
}

WorkflowContext& CalcSession::context()
{
    return m_workflow->context();
}

bool CalcSession::openProject(const QString& path)
{
    return OpenFile(*m_workflow, path, true);
}

void CalcSession::showResultsPage()
{
    m_workflow->form().choose(WizardField::PageControl1, WizardPage::Step5);
}

} // namespace quillon::cli
