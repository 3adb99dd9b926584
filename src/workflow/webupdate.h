#pragma once

#include "workflow/updateinfo.h"

#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

namespace quillon {

// The proxy the component connects through.
struct UpdateProxy
{
    bool use = false;
    QString address;
    int port = 21;
    QString userName;
    QString password;

    // What Qt Network is given: an HTTP proxy, or no proxy at all.
    QNetworkProxy networkProxy() const;
};

// Checks the update server for a newer version and downloads, verifies and
// installs it, over Qt Network on the user-interface thread. Its operations
// return when done (a local event loop runs meanwhile); its events are
// signals delivered directly, and the handlers answer through the reference
// arguments.
//
// Nothing downloaded is trusted unchecked: the information file must carry a
// valid Ed25519 signature under the program's public key, and every file its
// size and SHA-256 from that file. A file that fails is discarded with the
// whole download ("Signature Error", code 11). Only https addresses are used.
class WebUpdate : public QObject
{
    Q_OBJECT

public:
    // Codes of `statusChanged`; 0 is progress, not an error.
    enum StatusCode {
        StatusInfo = 0,
        StatusAccessError = 1,
        StatusUpdateNotFound = 2,
        StatusIncorrectSource = 10,
        StatusSignatureError = 11,
        StatusFileReplaceError = 19,
        StatusOtherError = 255,
    };

    static constexpr int kDefaultReceiveTimeoutMs = 20000;

    // `manager` may be given (tests); otherwise the component owns one.
    explicit WebUpdate(QNetworkAccessManager* manager = nullptr, QObject* parent = nullptr);
    ~WebUpdate() override;

    void setInfoUrl(const QString& url) { m_infoUrl = url; }
    QString infoUrl() const { return m_infoUrl; }
    void setCredentials(const QString& userName, const QString& password);
    void setProxy(const UpdateProxy& proxy);
    const UpdateProxy& proxy() const { return m_proxy; }
    // The raw 32-byte Ed25519 public key the information file is signed for.
    void setPublicKey(const QByteArray& key) { m_publicKey = key; }
    void setReceiveTimeoutMs(int ms) { m_timeoutMs = ms; }
    int receiveTimeoutMs() const { return m_timeoutMs; }
    void setProgramVersion(const QString& version) { m_programVersion = version; }
    // The folder whose files an update replaces.
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    // False when the program folder cannot be written (a copy installed by
    // the system's package manager): such a copy is updated through it.
    bool canReplaceProgramFiles() const;
    // Called once the new files are in place; the program restarts into
    // them (the main window ends the program and starts the new one).
    void setRestartHandler(std::function<void()> handler) { m_restart = std::move(handler); }
    // The issue date of the newest information file accepted so far; an
    // older one is refused as a replay.
    void setLastAcceptedIssue(const QDateTime& issued) { m_lastIssued = issued; }
    QDateTime lastAcceptedIssue() const { return m_lastIssued; }

    // Downloads and checks the information file; true when it names a version
    // newer than the program's. Errors are reported through `statusChanged`;
    // a file issued before the last accepted one is refused as a signature
    // error.
    bool NewVersionAvailable();
    // The last checked information file.
    const UpdateInfo& info() const { return m_info; }
    QStringList fileNames() const;

    // Runs the update: the what's-new and file-list events, the downloads
    // with their checks, the restart event, then installs and restarts.
    // True when the files were installed. Only a checked information file
    // naming a newer version is installed. Installing is all or nothing:
    // every new file is written beside its old one first, then they are
    // swapped in with the old ones kept aside, and any failure puts the old
    // ones back.
    bool DoUpdate();
    // Ends the running operation; the run returns false without an error.
    void Cancel();
    bool cancelled() const { return m_cancelled; }

    // The private folder downloads are staged in (empty outside a run).
    QString TempFolder() const;

Q_SIGNALS:
    void whatsNewArrived(const QString& text, bool& goOn);
    // An entry emptied by a handler is not downloaded.
    void fileListArrived(QStringList& names);
    void fileProgress(const QString& fileName, qint64 size, qint64 position);
    void statusChanged(const QString& message, int code);
    void applicationRestart(bool& allow);
    // An information file with this issue date was accepted (to be kept
    // for the next start).
    void issueAccepted(const QDateTime& issued);

private:
    // The body at `url`, or nothing after an error (reported) or a cancel.
    std::optional<QByteArray> fetch(const QUrl& url, qint64 maxBytes, const QString& fileName,
                                    qint64 size);
    bool install(const QStringList& names);
    bool newerVersion() const;
    void report(const QString& message, int code);
    void discardStaging();

    QNetworkAccessManager* m_manager = nullptr;
    std::unique_ptr<QNetworkAccessManager> m_ownManager;
    QPointer<QNetworkReply> m_reply;
    QString m_infoUrl;
    QString m_userName;
    QString m_password;
    UpdateProxy m_proxy;
    QByteArray m_publicKey;
    int m_timeoutMs = kDefaultReceiveTimeoutMs;
    QString m_programVersion;
    QString m_programFolder;
    std::function<void()> m_restart;
    QDateTime m_lastIssued;
    UpdateInfo m_info;
    bool m_infoChecked = false;
    bool m_cancelled = false;
    std::unique_ptr<QTemporaryDir> m_staging;
};

} // namespace quillon
