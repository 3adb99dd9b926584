/*
 * Draws prepared report pages with QPainter, either into any target rectangle or into a white
 * QImage at a chosen resolution. Millimetre positions and sizes are scaled by one factor taken
 * from the target's width. Pictures are drawn first, then lines, then text, so text lies on top.
 * The two image functions size a picture from the paper and the resolution and hand it to
 * PaintReportPage.
 */
#include "report/reportrenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace quillon {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

} // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, const QSizeF& paperMm,
                     const QRectF& target)
{
    painter.save();
    // Only the width sets the scale. A target of another aspect ratio is not stretched to its
    // height.
    const double scale = target.width() / paperMm.width(); // device units per millimetre
    const auto rect = [&](const QRectF& mm) {
        return QRectF(target.left() + mm.left() * scale, target.top() + mm.top() * scale,
                      mm.width() * scale, mm.height() * scale);
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    for (const ReportPicture& picture : page.pictures) {
        if (!picture.image.isNull())
            painter.drawImage(rect(picture.mm), picture.image);
    }
    for (const ReportLine& line : page.lines) {
        // The pen is at least 0.5 device units wide, so a very thin rule still shows at low
        // resolution.
        QPen pen(line.color, std::max(0.5, line.widthMm * scale));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(
            QLineF(target.left() + line.mm.x1() * scale, target.top() + line.mm.y1() * scale,
                   target.left() + line.mm.x2() * scale, target.top() + line.mm.y2() * scale));
    }
    for (const ReportText& text : page.texts) {
        const QRectF box = rect(text.mm);
        if (text.fill.alpha() > 0)
            painter.fillRect(box, text.fill);
        // Example: 10 pt at 300 dpi, where scale ≈ 11.81 px/mm, gives 10/72 × 25.4 ≈ 3.53 mm ≈
        // 41.7, which rounds to 42 px. The size never falls below 1 px.
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        // Points to device units through the page's own scale, so the text
        // keeps its size on screen, paper and pictures alike.
        font.setPixelSize(
            std::max(1, int(std::lround(text.pointSize / kPointsPerInch * kMmPerInch * scale))));
        font.setBold(text.bold);
        font.setUnderline(text.underline);
        painter.setFont(font);
        painter.setPen(text.color);
        painter.drawText(box, int(text.align) | Qt::TextWordWrap, text.text);
    }
    painter.restore();
}

void RenderReportPageInto(QImage& image, const ReportPage& page, const QSizeF& paperMm,
                          int dotsPerInch)
{
    // At 300 dpi there are about 11.81 pixels per mm, so 215.9 mm becomes 2550 px wide, and about
    // 11811 dots per metre is stored in the image.
    const double pixelsPerMm = dotsPerInch / kMmPerInch;
    const QSize size(int(std::lround(paperMm.width() * pixelsPerMm)),
                     int(std::lround(paperMm.height() * pixelsPerMm)));
    // The old buffer is kept only when both size and format match. The white fill then clears the
    // previous page.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(pixelsPerMm * 1000.0)));
    image.setDotsPerMeterY(int(std::lround(pixelsPerMm * 1000.0)));
    QPainter painter(&image);
    PaintReportPage(painter, page, paperMm, QRectF(QPointF(0, 0), QSizeF(size)));
}

QImage RenderReportPage(const ReportDocument& document, std::size_t page, int dotsPerInch)
{
    QImage image;
    // An out-of-range index draws an empty page, giving a white picture of paper size.
    RenderReportPageInto(image, page < document.pages.size() ? document.pages[page] : ReportPage{},
                         document.paperMm, dotsPerInch);
    return image;
}

} // namespace quillon
