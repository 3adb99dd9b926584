/*
 * Paints the program's pictures with QPainter: the title picture, the splash picture, a square
 * icon and a gridded backdrop. Shared helpers draw a one-line plant diagram, the product name with
 * an edition line, a distorted sine polyline and the title tiles. titleTileRect fixes each tile's
 * rectangle in title-picture coordinates. The pixmaps are sized in device pixels, while the
 * drawing uses logical coordinates. The helpers change the painter's pen, brush and font and leave
 * them changed, so each step sets what it needs before drawing.
 */
#include "ui/artwork.h"
#include "ui/artworkcolours.h"

#include "core/globalstate.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quillon {

namespace {

using namespace artwork;

// A 50 Hz wave with 5th and 7th harmonics, the shape a six-pulse drive
// draws: y(t) = sin t + 0.22 sin 5t + 0.12 sin 7t over one period.
QPolygonF distortedWave(const QRectF& box, int samples = 120)
{
    // The loop emits samples + 1 points, so the last point ends the period at the box's right
    // edge.
    QPolygonF wave;
    for (int i = 0; i <= samples; ++i) {
        const double t = 2.0 * std::numbers::pi * i / samples;
        const double y = std::sin(t) + 0.22 * std::sin(5.0 * t) + 0.12 * std::sin(7.0 * t);
        // Screen y grows downward, hence the subtraction. The wave is scaled to 1/1.3 of half the
        // box height around the centre line.
        wave << QPointF(box.left() + box.width() * i / samples,
                        box.center().y() - y / 1.3 * box.height() / 2.0);
    }
    return wave;
}

} // namespace

void paintBackdrop(QPainter& p, const QRectF& area, QPointF gridOrigin)
{
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, kNavyDark);
    sky.setColorAt(1.0, kNavy);
    p.fillRect(area, sky);
    // Faint grid, as on a chart recorder.
    constexpr double step = 40.0;
    p.setPen(QPen(QColor(255, 255, 255, 14), 1.0));
    // This is the first grid position at or before the area's left edge that lies a whole number
    // of steps from the origin. With origin x 100 and left 15, ceil(85 / 40) = 3, so x0 = -20 and
    // lines fall at -20, 20, 60, 100 and so on.
    const double x0 = gridOrigin.x() - std::ceil((gridOrigin.x() - area.left()) / step) * step;
    const double y0 = gridOrigin.y() - std::ceil((gridOrigin.y() - area.top()) / step) * step;
    for (double x = x0; x < area.right(); x += step)
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (double y = y0; y < area.bottom(); y += step)
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

namespace {

// Transformer symbol: two touching circles stacked vertically.
void paintTransformer(QPainter& p, QPointF top, double r)
{
    p.drawEllipse(QPointF(top.x(), top.y() + r), r, r);
    // The centres are 1.6 r apart, so the circles overlap and the symbol spans 3.6 r; callers
    // therefore advance y by 3.6 r.
    p.drawEllipse(QPointF(top.x(), top.y() + 2.6 * r), r, r);
}

// The plant as a one-line diagram: utility, transformer, PCC1, transformer,
// PCC2 and three drives with their motors, drawn top to bottom in `box`.
void paintOneLineDiagram(QPainter& p, const QRectF& box)
{
    const double x = box.center().x();
    // Height of the drawing: 12.8 r plus 100 px of connecting lines.
    const double r = std::min(box.width() * 0.12, (box.height() - 100.0) / 12.8);
    QPen line(QColor(255, 255, 255, 190), 2.0);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
    QFont small = p.font();
    small.setPixelSize(12);
    small.setBold(true);
    p.setFont(small);

    // Draws a thick amber bus bar with its name right-aligned above its right half. It then
    // restores the line pen, so the connectors that follow keep it.
    const auto bus = [&](double y, double halfWidth, const QString& name) {
        p.setPen(QPen(kAmber, 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x - halfWidth, y), QPointF(x + halfWidth, y));
        p.setPen(kAmber);
        p.drawText(QRectF(x, y - 22, halfWidth, 18), Qt::AlignRight | Qt::AlignBottom, name);
        p.setPen(line);
    };

    double y = box.top();
    // Utility source: a circle with a tilde.
    p.drawEllipse(QPointF(x, y + r), r, r);
    // The tilde is drawn in the 12 px bold font set above.
    p.drawText(QRectF(x - r, y, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("~"));
    y += 2 * r;
    p.drawLine(QPointF(x, y), QPointF(x, y + 18));
    y += 18;
    paintTransformer(p, QPointF(x, y), r);
    y += 3.6 * r;
    p.drawLine(QPointF(x, y), QPointF(x, y + 16));
    y += 16;
    bus(y, 2.5 * r, QStringLiteral("PCC1"));
    p.drawLine(QPointF(x, y), QPointF(x, y + 16));
    y += 16;
    paintTransformer(p, QPointF(x, y), r);
    y += 3.6 * r;
    p.drawLine(QPointF(x, y), QPointF(x, y + 16));
    y += 16;
    bus(y, 3.5 * r, QStringLiteral("PCC2"));
    // Feeders are 2.8 r apart and each drive box is 1.8 r wide, so neighbouring drives leave a 1 r
    // gap; the PCC2 bus half-width of 3.5 r spans them.
    const std::array<double, 3> feeders{x - 2.8 * r, x, x + 2.8 * r};
    for (double fx : feeders) {
        p.drawLine(QPointF(fx, y), QPointF(fx, y + 22));
        // A drive: a box with a diagonal, then its motor.
        const QRectF drive(fx - 0.9 * r, y + 22, 1.8 * r, 1.8 * r);
        p.drawRect(drive);
        p.drawLine(drive.bottomLeft(), drive.topRight());
        p.drawLine(QPointF(fx, drive.bottom()), QPointF(fx, drive.bottom() + 12));
        // The motor's centre is 0.9 r below the end of its 12 px lead, so the circle touches it.
        p.drawEllipse(QPointF(fx, drive.bottom() + 12 + 0.9 * r), 0.9 * r, 0.9 * r);
        p.drawText(QRectF(fx - 0.9 * r, drive.bottom() + 12, 1.8 * r, 1.8 * r), Qt::AlignCenter,
                   QStringLiteral("M"));
    }
}

// Draws the tile's icon inside g, placing every point as a fraction of g's size. The outline is
// navy and the accent amber.
void paintTileGlyph(QPainter& p, TitleTile tile, const QRectF& g)
{
    p.setPen(QPen(kNavy, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (tile) {
    case TitleTile::NewProject: {
        QPainterPath page;
        page.moveTo(g.left() + 0.2 * g.width(), g.top());
        page.lineTo(g.left() + 0.65 * g.width(), g.top());
        page.lineTo(g.left() + 0.85 * g.width(), g.top() + 0.2 * g.height());
        page.lineTo(g.left() + 0.85 * g.width(), g.bottom());
        page.lineTo(g.left() + 0.2 * g.width(), g.bottom());
        page.closeSubpath();
        p.drawPath(page);
        p.setPen(QPen(kAmber, 4.0, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(g.left() + 0.52 * g.width(), g.top() + 0.58 * g.height());
        // A plus sign centred on the page, 0.32 of the glyph wide and tall.
        p.drawLine(c - QPointF(0.16 * g.width(), 0), c + QPointF(0.16 * g.width(), 0));
        p.drawLine(c - QPointF(0, 0.16 * g.height()), c + QPointF(0, 0.16 * g.height()));
        break;
    }
    case TitleTile::OpenProject: {
        QPainterPath folder;
        folder.moveTo(g.left(), g.top() + 0.2 * g.height());
        folder.lineTo(g.left() + 0.35 * g.width(), g.top() + 0.2 * g.height());
        folder.lineTo(g.left() + 0.45 * g.width(), g.top() + 0.32 * g.height());
        folder.lineTo(g.right(), g.top() + 0.32 * g.height());
        folder.lineTo(g.right(), g.bottom() - 0.1 * g.height());
        folder.lineTo(g.left(), g.bottom() - 0.1 * g.height());
        folder.closeSubpath();
        p.drawPath(folder);
        p.setPen(QPen(kAmber, 3.0));
        p.drawLine(QPointF(g.left(), g.top() + 0.45 * g.height()),
                   QPointF(g.right(), g.top() + 0.45 * g.height()));
        break;
    }
    case TitleTile::ActiveProject: {
        p.drawRoundedRect(g.adjusted(0, 0.1 * g.height(), 0, -0.1 * g.height()), 4, 4);
        p.setPen(QPen(kAmber, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(distortedWave(
            g.adjusted(0.1 * g.width(), 0.25 * g.height(), -0.1 * g.width(), -0.25 * g.height()),
            60));
        break;
    }
    case TitleTile::Documentation: {
        const QRectF book = g.adjusted(0, 0.1 * g.height(), 0, -0.1 * g.height());
        p.drawRect(QRectF(book.left(), book.top(), book.width() / 2, book.height()));
        // Two rectangles side by side form an open book.
        p.drawRect(QRectF(book.center().x(), book.top(), book.width() / 2, book.height()));
        break;
    }
    }
}

struct TileText
{
    TitleTile tile;
    const char* caption;
    const char* detail;
};

// The tiles are painted in this order.
constexpr std::array<TileText, 4> kTiles{{
    {TitleTile::NewProject, "New Project", "Start a harmonics estimation"},
    {TitleTile::OpenProject, "Open Project", "Continue a saved project"},
    {TitleTile::ActiveProject, "Active Project", "Back to the project at hand"},
    {TitleTile::Documentation, "Documentation", "Product literature and help"},
}};

void paintTile(QPainter& p, const TileText& text)
{
    const QRectF r = titleTileRect(text.tile);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the same rounded rectangle shifted 3 px down in translucent black.
    p.drawRoundedRect(r.translated(0, 3), 10, 10);
    // The New Project tile is slightly more opaque than the others.
    p.setBrush(QColor(255, 255, 255, text.tile == TitleTile::NewProject ? 250 : 236));
    p.drawRoundedRect(r, 10, 10);

    QFont captionFont = p.font();
    captionFont.setPixelSize(17);
    captionFont.setBold(true);
    QFont detailFont = p.font();
    detailFont.setPixelSize(12);
    detailFont.setBold(false);

    // The Documentation tile is a wide strip. It has a small glyph at the left, the caption, and a
    // chevron at the right edge, with no detail text.
    if (text.tile == TitleTile::Documentation) {
        paintTileGlyph(p, text.tile, QRectF(r.left() + 14, r.top() + 10, 34, r.height() - 20));
        p.setFont(captionFont);
        p.setPen(kNavyDark);
        p.drawText(r.adjusted(60, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(text.caption));
        p.setFont(detailFont);
        p.setPen(kNavy);
        p.drawText(r.adjusted(60, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QStringLiteral("\u203a"));
        return;
    }
    const double glyph = 56.0;
    paintTileGlyph(p, text.tile, QRectF(r.center().x() - glyph / 2, r.top() + 24, glyph, glyph));
    p.setFont(captionFont);
    p.setPen(kNavyDark);
    // The caption starts 24 + 56 + 14 = 94 px below the tile's top, under the glyph.
    const QRectF captionBox(r.left() + 8, r.top() + 24 + glyph + 14, r.width() - 16, 24);
    p.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(text.caption));
    p.setFont(detailFont);
    p.setPen(QColor(0x44, 0x55, 0x6a));
    // The detail text wraps within a 40 px high box under the caption.
    p.drawText(QRectF(r.left() + 10, captionBox.bottom() + 4, r.width() - 20, 40),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromLatin1(text.detail));
    if (text.tile == TitleTile::NewProject) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        // A 6 px amber strip along the bottom marks the primary tile.
        p.drawRoundedRect(QRectF(r.left(), r.bottom() - 6, r.width(), 6), 3, 3);
    }
}

// "Korvane Quillon" in bold white with "(Industrial Edition)" in amber
// below it, the name's baseline at `baseline`.
void paintProductName(QPainter& p, QPointF baseline, int namePx)
{
    QFont name = p.font();
    name.setPixelSize(namePx);
    name.setBold(true);
    p.setFont(name);
    p.setPen(kInk);
    p.drawText(baseline, QStringLiteral("Korvane Quillon"));
    QFont edition = p.font();
    // The edition line uses half the name's size and sits 0.78 namePx lower; for 46 px that is 23
    // px text about 35.9 px below the baseline.
    edition.setPixelSize(namePx / 2);
    edition.setBold(false);
    p.setFont(edition);
    p.setPen(kAmber);
    p.drawText(baseline + QPointF(3, 0.78 * namePx), QStringLiteral("(Industrial Edition)"));
}

QPixmap blankPixmap(QSize size, qreal dpr)
{
    // Logical size times ratio, rounded: 600 logical pixels at 1.5 become 900 device pixels.
    // setDevicePixelRatio lets painters keep using logical coordinates.
    QPixmap pixmap(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(kNavyDark);
    return pixmap;
}

} // namespace

QRect titleTileRect(TitleTile tile)
{
    // The primary tile is taller; the bottoms of the three large tiles line
    // up at y = 468.
    switch (tile) {
    case TitleTile::NewProject:
        return {330, 268, 172, 200};
    case TitleTile::OpenProject:
        return {517, 291, 198, 177};
    case TitleTile::ActiveProject:
        return {731, 292, 198, 176};
    case TitleTile::Documentation:
        // Its right edge, 588 + 341 = 929, matches the Active Project tile's 731 + 198.
        return {588, 486, 341, 48};
    }
    // Reached only for a value outside the enum; it returns an empty rectangle.
    return {};
}

QPixmap titlePicture(qreal devicePixelRatio)
{
    QPixmap pixmap = blankPixmap(kTitlePictureSize, devicePixelRatio);
    // The fill from blankPixmap is replaced by transparency, and no backdrop is painted here.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The supply the program models, down the left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    // A faint panel behind the diagram, with the diagram's box inset 20 px at the sides.
    p.drawRoundedRect(QRectF(40, 40, 250, 482), 14, 14);
    paintOneLineDiagram(p, QRectF(60, 72, 210, 440));

    paintProductName(p, QPointF(330, 110), 46);
    QFont tagline = p.font();
    tagline.setPixelSize(15);
    p.setFont(tagline);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(QRectF(333, 168, 600, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Harmonic distortion of variable-frequency drives and linear "
                              "loads in a plant fed by two transformers, judged against "
                              "IEEE 519 and IEC 61000-3-12."));
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    p.setBrush(Qt::NoBrush);
    // A thin wave under the tagline, spanning nearly its width.
    p.drawPolyline(distortedWave(QRectF(333, 226, 596, 28)));

    // paintTile positions each tile itself through titleTileRect.
    for (const TileText& tile : kTiles)
        paintTile(p, tile);
    return pixmap;
}

QPixmap splashPicture(qreal devicePixelRatio)
{
    QPixmap pixmap = blankPixmap(kSplashPictureSize, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(kSplashPictureSize));
    // Using the area's own corner as the grid origin starts the grid lines at its edges.
    paintBackdrop(p, area, area.topLeft());
    paintOneLineDiagram(p, QRectF(30, 36, 150, 360));

    paintProductName(p, QPointF(210, 150), 38);
    QFont version = p.font();
    version.setPixelSize(13);
    p.setFont(version);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QPointF(212, 214), QStringLiteral("Version ") + QString::fromUtf16(kProgramVersion));
    p.setPen(QPen(kAmber, 2.0));
    p.drawPolyline(distortedWave(QRectF(212, 250, 340, 60)));
    // The status line stands on a light band at the bottom.
    p.fillRect(QRectF(0, 410, 600, 60), QColor(255, 255, 255, 235));
    return pixmap;
}

QPixmap programIconPixmap(int edgePx)
{
    QPixmap pixmap(edgePx, edgePx);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below is in a 64-unit square; edgePx 32 scales it by 0.5. This pixmap gets no
    // device pixel ratio.
    p.scale(edgePx / 64.0, edgePx / 64.0);
    // Same drawing as data/desktop/quillon.svg.
    QLinearGradient fill(QPointF(0, 0), QPointF(64, 64));
    fill.setColorAt(0.0, kNavy);
    fill.setColorAt(1.0, kNavyDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(QPen(QColor(255, 255, 255, 110), 2.0));
    p.drawLine(QPointF(8, 32), QPointF(56, 32));
    p.setPen(QPen(kAmber, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // 48 samples, fewer than the default 120, for the small icon.
    p.drawPolyline(distortedWave(QRectF(8, 12, 48, 40), 48));
    return pixmap;
}

} // namespace quillon
