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

} // namespace quillon
