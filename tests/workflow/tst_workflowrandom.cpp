// Long random sequences of what a user does on the wizard and with the
// project commands, with random answers; after every step the model's
// invariants must hold.

#include "randomsteps.h"
#include "workflowfixture.h"

#include "calc/aggregates.h"
#include "files/projectfile.h"
#include "workflow/addsystemview.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/projectfileinput.h"
#include "workflow/recalculation.h"
#include "workflow/supplypage.h"
#include "workflow/systemstreelayout.h"
#include "workflow/wizardsteps.h"

#include <QRandomGenerator>
#include <QStandardItem>
#include <QStandardItemModel>

#include <functional>

#include <set>

Q_DECLARE_METATYPE(quillon::Answer)

using namespace quillon;
using namespace quillon::testing;

namespace W = WizardField;
namespace L = SystemsListField;

namespace {

const QList<Answer> kAnswers{Answer::Yes, Answer::No, Answer::Cancel, Answer::Abort};

// Texts a user may leave in a supply field: numbers in and out of range,
// junk and nothing.
const QStringList kTyped{QStringLiteral("0"),      QStringLiteral("5"),    QStringLiteral("75.5"),
                         QStringLiteral("480"),    QStringLiteral("2500"), QStringLiteral("1e9"),
                         QStringLiteral("999999"), QStringLiteral(""),     QStringLiteral("x.y")};

const QStringList kConfigurations{AddSystemField::LINEARLOAD, AddSystemField::PULSE06,
                                  AddSystemField::PULSE12, AddSystemField::PULSE18,
                                  AddSystemField::rbMatrixSystem};

const QStringList kSupplyFields{Field::A101, Field::A102, Field::A103, Field::A104,
                                Field::A105, Field::A107, Field::A108, Field::A114,
                                Field::A115, Field::A116, Field::A120};

QString pick(QRandomGenerator& random, const QStringList& list)
{
    return list[random.bounded(int(list.size()))];
}

// The file Save would write now, dated alike.
QByteArray savedImage(WorkflowFixture& f)
{
    StoreHeaderFields(f.wf->context());
    f.wf->systems().BuildSystemOrder();
    return FormatProjectFile(f.state, CollectProjectFileFields(f.form(), f.state),
                             QDate(2026, 1, 1));
}

// The first line where two file images differ, with the line before it.
QString firstDifference(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("after %1: %2 became %3")
                .arg(QString::fromLatin1(i > 0 ? a[i - 1].trimmed() : QByteArray()),
                     QString::fromLatin1(a[i].trimmed()), QString::fromLatin1(b[i].trimmed()));
    }
    return QStringLiteral("%1 lines became %2").arg(a.size()).arg(b.size());
}

// Every node of the tree, depth first.
QList<QStandardItem*> treeNodes(NvoTreeControl& tree)
{
    QList<QStandardItem*> nodes;
    std::function<void(QStandardItem*)> walk = [&](QStandardItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            nodes.append(parent->child(row));
            walk(parent->child(row));
        }
    };
    walk(tree.model()->invisibleRootItem());
    return nodes;
}

} // namespace

class TestWorkflowRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomActionsKeepTheModelConsistent_data();
    void randomActionsKeepTheModelConsistent();

private:
    void act(WorkflowFixture& f, QRandomGenerator& random, const QStringList& files);
    void checkInvariants(WorkflowFixture& f, int step);

    int m_lastAction = -1;
};

void TestWorkflowRandom::act(WorkflowFixture& f, QRandomGenerator& random, const QStringList& files)
{
    Workflow& wf = *f.wf;
    FormModel& form = f.form();
    f.ui.clear();
    for (int i = 0; i < 3; ++i)
        f.ui.queueAnswer(kAnswers[random.bounded(int(kAnswers.size()))]);
    // File dialogs: a project, a new name, or cancelled.
    const QString saveName = f.dir.filePath(QStringLiteral("saved%1.txt").arg(random.bounded(3)));
    f.ui.queueFile(random.bounded(4) == 0 ? QString()
                   : random.bounded(2)    ? saveName
                                          : pick(random, files));

    const int action = random.bounded(20);
    m_lastAction = action;
    // The user reaches only what is on screen: the wizard's controls while
    // it is shown, a page's controls on that page, a bar's buttons while the
    // bar is shown. The project commands are always at hand.
    const bool wizard = form.isVisible(W::MainPage) && form.isVisible(W::PageControl1);
    const int page = wf.activePage();
    const auto on = [&](int wanted) { return wizard && page == wanted; };
    switch (action) {
    case 0:
        if (wizard)
            f.clickTab(random.bounded(WizardPage::Count));
        break;
    case 1:
    case 2:
        if (wizard && form.isVisible(W::StandardButtonBar))
            form.click(action == 1 ? W::Continue : W::GoBack);
        break;
    case 3:
        if (on(WizardPage::Step2))
            form.click(Field::cbMinUserTransformerLoad);
        break;
    case 4:
        if (on(WizardPage::Step2))
            form.choose(Field::KVA_ISC, random.bounded(2));
        break;
    case 5: {
        const QString field = pick(random, kSupplyFields);
        const bool step5 = field == Field::A114 || field == Field::A115 || field == Field::A116;
        if (on(step5 ? WizardPage::Step5 : WizardPage::Step2)) {
            form.setText(field, pick(random, kTyped));
            form.leave(field);
        }
        break;
    }
    case 6:
    case 7:
        if (on(WizardPage::Step2))
            form.click(action == 6 ? Field::PCC1_ENABLE : Field::BitBtn9);
        break;
    case 8:
        Timer3Timer(wf);
        if (on(WizardPage::Step2))
            form.choose(Field::A106D, random.bounded(int(form.items(Field::A106D).size())));
        break;
    case 9:
        NewProject(wf);
        break;
    case 10:
        if (random.bounded(2))
            OpenWithDialog(wf);
        else
            OpenFile(wf, pick(random, files), random.bounded(2) == 0);
        break;
    case 11:
        if (random.bounded(2))
            Save(wf);
        else
            SaveAs(wf);
        break;
    case 12:
        CloseProject(wf);
        break;
    case 13:
        ShowActiveProject(wf);
        break;
    case 14:
        if (on(WizardPage::Step5)) {
            const int items = int(form.items(L::cboDefinedSystems).size());
            if (items > 0)
                form.choose(L::cboDefinedSystems, random.bounded(items));
            form.click(random.bounded(2) ? W::btnStep5EditSystem : W::btnStep5SystemCalculation);
        } else if (on(WizardPage::Step3) && form.isVisible(L::ProjectOverview)) {
            const int which = random.bounded(3);
            form.click(which == 0 ? L::Add : which == 1 ? L::Remove : L::Edit);
        }
        break;
    case 15:
        // In the Add System view: a series, a configuration and a motor
        // power, sometimes, before its buttons.
        if (form.isVisible(L::SystemAddPage) && random.bounded(2)) {
            form.choose(AddSystemField::cbDriveSeries,
                        random.bounded(int(form.items(AddSystemField::cbDriveSeries).size())));
            form.click(pick(random, kConfigurations));
            form.setText(Field::A109, pick(random, kTyped));
            form.leave(Field::A109);
        }
        // The fixture has no drive database; a linear load needs no drive
        // (with a database the lookup hides the label for it).
        if (form.isVisible(L::SystemAddPage) && form.isChecked(AddSystemField::LINEARLOAD)) {
            form.setVisible(AddSystemField::NOT_FOUND, false);
            form.setVisible(AddSystemField::NOT_FOUND2, false);
        }
        if (form.isVisible(L::UpdateSystemPanel))
            form.click(random.bounded(2) ? L::BitBtn11 : L::BitBtn2);
        else if (form.isVisible(L::pnlAddSystemButtons))
            form.click(random.bounded(2) ? L::AddSystemGoBack : L::bibAddSystem);
        else if (form.isVisible(W::ButtonPanelOverview))
            form.click(W::Overviewclose);
        break;
    case 16:
        if (form.isVisible(W::PROJECTPANEL))
            form.click(random.bounded(2) ? W::btnStartProject : W::btnIntroMainMenu);
        else if (wizard && form.isVisible(W::CloseButton))
            form.click(W::CloseButton);
        break;
    case 18:
        // A system added on Step 3 from start to end: the view, its
        // controls, its "Add System" button.
        if (wizard && form.isVisible(W::StandardButtonBar)) {
            f.clickTab(WizardPage::Step3);
            form.click(L::Add);
            form.setText(AddSystemField::SystemIndentification,
                         QStringLiteral("S=%1").arg(random.bounded(1000)));
            form.click(pick(random, kConfigurations));
            form.setText(Field::A109, pick(random, kTyped));
            form.leave(Field::A109);
            if (form.isChecked(AddSystemField::LINEARLOAD)) {
                form.setVisible(AddSystemField::NOT_FOUND, false);
                form.setVisible(AddSystemField::NOT_FOUND2, false);
            }
            form.click(L::bibAddSystem);
        }
        break;
    case 19:
        // The highlight moved in the tree (arrow keys, a right click): the
        // view shows the highlighted node as a click does.
        if (on(WizardPage::Step3) && form.isVisible(L::ProjectOverview)) {
            const QList<QStandardItem*> nodes = treeNodes(wf.treeControl());
            if (!nodes.isEmpty()) {
                wf.treeControl().setSelectedNode(nodes[random.bounded(int(nodes.size()))]);
                wf.systems().TreeClick();
            }
        }
        break;
    default:
        if (on(WizardPage::Step1)) {
            form.typeText(Field::ProjectName, QStringLiteral("P="));
            if (random.bounded(4) == 0)
                form.click(W::btnClearCustomer);
        }
        break;
    }
}

void TestWorkflowRandom::checkInvariants(WorkflowFixture& f, int step)
{
    const GlobalState& state = f.state;
    const QString where = QStringLiteral("step %1, action %2").arg(step).arg(m_lastAction);
    const auto fail = [&where](const char* what) {
        return qPrintable(where + QLatin1Char(' ') + QLatin1String(what));
    };
    QVERIFY2(state.SystemCount >= 0 && state.SystemCount <= kMaxSystems, fail("count"));
    QVERIFY2(state.AutoLoadSystem == 0 ||
                 (state.AutoLoadSystem <= state.SystemCount &&
                  state.SystemTable[std::size_t(state.AutoLoadSystem)].AutoLoad == 1),
             fail(qPrintable(QStringLiteral("automatic load index %1 of %2")
                                 .arg(state.AutoLoadSystem)
                                 .arg(state.SystemCount))));
    QVERIFY2(state.CurrentSystem >= -1 && state.CurrentSystem <= state.SystemCount,
             fail("current system"));
    QCOMPARE(f.form().text(L::lblStep3NumberOfSystemsValue), QString::number(state.SystemCount));
    // The highlighted system is the one shown, edited and removed (the Add
    // System view defines a new one and selects none).
    if (const QStandardItem* selected = f.wf->treeControl().selectedNode();
        selected && !f.form().isVisible(L::SystemAddPage)) {
        const QVariant data = selected->data(NvoTreeRole::Data);
        if (data.isValid() && data.toInt() >= 1)
            QVERIFY2(state.CurrentSystem == data.toInt(),
                     fail(qPrintable(QStringLiteral("highlight %1, current system %2")
                                         .arg(data.toInt())
                                         .arg(state.CurrentSystem))));
    }

    // One tree node per system, in the category of its configuration.
    bool found = false;
    std::set<int> nodes;
    int nodeCount = 0;
    TNvoTreeView& tree = f.wf->systems().tree();
    for (TNvoTreeNode node = tree.GetFirst(found); found; node = tree.GetNext(found)) {
        const int index = node.Data.toInt();
        QVERIFY2(index >= 1 && index <= state.SystemCount, fail("tree node"));
        QVERIFY2(node.Category == GetSystemCategory(state.SystemTable[std::size_t(index)].ATP),
                 fail("tree category"));
        nodes.insert(index);
        ++nodeCount;
    }
    QVERIFY2(
        nodeCount == state.SystemCount && int(nodes.size()) == nodeCount,
        fail(qPrintable(
            QStringLiteral("%1 tree nodes for %2 systems").arg(nodeCount).arg(state.SystemCount))));
    f.wf->systems().BuildSystemOrder();
    std::set<int> seen;
    for (int i = 0; i < state.SystemCount; ++i) {
        const int index = state.SystemOrder[std::size_t(i)];
        QVERIFY2(index >= 1 && index <= state.SystemCount, fail("tree order"));
        seen.insert(index);
    }
    QCOMPARE(int(seen.size()), state.SystemCount);

    // Exactly one area is shown; the page is one of the six.
    FormModel& form = f.form();
    const int areas = int(form.isVisible(W::pnlMain)) + int(form.isVisible(W::PROJECTPANEL)) +
                      int(form.isVisible(W::MainPage));
    QVERIFY2(areas == 1, fail("areas"));
    QVERIFY2(f.wf->activePage() >= 0 && f.wf->activePage() < WizardPage::Count, fail("page"));
    QVERIFY2(f.wf->InputsReady, fail("inputs ready"));
    QVERIFY2(!f.ui.terminated(), fail("terminated"));
    // The supply page's enabling rules hold wherever the user sees it.
    if (f.wf->activePage() == WizardPage::Step2 && form.isVisible(W::MainPage)) {
        QVERIFY2(form.isEnabled(Field::A120) == form.isChecked(Field::cbMinUserTransformerLoad),
                 fail("load level enabled"));
        QVERIFY2(form.isEnabled(Field::A101) == state.Pcc1Enabled, fail("utility enabled"));
    }
}

void TestWorkflowRandom::randomActionsKeepTheModelConsistent_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("autoLoadDefault");
    QTest::newRow("seed 1") << quint32(1) << false;
    QTest::newRow("seed 2, automatic loading by default") << quint32(2) << true;
    QTest::newRow("seed 3") << quint32(3) << true;
}

void TestWorkflowRandom::randomActionsKeepTheModelConsistent()
{
    QFETCH(quint32, seed);
    QFETCH(bool, autoLoadDefault);

    WorkflowFixture f(autoLoadDefault, seed % 2 == 0);
    const QStringList files{
        f.writeFile(QStringLiteral("one.QLX1KProj"),
                    projectText(QStringLiteral("One"), {{QStringLiteral("A"), 40.0}})),
        f.writeFile(QStringLiteral("three.QLXP1KProj"), projectText(QStringLiteral("Three"),
                                                                    {{QStringLiteral("A"), 40.0},
                                                                     {QStringLiteral("B"), 900.0},
                                                                     {QStringLiteral("C"), 5.0}},
                                                                    true)),
        f.writeFile(QStringLiteral("empty.QLX1KProj"), projectText(QStringLiteral("E"), {})),
        f.writeFile(QStringLiteral("broken.QLX1KProj"), "[SYSTEM ITEM START]\r\nATP=99\r\n"),
        f.dir.filePath(QStringLiteral("missing.QLX1KProj")),
    };
    QRandomGenerator random(seed);
    // The walk must reach the states worth checking, not idle on the title page.
    int inWizard = 0;
    int withAutoLoad = 0;
    int withSystems = 0;
    int added = 0; // systems added through the Add System view
    // What the project's file holds (as last saved, opened or created): while
    // the project is not marked modified, Save would write exactly this.
    QByteArray saved;
    bool haveSaved = false;
    int unmodifiedChecks = 0;
    const int steps = randomSteps(5000);
    for (int step = 0; step < steps; ++step) {
        const int countBefore = f.state.SystemCount;
        act(f, random, files);
        checkInvariants(f, step);
        if (QTest::currentTestFailed())
            return;
        // New, Open, Save, Close and the start of a project set what is saved.
        const bool projectCommand = m_lastAction == 9 || m_lastAction == 10 || m_lastAction == 11 ||
                                    m_lastAction == 12 || m_lastAction == 13 || m_lastAction == 16;
        if (!f.state.ProjectActive) {
            haveSaved = false;
        } else if (!f.state.ProjectModified) {
            const QByteArray now = savedImage(f);
            if (!haveSaved || projectCommand) {
                saved = now;
                haveSaved = true;
            } else {
                ++unmodifiedChecks;
                QVERIFY2(
                    now == saved,
                    qPrintable(QStringLiteral("step %1, action %2: unsaved change not marked: %3")
                                   .arg(step)
                                   .arg(m_lastAction)
                                   .arg(firstDifference(saved, now))));
            }
        }
        inWizard += f.form().isVisible(W::MainPage) ? 1 : 0;
        withAutoLoad += f.state.AutoLoadSystem > 0 ? 1 : 0;
        withSystems += f.state.SystemCount > 1 ? 1 : 0;
        added +=
            (m_lastAction == 15 || m_lastAction == 18) && f.state.SystemCount > countBefore ? 1 : 0;
    }
    // The full walk must reach the states worth checking; a shortened one
    // (the sanitizer build) checks the invariants of the steps it takes.
    if (steps < 5000)
        return;
    QVERIFY(inWizard > 300);
    QVERIFY(withAutoLoad > 100);
    QVERIFY(withSystems > 100);
    QVERIFY2(added > 50, qPrintable(QString::number(added)));
    QVERIFY2(unmodifiedChecks > 300, qPrintable(QString::number(unmodifiedChecks)));
}

QTEST_MAIN(TestWorkflowRandom)
#include "tst_workflowrandom.moc"
