/*
 * Manages the project's systems from the Step 3 overview and the Add System view: adding, editing,
 * updating and removing systems, and moving between the pages. connect wires the form's buttons,
 * menus and lists to these methods. An edit starts in EditSelectedSystem, which stores the record
 * in m_editBackup. It then ends either in ConfirmAddSystemView, which applies it, or in
 * restoreEditedSystem, which reverts it. Removal compacts the table and renumbers the tree nodes
 * and the stored indices. Wizard work outside this class goes through m_hooks, and messages and
 * questions go through m_ui.
 */
#include "workflow/systemslist.h"

#include "calc/harmonicengine.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/parameterbinding.h"
#include "workflow/recalculation.h"
#include "workflow/supplyinput.h"
#include "workflow/systemname.h"
#include "workflow/systemrecordtransfer.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/systemstreelayout.h"
#include "workflow/workflowcontext.h"

#include <utility>

namespace quillon {

namespace L = SystemsListField;
namespace F = AddSystemField;

namespace {

// Page numbers passed to the ActivatePage hook for Step 3 (the Add System view) and Step 5 (the
// results).
constexpr int kStep3Page = 2;
constexpr int kStep5Page = 4;

const QString kMaximumReached = QStringLiteral("Maximum number of systems reached.");
const QString kNoSystems = QStringLiteral("No systems have been defined.");
const QString kAskAddSystem =
    QStringLiteral("This project does not contain any systems, would you like to add a system "
                   "to the active project?");
const QString kSelectSystem =
    QStringLiteral("Please select a system by clicking on the \"System Name\".");
const QString kSelectSystemToCalculate =
    QStringLiteral("Please select system by clicking on the \"System Name\"");
const QString kAutoLoadNotEditable =
    QStringLiteral("Linear system is automatically updated when minimum Facility/Distribution "
                   "Transformer (PCC2) load function is active.");
const QString kRemoveAutoLoad =
    QStringLiteral("The selected system is used for automatic transformer loading, remove system "
                   "and disable automatic transformer loading?");
const QString kRemoveSystem = QStringLiteral("Remove system?");
const QString kNoMatchingDrive =
    QStringLiteral("We are unable to find a drive/system that matches the specified motor "
                   "power!\n\nPress Yes to try again or Abort to go back to the project overview.");

} // namespace

// m_view receives m_hooks by reference. m_hooks is declared before m_view, so it is constructed
// first.
SystemsList::SystemsList(WorkflowContext& ctx, NvoTreeControl& treeControl, UserInteraction& ui)
    : m_ctx(ctx), m_treeControl(treeControl), m_ui(ui), m_view(ctx, ui, m_hooks)
{
}

SystemsList::~SystemsList() = default;

void SystemsList::connect()
{
    FormModel& form = m_ctx.form;
    m_view.connect();
    // The overview button empties the name field before opening the view; the popup menu keeps
    // whatever name is there.
    form.setClickHandler(L::Add, [this] { AddClick(true); });
    form.setClickHandler(L::mnuAddSystem, [this] { AddClick(false); });
    // Edit from the button or the menu is not silent, so a missing selection shows a message.
    for (const QString& edit : {L::Edit, L::mnuEditSystem})
        form.setClickHandler(edit, [this] { EditSelectedSystem(false); });
    for (const QString& remove : {L::Remove, L::mnuRemoveSystem})
        form.setClickHandler(remove, [this] { RemoveClick(); });
    form.setClickHandler(L::bibAddSystem, [this] { ConfirmAddSystemView(false); });
    // BitBtn2 is "&Update System": it applies the open edit instead of appending.
    form.setClickHandler(L::BitBtn2, [this] { ConfirmAddSystemView(true); });
    form.setClickHandler(L::AddSystemGoBack, [this] { AddSystemGoBackClick(); });
    form.setClickHandler(L::BitBtn11, [this] { BitBtn11Click(); });
    // Each list item maps to a system index through m_definedSystems. A selection outside that
    // list, such as -1 for none, is ignored.
    form.setChangeHandler(L::cboDefinedSystems, [this] {
        const int item = m_ctx.form.selectedIndex(L::cboDefinedSystems);
        if (item >= 0 && item < m_definedSystems.size())
            SelectSystemNode(m_definedSystems[item]);
    });
    form.setChangeHandler(L::tpcSystems, [this] { tpcSystemsChange(); });
    // The project (root) node stays open; a category may close.
    m_treeControl.setCollapsingHandler(
        [this](NvoTreeControl* sender, QStandardItem* node, bool& allowCollapse) {
            // Collapsing needs a handled flag; its result is not used here.
            bool handled = false;
            m_tree.Collapsing(sender, node, allowCollapse, handled);
        });
}

// Gates --------------------------------------------------------------------

bool SystemsList::RequireSystems(int mode)
{
    // Any defined system passes without a prompt. Mode 0, or any value other than 1 or 2, fails
    // silently.
    if (m_ctx.state.SystemCount > 0)
        return true;
    if (mode == 1) {
        m_ui.showMessage(MessageKind::Information, kNoSystems);
    } else if (mode == 2) {
        // Only Yes opens the view; No and Abort just fail the gate.
        if (m_ui.confirm(kAskAddSystem, Buttons::YesNoAbort) == Answer::Yes)
            Show_System_Page();
    }
    return false;
}

bool SystemsList::RequireSelectedSystem(bool showMessage)
{
    // A selection that is not a system of the table counts as none.
    if (IsValidSystemIndex(m_ctx.state, m_ctx.state.CurrentSystem))
        return true;
    if (showMessage)
        m_ui.showMessage(MessageKind::Information, kSelectSystem);
    return false;
}

// The Add System view --------------------------------------------------------

void SystemsList::AddClick(bool fromButton)
{
    // AddClick always starts a new system, so Show_Add_System_Page clears CurrentSystem.
    EDIT_SYSTEM = false;
    if (fromButton)
        m_ctx.form.setText(F::SystemIndentification, QString());
    Show_Add_System_Page();
    m_view.AppTypeChange2();
    if (fromButton)
        m_view.cbDriveSeriesChange();
}

void SystemsList::Show_Add_System_Page()
{
    // -1 marks "no selection" while a new system is entered. IsValidSystemIndex rejects it.
    if (!EDIT_SYSTEM)
        m_ctx.state.CurrentSystem = -1;
    m_view.rememberConfigurationClass();
    FormModel& form = m_ctx.form;
    form.setVisible(L::ProjectOverview, false);
    form.setVisible(L::SystemAddPage, true);
    form.setText(L::lblStep3e,
                 EDIT_SYSTEM ? QStringLiteral("Edit System") : QStringLiteral("Add System"));
    // The Update panel shows only when editing, and the Add buttons only when adding, so exactly
    // one set is visible.
    form.setVisible(L::UpdateSystemPanel, EDIT_SYSTEM);
    form.setVisible(L::pnlAddSystemButtons, !EDIT_SYSTEM);
    runHook(m_hooks.ShowStandardBar, false);
    runHook(m_hooks.ActivatePage, kStep3Page);
}

void SystemsList::Show_System_Page()
{
    // Always for a new system: the title and the buttons agree.
    EDIT_SYSTEM = false;
    m_view.rememberConfigurationClass();
    FormModel& form = m_ctx.form;
    form.setVisible(L::ProjectOverview, false);
    form.setVisible(L::SystemAddPage, true);
    form.setText(L::lblStep3e, QStringLiteral("Add System"));
    form.setVisible(L::pnlAddSystemButtons, true);
    form.setVisible(L::UpdateSystemPanel, false);
    runHook(m_hooks.ShowStandardBar, false);
    runHook(m_hooks.ActivatePage, kStep3Page);

    // Supply inputs are re-read and derived again. dataMode is 1 when the KVA_ISC selection index
    // is 1 or more, and 0 otherwise.
    ReadSupplyInputs(m_ctx);
    const int dataMode = form.selectedIndex(Field::KVA_ISC) >= 1 ? 1 : 0;
    DeriveSupply(m_ctx.state.Supply, dataMode, m_ctx.state.Results.Derived);
    Update_Transformer_Error(m_ctx.state);
}

void SystemsList::showOverview()
{
    // However the edit view closes, a later "Go Back" stays on its own page.
    ReturnToResults = false;
    FormModel& form = m_ctx.form;
    form.setVisible(L::SystemAddPage, false);
    form.setVisible(L::pnlAddSystemButtons, false);
    form.setVisible(L::UpdateSystemPanel, false);
    form.setVisible(L::ProjectOverview, true);
    runHook(m_hooks.ShowStandardBar, true);
    runHook(m_hooks.ShowProjectOverview);
}

void SystemsList::ConfirmAddSystemView(bool update)
{
    FormModel& form = m_ctx.form;
    // A visible NOT_FOUND marker means no drive matched. Yes returns and keeps the view open for
    // another try. Abort falls through, so the edit is reverted and the overview shows.
    if (form.isVisible(F::NOT_FOUND) || form.isVisible(F::NOT_FOUND2)) {
        if (m_ui.confirm(kNoMatchingDrive, Buttons::YesAbort) == Answer::Yes)
            return; // stay in the view
    } else {
        // The edited system, wherever removals moved it; none when it was
        // removed while the view was open.
        if (update)
            UpdateSystem(std::exchange(m_editBackup.index, 0));
        else
            AddSystemToProject();
        // Cleared in the add case too, so restoreEditedSystem below finds nothing to revert after
        // a confirmed change.
        m_editBackup.index = 0; // the edit is applied
        // Runs only when something was applied, not when the user aborted.
        recalculateAll();
    }
    restoreEditedSystem(); // an edit given up with Abort leaves the system as it was
    showOverview();
    runHook(m_hooks.PageControl1Change);
}

// The view is not hidden here; the page change that called this does that.
void SystemsList::DiscardAddSystemView()
{
    restoreEditedSystem();
    ReturnToResults = false;
}

void SystemsList::CalcClick()
{
    GlobalState& state = m_ctx.state;
    // Only a negative index is rejected here. Transfer_Record_To_System itself ignores indices
    // outside 1..kMaxSystems.
    if (state.CurrentSystem < 0) {
        m_ui.showMessage(MessageKind::Information, kSelectSystemToCalculate);
        return;
    }
    Transfer_Record_To_System(m_ctx, state.CurrentSystem);
    set_fields(m_ctx, ValuesToFields);
    ApplySupplyEnabling(m_ctx); // loading the fields enabled them all
    Calculate_Single_System(m_ctx, state.CurrentSystem);
    runHook(m_hooks.ShowSystemResults, state.CurrentSystem);
}

void SystemsList::AddSystemGoBackClick()
{
    showOverview();
}

// Go Back of the Update panel: it reverts the edit, then returns to Step 5 if the edit started
// there, and to the overview otherwise.
void SystemsList::BitBtn11Click()
{
    restoreEditedSystem();
    if (ReturnToResults) {
        ReturnToResults = false;
        showOverview();
        runHook(m_hooks.ActivatePage, kStep5Page);
        runHook(m_hooks.UpdateStep5Panel);
        return;
    }
    showOverview();
}

void SystemsList::restoreEditedSystem()
{
    GlobalState& state = m_ctx.state;
    // std::exchange clears the backup before anything else, so a second call does nothing. Index 0
    // means none, or that the system was removed during the edit; like an index past SystemCount,
    // it restores nothing.
    const int index = std::exchange(m_editBackup.index, 0);
    if (!IsValidSystemIndex(state, index))
        return;
    state.SystemTable[std::size_t(index)] = m_editBackup.record;
    state.ProjectModified = m_editBackup.projectModified;
}

// Adding, editing, updating -------------------------------------------------

bool SystemsList::AddSystemToProject()
{
    GlobalState& state = m_ctx.state;
    if (state.SystemCount >= kMaxSystems) {
        m_ui.showMessage(MessageKind::Information, kMaximumReached);
        return false;
    }
    // The count is raised before the record is filled. The new element is then a counted system,
    // so an empty name gets the default "Load System" name.
    ++state.SystemCount;
    state.CurrentSystem = state.SystemCount;
    Update_Record_System(m_ctx, state.SystemCount);
    // A new system is a change, whatever the table element held before.
    state.ProjectModified = true;

    // The first system needs the tree built. If that fails, the system stays added but gets no
    // node, calculation, counter update or order rebuild.
    if (state.SystemCount == 1 && !InitializeSystemsTree())
        return true;
    // When no node is added, the view refresh, calculation and counter update are skipped, but
    // SystemOrder is still rebuilt.
    if (addSystemNode(state.CurrentSystem)) {
        RefreshSystemsView();
        Calculate_Single_System(m_ctx, state.CurrentSystem);
        Update_System_Counter();
    }
    BuildSystemOrder();
    return true;
}

void SystemsList::EditSelectedSystem(bool silent)
{
    GlobalState& state = m_ctx.state;
    // Mode 2 offers to add a system when there are none. Silent, used for a double click, only
    // suppresses the selection message.
    if (!RequireSystems(2) || !RequireSelectedSystem(!silent))
        return;
    // The linear system used for automatic transformer loading is kept by that function and cannot
    // be edited while the box is checked.
    if (m_ctx.form.isChecked(Field::cbMinUserTransformerLoad) &&
        state.CurrentSystem == state.AutoLoadSystem &&
        state.SystemTable[std::size_t(state.CurrentSystem)].ATP == kAtpLinearLoad) {
        m_ui.showMessage(MessageKind::Information, kAutoLoadNotEditable);
        return;
    }

    // The view opens before the system is shown in it: activating Step 3 may
    // run the page change handling, which resets the view's configuration.
    const int index = state.CurrentSystem;
    EDIT_SYSTEM = true;
    Show_Add_System_Page();
    // If the page change moved CurrentSystem, the node is selected again. The edit is abandoned if
    // even that does not bring the index back.
    if (state.CurrentSystem != index) {
        SelectSystemNode(index);
        if (state.CurrentSystem != index)
            return;
    }

    Transfer_Record_To_System(m_ctx, index);
    set_fields(m_ctx, ValuesToFields);
    ApplySupplyEnabling(m_ctx); // loading the fields enabled them all
    m_view.rememberConfigurationClass();

    // The backup is taken after the transfer, which rewrites the record's other power unit. Go
    // Back therefore restores the record as the view showed it, along with the modified flag.
    m_editBackup.index = index;
    m_editBackup.record = state.SystemTable[std::size_t(index)];
    m_editBackup.projectModified = state.ProjectModified;
    m_view.AppTypeChange();
}

void SystemsList::UpdateSystem(int index)
{
    GlobalState& state = m_ctx.state;
    if (!IsValidSystemIndex(state, index))
        return;
    // Update_Record_System does not count NSY as a definition change, so its before-value is kept
    // here.
    const std::uint16_t countBefore = state.SystemTable[std::size_t(index)].NSY;
    Update_Record_System(m_ctx, index);
    // The number of identical systems is saved with the project too.
    if (state.SystemTable[std::size_t(index)].NSY != countBefore)
        state.ProjectModified = true;
    updateSystemNode(index);
    Calculate_Single_System(m_ctx, index);
    Update_System_Counter();
    BuildSystemOrder();
}

// Removing -------------------------------------------------------------------

bool SystemsList::RemoveSelectedSystem(bool silent)
{
    GlobalState& state = m_ctx.state;
    // The selection message always shows, even when silent. Silent only skips the "Remove system?"
    // question.
    if (!RequireSystems(1) || !RequireSelectedSystem(true))
        return false;
    if (m_ctx.form.isChecked(Field::cbMinUserTransformerLoad) &&
        state.CurrentSystem == state.AutoLoadSystem) {
        if (m_ui.confirm(kRemoveAutoLoad, Buttons::YesCancel) != Answer::Yes)
            return false;
        // AutoLoadSystem is cleared before unchecking, so the box's click handling does not remove
        // this system itself. The selection is then checked again in case that handling changed
        // it.
        state.AutoLoadSystem = 0;
        m_ctx.form.setChecked(Field::cbMinUserTransformerLoad, false); // runs its click handling
        if (!RequireSelectedSystem(false))
            return false;
    }
    if (!silent && m_ui.confirm(kRemoveSystem, Buttons::YesNo) != Answer::Yes)
        return false;

    const int removed = state.CurrentSystem;
    bool found = false;
    // The node is found by its index data and deleted before compactAfter renumbers the rest,
    // while the indices still match.
    m_tree.FindFirst(SystemNodeData(removed), found);
    if (found)
        m_tree.DeleteCurrent(found);

    compactAfter(removed);
    // Removing the last system selects the new last one; when no systems remain, CurrentSystem
    // becomes 0.
    if (state.CurrentSystem > state.SystemCount)
        state.CurrentSystem = state.SystemCount;
    state.ProjectModified = true;

    Update_System_Counter();
    Calculate_Single_System(m_ctx, state.CurrentSystem);
    // When the last system is gone the tree is rebuilt empty. If that fails, the view refresh and
    // order rebuild are skipped.
    if (state.SystemCount == 0 && !InitializeSystemsTree())
        return true;
    RefreshSystemsView();
    BuildSystemOrder();
    return true;
}

// Shifts records removed+1..count down by one, renumbering each moved node's data and index-based
// title. For example, with count 4, removing 2 moves 3 to 2 and 4 to 3, clears element 4, and
// leaves count 3.
void SystemsList::compactAfter(int removed)
{
    GlobalState& state = m_ctx.state;
    const int count = state.SystemCount;
    for (int k = removed + 1; k <= count; ++k) {
        state.SystemTable[std::size_t(k - 1)] = state.SystemTable[std::size_t(k)];
        bool found = false;
        TNvoTreeNode node = m_tree.FindFirst(SystemNodeData(k), found);
        if (!found)
            continue;
        // Names made from the index follow it.
        node.Data = SystemNodeData(k - 1);
        node.Title = systemNode(k - 1).Title;
        m_tree.UpdateCurrent(node, found);
    }
    // The last element now duplicates its predecessor, so it is cleared.
    state.SystemTable[std::size_t(count)].clear();
    state.SystemCount = count - 1;

    // Every index into the table moves with its record.
    const auto follow = [removed](std::int32_t& index) {
        if (index == removed)
            index = 0;
        else if (index > removed)
            --index;
    };
    follow(state.AutoLoadSystem);
    // An open edit's backup follows its record too, so a later revert writes to the moved element
    // or skips a removed one.
    follow(m_editBackup.index);
}

void SystemsList::RemoveClick()
{
    RemoveSelectedSystem(false);
    // Recalculates even when the removal was declined or blocked.
    recalculateAll();
}

// Tree events ------------------------------------------------------------------

void SystemsList::TreeClick()
{
    RefreshSystemsView();
}

void SystemsList::TreeDoubleClick()
{
    // Silent, so a double click on a non-system node shows no selection message.
    EditSelectedSystem(true);
}

bool SystemsList::TreeDragDrop(const QObject* Sender, const QObject* Source, QStandardItem* Target)
{
    bool success = false;
    m_tree.DragDrop(Sender, Source, Target, success);
    if (success) {
        // The file keeps the systems in the tree's order.
        const auto before = m_ctx.state.SystemOrder;
        RefreshSystemsView();
        BuildSystemOrder();
        if (m_ctx.state.SystemOrder != before)
            m_ctx.state.ProjectModified = true;
    }
    return success;
}

// Automatic loading ------------------------------------------------------------

void SystemsList::removeSystemSilently(int index)
{
    // Selects the index first, because RemoveSelectedSystem always removes CurrentSystem. Silent
    // skips only the "Remove system?" question.
    m_ctx.state.CurrentSystem = index;
    RemoveSelectedSystem(true);
}

void SystemsList::autoLoadSystemAppended(int index)
{
    GlobalState& state = m_ctx.state;
    // The auto-load system's name goes into the field before its node is added.
    m_ctx.form.setText(F::SystemIndentification, QString::fromLatin1(kAutoLoadSystemName));
    // The system was already counted by the caller; a count of 1 means this is the first, so the
    // tree is built first.
    if (state.SystemCount == 1 && !InitializeSystemsTree())
        return;
    if (addSystemNode(index)) {
        RefreshSystemsView();
        Update_System_Counter();
    }
    BuildSystemOrder();
}

void SystemsList::recalculateAll()
{
    RecalculateAll(m_ctx, *this);
}

void SystemsList::autoLoadSwitchedOff()
{
    FormModel& form = m_ctx.form;
    if (form.isChecked(Field::cbMinUserTransformerLoad)) {
        form.setChecked(Field::cbMinUserTransformerLoad, false); // runs its click handling
        return;
    }
    // The box was clear already: no click handling runs, remove the system here.
    AutoLoadPageChange(m_ctx.state, ReadCalcInputs(m_ctx), m_ui, *this);
}

bool SystemsList::AddAutoLoadSystemToProject()
{
    // The qualified name calls the free function, with this object as its host, rather than
    // recursing into this member.
    return quillon::AddAutoLoadSystemToProject(m_ctx.state, ReadCalcInputs(m_ctx), m_ui, *this);
}

} // namespace quillon
