#pragma once

#include <QColor>

#include <functional>

namespace quillon {

struct GlobalState;
class MessageSink;
class SplashScreen;

// The splash texts and colours of the database load.
namespace SplashText {
inline const QString Checking = QStringLiteral("Please wait, checking data...");
inline const QString Loading = QStringLiteral("Please wait, loading data...");
inline const QString Starting = QStringLiteral("Starting software...");
inline const QColor Red(0xc8, 0x10, 0x2e);
inline const QColor Blue(0x17, 0x50, 0xc4);
} // namespace SplashText

// Waits the given milliseconds while window events keep running.
using PauseFunction = std::function<void(int milliseconds)>;
void PauseWithEvents(int milliseconds);

// Loads the drive database of the program folder as the main window does
// while it is built: "checking" in red during the counting pass; then the
// progress bar from 0 to DriveScanCount with "loading" in blue, following
// each stored entry, with a 500 ms pause after each file; "Starting
// software..." in red and the bar full on success. Window events run
// between lines, so the splash stays responsive. Without a splash only the
// database is loaded. True when DatabaseLoaded.
bool LoadDriveDatabase(GlobalState& state, MessageSink& sink, SplashScreen* splash,
                       const PauseFunction& pause = PauseWithEvents);

} // namespace quillon
