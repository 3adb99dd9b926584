/*
 * Downloads and installs a program update over HTTPS. NewVersionAvailable fetches the signed
 * information file, checks it with parseUpdateInfo, refuses one issued before the last accepted,
 * and keeps it in m_info. DoUpdate then consults handlers through whatsNewArrived, fileListArrived
 * and applicationRestart. It downloads each wanted file into a staging folder, checks size and
 * SHA-256, and calls install, which swaps the files into the program folder and rolls back on
 * failure. fetch runs every request in a local event loop; Cancel aborts the request in flight
 * through m_reply.
 */
#include "workflow/webupdate.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace quillon {

namespace {

// The information file is small; anything larger is not one.
constexpr qint64 kMaxInfoBytes = 1024 * 1024;

// One file of an install: where it goes and the names it has meanwhile.
struct InstallSlot
{
    // Full path of the file in the program folder.
    QString destination;
    QString fresh; // the new file beside the old one
    QString aside; // the old file while the new one takes its place
    // Whether a file stood at destination when the swap step reached this slot; it is set only in
    // step 2, so rollBack before that step sees false.
    bool hadOld = false;
    // Set once the new file holds destination, telling rollBack to delete it and restore aside.
    bool swapped = false;
};

// Puts the old files back and removes every new one.
void rollBack(QList<InstallSlot>& installs)
{
    // A swapped slot loses the new file and gets its old one back. An unswapped slot whose old
    // file was moved aside but whose destination is now empty also gets its old file back. The
    // fresh copy is deleted for every slot.
    for (InstallSlot& slot : installs) {
        if (slot.swapped) {
            QFile::remove(slot.destination);
            if (slot.hadOld)
                QFile::rename(slot.aside, slot.destination);
            slot.swapped = false;
        } else if (slot.hadOld && !QFileInfo::exists(slot.destination)) {
            QFile::rename(slot.aside, slot.destination);
        }
        QFile::remove(slot.fresh);
    }
}

} // namespace

// When use is off, an explicit NoProxy is returned, so the manager connects directly; otherwise an
// HTTP proxy with the stored address, port and credentials.
QNetworkProxy UpdateProxy::networkProxy() const
{
    if (!use)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, address, static_cast<quint16>(port), userName,
                         password);
}

// Uses the given manager, or creates and owns one when it is null. The program folder is the
// executable's directory, which install writes into.
WebUpdate::WebUpdate(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent), m_manager(manager), m_programFolder(QCoreApplication::applicationDirPath())
{
    if (!m_manager) {
        m_ownManager = std::make_unique<QNetworkAccessManager>();
        m_manager = m_ownManager.get();
    }
    m_manager->setProxy(m_proxy.networkProxy());
    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply*, QAuthenticator* authenticator) {
                // Offer the server credentials once; a refusal ends the request.
                if (authenticator->user().isEmpty() && !m_userName.isEmpty()) {
                    authenticator->setUser(m_userName);
                    authenticator->setPassword(m_password);
                }
            });
}

// Aborting makes a fetch still waiting in its event loop finish.
WebUpdate::~WebUpdate()
{
    if (m_reply)
        m_reply->abort();
}

void WebUpdate::setCredentials(const QString& userName, const QString& password)
{
    m_userName = userName;
    m_password = password;
}

// Turning the proxy off resets every field, not only use, so the old address and credentials are
// dropped.
void WebUpdate::setProxy(const UpdateProxy& proxy)
{
    m_proxy = proxy;
    if (!m_proxy.use) {
        // Without a proxy the component keeps its own defaults.
        m_proxy = UpdateProxy();
    }
    m_manager->setProxy(m_proxy.networkProxy());
}

// Empty whenever no staging folder exists, which is the case outside DoUpdate's download and
// install.
QString WebUpdate::TempFolder() const
{
    return m_staging ? m_staging->path() : QString();
}

QStringList WebUpdate::fileNames() const
{
    QStringList names;
    for (const UpdateFile& file : m_info.files)
        names.append(file.name);
    return names;
}

void WebUpdate::report(const QString& message, int code)
{
    Q_EMIT statusChanged(message, code);
}

// Sets the flag that fetch and DoUpdate check and aborts the request in flight, so the current
// fetch returns nothing without a message.
void WebUpdate::Cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

// A blocking GET of an https URL. It runs a local event loop until the reply finishes, the receive
// timer fires, or more than maxBytes arrive. A non-empty fileName turns on fileProgress signals.
// Returns the body, or reports a status and returns nothing.
std::optional<QByteArray> WebUpdate::fetch(const QUrl& url, qint64 maxBytes,
                                           const QString& fileName, qint64 size)
{
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        report(QStringLiteral("Incorrect source: ") + url.toString(), StatusIncorrectSource);
        return std::nullopt;
    }
    QNetworkRequest request(url);
    // NoLessSafeRedirectPolicy refuses a redirect from https to http, and AlwaysNetwork bypasses
    // the cache so a stored copy is never used.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_manager->get(request);
    // Kept in m_reply so Cancel and the destructor can abort it while the loop runs.
    m_reply = reply;

    // The receive time-out runs again whenever bytes arrive.
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QEventLoop loop;
    // These lambdas capture locals by reference; using loop as their context disconnects them when
    // loop is destroyed at the end of fetch.
    connect(&receiveTimer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // The timer restarts on each progress signal, so only a silent gap longer than m_timeoutMs
        // ends the download, however long the whole transfer takes.
        receiveTimer.start(m_timeoutMs);
        // For an update file, maxBytes is its announced size, so a single byte beyond it aborts
        // the transfer.
        if (received > maxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        if (!fileName.isEmpty())
            Q_EMIT fileProgress(fileName, size, received);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    receiveTimer.start(m_timeoutMs);
    // A reply that has already finished would not emit finished into the loop, so exec is skipped.
    if (!reply->isFinished())
        loop.exec();
    receiveTimer.stop();
    m_reply = nullptr;
    // Deleted later rather than now, because its error and body are still read below.
    reply->deleteLater();

    // A cancel suppresses every message, including for the abort it caused.
    if (m_cancelled)
        return std::nullopt;
    if (timedOut) {
        report(QStringLiteral("Connection timed out: ") + url.toString(), StatusAccessError);
        return std::nullopt;
    }
    if (tooLarge) {
        report(QStringLiteral("File larger than announced: ") + url.toString(),
               StatusSignatureError);
        return std::nullopt;
    }
    if (reply->error() == QNetworkReply::ContentNotFoundError) {
        report(QStringLiteral("Not found: ") + url.toString(), StatusUpdateNotFound);
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        report(reply->errorString(), StatusAccessError);
        return std::nullopt;
    }
    QByteArray body = reply->readAll();
    // Checked again on the full body in case the progress signals never reported the excess.
    if (body.size() > maxBytes) {
        report(QStringLiteral("File larger than announced: ") + url.toString(),
               StatusSignatureError);
        return std::nullopt;
    }
    return body;
}

// m_info and m_infoChecked are reset first, so a failed check leaves nothing for DoUpdate to
// install. Returns whether the accepted information names a version above m_programVersion.
bool WebUpdate::NewVersionAvailable()
{
    m_cancelled = false;
    m_info = UpdateInfo();
    m_infoChecked = false;
    const auto bytes = fetch(QUrl(m_infoUrl, QUrl::StrictMode), kMaxInfoBytes, QString(), 0);
    if (!bytes)
        return false;
    UpdateInfoError error = UpdateInfoError::None;
    const auto info = parseUpdateInfo(*bytes, m_publicKey, &error);
    if (!info) {
        if (error == UpdateInfoError::Signature)
            report(QStringLiteral("The update information is not signed correctly."),
                   StatusSignatureError);
        else
            report(QStringLiteral("The update information is not well formed."),
                   StatusIncorrectSource);
        return false;
    }
    // Information issued earlier than the last accepted issue time is refused; an equal issue time
    // passes.
    if (m_lastIssued.isValid() && info->issued < m_lastIssued) {
        report(QStringLiteral("The update information is older than the one last accepted."),
               StatusSignatureError);
        return false;
    }
    m_info = *info;
    m_infoChecked = true;
    // issueAccepted fires only when the stored issue time moves forward.
    if (!m_lastIssued.isValid() || m_info.issued > m_lastIssued) {
        m_lastIssued = m_info.issued;
        Q_EMIT issueAccepted(m_lastIssued);
    }
    return newerVersion();
}

bool WebUpdate::newerVersion() const
{
    return compareVersions(m_info.version, m_programVersion) > 0;
}

void WebUpdate::discardStaging()
{
    m_staging.reset(); // removes the folder and everything in it
}

bool WebUpdate::DoUpdate()
{
    // Information is fetched first when it has not been checked yet; a failed fetch has already
    // reported its own status.
    if (!m_infoChecked && !NewVersionAvailable())
        return false;
    // Never an older or the same version, whoever asks.
    if (!m_infoChecked || !newerVersion()) {
        report(QStringLiteral("No newer version to install."), StatusUpdateNotFound);
        return false;
    }
    m_cancelled = false;

    bool goOn = true;
    // A handler may clear goOn to decline after reading whatsNew.
    Q_EMIT whatsNewArrived(m_info.whatsNew, goOn);
    if (!goOn || m_cancelled)
        return false;

    // names goes to the handlers by reference. Entry i matches file i, so an emptied entry skips
    // that file, and a shortened list skips every file past its end.
    QStringList names = fileNames();
    Q_EMIT fileListArrived(names);
    if (m_cancelled)
        return false;

    // A private folder (owner only) in the user's cache, not the shared
    // temporary folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    // The XXXXXX part becomes a unique name; the folder and its contents are removed when
    // m_staging is reset.
    m_staging = std::make_unique<QTemporaryDir>(cache + QStringLiteral("/update-XXXXXX"));
    if (!m_staging->isValid()) {
        discardStaging();
        report(QStringLiteral("Cannot create the download folder."), StatusOtherError);
        return false;
    }

    QStringList staged;
    for (qsizetype i = 0; i < m_info.files.size(); ++i) {
        // The handler may have emptied an entry: that file is not wanted.
        if (i >= names.size() || names[i].isEmpty())
            continue;
        const UpdateFile& file = m_info.files[i];
        report(QStringLiteral("Downloading ") + file.name, StatusInfo);
        // The announced size is the download cap, so a longer body is stopped before the digest
        // check.
        const auto data = fetch(file.url, file.size, file.name, file.size);
        if (!data) {
            discardStaging();
            return false;
        }
        if (!fileMatches(file, *data)) {
            discardStaging();
            report(QStringLiteral("File failed verification: ") + file.name, StatusSignatureError);
            return false;
        }
        // Each file is stored under its name in the staging folder; install later finds the staged
        // copy under the destination's file name.
        QFile out(m_staging->filePath(file.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(*data) != data->size()) {
            discardStaging();
            report(QStringLiteral("Cannot store ") + file.name, StatusOtherError);
            return false;
        }
        out.close();
        staged.append(file.name);
    }

    bool allow = true;
    Q_EMIT applicationRestart(allow);
    // Nothing is installed when the handler refuses the restart, a cancel came in, or every file
    // was deselected.
    if (!allow || m_cancelled || staged.isEmpty()) {
        discardStaging();
        return false;
    }
    // The staging folder is discarded whether or not install succeeded; the restart callback runs
    // only after success.
    const bool installed = install(staged);
    discardStaging();
    if (!installed)
        return false;
    if (m_restart)
        m_restart();
    return true;
}

bool WebUpdate::canReplaceProgramFiles() const
{
    // Only checks that the folder is a directory the process may write to; nothing is written.
    const QFileInfo folder(m_programFolder);
    return folder.isDir() && folder.isWritable();
}

// Works in three steps so that a failure leaves the old files in place. Each staged file is first
// copied beside its target. Then each old file is renamed aside and the new one into place.
// Finally the old copies are deleted. Any failure in the first two steps rolls back every slot and
// reports the path.
bool WebUpdate::install(const QStringList& names)
{
    const QDir target(m_programFolder);
    QList<InstallSlot> installs;
    for (const QString& name : names) {
        InstallSlot slot;
        slot.destination = target.filePath(name);
        slot.fresh = slot.destination + QLatin1String(kInstallNewSuffix);
        slot.aside = slot.destination + QLatin1String(kInstallOldSuffix);
        installs.append(slot);
    }
    const auto fail = [&](const QString& path) {
        rollBack(installs);
        report(QStringLiteral("Cannot replace ") + path, StatusFileReplaceError);
        return false;
    };

    // 1. Every new file beside its old one, with the old one's permissions;
    // a name held by anything but a plain file stops the install here.
    for (InstallSlot& slot : installs) {
        const QFileInfo old(slot.destination);
        // A file new to the folder gets read and write for the owner and read for group and
        // others.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // exists() follows links, so isSymLink also catches a link whose target is missing; a
        // directory or any link at the name stops the install.
        if (old.exists() || old.isSymLink()) {
            if (!old.isFile() || old.isSymLink())
                return fail(slot.destination);
            permissions = old.permissions();
        }
        // Leftovers from an earlier interrupted install are removed before copying.
        QFile::remove(slot.fresh);
        QFile::remove(slot.aside);
        QFile out(slot.fresh);
        QFile in(m_staging->filePath(QFileInfo(slot.destination).fileName()));
        bool written = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
        // Copied in 64 KiB chunks; an empty read before atEnd counts as a failed write.
        while (written && !in.atEnd()) {
            const QByteArray chunk = in.read(1 << 16);
            written = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        // Flushed and given its permissions before closing, so a write error shows up in written
        // or in out.error().
        written = written && out.flush() && out.setPermissions(permissions);
        out.close();
        if (!written || out.error() != QFileDevice::NoError)
            return fail(slot.destination);
    }

    // 2. The swap: each old file aside, its new one in its place.
    for (InstallSlot& slot : installs) {
        // hadOld is recorded just before the move, telling rollBack whether there is an old file
        // to restore.
        slot.hadOld = QFileInfo::exists(slot.destination);
        if (slot.hadOld && !QFile::rename(slot.destination, slot.aside))
            return fail(slot.destination);
        if (!QFile::rename(slot.fresh, slot.destination))
            return fail(slot.destination);
        slot.swapped = true;
    }

    // 3. All are in: the old files go.
    for (const InstallSlot& slot : installs)
        QFile::remove(slot.aside);
    return true;
}

} // namespace quillon
