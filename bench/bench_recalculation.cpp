// The full recalculation of a project of 250 systems: every system's
// contribution, the project totals, the loading, the verdicts and a resized
// automatic load, against a drive database of 70000 entries scanned for every
// lookup and through the index, and without a database (the calculation
// alone).

#include "calc/autoload.h"
#include "calc/calcinputs.h"
#include "calc/driveindex.h"
#include "calc/recalculate.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/units.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace quillon;

namespace {

const float kRatingsHp[] = {1, 2, 3, 5, 7.5f, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200, 250, 300};

// Five series, their application types, the 380..480 V class, the standard
// ratings at several short-circuit currents, both spectrum types.
void fillDatabase(GlobalState& state)
{
    std::mt19937 random(7u);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    for (int i = 1; i <= kMaxDrives; ++i) {
        INVERTER_REC& drive = state.DriveDatabase[std::size_t(i)];
        drive.clear();
        drive.InverterSeries = 1 + pick(5);
        drive.SID = drive.InverterSeries == kSeriesSerrin ? kAtpMatrix : 1 + pick(12);
        drive.Voltage = pick(2) == 0 ? 460.0f : 575.0f;
        drive.HP = kRatingsHp[pick(int(std::size(kRatingsHp)))];
        drive.ISC_RATED = float(5000 * (1 + pick(10)));
        drive.SPECTRUM = pick(4) == 0 ? spectrum_type::Voltage : spectrum_type::Current;
        drive.PN = QStringLiteral("QX-%1").arg(i);
        drive.ITHD_ARR[5] = float(pick(400)) / 10.0f;
        drive.ITHD_ARR[7] = float(pick(300)) / 10.0f;
        drive.ITHD_ARR[11] = float(pick(100)) / 10.0f;
    }
    state.DriveCount = kMaxDrives;
}

// 250 systems: drives of every series and type at standard ratings, and
// linear loads; automatic loading on.
void fillProject(GlobalState& state)
{
    std::mt19937 random(11u);
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    for (int i = 1; i <= kMaxSystems; ++i) {
        SystemRecord& s = state.SystemTable[std::size_t(i)];
        s.clear();
        s.IID = i % 7 == 0 ? kSeriesLinearLoad : 1 + pick(5);
        s.ATP = s.IID == kSeriesLinearLoad ? kAtpLinearLoad : s.IID == kSeriesSerrin ? kAtpMatrix : 1 + pick(12);
        s.MHP = kRatingsHp[pick(int(std::size(kRatingsHp)))];
        s.MotorKW = float(HpToKw(double(s.MHP)));
        s.MEF = s.ATP == kAtpLinearLoad ? 0.88f : 0.93f;
        s.NSY = std::uint16_t(1 + pick(3));
        s.Spectrum[5] = s.ATP == kAtpLinearLoad ? 0.0f : 30.0f;
        s.Defined = 1;
    }
    state.SystemCount = kMaxSystems;
    state.CurrentSystem = 1;
    // The last system is the automatic load: the project is calculated twice.
    SystemRecord& autoLoad = state.SystemTable[kMaxSystems];
    autoLoad.clear();
    autoLoad.AutoLoad = 1;
    autoLoad.MEF = 0.936f;
    autoLoad.NSY = 1;
    state.AutoLoadSystem = kMaxSystems;
    state.AutoLoadEnabled = true;
}

CalcInputs largeSupply()
{
    CalcInputs in;
    in.supply = {50000, 13800, 8, 10000, 100000, 480, 5.75f, 10000, 60, 80.0};
    in.preExisting = {200.0, 20.0, 1.5};
    return in;
}

class NullHost : public AutoLoadHost
{
public:
    void removeSystemSilently(int) override {}
    void autoLoadSystemAppended(int) override {}
    void recalculateAll() override {}
    void autoLoadSwitchedOff() override {}
};

GlobalState& projectState(bool withDatabase)
{
    static const std::unique_ptr<GlobalState> loaded = [] {
        auto state = std::make_unique<GlobalState>();
        fillDatabase(*state);
        fillProject(*state);
        return state;
    }();
    static const std::unique_ptr<GlobalState> empty = [] {
        auto state = std::make_unique<GlobalState>();
        fillProject(*state);
        return state;
    }();
    return withDatabase ? *loaded : *empty;
}

void recalculate(benchmark::State& bench, GlobalState& state)
{
    const CalcInputs in = largeSupply();
    RecordingMessageSink sink;
    NullHost host;
    for (auto _ : bench) {
        RecalculateResults(state, in, sink, host);
        benchmark::DoNotOptimize(state.Results.Project.Pcc2.CurrentThd);
    }
    bench.counters["messages"] = double(sink.messages.size());
    bench.counters["auto_load_on"] = state.AutoLoadEnabled ? 1.0 : 0.0;
}

void BM_RecalculateAllLinear(benchmark::State& bench)
{
    GlobalState& state = projectState(true);
    state.DriveSelectionIndex.reset();
    recalculate(bench, state);
}

void BM_RecalculateAllIndexed(benchmark::State& bench)
{
    GlobalState& state = projectState(true);
    BuildDriveIndex(state);
    recalculate(bench, state);
    state.DriveSelectionIndex.reset();
}

void BM_RecalculateAllNoDatabase(benchmark::State& bench)
{
    recalculate(bench, projectState(false));
}

} // namespace

BENCHMARK(BM_RecalculateAllLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAllIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateAllNoDatabase)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
