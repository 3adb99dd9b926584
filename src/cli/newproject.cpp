#include "cli/actionscript.h"
#include "cli/calcsession.h"
#include "cli/commands.h"

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"
#include "files/projectfile.h"
#include "workflow/projectcommands.h"
#include "workflow/projectfileinput.h"
#include "workflow/recalculation.h"
#include "workflow/systemslist.h"
#include "workflow/workflow.h"

#include <QFile>

#include <cstdio>

namespace quillon::cli {

namespace {

struct NewOptions
{
    QString outFile;
    QString scriptFile; // empty: an empty project
    QString drivesFolder;
};

QString parseArguments(const QStringList& arguments, NewOptions& options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--out" || argument == u"--script") {
            QString& target = argument == u"--out" ? options.outFile : options.scriptFile;
            target = i + 1 < arguments.size() ? arguments.at(++i) : QString();
            if (target.isEmpty())
                return QStringLiteral("new: %1 needs a file").arg(argument);
        } else if (QString problem; takeDrivesOption(arguments, i, options.drivesFolder, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else {
            return QStringLiteral("new: unknown argument \"%1\"").arg(argument);
        }
    }
    if (options.outFile.isEmpty())
        return QStringLiteral("new: no --out file given");
    return QString();
}

// The project as the Save command writes it: the Step 1 fields into the
// header, the systems in the tree's order. Unlike the command it also
// writes a project without systems, and it asks nothing.
bool writeProject(Workflow& wf, const QString& path)
{
    StoreHeaderFields(wf.context());
    wf.systems().BuildSystemOrder();
    const ProjectFileFields fields = CollectProjectFileFields(wf.form(), wf.state());
    return WriteProjectFile(wf.state(), fields, wf.ui(), path);
}

void printTranscript(const ScriptedInteraction& ui, qsizetype& printed)
{
    for (const QString& line : InteractionTranscript(ui, printed))
        printLine(stdout, line);
    printed = ui.records().size();
}

} // namespace

// Builds a project from a script of user actions on a new project and
// writes it to --out; every message and question is printed with its answer.
int runNew(const QStringList& arguments)
{
    NewOptions options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty())
        return usageError(problem);

    QByteArray script = "[]";
    if (!options.scriptFile.isEmpty()) {
        QFile file(options.scriptFile);
        if (!file.open(QIODevice::ReadOnly)) {
            printLine(stderr, QStringLiteral("%1: %2").arg(options.scriptFile, file.errorString()));
            return kExitUsage;
        }
        script = file.readAll();
    }

    RecordingMessageSink quiet; // the transcript shows the messages
    CalcSession session(quiet);
    if (!session.start(options.drivesFolder)) {
        printLine(stderr, QString::fromUtf16(kDriveDatabaseMissingText));
        return kExitFailed;
    }
    Workflow& wf = session.workflow();
    ScriptedInteraction& ui = session.interaction();
    qsizetype printed = 0;
    ui.clear();
    // New Project, and the wizard as its start button shows it.
    wf.options().showIntroduction = false;
    NewProject(wf);

    const ScriptOutcome outcome = RunActionScript(wf, ui, script);
    printTranscript(ui, printed);
    if (!outcome.error.isEmpty()) {
        printLine(stderr, QStringLiteral("%1: %2").arg(options.scriptFile, outcome.error));
        return kExitUsage;
    }
    // The form's latest texts reach the state as leaving the page stores them.
    if (!writeProject(wf, options.outFile)) {
        printTranscript(ui, printed);
        printLine(stderr,
                  QStringLiteral("%1: the project could not be saved").arg(options.outFile));
        return kExitFailed;
    }
    printTranscript(ui, printed);
    return kExitOk;
}

} // namespace quillon::cli
