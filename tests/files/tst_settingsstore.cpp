/*
 * Checks SettingsStore against INI files in a temporary folder. Values written through one store
 * are read back by a fresh store on the same file. Raw QSettings reads confirm the text and key
 * path that land on disk, and reads from absent keys or files fall back to the caller's default.
 * initTestCase must run first, so that QStandardPaths is in test mode before the
 * default-constructed store picks its file.
 */
#include "files/settingsstore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void booleans_data();
    void booleans();
    void roundTrip();
    void missingKeyGivesDefaults();
    void userFileFromKeyPath();

private:
    // Shared by every test function, each of which uses its own file name inside it; the booleans
    // rows reuse bool.ini, each row overwriting the previous value.
    QTemporaryDir m_dir;
};

void TestSettingsStore::initTestCase()
{
    // Never touch the real user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestSettingsStore::booleans_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // Text that is not a number gives back the caller's default, as this row and the next show;
    // among numbers, 1 and 2 read true while 0 and -1 read false.
    QTest::newRow("yes is not a number") << "yes" << true << true;
    QTest::newRow("yes, default false") << "yes" << false << false;
    QTest::newRow("2 is true") << "2" << false << true;
    QTest::newRow("-1 is false") << "-1" << true << false;
    QTest::newRow("0 is false") << "0" << true << false;
    QTest::newRow("1 is true") << "1" << false << true;
}

void TestSettingsStore::booleans()
{
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    const QString file = m_dir.filePath(QStringLiteral("bool.ini"));
    {
        SettingsStore store(file);
        store.WriteString(QStringLiteral("PRG"), QStringLiteral("G1"), stored);
    }
    SettingsStore store(file);
    QCOMPARE(store.ReadBoolean(QStringLiteral("PRG"), QStringLiteral("G1"), defaultValue), expected);
}

void TestSettingsStore::roundTrip()
{
    const QString file = m_dir.filePath(QStringLiteral("trip.ini"));
    {
        SettingsStore store(file);
        // Here the writes sit between Open and Close, while booleans writes with neither, so both
        // ways of writing are exercised.
        store.Open();
        store.WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"), true);
        store.WriteInteger(QStringLiteral("USER"), QStringLiteral("N"), -42);
        store.WriteString(QStringLiteral("PROGRAM"), QStringLiteral("PROJECTPATH"), QStringLiteral("/home/a b/x,y"));
        store.Close();
    }
    // Every value is stored as text.
    QSettings raw(file, QSettings::IniFormat);
    // The section and key are nested under a fixed prefix ending in SETUP. The boolean true is
    // kept as the text 1, not as an INI boolean.
    QCOMPARE(raw.value(QStringLiteral("SOFTWARE/Korvane/DUROZA1000/SETUP/PROGRAM/PS")).toString(), QStringLiteral("1"));

    SettingsStore store(file);
    QCOMPARE(store.ReadBoolean(QStringLiteral("PROGRAM"), QStringLiteral("PS"), false), true);
    QCOMPARE(store.ReadInteger(QStringLiteral("USER"), QStringLiteral("N"), 0), -42);
    QCOMPARE(store.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("PROJECTPATH"), {}), QStringLiteral("/home/a b/x,y"));
    // Reading the stored boolean as an integer gives 1. A text that is no number, such as the
    // path, gives the default 7, not 0.
    QCOMPARE(store.ReadInteger(QStringLiteral("PROGRAM"), QStringLiteral("PS"), 7), 1);
    QCOMPARE(store.ReadInteger(QStringLiteral("PROGRAM"), QStringLiteral("PROJECTPATH"), 7), 7);
}

void TestSettingsStore::missingKeyGivesDefaults()
{
    // The folder absent does not exist; reads must still give each default rather than fail.
    SettingsStore store(m_dir.filePath(QStringLiteral("absent/none.ini")));
    QCOMPARE(store.ReadBoolean(QStringLiteral("PRG"), QStringLiteral("G3"), false), false);
    QCOMPARE(store.ReadBoolean(QStringLiteral("PRG"), QStringLiteral("G1"), true), true);
    QCOMPARE(store.ReadInteger(QStringLiteral("X"), QStringLiteral("Y"), 5), 5);
    QCOMPARE(store.ReadString(QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("d")), QStringLiteral("d"));
}

void TestSettingsStore::userFileFromKeyPath()
{
    SettingsStore store;
    // With no file given, the store derives its file from its key path. The INI then holds keys
    // from SETUP on, as the raw read below shows.
    QVERIFY(store.fileName().endsWith(QStringLiteral("/Korvane/DUROZA1000.ini")));
    store.WriteString(QStringLiteral("OpenFile"), QStringLiteral("Active"), QStringLiteral("1"));
    store.Close();
    QSettings raw(store.fileName(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("SETUP/OpenFile/Active")).toString(), QStringLiteral("1"));
    // Removed so that a later run starts without this file.
    QFile::remove(store.fileName());
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
