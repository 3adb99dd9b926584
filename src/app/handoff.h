#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

class SettingsStore;

// The settings section and values through which a second start hands its
// file to the running program.
namespace HandOff {
inline const QString Section = QStringLiteral("OpenFile");
inline const QString Active = QStringLiteral("Active");
inline const QString FileName = QStringLiteral("FileName");
} // namespace HandOff

// The file named on a command line: the arguments after the program name,
// joined with single blanks (a name with blanks may arrive split).
QString JoinCommandLine(const QStringList& arguments);

// The command-line file as the program keeps and hands it on: joined as
// above and made absolute against the folder the program was started in,
// so a running program (started elsewhere) finds the same file. Empty
// without arguments.
QString CommandLineFileName(const QStringList& arguments);

// Writes the hand-off: "Active" = "1" and "FileName" = the file, or, for an
// empty file name, "Active" = "0" and "FileName" empty. Closes the store so
// the values are on disk for the other process.
void WriteHandOff(SettingsStore& settings, const QString& file);

// One poll of the running program: reads "Active" and writes "0" back at
// once, then reads "FileName". The file when "Active" began with "1";
// nothing otherwise. Reads the store fresh from disk.
std::optional<QString> TakeHandOff(SettingsStore& settings);

} // namespace quillon
