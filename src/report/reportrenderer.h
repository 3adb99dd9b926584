#pragma once

#include "report/reportdocument.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace quillon {

// Draws one page of a prepared report into `target` (device units of the
// painter), which stands for the whole paper.
void PaintReportPage(QPainter& painter, const ReportPage& page, const QSizeF& paperMm,
                     const QRectF& target);

// One page as a picture at `dotsPerInch`, on white.
QImage RenderReportPage(const ReportDocument& document, std::size_t page, int dotsPerInch);
// The same into `image`, whose memory is used again when it has the size
// already (a long report then draws every page into the same picture).
void RenderReportPageInto(QImage& image, const ReportPage& page, const QSizeF& paperMm,
                          int dotsPerInch);

} // namespace quillon
