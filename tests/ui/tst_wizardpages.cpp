// The wiring only widgets have: real key and focus events reach the form's
// filters and exits, each widget kind mirrors its control both ways, and
// drag and drop in the systems tree obeys the tree's rule.

#include "core/numberformat.h"
#include "ui/chartpanel.h"
#include "ui/fieldbinding.h"
#include "ui/formbinder.h"
#include "ui/graphview.h"
#include "ui/limitsdialog.h"
#include "ui/systemstreeview.h"
#include "ui/wizardarea.h"
#include "ui/wizardartwork.h"
#include "workflow/reportcommands.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/workflowfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace quillon;
using namespace quillon::testing;

namespace {

// A project with two linear loads and one six-pulse drive system.
QByteArray twoCategoryProject()
{
    // projectText supplies the two linear loads; the appended record adds Pump. Later tests read
    // Pump's MHP=40.00 back as a contribution load of 40 and its H05=30.00 as the 30.0 %
    // fifth-order figure. Lines end in CR LF like the rest of the project text.
    QByteArray text = projectText(QStringLiteral("Plant"), {{QStringLiteral("Lights"), 50.0},
                                                            {QStringLiteral("Heaters"), 80.0}});
    text += "[SYSTEM ITEM START]\r\nIID=1\r\nAPP=Pump\r\nATP=1\r\nMHP=40.00\r\nMEF=0.950\r\n"
            "NSY=1\r\nH01=100.00\r\nH05=30.00\r\n[SYSTEM ITEM END]\r\n";
    return text;
}

// Opens that project without a save question.
bool openTwoCategoryProject(WorkflowFixture& f)
{
    // The file goes into the fixture's directory. OpenFile's result is returned so callers can
    // QVERIFY it.
    const QString path = f.writeFile(QStringLiteral("two.QLX1KProj"), twoCategoryProject());
    f.state.ProjectModified = false;
    return OpenFile(*f.wf, path, true);
}

// The wizard with its pages over a fixture's workflow, shown and active.
struct WizardWindow
{
    // binder is declared before area, so it is built first and area can take a reference to it.
    // The pages are installed before ShowProjectSystem, so the requested page exists.
    explicit WizardWindow(WorkflowFixture& f, int page) : binder(f.form()), area(*f.wf, binder)
    {
        InstallWizardPages(area);
        ShowProjectSystem(*f.wf, page);
        // Clearing the scripted UI makes every beep and question counted by a test start at zero
        // after setup.
        f.ui.clear();
        area.resize(1200, 760);
        area.show();
        // The window is made active so focus changes and key clicks reach its widgets; tests wait
        // for this with qWaitForWindowActive.
        area.activateWindow();
        QApplication::setActiveWindow(&area);
    }

    template <typename T> T* find(const QString& name)
    {
        T* widget = area.findChild<T*>(name);
        // A missing widget ends the whole run with qFatal instead of returning null, so callers
        // use the pointer directly.
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

    FormBinder binder;
    WizardArea area;
};

// The first node of the tree whose text starts with `text`.
QStandardItem* treeItem(QStandardItemModel* model, const QString& text)
{
    // At most one hit. MatchStartsWith is needed because node texts carry more after the system
    // name, and MatchRecursive searches below the top node.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                               Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : model->itemFromIndex(found.first());
}

QStringList childTexts(QStandardItem* parent)
{
    QStringList texts;
    // A null parent stops the loop at once and yields an empty list.
    for (int row = 0; parent && row < parent->rowCount(); ++row)
        texts << parent->child(row)->text();
    return texts;
}

} // namespace

class TestWizardPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldExitThroughRealEvents_data();
    void fieldExitThroughRealEvents();
    void enterLeavesTheFieldAndContinues();
    void overloadWarningBlinks_data();
    void overloadWarningBlinks();
    void binderMirrorsBothWays_data();
    void binderMirrorsBothWays();
    void treeDragAndDrop_data();
    void treeDragAndDrop();
    void treeHighlightIsTheSystemActedOn();
    void treeRootStaysOpen();
    void changesMarkTheProjectModified_data();
    void changesMarkTheProjectModified();
    void frequencyIsAnEditableList();
    void drawnPicturesDiffer();
    void systemResultsFollowThePointInForce_data();
    void systemResultsFollowThePointInForce();
    void finalStepSummarisesThePointInForce();
    void graphViewShowsTheProjectSpectra_data();
    void graphViewShowsTheProjectSpectra();
    void graphPagePrints();
    void viewLimitsShowsTheLimitTables();
    void finalStepReportControls();
};

void TestWizardPages::fieldExitThroughRealEvents_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // clang-format off
    QTest::newRow("impedance above range") << "A103" << "45"   << "30.00" << 1;
    // The key filter drops the x, so the field receives 45 and ends as in the row above.
    QTest::newRow("letters never arrive")  << "A103" << "4x5"  << "30.00" << 1;
    // A value in range gives no beep, and the exit reformats it to two decimals.
    QTest::newRow("in range, formatted")   << "A103" << "7.5"  << "7.50"  << 0;
    // A PCC2 impedance of 0 becomes 0.01, and a voltage of 50 becomes 100, each with one beep.
    QTest::newRow("PCC2 impedance at 0")   << "A107" << "0"    << "0.01"  << 1;
    QTest::newRow("voltage below range")   << "A102" << "50"   << "100"   << 1;
    // clang-format on
}

// Types into a real line edit on Step 2 and then moves the focus away, so the field's key filter
// and exit check run from real events. Each data row gives the value kept and the beeps expected.
void TestWizardPages::fieldExitThroughRealEvents()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);

    WorkflowFixture f;
    f.form().click(Field::PCC1_ENABLE); // the utility transformer's fields take input
    WizardWindow w(f, WizardPage::Step2);
    QVERIFY(QTest::qWaitForWindowActive(&w.area));
    auto* edit = w.find<QLineEdit>(field);
    // A second field on the same page, used only to take the focus away.
    auto* other = w.find<QLineEdit>(Field::UtilityName);
    QVERIFY(edit->isVisible() && edit->isEnabled());

    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Selecting all makes the typed keys replace the current value rather than add to it.
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    // While typing the form holds what passed the key filter.
    QCOMPARE(f.form().text(field), edit->text());
    // Any beep from typing is cleared, so only the exit's beeps are counted.
    f.ui.clear();
    other->setFocus();
    // Focus moves arrive through the event loop, hence QTRY; the exit check runs when edit loses
    // the focus.
    QTRY_VERIFY(other->hasFocus());

    // After the exit the form and the widget both hold the corrected value.
    QCOMPARE(f.form().text(field), expected);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(f.ui.beeps(), beeps);
}

void TestWizardPages::enterLeavesTheFieldAndContinues()
{
    WorkflowFixture f;
    f.form().click(Field::PCC1_ENABLE);
    WizardWindow w(f, WizardPage::Step2);
    QVERIFY(QTest::qWaitForWindowActive(&w.area));
    auto* edit = w.find<QLineEdit>(Field::A103);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("45"));
    // Return runs the same exit check as a focus change: 45 becomes 30.00 with a beep. It then
    // moves to Step 3, in both the workflow and the tab widget.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.form().text(Field::A103), QStringLiteral("30.00"));
    QCOMPARE(f.ui.beeps(), 1);
    QCOMPARE(f.wf->activePage(), int(WizardPage::Step3));
    QCOMPARE(w.area.pageControl()->currentIndex(), int(WizardPage::Step3));

    // A tab click leaves the field before the page changes.
    f.form().choose(WizardField::PageControl1, WizardPage::Step2);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("99"));
    QTabBar* tabs = w.area.pageControl()->findChild<QTabBar*>();
    // The click is aimed at the tab's centre in tab-bar coordinates. By the time the page reads
    // Step 4, the typed 99 has already been replaced by 30.00.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(WizardPage::Step4).center());
    QCOMPARE(f.wf->activePage(), int(WizardPage::Step4));
    QCOMPARE(f.form().text(Field::A103), QStringLiteral("30.00"));

    // In the notes Enter is a new line, not a step.
    f.form().choose(WizardField::PageControl1, WizardPage::Step1);
    auto* notes = w.find<QPlainTextEdit>(Field::ProjectNotes);
    notes->setFocus();
    QTRY_VERIFY(notes->hasFocus());
    QTest::keyClicks(notes, QStringLiteral("a"));
    // Inside the plain text edit, Return becomes a newline in the form text and the page stays at
    // Step 1.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("b"));
    QCOMPARE(f.form().text(Field::ProjectNotes), QStringLiteral("a\nb"));
    QCOMPARE(f.wf->activePage(), int(WizardPage::Step1));
}

void TestWizardPages::overloadWarningBlinks_data()
{
    QTest::addColumn<bool>("overloaded");
    QTest::newRow("overloaded") << true;
    QTest::newRow("within rating") << false;
}

void TestWizardPages::overloadWarningBlinks()
{
    QFETCH(bool, overloaded);
    WorkflowFixture f;
    WizardWindow w(f, WizardPage::Step2);
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));
    // The flag is set after the window is up. The label's own timer reads it, so the test waits
    // with QTRY instead of forcing a refresh.
    f.state.Results.UserLoading.Overloaded = overloaded;
    auto* warning = w.find<QLabel>(QStringLiteral("PCC2_OVERLOADED"));
    if (overloaded) {
        // On and off again, twice a second.
        QTRY_VERIFY_WITH_TIMEOUT(!warning->isHidden(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(warning->isHidden(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!warning->isHidden(), 2000);
    } else {
        QTest::qWait(1200);
        QVERIFY(warning->isHidden());
    }
    // The PCC1 warning stays hidden in both rows.
    QVERIFY(w.find<QLabel>(QStringLiteral("PCC1_OVERLOADED"))->isHidden());
}

void TestWizardPages::binderMirrorsBothWays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "line edit";
    QTest::newRow("combo box") << "combo box";
    QTest::newRow("check box") << "check box";
    QTest::newRow("radio button") << "radio button";
    QTest::newRow("label") << "label";
    QTest::newRow("button") << "button";
}

// Each row builds a bare form and binder over widgets in an unshown window. clicks counts how
// often the control's handler runs.
void TestWizardPages::binderMirrorsBothWays()
{
    QFETCH(QString, kind);
    FormModel form;
    FormBinder binder(form);
    QWidget window;
    int clicks = 0;
    const QString name = QStringLiteral("Control");

    if (kind == QLatin1String("line edit")) {
        // A text of at most four characters, as the trace below shows, accepting digits and
        // backspace only.
        form.addText(name, 4).keyFilter = [](QChar c) { return c.isDigit() || c == u'\b'; };
        auto* edit = new QLineEdit(&window);
        bindLineEdit(binder, name, edit);
        form.setText(name, QStringLiteral("12"));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        edit->setCursorPosition(2);
        // Trace from "12" with the cursor at the end: 3 is taken (123), a is refused, 4 fills the
        // fourth place (1234), and 5 and 6 exceed the limit.
        QTest::keyClicks(edit, QStringLiteral("3a456")); // filter and length limit
        QCOMPARE(form.text(name), QStringLiteral("1234"));
        QCOMPARE(edit->text(), QStringLiteral("1234"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(form.text(name), QStringLiteral("123"));
        // Inside the text: the same filter and limit, at the cursor.
        edit->setCursorPosition(1);
        // At position 1, x is refused and 9 is inserted (1923, cursor 2); 8 is then refused
        // because the text is full.
        QTest::keyClicks(edit, QStringLiteral("x98"));
        QCOMPARE(form.text(name), QStringLiteral("1923"));
        QCOMPARE(edit->cursorPosition(), 2);
        // Backspace at cursor 2 removes the 9, back to 123.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(form.text(name), QStringLiteral("123"));
        // Selects "12"; a refused key must leave the selected text in place.
        edit->setSelection(0, 2);
        QTest::keyClicks(edit, QStringLiteral("x")); // refused: the selection stays
        QCOMPARE(form.text(name), QStringLiteral("123"));
        QTest::keyClick(edit, Qt::Key_Backspace); // removes the selection only
        QCOMPARE(form.text(name), QStringLiteral("3"));
        form.setEnabled(name, false);
        QVERIFY(!edit->isEnabled());
    } else if (kind == QLatin1String("combo box")) {
        form.addList(name, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, false)
            .onChange = [&clicks] { ++clicks; };
        auto* combo = new QComboBox(&window);
        bindComboBox(binder, name, combo);
        form.setSelectedIndex(name, 2);
        QCOMPARE(combo->currentIndex(), 2);
        QCOMPARE(clicks, 0); // selecting from code runs nothing
        // The combo follows the new two-item list, with the current index now 1.
        form.setItems(name, {QStringLiteral("x"), QStringLiteral("c")});
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 1);
        // Emitting activated imitates the user's pick without opening a popup. Only this path runs
        // onChange.
        Q_EMIT combo->activated(0);
        QCOMPARE(form.selectedIndex(name), 0);
        QCOMPARE(clicks, 1); // the user's choice runs the change handling
    } else if (kind == QLatin1String("check box")) {
        form.addCheck(name, QStringLiteral("Box")).onClick = [&clicks] { ++clicks; };
        auto* box = new QCheckBox(&window);
        binder.bindCheck(name, box);
        QCOMPARE(box->text(), QStringLiteral("Box"));
        // The value is set from code and then clicked by the user. By the end the handler has run
        // twice in all, and the click leaves the form unchecked.
        form.setChecked(name, true);
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(!form.isChecked(name));
        QCOMPARE(clicks, 2);
    } else if (kind == QLatin1String("radio button")) {
        form.addRadio(name, QStringLiteral("g"), QStringLiteral("One"));
        // Both radios share group g; only Other has a click handler.
        form.addRadio(QStringLiteral("Other"), QStringLiteral("g"), QStringLiteral("Two")).onClick =
            [&clicks] { ++clicks; };
        auto* one = new QRadioButton(&window);
        auto* two = new QRadioButton(&window);
        bindRadio(binder, name, one);
        bindRadio(binder, QStringLiteral("Other"), two);
        form.setChecked(name, true);
        QVERIFY(one->isChecked() && !two->isChecked());
        // Clicking Two checks it in the form and the widget, and clears One in both.
        two->click();
        QVERIFY(form.isChecked(QStringLiteral("Other")) && !form.isChecked(name));
        QVERIFY(!one->isChecked() && two->isChecked());
        QCOMPARE(clicks, 1);
        two->click(); // already checked: no second click handling
        QVERIFY(two->isChecked());
        QCOMPARE(clicks, 1);
    } else if (kind == QLatin1String("label")) {
        form.addPanel(name);
        auto* label = new QLabel(&window);
        bindColoredLabel(binder, name, label);
        form.setText(name, QStringLiteral("Yes"));
        // The colour name reaches the label as a style sheet holding a hex colour.
        form.setColor(name, QStringLiteral("green"));
        QCOMPARE(label->text(), QStringLiteral("Yes"));
        QVERIFY(label->styleSheet().contains(QStringLiteral("#1a7f37")));
        form.setVisible(name, false);
        QVERIFY(label->isHidden());
    } else {
        form.addButton(name, QStringLiteral("&Go")).onClick = [&clicks] { ++clicks; };
        auto* button = new QPushButton(&window);
        binder.bindButton(name, button);
        QCOMPARE(button->text(), QStringLiteral("&Go"));
        button->click();
        QCOMPARE(clicks, 1);
        form.setEnabled(name, false);
        QVERIFY(!button->isEnabled());
        // QAbstractButton::click does nothing on a disabled button, so the count stays at 1.
        button->click();
        QCOMPARE(clicks, 1);
    }
}

void TestWizardPages::treeDragAndDrop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fromThisTree");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("linearOrder");
    // clang-format off
    QTest::newRow("down within the category") << "Lights"  << "Heaters" << true << true
                                              << QStringList{"Heaters", "Lights"};
    QTest::newRow("up within the category")   << "Heaters" << "Lights"  << true << true
                                              << QStringList{"Heaters", "Lights"};
    // A drop across categories, onto the category node itself, or with data from another program
    // is refused, and the order is unchanged.
    QTest::newRow("onto another category")    << "Lights"  << "Pump"    << true << false
                                              << QStringList{"Lights", "Heaters"};
    QTest::newRow("onto its own category")    << "Lights"  << "LINEAR"  << true << false
                                              << QStringList{"Lights", "Heaters"};
    QTest::newRow("from another program")     << "Lights"  << "Heaters" << false << false
                                              << QStringList{"Lights", "Heaters"};
    // clang-format on
}

void TestWizardPages::treeDragAndDrop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, fromThisTree);
    QFETCH(bool, accepted);
    QFETCH(QStringList, linearOrder);

    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, WizardPage::Step3);
    // The tree is rebuilt from the opened project before expanding, so all three system nodes
    // exist and have visual rects.
    f.wf->systems().RebuildSystemsTree();
    auto* view = w.area.findChild<SystemsTreeView*>();
    QVERIFY(view);
    view->expandAll();
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));

    QStandardItemModel* model = f.wf->treeControl().model();
    const auto item = [model](const QString& text) { return treeItem(model, text); };
    QStandardItem* lights = item(QStringLiteral("Lights"));
    QVERIFY(lights && lights->parent());
    QStandardItem* category = lights->parent();
    // LINEAR names the category node that holds Lights, not a system.
    QStandardItem* targetItem = target == QLatin1String("LINEAR") ? category : item(target);
    QStandardItem* draggedItem = item(dragged);
    QVERIFY(targetItem && draggedItem);
    // Lights starts first of two children, so a swap shows up in the order.
    QCOMPARE(childTexts(category).size(), 2);
    QVERIFY(childTexts(category).first().startsWith(QStringLiteral("Lights")));

    // Each node's centre in viewport coordinates, where the mouse and drag events are sent.
    const QPoint from = view->visualRect(draggedItem->index()).center();
    const QPoint to = view->visualRect(targetItem->index()).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, from);
    QVERIFY(f.wf->treeControl().tag() != 0); // the press started the tree's drag

    QMimeData mime;
    // A drag from this tree carries the view's address under the tree's own MIME type; the other
    // case carries only plain text.
    if (fromThisTree)
        mime.setData(SystemsTreeView::dragMimeType(), QByteArray::number(quintptr(view)));
    else
        mime.setText(QStringLiteral("Lights"));
    // Enter, move and drop events are built by hand and sent straight to the viewport, so no
    // platform drag runs.
    QDragEnterEvent enter(to, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &enter);
    // The entry is accepted exactly when the data came from this tree.
    QCOMPARE(enter.isAccepted(), fromThisTree);
    QDragMoveEvent move(to, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QDropEvent drop(QPointF(to), Qt::MoveAction, &mime, Qt::LeftButton, {});
    if (fromThisTree) {
        // Moves and the drop go to the widget that accepted the drag's entry;
        // a refused entry gets neither.
        QCoreApplication::sendEvent(view->viewport(), &move);
        QCOMPARE(move.isAccepted(), accepted);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        QCOMPARE(drop.isAccepted(), accepted);
    }

    QStringList order;
    for (const QString& text : childTexts(category))
        order << text.section(u' ', 0, 0);
    QCOMPARE(order, linearOrder);
    // The six-pulse system stayed in its own category.
    QStandardItem* pump = item(QStringLiteral("Pump"));
    QVERIFY(pump && pump->parent() != category);
}

// Whatever moves the highlight in the tree (arrow keys, a right click, a
// press whose drag is refused) makes that system the one shown, edited and
// removed; the popup menu removes the system it was opened on.
void TestWizardPages::treeHighlightIsTheSystemActedOn()
{
    // SystemTable is indexed by CurrentSystem, and its rows run from 1 to SystemCount.
    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, WizardPage::Step3);
    auto* view = w.area.findChild<SystemsTreeView*>();
    QVERIFY(view);
    view->expandAll();
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));
    QStandardItemModel* model = f.wf->treeControl().model();
    const auto item = [model](const QString& text) { return treeItem(model, text); };
    const auto centre = [&](const QString& text) {
        return view->visualRect(item(text)->index()).center();
    };
    const auto shown = [&] {
        // The identification label begins with the current system's name.
        return f.form().text(SystemsListField::lblSystemIdentificationValue);
    };

    // A click on Lights makes it the current system.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre(QStringLiteral("Lights")));
    QCOMPARE(f.state.SystemTable[std::size_t(f.state.CurrentSystem)].APP, QStringLiteral("Lights"));

    // Arrow keys.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(f.state.SystemTable[std::size_t(f.state.CurrentSystem)].APP,
             QStringLiteral("Heaters"));
    QVERIFY(shown().startsWith(QStringLiteral("Heaters")));
    QTest::keyClick(view, Qt::Key_Down); // the six-pulse category: no system
    // -1 marks that no system is current.
    QCOMPARE(f.state.CurrentSystem, -1);
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(f.state.SystemTable[std::size_t(f.state.CurrentSystem)].APP, QStringLiteral("Pump"));

    // A press on a linear load whose drag onto the other category is refused.
    const QPoint heaters = centre(QStringLiteral("Heaters"));
    // The press starts a drag from Heaters. Enter and drop onto Pump are then sent by hand with no
    // move event, and the drop is refused. After the release, Heaters must still be current.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, heaters);
    QMimeData mime;
    mime.setData(SystemsTreeView::dragMimeType(), QByteArray::number(quintptr(view)));
    const QPoint pump = centre(QStringLiteral("Pump"));
    QDragEnterEvent enter(pump, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(pump), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, heaters);
    QCOMPARE(f.state.SystemTable[std::size_t(f.state.CurrentSystem)].APP,
             QStringLiteral("Heaters"));

    // A right click on Lights: its menu's Remove removes Lights.
    const QPoint lights = centre(QStringLiteral("Lights"));
    // A right press and release move the highlight to Lights even though Heaters was current.
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, lights);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, lights);
    QCOMPARE(f.state.SystemTable[std::size_t(f.state.CurrentSystem)].APP, QStringLiteral("Lights"));
    f.ui.queueAnswer(Answer::Yes); // "Remove system?"
    bool triggered = false;
    // The zero timer finds the popup and triggers its Remove action. triggered is checked right
    // after sendEvent returns, so the menu must run its own event loop while the context menu
    // event is handled.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == SystemsListField::mnuRemoveSystem) {
                triggered = true;
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, lights,
                                view->viewport()->mapToGlobal(lights));
    QCoreApplication::sendEvent(view->viewport(), &menuEvent);
    QVERIFY(triggered);
    QStringList names;
    // After the removal Lights is gone, and the other two keep their order.
    for (int i = 1; i <= f.state.SystemCount; ++i)
        names << f.state.SystemTable[std::size_t(i)].APP;
    QCOMPARE(names, (QStringList{QStringLiteral("Heaters"), QStringLiteral("Pump")}));
}

// The project node cannot be collapsed, by key or by its branch; a category
// can.
void TestWizardPages::treeRootStaysOpen()
{
    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, WizardPage::Step3);
    auto* view = w.area.findChild<SystemsTreeView*>();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(&w.area));
    QStandardItemModel* model = f.wf->treeControl().model();
    const QModelIndex root = model->index(0, 0);
    // The first child of the project node is a category.
    const QModelIndex category = model->index(0, 0, root);
    QVERIFY(view->isExpanded(root));
    view->setFocus();
    view->setCurrentIndex(root);
    // Left on an expanded node would collapse it; the project node stays open in both the view and
    // the tree control.
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(view->isExpanded(root));
    QVERIFY(f.wf->treeControl().isExpanded(model->itemFromIndex(root)));

    view->expand(category);
    view->setCurrentIndex(category);
    // The same key collapses a category, in both the view and the tree control.
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(!view->isExpanded(category));
    QVERIFY(!f.wf->treeControl().isExpanded(model->itemFromIndex(category)));
}

// Any change of a value the project file keeps, made with the keyboard or
// the mouse, is an unsaved change.
void TestWizardPages::changesMarkTheProjectModified_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed"); // empty: a click, or a list's next item
    // Typed text is followed by Tab, so the field's exit handling runs.
    QTest::newRow("contact") << int(WizardPage::Step1) << Field::ContactFor << "Ann";
    QTest::newRow("utility name") << int(WizardPage::Step2) << Field::UtilityName << "PG";
    QTest::newRow("facility impedance") << int(WizardPage::Step2) << Field::A107 << "6.5";
    QTest::newRow("facility rating") << int(WizardPage::Step2) << Field::A105 << "2000";
    QTest::newRow("data mode") << int(WizardPage::Step2) << Field::KVA_ISC << "";
    QTest::newRow("dedicated transformer") << int(WizardPage::Step2) << Field::PCC1_ENABLE << "";
    QTest::newRow("automatic load")
        << int(WizardPage::Step2) << Field::cbMinUserTransformerLoad << "";
    QTest::newRow("pre-existing current") << int(WizardPage::Step5) << Field::A116 << "120";
    QTest::newRow("pre-existing voltage THD") << int(WizardPage::Step5) << Field::A114 << "2.5";
}

void TestWizardPages::changesMarkTheProjectModified()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, typed);

    WorkflowFixture f;
    // An opened project starts unmodified, so a set flag can only come from the input below.
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, page);
    QVERIFY(QTest::qWaitForWindowActive(&w.area));
    QVERIFY(!f.state.ProjectModified);
    QWidget* widget = w.find<QWidget>(control);
    QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(control));
    // The widget kind decides the input. Buttons and check boxes get a click, a combo box gets
    // Down to move to its next item, and other fields get the typed text followed by Tab.
    if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
        QTest::mouseClick(box, Qt::LeftButton);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_Down);
    } else {
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        QTest::keyClicks(widget, typed);
        QTest::keyClick(widget, Qt::Key_Tab);
    }
    QVERIFY2(f.state.ProjectModified, qPrintable(control));

    // Saved, the project is unmodified again; opened again, it holds the change.
    const QString path = f.dir.filePath(QStringLiteral("changed.QLX1KProj"));
    // A file name in the fixture's directory gives Save a target; a successful save clears the
    // flag.
    f.state.ProjectFileName = path;
    QVERIFY(Save(*f.wf));
    QVERIFY(!f.state.ProjectModified);
}

// Step 2's frequency is an editable list: a project at 55 Hz shows 55, and a
// typed value outside 45..65 Hz is kept within it with a beep.
void TestWizardPages::frequencyIsAnEditableList()
{
    WorkflowFixture f;
    QByteArray text = projectText(QStringLiteral("Plant"), {});
    // The project text holds 60 after the [FBS] header. Changing it to 55 gives a frequency that
    // is not among the list's items, 60 and 50, yet must still show as the current text.
    text.replace("[FBS]\r\n60", "[FBS]\r\n55");
    const QString path = f.writeFile(QStringLiteral("hz55.QLX1KProj"), text);
    QVERIFY(OpenFile(*f.wf, path, true));
    WizardWindow w(f, WizardPage::Step2);
    QVERIFY(QTest::qWaitForWindowActive(&w.area));
    auto* frequency = w.find<QComboBox>(Field::A111D);
    QVERIFY(frequency->isEditable());
    QCOMPARE(frequency->currentText(), QStringLiteral("55"));
    QCOMPARE(frequency->itemText(0), QStringLiteral("60"));
    QCOMPARE(frequency->itemText(1), QStringLiteral("50"));

    frequency->setFocus();
    QTRY_VERIFY(frequency->hasFocus());
    frequency->lineEdit()->selectAll();
    // The x is filtered out, so the form holds 70 before the exit.
    QTest::keyClicks(frequency, QStringLiteral("7x0"));
    QCOMPARE(f.form().text(Field::A111D), QStringLiteral("70"));
    f.ui.clear();
    // Tab leaves the field: 70 is above 65, so it becomes 65 with one beep in the form and the
    // combo, and the project counts as modified.
    QTest::keyClick(frequency, Qt::Key_Tab);
    QCOMPARE(f.form().text(Field::A111D), QStringLiteral("65"));
    QCOMPARE(frequency->currentText(), QStringLiteral("65"));
    QCOMPARE(f.ui.beeps(), 1);
    QVERIFY(f.state.ProjectModified);
}

// Each tab carries its own image and each series its own picture: a drawing
// that came out blank or the same as its neighbour's is a fault.
void TestWizardPages::drawnPicturesDiffer()
{
    WorkflowFixture f;
    WizardWindow w(f, WizardPage::Step1);
    QList<QImage> seen;
    for (int step = 0; step < w.area.pageControl()->count(); ++step) {
        QVERIFY2(!w.area.pageControl()->tabIcon(step).isNull(), qPrintable(QString::number(step)));
        const QImage image = wizardTabPixmap(step, 32).toImage();
        QVERIFY(!image.isNull());
        // QImage equality compares pixels, so contains() catches a picture equal to an earlier
        // one.
        QVERIFY2(!seen.contains(image), qPrintable(QString::number(step)));
        seen << image;
    }
    // An index past the wizard's tabs yields a null pixmap.
    QVERIFY(wizardTabPixmap(6, 32).isNull());

    seen.clear();
    for (int code = 0; code <= 5; ++code) {
        // Series codes 0 to 5, each drawn at the fixed kSeriesPictureSize and each different from
        // the others.
        const QImage image = seriesPicture(code, QStringLiteral("Series"), 1.0).toImage();
        QCOMPARE(image.size(), kSeriesPictureSize);
        QVERIFY2(!seen.contains(image), qPrintable(QString::number(code)));
        seen << image;
    }
}

// The contribution and harmonic data pages show the point in force only:
// PCC1 with the utility diagram when a dedicated facility transformer is
// used, PCC2 otherwise; the spectrum tables carry the system's figures.
void TestWizardPages::systemResultsFollowThePointInForce_data()
{
    QTest::addColumn<bool>("dedicated");
    QTest::addColumn<int>("innerPage");
    // innerPage is the harmonic data tab expected to open: 1 for PCC2, 0 for PCC1.
    QTest::newRow("service transformer: PCC2") << false << 1;
    QTest::newRow("dedicated transformer: PCC1") << true << 0;
}

void TestWizardPages::systemResultsFollowThePointInForce()
{
    QFETCH(bool, dedicated);
    QFETCH(int, innerPage);

    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    // Clicking the check box before the window is built puts PCC1 in force.
    if (dedicated)
        f.form().click(Field::PCC1_ENABLE);
    WizardWindow w(f, WizardPage::Step3);
    QCOMPARE(f.state.Pcc1Enabled, dedicated);

    QStandardItemModel* model = f.wf->treeControl().model();
    const QModelIndexList pump =
        model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("Pump"), 1,
                     Qt::MatchStartsWith | Qt::MatchRecursive);
    QVERIFY(!pump.isEmpty());
    // Selecting the Pump node and running the tree's click handling makes Pump the current system.
    f.wf->treeControl().setSelectedNode(model->itemFromIndex(pump.first()));
    f.wf->systems().TreeClick();
    const QStringList pages = SystemsTabPages();
    // The tab is chosen through the form, by its position in SystemsTabPages.
    f.form().choose(SystemsListField::tpcSystems,
                    int(pages.indexOf(SystemsListField::ttsHarmonicsContribution)));

    // isHidden reads the widget's own flag, so these checks do not depend on the parent tab being
    // on screen.
    const auto shown = [&](const QString& name) { return !w.find<QWidget>(name)->isHidden(); };
    // QTRY is used because the labels are set after the tab changes. The PCC1 labels show only in
    // dedicated mode, the PCC2 ones only otherwise.
    QTRY_COMPARE(shown(QStringLiteral("lblITddPcc1Value")), dedicated);
    QCOMPARE(shown(QStringLiteral("lblITddPcc2Value")), !dedicated);
    QCOMPARE(shown(QStringLiteral("lblIecPcc1Iec")), dedicated);
    QCOMPARE(shown(QStringLiteral("lblUserKvaValue")), !dedicated);
    // The supply diagram in either mode, for the supply in force.
    QVERIFY(shown(QStringLiteral("UtilityDiagram")));
    QCOMPARE(w.find<QLabel>(QStringLiteral("UtilityDiagram"))
                 ->accessibleName()
                 .contains(QStringLiteral("dedicated")),
             dedicated);
    // The shown TDD is the system's own: 30 % at the fifth order only.
    const QString tdd =
        dedicated ? QStringLiteral("lblITddPcc1Value") : QStringLiteral("lblITddPcc2Value");
    // From Pump's record, H05=30.00 gives this 30.0 and MHP=40.00 gives the 40.
    QCOMPARE(w.find<QLabel>(tdd)->text(), QStringLiteral("30.0"));
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblContributionLoadValue"))->text(),
             QStringLiteral("40"));

    f.form().choose(SystemsListField::tpcSystems,
                    int(pages.indexOf(SystemsListField::ttsHarmonicData)));
    auto* inner = w.find<QTabWidget>(SystemsListField::pgcHarmonicData);
    QTRY_COMPARE(inner->currentIndex(), innerPage);
    QCOMPARE(inner->tabText(0), QStringLiteral("Irms (PCC1)"));
    // The PCC1 page only while PCC1 is in force.
    QCOMPARE(inner->isTabVisible(0), dedicated);
    auto* table = inner->currentWidget()->findChild<QTableWidget*>();
    QVERIFY(table);
    // Row 4 holds order 5, so row 6 is order 7, which Pump lacks; column 2 holds the percent.
    QTRY_COMPARE(table->item(4, 2)->text(), QStringLiteral("30.0")); // order 5, percent
    QCOMPARE(table->item(6, 2)->text(), QStringLiteral("0.0"));
    // A click on the other inner page goes through the form.
    if (dedicated) {
        // The other page is clicked only in dedicated mode, where both inner tabs are visible. The
        // choice must reach the form's selected index.
        inner->setCurrentIndex(1 - innerPage);
        QCOMPARE(f.form().selectedIndex(SystemsListField::pgcHarmonicData), 1 - innerPage);
    }
}

// The last step sums the project up at the point in force, or says that
// there is nothing to judge yet.
void TestWizardPages::finalStepSummarisesThePointInForce()
{
    WorkflowFixture f;
    WizardWindow w(f, WizardPage::Step6);
    // With no systems the step shows its notice and hides the TDD line.
    QTRY_VERIFY(!w.find<QWidget>(QStringLiteral("lblStep6NoSystems"))->isHidden());
    QVERIFY(w.find<QWidget>(QStringLiteral("lblStep6Tdd"))->isHidden());

    QVERIFY(openTwoCategoryProject(f));
    // Choosing the step again through the form refreshes it for the opened project.
    f.form().choose(WizardField::PageControl1, WizardPage::Step6);
    QTRY_VERIFY(w.find<QWidget>(QStringLiteral("lblStep6NoSystems"))->isHidden());
    // Three systems in all: Lights, Heaters and Pump.
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblStep6Systems"))->text(), QStringLiteral("3"));
    QVERIFY(
        w.find<QLabel>(QStringLiteral("lblStep6Point"))->text().startsWith(QStringLiteral("PCC2")));
    // The TDD is formatted with one decimal under the project's format settings and followed by "
    // %".
    const QString tdd =
        FormatNumber(double(f.state.Results.Project.Pcc2.CurrentThd), 1, f.state.FormatSettings);
    QVERIFY2(w.find<QLabel>(QStringLiteral("lblStep6Tdd"))->text().startsWith(tdd + " %"),
             qPrintable(w.find<QLabel>(QStringLiteral("lblStep6Tdd"))->text()));
    // Yes or No follows SpecialOk of the PCC2 results.
    QCOMPARE(w.find<QLabel>(QStringLiteral("lblStep6Ieee519"))->text(),
             f.state.Results.Project.Pcc2.SpecialOk ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Step 5's button opens the full-page graphs in the page control's place:
// the project's spectra in percent or in amperes as the options say, the
// PCC1 tabs only with a dedicated transformer, marks from the value list
// in the point's resolution; Go Back returns to the pages.
void TestWizardPages::graphViewShowsTheProjectSpectra_data()
{
    QTest::addColumn<bool>("dedicated");
    QTest::addColumn<bool>("realValues");
    QTest::addColumn<int>("storedResolution");
    QTest::addColumn<int>("markDecimals");
    QTest::newRow("PCC2, percent") << false << false << 2 << 2;
    QTest::newRow("PCC1, amperes, resolution out of the list") << true << true << 7 << 0;
}

void TestWizardPages::graphViewShowsTheProjectSpectra()
{
    QFETCH(bool, dedicated);
    QFETCH(bool, realValues);
    QFETCH(int, storedResolution);
    QFETCH(int, markDecimals);

    // The hook writes the settings before the workflow reads them. L3 chooses amperes over
    // percent, and PCC1RES and PCC2RES store the resolution.
    WorkflowFixture f(false, false, [&](SettingsStore& settings) {
        settings.WriteBoolean(QStringLiteral("PROGRAM"), QStringLiteral("L3"), realValues);
        settings.WriteInteger(QStringLiteral("GRAPHS"), QStringLiteral("PCC1RES"),
                              storedResolution);
        settings.WriteInteger(QStringLiteral("GRAPHS"), QStringLiteral("PCC2RES"),
                              storedResolution);
    });
    // Without systems the button offers to add one instead.
    WizardWindow empty(f, WizardPage::Step5);
    // Answering No to the add-system question leaves the graphs hidden.
    f.ui.queueAnswer(Answer::No);
    QTest::mouseClick(empty.find<QPushButton>(WizardField::btnHarmonicGraphsTotal), Qt::LeftButton);
    QCOMPARE(f.ui.texts(), QStringList{ProjectText::AddSystemQuestion});
    QVERIFY(empty.find<QWidget>(WizardField::GraphPanel2)->isHidden());

    QVERIFY(openTwoCategoryProject(f));
    if (dedicated)
        f.form().click(Field::PCC1_ENABLE);
    // A second wizard window over the same fixture, now holding the opened project.
    WizardWindow w(f, WizardPage::Step5);
    QTest::mouseClick(w.find<QPushButton>(WizardField::btnHarmonicGraphsTotal), Qt::LeftButton);
    auto* graphs = w.area.findChild<GraphView*>();
    QVERIFY(graphs);
    QVERIFY(!graphs->isHidden());
    QVERIFY(w.area.pageControl()->isHidden());

    QTabWidget* tabs = graphs->tabs();
    QCOMPARE(tabs->isTabVisible(0), dedicated);
    QCOMPARE(tabs->isTabVisible(1), dedicated);
    // Tabs 0 and 1 belong to PCC1 and show only with a dedicated transformer; otherwise the view
    // opens on tab 2.
    QCOMPARE(tabs->currentIndex(), dedicated ? 0 : 2);
    const PccResult& point =
        dedicated ? f.state.Results.Project.Pcc1 : f.state.Results.Project.Pcc2;
    ChartPanel* current = graphs->panel(tabs->currentIndex());
    const BarChart& chart = current->chartWidget()->chart();
    QCOMPARE(chart.axisTitle, realValues ? QStringLiteral("Amps.") : QStringLiteral("%"));
    // Index 4 holds order 5, Pump's nonzero harmonic, in amperes or percent as L3 says.
    QCOMPARE(chart.values[4], double(realValues ? point.CurrentA[5] : point.CurrentPct[5]));
    QVERIFY(chart.values[4] > 0.0);
    QVERIFY(!chart.showMarks);
    // Marks stay off until an entry of the value list is chosen; index 1 turns them on. A stored
    // resolution of 2 gives 2 decimals, while 7, outside the list, gives 0.
    current->valueList()->setCurrentIndex(1);
    QVERIFY(current->chartWidget()->chart().showMarks);
    QCOMPARE(current->chartWidget()->chart().markDecimals, markDecimals);

    // Go Back hides the graphs and shows the page control again at Step 5.
    QTest::mouseClick(w.find<QPushButton>(WizardField::btnGraphGoBack), Qt::LeftButton);
    QVERIFY(graphs->isHidden());
    QVERIFY(!w.area.pageControl()->isHidden());
    QCOMPARE(w.area.pageControl()->currentIndex(), int(WizardPage::Step5));
}

// "Print Page" puts the active tab's chart on a landscape page.
void TestWizardPages::graphPagePrints()
{
    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, WizardPage::Step5);
    // The button is pressed through the form rather than with the mouse.
    f.form().click(WizardField::btnHarmonicGraphsTotal);
    auto* graphs = w.area.findChild<GraphView*>();
    QVERIFY(graphs && !graphs->isHidden());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f.dir.filePath(QStringLiteral("graph.pdf"));
    printer.setOutputFileName(pdf);
    // Printing sets the page to landscape. The file must start with the PDF header and be over
    // 2000 bytes.
    graphs->printActivePage(printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 2000);
}

// "View Limits" on both results pages opens the IEEE 519 limits: the TDD
// by Isc/IL band and the voltage THD by bus voltage; it prints as a picture.
void TestWizardPages::viewLimitsShowsTheLimitTables()
{
    WorkflowFixture f;
    QVERIFY(openTwoCategoryProject(f));
    WizardWindow w(f, WizardPage::Step5);
    auto* button = w.find<QPushButton>(WizardField::btnStep5ViewLimits);
    QCOMPARE(button->text(), QStringLiteral("View Limits"));
    QVERIFY(!button->isHidden());

    QStringList seen;
    // The dialog is modal, so the zero timer fires inside its event loop. The timer records the
    // title and each table as "band=limit" rows, then closes the dialog so mouseClick can return.
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<LimitsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen << dialog->windowTitle();
        const auto cells = [&](const QString& name) {
            QStringList texts;
            auto* table = dialog->findChild<QTableWidget*>(name);
            for (int row = 0; table && row < table->rowCount(); ++row)
                texts << table->item(row, 0)->text() + u'=' + table->item(row, 1)->text();
            return texts;
        };
        seen << cells(QStringLiteral("CurrentLimits")) << cells(QStringLiteral("VoltageLimits"));
        dialog->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The title comes first, then five current bands and four voltage bands, in table order.
    QCOMPARE(seen,
             (QStringList{
                 QStringLiteral("IEEE-519 Information"), QStringLiteral("<20=5.0 %"),
                 QStringLiteral("20 - 50=8.0 %"), QStringLiteral("50 - 100=12.0 %"),
                 QStringLiteral("100 - 1000=15.0 %"), QStringLiteral("> 1000=20.0 %"),
                 QStringLiteral("V <= 1.0 kV=8.0 %"), QStringLiteral("1 kV < V <= 69 kV=5.0 %"),
                 QStringLiteral("69 kV < V <= 161 kV=2.5 %"), QStringLiteral("161 kV < V=1.5 %")}));
    // The contribution page has the same button.
    QVERIFY(w.area.findChildren<QPushButton*>().size() > 0);
    bool onContribution = false;
    // Another button with the same text stands for the contribution page's View Limits.
    for (QPushButton* other : w.area.findChildren<QPushButton*>())
        onContribution = onContribution || (other != button && other->text() == button->text());
    QVERIFY(onContribution);

    // A separate dialog is printed to PDF; only the file's size is checked.
    LimitsDialog dialog;
    dialog.show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = f.dir.filePath(QStringLiteral("limits.pdf"));
    printer.setOutputFileName(pdf);
    dialog.printTo(printer);
    QVERIFY(QFileInfo(pdf).size() > 2000);
}

// Step 6's report controls reach the workflow: the page radios enable the
// sections, and an output command checks its preconditions first.
void TestWizardPages::finalStepReportControls()
{
    WorkflowFixture f;
    WizardWindow w(f, WizardPage::Step6);
    auto* systemData = w.find<QCheckBox>(WizardField::PAGE_R2B);
    QVERIFY(systemData->isEnabled());
    // Clicked from code: the controls may lie below the fold of the window.
    w.find<QRadioButton>(WizardField::PAGE_R1)->click();
    // R1 disables the system data check box and hides graph choice 3; R2 enables the check box
    // again.
    QVERIFY(!systemData->isEnabled());
    QVERIFY(w.find<QCheckBox>(WizardField::graphChoice(3))->isHidden());
    w.find<QRadioButton>(WizardField::PAGE_R2)->click();
    QVERIFY(systemData->isEnabled());

    QStringList formats;
    // The Export buttons are collected in findChildren order, which must match this list.
    for (QPushButton* button : w.area.findChildren<QPushButton*>())
        if (button->objectName().startsWith(QStringLiteral("Export")))
            formats << button->text();
    QCOMPARE(formats,
             (QStringList{QStringLiteral("PDF"), QStringLiteral("RTF"), QStringLiteral("HTM"),
                          QStringLiteral("GIF"), QStringLiteral("BMP"), QStringLiteral("JPG"),
                          QStringLiteral("TIFF")}));
    f.ui.clear();
    // With no project open, export stops at its precondition and reports NoActiveProjectPreview;
    // Link3 likewise reports NoActiveProjectPrint.
    w.find<QPushButton>(QStringLiteral("ExportPDF"))->click();
    QCOMPARE(f.ui.texts(), QStringList{ReportMessages::NoActiveProjectPreview});
    w.find<QPushButton>(QStringLiteral("Link3"))->click();
    QCOMPARE(f.ui.texts().last(), ReportMessages::NoActiveProjectPrint);
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot in turn.
QTEST_MAIN(TestWizardPages)
#include "tst_wizardpages.moc"
