#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <iterator>

namespace quillon::cli {

namespace {

constexpr Command kCommands[] = {
    {"check-db", "[--drives DIR] [--json]", runCheckDb},
    {"calc", "PROJECT [--drives DIR] [--json]", runCalc},
    {"new", "--out FILE [--script ACTIONS.json] [--drives DIR]", runNew},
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

void printLine(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

bool takeDrivesOption(const QStringList& arguments, qsizetype& i, QString& folder, QString& problem)
{
    const QString& argument = arguments.at(i);
    if (argument == u"--drives")
        folder = i + 1 < arguments.size() ? arguments.at(++i) : QString();
    else if (argument.startsWith(u"--drives="))
        folder = argument.mid(9);
    else
        return false;
    if (folder.isEmpty())
        problem = QStringLiteral("--drives needs a folder");
    return true;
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
