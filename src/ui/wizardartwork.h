#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quillon {

// The wizard's own small pictures, drawn with QPainter in the colours of the
// title artwork.

// The image of wizard tab `step` (0 = Step 1 ... 5 = Step 6) at the given
// edge length: a contact card, a transformer, a tree, bars, a waveform and
// a document. Steps outside 0..5 give an empty pixmap.
QPixmap wizardTabPixmap(int step, int edgePx);
QIcon wizardTabIcon(int step);

// The series picture of the Add System view for series list item
// `seriesCode` (0 = linear load: a load symbol; 1..5 = a drive cabinet with
// `seriesName` on a band in the series' own accent colour).
inline constexpr QSize kSeriesPictureSize{360, 72};
QPixmap seriesPicture(int seriesCode, const QString& seriesName, qreal devicePixelRatio);

// The one-line diagram of the supply (the report draws the same): the
// utility transformer, PCC1, the facility or service transformer, PCC2 and
// the loads, marked at the point in force.
inline constexpr QSize kSupplyDiagramSize{440, 96};
QPixmap supplyDiagram(qreal devicePixelRatio, bool pcc1InForce);

} // namespace quillon
