#pragma once

#include "workflow/webupdate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

class SecretStore;
class SettingsStore;
class UserInteraction;

// The wizard's window as the update logic drives it.
class UpdateDialogView
{
public:
    virtual ~UpdateDialogView() = default;
    // Shows the dialog modally; returns once it is closed.
    virtual void showModal() = 0;
    virtual void closeDialog() = 0;
    // The page, texts or boxes changed: show them.
    virtual void refresh() = 0;
    // Runs pending window messages; waits for one when `wait` is set.
    virtual void processMessages(bool wait) = 0;
};

// The automatic update ("Automatic Update"): the notification choice, the
// proxy settings, the silent start-up check and the wizard's pages over the
// web-update component. Headless: the dialog widget shows this state and
// calls its handlers; tests call the same handlers.
//
// The update service is configured by settings under
// "AutomaticUpdate\Server": "ADDR" (the https address of the information
// file), "UN" and "PW" (the server's user name and password) and "KEY" (the
// base64 Ed25519 public key the information file is signed with). All are
// empty by default: the service is then not configured, `initializeAU` leaves
// `AuInitialized` false and the start-up check contacts nothing.
class AutoUpdate : public QObject
{
    Q_OBJECT

public:
    enum Page {
        PageFirstStart = 0,
        PageCheck = 1,
        PageAvailable = 2,
        PageWhatsNew = 3,
        PageLicense = 4,
        PageFiles = 5,
        PageDownload = 6,
        PageRestart = 7,
        PageProxy = 8,
    };

    static constexpr const char* kNotificationSection = "AutomaticUpdate\\UpdateNotification";
    static constexpr const char* kProxySection = "AutomaticUpdate\\ProxySettings";
    static constexpr const char* kServerSection = "AutomaticUpdate\\Server";
    // "LastIssued": the issue date of the newest information file accepted.
    static constexpr const char* kStateSection = "AutomaticUpdate\\State";
    static constexpr const char* kProgramName = "Korvane Quillon (Industrial Edition)";
    static constexpr const char* kStartKey = "RODOZE_01";
    static constexpr const char* kNotInitialized = "Automatic Update Not Initialized!";
    static constexpr const char* kServerPasswordInFile =
        "No keyring is available: the update server password was moved out of the settings "
        "file into %1, which only you can read.";
    static constexpr const char* kProxyPasswordNotKept =
        "No keyring is available: the proxy password is used until the program ends and "
        "will not be remembered.";
    static constexpr const char* kNoUpdate =
        "No update available, you are currently using the most recent version of this "
        "software.";
    static constexpr const char* kInstalledByPackageManager =
        "This copy of the program was installed by the system's package manager, and its "
        "program folder cannot be changed from here. Updates come through the package "
        "manager (for example \"sudo apt upgrade\").";

    AutoUpdate(SettingsStore& settings, UserInteraction& ui, SecretStore& secrets,
               WebUpdate& component, QObject* parent = nullptr);

    void setView(UpdateDialogView* view) { m_view = view; }

    // The update service's settings as stored (see the class comment).
    struct ServerSettings
    {
        QString address;
        QString userName;
        QString password;
        QByteArray publicKey; // raw 32 bytes, empty when not set
    };
    // The server settings; a password found in the clear in the settings
    // file is moved to the keyring, or without one to the private file,
    // and the user is told where it went.
    ServerSettings readServerSettings();
    // The owner-only file that keeps the server password without a keyring
    // (beside the settings file).
    QString secretFileName() const;

    void initializeAU(const QString& settingsKey, const QString& programName,
                      const QString& serverUserName, const QString& serverPassword,
                      const QString& infoFileAddress, const QString& startKey);
    // Start-up: initialise from the stored server settings.
    void initializeFromSettings(const QString& settingsKey);

    bool CheckForUpdateAuto(bool force);
    bool CheckForUpdate(bool showDialog);
    void ShowUpdateDialog(const QString& caption);
    void ShowProxySettingDialog();

    void AUU_CheckForUpdateFlag(bool enabled);
    void Load_AutoUpdate_Check_Setting();
    void Save_AutoUpdate_Check_Setting();
    void Load_Proxy_settings();
    bool Save_Proxy_settings();
    void Transfer_Settings();

    // Waits inside a component event for the user's answer: 1 next, 2 cancel.
    int process_next_step();

    // Handlers of the wizard's buttons and boxes.
    void CloseClick();                            // page 0 "&Close"
    void ProxySettingsClick();                    // pages 0 and 1 "&Proxy Settings"
    void RadioClick(bool yes);                    // page 0's radio buttons
    void StartupCheckClick(bool checked);         // pages 1 and 8 start-up check boxes
    void CheckNowClick();                         // page 1
    void CancelClick();                           // pages 1, 2, 3, 5, 7 "&Cancel"
    void UpdateNowClick();                        // page 2
    void NextClick();                             // pages 3, 5 "&Next"
    void FileCheckClick(int index, bool checked); // page 5's list
    void AbortUpdateClick();                      // page 6
    void RestartNowClick();                       // page 7
    void AcceptClick();                           // page 8 "&Accept"
    void ProxyCancelClick();                      // page 8 "&Cancel"
    void FormClose();                             // closed by the window frame

    // The message a status code stands for, or empty when it is no error.
    static QString statusMessage(int code);

    // State (names as the dialog's fields).
    bool AuInitialized = false;
    QString AU_strProgramName;
    QString AU_StartKey;
    bool AuFirstTimeStart = false;
    bool boolAutoUpdateNotificationEnabled = true;
    bool boolUpdateAvailable = false;
    bool boolSuppressDialogs = false;
    bool boolSuppressError = false;
    bool boolAbortAutoUpdate = false;
    int boolUpdateStatus = 0;
    int intProxyReturnPage = 0;

    // What the wizard shows.
    int activePage = PageCheck;
    QString caption;
    QString statusLine = QStringLiteral("An update might be available for this program.");
    bool radioYes = true;
    bool startupCheck1 = true; // page 1
    bool startupCheck8 = true; // page 8
    bool cancelEnabled = true; // page 2
    bool proxyUse = false;
    QString proxyAddress;
    QString proxyPort = QStringLiteral("8080");
    QString proxyUserName;
    QString proxyPassword;
    QString whatsNewText;
    QStringList fileNames;
    QList<bool> fileChecked;
    bool nextEnabled = false; // page 5
    QString activeFileText;
    QString numberOfFilesText;
    qint64 progressMaximum = 0;
    qint64 progressPosition = 0;

    QString TempFolder() const { return m_component.TempFolder(); }
    WebUpdate& component() { return m_component; }

private:
    void showPage(int page);
    void closeDialog();
    void refresh();
    void updateFileCount();
    bool notInitialized();

    void onWhatsNew(const QString& text, bool& goOn);
    void onFileList(QStringList& names);
    void onFileProgress(const QString& fileName, qint64 size, qint64 position);
    void onStatus(const QString& message, int code);
    void onRestart(bool& allow);

    SettingsStore& m_settings;
    UserInteraction& m_ui;
    SecretStore& m_secrets;
    WebUpdate& m_component;
    UpdateDialogView* m_view = nullptr;
    QString m_settingsKey;
    QString m_serverUserName;
    QString m_serverPassword;
    QString m_infoFileAddress;
    // A proxy password the keyring refused: used for this run only.
    std::optional<QString> m_sessionProxyPassword;
};

} // namespace quillon
