#include "workflow/addsystemhandlers.h"

#include "workflow/systemslisthooks.h"
#include "workflow/workflowcontext.h"

namespace quillon {

AddSystemViewHandlers::AddSystemViewHandlers(WorkflowContext& ctx, UserInteraction& ui,
                                             const SystemsListHooks& hooks)
    : m_ctx(ctx), m_ui(ui), m_hooks(hooks)
{
}

void AddSystemViewHandlers::connect() {}
void AddSystemViewHandlers::cbDriveSeriesChange() {}
void AddSystemViewHandlers::AppTypeChange2() {}
void AddSystemViewHandlers::AppTypeChange() {}
void AddSystemViewHandlers::A109Enter() {}
void AddSystemViewHandlers::A112Enter() {}
void AddSystemViewHandlers::A109Exit() {}
void AddSystemViewHandlers::A112Exit() {}
void AddSystemViewHandlers::A110Exit() {}
void AddSystemViewHandlers::EstimateEfficiency() {}
void AddSystemViewHandlers::InitializeDriveLookup() {}
void AddSystemViewHandlers::rememberConfigurationClass() {}
double AddSystemViewHandlers::motorPowerHp() const { return 0.0; }

} // namespace quillon
