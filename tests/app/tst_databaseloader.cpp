// The splash screen follows the drive database load.

#include "appfixture.h"

#include "app/databaseloader.h"
#include "core/messagesink.h"
#include "ui/splashscreen.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>

using namespace quillon;
using namespace quillon::testing;

namespace {

// One statusChanged emission. operator== lets QCOMPARE compare whole lists of them.
struct Status
{
    QString text;
    QColor colour;
    bool operator==(const Status& other) const
    {
        return text == other.text && colour == other.colour;
    }
};

} // namespace

class DatabaseLoaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splashFollowsTheLoad_data();
    void splashFollowsTheLoad();
    void splashClickedAwayDuringLoad();
    void pauseWaitsWithEvents();
};

// The messages column counts sink messages: only the broken file reports one, while a folder
// without database files fails without any message.
void DatabaseLoaderTest::splashFollowsTheLoad_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("messages");

    QTest::newRow("good database: two files, three entries") << driveFixture("good") << true << 0;
    QTest::newRow("a file with an error") << driveFixture("broken") << false << 1;
    QTest::newRow("no database files") << driveFixture("no-database") << false << 0;
}

void DatabaseLoaderTest::splashFollowsTheLoad()
{
    QFETCH(QString, folder);
    QFETCH(bool, loaded);
    QFETCH(int, messages);

    GlobalState state;
    StartupEnvironment environment;
    environment.programFolder = folder;
    ApplyStartupDefaults(state, environment);
    RecordingMessageSink sink;

    // Heap-allocated because the click-away test deletes the splash in the middle of the load.
    // Here it is deleted on both the failing and the passing path.
    auto* splash = new SplashScreen;
    splash->show();
    QList<Status> statuses;
    connect(splash, &SplashScreen::statusChanged, this,
            [&statuses](const QString& text, const QColor& colour) {
                statuses.append({text, colour});
            });
    // Found by object name; the test stops at the QVERIFY if the bar is renamed.
    auto* bar = splash->findChild<QProgressBar*>(QStringLiteral("SplashProgress"));
    QVERIFY(bar);
    QList<int> positions;
    connect(bar, &QProgressBar::valueChanged, this,
            [&positions](int value) { positions.append(value); });
    // At each pause: the wait asked for and where the bar stood.
    QList<int> pauses;
    QList<int> positionAtPause;
    // Replaces the real wait, so the test runs without delay and records each requested pause
    // together with the bar position at that moment.
    const auto pause = [&](int ms) {
        pauses.append(ms);
        positionAtPause.append(splash->progress());
    };

    QCOMPARE(LoadDriveDatabase(state, sink, splash, pause), loaded);
    QCOMPARE(state.DatabaseLoaded, loaded);
    QCOMPARE(sink.messages.size(), messages);

    if (!loaded) {
        // Only the counting pass ran: the red checking text stays.
        QCOMPARE(statuses, (QList<Status>{{SplashText::Checking, SplashText::Red}}));
        QVERIFY(pauses.isEmpty());
        QVERIFY(state.DriveSelectionIndex == nullptr);
        delete splash;
        return;
    }
    QCOMPARE(statuses, (QList<Status>{{SplashText::Checking, SplashText::Red},
                                      {SplashText::Loading, SplashText::Blue},
                                      {SplashText::Starting, SplashText::Red}}));
    // Three entries over the two files of the good fixture, all counted and all stored.
    QCOMPARE(state.DriveScanCount, 3);
    QCOMPARE(state.DriveCount, 3);
    QCOMPARE(splash->progressMaximum(), state.DriveScanCount);
    QCOMPARE(splash->progress(), state.DriveScanCount);
    // One step per stored entry, from the start of the loading pass.
    QCOMPARE(positions, (QList<int>{1, 2, 3}));
    // 500 ms after each file of the loading pass, the bar at that file's end.
    QCOMPARE(pauses, (QList<int>{500, 500}));
    // Bar positions 2 and 3 at the two pauses mean the first file ends after two entries and the
    // second after one more.
    QCOMPARE(positionAtPause, (QList<int>{2, 3}));
    QVERIFY(state.DriveSelectionIndex != nullptr);
    delete splash;
}

void DatabaseLoaderTest::splashClickedAwayDuringLoad()
{
    GlobalState state;
    StartupEnvironment environment;
    environment.programFolder = driveFixture("good");
    ApplyStartupDefaults(state, environment);
    RecordingMessageSink sink;

    auto* splash = new SplashScreen;
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    int pauses = 0;
    // The pause callback stands in for the user: on the first pause the splash is clicked hidden
    // and freed while loading goes on.
    const auto pause = [&](int) {
        // The user clicks the splash away after the first file; the
        // program frees it later.
        if (++pauses == 1) {
            QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
            QVERIFY(!splash->isVisible());
            delete splash;
        }
    };
    QVERIFY(LoadDriveDatabase(state, sink, splash, pause));
    // Loading still pauses after both files and stores all three drives once the splash is gone.
    QCOMPARE(pauses, 2);
    QCOMPARE(state.DriveCount, 3);
}

void DatabaseLoaderTest::pauseWaitsWithEvents()
{
    bool ran = false;
    // The 50 ms timer fires during the 200 ms pause only if PauseWithEvents processes events while
    // it waits.
    QTimer::singleShot(50, this, [&ran] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    PauseWithEvents(200);
    // The 190 ms bound leaves slack for timer granularity below the 200 ms requested.
    QVERIFY(clock.elapsed() >= 190);
    QVERIFY(ran);
}

QTEST_MAIN(DatabaseLoaderTest)
#include "tst_databaseloader.moc"
