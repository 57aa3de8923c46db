// The parameter registry: the room table's number of every code, the table and masks a
// choice is judged by, the order of the choice lists and the parameters recomputed after a
// choice.

#include "catalog/choice_tables.h"
#include "catalog/parm_registry.h"

#include <gtest/gtest.h>

namespace {

using catalog::findParm;
using R = catalog::RoomChoices;

// The registry's code list follows the room table's order, and each code's room parameter number
// is its position counted from one, so "STY" is 1 and "FCB", the forty-fourth code, is 44.
TEST(ParmRegistry, EveryCodeHasTheRoomTablesNumber)
{
    const std::vector<std::string> expected = {
        "STY",   "FIN",   "FOP",   "FN1",   "FO1",   "FN2",   "FO2",   "HIN",   "DRA",
        "HAN",   "HDO",   "HDR",   "PAK",   "FSN",   "FS1",   "FS2",   "FPR",   "CBX",
        "UPD",   "DRF",   "SPC",   "CAT",   "EXT",   "CUPD",  "CLOD",  "CDFS",  "CDFD",
        "COE-U", "CIE-U", "CSW-U", "CPN-U", "COE-L", "CIE-L", "CSW-L", "CPN-L", "COE-S",
        "CIE-S", "CSW-S", "CPN-S", "COE-D", "CIE-D", "CSW-D", "CPN-D", "FCB"};
    EXPECT_EQ(catalog::parmCodes(), expected);
    // Index i pairs with room number i + 1; for example "HIN" sits at index 7 and must report 8,
    // and "COE-U" at index 27 must report 28.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(findParm(expected[i])->roomParm(), int(i) + 1) << expected[i];
}

TEST(ParmRegistry, CodesFindTheirTableAndMasks)
{
    const struct
    {
        const char *code;
        const catalog::ChoiceTable *table; // null: RmParmChoices
        std::string_view required;
        // Pointer to the RoomChoices member whose number is tested against the mask column; null,
        // together with an empty column, when the choice carries no mask.
        int R::*at;
    } cases[] = {
        {"STY", &catalog::tables::kStyles, "", nullptr},
        {"CBX", &catalog::tables::kBoxConsts, "StyleMask", &R::style},
        {"SPC", &catalog::tables::kSpecies, "StyleMask", &R::style},
        {"CDFD", &catalog::tables::kCustDeepDFs, "StyleMask", &R::style},
        {"COE-U", &catalog::tables::kCustOutEdges, "DoorStyleMask", &R::custUpDoor},
        {"CIE-L", &catalog::tables::kCustInEdges, "DoorStyleMask", &R::custLoDoor},
        {"CSW-S", &catalog::tables::kCustStileWidths, "DFStyleMask", &R::custShallowDF},
        {"CPN-D", &catalog::tables::kCustPanels, "DFStyleMask", &R::custDeepDF},
        {"FIN", nullptr, "", nullptr},
        {"FCB", nullptr, "", nullptr},
    };
    for (const auto &c : cases) {
        const auto parm = findParm(c.code);
        ASSERT_TRUE(parm) << c.code;
        // The table is compared by address, so the code must hand back the very object in
        // catalog::tables.
        EXPECT_EQ(parm->choices(), c.table) << c.code;
        EXPECT_EQ(parm->required().column, c.required) << c.code;
        EXPECT_EQ(parm->required().at, c.at) << c.code;
    }
    // Lookup is exact and case-sensitive: a bare prefix such as "COE-" or "CIE", a longer code, a
    // lowercase code or an empty string each find nothing.
    for (const char *unknown : {"", "COE-", "COE-X", "COE-UU", "coe-u", "sty", "XYZ", "CIE"})
        EXPECT_FALSE(findParm(unknown)) << unknown;
}

TEST(ParmRegistry, ChoiceListsAreBuiltDoorByDoor)
{
    // Box, door, drawer front, species and catalog come first, then each custom door or drawer
    // front code followed at once by its four edge, stile and panel codes.
    const std::vector<std::string> expected = {
        "CBX",   "UPD",   "DRF",   "SPC",   "CAT",   "CUPD",  "COE-U", "CIE-U", "CSW-U",
        "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L", "CDFS",  "COE-S", "CIE-S",
        "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D"};
    EXPECT_EQ(catalog::ownTableCodes(), expected);
}

TEST(ParmRegistry, DependentsFollowTheChosenCode)
{
    using V = std::vector<std::string>;
    // Each chosen code maps to the codes recomputed after it, in that order; a code with no
    // dependents and an unknown code both give an empty list.
    const std::pair<const char *, V> cases[] = {
        {"FCB", {"FIN", "FOP"}},
        {"FIN", {"FSN", "EXT"}},
        {"FN2", {"FS2"}},
        {"CBX", {"DRA", "HIN", "FIN", "FOP", "FSN", "FN1", "FO1", "FS1", "FN2", "FO2", "FS2"}},
        {"SPC", {"FIN",   "FOP",   "FSN",   "FN1",   "FO1",   "FS1",   "FN2",   "FO2",
                 "FS2",   "FCB",   "EXT",   "CBX",   "CUPD",  "COE-U", "CIE-U", "CSW-U",
                 "CPN-U", "CLOD",  "COE-L", "CIE-L", "CSW-L", "CPN-L", "CDFS",  "COE-S",
                 "CIE-S", "CSW-S", "CPN-S", "CDFD",  "COE-D", "CIE-D", "CSW-D", "CPN-D"}},
        {"CLOD", {"COE-L", "CIE-L", "CSW-L", "CPN-L"}},
        {"CIE-S", {"CSW-S", "CPN-S"}},
        {"COE-U", {}},
        {"DRF", {"SPC"}},
        {"HAN", {}},
        {"NONE", {}},
    };
    for (const auto &[code, dependents] : cases)
        EXPECT_EQ(catalog::dependentsOf(code), dependents) << code;
    // FN1's definition names FO1 as its option code, while FOP's option is empty.
    EXPECT_EQ(findParm("FN1")->def->option, "FO1");
    EXPECT_EQ(findParm("FOP")->def->option, "");
}

} // namespace
