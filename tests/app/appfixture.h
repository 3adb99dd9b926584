#pragma once

// The desktop shell in a test: user folders of its own, a main window over a
// fixture drive database with scripted answers, and a desktop that only
// records what it was asked to open.

#include "app/mainwindow.h"
#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "ui/desktoplauncher.h"
#include "workflow/interaction.h"
#include "workflow/workflowfixture.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace quillon::testing {

// Points the runtime, settings and cache folders of this process (and of
// the programs it starts) into `dir`. Call before the first settings access.
inline void isolateUserFolders(const QTemporaryDir& dir)
{
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
}

class RecordingLauncher : public DesktopLauncher
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

inline QString driveFixture(const char* name)
{
    return QStringLiteral(QUILLON_TEST_DATA "/drives/") + QString::fromLatin1(name);
}

// A project file of two linear loads.
inline QString writeProject(const QString& path, const QString& projectName)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(
        projectText(projectName, {{QStringLiteral("Lighting")}, {QStringLiteral("Heating")}}));
    return path;
}

// The title as the desktop shows it: Qt's "[*]" placeholder becomes "*"
// while the window is marked modified and disappears otherwise.
inline QString shownTitle(const QWidget* window)
{
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window->isWindowModified() ? QStringLiteral("*") : QString());
}

// A main window as the program builds it, over `programFolder`.
struct ShellFixture
{
    // `settingsFile` empty: the user's settings file (of the isolated
    // folders), as the program itself uses it.
    explicit ShellFixture(const QString& programFolder, const QString& settingsFile = {})
    {
        StartupEnvironment environment;
        environment.programFolder = programFolder;
        environment.tempFolder = temp.path();
        ApplyStartupDefaults(state, environment);
        settings = settingsFile.isEmpty() ? std::make_unique<SettingsStore>()
                                          : std::make_unique<SettingsStore>(settingsFile);
        MainWindowServices services{ui, *settings, desktop, nullptr,
                                    [this](int ms) { pauses.append(ms); }};
        window = std::make_unique<MainWindow>(state, services);
    }

    void show()
    {
        window->show();
        window->firstShow();
    }

    QTemporaryDir temp;
    GlobalState state;
    ScriptedInteraction ui;
    RecordingLauncher desktop;
    std::unique_ptr<SettingsStore> settings;
    QList<int> pauses;
    std::unique_ptr<MainWindow> window;
};

} // namespace quillon::testing
