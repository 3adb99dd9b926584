#pragma once

namespace quillon {

struct GlobalState;
struct CalcInputs;
struct PreExistingInputs;
struct PreExistingSystem;
class MessageSink;

// The pre-existing system's derived figures at PCC2 line voltage v2:
// Ih = THD / 100 * Irms, I1 = sqrt(Irms^2 - Ih^2), P = sqrt(3) * I1 * V2 / 1000.
// False when they are not real numbers (a current THD above 100 %).
bool DerivePreExistingSystem(const PreExistingInputs& measured, double v2, PreExistingSystem& out);

// The project totals at PCC1 and PCC2 over every system and the pre-existing
// system, with installed power per application type, loading and verdicts.
// Calculates every system in turn, so afterwards the system-level results
// hold the last system of the table. Without systems every project figure
// is zero. A numeric failure shows "Calculation Error Code: 0001" and
// returns false; the figures already written stay.
bool CalculateProject(GlobalState& state, const CalcInputs& inputs, MessageSink& sink);

} // namespace quillon
