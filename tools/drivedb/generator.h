#pragma once

#include "catalog.h"

#include <functional>
#include <string>
#include <vector>

namespace quillon::drivedb {

struct GenerationStats
{
    int entries = 0;
    int simulations = 0;                // distinct simulations run (entries share some)
    int notConverged = 0;               // simulations that did not settle (none expected)
    int limitCycles = 0;                // simulations averaged over a limit cycle
    std::vector<std::string> unsettled; // what they were, for the log
};

struct SeriesText
{
    const SeriesSpec* series = nullptr;
    std::string text;
    int entries = 0;
};

// The text of each series' file, restricted to `slice`. With an empty slice
// the whole file (header, class comments, entries). With a rating in the
// slice: its rating groups only, each exactly as it stands in the whole file.
// With only a voltage: that class, with its class comment.
// `threads` workers run the simulations (0: one per processor); the text
// does not depend on the number of workers.
std::vector<SeriesText> generateDatabase(const std::vector<const SeriesSpec*>& series,
                                         const Slice& slice, int threads,
                                         GenerationStats* stats = nullptr);

// THDi against the supply short-circuit ratio for every application type,
// for the plots of the documentation: CSV with a header line
// "rsce,type1,...,type13"; 100 HP drives at 460 V (Dunmar design without an
// integrated choke for types 1..12, Serrin for type 13).
std::string thdCurvesCsv(int threads);

// Runs `count` independent jobs on `threads` workers (0: one per processor).
void runParallel(int count, int threads, const std::function<void(int)>& job);

} // namespace quillon::drivedb
