#include "calc/autoload.h"

#include "calc/numericguard.h"
#include "calc/singlesystem.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/units.h"

#include <numbers>

namespace quillon {

namespace {

constexpr double kSqrt3 = std::numbers::sqrt3;

bool isSystemIndex(const GlobalState& state, int index)
{
    return index >= 1 && index <= state.SystemCount && index < int(state.SystemTable.size());
}

// Real power of a linear load of power factor 0.936 drawing `currentA` at V2:
// P = sqrt(3) * V2 * 0.936 * I / 1000 kW.
double loadPowerKw(double v2, double currentA)
{
    return kSqrt3 * v2 * kAutoLoadPowerFactor * currentA / 1000.0;
}

} // namespace

double AutoLoadTargetCurrentA(const GlobalState& state)
{
    const CalcResults& r = state.Results;
    return double(r.UserLoading.Derating) * double(r.Derived.UserRatedCurrent)
           * state.Supply.autoLoadLevelPct / 100.0;
}

void Add_Auto_Linear_System(GlobalState& state, int index)
{
    if (!isSystemIndex(state, index))
        return;
    state.AutoLoadSystem = index;
    SystemRecord& s = state.SystemTable[std::size_t(index)];
    state.SystemBackup = s;

    s.APP = QString::fromLatin1(kAutoLoadSystemName);
    s.IID = kSeriesLinearLoad;
    s.AutoLoad = 1;
    s.Catalog.clear();
    s.ATP = kAtpLinearLoad;
    // A reused table slot may still hold a removed drive's data.
    s.DcLinkChoke = 0;
    s.VoltageSpectrum.fill(0.0f);

    // The current the other loads draw: the project's fundamental at PCC2
    // without that of the system calculated last.
    const CalcResults& r = state.Results;
    const double othersA = double(r.Project.Pcc2.FundamentalA) - double(r.System.Pcc2.FundamentalA);
    const double missingA = AutoLoadTargetCurrentA(state) - othersA;
    NumericGuard guard;
    const float motorKw =
        missingA < 0.0 ? 0.0f : guard.single(loadPowerKw(double(state.Supply.serviceSecondaryV), missingA));
    s.MotorKW = guard.ok() ? motorKw : 0.0f;
    s.MHP = float(KwToHp(double(s.MotorKW)));

    s.NSY = 1;
    s.MEF = float(kAutoLoadPowerFactor);
    s.AutoLoadRef = 100.0;
    resetSpectrum(s.Spectrum);

    const SystemRecord& before = state.SystemBackup;
    if (s.APP != before.APP || s.ATP != before.ATP || s.MHP != before.MHP
        || s.MotorKW != before.MotorKW || s.MEF != before.MEF || s.AutoLoadRef != before.AutoLoadRef)
        state.ProjectModified = true;
}

AutoLoadResize ResizeAutoLoadSystem(GlobalState& state)
{
    if (!state.AutoLoadEnabled || !isSystemIndex(state, state.AutoLoadSystem))
        return AutoLoadResize::NotActive;
    SystemRecord& s = state.SystemTable[std::size_t(state.AutoLoadSystem)];
    const double v2 = double(state.Supply.serviceSecondaryV);

    // The automatic system's own fundamental as sized: Ia = P * 1000 /
    // (sqrt(3) * V2 * pf * 0.91); the current still missing to the target
    // m = T - (I1,project - Ia). One correction step, not an iteration.
    NumericGuard guard;
    const double ownA = guard.divide(double(s.MotorKW) * 1000.0,
                                     kSqrt3 * v2 * double(s.MEF) * kAutoLoadSizingEfficiency);
    const double missingA =
        guard.check(AutoLoadTargetCurrentA(state) - (double(state.Results.Project.Pcc2.FundamentalA) - ownA));
    if (!guard.ok())
        return AutoLoadResize::Failed;
    if (missingA < 0.0) {
        s.MotorKW = 0.0f;
        s.MHP = 0.0f;
        state.AutoLoadEnabled = false;
        return AutoLoadResize::TargetExceeded;
    }
    const float motorKw = guard.single(loadPowerKw(v2, missingA) * kAutoLoadSizingEfficiency);
    const float motorHp = guard.single(KwToHp(double(motorKw)));
    if (!guard.ok())
        return AutoLoadResize::Failed;
    s.MotorKW = motorKw;
    s.MHP = motorHp;
    return AutoLoadResize::Resized;
}

bool AddAutoLoadSystemToProject(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                                AutoLoadHost& host)
{
    if (state.SystemCount >= kMaxSystems) {
        sink.showMessage(MessageKind::Information, QStringLiteral("Maximum number of systems reached."));
        return false;
    }
    ++state.SystemCount;
    state.CurrentSystem = state.SystemCount;
    Add_Auto_Linear_System(state, state.SystemCount);
    host.autoLoadSystemAppended(state.SystemCount);
    Calculate_Single_System(state, inputs, state.SystemCount, sink);
    host.recalculateAll();
    return true;
}

void AutoLoadPageChange(GlobalState& state, const CalcInputs& inputs, MessageSink& sink,
                        AutoLoadHost& host)
{
    // The automatic load system is never written to the project file: adding
    // or removing it leaves the project as saved (the box and the level that
    // ask for it are what the file keeps).
    // When the automatic loading switched itself off meanwhile, the file's
    // choice changed and the project stays modified.
    const struct Restore
    {
        GlobalState& state;
        bool modified;
        bool autoLoadEnabled;
        ~Restore()
        {
            if (state.AutoLoadEnabled == autoLoadEnabled)
                state.ProjectModified = modified;
        }
    } restore{state, state.ProjectModified, state.AutoLoadEnabled};
    if (state.AutoLoadSystem != 0) {
        if (state.AutoLoadEnabled)
            return;
        if (isSystemIndex(state, state.AutoLoadSystem))
            host.removeSystemSilently(state.AutoLoadSystem);
        state.AutoLoadSystem = 0;
        return;
    }
    if (state.AutoLoadEnabled)
        AddAutoLoadSystemToProject(state, inputs, sink, host);
}

} // namespace quillon
