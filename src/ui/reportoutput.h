#pragma once

#include "report/reportdocument.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace quillon {

class DesktopLauncher;
class ProcessLauncher;
class Workflow;

// Prints every page of a prepared report, one per sheet.
bool PrintReportDocument(QPrinter& printer, const ReportDocument& document);

// The four ways out for the project report: preview, print, export in one
// of seven formats and e-mail as a PDF attachment. Each checks the common
// preconditions first, then prepares the report with `prepare`.
class ReportOutput : public QObject
{
    Q_OBJECT

public:
    using Prepare = std::function<ReportDocument(Workflow&)>;

    ReportOutput(Workflow& workflow, Prepare prepare, DesktopLauncher& desktop,
                 ProcessLauncher& mail, QWidget* dialogParent);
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

signals:
    // "Please wait preparing report...." for the running command, and off.
    void preparing(int command, bool shown);

private:
    bool prepareDocument(int command, ReportDocument& document);

    Workflow& m_workflow;
    Prepare m_prepare;
    DesktopLauncher& m_desktop;
    ProcessLauncher& m_mail;
    QWidget* m_dialogParent = nullptr;
    QStringList m_attachments; // handed to the mail program
};

} // namespace quillon
