/*
 * Builds and wires the headless main window in a fixed order: form controls, then hooks, then
 * stored options, then the start-up state of the controls. The form, the systems tree and the
 * systems list share one WorkflowContext whose hooks call back into this object, so they are set
 * before any handler can fire them. A counter kept by ProgramChanges guards stops the program's
 * own writes from marking the project modified. Full recalculation and supply refresh both end by
 * copying the transformer error text into the error line.
 */
#include "workflow/workflow.h"

#include "calc/harmonicengine.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "workflow/addsystemview.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/parameterbinding.h"
#include "workflow/projectcommands.h"
#include "workflow/projectfileinput.h"
#include "workflow/reportchoices.h"
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"
#include "workflow/supplypage.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/wizardsteps.h"

#include <QDir>

#include <algorithm>

namespace quillon {

Workflow::Workflow(GlobalState& state, UserInteraction& ui, SettingsStore* settings,
                   QObject* parent)
    : QObject(parent), m_state(state), m_ui(ui), m_settings(settings), m_ctx(state, m_form, ui)
{
    m_ctx.settings = settings;
    // The systems list keeps the context and the tree control, and must exist before installHooks
    // reaches m_systems->hooks().
    m_systems = std::make_unique<SystemsList>(m_ctx, m_treeControl, ui);
    // The parameter table must come before loadOptions, because applyProgramOptions clamps against
    // the AutoLoadLevel entry's minimum and maximum.
    DefineParameterTable(m_state.Parameters, ui, m_state.DefaultAutoLoadLevel);
    // startUp runs last, so the controls' start-up state follows the options just loaded.
    buildForm();
    installHooks();
    loadOptions();
    startUp();
}

Workflow::~Workflow() = default;

void Workflow::buildForm()
{
    AddInputControls(m_form);
    AddSystemViewControls(m_form, m_state.DriveCount == 0);
    AddSystemsListControls(m_form);
    AddWizardControls(m_form);
    AddSupplyPageControls(m_form);
    connect(&m_form, &FormModel::changed, this, &Workflow::changed);
    // Any change of a value the project file keeps is an unsaved change.
    connect(&m_form, &FormModel::valueChanged, this, [this](const QString& name) {
        // Ignored while any ProgramChanges guard lives (counter above 0), while no project is
        // active, and for controls whose values the project file does not keep.
        if (m_programChanges > 0 || !m_state.ProjectActive || !IsProjectFileControl(name))
            return;
        m_state.ProjectModified = true;
        Q_EMIT projectStateChanged();
    });
    // Tree changes are reported under kSystemsTreeName, so listeners handle the tree like any one
    // named control.
    connect(&m_treeControl, &NvoTreeControl::changed, this,
            [this] { Q_EMIT changed(kSystemsTreeName); });
}

void Workflow::installHooks()
{
    WorkflowHooks& hooks = m_ctx.hooks;
    // The hooks capture this. Workflow cannot be copied, so the pointer stays with the object that
    // owns the context.
    hooks.RecalculateAll = [this] { recalculateAll(); };
    hooks.RunAutomaticLoading = [this] { RunAutomaticLoading(*this); };
    hooks.UpdateMainSystemData = [this](int index) { m_systems->UpdateMainSystemData(index); };
    hooks.KVA_ISCChange = [this] { KVA_ISCChange(*this); };
    hooks.UpdatePcc2Texts = [this] { UpdatePcc2Texts(*this); };

    SystemsListHooks& list = m_systems->hooks();
    list.ActivatePage = [this](int page) { activatePage(page); };
    list.ShowStandardBar = [this](bool shown) {
        m_form.setVisible(WizardField::StandardButtonBar, shown);
    };
    list.PageControl1Change = [this] { PageControl1Change(*this); };
    list.ShowProjectOverview = [this] { ShowProjectOverview(*this); };
    list.UpdateStep5Panel = [this] { UpdateStep5Panel(*this); };
    list.ShowSystemResults = [this](int index) { runHook(m_shell.ShowSystemResults, index); };
    // Reads InputsReady when called, not when installed, so the list sees resets in progress.
    list.InputsReady = [this] { return InputsReady; };

    ConnectRangeChecks(m_ctx);
    ConnectSupplyPage(m_ctx);
    ConnectSupplyPageHandlers(*this);
    ConnectWizard(*this);
    ConnectWizardSteps(*this);
    ConnectReportChoices(m_form, m_ui);
    m_systems->connect();
}

void Workflow::loadOptions()
{
    // The program folder stays the dialog folder when there is no settings store or no usable
    // stored folder.
    dialogFolder = m_state.ProgramFolder;
    if (!m_settings)
        return;
    // The power unit in force at start-up is the stored one.
    ProgramOptions loaded = LoadProgramOptions(*m_settings);
    // Set first and unconditionally, because applyProgramOptions leaves the unit alone while a
    // project is active; at start-up the stored unit applies either way.
    m_state.PowerUnitKW = loaded.powerUnitKw;
    applyProgramOptions(loaded);
    // The store is opened only for this one read and closed again.
    m_settings->Open();
    const QString folder = m_settings->ReadString(QStringLiteral("PROGRAM"),
                                                  QStringLiteral("PROJECTPATH"),
                                                  m_state.ProgramFolder);
    m_settings->Close();
    // An empty stored path or a folder that no longer exists keeps the program folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialogFolder = folder;
}

void Workflow::applyProgramOptions(const ProgramOptions& options)
{
    m_program = options;
    m_options.showIntroduction = options.showIntroduction;
    m_options.autoLoadTransformer = options.autoLoadTransformer;
    m_options.realValueCharts = options.realValueCharts;
    m_options.fundamentalInScaling = options.fundamentalInScaling;
    m_options.pcc1Resolution = options.pcc1Resolution;
    m_options.pcc2Resolution = options.pcc2Resolution;
    // The stored level is free text: keep it within the level field's range,
    // or a new project would size its automatic load for, say, 500 %.
    const ParameterDefinition& level = m_state.Parameters[Param::AutoLoadLevel];
    // For a field range of 10 to 100, for example, a stored 500 becomes 100 and a stored 0 becomes
    // 10.
    m_state.DefaultAutoLoadLevel = std::clamp(options.defaultAutoLoadLevelPct,
                                              double(level.minimum), double(level.maximum));
    m_state.Results.GeneralVoltageLimit = float(options.generalVoltageLimitPct);
    m_state.Results.DedicatedVoltageLimit = float(options.dedicatedVoltageLimitPct);
    // An open project keeps the unit its values are in.
    if (!m_state.ProjectActive)
        m_state.PowerUnitKW = options.powerUnitKw;
    // m_program records the unit actually in force, so while a project is open it holds the
    // project's unit rather than the option just applied.
    m_program.powerUnitKw = m_state.PowerUnitKW;
}

void Workflow::startUp()
{
    BindParameterFields(m_ctx);
    m_state.FormReady = true;
    Set_Application_Type(m_form, kAtpLinearLoad);
    m_form.setSelectedIndex(Field::KVA_ISC, 0);
    m_form.setText(Field::UtilityName, QString());
    m_form.setText(AddSystemField::SystemIndentification, QString());
    // Runs after the application type and the identification field are set, so the add-system view
    // updates from that start-up state.
    m_systems->addSystemView().AppTypeChange2();

    RefreshStatusBar(*this);
    ResetInputForm(*this);
    ShowMainTitlePage(*this);
}

void Workflow::recalculateAll()
{
    // Counted on entry, so recalculations() reports every call made through this object.
    ++m_recalculations;
    RecalculateAll(m_ctx, *m_systems);
    showTransformerError();
}

void Workflow::refreshSupply()
{
    ReadSupplyInputs(m_ctx);
    // Index 0 gives mode 0, and any index from 1 up gives mode 1: index 2, for example, is mode 1.
    // Nothing selected (-1) also gives mode 0.
    const int mode = m_form.selectedIndex(Field::KVA_ISC) >= 1 ? 1 : 0;
    DeriveSupply(m_state.Supply, mode, m_state.Results.Derived);
    Update_Transformer_Error(m_state);
    showTransformerError();
}

void Workflow::showTransformerError()
{
    m_form.setText(WizardField::ErrorMessage, m_state.Results.TransformerErrorText);
}

int Workflow::activePage() const
{
    return m_form.selectedIndex(WizardField::PageControl1);
}

void Workflow::activatePage(int page)
{
    // Pages outside 0 to Count-1, such as -1 or Count itself, leave the active page unchanged.
    if (page >= 0 && page < WizardPage::Count)
        m_form.setSelectedIndex(WizardField::PageControl1, page);
}

} // namespace quillon
