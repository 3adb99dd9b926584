/*
 * Checks that ApplyStartupDefaults puts a GlobalState back to its startup values even when it
 * already holds leftover data, and that it repairs a locale whose decimal and thousand separators
 * are equal. Each test builds a state and a StartupEnvironment, applies the defaults once, then
 * checks the resulting fields.
 */
#include "core/globalstate.h"

#include <QTest>

using namespace quillon;

class TestGlobalState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupDefaults();
    void equalLocaleSeparators();
};

void TestGlobalState::startupDefaults()
{
    // Writing leftover values first shows that the defaults overwrite existing state; a fresh
    // object alone could pass these checks on constructor values.
    GlobalState state;
    state.SystemTable[7].APP = QStringLiteral("left over");
    state.SystemTable[7].Spectrum[5] = 30.0f;
    state.DriveCount = 12;
    state.ProjectModified = true;
    state.PowerUnitKW = true;

    StartupEnvironment env;
    env.programFolder = QStringLiteral("/opt/quillon/");
    env.tempFolder = QStringLiteral("/home/u/.cache/q/tmp/");
    ApplyStartupDefaults(state, env);

    // The table sizes come out fixed whatever the state held before the call.
    QCOMPARE(int(state.SystemTable.size()), 251);
    QCOMPARE(int(state.DriveDatabase.size()), 70001);
    QCOMPARE(state.DefaultAutoLoadLevel, 80.0);
    QCOMPARE(state.ProjectType, 1);
    QVERIFY(state.IsMultiSystemProject());
    // The trailing slash of each environment folder is dropped.
    QCOMPARE(state.ProgramFolder, QStringLiteral("/opt/quillon"));
    QCOMPARE(state.TempFolder, QStringLiteral("/home/u/.cache/q/tmp"));
    QCOMPARE(state.FileTypeText, QStringLiteral("KORVANE HARMONICS SYSTEMS FILE"));
    QVERIFY(state.SystemTable[7].APP.isEmpty());
    // A cleared spectrum holds 100 at harmonic 1 and 0 at higher harmonics, while the voltage
    // spectrum is 0 even at harmonic 1.
    QCOMPARE(state.SystemTable[7].Spectrum[1], 100.0f);
    QCOMPARE(state.SystemTable[7].Spectrum[5], 0.0f);
    QCOMPARE(state.SystemTable[7].VoltageSpectrum[1], 0.0f);
    QCOMPARE(state.DriveCount, 0);
    QCOMPARE(state.SystemCount, 0);
    QCOMPARE(state.CurrentSystem, 0);
    QVERIFY(!state.ProjectModified);
    QVERIFY(!state.PowerUnitKW);
    QCOMPARE(state.AutoLoadSystem, 0);
    QCOMPARE(state.Parameters.definedCount, 0);
    QCOMPARE(state.DriveDatabase[0].BASE_FREQ, 60);
    QCOMPARE(state.DriveDatabase[0].ITHD_ARR[1], 100.0f);
}

void TestGlobalState::equalLocaleSeparators()
{
    GlobalState state;
    StartupEnvironment env;
    // Both separators are the same blank, so the format cannot tell them apart.
    env.localeFormat.decimalSeparator = u' ';
    env.localeFormat.thousandSeparator = u' ';
    ApplyStartupDefaults(state, env);
    // The repair shows in two fields: DotFormatSettings gets a dot decimal separator and
    // FormatSettings a comma thousand separator.
    QCOMPARE(state.DotFormatSettings.decimalSeparator, QChar(u'.'));
    QCOMPARE(state.FormatSettings.thousandSeparator, QChar(u','));
}

QTEST_APPLESS_MAIN(TestGlobalState)
#include "tst_globalstate.moc"
