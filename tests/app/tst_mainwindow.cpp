// The main window as the program builds it: the database failure and the
// automatic close, the close query, the title page and status bar wiring,
// the help and document commands, and how it renders.

#include "appfixture.h"

#include "app/programtexts.h"
#include "core/numberformat.h"
#include "files/drivedatabasereader.h"
#include "ui/backstageview.h"
#include "ui/calculatordialog.h"
#include "ui/documentationpanel.h"
#include "ui/documents.h"
#include "ui/intropage.h"
#include "ui/projectinfodialog.h"
#include "ui/ribbon.h"
#include "ui/skin.h"
#include "ui/statusbar.h"
#include "ui/titlepage.h"
#include "ui/wizardarea.h"
#include "workflow/addsystemview.h"
#include "workflow/formmodel.h"
#include "workflow/inputform.h"
#include "workflow/projectcommands.h"
#include "workflow/recentdocuments.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

using namespace quillon;
using namespace quillon::testing;

namespace W = WizardField;

// Builds the real main window through ShellFixture with its interactions recorded. The slots cover
// start-up, closing and restarting, the title page and status bar, a full user session, the
// backstage, help and rendering.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void databaseFailureClosesTheProgram();
    void startUpWritesProgramSettings();
    void closeQuery_data();
    void closeQuery();
    void restartIntoUpdate_data();
    void restartIntoUpdate();
    void titlePageAndStatusBarRunTheCommands();
    void areasFollowTheWorkflow();
    void userSessionThroughTheWidgets();
    void projectInformation();
    void backstageRecentProjects();
    void helpAndDocuments();
    void contextHelp_data();
    void contextHelp();
    void feedbackMail_data();
    void feedbackMail();
    void everyRibbonButtonHasACommand();
    void renders_data();
    void renders();

private:
    // All slots share one settings file. Slots that check what is written remove it first.
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir m_dir;
};

void MainWindowTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    isolateUserFolders(m_dir);
}

// A drive folder without a database produces one warning and no polling. A 2 s terminate timer
// then closes the window without asking any question.
void MainWindowTest::databaseFailureClosesTheProgram()
{
    ShellFixture shell(driveFixture("no-database"), settingsFile());
    QVERIFY(!shell.state.DatabaseLoaded);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.window.get()));

    // The warning must be the only interaction recorded during start-up.
    QCOMPARE(shell.ui.records().size(), 1);
    const InteractionRecord& message = shell.ui.records().front();
    QVERIFY(message.kind == InteractionRecord::Kind::Message);
    QVERIFY(message.messageKind == MessageKind::Warning);
    QCOMPARE(message.text,
             QStringLiteral("The Drive Database can not be found. The database is required to "
                            "use this program.\n\nPlease try re-installing this software."));
    QVERIFY(!shell.window->multiFileTimer()->isActive());
    QTimer* terminate = shell.window->terminateTimer();
    QVERIFY(terminate->isActive());
    QCOMPARE(terminate->interval(), 2000);

    // At 1 s the window is still open, because the timer runs 2 s. It must then close within the
    // following 4 s, and the timer stops with it.
    QTest::qWait(1000);
    QVERIFY(shell.window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!shell.window->isVisible(), 4000);
    QVERIFY(!terminate->isActive());
    // Closed from the title page: no question was asked.
    QCOMPARE(shell.ui.records().size(), 1);
}

// A normal start: the fixture records two 500 ms pauses, no interaction happens, polling runs, and
// the title page shows under the HOME ribbon tab. The settings file afterwards holds the drive
// folder and the program's version.
void MainWindowTest::startUpWritesProgramSettings()
{
    QFile::remove(settingsFile());
    ShellFixture shell(driveFixture("good"), settingsFile());
    QCOMPARE(shell.pauses, (QList<int>{500, 500}));
    shell.show();
    QVERIFY(shell.state.DatabaseLoaded);
    QVERIFY(shell.ui.records().isEmpty());
    QVERIFY(shell.window->multiFileTimer()->isActive());
    QVERIFY(!shell.window->terminateTimer()->isActive());
    QCOMPARE(shownTitle(shell.window.get()), ShellText::MainCaption);
    QCOMPARE(shell.window->ribbon()->tabCaption(shell.window->ribbon()->currentTab()),
             QStringLiteral("HOME"));
    QCOMPARE(shell.window->currentArea(), shell.window->titlePage());

    // A new store reads what start-up wrote to the settings file.
    SettingsStore stored(settingsFile());
    QCOMPARE(stored.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMPATH"), {}),
             driveFixture("good"));
    QCOMPARE(stored.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMVERSION"), {}),
             QStringLiteral("2.0.0.5"));
}

void MainWindowTest::closeQuery_data()
{
    // Each row fixes whether the wizard shows a project, whether that project is modified, the
    // queued answers, the questions expected in order, whether the window closes, and whether the
    // project folder ends up in the settings.
    QTest::addColumn<bool>("inWizard");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("answers"); // Answer values, in order
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("folderWritten");

    const QString save = ProjectText::SaveActiveProject;
    const QString end = ShellText::EndProgram;
    QTest::newRow("title page, nothing to save")
        << false << false << QList<int>{} << QStringList{} << true << true;
    QTest::newRow("wizard: End program? Yes")
        << true << false << QList<int>{int(Answer::Yes)} << QStringList{end} << true << true;
    QTest::newRow("wizard: End program? Cancel")
        << true << false << QList<int>{int(Answer::Cancel)} << QStringList{end} << false << true;
    // This is the only row whose folder stays unwritten. A Cancel at the save question stops
    // before PROJECTPATH is stored, while a Cancel at "End program?" happens after it.
    QTest::newRow("unsaved changes: Cancel keeps the program")
        << true << true << QList<int>{int(Answer::Cancel)} << QStringList{save} << false << false;
    QTest::newRow("unsaved changes: No, then End program? Yes")
        << true << true << QList<int>{int(Answer::No), int(Answer::Yes)} << QStringList{save, end}
        << true << true;
}

void MainWindowTest::closeQuery()
{
    QFETCH(bool, inWizard);
    QFETCH(bool, modified);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, closes);
    QFETCH(bool, folderWritten);

    QFile::remove(settingsFile());
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    Workflow& wf = shell.window->workflow();
    if (inWizard) {
        // The project file lives in the fixture's temporary folder.
        const QString path = writeProject(shell.temp.filePath(QStringLiteral("p.QLX1KProj")),
                                          QStringLiteral("Close query"));
        QVERIFY(OpenFile(wf, path, true));
        QCOMPARE(shell.window->currentArea(), shell.window->wizardArea());
    }
    shell.state.ProjectModified = modified;
    // Sets the dialog folder to a known path, so the check of PROJECTPATH shows whether closing
    // stored it.
    wf.dialogFolder = shell.temp.path();
    shell.ui.clear();
    for (int answer : answers)
        shell.ui.queueAnswer(Answer(answer));

    // close() returns whether the window accepted the close, which must match the row.
    QCOMPARE(shell.window->close(), closes);
    QCOMPARE(shell.ui.texts(), questions);
    QCOMPARE(shell.window->isVisible(), !closes);
    // When "End program?" is the last question, it must offer Yes and Cancel only.
    if (!questions.isEmpty() && questions.back() == ShellText::EndProgram)
        QVERIFY(shell.ui.records().back().buttons == Buttons::YesCancel);
    // A fresh store reads the settings after the close attempt.
    SettingsStore stored(settingsFile());
    QCOMPARE(stored.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("PROJECTPATH"), {}),
             folderWritten ? shell.temp.path() : QString());
}

void MainWindowTest::restartIntoUpdate_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<int>>("answers"); // Answer values, in order
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<bool>("restarts");

    const QString save = ProjectText::SaveActiveProject;
    // Each row gives the modified flag, the answers, the messages expected and whether the restart
    // is requested. Cancelling the save question also tells the user that the update waits for the
    // next start.
    QTest::newRow("nothing to save: no second question")
        << false << QList<int>{} << QStringList{} << true;
    QTest::newRow("unsaved changes: No")
        << true << QList<int>{int(Answer::No)} << QStringList{save} << true;
    QTest::newRow("unsaved changes: Cancel keeps the program, the update waits")
        << true << QList<int>{int(Answer::Cancel)}
        << QStringList{save, ShellText::UpdateAtNextStart} << false;
}

void MainWindowTest::restartIntoUpdate()
{
    QFETCH(bool, modified);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, said);
    QFETCH(bool, restarts);

    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    Workflow& wf = shell.window->workflow();
    const QString path =
        writeProject(shell.temp.filePath(QStringLiteral("p.QLX1KProj")), QStringLiteral("Restart"));
    QVERIFY(OpenFile(wf, path, true));
    shell.state.ProjectModified = modified;
    shell.ui.clear();
    for (int answer : answers)
        shell.ui.queueAnswer(Answer(answer));

    // From inside the running event loop, as after the update dialog: the
    // loop ends by itself when the program restarts.
    QTimer::singleShot(0, shell.window.get(), [&] {
        // The restart runs inside the event loop, as it does after the update dialog.
        shell.window->restartIntoUpdate();
        // Exit code 2 marks a run in which no restart was requested.
        if (!shell.window->restartRequested())
            QCoreApplication::exit(2);
    });
    // A 20 s guard ends the loop with code 3, so a loop that never ends fails the comparison
    // instead of blocking the run.
    QTimer::singleShot(20000, shell.window.get(), [] { QCoreApplication::exit(3); });
    // 0 means the restart itself ended the loop, and 2 means the lambda ended it.
    QCOMPARE(QCoreApplication::exec(), restarts ? 0 : 2);
    QCOMPARE(shell.window->restartRequested(), restarts);
    QCOMPARE(shell.window->isVisible(), !restarts);
    QCOMPARE(shell.ui.texts(), said);
}

void MainWindowTest::titlePageAndStatusBarRunTheCommands()
{
    QFile::remove(settingsFile());
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;
    ProjectStatusBar* status = window.projectStatusBar();
    QVERIFY(status->isVisible());
    // Without a project the status bar shows its "not active" texts. The leading blanks in the
    // type and name panels are part of the text.
    QCOMPARE(status->statePanel()->text(), QStringLiteral("Not Active"));
    QCOMPARE(status->typePanel()->text(), QStringLiteral(" Project Type: <Not Defined>"));
    QCOMPARE(status->namePanel()->text(), QStringLiteral(" Project Name: <No Name>"));

    // The state panel runs Active Project: without a project it offers one.
    shell.ui.queueAnswer(Answer::Cancel);
    // A click on the state panel runs the Active Project command. Without a project it asks
    // whether to start one, and the queued Cancel leaves no project.
    QTest::mouseClick(status->statePanel(), Qt::LeftButton);
    QCOMPARE(shell.ui.texts(), QStringList{ProjectText::StartNewProjectQuestion});
    QVERIFY(!shell.state.ProjectActive);

    // The open hot spot shows the open dialog (cancelled here).
    shell.ui.clear();
    // The open dialog is recorded as an OpenFile interaction under the open title. No file is
    // queued, so the dialog counts as cancelled and nothing opens.
    shell.window->titlePage()->hotSpot(TitleTile::OpenProject)->click();
    QCOMPARE(shell.ui.records().size(), 1);
    QVERIFY(shell.ui.records().front().kind == InteractionRecord::Kind::OpenFile);
    QCOMPARE(shell.ui.records().front().text, ProjectText::OpenTitle);

    // The new project hot spot starts a project and shows the introduction.
    shell.window->titlePage()->hotSpot(TitleTile::NewProject)->click();
    // A new project shows the introduction. There the status bar and the ribbon's commands are
    // hidden.
    QVERIFY(shell.state.ProjectActive);
    QCOMPARE(window.currentArea(), window.introPage());
    QVERIFY(!status->isVisible());
    QVERIFY(!window.ribbon()->commandsVisible());
    QCOMPARE(status->statePanel()->text(), QStringLiteral("Active"));

    // The introduction's "Start Project" leads to Step 1 of the wizard.
    QTest::mouseClick(window.introPage()->startButton(), Qt::LeftButton);
    QCOMPARE(window.currentArea(), window.wizardArea());
    QCOMPARE(window.wizardArea()->pageControl()->currentIndex(), 0);
}

void MainWindowTest::areasFollowTheWorkflow()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;
    Workflow& wf = window.workflow();
    // Starts a project and shows Step 1 through the workflow functions, without any clicks.
    NewProject(wf);
    ShowProjectSystem(wf, WizardPage::Step1);
    QCOMPARE(window.currentArea(), window.wizardArea());

    // The tabs mirror the page control; a click on a tab is the user's
    // choice and runs the page change handling.
    QTabWidget* tabs = window.wizardArea()->pageControl();
    // The tab texts carry two blanks on each side.
    QCOMPARE(tabs->tabText(1), QStringLiteral("  Step 2. Utility Information  "));
    // The recalculation counter must rise when the tab changes. This shows that setting the tab
    // runs the workflow's page change handling and does not only switch the widget.
    const int before = wf.recalculations();
    tabs->setCurrentIndex(WizardPage::Step5);
    QCOMPARE(wf.activePage(), WizardPage::Step5);
    QVERIFY(wf.recalculations() > before);
    // The other direction: a page activated in the workflow moves the tab.
    wf.activatePage(WizardPage::Step2);
    QCOMPARE(tabs->currentIndex(), WizardPage::Step2);

    // "Go Back" from Step 1 is the main menu again.
    wf.activatePage(WizardPage::Step1);
    // Going back from Step 1 returns to the title page, with the ribbon commands and the status
    // bar visible again.
    GOBACKCLICK(wf);
    QCOMPARE(window.currentArea(), window.titlePage());
    QVERIFY(window.ribbon()->commandsVisible());
    QVERIFY(window.projectStatusBar()->isVisible());

    // Documentation over the title page and back.
    window.titlePage()->hotSpot(TitleTile::Documentation)->click();
    // The documentation tile shows the documentation panel in the main area, and ShowMainTitlePage
    // brings the title page back.
    QCOMPARE(window.currentArea(), static_cast<QWidget*>(window.documentationPanel()));
    ShowMainTitlePage(wf);
    QCOMPARE(window.currentArea(), window.titlePage());
}

// A user's round: a new project from the title page, the name typed, the
// steps walked with Continue, a system added through the Add System view,
// the results read on Step 5, saved, closed and opened again.
void MainWindowTest::userSessionThroughTheWidgets()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;
    // The window must be active so that focus changes and typed keys reach the line edits.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Aborts with qFatal when a widget is missing, because the casts that follow would otherwise
    // work on a null pointer.
    const auto find = [&](const QString& name) {
        QWidget* widget = window.findChild<QWidget*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    };
    const auto click = [&](const QString& name) {
        auto* button = qobject_cast<QAbstractButton*>(find(name));
        // A button is clicked only when it is visible and enabled, as a user could click it.
        QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto type = [&](const QString& name, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(find(name));
        QVERIFY2(edit && edit->isVisible(), qPrintable(name));
        // Focus comes before selectAll, and selectAll comes before typing, so the typed text
        // replaces what the field held.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };

    window.titlePage()->hotSpot(TitleTile::NewProject)->click();
    // The start button is clicked only if the new project did not already lead to the wizard.
    if (window.currentArea() != window.wizardArea())
        click(QStringLiteral("btnStartProject"));
    QCOMPARE(window.currentArea(), window.wizardArea());
    type(Field::ProjectName, QStringLiteral("Mill 4"));
    click(W::Continue);
    QTRY_COMPARE(window.wizardArea()->pageControl()->currentIndex(), int(WizardPage::Step2));
    click(W::Continue);
    QTRY_COMPARE(window.wizardArea()->pageControl()->currentIndex(), int(WizardPage::Step3));

    // A linear load of 250 HP.
    click(SystemsListField::Add);
    QTRY_VERIFY(find(SystemsListField::SystemAddPage)->isVisible());
    type(AddSystemField::SystemIndentification, QStringLiteral("Kilns"));
    type(Field::A109, QStringLiteral("250"));
    // Tab moves the focus out of the load field before the Add button is clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    click(SystemsListField::bibAddSystem);
    // Beside the automatic load system, when the options switch it on.
    const int added = shell.state.SystemCount;
    // When an automatic load system is switched on, SystemCount counts it too; subtracting it
    // leaves the single added system. The newest entry is read at index SystemCount, so with an
    // automatic system beside it the count is 2 and the kilns sit at index 2.
    QCOMPARE(added - (shell.state.AutoLoadSystem != 0 ? 1 : 0), 1);
    QCOMPARE(shell.state.SystemTable[std::size_t(added)].APP, QStringLiteral("Kilns"));
    QCOMPARE(shell.state.SystemTable[std::size_t(added)].MHP, 250.0f);
    // The title carries the desktop's unsaved-changes mark.
    QTRY_VERIFY(window.isWindowModified());
    QVERIFY(shownTitle(&window).endsWith(u'*'));

    // Step 5 by its tab: the load and the figures of the whole project.
    QTabWidget* tabs = window.wizardArea()->pageControl();
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(WizardPage::Step5).center());
    QTRY_COMPARE(tabs->currentIndex(), int(WizardPage::Step5));
    // The total load: the kilns and any automatic load beside them.
    QVERIFY(shell.state.Results.TotalLoad >= 250.0f);
    // The label must show the total formatted with no decimals in the project's number format.
    // QTRY allows for the page filling its labels after the tab change.
    QTRY_COMPARE(
        qobject_cast<QLabel*>(find(QStringLiteral("lblStep5LoadValue")))->text(),
        FormatNumber(double(shell.state.Results.TotalLoad), 0, shell.state.FormatSettings));
    QVERIFY(shell.state.Results.Project.Pcc2.FundamentalA > 0.0f);
    QCOMPARE(
        qobject_cast<QLabel*>(find(QStringLiteral("lblStep5AmpsFundamentalPcc2Value")))->text(),
        FormatNumber(double(shell.state.Results.Project.Pcc2.FundamentalA), 1,
                     shell.state.FormatSettings));
    QCOMPARE(qobject_cast<QLabel*>(find(W::lblStep5ProjectIdentificationValue))->text(),
             QStringLiteral("Mill 4"));

    // Save, close, open again.
    const QString path = m_dir.filePath(QStringLiteral("mill4.QLX1KProj"));
    // The queued file name answers the save dialog.
    shell.ui.queueFile(path);
    window.command(QStringLiteral("actSaveProject"))->trigger();
    QVERIFY(QFile::exists(path));
    QVERIFY(!shell.state.ProjectModified);
    QTRY_VERIFY(!window.isWindowModified());
    // After saving, the unsaved-changes mark is gone and the title ends with the file name.
    QCOMPARE(shownTitle(&window),
             QStringLiteral("Korvane Quillon (Industrial Edition): mill4.QLX1KProj"));
    window.command(QStringLiteral("actCloseProject"))->trigger();
    QCOMPARE(window.currentArea(), window.titlePage());
    shell.ui.queueFile(path);
    window.command(QStringLiteral("actOpenProject"))->trigger();
    // Reopening the saved file goes straight to the wizard.
    QCOMPARE(window.currentArea(), window.wizardArea());
    // The automatic load system is not stored; it comes back with the next
    // page change.
    QCOMPARE(shell.state.SystemCount - (shell.state.AutoLoadSystem != 0 ? 1 : 0), 1);
    // After reopening, the kilns are the first stored system, at index 1.
    QCOMPARE(shell.state.SystemTable[1].APP, QStringLiteral("Kilns"));
    // The project name typed at the start must come back from the file.
    QCOMPARE(qobject_cast<QLineEdit*>(find(Field::ProjectName))->text(), QStringLiteral("Mill 4"));
}

// "Project Information": without a project it offers a new one; with one
// it shows the contact rows and the whole project's figures at the point
// in force, and its help opens the topic of its own.
void MainWindowTest::projectInformation()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;
    QAction* command = window.command(QStringLiteral("actProjectInformation"));
    QVERIFY(command);
    // Without a project the command asks to start one, and Cancel leaves none.
    shell.ui.queueAnswer(Answer::Cancel);
    command->trigger();
    QCOMPARE(shell.ui.texts(), QStringList{ProjectText::StartNewProjectQuestion});
    QVERIFY(!shell.state.ProjectActive);

    const QString path =
        writeProject(m_dir.filePath(QStringLiteral("info.QLX1KProj")), QStringLiteral("Dock 9"));
    shell.ui.queueFile(path);
    window.command(QStringLiteral("actOpenProject"))->trigger();
    QVERIFY(shell.state.ProjectActive);
    // The company is set through the form after opening, so the dialog must show the form's
    // current value.
    window.workflow().form().setText(Field::Companyfor, QStringLiteral("Harbour Works"));

    QStringList shown;
    // The test relies on trigger() not returning while the dialog is open. The zero-delay timer
    // then runs inside the dialog, reads its rows, and reject() closes it.
    QTimer::singleShot(0, [&] {
        ProjectInfoDialog* dialog = window.projectInformation();
        for (const char* name :
             {"Project", "Contact", "Company", "PointHeading", "ITdd", "Ieee519"})
            shown << dialog->valueText(QString::fromLatin1(name));
        dialog->reject();
    });
    command->trigger();
    const PccResult& pcc2 = shell.state.Results.Project.Pcc2;
    // No contact was set, so "<Not Defined>" shows. The point heading names the service
    // transformer secondary, and the current distortion and verdict come from Pcc2.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Dock 9"), QStringLiteral("<Not Defined>"),
                          QStringLiteral("Harbour Works"),
                          QStringLiteral("PCC (Service XFMR Secondary)"),
                          FormatNumber(double(pcc2.CurrentThd), 1, shell.state.FormatSettings) +
                              QStringLiteral(" %"),
                          pcc2.SpecialOk ? QStringLiteral("Yes") : QStringLiteral("No")}));
}

// The backstage view: projects opened or saved come to the top of the
// recent lists, a click on one opens it, "Save" saves and leaves "Save As"
// active, "Recent Projects" is offered on "Open" only, and the lists are
// kept for the next run.
void MainWindowTest::backstageRecentProjects()
{
    const QString first =
        writeProject(m_dir.filePath(QStringLiteral("north.QLX1KProj")), QStringLiteral("North"));
    const QString second =
        writeProject(m_dir.filePath(QStringLiteral("south.QLX1KProj")), QStringLiteral("South"));
    {
        ShellFixture shell(driveFixture("good"), settingsFile());
        shell.show();
        MainWindow& window = *shell.window;
        // The recent list's file is located before the window goes, since it is read again after
        // the window is reset.
        const QString recentFile = RecentListFile(shell.state.TempFolder);
        Workflow& wf = window.workflow();
        QVERIFY(OpenFile(wf, first, true));
        QVERIFY(OpenFile(wf, second, true));
        // Both opens went into the recent list.
        QCOMPARE(window.recentDocuments().recentDocuments().count(), 2);

        QTest::mouseClick(window.ribbon()->fileButton(), Qt::LeftButton);
        QVERIFY(window.backstageShown());
        BackstageView* backstage = window.backstage();
        QCOMPARE(backstage->activeTab(), int(BackstageView::OpenTab));
        QCOMPARE(backstage->location(), int(BackstageView::RecentProjects));
        QCOMPARE(backstage->recentProjects()->count(), 2);
        // The most recently opened project is the first item, and its tooltip holds the full path.
        QCOMPARE(backstage->recentProjects()->item(0)->toolTip(), second);

        // The older project, from the list.
        backstage->recentProjectClicked(1);
        QVERIFY(!window.backstageShown());
        QCOMPARE(wf.form().text(Field::ProjectName), QStringLiteral("North"));
        QCOMPARE(backstage->recentProjects()->item(0)->toolTip(), first);

        // "Save As" offers the folders only; "Save" saves at once.
        window.showBackstage();
        backstage->setActiveTab(BackstageView::SaveAsTab);
        // Save As hides the Recent Projects location and falls back to Computer with the folders
        // pane.
        QVERIFY(backstage->locations()->item(BackstageView::RecentProjects)->isHidden());
        QCOMPARE(backstage->location(), int(BackstageView::Computer));
        QVERIFY(!backstage->foldersPane()->isHidden());
        shell.state.ProjectModified = true;
        // Choosing the Save tab saves at once, clears the modified flag and closes the backstage.
        // The active tab then stays on Save As.
        backstage->setActiveTab(BackstageView::SaveTab);
        QVERIFY(!shell.state.ProjectModified);
        QVERIFY(!window.backstageShown());
        QCOMPARE(backstage->activeTab(), int(BackstageView::SaveAsTab));

        // Removing through the context menu's remembered entry.
        backstage->rememberContextEntry(1);
        backstage->removeRememberedProject();
        QCOMPARE(window.recentDocuments().recentDocuments().count(), 1);
        // Index 5 is past the end of a list of one, so removing it changes nothing.
        backstage->rememberContextEntry(5);
        backstage->removeRememberedProject();
        QCOMPARE(window.recentDocuments().recentDocuments().count(), 1);

        // Kept for the next run: written when the window goes.
        shell.window.reset();
        TRecentDocumentsController next;
        next.LoadFromIniFile(recentFile);
        QCOMPARE(next.recentDocuments().count(), 1);
        // Only the first project remains, stored with its path as the hint.
        QCOMPARE(next.recentDocuments().entries().front().hint, first);
    }
}

void MainWindowTest::helpAndDocuments()
{
    // A program folder with the help pages and one of the five flyers.
    QTemporaryDir folder;
    // The fixture's database file is copied under the name the program looks for in its folder.
    for (const char* file : {"A.QLX1KU"}) {
        QFile::copy(driveFixture("good") + QStringLiteral("/a_first.qlx1ku"),
                    folder.filePath(QString::fromLatin1(file)));
    }
    QDir(folder.path()).mkdir(QStringLiteral("help"));
    for (const char* page : {"HLP_CONTENTS.html", "Getting_Started.html"})
        QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/help/") + QLatin1String(page),
                    folder.filePath(QStringLiteral("help/") + QLatin1String(page)));
    // An empty file is enough, because only the file's presence is checked.
    QFile flyer(folder.filePath(QStringLiteral("FL.Morvik.01.pdf")));
    QVERIFY(flyer.open(QIODevice::WriteOnly));
    flyer.close();

    ShellFixture shell(folder.path(), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;

    window.command(QStringLiteral("actHelp"))->trigger();
    // The contents page opens through the desktop stub, which records the URL instead of launching
    // a viewer.
    QCOMPARE(shell.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(
                                       folder.filePath(QStringLiteral("help/HLP_CONTENTS.html")))});
    // The wizard's help button opens the page of what is shown: here the
    // title page's.
    window.workflow().form().click(W::HelpButton);
    QCOMPARE(shell.desktop.opened.size(), 2);
    QCOMPARE(shell.desktop.opened.last(),
             QUrl::fromLocalFile(folder.filePath(QStringLiteral("help/Getting_Started.html"))));

    QAction* literature = window.command(QStringLiteral("actProductLiterature"));
    QVERIFY(literature->menu());
    const QList<QAction*> flyers = literature->menu()->actions();
    // The menu always lists all five flyers, whether or not their files exist.
    QCOMPARE(flyers.size(), 5);
    QCOMPARE(flyers[1]->text(), QStringLiteral("Morvik Flyer (PDF)"));
    flyers[1]->trigger();
    QCOMPARE(shell.desktop.opened.last(),
             QUrl::fromLocalFile(folder.filePath(QStringLiteral("FL.Morvik.01.pdf"))));
    QVERIFY(shell.ui.records().isEmpty());
    // An absent flyer produces the "Unable to locate document" message and opens nothing, so the
    // count of opened URLs stays 3.
    flyers[0]->trigger(); // Talven: not there
    QCOMPARE(shell.ui.texts(), QStringList{QStringLiteral("Unable to locate document")});
    QCOMPARE(shell.desktop.opened.size(), 3);

    // The calculator is shown under the title "Calculator".
    window.command(QStringLiteral("actCalculator"))->trigger();
    QVERIFY(window.calculator()->isVisible());
    QCOMPARE(window.calculator()->windowTitle(), QStringLiteral("Calculator"));
}

void MainWindowTest::contextHelp_data()
{
    // -1 stands for the title page, while the wizard rows pass their page index.
    QTest::addColumn<int>("page"); // -1: the title page
    QTest::addColumn<QString>("topic");
    QTest::newRow("title page") << -1 << QStringLiteral("Getting_Started");
    QTest::newRow("Step 1") << int(WizardPage::Step1) << QStringLiteral("Step1_Customer");
    QTest::newRow("Step 2") << int(WizardPage::Step2) << QStringLiteral("Step2_Utility");
    QTest::newRow("Step 3") << int(WizardPage::Step3) << QStringLiteral("Step3_Systems");
    QTest::newRow("Step 4") << int(WizardPage::Step4) << QStringLiteral("Step4_Overview");
    QTest::newRow("Step 5") << int(WizardPage::Step5) << QStringLiteral("Step5_Results");
    QTest::newRow("Step 6") << int(WizardPage::Step6) << QStringLiteral("Step6_Report");
}

// F1 and the wizard's help button open the page of what is shown; in a
// dialog F1 opens the dialog's page; "Program Help" always the contents.
void MainWindowTest::contextHelp()
{
    QFETCH(int, page);
    QFETCH(QString, topic);
    QTemporaryDir folder;
    QFile::copy(driveFixture("good") + QStringLiteral("/a_first.qlx1ku"),
                folder.filePath(QStringLiteral("A.QLX1KU")));
    QVERIFY(QDir(QStringLiteral(QUILLON_SOURCE_DIR "/data/help")).exists());
    QDir(folder.path()).mkdir(QStringLiteral("help"));
    // All help pages are copied from the source tree, so every topic the rows expect can be found
    // in the program folder.
    const QDir source(QStringLiteral(QUILLON_SOURCE_DIR "/data/help"));
    for (const QString& file : source.entryList({QStringLiteral("*.html")}))
        QFile::copy(source.filePath(file), folder.filePath(QStringLiteral("help/") + file));
    const auto pageUrl = [&](const QString& name) {
        return QUrl::fromLocalFile(
            folder.filePath(QStringLiteral("help/") + name + QStringLiteral(".html")));
    };

    ShellFixture shell(folder.path(), settingsFile());
    shell.show();
    MainWindow& window = *shell.window;
    Workflow& wf = window.workflow();
    // Wizard rows start a project, show its wizard and make the requested page current.
    if (page >= 0) {
        NewProject(wf);
        ShowProjectSystem(wf, page);
        wf.activatePage(page);
    }
    // The window must be active for F1 to reach it.
    window.activateWindow();

    QTest::keyClick(&window, Qt::Key_F1);
    // F1 opens exactly one URL: the topic of the shown page.
    QCOMPARE(shell.desktop.opened, QList<QUrl>{pageUrl(topic)});
    if (page >= 0) {
        wf.form().click(W::HelpButton);
        QCOMPARE(shell.desktop.opened.last(), pageUrl(topic));
    }
    // Program Help opens the contents page whatever page is shown.
    window.command(QStringLiteral("actHelp"))->trigger();
    QCOMPARE(shell.desktop.opened.last(), pageUrl(QStringLiteral("HLP_CONTENTS")));

    // F1 in the options dialog.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        dialog->close();
    });
    window.command(QStringLiteral("actSetup"))->trigger();
    QCOMPARE(shell.desktop.opened.last(), pageUrl(QStringLiteral("Program_Setup")));
    // Neither the help commands nor the options dialog may record a message or question.
    QVERIFY(shell.ui.records().isEmpty());
}

void MainWindowTest::feedbackMail_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK opens the mail") << int(Answer::Ok);
    QTest::newRow("Cancel does nothing") << int(Answer::Cancel);
}

// The feedback command asks with OK and Cancel. Only OK opens a mailto URL: its path is the
// feedback address, and its subject and body are compared fully decoded.
void MainWindowTest::feedbackMail()
{
    QFETCH(int, answer);
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    shell.ui.queueAnswer(Answer(answer));
    shell.window->command(QStringLiteral("actFeedback"))->trigger();
    QCOMPARE(shell.ui.texts(),
             QStringList{QStringLiteral(
                 "Click \"Ok\" to Submit comments, suggestion or bugs via e-mail.")});
    QVERIFY(shell.ui.records().front().buttons == Buttons::OkCancel);
    if (Answer(answer) != Answer::Ok) {
        QVERIFY(shell.desktop.opened.isEmpty());
        return;
    }
    QCOMPARE(shell.desktop.opened.size(), 1);
    const QUrl mail = shell.desktop.opened.front();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    QCOMPARE(mail.path(), kFeedbackAddress);
    const QUrlQuery query(mail);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Report: Korvane Quillon (Industrial Edition) Version: 2.0.0.5"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Enter your comments, suggestions or bug findings below, thank you "
                            "for your feedback."));
}

void MainWindowTest::everyRibbonButtonHasACommand()
{
    ShellFixture shell(driveFixture("good"), settingsFile());
    shell.show();
    QSet<QString> names;
    // Every ribbon button must carry an enabled default action whose object name begins with
    // "act".
    for (QToolButton* button : shell.window->ribbon()->commandButtons()) {
        QAction* action = button->defaultAction();
        QVERIFY(action);
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        QVERIFY2(action->objectName().startsWith(QStringLiteral("act")),
                 qPrintable(action->text()));
        names.insert(action->objectName());
    }
    // The set holds 16 command names. A QSet collapses repeats, so two buttons sharing an action
    // count once, and the set must equal this one exactly.
    const QSet<QString> expected{QStringLiteral("actNewProject"),
                                 QStringLiteral("actOpenProject"),
                                 QStringLiteral("actSaveProject"),
                                 QStringLiteral("actSaveProjectAs"),
                                 QStringLiteral("actCloseProject"),
                                 QStringLiteral("actActiveProject"),
                                 QStringLiteral("actCalculator"),
                                 QStringLiteral("actHelp"),
                                 QStringLiteral("actDocumentation"),
                                 QStringLiteral("actProductLiterature"),
                                 QStringLiteral("actFeedback"),
                                 QStringLiteral("actExit"),
                                 QStringLiteral("actProjectInformation"),
                                 QStringLiteral("actLimits"),
                                 QStringLiteral("actSetup"),
                                 QStringLiteral("actCheckForUpdate")};
    QCOMPARE(names, expected);

    // The project commands reach the workflow: Save without a project says
    // there is none.
    shell.window->command(QStringLiteral("actSaveProject"))->trigger();
    // Save without a project reports that none is active.
    QCOMPARE(shell.ui.texts(), QStringList{ProjectText::NoActiveProject});
    shell.ui.clear();
    shell.window->command(QStringLiteral("actNewProject"))->trigger();
    QVERIFY(shell.state.ProjectActive);
    shell.window->command(QStringLiteral("actCloseProject"))->trigger();
    QVERIFY(!shell.state.ProjectActive);
    // Closing the project returns to the title page.
    QCOMPARE(shell.window->currentArea(), shell.window->titlePage());
}

void MainWindowTest::renders_data()
{
    QTest::addColumn<bool>("skin");
    QTest::newRow("built-in look") << false;
    QTest::newRow("shipped skin") << true;
}

void MainWindowTest::renders()
{
    QFETCH(bool, skin);
    // The good database, with the shipped skin beside it or not.
    QTemporaryDir folder;
    // The whole good drive folder is copied, so the skin file can be placed beside it in one row
    // and left out in the other.
    for (const QString& file : QDir(driveFixture("good")).entryList(QDir::Files))
        QVERIFY(QFile::copy(driveFixture("good") + u'/' + file, folder.filePath(file)));
    if (skin) {
        QVERIFY(QFile::copy(QStringLiteral(QUILLON_SOURCE_DIR "/data/skin/Korvane.bsk"),
                            folder.filePath(QStringLiteral("Korvane.bsk"))));
    }
    ShellFixture shell(folder.path(), settingsFile());
    // The skin scheme is chosen from whether the skin file lies in the program folder.
    QCOMPARE(shell.window->skinScheme(), skin ? SkinScheme::UserSkin : SkinScheme::Default);
    // A fixed size makes the colour sampling and any saved screenshots comparable between runs.
    shell.window->resize(1366, 768);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(shell.window.get()));

    // The title page, the introduction and the wizard: each a drawn page,
    // not a blank window.
    const QByteArray screenshots = qgetenv("QUILLON_SCREENSHOT_DIR");
    // Samples every seventh pixel in both directions. At the requested 1366 by 768 that gives 196
    // by 110 samples, and more than 20 distinct colours counts as a drawn page rather than a blank
    // window.
    const auto check = [&](const QString& name) {
        // Let the layouts settle after the area changed.
        QTest::qWait(50);
        const QImage image = shell.window->grab().toImage();
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY2(colours.size() > 20, qPrintable(name));
        // Screenshots are saved only when QUILLON_SCREENSHOT_DIR is set, under names such as
        // "title-skin.png" or "wizard-plain.png".
        if (!screenshots.isEmpty()) {
            const QString file =
                QStringLiteral("%1-%2.png")
                    .arg(name, skin ? QStringLiteral("skin") : QStringLiteral("plain"));
            QVERIFY(image.save(QDir(QString::fromLocal8Bit(screenshots)).filePath(file)));
        }
    };
    check(QStringLiteral("title"));
    NewProject(shell.window->workflow());
    QCOMPARE(shell.window->currentArea(), shell.window->introPage());
    check(QStringLiteral("intro"));
    // The start button is clicked through the form, which leads from the introduction to the
    // wizard.
    shell.window->workflow().form().click(W::btnStartProject);
    QCOMPARE(shell.window->currentArea(), shell.window->wizardArea());
    check(QStringLiteral("wizard"));
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
