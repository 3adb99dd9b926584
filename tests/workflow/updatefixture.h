#pragma once

// Test helpers for the automatic update: a signing key, a signed information
// file, a small local web server and a network manager that reaches it.

#include "workflow/updateinfo.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>

#include <openssl/evp.h>

#include <memory>

namespace quillon::test {

// An Ed25519 key pair made for one test.
class SigningKey
{
public:
    SigningKey()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~SigningKey() { EVP_PKEY_free(m_key); }
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    QByteArray publicKey() const
    {
        QByteArray raw(32, '\0');
        size_t length = 32;
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &length);
        return raw;
    }

    QByteArray sign(const QByteArray& message) const
    {
        QByteArray signature(64, '\0');
        size_t length = 64;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<size_t>(message.size()));
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

struct ServedFile
{
    QString name;
    QByteArray content;
    QByteArray announced; // what the information file states; content when empty
};

// The information file's document for `files` under `baseUrl`.
inline QByteArray infoDocument(const QString& version, const QString& news,
                               const QList<ServedFile>& files, const QString& baseUrl,
                               const QString& issued = QStringLiteral("2026-12-01T08:00:00Z"))
{
    QJsonArray list;
    for (const ServedFile& f : files) {
        const QByteArray& announced = f.announced.isEmpty() ? f.content : f.announced;
        list.append(QJsonObject{
            {QStringLiteral("name"), f.name},
            {QStringLiteral("url"), baseUrl + QStringLiteral("/files/") + f.name},
            {QStringLiteral("size"), static_cast<double>(announced.size())},
            {QStringLiteral("sha256"),
             QString::fromLatin1(
                 QCryptographicHash::hash(announced, QCryptographicHash::Sha256).toHex())},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                     {QStringLiteral("issued"), issued},
                                     {QStringLiteral("whatsNew"), news},
                                     {QStringLiteral("files"), list}})
        .toJson(QJsonDocument::Compact);
}

// The signed envelope around `payload`.
inline QByteArray envelope(const QByteArray& payload, const QByteArray& signature)
{
    return QJsonDocument(
               QJsonObject{
                   {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())},
                   {QStringLiteral("signature"), QString::fromLatin1(signature.toBase64())},
               })
        .toJson(QJsonDocument::Compact);
}

// A plain HTTP/1.0 server on the loopback address that answers GET requests
// from a map of paths; other paths get 404. Keeps the paths asked for.
class LocalWebServer : public QObject
{
public:
    LocalWebServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // https address the component is given; the manager below reaches it.
    QString baseUrl() const
    {
        return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
    }

    QMap<QString, QByteArray> bodies;
    QStringList requested;

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        m_buffers.remove(socket);
        requested.append(path);
        QByteArray response;
        if (bodies.contains(path)) {
            const QByteArray& body = bodies[path];
            response = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n"
                       "Content-Length: " +
                       QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            response = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

// Sends the component's https requests to the plain local server. The
// component itself only ever asks for https addresses.
class LoopbackManager : public QNetworkAccessManager
{
protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override
    {
        QNetworkRequest plain(request);
        QUrl url = request.url();
        if (url.scheme() == QLatin1String("https"))
            url.setScheme(QStringLiteral("http"));
        plain.setUrl(url);
        return QNetworkAccessManager::createRequest(op, plain, data);
    }
};

} // namespace quillon::test
