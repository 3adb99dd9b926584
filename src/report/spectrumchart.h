#pragma once

#include "core/numberformat.h"

#include <QString>

#include <array>

namespace quillon {

struct PccResult;

inline constexpr int kChartOrders = 50;

enum class SpectrumQuantity { Current, Voltage };

// The display options the charts follow.
struct ChartOptions
{
    bool realValues = false;         // amperes and volts; otherwise percent of the fundamental
    bool includeFundamental = false; // the fundamental counts for the axis maximum
};

// One bar chart: a bar per harmonic order 1..50 and its value axis.
struct BarChart
{
    SpectrumQuantity quantity = SpectrumQuantity::Current;
    QString axisTitle;
    std::array<double, kChartOrders> values{}; // [0] is order 1
    bool automaticMaximum = true;
    double maximum = 0.0;   // the axis maximum unless automatic
    double increment = 0.0; // the tick step; 0 chooses one from the maximum
    bool showMarks = false; // the value of every bar above it
    int markDecimals = 0;
    // Drawn above the chart when given: what it shows, and for whom.
    QString title;    // "Current spectrum at PCC2 (% of fundamental)"
    QString subtitle; // "Project: ...    System: ..."
    // Drawn inside the chart when given, e.g. for a fundamental alone.
    QString note;
};

// The spectrum of one point as a chart: amperes or volts, or percent of
// the fundamental, with the axis maximum taken over orders 1..50 or 2..50.
// A mini chart divides its axis into ten steps.
BarChart SpectrumChart(const PccResult& point, SpectrumQuantity quantity,
                       const ChartOptions& options, bool mini = false);

// What a spectrum chart shows, for its title: "Current spectrum at PCC2
// (% of fundamental)", "Voltage spectrum at PCC1 (V)".
QString SpectrumChartTitle(SpectrumQuantity quantity, int pcc, bool realValues);
// The chart's second line: the project and the system it belongs to.
QString SpectrumChartSubtitle(const QString& projectName, const QString& systemName);
// The system name of the whole project's charts.
inline const QString kTotalSystemName = QStringLiteral("Total System");

// The axis maximum a chart is drawn with: its own, or in automatic scaling
// the nice maximum over every bar.
double ChartAxisMaximum(const BarChart& chart);

// Decimals of the value marks for a resolution list index ("None", "0.1",
// "0.01", "0.001"); any other index counts as "None".
int MarkDecimals(int resolutionIndex);

// "Fundamental (100%): " texts under the charts.
QString FundamentalCurrentText(const QString& amperesText, const QString& unit);
QString FundamentalVoltageText(double phaseVolts, const NumberFormat& format);

} // namespace quillon
