/*
 * Runs complete project calculations on states built by the calcfixtures helpers and checks what
 * they leave in the results. It covers the totals at PCC1 and PCC2, a pre-existing system,
 * installed power per application type, per-category aggregates, transformer PEC, derating and
 * loading, the transformer error text and the two error codes. calculate copies the inputs' supply
 * into the state before CalculateProject; the loading and error-text tests skip it and seed
 * supply, rated currents and project figures by hand. A recording message sink collects what is
 * reported, so tests check both the results and the exact messages.
 */
#include "calc/aggregates.h"
#include "calc/harmonicengine.h"
#include "calc/projectcalc.h"
#include "calc/transformerloading.h"
#include "calcfixtures.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace quillon;
using namespace quillon::testing;

namespace {

// Exact texts of the two error codes as they reach the message sink.
const QString kError0001 = QStringLiteral("Calculation Error Code: 0001");
const QString kError0002 = QStringLiteral("Calculation Error Code: 0002");

// The project calculation as the full recalculation runs it: supply read first.
bool calculate(GlobalState& state, const CalcInputs& inputs, RecordingMessageSink& sink)
{
    state.Supply = inputs.supply;
    return CalculateProject(state, inputs, sink);
}

} // namespace

class TestProjectCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoIdenticalSystems();
    void preExistingSystem();
    void linearLoadWithPreExistingSystem();
    void emptyProject();
    void applicationPower();
    void systemsAggregates();
    void pec_data();
    void pec();
    void loading_data();
    void loading();
    void transformerError_data();
    void transformerError();
    void errorCode0001_data();
    void errorCode0001();
    void errorCode0002();
};

// Two identical systems give twice the amperes and harmonic volts of one at
// every order: the percentages and the TDD stay, the voltage THD doubles and
// Isc/IL halves.
void TestProjectCalc::twoIdenticalSystems()
{
    Messages sink;
    // One and two copies of the same drive system, each on a fresh state and calculated with
    // identical inputs.
    auto one = freshState();
    addSystem(*one, driveSystem(100.0f, 0.95f, 1));
    QVERIFY(calculate(*one, standardInputs(), sink));
    auto two = freshState();
    addSystem(*two, driveSystem(100.0f, 0.95f, 1));
    addSystem(*two, driveSystem(100.0f, 0.95f, 1));
    QVERIFY(calculate(*two, standardInputs(), sink));
    // Neither calculation reports anything.
    QVERIFY(sink.messages.isEmpty());

    for (const auto& [a, b] : {std::pair{&one->Results.Project.Pcc1, &two->Results.Project.Pcc1},
                               std::pair{&one->Results.Project.Pcc2, &two->Results.Project.Pcc2}}) {
        for (int h = 1; h <= kMaxOrder; ++h) {
            QCOMPARE(b->CurrentA[h], 2.0f * a->CurrentA[h]);
            QVERIFY(near(b->CurrentPct[h], a->CurrentPct[h]));
            // Order 1 voltage is the phase voltage, which does not double; the last check below
            // pins it to 480/sqrt(3).
            if (h > 1)
                QCOMPARE(b->VoltageV[h], 2.0f * a->VoltageV[h]);
        }
        QVERIFY(near(b->CurrentThd, a->CurrentThd));
        // Voltage THD doubles because the harmonic volts double over an unchanged phase voltage;
        // Isc/IL halves because the load current doubles against the same Isc.
        QVERIFY(near(b->VoltageThd, 2.0 * a->VoltageThd));
        QVERIFY(near(b->IscOverIl, a->IscOverIl / 2.0));
        QVERIFY(near(b->KFactor, a->KFactor));
    }
    // One system alone: the project figures are the system's.
    const PccResult& system = one->Results.System.Pcc2;
    const PccResult& project = one->Results.Project.Pcc2;
    QVERIFY(near(project.CurrentThd, system.CurrentThd));
    QVERIFY(near(project.VoltageThd, system.VoltageThd));
    // Without a pre-existing system the displayed voltage THD equals the calculated one.
    QCOMPARE(one->Results.Project.Pcc2DisplayedVoltageThd, project.VoltageThd);
    QCOMPARE(project.VoltageV[1], float(480.0 / std::numbers::sqrt3));
}

// 100 A RMS with 30 % current THD: 30 A harmonic, sqrt(100^2 - 30^2) = 95.39 A
// fundamental, about 79.3 kW at 480 V.
void TestProjectCalc::preExistingSystem()
{
    PreExistingSystem p;
    // The inputs are RMS current, current THD and voltage THD; the harmonic current is 30 % of 100
    // A, kW = sqrt(3) * 480 * 95.39 / 1000, about 79.3, and hp = kW / 0.746.
    QVERIFY(DerivePreExistingSystem({100.0, 30.0, 4.0}, 480.0, p));
    QVERIFY(near(p.HarmonicCurrent, 30.0));
    QVERIFY(near(p.FundamentalCurrent, 95.3939));
    QVERIFY(near(p.Kw, 79.309));
    QVERIFY(near(p.Hp, 79.309 / 0.746));

    auto state = freshState();
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    CalcInputs in = standardInputs();
    // The same pre-existing load, now beside one drive system.
    in.preExisting = {100.0, 30.0, 4.0};
    Messages sink;
    QVERIFY(calculate(*state, in, sink));
    const ProjectTotals& t = state->Results.Project;
    // Currents referred to PCC1 scale by the voltage ratio of the standard inputs' transformers,
    // 480 / 13800.
    const double ratio = 480.0 / 13800.0;
    const double systemsI1 = double(t.Pcc2.CurrentA[1]);
    // The pre-existing fundamental adds directly to the systems' fundamental, scaled by the ratio
    // at PCC1.
    QVERIFY(near(t.Pcc2.FundamentalA, systemsI1 + p.FundamentalCurrent));
    QVERIFY(near(t.Pcc1.FundamentalA, double(t.Pcc1.CurrentA[1]) + p.FundamentalCurrent * ratio));
    // CurrentA[1] keeps only the systems' current while the base includes the pre-existing part,
    // so order 1 falls below 100 %.
    QVERIFY(t.Pcc2.CurrentPct[1] < 100.0f); // the pre-existing fundamental shares order 1
    // Harmonic currents add in quadrature: the systems' harmonic amperes and the 30 A pre-existing
    // part.
    QVERIFY(near(t.Pcc2.HarmonicA, std::hypot(double(state->Results.System.Pcc2.HarmonicA), 30.0)));
    QVERIFY(near(t.Pcc2.RmsA, std::hypot(double(t.Pcc2.FundamentalA), double(t.Pcc2.HarmonicA))));
    // The displayed voltage THD adds the pre-existing 4 % in quadrature, scaled by the ratio at
    // PCC1, while VoltageThd stays that of the systems alone.
    QVERIFY(near(t.Pcc2DisplayedVoltageThd, std::hypot(double(t.Pcc2.VoltageThd), 4.0)));
    QVERIFY(near(t.Pcc1DisplayedVoltageThd, std::hypot(double(t.Pcc1.VoltageThd), 4.0 * ratio)));
    // The K-factor rests on the systems alone.
    QVERIFY(near(t.Pcc2.KFactor, state->Results.System.Pcc2.KFactor, 1e-4));
    // Total load is in hp: the 100 kW drive counts as 100 / 0.746 hp, plus the pre-existing
    // system's hp.
    QVERIFY(near(state->Results.TotalLoad, 100.0 / 0.746 + p.Hp, 1e-4));
}

// Only a linear load and a pre-existing system: the TDD is the pre-existing
// system's current THD, the voltage THD its voltage THD.
void TestProjectCalc::linearLoadWithPreExistingSystem()
{
    auto state = freshState();
    addSystem(*state, linearLoad(200.0f, 0.9f));
    CalcInputs in = standardInputs();
    in.preExisting = {300.0, 12.5, 2.0};
    Messages sink;
    QVERIFY(calculate(*state, in, sink));
    // The linear load adds no harmonics, so the project current THD equals the pre-existing 12.5 %
    // at both points.
    QCOMPARE(state->Results.Project.Pcc2.CurrentThd, 12.5f);
    QCOMPARE(state->Results.Project.Pcc1.CurrentThd, 12.5f);
    QCOMPARE(state->Results.Project.Pcc2DisplayedVoltageThd, 2.0f);
    QVERIFY(near(state->Results.Project.Pcc1DisplayedVoltageThd, 2.0 * 480.0 / 13800.0));
    // The figures recorded as judged are those same pre-existing values.
    QCOMPARE(state->Results.Project.Pcc2.Compliance.JudgedVoltageThd, 2.0);
    QCOMPARE(state->Results.Project.Pcc2.Compliance.JudgedCurrentDistortion, 12.5);
}

void TestProjectCalc::emptyProject()
{
    auto state = freshState();
    // Stale values are planted before calculating with no systems, to check which ones are
    // cleared.
    state->Results.ApplicationPower[3] = 7.0f;
    state->Results.Project.Pcc2.FundamentalA = 9.0f;
    state->Results.UserLoading.LoadPct = 50.0f;
    state->Results.TransformerErrorText = QStringLiteral("kept");
    CalcInputs in = standardInputs();
    in.preExisting = {100.0, 30.0, 4.0}; // ignored without systems
    Messages sink;
    // With no systems the calculation succeeds, reports nothing, zeroes the results and ignores
    // the pre-existing inputs.
    QVERIFY(calculate(*state, in, sink));
    QVERIFY(sink.messages.isEmpty());
    QCOMPARE(state->Results.ApplicationPower[3], 0.0f);
    QCOMPARE(state->Results.Project.Pcc2.FundamentalA, 0.0f);
    QCOMPARE(state->Results.PreExisting.FundamentalCurrent, 0.0);
    // Both loadings are reset to 0 % and their texts rebuilt.
    QCOMPARE(state->Results.UserLoading.LoadText, QStringLiteral("Load: (0.0 %)"));
    QCOMPARE(state->Results.UtilityLoading.LoadText, QStringLiteral("Load: (0.0 %)"));
    QCOMPARE(state->Results.TransformerErrorText, QStringLiteral("kept")); // not recomputed
}

// Installed power per application type; a six-pulse drive without external
// DC-link reactor whose drive has an integrated choke counts with the 3 %
// DC-link reactor systems.
void TestProjectCalc::applicationPower()
{
    auto state = freshState();
    // The first argument is kW and the third the unit count: 74.6 kW is 100 hp, times 2 units.
    SystemRecord plain = driveSystem(74.6f, 0.95f, 2, sixPulseSpectrum(), kAtp6PulseNoReactor);
    SystemRecord choke = plain;
    // The copy differs only in DcLinkChoke, which moves it from index 1 to index 2, where the 3 %
    // DC-link reactor drives are counted.
    choke.DcLinkChoke = 1;
    SystemRecord acChoke = driveSystem(7.46f, 0.9f, 1, sixPulseSpectrum(), kAtp6PulseAc3);
    // The AC and DC reactor drives also get DcLinkChoke set, yet each stays at its own index: 10
    // hp at 5 and 10 hp at 2.
    acChoke.DcLinkChoke = 1;
    SystemRecord dcChoke = driveSystem(7.46f, 0.9f, 1, sixPulseSpectrum(), kAtp6PulseDc3);
    dcChoke.DcLinkChoke = 1;
    addSystem(*state, plain);
    addSystem(*state, choke);
    addSystem(*state, acChoke);
    addSystem(*state, dcChoke);
    addSystem(*state, linearLoad(14.92f, 0.9f, 3));
    Messages sink;
    QVERIFY(calculate(*state, standardInputs(), sink));
    const auto& p = state->Results.ApplicationPower;
    // Powers are in hp by default: 3 linear units of 14.92 kW make 60 hp.
    QVERIFY(near(p[0], 3 * 20.0));
    QVERIFY(near(p[1], 2 * 100.0));
    QVERIFY(near(p[2], 2 * 100.0 + 10.0));
    QVERIFY(near(p[4], 0.0));
    QVERIFY(near(p[5], 10.0));
    // TotalLoad sums every system's units times power: 60 + 4 * 100 + 2 * 10 = 480 hp.
    QVERIFY(near(state->Results.TotalLoad, 60.0 + 400.0 + 20.0));

    // With PowerUnitKW set, the same per-type power is reported in kW.
    state->PowerUnitKW = true;
    QVERIFY(calculate(*state, standardInputs(), sink));
    QVERIFY(near(state->Results.ApplicationPower[1], 2 * 74.6));
    // The system-level results are those of the table's last system.
    QCOMPARE(state->Results.SystemTypeDescription, QStringLiteral("Linear System"));
}

void TestProjectCalc::systemsAggregates()
{
    auto state = freshState();
    addSystem(*state, linearLoad(74.6f, 0.9f, 2));
    addSystem(*state, driveSystem(74.6f, 0.95f, 3));
    addSystem(*state, driveSystem(7.46f, 0.95f, 1, sixPulseSpectrum(), kAtp6PulseDc5Ac5));
    addSystem(*state, driveSystem(74.6f, 0.95f, 4, sixPulseSpectrum(), kAtp12Pulse));
    addSystem(*state, driveSystem(74.6f, 0.95f, 5, sixPulseSpectrum(), kAtpMatrix));
    // The loop includes -1, the category GetSystemCategory returns for an unrecognised type such
    // as 14.
    for (int category = -1; category <= 4; ++category)
        UpdateSystemsAggregates(*state, category);
    const auto& a = state->Results.Aggregates;
    // SystemCount counts units, not table records: category 0 holds one linear record of 2 units,
    // 200 hp.
    QCOMPARE(a[0].SystemCount, 2);
    QVERIFY(near(a[0].Power, 200.0));
    // Category 1 gathers the 3-unit six-pulse drive and the 1-unit kAtp6PulseDc5Ac5 drive, 300 +
    // 10 hp.
    QCOMPARE(a[1].SystemCount, 4);
    QVERIFY(near(a[1].Power, 310.0));
    // Category 2 holds the 4-unit kAtp12Pulse record; category 3 stays empty.
    QCOMPARE(a[2].SystemCount, 4);
    QCOMPARE(a[3].SystemCount, 0);
    QCOMPARE(a[3].Power, 0.0f);
    state->PowerUnitKW = true;
    // Only category 2 is refreshed after the unit change, and the reference a shows its power now
    // in kW.
    UpdateSystemsAggregates(*state, 2);
    QVERIFY(near(a[2].Power, 4 * 74.6));
    QCOMPARE(GetSystemCategory(kAtpMatrix), 4);
    QCOMPARE(GetSystemCategory(14), -1);
}

void TestProjectCalc::pec_data()
{
    QTest::addColumn<double>("kva");
    QTest::addColumn<float>("pec");
    // PEC rises with rating: 0.08 at 0 kVA, 0.12 for 500 and 1000 kVA, and 0.15 above 1000 kVA and
    // for NaN.
    QTest::newRow("0 kVA") << 0.0 << 0.08f;
    QTest::newRow("500 kVA") << 500.0 << 0.12f;
    QTest::newRow("1000 kVA") << 1000.0 << 0.12f;
    QTest::newRow("1001 kVA") << 1001.0 << 0.15f;
    QTest::newRow("1500 kVA") << 1500.0 << 0.15f;
    QTest::newRow("2500 kVA") << 2500.0 << 0.15f;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.15f;
}

void TestProjectCalc::pec()
{
    QFETCH(double, kva);
    QFETCH(float, pec);
    QCOMPARE(PecForKva(kva), pec);
    // Derating is sqrt((1 + Pec) / (1 + K * Pec)): with Pec 0.12 and K 5 this is sqrt(1.12 / 1.6),
    // about 0.837.
    QVERIFY(near(TransformerDerating(0.12, 5.0), std::sqrt(1.12 / 1.6)));
    QCOMPARE(std::round(TransformerDerating(0.12, 5.0) * 1000.0), 837.0);
}

void TestProjectCalc::loading_data()
{
    QTest::addColumn<float>("fundamentalA");
    QTest::addColumn<float>("kFactor");
    QTest::addColumn<float>("loadPct");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const QString none;
    const QString user = QStringLiteral("User transformer is overloaded to support defined systems.");
    // Load is the fundamental over the derated rated current, rounded to one decimal: 800 A /
    // (1000 A * 0.837) gives 95.6 %.
    QTest::newRow("exactly 100.0 % is not overloaded") << 1000.0f << 1.0f << 100.0f << "Load: (100.0 %)" << none;
    // LoadPct is stored rounded, so 100.04 becomes 100.0; only values above 100.0 count as
    // overloaded.
    QTest::newRow("100.04 % shows 100.0") << 1000.4f << 1.0f << 100.0f << "Load: (100.0 %)" << none;
    QTest::newRow("100.1 % is overloaded") << 1001.0f << 1.0f << 100.1f << "Load: (100.1 %)" << user;
    QTest::newRow("K-factor 5 derates a 1000 kVA transformer to 0.837")
        << 800.0f << 5.0f << 95.6f << "Load: (95.6 %)" << none;
    // The text follows the default number format, thousands separator included.
    QTest::newRow("thousands separator") << 12345.0f << 1.0f << 1234.5f << "Load: (1,234.5 %)" << user;
}

void TestProjectCalc::loading()
{
    QFETCH(float, fundamentalA);
    QFETCH(float, kFactor);
    QFETCH(float, loadPct);
    QFETCH(QString, text);
    QFETCH(QString, error);

    auto state = freshState();
    // Supply and rated currents are set by hand: 50000 kVA gives the utility side Pec 0.15, and
    // 1000 kVA gives the user side 0.12.
    state->Supply.utilityKva = 50000.0f;
    state->Supply.serviceKva = 1000.0f;
    CalcResults& r = state->Results;
    r.Derived.UtilityRatedCurrent = 2000.0f;
    r.Derived.UserRatedCurrent = 1000.0f;
    r.Project.Pcc1.KFactor = 1.0f;
    // Utility load is 10 A of 2000 A at K 1, which is 0.5 %.
    r.Project.Pcc1.FundamentalA = 10.0f;
    r.Project.Pcc2.KFactor = kFactor;
    r.Project.Pcc2.FundamentalA = fundamentalA;
    Messages sink;
    QVERIFY(UpdateTransformerLoading(*state, sink));
    QCOMPARE(r.UserLoading.Pec, 0.12f);
    QCOMPARE(r.UtilityLoading.Pec, 0.15f);
    QCOMPARE(r.UserLoading.LoadPct, loadPct);
    QCOMPARE(r.UserLoading.Overloaded, loadPct > 100.0f);
    QCOMPARE(r.UserLoading.LoadText, text);
    QCOMPARE(r.UtilityLoading.LoadText, QStringLiteral("Load: (0.5 %)"));
    QCOMPARE(r.TransformerErrorText, error);
    QVERIFY(sink.messages.isEmpty());
}

void TestProjectCalc::transformerError_data()
{
    QTest::addColumn<float>("kva1");
    QTest::addColumn<float>("kva2");
    QTest::addColumn<float>("utilityLoadPct");
    QTest::addColumn<float>("userLoadPct");
    QTest::addColumn<QString>("text");

    const QString sizing =
        QStringLiteral("The user transformer is sized incorrectly compared to the utility transformer!");
    const QString utility = QStringLiteral("Utility transformer is overloaded to support defined systems.");
    const QString user = QStringLiteral("User transformer is overloaded to support defined systems.");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sizing text wins whenever the user transformer is rated above the utility one, even with
    // both overloaded.
    QTest::newRow("larger user transformer wins over both overloads") << 1000.0f << 1500.0f << 120.0f << 130.0f << sizing;
    // A NaN kVA cannot be compared and also gives the sizing text.
    QTest::newRow("kVA not comparable") << nan << 1500.0f << 0.0f << 0.0f << sizing;
    QTest::newRow("equal ratings are fine") << 1500.0f << 1500.0f << 0.0f << 0.0f << QString();
    // After sizing, a utility overload is reported before a user overload; each needs a load above
    // 100 %.
    QTest::newRow("utility overload before user overload") << 50000.0f << 1500.0f << 100.1f << 130.0f << utility;
    QTest::newRow("user overload") << 50000.0f << 1500.0f << 100.0f << 100.1f << user;
    QTest::newRow("nothing wrong") << 50000.0f << 1500.0f << 99.0f << 100.0f << QString();
}

void TestProjectCalc::transformerError()
{
    QFETCH(float, kva1);
    QFETCH(float, kva2);
    QFETCH(float, utilityLoadPct);
    QFETCH(float, userLoadPct);
    QFETCH(QString, text);
    auto state = freshState();
    state->Supply.utilityKva = kva1;
    state->Supply.serviceKva = kva2;
    state->Results.UtilityLoading.LoadPct = utilityLoadPct;
    state->Results.UserLoading.LoadPct = userLoadPct;
    // A stale text shows that the update always rewrites it, to empty when nothing is wrong.
    state->Results.TransformerErrorText = QStringLiteral("stale");
    Update_Transformer_Error(*state);
    QCOMPARE(state->Results.TransformerErrorText, text);
}

void TestProjectCalc::errorCode0001_data()
{
    QTest::addColumn<PreExistingInputs>("preExisting");
    QTest::addColumn<int>("units");
    // Three ways the project calculation fails: no units anywhere and no other load; a current THD
    // above 100 %, which would make sqrt(100^2 - 120^2) negative; and unitless systems beside only
    // the pre-existing load.
    QTest::newRow("every system without units, no other load") << PreExistingInputs{} << 0;
    QTest::newRow("pre-existing current THD above 100 %") << PreExistingInputs{100.0, 120.0, 1.0} << 1;
    QTest::newRow("systems without units beside a pre-existing load: no K-factor")
        << PreExistingInputs{100.0, 10.0, 1.0} << 0;
}

// A failure inside the project calculation shows "Calculation Error Code:
// 0001" once; what was written stays finite and the error text is refreshed.
void TestProjectCalc::errorCode0001()
{
    QFETCH(PreExistingInputs, preExisting);
    QFETCH(int, units);
    auto state = freshState();
    addSystem(*state, driveSystem(100.0f, 0.95f, units));
    addSystem(*state, linearLoad(50.0f, 0.9f, units));
    state->Results.TransformerErrorText = QStringLiteral("stale");
    CalcInputs in = standardInputs();
    in.preExisting = preExisting;
    Messages sink;
    // The calculation returns false, reports 0001 exactly once, sets the failure flag, keeps every
    // figure finite and clears the stale error text.
    QVERIFY(!calculate(*state, in, sink));
    QCOMPARE(sink.messages, QStringList{kError0001});
    QVERIFY(state->Results.ProjectCalculationFailed);
    QVERIFY(allFinite(state->Results.Project.Pcc1));
    QVERIFY(allFinite(state->Results.Project.Pcc2));
    QVERIFY(state->Results.TransformerErrorText.isEmpty());

    // The next good calculation clears the failure.
    in.preExisting = {};
    // NSY of the second record is set to 1, so with no pre-existing load the next calculation has
    // units to work with.
    state->SystemTable[1].NSY = 1;
    sink.clear();
    QVERIFY(calculate(*state, in, sink));
    QVERIFY(!state->Results.ProjectCalculationFailed);
}

// A failure in the loading shows "Calculation Error Code: 0002" and leaves the
// loading as it was; the project calculation itself goes on.
void TestProjectCalc::errorCode0002()
{
    auto state = freshState();
    state->Results.UserLoading.LoadPct = 12.5f;
    state->Results.TransformerErrorText = QStringLiteral("stale");
    Messages sink;
    // A fresh state has no rated current, so the loading cannot be computed.
    QVERIFY(!UpdateTransformerLoading(*state, sink)); // no rated current: no capacity
    QCOMPARE(sink.messages, QStringList{kError0002});
    // The earlier load stays as it was, and the stale error text is cleared.
    QCOMPARE(state->Results.UserLoading.LoadPct, 12.5f);
    QVERIFY(state->Results.TransformerErrorText.isEmpty());

    // Short-circuit data mode with a user impedance of 0: the transformer has
    // no rated current, so every loading update fails.
    addSystem(*state, driveSystem(100.0f, 0.95f, 1));
    CalcInputs in = standardInputs();
    // The Isc data mode with a zero user impedance leaves the transformer without a rated current.
    in.transformerDataMode = kModeVoltageImpedanceIsc;
    in.supply.serviceImpedancePct = 0.0f;
    sink.clear();
    // CalculateProject still returns true and never reports 0001; every message it sends is 0002,
    // and the PCC2 figures are computed and finite.
    QVERIFY(calculate(*state, in, sink));
    QVERIFY(!sink.messages.isEmpty());
    QVERIFY(!sink.messages.contains(kError0001));
    QCOMPARE(sink.messages.count(kError0002), sink.messages.size());
    QVERIFY(allFinite(state->Results.Project.Pcc2));
    QVERIFY(state->Results.Project.Pcc2.FundamentalA > 0.0f);
}

QTEST_APPLESS_MAIN(TestProjectCalc)
#include "tst_projectcalc.moc"
