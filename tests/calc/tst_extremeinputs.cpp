/*
 * Runs the whole harmonic calculation with each parameter of the parameter table at its minimum
 * and at its maximum, one at a time, all together and in two supply-against-load mixes, in both
 * transformer data modes. The data function starts from the table's defaults; the test turns the
 * values into CalcInputs, adds a drive system and a linear load sized from the motor power,
 * efficiency and system count values, recalculates, runs AutoLoadPageChange and recalculates
 * again. It then requires every result figure to be finite and every reported message to be a
 * calculation error code.
 */
#include "calc/autoload.h"
#include "calc/harmonicengine.h"
#include "calcfixtures.h"
#include "core/parameterlist.h"

#include <QTest>

#include <cmath>

using namespace quillon;
using namespace quillon::testing;

namespace {

// One value of every parameter the calculation reads.
struct ParameterValues
{
    // Indexed by parameter number from 1 to Param::Count; element 0 is not used.
    std::array<double, Param::Count + 1> value{};
};

ParameterValues defaults(const ParameterList& list)
{
    ParameterValues v;
    for (int n = 1; n <= Param::Count; ++n)
        v.value[std::size_t(n)] = double(list[n].value);
    return v;
}

CalcInputs inputsFrom(const ParameterValues& p, int mode)
{
    // Most supply fields take the value narrowed to float through v; the auto-load level and
    // pre-existing figures are assigned straight from the double.
    const auto v = [&](int n) { return float(p.value[std::size_t(n)]); };
    CalcInputs in;
    in.transformerDataMode = mode;
    in.supply.utilityKva = v(Param::UtilityKva);
    in.supply.utilitySecondaryV = v(Param::UtilitySecondaryV);
    in.supply.utilityImpedancePct = v(Param::UtilityImpedancePct);
    in.supply.utilityShortCircuitA = v(Param::UtilityShortCircuit);
    in.supply.serviceKva = v(Param::ServiceKva);
    in.supply.serviceSecondaryV = v(Param::ServiceSecondaryV);
    in.supply.serviceImpedancePct = v(Param::ServiceImpedancePct);
    in.supply.serviceShortCircuitA = v(Param::ServiceShortCircuit);
    in.supply.sourceFrequencyHz = v(Param::SourceFrequency);
    in.supply.autoLoadLevelPct = p.value[Param::AutoLoadLevel];
    in.preExisting.voltageThdPct = p.value[Param::PreExistingVthd];
    in.preExisting.currentThdPct = p.value[Param::PreExistingIthd];
    in.preExisting.rmsCurrentA = p.value[Param::PreExistingRmsCurrent];
    return in;
}

bool finite(const TransformerLoading& t)
{
    return std::isfinite(t.Pec) && std::isfinite(t.LoadKFactor) && std::isfinite(t.Derating)
           && std::isfinite(t.MaxCurrent) && std::isfinite(t.LoadPct);
}

bool finite(const DerivedSupply& d)
{
    return std::isfinite(d.UtilityRatedCurrent) && std::isfinite(d.UtilityIsc)
           && std::isfinite(d.UtilityInductance) && std::isfinite(d.UserRatedCurrent)
           && std::isfinite(d.UserIsc) && std::isfinite(d.UserInductance) && std::isfinite(d.VoltageRatio);
}

} // namespace

class TestExtremeInputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rangeEnds_data();
    void rangeEnds();
};

// Every range end of the parameter table, one at a time and all together, in
// both transformer data modes, with automatic loading on.
void TestExtremeInputs::rangeEnds_data()
{
    QTest::addColumn<ParameterValues>("values");
    QTest::addColumn<int>("mode");

    ParameterList list;
    RecordingMessageSink sink;
    DefineParameterTable(list, sink, 80.0);
    const ParameterValues standard = defaults(list);
    // Only these parameter numbers are varied; all others keep their defaults in every row.
    const int used[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 20};
    for (int mode : {0, 1}) {
        for (int n : used) {
            for (bool maximum : {false, true}) {
                ParameterValues v = standard;
                v.value[std::size_t(n)] = double(maximum ? list[n].maximum : list[n].minimum);
                // Rows are named by parameter number, for example A105 for parameter 5.
                QTest::addRow("mode %d, A1%02d at its %s", mode, n, maximum ? "maximum" : "minimum")
                    << v << mode;
            }
        }
        ParameterValues low = standard;
        ParameterValues high = standard;
        for (int n : used) {
            low.value[std::size_t(n)] = double(list[n].minimum);
            high.value[std::size_t(n)] = double(list[n].maximum);
        }
        QTest::addRow("mode %d, every minimum", mode) << low << mode;
        QTest::addRow("mode %d, every maximum", mode) << high << mode;
        // The weakest supply under the largest load and the stiffest under the smallest.
        ParameterValues weak = high;
        for (int n : {1, 4, 5, 8})
            weak.value[std::size_t(n)] = double(list[n].minimum);
        QTest::addRow("mode %d, weakest supply, largest load", mode) << weak << mode;
        ParameterValues stiff = low;
        for (int n : {1, 4, 5, 8})
            stiff.value[std::size_t(n)] = double(list[n].maximum);
        QTest::addRow("mode %d, stiffest supply, smallest load", mode) << stiff << mode;
    }
}

// The figures are numbers, never NaN or infinity; a failure is the silent
// stop or one of the two calculation error codes.
void TestExtremeInputs::rangeEnds()
{
    QFETCH(ParameterValues, values);
    QFETCH(int, mode);

    auto state = freshState();
    const CalcInputs in = inputsFrom(values, mode);
    const double motorHp = values.value[Param::MotorPower];
    // The system count is converted to std::uint16_t, which drops any fractional part.
    const auto units = std::uint16_t(values.value[Param::SystemCount]);
    const float efficiency = float(values.value[Param::Efficiency]);
    // The drive's power is given in kW through HpToKw, and MHP is then set to the horsepower
    // itself.
    SystemRecord drive = driveSystem(float(HpToKw(motorHp)), efficiency, units);
    drive.MHP = float(motorHp);
    addSystem(*state, drive);
    SystemRecord linear = linearLoad(float(HpToKw(motorHp)), efficiency, units);
    // Gives the linear load a fifth harmonic so it adds to the distortion results too.
    linear.Spectrum[5] = 3.0f;
    addSystem(*state, linear);
    state->CurrentSystem = 1;
    state->AutoLoadEnabled = true;

    Messages sink;
    TableHost host(*state, in, sink);
    // Recalculates, applies the automatic loading, then recalculates again, so the checks see
    // results computed after the loading change.
    host.recalculateAll();
    AutoLoadPageChange(*state, in, sink, host);
    host.recalculateAll();

    const CalcResults& r = state->Results;
    QVERIFY(finite(r.Derived));
    QVERIFY(allFinite(r.System.Pcc1));
    QVERIFY(allFinite(r.System.Pcc2));
    QVERIFY(allFinite(r.Project.Pcc1));
    QVERIFY(allFinite(r.Project.Pcc2));
    QVERIFY(std::isfinite(r.Project.Pcc1DisplayedVoltageThd));
    QVERIFY(std::isfinite(r.Project.Pcc2DisplayedVoltageThd));
    QVERIFY(finite(r.UtilityLoading));
    QVERIFY(finite(r.UserLoading));
    QVERIFY(std::isfinite(r.TotalLoad));
    for (float p : r.ApplicationPower)
        QVERIFY(std::isfinite(p));
    for (int i = 1; i <= state->SystemCount; ++i) {
        QVERIFY(std::isfinite(state->SystemTable[std::size_t(i)].MotorKW));
        QVERIFY(std::isfinite(state->SystemTable[std::size_t(i)].MHP));
    }
    // Every message must be a calculation error code; any other text fails the row and is printed.
    for (const QString& message : sink.messages)
        QVERIFY2(message.startsWith(QStringLiteral("Calculation Error Code: 000")), qPrintable(message));
}

QTEST_APPLESS_MAIN(TestExtremeInputs)
#include "tst_extremeinputs.moc"
