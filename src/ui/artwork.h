#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

namespace quillon {

// The program's own pictures, drawn with QPainter so they stay sharp at any
// scaling.

// The backdrop of the title page and the splash: a navy gradient over
// `area` with a faint grid through `gridOrigin`.
void paintBackdrop(QPainter& p, const QRectF& area, QPointF gridOrigin);

// The main title picture: 1000 x 562 pixels on a transparent ground (the
// page paints the backdrop), with the four start tiles at the places of the
// title page's hot spots.
inline constexpr QSize kTitlePictureSize{1000, 562};
QPixmap titlePicture(qreal devicePixelRatio);

// Where the title picture draws the tiles, in picture coordinates; the
// tiles' top-left corners are the hot spots' places.
enum class TitleTile { NewProject, OpenProject, ActiveProject, Documentation };
QRect titleTileRect(TitleTile tile);

// The splash picture, 600 x 470 pixels.
inline constexpr QSize kSplashPictureSize{600, 470};
QPixmap splashPicture(qreal devicePixelRatio);

// The program icon at the given edge length.
QPixmap programIconPixmap(int edgePx);

} // namespace quillon
