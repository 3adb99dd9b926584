#include "workflow/systemslist.h"

#include "workflow/nvotreecontrol.h"
#include "workflow/workflowcontext.h"

namespace quillon {

SystemsList::SystemsList(WorkflowContext& ctx, NvoTreeControl& treeControl, UserInteraction& ui)
    : m_ctx(ctx), m_treeControl(treeControl), m_ui(ui), m_view(ctx, ui, m_hooks)
{
}

SystemsList::~SystemsList() = default;

void SystemsList::connect() {}
bool SystemsList::RequireSystems(int) { return false; }
bool SystemsList::RequireSelectedSystem(bool) { return false; }
void SystemsList::AddClick(bool) {}
void SystemsList::Show_Add_System_Page() {}
void SystemsList::Show_System_Page() {}
void SystemsList::ConfirmAddSystemView(bool) {}
void SystemsList::AddSystemGoBackClick() {}
void SystemsList::BitBtn11Click() {}
bool SystemsList::AddSystemToProject() { return false; }
void SystemsList::EditSelectedSystem(bool) {}
void SystemsList::UpdateSystem(int) {}
bool SystemsList::RemoveSelectedSystem(bool) { return false; }
void SystemsList::RemoveClick() {}
void SystemsList::TreeClick() {}
void SystemsList::TreeDoubleClick() {}
bool SystemsList::TreeDragDrop(const QObject*, const QObject*, QStandardItem*) { return false; }
void SystemsList::RefreshSystemsView() {}
void SystemsList::SelectSystemNode(int) {}
bool SystemsList::InitializeSystemsTree() { return false; }
void SystemsList::RebuildSystemsTree() {}
void SystemsList::UpdateProjectTreeTitle() {}
void SystemsList::BuildSystemOrder() {}
void SystemsList::FillDefinedSystemsList() {}
void SystemsList::UpdateMainSystemData(int) {}
void SystemsList::Update_System_Counter() {}
void SystemsList::SelectApplicationTypeUi(int) {}
void SystemsList::tpcSystemsChange() {}
void SystemsList::removeSystemSilently(int) {}
void SystemsList::autoLoadSystemAppended(int) {}
void SystemsList::recalculateAll() {}
void SystemsList::autoLoadSwitchedOff() {}
bool SystemsList::AddAutoLoadSystemToProject() { return false; }
bool SystemsList::addSystemNode(int) { return false; }
void SystemsList::updateSystemNode(int) {}
void SystemsList::compactAfter(int) {}
void SystemsList::showCategoryFigures(int) {}
void SystemsList::showTabs(const QString&, const QStringList&) {}
bool SystemsList::inputsReady() const { return true; }

} // namespace quillon
