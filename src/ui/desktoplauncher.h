#pragma once

#include <QUrl>

namespace quillon {

// Hands documents and links to the desktop: the default program for a
// file, the mail program for a mailto link. Tests put a recording fake in
// its place.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;
    // False when the desktop has no program for it.
    virtual bool openUrl(const QUrl& url) = 0;
};

// QDesktopServices: xdg-open and xdg-email, each started with an argument
// list, never through a shell.
class SystemDesktopLauncher : public DesktopLauncher
{
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace quillon
