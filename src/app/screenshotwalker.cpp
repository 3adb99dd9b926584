#include "app/screenshotwalker.h"

#include "app/mainwindow.h"
#include "core/globalstate.h"
#include "report/energyreport.h"
#include "report/reportrenderer.h"
#include "workflow/formmodel.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quillon {

namespace {

namespace W = WizardField;
namespace S = SystemsListField;

// How often the walker looks whether the project is open, and how long it
// waits for it at most (the hand-off poll opens it after half a second).
constexpr int kWaitTickMs = 100;
constexpr int kWaitTicksMax = 300;
// The pause after a page change before its picture: deferred layout and
// painting run meanwhile.
constexpr int kSettleMs = 150;
// A question or message that nobody answers is closed after this long.
constexpr int kDialogWatchMs = 1000;

void processEventsAFewTimes()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

std::optional<ScreenshotCommandLine> ParseScreenshotCommandLine(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1) != kScreenshotsOption)
        return std::nullopt;
    ScreenshotCommandLine result;
    if (arguments.size() < 4)
        return result;
    result.folder = arguments.at(2);
    result.programArguments = arguments.mid(3);
    result.programArguments.prepend(arguments.at(0));
    return result;
}

ScreenshotWalker::ScreenshotWalker(MainWindow& window, QString folder, QString projectFile,
                                   QObject* parent)
    : QObject(parent), m_window(window), m_folder(std::move(folder)),
      m_projectFile(std::move(projectFile))
{
    m_dialogWatch = new QTimer(this);
    m_dialogWatch->setInterval(kDialogWatchMs);
    connect(m_dialogWatch, &QTimer::timeout, this, &ScreenshotWalker::watchDialogs);
}

void ScreenshotWalker::start()
{
    // Every picture the same size, whatever the display offers.
    m_window.resize(kWindowSize);
    m_shots = plan();
    if (!QDir().mkpath(m_folder)) {
        std::fprintf(stderr, "quillon: cannot create %s\n", qPrintable(m_folder));
        m_failed = true;
        QTimer::singleShot(0, this, &ScreenshotWalker::finish);
        return;
    }
    m_dialogWatch->start();
    QTimer::singleShot(kWaitTickMs, this, &ScreenshotWalker::waitForProject);
}

void ScreenshotWalker::waitForProject()
{
    const GlobalState& state = m_window.workflow().state();
    const bool open =
        state.ProjectActive && QFileInfo(state.ProjectFileName) == QFileInfo(m_projectFile);
    if (open && m_window.isVisible() && !QApplication::activeModalWidget()) {
        m_next = 0;
        QTimer::singleShot(kSettleMs, this, &ScreenshotWalker::grabAndContinue);
        return;
    }
    if (++m_waitTicks > kWaitTicksMax) {
        std::fprintf(stderr, "quillon: the project %s did not open\n", qPrintable(m_projectFile));
        m_failed = true;
        finish();
        return;
    }
    QTimer::singleShot(kWaitTickMs, this, &ScreenshotWalker::waitForProject);
}

// The first shot (the title page) needs no action: the project was opened
// under it. Every later one runs its action, then waits for the layout.
void ScreenshotWalker::takeNext()
{
    if (m_next >= m_shots.size()) {
        finish();
        return;
    }
    const Shot& shot = m_shots[m_next];
    if (shot.action)
        shot.action();
    QTimer::singleShot(kSettleMs, this, &ScreenshotWalker::grabAndContinue);
}

void ScreenshotWalker::grabAndContinue()
{
    processEventsAFewTimes();
    const Shot& shot = m_shots[m_next];
    if (!save(shot.name))
        m_failed = true;
    ++m_next;
    QTimer::singleShot(0, this, &ScreenshotWalker::takeNext);
}

bool ScreenshotWalker::save(const QString& name)
{
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    const QPixmap picture = m_window.grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "quillon: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return true;
}

void ScreenshotWalker::finish()
{
    m_dialogWatch->stop();
    // The first two pages of the project's report, as the report prints them.
    const ReportDocument report = RunEnergyReport(m_window.workflow());
    for (std::size_t page = 0; page < std::min<std::size_t>(2, report.pages.size()); ++page) {
        const QString path =
            QDir(m_folder).filePath(QStringLiteral("report-page%1.png").arg(page + 1));
        if (!RenderReportPage(report, page, 100).save(path, "PNG")) {
            std::fprintf(stderr, "quillon: cannot write %s\n", qPrintable(path));
            m_failed = true;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    std::fflush(stdout);
    // The walk changed nothing worth keeping; the event loop ends without
    // the window's close, so nothing is asked and nothing is saved.
    m_window.workflow().state().ProjectModified = false;
    QCoreApplication::exit(m_failed ? 1 : 0);
}

// A message or question during the walk would wait for an answer forever:
// it is reported, counted as a failure and closed.
void ScreenshotWalker::watchDialogs()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    std::fprintf(stderr, "quillon: closed an unexpected dialog: %s\n",
                 qPrintable(box ? box->text() : dialog->windowTitle()));
    m_failed = true;
    dialog->reject();
}

// The first system of the tree from category `firstCategory` on (0 the
// linear loads, then the drive series), selected as a click does.
void ScreenshotWalker::selectFirstSystem(int firstCategory)
{
    Workflow& wf = m_window.workflow();
    QStandardItemModel* model = wf.treeControl().model();
    const QModelIndex root = model->index(0, 0);
    for (int row = firstCategory; row < model->rowCount(root); ++row) {
        const QModelIndex category = model->index(row, 0, root);
        if (model->rowCount(category) > 0) {
            wf.treeControl().setSelectedNode(model->itemFromIndex(model->index(0, 0, category)));
            wf.systems().TreeClick();
            return;
        }
    }
}

void ScreenshotWalker::showSystemsTab(const QString& tab)
{
    m_window.workflow().form().choose(S::tpcSystems, int(SystemsTabPages().indexOf(tab)));
}

std::vector<ScreenshotWalker::Shot> ScreenshotWalker::plan()
{
    Workflow& wf = m_window.workflow();
    // A tab click: the page change runs its whole chain.
    const auto page = [&wf](int index) {
        return [&wf, index] { wf.form().choose(W::PageControl1, index); };
    };
    std::vector<Shot> shots;
    shots.push_back({QStringLiteral("title-page"), {}});
    // "Active Project", as the user clicks it, shows Step 1.
    shots.push_back({QStringLiteral("step1-customer"), [this] {
                         if (QAction* active = m_window.command(QStringLiteral("actActiveProject")))
                             active->trigger();
                     }});
    shots.push_back({QStringLiteral("step2-utility"), page(WizardPage::Step2)});
    shots.push_back({QStringLiteral("step3-systems"), [this, page] {
                         page(WizardPage::Step3)();
                         selectFirstSystem(0);
                         showSystemsTab(S::ttsMainSystemData);
                     }});
    shots.push_back({QStringLiteral("step3-contribution"), [this] {
                         selectFirstSystem(1);
                         showSystemsTab(S::ttsHarmonicsContribution);
                     }});
    shots.push_back(
        {QStringLiteral("step3-harmonic-data"), [this] { showSystemsTab(S::ttsHarmonicData); }});
    shots.push_back({QStringLiteral("step3-edit-system"), [&wf] { wf.form().click(S::Edit); }});
    shots.push_back({QStringLiteral("step4-overview"), [&wf, page] {
                         // Back from the Add System view without changes.
                         wf.form().click(S::BitBtn11);
                         page(WizardPage::Step4)();
                     }});
    shots.push_back({QStringLiteral("step5-results"), page(WizardPage::Step5)});
    // The full-page graphs of the whole project, as Step 5's button opens them.
    shots.push_back({QStringLiteral("step5-graphs"),
                     [&wf] { wf.form().click(W::btnHarmonicGraphsTotal); }});
    shots.push_back({QStringLiteral("step6-report"), [&wf, page] {
                         wf.form().click(W::btnGraphGoBack);
                         page(WizardPage::Step6)();
                     }});
    // The FILE area with the recent projects.
    shots.push_back({QStringLiteral("backstage"), [this] { m_window.showBackstage(); }});
    return shots;
}

} // namespace quillon
