/*
 * Paints the wizard's small pictures with QPainter instead of loading image files. The tab images
 * are drawn on a 32 by 32 unit grid and scaled to each requested edge length; wizardTabIcon
 * bundles four such sizes into one QIcon. seriesPicture and supplyDiagram paint into transparent
 * pixmaps made by blankPixmap, which carry the screen's device pixel ratio, so the painter can
 * work in logical pixels. The series picture chooses between a drive cabinet and a load symbol by
 * series code, and the supply diagram is delegated to the report's own painter.
 */
#include "ui/wizardartwork.h"

#include "report/reportartwork.h"
#include "ui/artworkcolours.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <array>
#include <cmath>
#include <numbers>

namespace quillon {

namespace {

using namespace artwork;

// One accent per drive series (1..5); 0 is the linear load.
const std::array<QColor, 6> kSeriesAccent{QColor(0x6b, 0x7a, 0x8f), QColor(0xf2, 0xa9, 0x00),
                                          QColor(0x2e, 0x9e, 0x6b), QColor(0xd9, 0x4f, 0x3d),
                                          QColor(0x7e, 0x57, 0xc2), QColor(0x1f, 0x9e, 0xc4)};

// A transparent pixmap of `size` logical pixels for the given screen ratio.
QPixmap blankPixmap(QSize size, qreal devicePixelRatio)
{
    // A ratio of zero or less falls back to 1. For example, 360 by 72 at ratio 1.5 gives a 540 by
    // 108 device pixmap that still paints as 360 by 72 logical pixels.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen line(const QColor& colour, qreal width)
{
    // Round caps and joins keep short strokes from looking clipped at the 16 pixel size.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// All tab images are drawn on a 32 x 32 grid.
void drawCard(QPainter& p)
{
    p.setPen(line(kNavy, 2.0));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawRoundedRect(QRectF(3, 7, 26, 18), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    p.drawEllipse(QRectF(7, 10, 7, 7));
    // Angles are in sixteenths of a degree, so 180 * 16 with a start of 0 draws the upper half
    // disc: the shoulders below the head.
    p.drawPie(QRectF(5.5, 16, 10, 10), 0, 180 * 16);
    p.setPen(line(kNavy, 1.6));
    p.drawLine(QPointF(18, 12), QPointF(26, 12));
    p.drawLine(QPointF(18, 16), QPointF(26, 16));
    p.drawLine(QPointF(18, 20), QPointF(23, 20));
}

void drawTransformer(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(line(kNavy, 2.2));
    p.drawEllipse(QRectF(5, 8, 14, 14));
    p.setPen(line(kAmber, 2.2));
    // Two 14-unit rings offset by 8 overlap by 6 units, with one lead above the left ring and one
    // below the right ring.
    p.drawEllipse(QRectF(13, 8, 14, 14));
    p.setPen(line(kNavy, 2.0));
    p.drawLine(QPointF(12, 2), QPointF(12, 8));
    p.setPen(line(kAmber, 2.0));
    p.drawLine(QPointF(20, 22), QPointF(20, 30));
}

void drawTree(QPainter& p)
{
    p.setPen(line(kNavy, 1.6));
    p.drawLine(QPointF(7, 9), QPointF(7, 26));
    p.drawLine(QPointF(7, 17), QPointF(13, 17));
    p.drawLine(QPointF(7, 26), QPointF(13, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(3, 3, 14, 6), 1.5, 1.5);
    p.setBrush(kAmber);
    p.drawRoundedRect(QRectF(13, 14, 16, 6), 1.5, 1.5);
    p.setBrush(kSky);
    p.drawRoundedRect(QRectF(13, 23, 16, 6), 1.5, 1.5);
}

void drawBars(QPainter& p)
{
    p.setPen(Qt::NoPen);
    const std::array<qreal, 4> heights{10, 18, 14, 24};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        p.setBrush(i == 3 ? kAmber : kNavy);
        // The bars sit at x 4, 10.5, 17 and 23.5, each 5 wide, all standing on y 28; the last and
        // tallest bar takes the accent colour.
        const qreal x = 4 + static_cast<qreal>(i) * 6.5;
        p.drawRect(QRectF(x, 28 - heights[i], 5, heights[i]));
    }
    p.setPen(line(kNavyDark, 1.6));
    p.drawLine(QPointF(2, 28.5), QPointF(30, 28.5));
}

void drawWave(QPainter& p)
{
    QPolygonF sine;
    QPolygonF distorted;
    // 49 points span one period from x 3 to 29. The 5th and 7th harmonics are added and the sum
    // divided by 1.1, so at a quarter period (1 + 0.22 - 0.12) / 1.1 = 1 and both curves peak 9
    // units above the axis.
    for (int i = 0; i <= 48; ++i) {
        const double x = i / 48.0;
        const double a = 2.0 * std::numbers::pi * x;
        sine << QPointF(3 + 26 * x, 16 - 9 * std::sin(a));
        distorted << QPointF(
            3 + 26 * x,
            16 - 9 * (std::sin(a) + 0.22 * std::sin(5 * a) + 0.12 * std::sin(7 * a)) / 1.1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(line(kSky, 1.4));
    p.drawPolyline(sine);
    p.setPen(line(kAmber, 2.2));
    p.drawPolyline(distorted);
    p.setPen(line(kNavy, 1.2));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
}

void drawDocument(QPainter& p)
{
    QPainterPath sheet;
    // The outline skips the top right corner from (20, 3) to (26, 9); the two lines after the fill
    // draw the folded flap in that corner.
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(line(kNavy, 2.0));
    p.setBrush(QColor(0xf4, 0xf7, 0xfb));
    p.drawPath(sheet);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    p.setPen(line(kNavy, 1.5));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(11, 14 + 4 * i), QPointF(22, 14 + 4 * i));
    p.setPen(line(kAmber, 1.8));
    p.drawLine(QPointF(11, 25), QPointF(18, 25));
}

void drawLoadSymbol(QPainter& p, const QRectF& area)
{
    // A supply line down into a resistor box with its earth.
    const qreal cx = area.center().x();
    p.setPen(line(kSky, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx, area.top()), QPointF(cx, area.top() + 12));
    // For the series picture's symbol area (top 6, height 60) the box runs from y 18 to 50, and
    // foot = 66 - 16 = 50, so the earth lead starts right at the box's bottom edge.
    p.drawRect(QRectF(cx - 9, area.top() + 12, 18, area.height() - 28));
    const qreal foot = area.bottom() - 16;
    p.drawLine(QPointF(cx, foot), QPointF(cx, foot + 6));
    // The earth bars narrow from 20 to 12 to 4 units, each 4 units lower than the last.
    p.drawLine(QPointF(cx - 10, foot + 6), QPointF(cx + 10, foot + 6));
    p.drawLine(QPointF(cx - 6, foot + 10), QPointF(cx + 6, foot + 10));
    p.drawLine(QPointF(cx - 2, foot + 14), QPointF(cx + 2, foot + 14));
}

void drawCabinet(QPainter& p, const QRectF& area, const QColor& accent)
{
    QLinearGradient body(area.topLeft(), area.topRight());
    body.setColorAt(0.0, QColor(0xe8, 0xec, 0xf2));
    body.setColorAt(1.0, QColor(0xc5, 0xcd, 0xd8));
    p.setPen(line(kNavyDark, 1.6));
    p.setBrush(body);
    p.drawRoundedRect(area, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(area.left() + 1, area.top() + 1, area.width() - 2, 8));
    // Display and vents.
    p.setBrush(kNavyDark);
    p.drawRoundedRect(QRectF(area.left() + 8, area.top() + 15, area.width() - 16, 10), 2, 2);
    p.setPen(line(QColor(0x8a, 0x96, 0xa8), 1.4));
    // With the series picture's area (top 6, bottom 66) the vents fall at y 38, 43, 48 and 53, all
    // within the limit of 62; a shorter area gets fewer vents.
    for (int i = 0; i < 4; ++i) {
        const qreal y = area.top() + 32 + 5 * i;
        if (y > area.bottom() - 4)
            break;
        p.drawLine(QPointF(area.left() + 8, y), QPointF(area.right() - 8, y));
    }
}

} // namespace

QPixmap wizardTabPixmap(int step, int edgePx)
{
    // A step outside 0..5 or an edge of zero or less gives a null pixmap; any valid step not
    // handled by the earlier cases draws the document.
    if (step < 0 || step > 5 || edgePx <= 0)
        return {};
    QPixmap pixmap(edgePx, edgePx);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // This pixmap carries no device pixel ratio; the scale maps the grid onto the edge, for
    // example 24 / 32 = 0.75.
    p.scale(edgePx / 32.0, edgePx / 32.0);
    switch (step) {
    case 0:
        drawCard(p);
        break;
    case 1:
        drawTransformer(p);
        break;
    case 2:
        drawTree(p);
        break;
    case 3:
        drawBars(p);
        break;
    case 4:
        drawWave(p);
        break;
    default:
        drawDocument(p);
        break;
    }
    return pixmap;
}

QIcon wizardTabIcon(int step)
{
    QIcon icon;
    // QIcon picks the stored pixmap that best fits the size requested, so each size is drawn sharp
    // rather than scaled from a single pixmap.
    for (const int edge : {16, 24, 32, 48})
        icon.addPixmap(wizardTabPixmap(step, edge));
    return icon;
}

QPixmap seriesPicture(int seriesCode, const QString& seriesName, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPixmap(kSeriesPictureSize, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, kSeriesPictureSize.width(), kSeriesPictureSize.height());
    // Only codes 1 to 5 are drives; any other code, including a negative one, takes accent 0 and
    // the load symbol.
    const bool drive = seriesCode >= 1 && seriesCode <= 5;
    const QColor accent = kSeriesAccent[static_cast<std::size_t>(drive ? seriesCode : 0)];

    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0.0, kNavyDark);
    ground.setColorAt(1.0, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(area, 6, 6);
    p.setBrush(accent);
    p.drawRoundedRect(QRectF(0, 0, 6, area.height()), 3, 3);

    // The symbol box is 44 wide at x 18, inset 6 units top and bottom: 60 units high in the
    // 72-unit picture.
    const QRectF symbol(18, 6, 44, area.height() - 12);
    if (drive)
        drawCabinet(p, symbol, accent);
    else
        drawLoadSymbol(p, symbol);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(Qt::white);
    // The name gets x 78 onward, 270 wide and 56 high, wrapped and vertically centred; the accent
    // rule under it runs from x 78 to 150 at y 62.
    const QRectF text(78, 8, area.width() - 90, area.height() - 16);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, seriesName);
    p.setPen(line(accent, 3.0));
    p.drawLine(QPointF(78, area.bottom() - 10), QPointF(150, area.bottom() - 10));
    return pixmap;
}

QPixmap supplyDiagram(qreal devicePixelRatio, bool pcc1InForce)
{
    QPixmap pixmap = blankPixmap(kSupplyDiagramSize, devicePixelRatio);
    QPainter p(&pixmap);
    // The whole logical area goes to PaintSupplyDiagram, which does all the drawing; unlike the
    // other pictures, no antialiasing hint is set here.
    PaintSupplyDiagram(p, QRectF(QPointF(0, 0), QSizeF(kSupplyDiagramSize)), pcc1InForce);
    return pixmap;
}

} // namespace quillon
