#pragma once

#include "workflow/nvoshared.h"
#include "workflow/nvotreerecords.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>

#include <Qt>

class QObject;
class QStandardItem;

namespace quillon {

class NvoTreeControl;

// Manages a tree control as a fixed three-level tree: one root node (level
// 0), the category nodes under it (level 1) and the item nodes under the
// categories (level 2). Items are handed in and out as TNvoTreeNode values
// and identified by their Data; what Data and the categories mean is the
// caller's business.
//
// Every operation reports its outcome in `Success`: false on entry, true
// only when the whole operation succeeded. Unless noted, an operation needs
// the state Initialized and changes nothing in any other state. Nodes of
// another control are treated as missing.
//
// The control is not owned; when it is destroyed first, every operation
// fails. The caller replaces the object (Create again) whenever the set of
// categories changes.
class TNvoTreeView
{
public:
    TNvoTreeView() = default;
    // Create.
    TNvoTreeView(NvoTreeControl* Tree, const TNvoTreeViewSettings& Settings, bool& Success);

    // Rebuilds Tree from Settings: the root node, selected and expanded, with
    // the categories under it. Fails, leaving the state Uninitialized, without
    // a control, without a root title or when a category has no title.
    void Create(NvoTreeControl* Tree, const TNvoTreeViewSettings& Settings, bool& Success);

    // Adds Child as the last item of category Child.Category.
    QStandardItem* AddChild(const TNvoTreeNode& Child, bool& Success);
    // Adds Child as the last child of Parent. Needs a state other than
    // Uninitialized, a non-empty Child.Title and a Parent. The new node is
    // returned even when applying Child's fields failed.
    QStandardItem* AddChild(const TNvoTreeNode& Child, QStandardItem* Parent, bool& Success);
    QStandardItem* AddChildBeneathLastAdded(const TNvoTreeNode& Child, bool& Success);

    // Clear a record; need no object and always succeed.
    static void Clear(TNvoTreeNode& Node, bool& Success);
    static void Clear(TNvoTreeViewSettings& Settings, bool& Success);

    // Copies between records and nodes. Writing into a node sets each
    // property only when its value changes, so the control redraws only
    // what changed. Need a state other than Uninitialized.
    void Clone(TNvoTreeNode& Destination, const TNvoTreeCategory& Source, bool& Success) const;
    void Clone(TNvoTreeNode& Destination, const QStandardItem* Source, bool& Success) const;
    void Clone(QStandardItem* Destination, const TNvoTreeNode& Source, bool& Success);
    void Clone(QStandardItem* Destination, const TNvoTreeViewSettings& Source, bool& Success);
    void Clone(QStandardItem* Destination, const QStandardItem* Source, bool& Success);

    // Collapsing handler: for a node of the managed control, AllowCollapse
    // := the node has a parent (the root never collapses, a category can).
    void Collapsing(const QObject* Sender, const QStandardItem* Node, bool& AllowCollapse,
                    bool& Success) const;

    // Deletes the current child.
    void DeleteCurrent(bool& Success);

    // Mouse-down handler. A left press on an item starts dragging it at once:
    // its absolute index goes into the control's tag. Any other press on the
    // managed control ends a drag.
    void MouseDown(const QObject* Sender, Qt::MouseButton Button, QStandardItem* Node,
                   bool& Success);
    // Drag-over handler: accepts only the managed control as Sender and
    // Source, a drag in progress and a Target that is a sibling of the
    // dragged node (an item of the same category, the dragged node included).
    bool DragOver(const QObject* Sender, const QObject* Source, const QStandardItem* Target,
                  bool& Success) const;
    // Drop handler: ends the drag, and when the drop is one DragOver accepts,
    // moves the dragged item after Target (moving down) or before it (moving
    // up) and selects it. The item keeps its data; only the order changes.
    void DragDrop(const QObject* Sender, const QObject* Source, QStandardItem* Target,
                  bool& Success);

    // The first item whose Data equals Data; it becomes the current child
    // (none when nothing matches).
    TNvoTreeNode FindFirst(const QVariant& Data, bool& Success);
    // Category index of Node: the category node it hangs under, or with
    // MustBeChild false also the category node itself; -1 when neither.
    int GetCategory(const QStandardItem* Node, bool MustBeChild, bool& Success) const;
    // First item in tree order (category by category); it becomes the
    // current child.
    TNvoTreeNode GetFirst(bool& Success);
    // The item after the current child in tree order; it becomes the current
    // child (none at the end).
    TNvoTreeNode GetNext(bool& Success);
    // The control's selected node, with Category -1 for the root, a category
    // node's own index, or an item's category.
    TNvoTreeNode Selected(bool& Success) const;
    // Applies Changes to the current child. A change of category moves it to
    // the end of the new category, where it stays the current child.
    void UpdateCurrent(const TNvoTreeNode& Changes, bool& Success);
    // Applies the root's images and title.
    void UpdateRoot(const TNvoTreeViewSettings& Changes, bool& Success);

    TNvoClassState ClassState() const { return m_ncsClassState; }
    NvoTreeControl* Tree() const;
    int CategoryCount() const { return static_cast<int>(m_nodCategories.size()); }
    QStandardItem* CategoryNode(int Category) const;
    QStandardItem* CurrentChild() const;
    QStandardItem* LastAddedChild() const;

private:
    bool initialized() const;
    bool owns(const QStandardItem* node) const;
    QStandardItem* nodeOf(const QPersistentModelIndex& index) const;
    TNvoTreeNode itemRecord(const QStandardItem* node, int category) const;
    QStandardItem* draggedNode() const;
    void failCreate();

    TNvoClassState m_ncsClassState = TNvoClassState::Uninitialized;
    QList<QPersistentModelIndex> m_nodCategories;
    QPersistentModelIndex m_nodCurrentChild;
    QPersistentModelIndex m_nodLastAddedChild;
    QPointer<NvoTreeControl> m_tvwTree;
};

} // namespace quillon
