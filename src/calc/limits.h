#pragma once

#include "core/results.h"

namespace quillon {

struct NumberFormat;

// Voltage THD limit in percent of a bus by its line voltage in volts.
float BusVoltageLimit(double lineVoltageV);

// The Isc/IL band 2..6 of a point; a value on a breakpoint belongs to the
// higher band, a negative or undefined value to band 6.
int IscIlBand(double iscOverIl);

// TDD limit in percent of a band.
float TddLimit(int band);

// IEC limits for a short-circuit ratio Rsce.
IecLimitSet IecLimits(double rsce);

// IEEE 519-2014 Table 2 limit of one harmonic order in percent of the
// fundamental, rounded to two decimals: 100 for order 1, the odd-order limit
// of the order's range, a quarter of it for even orders.
double IeeeIndividualOrderLimit(int order, int band);

// How a point's voltage THD is compared: a single system's unrounded, the
// project's rounded to one decimal as displayed.
enum class VerdictLevel { SingleSystem, Project };

// The voltage THD limits of the three IEEE columns.
struct VoltageColumnLimits
{
    float special = 0.0f;   // the point's bus-voltage limit
    float general = 5.0f;
    float dedicated = 2.5f;
};

// The values one point is judged on.
struct JudgedValues
{
    double currentDistortionPct = 0.0; // the system's current THD or the project's TDD
    double voltageThdPct = 0.0;        // the system's voltage THD or the project's displayed one
};

// Sets the four verdicts of a point, with the limits in force and the IEEE
// 519 individual-order test in its Compliance record. The point's IscOverIl,
// CurrentPct and WeightedPct must be set.
void JudgePcc(PccResult& point, const VoltageColumnLimits& limits, const JudgedValues& values,
              VerdictLevel level, const NumberFormat& format);

} // namespace quillon
