/*
 * Builds the program's main window around the Workflow and hands its commands to it. The
 * constructor loads the skin, help folder and drive database, then creates the workflow, the form
 * binder and the recent list, because the pages and the backstage are built on them. After that
 * come the dialogs, the update machinery and two timers. firstShow runs once the window is shown:
 * it either starts polling for hand-offs and checks for updates, or reports the missing database
 * and closes. closeEvent asks about unsaved work and saves the dialog folder. The destructor saves
 * the recent list.
 */
#include "app/mainwindow.h"

#include "app/handoff.h"
#include "app/programtexts.h"
#include "core/globalstate.h"
#include "files/drivedatabasereader.h"
#include "files/settingsstore.h"
#include "ui/artwork.h"
#include "ui/backstageview.h"
#include "ui/calculatordialog.h"
#include "ui/contexthelp.h"
#include "ui/desktoplauncher.h"
#include "ui/documentationpanel.h"
#include "ui/documents.h"
#include "ui/formbinder.h"
#include "ui/intropage.h"
#include "ui/optionsdialog.h"
#include "ui/projectinfodialog.h"
#include "ui/ribbon.h"
#include "ui/splashscreen.h"
#include "ui/statusbar.h"
#include "ui/titlepage.h"
#include "ui/updatedialog.h"
#include "ui/wizardarea.h"
#include "workflow/autoupdate.h"
#include "workflow/formmodel.h"
#include "workflow/helptopics.h"
#include "workflow/interaction.h"
#include "workflow/projectcommands.h"
#include "workflow/recentdocuments.h"
#include "workflow/secretstore.h"
#include "workflow/supplypage.h"
#include "workflow/wizard.h"
#include "workflow/wizardcontrols.h"
#include "workflow/workflow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

namespace W = WizardField;

namespace {

// Interval at which firstShow's poll checks for a file handed over by a second start.
constexpr int kMultiFileTimerMs = 500;
// The window closes this many milliseconds after the missing-database warning.
constexpr int kTerminateTimerMs = 2000;

// One icon holding the program pixmap at seven sizes, so the window system can choose the fitting
// one.
QIcon programIcon()
{
    QIcon icon;
    for (int edge : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programIconPixmap(edge));
    return icon;
}

} // namespace

MainWindow::MainWindow(GlobalState& state, const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_services(services), m_splash(services.splash)
{
    setObjectName(W::MainForm);
    setWindowIcon(programIcon());

    // 1. The look: the skin beside the program, "White" when it fails.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        m_skin = ApplySkin(*app, m_state.ProgramFolder);

    // 2.-3. The help pages and the settings key.
    m_state.DatabaseLoaded = false;
    // The help folder is derived from the program folder; showHelp passes it to every help
    // request.
    m_state.HelpFileName = helpFolder(m_state.ProgramFolder);
    // The key is set before the workflow and the automatic update read the store.
    m_services.settings.setKeyPath(QString::fromLatin1(SettingsStore::kDefaultKeyPath));

    // 6. The drive database, with the splash showing the progress.
    LoadDriveDatabase(m_state, m_services.ui, m_splash, m_services.pause);

    // 4., 7., 8. The parameter table, its binding and the input controls'
    // start-up state: the workflow's construction.
    m_workflow = std::make_unique<Workflow>(m_state, m_services.ui, &m_services.settings);
    // The binder mirrors the workflow's form. It must exist before buildWindow, because the intro
    // page, wizard and status bar are built on it.
    m_binder = new FormBinder(m_workflow->form(), this);

    // The recent projects and folders of the last runs.
    m_recent = std::make_unique<TRecentDocumentsController>();
    // Loaded before buildWindow, since the backstage shows these lists.
    m_recent->LoadFromIniFile(RecentListFile(m_state.TempFolder));

    // Step 1 offers "Edit contact information" only when the hook is set:
    // it goes in before the pages are built.
    m_workflow->shell().EditContactInformation = [this] {
        // After the dialog, the page and the supply enabling are worked out again, so changed
        // options show at once.
        m_options->run(OptionsDialog::ReportLayout);
        PageControl1Change(*m_workflow);
        ApplySupplyEnabling(*m_workflow);
    };
    m_workflow->shell().EditReportOptions = [this] {
        m_options->run(OptionsDialog::Preferences);
        PageControl1Change(*m_workflow);
        ApplySupplyEnabling(*m_workflow);
    };
    // The window is built before the shell hooks are installed; the hooks use its areas and
    // dialogs.
    buildWindow();
    installShellHooks();

    // The windows made after the main window.
    m_calculator = new CalculatorDialog(this);
    m_projectInfo = new ProjectInfoDialog(this);
    m_options = new OptionsDialog(*m_workflow, this);

    // The automatic update, after the options: a silent check once the
    // window is shown. Without a configured update server nothing is
    // contacted (see AutoUpdate).
    m_secrets = std::make_unique<KeyringSecretStore>(QStringLiteral("Korvane Quillon"));
    m_webUpdate = std::make_unique<WebUpdate>();
    m_webUpdate->setProgramVersion(BackstageView::versionText());
    m_webUpdate->setProgramFolder(m_state.ProgramFolder);
    // The restart waits until the update dialog has closed.
    m_webUpdate->setRestartHandler([this] { m_restartPending = true; });
    m_autoUpdate =
        std::make_unique<AutoUpdate>(m_services.settings, m_services.ui, *m_secrets, *m_webUpdate);
    // A child for its place on the screen; deleted by its owner above.
    m_update = std::make_unique<UpdateDialog>(*m_autoUpdate, this);
    // The store is opened only for this read and closed again right after.
    m_services.settings.Open();
    m_autoUpdate->initializeFromSettings(m_services.settings.keyPath());
    m_services.settings.Close();
    // The options dialog reaches the proxy dialog and the update flag only through these two
    // callbacks.
    m_options->setAutoUpdateHooks([this] { m_update->ShowProxySettingDialog(); },
                                  [this](bool on) { m_autoUpdate->AUU_CheckForUpdateFlag(on); });
    connect(m_statusBar, &ProjectStatusBar::updatePanelClicked, this, &MainWindow::checkForUpdate);
    connect(m_backstage, &BackstageView::checkForUpdateRequested, this, [this] {
        hideBackstage();
        checkForUpdate();
    });
    connect(m_projectInfo, &ProjectInfoDialog::helpRequested, this,
            [this] { showHelp(HelpTopic::ProjectInformation); });
    // F1: the page of the window in front.
    qApp->installEventFilter(new ContextHelp([this] { return contextHelpTopic(); },
                                             [this](const QString& topic) { showHelp(topic); },
                                             this));

    // Neither timer starts here. firstShow starts exactly one of them, depending on whether the
    // database loaded.
    m_multiFileTimer = new QTimer(this);
    m_multiFileTimer->setObjectName(QStringLiteral("MultiFileTimer"));
    m_multiFileTimer->setInterval(kMultiFileTimerMs);
    connect(m_multiFileTimer, &QTimer::timeout, this, &MainWindow::MultiFileTimerTimer);
    m_terminateTimer = new QTimer(this);
    m_terminateTimer->setObjectName(QStringLiteral("TimerTerminateApp"));
    m_terminateTimer->setInterval(kTerminateTimerMs);
    connect(m_terminateTimer, &QTimer::timeout, this, &MainWindow::TimerTerminateAppTimer);
}

// Deleting the binder first means no binding outlives the widgets it updates.
MainWindow::~MainWindow()
{
    // The binder and the widgets go before the form they mirror.
    delete m_binder;
    m_binder = nullptr;
    // The frame is taken back and deleted while the workflow and recent list, as members, still
    // exist. If it were left to QMainWindow's child clean-up, its pages would be deleted after
    // those members were already destroyed.
    delete takeCentralWidget();
    // Saving errors are of no consequence here.
    m_recent->SaveToIniFile(RecentListFile(m_state.TempFolder));
}

void MainWindow::buildWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_ribbon = new Ribbon(central);
    layout->addWidget(m_ribbon);
    // The ribbon's actions need the ribbon widget, so buildRibbon runs right after it is created.
    buildRibbon();

    m_areas = new QStackedWidget(central);
    m_areas->setObjectName(QStringLiteral("Areas"));
    m_titlePage = new TitlePage(m_areas);
    m_introPage = new IntroPage(*m_binder, m_areas);
    m_wizard = new WizardArea(*m_workflow, *m_binder, m_areas);
    m_documentation = new DocumentationPanel(m_areas);
    // Order gives indices: title page 0, intro page 1, wizard 2, documentation 3; updateArea
    // selects by widget, not by index.
    for (QWidget* area : {static_cast<QWidget*>(m_titlePage), static_cast<QWidget*>(m_introPage),
                          static_cast<QWidget*>(m_wizard), static_cast<QWidget*>(m_documentation)})
        m_areas->addWidget(area);
    layout->addWidget(m_areas, 1);
    // The wizard pages are installed after the wizard is in the stack.
    InstallWizardPages(*m_wizard);

    m_statusBar = new ProjectStatusBar(*m_binder, central);
    layout->addWidget(m_statusBar);

    // The backstage covers the whole window while it is shown.
    m_frame = new QStackedWidget(this);
    m_frame->addWidget(central);
    m_backstage = new BackstageView(*m_workflow, *m_recent, m_frame);
    m_frame->addWidget(m_backstage);
    setCentralWidget(m_frame);
    // While this single-shot timer runs, hideBackstage leaves the documentation panel open.
    m_documentationTimer = new QTimer(this);
    m_documentationTimer->setSingleShot(true);
    m_documentationTimer->setInterval(250);
    connect(m_ribbon->fileButton(), &QToolButton::clicked, this, &MainWindow::showBackstage);
    connect(m_backstage, &BackstageView::closeRequested, this, &MainWindow::hideBackstage);
    connect(m_backstage, &BackstageView::helpRequested, this, [this] { showHelp(kHelpContents); });
    connect(m_backstage, &BackstageView::feedbackRequested, this, &MainWindow::submitFeedback);
    connect(m_backstage, &BackstageView::linkActivated, this,
            [this](const QUrl& url) { m_services.desktop.openUrl(url); });
    // Here hideBackstage runs first and closes the panel. The timer then starts and the panel
    // opens, so another hide within 250 ms keeps it open.
    connect(m_backstage, &BackstageView::documentationRequested, this, [this] {
        hideBackstage();
        m_documentationTimer->start();
        showDocumentation(true);
    });
    // Escape leaves the backstage only while it or one of its children has the focus.
    auto* leave = new QAction(m_backstage);
    leave->setShortcut(Qt::Key_Escape);
    leave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_backstage->addAction(leave);
    connect(leave, &QAction::triggered, this, &MainWindow::hideBackstage);

    connect(m_titlePage, &TitlePage::newProjectClicked, this, [this] { NewProject(*m_workflow); });
    connect(m_titlePage, &TitlePage::openProjectClicked, this,
            [this] { OpenWithDialog(*m_workflow); });
    connect(m_titlePage, &TitlePage::activeProjectClicked, this,
            [this] { ShowActiveProject(*m_workflow); });
    connect(m_titlePage, &TitlePage::documentationClicked, this,
            [this] { showDocumentation(true); });
    connect(m_statusBar, &ProjectStatusBar::statePanelClicked, this,
            [this] { ShowActiveProject(*m_workflow); });
    connect(m_documentation, &DocumentationPanel::flyerClicked, this, &MainWindow::openFlyer);
    connect(m_documentation, &DocumentationPanel::closeClicked, this,
            [this] { showDocumentation(false); });

    FormModel& form = m_workflow->form();
    // The title carries the desktop's unsaved-changes mark.
    m_binder->bindCustom(W::MainForm, this, [this, &form] {
        setWindowTitle(form.text(W::MainForm) + QStringLiteral("[*]"));
    });
    // The mark shows only for an active, modified project. Both the state signal and the general
    // change signal re-evaluate it.
    const auto showModified = [this] {
        setWindowModified(m_state.ProjectActive && m_state.ProjectModified);
    };
    connect(m_workflow.get(), &Workflow::projectStateChanged, this, showModified);
    connect(m_workflow.get(), &Workflow::changed, this, showModified);
    m_binder->bindCustom(W::RibbonCommands, m_ribbon, [this, &form] {
        m_ribbon->setCommandsVisible(form.isVisible(W::RibbonCommands));
    });
    m_binder->bindVisible(W::pnlStatus, m_statusBar);
    // Any of the four fields changing re-evaluates the area, since updateArea looks at all of them
    // together.
    for (const QString& area : {W::pnlMain, W::PROJECTPANEL, W::MainPage, W::DocumentationPanel})
        m_binder->bindCustom(area, m_areas, [this] { updateArea(); });

    // The size is capped at 1366 by 800 or the available area. For example, 1280 by 720 available
    // gives 1280 by 720. Without a screen it is 1366 by 768.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        resize(std::min(1366, available.width()), std::min(800, available.height()));
    } else {
        resize(1366, 768);
    }
}

// The object name is what command() later finds the action by. The hint goes to both the tooltip
// and the status bar.
QAction* MainWindow::makeCommand(const QString& name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // On the window, so the shortcuts work whatever area is shown.
    addAction(action);
    return action;
}

QAction* MainWindow::command(const QString& name) const
{
    // Only actions owned directly by the window are searched, which covers every makeCommand
    // action. Without a match it returns nullptr.
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void MainWindow::buildRibbon()
{
    QStyle* s = style();
    // The desktop theme's icon is taken first; the style's standard icon applies when the theme
    // lacks it.
    const auto icon = [](const char* theme, QIcon fallback) {
        return QIcon::fromTheme(QString::fromLatin1(theme), fallback);
    };

    // The project commands: every one calls the workflow's command of the
    // same name, here and nowhere else.
    QAction* newProject =
        makeCommand(QStringLiteral("actNewProject"), QStringLiteral("New Project"),
                    QStringLiteral("Start a new project"));
    newProject->setIcon(icon("document-new", s->standardIcon(QStyle::SP_FileIcon)));
    newProject->setShortcut(QKeySequence::New);
    connect(newProject, &QAction::triggered, this, [this] { NewProject(*m_workflow); });

    QAction* open = makeCommand(QStringLiteral("actOpenProject"), QStringLiteral("Open Project"),
                                QStringLiteral("Open a project file"));
    open->setIcon(icon("document-open", s->standardIcon(QStyle::SP_DialogOpenButton)));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { OpenWithDialog(*m_workflow); });

    QAction* save = makeCommand(QStringLiteral("actSaveProject"), QStringLiteral("Save Project"),
                                QStringLiteral("Save the active project"));
    save->setIcon(icon("document-save", s->standardIcon(QStyle::SP_DialogSaveButton)));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { Save(*m_workflow); });

    QAction* saveAs =
        makeCommand(QStringLiteral("actSaveProjectAs"), QStringLiteral("Save Project As"),
                    QStringLiteral("Save the active project under a new name"));
    saveAs->setIcon(icon("document-save-as", s->standardIcon(QStyle::SP_DriveFDIcon)));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, this, [this] { SaveAs(*m_workflow); });

    QAction* close = makeCommand(QStringLiteral("actCloseProject"), QStringLiteral("Close Project"),
                                 QStringLiteral("Close the active project"));
    close->setIcon(icon("document-close", s->standardIcon(QStyle::SP_DialogCloseButton)));
    connect(close, &QAction::triggered, this, [this] { CloseProject(*m_workflow); });

    QAction* active =
        makeCommand(QStringLiteral("actActiveProject"), QStringLiteral("Active Project"),
                    QStringLiteral("Go to the active project"));
    active->setIcon(icon("go-next", s->standardIcon(QStyle::SP_ArrowForward)));
    connect(active, &QAction::triggered, this, [this] { ShowActiveProject(*m_workflow); });

    QAction* calculator = makeCommand(QStringLiteral("actCalculator"), QStringLiteral("Calculator"),
                                      QStringLiteral("Use calculator"));
    calculator->setIcon(icon("accessories-calculator", s->standardIcon(QStyle::SP_ComputerIcon)));
    connect(calculator, &QAction::triggered, this, &MainWindow::showCalculator);

    QAction* help = makeCommand(QStringLiteral("actHelp"), QStringLiteral("Program Help"),
                                QStringLiteral("Get Help!"));
    help->setIcon(icon("help-contents", s->standardIcon(QStyle::SP_DialogHelpButton)));
    connect(help, &QAction::triggered, this, [this] { showHelp(kHelpContents); });

    QAction* documentation =
        makeCommand(QStringLiteral("actDocumentation"), QStringLiteral("Documentation"),
                    QStringLiteral("Detailed document explaining on how to use this program."));
    documentation->setIcon(icon("help-about", s->standardIcon(QStyle::SP_FileDialogInfoView)));
    connect(documentation, &QAction::triggered, this, [this] { showDocumentation(true); });

    QAction* literature =
        makeCommand(QStringLiteral("actProductLiterature"), QStringLiteral("Product Literature"),
                    QStringLiteral("Product Literature"));
    literature->setIcon(
        icon("x-office-document", s->standardIcon(QStyle::SP_FileDialogContentsView)));
    // Each flyer's file name is copied into its own lambda, so each menu entry opens its own file.
    auto* flyers = new QMenu(this);
    for (const Flyer& flyer : productFlyers()) {
        const QString file = flyer.fileName;
        flyers->addAction(flyer.caption, this, [this, file] { openFlyer(file); });
    }
    literature->setMenu(flyers);

    QAction* feedback = makeCommand(QStringLiteral("actFeedback"), QStringLiteral("Feedback"),
                                    QStringLiteral("Submit Comments, Suggestions or Bugs"));
    feedback->setIcon(icon("mail-send", s->standardIcon(QStyle::SP_MessageBoxInformation)));
    connect(feedback, &QAction::triggered, this, &MainWindow::submitFeedback);

    QAction* exit = makeCommand(QStringLiteral("actExit"), QStringLiteral("Exit"),
                                QStringLiteral("End the program"));
    exit->setIcon(icon("application-exit", s->standardIcon(QStyle::SP_BrowserStop)));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QAction* information =
        makeCommand(QStringLiteral("actProjectInformation"), QStringLiteral("Project Information"),
                    QStringLiteral("Information on the active project"));
    information->setIcon(
        icon("document-properties", s->standardIcon(QStyle::SP_FileDialogDetailedView)));
    connect(information, &QAction::triggered, this,
            [this] { ShowProjectInformation(*m_workflow); });

    QAction* limits = makeCommand(QStringLiteral("actLimits"), QStringLiteral("IEEE-519 Limits"),
                                  QStringLiteral("IEEE-519 Information"));
    limits->setIcon(icon("dialog-information", s->standardIcon(QStyle::SP_MessageBoxInformation)));
    // Without a limits hook in the workflow, the command does nothing.
    connect(limits, &QAction::triggered, this, [this] {
        if (m_workflow->shell().ShowLimitsDialog)
            m_workflow->shell().ShowLimitsDialog();
    });

    QAction* setup = makeCommand(QStringLiteral("actSetup"), QStringLiteral("Setup"),
                                 QStringLiteral("Program Setup"));
    setup->setIcon(icon("preferences-system", s->standardIcon(QStyle::SP_FileDialogListView)));
    connect(setup, &QAction::triggered, this, [this] {
        m_options->run(); // on the page last shown
        RefreshStatusBar(*m_workflow);
    });

    // Only one tab exists; all groups go on it.
    const int home = m_ribbon->addTab(ShellText::HomeTab);
    RibbonGroup* project = m_ribbon->addGroup(home, QStringLiteral("Project"));
    project->addLargeAction(newProject);
    project->addLargeAction(open);
    project->addSmallAction(save);
    project->addSmallAction(saveAs);
    project->addSmallAction(close);
    project->addLargeAction(active);
    RibbonGroup* tools = m_ribbon->addGroup(home, QStringLiteral("Tools"));
    // Large buttons for the commands used most; the others stack three high
    // so every caption stays whole at 1366 pixels.
    tools->addLargeAction(calculator);
    tools->addLargeAction(setup);
    tools->addSmallAction(information);
    tools->addSmallAction(limits);
    // Created after the Tools group, but placed in the Help group below.
    QAction* update =
        makeCommand(QStringLiteral("actCheckForUpdate"), QStringLiteral("Check for Update"),
                    QStringLiteral("Check if an update of this software is available"));
    update->setIcon(icon("system-software-update", s->standardIcon(QStyle::SP_BrowserReload)));
    connect(update, &QAction::triggered, this, &MainWindow::checkForUpdate);

    RibbonGroup* helpGroup = m_ribbon->addGroup(home, QStringLiteral("Help"));
    helpGroup->addLargeAction(help);
    helpGroup->addLargeAction(literature);
    helpGroup->addSmallAction(documentation);
    helpGroup->addSmallAction(update);
    helpGroup->addSmallAction(feedback);
    RibbonGroup* program = m_ribbon->addGroup(home, QStringLiteral("Program"));
    program->addLargeAction(exit);

    // The quick-access bar shares the same four action objects, so shortcuts and enabling stay the
    // same in both places.
    for (QAction* quick : {newProject, open, save, saveAs})
        m_ribbon->addQuickAction(quick);
    m_ribbon->setCurrentTab(home);
}

void MainWindow::installShellHooks()
{
    WorkflowShellHooks& shell = m_workflow->shell();
    shell.ShowHelp = [this](const QString& topic) { showHelp(topic); };
    shell.ShowCalculator = [this] { showCalculator(); };
    shell.HideBackstage = [this] { hideBackstage(); };
    // Only files that exist at this moment enter the recent list.
    shell.AddRecentDocument = [this](const QString& path) {
        if (QFileInfo::exists(path))
            m_recent->Add(path);
    };
    // The dialog is refreshed from the workflow before it is shown modally.
    shell.ShowProjectInformation = [this] {
        m_projectInfo->refresh(*m_workflow);
        m_projectInfo->exec();
    };
    shell.BringToFront = [this] {
        raise();
        activateWindow();
    };
    // Nothing happens before the wizard area exists.
    shell.FocusControl = [this](const QString& name) {
        if (m_wizard)
            m_wizard->focusControl(name);
    };
}

QWidget* MainWindow::currentArea() const
{
    return m_areas->currentWidget();
}

// Priority when several fields are visible: documentation, then wizard, then intro page, otherwise
// the title page. For example, MainPage and DocumentationPanel both visible shows the
// documentation.
void MainWindow::updateArea()
{
    const FormModel& form = m_workflow->form();
    QWidget* area = m_titlePage;
    if (form.isVisible(W::DocumentationPanel))
        area = m_documentation;
    else if (form.isVisible(W::MainPage))
        area = m_wizard;
    else if (form.isVisible(W::PROJECTPANEL))
        area = m_introPage;
    m_areas->setCurrentWidget(area);
}

void MainWindow::showBackstage()
{
    // The backstage is opened before it becomes the frame's current page.
    m_backstage->open();
    m_frame->setCurrentWidget(m_backstage);
}

void MainWindow::hideBackstage()
{
    // When the backstage is not shown, nothing changes, the documentation panel included.
    if (!backstageShown())
        return;
    m_frame->setCurrentIndex(0);
    // Closing the backstage closes the documentation panel, unless the
    // backstage's own Documentation command has just opened it.
    if (!m_documentationTimer->isActive())
        showDocumentation(false);
}

bool MainWindow::backstageShown() const
{
    return m_frame->currentWidget() == m_backstage;
}

void MainWindow::showHelp(const QString& topic)
{
    ShowHelpTopic(m_state.HelpFileName, topic, m_services.desktop, m_services.ui);
}

QString MainWindow::contextHelpTopic() const
{
    // With the backstage in front, F1 always gives the contents page; otherwise the topic follows
    // the form and the active wizard page.
    if (backstageShown())
        return kHelpContents;
    return wizardHelpTopic(m_workflow->form(), m_workflow->activePage());
}

void MainWindow::showCalculator()
{
    // The calculator is modeless: it is shown, raised and activated without blocking the window.
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
}

void MainWindow::showDocumentation(bool shown)
{
    m_workflow->form().setVisible(W::DocumentationPanel, shown);
}

void MainWindow::openFlyer(const QString& fileName)
{
    OpenProgramDocument(m_state.ProgramFolder, fileName, m_services.desktop, m_services.ui);
}

void MainWindow::submitFeedback()
{
    // Nothing is opened unless the user answers OK.
    if (m_services.ui.confirm(kFeedbackQuestion, Buttons::OkCancel) != Answer::Ok)
        return;
    // When no mail program takes the link, the address is given in a warning instead.
    if (!m_services.desktop.openUrl(feedbackMailUrl()))
        m_services.ui.showMessage(MessageKind::Warning,
                                  QStringLiteral("No e-mail program is set up on this computer. "
                                                 "Please write to ") +
                                      kFeedbackAddress + QStringLiteral("."));
}

// Runs once, after show: it writes to the settings, removes the splash and starts the timers.
void MainWindow::firstShow()
{
    // 1. Caption and the HOME tab.
    m_workflow->form().setText(W::MainForm, ShellText::MainCaption);
    m_ribbon->setCurrentTab(0);

    // 3. The program's place for other software; the dialogs' folder was
    // read from "PROJECTPATH" by the workflow.
    SettingsStore& settings = m_services.settings;
    // Other software finds the program's folder and version in these two values.
    settings.Open();
    settings.WriteString(ProgramSetting::Section, ProgramSetting::ProgramPath,
                         m_state.ProgramFolder);
    settings.WriteString(ProgramSetting::Section, ProgramSetting::ProgramVersion,
                         QString::fromUtf16(kProgramVersion));
    settings.Close();

    // 5. The status bar; the splash goes.
    RefreshStatusBar(*m_workflow);
    if (m_splash) {
        m_splash->hide();
        // deleteLater removes the splash once control is back in the event loop.
        m_splash->deleteLater();
    }

    // 6. The hand-off poll, or the database message and the close.
    if (m_state.DatabaseLoaded) {
        // The first instance hands its own command-line file to itself. The poll timer then opens
        // it on its first tick, just as it opens a file from a second start.
        if (!m_state.CommandLineFile.isEmpty() && QFileInfo::exists(m_state.CommandLineFile))
            WriteHandOff(settings, m_state.CommandLineFile);
        RefreshStatusBar(*m_workflow);
        m_multiFileTimer->start();
        // A zero delay runs the check once the event loop is running, after firstShow has
        // returned.
        QTimer::singleShot(0, this, &MainWindow::startUpUpdateCheck);
    } else {
        m_services.ui.showMessage(MessageKind::Warning,
                                  QString::fromUtf16(kDriveDatabaseMissingText) +
                                      QStringLiteral("\n\n") + ShellText::ReinstallHint);
        // No hand-off poll and no update check run without a database; the timer's tick closes the
        // window.
        m_terminateTimer->start();
    }

    // 7. The main title page (the workflow reset the input form when it
    // was built).
    RefreshStatusBar(*m_workflow);
    ShowMainTitlePage(*m_workflow);
}

void MainWindow::checkForUpdate()
{
    // The restart handler may set the flag while the dialog runs; finishUpdateRun acts on it only
    // after the dialog has returned.
    m_update->ShowUpdateDialog(ShellText::MainCaption);
    finishUpdateRun();
}

void MainWindow::finishUpdateRun()
{
    // Without a pending restart, nothing happens.
    if (!m_restartPending)
        return;
    m_restartPending = false;
    restartIntoUpdate();
}

void MainWindow::restartIntoUpdate()
{
    // The flag is set before close so closeEvent skips the end question. If the close is refused,
    // for example by cancelling the save question, the flag is cleared and the update waits for
    // the next start.
    m_restarting = true;
    if (!close()) {
        m_restarting = false;
        m_services.ui.showMessage(MessageKind::Information, ShellText::UpdateAtNextStart);
        return;
    }
    // Other windows (the calculator) must not keep the loop running.
    QCoreApplication::exit(0);
}

// The panel shows exactly when the forced start-up check finds an update and
// the notification is on.
void MainWindow::startUpUpdateCheck()
{
    // The start-up check is forced; its result decides whether the update panel shows.
    const bool available = m_autoUpdate->CheckForUpdateAuto(true);
    finishUpdateRun();
    // A restart has already closed the window, so the status bar is left alone.
    if (m_restarting)
        return;
    m_statusBar->updatePanel()->setVisible(available &&
                                           m_autoUpdate->boolAutoUpdateNotificationEnabled);
}

void MainWindow::MultiFileTimerTimer()
{
    // The timer stops for the tick, so dialogs opened while handling the file cannot start a
    // nested tick. Every path below starts it again.
    m_multiFileTimer->stop();
    // While a message box or dialog waits for an answer, the command that
    // opened it is still running: opening a project under it would change
    // the state that command works on. The hand-off waits for the next tick.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_multiFileTimer->start();
        return;
    }
    // Any exception in the poll, the save question or the open ends only this tick.
    try {
        // Taking the hand-off resets "Active". If the user cancels the save question below, this
        // file is not offered again.
        const std::optional<QString> file = TakeHandOff(m_services.settings);
        // Empty names and files that no longer exist are skipped; polling goes on.
        if (file && !file->isEmpty() && QFileInfo::exists(*file)) {
            if (!ConfirmSaveChanges(*m_workflow)) {
                m_multiFileTimer->start();
                return;
            }
            m_state.ProjectActive = false;
            // The displayed page stays; the window comes to the front, as
            // the user just asked for this file.
            if (OpenFile(*m_workflow, *file, false)) {
                raise();
                activateWindow();
            }
        }
    } catch (...) {
        // A failed tick is dropped; the next one polls again.
    }
    m_multiFileTimer->start();
}

void MainWindow::TimerTerminateAppTimer()
{
    m_terminateTimer->stop();
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Order matters: unsaved work is asked about before anything is written. The dialog folder is
    // saved even if the end question is then cancelled.
    Workflow& wf = *m_workflow;
    // 1. The supply derived and the transformer checked; their findings do
    // not stop the close.
    wf.refreshSupply();
    // 2. Unsaved changes.
    if (!ConfirmSaveChanges(wf)) {
        event->ignore();
        return;
    }
    // 3. Where the dialogs were last.
    SettingsStore& settings = m_services.settings;
    settings.Open();
    settings.WriteString(ProgramSetting::Section, ProgramSetting::ProjectPath, wf.dialogFolder);
    settings.Close();
    // 4. Away from the title page the end is confirmed (a restart into an
    // update was asked for already).
    if (!m_restarting && !wf.form().isVisible(W::pnlMain) &&
        m_services.ui.confirm(ShellText::EndProgram, Buttons::YesCancel) != Answer::Yes) {
        event->ignore();
        return;
    }
    // Both timers stop and the modeless calculator closes, so nothing keeps running after the
    // window is gone.
    m_multiFileTimer->stop();
    m_terminateTimer->stop();
    m_calculator->close();
    event->accept();
}

} // namespace quillon
