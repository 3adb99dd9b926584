/*
 * Checks how the form's fields become calculation inputs, and how the whole project or a single
 * system is recalculated. Each test starts from a fresh FormFixture and fills its form and state.
 * It then calls the function under test with f.ctx and reads the results from the returned value
 * or from f.state. NoAutoLoadHost counts every host callback, so a test can show that auto-loading
 * was never asked for.
 */
#include "calc/autoload.h"
#include "formfixture.h"
#include "workflow/recalculation.h"

#include <QTest>

#include <cmath>

using namespace quillon;

namespace {

// Automatic loading stays off in these tests: the host is never asked.
class NoAutoLoadHost : public AutoLoadHost
{
public:
    // Every override just bumps calls, so a count of zero after RecalculateAll shows that none of
    // the four callbacks was made.
    void removeSystemSilently(int) override { ++calls; }
    void autoLoadSystemAppended(int) override { ++calls; }
    void recalculateAll() override { ++calls; }
    void autoLoadSwitchedOff() override { ++calls; }
    int calls = 0;
};

// User transformer 1000 kVA, 480 V, 5.75 %Z at 60 Hz.
void fillSupplyFields(FormModel& form)
{
    form.setText(Field::A101, QStringLiteral("50000"));
    form.setText(Field::A102, QStringLiteral("13800"));
    form.setText(Field::A103, QStringLiteral("8.00"));
    form.setText(Field::A104, QStringLiteral("10000"));
    form.setText(Field::A105, QStringLiteral("1000"));
    form.setText(Field::A106D, QStringLiteral("480"));
    form.setText(Field::A107, QStringLiteral("5.75"));
    // readCalcInputs reads A108 back as the 20000 A short circuit and A120 as the 80 % auto-load
    // level.
    form.setText(Field::A108, QStringLiteral("20000"));
    form.setText(Field::A111D, QStringLiteral("60"));
    form.setText(Field::A120, QStringLiteral("80.0"));
}

SystemRecord drive100Kw()
{
    SystemRecord s;
    s.IID = kSeriesDunmar;
    s.ATP = kAtp6PulseNoReactor;
    s.MotorKW = 100.0f;
    // MHP carries the same rating in horsepower: 100 / 0.746 is about 134.05.
    s.MHP = 100.0f / 0.746f;
    s.MEF = 0.95f;
    s.NSY = 1;
    s.Spectrum[5] = 30.0f;
    s.Defined = 1;
    return s;
}

} // namespace

class TestRecalculation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readCalcInputs();
    void recalculateAll();
    void singleSystemFromTheFields();
};

void TestRecalculation::readCalcInputs()
{
    FormFixture f;
    fillSupplyFields(f.form);
    // Index 1 selects the short-circuit mode, seen as transformerDataMode 1 below, so the kVA
    // comes from Isc and %Z.
    f.form.setSelectedIndex(Field::KVA_ISC, 1);
    f.form.setText(Field::A116, QStringLiteral("100"));
    f.form.setText(Field::A115, QStringLiteral("30.0"));
    f.form.setText(Field::A114, QStringLiteral("x")); // not a number: the parameter's value
    f.state.Parameters[Param::PreExistingVthd].value = 2.5f;

    const CalcInputs in = ReadCalcInputs(f.ctx);
    QCOMPARE(in.transformerDataMode, 1);
    // The short-circuit mode rates the transformer from Isc and %Z
    // (sqrt(3) * 480 V * 0.0575 * 20 kA), not from the hidden kVA field.
    QVERIFY2(qAbs(double(in.supply.serviceKva) - 956.09) < 0.01,
             qPrintable(QString::number(in.supply.serviceKva)));
    // Worked: 1.732 × 480 × 0.0575 is about 47.80, and times 20000 A that gives about 956 092 VA,
    // so 956.09 kVA rather than the 1000 in A105.
    QCOMPARE(in.supply.serviceSecondaryV, 480.0f);
    QCOMPARE(in.supply.serviceShortCircuitA, 20000.0f);
    QCOMPARE(in.supply.autoLoadLevelPct, 80.0);
    QCOMPARE(f.state.Supply.serviceImpedancePct, 5.75f); // read into the state as well
    QCOMPARE(in.preExisting.rmsCurrentA, 100.0);
    QCOMPARE(in.preExisting.currentThdPct, 30.0);
    QCOMPARE(in.preExisting.voltageThdPct, 2.5);
}

void TestRecalculation::recalculateAll()
{
    FormFixture f;
    fillSupplyFields(f.form);
    // A 60-character name is cut to its first 45 characters in the header, as checked below.
    f.form.setText(Field::ProjectName, QString(60, u'P'));
    f.form.setText(Field::StateFor, QStringLiteral("TX"));
    f.form.setText(Field::UtilityName, QStringLiteral("Grid Co"));
    f.state.SystemCount = 1;
    // Systems are numbered from 1, and the single-system test shows that index 0 is refused.
    f.state.SystemTable[1] = drive100Kw();
    f.state.CurrentSystem = 1;

    NoAutoLoadHost host;
    RecalculateAll(f.ctx, host);
    const CalcResults& r = f.state.Results;
    // 100 / 0.95 * 1000 / (sqrt(3) * 480 * 0.95 * 0.97)
    QVERIFY(std::fabs(r.Project.Pcc2.FundamentalA - 137.3976f) < 0.001f);
    // Worked: 105 263 W / (831.38 × 0.95 × 0.97 = 766.12) gives about 137.40 A. With one system,
    // the project and system figures match.
    QCOMPARE(r.System.Pcc2.FundamentalA, r.Project.Pcc2.FundamentalA);
    QVERIFY(r.UserLoading.LoadPct > 0.0f);
    QCOMPARE(f.state.Header.projectName, QString(45, u'P'));
    QCOMPARE(f.state.Header.state, QStringLiteral("TX"));
    QCOMPARE(f.state.Header.utilityName, QStringLiteral("Grid Co"));
    QCOMPARE(f.state.Parameters.value(Param::ServiceImpedancePct), 5.75f); // fields stored first
    QCOMPARE(host.calls, 0);
    QVERIFY(f.sink.messages.isEmpty());
}

void TestRecalculation::singleSystemFromTheFields()
{
    FormFixture f;
    fillSupplyFields(f.form);
    f.state.SystemCount = 1;
    f.state.SystemTable[1] = drive100Kw();
    // Index 0 returns false, while index 1, the slot filled above, calculates. The supply fields
    // are read into the state on the way, as the next check shows.
    QVERIFY(!Calculate_Single_System(f.ctx, 0));
    QVERIFY(Calculate_Single_System(f.ctx, 1));
    QCOMPARE(f.state.Supply.serviceSecondaryV, 480.0f);
    QVERIFY(f.state.Results.System.Pcc2.VoltageThd > 0.0f);
}

QTEST_APPLESS_MAIN(TestRecalculation)
#include "tst_recalculation.moc"
