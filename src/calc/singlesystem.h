#pragma once

namespace quillon {

struct GlobalState;
struct CalcInputs;
struct SystemRecord;
class MessageSink;

// Load-type constants of a system's fundamental current.
inline constexpr double kDriveFactor1 = 0.95; // drive input: power factor
inline constexpr double kDriveFactor2 = 0.97; // drive input: efficiency

// The contribution of system `index` at PCC1 and PCC2 if it were alone on
// the transformers, judged, into state.Results.System. Repeats the drive
// lookup for the system first and takes its spectra from the drive database
// when a drive matches. Index 0 (or any index that is not a system) does
// nothing at all. A numeric failure stops the calculation without a message;
// the results written so far stay and the transformer error text is still
// refreshed. Returns true when the calculation ran to its end.
bool Calculate_Single_System(GlobalState& state, const CalcInputs& inputs, int index,
                             MessageSink& sink);

// Does the system's voltage come from its current spectrum? Yes for a system
// defined on the input pages (or re-derived from the drive database), and
// also for one read from a file whose voltage spectrum is empty: taking the
// stored voltage spectrum there would show 0 % voltage distortion for any
// current.
bool VoltageFromCurrents(const SystemRecord& system);

} // namespace quillon
