// The systems list's display: the tree, the detail tabs, the "Main System
// Data" page, the counter and the Step 5 list of defined systems.

#include "calc/aggregates.h"
#include "core/globalstate.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/recalculation.h"
#include "workflow/systemname.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/systemstreelayout.h"
#include "workflow/workflowcontext.h"

#include <array>

namespace quillon {

namespace L = SystemsListField;

namespace {

// The page of a category node: categories 0..3 have their own, the matrix
// category shows the navigation page.
QString categoryPage(int category)
{
    // Picks the tab page RefreshSystemsView activates for a category node. For example, category 2
    // gives tts12PulseSystems, while 4 or any other value falls back to the navigation page.
    switch (category) {
    case 0:
        return L::ttsLinearLoadSystems;
    case 1:
        return L::tts6PulseSystems;
    case 2:
        return L::tts12PulseSystems;
    case 3:
        return L::tts18PulseSystems;
    default:
        return L::ttsNavigation;
    }
}

// The first list that contains the type decides, and the three-percent list is checked first; a
// type in neither list gives "N/A". With the AC line lists {4,5,6,10} and {7,8,9}, type 8 gives
// "5" and type 2 gives "N/A".
QString reactorText(std::int32_t applicationType, std::initializer_list<int> threePct,
                    std::initializer_list<int> fivePct)
{
    for (const int type : threePct) {
        if (applicationType == type)
            return QStringLiteral("3");
    }
    for (const int type : fivePct) {
        if (applicationType == type)
            return QStringLiteral("5");
    }
    return QStringLiteral("N/A");
}

} // namespace

// Builds the node for SystemTable entry index without checking the index, so callers validate it
// first. The title gets the count in parentheses when NSY exceeds one (NSY 3 gives "Name (3)").
// The node is marked selected only when index is the current system, which RebuildSystemsTree uses
// to preselect the last system.
TNvoTreeNode SystemsList::systemNode(int index) const
{
    const GlobalState& state = m_ctx.state;
    const SystemRecord& record = state.SystemTable[std::size_t(index)];
    TNvoTreeNode node;
    node.Title = SystemDisplayName(state, index);
    if (record.NSY > 1)
        node.Title += QStringLiteral(" (%1)").arg(record.NSY);
    node.Category = GetSystemCategory(record.ATP);
    node.Data = SystemNodeData(index);
    node.ImageIndex = kTreeImageSystem;
    node.SelectedIndex = kTreeImageSystem;
    node.Selected = index == state.CurrentSystem;
    return node;
}

// Returns false for an invalid index, a type whose category is below 0, or a failed AddChild, so
// RebuildSystemsTree just skips such systems.
bool SystemsList::addSystemNode(int index)
{
    if (!IsValidSystemIndex(m_ctx.state, index))
        return false;
    const TNvoTreeNode node = systemNode(index);
    if (node.Category < 0)
        return false; // a type without category has no node
    bool success = false;
    m_tree.AddChild(node, success);
    return success;
}

void SystemsList::updateSystemNode(int index)
{
    bool success = false;
    // The node is found by its index data; a system that has no node is left alone.
    TNvoTreeNode node = m_tree.FindFirst(SystemNodeData(index), success);
    if (!success)
        return;
    const TNvoTreeNode changed = systemNode(index);
    if (changed.Category < 0)
        return;
    // Only category and title are copied onto the found node, so the tree's own state for it, such
    // as selection, is kept. The view is redrawn only when the tree accepted the change.
    node.Category = changed.Category;
    node.Title = changed.Title;
    m_tree.UpdateCurrent(node, success);
    if (success)
        RefreshSystemsView();
}

// Syncs the tabs and the Step 5 list with the tree's selection. CurrentSystem is cleared first and
// set again only when a system node is selected. A category or root selection therefore leaves no
// current system, and a failed Selected call returns before touching any tab.
void SystemsList::RefreshSystemsView()
{
    GlobalState& state = m_ctx.state;
    state.CurrentSystem = -1;
    bool success = false;
    const TNvoTreeNode node = m_tree.Selected(success);
    if (!success)
        return;

    QString active = L::ttsNavigation;
    QStringList visibleTabs;
    // A node whose Data is valid is treated as a system and shows Main System Data plus the two
    // result tabs. A category node shows only its own page with its aggregate figures. In both
    // cases the category selects the application type controls.
    if (state.SystemCount > 0 && node.Category >= 0) {
        if (node.Data.isValid()) {
            active = L::ttsMainSystemData;
            visibleTabs = {L::ttsHarmonicsContribution, L::ttsHarmonicData};
            // An out-of-range reference yields -1, which UpdateMainSystemData rejects, leaving the
            // page's previous texts in place.
            state.CurrentSystem = SystemIndexOfNode(node, state.SystemCount);
            UpdateMainSystemData(state.CurrentSystem);
        } else {
            active = categoryPage(node.Category);
            showCategoryFigures(node.Category);
        }
        SelectApplicationTypeUi(node.Category);
    }
    showTabs(active, visibleTabs);
    // showTabs has made navigation visible. For the root it stays visible only while the project
    // has no systems, so with systems present and the root selected no tab is visible.
    if (node.Category < 0)
        m_ctx.form.setVisible(L::ttsNavigation, state.SystemCount == 0);
    // The Step 5 list is refilled on every refresh, so its selection follows the tree's.
    FillDefinedSystemsList();
}

// Every page except active and visibleTabs is hidden. The list's index is set to active's
// position, which is -1 for a name not in SystemsTabPages. active is also kept in m_activePage so
// that tpcSystemsChange can return to it.
void SystemsList::showTabs(const QString& active, const QStringList& visibleTabs)
{
    FormModel& form = m_ctx.form;
    const QStringList pages = SystemsTabPages();
    for (const QString& page : pages)
        form.setVisible(page, page == active || visibleTabs.contains(page));
    form.setSelectedIndex(L::tpcSystems, int(pages.indexOf(active)));
    m_activePage = active;
}

void SystemsList::tpcSystemsChange()
{
    FormModel& form = m_ctx.form;
    const QStringList pages = SystemsTabPages();
    const int chosen = form.selectedIndex(L::tpcSystems);
    // A hidden tab cannot be chosen.
    if (chosen < 0 || !form.isVisible(pages[chosen])) {
        // Returns to the page that showTabs or the last accepted choice remembered.
        form.setSelectedIndex(L::tpcSystems, int(pages.indexOf(m_activePage)));
        return;
    }
    m_activePage = pages[chosen];
    // Opening the harmonic data page selects its first inner page ("Irms (PCC1)") when PCC1 is
    // enabled, and the second otherwise.
    if (m_activePage == L::ttsHarmonicData)
        form.setSelectedIndex(L::pgcHarmonicData, m_ctx.state.Pcc1Enabled ? 0 : 1);
}

// Fills the category page's three labels from that category's aggregate. A category outside the
// Aggregates array blanks all three labels instead.
void SystemsList::showCategoryFigures(int category)
{
    GlobalState& state = m_ctx.state;
    FormModel& form = m_ctx.form;
    if (category < 0 || category >= int(state.Results.Aggregates.size())) {
        for (const QString& label :
             {L::lblCategorySystemsValue, L::lblCategoryPowerValue, L::lblCategoryPowerUnit})
            form.setText(label, QString());
        return;
    }
    // The aggregate is recomputed for this category before reading, so the figures follow the
    // current system table.
    UpdateSystemsAggregates(state, category);
    const SystemsAggregate& aggregate = state.Results.Aggregates[std::size_t(category)];
    form.setText(L::lblCategorySystemsValue, QString::number(aggregate.SystemCount));
    form.setText(L::lblCategoryPowerValue,
                 FormatNumber(double(aggregate.Power), 1, state.FormatSettings));
    form.setText(L::lblCategoryPowerUnit,
                 state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP"));
}

// Fills Main System Data and then computes and shows the system's own results. It does nothing for
// an invalid index, a type with no category or an empty display name; the labels then keep the
// previous system's texts and no calculation runs.
void SystemsList::UpdateMainSystemData(int index)
{
    GlobalState& state = m_ctx.state;
    if (!IsValidSystemIndex(state, index))
        return;
    const SystemRecord& record = state.SystemTable[std::size_t(index)];
    const int category = GetSystemCategory(record.ATP);
    if (category < 0)
        return;
    const QString name = SystemDisplayName(state, index);
    if (name.isEmpty())
        return;

    FormModel& form = m_ctx.form;
    form.setText(L::lblSystemIdentificationValue, name);
    // The AC line reactor row shows for categories 1 and up and stays hidden for linear load; its
    // value is filled either way.
    const bool drive = category >= 1;
    form.setVisible(L::lblAcLineReactor, drive);
    form.setText(L::lblAcLineReactorValue, reactorText(record.ATP, {4, 5, 6, 10}, {7, 8, 9}));
    // The DC-link row is shown for no system type; its value reads "N/A"
    // wherever no external choke applies.
    form.setVisible(L::lblDcLinkChokeBusReactor, false);
    // The same lookup with the DC-link lists: type 5 gives "3", type 6 gives "5", and type 4 gives
    // "N/A".
    form.setText(L::lblDcLinkChokeBusReactorValue, reactorText(record.ATP, {2, 5, 8}, {3, 6, 9}));

    const NumberFormat& format = state.FormatSettings;
    // Motor power comes from MotorKW or MHP according to the unit setting, shown with one decimal
    // in the project's number format.
    form.setText(L::lblMotorPowerValue,
                 FormatNumber(double(state.PowerUnitKW ? record.MotorKW : record.MHP), 1, format));
    form.setText(L::lblMotorPowerUnit,
                 state.PowerUnitKW ? QStringLiteral("kW") : QStringLiteral("HP"));
    // For non-linear types, MEF is shown as a percentage with one decimal, so 0.955 becomes 95.5.
    // For linear load, MEF itself is shown as a power factor with two decimals and no unit.
    if (record.ATP != kAtpLinearLoad) {
        form.setText(L::lblEfficiency, QStringLiteral("Efficiency"));
        form.setText(L::lblEfficiencyValue, FormatNumber(double(record.MEF) * 100.0, 1, format));
        form.setText(L::lblEfficiencyUnit, QStringLiteral("%"));
    } else {
        form.setText(L::lblEfficiency, QStringLiteral("Power Factor"));
        form.setText(L::lblEfficiencyValue, FormatNumber(double(record.MEF), 2, format));
        form.setText(L::lblEfficiencyUnit, QString());
    }
    form.setText(L::lblNumberOfSystemsValue, QString::number(record.NSY));
    form.setText(L::lblCatalogValue,
                 record.Catalog.isEmpty() ? QStringLiteral("N/A") : record.Catalog);

    // The calculation runs before the hook, so ShowSystemResults displays fresh results for this
    // index.
    Calculate_Single_System(m_ctx, index);
    runHook(m_hooks.ShowSystemResults, index);
}

void SystemsList::SelectApplicationTypeUi(int category)
{
    // Indexed by category, giving the application type whose controls Set_Application_Type
    // selects; a category outside 0..4 changes nothing.
    static constexpr std::array<std::int32_t, 5> kTypeOfCategory{
        kAtpLinearLoad, kAtp6PulseNoReactor, kAtp12PulseAc3, kAtp18Pulse, kAtpMatrix};
    if (category < 0 || category >= int(kTypeOfCategory.size()))
        return;
    Set_Application_Type(m_ctx.form, kTypeOfCategory[std::size_t(category)]);
}

// Accepts only indices from 1 up to both kMaxSystems and SystemCount. The view is refreshed after
// UpdateCurrent whatever that call reports.
void SystemsList::SelectSystemNode(int index)
{
    if (index < 1 || index > kMaxSystems || index > m_ctx.state.SystemCount)
        return;
    bool success = false;
    TNvoTreeNode node = m_tree.FindFirst(SystemNodeData(index), success);
    if (!success)
        return;
    node.Selected = true;
    m_tree.UpdateCurrent(node, success);
    RefreshSystemsView();
}

// Clears the control and recreates the root and categories. The category set depends on whether
// SystemCount is above zero at this moment.
bool SystemsList::InitializeSystemsTree()
{
    m_treeControl.clear();
    const TNvoTreeViewSettings settings =
        SystemsTreeSettings(m_ctx.form.text(Field::ProjectName), m_ctx.state.SystemCount > 0);
    bool success = false;
    m_tree.Create(&m_treeControl, settings, success);
    return success;
}

// Order matters here. CurrentSystem is set to the last system so that its node is created
// selected; every system 1..SystemCount is then added. The view, counter and SystemOrder are all
// derived from the rebuilt tree, and RefreshSystemsView sets CurrentSystem again from the
// selection.
void SystemsList::RebuildSystemsTree()
{
    GlobalState& state = m_ctx.state;
    if (!InitializeSystemsTree())
        return;
    if (state.SystemCount > 0)
        state.CurrentSystem = state.SystemCount;
    for (int k = 1; k <= state.SystemCount; ++k)
        addSystemNode(k);
    RefreshSystemsView();
    Update_System_Counter();
    BuildSystemOrder();
}

void SystemsList::UpdateProjectTreeTitle()
{
    TNvoTreeViewSettings root;
    root.Title = ProjectTreeTitle(m_ctx.form.text(Field::ProjectName));
    root.ImageIndex = kTreeImageProject;
    root.SelectedIndex = kTreeImageProject;
    bool success = false;
    m_tree.UpdateRoot(root, success);
    if (success)
        StoreHeaderFields(m_ctx);
}

// Rewrites SystemOrder as the system indices in tree traversal order, skipping root and category
// nodes and stopping when the array is full. Nodes visited as root, category, 3, category, 1 give
// 3, 1, 0, ... When RequireSystems(0) fails, the array stays all zeros.
void SystemsList::BuildSystemOrder()
{
    GlobalState& state = m_ctx.state;
    state.SystemOrder.fill(0);
    if (!RequireSystems(0))
        return;
    std::size_t position = 0;
    bool found = false;
    for (TNvoTreeNode node = m_tree.GetFirst(found); found && position < state.SystemOrder.size();
         node = m_tree.GetNext(found)) {
        const int index = SystemIndexOfNode(node, state.SystemCount);
        if (index > 0)
            state.SystemOrder[position++] = index;
    }
}

// Lists the tree's system nodes in traversal order. m_definedSystems keeps the system index behind
// each combo row, so row r stands for m_definedSystems[r]. The selected node's row is selected,
// else row 0; an empty list gets index -1 and is hidden.
void SystemsList::FillDefinedSystemsList()
{
    GlobalState& state = m_ctx.state;
    FormModel& form = m_ctx.form;
    QStringList items;
    m_definedSystems.clear();
    int selected = -1;
    if (state.SystemCount > 0) {
        bool found = false;
        for (TNvoTreeNode node = m_tree.GetFirst(found); found; node = m_tree.GetNext(found)) {
            const int index = SystemIndexOfNode(node, state.SystemCount);
            if (index < 1)
                continue;
            if (node.Selected)
                selected = int(items.size());
            items.append(SystemDisplayName(state, index));
            m_definedSystems.append(index);
        }
    }
    form.setItems(L::cboDefinedSystems, items);
    if (!items.isEmpty() && selected < 0)
        selected = 0;
    form.setSelectedIndex(L::cboDefinedSystems, selected);
    form.setVisible(L::cboDefinedSystems, !items.isEmpty());
}

void SystemsList::Update_System_Counter()
{
    m_ctx.form.setText(L::lblStep3NumberOfSystemsValue, QString::number(m_ctx.state.SystemCount));
}

} // namespace quillon
