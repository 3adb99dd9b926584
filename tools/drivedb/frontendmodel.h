#pragma once

#include <array>

namespace quillon::drivedb {

inline constexpr int kOrders = 50;
using Spectrum = std::array<double, kOrders + 1>; // percent of the fundamental, by order

enum class FrontEndKind { SixPulse, TwelvePulse, EighteenPulse, Matrix };

// The supply at the drive terminals: an ideal source behind the inductance
// that gives the short-circuit current, L = V / (sqrt(3) * Isc * 2 pi f).
struct SupplyPoint
{
    double voltageV = 480.0; // line-to-line, RMS
    double frequencyHz = 60.0;
    double iscA = 30000.0;
};

// What the user chooses: the front end and its external reactors, in percent
// of the drive's base impedance Zb = V^2 / P (P the rated input power).
struct Configuration
{
    FrontEndKind kind = FrontEndKind::SixPulse;
    double acReactorPct = 0.0;
    double dcChokePct = 0.0;
};

// The phase-shifting transformer of a multi-pulse front end and its
// imbalance, which leaves residual 5th and 7th harmonics.
struct PhaseShiftTransformer
{
    double leakagePct = 3.0;          // leakage of each secondary, on its own rating
    double ratioMismatchPct = 2.0;    // first and last secondary voltages differ by this much
    double angleErrorDeg = 1.0;       // first secondary off its nominal angle
    double leakageMismatchPct = 15.0; // leakage of the first and last secondary differ by this much
};

// What is inside a drive of one series. Percentages are of the drive's base
// impedance unless stated.
struct FrontEndDesign
{
    double capacitorEnergyMs = 10.0;    // DC bus: (C Vdc^2 / 2) / P
    double internalReactancePct = 0.25; // AC-side stray and filter inductance (6-pulse)
    double internalResistancePct = 0.6; // wiring, fuses, bypassed pre-charge, capacitor ESR
    double integratedChokePct = 0.0;    // integrated DC-link choke, 0 = none
    PhaseShiftTransformer twelvePulse{3.0, 2.9, 1.0, 25.0};
    PhaseShiftTransformer eighteenPulse{3.0, 2.0, 1.0, 15.0};
    // Matrix converter input stage.
    double filterReactancePct = 2.0;   // input filter inductor
    double filterCapacitancePct = 5.0; // input filter capacitors, reactive power at rated voltage
    double dampingResistancePu = 0.6;  // resistor across each filter inductor, per unit of Zb
    double powerRipplePct = 2.0;       // output power ripple at six times the output frequency
};

struct SimulationResult
{
    Spectrum percent{};      // orders 1..50, order 1 = 100
    double fundamentalA = 0; // RMS of the line current's fundamental
    double thdPct = 0;       // orders 2..50
    double dcVoltageV = 0;   // mean DC bus voltage (0 for the matrix converter)
    double rsce = 0;         // Isc / rated fundamental current
    int cycles = 0;          // supply cycles simulated
    bool converged = false;
    bool limitCycle = false; // settled into a cycle-to-cycle pattern: averaged
};

// Steps per supply cycle. A multiple of 72 so that 15 and 20 degree shifts
// and the switching period of the matrix converter fall on the grid.
inline constexpr int kStepsPerCycle = 1152;

// The rated fundamental line current of a drive drawing `inputPowerW` at
// unity displacement: I = P / (sqrt(3) V).
double ratedCurrentA(double inputPowerW, double voltageV);

// Runs the time-domain model of one drive on one supply to steady state and
// returns the line current's spectrum.
SimulationResult simulateFrontEnd(const Configuration& configuration, const FrontEndDesign& design,
                                  const SupplyPoint& supply, double inputPowerW);

// THD in percent from a spectrum in percent of the fundamental, orders 2..50.
double thdOf(const Spectrum& percent);

} // namespace quillon::drivedb
