/*
 * Paints a fixed-size miniature of the report's first page: a white sheet with a shadow, a dashed
 * logo box, three numbered blocks filled with grey text lines, and filler lines for the tables
 * below. Positions are measured from the page rectangle, so moving the page moves everything drawn
 * on it.
 */
#include "ui/reportsketch.h"

#include <QPainter>

namespace quillon {

namespace {

// 150 x 194 keeps the letter ratio: 150 * 11 / 8.5 is about 194.1.
constexpr int kPageWidth = 150;
constexpr int kPageHeight = 194; // a letter page, 8.5 x 11

// Grey text lines standing for a block's content.
void drawLines(QPainter& p, const QRectF& area, int count)
{
    p.setPen(QPen(QColor(0xb8, 0xb8, 0xb8), 1.5));
    // Spreads the lines evenly, with a gap above the first and below the last: 3 lines in a
    // 30-pixel area fall at 7.5, 15 and 22.5.
    const double step = area.height() / (count + 1);
    for (int i = 1; i <= count; ++i) {
        const double y = area.top() + step * i;
        // The last line stops at 60% of the width, like the end of a paragraph.
        const double right = i == count ? area.left() + area.width() * 0.6 : area.right();
        p.drawLine(QPointF(area.left(), y), QPointF(right, y));
    }
}

// A block with its number in a circle at the upper left.
void drawBlock(QPainter& p, const QRectF& area, int number, int lines)
{
    p.setPen(QPen(QColor(0x4a, 0x6f, 0xa5), 1.0));
    p.setBrush(QColor(0xea, 0xf1, 0xfb));
    p.drawRect(area);
    // The lines start 14 pixels in, clear of the 11-pixel badge set 2 pixels from the left edge.
    drawLines(p, area.adjusted(14, 2, -4, -2), lines);
    const QRectF badge(area.left() + 2, area.top() + 2, 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(badge, Qt::AlignCenter, QString::number(number));
}

} // namespace

ReportSketch::ReportSketch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportSketch"));
    // Fixed at the size hint, 158 x 202, which leaves room for the page's 3.5-pixel offset and its
    // 3-pixel shadow.
    setFixedSize(sizeHint());
}

QSize ReportSketch::sizeHint() const
{
    return {kPageWidth + 8, kPageHeight + 8};
}

void ReportSketch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel origin keeps the 1-pixel borders sharp with antialiasing.
    const QRectF page(3.5, 3.5, kPageWidth, kPageHeight);
    // The page with a soft shadow.
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 40));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(page);

    // The logo in the upper left, above block #1.
    const QRectF logo(page.left() + 8, page.top() + 8, 52, 22);
    p.setPen(QPen(QColor(0x9a, 0x7b, 0x2f), 1.0, Qt::DashLine));
    p.setBrush(QColor(0xfb, 0xf3, 0xdc));
    p.drawRect(logo);
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(QColor(0x9a, 0x7b, 0x2f));
    p.drawText(logo, Qt::AlignCenter, QStringLiteral("LOGO"));

    const double left = page.left() + 8;
    // 8-pixel margins on each side. The filler below starts 80 under the logo and ends 8 above the
    // page bottom: 197.5 - 33.5 - 88 gives 76.
    const double width = page.width() - 16;
    // Blocks 1 and 2 sit side by side 5 pixels below the logo; block 3 spans the full inner width
    // below them.
    drawBlock(p, QRectF(left, logo.bottom() + 5, 62, 34), 1, 3);
    drawBlock(p, QRectF(page.right() - 8 - 62, logo.bottom() + 5, 62, 34), 2, 3);
    drawBlock(p, QRectF(left, logo.bottom() + 46, width, 28), 3, 2);

    // The rest of the page: the project's tables.
    drawLines(p, QRectF(left, logo.bottom() + 80, width, page.bottom() - logo.bottom() - 88), 9);
}

} // namespace quillon
