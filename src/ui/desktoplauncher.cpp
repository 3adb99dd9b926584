/*
 * Passes each URL to QDesktopServices and returns its success flag.
 */
#include "ui/desktoplauncher.h"

#include <QDesktopServices>

namespace quillon {

bool SystemDesktopLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace quillon
