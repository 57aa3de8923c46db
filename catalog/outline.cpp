/*
 * Builds the cabinet catalog from the Cabinets table as plain trees and as flat name lists,
 * decides which parts may be shown, and copies a tree into a Qt item model. partRules reads the
 * catalog and box choices once per build. partVisible then judges whatever row the Cabinets table
 * is on, so each builder steps the table row by row and asks about every row in turn. walkOutline
 * nests group, class and part nodes through an OutlineCursor, searchList collects names only, and
 * fillItemModel turns any Outline into read-only items.
 */
#include "catalog/catalog.h"

#include "catalog/index_switch.h"

#include <QStandardItemModel>

// Map: part visibility, the catalog tree and the utility tree, the search lists, the Qt model.

namespace {

using Ds = CatalogDs;

// Uppercases only the ASCII letters a to z and returns every other byte unchanged, so the
// comparison below ignores case for ASCII text only.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool startsWithNoCase(const std::string &text, const std::string &prefix)
{
    // An empty prefix matches every text, and a prefix longer than the text never matches.
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != upper(prefix[i]))
            return false;
    return true;
}

// Where the tree walk adds nodes: the current group and class nodes, reached by index into
// their parents' children (pointers would move as the vectors grow).
struct OutlineCursor
{
    catalog::Outline &outline;
    // kNone in group or klass means there is no node at that level yet, so new nodes attach one
    // level up: a class seen before any group goes under the root, and a part seen before any
    // class goes under its group.
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t root = 0;
    std::size_t group = kNone, klass = kNone;

    catalog::OutlineNode &rootNode() { return outline.nodes[root]; }
    catalog::OutlineNode &groupNode()
    {
        return group != kNone ? rootNode().children[group] : rootNode();
    }
    catalog::OutlineNode &classParent() { return groupNode(); }
    catalog::OutlineNode &partParent()
    {
        return klass != kNone ? groupNode().children[klass] : groupNode();
    }
    static std::size_t add(catalog::OutlineNode &parent, std::string text)
    {
        parent.children.push_back({std::move(text), {}});
        return parent.children.size() - 1;
    }
};

} // namespace

// --- visibility ----------------------------------------------------------------------------

TCatalog::PartRules TCatalog::partRules()
{
    // The catalog choice and box construction stand still while a tree or list is built.
    PartRules rules;
    rules.allowAutoCustom = fCatalogAllowAutoCustom();
    // When auto-custom parts are not allowed, the prefix given to both auto-custom checks depends
    // on a frameless box construction; otherwise the prefix is not set here.
    if (!rules.allowAutoCustom)
        rules.autoCustomPrefix = fCabBoxConstFrameless() ? "EU" : "";
    return rules;
}

bool TCatalog::partVisible(const PartRules &rules)
{
    if (!fPRGMAdmitsCurrentPart())
        return false;
    // An ActiveLevel above 0 hides the part from lower version levels: ActiveLevel 3 with
    // VersionLevel 2 returns false, while 0, the default passed here, shows the part at every
    // level.
    const int level = integer(Ds::Cabinets, "ActiveLevel", 0);
    if (level > 0 && VersionLevel < level)
        return false;
    return rules.allowAutoCustom || (!fGetCabinetAutoCustom(rules.autoCustomPrefix) &&
                                     !fGetCabinetAutoCustomGreen(rules.autoCustomPrefix));
}

bool TCatalog::fPartVisible()
{
    return partVisible(partRules());
}

// --- the trees -----------------------------------------------------------------------------

void TCatalog::walkOutline(catalog::Outline &OTL, bool utility)
{
    const bool brenmoor = !utility && m_prgm == "VM";
    OTL.nodes.push_back({brenmoor ? "BRENMOOR CABINETRY" : "QUENDAR CABINETS", {}});
    OutlineCursor at{OTL, OTL.nodes.size() - 1};

    const PartRules rules = partRules();
    pSetFirstClassGroup();
    db::Table &cabinets = dataset(Ds::Cabinets);
    // Groups and classes open a node only when their number changes, so in PRIMARY order a group
    // or class whose rows are not adjacent would get a second node.
    cabinets.setIndexName("PRIMARY");
    // Both counters start at 0, so the first row opens a new group and a new class unless its
    // number is 0.
    int lastGroup = 0;
    int lastClass = 0;
    for (cabinets.first(); !cabinets.eof(); cabinets.next()) {
        const int groupNo = integer(Ds::Cabinets, "GroupNo");
        const int classNo = integer(Ds::Cabinets, "ClassNo");
        // The utility tree takes every row's group and class whatever its visibility. The catalog
        // tree skips hidden parts, so a group with no visible part gets no node.
        if (!utility && !partVisible(rules))
            continue;
        if (groupNo != lastGroup) {
            lastGroup = groupNo;
            // A class starts afresh in every group: its parts belong under this group.
            lastClass = 0;
            at.klass = OutlineCursor::kNone;
            const std::string name = FindGroup(groupNo) ? GroupName() : std::to_string(groupNo);
            at.group = OutlineCursor::add(at.rootNode(), name);
        }
        if (classNo != lastClass) {
            lastClass = classNo;
            std::string name = FindClass(classNo) ? ClassName() : std::string();
            // For example, class 7 named Base becomes "7-Base" in the utility tree. Without a
            // class row it becomes "7-" there and "7" in the catalog tree.
            if (utility)
                name = std::to_string(classNo) + "-" + name;
            else if (name.empty())
                name = std::to_string(classNo);
            at.klass = OutlineCursor::add(at.classParent(), name);
        }
        if (!utility)
            OutlineCursor::add(at.partParent(), text(Ds::Cabinets, "PartName"));
    }
}

void TCatalog::CreateOutline(catalog::Outline &OTL)
{
    walkOutline(OTL, false);
}

void TCatalog::pRebuildCatalogOutline(catalog::Outline &OTL)
{
    OTL.clear();
    CreateOutline(OTL);
    // The walk leaves the table on PRIMARY, so this puts it back on the part-name index;
    // pRebuildCabUtilOutline does not.
    dataset(Ds::Cabinets).setIndexName("PartNameIndex");
}

void TCatalog::CreateCabUtilOutline(catalog::Outline &OTL)
{
    walkOutline(OTL, true);
}

void TCatalog::pRebuildCabUtilOutline(catalog::Outline &OTL)
{
    OTL.clear();
    CreateCabUtilOutline(OTL);
}

// --- search lists --------------------------------------------------------------------------

std::vector<std::string> TCatalog::searchList(const std::string *prefix)
{
    std::vector<std::string> names;
    const PartRules rules = partRules();
    db::Table &cabinets = dataset(Ds::Cabinets);
    catalog::IndexSwitch byName(cabinets, "PartNameIndex");
    for (cabinets.first(); !cabinets.eof(); cabinets.next()) {
        std::string name = text(Ds::Cabinets, "PartName");
        // The prefix test runs first, so partVisible's lookups run only for names that match.
        if ((!prefix || startsWithNoCase(name, *prefix)) && partVisible(rules))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> TCatalog::fLoadSearchListBox()
{
    return searchList(nullptr);
}

std::vector<std::string> TCatalog::fLoadSearchListBoxFiltered(const std::string &InPrefix)
{
    return searchList(&InPrefix);
}

// --- the Qt model --------------------------------------------------------------------------

namespace {

void appendNodes(const std::vector<catalog::OutlineNode> &nodes, QStandardItem &parent)
{
    for (const catalog::OutlineNode &node : nodes) {
        // Each item gets its children before it is added to its parent, and appendRow hands the
        // item to the model to own.
        auto *item = new QStandardItem(QString::fromStdString(node.text));
        item->setEditable(false);
        appendNodes(node.children, *item);
        parent.appendRow(item);
    }
}

} // namespace

void catalog::fillItemModel(const Outline &outline, QStandardItemModel &model)
{
    // clear() drops every row and the header data before the new top-level nodes go under the
    // invisible root.
    model.clear();
    appendNodes(outline.nodes, *model.invisibleRootItem());
}
