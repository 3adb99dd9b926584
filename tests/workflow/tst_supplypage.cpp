/*
 * Drives the supply page through a full WorkflowFixture. A project is opened, tabs are clicked and
 * fields are chosen, typed, left or clicked. The tests then check the labels, visibility,
 * enabling, clamped texts, beeps and recalculation counts that result. Some tests open kOneSystem
 * so that there is a user system. Others open an empty project, with or without the automatic load
 * system, to reach the rules that depend on which systems exist. f.ui records beeps and message
 * texts, and f.wf counts recalculations.
 */
#include "workflowfixture.h"

#include "workflow/supplypage.h"

using namespace quillon;
using namespace quillon::testing;

namespace S = SupplyField;

namespace {

// A single user system, shared by the tests that need at least one.
const QList<FileSystem> kOneSystem{{QStringLiteral("Lights"), 50.0}};

} // namespace

class TestSupplyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transformerDataMode_data();
    void transformerDataMode();
    void dedicatedTransformer();
    void automaticLoadClickRepeats();
    void newVoltageRebuildsTheAutomaticLoad();
    void exitClamps_data();
    void exitClamps();
    void enablingRule_data();
    void enablingRule();
    void restoreVoltage_data();
    void restoreVoltage();
};

void TestSupplyPage::transformerDataMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("description");
    // clang-format off
    QTest::newRow("kVA")           << 0 << "kVA Transformer:"      << "kVA"
                                   << "Specify transformer kVA rating.";
    QTest::newRow("short circuit") << 1 << "Short Circuit Rating:" << "Isc"
                                   << "Specify transformer short circuit rating.";
    // clang-format on
}

void TestSupplyPage::transformerDataMode()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(QString, description);

    WorkflowFixture f;
    f.openProject(kOneSystem);
    FormModel& form = f.form();
    // Starting on the other mode makes the choice below a real switch.
    form.choose(Field::KVA_ISC, 1 - mode);
    // The visible rating fields are range checked after the switch.
    form.setText(mode == 1 ? Field::A104 : Field::A101, QStringLiteral("10"));
    form.setText(mode == 1 ? Field::A108 : Field::A105, QStringLiteral("200000"));
    form.setText(Field::A120, QStringLiteral("5"));
    // Clearing earlier UI records makes beeps count only what the switch caused.
    f.ui.clear();
    form.choose(Field::KVA_ISC, mode);

    QCOMPARE(form.text(S::lblStep2KvaTransformer), caption);
    QCOMPARE(form.text(S::lblStep2Pcc1Unit), unit);
    QCOMPARE(form.text(S::lblStep2Pcc2Unit), unit);
    QCOMPARE(form.text(S::TR_LABEL1), description);
    QCOMPARE(form.isVisible(Field::A101), mode == 0);
    QCOMPARE(form.isVisible(Field::A105), mode == 0);
    QCOMPARE(form.isVisible(Field::A104), mode == 1);
    QCOMPARE(form.isVisible(Field::A108), mode == 1);
    // The lower limit depends on the mode: 10 rises to 50 for kVA (A101) and to 100 for short
    // circuit (A104). In both modes 200000 is cut to 100000, and A120's 5 rises to 10.0.
    QCOMPARE(form.text(mode == 1 ? Field::A104 : Field::A101),
             mode == 1 ? QStringLiteral("100") : QStringLiteral("50"));
    QCOMPARE(form.text(mode == 1 ? Field::A108 : Field::A105), QStringLiteral("100000"));
    QCOMPARE(form.text(Field::A120), QStringLiteral("10.0"));
    QCOMPARE(f.ui.beeps(), 3);
}

// Unchecking the dedicated transformer greys the utility transformer and
// restores its defaults; the PCC2 texts follow the box.
void TestSupplyPage::dedicatedTransformer()
{
    WorkflowFixture f;
    f.openProject(kOneSystem);
    FormModel& form = f.form();
    const QStringList utility{Field::pnlStep2HidePcc1, Field::A101, Field::A102, Field::A103,
                              Field::A104};
    for (const QString& field : utility)
        QVERIFY2(!form.isEnabled(field), qPrintable(field));
    // With the box unchecked after opening, the page shows the common service layout.
    QCOMPARE(form.text(S::lblStep2UserTransformer), QStringLiteral("Common Service Transformer"));
    QVERIFY(form.isVisible(S::lblCommonServiceNote));

    form.click(Field::PCC1_ENABLE);
    QVERIFY(f.state.Pcc1Enabled);
    for (const QString& field : utility)
        QVERIFY2(form.isEnabled(field), qPrintable(field));
    QCOMPARE(form.text(S::lblStep2UserTransformer),
             QStringLiteral("Dedicated Facility Transformer"));
    QCOMPARE(form.text(S::lblStep2Pcc2Definition),
             QStringLiteral("PCC2 = Point of Common Coupling at secondary of the facility XFMR."));
    QCOMPARE(form.text(S::lblPccLocation), QStringLiteral("Facility XFMR Primary Side"));
    QCOMPARE(form.text(S::imgStep2OneLine), QStringLiteral("dedicated"));
    QVERIFY(!form.isVisible(S::lblCommonServiceNote));

    // The utility values are changed so that the later uncheck can be seen restoring 50000 and
    // 8.00.
    form.setText(Field::A101, QStringLiteral("20000"));
    form.setText(Field::A103, QStringLiteral("6.00"));
    form.click(Field::PCC1_ENABLE);
    QVERIFY(!f.state.Pcc1Enabled);
    for (const QString& field : utility)
        QVERIFY2(!form.isEnabled(field), qPrintable(field));
    QCOMPARE(form.text(Field::A101), QStringLiteral("50000"));
    QCOMPARE(form.text(Field::A102), QStringLiteral("13800"));
    QCOMPARE(form.text(Field::A103), QStringLiteral("8.00"));
    QCOMPARE(form.text(Field::A104), QStringLiteral("10000"));
    QCOMPARE(form.text(S::lblStep2Pcc2Definition),
             QStringLiteral("PCC2 = Point of Common Coupling at secondary of the service XFMR."));
    QCOMPARE(form.text(S::lblPccLocation), QStringLiteral("Service XFMR Secondary Side"));

    // A reset keeps the panel greyed: loading the fields enables them.
    ShowProjectSystem(*f.wf, WizardPage::Step2);
    QVERIFY(!form.isEnabled(Field::A101));
}

// Clicking the box runs twice: the page change handling three times, then the
// recalculation; the automatic load system is added once.
void TestSupplyPage::automaticLoadClickRepeats()
{
    WorkflowFixture f;
    f.openProject(kOneSystem);
    f.clickTab(WizardPage::Step2);
    const int before = f.wf->recalculations();
    f.form().click(Field::cbMinUserTransformerLoad);
    // Each click is expected to add 2 * (3 + 1) = 8 recalculations to the count taken after the
    // tab was shown.
    QCOMPARE(f.wf->recalculations() - before, 2 * (3 + 1));
    // The automatic load system is appended after the one user system, so it becomes number 2.
    QCOMPARE(f.state.SystemCount, 2);
    QCOMPARE(f.state.AutoLoadSystem, 2);
    QVERIFY(f.form().isEnabled(Field::A120));
    QVERIFY(f.state.AutoLoadEnabled);

    f.form().click(Field::cbMinUserTransformerLoad);
    QCOMPARE(f.state.SystemCount, 1);
    // Unchecking removes it, and AutoLoadSystem goes back to 0.
    QCOMPARE(f.state.AutoLoadSystem, 0);
    QVERIFY(!f.form().isEnabled(Field::A120));

    // Checked again, a new one at the end of the table.
    f.form().click(Field::cbMinUserTransformerLoad);
    QCOMPARE(f.state.SystemCount, 2);
    QCOMPARE(f.state.AutoLoadSystem, 2);
    // None of the toggles shows a message.
    QVERIFY(f.ui.texts().isEmpty());
}

// A new PCC2 voltage takes the automatic load system out and puts a new one,
// sized for that voltage, back.
void TestSupplyPage::newVoltageRebuildsTheAutomaticLoad()
{
    WorkflowFixture f(true);
    f.openProject({}, true);
    f.clickTab(WizardPage::Step2);
    // With no user systems and automatic loading on, the only system, number 1, is the automatic
    // load system.
    QCOMPARE(f.state.SystemCount, 1);
    QCOMPARE(f.state.AutoLoadSystem, 1);
    // The automatic load's MotorKW before the voltage changes, kept for comparison.
    const float kwAt480 = f.state.SystemTable[1].MotorKW;
    // Timer3Timer applies the enabling rules. A106D must be enabled for the choice below, as
    // enablingRule shows for a project with only the automatic load.
    Timer3Timer(*f.wf);
    QVERIFY(f.form().isEnabled(Field::A106D));

    // The index of "208" is looked up in the list, so the test does not depend on where the entry
    // sits.
    f.form().choose(Field::A106D, int(f.form().items(Field::A106D).indexOf(QStringLiteral("208"))));
    // Still one system and still number 1, so the rebuild replaced the automatic load rather than
    // adding another.
    QCOMPARE(f.state.SystemCount, 1);
    QCOMPARE(f.state.AutoLoadSystem, 1);
    QVERIFY(f.form().isChecked(Field::cbMinUserTransformerLoad));
    QCOMPARE(f.state.Supply.serviceSecondaryV, 208.0f);
    // The same share of a transformer at a lower voltage is less power.
    QVERIFY(f.state.SystemTable[1].MotorKW < kwAt480);
}

void TestSupplyPage::exitClamps_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    // clang-format off
    QTest::newRow("A120 below")    << "A120" << "5"     << "10.0"   << 1;
    QTest::newRow("A120 above")    << "A120" << "150"   << "100.0"  << 1;
    QTest::newRow("A120 inside")   << "A120" << "75.44" << "75.4"   << 0;
    QTest::newRow("A114 above")    << "A114" << "95"    << "80.0"   << 1;
    QTest::newRow("A115 inside")   << "A115" << "12"    << "12.0"   << 0;
    QTest::newRow("A116 above")    << "A116" << "20000" << "10000"  << 1;
    QTest::newRow("A116 empty")    << "A116" << ""      << "0"      << 0;
    QTest::newRow("A119 above")    << "A119" << "10001" << "10000"  << 1;
    QTest::newRow("A107 below")    << "A107" << "0"     << "0.01"   << 1;
    QTest::newRow("A107 above")    << "A107" << "45"    << "30.00"  << 1;
    QTest::newRow("A107 decimals") << "A107" << "5.756" << "5.76"   << 0;
    // clang-format on
}

void TestSupplyPage::exitClamps()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);

    WorkflowFixture f;
    // The load level takes input only while automatic loading is on.
    f.openProject(kOneSystem, field == QLatin1String("A120"));
    // A107 sits on Step2 and the other fields on Step5.
    f.clickTab(field == QLatin1String("A107") ? WizardPage::Step2 : WizardPage::Step5);
    const int before = f.wf->recalculations();
    f.form().setText(field, typed);
    // The clamp is applied when the field is left.
    f.form().leave(field);
    QCOMPARE(f.form().text(field), shown);
    QCOMPARE(f.ui.beeps(), beeps);
    // The recalculation is expected even for rows where nothing was clamped.
    QVERIFY(f.wf->recalculations() > before);
}

void TestSupplyPage::enablingRule_data()
{
    QTest::addColumn<int>("userSystems");
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<bool>("voltageEnabled");
    QTest::addColumn<bool>("frequencyEnabled");
    // Voltage stays editable while there is no user system. Frequency stays editable only while
    // there is no system at all, so the automatic load alone locks the frequency but not the
    // voltage.
    QTest::newRow("no systems") << 0 << false << true << true;
    QTest::newRow("one user system") << 1 << false << false << false;
    QTest::newRow("only the automatic load") << 0 << true << true << false;
    QTest::newRow("automatic load and a user system") << 1 << true << false << false;
}

void TestSupplyPage::enablingRule()
{
    QFETCH(int, userSystems);
    QFETCH(bool, autoLoad);
    QFETCH(bool, voltageEnabled);
    QFETCH(bool, frequencyEnabled);

    WorkflowFixture f;
    f.openProject(userSystems ? kOneSystem : QList<FileSystem>{}, autoLoad);
    f.clickTab(WizardPage::Step2);
    QCOMPARE(f.state.SystemCount, userSystems + (autoLoad ? 1 : 0));
    // The enabling is checked only after Timer3Timer has run.
    Timer3Timer(*f.wf);
    QCOMPARE(f.form().isEnabled(Field::A106D), voltageEnabled);
    QCOMPARE(f.form().isEnabled(Field::A111D), frequencyEnabled);
}

void TestSupplyPage::restoreVoltage_data()
{
    QTest::addColumn<bool>("withSystem");
    QTest::addColumn<QString>("voltage");
    // Restoring sets the voltage back to 480 only when there is no system. In both rows A105 goes
    // to 1500 and KVA_ISC to index 0.
    QTest::newRow("no systems: 480") << false << "480";
    QTest::newRow("systems: unchanged") << true << "208";
}

void TestSupplyPage::restoreVoltage()
{
    QFETCH(bool, withSystem);
    QFETCH(QString, voltage);
    WorkflowFixture f;
    f.openProject(withSystem ? kOneSystem : QList<FileSystem>{});
    f.form().setText(Field::A106D, QStringLiteral("208"));
    f.form().setText(Field::A105, QStringLiteral("2500"));
    f.form().click(Field::BitBtn9);
    QCOMPARE(f.form().text(Field::A106D), voltage);
    QCOMPARE(f.form().text(Field::A105), QStringLiteral("1500"));
    QCOMPARE(f.form().selectedIndex(Field::KVA_ISC), 0);
}

QTEST_MAIN(TestSupplyPage)
#include "tst_supplypage.moc"
