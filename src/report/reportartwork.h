#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace quillon {

// The supply as a one-line diagram, left to right: the utility source, the
// utility transformer, PCC1 (its secondary), the one facility (dedicated) or
// service (common) transformer, PCC2 (its secondary) and the plant's loads.
// The point in force carries the red "PCC" marker and its location
// ("Facility XFMR Primary Side" or "Service XFMR Secondary Side"). Drawn in
// a 440 x 96 frame scaled into `target`, keeping its proportions.
inline constexpr double kSupplyDiagramWidth = 440;
inline constexpr double kSupplyDiagramHeight = 96;
void PaintSupplyDiagram(QPainter& p, const QRectF& target, bool pcc1InForce);

// The diagram of the summary page, 320 x 70 pixels.
QImage OneLineDiagram(bool pccAtPcc1);

// The program's own emblem and name for the summary page's header.
QImage ReportMainLogo();

} // namespace quillon
