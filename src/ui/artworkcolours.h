#pragma once

#include <QColor>

namespace quillon::artwork {

// The colours every drawing of the program shares.
inline const QColor kNavyDark(0x0e, 0x23, 0x41);
inline const QColor kNavy(0x1a, 0x46, 0x7c);
inline const QColor kAmber(0xf2, 0xa9, 0x00);
inline const QColor kInk(0xff, 0xff, 0xff);
inline const QColor kSky(0x5b, 0x9b, 0xd5);

} // namespace quillon::artwork
