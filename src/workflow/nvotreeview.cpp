/*
 * Keeps a categorized tree on an NvoTreeControl: a root node, one category node per
 * TNvoTreeCategory beneath it, and item nodes beneath the categories, which may hold further
 * items. Clone overloads copy between items and the TNvoTreeNode or TNvoTreeViewSettings records,
 * writing only the properties that changed. Persistent indexes track the category nodes, the last
 * added child and a current child. GetFirst, GetNext, FindFirst, UpdateCurrent and DeleteCurrent
 * use that current child as a cursor. Create must succeed before the operations act, and the mouse
 * and drag handlers keep the dragged node's absolute index in the control's tag.
 */
#include "workflow/nvotreeview.h"

#include "workflow/nvotreecontrol.h"
#include "workflow/nvotreeviewhelper.h"

#include <QStandardItemModel>

namespace quillon {

namespace {

constexpr int kTitleRole = Qt::DisplayRole;

int intRole(const QStandardItem* node, int role)
{
    const QVariant value = node->data(role);
    // An unset role reads -1, the same value as the image indexes of a cleared record.
    return value.isValid() ? value.toInt() : -1;
}

// Writes a property only when its value changes.
void setWhenDifferent(QStandardItem* node, int role, const QVariant& value)
{
    // Equal values are skipped, so neither dataChanged nor the control's changed() fires when
    // nothing changes.
    if (node->data(role) != value)
        node->setData(value, role);
}

QPersistentModelIndex persistentOf(const QStandardItem* node)
{
    // A persistent index follows its row through insertions and becomes invalid when the row is
    // removed, so a deleted node reads back as nullptr.
    return node ? QPersistentModelIndex(node->index()) : QPersistentModelIndex();
}

} // namespace

TNvoTreeView::TNvoTreeView(NvoTreeControl* Tree, const TNvoTreeViewSettings& Settings,
                           bool& Success)
{
    Create(Tree, Settings, Success);
}

void TNvoTreeView::Create(NvoTreeControl* Tree, const TNvoTreeViewSettings& Settings, bool& Success)
{
    // All state is reset first, so a failed Create leaves an uninitialized view that the other
    // operations refuse.
    Success = false;
    m_ncsClassState = TNvoClassState::Uninitialized;
    m_nodCategories.clear();
    m_nodCurrentChild = QPersistentModelIndex();
    m_nodLastAddedChild = QPersistentModelIndex();
    m_tvwTree = nullptr;
    // A tree and a non-empty root title are both required.
    if (!Tree || Settings.Title.isEmpty())
        return;

    // The Initializing state lets Clone and the three-argument AddChild work on the root and
    // categories before initialized() is true.
    m_ncsClassState = TNvoClassState::Initializing;
    m_tvwTree = Tree;
    m_nodCategories.reserve(Settings.Categories.size());

    // The bracket opened here is closed either by the endUpdate below or by failCreate.
    Tree->beginUpdate();
    // Any earlier nodes of the control are deleted, so the root gets absolute index 0.
    Tree->clear();
    QStandardItem* root = Tree->addChild(nullptr, Settings.Title);
    bool ok = false;
    Clone(root, Settings, ok);
    if (!ok) {
        failCreate();
        return;
    }
    // The root starts out selected. Categories are cloned with Selected false, which leaves the
    // root selected.
    Tree->setSelectedNode(root);

    for (const TNvoTreeCategory& category : Settings.Categories) {
        TNvoTreeNode record;
        // Each category starts from a cleared record, so its node gets no Data and Selected false;
        // only the images and the title come from the category.
        Clear(record, ok);
        Clone(record, category, ok);
        // Categories are children of the root. A category with an empty title fails AddChild, and
        // with it the whole Create.
        QStandardItem* node = ok ? AddChild(record, root, ok) : nullptr;
        if (!ok) {
            failCreate();
            return;
        }
        // Entry k of m_nodCategories is category k, in the order of Settings.Categories.
        m_nodCategories.append(persistentOf(node));
    }
    if (m_nodCategories.size() != Settings.Categories.size()) {
        failCreate();
        return;
    }

    // The root is expanded so that the categories show.
    Tree->expand(root);
    Tree->endUpdate();
    m_ncsClassState = TNvoClassState::Initialized;
    Success = true;
}

void TNvoTreeView::failCreate()
{
    // Redrawing resumes; the nodes made so far stay.
    m_tvwTree->endUpdate();
    // The view forgets the tree, so a new Create is needed before any other operation works.
    m_ncsClassState = TNvoClassState::Uninitialized;
    m_nodCategories.clear();
    m_nodCurrentChild = QPersistentModelIndex();
    m_nodLastAddedChild = QPersistentModelIndex();
    m_tvwTree = nullptr;
}

QStandardItem* TNvoTreeView::AddChild(const TNvoTreeNode& Child, bool& Success)
{
    Success = false;
    // The item is appended as the last child of its category's node: Category 1 places it last
    // under the second category. A cleared record's -1 is refused.
    if (!initialized() || Child.Category < 0 || Child.Category >= CategoryCount())
        return nullptr;
    return AddChild(Child, CategoryNode(Child.Category), Success);
}

QStandardItem* TNvoTreeView::AddChild(const TNvoTreeNode& Child, QStandardItem* Parent,
                                      bool& Success)
{
    Success = false;
    // This checks against Uninitialized rather than initialized(), so Create can add categories
    // while still Initializing.
    if (m_ncsClassState == TNvoClassState::Uninitialized || !m_tvwTree || Child.Title.isEmpty() ||
        !owns(Parent))
        return nullptr;
    QStandardItem* node = m_tvwTree->addChild(Parent, Child.Title);
    if (!node)
        return nullptr;
    // Success follows Clone. The node stays in the tree either way, but it becomes the last added
    // child only when Clone succeeds.
    Clone(node, Child, Success);
    if (Success)
        m_nodLastAddedChild = persistentOf(node);
    return node;
}

QStandardItem* TNvoTreeView::AddChildBeneathLastAdded(const TNvoTreeNode& Child, bool& Success)
{
    Success = false;
    if (!initialized())
        return nullptr;
    // Adds the new node under the node added last. Because each call makes the new node the last
    // added one, repeated calls go one level deeper each time. With no last added node,
    // owns(nullptr) refuses the call.
    return AddChild(Child, LastAddedChild(), Success);
}

void TNvoTreeView::Clear(TNvoTreeNode& Node, bool& Success)
{
    Node = TNvoTreeNode();
    Success = true;
}

void TNvoTreeView::Clear(TNvoTreeViewSettings& Settings, bool& Success)
{
    Settings = TNvoTreeViewSettings();
    Success = true;
}

void TNvoTreeView::Clone(TNvoTreeNode& Destination, const TNvoTreeCategory& Source,
                         bool& Success) const
{
    Success = false;
    if (m_ncsClassState == TNvoClassState::Uninitialized)
        return;
    // Category, Data and Selected of Destination are left as they were.
    Destination.ImageIndex = Source.ImageIndex;
    Destination.SelectedIndex = Source.SelectedIndex;
    Destination.Title = Source.Title;
    Success = true;
}

void TNvoTreeView::Clone(TNvoTreeNode& Destination, const QStandardItem* Source,
                         bool& Success) const
{
    Success = false;
    if (m_ncsClassState == TNvoClassState::Uninitialized || !owns(Source))
        return;
    // Category is not set here; itemRecord and Selected fill it in.
    Destination.Data = Source->data(NvoTreeRole::Data);
    Destination.ImageIndex = intRole(Source, NvoTreeRole::ImageIndex);
    // Selected is true only when this node is the tree's selected node at the time of the call.
    Destination.Selected = m_tvwTree->selectedNode() == Source;
    Destination.SelectedIndex = intRole(Source, NvoTreeRole::SelectedIndex);
    Destination.Title = Source->text();
    Success = true;
}

void TNvoTreeView::Clone(QStandardItem* Destination, const TNvoTreeNode& Source, bool& Success)
{
    Success = false;
    if (m_ncsClassState == TNvoClassState::Uninitialized || !owns(Destination))
        return;
    // Source.Category is ignored here; moving an item to another category is done by
    // UpdateCurrent.
    setWhenDifferent(Destination, NvoTreeRole::Data, Source.Data);
    setWhenDifferent(Destination, NvoTreeRole::ImageIndex, Source.ImageIndex);
    // The selection changes only when Source.Selected disagrees with the tree. Clearing Selected
    // on the selected node leaves nothing selected, and setting it also expands the node's
    // ancestors.
    if ((m_tvwTree->selectedNode() == Destination) != Source.Selected)
        m_tvwTree->setSelectedNode(Source.Selected ? Destination : nullptr);
    setWhenDifferent(Destination, NvoTreeRole::SelectedIndex, Source.SelectedIndex);
    setWhenDifferent(Destination, kTitleRole, Source.Title);
    Success = true;
}

void TNvoTreeView::Clone(QStandardItem* Destination, const TNvoTreeViewSettings& Source,
                         bool& Success)
{
    Success = false;
    if (m_ncsClassState == TNvoClassState::Uninitialized || !owns(Destination))
        return;
    // Only the root's images and title are written; the Categories list is ignored.
    setWhenDifferent(Destination, NvoTreeRole::ImageIndex, Source.ImageIndex);
    setWhenDifferent(Destination, NvoTreeRole::SelectedIndex, Source.SelectedIndex);
    setWhenDifferent(Destination, kTitleRole, Source.Title);
    Success = true;
}

void TNvoTreeView::Clone(QStandardItem* Destination, const QStandardItem* Source, bool& Success)
{
    Success = false;
    if (m_ncsClassState == TNvoClassState::Uninitialized || !owns(Destination) || !owns(Source))
        return;
    TNvoTreeNode record;
    // Copies by way of a record: Data, images, title and whether Source is selected. If Source is
    // selected, selecting Destination takes the single selection away from Source.
    Clone(record, Source, Success);
    if (Success)
        Clone(Destination, record, Success);
}

void TNvoTreeView::Collapsing(const QObject* Sender, const QStandardItem* Node, bool& AllowCollapse,
                              bool& Success) const
{
    Success = false;
    // Calls from another sender, or for nodes of another tree, leave AllowCollapse untouched.
    if (!initialized() || Sender != m_tvwTree.data() || !owns(Node))
        return;
    // Only a top-level node, which is the root, is kept expanded; categories and items may
    // collapse.
    AllowCollapse = Node->parent() != nullptr;
    Success = true;
}

void TNvoTreeView::DeleteCurrent(bool& Success)
{
    Success = false;
    // A current child is needed; GetFirst, GetNext, FindFirst or UpdateCurrent set it.
    QStandardItem* node = initialized() ? CurrentChild() : nullptr;
    if (!node)
        return;
    // The last added reference is dropped when it points to this node.
    if (node == LastAddedChild())
        m_nodLastAddedChild = QPersistentModelIndex();
    // If the deleted subtree held the selection, the control chooses the next selected node.
    m_tvwTree->deleteNode(node);
    // The cursor is cleared, so GetNext fails after a deletion until GetFirst starts the walk
    // again.
    m_nodCurrentChild = QPersistentModelIndex();
    Success = true;
}

void TNvoTreeView::MouseDown(const QObject* Sender, Qt::MouseButton Button, QStandardItem* Node,
                             bool& Success)
{
    Success = false;
    // Only the left button starts or ends a drag, and other buttons fail without touching the tag.
    // A left press on the root, a category or no node ends any drag.
    if (!initialized() || Sender != m_tvwTree.data() || Button != Qt::LeftButton)
        return;
    // Only items are dragged, and at once: no movement threshold.
    if (owns(Node) && NodeLevel(Node) > 1)
        m_tvwTree->startDrag(AbsoluteIndex(Node));
    else
        m_tvwTree->endDrag();
    Success = true;
}

bool TNvoTreeView::DragOver(const QObject* Sender, const QObject* Source,
                            const QStandardItem* Target, bool& Success) const
{
    Success = false;
    // Only drags that start from this tree and pass over this tree are considered.
    if (!initialized() || Sender != m_tvwTree.data() || Source != m_tvwTree.data())
        return false;
    // The root, a node of another tree or no node is never a drop target.
    if (!owns(Target) || !Target->parent())
        return false;
    const QStandardItem* dragged = draggedNode();
    // Items are dropped onto items of their own category only.
    Success = dragged && dragged->parent() == Target->parent();
    return Success;
}

void TNvoTreeView::DragDrop(const QObject* Sender, const QObject* Source, QStandardItem* Target,
                            bool& Success)
{
    Success = false;
    // A zero tag means MouseDown started no drag.
    if (!initialized() || Sender != m_tvwTree.data() || m_tvwTree->tag() == 0)
        return;
    QStandardItem* dragged = draggedNode();
    // The drag ends before any check, so a refused drop also clears it.
    m_tvwTree->endDrag();
    if (!dragged || !owns(Target) || dragged == Target)
        return;
    // Only a drop that DragOver accepts: an item cannot leave its category.
    if (Source != m_tvwTree.data() || !Target->parent() || dragged->parent() != Target->parent())
        return;

    QStandardItem* parent = dragged->parent();
    QStandardItem* before = Target; // moving up: before the target
    // Absolute indexes order the nodes from the top. With items a, b and c in one category,
    // dropping c on a gives c, a, b, and dropping a on b gives b, a, c.
    if (AbsoluteIndex(dragged) < AbsoluteIndex(Target)) {
        // Moving down: before the node that follows the target, when that is
        // a node of the dragged node's level; else at the end of the parent.
        QStandardItem* following = NextNode(Target);
        // Dropping a on c, the last item of the category, finds no following node at a's level, so
        // a goes to the end: b, c, a.
        before = following && NodeLevel(following) == NodeLevel(dragged) ? following : nullptr;
    }

    // The items themselves are kept across the move, not their indexes, because taking the row out
    // invalidates the persistent indexes inside it.
    QStandardItem* current = CurrentChild();
    QStandardItem* lastAdded = LastAddedChild();
    m_tvwTree->beginUpdate();
    // The new parent is the old one, so the item keeps its category.
    const bool accepted = m_tvwTree->moveNode(dragged, parent, before);
    // The moved node is the same item: the references to it follow it.
    m_nodCurrentChild = persistentOf(current);
    m_nodLastAddedChild = persistentOf(lastAdded);
    // The moved node becomes the selected node.
    if (accepted)
        m_tvwTree->setSelectedNode(dragged);
    m_tvwTree->endUpdate();
    Success = accepted;
}

TNvoTreeNode TNvoTreeView::FindFirst(const QVariant& Data, bool& Success)
{
    Success = false;
    if (!initialized())
        return {};
    bool found = false;
    // The walk moves the cursor, so after a match UpdateCurrent and DeleteCurrent act on the found
    // node; after a miss there is no current child.
    for (TNvoTreeNode node = GetFirst(found); found; node = GetNext(found)) {
        if (node.Data == Data) {
            Success = true;
            return node;
        }
    }
    return {};
}

int TNvoTreeView::GetCategory(const QStandardItem* Node, bool MustBeChild, bool& Success) const
{
    Success = false;
    if (!initialized() || !owns(Node))
        return -1;
    // With no categories there are no items. The call succeeds only when MustBeChild is false, and
    // it returns -1 either way.
    if (m_nodCategories.isEmpty()) {
        Success = !MustBeChild;
        return -1;
    }
    for (int k = 0; k < CategoryCount(); ++k) {
        const QStandardItem* category = CategoryNode(k);
        if (!category)
            continue;
        // With MustBeChild, only direct children of a category count, so category nodes and items
        // nested beneath items are excluded. Without it, a category node gives its own index.
        if (Node->parent() == category || (!MustBeChild && Node == category)) {
            Success = true;
            return k;
        }
    }
    return -1;
}

TNvoTreeNode TNvoTreeView::GetFirst(bool& Success)
{
    Success = false;
    if (!initialized())
        return {};
    // The cursor is cleared first, so a tree without items leaves no current child.
    m_nodCurrentChild = QPersistentModelIndex();
    for (int k = 0; k < CategoryCount(); ++k) {
        QStandardItem* category = CategoryNode(k);
        if (!category)
            continue;
        // A category's following node is its child only when the category has children, so empty
        // categories are passed over.
        QStandardItem* following = NextNode(category);
        if (following && following->parent() == category) {
            m_nodCurrentChild = persistentOf(following);
            Success = true;
            return itemRecord(following, k);
        }
    }
    return {};
}

TNvoTreeNode TNvoTreeView::GetNext(bool& Success)
{
    Success = false;
    QStandardItem* node = initialized() ? CurrentChild() : nullptr;
    if (!node)
        return {};
    // The cursor is cleared first, so reaching the end of the walk leaves no current child and
    // further GetNext calls fail.
    m_nodCurrentChild = QPersistentModelIndex();
    // Walks on from the cursor into later categories until it finds a direct child of a category.
    // On the way it skips the root, category nodes and items nested beneath items.
    for (node = NextNode(node); node; node = NextNode(node)) {
        bool isItem = false;
        const int category = GetCategory(node, true, isItem);
        if (isItem) {
            m_nodCurrentChild = persistentOf(node);
            Success = true;
            return itemRecord(node, category);
        }
    }
    return {};
}

TNvoTreeNode TNvoTreeView::Selected(bool& Success) const
{
    Success = false;
    QStandardItem* node = initialized() ? m_tvwTree->selectedNode() : nullptr;
    if (!node)
        return {};
    TNvoTreeNode result;
    Clone(result, node, Success);
    bool known = false;
    // The root gives category -1, a category node gives its own index, and an item gives its
    // category's index.
    const int category = GetCategory(node, false, known);
    result.Category = known ? category : -1;
    return result;
}

void TNvoTreeView::UpdateCurrent(const TNvoTreeNode& Changes, bool& Success)
{
    Success = false;
    QStandardItem* node = initialized() ? CurrentChild() : nullptr;
    if (!node)
        return;
    bool known = false;
    const int category = GetCategory(node, true, known);
    // Category nodes and items nested beneath items have no category here and are refused.
    if (!known)
        return;
    // When the category is unchanged, the node is updated in place and keeps its position.
    if (Changes.Category == category) {
        Clone(node, Changes, Success);
        return;
    }
    // A move needs a category that takes the item; checked first, so that a
    // refused move cannot delete the item.
    if (Changes.Category < 0 || Changes.Category >= CategoryCount() ||
        !CategoryNode(Changes.Category) || Changes.Title.isEmpty())
        return;
    // Otherwise the item is deleted and added again as the last child of the new category. Moving
    // it from category 0 to category 2 appends it under category 2, where it becomes both the
    // current and the last added child. Its subtree is not carried over.
    bool deleted = false;
    DeleteCurrent(deleted);
    if (!deleted)
        return;
    QStandardItem* added = AddChild(Changes, Success);
    m_nodCurrentChild = persistentOf(added);
}

void TNvoTreeView::UpdateRoot(const TNvoTreeViewSettings& Changes, bool& Success)
{
    Success = false;
    // The root is the node at absolute index 0.
    QStandardItem* root = initialized() ? NodeAtAbsoluteIndex(m_tvwTree->model(), 0) : nullptr;
    if (!root)
        return;
    Clone(root, Changes, Success);
}

NvoTreeControl* TNvoTreeView::Tree() const
{
    return m_tvwTree.data();
}

QStandardItem* TNvoTreeView::CategoryNode(int Category) const
{
    if (Category < 0 || Category >= CategoryCount())
        return nullptr;
    // Returns nullptr once the category's node has been deleted.
    return nodeOf(m_nodCategories.at(Category));
}

QStandardItem* TNvoTreeView::CurrentChild() const
{
    return nodeOf(m_nodCurrentChild);
}

QStandardItem* TNvoTreeView::LastAddedChild() const
{
    return nodeOf(m_nodLastAddedChild);
}

bool TNvoTreeView::initialized() const
{
    // The Initialized state is not enough on its own; the tree pointer must also still be set.
    return m_ncsClassState == TNvoClassState::Initialized && m_tvwTree;
}

bool TNvoTreeView::owns(const QStandardItem* node) const
{
    return m_tvwTree && m_tvwTree->owns(node);
}

QStandardItem* TNvoTreeView::nodeOf(const QPersistentModelIndex& index) const
{
    // Indexes from another model are refused, and an index whose row was removed is invalid, so
    // both give nullptr.
    if (!m_tvwTree || !index.isValid() || index.model() != m_tvwTree->model())
        return nullptr;
    return m_tvwTree->model()->itemFromIndex(index);
}

TNvoTreeNode TNvoTreeView::itemRecord(const QStandardItem* node, int category) const
{
    TNvoTreeNode record;
    bool ok = false;
    // The result of Clone is not checked; if Clone fails, every field but Category keeps its
    // default value.
    Clone(record, node, ok);
    record.Category = category;
    return record;
}

QStandardItem* TNvoTreeView::draggedNode() const
{
    const int index = m_tvwTree ? m_tvwTree->tag() : 0;
    // The tag holds the dragged node's absolute index, and 0 or below means no drag. The root, at
    // index 0, is never dragged.
    return index > 0 ? NodeAtAbsoluteIndex(m_tvwTree->model(), index) : nullptr;
}

} // namespace quillon
