/*
 * Tests the Add System view workflow. Each test builds a form fixture that holds the view's
 * controls and a small drive database, then sets form fields and calls RunDriveLookup,
 * Update_Record_System or Transfer_Record_To_System. It then checks the form controls, the system
 * table and the shared parameters. Order matters: the lookup reads the drive index, so any test
 * that edits database entries must call BuildDriveIndex again before looking up. Separate tests
 * cover application-type radio handling, series codes and the display names of systems.
 */
#include "calc/driveindex.h"
#include "formfixture.h"
#include "workflow/addsystemview.h"
#include "workflow/systemname.h"
#include "workflow/systemrecordtransfer.h"

#include <QTest>

using namespace quillon;
namespace F = AddSystemField;

namespace {

// Builds one database entry at 480 V with a rated short-circuit current of 20000. Only the fifth
// element of the current-distortion array is set, so tests can tell entries apart by Spectrum[5]
// or VoltageSpectrum[5].
INVERTER_REC drive(std::int32_t series, std::int32_t type, float powerHp, spectrum_type spectrum,
                   bool dcLink, const QString& model, float fifthPct)
{
    INVERTER_REC entry;
    entry.InverterSeries = series;
    entry.SID = type;
    entry.HP = powerHp;
    entry.Voltage = 480.0f;
    entry.ISC_RATED = 20000.0f;
    entry.SPECTRUM = spectrum;
    entry.DCLINK = dcLink;
    entry.PN = model;
    entry.ITHD_ARR[5] = fifthPct;
    return entry;
}

// The form with the Add System view over a small Talven database.
struct ViewFixture : FormFixture
{
    ViewFixture()
    {
        AddSystemViewControls(form, false);
        // Entries occupy indices 1 to 4, matching DriveCount. Entries 1 and 2 share series, type
        // and power and differ only in spectrum kind, which updateRecordFromView relies on. Entry
        // 4 is type 2 with a DC link and is the match in integratedChokeDropsExternalOne.
        state.DriveDatabase[1] =
            drive(1, 5, 10.0f, spectrum_type::Current, false, QStringLiteral("TV-10-DA"), 30);
        state.DriveDatabase[2] =
            drive(1, 5, 10.0f, spectrum_type::Voltage, false, QStringLiteral("TV-10-DA-V"), 4);
        state.DriveDatabase[3] =
            drive(1, 5, 15.0f, spectrum_type::Current, false, QStringLiteral("TV-15-DA"), 25);
        state.DriveDatabase[4] =
            drive(1, 2, 10.0f, spectrum_type::Current, true, QStringLiteral("TV-10-D-INT"), 35);
        state.DriveCount = 4;
        // The index is built after all entries are written; lookups go through it, not through the
        // raw table.
        BuildDriveIndex(state);
        // Set to the same value as every entry's ISC_RATED.
        state.Results.Derived.UserIsc = 20000.0f;
    }

    // Talven, 6 pulse with 3 % DC-link choke and 3 % AC reactor.
    void showTalvenSystem(const QString& powerText, const QString& efficiencyText)
    {
        // Series index 3 reads back as series code 1 (IID) in updateRecordFromView. The mapping is
        // not linear: code 2 shows as index 4 and code 4 as index 1 in the transfer tests.
        form.setSelectedIndex(F::cbDriveSeries, 3);
        form.setChecked(F::PULSE06, true);
        form.setSelectedIndex(F::DCLINKBOX, 1);
        form.setSelectedIndex(F::ACLINKBOX, 1);
        // A110 holds the number of systems and A112 the efficiency; updateRecordFromView reads
        // them back into NSY and MEF.
        form.setText(Field::A109, powerText);
        form.setText(Field::A110, QStringLiteral("2"));
        form.setText(Field::A112, efficiencyText);
    }
};

} // namespace

class TestAddSystemView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupShowsTheDrive();
    void lookupUsesTheEfficiencyField_data();
    void lookupUsesTheEfficiencyField();
    void lookupNotFound();
    void integratedChokeDropsExternalOne();
    void emptyDatabaseLeavesTheView();
    void updateRecordFromView();
    void updateRecordInKilowatts();
    void updateLinearLoad();
    void unchangedUpdateIsNotAModification();
    void transferRecordToView();
    void transferInKilowatts();
    void setApplicationTypeOrder();
    void seriesChangeRunsForUnknownCode();
    void displayNames();
};

void TestAddSystemView::lookupShowsTheDrive()
{
    ViewFixture f;
    f.showTalvenSystem(QStringLiteral("10.0"), QStringLiteral("0.93"));
    // At 10 HP and 480 V the current-spectrum 10 HP entry is shown and the catalog box is locked,
    // because a database entry now supplies it.
    const DriveMatch match = RunDriveLookup(f.ctx);
    QVERIFY(match.found);
    QCOMPARE(f.form.text(F::CatNumber), QStringLiteral("TV-10-DA"));
    QVERIFY(!f.form.isEnabled(F::CatNumber));
    QVERIFY(!f.form.isVisible(F::NOT_FOUND));
    QVERIFY(!f.form.isVisible(F::DCLINK_LABEL));
    QCOMPARE(f.form.text(F::Motor_Factor_Efficiency), QStringLiteral("Motor Efficiency:"));
}

void TestAddSystemView::lookupUsesTheEfficiencyField_data()
{
    // Worked example for the 0.88 row: 0.88/e is 1, so only the voltage ratio acts, giving 10 ×
    // 460/415 ≈ 11.08 HP. That is above 10, so the 15 HP entry is taken.
    QTest::addColumn<QString>("efficiencyText");
    QTest::addColumn<QString>("model");

    // 415 V, Talven: 10 HP * 460/415 * 0.88/e.
    QTest::newRow("0.88: 11.08 HP takes 15") << "0.88"
                                             << "TV-15-DA";
    QTest::newRow("0.70: 13.93 HP takes 15") << "0.70"
                                             << "TV-15-DA";
    // 19.51 HP is above 15 HP, the largest power in the fixture database, so no entry matches and
    // the catalog box ends empty.
    QTest::newRow("0.50: 19.51 HP, nothing") << "0.50"
                                             << "";
    QTest::newRow("no number: 10 HP unadjusted") << "x"
                                                 << "TV-10-DA";
}

void TestAddSystemView::lookupUsesTheEfficiencyField()
{
    QFETCH(QString, efficiencyText);
    QFETCH(QString, model);

    ViewFixture f;
    // All four entries are moved to 415 V and the index is rebuilt; with A106D also at 415 the
    // lookup matches by voltage and scales the power by 460/415.
    for (int i = 1; i <= 4; ++i)
        f.state.DriveDatabase[std::size_t(i)].Voltage = 415.0f;
    BuildDriveIndex(f.state);
    f.form.setText(Field::A106D, QStringLiteral("415"));
    f.showTalvenSystem(QStringLiteral("10.0"), efficiencyText);
    RunDriveLookup(f.ctx);
    QCOMPARE(f.form.text(F::CatNumber), model);
}

void TestAddSystemView::lookupNotFound()
{
    ViewFixture f;
    // 40 HP exceeds every entry (the largest is 15), so the lookup fails, the catalog box stays
    // editable for manual entry and the warning shows.
    f.showTalvenSystem(QStringLiteral("40.0"), QStringLiteral("0.93"));
    QVERIFY(!RunDriveLookup(f.ctx).found);
    QCOMPARE(f.form.text(F::CatNumber), QString());
    QVERIFY(f.form.isEnabled(F::CatNumber));
    QVERIFY(f.form.isVisible(F::NOT_FOUND));

    // A linear load finds no drive and needs none.
    f.form.setChecked(F::LINEARLOAD, true);
    // A linear load still reports no match, but the view treats that as normal: the catalog box is
    // locked, the warning is hidden and the label switches from efficiency to power factor.
    QVERIFY(!RunDriveLookup(f.ctx).found);
    QVERIFY(!f.form.isEnabled(F::CatNumber));
    QVERIFY(!f.form.isVisible(F::NOT_FOUND));
    QCOMPARE(f.form.text(F::Motor_Factor_Efficiency), QStringLiteral("Power Factor:"));
}

void TestAddSystemView::integratedChokeDropsExternalOne()
{
    ViewFixture f;
    f.showTalvenSystem(QStringLiteral("10.0"), QStringLiteral("0.93"));
    // With the AC reactor list at index 0 the lookup asks for type 2 and matches the DC-link
    // entry. The view then shows DCLINK_LABEL, resets the external choke list to 0, and the
    // application type reads back as 1.
    f.form.setSelectedIndex(F::ACLINKBOX, 0); // type 2: 3 % DC-link choke
    QVERIFY(RunDriveLookup(f.ctx).found);
    QCOMPARE(f.form.text(F::CatNumber), QStringLiteral("TV-10-D-INT"));
    QVERIFY(f.form.isVisible(F::DCLINK_LABEL));
    QCOMPARE(f.form.selectedIndex(F::DCLINKBOX), 0);
    QCOMPARE(GetApplicationType(f.form), 1);
}

void TestAddSystemView::emptyDatabaseLeavesTheView()
{
    FormFixture f;
    // A bare FormFixture has no drive entries, so the lookup shows NOT_FOUND2 rather than
    // NOT_FOUND and leaves the catalog box editable.
    AddSystemViewControls(f.form, true);
    f.form.setChecked(F::PULSE06, true);
    QVERIFY(!RunDriveLookup(f.ctx).found);
    QVERIFY(f.form.isVisible(F::NOT_FOUND2));
    QVERIFY(!f.form.isVisible(F::NOT_FOUND));
    QVERIFY(f.form.isEnabled(F::CatNumber));
}

void TestAddSystemView::updateRecordFromView()
{
    ViewFixture f;
    // Record 3 has no name, so the update gives it the default name with the index padded to three
    // digits and also writes that name back into the form.
    f.state.SystemCount = 3;
    f.showTalvenSystem(QStringLiteral("10.0"), QStringLiteral("0.93"));
    f.form.setText(Field::A110, QStringLiteral("0"));
    RunDriveLookup(f.ctx);
    Update_Record_System(f.ctx, 3);

    const SystemRecord& r = f.state.SystemTable[3];
    QCOMPARE(r.APP, QStringLiteral("Load System: 003"));
    QCOMPARE(f.form.text(F::SystemIndentification), QStringLiteral("Load System: 003"));
    QCOMPARE(r.IID, 1);
    QCOMPARE(r.ATP, 5);
    QCOMPARE(r.MHP, 10.0f);
    // 10 HP × 0.746 kW per HP gives 7.46 kW.
    QCOMPARE(r.MotorKW, 7.46f);
    QCOMPARE(r.NSY, std::uint16_t(1)); // 0 counts as one system
    // The count field was set to "0" above; both the record and the shared parameter hold 1.
    QCOMPARE(f.state.Parameters.value(Param::SystemCount), 1.0f);
    QCOMPARE(r.MEF, 0.93f);
    QCOMPARE(r.Defined, std::uint8_t(1));
    QCOMPARE(r.AutoLoad, 0);
    QCOMPARE(r.Catalog, QStringLiteral("TV-10-DA-V")); // the voltage entry is taken last
    // Element 1 is the fundamental and is stored as 100; element 5 holds the matched entry's
    // fifth-harmonic value.
    QCOMPARE(r.Spectrum[1], 100.0f);
    QCOMPARE(r.Spectrum[5], 30.0f);
    QCOMPARE(r.VoltageSpectrum[5], 4.0f);
    QVERIFY(f.state.ProjectModified);
    // The controls show the codes again.
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), 3);
    QVERIFY(f.form.isChecked(F::PULSE06));
    QCOMPARE(f.form.selectedIndex(F::DCLINKBOX), 1);
    QCOMPARE(f.form.selectedIndex(F::ACLINKBOX), 1);
}

void TestAddSystemView::updateRecordInKilowatts()
{
    ViewFixture f;
    f.state.SystemCount = 1;
    // In kilowatt mode the power field is read as kW: 7.46 kW / 0.746 gives back 10 HP. No lookup
    // runs before the update here.
    f.state.PowerUnitKW = true;
    f.showTalvenSystem(QStringLiteral("7.46"), QStringLiteral("0.93"));
    f.form.setText(F::SystemIndentification, QStringLiteral("Pump P-101"));
    Update_Record_System(f.ctx, 1);
    const SystemRecord& r = f.state.SystemTable[1];
    QCOMPARE(r.APP, QStringLiteral("Pump P-101"));
    QCOMPARE(r.MotorKW, 7.46f);
    // NSY is 2 because showTalvenSystem writes "2" into the count field.
    QCOMPARE(r.MHP, 10.0f);
    QCOMPARE(r.NSY, std::uint16_t(2));
}

void TestAddSystemView::updateLinearLoad()
{
    ViewFixture f;
    f.state.SystemCount = 1;
    // A non-zero value is planted first so the test shows that a linear-load update clears the
    // spectrum.
    f.state.SystemTable[1].Spectrum[5] = 12.0f;
    f.form.setChecked(F::LINEARLOAD, true);
    f.form.setText(Field::A109, QStringLiteral("50.0"));
    f.form.setText(Field::A112, QStringLiteral("0.88"));
    f.form.setText(F::CatNumber, QStringLiteral("LIGHTING-PANEL-LP-0001"));
    RunDriveLookup(f.ctx);
    // The catalog text is entered again after the lookup, so the update reads the 22-character
    // text whatever the lookup left in the box.
    f.form.setText(F::CatNumber, QStringLiteral("LIGHTING-PANEL-LP-0001"));
    Update_Record_System(f.ctx, 1);
    const SystemRecord& r = f.state.SystemTable[1];
    QCOMPARE(r.ATP, 0);
    QCOMPARE(r.IID, 0);
    QCOMPARE(r.Catalog, QStringLiteral("LIGHTING-PANEL-LP-00")); // cut to 20
    QCOMPARE(r.Spectrum, HarmonicArray{});
    QCOMPARE(r.VoltageSpectrum, HarmonicArray{});
}

void TestAddSystemView::unchangedUpdateIsNotAModification()
{
    ViewFixture f;
    f.state.SystemCount = 1;
    f.showTalvenSystem(QStringLiteral("10.0"), QStringLiteral("0.93"));
    RunDriveLookup(f.ctx);
    Update_Record_System(f.ctx, 1);
    // The flag is cleared so the second, identical update can show that it sets nothing; the
    // changed efficiency afterwards does set it.
    f.state.ProjectModified = false;
    Update_Record_System(f.ctx, 1);
    QVERIFY(!f.state.ProjectModified);
    f.form.setText(Field::A112, QStringLiteral("0.94"));
    Update_Record_System(f.ctx, 1);
    QVERIFY(f.state.ProjectModified);
}

void TestAddSystemView::transferRecordToView()
{
    ViewFixture f;
    f.state.SystemCount = 1;
    SystemRecord& r = f.state.SystemTable[1];
    r.APP = QStringLiteral("Chiller CH-2");
    r.IID = 2;
    r.ATP = 8;
    r.MHP = 20.0f;
    r.MotorKW = 1.0f; // recomputed from the power shown
    r.MEF = 0.9f;
    r.NSY = 3;
    r.Catalog = QStringLiteral("not shown");
    // The transfer maps IID 2 to series index 4 and ATP 8 to six-pulse with DC list 1 and AC list
    // 2. It copies MHP, NSY and MEF into the parameters and recomputes MotorKW as 20 × 0.746 =
    // 14.92. The stored catalog text is not copied to the form.
    Transfer_Record_To_System(f.ctx, 1);

    QCOMPARE(f.form.text(F::SystemIndentification), QStringLiteral("Chiller CH-2"));
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), 4);
    QVERIFY(f.form.isChecked(F::PULSE06));
    QCOMPARE(f.form.selectedIndex(F::DCLINKBOX), 1);
    QCOMPARE(f.form.selectedIndex(F::ACLINKBOX), 2);
    QCOMPARE(f.state.Parameters.value(Param::MotorPower), 20.0f);
    QCOMPARE(f.state.Parameters.value(Param::SystemCount), 3.0f);
    QCOMPARE(f.state.Parameters.value(Param::Efficiency), 0.9f);
    QCOMPARE(r.MotorKW, 14.92f);
    QVERIFY(f.form.text(F::CatNumber) != QStringLiteral("not shown"));

    // Shown and confirmed unchanged, the record stays as it was.
    set_fields(f.ctx, ValuesToFields);
    f.state.ProjectModified = false;
    Update_Record_System(f.ctx, 1);
    QCOMPARE(r.APP, QStringLiteral("Chiller CH-2"));
    QCOMPARE(r.IID, 2);
    QCOMPARE(r.ATP, 8);
    QCOMPARE(r.MHP, 20.0f);
    QCOMPARE(r.NSY, std::uint16_t(3));
    QVERIFY(!f.state.ProjectModified);
}

void TestAddSystemView::transferInKilowatts()
{
    ViewFixture f;
    f.state.SystemCount = 1;
    f.state.PowerUnitKW = true;
    SystemRecord& r = f.state.SystemTable[1];
    // ATP 11 selects the 18-pulse button and IID 4 series index 1. In kilowatt mode MotorKW is
    // shown as the power and MHP is derived as 74.6 / 0.746 = 100.
    r.ATP = 11;
    r.IID = 4;
    r.MotorKW = 74.6f;
    Transfer_Record_To_System(f.ctx, 1);
    QCOMPARE(f.state.Parameters.value(Param::MotorPower), 74.6f);
    QCOMPARE(r.MHP, 100.0f);
    QVERIFY(f.form.isChecked(F::PULSE18));
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), 1);
}

void TestAddSystemView::setApplicationTypeOrder()
{
    // The radio button's click handling sees the lists reset to "No"; the
    // type's list items follow without running anything.
    ViewFixture f;
    QStringList seen;
    // Records the DC and AC list indices at the moment the radio button's click handler runs.
    f.form.setClickHandler(F::PULSE06, [&] {
        seen << QStringLiteral("%1/%2")
                    .arg(f.form.selectedIndex(F::DCLINKBOX))
                    .arg(f.form.selectedIndex(F::ACLINKBOX));
    });
    // The DC list is set to 2 first, so the reset to 0 before the click can be observed.
    f.form.setSelectedIndex(F::DCLINKBOX, 2);
    Set_Application_Type(f.form, 9);
    QCOMPARE(seen, QStringList{QStringLiteral("0/0")});
    QCOMPARE(GetApplicationType(f.form), 9);
    // Already checked: no click.
    Set_Application_Type(f.form, 4);
    // Type 4 uses the same radio button as type 9, so no second click is recorded, yet the lists
    // still follow the new type.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(GetApplicationType(f.form), 4);
}

void TestAddSystemView::seriesChangeRunsForUnknownCode()
{
    ViewFixture f;
    int changes = 0;
    // Counts change notifications from the series box.
    f.form.setChangeHandler(F::cbDriveSeries, [&] { ++changes; });
    f.form.setSelectedIndex(F::cbDriveSeries, 2);
    // Unknown code 9 leaves index 2 in place but still fires a change; code 3 selects index 5. Two
    // calls give two changes.
    SeriestoVFDSystem(f.form, 9);
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), 2);
    SeriestoVFDSystem(f.form, 3);
    QCOMPARE(f.form.selectedIndex(F::cbDriveSeries), 5);
    QCOMPARE(changes, 2);
}

void TestAddSystemView::displayNames()
{
    // A stored APP name is used as is, an empty one gets the padded default, and indices 0 or
    // above SystemCount give an empty string.
    GlobalState state;
    state.SystemCount = 7;
    state.SystemTable[2].APP = QStringLiteral("Fan");
    QCOMPARE(SystemDisplayName(state, 2), QStringLiteral("Fan"));
    QCOMPARE(SystemDisplayName(state, 7), QStringLiteral("Load System: 007"));
    QCOMPARE(SystemDisplayName(state, 8), QString());
    QCOMPARE(SystemDisplayName(state, 0), QString());
}

QTEST_GUILESS_MAIN(TestAddSystemView)
#include "tst_addsystemview.moc"
