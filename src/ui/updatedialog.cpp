/*
 * A passive view of the AutoUpdate model: a stack of pages whose widgets pass each user action to
 * a model method, while refresh copies the model's fields back into the widgets and picks the page
 * by index. The constructor registers the view with the model and the destructor removes it.
 * Escape and the window frame only call the model's FormClose; closeDialog ends the modal loop,
 * guarded by m_closing. processMessages lets the model run the event loop while it works.
 */
#include "ui/updatedialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace quillon {

namespace {

// The label has no parent at first and is reparented into the page the layout belongs to.
QLabel* label(QVBoxLayout* layout, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    layout->addWidget(l);
    return l;
}

// The outer stretch pushes the buttons to the bottom of the page, the inner one pushes them to the
// right.
QHBoxLayout* buttonRow(QVBoxLayout* layout)
{
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    layout->addLayout(row);
    return row;
}

} // namespace

UpdateDialog::UpdateDialog(AutoUpdate& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("UpdateAvailableDialog"));
    setWindowTitle(QStringLiteral("Automatic Update"));
    // The stack order is the index refresh takes from activePage: 0 first start, 1 check, 2
    // available, 3 what's new, 4 blank, 5 files, 6 download, 7 restart, 8 proxy. Inserting or
    // moving a page shifts every index after it.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildFirstStart());
    m_pages->addWidget(buildCheck());
    m_pages->addWidget(buildAvailable());
    m_pages->addWidget(buildWhatsNew());
    m_pages->addWidget(new QWidget); // not shown by any step
    m_pages->addWidget(buildFiles());
    m_pages->addWidget(buildDownload());
    m_pages->addWidget(buildRestart());
    m_pages->addWidget(buildProxy());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(520, 380);
    // Registered only after every page exists, so a refresh through the model finds all widgets
    // built.
    m_model.setView(this);
}

UpdateDialog::~UpdateDialog()
{
    // Removes the model's reference before the widgets are destroyed.
    m_model.setView(nullptr);
}

QPushButton* UpdateDialog::button(QWidget* page, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), page);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off no button becomes the dialog's default, so Enter presses none of them.
    b->setAutoDefault(false);
    return b;
}

// Built twice, for pages 1 and 8; both report to StartupCheckClick, while refresh sets each from
// its own field.
QCheckBox* UpdateDialog::startupCheck(QWidget* page, const char* name)
{
    auto* box =
        new QCheckBox(QStringLiteral("Check for updates on startup of this program (recommended)."),
                      page);
    box->setObjectName(QString::fromLatin1(name));
    // clicked fires only on user action, so refresh's setChecked is not echoed back to the model.
    connect(box, &QCheckBox::clicked, this, [this](bool on) { m_model.StartupCheckClick(on); });
    return box;
}

QWidget* UpdateDialog::buildFirstStart()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Automatic Update Notification"), true);
    label(v, QStringLiteral("This software has a built-in automatic update function that can "
                            "automatically notify you when a new update becomes available for "
                            "download."));
    m_radioYes = new QRadioButton(
        QStringLiteral("Yes, I would like to enable the automatic update notification "
                       "(recommended)."),
        page);
    m_radioNo = new QRadioButton(
        QStringLiteral("No, I would like to check for updates manually (See info below)."), page);
    m_radioYes->setObjectName(QStringLiteral("RadioYes"));
    m_radioNo->setObjectName(QStringLiteral("RadioNo"));
    v->addWidget(m_radioYes);
    v->addWidget(m_radioNo);
    // clicked, not toggled, so refresh's setChecked calls no RadioClick; both radios share the
    // page and are auto-exclusive.
    connect(m_radioYes, &QRadioButton::clicked, this, [this] { m_model.RadioClick(true); });
    connect(m_radioNo, &QRadioButton::clicked, this, [this] { m_model.RadioClick(false); });
    label(v, QStringLiteral("How to check for automatic updates manually:"), true);
    label(v, QStringLiteral("Select \"Check for updates\" located under the help menu in the main "
                            "window."));
    label(v, QStringLiteral("Important Note:"), true);
    label(v, QStringLiteral("In order for the automatic update notification to work properly you "
                            "must grant this software access to the internet when using any type "
                            "of firewall or internet security software."));
    auto* row = buttonRow(v);
    auto* proxy = button(page, "ProxySettings0", "&Proxy Settings");
    auto* close = button(page, "Close0", "&Close");
    row->addWidget(proxy);
    row->addWidget(close);
    connect(proxy, &QPushButton::clicked, this, [this] { m_model.ProxySettingsClick(); });
    connect(close, &QPushButton::clicked, this, [this] { m_model.CloseClick(); });
    return page;
}

QWidget* UpdateDialog::buildCheck()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Would you like to check for updates now?"), true);
    m_statusLine = label(v, QString());
    m_statusLine->setObjectName(QStringLiteral("StatusLine"));
    m_startup1 = startupCheck(page, "StartupCheck1");
    v->addWidget(m_startup1);
    auto* row = buttonRow(v);
    auto* proxy = button(page, "ProxySettings1", "&Proxy Settings");
    auto* check = button(page, "CheckNow", "&Check Now");
    auto* cancel = button(page, "Cancel1", "&Cancel");
    row->addWidget(proxy);
    row->addWidget(check);
    row->addWidget(cancel);
    connect(proxy, &QPushButton::clicked, this, [this] { m_model.ProxySettingsClick(); });
    connect(check, &QPushButton::clicked, this, [this] { m_model.CheckNowClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.CancelClick(); });
    return page;
}

QWidget* UpdateDialog::buildAvailable()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Updates are available!"), true);
    label(v, QStringLiteral("Click 'Update Now' button to start the update process"));
    label(v, QStringLiteral("The update process will display the following steps:"));
    label(v, QStringLiteral("1. What's new in this update\n2. License Agreement\n3. Files "
                            "available for update\n4. Download files\n5. Finalize Update"));
    auto* row = buttonRow(v);
    auto* update = button(page, "UpdateNow", "&Update Now");
    // Kept as a member because refresh enables it from cancelEnabled.
    m_cancel2 = button(page, "Cancel2", "&Cancel");
    row->addWidget(update);
    row->addWidget(m_cancel2);
    connect(update, &QPushButton::clicked, this, [this] { m_model.UpdateNowClick(); });
    connect(m_cancel2, &QPushButton::clicked, this, [this] { m_model.CancelClick(); });
    return page;
}

QWidget* UpdateDialog::buildWhatsNew()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("What's new in this update"), true);
    m_whatsNew = new QTextBrowser(page);
    m_whatsNew->setObjectName(QStringLiteral("WhatsNew"));
    // Stretch 1 gives the browser the spare height; this row therefore skips buttonRow's extra
    // stretch.
    v->addWidget(m_whatsNew, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    v->addLayout(row);
    auto* next = button(page, "Next3", "&Next");
    auto* cancel = button(page, "Cancel3", "&Cancel");
    row->addWidget(next);
    row->addWidget(cancel);
    connect(next, &QPushButton::clicked, this, [this] { m_model.NextClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.CancelClick(); });
    return page;
}

QWidget* UpdateDialog::buildFiles()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Files available for update"), true);
    label(v, QStringLiteral("Select files to update then press Next to start update process"));
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("FileList"));
    v->addWidget(m_files, 1);
    connect(m_files, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The list row is the index into the model's fileChecked; refresh blocks signals, so only
        // a user's check reaches FileCheckClick.
        m_model.FileCheckClick(m_files->row(item), item->checkState() == Qt::Checked);
    });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    v->addLayout(row);
    // Kept as a member because refresh enables it from nextEnabled.
    m_next5 = button(page, "Next5", "&Next");
    auto* cancel = button(page, "Cancel5", "&Cancel");
    row->addWidget(m_next5);
    row->addWidget(cancel);
    connect(m_next5, &QPushButton::clicked, this, [this] { m_model.NextClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.CancelClick(); });
    return page;
}

QWidget* UpdateDialog::buildDownload()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Downloading files from update server..."), true);
    auto* form = new QFormLayout;
    m_activeFile = new QLabel(page);
    m_activeFile->setObjectName(QStringLiteral("ActiveFile"));
    m_fileCount = new QLabel(page);
    m_fileCount->setObjectName(QStringLiteral("FileCount"));
    form->addRow(QStringLiteral("Active file: "), m_activeFile);
    form->addRow(QStringLiteral("Number of files: "), m_fileCount);
    v->addLayout(form);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("Progress"));
    v->addWidget(m_progress);
    label(v, QStringLiteral("The automatic update will abort if the connection is lost for more "
                            "than 20 sec."));
    auto* row = buttonRow(v);
    auto* abort = button(page, "AbortUpdate", "&Abort Update");
    row->addWidget(abort);
    connect(abort, &QPushButton::clicked, this, [this] { m_model.AbortUpdateClick(); });
    return page;
}

QWidget* UpdateDialog::buildRestart()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    label(v, QStringLiteral("Download completed."), true);
    label(v, QStringLiteral("Click the 'Restart Now' button to install the update and restart "
                            "your program."));
    auto* row = buttonRow(v);
    auto* restart = button(page, "RestartNow", "&Restart Now");
    auto* cancel = button(page, "Cancel7", "&Cancel");
    row->addWidget(restart);
    row->addWidget(cancel);
    connect(restart, &QPushButton::clicked, this, [this] { m_model.RestartNowClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.CancelClick(); });
    return page;
}

QWidget* UpdateDialog::buildProxy()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    m_proxyUse = new QCheckBox(QStringLiteral("Use Proxy Server"), page);
    m_proxyUse->setObjectName(QStringLiteral("ProxyUse"));
    v->addWidget(m_proxyUse);
    // The proxy fields are written straight into the model's public members, with no model method
    // called.
    connect(m_proxyUse, &QCheckBox::clicked, this, [this](bool on) { m_model.proxyUse = on; });
    auto* form = new QFormLayout;
    // A pointer to member lets one helper bind each line edit to its own model field; textEdited
    // fires only on typing, so refresh's setText writes nothing back.
    auto edit = [&](const char* name, const char* caption, QString AutoUpdate::*field) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromLatin1(caption), e);
        connect(e, &QLineEdit::textEdited, this,
                [this, field](const QString& t) { m_model.*field = t; });
        return e;
    };
    m_proxyAddress = edit("ProxyAddress", "Address:", &AutoUpdate::proxyAddress);
    m_proxyPort = edit("ProxyPort", "Port:", &AutoUpdate::proxyPort);
    m_proxyUser = edit("ProxyUserName", "User name:", &AutoUpdate::proxyUserName);
    m_proxyPassword = edit("ProxyPassword", "Password:", &AutoUpdate::proxyPassword);
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    v->addLayout(form);
    m_startup8 = startupCheck(page, "StartupCheck8");
    v->addWidget(m_startup8);
    auto* row = buttonRow(v);
    auto* accept = button(page, "Accept", "&Accept");
    auto* cancel = button(page, "Cancel8", "&Cancel");
    row->addWidget(accept);
    row->addWidget(cancel);
    connect(accept, &QPushButton::clicked, this, [this] { m_model.AcceptClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.ProxyCancelClick(); });
    return page;
}

void UpdateDialog::refresh()
{
    const AutoUpdate& m = m_model;
    m_pages->setCurrentIndex(m.activePage);
    // An empty caption falls back to the default title.
    setWindowTitle(m.caption.isEmpty() ? QStringLiteral("Automatic Update") : m.caption);
    m_radioYes->setChecked(m.radioYes);
    m_radioNo->setChecked(!m.radioYes);
    m_statusLine->setText(m.statusLine);
    m_startup1->setChecked(m.startupCheck1);
    m_startup8->setChecked(m.startupCheck8);
    m_cancel2->setEnabled(m.cancelEnabled);
    // Compared first, so an unchanged text keeps the browser's scroll position.
    if (m_whatsNew->toPlainText() != m.whatsNewText)
        m_whatsNew->setPlainText(m.whatsNewText);
    {
        // Blocks itemChanged while items are rebuilt and checked, so none of this reaches
        // FileCheckClick.
        const QSignalBlocker block(m_files);
        // The list is rebuilt only when the number of names changes; with the same count the items
        // are kept and only their check marks updated.
        if (m_files->count() != m.fileNames.size()) {
            m_files->clear();
            for (const QString& name : m.fileNames) {
                auto* item = new QListWidgetItem(name, m_files);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        // Bounded by both sizes, so a shorter fileChecked leaves the remaining items as they are.
        for (int i = 0; i < m_files->count() && i < m.fileChecked.size(); ++i)
            m_files->item(i)->setCheckState(m.fileChecked[i] ? Qt::Checked : Qt::Unchecked);
    }
    m_next5->setEnabled(m.nextEnabled);
    m_activeFile->setText(m.activeFileText);
    m_fileCount->setText(m.numberOfFilesText);
    // Clamps 64-bit values into the bar's int range: a negative value gives 0, 5,000,000,000 gives
    // 2,147,483,647.
    const auto clampInt = [](qint64 v) {
        return static_cast<int>(std::clamp<qint64>(v, 0, std::numeric_limits<int>::max()));
    };
    m_progress->setRange(0, clampInt(m.progressMaximum));
    m_progress->setValue(clampInt(m.progressPosition));
    m_proxyUse->setChecked(m.proxyUse);
    // Setting only a different text keeps the cursor where the user is typing.
    const auto setText = [](QLineEdit* e, const QString& t) {
        if (e->text() != t)
            e->setText(t);
    };
    setText(m_proxyAddress, m.proxyAddress);
    setText(m_proxyPort, m.proxyPort);
    setText(m_proxyUser, m.proxyUserName);
    setText(m_proxyPassword, m.proxyPassword);
    // repaint paints at once instead of waiting for the event loop, so a status set during the
    // model's work shows before control returns.
    m_statusLine->repaint();
}

void UpdateDialog::showModal()
{
    // Refreshed before exec so the first frame shows the model's state; clearing m_closing lets
    // closeDialog end this run.
    refresh();
    m_closing = false;
    exec();
}

void UpdateDialog::closeDialog()
{
    // Ends the loop only once and only while shown, however often it is called.
    if (isVisible() && !m_closing) {
        m_closing = true;
        done(QDialog::Rejected);
    }
}

void UpdateDialog::processMessages(bool wait)
{
    // WaitForMoreEvents blocks until at least one event arrives; AllEvents handles what is pending
    // and returns.
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

// Replaces QDialog's closing: the model decides and the dialog stays open until closeDialog; once
// closing has begun, further requests are dropped.
void UpdateDialog::reject()
{
    // Escape or the frame: the logic decides (cancels a waiting step).
    if (!m_closing)
        m_model.FormClose();
}

void UpdateDialog::closeEvent(QCloseEvent* event)
{
    // Ignored so the frame's close never hides the dialog directly; reject hands the request to
    // the model.
    event->ignore();
    reject();
}

} // namespace quillon
