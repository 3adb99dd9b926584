#pragma once

#include <QImage>

namespace quillon {

// The one-line diagram of the summary page, 320 x 70 pixels: utility
// transformer, PCC1, the second transformer ("Facility" or "Service"),
// PCC2 and the load, with the red "PCC" marker at the point in force.
QImage OneLineDiagram(bool pccAtPcc1);

// The program's own emblem and name for the summary page's header.
QImage ReportMainLogo();

} // namespace quillon
