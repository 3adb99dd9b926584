#include "cli/tableautoloadhost.h"

#include "core/globalstate.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/recalculation.h"
#include "workflow/workflowcontext.h"

namespace quillon::cli {

// Removes system `index` as the systems list does: the later systems move
// down by one, and so do the selection and the automatic load system.
void TableAutoLoadHost::removeSystemSilently(int index)
{
    GlobalState& state = m_ctx.state;
    if (index < 1 || index > state.SystemCount)
        return;
    for (int k = index + 1; k <= state.SystemCount; ++k)
        state.SystemTable[std::size_t(k - 1)] = state.SystemTable[std::size_t(k)];
    if (state.AutoLoadSystem > index)
        --state.AutoLoadSystem;
    --state.SystemCount;
    if (state.CurrentSystem > state.SystemCount)
        state.CurrentSystem = state.SystemCount;
    state.ProjectModified = true;
}

// There is no systems list to show the new system in.
void TableAutoLoadHost::autoLoadSystemAppended(int) {}

void TableAutoLoadHost::recalculateAll()
{
    RecalculateAll(m_ctx, *this);
}

// The box is cleared; its click handling removes the automatic load system
// (the page change maintenance) and recalculates.
void TableAutoLoadHost::autoLoadSwitchedOff()
{
    m_ctx.form.setChecked(Field::cbMinUserTransformerLoad, false);
    m_ctx.form.setEnabled(Field::A120, false);
    AutoLoadPageChange(m_ctx.state, ReadCalcInputs(m_ctx), m_ctx.sink, *this);
    recalculateAll();
}

} // namespace quillon::cli
