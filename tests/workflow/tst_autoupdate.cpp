/*
 * Tests the automatic update logic (AutoUpdate) driving a WebUpdate component over a loopback
 * network manager, with a local web server serving signed information files and files. Each Start
 * models one program start on the same settings file, so what one start writes (first-start
 * marker, proxy settings, server password, last accepted issue time) is read by the next.
 * ScriptedView plays the modal wizard: showModal runs onShow, and each blocking wait runs the step
 * for the active page or else closes the dialog. Messages shown to the user are read back from
 * ScriptedInteraction through texts(), and secrets go to an in-memory store that can be made
 * unreachable to reach the fallback paths.
 */
#include "files/settingsstore.h"
#include "updatefixture.h"
#include "workflow/autoupdate.h"
#include "workflow/interaction.h"
#include "workflow/secretstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <functional>
#include <map>

using namespace quillon;
using namespace quillon::test;

namespace {

using Step = std::function<void(AutoUpdate&)>;

// The wizard's window, played by a script: `onShow` runs when the dialog is
// shown; while the logic waits for an answer, the step for the current page
// runs (the frame closes the dialog when there is none).
class ScriptedView : public UpdateDialogView
{
public:
    // Must be set before showModal or processMessages is called; both dereference it.
    AutoUpdate* model = nullptr;
    Step onShow;
    // Steps keyed by AutoUpdate page number; a page with no entry makes the next wait close the
    // dialog.
    std::map<int, Step> onPage;
    // Each distinct page seen while open, in order; userRun compares this with its expected
    // sequences.
    QList<int> pagesShown;
    bool open = false;
    int shows = 0;

    void showModal() override
    {
        open = true;
        ++shows;
        // The first page is recorded at show time, before onShow can move the wizard on.
        pagesShown.append(model->activePage);
        if (onShow)
            onShow(*model);
    }
    void closeDialog() override { open = false; }
    void refresh() override
    {
        // A page is appended only while the dialog is open and only when it differs from the last
        // one, so repeated refreshes on one page add a single entry.
        if (open && (pagesShown.isEmpty() || pagesShown.last() != model->activePage))
            pagesShown.append(model->activePage);
    }
    void processMessages(bool wait) override
    {
        // Non-blocking message pumps do nothing; only a wait for the user runs a step.
        if (!wait)
            return;
        const auto step = onPage.find(model->activePage);
        if (step != onPage.end())
            step->second(*model);
        else
            model->FormClose();
    }
};

class MemorySecrets : public SecretStore
{
public:
    std::optional<QString> readSecret(const QString& key) override
    {
        // An unreachable store behaves like a missing keyring: reads find nothing and writes store
        // nothing and return false. Removal works either way.
        if (!reachable || !secrets.contains(key))
            return std::nullopt;
        return secrets.value(key);
    }
    bool writeSecret(const QString& key, const QString& value) override
    {
        if (reachable)
            secrets[key] = value;
        return reachable;
    }
    void removeSecret(const QString& key) override { secrets.remove(key); }

    QMap<QString, QString> secrets;
    bool reachable = true;
};

// Settings section names, with backslash-separated levels, used to read and seed the settings file
// directly.
const QString kNotice = QStringLiteral("AutomaticUpdate\\UpdateNotification");
const QString kProxy = QStringLiteral("AutomaticUpdate\\ProxySettings");

// One program start: settings file, update server, the logic and its view.
struct Start
{
    // Members are built in declaration order, so settings, ui, secrets, manager and component
    // exist before update is constructed with them. The view and program folder come later but are
    // only wired up in the body. Key, program version and folder are set before initializeAU.
    explicit Start(const QString& iniFile, LocalWebServer& server, const SigningKey& key)
        : settings(iniFile), update(settings, ui, secrets, component)
    {
        component.setPublicKey(key.publicKey());
        component.setProgramVersion(QStringLiteral("2.0.0.5"));
        component.setProgramFolder(programFolder.path());
        // Records the restart instead of restarting the process, so tests can check whether an
        // install reached that point.
        component.setRestartHandler([this] { restarted = true; });
        view.model = &update;
        update.setView(&view);
        // The information file address points at the local server, so every request lands in
        // server.requested.
        update.initializeAU(settings.keyPath(), QString::fromLatin1(AutoUpdate::kProgramName),
                            QStringLiteral("user"), QStringLiteral("password"),
                            server.baseUrl() + QStringLiteral("/update/info.inf"),
                            QString::fromLatin1(AutoUpdate::kStartKey));
    }

    SettingsStore settings;
    ScriptedInteraction ui;
    MemorySecrets secrets;
    LoopbackManager manager;
    WebUpdate component{&manager};
    AutoUpdate update;
    ScriptedView view;
    QTemporaryDir programFolder;
    bool restarted = false;
};

// Serves an update of `version` with the given files.
void serve(LocalWebServer& server, const SigningKey& key, const QString& version,
           const QList<ServedFile>& files)
{
    // The information document is signed with the test key and wrapped in an envelope under the
    // information path; each file body is served under /files/ plus its name.
    const QByteArray payload =
        infoDocument(version, QStringLiteral("Better estimates"), files, server.baseUrl());
    server.bodies[QStringLiteral("/update/info.inf")] = envelope(payload, key.sign(payload));
    for (const ServedFile& f : files)
        server.bodies[QStringLiteral("/files/") + f.name] = f.content;
}

} // namespace

class TestAutoUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Test mode redirects the standard locations to test folders. A fresh temporary directory
        // per test row keeps every row's settings file separate.
        QStandardPaths::setTestModeEnabled(true);
        m_dir = std::make_unique<QTemporaryDir>();
        m_ini = m_dir->filePath(QStringLiteral("settings.ini"));
    }
    void firstStartNotice_data();
    void firstStartNotice();
    void notificationOff_data();
    void notificationOff();
    void notConfigured();
    void proxySettings_data();
    void proxySettings();
    void proxyPageFromOptions_data();
    void proxyPageFromOptions();
    void statusMessages_data();
    void statusMessages();
    void userRun_data();
    void userRun();
    void checkNow_data();
    void checkNow();
    void installedCopyIsUpdatedByThePackageManager();
    void serverPasswordLeavesTheSettingsFile_data();
    void serverPasswordLeavesTheSettingsFile();
    void lastIssueDateIsKept();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_ini;
};

void TestAutoUpdate::firstStartNotice_data()
{
    QTest::addColumn<QString>("leaveBy");
    QTest::addColumn<bool>("chooseNo");
    QTest::addColumn<bool>("dueAgain");
    QTest::addColumn<QString>("storedNotification");

    QTest::newRow("close keeps notification on") << "close" << false << false << "1";
    QTest::newRow("close with No turns it off") << "close" << true << false << "0";
    QTest::newRow("window frame leaves it due") << "frame" << false << true << "1";
}

void TestAutoUpdate::firstStartNotice()
{
    QFETCH(QString, leaveBy);
    QFETCH(bool, chooseNo);
    QFETCH(bool, dueAgain);
    QFETCH(QString, storedNotification);

    SigningKey key;
    LocalWebServer server;
    // The served version equals the program version set in Start, so no update is offered.
    serve(server, key, QStringLiteral("2.0.0.5"), {{QStringLiteral("a.bin"), "a", {}}});
    {
        Start first(m_ini, server, key);
        QVERIFY(first.update.AuInitialized);
        QVERIFY(first.update.AuFirstTimeStart);
        QVERIFY(first.update.boolAutoUpdateNotificationEnabled);
        first.view.onShow = [&](AutoUpdate& u) {
            QCOMPARE(u.activePage, int(AutoUpdate::PageFirstStart));
            // RadioClick(false) is the "No" choice for notification.
            if (chooseNo)
                u.RadioClick(false);
            if (leaveBy == QLatin1String("close"))
                u.CloseClick();
            else
                u.FormClose();
        };
        // The first-start page is shown instead of a check, and the call reports no panel.
        QVERIFY(!first.update.CheckForUpdateAuto(true));
        QCOMPARE(first.view.shows, 1);
        QVERIFY(first.ui.texts().isEmpty());
    }
    // Opened after the first Start is destroyed, so it reads what that start wrote.
    SettingsStore stored(m_ini);
    QCOMPARE(stored.ReadString(kNotice, QStringLiteral("UpdateNotification"), QString()),
             storedNotification);
    // Closing with the button stores the first-start marker; leaving by the window frame stores
    // none, so the notice is due again next start.
    QCOMPARE(stored.ReadString(kNotice, QStringLiteral("FirstTimeStartID"), QString()),
             dueAgain ? QString() : QStringLiteral("RODOZE_01"));

    Start next(m_ini, server, key);
    QCOMPARE(next.update.AuFirstTimeStart, dueAgain);
    next.view.onShow = [](AutoUpdate& u) { u.CloseClick(); };
    next.update.CheckForUpdateAuto(true);
    // The next start shows the first-start dialog again only when the marker was not stored.
    QCOMPARE(next.view.shows, dueAgain ? 1 : 0);
}

void TestAutoUpdate::notificationOff_data()
{
    QTest::addColumn<bool>("notification");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("contacted");
    QTest::addColumn<bool>("panel");

    QTest::newRow("on, start-up check") << true << true << true << true;
    QTest::newRow("off, forced check contacts but stays hidden") << false << true << true << false;
    QTest::newRow("off, not forced contacts nothing") << false << false << false << false;
}

void TestAutoUpdate::notificationOff()
{
    QFETCH(bool, notification);
    QFETCH(bool, force);
    QFETCH(bool, contacted);
    QFETCH(bool, panel);

    SigningKey key;
    LocalWebServer server;
    // A newer version is served, so a check that reaches the server would find an update.
    serve(server, key, QStringLiteral("2.0.0.6"), {{QStringLiteral("a.bin"), "a", {}}});
    {
        // The first-start marker is written in advance so the first-start notice does not
        // interfere.
        SettingsStore s(m_ini);
        s.WriteBoolean(kNotice, QStringLiteral("UpdateNotification"), notification);
        s.WriteString(kNotice, QStringLiteral("FirstTimeStartID"), QStringLiteral("RODOZE_01"));
    }
    Start start(m_ini, server, key);
    // The return value says whether the update panel would show; the server is contacted when
    // notification is on or the check is forced, and no dialog or message appears in any row.
    QCOMPARE(start.update.CheckForUpdateAuto(force), panel);
    QCOMPARE(!server.requested.isEmpty(), contacted);
    QCOMPARE(start.view.shows, 0);
    QVERIFY(start.ui.texts().isEmpty());
}

void TestAutoUpdate::notConfigured()
{
    // No server address: nothing is contacted and the start-up stays quiet;
    // a check the user asks for says why nothing happens.
    SettingsStore settings(m_ini);
    ScriptedInteraction ui;
    MemorySecrets secrets;
    LoopbackManager manager;
    WebUpdate component(&manager);
    AutoUpdate update(settings, ui, secrets, component);
    // The settings file is empty, so there is no server address and initialisation fails.
    update.initializeFromSettings(settings.keyPath());
    QVERIFY(!update.AuInitialized);
    QVERIFY(!update.CheckForUpdateAuto(true));
    QVERIFY(ui.texts().isEmpty());
    QVERIFY(!update.CheckForUpdate(true));
    update.CheckNowClick();
    // Both user-requested paths report, giving two identical messages; the automatic check above
    // stayed silent.
    QCOMPARE(ui.texts(), QStringList(2, QStringLiteral("Automatic Update Not Initialized!")));
}

void TestAutoUpdate::proxySettings_data()
{
    QTest::addColumn<bool>("use");
    QTest::addColumn<bool>("keyring");
    QTest::addColumn<int>("expectedType"); // QNetworkProxy::ProxyType
    QTest::addColumn<int>("expectedPort");
    QTest::addColumn<QString>("expectedPassword");

    // Without a proxy, no proxy type is used and the port is 21.
    QTest::newRow("without proxy: none, port 21")
        << false << true << int(QNetworkProxy::NoProxy) << 21 << "";
    QTest::newRow("with proxy from the settings")
        << true << true << int(QNetworkProxy::HttpProxy) << 3128 << "s3cret";
    QTest::newRow("no keyring: password kept for this run")
        << true << false << int(QNetworkProxy::HttpProxy) << 3128 << "s3cret";
}

void TestAutoUpdate::proxySettings()
{
    QFETCH(bool, use);
    QFETCH(bool, keyring);
    QFETCH(int, expectedType);
    QFETCH(int, expectedPort);
    QFETCH(QString, expectedPassword);

    SigningKey key;
    LocalWebServer server;
    Start start(m_ini, server, key);
    // Keyring reachability is set before the dialog so that saving the password takes the matching
    // path.
    start.secrets.reachable = keyring;
    start.view.onShow = [&](AutoUpdate& u) {
        QCOMPARE(u.activePage, int(AutoUpdate::PageProxy));
        u.proxyUse = use;
        u.proxyAddress = QStringLiteral("proxy.example");
        u.proxyPort = QStringLiteral("3128");
        u.proxyUserName = QStringLiteral("me");
        u.proxyPassword = QStringLiteral("s3cret");
        // Accepting saves the settings and closes the dialog.
        u.AcceptClick();
    };
    start.update.ShowProxySettingDialog();
    QVERIFY(!start.view.open);

    // The next start reads them back.
    start.update.Load_Proxy_settings();
    const UpdateProxy& proxy = start.component.proxy();
    QCOMPARE(int(proxy.networkProxy().type()), expectedType);
    QCOMPARE(proxy.port, expectedPort);
    QCOMPARE(proxy.password, expectedPassword);
    QCOMPARE(proxy.userName, use ? QStringLiteral("me") : QString());
    QCOMPARE(start.update.proxyPort, QStringLiteral("3128"));
    // Without a keyring the user is told it will not be remembered, and the
    // next start indeed has no password.
    QCOMPARE(start.ui.texts(),
             keyring ? QStringList()
                     : QStringList{QString::fromLatin1(AutoUpdate::kProxyPasswordNotKept)});
    // A fresh start with no keyring finds no password, because it was only kept in memory for the
    // first run.
    if (!keyring && use) {
        Start next(m_ini, server, key);
        next.secrets.reachable = false;
        next.update.Load_Proxy_settings();
        QCOMPARE(next.component.proxy().password, QString());
    }

    // The password is never written to the settings file.
    start.settings.Close();
    QFile ini(m_ini);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("s3cret"));
}

void TestAutoUpdate::proxyPageFromOptions_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("storedUse");
    QTest::addColumn<QString>("storedPort");

    // In the third row the port is not a number: the message shows and the dialog stays open. The
    // use flag and address are already written, but the port is not.
    QTest::newRow("cancel saves nothing") << "3128" << false << QStringList() << ""
                                          << "";
    QTest::newRow("accept saves") << "3128" << true << QStringList() << "1"
                                  << "3128";
    QTest::newRow("port not a number: stays open, use and address already written")
        << "31x8" << true << QStringList{QStringLiteral("'31x8' is not a valid integer value.")}
        << "1"
        << "";
}

void TestAutoUpdate::proxyPageFromOptions()
{
    QFETCH(QString, port);
    QFETCH(bool, accept);
    QFETCH(QStringList, messages);
    QFETCH(QString, storedUse);
    QFETCH(QString, storedPort);

    SigningKey key;
    LocalWebServer server;
    Start start(m_ini, server, key);
    bool openAfterAccept = false;
    // Fills the page as a user would; with accept off, only cancel is pressed.
    start.view.onShow = [&](AutoUpdate& u) {
        u.proxyUse = true;
        u.proxyAddress = QStringLiteral("proxy.example");
        u.proxyPort = port;
        if (accept) {
            u.AcceptClick();
            openAfterAccept = start.view.open;
        }
        // Cancel is pressed only if accepting did not close the dialog.
        if (start.view.open)
            u.ProxyCancelClick();
    };
    start.update.ShowProxySettingDialog();
    QVERIFY(!start.view.open);
    QCOMPARE(openAfterAccept, !messages.isEmpty());
    QCOMPARE(start.ui.texts(), messages);

    SettingsStore stored(m_ini);
    QCOMPARE(stored.ReadString(kProxy, QStringLiteral("USE"), QString()), storedUse);
    QCOMPARE(stored.ReadString(kProxy, QStringLiteral("PORT"), QString()), storedPort);
    // What is in force is what is stored.
    QCOMPARE(start.component.proxy().use, storedUse == QLatin1String("1"));
}

void TestAutoUpdate::statusMessages_data()
{
    // Codes with a fixed text map to it; 255 uses a generic form carrying the code, and 0 or an
    // unlisted code give an empty string.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("1") << 1 << "Access Error #1";
    QTest::newRow("2") << 2 << "Update Not Found Error #2";
    QTest::newRow("8") << 8 << "CAB Error #8";
    QTest::newRow("9") << 9 << "Spawning Error #9";
    QTest::newRow("10") << 10 << "Incorrect Source Error #10";
    QTest::newRow("11") << 11 << "Signature Error #11";
    QTest::newRow("16") << 16 << "Post connection Failure Error #16";
    QTest::newRow("17") << 17 << "Post Error #17";
    QTest::newRow("19") << 19 << "File Replace Error #19";
    QTest::newRow("255") << 255 << "Automatic Update Error Code: #255";
    QTest::newRow("progress is no error") << 0 << "";
    QTest::newRow("unlisted code is no error") << 3 << "";
}

void TestAutoUpdate::statusMessages()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QCOMPARE(AutoUpdate::statusMessage(code), message);
}

void TestAutoUpdate::userRun_data()
{
    QTest::addColumn<bool>("tamper");
    QTest::addColumn<bool>("uncheckAll");
    QTest::addColumn<bool>("restartNow");
    QTest::addColumn<bool>("restarted");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("pages");

    // Expected page sequences: a tampered file stops at page 6 with the signature error, and
    // unchecking every file stops at page 5.
    const QList<int> all{1, 2, 3, 5, 6, 7};
    QTest::newRow("verified update installed and restarted")
        << false << false << true << true << QStringList() << all;
    QTest::newRow("restart refused installs nothing")
        << false << false << false << false << QStringList() << all;
    QTest::newRow("tampered file discarded")
        << true << false << true << false
        << QStringList{QStringLiteral("Update aborted : Signature Error #11\n\nPlease check your "
                                      "connection or retry at a later time.")}
        << QList<int>{1, 2, 3, 5, 6};
    QTest::newRow("every file unchecked: Next stays off, cancel")
        << false << true << true << false << QStringList() << QList<int>{1, 2, 3, 5};
}

void TestAutoUpdate::userRun()
{
    QFETCH(bool, tamper);
    QFETCH(bool, uncheckAll);
    QFETCH(bool, restartNow);
    QFETCH(bool, restarted);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, pages);

    SigningKey key;
    LocalWebServer server;
    // A non-empty third field is used for the tampered case.
    serve(server, key, QStringLiteral("2.0.0.6"),
          {{QStringLiteral("quillon.bin"), "new program",
            tamper ? QByteArray("other") : QByteArray()}});
    {
        SettingsStore s(m_ini);
        s.WriteString(kNotice, QStringLiteral("FirstTimeStartID"), QStringLiteral("RODOZE_01"));
    }
    Start start(m_ini, server, key);
    bool nextEnabledAfterUncheck = true;
    // onShow runs the check and starts the update; later pages are handled by onPage steps during
    // the waits that follow.
    start.view.onShow = [](AutoUpdate& u) {
        u.CheckNowClick();
        QCOMPARE(u.statusLine, QStringLiteral("Update Available"));
        QCOMPARE(u.activePage, int(AutoUpdate::PageAvailable));
        u.UpdateNowClick();
    };
    start.view.onPage[AutoUpdate::PageWhatsNew] = [](AutoUpdate& u) {
        QCOMPARE(u.whatsNewText, QStringLiteral("Better estimates"));
        u.NextClick();
    };
    start.view.onPage[AutoUpdate::PageFiles] = [&](AutoUpdate& u) {
        QCOMPARE(u.fileNames, QStringList{QStringLiteral("quillon.bin")});
        QCOMPARE(u.numberOfFilesText, QStringLiteral("1"));
        if (uncheckAll) {
            // Unchecking the only file must disable Next.
            u.FileCheckClick(0, false);
            nextEnabledAfterUncheck = u.nextEnabled;
            u.NextClick(); // does nothing while no file is checked
            u.CancelClick();
        } else {
            u.NextClick();
        }
    };
    start.view.onPage[AutoUpdate::PageRestart] = [&](AutoUpdate& u) {
        QCOMPARE(u.activeFileText, QStringLiteral("Downloading quillon.bin"));
        if (restartNow)
            u.RestartNowClick();
        else
            u.CancelClick();
    };
    start.update.ShowUpdateDialog(QString());
    QCOMPARE(start.update.caption, QStringLiteral("Check for Update"));

    QVERIFY(!start.view.open);
    QCOMPARE(start.view.pagesShown, pages);
    QCOMPARE(start.ui.texts(), messages);
    QCOMPARE(start.restarted, restarted);
    // The new file appears in the program folder only in the row that reaches the restart.
    QCOMPARE(QFileInfo::exists(start.programFolder.filePath(QStringLiteral("quillon.bin"))),
             restarted);
    QCOMPARE(nextEnabledAfterUncheck, !uncheckAll);
    // With every file unchecked, the file is never downloaded.
    QCOMPARE(server.requested.contains(QStringLiteral("/files/quillon.bin")), !uncheckAll);
    // The temporary download folder is gone after every outcome.
    QVERIFY(start.update.TempFolder().isEmpty());
}

void TestAutoUpdate::checkNow_data()
{
    QTest::addColumn<bool>("serveInfo");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("withFiles");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stillOpen");

    // The first two rows give the "no update" message; a newer version with no files counts as no
    // update.
    const QString none = QString::fromLatin1(AutoUpdate::kNoUpdate);
    QTest::newRow("same version") << true << "2.0.0.5" << true << none << true;
    QTest::newRow("newer version without files") << true << "2.0.0.6" << false << none << true;
    // A missing information file gives the not-found error, and the dialog closes.
    QTest::newRow("information file missing")
        << false << "" << false
        << "Update aborted : Update Not Found Error #2\n\nPlease check your connection or retry "
           "at a later time."
        << false;
}

void TestAutoUpdate::checkNow()
{
    QFETCH(bool, serveInfo);
    QFETCH(QString, version);
    QFETCH(bool, withFiles);
    QFETCH(QString, message);
    QFETCH(bool, stillOpen);

    SigningKey key;
    LocalWebServer server;
    if (serveInfo)
        serve(server, key, version,
              withFiles ? QList<ServedFile>{{QStringLiteral("a.bin"), "a", {}}}
                        : QList<ServedFile>());
    {
        SettingsStore s(m_ini);
        s.WriteString(kNotice, QStringLiteral("FirstTimeStartID"), QStringLiteral("RODOZE_01"));
    }
    Start start(m_ini, server, key);
    bool open = false;
    start.view.onShow = [&](AutoUpdate& u) {
        u.CheckNowClick();
        open = start.view.open;
        QCOMPARE(u.activePage, int(AutoUpdate::PageCheck));
        // Checked inside the step because the dialog may already be closing when ShowUpdateDialog
        // returns.
        QCOMPARE(u.boolUpdateAvailable, false);
    };
    start.update.ShowUpdateDialog(QStringLiteral("Quillon"));
    // The given name is put in front of the caption, separated by " - ".
    QCOMPARE(start.update.caption, QStringLiteral("Quillon - Check for Update"));
    QCOMPARE(start.ui.texts(), QStringList{message});
    QCOMPARE(open, stillOpen);
    if (stillOpen)
        QCOMPARE(start.update.statusLine,
                 QStringLiteral("Updates might be available for this software."));
}

// A program folder the user cannot write (an installed copy) is not
// updated file by file: the user is told that the package manager does it,
// and nothing is downloaded or replaced.
void TestAutoUpdate::installedCopyIsUpdatedByThePackageManager()
{
    SigningKey key;
    LocalWebServer server;
    serve(server, key, QStringLiteral("2.0.0.6"),
          {{QStringLiteral("quillon.bin"), "new program", QByteArray()}});
    Start start(m_ini, server, key);
    // A path inside the temporary folder that is never created, so the program folder cannot be
    // written there.
    const QString installed = start.programFolder.filePath(QStringLiteral("not-writable/quillon"));
    start.component.setProgramFolder(installed);
    start.view.onShow = [](AutoUpdate& u) {
        u.CheckNowClick();
        QCOMPARE(u.statusLine, QStringLiteral("Update Available"));
        u.UpdateNowClick();
    };
    start.update.ShowUpdateDialog(QString());
    QCOMPARE(start.ui.texts(),
             QStringList{QString::fromLatin1(AutoUpdate::kInstalledByPackageManager)});
    QVERIFY(!start.restarted);
    // Nothing was created at the program folder path, so no file was replaced.
    QVERIFY(!QFileInfo::exists(installed));
}

void TestAutoUpdate::serverPasswordLeavesTheSettingsFile_data()
{
    QTest::addColumn<bool>("keyring");
    QTest::newRow("into the keyring") << true;
    QTest::newRow("no keyring: into a private file, the user told") << false;
}

void TestAutoUpdate::serverPasswordLeavesTheSettingsFile()
{
    QFETCH(bool, keyring);
    // The settings file is seeded with a server address, user, password and a 32-byte key encoded
    // as Base64.
    const QString server = QString::fromLatin1(AutoUpdate::kServerSection);
    {
        SettingsStore setup(m_ini);
        setup.WriteString(server, QStringLiteral("ADDR"), QStringLiteral("https://u.example/i"));
        setup.WriteString(server, QStringLiteral("UN"), QStringLiteral("svc"));
        setup.WriteString(server, QStringLiteral("PW"), QStringLiteral("Serv3r_Pass"));
        setup.WriteString(server, QStringLiteral("KEY"),
                          QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    }
    // Created outside the loop so the second start sees what the first stored in the keyring.
    MemorySecrets secrets;
    secrets.reachable = keyring;
    // Two starts: the first moves the password, the second finds it.
    for (int run = 0; run < 2; ++run) {
        SettingsStore settings(m_ini);
        ScriptedInteraction ui;
        LoopbackManager manager;
        WebUpdate component(&manager);
        AutoUpdate update(settings, ui, secrets, component);
        // The password is found on both starts, wherever the first start moved it.
        QCOMPARE(update.readServerSettings().password, QStringLiteral("Serv3r_Pass"));
        const QString file = update.secretFileName();
        QCOMPARE(QFileInfo::exists(file), !keyring);
        if (keyring) {
            QVERIFY(ui.texts().isEmpty());
            QCOMPARE(secrets.secrets.value(QStringLiteral("AutomaticUpdate/Server/PW")),
                     QStringLiteral("Serv3r_Pass"));
        } else {
            // User bits are masked out, and exactly owner read and write must remain, with no
            // group or other access.
            QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            // The user is told once, on the first run, and the message names the file in native
            // separators.
            QCOMPARE(ui.texts().size(), run == 0 ? 1 : 0);
            if (run == 0)
                QVERIFY(ui.texts().front().contains(QDir::toNativeSeparators(file)));
        }
        settings.Close();
        QFile ini(m_ini);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // In both rows the password is gone from the settings file after each run.
        QVERIFY(!ini.readAll().contains("Serv3r_Pass"));
    }
}

void TestAutoUpdate::lastIssueDateIsKept()
{
    // A check accepts an information file; the next start refuses an older
    // one served in its place.
    SigningKey key;
    LocalWebServer server;
    {
        Start start(m_ini, server, key);
        // Served after the Start is built; the accepted check records the issue time of this
        // information file in the settings.
        serve(server, key, QStringLiteral("2.0.0.6"), {{QStringLiteral("q"), "new", {}}});
        QVERIFY(start.update.CheckForUpdate(false));
    }
    // Same version, but an older issue time than the one already accepted.
    const QByteArray old = infoDocument(QStringLiteral("2.0.0.6"), QStringLiteral("old"),
                                        {{QStringLiteral("q"), "old", {}}}, server.baseUrl(),
                                        QStringLiteral("2026-01-01T00:00:00Z"));
    server.bodies[QStringLiteral("/update/info.inf")] = envelope(old, key.sign(old));
    SettingsStore settings(m_ini);
    ScriptedInteraction ui;
    MemorySecrets secrets;
    LoopbackManager manager;
    WebUpdate component(&manager);
    component.setPublicKey(key.publicKey());
    component.setProgramVersion(QStringLiteral("2.0.0.5"));
    AutoUpdate update(settings, ui, secrets, component);
    update.initializeFromSettings(settings.keyPath());
    // initializeFromSettings reads back the issue time the earlier start accepted.
    QCOMPARE(component.lastAcceptedIssue(),
             QDateTime(QDate(2026, 12, 1), QTime(8, 0), QTimeZone::utc()));
    component.setInfoUrl(server.baseUrl() + QStringLiteral("/update/info.inf"));
    // The older information file is refused even though its version is newer than the program's.
    QVERIFY(!component.NewVersionAvailable());
}

QTEST_GUILESS_MAIN(TestAutoUpdate)
#include "tst_autoupdate.moc"
