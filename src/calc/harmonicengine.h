#pragma once

#include "core/results.h"

#include <cstdint>

namespace quillon {

struct SupplyData;

// How the two transformers are given on the supply page.
enum TransformerDataMode : int {
    kModeKvaVoltageImpedance = 0, // "kVA, Vsec and Impedance (%Z)"
    kModeVoltageImpedanceIsc = 1, // "Vsec, Impedance (%Z) and Isc"
};

// The network model: two transformers in cascade, each a pure inductance
// derived from its short-circuit current. PCC1 is the utility transformer's
// secondary (line voltage V1), PCC2 the user transformer's secondary (V2),
// where every load is connected.
//
// Derives the rated and short-circuit currents and the inductances of both
// transformers from the supply data. In the short-circuit mode the kVA
// ratings are written back into `supply`. Returns false, leaving `derived`
// and `supply` unchanged, when a division fails (a zero voltage, impedance,
// short-circuit current or frequency).
bool DeriveSupply(SupplyData& supply, int transformerDataMode, DerivedSupply& derived);

// The whole-number frequency the calculation uses: the source frequency,
// rounded half to even.
std::int32_t WholeFrequencyHz(const SupplyData& supply);

// A current at PCC2 seen at PCC1 (ideal transformer, no phase shift).
double ReferToPcc1(double currentAtPcc2A, const DerivedSupply& derived);

// Per-phase voltage of order h across an inductance:
// U = I * 2 pi f h L * 1e-6   (I in A, f in Hz, L in uH).
double HarmonicVoltageFromCurrent(double currentA, int order, double inductanceUh,
                                  double frequencyHz);

// Completes a result whose CurrentA is set: percentages, IEC terms, K-factor
// terms, voltages across the point's own transformer inductance, sums and
// distortion ratios. Returns false, leaving `result` unchanged, when the
// arithmetic fails (a zero fundamental current, for one).
bool FillFromCurrents(PccResult& result, double fundamentalPhaseVoltageV, double inductanceUh,
                      double frequencyHz);

// The same without the voltages: everything FillFromCurrents derives from the
// currents alone.
bool FillCurrentFigures(PccResult& result);

// Sets VoltageV from a given VoltagePct[2..50] and the fundamental phase
// voltage, then the voltage THD.
bool FillVoltagesFromPercent(PccResult& result, double fundamentalPhaseVoltageV);

// Voltage THD in percent: sqrt(sum of VoltagePct[h]^2, h = 2..50).
double VoltageThdOf(const PccResult& result);

// K-factor of a current spectrum, sum(h * Ih / I1)^2 / sum(Ih / I1)^2 over
// orders 1..50 from the K terms; 1 when the denominator is not above 0.
double KFactorOf(const PccResult& result);

// IEC 61000-3-12 partial weighted harmonic distortion:
// sqrt(sum of WeightedPct[h], h = 14..40).
double IecWeightedPartialSum(const PccResult& result);

// Zero the system-level, respectively the project-level results.
void ResetSystemResults(CalcResults& results);
void ResetProjectResults(CalcResults& results);

} // namespace quillon
