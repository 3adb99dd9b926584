#pragma once

#include <QStringList>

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

int runCheckDb(const QStringList& arguments);

} // namespace quillon::cli
