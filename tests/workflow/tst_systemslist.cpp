/*
 * Drives the systems list through the form, the tree and the list object in a ListFixture, then
 * compares the results. The fixture's state is checked after each action: the table, the count,
 * the current and automatic-load system, and the modified flag. So are the tree categories and
 * titles, the form controls and every message text f.ui collected. Answers to any question are
 * queued on f.ui before the action that asks it. Most tests finish with f.checkConsistent(), and a
 * long random run calls it after every step. The two helpers in the anonymous namespace write
 * records straight into the table, as a loaded project would, without going through the add view.
 */
#include "randomsteps.h"
#include "systemslistfixture.h"

#include <QRandomGenerator>

using namespace quillon;

namespace {

// Expected message texts, compared exactly with what f.ui collected, so any change of wording in
// the list's messages must be mirrored here.
const QString kNoSystems = QStringLiteral("No systems have been defined.");
const QString kAskAdd = QStringLiteral("This project does not contain any systems, would you like "
                                       "to add a system to the active project?");
const QString kSelect =
    QStringLiteral("Please select a system by clicking on the \"System Name\".");
const QString kRemove = QStringLiteral("Remove system?");
const QString kRemoveAutoLoad =
    QStringLiteral("The selected system is used for automatic transformer loading, remove "
                   "system and disable automatic transformer loading?");
const QString kAutoLoadNotEditable =
    QStringLiteral("Linear system is automatically updated when minimum Facility/Distribution "
                   "Transformer (PCC2) load function is active.");
const QString kNoMatch =
    QStringLiteral("We are unable to find a drive/system that matches the specified motor "
                   "power!\n\nPress Yes to try again or Abort to go back to the project overview.");
const QString kMaximum = QStringLiteral("Maximum number of systems reached.");
const QString kSelectToCalculate =
    QStringLiteral("Please select system by clicking on the \"System Name\"");

// A system as a project file leaves it.
SystemRecord storedSystem(const QString& name, std::int32_t type, float powerHp, float efficiency)
{
    // Fills the record fields directly, the way a loaded project holds them, so tests can start
    // from values the add view would round or never produce.
    SystemRecord r;
    r.APP = name;
    r.ATP = type;
    // IID follows the type: 0 for kAtpLinearLoad, 3 for kAtpMatrix and 4 for any other type.
    r.IID = type == kAtpLinearLoad ? 0 : (type == kAtpMatrix ? 3 : 4);
    r.MHP = powerHp;
    // Horsepower is converted at 0.746 kW per HP, so 100 HP stores 74.6, the figure mainSystemData
    // expects when the power unit is kW.
    r.MotorKW = powerHp * 0.746f;
    r.MEF = efficiency;
    // One system per record by default; mainSystemData overrides it with 3 to see the count label.
    r.NSY = 1;
    return r;
}

// SystemTable is 1-based: list element i goes to index i + 1 and index 0 is never written. The
// tree is rebuilt last, once the table and SystemCount agree, so it sees every loaded entry.
void loadSystems(ListFixture& f, const QList<SystemRecord>& systems)
{
    for (int i = 0; i < systems.size(); ++i)
        f.state.SystemTable[std::size_t(i + 1)] = systems[i];
    f.state.SystemCount = int(systems.size());
    f.list.RebuildSystemsTree();
}

} // namespace

class TestSystemsList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addingSystems();
    void emptyNameKeepsItsNumber();
    void removeSystem_data();
    void removeSystem();
    void removeOnlySystem();
    void gates_data();
    void gates();
    void askToAddOpensTheView();
    void maximumNumberOfSystems();
    void updateSystem_data();
    void updateSystem();
    void editGoBackLeavesTheSystem();
    void notFoundQuestion_data();
    void notFoundQuestion();
    void removedWhileEditing_data();
    void removedWhileEditing();
    void calcClick();
    void treeOrderAndDefinedSystems();
    void refreshSystemsView_data();
    void refreshSystemsView();
    void mainSystemData_data();
    void mainSystemData();
    void automaticLoadSystem();
    void randomActionsKeepTheListConsistent();
};

// Adds three systems through the view: a named one, an unnamed 6-pulse one, and an unnamed
// 12-pulse one with power 40 and count 4. Unnamed systems get "Load System: " plus their 1-based
// number padded to three digits.
void TestSystemsList::addingSystems()
{
    ListFixture f;
    f.addSystem(QStringLiteral("Pump"));
    // Only the first add is checked for the category count; with no systems the tree has a single
    // placeholder category (see removeOnlySystem).
    QCOMPARE(f.list.tree().CategoryCount(), kSystemTreeCategoryCount); // first add: five categories
    f.addSystem(QString(), F::PULSE06);
    f.addSystem(QString(), F::PULSE12, QStringLiteral("40"), QStringLiteral("4"));

    QCOMPARE(f.names(), (QStringList{"Pump", "Load System: 002", "Load System: 003"}));
    QCOMPARE(f.categoryTitles(0), QStringList{"Pump"});
    QCOMPARE(f.categoryTitles(1), QStringList{"Load System: 002"});
    QCOMPARE(f.categoryTitles(2), QStringList{"Load System: 003 (4)"});
    // The last system added becomes the current one, here number 3.
    QCOMPARE(f.state.CurrentSystem, 3);
    QVERIFY(f.state.ProjectModified);
    QCOMPARE(f.form.text(L::lblStep3NumberOfSystemsValue), QStringLiteral("3"));
    // The Step 5 list names the systems without their count, the new one chosen.
    QCOMPARE(f.form.items(L::cboDefinedSystems),
             (QStringList{"Pump", "Load System: 002", "Load System: 003"}));
    // selectedIndex is 0-based, so 2 selects the third system, the one just added.
    QCOMPARE(f.form.selectedIndex(L::cboDefinedSystems), 2);
    QVERIFY(f.form.isVisible(L::cboDefinedSystems));
    // Back on the overview after each confirmation, with the page change run.
    QVERIFY(f.form.isVisible(L::ProjectOverview));
    QVERIFY(!f.form.isVisible(L::SystemAddPage));
    // One page change is counted for each confirmed add.
    QCOMPARE(f.pageChanges, 3);
    QVERIFY(f.ui.texts().isEmpty());
    f.checkConsistent();
}

// Removing system 1 shifts the unnamed third system to number 2, yet it stays "Load System: 003":
// the generated name is stored when the system is added and is not renumbered.
void TestSystemsList::emptyNameKeepsItsNumber()
{
    ListFixture f;
    f.addSystem(QStringLiteral("A"));
    f.addSystem(QStringLiteral("B"));
    f.addSystem(QString());
    f.clickSystem(1);
    f.form.click(L::Remove);
    QCOMPARE(f.names(), (QStringList{"B", "Load System: 003"}));
    QCOMPARE(f.categoryTitles(0), (QStringList{"B", "Load System: 003"}));
    f.checkConsistent();
}

// Columns: the 1-based system removed, the automatic-load system before (0 for none), the names
// left, the expected current system, and the automatic-load system after.
void TestSystemsList::removeSystem_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("autoLoad");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("autoLoadAfter");

    const QStringList all{"S1", "S2", "S3", "S4", "S5"};
    // without(i) drops the 1-based entry i, for example without(3) gives S1, S2, S4, S5.
    const auto without = [&all](int i) {
        QStringList names = all;
        names.removeAt(i - 1);
        return names;
    };
    // The tree selects the next node of the category, else the one before.
    QTest::newRow("first") << 1 << 0 << without(1) << 1 << 0;
    // Removing 3 of 5 selects the node that followed it, old S4, which is now system 3.
    QTest::newRow("middle") << 3 << 0 << without(3) << 3 << 0;
    // Removing the last system leaves no next node, so the one before it, system 4, is selected.
    QTest::newRow("last") << 5 << 0 << without(5) << 4 << 0;
    // The automatic system 4 sits after the removed system 2, so it becomes number 3.
    QTest::newRow("automatic above moves down") << 2 << 4 << without(2) << 2 << 3;
    QTest::newRow("automatic below stays") << 3 << 1 << without(3) << 3 << 1;
    // Removing the automatic system itself resets AutoLoadSystem to 0.
    QTest::newRow("automatic removed itself") << 2 << 2 << without(2) << 2 << 0;
}

void TestSystemsList::removeSystem()
{
    QFETCH(int, removed);
    QFETCH(int, autoLoad);
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(int, autoLoadAfter);

    ListFixture f;
    f.addLinearSystems(5);
    // The project index and the record's AutoLoad flag are set together so that they agree before
    // the removal.
    f.state.AutoLoadSystem = autoLoad;
    if (autoLoad != 0)
        f.state.SystemTable[std::size_t(autoLoad)].AutoLoad = 1;
    f.state.ProjectModified = false;
    f.clickSystem(removed);
    // Earlier messages are dropped so that only the removal question is compared.
    f.ui.clear();
    f.form.click(L::Remove);

    QCOMPARE(f.ui.texts(), QStringList{kRemove});
    QCOMPARE(f.names(), names);
    QCOMPARE(f.state.CurrentSystem, current);
    QCOMPARE(f.state.AutoLoadSystem, autoLoadAfter);
    bool selected = false;
    // The selected tree node carries its system number in Data, which must match CurrentSystem.
    QCOMPARE(f.list.tree().Selected(selected).Data.toInt(), current);
    QVERIFY(f.state.ProjectModified);
    // The element after the last system is cleared.
    QVERIFY(f.state.SystemTable[5].APP.isEmpty());
    f.checkConsistent();
}

// Removing the last system leaves a single "No Systems Defined" category with the root selected
// and CurrentSystem -1. It also returns the tab control to index 0, shows the navigation page, and
// hides the system data tab and the Step 5 list.
void TestSystemsList::removeOnlySystem()
{
    ListFixture f;
    f.addSystem(QStringLiteral("Only"));
    f.form.click(L::Remove);

    QCOMPARE(f.state.SystemCount, 0);
    QCOMPARE(f.list.tree().CategoryCount(), 1);
    QCOMPARE(f.list.tree().CategoryNode(0)->text(), QStringLiteral("No Systems Defined"));
    QCOMPARE(f.treeControl.selectedNode(), f.rootNode());
    QCOMPARE(f.state.CurrentSystem, -1);
    QCOMPARE(f.form.selectedIndex(L::tpcSystems), 0);
    QVERIFY(f.form.isVisible(L::ttsNavigation));
    QVERIFY(!f.form.isVisible(L::ttsMainSystemData));
    QVERIFY(!f.form.isVisible(L::cboDefinedSystems));
    f.checkConsistent();
}

// Each row builds one of four setups, performs an action and queues its answers. It then expects
// the exact messages shown and the final SystemCount. The action is either a control name clicked
// on the form or a tree double-click.
void TestSystemsList::gates_data()
{
    QTest::addColumn<int>("setup"); // 0 no systems; 1 two, root selected; 2 two, second
                                    // selected; 3 one and the automatic load system, selected
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("count");

    // Rows with no answers queued expect either a plain message or no question at all.
    const QList<int> none;
    const int no = int(Answer::No);
    const int cancel = int(Answer::Cancel);
    const int yes = int(Answer::Yes);
    QTest::newRow("remove, no systems") << 0 << "Remove" << none << QStringList{kNoSystems} << 0;
    QTest::newRow("remove, nothing selected") << 1 << "Remove" << none << QStringList{kSelect} << 2;
    QTest::newRow("remove, No") << 2 << "Remove" << QList<int>{no} << QStringList{kRemove} << 2;
    QTest::newRow("remove, Yes") << 2 << "Remove" << QList<int>{yes} << QStringList{kRemove} << 1;
    QTest::newRow("popup remove, nothing selected")
        << 1 << "mnuRemoveSystem" << none << QStringList{kSelect} << 2;
    QTest::newRow("remove automatic, Cancel")
        << 3 << "Remove" << QList<int>{cancel} << QStringList{kRemoveAutoLoad} << 2;
    // Removing the automatic system asks two questions in turn, the automatic-load one and then
    // the ordinary removal, and each answer Yes is needed to go from 2 systems to 1.
    QTest::newRow("remove automatic, Yes")
        << 3 << "Remove" << QList<int>{yes, yes} << QStringList{kRemoveAutoLoad, kRemove} << 1;
    QTest::newRow("edit, no systems, No")
        << 0 << "Edit" << QList<int>{no} << QStringList{kAskAdd} << 0;
    QTest::newRow("edit, nothing selected") << 1 << "Edit" << none << QStringList{kSelect} << 2;
    // A double-click with the root selected shows no message and opens nothing.
    QTest::newRow("double click, nothing selected")
        << 1 << "double click" << none << QStringList{} << 2;
    QTest::newRow("edit automatic")
        << 3 << "Edit" << none << QStringList{kAutoLoadNotEditable} << 2;
}

void TestSystemsList::gates()
{
    QFETCH(int, setup);
    QFETCH(QString, action);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, texts);
    QFETCH(int, count);

    ListFixture f;
    // Setups 1 and 2 both start with two linear systems; setup 2 keeps the second, last-added one
    // selected.
    if (setup >= 1 && setup <= 2)
        f.addLinearSystems(2);
    if (setup == 1)
        f.clickNode(f.rootNode());
    // Setup 3 has one system; checking the box appends the automatic system as number 2 and
    // selects it.
    if (setup == 3) {
        f.addLinearSystems(1);
        f.form.setChecked(Field::cbMinUserTransformerLoad, true); // appends the automatic system
        QCOMPARE(f.state.AutoLoadSystem, 2);
        QCOMPARE(f.state.CurrentSystem, 2);
    }
    f.ui.clear();
    // Answers are queued before the action and used in the order the questions come.
    for (const int answer : answers)
        f.ui.queueAnswer(Answer(answer));

    if (action == QLatin1String("double click"))
        f.list.TreeDoubleClick();
    else
        f.form.click(action);

    QCOMPARE(f.ui.texts(), texts);
    QCOMPARE(f.state.SystemCount, count);
    // No row may open the add or edit view, not even "edit, no systems, No".
    QVERIFY(!f.form.isVisible(L::SystemAddPage)); // no gate let the view open
    // When the automatic system was removed, the box, the enabled flag and the index are all
    // cleared together.
    if (setup == 3 && count == 1) {
        QCOMPARE(f.state.AutoLoadSystem, 0);
        QVERIFY(!f.form.isChecked(Field::cbMinUserTransformerLoad));
        QVERIFY(!f.state.AutoLoadEnabled);
    }
    f.checkConsistent();
}

// With no systems, Edit asks whether to add one, and Yes opens the view in add mode: add buttons
// are shown, the update panel is hidden and the caption reads "Add System". The EDIT_SYSTEM flag
// left set from an earlier edit must not make the view open in edit mode.
void TestSystemsList::askToAddOpensTheView()
{
    ListFixture f;
    f.list.EDIT_SYSTEM = true; // left over from an earlier edit
    f.ui.queueAnswer(Answer::Yes);
    f.form.click(L::Edit);
    QCOMPARE(f.ui.texts(), QStringList{kAskAdd});
    QVERIFY(f.form.isVisible(L::SystemAddPage));
    QVERIFY(!f.form.isVisible(L::ProjectOverview));
    QVERIFY(f.form.isVisible(L::pnlAddSystemButtons));
    QVERIFY(!f.form.isVisible(L::UpdateSystemPanel));
    QCOMPARE(f.form.text(L::lblStep3e), QStringLiteral("Add System"));
    QCOMPARE(f.activePage, 2);
}

// Loads kMaxSystems - 1 systems directly, so one add fills the table and the next add must be
// refused.
void TestSystemsList::maximumNumberOfSystems()
{
    ListFixture f;
    QList<SystemRecord> systems;
    for (int i = 1; i < kMaxSystems; ++i)
        systems.append(storedSystem(QStringLiteral("L%1").arg(i), kAtpLinearLoad, 1.0f, 0.9f));
    loadSystems(f, systems);
    f.ui.clear();

    f.addSystem(QStringLiteral("Last"));
    QCOMPARE(f.state.SystemCount, kMaxSystems);
    QVERIFY(f.ui.texts().isEmpty());
    f.addSystem(QStringLiteral("One more"));
    QCOMPARE(f.ui.texts(), QStringList{kMaximum});
    QCOMPARE(f.state.SystemCount, kMaxSystems);
    // Index kMaxSystems is the last slot of the 1-based table, and the refused add must not
    // overwrite it.
    QCOMPARE(f.state.SystemTable[kMaxSystems].APP, QStringLiteral("Last"));

    f.ui.clear();
    // Adding the automatic system at the limit fails the same way, with the same message and no
    // automatic index.
    QVERIFY(!f.list.AddAutoLoadSystemToProject());
    QCOMPARE(f.ui.texts(), QStringList{kMaximum});
    QCOMPARE(f.state.AutoLoadSystem, 0);
    f.checkConsistent();
}

// control names a form control. A non-empty text is typed into it, an empty text means it is
// clicked, and an empty control changes nothing. category and titles give the titles expected in
// that category after the update is confirmed.
void TestSystemsList::updateSystem_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // empty: click the control
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("titles");

    // With nothing changed, confirming leaves ProjectModified false.
    QTest::newRow("nothing changed") << ""
                                     << "" << false << 1 << QStringList{"P"};
    QTest::newRow("motor power") << "A109"
                                 << "12" << true << 1 << QStringList{"P"};
    QTest::newRow("efficiency") << "A112"
                                << "0.95" << true << 1 << QStringList{"P"};
    // A count of 4 adds " (4)" to the tree title.
    QTest::newRow("number of systems") << "A110"
                                       << "4" << true << 1 << QStringList{"P (4)"};
    QTest::newRow("name") << "SystemIndentification"
                          << "Q" << true << 1 << QStringList{"Q"};
    // A new category: the node goes to the end of it.
    QTest::newRow("6 to 12 pulse") << "PULSE12"
                                   << "" << true << 2 << QStringList{"T", "P"};
}

// Builds P (6-pulse), T (12-pulse) and L (linear), then edits system 1, which is P.
void TestSystemsList::updateSystem()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    QFETCH(int, category);
    QFETCH(QStringList, titles);

    ListFixture f;
    f.addSystem(QStringLiteral("P"), F::PULSE06);
    f.addSystem(QStringLiteral("T"), F::PULSE12);
    f.addSystem(QStringLiteral("L"));
    f.state.ProjectModified = false;
    f.clickSystem(1);
    f.form.click(L::Edit);
    QVERIFY(f.form.isVisible(L::SystemAddPage));
    QVERIFY(f.form.isVisible(L::UpdateSystemPanel));
    QCOMPARE(f.form.text(L::lblStep3e), QStringLiteral("Edit System"));
    // Opening a system for editing must not mark the project modified.
    QVERIFY(!f.state.ProjectModified); // showing the system changes nothing

    if (!control.isEmpty()) {
        if (text.isEmpty())
            f.form.click(control);
        else
            f.form.setText(control, text);
    }
    // BitBtn2 confirms the update; editGoBackLeavesTheSystem uses BitBtn11 to leave without
    // saving.
    f.form.click(L::BitBtn2);

    QCOMPARE(f.state.ProjectModified, modified);
    // Updating never adds or removes systems.
    QCOMPARE(f.state.SystemCount, 3);
    QCOMPARE(f.categoryTitles(category), titles);
    QVERIFY(f.form.isVisible(L::ProjectOverview));
    QVERIFY(f.ui.texts().isEmpty());
    f.checkConsistent();
}

// The motor power field shows one decimal, 25.37 becoming "25.4". Leaving with BitBtn11 must keep
// the stored 25.37 and 0.936 bit for bit, rather than read back the rounded field text. With
// ReturnToResults set, leaving goes to page 4 and clears that flag.
void TestSystemsList::editGoBackLeavesTheSystem()
{
    ListFixture f;
    // Values with more decimals than the fields show, as a project file may hold.
    loadSystems(f, {storedSystem(QStringLiteral("Fan"), kAtpLinearLoad, 25.37f, 0.936f)});
    f.state.ProjectModified = false;
    f.clickSystem(1);
    f.list.ReturnToResults = true;
    f.form.click(L::Edit);
    QCOMPARE(f.form.text(Field::A109), QStringLiteral("25.4"));

    f.form.click(L::BitBtn11);
    const SystemRecord& r = f.state.SystemTable[1];
    QCOMPARE(r.MHP, 25.37f);
    QCOMPARE(r.MEF, 0.936f);
    QVERIFY(!f.state.ProjectModified);
    QVERIFY(!f.list.ReturnToResults);
    QCOMPARE(f.activePage, 4);
    QVERIFY(!f.form.isVisible(L::SystemAddPage));
}

// update picks the path: Edit with BitBtn2, or Add with bibAddSystem. answer is the reply to the
// no-match question. Yes keeps the view open for another try, and Abort returns to the overview.
void TestSystemsList::notFoundQuestion_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("staysInView");

    QTest::newRow("add, Yes: try again") << false << int(Answer::Yes) << true;
    QTest::newRow("add, Abort") << false << int(Answer::Abort) << false;
    QTest::newRow("update, Yes: try again") << true << int(Answer::Yes) << true;
    QTest::newRow("update, Abort") << true << int(Answer::Abort) << false;
}

void TestSystemsList::notFoundQuestion()
{
    QFETCH(bool, update);
    QFETCH(int, answer);
    QFETCH(bool, staysInView);

    ListFixture f;
    loadSystems(f, {storedSystem(QStringLiteral("Fan"), kAtpLinearLoad, 25.37f, 0.936f)});
    f.state.ProjectModified = false;
    if (update) {
        f.clickSystem(1);
        f.form.click(L::Edit);
    } else {
        f.form.click(L::Add);
    }
    // NOT_FOUND is shown by hand, so confirming takes the no-match path.
    f.form.setVisible(F::NOT_FOUND, true);
    f.ui.queueAnswer(Answer(answer));
    f.form.click(update ? L::BitBtn2 : L::bibAddSystem);

    QCOMPARE(f.ui.texts(), QStringList{kNoMatch});
    QCOMPARE(f.form.isVisible(L::SystemAddPage), staysInView);
    // Leaving the view counts as one page change; staying counts none.
    QCOMPARE(f.pageChanges, staysInView ? 0 : 1);
    // The count stays at 1 on both paths: an add that found no match adds nothing.
    QCOMPARE(f.state.SystemCount, 1);
    if (!staysInView) {
        QCOMPARE(f.state.SystemTable[1].MHP, 25.37f); // the project is unchanged
        QVERIFY(!f.state.ProjectModified);
    }
}

// removed is the 1-based system removed while system 2 is being edited. powers lists the MHP
// expected in table order after 50 is typed and the update confirmed.
void TestSystemsList::removedWhileEditing_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<float>>("powers");

    // A script can reach the overview's buttons while the view is open.
    QTest::newRow("another system: the edited one moves")
        << 1 << QStringList{"B", "C"} << QList<float>{50.0f, 30.0f};
    // Removing the edited B itself leaves A and C with their own powers: {10, 30}.
    QTest::newRow("the edited system: nothing is updated")
        << 2 << QStringList{"A", "C"} << QList<float>{10.0f, 30.0f};
}

void TestSystemsList::removedWhileEditing()
{
    QFETCH(int, removed);
    QFETCH(QStringList, names);
    QFETCH(QList<float>, powers);

    ListFixture f;
    f.addSystem(QStringLiteral("A"), F::LINEARLOAD, QStringLiteral("10"));
    f.addSystem(QStringLiteral("B"), F::LINEARLOAD, QStringLiteral("20"));
    f.addSystem(QStringLiteral("C"), F::LINEARLOAD, QStringLiteral("30"));
    f.clickSystem(2);
    f.form.click(L::Edit);
    // Clicks another system and removes it while the edit view stays open.
    f.clickSystem(removed);
    f.form.click(L::Remove);
    f.form.setText(Field::A109, QStringLiteral("50"));
    f.form.click(L::BitBtn2);

    QCOMPARE(f.names(), names);
    for (int i = 0; i < powers.size(); ++i)
        QCOMPARE(f.state.SystemTable[std::size_t(i + 1)].MHP, powers[i]);
    f.checkConsistent();
}

// With the root selected, CalcClick asks for a system. With system 1 selected it reloads the motor
// power field from the stored record, so the typed 99 becomes "10.0", and the same message is
// still shown.
void TestSystemsList::calcClick()
{
    ListFixture f;
    f.addSystem(QStringLiteral("A"), F::LINEARLOAD, QStringLiteral("10"));
    f.clickNode(f.rootNode());
    f.ui.clear();
    f.list.CalcClick();
    QCOMPARE(f.ui.texts(), QStringList{kSelectToCalculate});

    f.clickSystem(1);
    f.form.setText(Field::A109, QStringLiteral("99"));
    f.list.CalcClick();
    QCOMPARE(f.form.text(Field::A109), QStringLiteral("10.0"));
    QCOMPARE(f.ui.texts(), QStringList{kSelectToCalculate});
}

void TestSystemsList::treeOrderAndDefinedSystems()
{
    ListFixture f;
    f.addSystem(QStringLiteral("L1"));
    f.addSystem(QStringLiteral("P1"), F::PULSE06);
    f.addSystem(QStringLiteral("L2"));
    f.addSystem(QStringLiteral("P2"), F::PULSE06);
    f.addSystem(QStringLiteral("M"), F::rbMatrixSystem);
    // Tree order walks the categories, so linear L1 (1) and L2 (3) come before the 6-pulse P1 (2)
    // and P2 (4), then the matrix M (5).
    QCOMPARE(f.treeOrder(), (QList<int>{1, 3, 2, 4, 5}));
    // The Step 5 list follows the tree order and selects M, at index 4, as the last added.
    QCOMPARE(f.form.items(L::cboDefinedSystems), (QStringList{"L1", "L2", "P1", "P2", "M"}));
    QCOMPARE(f.form.selectedIndex(L::cboDefinedSystems), 4);
    f.checkConsistent();

    // Drag L2 onto L1: moving up puts it before.
    QStandardItem* linear = f.list.tree().CategoryNode(0);
    bool success = false;
    // A left MouseDown on L2, child 1 of the linear category, starts the drag; dropping it on
    // child 0 moves it up.
    f.list.tree().MouseDown(&f.treeControl, Qt::LeftButton, linear->child(1), success);
    QVERIFY(f.list.TreeDragDrop(&f.treeControl, &f.treeControl, linear->child(0)));
    // L2 keeps its number 3 and stays current; only its place changes, so the list now shows it
    // first, at index 0.
    QCOMPARE(f.treeOrder(), (QList<int>{3, 1, 2, 4, 5}));
    QCOMPARE(f.state.CurrentSystem, 3);
    QCOMPARE(f.form.items(L::cboDefinedSystems), (QStringList{"L2", "L1", "P1", "P2", "M"}));
    QCOMPARE(f.form.selectedIndex(L::cboDefinedSystems), 0);
    f.checkConsistent(); // SystemOrder follows the tree

    // Choosing in the Step 5 list selects the system in the tree.
    f.form.choose(L::cboDefinedSystems, 3);
    QCOMPARE(f.state.CurrentSystem, 4);
    QCOMPARE(f.list.tree().Selected(success).Data.toInt(), 4);
    QCOMPARE(f.form.selectedIndex(L::cboDefinedSystems), 3);
}

void TestSystemsList::refreshSystemsView_data()
{
    // For each node: page is the tab control's text, tabs lists the pages expected visible, and
    // systems and power are the category label texts. radio is the type that must be checked after
    // the click.
    QTest::addColumn<int>("node"); // -1 root, 0..4 a category, 100 + i system i
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("systems");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("radio");

    const QStringList systemTabs{"ttsMainSystemData", "ttsHarmonicsContribution",
                                 "ttsHarmonicData"};
    // The root presets nothing: the last system added was the matrix one.
    QTest::newRow("root") << -1 << "ttsNavigation" << QStringList{} << -1 << ""
                          << ""
                          << "rbMatrixSystem";
    // Linear loads: L1 counts 10 × 2 and L2 5 × 1, giving 25.0 for power and 2 + 1 = 3 for
    // systems.
    QTest::newRow("linear loads") << 0 << "ttsLinearLoadSystems"
                                  << QStringList{"ttsLinearLoadSystems"} << -1 << "3"
                                  << "25.0"
                                  << "LINEARLOAD";
    // 6 pulse: P alone gives 20 × 3 = 60.0 and 3 systems.
    QTest::newRow("6 pulse") << 1 << "tts6PulseSystems" << QStringList{"tts6PulseSystems"} << -1
                             << "3"
                             << "60.0"
                             << "PULSE06";
    // An empty category still writes its figures, as 0 and 0.0.
    QTest::newRow("12 pulse, empty")
        << 2 << "tts12PulseSystems" << QStringList{"tts12PulseSystems"} << -1 << "0"
        << "0.0"
        << "PULSE12";
    // The matrix category shows the navigation page and leaves the blanked labels untouched.
    QTest::newRow("matrix: navigation, no figures")
        << 4 << "ttsNavigation" << QStringList{"ttsNavigation"} << -1 << ""
        << ""
        << "rbMatrixSystem";
    // Node 103 is system 3, P, which shows the three system tabs with the 6-pulse type preset.
    QTest::newRow("system") << 103 << "ttsMainSystemData" << systemTabs << 3 << ""
                            << ""
                            << "PULSE06";
}

void TestSystemsList::refreshSystemsView()
{
    QFETCH(int, node);
    QFETCH(QString, page);
    QFETCH(QStringList, tabs);
    QFETCH(int, current);
    QFETCH(QString, systems);
    QFETCH(QString, power);
    QFETCH(QString, radio);

    ListFixture f;
    f.addSystem(QStringLiteral("L1"), F::LINEARLOAD, QStringLiteral("10"), QStringLiteral("2"));
    f.addSystem(QStringLiteral("L2"), F::LINEARLOAD, QStringLiteral("5"));
    f.addSystem(QStringLiteral("P"), F::PULSE06, QStringLiteral("20"), QStringLiteral("3"));
    f.addSystem(QStringLiteral("M"), F::rbMatrixSystem, QStringLiteral("30"));
    // Blanked first so that rows expecting "" prove the click wrote no category figures.
    f.form.setText(L::lblCategorySystemsValue, QString());
    f.form.setText(L::lblCategoryPowerValue, QString());

    if (node == -1)
        f.clickNode(f.rootNode());
    else if (node < 100)
        f.clickNode(f.list.tree().CategoryNode(node));
    else
        f.clickSystem(node - 100);

    QCOMPARE(f.form.text(L::tpcSystems), page);
    // Every page in SystemsTabPages must be visible exactly when the row lists it.
    for (const QString& tab : SystemsTabPages())
        QVERIFY2(f.form.isVisible(tab) == tabs.contains(tab), qPrintable(tab));
    QCOMPARE(f.state.CurrentSystem, current);
    QCOMPARE(f.form.text(L::lblCategorySystemsValue), systems);
    QCOMPARE(f.form.text(L::lblCategoryPowerValue), power);
    QVERIFY(f.form.isChecked(radio)); // the view is preset for the category
    // Only the system row checks the identification label.
    if (node > 100)
        QCOMPARE(f.form.text(L::lblSystemIdentificationValue), QStringLiteral("P"));
}

void TestSystemsList::mainSystemData_data()
{
    // type is the ATP value handed to storedSystem; each row's name says what it stands for.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("kilowatts");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<bool>("acRow");
    QTest::addColumn<QString>("ac");
    QTest::addColumn<QString>("dc");
    QTest::addColumn<QStringList>("power");      // value, unit
    QTest::addColumn<QStringList>("efficiency"); // caption, value, unit

    // A linear load shows its 0.88 as a power factor without a unit. Every other type shows it as
    // an efficiency of 88.0 with "%".
    QTest::newRow("linear load") << 0 << false << "" << false << "N/A"
                                 << "N/A" << QStringList{"100.0", "HP"}
                                 << QStringList{"Power Factor", "0.88", ""};
    QTest::newRow("6 pulse, 5% DC-link, 5% AC")
        << 9 << false << "DM-100" << true << "5"
        << "5" << QStringList{"100.0", "HP"} << QStringList{"Efficiency", "88.0", "%"};
    QTest::newRow("6 pulse, 3% DC-link")
        << 2 << false << "" << true << "N/A"
        << "3" << QStringList{"100.0", "HP"} << QStringList{"Efficiency", "88.0", "%"};
    // With PowerUnitKW set, the stored 100 HP is shown as 74.6 kW.
    QTest::newRow("12 pulse with 3% AC, kW")
        << 10 << true << "" << true << "3"
        << "N/A" << QStringList{"74.6", "kW"} << QStringList{"Efficiency", "88.0", "%"};
    QTest::newRow("matrix") << 13 << false << "" << true << "N/A"
                            << "N/A" << QStringList{"100.0", "HP"}
                            << QStringList{"Efficiency", "88.0", "%"};
}

void TestSystemsList::mainSystemData()
{
    QFETCH(int, type);
    QFETCH(bool, kilowatts);
    QFETCH(QString, catalog);
    QFETCH(bool, acRow);
    QFETCH(QString, ac);
    QFETCH(QString, dc);
    QFETCH(QStringList, power);
    QFETCH(QStringList, efficiency);

    ListFixture f;
    // Set before loading so the labels are filled in the chosen unit.
    f.state.PowerUnitKW = kilowatts;
    SystemRecord r = storedSystem(QStringLiteral("Sys"), type, 100.0f, 0.88f);
    r.Catalog = catalog;
    r.NSY = 3;
    loadSystems(f, {r});
    // Loading a single system makes it current, which fills the main data labels checked below.
    QCOMPARE(f.state.CurrentSystem, 1);

    QCOMPARE(f.form.text(L::lblSystemIdentificationValue), QStringLiteral("Sys"));
    QCOMPARE(f.form.isVisible(L::lblAcLineReactor), acRow);
    QCOMPARE(f.form.text(L::lblAcLineReactorValue), ac);
    // The DC-link label is hidden for every type, yet its value text is still written.
    QVERIFY(!f.form.isVisible(L::lblDcLinkChokeBusReactor));
    QCOMPARE(f.form.text(L::lblDcLinkChokeBusReactorValue), dc);
    QCOMPARE(f.form.text(L::lblMotorPowerValue), power[0]);
    QCOMPARE(f.form.text(L::lblMotorPowerUnit), power[1]);
    QCOMPARE(f.form.text(L::lblEfficiency), efficiency[0]);
    QCOMPARE(f.form.text(L::lblEfficiencyValue), efficiency[1]);
    QCOMPARE(f.form.text(L::lblEfficiencyUnit), efficiency[2]);
    QCOMPARE(f.form.text(L::lblNumberOfSystemsValue), QStringLiteral("3"));
    QCOMPARE(f.form.text(L::lblCatalogValue), catalog.isEmpty() ? QStringLiteral("N/A") : catalog);
}

// Checking the box appends "Auto Transformer load" as system 2 in the first category, makes it
// current and opens it in the form.
void TestSystemsList::automaticLoadSystem()
{
    ListFixture f;
    f.addSystem(QStringLiteral("Pump"));
    f.ui.clear();

    f.form.setChecked(Field::cbMinUserTransformerLoad, true);
    QCOMPARE(f.state.SystemCount, 2);
    QCOMPARE(f.state.AutoLoadSystem, 2);
    QCOMPARE(f.state.CurrentSystem, 2);
    QCOMPARE(f.form.text(F::SystemIndentification), QStringLiteral("Auto Transformer load"));
    QCOMPARE(f.categoryTitles(0), (QStringList{"Pump", "Auto Transformer load"}));
    f.checkConsistent();

    // Clearing the box removes it without a question.
    f.form.setChecked(Field::cbMinUserTransformerLoad, false);
    QCOMPARE(f.state.SystemCount, 1);
    QCOMPARE(f.state.AutoLoadSystem, 0);
    QVERIFY(f.ui.texts().isEmpty());
    f.checkConsistent();

    // The calculation switching it off clears the box, which removes it.
    f.form.setChecked(Field::cbMinUserTransformerLoad, true);
    QCOMPARE(f.state.AutoLoadSystem, 2);
    f.list.autoLoadSwitchedOff();
    QVERIFY(!f.form.isChecked(Field::cbMinUserTransformerLoad));
    QCOMPARE(f.state.SystemCount, 1);
    QCOMPARE(f.state.AutoLoadSystem, 0);
    QVERIFY(f.ui.texts().isEmpty());
    f.checkConsistent();
}

// Runs random actions and checks the fixture after each step. The generator has a fixed seed, so a
// failing run repeats step for step.
void TestSystemsList::randomActionsKeepTheListConsistent()
{
    ListFixture f;
    QRandomGenerator random(20240519);
    const QStringList radios{F::LINEARLOAD, F::PULSE06, F::PULSE12, F::PULSE18, F::rbMatrixSystem};
    // Yes makes up three of the six entries, so about half the queued answers agree.
    const QList<Answer> answers{Answer::Yes, Answer::Yes,    Answer::Yes,
                                Answer::No,  Answer::Cancel, Answer::Abort};
    const int steps = randomSteps(5000);
    for (int step = 0; step < steps; ++step) {
        // Three answers are queued each step, enough for the longest question chain, the two
        // removal questions.
        for (int k = 0; k < 3; ++k)
            f.ui.queueAnswer(answers[random.bounded(answers.size())]);
        const int count = f.state.SystemCount;
        // Adding and removing each have two of the twelve cases, so they come twice as often as
        // the other actions.
        switch (random.bounded(12)) {
        case 0:
        case 1: {
            // One name in three is empty, which exercises the generated "Load System" names.
            const QString name =
                random.bounded(3) == 0 ? QString() : QStringLiteral("N%1").arg(step);
            // Power is drawn from 1 to 299 and the count from 0 to 4, since the upper bound of
            // bounded is excluded.
            f.addSystem(name, radios[random.bounded(radios.size())],
                        QString::number(random.bounded(1, 300)),
                        QString::number(random.bounded(0, 5)));
            break;
        }
        case 2:
        case 10:
            f.form.click(random.bounded(2) ? L::Remove : L::mnuRemoveSystem);
            break;
        case 3:
            // clickSystem takes a 1-based number, so the step is skipped while the list is empty.
            if (count > 0)
                f.clickSystem(random.bounded(1, count + 1));
            break;
        case 4:
            f.clickNode(random.bounded(4) == 0 ? f.rootNode()
                                               : f.list.tree().CategoryNode(random.bounded(
                                                     f.list.tree().CategoryCount())));
            break;
        case 5:
            f.form.click(L::Edit);
            if (f.form.isVisible(L::SystemAddPage)) {
                f.form.click(radios[random.bounded(radios.size())]);
                f.form.setText(Field::A110, QString::number(random.bounded(0, 4)));
                f.form.click(random.bounded(2) ? L::BitBtn2 : L::BitBtn11);
            }
            break;
        case 6: {
            QStandardItem* category =
                f.list.tree().CategoryNode(random.bounded(f.list.tree().CategoryCount()));
            // A drag needs at least two nodes; the source and the target are drawn independently
            // and may be the same node.
            if (category && category->rowCount() > 1) {
                bool success = false;
                f.list.tree().MouseDown(&f.treeControl, Qt::LeftButton,
                                        category->child(random.bounded(category->rowCount())),
                                        success);
                f.list.TreeDragDrop(&f.treeControl, &f.treeControl,
                                    category->child(random.bounded(category->rowCount())));
            }
            break;
        }
        case 7:
            f.form.click(Field::cbMinUserTransformerLoad);
            break;
        case 8:
            f.form.choose(L::cboDefinedSystems,
                          random.bounded(qMax(1, int(f.form.items(L::cboDefinedSystems).size()))));
            break;
        case 9:
            f.list.RebuildSystemsTree();
            break;
        case 11: // the maintenance of a page change
            AutoLoadPageChange(f.state, ReadCalcInputs(f.ctx), f.ui, f.list);
            break;
        }
        f.checkConsistent();
        // Stops at the first failure so later steps don't pile onto a broken state; the step
        // number lets the seeded run be replayed to that point.
        if (QTest::currentTestFailed()) {
            qWarning("failed after step %d", step);
            return;
        }
        // An automatic load system only while the box is checked (a checked
        // box may wait for the next page change to add one).
        if (f.state.AutoLoadSystem != 0)
            QVERIFY(f.state.AutoLoadEnabled);
        f.ui.clear();
    }
}

QTEST_GUILESS_MAIN(TestSystemsList)
#include "tst_systemslist.moc"
