/*
 * Builds the full-window file area: a navy tab column on the left and a stacked content area on
 * the right, whose first page (a locations list plus a recent-projects or recent-folders pane)
 * serves both "Open" and "Save As", with Help and About as the other two pages. Every tab change
 * goes through setActiveTab, which records m_activeTab and calls placeLocations to choose the
 * page, the title and the location; "Save" never stays selected, because it saves at once and
 * moves to "Save As". The two recent lists mirror the controller's recentDocuments and recentPaths
 * and are rebuilt whenever its changed callback fires. Clicks on them call the workflow's open and
 * save commands and then ask the owner to hide the view through closeRequested.
 */
#include "ui/backstageview.h"

#include "core/globalstate.h"
#include "workflow/projectcommands.h"
#include "workflow/recentdocuments.h"
#include "workflow/workflow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

// Captions in the order of the Tab enum, so a row of the tab list, a Tab value and an index here
// are the same number; placeLocations reads the title from this list by m_activeTab.
const QStringList kTabCaptions{QStringLiteral("Open"), QStringLiteral("Save"),
                               QStringLiteral("Save As"), QStringLiteral("Help"),
                               QStringLiteral("About")};

// Makes a bold label whose point size is the default multiplied by scale, so a 10 pt font becomes
// 12 pt for a section heading or 18 pt for the page title with 1.8.
QLabel* heading(const QString& text, QWidget* parent, qreal scale = 1.2)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #17365d;"));
    return label;
}

// Word-wrapped secondary text, used for the explanation beside each help button and under the
// "Computer" heading.
QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #4a5568;"));
    return label;
}

// Rebuilds the list from scratch, so row i is always entry i of the controller's list;
// recentProjectClicked and recentFolderClicked rely on this when they index entries by row. Each
// item shows the caption over the description on two lines and keeps the hint both as its tooltip
// and in Qt::UserRole; pinned entries get a marker appended.
void fill(QListWidget* view, const RecentList& list)
{
    view->clear();
    for (const RecentEntry& entry : list.entries()) {
        auto* item = new QListWidgetItem(entry.caption + u'\n' + entry.description, view);
        item->setToolTip(entry.hint);
        item->setData(Qt::UserRole, entry.hint);
        if (entry.pinned)
            item->setText(item->text() + QStringLiteral("   \u2022 pinned"));
    }
}

} // namespace

BackstageView::BackstageView(Workflow& workflow, TRecentDocumentsController& recent,
                             QWidget* parent)
    : QWidget(parent), m_workflow(workflow), m_recent(recent)
{
    setObjectName(QStringLiteral("Backstage"));
    // WA_StyledBackground lets a style sheet paint the background of a plain QWidget; without it
    // the object-name rules below would colour nothing.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tab column, navy like the ribbon's strip, with the way back on top.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("BackstageTabs"));
    column->setAttribute(Qt::WA_StyledBackground);
    // This sheet styles only the column and its buttons; the view's own sheet below selects the
    // lists by object name, so renaming any of those objects drops its styling.
    column->setStyleSheet(QStringLiteral(
        "#BackstageTabs { background: #0e2341; }"
        "#BackstageTabs QToolButton { color: white; border: none; padding: 10px 18px; "
        "font-size: 16pt; }"));
    // The lists: roomy rows with a rule between them.
    setStyleSheet(QStringLiteral(
        "QListWidget#BackstageTabList { background: transparent; border: none; color: white; "
        "font-size: 13pt; }"
        "QListWidget#BackstageTabList::item { padding: 9px 22px; border: none; }"
        "QListWidget#BackstageTabList::item:selected { background: #1a467c; color: white; "
        "border-left: 4px solid #f2a900; }"
        "QListWidget#Locations, QListWidget#bvgcRecentDocuments, QListWidget#bvgcRecentPaths "
        "{ background: white; border: 1px solid #d5dce6; font-size: 11pt; }"
        "QListWidget#Locations::item, QListWidget#bvgcRecentDocuments::item, "
        "QListWidget#bvgcRecentPaths::item { padding: 8px 12px; border-bottom: 1px solid #eef1f5; "
        "color: #1f2937; }"
        "QListWidget#Locations::item:selected, QListWidget#bvgcRecentDocuments::item:selected, "
        "QListWidget#bvgcRecentPaths::item:selected { background: #dbe7f5; color: #0e2341; }"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 8, 0, 8);
    auto* back = new QToolButton(column);
    back->setObjectName(QStringLiteral("BackstageBack"));
    back->setText(QStringLiteral("\u2190"));
    back->setToolTip(QStringLiteral("Back"));
    // The back arrow only emits closeRequested; hiding the view is up to whoever is connected.
    connect(back, &QToolButton::clicked, this, &BackstageView::closeRequested);
    columnLayout->addWidget(back, 0, Qt::AlignLeft);
    m_tabs = new QListWidget(column);
    m_tabs->setObjectName(QStringLiteral("BackstageTabList"));
    m_tabs->addItems(kTabCaptions);
    // Fixed width keeps the tab column from resizing with the content area.
    m_tabs->setFixedWidth(180);
    columnLayout->addWidget(m_tabs, 1);
    layout->addWidget(column);

    auto* content = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(28, 20, 28, 20);
    m_title = heading(QString(), content, 1.8);
    contentLayout->addWidget(m_title);
    m_pages = new QStackedWidget(content);
    // The page indices 0, 1 and 2 given by this order are the ones placeLocations passes to
    // setCurrentIndex, so the order must not change without changing those numbers.
    m_pages->addWidget(buildFilePage()); // "Open" and "Save As" share it
    m_pages->addWidget(buildHelpPage());
    m_pages->addWidget(buildAboutPage());
    contentLayout->addWidget(m_pages, 1);
    layout->addWidget(content, 1);

    // The row >= 0 test skips the -1 sent when the list has no current row, and the m_activeTab
    // test stops the loop that would follow when setActiveTab itself sets the current row.
    connect(m_tabs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_activeTab)
            setActiveTab(row);
    });
    // The view installs itself as the controller's only listener, replacing any callback set
    // before; the immediate refresh fills both lists before the view is first shown.
    m_recent.changed = [this] { refreshLists(); };
    refreshLists();
}

// Clears the callback so the controller, which lives on, never calls refreshLists on a destroyed
// view.
BackstageView::~BackstageView()
{
    // The lists outlive the view.
    m_recent.changed = nullptr;
}

// Builds the page shared by "Open" and "Save As": the locations list on the left and two panes of
// which setLocation shows at most one.
QWidget* BackstageView::buildFilePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_locations = new QListWidget(page);
    m_locations->setObjectName(QStringLiteral("Locations"));
    // Rows in the order of the Location enum, so a row number is a Location value.
    m_locations->addItems({QStringLiteral("Recent Projects"), QStringLiteral("Computer")});
    m_locations->setFixedWidth(200);
    // itemClicked, not currentRowChanged, so the setCurrentRow done inside setLocation does not
    // call back into it.
    connect(m_locations, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { setLocation(m_locations->row(item)); });
    layout->addWidget(m_locations);

    // "Recent Projects": the files, with "Remove Project from List" on a right click.
    m_projectsPane = new QWidget(page);
    auto* projects = new QVBoxLayout(m_projectsPane);
    projects->addWidget(heading(QStringLiteral("Recent Projects"), m_projectsPane));
    m_projects = new QListWidget(m_projectsPane);
    m_projects->setObjectName(QStringLiteral("bvgcRecentDocuments"));
    m_projects->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both activation (double click or Enter) and a single click send the row to
    // recentProjectClicked.
    connect(m_projects, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { recentProjectClicked(m_projects->row(item)); });
    connect(m_projects, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { recentProjectClicked(m_projects->row(item)); });
    // The row under the cursor, or -1 over empty space, is remembered before the menu opens; exec
    // blocks until a choice is made, so removeRememberedProject sees that row. "Cancel" has no
    // handler and only closes the menu.
    connect(m_projects, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = m_projects->itemAt(at);
        rememberContextEntry(item ? m_projects->row(item) : -1);
        QMenu menu(this);
        menu.addAction(QStringLiteral("Remove Project from List"), this,
                       &BackstageView::removeRememberedProject);
        menu.addAction(QStringLiteral("Cancel"));
        menu.exec(m_projects->viewport()->mapToGlobal(at));
    });
    projects->addWidget(m_projects, 1);
    layout->addWidget(m_projectsPane, 1);

    // "Computer": the recent folders and "Browse".
    m_foldersPane = new QWidget(page);
    auto* folders = new QVBoxLayout(m_foldersPane);
    folders->addWidget(heading(QStringLiteral("Computer"), m_foldersPane));
    folders->addWidget(note(QStringLiteral("Recent Folders"), m_foldersPane));
    m_folders = new QListWidget(m_foldersPane);
    m_folders->setObjectName(QStringLiteral("bvgcRecentPaths"));
    // A folder click opens the file dialog of the active tab starting in that folder.
    connect(m_folders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { recentFolderClicked(m_folders->row(item)); });
    folders->addWidget(m_folders, 1);
    auto* browse = new QPushButton(QStringLiteral("Browse"), m_foldersPane);
    browse->setObjectName(QStringLiteral("Browse"));
    // "Browse" opens the same dialog from the workflow's usual folder.
    connect(browse, &QPushButton::clicked, this, &BackstageView::browse);
    folders->addWidget(browse, 0, Qt::AlignLeft);
    layout->addWidget(m_foldersPane, 1);
    return page;
}

// Builds the Help page, whose buttons and links only emit signals; the owner decides what each one
// does.
QWidget* BackstageView::buildHelpPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Adds one row of a button and its explanation and connects the button's clicked to the given
    // signal of this view; auto lets it take any of the signal member pointers below.
    const auto command = [&](const QString& caption, const QString& text, auto signal) {
        auto* row = new QHBoxLayout;
        auto* button = new QPushButton(caption, page);
        button->setMinimumWidth(180);
        connect(button, &QPushButton::clicked, this, signal);
        row->addWidget(button);
        row->addWidget(note(text, page), 1);
        layout->addLayout(row);
    };
    command(QStringLiteral("Program Help"), QStringLiteral("Help on the program and its steps."),
            &BackstageView::helpRequested);
    command(QStringLiteral("Documentation"),
            QStringLiteral("Detailed document explaining on how to use this program."),
            &BackstageView::documentationRequested);
    command(QStringLiteral("Check for Update"),
            QStringLiteral("Check if an update of this software is available. (Requires internet "
                           "connection)."),
            &BackstageView::checkForUpdateRequested);
    layout->addSpacing(12);
    layout->addWidget(heading(QStringLiteral("Feedback"), page));
    auto* feedback = new QLabel(
        QStringLiteral("<a href=\"feedback\">Submit Comments, Suggestions or Bugs</a>"), page);
    // The link's href is not passed on: any activation of this label emits the argument-free
    // feedbackRequested.
    connect(feedback, &QLabel::linkActivated, this, &BackstageView::feedbackRequested);
    layout->addWidget(feedback);
    layout->addSpacing(12);
    layout->addWidget(heading(QStringLiteral("Links"), page));
    // Each link's href is its URL and its caption is HTML-escaped so it shows literally; a click
    // emits linkActivated with the URL rebuilt from the href instead of opening it in the label.
    for (const Link& link : SetLinks()) {
        auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(link.url.toString(), link.caption.toHtmlEscaped()),
                                 page);
        label->setToolTip(link.url.toString());
        connect(label, &QLabel::linkActivated, this,
                [this](const QString& url) { emit linkActivated(QUrl(url)); });
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return page;
}

// Builds the About page: a bold version string from versionText and the product line below it.
QWidget* BackstageView::buildAboutPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Program Version Information"), page));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Main Program:"), page));
    auto* version = new QLabel(versionText(), page);
    version->setObjectName(QStringLiteral("Version"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    row->addWidget(version);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("Korvane Quillon (Industrial Edition)"), page));
    layout->addStretch(1);
    return page;
}

QList<BackstageView::Link> BackstageView::SetLinks()
{
    return {
        {QStringLiteral("Visit us on the web"), QUrl(QStringLiteral("https://korvane.example/"))},
        {QStringLiteral("Korvane Industrial Products"),
         QUrl(QStringLiteral("https://korvane.example/industrial-drives/"))},
        {QStringLiteral("Korvane Software Tools"),
         QUrl(QStringLiteral("https://korvane.example/software-tools/"))}};
}

// Rebuilds the lists, reselects the remembered tab and calls placeLocations directly, because
// setCurrentRow emits nothing when the row is already current.
void BackstageView::open()
{
    refreshLists();
    m_tabs->setCurrentRow(m_activeTab);
    placeLocations();
}

void BackstageView::setActiveTab(int tab)
{
    // "Save" branch: m_activeTab is set to SaveAsTab before setCurrentRow, so the row-change
    // handler sees no change and does not re-enter; the project is then saved through the workflow
    // and the view asks to close.
    if (tab == SaveTab) {
        // "Save" saves at once, closes the backstage and leaves "Save As" active.
        m_activeTab = SaveAsTab;
        m_tabs->setCurrentRow(SaveAsTab);
        Save(m_workflow);
        emit closeRequested();
        placeLocations();
        return;
    }
    // The same order as above: the stored tab first, so the row change this causes is ignored by
    // the handler.
    m_activeTab = tab;
    m_tabs->setCurrentRow(tab);
    placeLocations();
}

// The tab-change step: the title shows the tab; "Recent Projects" is
// offered on "Open" only and chosen there unless "Computer" is.
void BackstageView::placeLocations()
{
    // QStringList::value returns an empty string for an index outside the list instead of failing.
    m_title->setText(kTabCaptions.value(m_activeTab));
    if (m_activeTab == HelpTab) {
        m_pages->setCurrentIndex(1);
        return;
    }
    if (m_activeTab == AboutTab) {
        m_pages->setCurrentIndex(2);
        return;
    }
    m_pages->setCurrentIndex(0);
    // On "Open" the "Recent Projects" row is shown and chosen unless "Computer" was chosen; on
    // "Save As" the row is hidden and "Computer" is forced. Because that also stores Computer in
    // m_location, going Open, Save As, Open ends on "Computer" rather than "Recent Projects".
    const bool offered = m_activeTab == OpenTab;
    m_locations->item(RecentProjects)->setHidden(!offered);
    setLocation(offered && m_location != Computer ? RecentProjects : Computer);
}

// Stores the location, selects its row and shows the matching pane; a value other than
// RecentProjects or Computer hides both panes.
void BackstageView::setLocation(int location)
{
    m_location = location;
    m_locations->setCurrentRow(location);
    m_projectsPane->setVisible(location == RecentProjects);
    m_foldersPane->setVisible(location == Computer);
}

void BackstageView::refreshLists()
{
    // Both lists are refilled from the controller's current contents on every call.
    fill(m_projects, m_recent.recentDocuments());
    fill(m_folders, m_recent.recentPaths());
}

// Opens the recent project at this row; an index outside the list, such as -1 or a row from a list
// that has since changed, does nothing. The entry's hint is the path handed to OpenFile. When that
// file exists closeRequested is emitted before OpenFile runs, and it is emitted after OpenFile in
// every case.
void BackstageView::recentProjectClicked(int index)
{
    const auto& entries = m_recent.recentDocuments().entries();
    if (index < 0 || index >= int(entries.size()))
        return;
    const QString path = entries[std::size_t(index)].hint;
    if (QFileInfo::exists(path))
        emit closeRequested();
    OpenFile(m_workflow, path, true);
    emit closeRequested();
}

void BackstageView::recentFolderClicked(int index)
{
    const auto& entries = m_recent.recentPaths().entries();
    if (index < 0 || index >= int(entries.size()))
        return;
    // The dialog starts in that folder once; its usual folder comes back.
    const QString previous = m_workflow.dialogFolder;
    m_workflow.dialogFolder = entries[std::size_t(index)].hint;
    const bool done = runFileDialog();
    m_workflow.dialogFolder = previous;
    if (done)
        emit closeRequested();
}

void BackstageView::browse()
{
    if (runFileDialog())
        emit closeRequested();
}

// On "Save As" the result is SaveAs's own; on "Open" success is read as whether a project is
// active after the dialog, so a project that was already active also gives true.
bool BackstageView::runFileDialog()
{
    if (m_activeTab == SaveAsTab)
        return SaveAs(m_workflow, SaveAsOrigin::Backstage);
    OpenWithDialog(m_workflow);
    return m_workflow.state().ProjectActive;
}

// Removes the entry named by the last right click and refreshes only when the controller reports a
// removal; the index is reset either way, so each removal needs a new right click to name its
// entry.
void BackstageView::removeRememberedProject()
{
    if (m_recent.recentDocuments().removeAt(m_contextIndex))
        refreshLists();
    m_contextIndex = -1;
}

} // namespace quillon
