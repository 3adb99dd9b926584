// The input form's reset and refresh, the status bar and the window title of
// the project commands.
#include "workflow/projectcommands.h"

#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "workflow/addsystemhandlers.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/parameterbinding.h"
#include "workflow/reportchoices.h"
#include "workflow/supplypage.h"
#include "workflow/systemname.h"
#include "workflow/systemslist.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QFileInfo>
#include <QStandardItem>
#include <QStandardItemModel>

namespace quillon {

namespace W = WizardField;

namespace {

struct Choice
{
    QString control;
    const char* value; // name under "PRG"
    // The value used when there is no settings store, or when the store is asked for a key it does
    // not hold.
    bool byDefault;
};

// The graph and report choices of the results and report pages, loaded from
// the settings; the program never writes them.
void loadReportChoices(Workflow& wf)
{
    // The `value` of each choice is read as the key name under the "PRG" section. The graph
    // defaults turn on G1, G2, G5 and G6.
    const Choice choices[] = {
        {W::PAGE_R1, "PR1", false},       {W::PAGE_R2, "PR2", true},
        {W::PAGE_R2B, "PR2B", true},      {W::PAGE_R2C, "PR2C", true},
        {W::graphChoice(1), "G1", true},  {W::graphChoice(2), "G2", true},
        {W::graphChoice(3), "G3", false}, {W::graphChoice(4), "G4", false},
        {W::graphChoice(5), "G5", true},  {W::graphChoice(6), "G6", true},
    };
    // Without a settings store, every box takes its byDefault value and nothing is opened or
    // closed.
    SettingsStore* settings = wf.settings();
    if (settings)
        settings->Open();
    for (const Choice& choice : choices) {
        const bool on =
            settings ? settings->ReadBoolean(QStringLiteral("PRG"),
                                             QString::fromLatin1(choice.value), choice.byDefault)
                     : choice.byDefault;
        wf.form().setChecked(choice.control, on);
    }
    if (settings)
        settings->Close();
    // The two PCC1 graphs are never offered.
    wf.form().setChecked(W::graphChoice(3), false);
    wf.form().setChecked(W::graphChoice(4), false);
    // The section enabling then follows the summary box, and G3 and G4 are hidden.
    ApplyReportPageChoices(wf.form());
    runHook(wf.shell().ApplyReportPageChoices);
}

void showPowerUnit(Workflow& wf)
{
    const bool kw = wf.state().PowerUnitKW;
    // Both the Add System label and the Step caption follow the same flag, so they always show the
    // same unit.
    wf.form().setText(AddSystemField::POWER_LABEL_01,
                      kw ? QStringLiteral("kW") : QStringLiteral("HP"));
    wf.form().setText(W::lblMotorPowerCaption,
                      kw ? QStringLiteral("Motor Power (kW)") : QStringLiteral("Motor Power (HP)"));
}

void showCaptions(Workflow& wf)
{
    FormModel& form = wf.form();
    // The tab captions depend on whether the project was read from a file.
    form.setItems(W::PageControl1, wizardTabCaptions(wf.state().ProjectFromFile));
    for (int page = 0; page < WizardPage::Count; ++page)
        form.setText(W::pageHeadingLabel(page), W::pageHeading(page));
    form.setVisible(Field::ProjectName, true);
    form.setVisible(W::lblProjectName, true);
}

void expandAll(NvoTreeControl& tree, QStandardItem* node)
{
    // Depth first: the node is expanded before its children, and every level below is visited.
    tree.expand(node);
    for (int row = 0; row < node->rowCount(); ++row)
        expandAll(tree, node->child(row));
}

} // namespace

void ResetInputForm(Workflow& wf)
{
    // The guard lives until the function returns, so it covers RefreshInputPages at the end as
    // well.
    const Workflow::ProgramChanges programChanges(wf);
    GlobalState& state = wf.state();
    FormModel& form = wf.form();
    // InputsReady stays false for the whole reset and is set again only after the refresh has run.
    wf.InputsReady = false;

    form.setChecked(Field::PCC1_ENABLE, state.Pcc1Enabled);
    // The load level field is enabled according to the automatic load box as it stands before
    // RefreshInputPages, which may later change that box for a new project.
    form.setEnabled(Field::A120, form.isChecked(Field::cbMinUserTransformerLoad));
    Set_Application_Type(form, kAtpLinearLoad);
    loadReportChoices(wf);
    form.setVisible(W::Continue, true);
    form.setVisible(W::CloseButton, false);
    showPowerUnit(wf);
    showCaptions(wf);
    ResetStep3View(wf);
    wf.activatePage(WizardPage::Step1);
    runHook(wf.shell().BringToFront);
    // The fields are filled from the parameters only once the form is ready; before that, they
    // keep their current texts.
    if (state.FormReady)
        set_fields(wf.context(), ValuesToFields);

    wf.systems().RebuildSystemsTree();

    form.setChecked(W::cbShowIntroduction, wf.options().showIntroduction);
    // A project read from a file always opens on the main page, even when the introduction is
    // turned on.
    const bool intro = wf.options().showIntroduction && !state.ProjectFromFile;
    form.setVisible(W::PROJECTPANEL, intro);
    form.setVisible(W::MainPage, !intro);
    // The project name gets focus only when the main page is what is shown.
    if (!intro)
        runHook(wf.shell().FocusControl, Field::ProjectName);

    RefreshInputPages(wf);
    wf.InputsReady = true;
}

void RefreshInputPages(Workflow& wf)
{
    const Workflow::ProgramChanges programChanges(wf);
    GlobalState& state = wf.state();
    FormModel& form = wf.form();
    wf.systems().addSystemView().InitializeDriveLookup();
    ShowTransformerDataMode(form);
    // The recalculation runs before the transformer loading, so the loading uses the freshly
    // calculated results.
    wf.recalculateAll();
    UpdateTransformerLoading(state, wf.ui());
    wf.showTransformerError();
    ApplySupplyEnabling(wf);
    // A new project takes the options' automatic loading; a project read
    // from a file keeps its own choice, also when it holds no system yet.
    if (state.SystemCount == 0 && !state.ProjectFromFile)
        form.setChecked(Field::cbMinUserTransformerLoad, wf.options().autoLoadTransformer);
    // An invalid current index, such as when there are no systems, leaves the summary as it is.
    if (IsValidSystemIndex(state, state.CurrentSystem))
        wf.systems().UpdateMainSystemData(state.CurrentSystem);
    // A missing root item skips the expansion. Otherwise each top-level node and everything below
    // it is expanded.
    if (QStandardItem* root = wf.treeControl().model()->invisibleRootItem())
        for (int row = 0; row < root->rowCount(); ++row)
            expandAll(wf.treeControl(), root->child(row));
    UpdatePcc2Texts(wf);
}

void RefreshStatusBar(Workflow& wf)
{
    const GlobalState& state = wf.state();
    FormModel& form = wf.form();
    const bool active = state.ProjectActive;
    form.setText(W::StatusState, active ? QStringLiteral("Active") : QStringLiteral("Not Active"));
    form.setColor(W::StatusState, active ? QStringLiteral("yellow") : QStringLiteral("white"));
    // The multi-system type is shown only for an active project; an inactive one always shows
    // "<Not Defined>".
    form.setText(W::StatusType, active && state.IsMultiSystemProject()
                                    ? QStringLiteral(" Project Type: Multi System Project")
                                    : QStringLiteral(" Project Type: <Not Defined>"));
    // The name shown is the field's current text, not the header's copy, which may have been cut
    // to its length.
    const QString name = form.text(Field::ProjectName);
    form.setText(W::StatusName, QStringLiteral(" Project Name: ") +
                                    (name.isEmpty() ? QStringLiteral("<No Name>") : name));
    wf.noteProjectState();
}

void SetWindowTitle(Workflow& wf)
{
    const QString& file = wf.state().ProjectFileName;
    // "/p/x.QLX1KProj" gives "Korvane Quillon (Industrial Edition): x.QLX1KProj". With no file
    // name, the program title is shown alone.
    wf.form().setText(W::MainForm, file.isEmpty()
                                       ? ProjectText::ProgramTitle
                                       : ProjectText::ProgramTitle + QStringLiteral(": ") +
                                             QFileInfo(file).fileName());
}

} // namespace quillon
