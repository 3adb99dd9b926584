#include "workflow/secretstore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace quillon {

namespace {

// Runs a keychain job to its end on the user-interface thread.
bool runJob(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

KeyringSecretStore::KeyringSecretStore(const QString& service)
    : m_service(service)
{
}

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

} // namespace quillon
