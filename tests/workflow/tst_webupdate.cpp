#include "updatefixture.h"
#include "workflow/webupdate.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillon;
using namespace quillon::test;

class TestWebUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void infoFileChecks_data();
    void infoFileChecks();
    void versionOrder_data();
    void versionOrder();
    void updateRun_data();
    void updateRun();
    void onlyHttpsIsContacted();
};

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
    QCOMPARE(info.has_value(), expected == int(UpdateInfoError::None));
    if (info) {
        QCOMPARE(info->version, QStringLiteral("2.0.0.6"));
        QCOMPARE(info->files.size(), 1);
        QVERIFY(fileMatches(info->files[0], "binary"));
        QVERIFY(!fileMatches(info->files[0], "binarY"));
    }
}

void TestWebUpdate::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("same") << "2.0.0.5" << "2.0.0.5" << 0;
    QTest::newRow("last part newer") << "2.0.0.6" << "2.0.0.5" << 1;
    QTest::newRow("numbers, not text") << "2.0.0.10" << "2.0.0.9" << 1;
    QTest::newRow("older major") << "1.9.9.9" << "2.0.0.5" << -1;
    QTest::newRow("missing parts are 0") << "2.0" << "2.0.0.0" << 0;
}

void TestWebUpdate::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const int c = compareVersions(a, b);
    QCOMPARE((c > 0) - (c < 0), order);
}

void TestWebUpdate::updateRun_data()
{
    QTest::addColumn<QString>("infoVersion");
    QTest::addColumn<bool>("tamperFile");
    QTest::addColumn<bool>("tamperSignature");
    QTest::addColumn<bool>("emptyFirstEntry");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("installed"); // files now in the program folder
    QTest::addColumn<int>("errorCode");         // 0: none

    const QStringList both{QStringLiteral("a.bin"), QStringLiteral("b.bin")};
    QTest::newRow("verified files installed")
        << "2.0.0.6" << false << false << false << true << both << 0;
    QTest::newRow("emptied entry is skipped")
        << "2.0.0.6" << false << false << true << true << QStringList{QStringLiteral("b.bin")}
        << 0;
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
    connect(&update, &WebUpdate::fileListArrived, this, [&](QStringList& names) {
        if (emptyFirstEntry)
            names[0].clear();
    });
    connect(&update, &WebUpdate::applicationRestart, this,
            [&](bool&) { stagingSeen = update.TempFolder(); });

    QCOMPARE(update.NewVersionAvailable(), available);
    if (available)
        QCOMPARE(update.DoUpdate(), !installed.isEmpty());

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
    // The staging folder is private and gone after the run.
    QVERIFY(update.TempFolder().isEmpty());
    if (!stagingSeen.isEmpty()) {
        QVERIFY(!stagingSeen.startsWith(QDir::tempPath()));
        QVERIFY(!QFileInfo::exists(stagingSeen));
    }
}

void TestWebUpdate::onlyHttpsIsContacted()
{
    LocalWebServer server;
    LoopbackManager manager;
    WebUpdate update(&manager);
    QString plain = server.baseUrl() + QStringLiteral("/update/info.inf");
    plain.replace(QStringLiteral("https:"), QStringLiteral("http:"));
    update.setInfoUrl(plain);
    QList<int> codes;
    connect(&update, &WebUpdate::statusChanged, this,
            [&](const QString&, int code) { codes.append(code); });
    QVERIFY(!update.NewVersionAvailable());
    QCOMPARE(codes, QList<int>{WebUpdate::StatusIncorrectSource});
    QVERIFY(server.requested.isEmpty());
}

QTEST_GUILESS_MAIN(TestWebUpdate)
#include "tst_webupdate.moc"
