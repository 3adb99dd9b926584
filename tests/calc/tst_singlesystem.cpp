/*
 * Qt test cases that run Calculate_Single_System for one system at a time and check what it leaves
 * in state->Results. Each case builds a fresh state from the fixtures, adds one or more
 * SystemRecords, calculates a chosen index and compares the two points' results. The cases cover
 * the fundamental current, scaling with the unit count, referral from PCC2 to PCC1, out-of-range
 * indices, silent numeric failures, stored versus derived voltage spectra, and spectrum
 * replacement from the drive database. Data-driven cases pair a *_data slot that fills QTest
 * columns with a slot that QFETCHes one row per run.
 */
#include "calc/harmonicengine.h"
#include "calc/singlesystem.h"
#include "calcfixtures.h"
#include "drivefixtures.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace quillon;
using namespace quillon::testing;

// QTest runs the private slots in declaration order, and each *_data slot supplies the rows for
// the slot of the same name.
class TestSingleSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fundamentalCurrent_data();
    void fundamentalCurrent();
    void identicalUnitsScale();
    void onlyFundamental();
    void referredToPcc1();
    void sameVoltageAtBothPoints();
    void indexZeroChangesNothing();
    void numericFailureStopsSilently_data();
    void numericFailureStopsSilently();
    void storedVoltageSpectrum_data();
    void storedVoltageSpectrum();
    void spectraFromDriveDatabase();
};

// Each row pairs one system with its expected PCC2 fundamental in amps. The third row computes its
// expectation inline: 75 kW is about 100.5 HP, just past the 100 HP edge, so the 0.952 efficiency
// applies.
void TestSingleSystem::fundamentalCurrent_data()
{
    QTest::addColumn<SystemRecord>("system");
    QTest::addColumn<double>("currentA");

    // 100 / 0.95 * 1000 / (sqrt(3) * 480 * 0.95 * 0.97)
    QTest::newRow("drive 100 kW, efficiency 0.95, at 480 V") << driveSystem(100.0f, 0.95f, 1) << 137.3976;
    // 100 HP looks its efficiency up at 100 HP (0.945): 74.6 / 0.945 * 1000 / (sqrt(3) * 480 * 0.88)
    QTest::newRow("linear load 74.6 kW (100 HP), power factor 0.88") << linearLoad(74.6f, 0.88f) << 107.9003;
    QTest::newRow("linear load just above 100 HP takes 0.952")
        << linearLoad(75.0f, 0.88f) << 75.0 / 0.952 * 1000 / (std::numbers::sqrt3 * 480 * 0.88);
}

void TestSingleSystem::fundamentalCurrent()
{
    QFETCH(SystemRecord, system);
    QFETCH(double, currentA);
    auto state = freshState();
    const int i = addSystem(*state, system);
    Messages sink;
    // A true return means the calculation finished; the expected current is printed with four
    // decimals when it differs.
    QVERIFY(Calculate_Single_System(*state, standardInputs(), i, sink));
    QVERIFY2(near(state->Results.System.Pcc2.FundamentalA, currentA),
             qPrintable(QString::number(state->Results.System.Pcc2.FundamentalA, 'f', 4)));
    // Exact equality: order 1 of the current array holds the same value as FundamentalA.
    QCOMPARE(state->Results.System.Pcc2.CurrentA[1], state->Results.System.Pcc2.FundamentalA);
    QVERIFY(sink.messages.isEmpty());
    QVERIFY(!state->Results.SystemCalculationStopped);
}

// Three identical units: every current and harmonic voltage triples, the
// percentages and the current THD stay, the voltage THD triples, Isc/IL falls
// to a third.
void TestSingleSystem::identicalUnitsScale()
{
    auto state = freshState();
    const int one = addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    const int three = addSystem(*state, driveSystem(100.0f, 0.95f, 3));
    Messages sink;
    QVERIFY(Calculate_Single_System(*state, standardInputs(), one, sink));
    // Copied before the second call, because both runs write the same state->Results.System.
    const SystemContribution single = state->Results.System;
    QVERIFY(Calculate_Single_System(*state, standardInputs(), three, sink));
    const SystemContribution triple = state->Results.System;

    // Runs the same checks at both points over address pairs. The voltage check starts at order 2,
    // so order 1's voltage is not required to triple.
    for (const auto& [a, b] : {std::pair{&single.Pcc1, &triple.Pcc1}, std::pair{&single.Pcc2, &triple.Pcc2}}) {
        for (int h = 1; h <= kMaxOrder; ++h) {
            QVERIFY(near(b->CurrentA[h], 3.0 * a->CurrentA[h]));
            QVERIFY(near(b->CurrentPct[h], a->CurrentPct[h]));
            if (h > 1)
                QVERIFY(near(b->VoltageV[h], 3.0 * a->VoltageV[h]));
        }
        QVERIFY(near(b->CurrentThd, a->CurrentThd));
        QVERIFY(near(b->VoltageThd, 3.0 * a->VoltageThd));
        QVERIFY(near(b->IscOverIl, a->IscOverIl / 3.0));
    }
    // The drive's current THD must be above 30 %, so the tripling checks cannot pass on all-zero
    // harmonics.
    QVERIFY(single.Pcc2.CurrentThd > 30.0f);
}

// A linear load without harmonics: no distortion, every voltage limit passes.
void TestSingleSystem::onlyFundamental()
{
    auto state = freshState();
    const int i = addSystem(*state, linearLoad(74.6f, 0.88f));
    Messages sink;
    QVERIFY(Calculate_Single_System(*state, standardInputs(), i, sink));
    for (const PccResult* p : {&state->Results.System.Pcc1, &state->Results.System.Pcc2}) {
        QCOMPARE(p->CurrentThd, 0.0f);
        QCOMPARE(p->VoltageThd, 0.0f);
        // With only order 1 present, the K-factor sum of Ih²·h² divided by the sum of Ih² is
        // exactly 1.
        QCOMPARE(p->KFactor, 1.0f);
        QVERIFY(p->SpecialOk && p->GeneralOk && p->DedicatedOk && p->IecOk);
        QVERIFY(p->Compliance.IndividualOrders.Ok);
    }
    QCOMPARE(state->Results.SystemTypeDescription, QStringLiteral("Linear System"));
}

// V1 = 13800 V, V2 = 480 V: every PCC1 current is 480/13800 of the PCC2
// current, and Isc/IL at PCC1 uses the utility short-circuit current.
void TestSingleSystem::referredToPcc1()
{
    auto state = freshState();
    const int i = addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    Messages sink;
    QVERIFY(Calculate_Single_System(*state, standardInputs(), i, sink));
    const CalcResults& r = state->Results;
    for (int h = 1; h <= kMaxOrder; ++h)
        QVERIFY(near(r.System.Pcc1.CurrentA[h], r.System.Pcc2.CurrentA[h] * 480.0 / 13800.0));
    // Each point divides its own short-circuit current by its own fundamental: the utility Isc at
    // PCC1 and the user Isc at PCC2.
    QVERIFY(near(r.System.Pcc1.IscOverIl, r.Derived.UtilityIsc / r.System.Pcc1.CurrentA[1]));
    QVERIFY(near(r.System.Pcc2.IscOverIl, r.Derived.UserIsc / r.System.Pcc2.CurrentA[1]));
    // The voltage THD limits differ by point for the standard inputs: 5 % at PCC1 and 8 % at PCC2.
    QCOMPARE(r.Pcc1VoltageLimit, 5.0f);
    QCOMPARE(r.Pcc2VoltageLimit, 8.0f);
    QCOMPARE(r.SystemTypeDescription, QStringLiteral("6 Pulse System"));
}

// V1 = V2: the currents agree at both points, the voltage distortion does not
// (each point uses its own transformer's inductance).
void TestSingleSystem::sameVoltageAtBothPoints()
{
    auto state = freshState();
    const int i = addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    CalcInputs in = standardInputs();
    // Setting the utility secondary to 480 V makes the PCC1/PCC2 voltage ratio 1.
    in.supply.utilitySecondaryV = 480.0f;
    Messages sink;
    QVERIFY(Calculate_Single_System(*state, in, i, sink));
    const SystemContribution& c = state->Results.System;
    for (int h = 1; h <= kMaxOrder; ++h)
        QCOMPARE(c.Pcc1.CurrentA[h], c.Pcc2.CurrentA[h]);
    QVERIFY(c.Pcc1.VoltageThd != c.Pcc2.VoltageThd);
    // With equal currents, the voltage THD ratio equals the inductance ratio, since each harmonic
    // voltage is proportional to its point's inductance.
    QVERIFY(near(c.Pcc1.VoltageThd / c.Pcc2.VoltageThd,
                 state->Results.Derived.UtilityInductance / state->Results.Derived.UserInductance));
}

void TestSingleSystem::indexZeroChangesNothing()
{
    auto state = freshState();
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    state->Results.TransformerErrorText = QStringLiteral("before");
    state->Results.System.Pcc2.CurrentA[1] = 42.0f;
    Messages sink;
    // With one system added, 1 is the only valid index; 0 and 2 must both return false.
    QVERIFY(!Calculate_Single_System(*state, standardInputs(), 0, sink));
    QVERIFY(!Calculate_Single_System(*state, standardInputs(), 2, sink)); // beyond SystemCount
    QCOMPARE(state->Results.TransformerErrorText, QStringLiteral("before"));
    QCOMPARE(state->Results.System.Pcc2.CurrentA[1], 42.0f);
    // serviceSecondaryV keeps its fresh-state 0, so the inputs were never copied into
    // state->Supply.
    QCOMPARE(state->Supply.serviceSecondaryV, 0.0f); // not even the supply was read
}

// Each row has one degenerate input: a zero or negative efficiency, a unit count of 0, a power
// factor of 0, no power, a zero PCC2 voltage or a zero user impedance.
void TestSingleSystem::numericFailureStopsSilently_data()
{
    QTest::addColumn<SystemRecord>("system");
    QTest::addColumn<CalcInputs>("inputs");

    // The supply rows copy the standard inputs and zero a single field.
    const CalcInputs standard = standardInputs();
    QTest::newRow("efficiency 0") << driveSystem(100.0f, 0.0f, 1) << standard;
    QTest::newRow("negative efficiency from a file") << driveSystem(100.0f, -0.5f, 1) << standard;
    QTest::newRow("no units (NSY 0 from a file)") << driveSystem(100.0f, 0.95f, 0) << standard;
    QTest::newRow("linear load with power factor 0") << linearLoad(50.0f, 0.0f) << standard;
    QTest::newRow("no power") << linearLoad(0.0f, 0.9f) << standard;
    CalcInputs zeroV2 = standard;
    zeroV2.supply.serviceSecondaryV = 0.0f;
    QTest::newRow("zero PCC2 voltage") << driveSystem(100.0f, 0.95f, 1) << zeroV2;
    CalcInputs zeroZ = standard;
    zeroZ.supply.serviceImpedancePct = 0.0f;
    QTest::newRow("zero user impedance") << driveSystem(100.0f, 0.95f, 1) << zeroZ;
}

// A numeric failure ends the calculation without a message; what is written
// stays finite, and the transformer error text is refreshed all the same.
void TestSingleSystem::numericFailureStopsSilently()
{
    QFETCH(SystemRecord, system);
    QFETCH(CalcInputs, inputs);
    auto state = freshState();
    const int i = addSystem(*state, system);
    // A non-empty preset lets the last check show that the text was rewritten even though the
    // calculation failed.
    state->Results.TransformerErrorText = QStringLiteral("stale");
    Messages sink;
    QVERIFY(!Calculate_Single_System(*state, inputs, i, sink));
    QVERIFY(state->Results.SystemCalculationStopped);
    QVERIFY2(sink.messages.isEmpty(), qPrintable(sink.messages.join(u'|')));
    // allFinite checks every number of the point, so a division by zero cannot leave an infinity
    // or NaN behind.
    QVERIFY(allFinite(state->Results.System.Pcc1));
    QVERIFY(allFinite(state->Results.System.Pcc2));
    QVERIFY(state->Results.TransformerErrorText.isEmpty());
}

// Defined 1 marks a system entered in the program and 0 a system read from a file. The stored
// percentages are used only when Defined is 0 and a spectrum is held.
void TestSingleSystem::storedVoltageSpectrum_data()
{
    QTest::addColumn<int>("defined");
    QTest::addColumn<bool>("storedVoltages"); // a voltage spectrum is held
    QTest::addColumn<bool>("fromCurrents");   // expected: voltages from the currents

    QTest::newRow("defined: voltages from the currents") << 1 << false << true;
    QTest::newRow("defined with a stored spectrum: still from the currents") << 1 << true << true;
    QTest::newRow("from a file, stored spectrum: the stored percentages") << 0 << true << false;
    QTest::newRow("from a file, no stored spectrum: from the currents") << 0 << false << true;
}

// A system read from a file keeps its stored voltage spectrum, but one whose
// voltage spectrum is empty gets its voltages from its currents: otherwise a
// drive with 30 % fifth harmonic would show no voltage distortion at all.
void TestSingleSystem::storedVoltageSpectrum()
{
    QFETCH(int, defined);
    QFETCH(bool, storedVoltages);
    QFETCH(bool, fromCurrents);

    // A reference run with no stored voltage spectrum gives the results derived from the currents,
    // for exact comparison.
    auto reference = freshState();
    const int r = addSystem(*reference, driveSystem(100.0f, 0.95f, 1));
    Messages sink;
    QVERIFY(Calculate_Single_System(*reference, standardInputs(), r, sink));
    const SystemContribution fromCurrentsResult = reference->Results.System;

    SystemRecord system = driveSystem(100.0f, 0.95f, 1);
    system.Defined = std::uint8_t(defined);
    if (storedVoltages) {
        // 3 % fifth and 4 % seventh give a voltage THD of sqrt(9 + 16) = 5 %, the value expected
        // below.
        system.VoltageSpectrum[5] = 3.0f;
        system.VoltageSpectrum[7] = 4.0f;
    }
    auto state = freshState();
    const int i = addSystem(*state, system);
    QVERIFY(Calculate_Single_System(*state, standardInputs(), i, sink));
    const SystemContribution& c = state->Results.System;

    // Current THD matches the reference in every row: stored voltages never change the current
    // side.
    QCOMPARE(c.Pcc2.CurrentThd, fromCurrentsResult.Pcc2.CurrentThd);
    if (fromCurrents) {
        QCOMPARE(c.Pcc2.VoltageThd, fromCurrentsResult.Pcc2.VoltageThd);
        QCOMPARE(c.Pcc1.VoltageThd, fromCurrentsResult.Pcc1.VoltageThd);
        QVERIFY(c.Pcc2.VoltageThd > 0.0f);
    } else {
        // Stored PCC2 percentages reach PCC1 scaled by 480/13800 ≈ 0.0348, so the 4 % seventh
        // becomes about 0.139 %.
        const double ratio = 480.0 / 13800.0;
        QCOMPARE(c.Pcc2.VoltageThd, 5.0f);
        QCOMPARE(c.Pcc2.VoltagePct[5], 3.0f);
        QVERIFY(near(c.Pcc1.VoltagePct[7], 4.0 * ratio));
        QVERIFY(near(c.Pcc1.VoltageThd, 5.0 * ratio));
        // 3 % of the 480 / √3 ≈ 277.1 V phase voltage gives about 8.31 V at order 5.
        QVERIFY(near(c.Pcc2.VoltageV[5], 0.03 * 480.0 / std::numbers::sqrt3));
    }
}

// The lookup is repeated for a stored system: a matching drive's spectrum
// replaces the stored one and the system counts as defined; a system without
// a matching drive keeps its spectrum.
void TestSingleSystem::spectraFromDriveDatabase()
{
    // Builds a drive database with a single 100 HP, 460 V entry at index 1.
    auto state = freshState();
    DriveRow row;
    row.series = kSeriesDunmar;
    row.type = kAtp6PulseNoReactor;
    row.powerHp = 100.0f;
    row.voltageV = 460.0f;
    row.model = QStringLiteral("DN-100");
    row.fifthPct = 40.0f;
    row.dcLink = true;
    state->DriveDatabase[1] = makeDrive(row);
    state->DriveCount = 1;

    // 74.6 kW with MHP 100 matches the database row. Defined 0 makes the lookup run as for a
    // stored system; the second record differs only in IID, so nothing matches it.
    SystemRecord matching = driveSystem(74.6f, 0.95f, 1);
    matching.MHP = 100.0f;
    matching.Defined = 0;
    SystemRecord unmatched = driveSystem(74.6f, 0.95f, 1);
    unmatched.MHP = 100.0f;
    unmatched.IID = kSeriesHolvek;
    const int a = addSystem(*state, matching);
    const int b = addSystem(*state, unmatched);

    Messages sink;
    QVERIFY(Calculate_Single_System(*state, standardInputs(), a, sink));
    const SystemRecord& s = state->SystemTable[std::size_t(a)];
    // The lookup copies the drive's spectrum, model and DC-link choke into the table record and
    // marks it defined, without setting ProjectModified.
    QCOMPARE(s.Spectrum[5], 40.0f);
    QCOMPARE(s.Defined, std::uint8_t(1));
    QCOMPARE(s.Catalog, QStringLiteral("DN-100"));
    QCOMPARE(s.DcLinkChoke, std::uint8_t(1));
    QVERIFY(!state->ProjectModified);
    // The replaced spectrum is also the one calculated: order 5 of the current is 40 %.
    QCOMPARE(state->Results.System.Pcc2.CurrentPct[5], 40.0f);

    QVERIFY(Calculate_Single_System(*state, standardInputs(), b, sink));
    // The unmatched system keeps the fixture's six-pulse spectrum, and no message is emitted for
    // it.
    QCOMPARE(state->SystemTable[std::size_t(b)].Spectrum, sixPulseSpectrum());
    QVERIFY(sink.messages.isEmpty());
}

QTEST_APPLESS_MAIN(TestSingleSystem)
#include "tst_singlesystem.moc"
