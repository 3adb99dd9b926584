/*
 * Tests the automatic transformer load: the target current from the load level and derating, and
 * the resizing of the automatic linear system to fill the gap the other systems leave. They also
 * cover filling a table slot with that system and the page-change handling that appends or removes
 * it. derivedState serves the direct sizing calls. freshState with a TableHost serves the flows
 * that run full recalculations, where the host compacts the table on removal and counts appends,
 * removals, recalculations and switch-offs.
 */
#include "calc/autoload.h"
#include "calc/harmonicengine.h"
#include "calc/recalculate.h"
#include "calcfixtures.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace quillon;
using namespace quillon::testing;

namespace {

constexpr double kSqrt3 = std::numbers::sqrt3;

// 1000 kVA, 480 V, 5.75 %Z: rated current 1e6 / (sqrt(3) * 480), about 1.2 kA.
const double kRatedA = 1e6 / (kSqrt3 * 480.0);

// A state with the standard supply derived and derating 1 (K-factor 1).
std::unique_ptr<GlobalState> derivedState()
{
    auto state = freshState();
    state->Supply = standardInputs().supply;
    DeriveSupply(state->Supply, kModeKvaVoltageImpedance, state->Results.Derived);
    // With derating 1 the target is simply level times rated current.
    state->Results.UserLoading.Derating = 1.0f;
    return state;
}

// The automatic system as sized earlier, with `motorKw`.
SystemRecord autoSystem(float motorKw)
{
    // Power factor 0.936 and reference 100 match what Add_Auto_Linear_System writes, so this
    // record looks like one the program sized itself.
    SystemRecord s = linearLoad(motorKw, 0.936f);
    s.APP = QString::fromLatin1(kAutoLoadSystemName);
    s.AutoLoad = 1;
    s.AutoLoadRef = 100.0;
    return s;
}

} // namespace

class TestAutoLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetCurrent();
    void resize_data();
    void resize();
    void addAutoLinearSystem();
    void othersAboveTarget();
    void pageChange();
    void systemCap();
    void reachesTheLevel();
    void clearsItselfWhenDrivesExceedTarget();
};

// Level 80 %, derating 1: T = 0.8 * Ir, about 962 A.
void TestAutoLoad::targetCurrent()
{
    auto state = derivedState();
    // 0.8 * 1202.8 is about 962.3 A, which rounds to 962. With derating 0.9 and level 50 % it
    // drops to about 541.3 A.
    QVERIFY(near(AutoLoadTargetCurrentA(*state), 0.8 * kRatedA));
    QCOMPARE(std::round(AutoLoadTargetCurrentA(*state)), 962.0);
    state->Results.UserLoading.Derating = 0.9f;
    state->Supply.autoLoadLevelPct = 50.0;
    QVERIFY(near(AutoLoadTargetCurrentA(*state), 0.9 * 0.5 * kRatedA));
}

void TestAutoLoad::resize_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<float>("autoKw");       // the automatic system before
    QTest::addColumn<double>("othersA");     // project fundamental without the automatic system
    QTest::addColumn<float>("v2");
    // The outcome is kept as an int so the enum needs no metatype to be a data column.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("motorKw");     // after

    // m = 100 A at 480 V: sqrt(3) * 480 * 0.936 * 0.91 * 100 / 1000 = 70.8 kW (94.9 HP)
    const double kw100 = kSqrt3 * 480 * 0.936 * 0.91 * 100 / 1000;
    const double target = 0.8 * kRatedA;
    QTest::newRow("100 A missing gives 70.8 kW")
        << true << 0.0f << target - 100.0 << 480.0f << int(AutoLoadResize::Resized) << kw100;
    // The fixture adds the system's own current to the project fundamental, so the gap is still
    // 100 A only if the resizing takes that share out first; the result is 70.8 kW whatever the
    // old power was.
    QTest::newRow("its own share is taken out first")
        << true << 50.0f << target - 100.0 << 480.0f << int(AutoLoadResize::Resized) << kw100;
    // Others 1 A over the target give TargetExceeded, power 0, and the box cleared (checked
    // below).
    QTest::newRow("others above the target: box clears, power 0")
        << true << 50.0f << target + 1.0 << 480.0f << int(AutoLoadResize::TargetExceeded) << 0.0;
    QTest::newRow("box clear: nothing") << false << 50.0f << 0.0 << 480.0f << int(AutoLoadResize::NotActive) << 50.0;
    // With a secondary voltage of 0 the system keeps its 50 kW and the call reports Failed.
    QTest::newRow("zero PCC2 voltage: left as it was")
        << true << 50.0f << 0.0 << 0.0f << int(AutoLoadResize::Failed) << 50.0;
}

void TestAutoLoad::resize()
{
    QFETCH(bool, enabled);
    QFETCH(float, autoKw);
    QFETCH(double, othersA);
    QFETCH(float, v2);
    QFETCH(int, outcome);
    QFETCH(double, motorKw);

    auto state = derivedState();
    state->AutoLoadEnabled = enabled;
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    state->AutoLoadSystem = addSystem(*state, autoSystem(autoKw));
    // The automatic system's own current as the resizing counts it.
    const double ownA = double(autoKw) * 1000.0 / (kSqrt3 * 480.0 * double(0.936f) * 0.91);
    state->Results.Project.Pcc2.FundamentalA = float(othersA + ownA);
    state->Supply.serviceSecondaryV = v2;

    QCOMPARE(int(ResizeAutoLoadSystem(*state)), outcome);
    // The drive takes slot 1, so the automatic system is slot 2.
    const SystemRecord& s = state->SystemTable[2];
    QVERIFY2(near(s.MotorKW, motorKw, 1e-4), qPrintable(QString::number(s.MotorKW)));
    if (outcome == int(AutoLoadResize::Resized))
        QVERIFY(near(s.MHP, motorKw / 0.746, 1e-4));
    QCOMPARE(state->AutoLoadEnabled, enabled && outcome != int(AutoLoadResize::TargetExceeded));
    // The index stays 2 in every outcome, even when the box is cleared.
    QCOMPARE(state->AutoLoadSystem, 2);
}

void TestAutoLoad::addAutoLinearSystem()
{
    auto state = derivedState();
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    // A reused slot still holding a removed drive.
    SystemRecord stale = driveSystem(200.0f, 0.9f, 4, sixPulseSpectrum(), kAtp6PulseAc3);
    stale.Catalog = QStringLiteral("OLD-1");
    stale.DcLinkChoke = 1;
    stale.VoltageSpectrum[5] = 2.0f;
    const int i = addSystem(*state, stale);
    // The others here are the project current minus the slot's own current from the results, 500 -
    // 100 = 400 A, rather than a current worked out from the record's power.
    state->Results.Project.Pcc2.FundamentalA = 500.0f;
    state->Results.System.Pcc2.FundamentalA = 100.0f;

    Add_Auto_Linear_System(*state, i);
    const SystemRecord& s = state->SystemTable[std::size_t(i)];
    QCOMPARE(state->AutoLoadSystem, i);
    QCOMPARE(s.APP, QStringLiteral("Auto Transformer load"));
    QCOMPARE(s.IID, 0);
    QCOMPARE(s.AutoLoad, 1);
    QVERIFY(s.Catalog.isEmpty());
    QCOMPARE(s.ATP, 0);
    QCOMPARE(s.NSY, std::uint16_t(1));
    QCOMPARE(s.MEF, 0.936f);
    QCOMPARE(s.AutoLoadRef, 100.0);
    QCOMPARE(s.Spectrum, defaultSpectrum());
    QCOMPARE(s.DcLinkChoke, std::uint8_t(0));
    QCOMPARE(s.VoltageSpectrum, HarmonicArray{});
    // Others = 500 - 100 A: P = sqrt(3) * 480 * 0.936 * (T - 400) / 1000
    QVERIFY(near(s.MotorKW, kSqrt3 * 480 * 0.936 * (0.8 * kRatedA - 400.0) / 1000, 1e-4));
    QVERIFY(near(s.MHP, s.MotorKW / 0.746));
    QVERIFY(state->ProjectModified);
    // SystemBackup keeps what the slot held before, including the old catalog.
    QCOMPARE(state->SystemBackup.Catalog, QStringLiteral("OLD-1"));
}

void TestAutoLoad::othersAboveTarget()
{
    auto state = derivedState();
    const int i = addSystem(*state, autoSystem(0.0f));
    state->SystemTable[std::size_t(i)].AutoLoadRef = 100.0;
    // 2000 A is far above the 962 A target, so the power stays 0.
    state->Results.Project.Pcc2.FundamentalA = 2000.0f;
    Add_Auto_Linear_System(*state, i);
    QCOMPARE(state->SystemTable[std::size_t(i)].MotorKW, 0.0f);
    QCOMPARE(state->SystemTable[std::size_t(i)].MHP, 0.0f);
    // The record already had 0 kW and reference 100, so nothing changed and the project stays
    // unmodified.
    QVERIFY(!state->ProjectModified); // nothing differs from before
}

// Checking the box adds the automatic system at the next page change,
// clearing it removes the system, checking again adds a new one at the end.
void TestAutoLoad::pageChange()
{
    auto state = freshState();
    const CalcInputs in = standardInputs();
    Messages sink;
    TableHost host(*state, in, sink);
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    addSystem(*state, linearLoad(50.0f, 0.9f));
    // This first recalculation fills in the project currents that the page change sizes from.
    host.recalculateAll();

    AutoLoadPageChange(*state, in, sink, host); // box clear, none: nothing
    QCOMPARE(state->SystemCount, 2);

    state->AutoLoadEnabled = true;
    AutoLoadPageChange(*state, in, sink, host);
    QCOMPARE(state->SystemCount, 3);
    QCOMPARE(state->AutoLoadSystem, 3);
    QCOMPARE(state->CurrentSystem, 3);
    QCOMPARE(host.appended, QList<int>{3});
    QVERIFY(state->SystemTable[3].MotorKW > 0.0f);

    AutoLoadPageChange(*state, in, sink, host); // present and checked: nothing
    QCOMPARE(state->SystemCount, 3);

    state->AutoLoadEnabled = false;
    AutoLoadPageChange(*state, in, sink, host);
    QCOMPARE(host.removed, QList<int>{3});
    QCOMPARE(state->AutoLoadSystem, 0);
    QCOMPARE(state->SystemCount, 2);

    state->AutoLoadEnabled = true;
    // The removal compacted the table back to two systems, so the new automatic system again gets
    // index 3.
    AutoLoadPageChange(*state, in, sink, host);
    QCOMPARE(state->AutoLoadSystem, 3);
    QCOMPARE(host.appended, (QList<int>{3, 3}));
    QVERIFY(sink.messages.isEmpty());
}

void TestAutoLoad::systemCap()
{
    auto state = freshState();
    const CalcInputs in = standardInputs();
    Messages sink;
    TableHost host(*state, in, sink);
    // The table is full before the box is checked.
    for (int i = 0; i < kMaxSystems; ++i)
        addSystem(*state, linearLoad(1.0f, 0.9f));
    state->AutoLoadEnabled = true;
    AutoLoadPageChange(*state, in, sink, host);
    QCOMPARE(sink.messages, QStringList{QStringLiteral("Maximum number of systems reached.")});
    QCOMPARE(sink.kinds, QList<MessageKind>{MessageKind::Information});
    QCOMPARE(state->SystemCount, kMaxSystems);
    QCOMPARE(state->AutoLoadSystem, 0);
    QVERIFY(host.appended.isEmpty());
    // When the table is full, the page change adds nothing and runs no recalculation; it only
    // shows one information message.
    QCOMPARE(host.recalculations, 0);
}

// One correction step brings the user transformer near the level; the
// calculation's efficiency table and the sizing's 0.91 keep it from meeting
// it exactly.
void TestAutoLoad::reachesTheLevel()
{
    auto state = freshState();
    const CalcInputs in = standardInputs();
    Messages sink;
    TableHost host(*state, in, sink);
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    state->AutoLoadEnabled = true;
    // The recalculation before the page change gives the sizing its currents; the one after
    // measures the loading the new system produces.
    host.recalculateAll();
    AutoLoadPageChange(*state, in, sink, host);
    host.recalculateAll();
    QVERIFY(sink.messages.isEmpty());
    const float loadPct = state->Results.UserLoading.LoadPct;
    QVERIFY2(loadPct > 76.0f && loadPct < 84.0f, qPrintable(QString::number(loadPct)));
    QVERIFY(state->AutoLoadEnabled);
    QCOMPARE(state->SystemCount, 2);
}

// The drives alone draw more than the target: the box clears itself and the
// automatic system goes.
void TestAutoLoad::clearsItselfWhenDrivesExceedTarget()
{
    auto state = freshState();
    const CalcInputs in = standardInputs();
    Messages sink;
    TableHost host(*state, in, sink);
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    state->AutoLoadEnabled = true;
    host.recalculateAll();
    AutoLoadPageChange(*state, in, sink, host);
    QCOMPARE(state->AutoLoadSystem, 2);

    // Eight drives push the others past the target. RecalculateResults then calls the host's
    // autoLoadSwitchedOff, which runs the page change that removes slot 2 and recalculates again.
    state->SystemTable[1].NSY = 8; // about 1100 A, above 0.8 * derated 1.2 kA
    host.recalculateAll();
    QVERIFY(!state->AutoLoadEnabled);
    QCOMPARE(host.switchedOff, 1);
    QCOMPARE(host.removed, QList<int>{2});
    QCOMPARE(state->AutoLoadSystem, 0);
    QCOMPARE(state->SystemCount, 1);
    // Removing the last slot moves nothing, so slot 2 keeps the record that the resizing had
    // already set to 0 kW.
    QCOMPARE(state->SystemTable[2].MotorKW, 0.0f); // the removed record's power reads 0
    QVERIFY(state->Results.UserLoading.LoadPct > 80.0f);
    QVERIFY(sink.messages.isEmpty());
}

// No application object is needed, as nothing here uses events or widgets.
QTEST_APPLESS_MAIN(TestAutoLoad)
#include "tst_autoload.moc"
