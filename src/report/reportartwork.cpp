/*
 * Draws the report's fixed artwork with QPainter: the one-line supply diagram and the header logo.
 * PaintSupplyDiagram lays out its shapes in a fixed frame of design units and maps that frame into
 * any target rectangle, so it can draw into OneLineDiagram's small image or onto whatever painter
 * a caller passes. The supply line is drawn first, and white-filled symbols go over it, so the
 * line seems to stop at each symbol's outline.
 */
#include "report/reportartwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillon {

namespace {

const QColor kInk{0x1f, 0x29, 0x37};
const QColor kBlue{0x1d, 0x4e, 0x89};
const QColor kMarker{0xd0, 0x1f, 0x1f};

// A transformer symbol: two touching circles, centred on (x, y).
void drawTransformer(QPainter& p, double x, double y)
{
    p.drawEllipse(QPointF(x - 6, y), 10, 10);
    p.drawEllipse(QPointF(x + 6, y), 10, 10);
}

void drawCaption(QPainter& p, double x, double y, const QString& text)
{
    // The caption is centred on x in a 100-unit box whose top is at y.
    p.drawText(QRectF(x - 50, y, 100, 14), Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace

void PaintSupplyDiagram(QPainter& p, const QRectF& target, bool pcc1InForce)
{
    p.save();
    // The smaller ratio keeps the proportions. A 320 x 70 target gives min(0.727, 0.729) = 0.727,
    // so the frame fills the width, and the translate centres it vertically.
    const double scale =
        std::min(target.width() / kSupplyDiagramWidth, target.height() / kSupplyDiagramHeight);
    p.translate(target.center().x() - kSupplyDiagramWidth * scale / 2,
                target.center().y() - kSupplyDiagramHeight * scale / 2);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    p.setFont(font);

    const double y = 52;
    const double utilityX = 86;
    const double pcc1X = 150;
    const double userX = 214;
    const double pcc2X = 278;
    const double busX = 330;

    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(38, y), QPointF(busX, y));

    // The utility source: a circle with a sine.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(22, y), 15, 15);
    QPainterPath sine;
    // Twenty-one points make one full sine period from x 13 to 31 inside the circle. y is
    // subtracted so the wave rises first, because y grows downward.
    for (int i = 0; i <= 20; ++i) {
        const double x = 13 + 18.0 * i / 20.0;
        const double v = y - 6 * std::sin(2 * std::numbers::pi * i / 20.0);
        if (i == 0)
            sine.moveTo(x, v);
        else
            sine.lineTo(x, v);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(sine);

    // The two transformers, one on each side of PCC1.
    p.setBrush(Qt::white);
    // The white fill hides the supply line where it passes through the circles.
    drawTransformer(p, utilityX, y);
    drawTransformer(p, userX, y);
    p.setBrush(Qt::NoBrush);

    // The plant bus and its loads: a drive with its motor, a linear load.
    p.setPen(QPen(kInk, 4));
    p.drawLine(QPointF(busX, y - 24), QPointF(busX, y + 24));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(busX, y - 14), QPointF(418, y - 14));
    p.drawLine(QPointF(busX, y + 14), QPointF(372, y + 14));
    p.setBrush(Qt::white);
    // The VFD box straddles the upper feeder and its white fill covers it; the motor circle at 424
    // likewise covers the feeder's end at 418.
    p.drawRect(QRectF(356, y - 24, 28, 20));
    p.drawText(QRectF(356, y - 24, 28, 20), Qt::AlignCenter, QStringLiteral("VFD"));
    p.drawEllipse(QPointF(424, y - 14), 10, 10);
    p.drawText(QRectF(414, y - 24, 20, 20), Qt::AlignCenter, QStringLiteral("M"));
    p.drawRect(QRectF(372, y + 8, 26, 12));
    p.setBrush(Qt::NoBrush);

    // The coupling points as bars across the line.
    p.setPen(QPen(kBlue, 3));
    p.drawLine(QPointF(pcc1X, y - 11), QPointF(pcc1X, y + 11));
    p.drawLine(QPointF(pcc2X, y - 11), QPointF(pcc2X, y + 11));

    p.setPen(kInk);
    drawCaption(p, 22, y + 18, QStringLiteral("Utility"));
    drawCaption(p, utilityX, y + 14, QStringLiteral("Utility XFMR"));
    drawCaption(p, pcc1X, y + 14, QStringLiteral("PCC1"));
    drawCaption(p, userX, y + 14,
                pcc1InForce ? QStringLiteral("Facility XFMR") : QStringLiteral("Service XFMR"));
    drawCaption(p, pcc2X, y + 14, QStringLiteral("PCC2"));
    drawCaption(p, 386, y + 26, QStringLiteral("Loads"));

    // The marker of the point in force and where it sits.
    const double markerX = pcc1InForce ? pcc1X : pcc2X;
    // The marker circle (radius 15) encloses the bar (half-height 11). The label above it is 220
    // wide and runs from y 8 to 24, and the leader goes from the label's bottom to the circle's
    // top at y - 15.
    p.setPen(QPen(kMarker, 2));
    p.drawEllipse(QPointF(markerX, y), 15, 15);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    const QString location = pcc1InForce ? QStringLiteral("PCC: Facility XFMR Primary Side")
                                         : QStringLiteral("PCC: Service XFMR Secondary Side");
    p.drawText(QRectF(markerX - 110, 8, 220, 16), Qt::AlignCenter, location);
    p.drawLine(QPointF(markerX, 24), QPointF(markerX, y - 15));
    // Restoring undoes the translation, scale, font and pens, so the caller's painter is left as
    // it was given.
    p.restore();
}

QImage OneLineDiagram(bool pccAtPcc1)
{
    QImage image(320, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The whole image is the target, so the 440 x 96 frame scales by about 0.727 and fills the
    // 320-pixel width.
    PaintSupplyDiagram(p, QRectF(0, 0, image.width(), image.height()), pccAtPcc1);
    return image;
}

QImage ReportMainLogo()
{
    // 108.5 x 17.5 mm at about 6 pixels per millimetre.
    QImage image(651, 105, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A stylised spectrum: five falling bars in a rounded frame at the right.
    const QRectF frame(image.width() - 118, 8, 110, 89);
    // The frame spans x 533 to 643 and y 8 to 97 of the 651 x 105 image, which leaves 8 pixels at
    // the right, top and bottom.
    p.setPen(QPen(kBlue, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 10, 10);
    const double heights[] = {62, 40, 28, 18, 12};
    for (int i = 0; i < 5; ++i) {
        const double h = heights[i];
        // Each bar is 11 wide at a pitch of 17 and stands on a base 12 pixels above the frame's
        // bottom; only the first, tallest bar is blue.
        p.fillRect(QRectF(frame.left() + 14 + i * 17, frame.bottom() - 12 - h, 11, h),
                   i == 0 ? kBlue : QColor(0xe0, 0x8a, 0x1e));
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(58);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    // The name is right-aligned in a box that ends 130 pixels from the right edge, 12 pixels short
    // of the frame.
    p.drawText(QRectF(0, 0, image.width() - 130, image.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Korvane Quillon"));
    return image;
}

} // namespace quillon
