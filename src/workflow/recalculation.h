#pragma once

#include "calc/calcinputs.h"

namespace quillon {

struct WorkflowContext;
class AutoLoadHost;

// The calculation's inputs as the input pages hold them: the supply fields
// read into SupplyData (ReadSupplyInputs), the transformer data mode of
// KVA_ISC and the pre-existing system fields A116, A115 and A114 (a text that
// is not a number counts as its parameter's value).
CalcInputs ReadCalcInputs(WorkflowContext& ctx);

// The single-system calculation of system `index` with the fields read first.
bool Calculate_Single_System(WorkflowContext& ctx, int index);

// The Step 1 fields and the utility name into the current project header,
// each cut to its length.
void StoreHeaderFields(WorkflowContext& ctx);

// The full recalculation after a change on the input pages: the fields are
// stored into the parameters and read into the supply data, the project and
// the selected system are calculated (with the automatic load resized when it
// is on), the Step 1 fields go into the project header and the transformer
// error text is refreshed.
void RecalculateAll(WorkflowContext& ctx, AutoLoadHost& host);

} // namespace quillon
