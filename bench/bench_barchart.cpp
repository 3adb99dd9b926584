// Drawing one spectrum chart: the results pages draw up to ten of them after
// every calculation, and the report writes six picture files per system.

#include "core/results.h"
#include "report/barchartpainter.h"
#include "report/spectrumchart.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace quillon;

namespace {

// A six-pulse spectrum: the characteristic orders falling as 1/h.
PccResult sixPulsePoint()
{
    PccResult point;
    point.CurrentA[1] = 180.0f;
    point.CurrentPct[1] = 100.0f;
    for (int h = 5; h <= 50; ++h) {
        if (h % 6 == 1 || h % 6 == 5) {
            point.CurrentPct[std::size_t(h)] = float(100.0 / h);
            point.CurrentA[std::size_t(h)] = float(1.8 * 100.0 / h);
        }
    }
    return point;
}

void BM_RenderChart(benchmark::State& state)
{
    BarChart chart =
        SpectrumChart(sixPulsePoint(), SpectrumQuantity::Current, ChartOptions{true, false});
    chart.showMarks = state.range(0) != 0;
    chart.markDecimals = 2;
    const NumberFormat format;
    for (auto _ : state) {
        QImage image = RenderBarChart(chart, QSize(720, 388), format);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RenderChart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
