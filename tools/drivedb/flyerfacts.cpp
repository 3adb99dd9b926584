/*
 * Collects what a series' flyer shows. For each type offered at the reference rating it keeps one
 * catalog entry, then simulates that entry at every curve short-circuit ratio on worker threads.
 * It gathers the resulting THDi values and one spectrum into FlyerFacts, with rows in the
 * catalog's type order.
 */
#include "flyerfacts.h"

#include "generator.h"

namespace quillon::drivedb {

namespace {

constexpr int kType6PulseAc3 = 4;
constexpr int kTypeMatrix = 13;

struct Run
{
    std::size_t row = 0;
    double rsce = 0.0;
};

} // namespace

int flyerSpectrumType(const SeriesSpec& series)
{
    return series.offers(kType6PulseAc3, kFlyerReferenceClass, kFlyerReferenceHp) ? kType6PulseAc3
                                                                                  : kTypeMatrix;
}

FlyerFacts flyerFacts(const SeriesSpec& series, int threads)
{
    FlyerFacts facts;
    facts.series = &series;
    facts.spectrumType = flyerSpectrumType(series);

    // One entry per type of the reference rating: its model number, design
    // and reactors as the database writes them (the short-circuit current is
    // set per run below).
    const int voltageV = kClassVoltagesV[std::size_t(kFlyerReferenceClass)];
    std::vector<EntrySpec> entries;
    for (const EntrySpec& e : seriesEntries(series, Slice{voltageV, kFlyerReferenceHp})) {
        // Within one class and rating, seriesEntries emits each type's entries next to each other,
        // one per short-circuit point. Keeping the first entry at each change of type leaves one
        // entry per type; its iscA is not used.
        if (entries.empty() || entries.back().type != e.type)
            entries.push_back(e);
    }
    for (const EntrySpec& e : entries) {
        FlyerTypeRow row;
        row.type = e.type;
        row.description = typeDescription(e.type);
        row.model = e.model;
        row.curveThdPct.assign(kFlyerCurveRsce.size(), 0.0);
        facts.rows.push_back(row);
    }

    std::vector<Run> runs;
    for (std::size_t r = 0; r < entries.size(); ++r) {
        for (const double rsce : kFlyerCurveRsce)
            runs.push_back({r, rsce});
    }
    std::vector<SimulationResult> results(runs.size());
    // Each run writes only its own results slot, so the collection below, done in run order, does
    // not depend on the thread count.
    runParallel(int(runs.size()), threads, [&](int i) {
        const EntrySpec& e = entries[runs[std::size_t(i)].row];
        // The supply's short-circuit current is the ratio times the rated current; a ratio of 100
        // means 100 times I1.
        const double iscA = runs[std::size_t(i)].rsce * ratedCurrentA(e.inputPowerW, voltageV);
        results[std::size_t(i)] = simulateFrontEnd(
            e.simulated, e.design, SupplyPoint{double(voltageV), 60.0, iscA}, e.inputPowerW);
    });

    for (std::size_t i = 0; i < runs.size(); ++i) {
        FlyerTypeRow& row = facts.rows[runs[i].row];
        const SimulationResult& s = results[i];
        if (!s.converged)
            facts.converged = false;
        for (std::size_t p = 0; p < kFlyerCurveRsce.size(); ++p) {
            // Exact comparison works because the stiff, soft and spectrum ratios are themselves
            // values of kFlyerCurveRsce.
            if (kFlyerCurveRsce[p] == runs[i].rsce)
                row.curveThdPct[p] = s.thdPct;
        }
        if (runs[i].rsce == kFlyerStiffRsce)
            row.thdStiffPct = s.thdPct;
        if (runs[i].rsce == kFlyerSoftRsce)
            row.thdSoftPct = s.thdPct;
        // Only the spectrum type's run at the spectrum ratio matches, so this is set at most once.
        if (row.type == facts.spectrumType && runs[i].rsce == kFlyerSpectrumRsce) {
            facts.spectrumModel = row.model;
            facts.spectrum = s.percent;
            facts.spectrumThdPct = s.thdPct;
        }
    }
    return facts;
}

} // namespace quillon::drivedb
