/*
 * Exercises TNvoTreeView, which builds a root node, one node per category and item nodes below
 * them on an NvoTreeControl, and reports each outcome through a bool out-parameter. The
 * anonymous-namespace helpers describe a tree as a compact string, build it through Create and
 * AddChild, look nodes up by name and list the item walk. This lets each case compare whole
 * layouts rather than single nodes. Cases cover the Uninitialized/Initialized state, adding,
 * walking, finding and selecting. Further cases cover updating, deleting, dragging items within a
 * category, collapsing and the systems tree built from SystemsTreeSettings. Many cases first set
 * ok to the opposite of the expected result, so a call that never writes it is caught.
 */
#include "workflow/nvotreecontrol.h"
#include "workflow/nvotreeview.h"
#include "workflow/nvotreeviewhelper.h"
#include "workflow/systemstreelayout.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace quillon;

namespace {

// Trees are written as their categories' items, categories split by "|":
// "a b||c" is a tree with three categories, "a" and "b" in the first, "c"
// in the third. Items carry their title as Data; a child of an item is
// shown in braces.
TNvoTreeViewSettings settingsWith(int categoryCount, const QString& rootTitle = "Project")
{
    // Category k gets image and selected index k + 1 and the title "C<k>", so a count of 2 yields
    // C0 and C1; the root uses image index 0.
    TNvoTreeViewSettings settings;
    settings.Title = rootTitle;
    settings.ImageIndex = 0;
    settings.SelectedIndex = 0;
    for (int k = 0; k < categoryCount; ++k)
        settings.Categories.append({k + 1, k + 1, QStringLiteral("C%1").arg(k)});
    return settings;
}

// The default category -1 is used for nodes placed under an explicit parent or beneath the last
// added item. Data repeats the title so FindFirst and the layout checks can address a node by its
// title.
TNvoTreeNode item(const QString& title, int category = -1)
{
    TNvoTreeNode node;
    node.Category = category;
    node.Data = title;
    node.ImageIndex = 6;
    node.SelectedIndex = 6;
    node.Title = title;
    return node;
}

// Recursive: a node with children prints as title{children}, so item b with child x appears as
// "b{x}"; siblings are separated by spaces.
QString itemsBelow(const QStandardItem* parent)
{
    QStringList titles;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row);
        titles << (child->hasChildren() ? child->text() + "{" + itemsBelow(child) + "}"
                                        : child->text());
    }
    return titles.join(' ');
}

// Joins each category's items with "|", so a and b in the first category and c in the second give
// "a b|c". A control without a root gives "<empty>", and a root without categories gives an empty
// string.
QString layout(const NvoTreeControl& control)
{
    const QStandardItem* root = control.model()->item(0);
    if (!root)
        return QStringLiteral("<empty>");
    QStringList categories;
    for (int row = 0; row < root->rowCount(); ++row)
        categories << itemsBelow(root->child(row));
    return categories.join('|');
}

// Members are destroyed in reverse order of declaration, so the view goes before both controls.
struct TreeFixture
{
    NvoTreeControl control;
    NvoTreeControl otherControl; // a second tree on the same window
    TNvoTreeView tree;

    bool build(const QString& seed)
    {
        // split keeps empty parts, so "||" gives three categories and an empty seed gives one.
        const QStringList categories = seed.split('|');
        bool ok = false;
        // The ok in the loop condition stops adding at the first failure, and build returns that
        // result.
        tree.Create(&control, settingsWith(int(categories.size())), ok);
        for (int k = 0; ok && k < categories.size(); ++k) {
            for (const QString& title : categories[k].split(' ', Qt::SkipEmptyParts))
                tree.AddChild(item(title, k), ok);
        }
        return ok;
    }

    // "root", "C<k>" for category k, "none", "foreign" (a node of another
    // control), or an item's title.
    QStandardItem* node(const QString& name)
    {
        if (name == "root")
            return control.model()->item(0);
        if (name == "none")
            return nullptr;
        if (name == "foreign") {
            // The foreign root is created once on first use, so repeated lookups return the same
            // node and otherControl keeps a node count of 1.
            if (!otherControl.model()->item(0))
                otherControl.addChild(nullptr, "elsewhere");
            return otherControl.model()->item(0);
        }
        // A two-character name starting with C selects a category by the digit after it.
        if (name.size() == 2 && name.startsWith('C'))
            return tree.CategoryNode(name.mid(1).toInt());
        // Otherwise nodes are scanned from the root in NextNode order and the first one with that
        // title is returned, or nullptr if none matches.
        for (QStandardItem* at = control.model()->item(0); at; at = NextNode(at)) {
            if (at->text() == name)
                return at;
        }
        return nullptr;
    }

    // The items in tree order as "title/category".
    QString walk()
    {
        QStringList visited;
        bool ok = false;
        // The walk stops at the first call that reports ok false. It lists items only, never the
        // root or category nodes.
        for (TNvoTreeNode node = tree.GetFirst(ok); ok; node = tree.GetNext(ok))
            visited << QStringLiteral("%1/%2").arg(node.Title).arg(node.Category);
        return visited.join(' ');
    }
};

} // namespace

class TestNvoTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void create_data();
    void create();
    void stateMachine();
    void uninitializedRefusesEverything_data();
    void uninitializedRefusesEverything();
    void controlDestroyedFirst();
    void clearNeedsNoObject();
    void addChild_data();
    void addChild();
    void addChildBeneathLastAdded();
    void walkInTreeOrder_data();
    void walkInTreeOrder();
    void findFirst_data();
    void findFirst();
    void getCategory_data();
    void getCategory();
    void selected_data();
    void selected();
    void selectionGivesSystemIndex_data();
    void selectionGivesSystemIndex();
    void updateCurrent_data();
    void updateCurrent();
    void deleteCurrentMovesSelection_data();
    void deleteCurrentMovesSelection();
    void dragAndDrop_data();
    void dragAndDrop();
    void mouseDown_data();
    void mouseDown();
    void dropWithoutDragDoesNothing();
    void draggedItemStaysCurrent();
    void collapsing_data();
    void collapsing();
    void cloneWritesOnlyChanges();
    void changeNotification();
    void updateRoot();
    void systemsTreeLayout_data();
    void systemsTreeLayout();
};

// nodeCount counts the root plus every category node created. With an untitled second category,
// the root and C0 already exist (2) when Create gives up.
void TestNvoTreeView::create_data()
{
    QTest::addColumn<bool>("withControl");
    QTest::addColumn<QString>("rootTitle");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("nodeCount");

    const QStringList five{"C0", "C1", "C2", "C3", "C4"};
    // clang-format off
    QTest::newRow("five categories") << true << "Project" << five << true << 6;
    QTest::newRow("no categories") << true << "Project" << QStringList() << true << 1;
    QTest::newRow("no control") << false << "Project" << five << false << 0;
    QTest::newRow("empty root title") << true << "" << five << false << 0;
    // Categories before the untitled one are made; the tree is not usable.
    QTest::newRow("untitled category") << true << "Project" << QStringList{"C0", "", "C2"}
                                       << false << 2;
    // clang-format on
}

void TestNvoTreeView::create()
{
    QFETCH(bool, withControl);
    QFETCH(QString, rootTitle);
    QFETCH(QStringList, categories);
    QFETCH(bool, success);
    QFETCH(int, nodeCount);

    NvoTreeControl control;
    TNvoTreeViewSettings settings;
    settings.Title = rootTitle;
    settings.ImageIndex = 0;
    settings.SelectedIndex = 0;
    for (const QString& title : categories)
        settings.Categories.append({1, 1, title});

    // ok starts true so the failing rows show the constructor clearing it.
    bool ok = true;
    TNvoTreeView tree(withControl ? &control : nullptr, settings, ok);
    QCOMPARE(ok, success);
    QCOMPARE(tree.ClassState(),
             success ? TNvoClassState::Initialized : TNvoClassState::Uninitialized);
    QCOMPARE(control.nodeCount(), nodeCount);
    // A failed construction leaves the view Uninitialized, so reads fail as well.
    if (!success) {
        tree.GetFirst(ok);
        QVERIFY(!ok);
        tree.Selected(ok);
        QVERIFY(!ok);
        return;
    }
    QStandardItem* root = control.model()->item(0);
    QCOMPARE(root->text(), rootTitle);
    QCOMPARE(control.selectedNode(), root);
    QVERIFY(control.isExpanded(root));
    QCOMPARE(tree.CategoryCount(), categories.size());
    for (int k = 0; k < categories.size(); ++k) {
        QCOMPARE(tree.CategoryNode(k), root->child(k));
        QCOMPARE(root->child(k)->text(), categories[k]);
        QVERIFY(!control.isExpanded(root->child(k))); // the root opens, not its children
    }
}

void TestNvoTreeView::stateMachine()
{
    TreeFixture f;
    QCOMPARE(f.tree.ClassState(), TNvoClassState::Uninitialized);
    QVERIFY(f.build("a b|c"));
    QCOMPARE(f.tree.ClassState(), TNvoClassState::Initialized);

    // A failed Create returns to Uninitialized and leaves the control alone.
    bool ok = true;
    f.tree.Create(&f.control, settingsWith(2, ""), ok);
    QVERIFY(!ok);
    QCOMPARE(f.tree.ClassState(), TNvoClassState::Uninitialized);
    QCOMPARE(layout(f.control), QStringLiteral("a b|c"));
    // AddChild after the failed Create is refused even though the control still shows the old
    // tree.
    f.tree.AddChild(item("x", 0), ok);
    QVERIFY(!ok);
    QCOMPARE(layout(f.control), QStringLiteral("a b|c"));

    // Create again: the control is rebuilt from scratch.
    f.tree.Create(&f.control, settingsWith(3), ok);
    QVERIFY(ok);
    QCOMPARE(f.tree.ClassState(), TNvoClassState::Initialized);
    QCOMPARE(layout(f.control), QStringLiteral("||"));
    // Rebuilding also drops the current child.
    QCOMPARE(f.tree.CurrentChild(), nullptr);
}

// Each row names one operation to run against a view left Uninitialized by a failed Create.
void TestNvoTreeView::uninitializedRefusesEverything_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* name :
         {"AddChild", "AddChild with parent", "AddChildBeneathLastAdded", "Clone", "Collapsing",
          "DeleteCurrent", "MouseDown", "DragOver", "DragDrop", "FindFirst", "GetCategory",
          "GetFirst", "GetNext", "Selected", "UpdateCurrent", "UpdateRoot"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The setup first makes a current child with FindFirst and starts a drag on a with MouseDown, so
// the refused calls have state they could act on. tag holds the drag mark, which must survive
// unchanged.
void TestNvoTreeView::uninitializedRefusesEverything()
{
    QFETCH(QString, operation);
    TreeFixture f;
    QVERIFY(f.build("a b|c"));
    bool ok = false;
    f.tree.FindFirst(QStringLiteral("a"), ok);
    QVERIFY(ok);
    QStandardItem* a = f.node("a");
    QStandardItem* root = f.node("root");
    f.tree.MouseDown(&f.control, Qt::LeftButton, a, ok);
    const int tag = f.control.tag();
    // Failing Create: the object is Uninitialized over a filled control.
    f.tree.Create(&f.control, settingsWith(2, ""), ok);
    QVERIFY(!ok);

    // changes counts the control's changed signal, which must not fire.
    QSignalSpy changes(&f.control, &NvoTreeControl::changed);
    ok = true;
    // flag starts true: DragOver must return false, while Collapsing must leave the flag as the
    // caller set it.
    bool flag = true;
    if (operation == "AddChild")
        f.tree.AddChild(item("x", 0), ok);
    else if (operation == "AddChild with parent")
        f.tree.AddChild(item("x"), root, ok);
    else if (operation == "AddChildBeneathLastAdded")
        f.tree.AddChildBeneathLastAdded(item("x"), ok);
    else if (operation == "Clone")
        f.tree.Clone(a, item("x"), ok);
    else if (operation == "Collapsing")
        f.tree.Collapsing(&f.control, root, flag, ok);
    else if (operation == "DeleteCurrent")
        f.tree.DeleteCurrent(ok);
    else if (operation == "MouseDown")
        f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("b"), ok);
    else if (operation == "DragOver")
        flag = f.tree.DragOver(&f.control, &f.control, f.node("b"), ok);
    else if (operation == "DragDrop")
        f.tree.DragDrop(&f.control, &f.control, f.node("b"), ok);
    else if (operation == "FindFirst")
        f.tree.FindFirst(QStringLiteral("a"), ok);
    else if (operation == "GetCategory")
        f.tree.GetCategory(a, false, ok);
    else if (operation == "GetFirst")
        f.tree.GetFirst(ok);
    else if (operation == "GetNext")
        f.tree.GetNext(ok);
    else if (operation == "Selected")
        f.tree.Selected(ok);
    else if (operation == "UpdateCurrent")
        f.tree.UpdateCurrent(item("x", 1), ok);
    else if (operation == "UpdateRoot")
        f.tree.UpdateRoot(settingsWith(0, "New"), ok);
    else
        QFAIL("unknown operation");

    // Besides ok, the layout, root title, drag tag and change count must match the state before
    // the failed Create.
    QVERIFY(!ok);
    QCOMPARE(layout(f.control), QStringLiteral("a b|c"));
    QCOMPARE(root->text(), QStringLiteral("Project"));
    QCOMPARE(f.control.tag(), tag);
    QCOMPARE(changes.count(), 0);
    if (operation == "DragOver")
        QVERIFY(!flag);
    if (operation == "Collapsing")
        QVERIFY(flag); // left as the control set it
}

// The control is destroyed inside the block while the view lives on. Afterwards Tree and
// CategoryNode must return nullptr and later calls must be refused.
void TestNvoTreeView::controlDestroyedFirst()
{
    TNvoTreeView tree;
    {
        NvoTreeControl control;
        bool ok = false;
        tree.Create(&control, settingsWith(2), ok);
        QVERIFY(ok);
        tree.AddChild(item("a", 0), ok);
        QVERIFY(ok);
    }
    QCOMPARE(tree.Tree(), nullptr);
    bool ok = true;
    tree.GetFirst(ok);
    QVERIFY(!ok);
    tree.AddChild(item("b", 1), ok);
    QVERIFY(!ok);
    QCOMPARE(tree.CategoryNode(0), nullptr);
}

// Clear is static and works on plain records. A node resets to a default TNvoTreeNode: category
// and both image indexes -1, Data invalid. Settings reset to no categories, indexes -1 and an
// empty title.
void TestNvoTreeView::clearNeedsNoObject()
{
    TNvoTreeNode node = item("a", 3);
    node.Selected = true;
    bool ok = false;
    TNvoTreeView::Clear(node, ok);
    QVERIFY(ok);
    QCOMPARE(node, TNvoTreeNode());
    QCOMPARE(node.Category, -1);
    QVERIFY(!node.Data.isValid());
    QCOMPARE(node.ImageIndex, -1);
    QCOMPARE(node.SelectedIndex, -1);

    TNvoTreeViewSettings settings = settingsWith(3);
    ok = false;
    TNvoTreeView::Clear(settings, ok);
    QVERIFY(ok);
    QVERIFY(settings.Categories.isEmpty());
    QCOMPARE(settings.ImageIndex, -1);
    QCOMPARE(settings.SelectedIndex, -1);
    QVERIFY(settings.Title.isEmpty());
}

// The categories of "||||" are 0 to 4. Category 5 or -1, or an empty title, must fail and leave
// the layout as it was.
void TestNvoTreeView::addChild_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("first category") << "a||||" << 0 << "x" << true << "a x||||";
    QTest::newRow("last category") << "||||" << 4 << "x" << true << "||||x";
    QTest::newRow("category 5 of 0..4") << "||||" << 5 << "x" << false << "||||";
    QTest::newRow("category -1") << "||||" << -1 << "x" << false << "||||";
    QTest::newRow("empty title") << "||||" << 0 << "" << false << "||||";
    // clang-format on
}

void TestNvoTreeView::addChild()
{
    QFETCH(QString, seed);
    QFETCH(int, category);
    QFETCH(QString, title);
    QFETCH(bool, success);
    QFETCH(QString, after);

    TreeFixture f;
    QVERIFY(f.build(seed));
    QStandardItem* lastAdded = f.tree.LastAddedChild();
    bool ok = !success;
    TNvoTreeNode child = item(title, category);
    child.ImageIndex = 6;
    child.SelectedIndex = 7;
    QStandardItem* node = f.tree.AddChild(child, ok);
    QCOMPARE(ok, success);
    QCOMPARE(layout(f.control), after);
    if (!success) {
        QCOMPARE(node, nullptr);
        // A failed add must not move LastAddedChild, which AddChildBeneathLastAdded depends on.
        QCOMPARE(f.tree.LastAddedChild(), lastAdded);
        return;
    }
    QCOMPARE(f.tree.LastAddedChild(), node);
    QCOMPARE(node->data(NvoTreeRole::Data), QVariant(title));
    QCOMPARE(node->data(NvoTreeRole::ImageIndex).toInt(), 6);
    QCOMPARE(node->data(NvoTreeRole::SelectedIndex).toInt(), 7);
    QCOMPARE(f.control.selectedNode(), f.node("root")); // not asked to be selected
}

// After build("a|b") the last added item is b, so x goes below b.
void TestNvoTreeView::addChildBeneathLastAdded()
{
    TreeFixture f;
    QVERIFY(f.build("a|b"));
    bool ok = false;
    TNvoTreeNode child = item("x");
    child.Selected = true;
    f.tree.AddChildBeneathLastAdded(child, ok);
    QVERIFY(ok);
    QCOMPARE(layout(f.control), QStringLiteral("a|b{x}"));
    // Selecting a node opens its ancestors.
    QCOMPARE(f.control.selectedNode(), f.node("x"));
    QVERIFY(f.control.isExpanded(f.node("b")));
    QVERIFY(f.control.isExpanded(f.node("C1")));
    // Nodes below items are not items: the walk passes them by.
    QCOMPARE(f.walk(), QStringLiteral("a/0 b/1"));

    // A parent of another control is no parent.
    f.tree.AddChild(item("y"), f.node("foreign"), ok);
    QVERIFY(!ok);
    // A count of 1 is the foreign root alone: nothing was added to the other control.
    QCOMPARE(f.otherControl.nodeCount(), 1);
}

// Each item prints as title/category. Empty categories add nothing, and the walk runs category by
// category, in insertion order within each.
void TestNvoTreeView::walkInTreeOrder_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("walk");

    // clang-format off
    QTest::newRow("all categories empty") << "||||" << "";
    QTest::newRow("only the third category") << "||c d||" << "c/2 d/2";
    QTest::newRow("gaps between categories") << "a||c|d e|" << "a/0 c/2 d/3 e/3";
    QTest::newRow("last category only") << "||||z" << "z/4";
    QTest::newRow("no categories") << "" << "";
    // clang-format on
}

void TestNvoTreeView::walkInTreeOrder()
{
    QFETCH(QString, seed);
    QFETCH(QString, walk);

    TreeFixture f;
    // An empty seed would still split into one category, so a tree with zero categories is made
    // with Create directly.
    if (seed.isEmpty()) {
        bool ok = false;
        f.tree.Create(&f.control, settingsWith(0), ok);
        QVERIFY(ok);
    } else {
        QVERIFY(f.build(seed));
    }
    QCOMPARE(f.walk(), walk);
    bool ok = true;
    f.tree.GetFirst(ok);
    QCOMPARE(ok, !walk.isEmpty());
    // After the end the walk has no current child to go on from.
    if (walk.isEmpty()) {
        QCOMPARE(f.tree.CurrentChild(), nullptr);
        f.tree.GetNext(ok);
        QVERIFY(!ok);
    }
}

// afterDelete is the layout after DeleteCurrent runs on whatever FindFirst left current. An
// invalid QVariant matches no item.
void TestNvoTreeView::findFirst_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("afterDelete");

    // clang-format off
    QTest::newRow("first item") << QVariant("a") << true << "b|c d";
    QTest::newRow("item of a later category") << QVariant("d") << true << "a b|c";
    QTest::newRow("no item holds it") << QVariant("zz") << false << "a b|c d";
    QTest::newRow("no reference") << QVariant() << false << "a b|c d";
    // clang-format on
}

void TestNvoTreeView::findFirst()
{
    QFETCH(QVariant, data);
    QFETCH(bool, found);
    QFETCH(QString, afterDelete);

    TreeFixture f;
    QVERIFY(f.build("a b|c d"));
    bool ok = !found;
    const TNvoTreeNode node = f.tree.FindFirst(data, ok);
    QCOMPARE(ok, found);
    // A failed search returns a node with invalid Data and leaves no current child.
    QCOMPARE(node.Data, found ? data : QVariant());
    QCOMPARE(f.tree.CurrentChild() != nullptr, found);
    // The found item is the target of DeleteCurrent; nothing found, nothing deleted.
    f.tree.DeleteCurrent(ok);
    QCOMPARE(ok, found);
    QCOMPARE(layout(f.control), afterDelete);
    QCOMPARE(f.tree.CurrentChild(), nullptr);
}

// The tree is "a|c" with x added beneath c. With mustBeChild true only items answer; with false a
// category node also gives its own index. The root, a node below an item, a null node and a
// foreign node all give -1 with ok false.
void TestNvoTreeView::getCategory_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("mustBeChild");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("success");

    // clang-format off
    QTest::newRow("item") << "c" << true << 1 << true;
    QTest::newRow("item, any node") << "c" << false << 1 << true;
    QTest::newRow("category node, items only") << "C1" << true << -1 << false;
    QTest::newRow("category node, any node") << "C1" << false << 1 << true;
    QTest::newRow("root") << "root" << false << -1 << false;
    QTest::newRow("below an item") << "x" << false << -1 << false;
    QTest::newRow("no node") << "none" << false << -1 << false;
    QTest::newRow("node of another control") << "foreign" << false << -1 << false;
    // clang-format on
}

void TestNvoTreeView::getCategory()
{
    QFETCH(QString, node);
    QFETCH(bool, mustBeChild);
    QFETCH(int, category);
    QFETCH(bool, success);

    TreeFixture f;
    QVERIFY(f.build("a|c"));
    bool ok = false;
    f.tree.AddChildBeneathLastAdded(item("x"), ok);
    QVERIFY(ok);
    ok = !success;
    QCOMPARE(f.tree.GetCategory(f.node(node), mustBeChild, ok), category);
    QCOMPARE(ok, success);
}

// The root gives category -1 and no Data. A category node gives its index even when it is empty,
// and an item gives its category and Data. An empty selection fails.
void TestNvoTreeView::selected_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("category");
    QTest::addColumn<QVariant>("data");

    // clang-format off
    QTest::newRow("root") << "root" << true << -1 << QVariant();
    QTest::newRow("first category") << "C0" << true << 0 << QVariant();
    QTest::newRow("empty category") << "C3" << true << 3 << QVariant();
    QTest::newRow("item") << "d" << true << 2 << QVariant("d");
    QTest::newRow("nothing selected") << "none" << false << -1 << QVariant();
    // clang-format on
}

void TestNvoTreeView::selected()
{
    QFETCH(QString, select);
    QFETCH(bool, success);
    QFETCH(int, category);
    QFETCH(QVariant, data);

    TreeFixture f;
    QVERIFY(f.build("a||d||"));
    f.control.setSelectedNode(f.node(select));
    bool ok = !success;
    const TNvoTreeNode node = f.tree.Selected(ok);
    QCOMPARE(ok, success);
    QCOMPARE(node.Category, category);
    QCOMPARE(node.Data, data);
    // The record's Selected flag is set only when something was selected.
    QCOMPARE(node.Selected, success);
    if (success)
        QCOMPARE(node.Title, f.node(select)->text());
}

// Systems carry SystemNodeData(i + 1) as Data, so Pump is 1 and Mixer is 3. With systemCount 2,
// Mixer's 3 lies beyond the table and gives -1, as do the root, category nodes and an empty
// selection.
void TestNvoTreeView::selectionGivesSystemIndex_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("systemCount");
    QTest::addColumn<int>("currentSystem");

    // clang-format off
    QTest::newRow("project root") << "root" << 3 << -1;
    QTest::newRow("category node") << "6 Pulse Systems" << 3 << -1;
    QTest::newRow("first system") << "Pump" << 3 << 1;
    QTest::newRow("last system") << "Mixer" << 3 << 3;
    QTest::newRow("reference beyond the table") << "Mixer" << 2 << -1;
    QTest::newRow("nothing selected") << "none" << 3 << -1;
    // clang-format on
}

void TestNvoTreeView::selectionGivesSystemIndex()
{
    QFETCH(QString, select);
    QFETCH(int, systemCount);
    QFETCH(int, currentSystem);

    TreeFixture f;
    bool ok = false;
    // With systems, SystemsTreeSettings gives five categories. Pump and Mixer go into category 1
    // and Lights into category 0.
    f.tree.Create(&f.control, SystemsTreeSettings(QString(), true), ok);
    QVERIFY(ok);
    const struct
    {
        const char* title;
        int category;
    } systems[] = {{"Pump", 1}, {"Lights", 0}, {"Mixer", 1}};
    for (int i = 0; i < 3; ++i) {
        TNvoTreeNode node = item(QString::fromLatin1(systems[i].title), systems[i].category);
        node.Data = SystemNodeData(i + 1);
        f.tree.AddChild(node, ok);
        QVERIFY(ok);
    }
    if (select == "none")
        f.control.setSelectedNode(nullptr);
    else
        f.control.setSelectedNode(select == "root" ? f.node("root") : f.node(select));

    const TNvoTreeNode node = f.tree.Selected(ok);
    QCOMPARE(ok, select != "none");
    QCOMPARE(SystemIndexOfNode(node, systemCount), currentSystem);
}

// The current child is a in "a b c||x|". The same category renames it in place, and another
// category moves it to the end of that category. A category out of range, -1, or a move with an
// empty title must fail and leave a where it was.
void TestNvoTreeView::updateCurrent_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("same category: changed in place") << 0 << "A" << true << "A b c||x|";
    QTest::newRow("other category: end of it") << 2 << "A" << true << "b c||x A|";
    QTest::newRow("into an empty category") << 1 << "A" << true << "b c|A|x|";
    // A category that cannot take the item must not lose it.
    QTest::newRow("category outside the list") << 7 << "A" << false << "a b c||x|";
    QTest::newRow("no category") << -1 << "A" << false << "a b c||x|";
    QTest::newRow("move without a title") << 2 << "" << false << "a b c||x|";
    // clang-format on
}

void TestNvoTreeView::updateCurrent()
{
    QFETCH(int, category);
    QFETCH(QString, title);
    QFETCH(bool, success);
    QFETCH(QString, after);

    TreeFixture f;
    QVERIFY(f.build("a b c||x|"));
    bool ok = false;
    f.tree.FindFirst(QStringLiteral("a"), ok);
    QVERIFY(ok);
    // Selecting a as well checks that the selection follows the item through the update.
    f.control.setSelectedNode(f.node("a"));

    TNvoTreeNode changes = item(title, category);
    changes.Data = QStringLiteral("moved");
    changes.Selected = true;
    ok = !success;
    f.tree.UpdateCurrent(changes, ok);
    QCOMPARE(ok, success);
    QCOMPARE(layout(f.control), after);
    if (!success) {
        QCOMPARE(f.tree.CurrentChild(), f.node("a"));
        return;
    }
    // The changed item stays the current child, keeps the selection and is
    // found by its new reference.
    QCOMPARE(f.tree.CurrentChild(), f.node("A"));
    QCOMPARE(f.control.selectedNode(), f.node("A"));
    const TNvoTreeNode found = f.tree.FindFirst(QStringLiteral("moved"), ok);
    QVERIFY(ok);
    QCOMPARE(found.Category, category);

    // Without a current child nothing is updated.
    f.tree.FindFirst(QStringLiteral("nobody"), ok);
    f.tree.UpdateCurrent(item("B", 0), ok);
    QVERIFY(!ok);
    QCOMPARE(layout(f.control), after);
}

// In "a b c|x", deleting b moves the selection to the next sibling c, and deleting the last item c
// moves it to b above. Deleting x, the only item of its category, moves it to the category node.
void TestNvoTreeView::deleteCurrentMovesSelection_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("selectedAfter");

    // clang-format off
    QTest::newRow("middle item: the next one") << "b" << "c";
    QTest::newRow("last item: the one above") << "c" << "b";
    QTest::newRow("only item: its category") << "x" << "C1";
    // clang-format on
}

void TestNvoTreeView::deleteCurrentMovesSelection()
{
    QFETCH(QString, deleted);
    QFETCH(QString, selectedAfter);

    TreeFixture f;
    QVERIFY(f.build("a b c|x"));
    bool ok = false;
    f.tree.FindFirst(deleted, ok);
    QVERIFY(ok);
    f.control.setSelectedNode(f.node(deleted));
    f.tree.DeleteCurrent(ok);
    QVERIFY(ok);
    QCOMPARE(f.node(deleted), nullptr);
    QCOMPARE(f.control.selectedNode(), f.node(selectedAfter));
    // "x" was added last; deleting it leaves no last added node.
    QCOMPARE(f.tree.LastAddedChild(), deleted == "x" ? nullptr : f.node("x"));
    // The current child is gone with the node.
    f.tree.DeleteCurrent(ok);
    QVERIFY(!ok);
}

// Items move only within their own category: the dragged item takes the target's position. So a
// onto c in "a b c" gives "b c a", and c onto b gives "a c b". A drop onto itself is accepted but
// moves nothing, and every other target is refused.
void TestNvoTreeView::dragAndDrop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("after");

    const QString unchanged = "a b c||d e|";
    // clang-format off
    QTest::newRow("last onto the one above") << "c" << "b" << true << true << "a c b||d e|";
    QTest::newRow("first onto the last") << "a" << "c" << true << true << "b c a||d e|";
    QTest::newRow("first onto the middle") << "a" << "b" << true << true << "b a c||d e|";
    QTest::newRow("last onto the first") << "c" << "a" << true << true << "c a b||d e|";
    QTest::newRow("last of a category down") << "d" << "e" << true << true << "a b c||e d|";
    QTest::newRow("onto itself") << "b" << "b" << true << false << unchanged;
    QTest::newRow("onto an item of another category") << "a" << "d" << false << false << unchanged;
    QTest::newRow("up into another category") << "e" << "c" << false << false << unchanged;
    QTest::newRow("onto its own category node") << "b" << "C0" << false << false << unchanged;
    QTest::newRow("onto another category node") << "b" << "C1" << false << false << unchanged;
    QTest::newRow("onto the root") << "d" << "root" << false << false << unchanged;
    QTest::newRow("onto nothing") << "d" << "none" << false << false << unchanged;
    QTest::newRow("onto a node of another control") << "d" << "foreign" << false << false
                                                    << unchanged;
    // clang-format on
}

void TestNvoTreeView::dragAndDrop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QFETCH(bool, moved);
    QFETCH(QString, after);

    TreeFixture f;
    QVERIFY(f.build("a b c||d e|"));
    QStandardItem* draggedNode = f.node(dragged);
    bool ok = false;
    f.tree.MouseDown(&f.control, Qt::LeftButton, draggedNode, ok);
    QVERIFY(ok);
    // MouseDown on an item stores the item's AbsoluteIndex in the control's tag as the drag mark.
    QCOMPARE(f.control.tag(), AbsoluteIndex(draggedNode));

    QCOMPARE(f.tree.DragOver(&f.control, &f.control, f.node(target), ok), accepted);
    QCOMPARE(ok, accepted);
    QSignalSpy changes(&f.control, &NvoTreeControl::changed);
    // The view drops only where it was told it may; a drop elsewhere changes nothing.
    f.tree.DragDrop(&f.control, &f.control, f.node(target), ok);
    QCOMPARE(ok, moved);
    // Every drop resets the tag to 0, whether or not it moved anything.
    QCOMPARE(f.control.tag(), 0);
    QCOMPARE(layout(f.control), after);
    // A move emits changed exactly once.
    QCOMPARE(changes.count(), moved ? 1 : 0);
    if (moved) {
        // The same item, with its data, now selected.
        QCOMPARE(f.node(dragged), draggedNode);
        QCOMPARE(draggedNode->data(NvoTreeRole::Data), QVariant(dragged));
        QCOMPARE(f.control.selectedNode(), draggedNode);
    }
}

// Only a left press on an item of the view's own control starts a drag, which means a non-zero tag
// and one dragStarted. A left press elsewhere on that control succeeds without a drag. A right
// press, or a press reported from another control, fails.
void TestNvoTreeView::mouseDown_data()
{
    QTest::addColumn<bool>("fromTree");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("dragging");

    // clang-format off
    QTest::newRow("left on an item") << true << int(Qt::LeftButton) << "b" << true << true;
    QTest::newRow("right on an item") << true << int(Qt::RightButton) << "b" << false << false;
    QTest::newRow("left on a category") << true << int(Qt::LeftButton) << "C0" << true << false;
    QTest::newRow("left on the root") << true << int(Qt::LeftButton) << "root" << true << false;
    QTest::newRow("left on empty space") << true << int(Qt::LeftButton) << "none" << true << false;
    QTest::newRow("another control") << false << int(Qt::LeftButton) << "b" << false << false;
    // clang-format on
}

void TestNvoTreeView::mouseDown()
{
    QFETCH(bool, fromTree);
    QFETCH(int, button);
    QFETCH(QString, pressed);
    QFETCH(bool, success);
    QFETCH(bool, dragging);

    TreeFixture f;
    QVERIFY(f.build("a b|c"));
    QSignalSpy started(&f.control, &NvoTreeControl::dragStarted);
    bool ok = !success;
    f.tree.MouseDown(fromTree ? &f.control : &f.otherControl, Qt::MouseButton(button),
                     f.node(pressed), ok);
    QCOMPARE(ok, success);
    QCOMPARE(f.control.tag() != 0, dragging);
    QCOMPARE(started.count(), dragging ? 1 : 0);
    // DragOver onto a, an item in b's category, is accepted only when the press started a drag.
    QCOMPARE(f.tree.DragOver(&f.control, &f.control, f.node("a"), ok), dragging);
}

void TestNvoTreeView::dropWithoutDragDoesNothing()
{
    TreeFixture f;
    QVERIFY(f.build("a b c|d"));
    bool ok = true;
    // No press at all.
    f.tree.DragDrop(&f.control, &f.control, f.node("c"), ok);
    QVERIFY(!ok);
    // A drag from another control is never accepted.
    f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("a"), ok);
    QVERIFY(!f.tree.DragOver(&f.control, &f.otherControl, f.node("c"), ok));
    f.tree.DragDrop(&f.control, &f.otherControl, f.node("c"), ok);
    QVERIFY(!ok);
    // A press on a category after an abandoned drag ends that drag.
    f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("a"), ok);
    f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("C0"), ok);
    f.tree.DragDrop(&f.control, &f.control, f.node("c"), ok);
    QVERIFY(!ok);
    QCOMPARE(layout(f.control), QStringLiteral("a b c|d"));
}

// a is made current, then dropped onto c, giving "b c a|d". It is found again and dropped onto b,
// giving "a b c|d". The current child must still be a, so DeleteCurrent removes it.
void TestNvoTreeView::draggedItemStaysCurrent()
{
    TreeFixture f;
    QVERIFY(f.build("a b c|d"));
    bool ok = false;
    f.tree.FindFirst(QStringLiteral("a"), ok);
    f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("a"), ok);
    f.tree.DragDrop(&f.control, &f.control, f.node("c"), ok);
    QVERIFY(ok);
    QCOMPARE(f.walk(), QStringLiteral("b/0 c/0 a/0 d/1"));
    // References to the dragged item follow it.
    f.tree.FindFirst(QStringLiteral("a"), ok);
    f.tree.MouseDown(&f.control, Qt::LeftButton, f.node("a"), ok);
    f.tree.DragDrop(&f.control, &f.control, f.node("b"), ok);
    QVERIFY(ok);
    QCOMPARE(f.tree.CurrentChild(), f.node("a"));
    f.tree.DeleteCurrent(ok);
    QVERIFY(ok);
    QCOMPARE(layout(f.control), QStringLiteral("b c|d"));
}

// Collapsing vetoes collapsing the root by setting allow false, and leaves allow true for
// categories and items. A null node or a node of another control fails without touching allow.
void TestNvoTreeView::collapsing_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("fromTree");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("allowCollapse");

    // clang-format off
    QTest::newRow("root") << "root" << true << true << false;
    QTest::newRow("category") << "C0" << true << true << true;
    QTest::newRow("item") << "a" << true << true << true;
    QTest::newRow("no node") << "none" << true << false << true;
    QTest::newRow("another control") << "C0" << false << false << true;
    // clang-format on
}

void TestNvoTreeView::collapsing()
{
    QFETCH(QString, node);
    QFETCH(bool, fromTree);
    QFETCH(bool, success);
    QFETCH(bool, allowCollapse);

    TreeFixture f;
    QVERIFY(f.build("a|b"));
    bool allow = true;
    bool ok = !success;
    f.tree.Collapsing(fromTree ? &f.control : &f.otherControl, f.node(node), allow, ok);
    QCOMPARE(ok, success);
    QCOMPARE(allow, allowCollapse);

    // Wired to the control, the handler keeps the root open.
    f.control.setCollapsingHandler([&f](NvoTreeControl* sender, QStandardItem* at, bool& allowed) {
        bool handled = false;
        f.tree.Collapsing(sender, at, allowed, handled);
    });
    // C0 is expanded first so that collapsing it has an effect to observe.
    f.control.expand(f.node("C0"));
    QVERIFY(!f.control.collapse(f.node("root")));
    QVERIFY(f.control.isExpanded(f.node("root")));
    QVERIFY(f.control.collapse(f.node("C0")));
    QVERIFY(!f.control.isExpanded(f.node("C0")));
}

// Copying a node to a record and writing it back unchanged must emit no dataChanged or
// selectionChanged. Changing one field then yields exactly one dataChanged.
void TestNvoTreeView::cloneWritesOnlyChanges()
{
    TreeFixture f;
    QVERIFY(f.build("a|b"));
    QStandardItem* a = f.node("a");
    QSignalSpy dataChanges(f.control.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy selectionChanges(f.control.selectionModel(), &QItemSelectionModel::selectionChanged);
    bool ok = false;

    TNvoTreeNode same;
    f.tree.Clone(same, a, ok);
    QVERIFY(ok);
    f.tree.Clone(a, same, ok);
    QVERIFY(ok);
    QCOMPARE(dataChanges.count(), 0);
    QCOMPARE(selectionChanges.count(), 0);

    TNvoTreeNode changed = same;
    changed.ImageIndex = 9;
    f.tree.Clone(a, changed, ok);
    QVERIFY(ok);
    QCOMPARE(dataChanges.count(), 1);
    QCOMPARE(a->data(NvoTreeRole::ImageIndex).toInt(), 9);

    // Node to node copies data, images, text and the selection.
    f.control.setSelectedNode(a);
    f.tree.Clone(f.node("b"), a, ok);
    QVERIFY(ok);
    // b is overwritten in place: C1's only child now carries a's Data and takes the selection.
    QCOMPARE(f.node("C1")->child(0)->data(NvoTreeRole::Data), QVariant("a"));
    QCOMPARE(f.control.selectedNode(), f.node("C1")->child(0));

    // A node of another control is missing.
    f.tree.Clone(f.node("foreign"), changed, ok);
    QVERIFY(!ok);
    TNvoTreeNode record;
    f.tree.Clone(record, f.node("foreign"), ok);
    QVERIFY(!ok);
}

// Construction emits changed once for the root and all categories together. AddChild into a valid
// category emits at least once. AddChild into category 9 of 0 to 4 fails and emits nothing.
void TestNvoTreeView::changeNotification()
{
    NvoTreeControl control;
    QSignalSpy changes(&control, &NvoTreeControl::changed);
    bool ok = false;
    TNvoTreeView tree(&control, settingsWith(5), ok);
    QVERIFY(ok);
    QCOMPARE(changes.count(), 1); // one for the whole build
    changes.clear();
    tree.AddChild(item("a", 2), ok);
    QVERIFY(changes.count() >= 1);
    changes.clear();
    tree.AddChild(item("b", 9), ok);
    QCOMPARE(changes.count(), 0);
}

// UpdateRoot takes the title and image indexes from the settings. Their empty category list leaves
// the existing categories and items in place.
void TestNvoTreeView::updateRoot()
{
    TreeFixture f;
    QVERIFY(f.build("a|"));
    TNvoTreeViewSettings changes = settingsWith(0, "Plant 7");
    changes.ImageIndex = 3;
    changes.SelectedIndex = 4;
    bool ok = false;
    f.tree.UpdateRoot(changes, ok);
    QVERIFY(ok);
    QStandardItem* root = f.node("root");
    QCOMPARE(root->text(), QStringLiteral("Plant 7"));
    QCOMPARE(root->data(NvoTreeRole::ImageIndex).toInt(), 3);
    QCOMPARE(root->data(NvoTreeRole::SelectedIndex).toInt(), 4);
    QCOMPARE(layout(f.control), QStringLiteral("a|"));
}

// images lists the root's image index followed by each category's. Without systems there is one
// category, and an empty project name gives a placeholder root title.
void TestNvoTreeView::systemsTreeLayout_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<bool>("hasSystems");
    QTest::addColumn<QString>("rootTitle");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QList<int>>("images");

    // clang-format off
    QTest::newRow("no systems, no name") << "" << false << "Project: <No Name>"
                                         << QStringList{"No Systems Defined"} << QList<int>{0, 1};
    QTest::newRow("systems") << "Mill 3" << true << "Mill 3"
                             << QStringList{"Linear Load Systems", "6 Pulse Systems",
                                            "12 Pulse Systems", "18 Pulse Systems",
                                            "Matrix Systems"}
                             << QList<int>{0, 1, 2, 3, 4, 5};
    // clang-format on
}

void TestNvoTreeView::systemsTreeLayout()
{
    QFETCH(QString, projectName);
    QFETCH(bool, hasSystems);
    QFETCH(QString, rootTitle);
    QFETCH(QStringList, categories);
    QFETCH(QList<int>, images);

    NvoTreeControl control;
    bool ok = false;
    TNvoTreeView tree(&control, SystemsTreeSettings(projectName, hasSystems), ok);
    QVERIFY(ok);
    QStandardItem* root = control.model()->item(0);
    QCOMPARE(root->text(), rootTitle);
    QStringList titles;
    QList<int> shown{root->data(NvoTreeRole::ImageIndex).toInt()};
    for (int k = 0; k < tree.CategoryCount(); ++k) {
        titles << tree.CategoryNode(k)->text();
        shown << tree.CategoryNode(k)->data(NvoTreeRole::ImageIndex).toInt();
        // Each category node uses the same index for its normal and selected image.
        QCOMPARE(tree.CategoryNode(k)->data(NvoTreeRole::SelectedIndex),
                 tree.CategoryNode(k)->data(NvoTreeRole::ImageIndex));
    }
    QCOMPARE(titles, categories);
    QCOMPARE(shown, images);
}

QTEST_MAIN(TestNvoTreeView)
#include "tst_nvotreeview.moc"
