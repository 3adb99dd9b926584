#include "report/reportartwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace quillon {

namespace {

const QColor kInk{0x1f, 0x29, 0x37};
const QColor kBlue{0x1d, 0x4e, 0x89};
const QColor kMarker{0xd0, 0x1f, 0x1f};

// A transformer symbol: two touching circles, centred on (x, y).
void drawTransformer(QPainter& p, double x, double y)
{
    p.drawEllipse(QPointF(x - 5, y), 8, 8);
    p.drawEllipse(QPointF(x + 5, y), 8, 8);
}

void drawCaption(QPainter& p, double x, double y, const QString& text)
{
    p.drawText(QRectF(x - 40, y, 80, 14), Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace

QImage OneLineDiagram(bool pccAtPcc1)
{
    QImage image(320, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    p.setFont(font);

    const double y = 24;
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(8, y), QPointF(300, y));
    p.setBrush(Qt::white);
    drawTransformer(p, 50, y);
    drawTransformer(p, 170, y);
    // The load: an arrow at the end of the line.
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{{300, y - 6}, {312, y}, {300, y + 6}});
    p.setBrush(Qt::NoBrush);

    // The two coupling points as short bars across the line.
    const double pcc1X = 110;
    const double pcc2X = 240;
    p.setPen(QPen(kBlue, 3));
    p.drawLine(QPointF(pcc1X, y - 10), QPointF(pcc1X, y + 10));
    p.drawLine(QPointF(pcc2X, y - 10), QPointF(pcc2X, y + 10));

    p.setPen(kInk);
    drawCaption(p, 50, y + 12, QStringLiteral("Utility"));
    drawCaption(p, 170, y + 12, pccAtPcc1 ? QStringLiteral("Facility") : QStringLiteral("Service"));
    drawCaption(p, pcc1X, y + 12, QStringLiteral("PCC1"));
    drawCaption(p, pcc2X, y + 12, QStringLiteral("PCC2"));
    drawCaption(p, 300, y + 12, QStringLiteral("Load"));

    // The marker of the point in force.
    const double markerX = pccAtPcc1 ? pcc1X : pcc2X;
    p.setPen(QPen(kMarker, 2));
    p.drawEllipse(QPointF(markerX, y), 13, 13);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(markerX - 30, 0, 60, 11), Qt::AlignCenter, QStringLiteral("PCC"));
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
    p.setPen(QPen(kBlue, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(frame, 10, 10);
    const double heights[] = {62, 40, 28, 18, 12};
    for (int i = 0; i < 5; ++i) {
        const double h = heights[i];
        p.fillRect(QRectF(frame.left() + 14 + i * 17, frame.bottom() - 12 - h, 11, h),
                   i == 0 ? kBlue : QColor(0xe0, 0x8a, 0x1e));
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(58);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(0, 0, image.width() - 130, image.height()),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Korvane Quillon"));
    return image;
}

} // namespace quillon
