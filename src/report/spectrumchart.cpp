/*
 * Builds the bar chart of one point's harmonic spectrum and the texts drawn around it.
 * SpectrumChart picks one of four harmonic arrays by quantity and the real-values option and
 * copies orders 1..50 into the chart. When a counted bar is positive, it fixes the axis maximum
 * through NiceAxisMaximum; otherwise the chart stays automatic. ChartAxisMaximum later resolves an
 * automatic chart over every bar, or returns 100 when no bar is positive. The title, subtitle and
 * fundamental texts are plain string assembly.
 */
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
    // The source is indexed by order, so source[h] lands in values[h - 1]; source index 0 is not
    // read here.
    for (int h = 1; h <= kChartOrders; ++h)
        chart.values[std::size_t(h - 1)] = double(source[std::size_t(h)]);
    // A load without harmonics (a linear load) says so rather than showing
    // a lone bar on bare axes.
    const bool harmonics = std::any_of(chart.values.begin() + 1, chart.values.end(),
                                       [](double v) { return v != 0.0; });
    // A positive fundamental is required as well, so an all-zero spectrum gets no note.
    if (!harmonics && chart.values[0] > 0.0)
        chart.note = QStringLiteral("Fundamental only: no harmonics at orders 2 to 50");

    // The largest value over orders 1..50, or 2..50 without the fundamental
    // (whose bar then usually reaches beyond the axis).
    const auto first = chart.values.begin() + (options.includeFundamental ? 0 : 1);
    const double largest = *std::max_element(first, chart.values.end());
    // With nothing positive counted the chart stays automatic with increment 0. For example, a
    // fundamental of 100% alone with includeFundamental false gives largest 0, and
    // ChartAxisMaximum then scales over the fundamental's bar instead.
    if (largest > 0.0) {
        chart.automaticMaximum = false;
        chart.maximum = NiceAxisMaximum(largest);
        // Ten ticks over the axis: a maximum of 20 gives an increment of 2.
        if (mini)
            chart.increment = chart.maximum / 10.0;
    }
    return chart;
}

QString SpectrumChartTitle(SpectrumQuantity quantity, int pcc, bool realValues)
{
    const bool current = quantity == SpectrumQuantity::Current;
    const QString unit = !realValues ? QStringLiteral("% of fundamental")
                         : current   ? QStringLiteral("A")
                                     : QStringLiteral("V");
    return QStringLiteral("%1 spectrum at PCC%2 (%3)")
        .arg(current ? QStringLiteral("Current") : QStringLiteral("Voltage"))
        .arg(pcc)
        .arg(unit);
}

QString SpectrumChartSubtitle(const QString& projectName, const QString& systemName)
{
    return QStringLiteral("Project: %1    System: %2").arg(projectName, systemName);
}

double ChartAxisMaximum(const BarChart& chart)
{
    // A fixed maximum counts only when positive; otherwise the chart falls back to automatic
    // scaling.
    if (!chart.automaticMaximum && chart.maximum > 0.0)
        return chart.maximum;
    const double largest = *std::max_element(chart.values.begin(), chart.values.end());
    return largest > 0.0 ? NiceAxisMaximum(largest) : 100.0;
}

int MarkDecimals(int resolutionIndex)
{
    // Index 2 gives two decimals; 4 or -1 gives 0.
    return resolutionIndex >= 0 && resolutionIndex <= 3 ? resolutionIndex : 0;
}

QString FundamentalCurrentText(const QString& amperesText, const QString& unit)
{
    return QStringLiteral("Fundamental (100%): ") + amperesText + u' ' + unit;
}

QString FundamentalVoltageText(double phaseVolts, const NumberFormat& format)
{
    // Phase volts are shown with no decimals.
    return QStringLiteral("Fundamental (100%): ") + FormatNumber(phaseVolts, 0, format) +
           QStringLiteral(" V.");
}

} // namespace quillon
