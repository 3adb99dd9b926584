#include "frontendmodel.h"

#include "pwlcircuit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quillon::drivedb {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt2 = std::numbers::sqrt2;
constexpr double kSqrt3 = std::numbers::sqrt3;

// Quality factors (X/R) of the passive parts at the supply frequency.
constexpr double kLineReactorXr = 25.0;
constexpr double kDcChokeXr = 25.0;
constexpr double kTransformerXr = 8.0;
constexpr double kFilterInductorXr = 30.0;

// Diodes: forward voltage and slope resistance; blocking as a large resistance.
constexpr double kDiodeForwardV = 0.9;
constexpr double kDiodeOnPu = 1e-4;
constexpr double kDiodeOffPu = 1e5;

// Steady state: the spectrum (percent of the fundamental) and the
// fundamental change by less than this between cycles.
constexpr double kSettlePctPoints = 1e-3;
constexpr double kSettleFundamental = 1e-5;
constexpr int kMinCycles = 6;
constexpr int kAveragingFrom = 40;
constexpr int kAveragingCycles = 60;
constexpr int kMaxCycles = kAveragingFrom + kAveragingCycles;
constexpr double kLimitCycleAgreement = 0.01; // percent points between the window's halves
constexpr double kLimitCycleDrift = 1e-4;     // relative change of the operating point
constexpr int kSettledCyclesNeeded = 2;

// Matrix converter: switching period in grid steps (1152 / 6 = 192 periods
// per cycle: 11.52 kHz at 60 Hz, 9.6 kHz at 50 Hz).
constexpr int kMatrixStepsPerPeriod = 6;

// Background distortion of the supply EMF seen by the matrix converter, in
// percent of the fundamental: THDv 2.7 %, below the IEC 61000-2-4 class 1
// compatibility levels (3 % for each of these orders, THD 5 %).
struct BackgroundTerm
{
    int order;
    double pct;
};
constexpr BackgroundTerm kBackground[] = {{5, 2.0}, {7, 1.5}, {11, 0.8}, {13, 0.6}};

struct DftTable
{
    std::vector<double> c, s;
    DftTable() : c(kStepsPerCycle), s(kStepsPerCycle)
    {
        for (int m = 0; m < kStepsPerCycle; ++m) {
            const double a = 2.0 * kPi * double(m) / double(kStepsPerCycle);
            c[std::size_t(m)] = std::cos(a);
            s[std::size_t(m)] = std::sin(a);
        }
    }
};

struct Phasor
{
    double re = 0.0, im = 0.0;
};
using CycleDft = std::array<Phasor, kOrders + 1>;

// Fourier coefficients of orders 1..50 of one cycle sampled at
// kStepsPerCycle points, scaled to RMS.
CycleDft dftOfCycle(const std::vector<double>& samples)
{
    static const DftTable table;
    CycleDft out{};
    const double scale = kSqrt2 / double(kStepsPerCycle);
    for (int k = 1; k <= kOrders; ++k) {
        double re = 0.0, im = 0.0;
        int m = 0;
        for (int n = 0; n < kStepsPerCycle; ++n) {
            re += samples[std::size_t(n)] * table.c[std::size_t(m)];
            im -= samples[std::size_t(n)] * table.s[std::size_t(m)];
            m += k;
            if (m >= kStepsPerCycle)
                m -= kStepsPerCycle;
        }
        out[std::size_t(k)] = {re * scale, im * scale};
    }
    return out;
}

// Orders in percent of the fundamental from summed coefficients.
Spectrum percentOf(const CycleDft& sum)
{
    Spectrum pct{};
    const double i1 = std::hypot(sum[1].re, sum[1].im);
    for (int k = 1; k <= kOrders; ++k)
        pct[std::size_t(k)] =
            i1 > 0.0 ? 100.0 * std::hypot(sum[std::size_t(k)].re, sum[std::size_t(k)].im) / i1
                     : 0.0;
    return pct;
}

// Positive-sequence shift by theta of a three-phase set, zero sequence
// blocked: M_km = (2/3) cos(theta + (m - k) 2 pi / 3). A real matrix, so the
// negative sequence is shifted by -theta as in a real phase-shifting winding.
double shiftCoefficient(double thetaRad, int k, int m)
{
    return 2.0 / 3.0 * std::cos(thetaRad + double(m - k) * 2.0 * kPi / 3.0);
}

struct Model
{
    PwlCircuit circuit;
    int lineBranch = 0;                    // phase a of the supply
    int capacitor = -1;                    // DC bus capacitor (diode front ends)
    int load = -1;                         // DC load current source
    std::array<int, 3> converterSources{}; // matrix converter input currents
    std::array<int, 3> filterNodes{};

    Model(int nodes, double frequencyHz) : circuit(nodes, frequencyHz) {}
};

struct Base
{
    double omega, zb, ls, vPeakPhase, vdc0;
};

Base baseOf(const SupplyPoint& supply, double inputPowerW)
{
    Base b{};
    b.omega = 2.0 * kPi * supply.frequencyHz;
    b.zb = supply.voltageV * supply.voltageV / inputPowerW;
    b.ls = supply.voltageV / (kSqrt3 * supply.iscA * b.omega);
    b.vPeakPhase = kSqrt2 * supply.voltageV / kSqrt3;
    b.vdc0 = 3.0 * kSqrt2 / kPi * supply.voltageV; // ideal 6-pulse bridge
    return b;
}

std::vector<SourceTerm> phaseSource(const Base& b, int phase, bool withBackground)
{
    const double shift = -double(phase) * 2.0 * kPi / 3.0;
    std::vector<SourceTerm> terms{{1, b.vPeakPhase, shift}};
    if (withBackground)
        for (const BackgroundTerm& t : kBackground)
            terms.push_back({t.order, b.vPeakPhase * t.pct / 100.0, double(t.order) * shift});
    return terms;
}

// DC bus capacitance holding `energyMs` of rated power at the ideal bus voltage.
double busCapacitanceF(const Base& b, double energyMs, double inputPowerW)
{
    return 2.0 * energyMs / 1000.0 * inputPowerW / (b.vdc0 * b.vdc0);
}

// A DC-link choke of x % is rated as the AC reactor of the same harmonic
// effect: the DC current flows through two phases at a time, so
// Ldc = 2 x Zb / w.
double chokeInductanceH(const Base& b, double pct)
{
    return 2.0 * pct / 100.0 * b.zb / b.omega;
}

// Start a bridge conducting with the DC current of its choke: top diode of
// the phase with the highest voltage at t = 0, bottom diode of the lowest.
// Without this the choke's current would have nowhere to flow at the first
// step, and a large choke would take many cycles to charge again.
std::array<int, 2> conductingPair(const std::array<double, 3>& v)
{
    int hi = 0, lo = 0;
    for (int k = 1; k < 3; ++k) {
        if (v[std::size_t(k)] > v[std::size_t(hi)])
            hi = k;
        if (v[std::size_t(k)] < v[std::size_t(lo)])
            lo = k;
    }
    return {hi, lo};
}

std::array<double, 3> sourceAtStart(const Base& b)
{
    std::array<double, 3> v{};
    for (int k = 0; k < 3; ++k)
        v[std::size_t(k)] = b.vPeakPhase * std::sin(-double(k) * 2.0 * kPi / 3.0);
    return v;
}

void setDiodes(PwlCircuit& c, const Base& b)
{
    c.setDiodeModel(kDiodeOnPu * b.zb, kDiodeOffPu * b.zb, kDiodeForwardV);
}

Model buildSixPulse(const Configuration& cfg, const FrontEndDesign& d, const Base& b,
                    double frequencyHz, double inputPowerW)
{
    const double chokePct = cfg.dcChokePct + d.integratedChokePct;
    const bool choke = chokePct > 0.0;
    const int p = 3, n = 4, dc = choke ? 5 : p;
    Model m(choke ? 6 : 5, frequencyHz);
    PwlCircuit& c = m.circuit;
    setDiodes(c, b);
    const double xAc = cfg.acReactorPct / 100.0 * b.zb;
    const double xInt = d.internalReactancePct / 100.0 * b.zb;
    const double l = b.ls + (xAc + xInt) / b.omega;
    const double r = xAc / kLineReactorXr + d.internalResistancePct / 100.0 * b.zb;
    std::array<int, 3> branch{};
    for (int k = 0; k < 3; ++k) {
        const int src = c.addSource(phaseSource(b, k, false));
        branch[std::size_t(k)] = c.addBranch(kGround, k, l, r, src);
        c.addDiode(k, p); // diode 2k
        c.addDiode(n, k); // diode 2k + 1
    }
    m.lineBranch = branch[0];
    const double iLoad = inputPowerW / b.vdc0;
    if (choke) {
        const double ldc = chokeInductanceH(b, chokePct);
        const int br = c.addBranch(p, dc, ldc, b.omega * ldc / kDcChokeXr);
        c.setBranchCurrent(br, iLoad);
        const auto [hi, lo] = conductingPair(sourceAtStart(b));
        c.setDiodeConducting(2 * hi, true);
        c.setDiodeConducting(2 * lo + 1, true);
        c.setBranchCurrent(branch[std::size_t(hi)], iLoad);
        c.setBranchCurrent(branch[std::size_t(lo)], -iLoad);
    }
    m.capacitor =
        c.addCapacitor(dc, n, busCapacitanceF(b, d.capacitorEnergyMs, inputPowerW), b.vdc0);
    m.load = c.addCurrentSource(dc, n);
    c.setCurrentSource(m.load, iLoad);
    return m;
}

Model buildMultiPulse(const Configuration& cfg, const FrontEndDesign& d, const Base& b,
                      double frequencyHz, double inputPowerW)
{
    const int bridges = cfg.kind == FrontEndKind::TwelvePulse ? 2 : 3;
    const double deg = kPi / 180.0;
    // Nominal shifts: +/-15 degrees (12-pulse), 0 and +/-20 degrees (18-pulse).
    // The imbalance: the first secondary is higher in voltage and leakage and
    // off its angle by angleErrorDeg, the last one lower.
    const PhaseShiftTransformer& t = bridges == 2 ? d.twelvePulse : d.eighteenPulse;
    std::vector<double> theta, ratio, leak;
    const double dv = t.ratioMismatchPct / 200.0, dl = t.leakageMismatchPct / 200.0;
    if (bridges == 2) {
        theta = {15.0 * deg + t.angleErrorDeg * deg, -15.0 * deg};
        ratio = {1.0 + dv, 1.0 - dv};
        leak = {1.0 + dl, 1.0 - dl};
    } else {
        theta = {20.0 * deg + t.angleErrorDeg * deg, 0.0, -20.0 * deg};
        ratio = {1.0 + dv, 1.0, 1.0 - dv};
        leak = {1.0 + dl, 1.0, 1.0 - dl};
    }
    const double chokePct = cfg.dcChokePct + d.integratedChokePct;
    const bool choke = chokePct > 0.0;
    // Nodes: primary terminals 0..2, then per bridge the star point of its
    // secondary, its three AC terminals (and its positive rail when each
    // bridge has its own choke), then the common negative rail and the DC bus.
    // Each secondary is an isolated winding set: its star point floats, so no
    // zero-sequence current circulates between the bridges.
    const int perBridge = choke ? 5 : 4;
    const int n = 3 + perBridge * bridges;
    const int dc = n + 1;
    Model m(dc + 1, frequencyHz);
    PwlCircuit& c = m.circuit;
    setDiodes(c, b);

    const double xAc = cfg.acReactorPct / 100.0 * b.zb;
    std::array<int, 3> primary{};
    for (int k = 0; k < 3; ++k) {
        const int src = c.addSource(phaseSource(b, k, false));
        primary[std::size_t(k)] =
            c.addBranch(kGround, k, b.ls + xAc / b.omega, xAc / kLineReactorXr, src);
    }
    m.lineBranch = primary[0];
    const double iLoad = inputPowerW / b.vdc0;
    const std::array<double, 3> v0 = sourceAtStart(b);
    std::array<double, 3> primaryCurrent{};
    for (int j = 0; j < bridges; ++j) {
        // Each secondary carries 1/bridges of the power: its own base
        // impedance is bridges * Zb.
        const double x = t.leakagePct / 100.0 * double(bridges) * b.zb * leak[std::size_t(j)];
        const int star = 3 + perBridge * j;
        const int x0 = star + 1;
        const int pj = choke ? x0 + 3 : dc;
        const int firstDiode = 6 * j;
        std::array<int, 3> secondary{};
        std::array<double, 3> e0{}; // secondary EMF at t = 0
        std::array<std::array<double, 3>, 3> coupling{};
        for (int k = 0; k < 3; ++k) {
            secondary[std::size_t(k)] = c.addBranch(star, x0 + k, x / b.omega, x / kTransformerXr);
            for (int mm = 0; mm < 3; ++mm) {
                const double cm =
                    ratio[std::size_t(j)] * shiftCoefficient(theta[std::size_t(j)], k, mm);
                coupling[std::size_t(k)][std::size_t(mm)] = cm;
                c.addBranchCoupling(secondary[std::size_t(k)], mm, cm);
                e0[std::size_t(k)] += cm * v0[std::size_t(mm)];
            }
            c.addDiode(x0 + k, pj); // diode firstDiode + 2k
            c.addDiode(n, x0 + k);  // diode firstDiode + 2k + 1
        }
        if (choke) {
            const double ldc = double(bridges) * chokeInductanceH(b, chokePct);
            const double share = iLoad / double(bridges);
            const int br = c.addBranch(pj, dc, ldc, b.omega * ldc / kDcChokeXr);
            c.setBranchCurrent(br, share);
            const auto [hi, lo] = conductingPair(e0);
            c.setDiodeConducting(firstDiode + 2 * hi, true);
            c.setDiodeConducting(firstDiode + 2 * lo + 1, true);
            c.setBranchCurrent(secondary[std::size_t(hi)], share);
            c.setBranchCurrent(secondary[std::size_t(lo)], -share);
            // The primary carries the reflected secondary currents.
            for (int mm = 0; mm < 3; ++mm)
                primaryCurrent[std::size_t(mm)] +=
                    coupling[std::size_t(hi)][std::size_t(mm)] * share -
                    coupling[std::size_t(lo)][std::size_t(mm)] * share;
        }
    }
    for (int k = 0; k < 3; ++k)
        c.setBranchCurrent(primary[std::size_t(k)], primaryCurrent[std::size_t(k)]);
    m.capacitor =
        c.addCapacitor(dc, n, busCapacitanceF(b, d.capacitorEnergyMs, inputPowerW), b.vdc0);
    m.load = c.addCurrentSource(dc, n);
    c.setCurrentSource(m.load, iLoad);
    // The secondary side is isolated from the supply: a high resistance
    // (insulation) gives it a potential.
    c.addResistor(n, kGround, kDiodeOffPu * b.zb);
    return m;
}

// Matrix converter: supply -> LC input filter (damping resistor across each
// inductor, delta-connected capacitors) -> switching stage. Seen from the
// filter, the switching stage draws in each switching period the
// period-average of its pulsed input currents; orders up to 50 lie far below
// the switching frequency, so only this average matters for them. The
// modulator aligns the input current with the filter voltage sampled at the
// start of the previous period (unity displacement factor), with a
// conductance that holds the rated power over each cycle, and the output
// side adds a power ripple at six times the output frequency (commutation
// and switch voltage drops; output at the supply frequency).
Model buildMatrix(const FrontEndDesign& d, const Base& b, double frequencyHz)
{
    Model m(6, frequencyHz);
    PwlCircuit& c = m.circuit;
    const double xf = d.filterReactancePct / 100.0 * b.zb;
    // Star-equivalent capacitance of q % reactive power: w C V^2 = q P.
    const double cStar = d.filterCapacitancePct / 100.0 / (b.omega * b.zb);
    for (int k = 0; k < 3; ++k) {
        const int src = c.addSource(phaseSource(b, k, true));
        const int br = c.addBranch(kGround, k, b.ls, 0.0, src);
        if (k == 0)
            m.lineBranch = br;
        c.addBranch(k, 3 + k, xf / b.omega, xf / kFilterInductorXr);
        c.addResistor(k, 3 + k, d.dampingResistancePu * b.zb);
        m.filterNodes[std::size_t(k)] = 3 + k;
    }
    for (int k = 0; k < 3; ++k) {
        c.addCapacitor(3 + k, 3 + (k + 1) % 3, cStar / 3.0, 0.0);
        m.converterSources[std::size_t(k)] = c.addCurrentSource(3 + k, kGround);
    }
    return m;
}

SimulationResult run(Model& m, const Configuration& cfg, const FrontEndDesign& d,
                     const SupplyPoint& supply, const Base& b, double inputPowerW)
{
    const bool matrix = cfg.kind == FrontEndKind::Matrix;
    const double dt = 1.0 / (supply.frequencyHz * double(kStepsPerCycle));
    std::vector<double> samples(kStepsPerCycle);
    SimulationResult result;
    std::array<double, kOrders + 1> previous{};
    CycleDft lastDft{};
    std::array<CycleDft, 2> sums{};
    std::array<double, 2> halfOperatingPoint{};
    double previousOperatingPoint = 0.0;
    int settled = 0, averaged = 0;

    // Matrix converter state: conductance and the sampled filter voltages.
    double conductance = inputPowerW / (supply.voltageV * supply.voltageV);
    std::array<double, 3> sampled{};
    std::array<double, 3> command{};

    for (int cycle = 1; cycle <= kMaxCycles; ++cycle) {
        double busSum = 0.0, powerSum = 0.0;
        for (int n = 0; n < kStepsPerCycle; ++n) {
            if (matrix && n % kMatrixStepsPerPeriod == 0) {
                // The period starting now uses the voltages sampled at the
                // start of the previous one.
                const double tMid = m.circuit.time() + 0.5 * kMatrixStepsPerPeriod * dt;
                const double ripple =
                    1.0 + d.powerRipplePct / 100.0 * std::cos(6.0 * b.omega * tMid);
                for (int k = 0; k < 3; ++k) {
                    command[std::size_t(k)] = conductance * sampled[std::size_t(k)] * ripple;
                    m.circuit.setCurrentSource(m.converterSources[std::size_t(k)],
                                               command[std::size_t(k)]);
                }
                double mean = 0.0;
                for (int k = 0; k < 3; ++k)
                    mean += m.circuit.nodeVoltage(m.filterNodes[std::size_t(k)]) / 3.0;
                for (int k = 0; k < 3; ++k)
                    sampled[std::size_t(k)] =
                        m.circuit.nodeVoltage(m.filterNodes[std::size_t(k)]) - mean;
            }
            m.circuit.step(dt);
            samples[std::size_t(n)] = m.circuit.branchCurrent(m.lineBranch);
            if (matrix) {
                double p = 0.0;
                for (int k = 0; k < 3; ++k)
                    p += sampled[std::size_t(k)] * sampled[std::size_t(k)];
                powerSum += p;
            } else {
                busSum += m.circuit.capacitorVoltage(m.capacitor);
            }
        }
        // The inverter draws the rated power: constant current within a
        // cycle, set from the mean bus voltage of the last one.
        // Its operating point (bus voltage, or the converter's conductance)
        // must have settled along with the spectrum.
        double operatingPoint = 0.0;
        if (matrix) {
            const double meanSquare = powerSum / double(kStepsPerCycle);
            if (meanSquare > 0.0)
                conductance = inputPowerW / meanSquare;
            operatingPoint = conductance;
        } else {
            const double meanBus = busSum / double(kStepsPerCycle);
            result.dcVoltageV = meanBus;
            if (meanBus > 0.0)
                m.circuit.setCurrentSource(m.load, inputPowerW / meanBus);
            operatingPoint = meanBus;
        }
        const double operatingChange = previousOperatingPoint != 0.0
                                           ? std::fabs(operatingPoint - previousOperatingPoint) /
                                                 std::fabs(previousOperatingPoint)
                                           : 1.0;
        previousOperatingPoint = operatingPoint;

        // The spectrum of the last two cycles together: a switching pattern
        // that alternates between cycles (two diodes that start conducting at
        // almost the same instant) averages out.
        const CycleDft dft = dftOfCycle(samples);
        std::array<double, kOrders + 1> rms{};
        for (int k = 1; k <= kOrders; ++k) {
            const Phasor& a = dft[std::size_t(k)];
            const Phasor& p = cycle > 1 ? lastDft[std::size_t(k)] : a;
            rms[std::size_t(k)] = std::hypot((a.re + p.re) / 2.0, (a.im + p.im) / 2.0);
        }
        lastDft = dft;
        Spectrum pct{};
        double change = 0.0;
        for (int k = 1; k <= kOrders; ++k) {
            pct[std::size_t(k)] = rms[1] > 0.0 ? 100.0 * rms[std::size_t(k)] / rms[1] : 0.0;
            change = std::max(change, std::fabs(pct[std::size_t(k)] - previous[std::size_t(k)]));
        }
        const double fundamentalChange =
            previous[0] > 0.0 ? std::fabs(rms[1] - previous[0]) / previous[0] : 1.0;
        result.percent = pct;
        result.fundamentalA = rms[1];
        result.cycles = cycle;
        previous = pct;
        previous[0] = rms[1];
        if (!std::isfinite(rms[1]))
            break;
        if (cycle >= kMinCycles && change < kSettlePctPoints &&
            fundamentalChange < kSettleFundamental && operatingChange < kSettleFundamental) {
            if (++settled >= kSettledCyclesNeeded) {
                result.converged = true;
                break;
            }
        } else {
            settled = 0;
        }
        // A few operating points end in a small limit cycle of the switching
        // instants that repeats over several supply cycles (changes of a few
        // thousandths of a percent). Their spectrum is the mean over many
        // cycles, accepted when both halves of the window agree (a drifting
        // operating point is not a limit cycle and fails).
        if (cycle > kAveragingFrom) {
            const std::size_t half = averaged < kAveragingCycles / 2 ? 0 : 1;
            for (int k = 1; k <= kOrders; ++k) {
                sums[half][std::size_t(k)].re += dft[std::size_t(k)].re;
                sums[half][std::size_t(k)].im += dft[std::size_t(k)].im;
            }
            halfOperatingPoint[half] += operatingPoint;
            if (++averaged == kAveragingCycles) {
                const Spectrum first = percentOf(sums[0]), second = percentOf(sums[1]);
                CycleDft all{};
                for (int k = 1; k <= kOrders; ++k)
                    all[std::size_t(k)] = {sums[0][std::size_t(k)].re + sums[1][std::size_t(k)].re,
                                           sums[0][std::size_t(k)].im + sums[1][std::size_t(k)].im};
                double halvesDiffer = 0.0;
                for (int k = 1; k <= kOrders; ++k)
                    halvesDiffer = std::max(
                        halvesDiffer, std::fabs(first[std::size_t(k)] - second[std::size_t(k)]));
                const double drift = std::fabs(halfOperatingPoint[1] - halfOperatingPoint[0]) /
                                     std::fabs(halfOperatingPoint[0]);
                result.percent = percentOf(all);
                result.fundamentalA = std::hypot(all[1].re, all[1].im) / double(kAveragingCycles);
                result.limitCycle = true;
                result.converged = halvesDiffer < kLimitCycleAgreement && drift < kLimitCycleDrift;
                break;
            }
        }
    }
    result.percent[0] = 0.0;
    result.percent[1] = 100.0;
    result.thdPct = thdOf(result.percent);
    result.rsce = supply.iscA / ratedCurrentA(inputPowerW, supply.voltageV);
    return result;
}

} // namespace

double ratedCurrentA(double inputPowerW, double voltageV)
{
    return inputPowerW / (kSqrt3 * voltageV);
}

double thdOf(const Spectrum& percent)
{
    double s = 0.0;
    for (int k = 2; k <= kOrders; ++k)
        s += percent[std::size_t(k)] * percent[std::size_t(k)];
    return std::sqrt(s);
}

SimulationResult simulateFrontEnd(const Configuration& configuration, const FrontEndDesign& design,
                                  const SupplyPoint& supply, double inputPowerW)
{
    const Base b = baseOf(supply, inputPowerW);
    switch (configuration.kind) {
    case FrontEndKind::SixPulse: {
        Model m = buildSixPulse(configuration, design, b, supply.frequencyHz, inputPowerW);
        return run(m, configuration, design, supply, b, inputPowerW);
    }
    case FrontEndKind::TwelvePulse:
    case FrontEndKind::EighteenPulse: {
        Model m = buildMultiPulse(configuration, design, b, supply.frequencyHz, inputPowerW);
        return run(m, configuration, design, supply, b, inputPowerW);
    }
    case FrontEndKind::Matrix: {
        Model m = buildMatrix(design, b, supply.frequencyHz);
        return run(m, configuration, design, supply, b, inputPowerW);
    }
    }
    return {};
}

} // namespace quillon::drivedb
