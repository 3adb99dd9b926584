#include "workflow/wizard.h"

#include "calc/autoload.h"
#include "core/globalstate.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/helptopics.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/projectcommands.h"
#include "workflow/recalculation.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

namespace quillon {

namespace W = WizardField;
namespace L = SystemsListField;

namespace {

// Navigation refreshes the supply twice; a faulty supply never stops it.
constexpr int kSupplyRefreshes = 2;

void setShown(FormModel& form, std::initializer_list<QString> names, bool shown)
{
    for (const QString& name : names)
        form.setVisible(name, shown);
}

void refreshSupplyTwice(Workflow& wf)
{
    for (int i = 0; i < kSupplyRefreshes; ++i)
        wf.refreshSupply();
}

// Selecting a page the way the tabs do, running the page change handling.
void selectPage(Workflow& wf, int page)
{
    wf.activatePage(page);
    PageControl1Change(wf);
}

} // namespace

void ShowMainTitlePage(Workflow& wf)
{
    FormModel& form = wf.form();
    setShown(form, {W::DocumentationPanel, W::PROJECTPANEL, W::MainPage}, false);
    setShown(form, {W::RibbonCommands, W::pnlMain, W::pnlStatus}, true);
}

void ShowIntroPage(Workflow& wf)
{
    FormModel& form = wf.form();
    setShown(form,
             {W::DocumentationPanel, W::RibbonCommands, W::pnlMain, W::pnlStatus, W::MainPage},
             false);
    form.setVisible(W::PROJECTPANEL, true);
}

void ShowProjectSystem(Workflow& wf, int page)
{
    FormModel& form = wf.form();
    setShown(form, {W::RibbonCommands, W::DocumentationPanel, W::pnlMain, W::pnlStatus}, false);
    ResetInputForm(wf);
    form.setVisible(W::PROJECTPANEL, false);
    // The page control, not the graph view, stands in the wizard.
    form.setVisible(W::GraphPanel2, false);
    setShown(form, {W::PageControl1, W::ButtonPanel, W::MainPage}, true);
    wf.activatePage(page);
}

void CONTINUECLICK(Workflow& wf)
{
    wf.recalculateAll();
    refreshSupplyTwice(wf);
    const int page = wf.activePage();
    if (page < WizardPage::Count - 1)
        selectPage(wf, page + 1);
    UpdateButtonVisibility(wf);
    UpdateStep5Panel(wf);
}

void GOBACKCLICK(Workflow& wf)
{
    refreshSupplyTwice(wf);
    wf.recalculateAll();
    const int page = wf.activePage();
    if (page <= WizardPage::Step1)
        ShowMainTitlePage(wf);
    else
        selectPage(wf, page - 1);
    UpdateButtonVisibility(wf);
    UpdateStep5Panel(wf);
}

void PageControl1Change(Workflow& wf)
{
    if (!wf.InputsReady)
        return;
    FormModel& form = wf.form();
    GlobalState& state = wf.state();
    const int page = wf.activePage();

    // An edit left by the tab click is given up before anything is
    // recalculated: the system returns to what it was when the view opened.
    if (page != WizardPage::Step3)
        wf.systems().DiscardAddSystemView();
    if (page != WizardPage::Step2)
        wf.refreshSupply();
    wf.recalculateAll();
    // Step 3 shows its overview, not the Add System view, when next entered.
    if (page != WizardPage::Step3)
        ResetStep3View(wf);
    UpdateButtonVisibility(wf);
    UpdateStep5Panel(wf);

    const bool autoLoad = form.isChecked(Field::cbMinUserTransformerLoad);
    form.setEnabled(Field::A120, autoLoad);
    Set_Application_Type(form, kAtpLinearLoad);

    // The automatic load system follows the box.
    state.AutoLoadEnabled = autoLoad;
    AutoLoadPageChange(state, ReadCalcInputs(wf.context()), wf.ui(), wf.systems());
    wf.showTransformerError();
}

void UpdateButtonVisibility(Workflow& wf)
{
    const bool last = wf.activePage() == WizardPage::Count - 1;
    wf.form().setVisible(W::Continue, !last);
    wf.form().setVisible(W::CloseButton, last);
}

void ResetStep3View(Workflow& wf)
{
    FormModel& form = wf.form();
    wf.systems().DiscardAddSystemView();
    setShown(form,
             {W::ButtonPanelOverview, L::SystemAddPage, L::ProjectOverview, L::pnlAddSystemButtons,
              L::UpdateSystemPanel},
             false);
    setShown(form, {W::ButtonPanel2, W::StandardButtonBar}, true);
    wf.systems().Update_System_Counter();
    ShowProjectOverview(wf);
}

void ShowProjectOverview(Workflow& wf)
{
    FormModel& form = wf.form();
    setShown(form, {L::ProjectOverview, W::ButtonPanel2, W::StandardButtonBar}, true);
    setShown(
        form,
        {L::SystemAddPage, W::ButtonPanelOverview, L::pnlAddSystemButtons, L::UpdateSystemPanel},
        false);
    // A new system's view leaves none selected: the overview shows the
    // highlighted node again, so that it is the one the commands act on.
    if (wf.state().CurrentSystem < 1)
        wf.systems().RefreshSystemsView();
}

void OverviewcloseClick(Workflow& wf)
{
    SystemsList& systems = wf.systems();
    if (systems.ReturnToResults) {
        systems.ReturnToResults = false;
        wf.activatePage(WizardPage::Step5);
        UpdateStep5Panel(wf);
    } else {
        ResetStep3View(wf);
    }
}

void UpdateStep5Panel(Workflow& wf)
{
    FormModel& form = wf.form();
    form.setVisible(W::Step4PanelMulti, true);
    form.setVisible(W::Step4PanelSingle, false);
    form.setText(W::lblStep5ProjectIdentificationValue, form.text(Field::ProjectName));
}

void ConnectWizard(Workflow& wf)
{
    FormModel& form = wf.form();
    // A tab click is a user's choice of the page.
    form.setChangeHandler(W::PageControl1, [&wf] { PageControl1Change(wf); });
    form.setClickHandler(W::Continue, [&wf] { CONTINUECLICK(wf); });
    form.setClickHandler(W::GoBack, [&wf] { GOBACKCLICK(wf); });
    form.setClickHandler(W::CloseButton, [&wf] { ShowMainTitlePage(wf); });
    form.setClickHandler(W::Overviewclose, [&wf] { OverviewcloseClick(wf); });
    form.setClickHandler(W::btnStartProject, [&wf] { ShowProjectSystem(wf, WizardPage::Step1); });
    form.setClickHandler(W::btnIntroMainMenu, [&wf] { ShowMainTitlePage(wf); });
    form.setClickHandler(W::cbShowIntroduction, [&wf] {
        wf.options().showIntroduction = wf.form().isChecked(W::cbShowIntroduction);
    });
    // The help buttons open the page of what is shown.
    for (const QString& help : {W::HelpButton, W::btnIntroHelp, W::OverviewHelp})
        form.setClickHandler(help, [&wf] {
            runHook(wf.shell().ShowHelp, wizardHelpTopic(wf.form(), wf.activePage()));
        });
    form.setClickHandler(W::CalculatorButton, [&wf] { runHook(wf.shell().ShowCalculator); });
}

} // namespace quillon
