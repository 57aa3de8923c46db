#pragma once

// The catalog tree as plain data, built by TCatalog::CreateOutline, and a way to show it in a
// Qt view: fillItemModel puts it into a QStandardItemModel that a QTreeView displays.

#include <string>
#include <vector>

class QStandardItemModel;

namespace catalog {

struct OutlineNode
{
    std::string text;
    std::vector<OutlineNode> children;
};

// The nodes at the top level (the catalog tree has one: the root).
struct Outline
{
    std::vector<OutlineNode> nodes;
    void clear() { nodes.clear(); }
    bool empty() const { return nodes.empty(); }
};

// Replaces the rows of `model` by the nodes of `outline`, one item per node (read-only items,
// the node text as display text), children under their parents.
void fillItemModel(const Outline &outline, QStandardItemModel &model);

} // namespace catalog
