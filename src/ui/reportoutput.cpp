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
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include <exception>

namespace quillon {

bool PrintReportDocument(QPrinter& printer, const ReportDocument& document)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        PaintReportPage(painter, document.pages[i], document.paperMm,
                        QRectF(QPointF(0, 0), paper.size()));
    }
    return painter.end();
}

ReportOutput::ReportOutput(Workflow& workflow, Prepare prepare, DesktopLauncher& desktop,
                           ProcessLauncher& mail, QWidget* dialogParent)
    : QObject(dialogParent), m_workflow(workflow), m_prepare(std::move(prepare)),
      m_desktop(desktop), m_mail(mail), m_dialogParent(dialogParent)
{
}

ReportOutput::~ReportOutput()
{
    for (const QString& attachment : std::as_const(m_attachments))
        QFile::remove(attachment);
}

bool ReportOutput::prepareDocument(int command, ReportDocument& document)
{
    emit preparing(command, true);
    document = m_prepare(m_workflow);
    emit preparing(command, false);
    return !document.pages.empty();
}

void ReportOutput::preview()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Preview))
        return;
    try {
        ReportDocument document;
        if (!prepareDocument(int(ReportCommand::Preview), document))
            throw std::runtime_error("no pages");
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog dialog(&printer, m_dialogParent);
        dialog.setWindowTitle(QStringLiteral("Quillon Report"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                [&document](QPrinter* target) { PrintReportDocument(*target, document); });
        dialog.resize(900, 1000);
        dialog.exec();
    } catch (const std::exception&) {
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::PreviewFailed);
    }
}

void ReportOutput::print()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Print))
        return;
    ReportDocument document;
    if (!prepareDocument(int(ReportCommand::Print), document)) {
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::PrintFailed);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintReportDocument(printer, document))
        m_workflow.ui().showMessage(MessageKind::Information, ReportMessages::PrintFailed);
}

QStringList ReportOutput::exportReport(int formatIndex)
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Export))
        return {};
    const ExportFormatInfo& info = ExportFormatFor(formatIndex);
    const QString extension = QString::fromLatin1(info.extension);
    UserInteraction& ui = m_workflow.ui();
    const GlobalState& state = m_workflow.state();
    const std::optional<QString> chosen =
        ui.chooseSaveFile(QStringLiteral("Export Quillon Report"), m_workflow.dialogFolder,
                          ReportBaseName(state.ProjectFileName) + u'.' + extension,
                          QString::fromLatin1(info.listEntry) + QStringLiteral("|*.") + extension);
    if (!chosen)
        return {};
    QString path = *chosen;
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
        path += u'.' + extension;
    if (QFileInfo::exists(path) &&
        ui.confirm(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                       .arg(QFileInfo(path).fileName()),
                   Buttons::YesNo) != Answer::Yes)
        return {};

    ReportDocument document;
    if (!prepareDocument(int(ReportCommand::Export), document)) {
        ui.showMessage(MessageKind::Error, ReportMessages::ExportFailed);
        return {};
    }
    QString error;
    const QStringList written = ExportReport(document, ExportFormatAt(formatIndex), path, &error);
    if (written.isEmpty()) {
        ui.showMessage(MessageKind::Error, ReportMessages::ExportFilterFailed);
        return {};
    }
    // A word processor document is opened for the user at once.
    if (ExportFormatAt(formatIndex) == ExportFormat::Rtf)
        m_desktop.openUrl(QUrl::fromLocalFile(path));
    return written;
}

int ReportOutput::email()
{
    if (!CheckReportPreconditions(m_workflow, ReportCommand::Email))
        return -1;
    const GlobalState& state = m_workflow.state();
    const QString attachment = ReportAttachmentPath(state.TempFolder, state.ProjectFileName);
    ReportDocument document;
    // A report that cannot be made or written ends the command quietly.
    if (!prepareDocument(int(ReportCommand::Email), document) ||
        ExportReport(document, ExportFormat::Pdf, attachment).isEmpty())
        return -1;
    MailMessage message;
    message.subject = ReportMessages::MailSubject;
    message.attachment = attachment;
    // Only an address reaches the mail program: a mail link in the field
    // could attach local files or add hidden recipients.
    const QString recipient = m_workflow.form().text(Field::EmailFor).trimmed();
    if (IsPlainMailAddress(recipient))
        message.recipientAddress = recipient;
    else if (!recipient.isEmpty())
        m_workflow.ui().showMessage(MessageKind::Information, kNotAMailAddress.arg(recipient));
    const int result = SendMapiMail(message, m_mail, m_workflow.ui());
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
