/*
 * Models the supply as two cascaded transformers, each reduced to a rated current, a short-circuit
 * current and a per-phase inductance, and fills harmonic result records from a current spectrum.
 * DeriveSupply turns the supply figures into those quantities. The Fill functions then derive
 * percentages, K-factor and IEC terms, totals and, from an inductance, the harmonic voltages and
 * voltage THD. Each step computes through a NumericGuard into locals or a copy and writes back
 * only after guard.ok(), so a failing call leaves its outputs untouched.
 */
#include "calc/harmonicengine.h"

#include "calc/numericguard.h"
#include "core/numberformat.h"
#include "core/projectheader.h"

#include <cmath>
#include <numbers>

namespace quillon {

namespace {

constexpr double kSqrt3 = std::numbers::sqrt3;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// First and last order of the IEC 61000-3-12 partial weighted harmonic
// distortion (PWHD), clause 3.
constexpr int kPwhdFirstOrder = 14;
constexpr int kPwhdLastOrder = 40;

struct TransformerFigures
{
    float ratedCurrentA = 0.0f;
    float iscA = 0.0f;
    float inductanceUh = 0.0f;
};

// Per-phase inductance of a transformer seen from its secondary: the
// short-circuit reactance X = V / (sqrt(3) * Isc), L = X / (2 pi f), in uH:
// L = V * 1e6 / (sqrt(3) * Isc * 2 pi f).
float inductanceUh(NumericGuard& guard, double lineVoltageV, double iscA, double frequencyHz)
{
    // For 480 V, Isc 20000 A and 60 Hz: 480e6 / (1.7321 * 20000 * 376.99) = about 36.75 uH.
    return guard.single(guard.divide(lineVoltageV * 1e6, kSqrt3 * iscA * kTwoPi * frequencyHz));
}

// kVA given: rated current Ir = S * 1000 / (sqrt(3) * V); short-circuit
// current Isc = Ir / (Z% / 100) (infinite source behind the transformer).
TransformerFigures fromKva(NumericGuard& guard, double kva, double lineVoltageV,
                           double impedancePct, double frequencyHz)
{
    TransformerFigures t;
    // For 1000 kVA at 480 V: Ir = 1e6 / (1.7321 * 480) = about 1202.8 A. At 5 %Z, Isc = 1202.8 /
    // 0.05 = about 24056 A.
    t.ratedCurrentA = guard.single(guard.divide(kva * 1000.0, kSqrt3 * lineVoltageV));
    t.iscA = guard.single(guard.divide(t.ratedCurrentA, 0.01 * impedancePct));
    t.inductanceUh = inductanceUh(guard, lineVoltageV, t.iscA, frequencyHz);
    return t;
}

// Short-circuit current given: Ir = Z% / 100 * Isc, the same relation read
// the other way.
TransformerFigures fromIsc(NumericGuard& guard, double iscA, double lineVoltageV,
                           double impedancePct, double frequencyHz)
{
    TransformerFigures t;
    t.iscA = guard.single(iscA);
    t.ratedCurrentA = guard.single(0.01 * impedancePct * t.iscA);
    t.inductanceUh = inductanceUh(guard, lineVoltageV, t.iscA, frequencyHz);
    return t;
}

double sumOfSquares(const HarmonicArray& values, int firstOrder, int lastOrder)
{
    double sum = 0.0;
    for (int h = firstOrder; h <= lastOrder; ++h)
        sum += double(values[h]) * double(values[h]);
    return sum;
}

void fillVoltageThd(NumericGuard& guard, PccResult& r)
{
    r.VoltageThd = guard.single(guard.squareRoot(sumOfSquares(r.VoltagePct, 2, kMaxOrder)));
}

} // namespace

std::int32_t WholeFrequencyHz(const SupplyData& supply)
{
    return std::int32_t(RoundHalfEven(double(supply.sourceFrequencyHz)));
}

bool DeriveSupply(SupplyData& supply, int transformerDataMode, DerivedSupply& derived)
{
    NumericGuard guard;
    // The frequency is rounded before any figure uses it, and the same whole value goes into
    // derived, so inductances and later voltages agree. Both 59.5 Hz and 60.5 Hz become 60.
    const std::int32_t frequencyHz = WholeFrequencyHz(supply);
    const double f = double(frequencyHz);
    const double v1 = double(supply.utilitySecondaryV);
    const double v2 = double(supply.serviceSecondaryV);

    TransformerFigures utility;
    TransformerFigures user;
    // In the kVA mode these keep the given ratings, so the write-back leaves supply unchanged.
    float kva1 = supply.utilityKva;
    float kva2 = supply.serviceKva;
    if (transformerDataMode == kModeKvaVoltageImpedance) {
        utility = fromKva(guard, double(supply.utilityKva), v1, double(supply.utilityImpedancePct), f);
        user = fromKva(guard, double(supply.serviceKva), v2, double(supply.serviceImpedancePct), f);
    } else {
        utility = fromIsc(guard, double(supply.utilityShortCircuitA), v1,
                          double(supply.utilityImpedancePct), f);
        user = fromIsc(guard, double(supply.serviceShortCircuitA), v2,
                       double(supply.serviceImpedancePct), f);
        // S = sqrt(3) * V * Ir / 1000
        kva1 = guard.single(kSqrt3 * v1 * double(utility.ratedCurrentA) / 1000.0);
        kva2 = guard.single(kSqrt3 * v2 * double(user.ratedCurrentA) / 1000.0);
    }
    // This is the factor ReferToPcc1 applies: with 480 V at PCC2 and 13800 V at PCC1, 100 A reads
    // as about 3.48 A.
    const float ratio = guard.single(guard.divide(v2, v1));
    if (!guard.ok())
        return false;

    derived.UtilityRatedCurrent = utility.ratedCurrentA;
    derived.UtilityIsc = utility.iscA;
    derived.UtilityInductance = utility.inductanceUh;
    derived.UserRatedCurrent = user.ratedCurrentA;
    derived.UserIsc = user.iscA;
    derived.UserInductance = user.inductanceUh;
    derived.VoltageRatio = ratio;
    derived.FrequencyHz = frequencyHz;
    supply.utilityKva = kva1;
    supply.serviceKva = kva2;
    return true;
}

double ReferToPcc1(double currentAtPcc2A, const DerivedSupply& derived)
{
    return currentAtPcc2A * double(derived.VoltageRatio);
}

double HarmonicVoltageFromCurrent(double currentA, int order, double inductanceUh,
                                  double frequencyHz)
{
    // Example: 10 A of order 5 at 60 Hz across 36.75 uH gives 10 * 376.99 * 5 * 36.75e-6 = about
    // 0.69 V.
    return currentA * kTwoPi * frequencyHz * double(order) * inductanceUh * 1e-6;
}

bool FillCurrentFigures(PccResult& result)
{
    NumericGuard guard;
    PccResult r = result;
    const double i1 = double(r.CurrentA[1]);

    // Order 1 is fixed at 100 % with both K terms at 1, so the K-factor denominator includes the
    // fundamental.
    r.CurrentPct[1] = 100.0f;
    r.KTermNum[1] = 1.0f;
    r.KTermDen[1] = 1.0f;
    for (int h = 2; h <= kMaxOrder; ++h) {
        // Example with I1 = 100 A and I5 = 20 A: ratio 0.2, CurrentPct 20, WeightedPct 5 * 20^2 =
        // 2000, KTermNum (5 * 0.2)^2 = 1, KTermDen 0.04. WeightedPct stays in percent squared, so
        // the root of its sum is in percent.
        const double ratio = guard.divide(double(r.CurrentA[h]), i1);
        const float pct = guard.single(100.0 * ratio);
        r.CurrentPct[h] = pct;
        r.WeightedPct[h] = guard.single(double(h) * double(pct) * double(pct));
        r.KTermNum[h] = guard.single((double(h) * ratio) * (double(h) * ratio));
        r.KTermDen[h] = guard.single(ratio * ratio);
    }

    const double harmonicSquares = sumOfSquares(r.CurrentA, 2, kMaxOrder);
    r.FundamentalA = r.CurrentA[1];
    r.HarmonicA = guard.single(guard.squareRoot(harmonicSquares));
    // For the example, RmsA = sqrt(100^2 + 20^2) = about 101.98 A and CurrentThd = 20 %.
    r.RmsA = guard.single(guard.squareRoot(i1 * i1 + harmonicSquares));
    r.CurrentThd = guard.single(100.0 * guard.divide(double(r.HarmonicA), i1));
    // KFactorOf reads the K terms of r, so it must come after the loop that fills them.
    r.KFactor = guard.single(KFactorOf(r));
    if (!guard.ok())
        return false;
    result = r;
    return true;
}

bool FillFromCurrents(PccResult& result, double fundamentalPhaseVoltageV, double inductanceUh,
                      double frequencyHz)
{
    PccResult r = result;
    // Both stages work on one copy, so a failure in either returns with result unchanged.
    if (!FillCurrentFigures(r))
        return false;

    NumericGuard guard;
    r.VoltagePct[1] = 100.0f;
    r.VoltageV[1] = guard.single(fundamentalPhaseVoltageV);
    for (int h = 2; h <= kMaxOrder; ++h) {
        r.VoltageV[h] = guard.single(
            HarmonicVoltageFromCurrent(double(r.CurrentA[h]), h, inductanceUh, frequencyHz));
        // Percentages are taken against VoltageV[1], the same base FillVoltagesFromPercent
        // multiplies by.
        r.VoltagePct[h] = guard.single(100.0 * guard.divide(double(r.VoltageV[h]), double(r.VoltageV[1])));
    }
    fillVoltageThd(guard, r);
    if (!guard.ok())
        return false;
    result = r;
    return true;
}

bool FillVoltagesFromPercent(PccResult& result, double fundamentalPhaseVoltageV)
{
    NumericGuard guard;
    PccResult r = result;
    r.VoltagePct[1] = 100.0f;
    r.VoltageV[1] = guard.single(fundamentalPhaseVoltageV);
    for (int h = 2; h <= kMaxOrder; ++h)
        r.VoltageV[h] = guard.single(double(r.VoltagePct[h]) / 100.0 * double(r.VoltageV[1]));
    fillVoltageThd(guard, r);
    if (!guard.ok())
        return false;
    result = r;
    return true;
}

double VoltageThdOf(const PccResult& result)
{
    // Unlike fillVoltageThd, this returns an unrounded double and runs without a guard.
    return std::sqrt(sumOfSquares(result.VoltagePct, 2, kMaxOrder));
}

// Transformer K-factor (UL 1561, IEEE Std C57.110):
// K = sum((Ih / I1)^2 * h^2) / sum((Ih / I1)^2), h = 1..50.
double KFactorOf(const PccResult& result)
{
    double numerator = 0.0;
    double denominator = 0.0;
    for (int h = 1; h <= kMaxOrder; ++h) {
        numerator += double(result.KTermNum[h]);
        denominator += double(result.KTermDen[h]);
    }
    // The negated test also sends a NaN denominator to 1.
    if (!(denominator > 0.0))
        return 1.0;
    return numerator / denominator;
}

// IEC 61000-3-12, partial weighted harmonic distortion: PWHD = sqrt(sum of h * (Ih / I1)^2, h = 14..40),
// in percent of the fundamental.
double IecWeightedPartialSum(const PccResult& result)
{
    double sum = 0.0;
    for (int h = kPwhdFirstOrder; h <= kPwhdLastOrder; ++h)
        sum += double(result.WeightedPct[h]);
    // With only I14 at 2 % of the fundamental, WeightedPct[14] = 14 * 4 = 56 and the result is
    // about 7.48 %.
    return sum > 0.0 ? std::sqrt(sum) : 0.0;
}

void ResetSystemResults(CalcResults& results)
{
    results.System = SystemContribution{};
}

void ResetProjectResults(CalcResults& results)
{
    results.Project = ProjectTotals{};
    results.PreExisting = PreExistingSystem{};
    results.TotalLoad = 0.0f;
}

} // namespace quillon
