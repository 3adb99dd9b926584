/*
 * Checks the harmonic engine's supply derivation and spectrum figures with Qt Test slots, several
 * of them data-driven. The supply tests build a SupplyData with the same transformer on both sides
 * through bothTransformers. They call DeriveSupply in the kVA mode or the short-circuit mode and
 * compare rated current, Isc and inductance with hand-worked values. Rejected inputs must leave
 * both the DerivedSupply and the SupplyData untouched. The spectrum tests set per-order currents
 * or voltage percentages in a PccResult, run the fill functions, and compare THD, RMS, K-factor
 * and harmonic volts with the sums they should give, while the last slot checks that each reset
 * clears only its own level of CalcResults.
 */
#include "calc/harmonicengine.h"
#include "calcfixtures.h"
#include "core/projectheader.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace quillon;
using quillon::testing::near;

namespace {

// The same transformer on both sides, so each path of DeriveSupply is checked.
SupplyData bothTransformers(float kva, float voltageV, float impedancePct, float iscA, float frequencyHz)
{
    SupplyData s;
    s.utilityKva = s.serviceKva = kva;
    s.utilitySecondaryV = s.serviceSecondaryV = voltageV;
    s.utilityImpedancePct = s.serviceImpedancePct = impedancePct;
    s.utilityShortCircuitA = s.serviceShortCircuitA = iscA;
    // One frequency serves both sides; the data rows show DeriveSupply rounding it to a whole
    // number of hertz.
    s.sourceFrequencyHz = frequencyHz;
    return s;
}

} // namespace

class TestHarmonicEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deriveSupply_data();
    void deriveSupply();
    void deriveSupplyVoltageRatio();
    void deriveSupplyFailure_data();
    void deriveSupplyFailure();
    void fillFromCurrents();
    void spectrumWithoutHarmonics();
    void fillFromCurrentsZeroFundamental();
    void fillVoltagesFromPercent();
    void iecWeightedPartialSum();
    void resets();
};

void TestHarmonicEngine::deriveSupply_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("kva");
    QTest::addColumn<float>("voltageV");
    QTest::addColumn<float>("impedancePct");
    QTest::addColumn<float>("iscA");
    QTest::addColumn<float>("frequencyHz");
    QTest::addColumn<double>("ratedA");
    QTest::addColumn<double>("expectedIscA");
    QTest::addColumn<double>("inductanceUh");
    QTest::addColumn<double>("kvaAfter");

    const double ir = 1e6 / (std::numbers::sqrt3 * 480.0); // about 1.2 kA
    const double isc = ir / 0.0575;                         // about 20.9 kA
    // Inductance in microhenries: 480e6 is the 480 V line voltage times 1e6, divided by sqrt(3) *
    // Isc * 2*pi*f; with Isc about 20918 A this gives about 35.1 uH, the figure rounded in
    // deriveSupplyVoltageRatio.
    const double l60 = 480e6 / (std::numbers::sqrt3 * isc * 2 * std::numbers::pi * 60);
    // Mode 0 takes rated current from kVA and voltage, and Isc from rated current over the
    // impedance fraction, so the 99999 A short-circuit column plays no part in the expected
    // values.
    QTest::newRow("kVA mode: 1000 kVA, 480 V, 5.75 %Z, 60 Hz")
        << 0 << 1000.0f << 480.0f << 5.75f << 99999.0f << 60.0f << ir << isc << l60 << 1000.0;
    // Inductance is inversely proportional to frequency, so the 50 Hz value is 60/50 = 1.2 times
    // the 60 Hz one.
    QTest::newRow("kVA mode at 50 Hz: inductance grows by 60/50")
        << 0 << 1000.0f << 480.0f << 5.75f << 99999.0f << 50.0f << ir << isc << l60 * 1.2 << 1000.0;
    // The expected values equal the 60 Hz row, so a frequency exactly halfway between integers
    // goes to the even one.
    QTest::newRow("frequency 60.5 is taken as 60 (half to even)")
        << 0 << 1000.0f << 480.0f << 5.75f << 99999.0f << 60.5f << ir << isc << l60 << 1000.0;
    // Mode 1 works backwards: rated current is Isc times the impedance fraction, 20000 * 0.05 =
    // 1000 A, and the kVA written back into the supply is sqrt(3) * 480 * 1000 / 1000, about
    // 831.4, replacing the 1.0 kVA input.
    QTest::newRow("Isc mode: 20000 A, 5 %Z, 480 V gives 1000 A and 831.4 kVA")
        << 1 << 1.0f << 480.0f << 5.0f << 20000.0f << 60.0f << 1000.0 << 20000.0
        << 480e6 / (std::numbers::sqrt3 * 20000.0 * 2 * std::numbers::pi * 60)
        << std::numbers::sqrt3 * 480.0 * 1000.0 / 1000.0;
    // Same expectations as the mode-1 row, with 831.3843876 as the kVA written out.
    QTest::newRow("a mode above 1 reads as the Isc mode")
        << 2 << 1.0f << 480.0f << 5.0f << 20000.0f << 60.0f << 1000.0 << 20000.0
        << 480e6 / (std::numbers::sqrt3 * 20000.0 * 2 * std::numbers::pi * 60) << 831.3843876;
}

void TestHarmonicEngine::deriveSupply()
{
    QFETCH(int, mode);
    QFETCH(float, kva);
    QFETCH(float, voltageV);
    QFETCH(float, impedancePct);
    QFETCH(float, iscA);
    QFETCH(float, frequencyHz);
    QFETCH(double, ratedA);
    QFETCH(double, expectedIscA);
    QFETCH(double, inductanceUh);
    QFETCH(double, kvaAfter);

    SupplyData supply = bothTransformers(kva, voltageV, impedancePct, iscA, frequencyHz);
    DerivedSupply d;
    QVERIFY(DeriveSupply(supply, mode, d));
    QVERIFY2(near(d.UtilityRatedCurrent, ratedA), qPrintable(QString::number(d.UtilityRatedCurrent)));
    QVERIFY2(near(d.UtilityIsc, expectedIscA), qPrintable(QString::number(d.UtilityIsc)));
    QVERIFY2(near(d.UtilityInductance, inductanceUh), qPrintable(QString::number(d.UtilityInductance)));
    // Both transformers are identical, so every user-side figure must equal its utility-side twin.
    QCOMPARE(d.UserRatedCurrent, d.UtilityRatedCurrent);
    QCOMPARE(d.UserIsc, d.UtilityIsc);
    QCOMPARE(d.UserInductance, d.UtilityInductance);
    QCOMPARE(d.VoltageRatio, 1.0f);
    // In mode 0 the supply's kVA stays at its input; in the Isc mode DeriveSupply rewrites both
    // kVA fields with the same value.
    QVERIFY2(near(supply.utilityKva, kvaAfter), qPrintable(QString::number(supply.utilityKva)));
    QCOMPARE(supply.serviceKva, supply.utilityKva);
}

void TestHarmonicEngine::deriveSupplyVoltageRatio()
{
    SupplyData supply = bothTransformers(1000.0f, 480.0f, 5.75f, 10000.0f, 60.0f);
    // The utility side becomes 13.8 kV and 50 MVA against the 480 V, 1000 kVA user side, so only
    // the user-side figures keep the values of the first data row.
    supply.utilitySecondaryV = 13800.0f;
    supply.utilityKva = 50000.0f;
    DerivedSupply d;
    QVERIFY(DeriveSupply(supply, kModeKvaVoltageImpedance, d));
    // The ratio is user secondary over utility secondary voltage, about 0.0348; ReferToPcc1
    // multiplies by it, so 100 becomes about 3.48.
    QCOMPARE(d.VoltageRatio, float(480.0 / 13800.0));
    QCOMPARE(d.FrequencyHz, 60);
    QVERIFY(near(ReferToPcc1(100.0, d), 100.0 * 480.0 / 13800.0));
    // The rounded figures of the supply summary: about 1.2 kA, 20.9 kA, 35.1 uH.
    QCOMPARE(std::round(d.UserRatedCurrent / 100.0f), 12.0f);
    QCOMPARE(std::round(d.UserIsc / 100.0f), 209.0f);
    QCOMPARE(std::round(d.UserInductance * 10.0f), 351.0f);
}

void TestHarmonicEngine::deriveSupplyFailure_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<SupplyData>("supply");

    SupplyData zeroV1 = bothTransformers(1000.0f, 480.0f, 5.75f, 20000.0f, 60.0f);
    zeroV1.utilitySecondaryV = 0.0f;
    SupplyData zeroZ2 = bothTransformers(1000.0f, 480.0f, 5.75f, 20000.0f, 60.0f);
    zeroZ2.serviceImpedancePct = 0.0f;
    // 0.4 Hz rounds to 0 Hz, which is rejected like the zero inputs.
    SupplyData zeroFrequency = bothTransformers(1000.0f, 480.0f, 5.75f, 20000.0f, 0.4f);
    SupplyData zeroIsc = bothTransformers(1000.0f, 480.0f, 5.75f, 0.0f, 60.0f);
    SupplyData notANumber = bothTransformers(1000.0f, 480.0f, 5.75f, 20000.0f, 60.0f);
    // NaN is set on the service kVA only; the utility side stays valid.
    notANumber.serviceKva = std::numeric_limits<float>::quiet_NaN();

    QTest::newRow("zero utility voltage") << 0 << zeroV1;
    QTest::newRow("zero user impedance") << 0 << zeroZ2;
    QTest::newRow("frequency rounding to 0") << 0 << zeroFrequency;
    QTest::newRow("zero short-circuit current, Isc mode") << 1 << zeroIsc;
    QTest::newRow("kVA not a number") << 0 << notANumber;
}

void TestHarmonicEngine::deriveSupplyFailure()
{
    QFETCH(int, mode);
    QFETCH(SupplyData, supply);
    // The copy taken before the call shows that a rejected supply is not modified.
    const SupplyData before = supply;
    DerivedSupply d;
    // Sentinel value: a failing DeriveSupply must not write into d.
    d.UserIsc = 123.0f;
    QVERIFY(!DeriveSupply(supply, mode, d));
    QCOMPARE(d.UserIsc, 123.0f); // nothing written
    QCOMPARE(supply.utilityKva, before.utilityKva);
}

void TestHarmonicEngine::fillFromCurrents()
{
    PccResult r;
    // Fundamental of 100 A, so each harmonic's amperes equal its percentage.
    r.CurrentA[1] = 100.0f;
    r.CurrentA[5] = 20.0f;
    r.CurrentA[7] = 10.0f;
    const double phaseV = 480.0 / std::numbers::sqrt3;
    const double inductanceUh = 35.0;
    QVERIFY(FillFromCurrents(r, phaseV, inductanceUh, 60.0));

    QCOMPARE(r.FundamentalA, 100.0f);
    QCOMPARE(r.CurrentPct[1], 100.0f);
    QCOMPARE(r.CurrentPct[5], 20.0f);
    QCOMPARE(r.WeightedPct[5], 2000.0f); // 5 * 20^2
    // Harmonic current is the root sum of squares of the orders above 1, sqrt(20^2 + 10^2) = 22.36
    // A; the RMS adds the fundamental, sqrt(10000 + 500).
    QVERIFY(near(r.HarmonicA, std::sqrt(500.0)));
    QVERIFY(near(r.RmsA, std::sqrt(10500.0)));
    QVERIFY(near(r.CurrentThd, 100.0 * std::sqrt(500.0) / 100.0));
    // K = (1 + 25 * 0.2^2 + 49 * 0.1^2) / (1 + 0.2^2 + 0.1^2)
    QVERIFY(near(r.KFactor, 2.49 / 1.05));

    // Harmonic voltage across the supply inductance is I_h * 2*pi*f * h * L with L converted from
    // microhenries: v5 = 20 * 376.99 * 5 * 35e-6, about 1.32 V, and v7 about 0.92 V.
    const double v5 = 20.0 * 2 * std::numbers::pi * 60 * 5 * inductanceUh * 1e-6;
    const double v7 = 10.0 * 2 * std::numbers::pi * 60 * 7 * inductanceUh * 1e-6;
    QVERIFY(near(HarmonicVoltageFromCurrent(20.0, 5, inductanceUh, 60.0), v5, 1e-12));
    // Order 1 holds the phase voltage passed in, 480/sqrt(3), about 277.1 V, which is the base for
    // the voltage percentages.
    QVERIFY(near(r.VoltageV[1], phaseV));
    QVERIFY(near(r.VoltageV[5], v5));
    QCOMPARE(r.VoltagePct[1], 100.0f);
    QVERIFY(near(r.VoltagePct[7], 100.0 * v7 / phaseV));
    // With these numbers THDv = 100 * hypot(1.32, 0.92) / 277.1, about 0.58 %.
    QVERIFY(near(r.VoltageThd, 100.0 * std::hypot(v5, v7) / phaseV));
}

void TestHarmonicEngine::spectrumWithoutHarmonics()
{
    PccResult r;
    r.CurrentA[1] = 250.0f;
    // Only order 1 is set, so every harmonic sum is zero, the RMS equals the fundamental and the
    // K-factor reduces to 1/1.
    QVERIFY(FillFromCurrents(r, 277.0, 35.0, 60.0));
    QCOMPARE(r.HarmonicA, 0.0f);
    QCOMPARE(r.CurrentThd, 0.0f);
    QCOMPARE(r.RmsA, 250.0f);
    QCOMPARE(r.KFactor, 1.0f);
    QCOMPARE(r.VoltageThd, 0.0f);
    QCOMPARE(IecWeightedPartialSum(r), 0.0);
}

void TestHarmonicEngine::fillFromCurrentsZeroFundamental()
{
    PccResult r;
    r.CurrentA[5] = 3.0f;
    r.CurrentThd = 7.0f;
    // With no order-1 current there is no base for percentages, so the call fails and writes
    // neither THD nor percentages.
    QVERIFY(!FillFromCurrents(r, 277.0, 35.0, 60.0));
    QCOMPARE(r.CurrentThd, 7.0f); // left as it was
    QCOMPARE(r.CurrentPct[5], 0.0f);
}

void TestHarmonicEngine::fillVoltagesFromPercent()
{
    PccResult r;
    r.VoltagePct[5] = 3.0f;
    r.VoltagePct[7] = 4.0f;
    // The 8000 V base becomes order 1 and each order's volts are its percentage of it, 3 % of 8000
    // = 240 V; THD is sqrt(3^2 + 4^2) = 5 %.
    QVERIFY(FillVoltagesFromPercent(r, 8000.0));
    QCOMPARE(r.VoltageV[1], 8000.0f);
    QCOMPARE(r.VoltagePct[1], 100.0f);
    QCOMPARE(r.VoltageV[5], 240.0f);
    QCOMPARE(r.VoltageThd, 5.0f);
}

void TestHarmonicEngine::iecWeightedPartialSum()
{
    // Orders 14..40 only: 13 and 41 stay out.
    PccResult r;
    r.CurrentA[1] = 100.0f;
    r.CurrentA[13] = 5.0f;
    r.CurrentA[14] = 1.0f;
    r.CurrentA[17] = 3.0f;
    r.CurrentA[40] = 0.5f;
    r.CurrentA[41] = 1.0f;
    // FillCurrentFigures supplies the percentages; with a 100 A fundamental they equal the
    // amperes, so the expected value is sqrt(14*1 + 17*9 + 40*0.25) = sqrt(177), about 13.3.
    QVERIFY(FillCurrentFigures(r));
    QVERIFY(near(IecWeightedPartialSum(r), std::sqrt(14 * 1.0 + 17 * 9.0 + 40 * 0.25)));
}

void TestHarmonicEngine::resets()
{
    CalcResults r;
    r.System.Pcc1.CurrentA[3] = 1.0f;
    r.System.Pcc2.IecOk = true;
    r.System.Pcc2.Compliance.IecExceedCount = 2;
    r.Project.Pcc2.KFactor = 3.0f;
    r.Project.Pcc1DisplayedVoltageThd = 4.0f;
    r.Derived.UserIsc = 5.0f;

    // ResetSystemResults clears both system points, including their flags and compliance counts,
    // but leaves the project totals.
    ResetSystemResults(r);
    QCOMPARE(r.System.Pcc1.CurrentA[3], 0.0f);
    QVERIFY(!r.System.Pcc2.IecOk);
    QCOMPARE(r.System.Pcc2.Compliance.IecExceedCount, 0);
    QCOMPARE(r.Project.Pcc2.KFactor, 3.0f); // the other level is kept

    // ResetProjectResults clears the project totals and displayed THD; the derived supply figures
    // are left as they are.
    ResetProjectResults(r);
    QCOMPARE(r.Project.Pcc2.KFactor, 0.0f);
    QCOMPARE(r.Project.Pcc1DisplayedVoltageThd, 0.0f);
    QCOMPARE(r.Derived.UserIsc, 5.0f);
}

// The tests need no QApplication, so the appless main is used.
QTEST_APPLESS_MAIN(TestHarmonicEngine)
#include "tst_harmonicengine.moc"
