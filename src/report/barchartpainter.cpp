/*
 * Draws a bar chart of orders 1 to kChartOrders into a rectangle: an optional heading, a value
 * axis with grid and tick labels, one bar per order, optional upright value marks, an optional
 * note, and the axes drawn last. PaintBarChart sizes every margin from the painter's current font,
 * so the font has to be set before the call, and it saves and restores the painter around its
 * work. The axis top comes from ChartAxisMaximum and the tick step from chart.increment, or
 * NiceAxisStep when that is not positive. RenderBarChart fixes a font size from the image height
 * and paints on white.
 */
#include "report/barchartpainter.h"

#include "report/niceaxis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// Decimals that show every tick of `step` exactly (0.05 needs two).
int tickDecimals(double step)
{
    // Multiplies by ten until the step is whole: 0.05 becomes 0.5 and then 5, giving 2; 0.25 gives
    // 2.5 and 25, also 2. The cap of six stops steps such as a third that never come out whole,
    // and the tolerance grows with large values.
    int decimals = 0;
    double scaled = step;
    while (decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled)) {
        scaled *= 10.0;
        ++decimals;
    }
    return decimals;
}

// The title in bold and the subtitle under it, across the top of `area`;
// returns what is left for the chart.
QRectF paintHeading(QPainter& painter, const QRectF& area, const BarChart& chart,
                    const BarChartStyle& style)
{
    // With neither line, nothing is drawn and the whole area goes to the chart.
    if (chart.title.isEmpty() && chart.subtitle.isEmpty())
        return area;
    const QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    // Both lines take the regular font's height, the bold title included.
    const double lineHeight = QFontMetricsF(font).height();
    double y = area.top();
    painter.setPen(style.text);
    const auto line = [&](const QString& text, const QFont& lineFont) {
        if (text.isEmpty())
            return;
        painter.setFont(lineFont);
        painter.drawText(QRectF(area.left(), y, area.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QFontMetricsF(lineFont).elidedText(text, Qt::ElideRight, area.width()));
        y += lineHeight;
    };
    line(chart.title, bold);
    line(chart.subtitle, font);
    painter.setFont(font);
    // A fifth of a line separates heading and chart; the height stays at least 1 so the later
    // layout never gets a negative frame.
    return QRectF(area.left(), y + lineHeight * 0.2, area.width(),
                  std::max(1.0, area.bottom() - y - lineHeight * 0.2));
}

// Orders written under the axis: every one when there is room, else 1 and
// every fifth.
bool labelledOrder(int order, bool everyOrder)
{
    // Without room this gives 1, 5, 10, 15 and so on.
    return everyOrder || order == 1 || order % 5 == 0;
}

} // namespace

BarChartStyle ChartStyleFor(SpectrumQuantity quantity)
{
    BarChartStyle style;
    // Current gets one pair of colours and any other quantity the other; in each, order 1 has its
    // own colour apart from the other bars.
    if (quantity == SpectrumQuantity::Current) {
        style.bar = QColor(0x1a, 0x46, 0x7c);
        style.fundamental = QColor(0x5b, 0x9b, 0xd5);
    } else {
        style.bar = QColor(0xd9, 0x8c, 0x00);
        style.fundamental = QColor(0xf2, 0xc1, 0x4e);
    }
    return style;
}

void PaintBarChart(QPainter& painter, const QRectF& whole, const BarChart& chart,
                   const NumberFormat& format, const BarChartStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A transparent background leaves whatever is already under the chart.
    if (style.background.alpha() > 0)
        painter.fillRect(whole, style.background);
    const QRectF area = paintHeading(painter, whole, chart, style);

    const double maximum = ChartAxisMaximum(chart);
    const double step = chart.increment > 0.0 ? chart.increment : NiceAxisStep(maximum);
    const int decimals = tickDecimals(step);
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();

    // Room for the rotated axis title, the tick labels and the orders.
    double labelWidth = 0.0;
    // The small addition keeps rounding from losing the top tick: maximum 0.3 with step 0.1
    // divides to 2.9999999999999996, which floors to 3 only with it.
    const int ticks = int(std::floor(maximum / step + 1e-9));
    for (int i = 0; i <= ticks; ++i)
        labelWidth = std::max(labelWidth,
                              metrics.horizontalAdvance(FormatNumber(i * step, decimals, format)));
    double top = area.top() + lineHeight * 0.6;
    // Marks stand upright above the bars, so room is kept above the frame for the mark of a bar at
    // the maximum.
    if (chart.showMarks)
        top += metrics.horizontalAdvance(FormatNumber(maximum, chart.markDecimals, format)) * 0.35;
    // From the left: 1.4 lines for the rotated axis title, the widest tick label, then the same
    // 6-pixel gap the labels are drawn with below.
    const double left = area.left() + lineHeight * 1.4 + labelWidth + 6.0;
    const double right = area.right() - lineHeight * 0.6;
    // 1.5 lines under the frame hold the order numbers.
    const double bottom = area.bottom() - lineHeight * 1.5;
    const QRectF frame(left, top, std::max(1.0, right - left), std::max(1.0, bottom - top));
    const auto yOf = [&](double value) {
        // Values are clamped to the frame, so a bar above the maximum ends at the top edge.
        return frame.bottom() - std::clamp(value / maximum, 0.0, 1.0) * frame.height();
    };

    // Grid and tick labels; on a short axis only every n-th tick is written.
    const double tickSpacing = frame.height() * step / maximum;
    // With a 12-pixel line and ticks 5 pixels apart, ceil(13.2 / 5) = 3, so every third tick gets
    // a label; the floor on the spacing avoids dividing by zero.
    const int labelEvery =
        std::max(1, int(std::ceil(lineHeight * 1.1 / std::max(1e-9, tickSpacing))));
    painter.setPen(QPen(style.grid, 0));
    for (int i = 0; i <= ticks; ++i) {
        const double y = yOf(i * step);
        // Tick 0 gets no grid line; the horizontal axis drawn last covers it.
        if (i > 0)
            painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
        if (i % labelEvery != 0)
            continue;
        painter.setPen(style.text);
        painter.drawText(
            QRectF(frame.left() - labelWidth - 6.0, y - lineHeight / 2, labelWidth, lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, FormatNumber(i * step, decimals, format));
        // Back to the grid pen for the next tick's line.
        painter.setPen(QPen(style.grid, 0));
    }

    // The axis title, turned to read upwards.
    painter.setPen(style.text);
    painter.save();
    // The origin moves to the left edge at the frame's vertical middle; after turning by -90
    // degrees the text box, centred on that origin, runs along the frame's height.
    painter.translate(area.left() + lineHeight * 0.1, frame.center().y());
    painter.rotate(-90.0);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), lineHeight), Qt::AlignCenter,
                     chart.axisTitle);
    painter.restore();

    // The bars; one above the axis is cut at the top with a white notch.
    const double slot = frame.width() / kChartOrders;
    const double barWidth = std::max(1.0, slot * 0.62);
    // Every order is labelled only when a two-digit number plus a fifth fits in one slot.
    const bool everyOrder = metrics.horizontalAdvance(QStringLiteral("50")) * 1.2 < slot;
    for (int order = 1; order <= kChartOrders; ++order) {
        const double value = chart.values[std::size_t(order - 1)];
        // Each bar is centred in its slot; order 1 sits half a slot from the axis.
        const double x = frame.left() + slot * (order - 0.5);
        if (value > 0.0) {
            const double y = yOf(value);
            const QRectF bar(x - barWidth / 2, y, barWidth, frame.bottom() - y);
            painter.fillRect(bar, order == 1 ? style.fundamental : style.bar);
            // A bar beyond the maximum is clipped at the top, and a 2-pixel white stripe 4 pixels
            // below the edge shows the cut.
            if (value > maximum) {
                painter.fillRect(QRectF(bar.left(), frame.top() + 4.0, bar.width(), 2.0),
                                 Qt::white);
            }
        }
        if (labelledOrder(order, everyOrder)) {
            painter.setPen(style.text);
            // The label box is four slots wide and centred, so the number is not clipped by its
            // own narrow slot.
            painter.drawText(QRectF(x - slot * 2, frame.bottom() + 2.0, slot * 4, lineHeight),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(order));
        }
    }

    // Value marks above the bars, turned upwards so fifty of them fit.
    if (chart.showMarks) {
        painter.setPen(style.text);
        for (int order = 1; order <= kChartOrders; ++order) {
            const double value = chart.values[std::size_t(order - 1)];
            const double x = frame.left() + slot * (order - 0.5);
            // A mark is written for every order, zero values included, at the height of its value.
            const QString mark = FormatNumber(value, chart.markDecimals, format);
            const double width = metrics.horizontalAdvance(mark);
            painter.save();
            // The origin goes 3 pixels above the bar top, shifted sideways by the font's ascent
            // and descent so the turned text sits over the bar's centre line.
            painter.translate(x + metrics.ascent() / 2 - metrics.descent(), yOf(value) - 3.0);
            painter.rotate(-90.0);
            painter.drawText(QRectF(0, -metrics.ascent(), width + 2, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop, mark);
            painter.restore();
        }
    }

    // A note across the middle of the plot, on the background.
    if (!chart.note.isEmpty()) {
        painter.setPen(style.text);
        const QRectF box(frame.left(), frame.top() + frame.height() * 0.3, frame.width(),
                         lineHeight * 1.4);
        const double width = metrics.horizontalAdvance(chart.note) + lineHeight;
        const QRectF behind(box.center().x() - width / 2, box.top(), width, box.height());
        // The box behind the note hides grid lines and bars under the text; with a transparent
        // background it is white.
        painter.fillRect(behind, style.background.alpha() > 0 ? style.background : Qt::white);
        painter.drawText(box, Qt::AlignCenter, chart.note);
    }

    // The axes.
    painter.setPen(QPen(style.axis, 0));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());
    painter.restore();
}

QImage RenderBarChart(const BarChart& chart, QSize size, const NumberFormat& format)
{
    QImage image(size, QImage::Format_RGB32); // opaque: drawn on white
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    // The pixel size is a 26th of the height and at least 9: a 520-pixel image gets 20.
    font.setPixelSize(std::max(9, size.height() / 26));
    painter.setFont(font);
    BarChartStyle style = ChartStyleFor(chart.quantity);
    // A white background here also gives the note box its white fill.
    style.background = Qt::white;
    PaintBarChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), chart, format, style);
    painter.end();
    return image;
}

} // namespace quillon
