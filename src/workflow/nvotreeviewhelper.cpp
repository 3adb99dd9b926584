/*
 * Numbers the nodes of a QStandardItemModel depth first, parents before children, counting every
 * node whether expanded or not. AbsoluteIndex counts the nodes before a node by recursing from the
 * invisible root. NodeAtAbsoluteIndex walks forward from the first top-level item with NextNode,
 * so the two map positions and nodes to each other. Both take time linear in the position.
 */
#include "workflow/nvotreeviewhelper.h"

#include <QStandardItemModel>

namespace quillon {

namespace {

// Counts the nodes before `target` in depth-first order below `parent`;
// true once `target` is reached.
bool countUntil(const QStandardItem* parent, const QStandardItem* target, int& count)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row);
        if (child == target)
            return true;
        // The count grows only after the target check, so the first top-level node gets 0; e.g.
        // for top-level A with children B and C, A is 0, B is 1 and C is 2.
        ++count;
        if (countUntil(child, target, count))
            return true;
    }
    return false;
}

} // namespace

int NodeLevel(const QStandardItem* node)
{
    if (!node)
        return -1;
    int level = 0;
    for (const QStandardItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

int AbsoluteIndex(const QStandardItem* node)
{
    if (!node || !node->model())
        return -1;
    int count = 0;
    return countUntil(node->model()->invisibleRootItem(), node, count) ? count : -1;
}

QStandardItem* NodeAtAbsoluteIndex(const QStandardItemModel* model, int absoluteIndex)
{
    if (!model || absoluteIndex < 0 || model->rowCount() == 0)
        return nullptr;
    QStandardItem* node = model->item(0);
    // Passing the last node makes node nullptr and ends the loop, so an index past the end yields
    // nullptr.
    for (int k = 0; k < absoluteIndex && node; ++k)
        node = NextNode(node);
    return node;
}

QStandardItem* NextNode(const QStandardItem* node)
{
    if (!node || !node->model())
        return nullptr;
    if (node->hasChildren())
        return node->child(0);
    // No children: the next sibling of the node or of its nearest ancestor
    // that has one.
    for (const QStandardItem* at = node; at; at = at->parent()) {
        // Top-level items have no parent, so the invisible root stands in to find their next
        // sibling.
        const QStandardItem* parent =
            at->parent() ? at->parent() : at->model()->invisibleRootItem();
        if (at->row() + 1 < parent->rowCount())
            return parent->child(at->row() + 1);
    }
    return nullptr;
}

} // namespace quillon
