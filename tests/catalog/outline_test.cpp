// The catalog tree and the search lists built from the sample catalog: exactly the parts that
// the program code, the activation level and the automatic-custom rules admit, each under its
// own group and class; the utility tree; the Qt model the window shows.

#include "catalog_test_support.h"

#include <QStandardItemModel>

#include <algorithm>
#include <set>

namespace {

using Ds = CatalogDs;
using Names = std::vector<std::string>;

class OutlineTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const std::string version = GetParam();

    // Every part of the catalog in the given index order.
    Names allParts(const char *index)
    {
        db::Table &cabinets = ds(Ds::Cabinets);
        cabinets.setIndexName(index);
        Names names;
        for (cabinets.first(); !cabinets.eof(); cabinets.next())
            names.push_back(cabinets.field("PartName").asString());
        return names;
    }
};

Names without(const Names &all, const std::set<std::string> &hidden)
{
    Names out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const std::string &n) { return !hidden.count(n); });
    return out;
}

// The part nodes (level 3) in tree order, and where each one sits.
struct Walked
{
    Names parts;
    std::map<std::string, std::string> path; // part -> "group/class"
    std::size_t topLevel = 0;
};

Walked walk(const catalog::Outline &tree)
{
    Walked w;
    w.topLevel = tree.nodes.size();
    for (const auto &root : tree.nodes)
        for (const auto &group : root.children)
            for (const auto &klass : group.children) {
                for (const auto &part : klass.children) {
                    w.parts.push_back(part.text);
                    w.path[part.text] = group.text + "/" + klass.text;
                }
                if (klass.children.empty()) { // a part right under its group
                    w.parts.push_back(klass.text);
                    w.path[klass.text] = group.text;
                }
            }
    return w;
}

TEST_P(OutlineTest, TheTreeAndSearchListShowExactlyTheAdmittedParts)
{
    const bool ac = version == "AC";
    const struct
    {
        const char *name;
        const char *program;
        int level, catalogNo, boxNo;
        std::set<std::string> hidden;
    } cases[] = {
        {"pricing program, level 4", "VeltoPricing", 4, 1, 1, {"FOIL", "MPAN", "W3642"}},
        {"no automatic custom parts, framed box",
         "VeltoPricing",
         2,
         2,
         1,
         {"FOIL", "MPAN", "W3642", "B42L3", "B09", "B27AG"}},
        {"no automatic custom parts, frameless box", "VeltoPricing", 5, 2, 4,
         ac ? std::set<std::string>{"FOIL", "MPAN", "B09", "DB21EU"}
            : std::set<std::string>{"FOIL", "MPAN"}},
        {"no program code", "", 0, 1, 1, {"W3642", "B42L3"}},
        {"order entry", "OE", 3, 1, 1, {"W3642"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open(version);
        c.pSetPRGM(k.program);
        c.VersionLevel = k.level;
        // The rate parts of custom cabinets sit above every version level.
        std::set<std::string> hidden = k.hidden;
        hidden.insert({"Cust-Upper Door", "Cust-Drw Front"});
        ASSERT_TRUE(c.fFindCatalogChoice(k.catalogNo));
        ASSERT_TRUE(c.fFindCabBoxConst(k.boxNo));

        catalog::Outline tree;
        c.pRebuildCatalogOutline(tree);
        const Walked w = walk(tree);
        EXPECT_EQ(w.topLevel, 1u);
        EXPECT_EQ(w.parts, without(allParts("PRIMARY"), hidden));
        EXPECT_EQ(c.fLoadSearchListBox(), without(allParts("PartNameIndex"), hidden));
        EXPECT_EQ(ds(Ds::Cabinets).indexName(), "PARTNAMEINDEX");
    }
    // Another program code admits by its own flag; an unknown one admits nothing.
    TCatalog &c = open(version);
    c.pSetPRGM("XYZ");
    catalog::Outline tree;
    c.CreateOutline(tree);
    ASSERT_EQ(tree.nodes.size(), 1u);
    EXPECT_TRUE(tree.nodes[0].children.empty());
    EXPECT_TRUE(c.fLoadSearchListBox().empty());
    EXPECT_EQ(ds(Ds::Cabinets).indexName(), "PRIMARY") << "CreateOutline alone leaves PRIMARY";
}

TEST_P(OutlineTest, PartsSitUnderTheirGroupAndClass)
{
    TCatalog &c = open(version);
    c.pSetPRGM("VeltoPricing");
    catalog::Outline tree;
    c.pRebuildCatalogOutline(tree);
    ASSERT_EQ(tree.nodes.size(), 1u);
    EXPECT_EQ(tree.nodes[0].text, "QUENDAR CABINETS");
    Names groups;
    for (const auto &g : tree.nodes[0].children)
        groups.push_back(g.text);
    // The part of group 0 comes first and has no group node: its class stands at the top.
    EXPECT_EQ(groups, (Names{"Mouldings", "Base Cabinets", "Wall Cabinets", "Tall Cabinets",
                             "Vanity Cabinets", "Doors & Drawer Fronts", "Accessories",
                             "Panels & Fillers", "Custom Cabinets", "Crown Mouldings"}));
    const Walked w = walk(tree);
    EXPECT_EQ(w.path.at("B12"), "Base Cabinets/Standard Base");
    EXPECT_EQ(w.path.at("DB18-5"), "Base Cabinets/Drawer Base");
    EXPECT_EQ(w.path.at("WGD3036"), "Wall Cabinets/Glass Door Wall");
    EXPECT_EQ(w.path.at("CUSTOM"), "Custom Cabinets/Custom");
    // Rebuilding replaces the tree.
    c.pRebuildCatalogOutline(tree);
    EXPECT_EQ(tree.nodes.size(), 1u);

    c.pSetPRGM("VM");
    c.pRebuildCatalogOutline(tree);
    EXPECT_EQ(tree.nodes[0].text, "BRENMOOR CABINETRY");
}

TEST_P(OutlineTest, AClassStartsAfreshInEveryGroup)
{
    // The first tall part moved into the wall group's last class number.
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(version, "Cabinets", "PartName",
                                                                    "P1884", "ClassNo", 12));
    c.pSetPRGM("VeltoPricing");
    catalog::Outline tree;
    c.CreateOutline(tree);
    const Walked w = walk(tree);
    EXPECT_EQ(w.path.at("P1884"), "Tall Cabinets/Glass Door Wall");
    EXPECT_EQ(w.path.at("WGD3030"), "Wall Cabinets/Glass Door Wall");
    EXPECT_EQ(w.path.at("P2496"), "Tall Cabinets/Pantry");
}

TEST_P(OutlineTest, UnknownGroupsAndClassesAndNumberZero)
{
    TCatalog &c =
        open(version, fixtures::CatalogBuilder()
                          .withCell(version, "Cabinets", "PartName", "AGAR", "GroupNo", 6)
                          .withCell(version, "Cabinets", "PartName", "TUK", "ClassNo", 55)
                          .withCell(version, "Cabinets", "PartName", "CM8", "ClassNo", 0)
                          .withCell(version, "Cabinets", "PartName", "B09", "GroupNo", 0));
    c.pSetPRGM("VeltoPricing");
    prompts.expectMessage(ui::MessageKind::Error, "Group No 6 Not Found");
    prompts.expectMessage(ui::MessageKind::Error, "Class No:  55  Not Found ");
    catalog::Outline tree;
    c.CreateOutline(tree);
    const Walked w = walk(tree);
    EXPECT_EQ(w.path.at("AGAR"), "6/Hardware & Kits"); // the node still comes, by number
    EXPECT_EQ(w.path.at("TUK"), "Accessories/55");
    EXPECT_EQ(w.path.at("CM8"), "Accessories"); // class 0: right under its group
    // Group 0 comes first: its class sits under the root, the part under that class.
    ASSERT_FALSE(tree.nodes[0].children.empty());
    EXPECT_EQ(tree.nodes[0].children[0].text, "Standard Base");
    ASSERT_EQ(tree.nodes[0].children[0].children.size(), 1u);
    EXPECT_EQ(tree.nodes[0].children[0].children[0].text, "B09");
    EXPECT_EQ(w.path.at("B12"), "Base Cabinets/Standard Base");
}

TEST_P(OutlineTest, TheSearchTextIsALiteralPrefixWithoutRegardToCase)
{
    TCatalog &c = open(version);
    c.pSetPRGM("VeltoPricing");
    c.VersionLevel = 9;
    ds(Ds::Cabinets).setIndexName("PRIMARY");
    const Names all = c.fLoadSearchListBox();
    Names startingWithDb;
    std::copy_if(all.begin(), all.end(), std::back_inserter(startingWithDb),
                 [](const std::string &n) { return n.rfind("DB", 0) == 0; });
    ASSERT_FALSE(startingWithDb.empty());
    EXPECT_EQ(c.fLoadSearchListBoxFiltered("db"), startingWithDb);
    EXPECT_EQ(c.fLoadSearchListBoxFiltered("DB18-"), Names{"DB18-5"});
    EXPECT_EQ(c.fLoadSearchListBoxFiltered(""), all);
    for (const char *literal : {"%", "_B", "'", "B' OR '1'='1", "B*"})
        EXPECT_TRUE(c.fLoadSearchListBoxFiltered(literal).empty()) << literal;
    // The sample's names with a quote, a star and an underscore match only themselves.
    EXPECT_EQ(c.fLoadSearchListBoxFiltered("*"), Names{"*W30"});
    EXPECT_EQ(c.fLoadSearchListBoxFiltered("b_"), Names{"B_1"});
    EXPECT_EQ(c.fLoadSearchListBoxFiltered("O'b"), Names{"O'BRIEN"});
    EXPECT_TRUE(c.fLoadSearchListBoxFiltered("FOIL").empty()) << "hidden parts stay hidden";
    EXPECT_EQ(ds(Ds::Cabinets).indexName(), "PRIMARY");
    EXPECT_FALSE(ds(Ds::Cabinets).filtered());
}

TEST_P(OutlineTest, TheUtilityTreeListsGroupsAndNumberedClassesOfEveryPart)
{
    TCatalog &c = open(version);
    c.pSetPRGM("XYZ"); // no visibility rules apply
    catalog::Outline tree;
    c.pRebuildCabUtilOutline(tree);
    ASSERT_EQ(tree.nodes.size(), 1u);
    EXPECT_EQ(tree.nodes[0].text, "QUENDAR CABINETS");
    // Groups 1 to 5, 7, 8, 9 and 100, and first the class of the part in group 0, which has
    // no group node.
    ASSERT_EQ(tree.nodes[0].children.size(), 10u);
    EXPECT_EQ(tree.nodes[0].children[9].text, "Crown Mouldings");
    const auto &base = tree.nodes[0].children[1];
    Names classes;
    for (const auto &k : base.children) {
        classes.push_back(k.text);
        EXPECT_TRUE(k.children.empty());
    }
    EXPECT_EQ(classes, (Names{"1-Standard Base", "2-Drawer Base", "3-Sink Base", "4-Corner Base"}));
}

TEST_P(OutlineTest, TheWindowShowsTheTreeThroughAnItemModel)
{
    TCatalog &c = open(version);
    c.pSetPRGM("VeltoPricing");
    catalog::Outline tree;
    c.CreateOutline(tree);
    QStandardItemModel model;
    model.appendRow(new QStandardItem("stale"));
    catalog::fillItemModel(tree, model);
    ASSERT_EQ(model.rowCount(), 1);
    const QStandardItem *root = model.item(0);
    EXPECT_EQ(root->text(), "QUENDAR CABINETS");
    EXPECT_FALSE(root->isEditable());
    ASSERT_EQ(root->rowCount(), int(tree.nodes[0].children.size()));
    const QStandardItem *base = root->child(1); // after the class of the part in group 0
    EXPECT_EQ(base->text(), "Base Cabinets");
    EXPECT_EQ(base->child(0)->child(0)->text().toStdString(),
              tree.nodes[0].children[1].children[0].children[0].text);
}

INSTANTIATE_TEST_SUITE_P(Versions, OutlineTest, ::testing::Values("AB", "AC"));

} // namespace
