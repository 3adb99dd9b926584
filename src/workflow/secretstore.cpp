/*
 * Keeps secrets either in the desktop keyring through QtKeychain or in a private JSON file. The
 * keyring store runs each read, write or delete job synchronously through a local event loop, with
 * QtKeychain's unencrypted fallback turned off. The file store reads the whole object, changes one
 * key and writes the whole object back.
 */
#include "workflow/secretstore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <qt6keychain/keychain.h>

namespace quillon {

namespace {

// Runs a keychain job to its end on the user-interface thread.
bool runJob(QKeychain::Job& job)
{
    // The loop blocks this call, still handling events, until the job's finished signal quits it;
    // it is connected before start so an early finish still ends the loop.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself after finishing.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QJsonObject readSecretFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 1 MiB is read. A missing file, invalid JSON or a top-level array all give an empty
    // object, so a later write keeps only the new key.
    return QJsonDocument::fromJson(file.read(1024 * 1024)).object();
}

// The whole object, owner-only from the first byte on.
bool writeSecretFile(const QString& fileName, const QJsonObject& secrets)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly))
        return false;
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    // QSaveFile writes to a temporary file and only commit replaces the old one, so a failed write
    // leaves the previous secrets in place.
    return file.commit();
}

} // namespace

KeyringSecretStore::KeyringSecretStore(const QString& service) : m_service(service) {}

std::optional<QString> KeyringSecretStore::readSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    job.setInsecureFallback(false);
    if (!runJob(job))
        return std::nullopt;
    return job.textData();
}

bool KeyringSecretStore::writeSecret(const QString& key, const QString& value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setInsecureFallback(false);
    job.setTextData(value);
    return runJob(job);
}

void KeyringSecretStore::removeSecret(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    job.setInsecureFallback(false);
    runJob(job);
}

PrivateFileSecretStore::PrivateFileSecretStore(const QString& fileName) : m_fileName(fileName) {}

std::optional<QString> PrivateFileSecretStore::readSecret(const QString& key)
{
    const QJsonValue value = readSecretFile(m_fileName).value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

bool PrivateFileSecretStore::writeSecret(const QString& key, const QString& value)
{
    QJsonObject secrets = readSecretFile(m_fileName);
    secrets.insert(key, value);
    return writeSecretFile(m_fileName, secrets);
}

void PrivateFileSecretStore::removeSecret(const QString& key)
{
    QJsonObject secrets = readSecretFile(m_fileName);
    if (!secrets.contains(key))
        return;
    secrets.remove(key);
    // Removing the last key deletes the file instead of leaving an empty object.
    if (secrets.isEmpty())
        QFile::remove(m_fileName);
    else
        writeSecretFile(m_fileName, secrets);
}

} // namespace quillon
