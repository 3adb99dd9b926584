// Drive lookups against a full database of 70000 entries: the scan of the
// whole database against the lookup through the index, in one run.
//
// A program state uses the index once BuildDriveIndex has run and scans the
// database while DriveSelectionIndex is empty; a whole-project benchmark
// switches the same way (BuildDriveIndex / DriveSelectionIndex.reset()).

#include "calc/driveindex.h"
#include "calc/driveselection.h"
#include "core/globalstate.h"
#include "core/units.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

using namespace quillon;

namespace {

const float kRatingsHp[] = {0.5f, 1,   1.5f, 2,   3,   5,    7.5f, 10,   15,   20,  25,  30,
                            40,   50,  60,   75,  100, 125,  150,  200,  250,  300, 350, 400,
                            450,  500, 600,  700, 800, 1000, 1250, 1500, 1750, 2000};
const float kVoltagesV[] = {208, 230, 240, 380, 400, 415, 460, 480, 575, 600};

// A catalogue-like database: five series, the application types each series
// builds, every voltage class, the standard ratings, several short-circuit
// currents per rating and both spectrum types, in a shuffled file order.
void fillDatabase(GlobalState& state, int count)
{
    std::mt19937 random(1234u);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    for (int i = 1; i <= count; ++i) {
        INVERTER_REC& drive = state.DriveDatabase[std::size_t(i)];
        drive.clear();
        drive.InverterSeries = 1 + pick(5);
        drive.SID = drive.InverterSeries == kSeriesSerrin ? kAtpMatrix : 1 + pick(12);
        drive.Voltage = kVoltagesV[pick(int(std::size(kVoltagesV)))];
        drive.HP = kRatingsHp[pick(int(std::size(kRatingsHp)))];
        drive.ISC_RATED = float(5000 * (1 + pick(10)));
        drive.SPECTRUM = pick(3) == 0 ? spectrum_type::Voltage : spectrum_type::Current;
        drive.DCLINK = pick(4) == 0;
        drive.PN = QStringLiteral("QX-%1").arg(i);
        for (int order = 5; order <= 49; order += 6) {
            drive.ITHD_ARR[std::size_t(order)] = float(pick(400)) / 10.0f;
            drive.ITHD_ARR[std::size_t(order + 2)] = float(pick(300)) / 10.0f;
        }
    }
    state.DriveCount = count;
}

// The systems of a large project: 250 lookups of mixed series, types,
// supplies and motor powers (HP ratings, odd powers and kW entries).
std::vector<DriveQuery> projectQueries()
{
    const std::int32_t supplies[] = {208, 400, 415, 480, 575};
    std::mt19937 random(99u);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    std::vector<DriveQuery> queries;
    for (int k = 0; k < 250; ++k) {
        DriveQuery query;
        query.voltageV = supplies[pick(int(std::size(supplies)))];
        query.frequencyHz = 60;
        query.seriesCode = 1 + pick(5);
        query.applicationType = query.seriesCode == kSeriesSerrin ? kAtpMatrix : 1 + pick(12);
        switch (pick(3)) {
        case 0:
            query.motorPowerHp = double(kRatingsHp[pick(int(std::size(kRatingsHp)))]);
            break;
        case 1:
            query.motorPowerHp = double(pick(20000) + 10) / 10.0;
            break;
        default:
            query.motorPowerHp = KwToHp(double(pick(14000) + 5) / 10.0);
            break;
        }
        query.efficiency = 0.93;
        queries.push_back(query);
    }
    return queries;
}

GlobalState& loadedState()
{
    static const std::unique_ptr<GlobalState> state = [] {
        auto loaded = std::make_unique<GlobalState>();
        fillDatabase(*loaded, kMaxDrives);
        return loaded;
    }();
    return *state;
}

// One lookup per iteration, walking the project's systems in turn.
void runLookups(benchmark::State& bench, GlobalState& state)
{
    const std::vector<DriveQuery> queries = projectQueries();
    std::size_t next = 0;
    std::int64_t found = 0;
    for (auto _ : bench) {
        const DriveMatch match = FindMatchingDrives(state, queries[next]);
        benchmark::DoNotOptimize(match);
        found += match.found ? 1 : 0;
        next = (next + 1) % queries.size();
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["found_pct"] = benchmark::Counter(
        100.0 * double(found) / double(std::max<std::int64_t>(bench.iterations(), 1)));
}

void BM_DriveLookupLinear(benchmark::State& bench)
{
    GlobalState& state = loadedState();
    state.DriveSelectionIndex.reset();
    runLookups(bench, state);
}

void BM_DriveLookupIndexed(benchmark::State& bench)
{
    GlobalState& state = loadedState();
    BuildDriveIndex(state);
    runLookups(bench, state);
    state.DriveSelectionIndex.reset();
}

// What the index costs once, after the database was loaded.
void BM_BuildDriveIndex(benchmark::State& bench)
{
    GlobalState& state = loadedState();
    for (auto _ : bench) {
        BuildDriveIndex(state);
        benchmark::DoNotOptimize(state.DriveSelectionIndex.get());
    }
    state.DriveSelectionIndex.reset();
}

} // namespace

BENCHMARK(BM_DriveLookupLinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriveLookupIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildDriveIndex)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
