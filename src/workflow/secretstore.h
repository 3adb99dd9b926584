#pragma once

#include <QString>

#include <optional>

namespace quillon {

// Where secrets (the proxy password) are kept instead of the settings file.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // The stored secret, or nothing when none is stored or the store is out
    // of reach.
    virtual std::optional<QString> readSecret(const QString& key) = 0;
    // False when the store is out of reach: the secret is then not kept.
    virtual bool writeSecret(const QString& key, const QString& value) = 0;
    virtual void removeSecret(const QString& key) = 0;
};

// The desktop keyring (Secret Service or KWallet). Without a reachable
// keyring (a headless session) nothing is remembered.
class KeyringSecretStore : public SecretStore
{
public:
    explicit KeyringSecretStore(const QString& service);

    std::optional<QString> readSecret(const QString& key) override;
    bool writeSecret(const QString& key, const QString& value) override;
    void removeSecret(const QString& key) override;

private:
    QString m_service;
};

// A file readable and writable by its owner only (0600), for a secret that
// must outlive the run when no keyring is reachable. The file holds a JSON
// object of keys and values; it is replaced whole at each change.
class PrivateFileSecretStore : public SecretStore
{
public:
    explicit PrivateFileSecretStore(const QString& fileName);

    std::optional<QString> readSecret(const QString& key) override;
    bool writeSecret(const QString& key, const QString& value) override;
    void removeSecret(const QString& key) override;

    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

} // namespace quillon
