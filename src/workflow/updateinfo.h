#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace quillon {

// One file of an update as the server's information file lists it.
struct UpdateFile
{
    QString name;      // plain file name in the program folder
    QUrl url;          // where to download it (https only)
    qint64 size = 0;   // bytes
    QByteArray sha256; // 32 raw bytes
};

// The update server's information file, after its signature was checked.
//
// The file on the server is a JSON envelope
//   {"payload": "<base64 of the document>", "signature": "<base64>"}
// where the signature is Ed25519 over the payload's bytes. The document is
//   {"version": "2.0.0.6", "issued": "2026-11-30T12:00:00Z", "whatsNew": "...",
//    "files": [{"name": "...", "url": "https://...", "size": 123,
//               "sha256": "<64 hex digits>"}]}
// "issued" (UTC, ISO 8601) lets the program refuse an older information
// file replayed in place of the current one.
struct UpdateInfo
{
    QString version;
    QDateTime issued;
    QString whatsNew;
    QList<UpdateFile> files;
};

// Why an information file was refused.
enum class UpdateInfoError { None, Signature, Format };

// Ed25519 check of `signature` over `message` with a raw 32-byte public key.
bool verifyEd25519(const QByteArray& publicKey, const QByteArray& message,
                   const QByteArray& signature);

// Reads and checks an information file. A missing or wrong signature, or a
// key that is not 32 bytes, is a Signature error; a signed document that is
// not well formed (bad JSON, no issue date, a file name that is not plain, a
// non-https address, a digest that is not 32 bytes) is a Format error.
std::optional<UpdateInfo> parseUpdateInfo(const QByteArray& fileBytes, const QByteArray& publicKey,
                                          UpdateInfoError* error = nullptr);

// Whether `data` has the file's size and SHA-256.
bool fileMatches(const UpdateFile& file, const QByteArray& data);

// Compares dotted version numbers part by part ("2.0.0.10" > "2.0.0.9");
// missing parts count as 0. Negative, 0 or positive.
int compareVersions(const QString& a, const QString& b);

// The suffixes the installer gives the new files while it stages them
// beside the old ones, and the old ones while it swaps them.
inline constexpr const char* kInstallNewSuffix = ".update-new";
inline constexpr const char* kInstallOldSuffix = ".update-old";

// A name that stays inside the folder it is written to and means nothing
// else to a program or a shell: no separators, not "." or "..", not empty,
// no control characters, no leading "-", not ending in one of the
// installer's own suffixes.
bool isPlainFileName(const QString& name);

} // namespace quillon
