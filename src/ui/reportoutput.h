#pragma once

#include "report/reportdocument.h"
#include "report/reportsink.h"

#include <QObject>
#include <QPainter>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace quillon {

class DesktopLauncher;
class ProcessLauncher;
class Workflow;

// Paints each page as it comes onto its own sheet of `printer`.
class PrinterSink : public ReportPageSink
{
public:
    explicit PrinterSink(QPrinter& printer) : m_printer(printer) {}

    bool begin(const QSizeF& paperMm, int pageCount) override;
    bool addPage(const ReportPage& page) override;
    bool finish() override;
    // Drops the print job begun so far.
    void abort();

private:
    QPrinter& m_printer;
    QPainter m_painter;
    QSizeF m_paperMm;
    int m_pages = 0;
};

// Prints every page of a prepared report, one per sheet.
bool PrintReportDocument(QPrinter& printer, const ReportDocument& document);

// The four ways out for the project report: preview, print, export in one
// of seven formats and e-mail as a PDF attachment. Each checks the common
// preconditions first, then runs the report with `run`, page by page into
// the preview, the printer or the file; a report of more than a few pages
// shows its progress with Cancel.
class ReportOutput : public QObject
{
    Q_OBJECT

public:
    // Runs the report into a sink; false when the sink stopped it.
    using Run = std::function<bool(Workflow&, ReportPageSink&)>;
    // Reports of more pages than this show a progress dialog.
    static constexpr int kQuietPages = 4;

    ReportOutput(Workflow& workflow, Run run, DesktopLauncher& desktop, ProcessLauncher& mail,
                 QWidget* dialogParent);
    // Removes the e-mail attachments handed to the mail program.
    ~ReportOutput() override;

    void preview();
    void print();
    // `formatIndex` as the format buttons count: 0 PDF ... 6 TIFF. The
    // written files; empty when nothing was written.
    QStringList exportReport(int formatIndex);
    // The mail result code, or -1 when the command stopped before sending.
    // The customer's e-mail field is passed on only when it is a plain
    // address; otherwise the user is told and the message has no
    // recipient. The attachment is removed at once when the hand-off
    // failed, else when this object ends (the mail program may read it
    // only when the user sends).
    int email();

public slots:
    // Stops the report being run after the page in hand.
    void cancel() { m_cancelled = true; }

signals:
    // "Please wait preparing report...." for the running command, and off.
    void preparing(int command, bool shown);
    // After each page written (0 before the first).
    void progressed(int page, int total);

private:
    // The progress dialog, when there is one, stands over `progressParent`
    // (the Step 6 page unless given).
    bool runReport(int command, ReportPageSink& sink, QWidget* progressParent = nullptr);

    Workflow& m_workflow;
    Run m_run;
    DesktopLauncher& m_desktop;
    ProcessLauncher& m_mail;
    QWidget* m_dialogParent = nullptr;
    bool m_cancelled = false;
    QStringList m_attachments; // handed to the mail program
};

} // namespace quillon
