#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quillon {

// Files are single-byte windows-1252. Every byte decodes (the five bytes the
// code page leaves undefined map to the C1 controls of the same value), so
// any file reads and writes back unchanged.
QString decodeWindows1252(QByteArrayView bytes);

// Characters outside the code page become "?".
QByteArray encodeWindows1252(const QString& text);

// Texts held in records have a fixed maximum length; longer input is cut.
inline QString cutText(const QString& text, int maxLength)
{
    return text.size() > maxLength ? text.left(maxLength) : text;
}

} // namespace quillon
