#pragma once

namespace quillon {

struct GlobalState;
struct CalcInputs;
class MessageSink;
class AutoLoadHost;

// The calculation part of the full recalculation, for a caller that has read
// the input fields into `inputs`: the supply is refreshed and derived, the
// project is calculated and then the selected system again; with automatic
// loading on, the automatic load system is resized and both are calculated
// once more. The transformer error text is refreshed before and after.
void RecalculateResults(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                        AutoLoadHost& host);

} // namespace quillon
