/*
 * Drives a WebUpdate component and the dialog state shown by an optional view, reading and writing
 * its settings through a SettingsStore. Passwords are kept in a SecretStore, or in a private file
 * next to the settings file. Every component signal is connected directly, so each handler runs
 * inside the component's own call and can fill in its bool& answers before that call returns.
 * initializeAU must succeed, with all six arguments non-empty, before checks run;
 * initializeFromSettings reads the server settings and then calls it. During an update the
 * callbacks show a page and wait in process_next_step until a click sets boolUpdateStatus. The
 * boolSuppress flags silence those callbacks and error reports during checks.
 */
#include "workflow/autoupdate.h"

#include "files/settingsstore.h"
#include "workflow/interaction.h"
#include "workflow/secretstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

// Converts the Latin-1 string constants, such as the section names and messages, to QString.
QString text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

const QString kSecretKey = QStringLiteral("AutomaticUpdate/ProxySettings/PW");
const QString kServerSecretKey = QStringLiteral("AutomaticUpdate/Server/PW");

} // namespace

AutoUpdate::AutoUpdate(SettingsStore& settings, UserInteraction& ui, SecretStore& secrets,
                       WebUpdate& component, QObject* parent)
    : QObject(parent), m_settings(settings), m_ui(ui), m_secrets(secrets), m_component(component)
{
    connect(&m_component, &WebUpdate::whatsNewArrived, this, &AutoUpdate::onWhatsNew,
            Qt::DirectConnection);
    connect(&m_component, &WebUpdate::fileListArrived, this, &AutoUpdate::onFileList,
            Qt::DirectConnection);
    connect(&m_component, &WebUpdate::fileProgress, this, &AutoUpdate::onFileProgress,
            Qt::DirectConnection);
    connect(&m_component, &WebUpdate::statusChanged, this, &AutoUpdate::onStatus,
            Qt::DirectConnection);
    connect(&m_component, &WebUpdate::applicationRestart, this, &AutoUpdate::onRestart,
            Qt::DirectConnection);
    // Stores the issue time as a UTC ISO string. initializeFromSettings reads it back into
    // setLastAcceptedIssue.
    connect(&m_component, &WebUpdate::issueAccepted, this, [this](const QDateTime& issued) {
        m_settings.WriteString(text(kStateSection), QStringLiteral("LastIssued"),
                               issued.toUTC().toString(Qt::ISODate));
    });
}

QString AutoUpdate::secretFileName() const
{
    // Same folder and complete base name as the settings file: "app.conf" gives "app.secrets", and
    // "app.v2.ini" gives "app.v2.secrets".
    const QFileInfo settingsFile(m_settings.fileName());
    return settingsFile.dir().filePath(settingsFile.completeBaseName() +
                                       QStringLiteral(".secrets"));
}

AutoUpdate::ServerSettings AutoUpdate::readServerSettings()
{
    SettingsStore& settings = m_settings;
    const QString section = text(kServerSection);
    ServerSettings s;
    s.address = settings.ReadString(section, QStringLiteral("ADDR"), QString()).trimmed();
    s.userName = settings.ReadString(section, QStringLiteral("UN"), QString());
    // Decoding stops on invalid base64. Only a 32-byte result is kept; any other result leaves
    // publicKey empty.
    const auto key = QByteArray::fromBase64Encoding(
        settings.ReadString(section, QStringLiteral("KEY"), QString()).trimmed().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (key && (*key).size() == 32)
        s.publicKey = *key;

    PrivateFileSecretStore file(secretFileName());
    const QString clear = settings.ReadString(section, QStringLiteral("PW"), QString());
    // With no clear-text PW the password comes from the keyring, then the private file, otherwise
    // it is empty. The file is read even when the keyring answers, because the argument of
    // value_or is evaluated first.
    if (clear.isEmpty()) {
        s.password = m_secrets.readSecret(kServerSecretKey)
                         .value_or(file.readSecret(kServerSecretKey).value_or(QString()));
        return s;
    }
    // Typed into the settings file by whoever set the service up: out of
    // it, into the keyring or the private file. Where neither takes it, it
    // stays where it is.
    s.password = clear;
    // When the keyring accepts it, the file copy is removed, so only one store holds the password.
    if (m_secrets.writeSecret(kServerSecretKey, clear)) {
        file.removeSecret(kServerSecretKey);
    } else if (file.writeSecret(kServerSecretKey, clear)) {
        m_ui.showMessage(
            MessageKind::Information,
            text(kServerPasswordInFile).arg(QDir::toNativeSeparators(file.fileName())));
    } else {
        // Neither store accepted it, so PW is not cleared from the settings file.
        return s;
    }
    settings.WriteString(section, QStringLiteral("PW"), QString());
    return s;
}

void AutoUpdate::initializeAU(const QString& settingsKey, const QString& programName,
                              const QString& serverUserName, const QString& serverPassword,
                              const QString& infoFileAddress, const QString& startKey)
{
    // If any argument is empty, initialisation fails and the earlier stored values are kept.
    if (settingsKey.isEmpty() || programName.isEmpty() || serverUserName.isEmpty() ||
        serverPassword.isEmpty() || infoFileAddress.isEmpty() || startKey.isEmpty()) {
        AuInitialized = false;
        return;
    }
    AuInitialized = true;
    m_settingsKey = settingsKey;
    AU_strProgramName = programName;
    m_serverUserName = serverUserName;
    m_serverPassword = serverPassword;
    m_infoFileAddress = infoFileAddress;
    AU_StartKey = startKey;
    m_component.setInfoUrl(infoFileAddress);
    m_component.setCredentials(serverUserName, serverPassword);
    m_component.setReceiveTimeoutMs(WebUpdate::kDefaultReceiveTimeoutMs);
    intProxyReturnPage = 0;
    // Load_Proxy_settings also pushes the proxy to the component. Load_AutoUpdate_Check_Setting
    // compares against AU_StartKey, so both must come after the fields are set.
    Load_Proxy_settings();
    Load_AutoUpdate_Check_Setting();
}

void AutoUpdate::initializeFromSettings(const QString& settingsKey)
{
    const ServerSettings server = readServerSettings();
    // Set before initializeAU. A missing or malformed date gives an invalid QDateTime.
    m_component.setPublicKey(server.publicKey);
    m_component.setLastAcceptedIssue(QDateTime::fromString(
        m_settings.ReadString(text(kStateSection), QStringLiteral("LastIssued"), QString()),
        Qt::ISODate));
    initializeAU(settingsKey, text(kProgramName), server.userName, server.password, server.address,
                 text(kStartKey));
}

bool AutoUpdate::notInitialized()
{
    if (AuInitialized)
        return false;
    m_ui.showMessage(MessageKind::Error, text(kNotInitialized));
    return true;
}

bool AutoUpdate::CheckForUpdateAuto(bool force)
{
    // Without a configured update service the start-up check stays silent:
    // there is nothing to contact and nothing the user can do at each start.
    if (!AuInitialized)
        return false;
    // On a first start the dialog opens before the notification setting is checked.
    if (AuFirstTimeStart)
        ShowUpdateDialog(QString());
    if (!force && !boolAutoUpdateNotificationEnabled)
        return false;
    Load_Proxy_settings();
    // During the check, onWhatsNew answers go-on without showing a page, onStatus reports nothing
    // and the file list is taken without asking. The flags are cleared again afterwards.
    boolSuppressDialogs = true;
    boolSuppressError = true;
    boolAbortAutoUpdate = false;
    // Needs both a newer version and a non-empty file list.
    boolUpdateAvailable = m_component.NewVersionAvailable() && !m_component.fileNames().isEmpty();
    // force only makes the check run; with notifications off the result is still false.
    if (!boolAutoUpdateNotificationEnabled)
        boolUpdateAvailable = false;
    boolSuppressDialogs = false;
    boolSuppressError = false;
    return boolUpdateAvailable;
}

bool AutoUpdate::CheckForUpdate(bool showDialog)
{
    if (notInitialized())
        return false;
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    // Unlike the start-up check, a manual check reports errors through onStatus, and
    // boolSuppressError is left false afterwards.
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    const bool found = m_component.NewVersionAvailable() && !m_component.fileNames().isEmpty();
    if (!found && showDialog)
        m_ui.showMessage(MessageKind::Information, text(kNoUpdate));
    boolSuppressDialogs = false;
    return found;
}

void AutoUpdate::ShowUpdateDialog(const QString& captionArgument)
{
    activePage =
        AuFirstTimeStart ? PageFirstStart : (boolUpdateAvailable ? PageAvailable : PageCheck);
    statusLine = QStringLiteral("Updates might be available for this software.");
    caption = captionArgument.isEmpty() ? QStringLiteral("Check for Update")
                                        : captionArgument + QStringLiteral(" - Check for Update");
    startupCheck1 = boolAutoUpdateNotificationEnabled;
    startupCheck8 = boolAutoUpdateNotificationEnabled;
    // Without a view the fields are still set, but nothing is shown.
    if (m_view) {
        m_view->refresh();
        m_view->showModal();
    }
}

void AutoUpdate::ShowProxySettingDialog()
{
    // -1 marks the proxy page as opened on its own, so Accept and Cancel close the dialog instead
    // of returning to a page.
    intProxyReturnPage = -1;
    activePage = PageProxy;
    caption = QStringLiteral("Automatic Update");
    startupCheck1 = boolAutoUpdateNotificationEnabled;
    startupCheck8 = boolAutoUpdateNotificationEnabled;
    Load_Proxy_settings();
    if (m_view) {
        m_view->refresh();
        m_view->showModal();
    }
}

void AutoUpdate::AUU_CheckForUpdateFlag(bool enabled)
{
    boolAutoUpdateNotificationEnabled = enabled;
    radioYes = enabled;
    // Written at once, whereas RadioClick only records the choice until Close saves it.
    m_settings.WriteBoolean(text(kNotificationSection), QStringLiteral("UpdateNotification"),
                            enabled);
    refresh();
}

void AutoUpdate::Load_AutoUpdate_Check_Setting()
{
    const QString section = text(kNotificationSection);
    AUU_CheckForUpdateFlag(
        m_settings.ReadBoolean(section, QStringLiteral("UpdateNotification"), true));
    const QString stored =
        m_settings.ReadString(section, QStringLiteral("FirstTimeStartID"), QString());
    // A missing entry reads as empty and so differs from the non-empty key that initializeAU
    // requires, which counts as a first start.
    AuFirstTimeStart = stored != AU_StartKey;
}

void AutoUpdate::Save_AutoUpdate_Check_Setting()
{
    const QString section = text(kNotificationSection);
    boolAutoUpdateNotificationEnabled = radioYes;
    m_settings.WriteBoolean(section, QStringLiteral("UpdateNotification"), radioYes);
    // Saving the current start key marks the first start as done.
    m_settings.WriteString(section, QStringLiteral("FirstTimeStartID"), AU_StartKey);
    AuFirstTimeStart = false;
    closeDialog();
}

void AutoUpdate::Load_Proxy_settings()
{
    const QString section = text(kProxySection);
    proxyUse = m_settings.ReadBoolean(section, QStringLiteral("USE"), false);
    proxyAddress = m_settings.ReadString(section, QStringLiteral("ADDR"), QString());
    proxyPort = QString::number(m_settings.ReadInteger(section, QStringLiteral("PORT"), 8080));
    proxyUserName = m_settings.ReadString(section, QStringLiteral("UN"), QString());
    // The password lives in the keyring, never in the settings file; without
    // a user name there is none to ask for.
    proxyPassword.clear();
    // Order: keyring, then a password held only for this session after a failed keyring write.
    if (!proxyUserName.isEmpty())
        proxyPassword =
            m_secrets.readSecret(kSecretKey).value_or(m_sessionProxyPassword.value_or(QString()));
    // Loading also changes the live proxy of the component, not just the dialog fields.
    Transfer_Settings();
    refresh();
}

bool AutoUpdate::Save_Proxy_settings()
{
    const QString section = text(kProxySection);
    m_settings.WriteBoolean(section, QStringLiteral("USE"), proxyUse);
    m_settings.WriteString(section, QStringLiteral("ADDR"), proxyAddress);
    bool ok = false;
    const int port = proxyPort.trimmed().toInt(&ok);
    // An invalid port returns false after USE and ADDR are already written, so AcceptClick stays
    // on the page; for example, "65536" is rejected.
    if (!ok || port < 0 || port > 65535) {
        m_ui.showMessage(MessageKind::Error,
                         QStringLiteral("'%1' is not a valid integer value.").arg(proxyPort));
        return false;
    }
    m_settings.WriteInteger(section, QStringLiteral("PORT"), port);
    m_settings.WriteString(section, QStringLiteral("UN"), proxyUserName);
    // Overwrite whatever an older version kept in the clear.
    m_settings.WriteString(section, QStringLiteral("PW"), QString());
    // Any session-only password is dropped. A new one is held only when the keyring refuses to
    // store it.
    m_sessionProxyPassword.reset();
    if (proxyPassword.isEmpty()) {
        // An empty password removes the stored one.
        m_secrets.removeSecret(kSecretKey);
    } else if (!m_secrets.writeSecret(kSecretKey, proxyPassword)) {
        m_sessionProxyPassword = proxyPassword;
        m_ui.showMessage(MessageKind::Information, text(kProxyPasswordNotKept));
    }
    return true;
}

void AutoUpdate::Transfer_Settings()
{
    UpdateProxy proxy;
    // With the proxy off, the component gets a default UpdateProxy.
    if (proxyUse) {
        proxy.use = true;
        proxy.address = proxyAddress;
        bool ok = false;
        const int port = proxyPort.trimmed().toInt(&ok);
        // An unusable port falls back to 8080; for example, "80x" gives 8080.
        proxy.port = ok && port >= 0 && port <= 65535 ? port : 8080;
        proxy.userName = proxyUserName;
        proxy.password = proxyPassword;
    }
    m_component.setProxy(proxy);
}

int AutoUpdate::process_next_step()
{
    // Waits until a click handler sets the status: NextClick and RestartNowClick set 1,
    // CancelClick, FormClose and the file page's cancel set 2. Without a view it returns 2 at
    // once.
    boolUpdateStatus = 0;
    while (boolUpdateStatus == 0) {
        if (!m_view)
            return 2;
        m_view->processMessages(true);
    }
    // Any value other than 1 is reported as 2.
    return boolUpdateStatus == 1 ? 1 : 2;
}

void AutoUpdate::showPage(int page)
{
    activePage = page;
    refresh();
}

void AutoUpdate::closeDialog()
{
    if (m_view)
        m_view->closeDialog();
}

void AutoUpdate::refresh()
{
    if (m_view)
        m_view->refresh();
}

void AutoUpdate::CloseClick()
{
    Save_AutoUpdate_Check_Setting();
}

void AutoUpdate::ProxySettingsClick()
{
    // Remembers the current page so Accept or Cancel on the proxy page returns to it.
    intProxyReturnPage = activePage;
    showPage(PageProxy);
}

void AutoUpdate::RadioClick(bool yes)
{
    radioYes = yes;
    startupCheck1 = yes;
    startupCheck8 = yes;
    refresh();
}

void AutoUpdate::StartupCheckClick(bool checked)
{
    AUU_CheckForUpdateFlag(checked);
    startupCheck1 = checked;
    startupCheck8 = checked;
    refresh();
}

void AutoUpdate::CheckNowClick()
{
    if (notInitialized())
        return;
    Load_Proxy_settings();
    statusLine = QStringLiteral("Checking for updates...");
    refresh();
    if (m_view)
        m_view->processMessages(false);
    // CheckForUpdate(false) shows no message of its own. The no-update message here is skipped
    // once the check was aborted.
    if (CheckForUpdate(false)) {
        statusLine = QStringLiteral("Update Available");
        showPage(PageAvailable);
        boolUpdateAvailable = true;
    } else if (!boolAbortAutoUpdate) {
        boolUpdateAvailable = false;
        statusLine = QStringLiteral("Updates might be available for this software.");
        refresh();
        m_ui.showMessage(MessageKind::Information, text(kNoUpdate));
    }
}

void AutoUpdate::CancelClick()
{
    // On these pages a callback is waiting in process_next_step, so Cancel answers 2 instead of
    // closing the dialog.
    switch (activePage) {
    case PageWhatsNew:
    case PageFiles:
    case PageRestart:
        boolUpdateStatus = 2;
        break;
    default:
        closeDialog();
        break;
    }
}

void AutoUpdate::UpdateNowClick()
{
    // A copy the package manager installed is not replaced file by file.
    if (!m_component.canReplaceProgramFiles()) {
        m_ui.showMessage(MessageKind::Information, text(kInstalledByPackageManager));
        closeDialog();
        return;
    }
    // Cancel is disabled while DoUpdate runs; the component's callbacks drive the pages during
    // that call.
    cancelEnabled = false;
    refresh();
    boolAbortAutoUpdate = false;
    boolSuppressError = false;
    m_component.DoUpdate();
    cancelEnabled = true;
    refresh();
    closeDialog();
}

void AutoUpdate::NextClick()
{
    // Next is ignored on the file page while no file is checked.
    if (activePage == PageFiles && !nextEnabled)
        return;
    boolUpdateStatus = 1;
}

void AutoUpdate::RestartNowClick()
{
    boolUpdateStatus = 1;
}

void AutoUpdate::updateFileCount()
{
    // Counts the checked files; nextEnabled follows from the same count.
    const auto checked = fileChecked.count(true);
    numberOfFilesText = QString::number(checked);
    nextEnabled = checked > 0;
}

void AutoUpdate::FileCheckClick(int index, bool checked)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= fileChecked.size())
        return;
    fileChecked[index] = checked;
    updateFileCount();
    refresh();
}

void AutoUpdate::AbortUpdateClick()
{
    // Only Yes aborts.
    if (m_ui.confirm(QStringLiteral("Abort update process?"), Buttons::YesCancel) != Answer::Yes)
        return;
    m_component.Cancel();
    // Set after Cancel so that later status reports no longer raise an error dialog.
    boolSuppressError = true;
    closeDialog();
}

void AutoUpdate::AcceptClick()
{
    if (!Save_Proxy_settings())
        return;
    Transfer_Settings();
    if (intProxyReturnPage < 0)
        closeDialog();
    else
        showPage(intProxyReturnPage);
}

void AutoUpdate::ProxyCancelClick()
{
    // Typed values that were not accepted do not stay in force.
    Load_Proxy_settings();
    if (intProxyReturnPage < 0)
        closeDialog();
    else
        showPage(intProxyReturnPage);
}

void AutoUpdate::FormClose()
{
    // Answers 2 to a waiting process_next_step and marks the update aborted, so later status
    // reports are ignored.
    boolUpdateStatus = 2;
    boolAbortAutoUpdate = true;
    m_component.Cancel();
    closeDialog();
}

QString AutoUpdate::statusMessage(int code)
{
    // Only the listed codes produce a message, for example 11 gives "Signature Error #11". Any
    // other code gives an empty string, which onStatus ignores.
    const char* name = nullptr;
    switch (code) {
    case 1:
        name = "Access Error #";
        break;
    case 2:
        name = "Update Not Found Error #";
        break;
    case 8:
        name = "CAB Error #";
        break;
    case 9:
        name = "Spawning Error #";
        break;
    case 10:
        name = "Incorrect Source Error #";
        break;
    case 11:
        name = "Signature Error #";
        break;
    case 16:
        name = "Post connection Failure Error #";
        break;
    case 17:
        name = "Post Error #";
        break;
    case 19:
        name = "File Replace Error #";
        break;
    case 255:
        name = "Automatic Update Error Code: #";
        break;
    default:
        return QString();
    }
    return text(name) + QString::number(code);
}

void AutoUpdate::onWhatsNew(const QString& newsText, bool& goOn)
{
    // During a suppressed check the news is accepted without asking.
    if (boolSuppressDialogs) {
        goOn = true;
        return;
    }
    whatsNewText = newsText;
    showPage(PageWhatsNew);
    const int answer = process_next_step();
    // Only a Next click (1) continues; anything else closes the dialog.
    goOn = answer == 1;
    if (!goOn)
        closeDialog();
}

void AutoUpdate::onFileList(QStringList& names)
{
    // Every file starts checked.
    fileNames = names;
    fileChecked = QList<bool>(names.size(), true);
    updateFileCount();
    if (!boolSuppressDialogs) {
        showPage(PageFiles);
        if (process_next_step() == 2) {
            boolAbortAutoUpdate = true;
            m_component.Cancel();
            if (m_view)
                m_view->processMessages(false);
            closeDialog();
            return;
        }
    }
    // names is the component's own list, taken by reference, so each cleared entry for an
    // unchecked file reaches the component.
    for (qsizetype i = 0; i < names.size() && i < fileChecked.size(); ++i) {
        if (!fileChecked[i])
            names[i].clear();
    }
    // Resets the progress bar before the download page shows.
    progressMaximum = 0;
    progressPosition = 0;
    numberOfFilesText = QString::number(fileChecked.count(true));
    if (!boolSuppressDialogs)
        showPage(PageDownload);
    if (m_view)
        m_view->processMessages(false);
}

void AutoUpdate::onFileProgress(const QString& fileName, qint64 size, qint64 position)
{
    if (boolSuppressDialogs)
        return;
    activeFileText = QStringLiteral("Downloading ") + QFileInfo(fileName).fileName();
    progressMaximum = size;
    progressPosition = position;
    refresh();
}

void AutoUpdate::onStatus(const QString&, int code)
{
    // Stays silent while suppressed or after an abort, so one update raises at most one error
    // dialog.
    if (boolSuppressError || boolAbortAutoUpdate)
        return;
    const QString message = statusMessage(code);
    if (message.isEmpty())
        return;
    // The abort flag is set before Cancel, so status reports caused by the cancel are ignored.
    boolAbortAutoUpdate = true;
    m_component.Cancel();
    m_ui.showMessage(MessageKind::Error,
                     QStringLiteral("Update aborted : ") + message + QStringLiteral("\n\n") +
                         QStringLiteral("Please check your connection or retry at a later time."));
    closeDialog();
}

void AutoUpdate::onRestart(bool& allow)
{
    showPage(PageRestart);
    // A restart is allowed only when the user clicked Restart Now (1).
    allow = process_next_step() == 1;
    if (!allow)
        closeDialog();
}

} // namespace quillon
