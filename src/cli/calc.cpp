#include "cli/commands.h"

#include "cli/calcreport.h"
#include "cli/calcsession.h"
#include "cli/resultsjson.h"
#include "cli/resultstable.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"

#include <cstdio>

namespace quillon::cli {

namespace {

struct CalcOptions
{
    QString projectFile;
    QString drivesFolder; // empty: the program folder
    bool json = false;
};

// Returns an empty text on success, else what is wrong with the arguments.
QString parseArguments(const QStringList& arguments, CalcOptions& options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--json") {
            options.json = true;
        } else if (QString problem; takeDrivesOption(arguments, i, options.drivesFolder, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            return QStringLiteral("calc: unknown argument \"%1\"").arg(argument);
        } else if (options.projectFile.isEmpty() && !argument.isEmpty()) {
            options.projectFile = argument;
        } else {
            return QStringLiteral("calc: one project file, please (\"%1\")").arg(argument);
        }
    }
    if (options.projectFile.isEmpty())
        return QStringLiteral("calc: no project file given");
    return QString();
}

void writeOut(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

bool openAndCalculate(CalcSession& session, const QString& drivesFolder, const QString& projectFile)
{
    if (!session.start(drivesFolder)) {
        printLine(stderr, QString::fromUtf16(kDriveDatabaseMissingText));
        return false;
    }
    const int messagesBefore = session.messageCount();
    if (!session.openProject(projectFile)) {
        // A read can end without a message (more than 250 systems).
        if (session.messageCount() == messagesBefore)
            printLine(stderr,
                      QStringLiteral("%1: the project file could not be read").arg(projectFile));
        return false;
    }
    session.showResultsPage();
    // "Calculation Error Code: 0001" is on stderr when the calculation failed.
    return !session.state().Results.ProjectCalculationFailed;
}

// Opens a project as the Open command does, shows its results page and
// prints the results; the program's messages go to stderr.
int runCalc(const QStringList& arguments)
{
    CalcOptions options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty())
        return usageError(problem);

    StderrMessageSink stderrSink;
    CalcSession session(stderrSink);
    if (!openAndCalculate(session, options.drivesFolder, options.projectFile))
        return kExitFailed;

    const CalcReport report = CollectCalcReport(session, options.projectFile);
    if (options.json)
        writeOut(ResultsJsonText(report));
    else
        writeOut(ResultsTable(report, session.state().FormatSettings).toLocal8Bit());
    return kExitOk;
}

} // namespace quillon::cli
