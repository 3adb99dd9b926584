#pragma once

#include <QString>

namespace quillon {

// Captions and messages of the program shell.
namespace ShellText {
// The application's title, on every message box.
inline const QString ApplicationTitle = QStringLiteral("Korvane Industrial Quillon");
inline const QString MainCaption = QStringLiteral("Korvane Quillon (Industrial Edition)");
inline const QString HomeTab = QStringLiteral("HOME");
inline const QString EndProgram = QStringLiteral("End program?");
inline const QString ReinstallHint = QStringLiteral("Please try re-installing this software.");
inline const QString UpdateAtNextStart =
    QStringLiteral("The update is installed; it takes effect when the program is started again.");
} // namespace ShellText

// The settings the shell writes and reads in section "PROGRAM".
namespace ProgramSetting {
inline const QString Section = QStringLiteral("PROGRAM");
inline const QString ProgramPath = QStringLiteral("PROGRAMPATH");
inline const QString ProgramVersion = QStringLiteral("PROGRAMVERSION");
inline const QString ProjectPath = QStringLiteral("PROJECTPATH");
} // namespace ProgramSetting

} // namespace quillon
