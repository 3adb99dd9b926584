#include "calc/projectcalc.h"

#include "calc/aggregates.h"
#include "calc/calcinputs.h"
#include "calc/harmonicengine.h"
#include "calc/limits.h"
#include "calc/numericguard.h"
#include "calc/singlesystem.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/units.h"

#include <numbers>

namespace quillon {

namespace {

constexpr double kSqrt3 = std::numbers::sqrt3;

double square(double x)
{
    return x * x;
}

// A project without systems shows every figure as zero.
void showEmptyProject(CalcResults& r, const NumberFormat& format)
{
    for (TransformerLoading* t : {&r.UtilityLoading, &r.UserLoading}) {
        t->LoadPct = 0.0f;
        t->Overloaded = false;
        t->LoadText = QStringLiteral("Load: (") + FormatNumber(0.0, 1, format) + QStringLiteral(" %)");
    }
}

// Adds one system's contribution to the sums: currents and harmonic volts
// add arithmetically, order by order (no phase angle, no diversity).
void addContribution(NumericGuard& guard, PccResult& total, const PccResult& system)
{
    for (int h = 1; h <= kMaxOrder; ++h) {
        total.CurrentA[h] = guard.single(double(total.CurrentA[h]) + double(system.CurrentA[h]));
        total.VoltageV[h] = guard.single(double(total.VoltageV[h]) + double(system.VoltageV[h]));
    }
}

// Percentages, harmonic and RMS currents and TDD of one point with the
// pre-existing system's fundamental and harmonic current (already referred to
// the point) and its current THD.
//   I1 = sum of the systems' I1 + I1,pre
//   Ih% = 100 * Ih / I1 for h = 1..50 (order 1 falls below 100 % with a pre-existing load)
//   Iharm = sqrt(sum Ih^2, h = 2..50, + Iharm,pre^2);  Irms = sqrt(I1^2 + Iharm^2)
//   TDD = sqrt(sum Ih%^2, h = 2..50, + THD,pre^2)   (IEEE 519-2014 defines
//   TDD against the maximum demand current; here the fundamental total)
void currentTotals(NumericGuard& guard, PccResult& p, double preFundamentalA, double preHarmonicA,
                   double preThdPct)
{
    p.FundamentalA = guard.single(double(p.CurrentA[1]) + preFundamentalA);
    double harmonicSquares = square(preHarmonicA);
    double pctSquares = square(preThdPct);
    for (int h = 1; h <= kMaxOrder; ++h) {
        const float pct = guard.single(100.0 * guard.divide(double(p.CurrentA[h]), double(p.FundamentalA)));
        p.CurrentPct[h] = pct;
        p.WeightedPct[h] = guard.single(double(h) * square(double(pct)));
        if (h >= 2) {
            harmonicSquares += square(double(p.CurrentA[h]));
            pctSquares += square(double(pct));
        }
    }
    p.HarmonicA = guard.single(guard.squareRoot(harmonicSquares));
    p.RmsA = guard.single(guard.squareRoot(square(double(p.FundamentalA)) + square(double(p.HarmonicA))));
    p.CurrentThd = guard.single(guard.squareRoot(pctSquares));
}

// K-factor of the systems' current alone (UL 1561, IEEE Std C57.110):
// K = (1 + sum (h * Ih / I1)^2) / (1 + sum (Ih / I1)^2), h = 2..50, I1 the
// systems' fundamental; 1 when the denominator is not above 0.
void kFactor(NumericGuard& guard, PccResult& p)
{
    p.KTermNum[1] = 1.0f;
    p.KTermDen[1] = 1.0f;
    for (int h = 2; h <= kMaxOrder; ++h) {
        const double ratio = guard.divide(double(p.CurrentA[h]), double(p.CurrentA[1]));
        p.KTermNum[h] = guard.single(square(double(h) * ratio));
        p.KTermDen[h] = guard.single(square(ratio));
    }
    p.KFactor = guard.single(KFactorOf(p));
}

// The summed harmonic volts against the point's fundamental phase voltage.
void voltageTotals(NumericGuard& guard, PccResult& p, double lineVoltageV)
{
    p.VoltageV[1] = guard.single(lineVoltageV / kSqrt3);
    p.VoltagePct[1] = 100.0f;
    for (int h = 2; h <= kMaxOrder; ++h)
        p.VoltagePct[h] = guard.single(100.0 * guard.divide(double(p.VoltageV[h]), double(p.VoltageV[1])));
    p.VoltageThd = guard.single(VoltageThdOf(p));
}

// Steps 5 to 18 of the project calculation; false at the first failure.
bool calculateTotals(GlobalState& state, const CalcInputs& inputs, MessageSink& sink)
{
    CalcResults& r = state.Results;
    NumericGuard guard;
    if (!DerivePreExistingSystem(inputs.preExisting, double(state.Supply.serviceSecondaryV),
                                 r.PreExisting))
        return false;

    double totalLoad = 0.0;
    for (int i = 1; i <= state.SystemCount; ++i) {
        Calculate_Single_System(state, inputs, i, sink);
        const SystemRecord& s = state.SystemTable[std::size_t(i)];
        const double power = double(s.NSY) * double(state.PowerUnitKW ? s.MotorKW : s.MHP);
        const int slot = ApplicationPowerSlot(s.ATP, s.DcLinkChoke != 0);
        if (slot >= 0)
            r.ApplicationPower[std::size_t(slot)] =
                guard.single(double(r.ApplicationPower[std::size_t(slot)]) + power);
        totalLoad += power;
        addContribution(guard, r.Project.Pcc1, r.System.Pcc1);
        addContribution(guard, r.Project.Pcc2, r.System.Pcc2);
        if (!guard.ok())
            return false;
    }

    const DerivedSupply& d = r.Derived;
    const PreExistingSystem& pre = r.PreExisting;
    const double ratio = double(d.VoltageRatio);
    currentTotals(guard, r.Project.Pcc1, pre.FundamentalCurrent * ratio, pre.HarmonicCurrent * ratio,
                  pre.CurrentThd);
    currentTotals(guard, r.Project.Pcc2, pre.FundamentalCurrent, pre.HarmonicCurrent, pre.CurrentThd);
    if (!guard.ok())
        return false;
    kFactor(guard, r.Project.Pcc1);
    kFactor(guard, r.Project.Pcc2);
    if (!guard.ok())
        return false;

    // The displayed voltage THD adds the pre-existing system's, referred to
    // the point: sqrt(THDu^2 + (THDu,pre * V2/V1)^2) at PCC1, sqrt(THDu^2 + THDu,pre^2) at PCC2.
    voltageTotals(guard, r.Project.Pcc1, double(state.Supply.utilitySecondaryV));
    voltageTotals(guard, r.Project.Pcc2, double(state.Supply.serviceSecondaryV));
    r.Project.Pcc1DisplayedVoltageThd = guard.single(
        std::sqrt(square(double(r.Project.Pcc1.VoltageThd)) + square(pre.VoltageThd * ratio)));
    r.Project.Pcc2DisplayedVoltageThd =
        guard.single(std::sqrt(square(double(r.Project.Pcc2.VoltageThd)) + square(pre.VoltageThd)));
    if (!guard.ok())
        return false;

    r.Project.Pcc1.IscOverIl =
        guard.single(guard.divide(double(d.UtilityIsc), double(r.Project.Pcc1.FundamentalA)));
    r.Project.Pcc2.IscOverIl =
        guard.single(guard.divide(double(d.UserIsc), double(r.Project.Pcc2.FundamentalA)));
    if (!guard.ok())
        return false;

    UpdateTransformerLoading(state, sink);
    r.TotalLoad = guard.single(totalLoad + (state.PowerUnitKW ? pre.Kw : pre.Hp));
    if (!guard.ok())
        return false;

    const auto judge = [&](PccResult& point, float busLimit, float displayedVoltageThd) {
        JudgePcc(point, {busLimit, r.GeneralVoltageLimit, r.DedicatedVoltageLimit},
                 {double(point.CurrentThd), double(displayedVoltageThd)}, VerdictLevel::Project,
                 state.FormatSettings);
    };
    judge(r.Project.Pcc1, r.Pcc1VoltageLimit, r.Project.Pcc1DisplayedVoltageThd);
    judge(r.Project.Pcc2, r.Pcc2VoltageLimit, r.Project.Pcc2DisplayedVoltageThd);
    return true;
}

} // namespace

bool DerivePreExistingSystem(const PreExistingInputs& measured, double v2, PreExistingSystem& out)
{
    NumericGuard guard;
    PreExistingSystem p;
    p.RmsCurrent = guard.check(measured.rmsCurrentA);
    p.CurrentThd = guard.check(measured.currentThdPct);
    p.VoltageThd = guard.check(measured.voltageThdPct);
    p.HarmonicCurrent = guard.check(p.CurrentThd / 100.0 * p.RmsCurrent);
    p.FundamentalCurrent = guard.squareRoot(square(p.RmsCurrent) - square(p.HarmonicCurrent));
    p.Kw = guard.check(kSqrt3 * p.FundamentalCurrent * v2 / 1000.0);
    p.Hp = guard.check(KwToHp(p.Kw));
    if (!guard.ok())
        return false;
    out = p;
    return true;
}

bool CalculateProject(GlobalState& state, const CalcInputs& inputs, MessageSink& sink)
{
    CalcResults& r = state.Results;
    r.Pcc2VoltageLimit = BusVoltageLimit(double(state.Supply.serviceSecondaryV));
    r.Pcc1VoltageLimit = BusVoltageLimit(double(state.Supply.utilitySecondaryV));
    r.ApplicationPower.fill(0.0f);
    ResetProjectResults(r);
    r.ProjectCalculationFailed = false;
    if (state.SystemCount <= 0) {
        showEmptyProject(r, state.FormatSettings);
        return true;
    }

    const bool ok = calculateTotals(state, inputs, sink);
    if (!ok) {
        r.ProjectCalculationFailed = true;
        sink.showMessage(MessageKind::Error, QStringLiteral("Calculation Error Code: 0001"));
    }
    Update_Transformer_Error(state);
    return ok;
}

} // namespace quillon
