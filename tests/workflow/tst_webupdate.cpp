/*
 * Tests update checking and installing against a local server reached through a loopback manager.
 * Signed information documents are parsed and checked, and version strings are compared
 * numerically. Full runs call NewVersionAvailable and then DoUpdate, watching the statusChanged
 * codes, the restart handler, the paths the server saw and the program folder's files.
 * initTestCase points the user's cache at a temporary folder so the staging folder can be located
 * and checked. Served gathers the setup shared by the later tests.
 */
#include "updatefixture.h"
#include "workflow/webupdate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace quillon;
using namespace quillon::test;

class TestWebUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void infoFileChecks_data();
    void infoFileChecks();
    void versionOrder_data();
    void versionOrder();
    void updateRun_data();
    void updateRun();
    void onlyHttpsIsContacted();
    void replayedInformationIsRefused_data();
    void replayedInformationIsRefused();
    void notNewerIsNeverInstalled();
    void installIsAllOrNothing_data();
    void installIsAllOrNothing();

private:
    // The user's cache folder for this run, wherever HOME is.
    QTemporaryDir m_cache;
};

namespace {

// A component over the local server with an update of version 2.0.0.6 of
// `files`, issued at `issued`, for a program of version 2.0.0.5.
struct Served
{
    // Signs the payload with its own key and gives the update that public key, so every check
    // passes unless a test changes something. Each file is served under /files/ with its name.
    // Every status code except StatusInfo is recorded in codes.
    explicit Served(const QList<ServedFile>& files,
                    const QString& issued = QStringLiteral("2026-12-01T08:00:00Z"),
                    const QString& version = QStringLiteral("2.0.0.6"))
    {
        const QByteArray payload =
            infoDocument(version, QStringLiteral("Fixes"), files, server.baseUrl(), issued);
        // The information file holds the payload wrapped with its signature.
        server.bodies[QStringLiteral("/update/info.inf")] = envelope(payload, key.sign(payload));
        for (const ServedFile& f : files)
            server.bodies[QStringLiteral("/files/") + f.name] = f.content;
        update.setInfoUrl(server.baseUrl() + QStringLiteral("/update/info.inf"));
        update.setPublicKey(key.publicKey());
        update.setProgramVersion(QStringLiteral("2.0.0.5"));
        update.setProgramFolder(programFolder.path());
        // The restart handler only records the call, so a run can be checked without restarting
        // anything.
        update.setRestartHandler([this] { restarted = true; });
        QObject::connect(&update, &WebUpdate::statusChanged, &update,
                         [this](const QString&, int code) {
                             if (code != WebUpdate::StatusInfo)
                                 codes.append(code);
                         });
    }

    QString path(const QString& name) const { return QDir(programFolder.path()).filePath(name); }

    SigningKey key;
    LocalWebServer server;
    LoopbackManager manager;
    // manager is declared before update, so it is already constructed when update receives its
    // address.
    WebUpdate update{&manager};
    QTemporaryDir programFolder;
    QList<int> codes;
    bool restarted = false;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A failed QVERIFY here returns only from this helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Sets XDG_CACHE_HOME before any WebUpdate is built. On platforms that honour it, the staging
// folder then lands inside m_cache, where updateRun looks for it.
void TestWebUpdate::initTestCase()
{
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
}

// Format edits change the payload before it is signed, so the signature is valid and only the
// format check can reject it. Signature edits change the key, the payload after signing, or the
// signature itself.
void TestWebUpdate::infoFileChecks_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("expected"); // UpdateInfoError

    const int none = int(UpdateInfoError::None);
    const int signature = int(UpdateInfoError::Signature);
    const int format = int(UpdateInfoError::Format);
    QTest::newRow("signed and well formed") << "" << none;
    QTest::newRow("payload changed after signing") << "payload" << signature;
    QTest::newRow("signature changed") << "signature" << signature;
    QTest::newRow("signed by another key") << "other key" << signature;
    QTest::newRow("no signature") << "unsigned" << signature;
    QTest::newRow("file name with a folder") << "folder name" << format;
    QTest::newRow("file on a plain http address") << "http" << format;
    QTest::newRow("digest too short") << "short digest" << format;
    QTest::newRow("no issue date") << "no date" << format;
    QTest::newRow("file name with a control character") << "control" << format;
    QTest::newRow("file name read as an option") << "dash" << format;
    QTest::newRow("file name with the installer's new-file suffix") << "new suffix" << format;
    QTest::newRow("file name with the installer's old-file suffix") << "old suffix" << format;
}

void TestWebUpdate::infoFileChecks()
{
    QFETCH(QString, edit);
    QFETCH(int, expected);

    SigningKey key;
    SigningKey otherKey;
    QByteArray payload = infoDocument(QStringLiteral("2.0.0.6"), QStringLiteral("news"),
                                      {{QStringLiteral("quillon"), "binary", {}}},
                                      QStringLiteral("https://example.invalid"));
    if (edit == QLatin1String("folder name"))
        payload.replace("\"quillon\"", "\"../quillon\"");
    else if (edit == QLatin1String("http"))
        payload.replace("https://example", "http://example");
    else if (edit == QLatin1String("short digest"))
        payload.replace("\"sha256\":\"", "\"sha256\":\"00");
    else if (edit == QLatin1String("no date"))
        payload.replace("\"issued\"", "\"issue\"");
    else if (edit == QLatin1String("control"))
        payload.replace("\"quillon\"", "\"quil\\u001blon\"");
    else if (edit == QLatin1String("dash"))
        payload.replace("\"quillon\"", "\"-quillon\"");
    else if (edit == QLatin1String("new suffix"))
        payload.replace("\"quillon\"", "\"quillon.update-new\"");
    else if (edit == QLatin1String("old suffix"))
        payload.replace("\"quillon\"", "\"quillon.UPDATE-OLD\"");
    // The other key signs, but parsing is given the first key's public key.
    QByteArray signature = (edit == QLatin1String("other key") ? otherKey : key).sign(payload);
    if (edit == QLatin1String("payload"))
        payload.replace("2.0.0.6", "2.0.0.7");
    else if (edit == QLatin1String("signature"))
        signature[10] = char(signature[10] ^ 0x01);
    else if (edit == QLatin1String("unsigned"))
        signature.clear();

    UpdateInfoError error = UpdateInfoError::None;
    const auto info = parseUpdateInfo(envelope(payload, signature), key.publicKey(), &error);
    QCOMPARE(int(error), expected);
    // A parsed result exists exactly when no error was reported.
    QCOMPARE(info.has_value(), expected == int(UpdateInfoError::None));
    if (info) {
        QCOMPARE(info->version, QStringLiteral("2.0.0.6"));
        QCOMPARE(info->issued, QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc()));
        QCOMPARE(info->files.size(), 1);
        // fileMatches checks content against the entry's digest, so changing a single character's
        // case fails.
        QVERIFY(fileMatches(info->files[0], "binary"));
        QVERIFY(!fileMatches(info->files[0], "binarY"));
    }
}

void TestWebUpdate::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("same") << "2.0.0.5"
                          << "2.0.0.5" << 0;
    QTest::newRow("last part newer") << "2.0.0.6"
                                     << "2.0.0.5" << 1;
    QTest::newRow("numbers, not text") << "2.0.0.10"
                                       << "2.0.0.9" << 1;
    QTest::newRow("older major") << "1.9.9.9"
                                 << "2.0.0.5" << -1;
    QTest::newRow("missing parts are 0") << "2.0"
                                         << "2.0.0.0" << 0;
}

void TestWebUpdate::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int c = compareVersions(a, b);
    // Reduces the comparison to its sign, -1, 0 or 1, since compareVersions may return any
    // magnitude.
    QCOMPARE((c > 0) - (c < 0), order);
}

void TestWebUpdate::updateRun_data()
{
    QTest::addColumn<QString>("infoVersion");
    QTest::addColumn<bool>("tamperFile");
    QTest::addColumn<bool>("tamperSignature");
    QTest::addColumn<bool>("emptyFirstEntry");
    QTest::addColumn<bool>("available");
    // Each row lists the files expected in the program folder afterwards, and errorCode is the one
    // non-info code expected, or 0 for none. A tampered file and a tampered signature report the
    // same code, but only the file case gets as far as downloading.
    QTest::addColumn<QStringList>("installed"); // files now in the program folder
    QTest::addColumn<int>("errorCode");         // 0: none

    const QStringList both{QStringLiteral("a.bin"), QStringLiteral("b.bin")};
    QTest::newRow("verified files installed")
        << "2.0.0.6" << false << false << false << true << both << 0;
    QTest::newRow("emptied entry is skipped")
        << "2.0.0.6" << false << false << true << true << QStringList{QStringLiteral("b.bin")} << 0;
    QTest::newRow("tampered file is discarded")
        << "2.0.0.6" << true << false << false << true << QStringList() << 11;
    QTest::newRow("tampered signature")
        << "2.0.0.6" << false << true << false << false << QStringList() << 11;
    QTest::newRow("same version is no update")
        << "2.0.0.5" << false << false << false << false << QStringList() << 0;
}

void TestWebUpdate::updateRun()
{
    QFETCH(QString, infoVersion);
    QFETCH(bool, tamperFile);
    QFETCH(bool, tamperSignature);
    QFETCH(bool, emptyFirstEntry);
    QFETCH(bool, available);
    QFETCH(QStringList, installed);
    QFETCH(int, errorCode);

    SigningKey key;
    LocalWebServer server;
    const QList<ServedFile> files{{QStringLiteral("a.bin"), "first file", {}},
                                  {QStringLiteral("b.bin"), "second file", {}}};
    const QByteArray payload =
        infoDocument(infoVersion, QStringLiteral("Fixes"), files, server.baseUrl());
    QByteArray signature = key.sign(payload);
    if (tamperSignature)
        signature[0] = char(signature[0] ^ 0x40);
    server.bodies[QStringLiteral("/update/info.inf")] = envelope(payload, signature);
    for (const ServedFile& f : files)
        server.bodies[QStringLiteral("/files/") + f.name] = f.content;
    if (tamperFile)
        server.bodies[QStringLiteral("/files/b.bin")] = "second fiLe";

    QTemporaryDir programFolder;
    LoopbackManager manager;
    WebUpdate update(&manager);
    update.setInfoUrl(server.baseUrl() + QStringLiteral("/update/info.inf"));
    update.setPublicKey(key.publicKey());
    update.setProgramVersion(QStringLiteral("2.0.0.5"));
    update.setProgramFolder(programFolder.path());
    bool restarted = false;
    update.setRestartHandler([&] { restarted = true; });

    QList<int> codes;
    QString stagingSeen;
    connect(&update, &WebUpdate::statusChanged, this, [&](const QString&, int code) {
        if (code != WebUpdate::StatusInfo)
            codes.append(code);
    });
    // fileListArrived passes the names by reference, and clearing the first one makes the run skip
    // a.bin without requesting it.
    connect(&update, &WebUpdate::fileListArrived, this, [&](QStringList& names) {
        if (emptyFirstEntry)
            names[0].clear();
    });
    QFileDevice::Permissions stagingPermissions;
    // applicationRestart fires while the staging folder still exists, so its path and permissions
    // are captured here and checked after the run.
    connect(&update, &WebUpdate::applicationRestart, this, [&](bool&) {
        stagingSeen = update.TempFolder();
        stagingPermissions = QFile::permissions(stagingSeen);
    });

    QCOMPARE(update.NewVersionAvailable(), available);
    // DoUpdate runs only when an update was found, and reports true exactly when files were
    // installed.
    if (available)
        QCOMPARE(update.DoUpdate(), !installed.isEmpty());

    // entryList sorts by name, giving a.bin before b.bin to match the expected list.
    QCOMPARE(QDir(programFolder.path()).entryList(QDir::Files), installed);
    for (const QString& name : installed) {
        QFile file(QDir(programFolder.path()).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), name == QLatin1String("a.bin") ? QByteArray("first file")
                                                                : QByteArray("second file"));
    }
    QCOMPARE(restarted, !installed.isEmpty());
    QCOMPARE(codes, errorCode ? QList<int>{errorCode} : QList<int>());
    QCOMPARE(server.requested.contains(QStringLiteral("/files/a.bin")),
             available && !emptyFirstEntry);
    // The staging folder is private, in the user's cache, and gone after
    // the run.
    QVERIFY(update.TempFolder().isEmpty());
    if (!stagingSeen.isEmpty()) {
        QVERIFY2(stagingSeen.startsWith(m_cache.path() + u'/'), qPrintable(stagingSeen));
        // The User bits are masked out because they track whether the current user owns the
        // folder. What remains must be exactly owner read, write and execute, with no group or
        // other bits.
        QCOMPARE(stagingPermissions &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!QFileInfo::exists(stagingSeen));
    }
}

void TestWebUpdate::onlyHttpsIsContacted()
{
    LocalWebServer server;
    LoopbackManager manager;
    WebUpdate update(&manager);
    // The same server address with http instead of https must be refused before any request is
    // made.
    QString plain = server.baseUrl() + QStringLiteral("/update/info.inf");
    plain.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    update.setInfoUrl(plain);
    QList<int> codes;
    connect(&update, &WebUpdate::statusChanged, this,
            [&](const QString&, int code) { codes.append(code); });
    QVERIFY(!update.NewVersionAvailable());
    // Every code is recorded here, StatusInfo included, so StatusIncorrectSource must be the only
    // signal.
    QCOMPARE(codes, QList<int>{WebUpdate::StatusIncorrectSource});
    QVERIFY(server.requested.isEmpty());
}

void TestWebUpdate::replayedInformationIsRefused_data()
{
    // An empty string gives an invalid QDateTime, meaning no issue has been accepted yet.
    QTest::addColumn<QString>("lastAccepted"); // empty: none yet
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("acceptedAfter");

    const QString issued = QStringLiteral("2026-12-01T08:00:00Z");
    QTest::newRow("first check") << "" << true << issued;
    QTest::newRow("the same file again") << issued << true << issued;
    QTest::newRow("newer than the last") << "2026-11-01T00:00:00Z" << true << issued;
    // The last accepted issue is one second later than the served one, so the served file counts
    // as a replay and the stored time stays unchanged.
    QTest::newRow("older than the last: a replay")
        << "2026-12-01T08:00:01Z" << false << "2026-12-01T08:00:01Z";
}

void TestWebUpdate::replayedInformationIsRefused()
{
    QFETCH(QString, lastAccepted);
    QFETCH(bool, available);
    QFETCH(QString, acceptedAfter);

    Served s({{QStringLiteral("a.bin"), "new", {}}});
    s.update.setLastAcceptedIssue(QDateTime::fromString(lastAccepted, Qt::ISODate));
    QList<QDateTime> kept;
    connect(&s.update, &WebUpdate::issueAccepted, this,
            [&](const QDateTime& issued) { kept.append(issued); });
    QCOMPARE(s.update.NewVersionAvailable(), available);
    // A refused replay is reported with the signature error code.
    QCOMPARE(s.codes, available ? QList<int>() : QList<int>{WebUpdate::StatusSignatureError});
    const QDateTime after = QDateTime::fromString(acceptedAfter, Qt::ISODate);
    QCOMPARE(s.update.lastAcceptedIssue(), after);
    // Only a newer date is handed on to be kept.
    QCOMPARE(kept, after != QDateTime::fromString(lastAccepted, Qt::ISODate)
                       ? QList<QDateTime>{after}
                       : QList<QDateTime>());
    // A refused file is never installed.
    if (!available) {
        QVERIFY(!s.update.DoUpdate());
        QVERIFY(!QFileInfo::exists(s.path(QStringLiteral("a.bin"))));
    }
}

// The served version equals the program's, and DoUpdate is called anyway. It must install nothing,
// report StatusUpdateNotFound once, and never request the file.
void TestWebUpdate::notNewerIsNeverInstalled()
{
    // Called directly after a check that found the same version, the run
    // installs nothing.
    Served s({{QStringLiteral("a.bin"), "same", {}}}, QStringLiteral("2026-12-01T08:00:00Z"),
             QStringLiteral("2.0.0.5"));
    QVERIFY(!s.update.NewVersionAvailable());
    QVERIFY(!s.update.DoUpdate());
    QVERIFY(!QFileInfo::exists(s.path(QStringLiteral("a.bin"))));
    QVERIFY(!s.restarted);
    QCOMPARE(s.codes, QList<int>{WebUpdate::StatusUpdateNotFound});
    QVERIFY(!s.server.requested.contains(QStringLiteral("/files/a.bin")));
}

void TestWebUpdate::installIsAllOrNothing_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("installed");

    QTest::newRow("old files replaced") << "" << true;
    // Found while the new files are written beside the old ones.
    QTest::newRow("a folder at a file's name") << "folder" << false;
    // Found while swapping, after the first file was already swapped in.
    QTest::newRow("the old file cannot be moved aside") << "aside" << false;
}

void TestWebUpdate::installIsAllOrNothing()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, installed);

    Served s({{QStringLiteral("a.bin"), "new a", {}}, {QStringLiteral("b.bin"), "new b", {}}});
    // a.bin will be replaced, while c.bin is not in the update and must survive untouched.
    writeFile(s.path(QStringLiteral("a.bin")), "old a");
    writeFile(s.path(QStringLiteral("c.bin")), "old c");
    QFile::setPermissions(s.path(QStringLiteral("a.bin")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                              QFileDevice::ExeUser);
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(s.path(QStringLiteral("b.bin/inside"))));
    } else {
        writeFile(s.path(QStringLiteral("b.bin")), "old b");
        if (obstacle == QLatin1String("aside"))
            QVERIFY(QDir().mkpath(s.path(QStringLiteral("b.bin.update-old/inside"))));
    }
    // The listing taken now must match afterwards: nothing new, such as leftover staging names,
    // and nothing missing.
    const QStringList before =
        QDir(s.programFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVERIFY(s.update.NewVersionAvailable());
    QCOMPARE(s.update.DoUpdate(), installed);
    QCOMPARE(s.restarted, installed);
    QCOMPARE(s.codes, installed ? QList<int>() : QList<int>{WebUpdate::StatusFileReplaceError});
    // All new, or all old: never a mix, and nothing of the installer's left.
    QCOMPARE(contentOf(s.path(QStringLiteral("a.bin"))), installed ? "new a" : "old a");
    // In the folder case b.bin is a directory, so there is no content to compare.
    if (obstacle != QLatin1String("folder"))
        QCOMPARE(contentOf(s.path(QStringLiteral("b.bin"))), installed ? "new b" : "old b");
    QCOMPARE(contentOf(s.path(QStringLiteral("c.bin"))), QByteArray("old c"));
    QCOMPARE(QDir(s.programFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             before);
    // The old file's permissions go to its new one.
    QVERIFY(QFile::permissions(s.path(QStringLiteral("a.bin"))) & QFileDevice::ExeOwner);
}

QTEST_GUILESS_MAIN(TestWebUpdate)
#include "tst_webupdate.moc"
