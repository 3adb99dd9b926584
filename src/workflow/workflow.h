#pragma once

#include "files/programoptions.h"
#include "workflow/formmodel.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/workflowcontext.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quillon {

struct GlobalState;
class SettingsStore;
class SystemsList;
class UserInteraction;

// The options of the options dialog that the workflow reads.
struct WorkflowOptions
{
    bool showIntroduction = true; // "PROGRAM" "L2": the introduction page on a new project
    bool autoLoadTransformer =
        true; // "PROGRAM" "L10": automatic loading while a project has no systems
    bool realValueCharts = false;      // "PROGRAM" "L3": charts in amperes and volts
    bool fundamentalInScaling = false; // "PROGRAM" "L4": the fundamental sets the axis too
    int pcc1Resolution = 0;            // "GRAPHS" "PCC1RES": decimals of the PCC1 value marks
    int pcc2Resolution = 0;            // "GRAPHS" "PCC2RES"
};

// Work for the parts of the program around the workflow: the desktop shell,
// the result display, the report. Each hook is optional; an empty one does
// nothing.
struct WorkflowShellHooks
{
    std::function<void(const QString&)> AddRecentDocument; // a file opened or saved
    std::function<void()> HideBackstage;
    std::function<void()> BringToFront;
    std::function<void(const QString&)> FocusControl; // the control to take the focus
    std::function<void()> ShowLimitsDialog;
    std::function<void()> ShowProjectInformation; // the project information dialog
    std::function<void()> ShowTotalGraphs;        // draw the project charts
    std::function<void()> PrintGraphPage;         // the active graph tab, landscape
    std::function<void(int)> ShowSystemResults;   // the single-system result display
    std::function<void()> ApplyReportPageChoices; // Step 6 enabling rules
    std::function<void(const QString&)> ShowHelp; // a help topic (helptopics.h)
    std::function<void()> ShowCalculator;
    std::function<void()> EditContactInformation; // the preparer page of the options dialog
    std::function<void()> EditReportOptions;      // the options dialog on its first page
};

// The headless main window: the program state, the input form with every
// control of the wizard, the systems tree and list, the wizard's state and
// the handlers that tie them together. One per main window; a test makes a
// fresh one. The desktop widgets mirror the form (changed) and call the
// command functions (projectcommands.h, wizard.h, supplypage.h); the batch
// tool drives the same functions from a script.
//
// Construction is the main window's start-up once the drive database is in
// the state: the parameter table (when not yet defined) and its binding,
// the controls' start-up state, the status bar, one reset of the input form
// and the main title page.
class Workflow : public QObject
{
    Q_OBJECT

public:
    Workflow(GlobalState& state, UserInteraction& ui, SettingsStore* settings = nullptr,
             QObject* parent = nullptr);
    ~Workflow() override;

    Workflow(const Workflow&) = delete;
    Workflow& operator=(const Workflow&) = delete;

    GlobalState& state() { return m_state; }
    UserInteraction& ui() { return m_ui; }
    SettingsStore* settings() const { return m_settings; }
    FormModel& form() { return m_form; }
    const FormModel& form() const { return m_form; }
    WorkflowContext& context() { return m_ctx; }
    NvoTreeControl& treeControl() { return m_treeControl; }
    SystemsList& systems() { return *m_systems; }
    WorkflowOptions& options() { return m_options; }
    WorkflowShellHooks& shell() { return m_shell; }
    // Every option of the options dialog in force (the report reads its
    // choices, texts and logo here).
    const ProgramOptions& programOptions() const { return m_program; }
    // Puts the options in force at once: the workflow's options, the
    // default automatic load level, the voltage THD limits and, while no
    // project is active, the power unit. The charts follow on their next
    // refresh.
    void applyProgramOptions(const ProgramOptions& options);
    // The logo dialog and "&Clear" change the logo file in force before the
    // options are saved.
    void setLogoFileName(const QString& fileName) { m_program.logoFileName = fileName; }

    // False while the input form is being reset: the page change handling
    // and the application type handlers then do nothing but display work.
    bool InputsReady = false;
    // The folder the open and save dialogs start in.
    QString dialogFolder;

    // The full recalculation, the systems list as the automatic loading's
    // host; the error line follows the transformer error text.
    void recalculateAll();
    // How many full recalculations this object ran (the handlers' repetitions
    // are part of their behaviour).
    int recalculations() const { return m_recalculations; }
    // ReadSupplyInputs, DeriveSupply and Update_Transformer_Error.
    void refreshSupply();
    // The error line shows the transformer error text.
    void showTransformerError();

    // The active wizard page, 0 (Step 1) .. 5 (Step 6).
    int activePage() const;
    // Makes `page` the active page from code; runs nothing.
    void activatePage(int page);

    // While a ProgramChanges guard lives, the program itself sets the form
    // (opening, a new project, the form's reset): what it writes into the
    // values the project file keeps does not mark the project modified.
    class ProgramChanges
    {
    public:
        explicit ProgramChanges(Workflow& wf) : m_wf(wf) { ++m_wf.m_programChanges; }
        ~ProgramChanges() { --m_wf.m_programChanges; }
        ProgramChanges(const ProgramChanges&) = delete;
        ProgramChanges& operator=(const ProgramChanges&) = delete;

    private:
        Workflow& m_wf;
    };
    // Tells the views that the project's saved state may have changed.
    void noteProjectState() { Q_EMIT projectStateChanged(); }

Q_SIGNALS:
    // A control of the form or the systems tree ("tvwSystems") changed.
    void changed(const QString& control);
    // ProjectActive or ProjectModified may have changed.
    void projectStateChanged();

private:
    void buildForm();
    void installHooks();
    void loadOptions();
    void startUp();

    GlobalState& m_state;
    UserInteraction& m_ui;
    SettingsStore* m_settings;
    FormModel m_form;
    WorkflowContext m_ctx;
    NvoTreeControl m_treeControl;
    std::unique_ptr<SystemsList> m_systems;
    WorkflowOptions m_options;
    ProgramOptions m_program;
    WorkflowShellHooks m_shell;
    int m_recalculations = 0;
    int m_programChanges = 0;
};

// Name under which the systems tree announces its changes.
inline const QString kSystemsTreeName = QStringLiteral("tvwSystems");

} // namespace quillon
