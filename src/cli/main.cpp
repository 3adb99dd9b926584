#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <iterator>

namespace quillon::cli {

namespace {

constexpr Command kCommands[] = {
    {"check-db", "[--drives DIR] [--json]", runCheckDb},
};

void printUsage(std::FILE* stream)
{
    std::fputs("usage:\n", stream);
    for (const Command& command : kCommands)
        std::fprintf(stream, "  quillon-cli %s %s\n", command.name, command.arguments);
}

} // namespace

int usageError(const QString& problem)
{
    std::fprintf(stderr, "quillon-cli: %s\n", problem.toLocal8Bit().constData());
    printUsage(stderr);
    return kExitUsage;
}

int dispatch(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return usageError(QStringLiteral("no command given"));
    const QString& name = arguments.at(1);
    if (name == u"--help" || name == u"-h" || name == u"help") {
        printUsage(stdout);
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (name == QLatin1StringView(command.name))
            return command.run(arguments.mid(2));
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name));
}

} // namespace quillon::cli

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return quillon::cli::dispatch(QCoreApplication::arguments());
}
