#pragma once

#include "calc/autoload.h"
#include "core/systemrecord.h"
#include "workflow/addsystemhandlers.h"
#include "workflow/nvotreeview.h"
#include "workflow/systemslisthooks.h"

#include <QList>
#include <QString>

class QObject;
class QStandardItem;

namespace quillon {

struct WorkflowContext;
class NvoTreeControl;
class UserInteraction;

// The systems of the open project and everything kept consistent with them:
// the table (elements 1..SystemCount, no gaps), the Step 3 systems tree (one
// node per system whose type has a category), CurrentSystem,
// AutoLoadSystem, SystemOrder, the counter, the detail tabs and the Step 5
// list of defined systems. Owns the Add System view's handlers.
//
// Messages and questions go to `ui`; the wizard's work goes through hooks().
// Nothing here throws.
class SystemsList : public AutoLoadHost
{
public:
    SystemsList(WorkflowContext& ctx, NvoTreeControl& treeControl, UserInteraction& ui);
    ~SystemsList() override;
    SystemsList(const SystemsList&) = delete;
    SystemsList& operator=(const SystemsList&) = delete;

    // Installs the button, menu, list and view handlers on the form (the
    // controls of AddSystemsListControls and AddSystemViewControls) and the
    // Add System view's handlers. The object must outlive the form's handlers.
    void connect();

    SystemsListHooks& hooks() { return m_hooks; }
    TNvoTreeView& tree() { return m_tree; }
    AddSystemViewHandlers& addSystemView() { return m_view; }

    // Main window state.
    bool EDIT_SYSTEM = false;     // the Add System view edits CurrentSystem
    bool ReturnToResults = false; // the edit started from Step 5

    // Gates. Mode 0 silent; 1 "No systems have been defined."; 2 asks to add
    // a system and on Yes opens the view (Show_System_Page).
    bool RequireSystems(int mode);
    bool RequireSelectedSystem(bool showMessage);

    // "&Add System" on the overview (`fromButton`: the button, which also
    // empties the name and runs the series list's handling) or the popup menu.
    void AddClick(bool fromButton);
    // Opening the view: for a new system unless EDIT_SYSTEM. Show_System_Page
    // always opens it for a new system and refreshes the supply values.
    void Show_Add_System_Page();
    void Show_System_Page();
    // "&Add System" / "&Update System" on the view; "&Go Back" on the view.
    void ConfirmAddSystemView(bool update);
    void AddSystemGoBackClick();
    // The view is left another way (a page change): an edited system
    // returns to what it was when the view opened.
    void DiscardAddSystemView();
    // The calculate button of the system page: the selected system into
    // the view's fields, calculated and shown ("Please select system by
    // clicking on the "System Name"" without a selection).
    void CalcClick();
    void BitBtn11Click();

    // Appends a system from the view; false when nothing was added (250
    // systems: "Maximum number of systems reached.").
    bool AddSystemToProject();
    void EditSelectedSystem(bool silent);
    void UpdateSystem(int index);
    // Removes CurrentSystem after the gates and questions; true when removed.
    bool RemoveSelectedSystem(bool silent);
    // "&Remove System": RemoveSelectedSystem, not silent, then RecalculateAll.
    void RemoveClick();

    // Tree events: click (RefreshSystemsView), double click (silent edit),
    // drop (a reorder refreshes the view and SystemOrder).
    void TreeClick();
    void TreeDoubleClick();
    bool TreeDragDrop(const QObject* Sender, const QObject* Source, QStandardItem* Target);

    void RefreshSystemsView();
    void SelectSystemNode(int index);
    bool InitializeSystemsTree();
    void RebuildSystemsTree();
    void UpdateProjectTreeTitle();
    void BuildSystemOrder();
    void FillDefinedSystemsList();
    // The system index of each item of cboDefinedSystems.
    const QList<int>& definedSystemsIndices() const { return m_definedSystems; }
    void UpdateMainSystemData(int index);
    void Update_System_Counter();
    // Presets the view's configuration for a tree category.
    void SelectApplicationTypeUi(int category);
    // The harmonic data page became active: its inner page by PCC1 in use.
    void tpcSystemsChange();

    // AutoLoadHost.
    void removeSystemSilently(int index) override;
    void autoLoadSystemAppended(int index) override;
    void recalculateAll() override;
    void autoLoadSwitchedOff() override;
    // Appends the automatic load system (the page change maintenance).
    bool AddAutoLoadSystemToProject();

private:
    TNvoTreeNode systemNode(int index) const;
    bool addSystemNode(int index);
    void updateSystemNode(int index);
    void compactAfter(int removed);
    void showCategoryFigures(int category);
    void showTabs(const QString& active, const QStringList& visibleTabs);
    void showOverview();
    void restoreEditedSystem();

    WorkflowContext& m_ctx;
    NvoTreeControl& m_treeControl;
    UserInteraction& m_ui;
    SystemsListHooks m_hooks;
    TNvoTreeView m_tree;
    AddSystemViewHandlers m_view;
    QList<int> m_definedSystems;
    QString m_activePage;
    // The system as it was when the edit view opened, for "Go Back".
    struct EditBackup
    {
        int index = 0; // 0 = none
        SystemRecord record;
        bool projectModified = false;
    } m_editBackup;
};

} // namespace quillon
