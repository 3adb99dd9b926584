#pragma once

class QStandardItem;
class QStandardItemModel;

namespace quillon {

// Walking a tree of QStandardItems the way a tree view control numbers its
// nodes: depth first, parents before their children, every node counted
// whether expanded or not. Top-level nodes have level 0.

// Depth of `node`: 0 for a top-level node, -1 for none.
int NodeLevel(const QStandardItem* node);

// Position of `node` in depth-first order (the first top-level node is 0);
// -1 for none.
int AbsoluteIndex(const QStandardItem* node);

// The node at depth-first position `absoluteIndex`, nullptr outside the tree.
QStandardItem* NodeAtAbsoluteIndex(const QStandardItemModel* model, int absoluteIndex);

// The node after `node` in depth-first order, nullptr at the end.
QStandardItem* NextNode(const QStandardItem* node);

} // namespace quillon
