#include "workflow/projectcommands.h"

#include "core/globalstate.h"
#include "files/projectfile.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/parameterbinding.h"
#include "workflow/projectfileinput.h"
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"
#include "workflow/supplypage.h"
#include "workflow/systemrecordtransfer.h"
#include "workflow/systemslist.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

void noActiveProject(Workflow& wf)
{
    wf.ui().showMessage(MessageKind::Information, ProjectText::NoActiveProject);
}

// Writes the project. The Step 1 fields go into the header first, so a
// name typed just before saving is not lost; the tree gives the order.
bool writeProject(Workflow& wf, const QString& path)
{
    StoreHeaderFields(wf.context());
    wf.systems().BuildSystemOrder();
    const ProjectFileFields fields = CollectProjectFileFields(wf.form(), wf.state());
    return WriteProjectFile(wf.state(), fields, wf.ui(), path);
}

} // namespace

bool ConfirmSaveChanges(Workflow& wf)
{
    const GlobalState& state = wf.state();
    if (!state.ProjectActive || !state.ProjectModified)
        return true;
    switch (wf.ui().confirm(ProjectText::SaveActiveProject, Buttons::YesNoCancel)) {
    case Answer::Yes:
        // Unsaved work is only dropped when the user said No.
        return Save(wf);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

void NewProject(Workflow& wf)
{
    if (!ConfirmSaveChanges(wf))
        return;
    const Workflow::ProgramChanges programChanges(wf);
    // An edit still open belongs to the project being replaced.
    wf.systems().DiscardAddSystemView();
    GlobalState& state = wf.state();
    state.Parameters[Param::AutoLoadLevel].value = float(state.DefaultAutoLoadLevel);
    // Shown at once: the next recalculation stores the field into the value.
    INITIALIZE_EDIT(wf.context(), Field::A120, ValuesToFields);

    state.ProjectFileName.clear();
    SetWindowTitle(wf);
    state.ProjectType = 1;
    state.ProjectFromFile = false;
    state.ProjectActive = true;
    state.SystemCount = 0;
    state.ProjectModified = false;
    state.AutoLoadSystem = 0;

    wf.systems().RebuildSystemsTree();
    RefreshInputPages(wf);
    RefreshStatusBar(wf);
    if (wf.options().showIntroduction && !state.ProjectFromFile) {
        ShowIntroPage(wf);
    } else {
        ShowProjectSystem(wf, WizardPage::Step1);
        runHook(wf.shell().FocusControl, Field::ProjectName);
    }
}

void OpenWithDialog(Workflow& wf)
{
    if (!ConfirmSaveChanges(wf))
        return;
    wf.state().ProjectActive = false;
    const std::optional<QString> path =
        wf.ui().chooseOpenFile(ProjectText::OpenTitle, wf.dialogFolder, ProjectText::OpenFilter);
    if (!path) {
        RefreshStatusBar(wf);
        return;
    }
    wf.dialogFolder = QFileInfo(*path).absolutePath();
    OpenFile(wf, *path, true);
}

bool OpenFile(Workflow& wf, const QString& path, bool show)
{
    if (!ConfirmSaveChanges(wf))
        return false;
    const Workflow::ProgramChanges programChanges(wf);
    // An edit still open belongs to the project being replaced.
    wf.systems().DiscardAddSystemView();
    GlobalState& state = wf.state();
    runHook(wf.shell().HideBackstage);
    state.ProjectActive = false;
    state.PFileVariant = IsOlderProjectFile(path);

    // A read that fails keeps the systems of the project on screen; the
    // flags that belong to them stay with them, above all the index of their
    // automatic load system (a lost index would add a second one).
    const bool pcc1Enabled = state.Pcc1Enabled;
    const bool autoLoadEnabled = state.AutoLoadEnabled;
    const std::int32_t autoLoadSystem = state.AutoLoadSystem;
    const bool powerUnitKw = state.PowerUnitKW;
    const bool read = ReadProjectFile(state, wf.ui(), wf.settings(), path, ReadHeaderOnly) &&
                      ReadProjectFile(state, wf.ui(), wf.settings(), path, ReadWithSystems);
    if (!read) {
        state.Pcc1Enabled = pcc1Enabled;
        state.AutoLoadEnabled = autoLoadEnabled;
        state.AutoLoadSystem = autoLoadSystem;
        state.PowerUnitKW = powerUnitKw;
        RefreshStatusBar(wf);
        return false;
    }

    state.ProjectActive = true;
    state.ProjectFileName = path;
    state.ProjectFromFile = true;
    state.ProjectType = 1;
    state.SystemCount = std::min(state.SystemCount, kMaxSystems);
    // A project gives the same figures whatever was open before it. The
    // form starts from the state of a program that has just started: no
    // system selected in the table just read, the automatic-load box checked
    // and the dedicated-transformer box clear, as the defaults have them.
    // The click handling of each box then runs for the file's choices alone.
    state.CurrentSystem = 0;
    wf.form().setCheckedQuietly(Field::cbMinUserTransformerLoad, true);
    wf.form().setCheckedQuietly(Field::PCC1_ENABLE, false);
    // The opened supply is in force before anything is calculated: building
    // the tree selects and calculates a system, and a drive matched at the
    // previous project's voltage would stay with it.
    TransferHeaderToInputs(wf.context());
    // The box shows the opened project's transformer also when the form is
    // not reset. The file's utility transformer stays as it was saved: the
    // defaults a click puts back belong to a user's choice, not to opening.
    wf.form().setCheckedQuietly(Field::PCC1_ENABLE, state.Pcc1Enabled);
    ApplyPcc1Choice(wf.context());
    UpdatePcc2Texts(wf);
    // The tree follows the table that was just read, also without `show`.
    wf.systems().RebuildSystemsTree();
    wf.systems().Update_System_Counter();

    SetWindowTitle(wf);
    if (state.SystemCount >= 1) {
        Transfer_Record_To_System(wf.context(), 1);
        set_fields(wf.context(), ValuesToFields);
        ApplySupplyEnabling(wf);
    }
    state.ProjectModified = false;

    if (show)
        ShowProjectSystem(wf, WizardPage::Step1);
    if (QFileInfo::exists(path))
        runHook(wf.shell().AddRecentDocument, path);
    RefreshStatusBar(wf);
    return true;
}

bool Save(Workflow& wf)
{
    GlobalState& state = wf.state();
    bool saved = false;
    if (!state.ProjectActive) {
        noActiveProject(wf);
    } else if (state.SystemCount == 0) {
        wf.ui().showMessage(MessageKind::Information, ProjectText::NoSystems);
    } else if (state.PFileVariant || state.ProjectFileName.isEmpty()) {
        saved = SaveAs(wf);
    } else {
        saved = writeProject(wf, state.ProjectFileName);
        // A failed write leaves the project marked modified.
        if (saved)
            state.ProjectModified = false;
    }
    RefreshStatusBar(wf);
    return saved;
}

QString ProjectSaveName(const QString& chosen, bool& otherExtension)
{
    const QString fileName = QFileInfo(chosen).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    otherExtension = false;
    QString stem = chosen;
    if (dot >= 0) {
        const QString extension = fileName.mid(dot);
        otherExtension = extension.compare(ProjectText::Extension, Qt::CaseInsensitive) != 0;
        stem.chop(extension.size());
    }
    return stem + ProjectText::Extension;
}

bool SaveAs(Workflow& wf, SaveAsOrigin origin)
{
    GlobalState& state = wf.state();
    UserInteraction& ui = wf.ui();
    if (!state.ProjectActive) {
        noActiveProject(wf);
        return false;
    }
    if (state.SystemCount == 0) {
        if (ui.confirm(ProjectText::AddSystemQuestion, Buttons::YesNo) == Answer::Yes)
            wf.systems().Show_System_Page();
        return false;
    }

    const QString offered = origin == SaveAsOrigin::Backstage || state.ProjectFileName.isEmpty()
                                ? ProjectText::DefaultFileName
                                : QFileInfo(state.ProjectFileName).completeBaseName();
    const std::optional<QString> chosen = ui.chooseSaveFile(ProjectText::SaveTitle, wf.dialogFolder,
                                                            offered, ProjectText::SaveFilter);
    if (!chosen)
        return false;
    if (origin == SaveAsOrigin::Backstage)
        runHook(wf.shell().HideBackstage);

    bool otherExtension = false;
    const QString name = ProjectSaveName(*chosen, otherExtension);
    if (otherExtension)
        ui.showMessage(MessageKind::Warning, ProjectText::ExtensionWarning);
    if (QFileInfo::exists(name) &&
        ui.confirm(name + QStringLiteral(" already exists!\rDo you want to replace it"),
                   Buttons::YesNo) != Answer::Yes)
        return false;

    // A failed write keeps the previous file name and the modified mark.
    if (!writeProject(wf, name)) {
        RefreshStatusBar(wf);
        return false;
    }
    runHook(wf.shell().AddRecentDocument, name);
    state.ProjectFileName = name;
    state.ProjectModified = false;
    SetWindowTitle(wf);
    RefreshStatusBar(wf);
    return true;
}

void CloseProject(Workflow& wf)
{
    if (!ConfirmSaveChanges(wf))
        return;
    GlobalState& state = wf.state();
    state.PFileVariant = false;
    state.ProjectFileName.clear();
    SetWindowTitle(wf);
    state.ProjectActive = false;
    wf.form().setText(Field::ProjectName, QString());
    state.ProjectModified = false;
    RefreshStatusBar(wf);
    ShowMainTitlePage(wf);
}

void ShowActiveProject(Workflow& wf)
{
    GlobalState& state = wf.state();
    if (state.ProjectActive) {
        state.ProjectFromFile = true;
        ShowProjectSystem(wf, WizardPage::Step1);
    } else if (wf.ui().confirm(ProjectText::StartNewProjectQuestion, Buttons::YesCancel) ==
               Answer::Yes) {
        NewProject(wf);
    }
    RefreshStatusBar(wf);
}

void ShowProjectInformation(Workflow& wf)
{
    if (wf.state().ProjectActive) {
        if (wf.shell().ShowProjectInformation)
            wf.shell().ShowProjectInformation();
    } else if (wf.ui().confirm(ProjectText::StartNewProjectQuestion, Buttons::YesCancel) ==
               Answer::Yes) {
        NewProject(wf);
    }
}

} // namespace quillon
