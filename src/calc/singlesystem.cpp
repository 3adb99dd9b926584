#include "calc/singlesystem.h"

#include "calc/calcinputs.h"
#include "calc/driveselection.h"
#include "calc/harmonicengine.h"
#include "calc/limits.h"
#include "calc/numericguard.h"
#include "calc/systemtype.h"
#include "calc/transformerloading.h"
#include "core/globalstate.h"
#include "core/numberformat.h"
#include "core/units.h"

#include <numbers>

namespace quillon {

namespace {

constexpr double kSqrt3 = std::numbers::sqrt3;

bool hasHarmonics(const HarmonicArray& spectrum)
{
    for (int h = 2; h <= kMaxOrder; ++h) {
        if (spectrum[h] != 0.0f)
            return true;
    }
    return false;
}

// The drive lookup repeated for a stored system: when a drive matches, its
// spectra are taken again from the database at the present PCC2
// short-circuit current and the system counts as defined.
void rederiveFromDriveDatabase(GlobalState& state, SystemRecord& system, int pcc2VoltageV,
                               int frequencyHz)
{
    DriveQuery query;
    query.voltageV = pcc2VoltageV;
    query.frequencyHz = frequencyHz;
    query.seriesCode = system.IID;
    query.applicationType = system.ATP;
    query.motorPowerHp = double(system.MHP);
    query.efficiency = double(system.MEF); // the system's own, not the view's field
    if (!FindMatchingDrives(state, query).found)
        return;
    const SystemRecord before = system;
    ApplyDriveCandidates(system, state.Candidates, state.DriveDatabase,
                         double(state.Results.Derived.UserIsc));
    system.Defined = 1;
    if (system.IID != before.IID || system.APP != before.APP || system.ATP != before.ATP
        || system.MHP != before.MHP || system.MotorKW != before.MotorKW || system.MEF != before.MEF)
        state.ProjectModified = true;
}

// Fundamental current at PCC2 of all NSY units of a system, A.
// Drive system: input power P = NSY * P_motor / efficiency (kW);
//   I1 = P * 1000 / (sqrt(3) * V2 * 0.95 * 0.97).
// Linear load: P = NSY * P_load / eta, eta the typical efficiency of its size;
//   I1 = P * 1000 / (sqrt(3) * V2 * power factor), MEF holding the power factor.
// A fundamental current that is not above 0 (no units, no power, an
// efficiency not above 0) fails like the division by it would.
double fundamentalCurrentA(NumericGuard& guard, const SystemRecord& s, double v2)
{
    const double units = double(s.NSY);
    const double motorKw = double(s.MotorKW);
    double i1 = 0.0;
    if (s.ATP != kAtpLinearLoad) {
        const double inputKw = guard.divide(units * motorKw, double(s.MEF));
        i1 = guard.divide(inputKw * 1000.0, kSqrt3 * v2 * kDriveFactor1 * kDriveFactor2);
    } else {
        const double eta = double(DefaultMotorEfficiency(KwToHp(motorKw)));
        const double inputKw = guard.divide(units * motorKw, eta);
        i1 = guard.divide(inputKw * 1000.0, kSqrt3 * v2 * double(s.MEF));
    }
    if (!(i1 > 0.0))
        guard.fail();
    return i1;
}

// Steps 4 to 15; false at the first numeric failure.
bool calculate(GlobalState& state, const CalcInputs& inputs, SystemRecord& system, MessageSink& sink)
{
    CalcResults& r = state.Results;
    ResetSystemResults(r);

    state.Supply = inputs.supply;
    const double v1 = double(state.Supply.utilitySecondaryV);
    const double v2 = double(state.Supply.serviceSecondaryV);
    r.Pcc2VoltageLimit = BusVoltageLimit(v2);
    r.Pcc1VoltageLimit = BusVoltageLimit(v1);

    if (!DeriveSupply(state.Supply, inputs.transformerDataMode, r.Derived))
        return false;
    const DerivedSupply& d = r.Derived;

    NumericGuard guard;
    const float i1 = guard.single(fundamentalCurrentA(guard, system, v2));
    if (!guard.ok())
        return false;

    PccResult& pcc1 = r.System.Pcc1;
    PccResult& pcc2 = r.System.Pcc2;
    pcc2.CurrentA[1] = i1;
    for (int h = 2; h <= kMaxOrder; ++h) {
        pcc2.CurrentA[h] = guard.single(double(system.Spectrum[h]) * double(i1) / 100.0);
        pcc2.CurrentPct[h] = system.Spectrum[h];
    }
    if (!guard.ok())
        return false;
    for (int h = 1; h <= kMaxOrder; ++h)
        pcc1.CurrentA[h] = guard.single(ReferToPcc1(double(pcc2.CurrentA[h]), d));
    if (!guard.ok())
        return false;

    const double phaseV1 = v1 / kSqrt3;
    const double phaseV2 = v2 / kSqrt3;
    const double f = double(d.FrequencyHz);
    if (VoltageFromCurrents(system)) {
        if (!FillFromCurrents(pcc1, phaseV1, double(d.UtilityInductance), f)
            || !FillFromCurrents(pcc2, phaseV2, double(d.UserInductance), f))
            return false;
    } else {
        if (!FillCurrentFigures(pcc1) || !FillCurrentFigures(pcc2))
            return false;
        for (int h = 2; h <= kMaxOrder; ++h) {
            pcc2.VoltagePct[h] = system.VoltageSpectrum[h];
            pcc1.VoltagePct[h] =
                guard.single(double(system.VoltageSpectrum[h]) * double(d.VoltageRatio));
        }
        if (!guard.ok() || !FillVoltagesFromPercent(pcc1, phaseV1)
            || !FillVoltagesFromPercent(pcc2, phaseV2))
            return false;
    }

    pcc1.IscOverIl = guard.single(guard.divide(double(d.UtilityIsc), double(pcc1.CurrentA[1])));
    pcc2.IscOverIl = guard.single(guard.divide(double(d.UserIsc), double(pcc2.CurrentA[1])));
    if (!guard.ok())
        return false;

    const auto judge = [&](PccResult& point, float busLimit) {
        JudgePcc(point, {busLimit, r.GeneralVoltageLimit, r.DedicatedVoltageLimit},
                 {double(point.CurrentThd), double(point.VoltageThd)}, VerdictLevel::SingleSystem,
                 state.FormatSettings);
    };
    judge(pcc1, r.Pcc1VoltageLimit);
    judge(pcc2, r.Pcc2VoltageLimit);

    UpdateTransformerLoading(state, sink);
    return true;
}

} // namespace

bool VoltageFromCurrents(const SystemRecord& system)
{
    return system.Defined == 1 || !hasHarmonics(system.VoltageSpectrum);
}

bool Calculate_Single_System(GlobalState& state, const CalcInputs& inputs, int index,
                             MessageSink& sink)
{
    if (index < 1 || index > state.SystemCount || index >= int(state.SystemTable.size()))
        return false;
    SystemRecord& system = state.SystemTable[std::size_t(index)];

    // The PCC2 voltage and the frequency as whole numbers, as the lookup takes them.
    const int pcc2VoltageV = int(RoundHalfEven(double(inputs.supply.serviceSecondaryV)));
    const int frequencyHz = WholeFrequencyHz(inputs.supply);
    state.Results.SystemTypeDescription = SystemTypeText(system.ATP, system.DcLinkChoke != 0);
    rederiveFromDriveDatabase(state, system, pcc2VoltageV, frequencyHz);

    const bool completed = calculate(state, inputs, system, sink);
    state.Results.SystemCalculationStopped = !completed;
    Update_Transformer_Error(state);
    return completed;
}

} // namespace quillon
