#pragma once

namespace quillon {

struct GlobalState;
class MessageSink;

// Eddy-current loss factor of a transformer by its rating in kVA.
float PecForKva(double kva);

// Harmonic derating of a transformer's current, sqrt((1 + Pec) / (1 + K * Pec)).
double TransformerDerating(double pec, double kFactor);

// Both transformers' loading from the latest project totals. A numeric
// failure shows "Calculation Error Code: 0002" and leaves the loading as it
// was; the transformer error text is refreshed either way. Returns false on
// failure.
bool UpdateTransformerLoading(GlobalState& state, MessageSink& sink);

// The transformer error text of the wizard's button bar, by precedence:
// a user transformer larger than the utility transformer, then an overloaded
// utility transformer, then an overloaded user transformer; else empty.
void Update_Transformer_Error(GlobalState& state);

} // namespace quillon
