#pragma once

namespace quillon {

struct GlobalState;
struct CalcInputs;
class MessageSink;

// The automatic load system: a linear load sized so that the fundamental
// current at PCC2 reaches the chosen share of the user transformer's derated
// capacity.
inline constexpr char kAutoLoadSystemName[] = "Auto Transformer load";
inline constexpr double kAutoLoadPowerFactor = 0.936;
inline constexpr double kAutoLoadSizingEfficiency = 0.91;

// What the automatic loading needs from the systems list (tree, counter,
// selection) and from the page that owns the check box. The workflow
// implements it; tests use a plain table.
class AutoLoadHost
{
public:
    virtual ~AutoLoadHost() = default;

    // Select system `index` and remove it without asking.
    virtual void removeSystemSilently(int index) = 0;
    // The automatic load system was appended at `index` and is the selected
    // system: show it in the systems list.
    virtual void autoLoadSystemAppended(int index) = 0;
    // The full recalculation, reading the input fields first.
    virtual void recalculateAll() = 0;
    // The calculation cleared AutoLoadEnabled: uncheck the box and run its
    // click handling (which removes the automatic load system).
    virtual void autoLoadSwitchedOff() = 0;
};

// Target fundamental current at PCC2, A:
// T = Derating(user) * UserRatedCurrent * level / 100.
double AutoLoadTargetCurrentA(const GlobalState& state);

// Makes system `index` the automatic load system and sizes it for the
// current the other loads leave to the target:
// P = sqrt(3) * V2 * 0.936 * (T - others) / 1000 kW, 0 when they exceed it.
// Marks the project modified when the record changed.
void Add_Auto_Linear_System(GlobalState& state, int index);

enum class AutoLoadResize {
    NotActive,      // the box is clear or there is no automatic load system
    Resized,
    TargetExceeded, // the other loads alone exceed the target: AutoLoadEnabled cleared, power 0
    Failed,         // numeric failure: the system stays as it was
};

// One correction step after a project calculation.
AutoLoadResize ResizeAutoLoadSystem(GlobalState& state);

// Appends the automatic load system (at most 250 systems: "Maximum number of
// systems reached."), calculates it and recalculates the project. Returns
// false when the table is full.
bool AddAutoLoadSystemToProject(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                                AutoLoadHost& host);

// The maintenance at the end of every wizard page change: remove the
// automatic load system when the box was cleared, add it when the box is
// checked and there is none.
void AutoLoadPageChange(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                        AutoLoadHost& host);

} // namespace quillon
