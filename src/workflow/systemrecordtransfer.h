#pragma once

namespace quillon {

struct WorkflowContext;

// Copies the Add System view into system `index`: name (an empty one becomes
// the default "Load System: " name, shown back in the field), series and
// application type (the controls are then set again from the codes), motor
// power in HP and kW, number of systems (at least 1), efficiency or power
// factor, catalog number; spectra cleared, and for a drive system whose last
// lookup found a current-type entry the drive's catalog number, choke flag
// and spectra at the present PCC2 short-circuit current. Marks the project
// modified when series, name, type, powers or efficiency changed. An index
// outside the table does nothing.
void Update_Record_System(WorkflowContext& ctx, int index);

// Copies system `index` into the view's controls and the parameters of the
// motor power, number of systems and efficiency (the caller shows the
// parameters in their fields). The record's other power is recomputed from
// the one shown. The catalog number is not transferred.
void Transfer_Record_To_System(WorkflowContext& ctx, int index);

} // namespace quillon
