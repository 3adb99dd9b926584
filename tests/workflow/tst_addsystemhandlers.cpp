/*
 * Table-driven tests for the Add System view's handlers. Each test builds a HandlerFixture, which
 * defines the parameter table, adds the view's controls, copies state values into the fields and
 * connects the handlers. The test then drives the form through choose, setChecked, setText,
 * typeText and leave, and compares field texts, list selections, enabled and visible states, beeps
 * and hook calls with its data row. A checked radio runs its click handling even when set from
 * code, so the order of the setup steps decides what has already been adjusted when the step under
 * test runs. Drives exist only where a test calls loadDrives; otherwise every lookup runs over an
 * empty database.
 */
#include "calc/driveindex.h"
#include "formfixture.h"
#include "workflow/addsystemhandlers.h"
#include "workflow/addsystemview.h"
#include "workflow/interaction.h"
#include "workflow/systemslisthooks.h"

#include <QTest>

using namespace quillon;
namespace F = AddSystemField;

namespace {

// Every configuration control whose enabled state seriesChange checks; the linear load button is
// not among them, so its state is never compared.
const QStringList kConfigurationControls{F::PULSE06,  F::ACLINKBOX,     F::PULSE12,
                                         F::PULSE18,  F::ACLINKBOX_12P, F::rbMatrixSystem,
                                         F::DCLINKBOX};

// Builds one drive record with fixed series, configuration, voltage and short-circuit rating, so
// that drives differ only in power and model; every other field keeps its default-constructed
// value.
INVERTER_REC dunmarDrive(float powerHp, const QString& model)
{
    INVERTER_REC entry;
    entry.InverterSeries = kSeriesDunmar;
    entry.SID = kAtp6PulseAc3;
    entry.HP = powerHp;
    entry.Voltage = 480.0f;
    entry.ISC_RATED = 20000.0f;
    entry.PN = model;
    return entry;
}

// The Add System view with its handlers installed, over an empty drive
// database unless a test loads drives.
struct HandlerFixture : FormFixture
{
    HandlerFixture()
    {
        // The view's controls must exist before set_fields writes the state values into them and
        // before connect attaches handlers to them.
        AddSystemViewControls(form, false);
        set_fields(ctx, ValuesToFields);
        // The hooks only record or answer: ShowSystemResults collects the indexes it was asked to
        // show, and InputsReady returns the inputsReady member so a test can switch it.
        hooks.ShowSystemResults = [this](int index) { shownResults.append(index); };
        hooks.InputsReady = [this] { return inputsReady; };
        // Connected last, after the fields hold their defaults and the hooks are set, so setup
        // writes done by the constructor run no handler.
        view.connect();
    }

    // Dunmar 6-pulse drives with a 3 % AC reactor of 20 and 30 HP at 480 V.
    void loadDrives()
    {
        // Entries start at index 1 and DriveCount is set to 2 before BuildDriveIndex, so the index
        // is built over both drives; a 22 HP request then finds the next larger DM-30 and a 50 HP
        // request finds none.
        state.DriveDatabase[1] = dunmarDrive(20.0f, QStringLiteral("DM-20"));
        state.DriveDatabase[2] = dunmarDrive(30.0f, QStringLiteral("DM-30"));
        state.DriveCount = 2;
        BuildDriveIndex(state);
    }

    // Declared before view, like hooks, so both exist when view is constructed from them.
    ScriptedInteraction ui;
    SystemsListHooks hooks;
    AddSystemViewHandlers view{ctx, ui, hooks};
    // True by default, so the view treats the inputs as ready unless appTypeChange clears it.
    bool inputsReady = true;
    QList<int> shownResults;
};

} // namespace

// Every test has a _data function that fills a QTest table; the test runs once per row with a new
// fixture.
class TestAddSystemHandlers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seriesChange_data();
    void seriesChange();
    void configurationMovesSeries_data();
    void configurationMovesSeries();
    void thirtyHpRule_data();
    void thirtyHpRule();
    void motorPowerClamp_data();
    void motorPowerClamp();
    void motorPowerRules_data();
    void motorPowerRules();
    void efficiencyExit_data();
    void efficiencyExit();
    void numberExit_data();
    void numberExit();
    void estimateEfficiency_data();
    void estimateEfficiency();
    void appTypeChange_data();
    void appTypeChange();
    void initializeDriveLookup_data();
    void initializeDriveLookup();
};

// Columns: the radio checked first, the series item then chosen, the radio expected checked
// afterwards, the configuration controls expected enabled, the one picture panel expected visible
// and the selected series item expected at the end.
void TestAddSystemHandlers::seriesChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("itemAfter");

    // The configurations offered for item 1 and kept for items 3 and 4; item 2 offers only the
    // 6-pulse ones.
    const QStringList sixAndMore{F::PULSE06, F::ACLINKBOX,     F::PULSE12,
                                 F::PULSE18, F::ACLINKBOX_12P, F::DCLINKBOX};
    const QStringList sixOnly{F::PULSE06, F::ACLINKBOX, F::DCLINKBOX};
    QTest::newRow("Linear Load") << F::PULSE06 << 0 << F::LINEARLOAD << QStringList{} << 0 << 0;
    QTest::newRow("Dunmar from 12 pulse") << F::PULSE12 << 1 << F::PULSE06 << sixAndMore << 4 << 1;
    QTest::newRow("Holvek from 12 pulse") << F::PULSE12 << 2 << F::PULSE06 << sixOnly << 5 << 2;
    QTest::newRow("Talven keeps 18 pulse") << F::PULSE18 << 3 << F::PULSE18 << sixAndMore << 1 << 3;
    QTest::newRow("Talven from linear") << F::LINEARLOAD << 3 << F::PULSE06 << sixAndMore << 1 << 3;
    QTest::newRow("Morvik from matrix")
        << F::rbMatrixSystem << 4 << F::PULSE06 << sixAndMore << 2 << 4;
    // Item 5 allows only the matrix system, which becomes the checked radio.
    QTest::newRow("Serrin") << F::PULSE06 << 5 << F::rbMatrixSystem
                            << QStringList{F::rbMatrixSystem} << 3 << 5;
    // Without an item the matrix button and the DC-link list keep their state
    // (after Dunmar: the list enabled, the button not).
    QTest::newRow("no item") << F::PULSE06 << -1 << F::LINEARLOAD << QStringList{F::DCLINKBOX} << 0
                             << 0;
}

// Each row starts from item 1, checks the start radio, then chooses the row's item, which runs the
// series change.
void TestAddSystemHandlers::seriesChange()
{
    QFETCH(QString, before);
    QFETCH(int, item);
    QFETCH(QString, checked);
    QFETCH(QStringList, enabled);
    QFETCH(int, picture);
    QFETCH(int, itemAfter);

    HandlerFixture f;
    f.form.choose(F::cbDriveSeries, 1); // Dunmar: every configuration but matrix enabled
    // Checking the matrix or linear load button runs its click handling, which moves the series to
    // item 5 or 0 (see configurationMovesSeries); the next line puts item 1 back without running
    // the series handling.
    f.form.setChecked(before, true);
    if (before == F::rbMatrixSystem || before == F::LINEARLOAD)
        f.form.setSelectedIndex(F::cbDriveSeries, 1);
    f.form.choose(F::cbDriveSeries, item);

    QVERIFY(f.form.isChecked(checked));
    for (const QString& control : kConfigurationControls)
        QVERIFY2(f.form.isEnabled(control) == enabled.contains(control), qPrintable(control));
    // Exactly one of the six picture panels may be visible: for row "Serrin", panel 3 shows and
    // panels 0–2, 4 and 5 are hidden.
    for (int panel = 0; panel <= 5; ++panel)
        QCOMPARE(f.form.isVisible(F::seriesPictureName(panel)), panel == picture);
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), itemAfter);
}

// Only the 6-pulse, matrix and linear load buttons move the series: 6 pulse moves items 5 and 0 to
// item 1 and keeps items 2 and 4, matrix moves to 5, and linear load moves to 0.
void TestAddSystemHandlers::configurationMovesSeries_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("itemAfter");

    QTest::newRow("6 pulse while Serrin: Dunmar") << 5 << F::PULSE06 << 1;
    QTest::newRow("6 pulse while Linear Load: Dunmar") << 0 << F::PULSE06 << 1;
    QTest::newRow("6 pulse while Holvek stays") << 2 << F::PULSE06 << 2;
    QTest::newRow("6 pulse while Morvik stays") << 4 << F::PULSE06 << 4;
    QTest::newRow("matrix: Serrin") << 1 << F::rbMatrixSystem << 5;
    QTest::newRow("linear load: Linear Load") << 5 << F::LINEARLOAD << 0;
    QTest::newRow("12 pulse leaves the series") << 3 << F::PULSE12 << 3;
    QTest::newRow("18 pulse leaves the series") << 0 << F::PULSE18 << 0;
}

void TestAddSystemHandlers::configurationMovesSeries()
{
    QFETCH(int, item);
    QFETCH(QString, radio);
    QFETCH(int, itemAfter);

    HandlerFixture f;
    // Another radio is checked first, so the radio under test is never already the checked one
    // when its click handling runs.
    f.form.setChecked(radio == F::PULSE12 ? F::PULSE18 : F::PULSE12, true);
    f.form.setSelectedIndex(F::cbDriveSeries, item);
    f.form.setChecked(radio, true); // from code: runs the click handling
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), itemAfter);
}

// The rule applies when the configuration becomes 6 pulse at 30 HP or less: the DC-link list goes
// to item 1 and the AC-link list to item 0; above 30 HP both keep item 2.
void TestAddSystemHandlers::thirtyHpRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("kilowatts");
    QTest::addColumn<QString>("power");
    QTest::addColumn<int>("dcLink");
    QTest::addColumn<int>("acLink");

    QTest::newRow("25 HP: 3% DC-link, no AC") << F::PULSE18 << false << "25" << 1 << 0;
    QTest::newRow("31 HP: lists stay") << F::PULSE18 << false << "31" << 2 << 2;
    // 30.5 rounds to 30 and 31.5 to 32, halves going to the even number, so only 31.5 crosses the
    // limit.
    QTest::newRow("30.5 HP rounds to 30") << F::PULSE18 << false << "30.5" << 1 << 0;
    QTest::newRow("31.5 HP rounds to 32") << F::PULSE18 << false << "31.5" << 2 << 2;
    QTest::newRow("from a linear load") << F::LINEARLOAD << false << "10" << 1 << 0;
    // Kilowatts are divided by 0.746: 22.4 kW is 30.03 HP, which rounds to 30, and 23.5 kW is 31.5
    // HP, which rounds to 32.
    QTest::newRow("kW: 22.4 kW is 30.03 HP") << F::PULSE18 << true << "22.4" << 1 << 0;
    QTest::newRow("kW: 23.5 kW is 31.5 HP") << F::PULSE18 << true << "23.5" << 2 << 2;
    // With 6 pulse already checked, changing the reactor runs the handling but not the rule, so 25
    // HP keeps both lists at item 2.
    QTest::newRow("already 6 pulse: no switch") << F::PULSE06 << false << "25" << 2 << 2;
}

void TestAddSystemHandlers::thirtyHpRule()
{
    QFETCH(QString, before);
    QFETCH(bool, kilowatts);
    QFETCH(QString, power);
    QFETCH(int, dcLink);
    QFETCH(int, acLink);

    HandlerFixture f;
    f.state.PowerUnitKW = kilowatts;
    f.form.choose(F::cbDriveSeries, 1);
    f.form.setChecked(before, true);
    f.form.setText(Field::A109, power);
    f.form.setSelectedIndex(F::DCLINKBOX, 2);
    // Where 6 pulse is already checked, choosing the AC reactor runs the handling; otherwise the
    // reactor is placed without handling and checking 6 pulse runs it.
    if (before == F::PULSE06) {
        f.form.choose(F::ACLINKBOX, 2); // a change of the reactor runs the handling
    } else {
        f.form.setSelectedIndex(F::ACLINKBOX, 2);
        f.form.setChecked(F::PULSE06, true);
    }
    QCOMPARE(f.form.selectedIndex(F::DCLINKBOX), dcLink);
    QCOMPARE(f.form.selectedIndex(F::ACLINKBOX), acLink);
    // Every row ends in configuration class 1, whichever way the handling was reached.
    QCOMPARE(f.view.lastConfigurationClass(), 1);
}

// Leaving the power field clamps it to 0.1–2000 HP, which is 0.1–1492 kW (2000 × 0.746), shows one
// decimal and beeps once per correction; an empty field counts as 0 and becomes 0.1.
void TestAddSystemHandlers::motorPowerClamp_data()
{
    QTest::addColumn<bool>("kilowatts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    QTest::newRow("2500 HP") << false << "2500"
                             << "2000.0" << 1;
    QTest::newRow("2000 HP") << false << "2000"
                             << "2000.0" << 0;
    QTest::newRow("kW: 1600") << true << "1600"
                              << "1492.0" << 1;
    QTest::newRow("kW: 1492") << true << "1492"
                              << "1492.0" << 0;
    QTest::newRow("0") << false << "0"
                       << "0.1" << 1;
    QTest::newRow("empty") << false << ""
                           << "0.1" << 1;
    QTest::newRow("two decimals") << false << "25.26"
                                  << "25.3" << 0;
}

void TestAddSystemHandlers::motorPowerClamp()
{
    QFETCH(bool, kilowatts);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);

    HandlerFixture f;
    f.state.PowerUnitKW = kilowatts;
    f.form.setText(Field::A109, typed);
    f.form.leave(Field::A109);
    QCOMPARE(f.form.text(Field::A109), shown);
    QCOMPARE(f.ui.beeps(), beeps);
    QVERIFY(f.ui.texts().isEmpty()); // corrected, never refused with a message
}

void TestAddSystemHandlers::motorPowerRules_data()
{
    // An empty entered value means A109Enter never ran, so no value was recorded for the
    // comparison on exit.
    QTest::addColumn<QString>("entered"); // empty: the field was not entered
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("dcLink");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<bool>("notFound");
    QTest::addColumn<QString>("efficiency");

    // 10.0 recorded and 22 typed: the value changed, so the DC-link list resets to item 0, the
    // lookup picks DM-30, and the efficiency is estimated again, replacing the hand-edited 0.80.
    QTest::newRow("changed: next larger drive") << "10.0"
                                                << "22" << 0 << "DM-30" << false << "0.94";
    QTest::newRow("unchanged: nothing runs") << "22.0"
                                             << "22" << 1 << "kept" << false << "0.80";
    // At 50 HP no drive matches: the not-found marker shows, the catalog field is enabled for
    // typing and left empty, and the efficiency is still estimated.
    QTest::newRow("changed: no drive") << "10.0"
                                       << "50" << 0 << "" << true << "0.95";
    QTest::newRow("not entered counts as changed") << ""
                                                   << "22" << 0 << "DM-30" << false << "0.94";
}

void TestAddSystemHandlers::motorPowerRules()
{
    QFETCH(QString, entered);
    QFETCH(QString, typed);
    QFETCH(int, dcLink);
    QFETCH(QString, catalog);
    QFETCH(bool, notFound);
    QFETCH(QString, efficiency);

    HandlerFixture f;
    f.loadDrives();
    f.form.choose(F::cbDriveSeries, 1);
    f.form.setChecked(F::PULSE06, true);
    f.form.setSelectedIndex(F::DCLINKBOX, 1);
    f.form.setSelectedIndex(F::ACLINKBOX, 1);
    // As after a lookup that found a drive.
    f.form.setText(F::CatNumber, QStringLiteral("kept"));
    f.form.setEnabled(F::CatNumber, false);
    f.form.setVisible(F::NOT_FOUND, false);
    f.form.setText(Field::A112, QStringLiteral("0.80"));
    f.view.setEfficiencyEdited(true);
    if (!entered.isEmpty()) {
        f.form.setText(Field::A109, entered);
        f.view.A109Enter();
    }
    f.form.setText(Field::A109, typed);
    f.form.leave(Field::A109);

    QCOMPARE(f.form.selectedIndex(F::DCLINKBOX), dcLink);
    QCOMPARE(f.form.text(F::CatNumber), catalog);
    QCOMPARE(f.form.isVisible(F::NOT_FOUND), notFound);
    QCOMPARE(f.form.isEnabled(F::CatNumber), notFound);
    QCOMPARE(f.form.text(Field::A112), efficiency);
    // Leaving with "22" shows "22.0"; only when that equals the recorded value does the
    // hand-edited flag survive, because a changed power estimates the efficiency again and clears
    // the flag.
    QCOMPARE(f.view.efficiencyEdited(), entered == typed + QStringLiteral(".0"));
}

// Leaving the efficiency field clamps it to 0.50–1.00 with two decimals and a beep; the edited
// flag is set when the shown value differs from the one recorded on entry.
void TestAddSystemHandlers::efficiencyExit_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<bool>("edited");

    QTest::newRow("above 1") << "0.92"
                             << "1.5"
                             << "1.00" << 1 << true;
    QTest::newRow("below 0.5") << "0.92"
                               << "0.3"
                               << "0.50" << 1 << true;
    QTest::newRow("changed") << "0.92"
                             << "0.9"
                             << "0.90" << 0 << true;
    QTest::newRow("unchanged") << "0.92"
                               << "0.92"
                               << "0.92" << 0 << false;
}

void TestAddSystemHandlers::efficiencyExit()
{
    QFETCH(QString, entered);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    QFETCH(bool, edited);

    HandlerFixture f;
    f.form.setChecked(F::PULSE12, true);
    // The label is emptied so that its text afterwards proves the configuration handling ran on
    // exit.
    f.form.setText(F::Motor_Factor_Efficiency, QString());
    f.form.setText(Field::A112, entered);
    f.view.A112Enter();
    f.form.setText(Field::A112, typed);
    f.form.leave(Field::A112);
    QCOMPARE(f.form.text(Field::A112), shown);
    QCOMPARE(f.ui.beeps(), beeps);
    QCOMPARE(f.view.efficiencyEdited(), edited);
    // The configuration handling ran.
    QCOMPARE(f.form.text(F::Motor_Factor_Efficiency), QStringLiteral("Motor Efficiency:"));
}

// The count field receives only digits, so "1a.5" arrives as "15"; on exit values above 100 are
// clamped to 100 with a beep, and 0 is accepted.
void TestAddSystemHandlers::numberExit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    QTest::newRow("150") << "150"
                         << "100" << 1;
    QTest::newRow("0 stays") << "0"
                             << "0" << 0;
    QTest::newRow("only digits reach the field") << "1a.5"
                                                 << "15" << 0;
}

void TestAddSystemHandlers::numberExit()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, beeps);

    HandlerFixture f;
    f.form.setText(Field::A110, QString());
    f.form.typeText(Field::A110, keys);
    f.form.leave(Field::A110);
    QCOMPARE(f.form.text(Field::A110), shown);
    QCOMPARE(f.ui.beeps(), beeps);
}

void TestAddSystemHandlers::estimateEfficiency_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("kilowatts");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("efficiency");

    // For a linear load the field holds a power factor, here 0.88; for drives the estimate depends
    // on configuration and power, for example 0.95 at 100 HP and 0.88 at 5 HP for 6 pulse.
    QTest::newRow("linear load: power factor") << F::LINEARLOAD << false << "100"
                                               << "0.88";
    QTest::newRow("6 pulse, 100 HP") << F::PULSE06 << false << "100"
                                     << "0.95";
    QTest::newRow("6 pulse, 5 HP") << F::PULSE06 << false << "5"
                                   << "0.88";
    // 74.6 kW divided by 0.746 is 100 HP, so it gives the same 0.95 as the 100 HP row.
    QTest::newRow("kW: 74.6 kW is 100 HP") << F::PULSE06 << true << "74.6"
                                           << "0.95";
    QTest::newRow("12 pulse, 250 HP") << F::PULSE12 << false << "250"
                                      << "0.96";
}

void TestAddSystemHandlers::estimateEfficiency()
{
    QFETCH(QString, radio);
    QFETCH(bool, kilowatts);
    QFETCH(QString, power);
    QFETCH(QString, efficiency);

    HandlerFixture f;
    f.state.PowerUnitKW = kilowatts;
    f.form.setChecked(radio, true);
    f.form.setText(Field::A109, power);
    f.view.EstimateEfficiency();
    QCOMPARE(f.form.text(Field::A112), efficiency);
}

void TestAddSystemHandlers::appTypeChange_data()
{
    QTest::addColumn<bool>("ready");
    QTest::newRow("inputs ready: the record follows the view") << true;
    QTest::newRow("form being reset: display only") << false;
}

// System 1 starts as a 10 HP linear-load record, so the test can tell whether the view's 20 HP
// 6-pulse inputs reached it.
void TestAddSystemHandlers::appTypeChange()
{
    QFETCH(bool, ready);

    HandlerFixture f;
    f.loadDrives();
    SystemRecord& r = f.state.SystemTable[1];
    r.APP = QStringLiteral("Fan");
    r.MHP = 10.0f;
    r.MotorKW = 7.46f;
    r.MEF = 0.9f;
    r.NSY = 1;
    f.state.SystemCount = 1;
    f.state.CurrentSystem = 1;
    f.inputsReady = ready;
    f.form.choose(F::cbDriveSeries, 1);
    f.form.setChecked(F::PULSE06, true);
    f.form.setSelectedIndex(F::DCLINKBOX, 0);
    f.form.setSelectedIndex(F::ACLINKBOX, 1);
    f.form.setText(Field::A109, QStringLiteral("20"));
    f.form.setText(F::CatNumber, QString());

    f.view.AppTypeChange();
    // With the inputs ready, the record takes the view's power and configuration and its results
    // are shown; otherwise the record keeps its values and nothing is shown.
    QCOMPARE(r.MHP, ready ? 20.0f : 10.0f);
    QCOMPARE(r.ATP, ready ? int(kAtp6PulseAc3) : int(kAtpLinearLoad));
    QCOMPARE(f.shownResults, ready ? QList<int>{1} : QList<int>{});
    // The 20 HP request matches DM-20 exactly, and this lookup runs whether or not the inputs are
    // ready.
    QCOMPARE(f.form.text(F::CatNumber), QStringLiteral("DM-20")); // the lookup runs in any case
}

// At 50 HP there is no drive; an estimated efficiency is replaced, while a hand-edited one is kept
// and the view's own lookup runs.
void TestAddSystemHandlers::initializeDriveLookup_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("efficiency");
    QTest::addColumn<bool>("notFound");

    QTest::newRow("estimated") << false << "0.95" << false;
    QTest::newRow("edited by hand: kept, view's lookup") << true << "0.80" << true;
}

void TestAddSystemHandlers::initializeDriveLookup()
{
    QFETCH(bool, edited);
    QFETCH(QString, efficiency);
    QFETCH(bool, notFound);

    HandlerFixture f;
    f.loadDrives();
    f.form.choose(F::cbDriveSeries, 1);
    f.form.setChecked(F::PULSE06, true);
    f.form.setSelectedIndex(F::DCLINKBOX, 0);
    f.form.setSelectedIndex(F::ACLINKBOX, 1);
    f.form.setText(Field::A109, QStringLiteral("50"));
    f.form.setText(Field::A112, QStringLiteral("0.80"));
    f.view.setEfficiencyEdited(edited);

    f.view.InitializeDriveLookup();
    QCOMPARE(f.form.text(Field::A112), efficiency);
    QCOMPARE(f.form.isVisible(F::NOT_FOUND), notFound);
    // The not-found marker and an enabled catalog field go together: both come from the view's
    // lookup when it finds nothing.
    QCOMPARE(f.form.isEnabled(F::CatNumber), notFound);
}

// Runs the tests without a GUI application object; the moc include below is needed because a
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAddSystemHandlers)
#include "tst_addsystemhandlers.moc"
