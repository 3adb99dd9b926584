/*
 * Implements check-db. It loads the drive database as start-up does, with an optional drives
 * folder and the reader's messages on stderr. It then prints the number of entries and files read,
 * as a plain line or as one compact JSON object that also carries the drive notes. The exit status
 * is usage on a bad argument, failed when the database did not load, else ok.
 */
#include "cli/commands.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

namespace quillon::cli {

namespace {

struct CheckDbOptions
{
    QString drivesFolder; // empty: the program folder
    bool json = false;
};

// Returns an empty text on success, else what is wrong with the arguments.
QString parseArguments(const QStringList& arguments, CheckDbOptions& options)
{
    // takeDrivesOption may move i past the folder value, so the loop then skips it.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--json") {
            options.json = true;
        } else if (QString problem; takeDrivesOption(arguments, i, options.drivesFolder, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else {
            // check-db takes no positional argument, so anything else is an error.
            return QStringLiteral("check-db: unknown argument \"%1\"").arg(argument);
        }
    }
    return QString();
}

} // namespace

// Both passes over the drive database as at start-up; the reader's messages
// go to stderr.
int runCheckDb(const QStringList& arguments)
{
    CheckDbOptions options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty())
        return usageError(problem);

    StartupEnvironment environment = StartupEnvironment::fromSystem();
    if (!options.drivesFolder.isEmpty())
        environment.programFolder = options.drivesFolder;
    auto state = std::make_unique<GlobalState>();
    ApplyStartupDefaults(*state, environment);

    StderrMessageSink sink;
    DriveDatabaseReader reader(*state, sink);
    // The return value is the number of files read, reported next to the entry count.
    const std::int32_t files = reader.LoadDatabase();
    if (!state->DatabaseLoaded) {
        printLine(stderr, QString::fromUtf16(kDriveDatabaseMissingText));
        return kExitFailed;
    }

    if (options.json) {
        QJsonArray notes;
        // Notes are 1-based: indices 1 to kDriveNoteCount are written and index 0 is never read.
        for (int note = 1; note <= kDriveNoteCount; ++note)
            notes.append(state->DriveNotes[std::size_t(note)]);
        const QJsonObject result{{QStringLiteral("entries"), state->DriveCount},
                                 {QStringLiteral("files"), files},
                                 {QStringLiteral("notes"), notes}};
        const QByteArray text = QJsonDocument(result).toJson(QJsonDocument::Compact);
        // QJsonObject keeps keys sorted, so the line reads {"entries":N,"files":M,"notes":[...]}.
        std::fprintf(stdout, "%s\n", text.constData());
    } else {
        printLine(stdout, QStringLiteral("Loaded %1 drive entries from %2 files")
                              .arg(state->DriveCount)
                              .arg(files));
    }
    return kExitOk;
}

} // namespace quillon::cli
