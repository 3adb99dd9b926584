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
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"
#include "workflow/supplypage.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/wizardsteps.h"

#include <QDir>

namespace quillon {

Workflow::Workflow(GlobalState& state, UserInteraction& ui, SettingsStore* settings,
                   QObject* parent)
    : QObject(parent), m_state(state), m_ui(ui), m_settings(settings), m_ctx(state, m_form, ui)
{
    m_ctx.settings = settings;
    m_systems = std::make_unique<SystemsList>(m_ctx, m_treeControl, ui);
    DefineParameterTable(m_state.Parameters, ui, m_state.DefaultAutoLoadLevel);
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
    connect(&m_treeControl, &NvoTreeControl::changed, this,
            [this] { Q_EMIT changed(kSystemsTreeName); });
}

void Workflow::installHooks()
{
    WorkflowHooks& hooks = m_ctx.hooks;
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
    list.InputsReady = [this] { return InputsReady; };

    ConnectRangeChecks(m_ctx);
    ConnectSupplyPage(m_ctx);
    ConnectSupplyPageHandlers(*this);
    ConnectWizard(*this);
    ConnectWizardSteps(*this);
    m_systems->connect();
}

void Workflow::loadOptions()
{
    dialogFolder = m_state.ProgramFolder;
    if (!m_settings)
        return;
    const QString program = QStringLiteral("PROGRAM");
    m_settings->Open();
    m_options.showIntroduction = m_settings->ReadBoolean(program, QStringLiteral("L2"), true);
    m_options.autoLoadTransformer = m_settings->ReadBoolean(program, QStringLiteral("L10"), true);
    m_options.realValueCharts = m_settings->ReadBoolean(program, QStringLiteral("L3"), false);
    m_options.fundamentalInScaling = m_settings->ReadBoolean(program, QStringLiteral("L4"), false);
    // A list index beyond the four resolutions is taken as "None".
    const auto resolution = [this](const QString& name) {
        const int index = m_settings->ReadInteger(QStringLiteral("GRAPHS"), name, 0);
        return index >= 0 && index <= 3 ? index : 0;
    };
    m_options.pcc1Resolution = resolution(QStringLiteral("PCC1RES"));
    m_options.pcc2Resolution = resolution(QStringLiteral("PCC2RES"));
    const QString folder =
        m_settings->ReadString(program, QStringLiteral("PROJECTPATH"), m_state.ProgramFolder);
    m_settings->Close();
    if (!folder.isEmpty() && QDir(folder).exists())
        dialogFolder = folder;
}

void Workflow::startUp()
{
    BindParameterFields(m_ctx);
    m_state.FormReady = true;
    Set_Application_Type(m_form, kAtpLinearLoad);
    m_form.setSelectedIndex(Field::KVA_ISC, 0);
    m_form.setText(Field::UtilityName, QString());
    m_form.setText(AddSystemField::SystemIndentification, QString());
    m_systems->addSystemView().AppTypeChange2();

    RefreshStatusBar(*this);
    ResetInputForm(*this);
    ShowMainTitlePage(*this);
}

void Workflow::recalculateAll()
{
    ++m_recalculations;
    RecalculateAll(m_ctx, *m_systems);
    showTransformerError();
}

void Workflow::refreshSupply()
{
    ReadSupplyInputs(m_ctx);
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
    if (page >= 0 && page < WizardPage::Count)
        m_form.setSelectedIndex(WizardField::PageControl1, page);
}

} // namespace quillon
