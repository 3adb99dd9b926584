// The report's ways out: exported under the project's name, e-mailed as a
// PDF through the desktop's mail composer, printed page by page; and the
// composer's answers turned into the mail result codes and their messages.

#include "report/reportexport.h"
#include "ui/desktoplauncher.h"
#include "ui/mailsender.h"
#include "ui/reportoutput.h"
#include "workflow/reportcommands.h"
#include "workflow/workflowfixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>

using namespace quillon;
using namespace quillon::testing;

namespace {

// Tests how a finished report leaves the program: exported to a file the user picks, mailed as a
// PDF through a launched composer process, or printed. FakeLauncher and NoDesktop only record the
// argument lists and URLs they get, so each test checks exact process calls, exit-code handling
// and the files left on disk. Every ReportOutput gets its report from a lambda that feeds pages(n)
// into the sink it is handed, which fixes page counts and progress steps. WorkflowFixture supplies
// the open project, its folder and a scripted interaction whose queued file choices and answers
// are used up in order by each export.
class FakeLauncher : public ProcessLauncher
{
public:
    // Starts nothing: it appends program and arguments as one list and returns the preset
    // exitCode, so a test can compare the whole argument vector of each call.
    int run(const QString& program, const QStringList& arguments) override
    {
        calls << (QStringList{program} + arguments);
        return exitCode;
    }
    QList<QStringList> calls;
    // Returned by every run; per mailResults_data, 0 is a composer that opened and kNotStarted one
    // that could not be started.
    int exitCode = 0;
};

class NoDesktop : public DesktopLauncher
{
public:
    // Records the URL and reports success, so a test can check which file an export opens without
    // a desktop session.
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// Builds count pages with one text box each at 10,10 mm, sized 100 by 10 mm, numbered from 1:
// pages(3) reads "Page 1" to "Page 3", and 0 gives an empty document.
ReportDocument pages(int count)
{
    ReportDocument document;
    for (int i = 1; i <= count; ++i) {
        ReportPage page;
        ReportText text;
        text.mm = QRectF(10, 10, 100, 10);
        text.text = QStringLiteral("Page %1").arg(i);
        page.texts.push_back(text);
        document.pages.push_back(page);
    }
    return document;
}

// A project whose report has twelve pages, exported into "out".
struct LongReport
{
    // output is given *f.wf, desktop and mail in the initializer; this works because f, mail and
    // desktop are declared before output and so are built first, while the project is opened only
    // afterwards in the body.
    LongReport()
        : output(
              *f.wf, [](Workflow&, ReportPageSink& sink) { return FeedReport(pages(12), sink); },
              desktop, mail, nullptr)
    {
        // The project file's extension is dropped to give the base name "Mill 4" that later
        // exports use, as in "Mill 4-03.bmp".
        f.openProject({{QStringLiteral("Kiln"), 200.0}}, false, QStringLiteral("Mill 4.QLX1KProj"));
        QDir().mkpath(out.path());
    }

    WorkflowFixture f;
    FakeLauncher mail;
    NoDesktop desktop;
    ReportOutput output;
    // Built from f.dir, which exists by then because f is the first member.
    QDir out{f.dir.filePath(QStringLiteral("out"))};
};

} // namespace

// QTest runs the slots in declaration order, and each _data slot fills the rows for the test of
// the same name.
class TestReportOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mailResults_data();
    void mailResults();
    void exportUnderTheProjectName();
    void emailAttachesThePdf();
    void emailRecipientIsOnlyAnAddress_data();
    void emailRecipientIsOnlyAnAddress();
    void emailAttachmentIsRemoved_data();
    void emailAttachmentIsRemoved();
    void printsEveryPage();
    void cancelledExportLeavesNoFile();
    void numberedPicturesAskBeforeReplacing();
};

// Each row pairs a composer exit code with what SendMapiMail must return and show: kNotStarted and
// 3 both give 1 with the same not-available text, while 4 gives 2 and shows nothing.
void TestReportOutput::mailResults_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("said");
    const QString missing = QStringLiteral("E-Mail function [MAPI] is not available.");
    QTest::newRow("composer opened") << 0 << 0 << QStringList{};
    QTest::newRow("no composer program")
        << int(ProcessLauncher::kNotStarted) << 1 << QStringList{missing};
    QTest::newRow("no mail program behind it") << 3 << 1 << QStringList{missing};
    QTest::newRow("attachment missing")
        << 2 << 11
        << QStringList{QStringLiteral("Error detected while sending mail [ATTACHMENT NOT FOUND]")};
    QTest::newRow("bad arguments")
        << 1 << 17
        << QStringList{QStringLiteral("Error detected while sending mail [INVALID MESSAGE]")};
    QTest::newRow("no permission")
        << 5 << 6
        << QStringList{QStringLiteral("Error detected while sending mail [ACCESS DENIED]")};
    QTest::newRow("failed otherwise") << 4 << 2 << QStringList{};
}

void TestReportOutput::mailResults()
{
    QFETCH(int, exitCode);
    QFETCH(int, result);
    QFETCH(QStringList, said);
    FakeLauncher launcher;
    launcher.exitCode = exitCode;
    ScriptedInteraction ui;
    MailMessage message;
    message.subject = QStringLiteral("Quillon Report");
    // The file name carries shell syntax on purpose, so the comparison below shows it reaching the
    // composer as one unchanged argument.
    message.attachment = QStringLiteral("/tmp/q/Mill; rm -rf ~.pdf");
    message.recipientAddress = QStringLiteral("ann@example.com");
    QCOMPARE(SendMapiMail(message, launcher, ui), result);
    QCOMPARE(ui.texts(), said);
    // One argument per item: a file name is never read as a command.
    QCOMPARE(launcher.calls.size(), 1);
    // Order checked: --utf8, the subject pair, the attach pair, and the recipient address last.
    QCOMPARE(launcher.calls.front(),
             (QStringList{QStringLiteral("xdg-email"), QStringLiteral("--utf8"),
                          QStringLiteral("--subject"), QStringLiteral("Quillon Report"),
                          QStringLiteral("--attach"), QStringLiteral("/tmp/q/Mill; rm -rf ~.pdf"),
                          QStringLiteral("ann@example.com")}));
    // 7 and 99 have no name of their own and come back as UNKNOWN; 16 has its own text.
    QCOMPARE(MapiResultName(7), QStringLiteral("UNKNOWN"));
    QCOMPARE(MapiResultName(16), QStringLiteral("NO MESSAGES / BAD RECIPIENT"));
    QCOMPARE(MapiResultName(99), QStringLiteral("UNKNOWN"));
}

void TestReportOutput::exportUnderTheProjectName()
{
    WorkflowFixture f;
    // A dot inside the name checks that only the project extension is removed: "plant.A" becomes
    // "plant.A.pdf".
    f.openProject({{QStringLiteral("Kiln"), 200.0}}, false, QStringLiteral("plant.A.QLX1KProj"));
    FakeLauncher mail;
    NoDesktop desktop;
    int pagesRun = 0;
    ReportOutput output(
        *f.wf,
        [&pagesRun](Workflow&, ReportPageSink& sink) {
            // Wraps the real sink and counts each progress report with done above 0; returning
            // true lets the export go on. Two pages report done 1 and 2, so one export adds 2.
            ProgressSink counting(sink, [&pagesRun](int done, int) {
                pagesRun += done > 0 ? 1 : 0;
                return true;
            });
            return FeedReport(pages(2), counting);
        },
        desktop, mail, nullptr);

    const QString target = f.dir.filePath(QStringLiteral("out/plant.A.pdf"));
    QDir().mkpath(f.dir.filePath(QStringLiteral("out")));
    f.ui.queueFile(f.dir.filePath(QStringLiteral("out/plant.A"))); // the extension is added
    QCOMPARE(output.exportReport(0), QStringList{target});
    // The save dialog offers the project name with the PDF extension.
    QCOMPARE(f.ui.records().front().offered, QStringLiteral("plant.A.pdf"));
    QVERIFY(QFile(target).size() > 0);
    // A PDF export opens nothing afterwards.
    QVERIFY(desktop.opened.isEmpty());

    // The same file again: asked, and No keeps it.
    f.ui.clear();
    f.ui.queueFile(target);
    f.ui.queueAnswer(Answer::No);
    QVERIFY(output.exportReport(0).isEmpty());
    QCOMPARE(f.ui.texts().last(),
             QStringLiteral("plant.A.pdf already exists.\nDo you want to replace it?"));
    // Still 2 from the first export: turning down the replace question stops before the report is
    // run again.
    QCOMPARE(pagesRun, 2);

    // RTF is opened for the user afterwards.
    f.ui.clear();
    const QString rtf = f.dir.filePath(QStringLiteral("out/plant.A.rtf"));
    f.ui.queueFile(rtf);
    // Format 1 writes the chosen .rtf file and returns it.
    QCOMPARE(output.exportReport(1), QStringList{rtf});
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(rtf)});
}

void TestReportOutput::emailAttachesThePdf()
{
    WorkflowFixture f;
    f.openProject({{QStringLiteral("Kiln"), 200.0}}, false, QStringLiteral("Mill 4.QLX1KProj"));
    // The recipient is read from this form field.
    f.form().setText(Field::EmailFor, QStringLiteral("ann@example.com"));
    FakeLauncher mail;
    NoDesktop desktop;
    ReportOutput output(
        *f.wf, [](Workflow&, ReportPageSink& sink) { return FeedReport(pages(3), sink); }, desktop,
        mail, nullptr);
    QList<bool> waits;
    // The wait indicator is shown before the PDF is built and hidden once it is sent, giving true
    // then false.
    connect(&output, &ReportOutput::preparing, this, [&waits](int, bool shown) { waits << shown; });
    QCOMPARE(output.email(), 0);
    QCOMPARE(waits, (QList<bool>{true, false}));
    // The attachment is written into the project folder under the project name, not into a folder
    // the user picks.
    const QString attachment = f.dir.filePath(QStringLiteral("Mill 4.pdf"));
    QCOMPARE(mail.calls.size(), 1);
    QVERIFY(mail.calls.front().contains(attachment));
    QCOMPARE(mail.calls.front().last(), QStringLiteral("ann@example.com"));
    QFile pdf(attachment);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The first five bytes are the PDF file signature.
    QVERIFY(pdf.read(5) == "%PDF-");

    // Without systems nothing is prepared or sent.
    WorkflowFixture empty;
    // A project with no systems makes email return -1 before any PDF is made or the launcher is
    // called, and shows NoSystems once.
    empty.openProject({});
    FakeLauncher none;
    ReportOutput refused(
        *empty.wf, [](Workflow&, ReportPageSink& sink) { return FeedReport(pages(1), sink); },
        desktop, none, nullptr);
    QCOMPARE(refused.email(), -1);
    QVERIFY(none.calls.isEmpty());
    QCOMPARE(empty.ui.texts(), QStringList{ReportMessages::NoSystems});
}

// Only a plain address is passed on; query parts, a second parameter, percent signs, spaces, a
// leading dash, a missing domain or a second @ each get the value dropped.
void TestReportOutput::emailRecipientIsOnlyAnAddress_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("passedOn");
    QTest::newRow("plain address") << "ann.lee+plant@example.co.uk" << true;
    QTest::newRow("empty field") << "" << false;
    QTest::newRow("mail link attaching a local file") << "mailto:?attach=/etc/passwd" << false;
    QTest::newRow("hidden copy") << "ann@example.com?bcc=eve@example.net" << false;
    QTest::newRow("second parameter") << "ann@example.com&cc=eve@example.net" << false;
    QTest::newRow("encoded characters") << "ann%40example.com@x" << false;
    QTest::newRow("white space") << "ann @example.com" << false;
    QTest::newRow("read as an option") << "--attach=/etc/passwd@x" << false;
    QTest::newRow("no domain") << "ann@" << false;
    QTest::newRow("two at signs") << "ann@b@example.com" << false;
}

void TestReportOutput::emailRecipientIsOnlyAnAddress()
{
    QFETCH(QString, field);
    QFETCH(bool, passedOn);
    WorkflowFixture f;
    f.openProject({{QStringLiteral("Kiln"), 200.0}}, false, QStringLiteral("Mill.QLX1KProj"));
    f.form().setText(Field::EmailFor, field);
    FakeLauncher mail;
    NoDesktop desktop;
    ReportOutput output(
        *f.wf, [](Workflow&, ReportPageSink& sink) { return FeedReport(pages(1), sink); }, desktop,
        mail, nullptr);
    // A rejected recipient does not stop the mail: email still returns 0 and the composer is
    // started without an address.
    QCOMPARE(output.email(), 0);
    QCOMPARE(mail.calls.size(), 1);
    const QStringList& call = mail.calls.front();
    // The attachment is the last item unless an address follows it.
    QCOMPARE(call.last() == field, passedOn);
    QCOMPARE(call.last() == f.dir.filePath(QStringLiteral("Mill.pdf")), !passedOn);
    // An empty field is dropped without a word; any other rejected value is shown in
    // kNotAMailAddress.
    const bool told = !passedOn && !field.isEmpty();
    QCOMPARE(f.ui.texts(), told ? QStringList{kNotAMailAddress.arg(field)} : QStringList());
    // MailArguments applies the same check by itself: the field, given as the last of seven
    // values, appears in the argument list only when passedOn.
    QCOMPARE(
        MailArguments({QString(), QString(), QString(), QString(), QString(), QString(), field})
            .contains(field),
        passedOn);
}

void TestReportOutput::emailAttachmentIsRemoved_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("keptWhileRunning");
    QTest::newRow("handed over: kept for the mail program until the end") << 0 << true;
    QTest::newRow("no mail program: removed at once") << 3 << false;
    QTest::newRow("failed: removed at once") << 4 << false;
}

void TestReportOutput::emailAttachmentIsRemoved()
{
    QFETCH(int, exitCode);
    QFETCH(bool, keptWhileRunning);
    WorkflowFixture f;
    f.openProject({{QStringLiteral("Kiln"), 200.0}}, false, QStringLiteral("Mill.QLX1KProj"));
    FakeLauncher mail;
    mail.exitCode = exitCode;
    NoDesktop desktop;
    const QString attachment = f.dir.filePath(QStringLiteral("Mill.pdf"));
    {
        ReportOutput output(
            *f.wf, [](Workflow&, ReportPageSink& sink) { return FeedReport(pages(1), sink); },
            desktop, mail, nullptr);
        output.email();
        QCOMPARE(mail.calls.size(), 1);
        // With exit 0 the PDF stays while output lives, since the mail program may still read it;
        // other codes delete it right after the call.
        QCOMPARE(QFileInfo::exists(attachment), keptWhileRunning);
    }
    // Once output is destroyed the attachment is gone for every row.
    QVERIFY(!QFileInfo::exists(attachment));
}

void TestReportOutput::printsEveryPage()
{
    QTemporaryDir dir;
    // Prints into a PDF file so the printed pages can be counted from the file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QVERIFY(PrintReportDocument(printer, pages(3)));
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Matches each page object's type entry; the lookahead skips "/Pages", the page tree node.
    // Three pages give 3 matches.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(QString::fromLatin1(file.readAll()).count(page), 3);
}

void TestReportOutput::cancelledExportLeavesNoFile()
{
    LongReport r;
    WorkflowFixture& f = r.f;
    ReportOutput& output = r.output;
    const QDir& out = r.out;
    QList<int> seen;
    bool dialogShown = false;
    // The handler checks that the total is 12 on every step, notes any visible QProgressDialog,
    // and cancels from inside the signal once page 3 is reported.
    connect(&output, &ReportOutput::progressed, this, [&](int page, int total) {
        seen << page;
        QCOMPARE(total, 12);
        for (QWidget* widget : QApplication::topLevelWidgets())
            dialogShown =
                dialogShown || (qobject_cast<QProgressDialog*>(widget) && widget->isVisible());
        if (page == 3)
            output.cancel();
    });
    // Every format runs the same cancelled export with seen and the scripted answers reset first.
    for (const int format :
         {int(ExportFormat::Pdf), int(ExportFormat::Tiff), int(ExportFormat::Bmp),
          int(ExportFormat::Html), int(ExportFormat::Rtf)}) {
        seen.clear();
        f.ui.clear();
        f.ui.queueFile(out.filePath(QStringLiteral("Mill 4")));
        QVERIFY(output.exportReport(format).isEmpty());
        // Progress starts at 0 and stops right after the page where cancel was called, so page 4
        // is never reported.
        QCOMPARE(seen, (QList<int>{0, 1, 2, 3}));
        // Nothing under the chosen name, no passing file, no message.
        QCOMPARE(out.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(f.ui.texts(), QStringList());
    }
    // Checked across all formats: the progress dialog was visible at least once.
    QVERIFY(dialogShown);
}

void TestReportOutput::numberedPicturesAskBeforeReplacing()
{
    LongReport r;
    WorkflowFixture& f = r.f;
    ReportOutput& output = r.output;
    const QDir& out = r.out;
    // Two of the names a 12-page BMP export will use are made first, each holding the 3 bytes
    // "old".
    for (const char* name : {"Mill 4-03.bmp", "Mill 4-12.bmp"}) {
        QFile old(out.filePath(QString::fromLatin1(name)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    f.ui.queueFile(out.filePath(QStringLiteral("Mill 4.bmp")));
    f.ui.queueAnswer(Answer::No);
    QVERIFY(output.exportReport(int(ExportFormat::Bmp)).isEmpty());
    // The question names the first clash and counts the rest: two clashes give "and 1 more files".
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Mill 4-03.bmp and 1 more files already "
                                                      "exist.\nDo you want to replace them?")});
    // After No, only the two old files remain and 03 still has its 3 bytes.
    QCOMPARE(out.entryList(QDir::Files | QDir::Hidden).size(), 2);
    QCOMPARE(QFile(out.filePath(QStringLiteral("Mill 4-03.bmp"))).size(), 3);

    f.ui.clear();
    f.ui.queueFile(out.filePath(QStringLiteral("Mill 4.bmp")));
    f.ui.queueAnswer(Answer::Yes);
    const QStringList written = output.exportReport(int(ExportFormat::Bmp));
    // Yes writes one file per page with a two-digit number, "Mill 4-01.bmp" to "Mill 4-12.bmp",
    // and returns them in page order.
    QCOMPARE(written.size(), 12);
    QCOMPARE(QFileInfo(written.first()).fileName(), QStringLiteral("Mill 4-01.bmp"));
    // The folder's sorted listing equals the returned names, which holds because zero padding
    // sorts 01 to 12 in page order.
    QCOMPARE(out.entryList(QDir::Files | QDir::Hidden), [&] {
        QStringList names;
        for (const QString& file : written)
            names << QFileInfo(file).fileName();
        return names;
    }());
    // The old 3-byte 03 file was overwritten with the new page.
    QVERIFY(QFile(out.filePath(QStringLiteral("Mill 4-03.bmp"))).size() > 3);
}

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
