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
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace quillon {

namespace {

// The information file is small; anything larger is not one.
constexpr qint64 kMaxInfoBytes = 1024 * 1024;

void restartProgram()
{
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    QCoreApplication::quit();
}

} // namespace

QNetworkProxy UpdateProxy::networkProxy() const
{
    if (!use)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, address, static_cast<quint16>(port), userName,
                         password);
}

WebUpdate::WebUpdate(QNetworkAccessManager* manager, QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_programFolder(QCoreApplication::applicationDirPath())
    , m_restart(&restartProgram)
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

void WebUpdate::setProxy(const UpdateProxy& proxy)
{
    m_proxy = proxy;
    if (!m_proxy.use) {
        // Without a proxy the component keeps its own defaults.
        m_proxy = UpdateProxy();
    }
    m_manager->setProxy(m_proxy.networkProxy());
}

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

void WebUpdate::Cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

std::optional<QByteArray> WebUpdate::fetch(const QUrl& url, qint64 maxBytes,
                                           const QString& fileName, qint64 size)
{
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        report(QStringLiteral("Incorrect source: ") + url.toString(), StatusIncorrectSource);
        return std::nullopt;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = m_manager->get(request);
    m_reply = reply;

    // The receive time-out runs again whenever bytes arrive.
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QEventLoop loop;
    connect(&receiveTimer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        receiveTimer.start(m_timeoutMs);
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
    if (!reply->isFinished())
        loop.exec();
    receiveTimer.stop();
    m_reply = nullptr;
    reply->deleteLater();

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
    if (body.size() > maxBytes) {
        report(QStringLiteral("File larger than announced: ") + url.toString(),
               StatusSignatureError);
        return std::nullopt;
    }
    return body;
}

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
    m_info = *info;
    m_infoChecked = true;
    return compareVersions(m_info.version, m_programVersion) > 0;
}

void WebUpdate::discardStaging()
{
    m_staging.reset(); // removes the folder and everything in it
}

bool WebUpdate::DoUpdate()
{
    if (!m_infoChecked && !NewVersionAvailable())
        return false;
    m_cancelled = false;

    bool goOn = true;
    Q_EMIT whatsNewArrived(m_info.whatsNew, goOn);
    if (!goOn || m_cancelled)
        return false;

    QStringList names = fileNames();
    Q_EMIT fileListArrived(names);
    if (m_cancelled)
        return false;

    // A private folder (owner only) in the user's cache, not the shared
    // temporary folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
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
        const auto data = fetch(file.url, file.size, file.name, file.size);
        if (!data) {
            discardStaging();
            return false;
        }
        if (!fileMatches(file, *data)) {
            discardStaging();
            report(QStringLiteral("File failed verification: ") + file.name,
                   StatusSignatureError);
            return false;
        }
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
    if (!allow || m_cancelled || staged.isEmpty()) {
        discardStaging();
        return false;
    }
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
    const QFileInfo folder(m_programFolder);
    return folder.isDir() && folder.isWritable();
}

bool WebUpdate::install(const QStringList& names)
{
    const QDir target(m_programFolder);
    for (const QString& name : names) {
        const QString destination = target.filePath(name);
        const QString temporary = destination + QStringLiteral(".new");
        QFile::remove(temporary);
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (QFileInfo::exists(destination))
            permissions = QFile::permissions(destination);
        // Copy beside the old file, then swap, so a failure leaves the old one.
        if (!QFile::copy(m_staging->filePath(name), temporary)
            || !QFile::setPermissions(temporary, permissions)
            || (QFileInfo::exists(destination) && !QFile::remove(destination))
            || !QFile::rename(temporary, destination)) {
            QFile::remove(temporary);
            report(QStringLiteral("Cannot replace ") + destination, StatusFileReplaceError);
            return false;
        }
    }
    return true;
}

} // namespace quillon
