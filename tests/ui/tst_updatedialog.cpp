/*
 * Tests the update dialog over a real AutoUpdate. The update is built from a settings file in a
 * temporary directory, a scripted interaction that records questions and plays queued answers, a
 * secret store that holds nothing, and a WebUpdate component. Each test builds a fresh Fixture,
 * sets the update's state directly, and calls refresh so the dialog shows the matching page. It
 * then checks one of three things: the page's buttons, what the abort question asked and did, or
 * what closing the window leaves in the settings.
 */
#include "files/settingsstore.h"
#include "ui/updatedialog.h"
#include "workflow/interaction.h"
#include "workflow/secretstore.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillon;

namespace {

// A secret store that never holds anything: reads find nothing, writes report failure and removals
// do nothing.
class NoSecrets : public SecretStore
{
public:
    std::optional<QString> readSecret(const QString&) override { return std::nullopt; }
    bool writeSecret(const QString&, const QString&) override { return false; }
    void removeSecret(const QString&) override {}
};

struct Fixture
{
    // Members are built in declaration order, and this list relies on it. settings needs dir's
    // path, update needs the four members above it and dialog needs update, so reordering the
    // declarations would hand a constructor an object not yet built.
    Fixture()
        : settings(dir.filePath(QStringLiteral("settings.ini")))
        , update(settings, ui, secrets, component)
        , dialog(update)
    {
    }
    QTemporaryDir dir;
    SettingsStore settings;
    ScriptedInteraction ui;
    NoSecrets secrets;
    WebUpdate component;
    AutoUpdate update;
    UpdateDialog dialog;
};

// findChildren searches the whole subtree. Sorting makes the comparison independent of creation
// and layout order.
QStringList buttonTexts(QWidget* page)
{
    QStringList texts;
    for (const QPushButton* b : page->findChildren<QPushButton*>())
        texts.append(b->text());
    texts.sort();
    return texts;
}

} // namespace

class TestUpdateDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageButtons_data();
    void pageButtons();
    void abortUpdate_data();
    void abortUpdate();
    void frameLeavesNoticeDue();
};

void TestUpdateDialog::pageButtons_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("first start") << 0 << QStringList{"&Close", "&Proxy Settings"};
    QTest::newRow("check") << 1 << QStringList{"&Cancel", "&Check Now", "&Proxy Settings"};
    QTest::newRow("available") << 2 << QStringList{"&Cancel", "&Update Now"};
    QTest::newRow("what's new") << 3 << QStringList{"&Cancel", "&Next"};
    QTest::newRow("files") << 5 << QStringList{"&Cancel", "&Next"};
    QTest::newRow("download") << 6 << QStringList{"&Abort Update"};
    QTest::newRow("restart") << 7 << QStringList{"&Cancel", "&Restart Now"};
    QTest::newRow("proxy") << 8 << QStringList{"&Accept", "&Cancel"};
}

void TestUpdateDialog::pageButtons()
{
    QFETCH(int, page);
    QFETCH(QStringList, buttons);
    Fixture f;
    // The stack holds nine pages; each data row picks one by index.
    QCOMPARE(f.dialog.pages()->count(), 9);
    QCOMPARE(buttonTexts(f.dialog.pages()->widget(page)), buttons);
}

void TestUpdateDialog::abortUpdate_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Yes aborts and closes") << int(Answer::Yes) << true;
    QTest::newRow("Cancel goes on") << int(Answer::Cancel) << false;
}

void TestUpdateDialog::abortUpdate()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    Fixture f;
    // State is set directly and refreshed, so the dialog sits on the download page without running
    // any download.
    f.update.activePage = AutoUpdate::PageDownload;
    f.dialog.refresh();
    f.dialog.show();
    f.ui.queueAnswer(Answer(answer));
    // The button is found by object name rather than text. The queued answer is consumed by the
    // question it raises.
    f.dialog.findChild<QPushButton*>(QStringLiteral("AbortUpdate"))->click();
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Abort update process?")});
    QCOMPARE(f.ui.records().value(0).buttons, Buttons::YesCancel);
    // Yes hides the dialog, sets boolSuppressError and cancels the component; Cancel leaves all
    // three unchanged.
    QCOMPARE(f.dialog.isVisible(), !closed);
    QCOMPARE(f.update.boolSuppressError, closed);
    QCOMPARE(f.component.cancelled(), closed);
}

void TestUpdateDialog::frameLeavesNoticeDue()
{
    Fixture f;
    // Closing the window on the first-start page must not count as handling the notice. The flag
    // stays set and no FirstTimeStartID is written, so reading it returns the default "none".
    f.update.AuFirstTimeStart = true;
    f.update.activePage = AutoUpdate::PageFirstStart;
    f.dialog.refresh();
    f.dialog.show();
    f.dialog.close();
    QVERIFY(!f.dialog.isVisible());
    QVERIFY(f.update.AuFirstTimeStart);
    QCOMPARE(f.settings.ReadString(QStringLiteral("AutomaticUpdate\\UpdateNotification"),
                                   QStringLiteral("FirstTimeStartID"), QStringLiteral("none")),
             QStringLiteral("none"));
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
