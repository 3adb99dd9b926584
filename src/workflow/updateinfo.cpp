/*
 * Checks and reads the update server's signed information file, and supplies the size, digest and
 * version comparisons that the updater applies to its contents. parseUpdateInfo first verifies the
 * Ed25519 signature over the still-encoded payload bytes with verifyEd25519, and only then parses
 * the payload as JSON. Each file entry is checked with isPlainFileName, an https check and a
 * 32-byte digest test. fileMatches later compares a downloaded body against its entry, and
 * compareVersions orders dotted version strings.
 */
#include "workflow/updateinfo.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <openssl/evp.h>

#include <memory>

namespace quillon {

bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message,
                   const QByteArray& signature)
{
    // Ed25519 (RFC 8032): 32-byte public keys, 64-byte signatures.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    // The key is built from the raw 32 bytes and freed by the unique_ptr on every return; a key
    // OpenSSL rejects gives false.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                    static_cast<size_t>(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 runs in one-shot mode, so no digest is named and EVP_DigestVerify takes the whole
    // message at once; only a return of 1 counts as a match.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(),
                            reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1Char('-')) ||
        name.endsWith(QLatin1String(kInstallNewSuffix), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(kInstallOldSuffix), Qt::CaseInsensitive))
        return false;
    // A slash, backslash or control character anywhere rejects the name, so "sub/app.exe" fails
    // while "app.exe" passes. The suffix tests above ignore case, so "A.UPDATE-NEW" is refused
    // too.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

namespace {

std::optional<UpdateInfo> fail(UpdateInfoError* error, UpdateInfoError why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

// Decodes with AbortOnBase64DecodingErrors, so a malformed value fails outright rather than being
// partly decoded.
bool isBase64(const QString& text, QByteArray& out)
{
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    out = *decoded;
    return true;
}

} // namespace

std::optional<UpdateInfo> parseUpdateInfo(const QByteArray& fileBytes, const QByteArray& publicKey,
                                          UpdateInfoError* error)
{
    if (error)
        *error = UpdateInfoError::None;
    // The envelope is parsed without error reporting. Bad JSON yields an empty object whose
    // missing fields then fail the base64 or signature checks, so an unreadable envelope ends as a
    // Signature error, not a Format one.
    const QJsonObject envelope = QJsonDocument::fromJson(fileBytes).object();
    QByteArray payload;
    QByteArray signature;
    if (!isBase64(envelope.value(QLatin1String("payload")).toString(), payload) ||
        !isBase64(envelope.value(QLatin1String("signature")).toString(), signature) ||
        !verifyEd25519(publicKey, payload, signature))
        return fail(error, UpdateInfoError::Signature);

    // The payload is parsed as JSON only after its signature has matched.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return fail(error, UpdateInfoError::Format);
    const QJsonObject root = document.object();
    UpdateInfo info;
    info.version = root.value(QLatin1String("version")).toString();
    info.whatsNew = root.value(QLatin1String("whatsNew")).toString();
    // version and a valid ISO 8601 issue time are required; whatsNew may be empty.
    info.issued =
        QDateTime::fromString(root.value(QLatin1String("issued")).toString(), Qt::ISODate);
    if (info.version.isEmpty() || !info.issued.isValid())
        return fail(error, UpdateInfoError::Format);
    // A missing "files" array gives no files. One bad entry refuses the whole document rather than
    // dropping just that entry.
    for (const QJsonValue& value : root.value(QLatin1String("files")).toArray()) {
        const QJsonObject o = value.toObject();
        UpdateFile file;
        file.name = o.value(QLatin1String("name")).toString();
        file.url = QUrl(o.value(QLatin1String("url")).toString(), QUrl::StrictMode);
        // A missing size becomes -1 and is refused below; a fractional size is truncated toward
        // zero.
        file.size = static_cast<qint64>(o.value(QLatin1String("size")).toDouble(-1));
        file.sha256 = QByteArray::fromHex(o.value(QLatin1String("sha256")).toString().toLatin1());
        if (!isPlainFileName(file.name) || !file.url.isValid() ||
            file.url.scheme() != QLatin1String("https") || file.size < 0 ||
            file.sha256.size() != 32)
            return fail(error, UpdateInfoError::Format);
        info.files.append(file);
    }
    return info;
}

// The hash is computed only when the sizes already match, because of the && short-circuit.
bool fileMatches(const UpdateFile& file, const QByteArray& data)
{
    return data.size() == file.size &&
           QCryptographicHash::hash(data, QCryptographicHash::Sha256) == file.sha256;
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qlonglong x = i < pa.size() ? pa[i].trimmed().toLongLong() : 0;
        const qlonglong y = i < pb.size() ? pb[i].trimmed().toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace quillon
