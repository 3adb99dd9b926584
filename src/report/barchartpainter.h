#pragma once

#include "core/numberformat.h"
#include "report/spectrumchart.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace quillon {

// The look of a spectrum chart.
struct BarChartStyle
{
    QColor bar;
    QColor fundamental; // the order-1 bar
    QColor grid{0xd5, 0xdc, 0xe6};
    QColor axis{0x4a, 0x55, 0x68};
    QColor text{0x1f, 0x29, 0x37};
    QColor background = Qt::transparent;
};

// Navy bars for currents, amber for voltages.
BarChartStyle ChartStyleFor(SpectrumQuantity quantity);

// Draws the chart into `area` with the painter's font: its title and
// subtitle across the top when it has them, the value axis with its title,
// ticks and grid, the orders along the bottom, a bar per order (a bar above
// the axis maximum is cut at the top and marked), the value marks when the
// chart shows them and its note. Screen, print and picture files share it.
void PaintBarChart(QPainter& painter, const QRectF& area, const BarChart& chart,
                   const NumberFormat& format, const BarChartStyle& style);

// The chart drawn into an image of `size` pixels on white; the fonts follow
// the image's height.
QImage RenderBarChart(const BarChart& chart, QSize size, const NumberFormat& format);

} // namespace quillon
