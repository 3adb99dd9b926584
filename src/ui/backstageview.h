#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace quillon {

class TRecentDocumentsController;
class Workflow;

// The full-window "File" area: the tabs "Open", "Save", "Save As", "Help"
// and "About", with the recent projects and folders on "Open" and
// "Save As".
class BackstageView : public QWidget
{
    Q_OBJECT

public:
    enum Tab { OpenTab, SaveTab, SaveAsTab, HelpTab, AboutTab };
    // The locations of "Open" and "Save As".
    enum Location { RecentProjects, Computer };

    BackstageView(Workflow& workflow, TRecentDocumentsController& recent,
                  QWidget* parent = nullptr);
    ~BackstageView() override;

    // Opening the backstage: the lists as they are now, the active tab's step.
    void open();
    void setActiveTab(int tab);
    int activeTab() const { return m_activeTab; }
    void setLocation(int location);
    int location() const { return m_location; }
    // The lists shown; rebuilt from the controller after every change.
    void refreshLists();

    QListWidget* recentProjects() const { return m_projects; }
    QListWidget* recentFolders() const { return m_folders; }
    QListWidget* locations() const { return m_locations; }
    QWidget* projectsPane() const { return m_projectsPane; }
    QWidget* foldersPane() const { return m_foldersPane; }

    // The handlers of the lists and buttons (public so the shell's tests
    // drive them as clicks do).
    void recentProjectClicked(int index);
    void recentFolderClicked(int index);
    void browse();
    // "Remove Project from List": the entry remembered by the last right
    // click, when it is still within the list.
    void rememberContextEntry(int index) { m_contextIndex = index; }
    void removeRememberedProject();

    // The program name and version of "About", the links of "Help".
    static QString versionText() { return QStringLiteral("2.0.0.5"); }
    struct Link
    {
        QString caption;
        QUrl url;
    };
    static QList<Link> SetLinks();

signals:
    void closeRequested();
    void helpRequested();
    void documentationRequested();
    void checkForUpdateRequested();
    void feedbackRequested();
    void linkActivated(const QUrl& url);

private:
    QWidget* buildFilePage();
    QWidget* buildHelpPage();
    QWidget* buildAboutPage();
    void placeLocations();
    // Save As on "Save As", else Open; true when it succeeded.
    bool runFileDialog();

    Workflow& m_workflow;
    TRecentDocumentsController& m_recent;
    QListWidget* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_title = nullptr;
    QListWidget* m_locations = nullptr;
    QWidget* m_projectsPane = nullptr;
    QWidget* m_foldersPane = nullptr;
    QListWidget* m_projects = nullptr;
    QListWidget* m_folders = nullptr;
    int m_activeTab = OpenTab;
    int m_location = RecentProjects;
    int m_contextIndex = -1;
};

} // namespace quillon
