/*
 * Wraps a QStandardItemModel and a QItemSelectionModel as a tree with no view attached. Every
 * model and selection signal is routed to noteChange. That slot emits changed() at once, or defers
 * it while beginUpdate brackets are open. Each mutating method opens such a bracket, so one
 * operation gives one changed(). Expansion is stored in the Expanded role, the integer tag holds
 * the dragged node's index, and an optional handler can refuse a collapse.
 */
#include "workflow/nvotreecontrol.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

namespace quillon {

namespace {

QStandardItem* parentOrRoot(QStandardItemModel* model, QStandardItem* node)
{
    // Top-level items have no parent item, so the model's invisible root is used as their parent
    // for takeRow and removeRow.
    QStandardItem* parent = node->parent();
    return parent ? parent : model->invisibleRootItem();
}

// `node` is `ancestor` or lies in its subtree.
bool isWithin(const QStandardItem* node, const QStandardItem* ancestor)
{
    for (; node; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

} // namespace

NvoTreeControl::NvoTreeControl(QObject* parent)
    : QObject(parent), m_model(std::make_unique<QStandardItemModel>()),
      m_selection(std::make_unique<QItemSelectionModel>(m_model.get()))
{
    // The selection model was built on m_model, so m_model must be declared and constructed first.
    QStandardItemModel* model = m_model.get();
    // Every structural, data or layout change, and every change of the current index or the
    // selection, goes through noteChange. That makes changed() the only notification a view needs.
    connect(model, &QAbstractItemModel::rowsInserted, this, &NvoTreeControl::noteChange);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &NvoTreeControl::noteChange);
    connect(model, &QAbstractItemModel::rowsMoved, this, &NvoTreeControl::noteChange);
    connect(model, &QAbstractItemModel::dataChanged, this, &NvoTreeControl::noteChange);
    connect(model, &QAbstractItemModel::modelReset, this, &NvoTreeControl::noteChange);
    connect(model, &QAbstractItemModel::layoutChanged, this, &NvoTreeControl::noteChange);
    connect(m_selection.get(), &QItemSelectionModel::currentChanged, this,
            &NvoTreeControl::noteChange);
    connect(m_selection.get(), &QItemSelectionModel::selectionChanged, this,
            &NvoTreeControl::noteChange);
}

NvoTreeControl::~NvoTreeControl()
{
    // The selection model refers to the model: let it go first.
    m_selection.reset();
}

QStandardItemModel* NvoTreeControl::model() const
{
    return m_model.get();
}

QItemSelectionModel* NvoTreeControl::selectionModel() const
{
    return m_selection.get();
}

bool NvoTreeControl::owns(const QStandardItem* node) const
{
    return node && node->model() == m_model.get();
}

int NvoTreeControl::nodeCount() const
{
    int count = 0;
    // Counts depth-first every item under the invisible root, not counting the root itself. One
    // top-level node with two children, one of which has three children, gives 6.
    std::function<void(const QStandardItem*)> countBelow = [&](const QStandardItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            ++count;
            countBelow(parent->child(row));
        }
    };
    countBelow(m_model->invisibleRootItem());
    return count;
}

QStandardItem* NvoTreeControl::addChild(QStandardItem* parent, const QString& text)
{
    // A parent from another model is refused, and nullptr means a top-level node.
    if (parent && !owns(parent))
        return nullptr;
    auto* node = new QStandardItem(text);
    // Nodes cannot be edited in place, so their text changes only through setData.
    node->setEditable(false);
    (parent ? parent : m_model->invisibleRootItem())->appendRow(node);
    return node;
}

bool NvoTreeControl::moveNode(QStandardItem* node, QStandardItem* newParent, QStandardItem* before)
{
    // A node cannot move into itself or its own subtree; isWithin checks this by walking up from
    // newParent.
    if (!owns(node) || !owns(newParent) || isWithin(newParent, node))
        return false;
    if (before && (before == node || before->parent() != newParent))
        return false;
    // The selection is read before the row is taken out, because removing the row also drops it
    // from the selection model.
    const bool wasSelected = isWithin(selectedNode(), node);
    QStandardItem* selected = selectedNode();

    // The removal, the insertion and the reselection are bracketed, so together they give one
    // changed().
    beginUpdate();
    const QList<QStandardItem*> taken = parentOrRoot(m_model.get(), node)->takeRow(node->row());
    // `before` is still in the model, so its row is the one after the removal.
    const int row = before ? before->row() : newParent->rowCount();
    newParent->insertRow(row, taken);
    if (wasSelected)
        setSelectedNode(selected);
    endUpdate();
    return true;
}

bool NvoTreeControl::deleteNode(QStandardItem* node)
{
    if (!owns(node))
        return false;
    QStandardItem* parent = parentOrRoot(m_model.get(), node);
    const int row = node->row();
    QStandardItem* successor = nullptr;
    const bool selectionGoes = isWithin(selectedNode(), node);
    // The successor is chosen before removal, while the rows keep their old positions. With
    // siblings at rows 0 to 2, deleting row 0 or row 2 selects row 1. An only child hands the
    // selection to its parent, and an only top-level node leaves nothing selected.
    if (selectionGoes) {
        if (row + 1 < parent->rowCount())
            successor = parent->child(row + 1);
        else if (row > 0)
            successor = parent->child(row - 1);
        else
            successor = node->parent();
    }
    beginUpdate();
    parent->removeRow(row);
    if (selectionGoes)
        setSelectedNode(successor);
    endUpdate();
    return true;
}

void NvoTreeControl::clear()
{
    // Setting the tag to zero ends any drag.
    m_tag = 0;
    beginUpdate();
    m_selection->clear();
    // Removing the top-level rows also removes their subtrees.
    m_model->removeRows(0, m_model->rowCount());
    endUpdate();
}

QStandardItem* NvoTreeControl::selectedNode() const
{
    const QModelIndexList selected = m_selection->selectedIndexes();
    // With several indexes selected, the first one counts, and it is mapped back to its item.
    return selected.isEmpty() ? nullptr : m_model->itemFromIndex(selected.first());
}

void NvoTreeControl::setSelectedNode(QStandardItem* node)
{
    if (node && !owns(node))
        return;
    // Expanding the ancestors and changing the selection share one bracket, so they give a single
    // changed().
    beginUpdate();
    if (node) {
        // A selected node is shown: its ancestors open.
        for (QStandardItem* parent = node->parent(); parent; parent = parent->parent())
            expand(parent);
        // ClearAndSelect makes this node both the only selected node and the current index.
        m_selection->setCurrentIndex(node->index(), QItemSelectionModel::ClearAndSelect);
    } else
        m_selection->clear();
    endUpdate();
}

bool NvoTreeControl::isExpanded(const QStandardItem* node) const
{
    return owns(node) && node->data(NvoTreeRole::Expanded).toBool();
}

void NvoTreeControl::expand(QStandardItem* node)
{
    // The role is written only when it changes, which avoids a dataChanged and with it a needless
    // changed().
    if (owns(node) && !isExpanded(node))
        node->setData(true, NvoTreeRole::Expanded);
}

bool NvoTreeControl::collapse(QStandardItem* node)
{
    if (!owns(node))
        return false;
    // A node that is already collapsed counts as success, and the handler is not asked.
    if (!isExpanded(node))
        return true;
    bool allowCollapse = true;
    // The handler may set allowCollapse to false to keep the node expanded.
    if (m_collapsing)
        m_collapsing(this, node, allowCollapse);
    if (allowCollapse)
        node->setData(false, NvoTreeRole::Expanded);
    return allowCollapse;
}

void NvoTreeControl::setCollapsingHandler(CollapsingHandler handler)
{
    m_collapsing = std::move(handler);
}

void NvoTreeControl::startDrag(int absoluteIndex)
{
    // The tag holds the dragged node's absolute index, and 0 means no drag.
    m_tag = absoluteIndex;
    emit dragStarted(absoluteIndex);
}

void NvoTreeControl::endDrag()
{
    m_tag = 0;
}

void NvoTreeControl::beginUpdate()
{
    ++m_updateDepth;
}

void NvoTreeControl::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, so the depth never goes below zero.
    if (m_updateDepth == 0)
        return;
    // Only the outermost endUpdate announces, and only when something changed inside the brackets.
    // Two nested brackets with three changes inside give a single changed().
    if (--m_updateDepth == 0 && m_changedWhileSuspended) {
        m_changedWhileSuspended = false;
        emit changed();
    }
}

void NvoTreeControl::noteChange()
{
    // While updates are suspended, a change only sets the flag that the outermost endUpdate reads.
    if (m_updateDepth > 0) {
        m_changedWhileSuspended = true;
        return;
    }
    emit changed();
}

} // namespace quillon
