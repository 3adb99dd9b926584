/*
 * Describes the Step 3 tree's root and categories, and links a system node to its SystemTable
 * index. SystemsTreeSettings builds the root from ProjectTreeTitle and adds either the five fixed
 * categories or a single "No Systems Defined" one. SystemNodeData stores the index as an int in a
 * node's data. SystemIndexOfNode reads it back and turns anything that is not an in-range int into
 * -1.
 */
#include "workflow/systemstreelayout.h"

#include <array>

namespace quillon {

namespace {

struct CategoryLayout
{
    const char* title;
    int image;
};

// Listed in category order 0..4, so entry k is category k; the array's size ties the list to
// kSystemTreeCategoryCount.
constexpr std::array<CategoryLayout, kSystemTreeCategoryCount> kCategories{{
    {"Linear Load Systems", kTreeImageLinearLoad},
    {"6 Pulse Systems", kTreeImage6Pulse},
    {"12 Pulse Systems", kTreeImage12Pulse},
    {"18 Pulse Systems", kTreeImage18Pulse},
    {"Matrix Systems", kTreeImageMatrix},
}};

TNvoTreeCategory category(const QString& title, int image)
{
    TNvoTreeCategory result;
    result.Title = title;
    result.ImageIndex = image;
    result.SelectedIndex = image;
    return result;
}

} // namespace

QString ProjectTreeTitle(const QString& projectName)
{
    return projectName.isEmpty() ? QStringLiteral("Project: <No Name>") : projectName;
}

TNvoTreeViewSettings SystemsTreeSettings(const QString& projectName, bool hasSystems)
{
    TNvoTreeViewSettings settings;
    settings.Title = ProjectTreeTitle(projectName);
    settings.ImageIndex = kTreeImageProject;
    settings.SelectedIndex = kTreeImageProject;
    if (hasSystems) {
        for (const CategoryLayout& layout : kCategories)
            settings.Categories.append(category(QString::fromLatin1(layout.title), layout.image));
    } else {
        settings.Categories.append(
            category(QStringLiteral("No Systems Defined"), kTreeImageLinearLoad));
    }
    return settings;
}

QVariant SystemNodeData(int systemIndex)
{
    return QVariant(systemIndex);
}

int SystemIndexOfNode(const TNvoTreeNode& node, int systemCount)
{
    // Only an Int variant counts, so the root and category nodes give -1. A stale reference also
    // gives -1: data 4 with systemCount 3 fails the range test below.
    if (node.Data.typeId() != QMetaType::Int)
        return -1;
    const int index = node.Data.toInt();
    return index >= 1 && index <= systemCount ? index : -1;
}

} // namespace quillon
