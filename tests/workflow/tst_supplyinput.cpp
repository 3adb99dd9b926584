/*
 * Tests how supply inputs move between form fields, the shared state and a project file.
 * ReadSupplyInputs parses field texts into state.Supply. TransferHeaderToInputs pushes a loaded
 * HeaderImage out to the fields, the parameter list and Supply. ConnectSupplyPage wires the
 * handling behind BitBtn9 and PCC1_ENABLE. The last test writes a project with WriteProjectFile
 * and reopens it with ReadProjectFile. Each test builds a fresh FormFixture whose form, state,
 * calls and sink record what the code under test did, and the temporary directory checked once in
 * initTestCase holds the settings and project files.
 */
#include "files/projectfile.h"
#include "files/settingsstore.h"
#include "formfixture.h"
#include "workflow/projectfileinput.h"
#include "workflow/supplyinput.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

namespace {

// Gives every field that ReadSupplyInputs reads a parseable value. This is the known baseline that
// textsThatAreNoNumbers later compares failed reads against.
void fillSupplyFields(FormModel& form)
{
    form.setText(Field::A101, QStringLiteral("25000"));
    form.setText(Field::A102, QStringLiteral("4160"));
    form.setText(Field::A103, QStringLiteral("6.25"));
    form.setText(Field::A104, QStringLiteral("22000"));
    form.setText(Field::A105, QStringLiteral("2500"));
    form.setText(Field::A106D, QStringLiteral("415"));
    form.setText(Field::A107, QStringLiteral("5.50"));
    form.setText(Field::A108, QStringLiteral("30000"));
    form.setText(Field::A111D, QStringLiteral("50"));
    form.setText(Field::A120, QStringLiteral("65.0"));
}

} // namespace

class TestSupplyInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readSupplyInputs();
    void textsThatAreNoNumbers();
    void frequencyRoundsHalfToEven_data();
    void frequencyRoundsHalfToEven();
    void transferHeaderToInputs();
    void serviceVoltageBand_data();
    void serviceVoltageBand();
    void transformerDataMode_data();
    void transformerDataMode();
    void restore_data();
    void restore();
    void dedicatedTransformer();
    void saveAndOpenKeepTheInputs();

private:
    // One temporary directory for the whole class; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_dir;
};

void TestSupplyInput::initTestCase()
{
    // Test mode sends QStandardPaths lookups to test-only locations, so nothing written during the
    // run touches the user's real files.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestSupplyInput::readSupplyInputs()
{
    FormFixture f;
    fillSupplyFields(f.form);
    ReadSupplyInputs(f.ctx);
    const SupplyData& s = f.state.Supply;
    // Each text from fillSupplyFields arrives as the matching number; for example, "6.25" becomes
    // 6.25f and the A106D entry "415" becomes 415.
    QCOMPARE(s.utilityKva, 25000.0f);
    QCOMPARE(s.utilitySecondaryV, 4160.0f);
    QCOMPARE(s.utilityImpedancePct, 6.25f);
    QCOMPARE(s.utilityShortCircuitA, 22000.0f);
    QCOMPARE(s.serviceKva, 2500.0f);
    QCOMPARE(s.serviceSecondaryV, 415.0f);
    QCOMPARE(s.serviceImpedancePct, 5.5f);
    QCOMPARE(s.serviceShortCircuitA, 30000.0f);
    QCOMPARE(s.sourceFrequencyHz, 50.0f);
    // The auto load level is compared against a double, unlike the float fields above it.
    QCOMPARE(s.autoLoadLevelPct, 65.0);
}

void TestSupplyInput::textsThatAreNoNumbers()
{
    FormFixture f;
    fillSupplyFields(f.form);
    ReadSupplyInputs(f.ctx);
    // Snapshot of a good read. Every field below is then made unreadable, so each value must stay
    // as it was rather than drop to zero.
    const SupplyData before = f.state.Supply;
    for (const QString& field : {Field::A101, Field::A102, Field::A103, Field::A104, Field::A105,
                                 Field::A107, Field::A108, Field::A111D, Field::A120})
        f.form.setText(field, QStringLiteral("1.2.3"));
    f.form.setText(Field::A106D, QStringLiteral("999")); // not an entry: the list shows nothing
    // An empty text is expected to be treated like any other unparseable value.
    f.form.setText(Field::A102, QString());
    // Sixty nines overflow a float. The test expects serviceKva to keep its old value rather than
    // take an infinite one.
    f.form.setText(Field::A105, QString(60, u'9')); // beyond single precision
    ReadSupplyInputs(f.ctx);
    const SupplyData& after = f.state.Supply;
    // Every field, including the A106D entry that is not in the list, must come through unchanged.
    QCOMPARE(after.utilityKva, before.utilityKva);
    QCOMPARE(after.utilitySecondaryV, before.utilitySecondaryV);
    QCOMPARE(after.utilityImpedancePct, before.utilityImpedancePct);
    QCOMPARE(after.utilityShortCircuitA, before.utilityShortCircuitA);
    QCOMPARE(after.serviceKva, before.serviceKva);
    QCOMPARE(after.serviceSecondaryV, before.serviceSecondaryV);
    QCOMPARE(after.serviceImpedancePct, before.serviceImpedancePct);
    QCOMPARE(after.serviceShortCircuitA, before.serviceShortCircuitA);
    QCOMPARE(after.sourceFrequencyHz, before.sourceFrequencyHz);
    QCOMPARE(after.autoLoadLevelPct, before.autoLoadLevelPct);
}

void TestSupplyInput::frequencyRoundsHalfToEven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("hz");
    // The frequency is rounded to a whole number with ties to even. 62.5 goes down to 62 and 63.5
    // goes up to 64, while 59.6 simply rounds to 60.
    QTest::newRow("62.5 -> 62") << "62.5" << 62.0f;
    QTest::newRow("63.5 -> 64") << "63.5" << 64.0f;
    QTest::newRow("59.6 -> 60") << "59.6" << 60.0f;
    // No range check is made here, so 70 Hz is stored as typed.
    QTest::newRow("out of range is kept") << "70" << 70.0f;
}

void TestSupplyInput::frequencyRoundsHalfToEven()
{
    QFETCH(QString, text);
    QFETCH(float, hz);
    FormFixture f;
    f.form.setText(Field::A111D, text);
    ReadSupplyInputs(f.ctx);
    // The rounded whole number is what ends up in Supply.
    QCOMPARE(f.state.Supply.sourceFrequencyHz, hz);
}

void TestSupplyInput::transferHeaderToInputs()
{
    FormFixture f;
    int autoLoadClicks = 0;
    // Counts clicks on the auto-load box, so the test can see that checking it from
    // TransferHeaderToInputs runs its handler.
    f.form.setClickHandler(Field::cbMinUserTransformerLoad, [&] { ++autoLoadClicks; });
    ProjectHeader& image = f.state.HeaderImage;
    image.projectName = QStringLiteral("Mill");
    image.contact = QStringLiteral("Jo");
    image.company = QStringLiteral("Paper Co");
    image.title = QStringLiteral("Engineer");
    image.address = QStringLiteral("1 Road");
    image.city = QStringLiteral("Town");
    image.state = QStringLiteral("MN");
    image.zip = QStringLiteral("55001");
    image.country = QStringLiteral("USA");
    image.telArea = QStringLiteral("555");
    image.telNumber = QStringLiteral("555-0100");
    image.faxNumber = QStringLiteral("555-0101");
    image.email = QStringLiteral("jo@example.com");
    image.utilityName = QStringLiteral("Grid");
    image.utilityKva = 20000.0f;
    image.utilitySecondaryV = 13200.0f;
    image.utilityImpedancePct = 7.5f;
    image.utilityShortCircuitA = 12000.0f;
    image.serviceKva = 1000.0f;
    image.serviceSecondaryV = 480.0f;
    image.serviceImpedancePct = 5.75f;
    image.serviceShortCircuitA = 25000.0f;
    image.sourceFrequencyHz = 50.0f;
    image.transformerDataMode = 1;
    image.preExistingVthdPct = 2.5f;
    image.preExistingIthdPct = 15.0f;
    image.preExistingRmsCurrentA = 120.0f;
    image.autoLoadLevelPct = 90.0;
    // The checked state of the auto-load box comes from AutoLoadEnabled, not from HeaderImage.
    f.state.AutoLoadEnabled = true;
    f.state.ProjectNotes = QStringLiteral("one\ntwo");

    TransferHeaderToInputs(f.ctx);

    // The expected texts show the formatting of each field. Impedances get two decimals (7.50,
    // 5.75). A120 and the pre-existing THD values get one (90.0, 15.0, 2.5). The others are whole
    // numbers. Both A106/A106D and A111/A111D get the same value.
    const QList<std::pair<QString, QString>> texts = {
        {Field::ProjectName, "Mill"}, {Field::ContactFor, "Jo"}, {Field::Companyfor, "Paper Co"},
        {Field::Titlefor, "Engineer"}, {Field::AddressFor, "1 Road"}, {Field::CityFor, "Town"},
        {Field::StateFor, "MN"}, {Field::ZipFor, "55001"}, {Field::CountryFor, "USA"},
        {Field::AreaCodeFor, "555"}, {Field::TelFor, "555-0100"}, {Field::FaxFor, "555-0101"},
        {Field::EmailFor, "jo@example.com"}, {Field::UtilityName, "Grid"},
        {Field::A101, "20000"}, {Field::A102, "13200"}, {Field::A103, "7.50"},
        {Field::A104, "12000"}, {Field::A105, "1000"}, {Field::A106, "480"},
        {Field::A106D, "480"}, {Field::A107, "5.75"}, {Field::A108, "25000"},
        {Field::A111, "50"}, {Field::A111D, "50"}, {Field::A120, "90.0"},
        {Field::A114, "2.5"}, {Field::A115, "15.0"}, {Field::A116, "120"},
        {Field::ProjectNotes, "one\ntwo"},
    };
    for (const auto& [field, text] : texts)
        QCOMPARE(f.form.text(field), text);

    // The transfer also copies the header values into the parameter list and into Supply, not only
    // into the fields.
    const ParameterList& p = f.state.Parameters;
    QCOMPARE(p.value(Param::UtilityKva), 20000.0f);
    QCOMPARE(p.value(Param::UtilityImpedancePct), 7.5f);
    QCOMPARE(p.value(Param::ServiceSecondaryV), 480.0f);
    QCOMPARE(p.value(Param::SourceFrequency), 50.0f);
    // The level is a double in the header, but the parameter list compares equal to 90.0f.
    QCOMPARE(p.value(Param::AutoLoadLevel), 90.0f);
    QCOMPARE(p.value(Param::PreExistingRmsCurrent), 120.0f);
    QCOMPARE(p.value(Param::PreExistingIthd), 15.0f);
    const SupplyData& s = f.state.Supply;
    QCOMPARE(s.utilitySecondaryV, 13200.0f);
    QCOMPARE(s.serviceShortCircuitA, 25000.0f);
    QCOMPARE(s.sourceFrequencyHz, 50.0f);
    QCOMPARE(s.autoLoadLevelPct, 90.0);

    // transformerDataMode 1 selects the second entry of KVA_ISC.
    QCOMPARE(f.form.selectedIndex(Field::KVA_ISC), 1);
    QVERIFY(f.form.isChecked(Field::cbMinUserTransformerLoad));
    QCOMPARE(autoLoadClicks, 1); // its click handling ran
    QVERIFY(f.calls.isEmpty());  // selecting the data mode from code runs nothing

    // Storing the fields afterwards keeps the opened values.
    set_fields(f.ctx, FieldsToValues);
    // The texts written above parse back to the same numbers. For example, "50" stays 50 and
    // "20000" stays 20000, so storing the fields changes no value.
    QCOMPARE(p.value(Param::SourceFrequency), 50.0f);
    QCOMPARE(p.value(Param::UtilityKva), 20000.0f);
}

void TestSupplyInput::serviceVoltageBand_data()
{
    QTest::addColumn<float>("voltage");
    QTest::addColumn<QString>("entry");
    // Each voltage maps to the list entry of its band, as the boundary rows show. 176 to 200 gives
    // 200, above 200 to 208 gives 208, 460.1 to 528 gives 480, and anything below 176 or above 528
    // falls to 575.
    QTest::newRow("150 is below every band") << 150.0f << "575";
    QTest::newRow("175.9") << 175.9f << "575";
    QTest::newRow("176") << 176.0f << "200";
    QTest::newRow("200") << 200.0f << "200";
    QTest::newRow("200.5") << 200.5f << "208";
    QTest::newRow("208") << 208.0f << "208";
    QTest::newRow("220") << 220.0f << "230";
    QTest::newRow("240") << 240.0f << "240";
    QTest::newRow("300") << 300.0f << "380";
    QTest::newRow("400") << 400.0f << "415";
    QTest::newRow("440") << 440.0f << "460";
    QTest::newRow("460.1") << 460.1f << "480";
    QTest::newRow("500") << 500.0f << "480";
    QTest::newRow("528") << 528.0f << "480";
    QTest::newRow("528.1") << 528.1f << "575";
    QTest::newRow("600") << 600.0f << "575";
    QTest::newRow("13800") << 13800.0f << "575";
}

void TestSupplyInput::serviceVoltageBand()
{
    QFETCH(float, voltage);
    QFETCH(QString, entry);
    FormFixture f;
    f.state.HeaderImage.serviceSecondaryV = voltage;
    TransferHeaderToInputs(f.ctx);
    QCOMPARE(f.form.text(Field::A106D), entry);
    // The text and the selected index must agree, so the entry is really selected in the list
    // rather than only shown.
    QCOMPARE(f.form.selectedIndex(Field::A106D), int(serviceVoltageItems().indexOf(entry)));
    QCOMPARE(f.state.Supply.serviceSecondaryV, voltage); // the value itself, not the band
}

void TestSupplyInput::transformerDataMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    // Any mode above 1 selects index 1, and any negative mode selects index 0, as the rows for 7
    // and -1 show.
    QTest::newRow("2 and above") << 7 << 1;
    QTest::newRow("negative") << -1 << 0;
}

void TestSupplyInput::transformerDataMode()
{
    QFETCH(int, mode);
    QFETCH(int, index);
    FormFixture f;
    // Starting on the other index proves that the transfer sets the selection, rather than finding
    // it already right.
    f.form.setSelectedIndex(Field::KVA_ISC, 1 - index);
    f.state.HeaderImage.transformerDataMode = mode;
    TransferHeaderToInputs(f.ctx);
    QCOMPARE(f.form.selectedIndex(Field::KVA_ISC), index);
}

void TestSupplyInput::restore_data()
{
    QTest::addColumn<int>("systems");
    QTest::addColumn<QString>("voltage");
    // Restoring sets A106/A106D to 480 only when there are no systems. With a system, the 208
    // entered before the click stays.
    QTest::newRow("no systems") << 0 << "480";
    QTest::newRow("with systems the voltage stays") << 1 << "208";
}

void TestSupplyInput::restore()
{
    QFETCH(int, systems);
    QFETCH(QString, voltage);
    FormFixture f;
    // The page is connected before the click, so that clicking BitBtn9 reaches the supply page's
    // handling.
    ConnectSupplyPage(f.ctx);
    fillSupplyFields(f.form);
    f.form.setText(Field::UtilityName, QStringLiteral("Grid"));
    f.form.setText(Field::A106, QStringLiteral("208"));
    f.form.setText(Field::A106D, QStringLiteral("208"));
    // Nines in the pre-existing fields, so that their reset to zero can be seen.
    for (const QString& field : {Field::A114, Field::A115, Field::A116, Field::A117, Field::A118,
                                 Field::A119})
        f.form.setText(field, QStringLiteral("9"));
    f.form.setSelectedIndex(Field::KVA_ISC, 1);
    // SystemCount decides whether the voltage is reset.
    f.state.SystemCount = systems;

    f.form.click(Field::BitBtn9);

    // Expected restored values: utility 50000 kVA at 13800 V, 8.00 % and 10000 A; service 1500
    // kVA, 5.75 % and 10000 A; 60 Hz. The pre-existing values become zero and the utility name is
    // cleared.
    const QList<std::pair<QString, QString>> texts = {
        {Field::UtilityName, ""},  {Field::A101, "50000"}, {Field::A102, "13800"},
        {Field::A103, "8.00"},     {Field::A104, "10000"}, {Field::A114, "0.0"},
        {Field::A115, "0.0"},      {Field::A116, "0"},     {Field::A117, "0.0"},
        {Field::A118, "0.0"},      {Field::A119, "0"},     {Field::A105, "1500"},
        {Field::A106, voltage},    {Field::A106D, voltage}, {Field::A107, "5.75"},
        {Field::A108, "10000"},    {Field::A111, "60"},    {Field::A111D, "60"},
        {Field::A120, "65.0"}, // the load level is not a supply default
    };
    for (const auto& [field, text] : texts)
        QCOMPARE(f.form.text(field), text);
    QCOMPARE(f.form.selectedIndex(Field::KVA_ISC), 0);
    // Restoring also returns KVA_ISC to 0. It records exactly the KVA_ISCChange handling followed
    // by one RecalculateAll, in that order.
    QCOMPARE(f.calls, (QStringList{"KVA_ISCChange", "RecalculateAll"}));
}

void TestSupplyInput::dedicatedTransformer()
{
    FormFixture f;
    // The settings go to a file in the temporary directory, so the PROGRAM/L51 value written on
    // each toggle can be read back.
    SettingsStore settings(m_dir.filePath(QStringLiteral("pcc1.ini")));
    f.ctx.settings = &settings;
    QList<bool> options;
    // Records the new state every time the hook fires, in order.
    f.ctx.hooks.Pcc1OptionChanged = [&](bool on) { options.append(on); };
    ConnectSupplyPage(f.ctx);
    fillSupplyFields(f.form);

    // Checking enables the utility transformer fields and keeps the typed 25000. Only
    // UpdatePcc2Texts runs, and L51 is stored as "1".
    f.form.click(Field::PCC1_ENABLE);
    QVERIFY(f.state.Pcc1Enabled);
    for (const QString& field : {Field::pnlStep2HidePcc1, Field::A101, Field::A102, Field::A103,
                                 Field::A104})
        QVERIFY(f.form.isEnabled(field));
    QCOMPARE(f.form.text(Field::A101), QStringLiteral("25000"));
    QCOMPARE(f.calls, QStringList{QStringLiteral("UpdatePcc2Texts")});
    QCOMPARE(settings.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("L51"), {}), QStringLiteral("1"));

    // Unchecked from code: the click handling runs as well.
    f.calls.clear();
    f.form.setChecked(Field::PCC1_ENABLE, false);
    QVERIFY(!f.state.Pcc1Enabled);
    for (const QString& field : {Field::pnlStep2HidePcc1, Field::A101, Field::A102, Field::A103,
                                 Field::A104})
        QVERIFY(!f.form.isEnabled(field));
    // Unchecking puts the utility transformer back to 50000, 13800, 8.00 and 10000, whatever was
    // typed before.
    QCOMPARE(f.form.text(Field::A101), QStringLiteral("50000"));
    QCOMPARE(f.form.text(Field::A102), QStringLiteral("13800"));
    QCOMPARE(f.form.text(Field::A103), QStringLiteral("8.00"));
    QCOMPARE(f.form.text(Field::A104), QStringLiteral("10000"));
    QCOMPARE(f.form.text(Field::A105), QStringLiteral("2500")); // the PCC2 transformer stays
    // Here the recalculation is recorded before the PCC2 text update, and L51 is stored as "0".
    QCOMPARE(f.calls, (QStringList{"RecalculateAll", "UpdatePcc2Texts"}));
    QCOMPARE(settings.ReadString(QStringLiteral("PROGRAM"), QStringLiteral("L51"), {}), QStringLiteral("0"));
    // The hook fired once per change, each time with the new state.
    QCOMPARE(options, (QList<bool>{true, false}));
}

void TestSupplyInput::saveAndOpenKeepTheInputs()
{
    // The saved side sets everything through the form. PCC1_ENABLE is clicked so that its handling
    // sets Pcc1Enabled in the state.
    FormFixture saved;
    ConnectSupplyPage(saved.ctx);
    fillSupplyFields(saved.form);
    saved.form.setSelectedIndex(Field::KVA_ISC, 1);
    saved.form.setChecked(Field::cbMinUserTransformerLoad, true);
    saved.form.click(Field::PCC1_ENABLE);
    saved.form.setText(Field::A114, QStringLiteral("3.5"));
    saved.form.setText(Field::A115, QStringLiteral("22.0"));
    saved.form.setText(Field::A116, QStringLiteral("310"));
    saved.form.setText(Field::ProjectNotes, QStringLiteral("first\n\nthird"));
    saved.state.PowerUnitKW = true;
    saved.state.Header.projectName = QStringLiteral("Water works");
    saved.state.Header.utilityName = QStringLiteral("Grid");
    // CollectProjectFileFields takes the record from the form and the state. That record is both
    // what WriteProjectFile stores and the reference the reopened values are compared with.
    const ProjectFileFields written = CollectProjectFileFields(saved.form, saved.state);

    const QString path = m_dir.filePath(QStringLiteral("inputs.QLX1KProj"));
    QVERIFY(WriteProjectFile(saved.state, written, saved.sink, path));

    FormFixture opened;
    // The file is opened in two passes, first the header only and then with the systems, before
    // the header is transferred into the fields.
    QVERIFY(ReadProjectFile(opened.state, opened.sink, nullptr, path, ReadHeaderOnly));
    QVERIFY(ReadProjectFile(opened.state, opened.sink, nullptr, path, ReadWithSystems));
    TransferHeaderToInputs(opened.ctx);
    // The box is set from the Pcc1Enabled that was read, so the collected record reflects the
    // stored state.
    opened.form.setChecked(Field::PCC1_ENABLE, opened.state.Pcc1Enabled);
    const ProjectFileFields read = CollectProjectFileFields(opened.form, opened.state);

    QCOMPARE(read.utilityKva, written.utilityKva);
    QCOMPARE(read.utilitySecondaryV, written.utilitySecondaryV);
    QCOMPARE(read.utilityImpedance, written.utilityImpedance);
    QCOMPARE(read.utilityShortCircuit, written.utilityShortCircuit);
    QCOMPARE(read.serviceKva, written.serviceKva);
    QCOMPARE(read.serviceSecondaryV, written.serviceSecondaryV);
    QCOMPARE(read.serviceImpedance, written.serviceImpedance);
    QCOMPARE(read.serviceShortCircuit, written.serviceShortCircuit);
    QCOMPARE(read.sourceFrequency, written.sourceFrequency);
    QCOMPARE(read.autoLoadLevel, written.autoLoadLevel);
    QCOMPARE(read.preExistingVthd, written.preExistingVthd);
    QCOMPARE(read.preExistingIthd, written.preExistingIthd);
    QCOMPARE(read.preExistingRmsCurrent, written.preExistingRmsCurrent);
    QCOMPARE(read.notes, written.notes);
    // The expected mode is 1 because the saved form selected KVA_ISC index 1.
    QCOMPARE(read.transformerDataMode, 1);
    QVERIFY(read.autoLoadChecked);
    QVERIFY(read.pcc1Enabled);
    QVERIFY(read.powerUnitKw);
    QCOMPARE(opened.form.text(Field::ProjectName), QStringLiteral("Water works"));
    QCOMPARE(opened.form.text(Field::UtilityName), QStringLiteral("Grid"));
    // Neither the write nor the read may report a message through its sink.
    QVERIFY(saved.sink.messages.isEmpty());
    QVERIFY(opened.sink.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestSupplyInput)
#include "tst_supplyinput.moc"
