#include "cli/calcsession.h"

#include "calc/autoload.h"
#include "calc/driveindex.h"
#include "calc/harmonicengine.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "files/drivedatabasereader.h"
#include "files/projectfile.h"
#include "workflow/inputform.h"
#include "workflow/parameterbinding.h"
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"

namespace quillon::cli {

CalcSession::CalcSession(MessageSink& sink)
    : m_state(std::make_unique<GlobalState>()), m_sink(sink), m_ctx(*m_state, m_form, m_sink),
      m_host(m_ctx)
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
    DefineParameterTable(state.Parameters, m_sink, state.DefaultAutoLoadLevel);

    DriveDatabaseReader reader(state, m_sink);
    reader.LoadDatabase();
    if (!state.DatabaseLoaded)
        return false;
    BuildDriveIndex(state);

    // The main window's input controls, bound to the parameters. The batch
    // run writes no settings (ctx.settings stays empty).
    AddInputControls(m_form);
    m_ctx.hooks.RecalculateAll = [this] { RecalculateAll(m_ctx, m_host); };
    BindParameterFields(m_ctx);
    ConnectSupplyPage(m_ctx);
    ConnectRangeChecks(m_ctx);
    state.FormReady = true;
    m_form.setSelectedIndex(Field::KVA_ISC, kModeKvaVoltageImpedance);
    m_form.setText(Field::UtilityName, QString());
    resetInputForm();
    return true;
}

// What resetting the input form does to the fields a calculation reads: the
// PCC1 box shows Pcc1Enabled (its click handling runs when that changes it),
// the load level field follows the automatic load box, every bound field is
// loaded from its parameter, and the last system of the table is selected
// as the rebuilt systems tree selects it.
void CalcSession::resetInputForm()
{
    GlobalState& state = *m_state;
    m_form.setChecked(Field::PCC1_ENABLE, state.Pcc1Enabled);
    m_form.setEnabled(Field::A120, m_form.isChecked(Field::cbMinUserTransformerLoad));
    if (state.FormReady)
        set_fields(m_ctx, ValuesToFields);
    state.CurrentSystem = state.SystemCount > 0 ? state.SystemCount : -1;
}

bool CalcSession::openProject(const QString& path)
{
    GlobalState& state = *m_state;
    state.ProjectActive = false;
    state.PFileVariant = IsOlderProjectFile(path);
    if (!ReadProjectFile(state, m_sink, nullptr, path, ReadHeaderOnly) ||
        !ReadProjectFile(state, m_sink, nullptr, path, ReadWithSystems))
        return false;

    state.ProjectActive = true;
    state.ProjectFileName = path;
    state.ProjectFromFile = true;
    state.ProjectType = 1;
    TransferHeaderToInputs(m_ctx);
    state.SystemCount = std::min(state.SystemCount, kMaxSystems);
    state.ProjectModified = false;
    resetInputForm();
    return true;
}

void CalcSession::showResultsPage()
{
    GlobalState& state = *m_state;
    // Leaving for any page but the supply page reads the supply first.
    ReadSupplyInputs(m_ctx);
    DeriveSupply(state.Supply, m_form.selectedIndex(Field::KVA_ISC) >= 1 ? 1 : 0,
                 state.Results.Derived);
    Update_Transformer_Error(state);
    RecalculateAll(m_ctx, m_host);
    m_form.setEnabled(Field::A120, m_form.isChecked(Field::cbMinUserTransformerLoad));
    AutoLoadPageChange(state, ReadCalcInputs(m_ctx), m_sink, m_host);
}

} // namespace quillon::cli
