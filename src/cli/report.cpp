/*
 * Runs the report command: parseArguments turns the arguments into ReportOptions or an error text,
 * and runReport then opens and calculates the project in a CalcSession, checks the export
 * preconditions and streams the energy report page by page into a writer for the chosen format. A
 * SIGINT handler only sets a flag. The progress callback reads that flag after each page and stops
 * the stream when it is set. The previous handler is restored once streaming ends, and the paths
 * of the written files go to stdout, one per line.
 */
#include "cli/commands.h"

#include "cli/calcsession.h"
#include "core/globalstate.h"
#include "core/messagesink.h"
#include "report/energyreport.h"
#include "report/reportexport.h"
#include "workflow/formmodel.h"
#include "workflow/reportcommands.h"
#include "workflow/wizardcontrols.h"

#include <QFileInfo>

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace quillon::cli {

namespace {

struct ReportOptions
{
    QString projectFile;
    QString outFile;
    QString drivesFolder;
    int format = -1; // from --format, else from the output file's extension
    bool summaryOnly = false;
};

// Looks the name up case-insensitively against each export format's extension and button text, in
// table order, then tries the aliases html, jpeg and tiff; -1 means nothing matched.
int formatIndex(const QString& name)
{
    for (int i = 0; i < kExportFormatCount; ++i) {
        const ExportFormatInfo& info = ExportFormatFor(i);
        if (name.compare(QLatin1StringView(info.extension), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1StringView(info.button), Qt::CaseInsensitive) == 0)
            return i;
    }
    if (name.compare(u"html", Qt::CaseInsensitive) == 0)
        return int(ExportFormat::Html);
    if (name.compare(u"jpeg", Qt::CaseInsensitive) == 0)
        return int(ExportFormat::Jpg);
    if (name.compare(u"tiff", Qt::CaseInsensitive) == 0)
        return int(ExportFormat::Tiff);
    return -1;
}

// Returns the first problem as text, or an empty string when the options are complete; options may
// be partly filled when a problem is returned. A lone "-" is not taken as an option, so it can be
// the project file.
QString parseArguments(const QStringList& arguments, ReportOptions& options)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--out") {
            if (i + 1 >= arguments.size())
                return QStringLiteral("report: --out needs a file");
            options.outFile = arguments.at(++i);
        } else if (argument == u"--format") {
            if (i + 1 >= arguments.size())
                return QStringLiteral("report: --format needs a format");
            // A later --format replaces an earlier one, and an explicit format wins over the
            // output file's extension.
            options.format = formatIndex(arguments.at(++i));
            if (options.format < 0)
                return QStringLiteral("report: unknown format \"%1\"").arg(arguments.at(i));
        } else if (argument == u"--summary") {
            options.summaryOnly = true;
        } else if (QString problem; takeDrivesOption(arguments, i, options.drivesFolder, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            return QStringLiteral("report: unknown argument \"%1\"").arg(argument);
        } else if (options.projectFile.isEmpty() && !argument.isEmpty()) {
            options.projectFile = argument;
        } else {
            return QStringLiteral("report: one project file, please (\"%1\")").arg(argument);
        }
    }
    if (options.projectFile.isEmpty())
        return QStringLiteral("report: no project file given");
    if (options.outFile.isEmpty())
        return QStringLiteral("report: no output file given (--out FILE)");
    if (options.format < 0) {
        // Only the text after the last dot counts, so "out.tar.pdf" is looked up as "pdf".
        options.format = formatIndex(QFileInfo(options.outFile).suffix());
        if (options.format < 0)
            return QStringLiteral("report: give --format or an output file ending in one of "
                                  "pdf, rtf, htm, gif, bmp, jpg, tif");
    }
    return QString();
}

// Set only by onInterrupt and never reset here; volatile sig_atomic_t keeps the write from the
// signal handler well defined.
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int)
{
    interrupted = 1;
}

} // namespace

// Opens a project as the program does, calculates it and writes its report
// in one of the export formats; the written files go to stdout.
int runReport(const QStringList& arguments)
{
    ReportOptions options;
    const QString problem = parseArguments(arguments, options);
    if (!problem.isEmpty())
        return usageError(problem);

    StderrMessageSink stderrSink;
    CalcSession session(stderrSink);
    if (!openAndCalculate(session, options.drivesFolder, options.projectFile))
        return kExitFailed;
    // Done after the calculation and before the precondition check, so the check sees the form as
    // the click leaves it.
    if (options.summaryOnly)
        session.form().click(WizardField::PAGE_R1);
    if (!CheckReportPreconditions(session.workflow(), ReportCommand::Export))
        return kExitFailed;

    // Page by page into the file; on a terminal the pages are counted on
    // stderr. Ctrl+C stops after the page in hand and leaves no file.
    const std::unique_ptr<ReportFileWriter> writer =
        MakeReportWriter(ExportFormatAt(options.format), options.outFile);
    // Progress and its carriage-return updates appear only on a terminal, so redirected stderr
    // gets no page lines.
    const bool terminal = isatty(fileno(stderr)) != 0;
    ProgressSink progress(*writer, [terminal](int done, int total) {
        if (terminal) {
            std::fprintf(stderr, "\rreport: page %d of %d", done, total);
            if (done == total)
                std::fputc('\n', stderr);
            std::fflush(stderr);
        }
        // Returning false once Ctrl+C has been pressed tells the stream to stop.
        return interrupted == 0;
    });
    // The handler is installed only for the streaming, so an interrupt before or after it keeps
    // the earlier behaviour.
    const auto previous = std::signal(SIGINT, onInterrupt);
    const bool done = StreamEnergyReport(session.workflow(), progress);
    std::signal(SIGINT, previous);
    // A stream that did not finish counts as nothing written, whatever the writer holds.
    const QStringList written = done ? writer->written() : QStringList();
    if (written.isEmpty()) {
        if (terminal)
            std::fputc('\n', stderr);
        // Interruption is reported first, then the writer's error, and "no pages" when the writer
        // gave no error.
        printLine(stderr, QStringLiteral("report: %1")
                              .arg(interrupted ? QStringLiteral("stopped, nothing written")
                                   : writer->error().isEmpty() ? QStringLiteral("no pages")
                                                               : writer->error()));
        return kExitFailed;
    }
    for (const QString& file : written)
        printLine(stdout, file);
    return kExitOk;
}

} // namespace quillon::cli
