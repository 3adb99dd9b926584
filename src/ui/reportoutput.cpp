/*
 * Sends a rendered report to a preview, a printer, export files or a mail attachment. Each command
 * first checks the shared preconditions. runReport then wraps the target sink in a ProgressSink
 * and calls the injected run function, which feeds pages into it. The callback updates a progress
 * dialog made on demand and stops the run once cancel has been called. PrinterSink paints pages
 * onto printer sheets, and AskBeforeReplacing sits in front of a file writer to ask before
 * existing files are overwritten. Attachments handed to the mail program stay until this object is
 * destroyed.
 */
#include "ui/reportoutput.h"

#include "core/globalstate.h"
#include "report/reportexport.h"
#include "report/reportrenderer.h"
#include "ui/desktoplauncher.h"
#include "ui/mailsender.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/interaction.h"
#include "workflow/reportcommands.h"
#include "workflow/workflow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace quillon {

namespace {

// Before the first page of an export: a question when any file the export
// makes is there already; No stops the run before anything is written.
class AskBeforeReplacing : public ReportPageSink
{
public:
    AskBeforeReplacing(ReportPageSink& target, ExportFormat format, QString path,
                       UserInteraction& ui)
        : m_target(target), m_format(format), m_path(std::move(path)), m_ui(ui)
    {
    }

    // The file names are derived from the format, the path and the page count, so the check waits
    // until begin, when the count is known.
    bool begin(const QSizeF& paperMm, int pageCount) override
    {
        QStringList existing;
        for (const QString& file : ExportFileNames(m_format, m_path, pageCount))
            if (QFileInfo::exists(file))
                existing << QFileInfo(file).fileName();
        // The question is built even when no file exists but asked only when the list is
        // non-empty; with three existing files it reads "a.png and 2 more files already exist".
        const QString question =
            existing.size() == 1
                ? QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing[0])
                : QStringLiteral("%1 and %2 more files already exist.\nDo you want to replace "
                                 "them?")
                      .arg(existing.value(0))
                      .arg(existing.size() - 1);
        if (!existing.isEmpty() && m_ui.confirm(question, Buttons::YesNo) != Answer::Yes) {
            // Marks the stop as the user's choice so that exportReport shows no error; the target
            // was never begun, so nothing is written.
            declined = true;
            return false;
        }
        return m_target.begin(paperMm, pageCount);
    }
    bool addPage(const ReportPage& page) override { return m_target.addPage(page); }
    bool finish() override { return m_target.finish(); }

    bool declined = false;

private:
    ReportPageSink& m_target;
    ExportFormat m_format;
    QString m_path;
    UserInteraction& m_ui;
};

} // namespace

bool PrinterSink::begin(const QSizeF& paperMm, int)
{
    // The paper size in millimetres is kept for painting. The printer itself is set to portrait
    // Letter with full-page mode, so coordinates start at the paper's corner rather than at the
    // printable margin.
    m_paperMm = paperMm;
    m_printer.setPageSize(QPageSize(QPageSize::Letter));
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setFullPage(true);
    return m_painter.begin(&m_printer);
}

bool PrinterSink::addPage(const ReportPage& page)
{
    // No new sheet before the first page; from the second page on, a failed newPage stops the run.
    if (m_pages++ > 0 && !m_printer.newPage())
        return false;
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    // Each page is painted into a rect the size of the whole sheet, starting at its origin.
    PaintReportPage(m_painter, page, m_paperMm, QRectF(QPointF(0, 0), paper.size()));
    return true;
}

bool PrinterSink::finish()
{
    return m_painter.end();
}

void PrinterSink::abort()
{
    // Only a job that has begun painting is dropped; on a sink that never began, abort does
    // nothing.
    if (m_painter.isActive()) {
        m_printer.abort();
        m_painter.end();
    }
}

bool PrintReportDocument(QPrinter& printer, const ReportDocument& document)
{
    PrinterSink sink(printer);
    return FeedReport(document, sink);
}

ReportOutput::ReportOutput(Workflow& workflow, Run run, DesktopLauncher& desktop,
                           ProcessLauncher& mail, QWidget* dialogParent)
    : QObject(dialogParent), m_workflow(workflow), m_run(std::move(run)), m_desktop(desktop),
      m_mail(mail), m_dialogParent(dialogParent)
{
}

ReportOutput::~ReportOutput()
{
    // Attachments from successful hand-offs are deleted only here, when this object is destroyed.
    for (const QString& attachment : std::as_const(m_attachments))
        QFile::remove(attachment);
}

bool ReportOutput::runReport(int command, ReportPageSink& sink, QWidget* progressParent)
{
    // Reset for each run, so a cancel from an earlier run does not stop this one.
    m_cancelled = false;
    std::unique_ptr<QProgressDialog> progress;
    // ProgressSink calls this with the pages done and the total; the return value tells it whether
    // to go on.
    ProgressSink counted(sink, [&](int done, int total) {
        // The dialog is made at most once per run and only for long reports: with kQuietPages at
        // 4, a 5-page report shows it and a 4-page report never does.
        if (!progress && total > kQuietPages) {
            // A given progressParent takes precedence over m_dialogParent, so the preview dialog
            // can own the progress dialog.
            progress = std::make_unique<QProgressDialog>(
                QStringLiteral("Preparing the report..."), QStringLiteral("Cancel"), 0, total,
                progressParent ? progressParent : m_dialogParent);
            progress->setWindowTitle(QStringLiteral("Quillon Report"));
            // Window-modal, with auto close and auto reset off, so it stays at its last value; the
            // unique_ptr destroys it when runReport returns.
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            // Cancel only sets m_cancelled, which the next callback returns as false to stop the
            // sink.
            connect(progress.get(), &QProgressDialog::canceled, this, &ReportOutput::cancel);
        }
        emit progressed(done, total);
        if (progress) {
            progress->setLabelText(QStringLiteral("Page %1 of %2").arg(done).arg(total));
            progress->setValue(done);
        }
        return !m_cancelled;
    });
    // The preparing signal brackets the run whether it succeeds or fails, so a waiting notice is
    // always switched off.
    emit preparing(command, true);
    const bool done = m_run(m_workflow, counted);
    emit preparing(command, false);
    return done;
}

void ReportOutput::preview()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Preview))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, m_dialogParent);
    dialog.setWindowTitle(QStringLiteral("Quillon Report"));
    bool failed = false;
    // The preview asks for its pages again after a change of page setup;
    // each time the report runs afresh into it.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        PrinterSink sink(*target);
        if (runReport(int(ReportCommand::Preview), sink, &dialog))
            return;
        // A cancel closes the preview silently; any other failure shows a message once the dialog
        // has closed.
        failed = !m_cancelled;
        // Deferred to the event loop, so the dialog is not closed from inside its own paint
        // request.
        QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    dialog.resize(900, 1000);
    dialog.exec();
    if (failed)
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::PreviewFailed);
}

void ReportOutput::print()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Print))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_dialogParent);
    // Cancelling the print dialog ends the command without a message.
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrinterSink sink(printer);
    if (runReport(int(ReportCommand::Print), sink))
        return;
    // A failed or cancelled run drops the partly sent job; only a failure is reported, not a
    // cancel.
    sink.abort();
    if (!m_cancelled)
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::PrintFailed);
}

QStringList ReportOutput::exportReport(int formatIndex)
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Export))
        return {};
    const ExportFormat format = ExportFormatAt(formatIndex);
    const ExportFormatInfo& info = ExportFormatFor(formatIndex);
    const QString extension = QString::fromLatin1(info.extension);
    UserInteraction& ui = m_workflow.ui();
    const GlobalState& state = m_workflow.state();
    // Suggests the project file's report base name with the format's extension, and the filter
    // lists only that extension.
    const std::optional<QString> chosen =
        ui.chooseSaveFile(QStringLiteral("Export Quillon Report"), m_workflow.dialogFolder,
                          ReportBaseName(state.ProjectFileName) + u'.' + extension,
                          QString::fromLatin1(info.listEntry) + QStringLiteral("|*.") + extension);
    if (!chosen)
        return {};
    QString path = *chosen;
    // Adds the extension when it is missing, ignoring case: "plan" becomes "plan.pdf", while
    // "plan.PDF" is kept.
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        path += u'.' + extension;

    const std::unique_ptr<ReportFileWriter> writer = MakeReportWriter(format, path);
    // The replace question sits in front of the writer, so a No ends the run before the writer is
    // begun.
    AskBeforeReplacing asked(*writer, format, path, ui);
    if (!runReport(int(ReportCommand::Export), asked)) {
        // No error after a refusal or a cancel; otherwise a non-empty writer error chooses the
        // filter failure message over the general one.
        if (!asked.declined && !m_cancelled)
            ui.showMessage(MessageKind::Error, writer->error().isEmpty()
                                                   ? ReportMessages::ExportFailed
                                                   : ReportMessages::ExportFilterFailed);
        return {};
    }
    // A word processor document is opened for the user at once.
    if (format == ExportFormat::Rtf)
        m_desktop.openUrl(QUrl::fromLocalFile(path));
    // The list of files the writer made.
    return writer->written();
}

int ReportOutput::email()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Email))
        return -1;
    const GlobalState& state = m_workflow.state();
    // The PDF goes to the temporary folder under a path built from the project file name.
    const QString attachment = ReportAttachmentPath(state.TempFolder, state.ProjectFileName);
    // A report that cannot be made or written ends the command quietly.
    const std::unique_ptr<ReportFileWriter> pdf = MakeReportWriter(ExportFormat::Pdf, attachment);
    if (!runReport(int(ReportCommand::Email), *pdf))
        return -1;
    MailMessage message;
    message.subject = ReportMessages::MailSubject;
    message.attachment = attachment;
    // Only an address reaches the mail program: a mail link in the field
    // could attach local files or add hidden recipients.
    const QString recipient = m_workflow.form().text(Field::EmailFor).trimmed();
    // A non-empty value that fails the check is shown to the user; an empty field leaves the
    // message without a recipient and shows nothing.
    if (IsPlainMailAddress(recipient))
        message.recipientAddress = recipient;
    else if (!recipient.isEmpty())
        m_workflow.ui().showMessage(MessageKind::Information, kNotAMailAddress.arg(recipient));
    const int result = SendMapiMail(message, m_mail, m_workflow.ui());
    // A result of 0 keeps the attachment for the mail program until this object ends, listed once
    // even if the same path returns; any other result deletes it now.
    if (result == 0) {
        if (!m_attachments.contains(attachment))
            m_attachments.append(attachment);
    } else {
        QFile::remove(attachment);
    }
    // A general failure leaves the user without a composer: say so.
    if (result == 2)
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::EmailFailed);
    return result;
}

} // namespace quillon
