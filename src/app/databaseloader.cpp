/*
 * Loads the drive database while keeping the splash screen up to date. A DriveDatabaseReader does
 * the reading; its hooks run window events, move the progress bar and pause after each loaded
 * file. The counting pass's callback sizes the bar before loading starts. Only a loaded database
 * is indexed.
 */
#include "app/databaseloader.h"

#include "calc/driveindex.h"
#include "core/globalstate.h"
#include "files/drivedatabasereader.h"
#include "ui/splashscreen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace quillon {

namespace {

// The pause after each file of the loading pass, in milliseconds.
constexpr int kPauseAfterFileMs = 500;

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

void PauseWithEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool LoadDriveDatabase(GlobalState& state, MessageSink& sink, SplashScreen* splash,
                       const PauseFunction& pause)
{
    // The splash may be clicked away (and freed) while events run.
    QPointer<SplashScreen> shown(splash);
    // Every status change repaints at once and runs events, so the text is visible before the next
    // long step. It does nothing once the splash has gone.
    const auto status = [&shown](const QString& text, const QColor& colour) {
        if (!shown)
            return;
        shown->setStatus(text, colour);
        shown->repaintNow();
        processEvents();
    };

    DriveDatabaseReader reader(state, sink);
    reader.setProcessEventsHook(processEvents);
    reader.setEntryLoadedCallback([&shown](std::int32_t driveCount) {
        if (shown)
            shown->setProgress(driveCount);
    });
    // Files of other passes get no pause.
    reader.setFileDoneCallback([&shown, &pause](const QString&, DrivePass pass) {
        if (pass != DrivePass::Load)
            return;
        if (pause)
            pause(kPauseAfterFileMs);
        if (shown)
            shown->repaintNow();
    });

    status(SplashText::Checking, SplashText::Red);
    // The callback runs between the passes: the bar is set to the scan count, reset to zero, and
    // the text switches to "loading".
    reader.LoadDatabase([&](std::int32_t driveScanCount) {
        if (shown) {
            shown->setProgressMaximum(driveScanCount);
            shown->setProgress(0);
        }
        status(SplashText::Loading, SplashText::Blue);
    });
    // When loading failed, the index is not built and the splash keeps the "loading" text.
    if (!state.DatabaseLoaded)
        return false;
    BuildDriveIndex(state);
    if (shown)
        shown->setProgress(state.DriveScanCount);
    status(SplashText::Starting, SplashText::Red);
    return true;
}

} // namespace quillon
