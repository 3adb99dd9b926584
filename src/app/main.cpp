// Korvane Quillon (Industrial Edition): the desktop program.

#include "app/handoff.h"
#include "app/mainwindow.h"
#include "app/programtexts.h"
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
    // One program per user. The check comes before anything else is set
    // up: the defaults below concern the first instance only.
    SingleInstance instance;
    switch (instance.tryAcquire()) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::HeldElsewhere:
        return handOffToRunningProgram(argc, argv);
    case SingleInstance::Result::Unavailable:
        // Without a usable runtime folder the program still runs, only
        // without the single-instance guard.
        std::fprintf(stderr,
                     "quillon: cannot create %s; starting without the single-instance "
                     "lock\n",
                     qPrintable(instance.lockFilePath()));
        break;
    }

    QApplication app(argc, argv);

    // The program-wide state and its start-up defaults.
    auto state = std::make_unique<GlobalState>();
    ApplyStartupDefaults(*state, StartupEnvironment::fromSystem());

    // The splash, at once; it notes the file named on the command line.
    auto* splash = new SplashScreen;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    state->CommandLineFile = CommandLineFileName(QCoreApplication::arguments());
    state->CommandLineFileGiven =
        !state->CommandLineFile.isEmpty() && QFileInfo::exists(state->CommandLineFile);

    GuiInteraction ui(ShellText::ApplicationTitle);
    SettingsStore settings;
    SystemDesktopLauncher desktop;
    MainWindowServices services{ui, settings, desktop, splash};
    MainWindow window(*state, services);
    ui.setParentWidget(&window);

    window.show();
    window.firstShow();
    return QApplication::exec();
}
