#pragma once

#include <QObject>
#include <QPersistentModelIndex>

#include <functional>
#include <memory>

class QItemSelectionModel;
class QStandardItem;
class QStandardItemModel;

namespace quillon {

// Item data roles of the tree's nodes (the text is Qt::DisplayRole).
namespace NvoTreeRole {
enum : int {
    Data = Qt::UserRole + 1, // the caller's reference of the node
    ImageIndex,              // index into the tree's image list, -1 = none
    SelectedIndex,           // image index when selected
    Expanded,                // bool: the node shows its children
};
} // namespace NvoTreeRole

// The headless tree control: a node model, one selected node, the expanded
// state of each node, an integer tag and suspended redrawing. A QTreeView
// shows it later by sharing model() and selectionModel() and mirroring the
// Expanded role; its mouse handling turns positions into nodes.
//
// Nodes are the model's items, all in column 0. Every change of nodes,
// node data, selection or expansion is announced by changed(); between
// beginUpdate() and endUpdate() the announcements collapse into one.
class NvoTreeControl : public QObject
{
    Q_OBJECT

public:
    // Asked before a node collapses; leave allowCollapse true to let it.
    using CollapsingHandler =
        std::function<void(NvoTreeControl* sender, QStandardItem* node, bool& allowCollapse)>;

    explicit NvoTreeControl(QObject* parent = nullptr);
    ~NvoTreeControl() override;

    QStandardItemModel* model() const;
    QItemSelectionModel* selectionModel() const;

    // True when `node` is one of this control's nodes.
    bool owns(const QStandardItem* node) const;
    int nodeCount() const;

    // Adds a new last child of `parent` (nullptr: a top-level node).
    QStandardItem* addChild(QStandardItem* parent, const QString& text);
    // Moves `node` with its subtree to `newParent`, before `before` (a child
    // of newParent) or at the end when `before` is nullptr. The node keeps
    // its identity, data and selection.
    bool moveNode(QStandardItem* node, QStandardItem* newParent, QStandardItem* before);
    // Deletes `node` with its subtree. When that removes the selected node,
    // the next sibling is selected, else the previous one, else the parent.
    bool deleteNode(QStandardItem* node);
    // Deletes every node; ends a drag.
    void clear();

    // The selected node, nullptr for none.
    QStandardItem* selectedNode() const;
    // Selects `node` and expands its ancestors (nullptr: selects nothing).
    void setSelectedNode(QStandardItem* node);

    bool isExpanded(const QStandardItem* node) const;
    void expand(QStandardItem* node);
    // Collapses `node` unless the collapsing handler refuses; true when the
    // node is collapsed afterwards.
    bool collapse(QStandardItem* node);
    void setCollapsingHandler(CollapsingHandler handler);

    // The control's integer tag; the tree keeps its drag state here.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // A drag of the node at `absoluteIndex` begins at once: sets the tag and
    // tells the view (dragStarted). endDrag() clears the tag.
    void startDrag(int absoluteIndex);
    void endDrag();

    // Suspend and resume redrawing; nestable.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

signals:
    void changed();
    void dragStarted(int absoluteIndex);

private:
    void noteChange();

    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<QItemSelectionModel> m_selection;
    CollapsingHandler m_collapsing;
    int m_tag = 0;
    int m_updateDepth = 0;
    bool m_changedWhileSuspended = false;
};

} // namespace quillon
