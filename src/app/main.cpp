// Korvane Quillon (Industrial Edition): the desktop program.

#include "app/handoff.h"
#include "app/mainwindow.h"
#include "app/programtexts.h"
#include "app/screenshotwalker.h"
#include "app/singleinstance.h"
#include "core/globalstate.h"
#include "files/settingsstore.h"
#include "ui/desktoplauncher.h"
#include "ui/guiinteraction.h"
#include "ui/splashscreen.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace quillon;

namespace {

// A second start hands its file to the running program and ends without a
// window (and without needing a display).
int handOffToRunningProgram(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SettingsStore settings;
    WriteHandOff(settings, CommandLineFileName(QCoreApplication::arguments()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // "--help": the usage, before anything else (no display, no lock, no
    // hand-off of "--help" as a file name to a running program).
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs("usage:\n"
                   "  quillon [PROJECT]\n"
                   "  quillon --screenshots FOLDER PROJECT\n"
                   "  quillon --help\n",
                   stdout);
        return 0;
    }

    // "--screenshots <folder> <project>": the developer run that takes the
    // documentation's pictures. It neither takes the single-instance lock
    // nor hands its file to a running program: it must run beside a user's
    // program (or another picture run) and always show its own window. The
    // project still reaches the window through the settings' hand-off, as
    // a command-line file does, so run it with a settings folder of its own
    // (scripts/screenshots gives it a private HOME and XDG folders).
    const bool screenshots = argc > 1 && QString::fromLocal8Bit(argv[1]) == kScreenshotsOption;

    // One program per user. The check comes before anything else is set
    // up: the defaults below concern the first instance only.
    SingleInstance instance;
    if (!screenshots) {
        switch (instance.tryAcquire()) {
        case SingleInstance::Result::Acquired:
            break;
        case SingleInstance::Result::HeldElsewhere:
            return handOffToRunningProgram(argc, argv);
        case SingleInstance::Result::Unavailable:
            // Without a usable runtime folder the program still runs, only
            // without the single-instance guard.
            std::fprintf(stderr,
                         "quillon: no private runtime folder for %s; starting without the "
                         "single-instance lock\n",
                         qPrintable(SingleInstance::kLockName));
            break;
        }
    }

    QApplication app(argc, argv);

    // The picture run's folder; the rest of its command line is read as a
    // normal start's.
    QStringList arguments = QCoreApplication::arguments();
    QString screenshotFolder;
    if (const auto shots = ParseScreenshotCommandLine(arguments); screenshots && shots) {
        if (shots->folder.isEmpty()) {
            std::fprintf(stderr, "usage: quillon --screenshots <folder> <project file>\n");
            return 2;
        }
        screenshotFolder = shots->folder;
        arguments = shots->programArguments;
        if (!QFileInfo::exists(CommandLineFileName(arguments))) {
            std::fprintf(stderr, "quillon: no project file %s\n",
                         qPrintable(CommandLineFileName(arguments)));
            return 1;
        }
    }

    // The program runs in its own scope: after an update, its successor
    // starts only once this one has saved its lists and settings and let
    // go of the lock.
    int exitCode = 0;
    bool restart = false;
    {
        // The program-wide state and its start-up defaults.
        auto state = std::make_unique<GlobalState>();
        ApplyStartupDefaults(*state, StartupEnvironment::fromSystem());

        // The splash, at once; it notes the file named on the command line.
        auto* splash = new SplashScreen;
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
        state->CommandLineFile = CommandLineFileName(arguments);
        state->CommandLineFileGiven =
            !state->CommandLineFile.isEmpty() && QFileInfo::exists(state->CommandLineFile);

        GuiInteraction ui(ShellText::ApplicationTitle);
        SettingsStore settings;
        SystemDesktopLauncher desktop;
        MainWindowServices services{ui, settings, desktop, splash};
        MainWindow window(*state, services);
        ui.setParentWidget(&window);

        std::unique_ptr<ScreenshotWalker> walker;
        if (!screenshotFolder.isEmpty()) {
            walker = std::make_unique<ScreenshotWalker>(window, screenshotFolder,
                                                        state->CommandLineFile);
            walker->start();
        }

        window.show();
        window.firstShow();
        exitCode = QApplication::exec();
        restart = window.restartRequested();
    }
    if (restart && !StartSuccessor(instance, QCoreApplication::applicationFilePath(), {}))
        std::fprintf(stderr, "quillon: the updated program could not be started\n");
    return exitCode;
}
