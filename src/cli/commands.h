#pragma once

#include <QStringList>

#include <cstdio>

namespace quillon::cli {

// One subcommand of quillon-cli: its name, its arguments for the usage text
// and the function that runs it with the arguments after its name. A
// subcommand returns the process exit status.
struct Command
{
    const char* name;
    const char* arguments;
    int (*run)(const QStringList& arguments);
};

// Exit statuses shared by the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFailed = 2;

// Prints `problem` and the usage text to stderr; returns kExitUsage.
int usageError(const QString& problem);

// Prints `text` and a line break, in the local encoding.
void printLine(std::FILE* stream, const QString& text);

// The option "--drives DIR" or "--drives=DIR" at arguments[i]: the folder
// goes into `folder` and i moves past it. False when the argument is another
// one; `problem` is set when the folder is missing.
bool takeDrivesOption(const QStringList& arguments, qsizetype& i, QString& folder,
                      QString& problem);

class CalcSession;

// Starts the session with the drive database of `drivesFolder`, opens the
// project as the Open command does and shows its results page, saying on
// stderr what went wrong. False when the project cannot be calculated.
bool openAndCalculate(CalcSession& session, const QString& drivesFolder,
                      const QString& projectFile);

int runCheckDb(const QStringList& arguments);
int runCalc(const QStringList& arguments);
int runNew(const QStringList& arguments);
int runReport(const QStringList& arguments);

} // namespace quillon::cli
