#pragma once

#include "catalog.h"

#include <string>
#include <vector>

namespace quillon::drivedb {

// What a series' flyer shows, all taken from the catalog and the front-end
// models that write the database: the reference rating (100 HP at 460 V) of
// every configuration the series offers, simulated at a few supply
// short-circuit ratios Isc / I1.
inline constexpr double kFlyerReferenceHp = 100.0;
inline constexpr int kFlyerReferenceClass = 1; // 460 V
inline constexpr double kFlyerStiffRsce = 500.0;
inline constexpr double kFlyerSoftRsce = 30.0;
inline constexpr double kFlyerSpectrumRsce = 100.0;
// The curve points (the stiff, soft and spectrum ratios among them): inside the span of the
// database's short-circuit points for the reference rating (about 30 to 1000 times its rated
// current).
inline const std::vector<double> kFlyerCurveRsce = {30.0, 50.0, 100.0, 200.0, 500.0, 1000.0};

struct FlyerTypeRow
{
    int type = 0;
    std::string description;
    std::string model;
    double thdStiffPct = 0.0;
    double thdSoftPct = 0.0;
    std::vector<double> curveThdPct; // one per kFlyerCurveRsce
};

struct FlyerFacts
{
    const SeriesSpec* series = nullptr;
    std::vector<FlyerTypeRow> rows; // every type offered at the reference rating
    int spectrumType = 0;           // the configuration of the typical spectrum
    std::string spectrumModel;
    Spectrum spectrum{}; // percent of the fundamental at kFlyerSpectrumRsce
    double spectrumThdPct = 0.0;
    bool converged = true; // every simulation settled
};

// Runs the simulations of one series' flyer (a few dozen) on `threads`
// workers (0: one per processor); the result does not depend on the count.
FlyerFacts flyerFacts(const SeriesSpec& series, int threads);

// The configuration whose spectrum a flyer shows: the 3 % AC reactor of a
// six-pulse series, the matrix converter of a matrix series.
int flyerSpectrumType(const SeriesSpec& series);

} // namespace quillon::drivedb
