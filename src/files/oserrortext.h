#pragma once

#include <QDir>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

namespace quillon {

// The system's text for a failed file operation, after the file's name.
inline QString osErrorText(const QString& path, const QString& systemText)
{
    if (path.isEmpty())
        return systemText;
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + systemText;
}

// The file name behind a device; empty for a device that is no file.
inline QString fileNameOf(const QIODevice& device)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

} // namespace quillon
