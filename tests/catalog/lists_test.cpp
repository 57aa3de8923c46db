// The catalog's in-memory lists (modifications per group, choices per room parameter, the
// parameter names), how they survive bad catalog rows, and the small loaders: styles and their
// filter and index, metal doors and inserts, finishes and the two queries.

#include "catalog_test_support.h"

#include "catalog/index_switch.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/filter.h"

#include <algorithm>

namespace {

using Ds = CatalogDs;
using Items = TCatalog::ItemList;
using Names = std::vector<std::string>;

// Collects the names in list order, so a whole list is compared with one EXPECT_EQ and a wrong
// order fails as surely as a wrong name.
Names names(const Items &items)
{
    Names out;
    for (const auto &item : items)
        out.push_back(item.name);
    return out;
}

// Collects the numbers in list order. The numbers are the rows' own numbers and not positions, so
// gaps such as 6, 9 in the style list show which rows were dropped.
std::vector<int> numbers(const Items &items)
{
    std::vector<int> out;
    for (const auto &item : items)
        out.push_back(item.number);
    return out;
}

// Every TEST_P here runs once per price version given at the end of the file, "AB" and "AC".
class ListsTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // Read once from the test parameter. It is passed both to open and to every builder cell, so
    // the edits land in the files of the version under test.
    const std::string version = GetParam();
};

TEST_P(ListsTest, TheListsHoldTheEnabledRowsByGroupAndParameter)
{
    // Three rows are switched off: a modification, the choice Matte and the catalog CUS. The
    // checks below expect Matte and CUS to be missing, and ListProblems to stay empty, because a
    // disabled row is dropped without being recorded as a problem.
    TCatalog &c =
        open(version,
             fixtures::CatalogBuilder()
                 .withCell(version, "CabMods", "ModCode", "LTR", "ModEnabled", false)
                 .withCell(version, "RmParmChoices", "ChoiceName", "Matte", "ChoiceEnabled", false)
                 .withCell(version, "CatalogChoices", "CATAbbrev", "CUS", "CATEnabled", false));
    c.CreateLists();
    EXPECT_TRUE(c.ListProblems.empty());

    // ModsList is indexed by group number, so it holds one entry per group from 0 to 100. Groups
    // without enabled modifications, such as 0, 5 and 9, stay as empty entries instead of being
    // left out.
    ASSERT_EQ(c.ModsList.size(), 101u); // groups 0 to 100
    EXPECT_EQ(numbers(c.ModsList[1]), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(c.ModsList[1].front().name, "Reduce Depth");
    EXPECT_EQ(names(c.ModsList[2]), (Names{"Reduce Depth", "Finished End", "Glass Door Prep"}));
    EXPECT_EQ(names(c.ModsList[8]), Names{"Cut to Size"});
    EXPECT_TRUE(c.ModsList[0].empty() && c.ModsList[5].empty() && c.ModsList[9].empty());

    // ParmsList is indexed by parameter number: 45 entries cover 0 to 44. Entry 0 is never filled.
    ASSERT_EQ(c.ParmsList.size(), 45u);
    // Finds the list by parameter code through GetParmNo. at() throws when the number lies beyond
    // the list, so a bad mapping fails the test instead of reading past the end.
    const auto list = [&](const char *code) { return c.ParmsList.at(size_t(c.GetParmNo(code))); };
    EXPECT_TRUE(c.ParmsList[0].empty());
    // The gaps at 7, 8 and 11 are style rows that do not reach the list.
    EXPECT_EQ(numbers(list("STY")), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10, 12, 13}));
    EXPECT_EQ(list("STY")[2].name, "Jasmine White Thermofoil");
    EXPECT_EQ(names(list("CAT")),
              (Names{"Standard Line", "Corrand Full Access", "Kobrant Full Line"}));
    EXPECT_EQ(numbers(list("CBX")), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The two versions differ only in choice 5 of SPC, which AB lacks.
    EXPECT_EQ(numbers(list("SPC")),
              version == "AB" ? (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14})
                              : (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
    EXPECT_EQ(names(list("DRF")), (Names{"Five-Piece Drawer Front", "Slab Drawer Front"}));
    EXPECT_EQ(list("FIN").size(), 7u);
    EXPECT_EQ(names(list("FSN")), (Names{"Satin", "Low Sheen"})); // Matte is disabled
    EXPECT_EQ(names(list("CLOD")), (Names{"Custom Mitered Lower Door", "Custom Slab Lower Door"}));
    EXPECT_EQ(names(list("PAK")), (Names{"Assembled", "Cartoned"}));
    // One custom-part table feeds all four positions.
    for (const char *code : {"CPN-U", "CPN-L", "CPN-S", "CPN-D"})
        EXPECT_EQ(names(list(code)), (Names{"Flat Panel", "Raised Panel"})) << code;
    EXPECT_EQ(names(list("CIE-S")), (Names{"Square Inside Edge", "Bead Inside Edge"}));

    // The enabled parameters in the order of RoomParms.
    std::vector<int> parms;
    // ParmNo is 1-based and runs up to NoParms, giving the parameter numbers in the order the
    // catalog keeps them.
    for (int i = 1; i <= c.NoParms(); ++i)
        parms.push_back(c.ParmNo(i));
    ASSERT_FALSE(parms.empty());
    EXPECT_EQ(c.ParmNames.front().name, "Door Style");
    const auto has = [&](int p) { return std::find(parms.begin(), parms.end(), p) != parms.end(); };
    EXPECT_FALSE(has(4));  // FN1
    EXPECT_TRUE(has(10));  // HAN
    EXPECT_FALSE(has(23)); // EXT, an exterior-finish option
    // The door and drawer hardware are off at both versions: by ParmEnabled at AB, by
    // DefaultSelection at AC, which reads no ParmEnabled.
    EXPECT_FALSE(has(11)); // HDO
    EXPECT_FALSE(has(12)); // HDR
    // AB has 35 enabled parameters and AC 15, because AC decides by DefaultSelection.
    if (version == "AB") {
        EXPECT_EQ(parms.size(), 35u);
        EXPECT_TRUE(has(24)); // CUPD
    } else {                  // by DefaultSelection: the custom style ones off
        EXPECT_EQ(parms.size(), 15u);
        EXPECT_FALSE(has(24));
    }
}

// Parameters 23 to 43 each list their own table: the exterior finish its choices in
// RmParmChoices, the custom doors and fronts theirs, and the edge, stile and panel codes the
// one table of their kind at every door.
TEST_P(ListsTest, EachParameterFrom23To43ListsItsOwnChoices)
{
    // The unedited catalog of this version.
    TCatalog &c = open(version);
    c.CreateLists();
    const Names outside{"Square Edge", "Ogee Edge"},
        inside{"Square Inside Edge", "Bead Inside Edge"}, stiles{"2-1/4\" Stiles", "3\" Stiles"},
        panels{"Flat Panel", "Raised Panel"};
    // Each case gives the expected number for the code and the expected choice names. The choice
    // numbers are expected to run 1, 2 for two names.
    const struct
    {
        int parmNo;
        const char *code;
        Names names;
    } cases[] = {
        {23, "EXT", {"Standard Exterior", "Finish Exterior"}},
        {24, "CUPD", {"Custom Mitered Upper Door", "Custom Slab Upper Door"}},
        {25, "CLOD", {"Custom Mitered Lower Door", "Custom Slab Lower Door"}},
        {26, "CDFS", {"Custom Shallow Drawer Front", "Custom Slab Shallow Drawer Front"}},
        {27, "CDFD", {"Custom Deep Drawer Front", "Custom Slab Deep Drawer Front"}},
        {28, "COE-U", outside},
        {29, "CIE-U", inside},
        {30, "CSW-U", stiles},
        {31, "CPN-U", panels},
        {32, "COE-L", outside},
        {33, "CIE-L", inside},
        {34, "CSW-L", stiles},
        {35, "CPN-L", panels},
        {36, "COE-S", outside},
        {37, "CIE-S", inside},
        {38, "CSW-S", stiles},
        {39, "CPN-S", panels},
        {40, "COE-D", outside},
        {41, "CIE-D", inside},
        {42, "CSW-D", stiles},
        {43, "CPN-D", panels},
    };
    // SCOPED_TRACE names the code in any failure, since one loop covers 21 parameters.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(c.GetParmNo(k.code), k.parmNo);
        EXPECT_EQ(names(c.ParmsList.at(size_t(k.parmNo))), k.names);
        EXPECT_EQ(numbers(c.ParmsList.at(size_t(k.parmNo))),
                  k.names.size() == 1 ? std::vector<int>{1} : (std::vector<int>{1, 2}));
    }
}

// Style 1, Shaker, is switched off, so it must be missing from both kinds of style list.
TEST_P(ListsTest, CustomCabinetListsHoldOnlyTheStylesThatAllowThem)
{
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(version, "CabStyles", "StyleNo",
                                                                    "1", "StyleEnabled", false));
    // With true, the style entry holds only the styles that allow custom cabinets; of those, only
    // Raised Panel is still enabled.
    c.CreateParmsList(true);
    EXPECT_EQ(names(c.ParmsList[1]), Names{"Raised Panel"}); // Shaker is disabled
    // With false, the list is the normal style list without style 1: 2 to 13, less 7, 8 and 11.
    c.CreateParmsList(false);
    EXPECT_EQ(numbers(c.ParmsList[1]), (std::vector<int>{2, 3, 4, 5, 6, 9, 10, 12, 13}));
    // The loader returns the same nine enabled styles by name, in style-number order.
    EXPECT_EQ(c.fLoadAvailStyles(),
              (Names{"Raised Panel", "Jasmine White Thermofoil", "Wenzel White Slab",
                     "Aluminium Frame Glass", "Cambria Cherry", "Merrow Maple", "Oakhurst Oak",
                     "Paxton Poplar", "Wenzel Woodgrain Slab Full Access"}));
}

// Moving STY from 1 to 45 shows that ParmsList is sized by the highest parameter number. Its ten
// styles must land at entry 45, and entry 1 must stay empty.
TEST_P(ListsTest, StylesGoToTheEntryOfTheirOwnParameterAndGapsLoseNothing)
{
    // The style parameter renumbered to 45: the list is sized by it, not by the row count.
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(
                                    version, "RoomParms", "ParmCode", "STY", "ParmNo", 45));
    c.CreateLists();
    EXPECT_TRUE(c.ListProblems.empty());
    // 46 entries, for the numbers 0 to 45.
    ASSERT_EQ(c.ParmsList.size(), 46u);
    EXPECT_EQ(c.ParmsList[45].size(), 10u);
    EXPECT_TRUE(c.ParmsList[1].empty());
    EXPECT_EQ(c.ParmsList[size_t(c.GetParmNo("FIN"))].size(), 7u);
    // The parameter order puts the renumbered STY last.
    EXPECT_EQ(c.ParmNo(c.NoParms()), 45); // last in the order of RoomParms
}

// Lists built again are those a catalog opened afresh on the same files and settings builds: after
// nothing changed (an index turned to and back), and after each change of what they are read
// from: a group flag, a row written here or by another connection, a filter, the custom-cabinet
// switch, another index.
TEST_P(ListsTest, ListsBuiltAgainAreThoseAFreshCatalogBuilds)
{
    // Sets VPSort before the first build, so the baseline uses the same index as steps 0 to 5.
    TCatalog &c = open(version);
    c.pSetRmParmsIndex("VPSort");
    // Turns all three lists into one string. Each item is written as name=number followed by ",",
    // ";" closes each entry and "|" closes each list. Empty entries and list boundaries therefore
    // count: an entry holding an item A numbered 1, followed by an empty entry, gives "A=1,;;".
    const auto dump = [](const TCatalog &k) {
        std::string out;
        for (const auto *lists : {&k.ModsList, &k.ParmsList}) {
            for (const Items &items : *lists) {
                for (const auto &item : items)
                    out += item.name + "=" + std::to_string(item.number) + ",";
                out += ";";
            }
            out += "|";
        }
        for (const auto &item : k.ParmNames)
            out += item.name + "=" + std::to_string(item.number) + ",";
        return out;
    };
    // Only the framed style set.
    const db::Filter framed = db::Filter().equal("StyleSet", "FRM");
    // What the settings steps set, on the catalog under test and on the fresh one alike.
    const auto settle = [&](TCatalog &k, int step) {
        k.pSetGlobalCustomStyleParms(step == 1);
        k.inCustCab = step == 5;
        if (step >= 4)
            k.pSetCabStylesFilter(framed);
        k.pSetRmParmsIndex(step >= 6 ? "PRIMARY" : "VPSort");
    };
    // Each step has a name, an optional write to the files, and whether its lists should differ
    // from those of the step before.
    const struct
    {
        const char *name;
        std::function<void()> files; // what is written to the catalog's files
        bool changes;
    } steps[] = {
        {"an index turned to and back",
         [&] { catalog::IndexSwitch onNumber(ds(Ds::RmParms), "PRIMARY"); }, false},
        {"the custom-style group on", {}, version == "AC"}, // AB's parameters have no group
        {"a parameter switched off here", [&] { c.pSetRmParmEnabled("FSN", false); }, true},
        {"a choice switched off by another connection",
         [&] {
             // A separate connection with the catalog key writes the row. The rebuild must reread
             // the table instead of reusing what it read before.
             db::Database(dir.path(), fixtures::catalogKey())
                 .exec("UPDATE \"" + ds(Ds::ParmChoices).tableName() +
                       "\" SET ChoiceEnabled = 0 WHERE ChoiceName = 'Matte'");
         },
         true},
        {"a style filter", {}, true},
        {"custom cabinets", {}, true},
        {"the number index", {}, true},
    };
    // The baseline for step 0 to compare against.
    c.CreateLists();
    std::string before = dump(c);
    // The steps build on each other. The filter set at step 4 stays through steps 5 and 6, and
    // each step compares with the lists of the step before it.
    for (int step = 0; step < int(std::size(steps)); ++step) {
        SCOPED_TRACE(steps[step].name);
        if (steps[step].files)
            steps[step].files();
        settle(c, step);
        // Destroying first checks that a rebuild after DestroyLists equals a first build.
        c.DestroyLists();
        c.CreateLists();
        // A second catalog on the same directory, opened and given the same settings. Its lists
        // are what a fresh build of the current files gives.
        TCatalog fresh;
        fresh.pSetCatalogDirectory(dir.path());
        ASSERT_TRUE(fresh.OpenAllTables(version, true));
        settle(fresh, step);
        fresh.CreateLists();
        EXPECT_EQ(dump(c), dump(fresh));
        // The lists differ from the step before exactly when that step says they should: a change
        // that leaves them alone fails as much as a change that has no effect.
        EXPECT_EQ(dump(c) != before, steps[step].changes);
        before = dump(c);
    }
}

TEST_P(ListsTest, RowsOutsideTheListsAreSkippedAndRecorded)
{
    // The group 142 lies above the last group, 100, and the group -1 lies below 0. Parameter 77
    // lies beyond the parameter list. None of the three rows can be placed.
    TCatalog &c = open(
        version, fixtures::CatalogBuilder()
                     .withCell(version, "CabMods", "ModCode", "CUT", "GroupNo", 142)
                     .withCell(version, "CabMods", "ModCode", "LTR", "GroupNo", -1)
                     .withCell(version, "RmParmChoices", "ChoiceName", "Bar Knob", "ParmNo", 77));
    c.CreateLists(); // the window still opens
    // The records come in reading order: the two modifications, with LTR before CUT, then the
    // choice. Each record names the row, and the two modification records also give the bad
    // number.
    ASSERT_EQ(c.ListProblems.size(), 3u);
    EXPECT_NE(c.ListProblems[0].find("Light Rail Prep"), std::string::npos);
    EXPECT_NE(c.ListProblems[0].find("-1"), std::string::npos);
    EXPECT_NE(c.ListProblems[1].find("Cut to Size"), std::string::npos);
    EXPECT_NE(c.ListProblems[1].find("142"), std::string::npos);
    EXPECT_NE(c.ListProblems[2].find("Bar Knob"), std::string::npos);
    // Cut to Size was the only modification of group 8, so the entry is empty. Group 2 keeps its
    // three modifications, and HAN keeps its four other handles.
    EXPECT_TRUE(c.ModsList[8].empty());
    EXPECT_EQ(c.ModsList[2].size(), 3u);
    EXPECT_EQ(names(c.ParmsList[size_t(c.GetParmNo("HAN"))]),
              (Names{"No Pulls", "Finger Grip", "Finger Grip Upper Only", "Cup Pull 3\""}));
    // Still three after the second build, not six: CreateLists clears the record before building.
    c.CreateLists();
    EXPECT_EQ(c.ListProblems.size(), 3u) << "each building starts a fresh record";
}

// While OpenFailed is set, DestroyLists leaves all three lists as they are. Once it is cleared,
// DestroyLists empties them, and NoParms drops to 0.
TEST_P(ListsTest, DestroyingTheListsAfterAFailedOpenDoesNothing)
{
    TCatalog &c = open(version);
    c.CreateLists();
    c.OpenFailed = true;
    c.DestroyLists();
    EXPECT_FALSE(c.ModsList.empty() || c.ParmsList.empty() || c.ParmNames.empty());
    c.OpenFailed = false;
    c.DestroyLists();
    EXPECT_TRUE(c.ModsList.empty() && c.ParmsList.empty() && c.ParmNames.empty());
    EXPECT_EQ(c.NoParms(), 0);
}

// Metal door types 1410, 1610 and 2410 leave Parapan out. Types 1400, 1411 and 0 list all four
// inserts in name order. The price type of an unknown insert is 0.
TEST_P(ListsTest, MetalDoorsAndInserts)
{
    TCatalog &c = open(version);
    EXPECT_EQ(c.fLoadMtlDoorDrawerList(), (Names{"ALU", "BRZ"}));
    const Names all{"Clear Glass", "Frosted Glass", "Parapan", "Seeded Glass"};
    const Names withoutParapan{"Clear Glass", "Frosted Glass", "Seeded Glass"};
    for (int type : {1410, 1610, 2410})
        EXPECT_EQ(c.fLoadMtlDoorDrawerInsertList(type), withoutParapan) << type;
    for (int type : {1400, 1411, 0})
        EXPECT_EQ(c.fLoadMtlDoorDrawerInsertList(type), all) << type;
    EXPECT_EQ(c.fGetMtlLegendPriceType("Seeded Glass"), 2);
    EXPECT_EQ(c.fGetMtlLegendPriceType("Parapan"), 4);
    EXPECT_EQ(c.fGetMtlLegendPriceType("No Such Insert"), 0);

    // With the insert renamed to upper case, type 1410 lists it again: the name "Parapan" is
    // matched with its exact case.
    TCatalog &d = open(version, fixtures::CatalogBuilder().withCell(version, "CustomMetalLegend",
                                                                    "InsertName", "Parapan",
                                                                    "InsertName", "PARAPAN"));
    EXPECT_EQ(d.fLoadMtlDoorDrawerInsertList(1410),
              (Names{"Clear Glass", "Frosted Glass", "PARAPAN", "Seeded Glass"}));
}

// The three checks are static and need no catalog. Each case sits on a bound or one step past it:
// English metal doors are 2400 to 2599, metric doors 1400 to 1599, and wainscot panels 130 to 139.
TEST(PartTypeRangesTest, MetalDoorsAndWainscotPanels)
{
    const struct
    {
        int type;
        bool english, metric, wainscot;
    } cases[] = {
        {2399, false, false, false}, {2400, true, false, false},  {2599, true, false, false},
        {2600, false, false, false}, {1399, false, false, false}, {1400, false, true, false},
        {1599, false, true, false},  {1600, false, false, false}, {129, false, false, false},
        {130, false, false, true},   {139, false, false, true},   {140, false, false, false}};
    for (const auto &k : cases) {
        EXPECT_EQ(TCatalog::fCheckMtlDoorEnglish(k.type), k.english) << k.type;
        EXPECT_EQ(TCatalog::fCheckMtlDoorMetric(k.type), k.metric) << k.type;
        EXPECT_EQ(TCatalog::fCheckWainsPanel(k.type), k.wainscot) << k.type;
    }
}

TEST_P(ListsTest, StyleFilterAndIndex)
{
    TCatalog &c = open(version);
    db::Table &styles = ds(Ds::CabStyles);
    // AB still carries the colonial style "OLD" (off) that AC dropped.
    const int oldStyle = version == "AB" ? 1 : 0;
    c.pSetCabStylesFilter(db::Filter().equal("StyleSet", "FRM"));
    // The filter lets 9 rows through (10 at AB), while the loader returns only six names.
    EXPECT_EQ(styles.recordCount(), 9 + oldStyle);
    EXPECT_EQ(c.fLoadAvailStyles(), (Names{"Shaker", "Raised Panel", "Cambria Cherry",
                                           "Merrow Maple", "Oakhurst Oak", "Paxton Poplar"}));
    // Clearing removes the filter and brings back all rows: 13, or 14 at AB.
    c.pClearCabStylesFilter();
    EXPECT_FALSE(styles.filtered());
    EXPECT_EQ(styles.recordCount(), 13 + oldStyle);

    EXPECT_EQ(c.fGetStyleAbbrev("Raised Panel"), "RPL");
    // A style that is not found gives an empty abbreviation.
    EXPECT_EQ(c.fGetStyleAbbrev("No Such Style"), "");
    EXPECT_EQ(styles.indexName(), "PRIMARY");
    // Sets an index that is not PRIMARY, to show what the clear call restores.
    styles.setIndexName("STYLEABBREVINDEX");
    c.pSetCabStylesIndexToStyleName();
    EXPECT_EQ(styles.indexName(), "STYLENAME");
    c.pClearCabStylesIndex();
    // pClearCabStylesIndex goes back to the index that was set before STYLENAME, not to PRIMARY.
    EXPECT_EQ(styles.indexName(), "STYLEABBREVINDEX");
}

TEST_P(ListsTest, FinishesAndCurrentCodes)
{
    TCatalog &c = open(version);
    // The seven FIN choices. The loader must leave ParmChoices unfiltered afterwards.
    const Names finishes = c.fLoadAvailFinishes();
    ASSERT_EQ(finishes.size(), 7u);
    EXPECT_EQ(finishes.front(), "Natural");
    EXPECT_FALSE(ds(Ds::ParmChoices).filtered());
    // FindParmChoice and FindParmOption position the record, and the getters read that current
    // record.
    ASSERT_TRUE(c.FindParmChoice(c.GetParmNo("FIN"), 3));
    EXPECT_EQ(c.fGetParmChoicesChoiceNo(), 3);
    ASSERT_TRUE(c.FindParmOption(c.GetParmNo("FOP"), 1));
    EXPECT_EQ(c.fGetParmChoiceOptChoiceCode(), "FOP");
}

TEST_P(ListsTest, QueriesBindValuesAndTakeOnlyColumnsOfTheTable)
{
    TCatalog &c = open(version);
    // Column names are matched without regard to case. The value "JX*S" is compared as it stands,
    // as a plain value.
    EXPECT_EQ(c.fGetCabStyleStringValues("StyleAbbrev", "RPL", "StyleName"), "Raised Panel");
    EXPECT_EQ(c.fGetCabStyleStringValues("styleabbrev", "JX*S", "StyleSet"), "TFL");
    EXPECT_EQ(c.fGetCabStyleStringValues("StyleAbbrev", "none", "StyleName"), "");
    // A value with quotes is bound as a value and matches no abbreviation, so the answer is empty.
    EXPECT_EQ(c.fGetCabStyleStringValues("StyleAbbrev", "RPL' OR '1'='1", "StyleName"), "");
    // A name that is not a column of the table raises FieldNotFound. This holds for both the
    // column searched and the column returned.
    EXPECT_THROW(c.fGetCabStyleStringValues("StyleAbbrev\" = \"StyleAbbrev\" --", "x", "StyleName"),
                 db::FieldNotFound);
    EXPECT_THROW(c.fGetCabStyleStringValues("StyleAbbrev", "RPL", "1; DROP TABLE x"),
                 db::FieldNotFound);
    EXPECT_EQ(c.fgetToePlatforms(), Names{"TP3024"});

    // A statement that fails shows its text and answers nothing.
    std::filesystem::remove(ds(Ds::Cabinets).directory() / ("Cabinets" + version + ".ADT"));
    prompts.expectMessage(ui::MessageKind::Error, "\"PartType\" = 44");
    EXPECT_EQ(c.fgetToePlatforms(), Names{});
}

// Runs every ListsTest case for AB and for AC.
INSTANTIATE_TEST_SUITE_P(Versions, ListsTest, ::testing::Values("AB", "AC"));

} // namespace
