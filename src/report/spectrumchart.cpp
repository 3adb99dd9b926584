#include "report/spectrumchart.h"

#include "core/results.h"
#include "report/niceaxis.h"

#include <algorithm>

namespace quillon {

BarChart SpectrumChart(const PccResult& point, SpectrumQuantity quantity,
                       const ChartOptions& options, bool mini)
{
    BarChart chart;
    chart.quantity = quantity;
    const bool current = quantity == SpectrumQuantity::Current;
    const HarmonicArray& source = current
                                      ? (options.realValues ? point.CurrentA : point.CurrentPct)
                                      : (options.realValues ? point.VoltageV : point.VoltagePct);
    chart.axisTitle = options.realValues
                          ? (current ? QStringLiteral("Amps.") : QStringLiteral("Volt"))
                          : QStringLiteral("%");
    for (int h = 1; h <= kChartOrders; ++h)
        chart.values[std::size_t(h - 1)] = double(source[std::size_t(h)]);

    // The largest value over orders 1..50, or 2..50 without the fundamental
    // (whose bar then usually reaches beyond the axis).
    const auto first = chart.values.begin() + (options.includeFundamental ? 0 : 1);
    const double largest = *std::max_element(first, chart.values.end());
    if (largest > 0.0) {
        chart.automaticMaximum = false;
        chart.maximum = NiceAxisMaximum(largest);
        if (mini)
            chart.increment = chart.maximum / 10.0;
    }
    return chart;
}

double ChartAxisMaximum(const BarChart& chart)
{
    if (!chart.automaticMaximum && chart.maximum > 0.0)
        return chart.maximum;
    const double largest = *std::max_element(chart.values.begin(), chart.values.end());
    return largest > 0.0 ? NiceAxisMaximum(largest) : 100.0;
}

int MarkDecimals(int resolutionIndex)
{
    return resolutionIndex >= 0 && resolutionIndex <= 3 ? resolutionIndex : 0;
}

QString FundamentalCurrentText(const QString& amperesText, const QString& unit)
{
    return QStringLiteral("Fundamental (100%): ") + amperesText + u' ' + unit;
}

QString FundamentalVoltageText(double phaseVolts, const NumberFormat& format)
{
    return QStringLiteral("Fundamental (100%): ") + FormatNumber(phaseVolts, 0, format) +
           QStringLiteral(" V.");
}

} // namespace quillon
