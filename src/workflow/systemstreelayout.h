#pragma once

#include "workflow/nvotreerecords.h"

#include <QString>
#include <QVariant>

namespace quillon {

// The shape of the Step 3 systems tree: a project root, the five system
// categories (or the single "No Systems Defined" one while the project has
// no system), and one node per system.

// Images of the tree's image list (24 x 24 pictures). Every node shows the
// same image selected or not.
inline constexpr int kTreeImageProject = 0;
inline constexpr int kTreeImageLinearLoad = 1; // also "No Systems Defined"
inline constexpr int kTreeImage6Pulse = 2;
inline constexpr int kTreeImage12Pulse = 3;
inline constexpr int kTreeImage18Pulse = 4;
inline constexpr int kTreeImageMatrix = 5;
inline constexpr int kTreeImageSystem = 6;

inline constexpr int kSystemTreeCategoryCount = 5; // 0 linear load .. 4 matrix

// Root title: the project name, or "Project: <No Name>" when it is empty.
QString ProjectTreeTitle(const QString& projectName);

// Settings of the tree: the five categories when the project has systems,
// else the single "No Systems Defined" category.
TNvoTreeViewSettings SystemsTreeSettings(const QString& projectName, bool hasSystems);

// A system node refers to its SystemTable index; the reference is moved
// when the table is compacted.
QVariant SystemNodeData(int systemIndex);

// The system index a node refers to: its Data when that is an index
// 1..systemCount, else -1 (the root, a category node, or a reference that
// matches no system).
int SystemIndexOfNode(const TNvoTreeNode& node, int systemCount);

} // namespace quillon
