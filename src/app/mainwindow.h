#pragma once

#include "app/databaseloader.h"
#include "ui/skin.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QStackedWidget;
class QTimer;

namespace quillon {

struct GlobalState;
class AutoUpdate;
class BackstageView;
class CalculatorDialog;
class TRecentDocumentsController;
class OptionsDialog;
class ProjectInfoDialog;
class DesktopLauncher;
class DocumentationPanel;
class FormBinder;
class IntroPage;
class ProjectStatusBar;
class Ribbon;
class SecretStore;
class SettingsStore;
class SplashScreen;
class TitlePage;
class UpdateDialog;
class WebUpdate;
class UserInteraction;
class WizardArea;
class Workflow;

// What the main window works with besides the program state.
struct MainWindowServices
{
    UserInteraction& ui;
    SettingsStore& settings;
    DesktopLauncher& desktop;
    // Shown while the database loads; the window hides and frees it at its
    // first show (it must have been created with new).
    SplashScreen* splash = nullptr;
    // The wait after each database file (tests pass a shorter one).
    PauseFunction pause = PauseWithEvents;
};

// The main window: the ribbon, the areas (title page, introduction page,
// wizard, documentation panel) and the title page's status bar, over the
// workflow that holds the program's logic. Construction loads the drive
// database; firstShow does the work of the first show; the two timers poll
// for files handed over by a second start and end the program when the
// database is missing.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(GlobalState& state, const MainWindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The first show: settings, the splash freed, then either the hand-off
    // poll (with the command-line file) or the database message and the
    // automatic close.
    void firstShow();

    Workflow& workflow() { return *m_workflow; }
    Ribbon* ribbon() const { return m_ribbon; }
    TitlePage* titlePage() const { return m_titlePage; }
    IntroPage* introPage() const { return m_introPage; }
    WizardArea* wizardArea() const { return m_wizard; }
    DocumentationPanel* documentationPanel() const { return m_documentation; }
    BackstageView* backstage() const { return m_backstage; }
    TRecentDocumentsController& recentDocuments() { return *m_recent; }
    // The backstage view in place of the whole window, and back.
    void showBackstage();
    void hideBackstage();
    bool backstageShown() const;
    ProjectStatusBar* projectStatusBar() const { return m_statusBar; }
    CalculatorDialog* calculator() const { return m_calculator; }
    ProjectInfoDialog* projectInformation() const { return m_projectInfo; }
    OptionsDialog* optionsDialog() const { return m_options; }
    UpdateDialog* updateDialog() const { return m_update.get(); }
    AutoUpdate& autoUpdate() { return *m_autoUpdate; }
    QWidget* currentArea() const;
    QTimer* multiFileTimer() const { return m_multiFileTimer; }
    QTimer* terminateTimer() const { return m_terminateTimer; }
    SkinScheme skinScheme() const { return m_skin; }
    // The command of that object name ("actNewProject", ...).
    QAction* command(const QString& name) const;

    // The update is installed: the window closes as at any end (unsaved
    // work is asked for, the end is not confirmed again) and the event loop
    // ends; main then starts the new program once this one is torn down
    // and its lock released. When the user keeps the program open the
    // update waits for the next start.
    void restartIntoUpdate();
    bool restartRequested() const { return m_restarting; }

    // The timers' ticks.
    void MultiFileTimerTimer();
    void TimerTerminateAppTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildRibbon();
    void installShellHooks();
    QAction* makeCommand(const QString& name, const QString& caption, const QString& hint);
    void updateArea();
    // Opens a help topic; the topic of what the window shows (F1).
    void showHelp(const QString& topic);
    QString contextHelpTopic() const;
    void checkForUpdate();
    void startUpUpdateCheck();
    void finishUpdateRun();
    void showCalculator();
    void showDocumentation(bool shown);
    void openFlyer(const QString& fileName);
    void submitFeedback();

    GlobalState& m_state;
    MainWindowServices m_services;
    QPointer<SplashScreen> m_splash;
    SkinScheme m_skin = SkinScheme::Default;
    std::unique_ptr<Workflow> m_workflow;
    FormBinder* m_binder = nullptr;

    Ribbon* m_ribbon = nullptr;
    QStackedWidget* m_areas = nullptr;
    QStackedWidget* m_frame = nullptr; // the window's content, or the backstage
    BackstageView* m_backstage = nullptr;
    std::unique_ptr<TRecentDocumentsController> m_recent;
    QTimer* m_documentationTimer = nullptr;
    TitlePage* m_titlePage = nullptr;
    IntroPage* m_introPage = nullptr;
    WizardArea* m_wizard = nullptr;
    DocumentationPanel* m_documentation = nullptr;
    ProjectStatusBar* m_statusBar = nullptr;
    CalculatorDialog* m_calculator = nullptr;
    ProjectInfoDialog* m_projectInfo = nullptr;
    OptionsDialog* m_options = nullptr;
    // The update objects are owned here, not by Qt's child list, so they
    // end in the reverse order of their making: the dialog before the
    // logic it shows, the logic before the component and the secrets it
    // uses.
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<WebUpdate> m_webUpdate;
    std::unique_ptr<AutoUpdate> m_autoUpdate;
    std::unique_ptr<UpdateDialog> m_update;
    QTimer* m_multiFileTimer = nullptr;
    QTimer* m_terminateTimer = nullptr;
    bool m_restartPending = false; // installed during the dialog's run
    bool m_restarting = false;     // closing to restart
};

} // namespace quillon
