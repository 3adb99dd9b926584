#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace quillon {

// A category node under the root of a TNvoTreeView.
struct TNvoTreeCategory
{
    std::int32_t ImageIndex = -1;    // image of the category node
    std::int32_t SelectedIndex = -1; // image when selected
    QString Title;                   // node text

    bool operator==(const TNvoTreeCategory&) const = default;
};

// One item node as a value. A cleared record has Category -1, no Data,
// both images -1, Selected false and an empty Title.
struct TNvoTreeNode
{
    std::int32_t Category = -1; // category the item belongs to; -1 = none or not determined
    QVariant Data;              // the caller's reference; the node's identity (invalid = none)
    std::int32_t ImageIndex = -1;
    bool Selected = false; // the node is (to be) the tree's selected node
    std::int32_t SelectedIndex = -1;
    QString Title;

    bool operator==(const TNvoTreeNode&) const = default;
};

// Root node and categories of a tree. A cleared record has no categories,
// both images -1 and an empty Title.
struct TNvoTreeViewSettings
{
    QList<TNvoTreeCategory> Categories; // in display order
    std::int32_t ImageIndex = -1;       // image of the root node
    std::int32_t SelectedIndex = -1;    // image of the root node when selected
    QString Title;                      // root node text

    bool operator==(const TNvoTreeViewSettings&) const = default;
};

} // namespace quillon
