/*
 * Copies the supply from the inputs and derives it, then calculates the project and the selected
 * system. With automatic loading on, it resizes the automatic load system and calculates both
 * again.
 */
#include "calc/recalculate.h"

#include "calc/autoload.h"
#include "calc/calcinputs.h"
#include "calc/harmonicengine.h"
#include "calc/projectcalc.h"
#include "calc/singlesystem.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"

namespace quillon {

namespace {

void calculateProjectAndSelection(GlobalState& state, const CalcInputs& inputs, MessageSink& sink)
{
    // CalculateProject calculates every system in turn and leaves the system-level results on the
    // table's last system. Calculating the selection afterwards makes those results describe the
    // selected system.
    CalculateProject(state, inputs, sink);
    if (state.CurrentSystem >= 1)
        Calculate_Single_System(state, inputs, state.CurrentSystem, sink);
}

} // namespace

void RecalculateResults(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                        AutoLoadHost& host)
{
    state.Supply = inputs.supply;
    DeriveSupply(state.Supply, inputs.transformerDataMode, state.Results.Derived);
    Update_Transformer_Error(state);

    calculateProjectAndSelection(state, inputs, sink);
    if (state.AutoLoadEnabled) {
        if (ResizeAutoLoadSystem(state) == AutoLoadResize::TargetExceeded)
            host.autoLoadSwitchedOff();
        // This second pass takes whatever the resize left in state.
        calculateProjectAndSelection(state, inputs, sink);
    }
    Update_Transformer_Error(state);
}

} // namespace quillon
