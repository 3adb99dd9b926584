/*
 * The entry point of quillon-cli. It picks a console or an offscreen Gui application by the first
 * argument, then dispatches on the command name through the command table. It also holds the
 * helpers the commands share for usage errors, printed lines and the --drives option.
 */
#include "cli/commands.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace quillon::cli {

namespace {

// The usage text lists the commands in this order, and names must match exactly.
constexpr Command kCommands[] = {
    {"check-db", "[--drives DIR] [--json]", runCheckDb},
    {"calc", "PROJECT [--drives DIR] [--json]", runCalc},
    {"new", "--out FILE [--script ACTIONS.json] [--drives DIR]", runNew},
    {"report",
     "PROJECT --out FILE [--format pdf|rtf|htm|gif|bmp|jpg|tif] [--summary] [--drives DIR]",
     runReport},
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

// For example, "--drives" then "/d" sets folder to "/d" and moves i to the value. A trailing
// "--drives" or "--drives=" gives an empty folder and sets the problem. mid(9) skips the nine
// characters of "--drives=".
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
    // arguments[0] is the program itself, so a command needs at least two entries.
    if (arguments.size() < 2)
        return usageError(QStringLiteral("no command given"));
    const QString& name = arguments.at(1);
    if (name == u"--help" || name == u"-h" || name == u"help") {
        printUsage(stdout);
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        // The command sees only the arguments after its name, e.g. calc gets ["p.qln", "--json"].
        if (name == QLatin1StringView(command.name))
            return command.run(arguments.mid(2));
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(name));
}

} // namespace quillon::cli

namespace {

// A batch tool needs no per-session runtime folder; Qt's remark that the
// desktop has none set is noise on stderr.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only this one warning is dropped; every other message goes on to the previous handler.
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    // defaultHandler holds what qInstallMessageHandler returned and is null before installation.
    if (defaultHandler)
        defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    // Reports draw text and pictures: a display-less Gui application does
    // that anywhere, with or without a desktop. The other commands need no
    // Gui at all.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (!drawing) {
        QCoreApplication app(argc, argv);
        return quillon::cli::dispatch(QCoreApplication::arguments());
    }
    // Offscreen is set only when no platform is given, so a user's QT_QPA_PLATFORM wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before the Gui application, so warnings during its start-up are
    // filtered as well.
    defaultHandler = qInstallMessageHandler(quietHandler);
    QGuiApplication app(argc, argv);
    return quillon::cli::dispatch(QCoreApplication::arguments());
}
