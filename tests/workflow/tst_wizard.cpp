/*
 * Qt Test cases that drive the wizard through a WorkflowFixture: each test builds a fixture, opens
 * a project, clicks tabs and buttons on its FormModel, then checks visibility, checked and enabled
 * state, texts and the fixture's project state. Data-driven tests pair a _data slot, whose columns
 * each row fills, with a test slot that reads them back by QFETCH. Message boxes are answered from
 * answers queued on f.ui before the click that raises them, and f.ui keeps the texts and buttons
 * of every message shown. Shell callbacks such as ShowSystemResults or PrintGraphPage are replaced
 * with lambdas that record or count their calls, so a test must set them before the click it
 * observes.
 */
#include "workflowfixture.h"

#include "workflow/addsystemview.h"
#include "workflow/helptopics.h"
#include "workflow/systemstreelayout.h"
#include "workflow/wizardsteps.h"

#include <QStandardItemModel>

// Registers Answer with the meta-type system so it can serve as a QTest column type in
// addColumn<Answer> and QFETCH.
Q_DECLARE_METATYPE(quillon::Answer)

using namespace quillon;
using namespace quillon::testing;

namespace W = WizardField;
namespace L = SystemsListField;

namespace {

// Three systems shared by most tests; the count of three and the second entry, Heaters with 80.0,
// are checked by text later, and 120.0 for Pumps reappears as record 3's MHP.
const QList<FileSystem> kThreeSystems{{QStringLiteral("Lights"), 50.0},
                                      {QStringLiteral("Heaters"), 80.0},
                                      {QStringLiteral("Pumps"), 120.0}};

} // namespace

// QTEST_MAIN runs each private slot as a test; a slot named X_data supplies the rows for slot X.
class TestWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void continueAndGoBack_data();
    void continueAndGoBack();
    void tabClickRunsTheSameRefreshAsContinue();
    void activationFromCodeRunsNothing();
    void nothingWhileTheFormIsReset();
    void leavingStep3DiscardsTheAddSystemView();
    void editLeftUnfinishedKeepsLaterChanges_data();
    void editLeftUnfinishedKeepsLaterChanges();
    void pageChangeReturnsToLinearLoad();
    void automaticLoadFollowsTheBox_data();
    void automaticLoadFollowsTheBox();
    void systemCalculationWithoutSystems_data();
    void systemCalculationWithoutSystems();
    void systemCalculationShowsTheChosenSystem();
    void editFromStep5ReturnsThere();
    void returnToResultsOnlyFromItsOwnEdit_data();
    void returnToResultsOnlyFromItsOwnEdit();
    void step1FieldsAndClear();
    void graphView();
    void introductionPage();
};

void TestWizard::continueAndGoBack_data()
{
    // from is the tab index clicked first, so index 5 is Step 6; forward picks Continue over Go
    // Back.
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("to"); // -1: the main title page
    // When false, Continue must be hidden and CloseButton shown instead, as on the last page.
    QTest::addColumn<bool>("continueShown");

    QTest::newRow("Continue on Step 1") << 0 << true << 1 << true;
    QTest::newRow("Continue on Step 5 shows Main Menu") << 4 << true << 5 << false;
    // Index 5 is the last page: Continue there leaves activePage at 5.
    QTest::newRow("Continue on Step 6 stays") << 5 << true << 5 << false;
    QTest::newRow("Go Back on Step 6") << 5 << false << 4 << true;
    QTest::newRow("Go Back on Step 2") << 1 << false << 0 << true;
    // A to of -1 means the wizard was left for the main screen.
    QTest::newRow("Go Back on Step 1 leaves the wizard") << 0 << false << -1 << true;
}

void TestWizard::continueAndGoBack()
{
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(int, to);
    QFETCH(bool, continueShown);

    WorkflowFixture f;
    f.openProject(kThreeSystems);
    // The tab click reaches the starting page before the button acts on it.
    f.clickTab(from);
    f.form().click(forward ? W::Continue : W::GoBack);

    FormModel& form = f.form();
    // Leaving the wizard shows the main and status panels and hides both the wizard page and the
    // project panel, so activePage is not checked.
    if (to < 0) {
        QVERIFY(form.isVisible(W::pnlMain));
        QVERIFY(form.isVisible(W::pnlStatus));
        QVERIFY(!form.isVisible(W::MainPage));
        QVERIFY(!form.isVisible(W::PROJECTPANEL));
        return;
    }
    QCOMPARE(f.wf->activePage(), to);
    QCOMPARE(form.isVisible(W::Continue), continueShown);
    QCOMPARE(form.isVisible(W::CloseButton), !continueShown);
    // Every page reached keeps Step4PanelMulti visible and the identification label holding Plant,
    // the project name the tree also shows in step1FieldsAndClear.
    QVERIFY(form.isVisible(W::Step4PanelMulti));
    QCOMPARE(form.text(W::lblStep5ProjectIdentificationValue), QStringLiteral("Plant"));
}

// Step 5 by its tab from Step 1 gives what stepping through gives.
void TestWizard::tabClickRunsTheSameRefreshAsContinue()
{
    WorkflowFixture stepped(true);
    WorkflowFixture direct(true);
    // The true second argument opens the project with an automatic load system, giving four
    // systems.
    stepped.openProject(kThreeSystems, true);
    direct.openProject(kThreeSystems, true);
    // Four Continues from Step 1 (index 0) end on Step 5 (index 4).
    for (int i = 0; i < 4; ++i)
        stepped.form().click(W::Continue);
    direct.clickTab(WizardPage::Step5);

    QCOMPARE(direct.wf->activePage(), WizardPage::Step5);
    QCOMPARE(direct.state.SystemCount, stepped.state.SystemCount);
    QCOMPARE(direct.state.AutoLoadSystem, stepped.state.AutoLoadSystem);
    QCOMPARE(direct.state.SystemCount, 4); // three and the automatic load
    // The automatic load is resized once per recalculation, so its size
    // depends on how many ran; what the chain sets does not.
    const QStringList shown{L::ProjectOverview, W::StandardButtonBar, W::ButtonPanel2,
                            W::Continue,        W::Step4PanelMulti,   Field::A120};
    // The failing field's name is given as the message so a failure points at it.
    for (const QString& name : shown) {
        QVERIFY2(direct.form().isVisible(name) && direct.form().isEnabled(name), qPrintable(name));
        QVERIFY2(stepped.form().isVisible(name) && stepped.form().isEnabled(name),
                 qPrintable(name));
    }
    // A page change returns the Add System radio choice to the linear load, as
    // pageChangeReturnsToLinearLoad shows.
    QVERIFY(direct.form().isChecked(AddSystemField::LINEARLOAD));
    QCOMPARE(direct.form().text(W::ErrorMessage), stepped.form().text(W::ErrorMessage));
}

// Opening a page from code (the Add System view, the edit's return) does not
// run the page change handling.
void TestWizard::activationFromCodeRunsNothing()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    // recalculations() counts runs of the page change handling; activatePage from code must leave
    // it alone, while one tab click adds exactly one.
    const int before = f.wf->recalculations();
    f.wf->activatePage(WizardPage::Step4);
    QCOMPARE(f.wf->recalculations(), before);
    f.clickTab(WizardPage::Step5);
    QCOMPARE(f.wf->recalculations(), before + 1);
}

void TestWizard::nothingWhileTheFormIsReset()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    // With InputsReady false a tab click runs no recalculation and keeps PULSE18 checked, where a
    // normal page change would reset it to the linear load.
    f.wf->InputsReady = false;
    const int before = f.wf->recalculations();
    f.form().setChecked(AddSystemField::PULSE18, true);
    f.clickTab(WizardPage::Step2);
    QCOMPARE(f.wf->recalculations(), before);
    QVERIFY(f.form().isChecked(AddSystemField::PULSE18));
}

void TestWizard::leavingStep3DiscardsTheAddSystemView()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    f.clickTab(WizardPage::Step3);
    // Add opens the Add System view in place of the standard button bar.
    f.form().click(L::Add);
    FormModel& form = f.form();
    QVERIFY(form.isVisible(L::SystemAddPage));
    QVERIFY(!form.isVisible(W::StandardButtonBar));

    // A tab click away from Step 3 closes the view and its buttons and brings back the overview
    // and both button bars.
    f.clickTab(WizardPage::Step4);
    QVERIFY(!form.isVisible(L::SystemAddPage));
    QVERIFY(!form.isVisible(L::pnlAddSystemButtons));
    QVERIFY(form.isVisible(L::ProjectOverview));
    QVERIFY(form.isVisible(W::StandardButtonBar));
    QVERIFY(form.isVisible(W::ButtonPanel2));
    f.clickTab(WizardPage::Step3);
    QVERIFY(form.isVisible(L::ProjectOverview));
    // The abandoned Add left the count at three.
    QCOMPARE(form.text(L::lblStep3NumberOfSystemsValue), QStringLiteral("3"));
}

// An edit left without its buttons (a tab click, another project opened)
// is given up there and then: a later Abort of the Add System view must not
// bring back the old record or the old modified mark.
void TestWizard::editLeftUnfinishedKeepsLaterChanges_data()
{
    QTest::addColumn<bool>("openAnother");
    QTest::newRow("tab click") << false;
    QTest::newRow("another project opened") << true;
}

void TestWizard::editLeftUnfinishedKeepsLaterChanges()
{
    QFETCH(bool, openAnother);
    WorkflowFixture f;
    FormModel& form = f.form();
    // Finds the tree node holding system index, makes it the tree control's selected node and runs
    // TreeClick as a user click would.
    const auto select = [&f](int index) {
        bool found = false;
        f.wf->systems().tree().FindFirst(SystemNodeData(index), found);
        QVERIFY(found);
        f.wf->treeControl().setSelectedNode(f.wf->systems().tree().CurrentChild());
        f.wf->systems().TreeClick();
    };
    // Collects APP of records 1 to SystemCount; the table is read from index 1.
    const auto names = [&f] {
        QStringList result;
        for (int i = 1; i <= f.state.SystemCount; ++i)
            result << f.state.SystemTable[std::size_t(i)].APP;
        return result;
    };
    f.openProject(kThreeSystems);
    f.clickTab(WizardPage::Step3);
    select(3);
    form.click(L::Edit);
    QVERIFY(form.isVisible(L::UpdateSystemPanel));

    if (openAnother) {
        f.state.ProjectModified = false; // no save question
        // The third argument names the file the second project is opened from.
        f.openProject({{QStringLiteral("Ovens"), 30.0},
                       {QStringLiteral("Mixers"), 60.0},
                       {QStringLiteral("Fans"), 10.0}},
                      false, QStringLiteral("other.QLX1KProj"));
    } else {
        f.clickTab(WizardPage::Step4);
        // Leaving the edit by a tab keeps record 3 as it was, with the 120.0 given to Pumps.
        QCOMPARE(f.state.SystemTable[3].MHP, 120.0f);
    }
    f.clickTab(WizardPage::Step3);

    // A change of the project, then a new system given up with Abort.
    select(1);
    // Removing the first system marks the project modified and leaves two systems.
    form.click(L::Remove);
    QVERIFY(f.state.ProjectModified);
    const QStringList namesBefore = names();
    QCOMPARE(namesBefore.size(), 2);
    form.click(L::Add);
    form.setVisible(AddSystemField::NOT_FOUND, true);
    // The Abort is queued before the bibAddSystem click so it answers the message the click may
    // show; afterwards the modified mark and the two names must be as before.
    f.ui.queueAnswer(Answer::Abort);
    form.click(L::bibAddSystem);

    QVERIFY(f.state.ProjectModified);
    QCOMPARE(names(), namesBefore);
}

void TestWizard::pageChangeReturnsToLinearLoad()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    // A pulse choice made before a page change is reset to the linear load by it.
    f.form().setChecked(AddSystemField::PULSE12, true);
    f.clickTab(WizardPage::Step2);
    QVERIFY(f.form().isChecked(AddSystemField::LINEARLOAD));
    QVERIFY(!f.form().isChecked(AddSystemField::PULSE12));
}

// The page change maintenance: a checked box with no automatic load system
// adds one at the end; a cleared box removes it; otherwise nothing.
void TestWizard::automaticLoadFollowsTheBox_data()
{
    // present opens with an automatic load system, checked is the box's state before the next page
    // change, and count and autoLoadSystem are the SystemCount and automatic load index expected
    // after it (0 means none).
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("autoLoadSystem");
    // Three systems with the box checked and none present: one is added at the end, index 4, count
    // 4.
    QTest::newRow("checked, none: added") << false << true << 4 << 4;
    QTest::newRow("cleared, present: removed") << true << false << 3 << 0;
    QTest::newRow("checked, present: kept") << true << true << 4 << 4;
    QTest::newRow("cleared, none: nothing") << false << false << 3 << 0;
}

void TestWizard::automaticLoadFollowsTheBox()
{
    QFETCH(bool, present);
    QFETCH(bool, checked);
    QFETCH(int, count);
    QFETCH(int, autoLoadSystem);

    WorkflowFixture f;
    f.openProject(kThreeSystems, present);
    f.clickTab(WizardPage::Step2);
    // Opening with present gives the automatic load system index 4, after the three file systems.
    QCOMPARE(f.state.AutoLoadSystem, present ? 4 : 0);
    // The box's state without its click handling: the next page change
    // does the work.
    f.form().control(Field::cbMinUserTransformerLoad).checked = checked;
    f.clickTab(WizardPage::Step3);

    QCOMPARE(f.state.SystemCount, count);
    QCOMPARE(f.state.AutoLoadSystem, autoLoadSystem);
    // A120 is enabled exactly when the box is checked.
    QCOMPARE(f.form().isEnabled(Field::A120), checked);
    if (autoLoadSystem > 0) {
        // The added or kept record carries the fixed name, AutoLoad 1 and a positive MotorKW.
        const SystemRecord& s = f.state.SystemTable[std::size_t(autoLoadSystem)];
        QCOMPARE(s.APP, QStringLiteral("Auto Transformer load"));
        QCOMPARE(s.AutoLoad, 1);
        QVERIFY(s.MotorKW > 0.0f);
    }
    // The Step 3 count label follows SystemCount.
    QCOMPARE(f.form().text(L::lblStep3NumberOfSystemsValue), QString::number(count));
}

void TestWizard::systemCalculationWithoutSystems_data()
{
    // The answer is queued for the no-systems question; only Yes opens the Add System view on Step
    // 3, No and Abort stay on Step 5.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("viewOpened");
    QTest::newRow("Yes") << Answer::Yes << true;
    QTest::newRow("No") << Answer::No << false;
    QTest::newRow("Abort") << Answer::Abort << false;
}

void TestWizard::systemCalculationWithoutSystems()
{
    QFETCH(Answer, answer);
    QFETCH(bool, viewOpened);
    WorkflowFixture f;
    // An empty list opens a project with no systems.
    f.openProject({});
    f.clickTab(WizardPage::Step5);
    f.ui.queueAnswer(answer);
    f.form().click(W::btnStep5SystemCalculation);

    QCOMPARE(f.ui.texts(),
             QStringList{QStringLiteral("This project does not contain any systems, would you "
                                        "like to add a system to the active project?")});
    // The question offers Yes, No and Abort.
    QCOMPARE(f.ui.records().value(0).buttons, Buttons::YesNoAbort);
    QCOMPARE(f.form().isVisible(L::SystemAddPage), viewOpened);
    QCOMPARE(f.wf->activePage(), viewOpened ? WizardPage::Step3 : WizardPage::Step5);
}

void TestWizard::systemCalculationShowsTheChosenSystem()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    int shown = 0;
    // Records the index the shell is asked to show, so it can be compared with CurrentSystem.
    f.wf->shell().ShowSystemResults = [&shown](int index) { shown = index; };
    f.clickTab(WizardPage::Step5);
    FormModel& form = f.form();
    QVERIFY(form.isVisible(L::cboDefinedSystems));
    // The combo lists the three systems only.
    QCOMPARE(form.items(L::cboDefinedSystems).size(), 3);
    // Combo item 1 is the second system, Heaters, so CurrentSystem becomes 2: combo position i
    // picks system i + 1.
    form.choose(L::cboDefinedSystems, 1);
    form.click(W::btnStep5SystemCalculation);

    // With systems present no message is shown.
    QVERIFY(f.ui.texts().isEmpty());
    QCOMPARE(f.state.CurrentSystem, 2);
    QCOMPARE(shown, 2);
    // The chosen system is shown on Step 3 with its fields filled from its record.
    QCOMPARE(f.wf->activePage(), WizardPage::Step3);
    QCOMPARE(form.text(Field::A109), QStringLiteral("80.0"));
    QCOMPARE(form.text(AddSystemField::SystemIndentification), QStringLiteral("Heaters"));
}

// "&Edit System" on Step 5 opens the view; its "&Go Back" returns to Step 5.
void TestWizard::editFromStep5ReturnsThere()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    f.clickTab(WizardPage::Step5);
    f.form().click(W::btnStep5EditSystem);
    // Edit System sets ReturnToResults and opens the view on Step 3; BitBtn11 goes back to Step 5
    // and clears the flag.
    QVERIFY(f.wf->systems().ReturnToResults);
    QCOMPARE(f.wf->activePage(), WizardPage::Step3);
    QVERIFY(f.form().isVisible(L::SystemAddPage));
    f.form().click(L::BitBtn11);
    QCOMPARE(f.wf->activePage(), WizardPage::Step5);
    QVERIFY(!f.wf->systems().ReturnToResults);
    QVERIFY(f.form().isVisible(W::Step4PanelMulti));

    // The overview bar's "&Go Back" does the same while the flag is set.
    f.wf->systems().ReturnToResults = true;
    f.wf->activatePage(WizardPage::Step3);
    f.form().setVisible(W::ButtonPanelOverview, true);
    f.form().click(W::Overviewclose);
    QCOMPARE(f.wf->activePage(), WizardPage::Step5);
    QVERIFY(!f.wf->systems().ReturnToResults);
}

// The way back to Step 5 belongs to the edit view Step 5 opened: closed in
// any other way, or refused, a later "&Go Back" stays on Step 3.
void TestWizard::returnToResultsOnlyFromItsOwnEdit_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("closed by Update System") << QStringLiteral("update");
    QTest::newRow("left by a tab") << QStringLiteral("tab");
    QTest::newRow("edit refused") << QStringLiteral("refused");
}

void TestWizard::returnToResultsOnlyFromItsOwnEdit()
{
    QFETCH(QString, how);
    WorkflowFixture f;
    // Only the refused case opens with an automatic load system, since that is the system it tries
    // to edit.
    f.openProject(kThreeSystems, how == QLatin1String("refused"));
    f.clickTab(WizardPage::Step5);
    FormModel& form = f.form();
    if (how == QLatin1String("refused")) {
        // The automatic load system cannot be edited.
        const int item =
            int(form.items(L::cboDefinedSystems).indexOf(QStringLiteral("Auto Transformer load")));
        QVERIFY(item >= 0);
        form.choose(L::cboDefinedSystems, item);
        form.click(W::btnStep5EditSystem);
        // The refusal shows one message and does not open the view.
        QCOMPARE(f.ui.texts().size(), 1);
        QVERIFY(!form.isVisible(L::SystemAddPage));
    } else {
        form.click(W::btnStep5EditSystem);
        QVERIFY(f.wf->systems().ReturnToResults);
        if (how == QLatin1String("update")) {
            // The fixture has no drive database; a linear load needs none.
            form.setVisible(AddSystemField::NOT_FOUND, false);
            form.setVisible(AddSystemField::NOT_FOUND2, false);
            // BitBtn2 is the Update System button that closes the view.
            form.click(L::BitBtn2);
            QVERIFY(!form.isVisible(L::SystemAddPage));
        } else
            f.clickTab(WizardPage::Step1);
    }
    // Each of the three ways must have cleared the flag.
    QVERIFY(!f.wf->systems().ReturnToResults);

    // A later edit opened on Step 3 goes back to Step 3.
    f.clickTab(WizardPage::Step3);
    // Selects the first system so that Edit has one to open.
    f.wf->systems().SelectSystemNode(1);
    form.click(L::Edit);
    QVERIFY(form.isVisible(L::SystemAddPage));
    form.click(L::BitBtn11);
    // Without the flag, Go Back from an edit opened on Step 3 stays on Step 3.
    QCOMPARE(f.wf->activePage(), WizardPage::Step3);
}

void TestWizard::step1FieldsAndClear()
{
    WorkflowFixture f;
    f.openProject(kThreeSystems);
    FormModel& form = f.form();
    // A freshly opened project starts unmodified.
    QVERIFY(!f.state.ProjectModified);
    // Typing J=o[] keeps Jo: the characters =, [ and ] are dropped, and the change marks the
    // project modified.
    form.typeText(Field::ContactFor, QStringLiteral("J=o[]"));
    QCOMPARE(form.text(Field::ContactFor), QStringLiteral("Jo"));
    QVERIFY(f.state.ProjectModified);

    // The typed text is appended to Plant; leaving the field renames the tree's root item to Plant
    // B.
    form.typeText(Field::ProjectName, QStringLiteral(" B"));
    form.leave(Field::ProjectName);
    QCOMPARE(f.wf->treeControl().model()->item(0)->text(), QStringLiteral("Plant B"));

    // The mark is cleared so the notes change alone is shown to set it.
    f.state.ProjectModified = false;
    form.setText(Field::ProjectNotes, QStringLiteral("note"));
    QVERIFY(f.state.ProjectModified);
    // Clearing empties every customer field and the notes, and the status bar shows the no-name
    // text.
    form.click(W::btnClearCustomer);
    for (const QString& field : CustomerFields())
        QVERIFY2(form.text(field).isEmpty(), qPrintable(field));
    QVERIFY(form.text(Field::ProjectNotes).isEmpty());
    QCOMPARE(form.text(W::StatusName), QStringLiteral(" Project Name: <No Name>"));
}

void TestWizard::graphView()
{
    WorkflowFixture f;
    // With no systems the graph button asks a Yes/No question; No leaves the graph view hidden.
    f.openProject({});
    f.clickTab(WizardPage::Step5);
    f.ui.queueAnswer(Answer::No);
    f.form().click(W::btnHarmonicGraphsTotal);
    QCOMPARE(f.ui.records().value(0).buttons, Buttons::YesNo);
    QVERIFY(!f.form().isVisible(W::GraphPanel2));

    f.openProject(kThreeSystems);
    int drawn = 0;
    int printed = 0;
    f.wf->shell().ShowTotalGraphs = [&drawn] { ++drawn; };
    f.wf->shell().PrintGraphPage = [&printed] { ++printed; };
    // Printing does nothing unless the graph view is shown, so the count stays 0.
    f.form().click(W::btnGraphPrint); // only while the graph view is shown
    QCOMPARE(printed, 0);
    f.clickTab(WizardPage::Step5);
    f.form().click(W::btnHarmonicGraphsTotal);
    QCOMPARE(drawn, 1);
    QVERIFY(f.form().isVisible(W::GraphPanel2));
    // The graph view hides the page control and the button panel.
    QVERIFY(!f.form().isVisible(W::PageControl1));
    QVERIFY(!f.form().isVisible(W::ButtonPanel));
    // The graphs are Step 5's: so is their help page.
    QCOMPARE(wizardHelpTopic(f.form(), f.wf->activePage()), HelpTopic::Step5);
    f.form().click(W::btnGraphPrint);
    QCOMPARE(printed, 1);
    // Go Back restores both and hides the graph panel.
    f.form().click(W::btnGraphGoBack);
    QVERIFY(!f.form().isVisible(W::GraphPanel2));
    QVERIFY(f.form().isVisible(W::PageControl1));
    QVERIFY(f.form().isVisible(W::ButtonPanel));
}

void TestWizard::introductionPage()
{
    // NewProject on this fixture shows the introduction panel with the main panels, the wizard
    // page and the ribbon commands hidden, and its show-introduction box checked.
    WorkflowFixture f(false, true);
    NewProject(*f.wf);
    FormModel& form = f.form();
    QVERIFY(form.isVisible(W::PROJECTPANEL));
    for (const QString& hidden : {W::pnlMain, W::pnlStatus, W::MainPage, W::RibbonCommands})
        QVERIFY2(!form.isVisible(hidden), qPrintable(hidden));
    QVERIFY(form.isChecked(W::cbShowIntroduction));
    // Its help button opens the getting-started page.
    QStringList topics;
    f.wf->shell().ShowHelp = [&topics](const QString& topic) { topics << topic; };
    form.click(W::btnIntroHelp);
    QCOMPARE(topics, QStringList{HelpTopic::GettingStarted});

    // Starting the project leaves the introduction for Step 1.
    form.click(W::btnStartProject);
    QVERIFY(!form.isVisible(W::PROJECTPANEL));
    QVERIFY(form.isVisible(W::MainPage));
    QCOMPARE(f.wf->activePage(), WizardPage::Step1);
    form.click(W::HelpButton);
    // The second help topic recorded is Step 1's, after the getting-started one.
    QCOMPARE(topics.value(1), HelpTopic::Step1);
    // Without a file the Step 3 tab has no blanks around it.
    QCOMPARE(form.items(W::PageControl1).value(2), QStringLiteral("Step 3. Define System(s)"));
    f.openProject({});
    // Once a file is opened the Step 3 caption is padded with two blanks on each side.
    QCOMPARE(form.items(W::PageControl1).value(2), QStringLiteral("  Step 3. Define System(s)  "));
}

// QTEST_MAIN supplies main() for TestWizard; the moc include is needed because this Q_OBJECT class
// is declared in the .cpp file.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
