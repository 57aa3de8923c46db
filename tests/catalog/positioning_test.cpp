// Record positioning: seeks by number with their messages, the choice dispatch by parameter
// code, numbers from abbreviations, room parameters, modifications and the part types.

#include "catalog_test_support.h"

#include "catalog/catalog_tables.h"
#include "platform/db/error.h"

#include <functional>

namespace {

using Ds = CatalogDs;

// Every test runs once per price version string given in the instantiation at the end.
class PositioningTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const std::string version = GetParam();

    // The last box shown must read exactly `text`.
    void expectLastError(const std::string &text)
    {
        // ASSERT guards the back() calls below; inside this void helper a failure returns from the
        // helper only, and the test goes on.
        ASSERT_FALSE(prompts.shown().empty());
        EXPECT_EQ(prompts.shown().back().messageKind, ui::MessageKind::Error);
        EXPECT_EQ(prompts.shown().back().text, text);
    }
};

// Each seek finds its row by number; a missing number shows the message word for word and
// leaves the table on the row it was on.
TEST_P(PositioningTest, SeeksByNumberFindTheRowOrShowTheirMessage)
{
    using Seek = std::function<bool(TCatalog &, int)>;
    const struct
    {
        const char *name;
        // Member functions returning bool for a number fit this std::function, which takes the
        // catalog as its first argument.
        Seek seek;
        Ds ds;
        // Name of the key column read back to see where the table stands.
        const char *number;
        const char *message; // for number 99; "" for none
    } cases[] = {
        {"FindStyle", &TCatalog::FindStyle, Ds::CabStyles, "StyleNo", ""},
        {"FindGroup", &TCatalog::FindGroup, Ds::CabGroups, "GroupNo", "Group No 99 Not Found"},
        {"FindClass", &TCatalog::FindClass, Ds::CabClasses, "ClassNo", "Class No:  99  Not Found "},
        {"fFindCabBoxConst", &TCatalog::fFindCabBoxConst, Ds::TCabBoxConst, "CBXNo",
         "Cabinet Box Const. No:  \"99 Not Found"},
        {"fFindUpperDoorChoice", &TCatalog::fFindUpperDoorChoice, Ds::TUpperDoorChoice, "UPDNo",
         "Upper Door Choice No:  \"99 Not Found"},
        {"fFindDrawerFrontChoice", &TCatalog::fFindDrawerFrontChoice, Ds::TDrawerFrontChoice,
         "DRFNo", "Drawer Front Choice No:  \"99 Not Found"},
        {"fFindSpecieChoice", &TCatalog::fFindSpecieChoice, Ds::TSpecieChoice, "SPCNo",
         "Specie Choice No:  \"99 Not Found"},
        {"fFindCatalogChoice", &TCatalog::fFindCatalogChoice, Ds::TCatalogChoice, "CATNo",
         "Catalog Choice No:  \"99 Not Found"},
        {"fFindCustUpDoorChoice", &TCatalog::fFindCustUpDoorChoice, Ds::TCustUpDoorChoice, "UPDNo",
         "Custom Upper Door Choice No:  \"99 Not Found"},
        {"fFindCustLoDoorChoice", &TCatalog::fFindCustLoDoorChoice, Ds::TCustLoDoorChoice, "LODNo",
         "Custom Lower Door Choice No:  \"99 Not Found"},
        {"fFindCustShallowDFChoice", &TCatalog::fFindCustShallowDFChoice, Ds::TCustShallowDFChoice,
         "DRFNo", "Custom Shallow DF Choice No:  \"99 Not Found"},
        {"fFindCustDeepDFChoice", &TCatalog::fFindCustDeepDFChoice, Ds::TCustDeepDFChoice, "DRFNo",
         "Custom Deep DF Choice No:  \"99 Not Found"},
        {"fFindCustOutEdgeChoice", &TCatalog::fFindCustOutEdgeChoice, Ds::TCustOutsideEdgeChoice,
         "COENo", "Custom Outside Edge Choice No:  \"99 Not Found"},
        {"fFindCustInEdgeChoice", &TCatalog::fFindCustInEdgeChoice, Ds::TCustInsideEdgeChoice,
         "CIENo", "Custom Inside Edge Choice No:  \"99 Not Found"},
        {"fFindCustStileWidthChoice", &TCatalog::fFindCustStileWidthChoice,
         Ds::TCustStileWidthChoice, "CSWNo", "Custom Stile Width Choice No:  \"99 Not Found"},
        {"fFindCustPanelChoice", &TCatalog::fFindCustPanelChoice, Ds::TCustPanelChoice, "CPNNo",
         "Custom Panel Choice No:  \"99 Not Found"},
    };
    // One catalog serves all cases; each seek moves only its own table.
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db::Table &t = ds(k.ds);
        // Read the last row's number, then rewind, so that the seek can only succeed by finding
        // the row, not by staying where the table already was.
        t.last();
        const int lastNo = int(t.field(k.number).asInt());
        t.first();
        EXPECT_TRUE(k.seek(c, lastNo));
        EXPECT_EQ(t.field(k.number).asInt(), lastNo);
        // Counted before the failing seek so the silent case, FindStyle, can be shown to add no
        // box.
        const size_t shown = prompts.shown().size();
        // An empty message marks a seek that fails without a box; otherwise the expected box is
        // registered before the call that shows it.
        if (*k.message)
            prompts.expectMessage(ui::MessageKind::Error, k.message);
        // Number 99 is taken to be absent from every one of these tables in the sample catalog.
        EXPECT_FALSE(k.seek(c, 99));
        // The failed seek must leave the table on the last row found above.
        EXPECT_EQ(t.field(k.number).asInt(), lastNo) << "a failed seek moved the table";
        if (*k.message)
            expectLastError(k.message);
        else
            EXPECT_EQ(prompts.shown().size(), shown);
    }
}

TEST_P(PositioningTest, TwoPartSeeksAndTheirMessages)
{
    TCatalog &c = open(version);
    // Parameter 2, choice 4 is the row whose abbreviation is "WHP".
    EXPECT_TRUE(c.FindParmChoice(2, 4));
    EXPECT_EQ(ds(Ds::ParmChoices).field("ChoiceAbbrev").asString(), "WHP");
    prompts.expectMessage(ui::MessageKind::Error, "Parameter/Choice");
    EXPECT_FALSE(c.FindParmChoice(2, 42));
    // The full text is compared exactly, including the quote, the double space and the trailing
    // space.
    expectLastError("Parameter/Choice: \"2/42\"  Not Found ");
    // The NoErrorMsg variant gives the same false answer, with no box registered for it.
    EXPECT_FALSE(c.FindParmChoiceNoErrorMsg(2, 42));
    EXPECT_TRUE(c.FindParmOption(3, 3));
    // The option row found for parameter 3, option 3 is associated with parameter 2.
    EXPECT_EQ(c.fGetOptionAssocParmNo(), 2);
    EXPECT_FALSE(c.FindParmOption(3, 9));
    EXPECT_TRUE(c.FindCustDoorParmOption(33, 2));
    // The related code is read from the custom door option row just found.
    EXPECT_EQ(c.fGetCustDoorOptionRelatedCode(), "CLOD");
    EXPECT_FALSE(c.FindCustDoorParmOption(33, 9));
    // Closing the table makes the seek raise; the method still answers false rather than letting
    // the error out.
    ds(Ds::TCustDoorOptions).close(); // a seek that raises is a false answer
    EXPECT_FALSE(c.FindCustDoorParmOption(33, 2));
    EXPECT_TRUE(c.FindCabMod(4, 2));
    // The name comes from the modification row found for 4/2.
    EXPECT_EQ(c.ModName(), "Box Only (No Doors)");
    prompts.expectMessage(ui::MessageKind::Error, "Modification No");
    EXPECT_FALSE(c.FindCabMod(4, 77));
    expectLastError("Modification No 77 Not Found");
    // Same miss without a box, as with FindParmChoiceNoErrorMsg above.
    EXPECT_FALSE(c.FindCabModNoErrorMsg(4, 77));
}

// The parameter's code picks the table; the name and abbreviation come from that table's row.
TEST_P(PositioningTest, TheDispatchReadsTheChoiceTableOfEachCode)
{
    TCatalog &c = open(version);
    struct Table
    {
        Ds ds;
        const char *name, *abbrev;
    };
    // A prefix ending in '-' stands for every code that starts with it, so "COE-" covers "COE-U",
    // "COE-L", "COE-S" and "COE-D"; other entries must match the code exactly.
    const std::pair<std::string, Table> tables[] = {
        {"STY", {Ds::CabStyles, "StyleName", "StyleAbbrev"}},
        {"CAT", {Ds::TCatalogChoice, "CATName", "CATAbbrev"}},
        {"CBX", {Ds::TCabBoxConst, "CBXName", "CBXAbbrev"}},
        {"UPD", {Ds::TUpperDoorChoice, "UPDName", "UPDAbbrev"}},
        {"DRF", {Ds::TDrawerFrontChoice, "DRFName", "DRFAbbrev"}},
        {"SPC", {Ds::TSpecieChoice, "SPCName", "SPCAbbrev"}},
        {"CUPD", {Ds::TCustUpDoorChoice, "UPDName", "UPDAbbrev"}},
        {"CLOD", {Ds::TCustLoDoorChoice, "LODName", "LODAbbrev"}},
        {"CDFS", {Ds::TCustShallowDFChoice, "DRFName", "DRFAbbrev"}},
        {"CDFD", {Ds::TCustDeepDFChoice, "DRFName", "DRFAbbrev"}},
        {"COE-", {Ds::TCustOutsideEdgeChoice, "COEName", "COEAbbrev"}},
        {"CIE-", {Ds::TCustInsideEdgeChoice, "CIEName", "CIEAbbrev"}},
        {"CSW-", {Ds::TCustStileWidthChoice, "CSWName", "CSWAbbrev"}},
        {"CPN-", {Ds::TCustPanelChoice, "CPNName", "CPNAbbrev"}},
    };
    int checked = 0;
    db::Table &parms = ds(Ds::RmParms);
    // Every room parameter from 1 to 44 is checked, the count the registry test also expects.
    for (int parmNo = 1; parmNo <= 44; ++parmNo) {
        ASSERT_TRUE(parms.findKey({parmNo}));
        const std::string code = parms.field("ParmCode").asString();
        SCOPED_TRACE(code);
        // The choice table's row, read directly; RmParmChoices for every other code.
        Table table{Ds::ParmChoices, "ChoiceName", "ChoiceAbbrev"};
        // RmParmChoices is keyed by parameter and choice; the own choice tables are keyed by
        // choice alone, so the key shrinks to {1} when a table entry matches.
        std::vector<db::Value> key = {parmNo, 1};
        for (const auto &[prefix, t] : tables)
            if (code == prefix || (prefix.back() == '-' && code.rfind(prefix, 0) == 0)) {
                table = t;
                key = {1};
            }
        // Both key shapes end in the choice number, which is 1 in either case.
        const int choiceNo = int(key.back().asInt());
        ASSERT_TRUE(ds(table.ds).findKey(key));
        const std::string name = ds(table.ds).field(table.name).asString();
        const std::string abbrev = ds(table.ds).field(table.abbrev).asString();
        // Rewinding after reading the expected values forces ChoiceName and ChoiceAbbrev to do
        // their own seek instead of reading the current row.
        ds(table.ds).first();
        EXPECT_EQ(c.ChoiceName(parmNo, choiceNo), name);
        EXPECT_EQ(c.ChoiceAbbrev(parmNo, choiceNo), abbrev);
        ++checked;
    }
    // Confirms the loop ran for all 44 parameters and no ASSERT cut it short.
    EXPECT_EQ(checked, 44);
}

TEST_P(PositioningTest, TheDispatchWithoutAChoiceOrAParameter)
{
    TCatalog &c = open(version);
    // A choice of 0 or below returns an empty name before any seek, so no box appears.
    for (int choice : {0, -1})
        EXPECT_EQ(c.ChoiceName(1, choice), ""); // no seek, no box
    EXPECT_TRUE(prompts.shown().empty());
    // An unknown parameter is taken as a RmParmChoices choice, after both messages.
    prompts.expectMessage(ui::MessageKind::Error, "Parm No 99 Not Found")
        .expectMessage(ui::MessageKind::Error, "Parameter/Choice: \"99/1\"");
    // Parameter 99 is not in the room table, so the dispatch shows the parameter box, falls back
    // to RmParmChoices, shows its miss box too, and returns an empty name.
    EXPECT_EQ(c.ChoiceName(99, 1), "");
    // A choice that is not found reads nothing from the row the table happens to be on.
    ASSERT_TRUE(c.fFindCustOutEdgeChoice(1));
    // The table was first put on choice 1; parameter 32 is "COE-L", and choice 9 is missing, so
    // the result must be empty rather than choice 1's name.
    prompts.expectMessage(ui::MessageKind::Error, "Custom Outside Edge Choice No:  \"9 Not Found");
    EXPECT_EQ(c.ChoiceName(32, 9), "");
    prompts.expectMessage(ui::MessageKind::Error, "Parameter/Choice: \"2/42\"");
    // The abbreviation path shows the same RmParmChoices miss box as the name path.
    EXPECT_EQ(c.ChoiceAbbrev(2, 42), "");
    // Parameter 1 is "STY", and a missing style, like FindStyle, shows no box.
    EXPECT_EQ(c.ChoiceName(1, 42), ""); // a style: no message
}

TEST_P(PositioningTest, TheDispatchVariants)
{
    // Style 1 made to order and of species "OWR"; style 2 of "MIX"; style 3 is "WHT".
    TCatalog &c =
        open(version, fixtures::CatalogBuilder()
                          .withCell(version, "CabStyles", "StyleNo", "1", "SpecieColumn", "OWR")
                          .withCell(version, "CabStyles", "StyleNo", "1", "Discontinued", true)
                          .withCell(version, "CabStyles", "StyleNo", "2", "SpecieColumn", "MIX"));
    // Style 1's name is joined by " - " to the species text of its "OWR" column; style 2's "MIX"
    // has no species text, so its name stands alone.
    EXPECT_EQ(c.fChoiceNameSpecies(1, 1), "Shaker - Oak - White Rift");
    EXPECT_EQ(c.fChoiceNameSpecies(1, 2), "Raised Panel");
    EXPECT_EQ(c.fChoiceNameSpecies(1, 3), "Jasmine White Thermofoil - Thermofoil");
    // Parameter 2 is not a style, so the plain choice name comes back with no species part.
    EXPECT_EQ(c.fChoiceNameSpecies(2, 2), "Honey Stain");
    EXPECT_EQ(c.fChoiceNameSpecies(2, 42), ""); // RmParmChoices without a message
    // Style 1 is marked discontinued, and the DE variant then ends its name with " - *DELUXE*";
    // style 2, not so marked, keeps its bare name.
    EXPECT_EQ(c.fGetChoiceNameDE(1, 1), "Shaker - *DELUXE*");
    EXPECT_EQ(c.fGetChoiceNameDE(1, 2), "Raised Panel");
    // The lookup value is returned as stored, lowercase for 2/1 and from the style row for 1/2.
    EXPECT_EQ(c.ChoiceLookup(2, 1), "nat");
    EXPECT_EQ(c.ChoiceLookup(1, 2), "RPL");
    EXPECT_EQ(c.fGetRmParmChoiceLookup(2, 4), "whp");
    EXPECT_EQ(c.fGetRmParmChoiceLookup(3, 2), "GLZ"); // no lookup: the abbreviation
    // The parameter is named by its code; the seek leaves RmParmChoices on the HAN choice 5 row,
    // abbreviated "CP3".
    EXPECT_TRUE(c.GetParmChoice("HAN", 5));
    EXPECT_EQ(ds(Ds::ParmChoices).field("ChoiceAbbrev").asString(), "CP3");
    // Codes without species text, lowercase "oak" and the empty code all give an empty string;
    // matching is exact.
    for (const char *code : {"MTL", "MIX", "", "oak"})
        EXPECT_EQ(TCatalog::fSpecies(code), "") << code;
    EXPECT_EQ(TCatalog::fSpecies("MDF"), "Maple MDF Panel");
}

// Fourteen scans: the last row of the abbreviation in index order, enabled or not; 0 for none.
TEST_P(PositioningTest, NumbersFromAbbreviationsTakeTheLastMatch)
{
    using Scan = void (TCatalog::*)(const std::string &, int &);
    // Each scan writes the number through its out parameter rather than returning it.
    const struct
    {
        const char *name;
        Scan scan;
        Ds ds;
        const char *number, *abbrev;
    } cases[] = {
        {"STY", &TCatalog::pGetNewSTYInfo, Ds::CabStyles, "StyleNo", "StyleAbbrev"},
        {"CBX", &TCatalog::pGetNewCBXInfo, Ds::TCabBoxConst, "CBXNo", "CBXAbbrev"},
        {"UPD", &TCatalog::pGetNewUPDInfo, Ds::TUpperDoorChoice, "UPDNo", "UPDAbbrev"},
        {"DRF", &TCatalog::pGetNewDRFInfo, Ds::TDrawerFrontChoice, "DRFNo", "DRFAbbrev"},
        {"SPC", &TCatalog::pGetNewSPCInfo, Ds::TSpecieChoice, "SPCNo", "SPCAbbrev"},
        {"CAT", &TCatalog::pGetNewCATInfo, Ds::TCatalogChoice, "CATNo", "CATAbbrev"},
        {"CUPD", &TCatalog::pGetNewCUPDInfo, Ds::TCustUpDoorChoice, "UPDNo", "UPDAbbrev"},
        {"CLOD", &TCatalog::pGetNewCLODInfo, Ds::TCustLoDoorChoice, "LODNo", "LODAbbrev"},
        {"CDFS", &TCatalog::pGetNewCDFSInfo, Ds::TCustShallowDFChoice, "DRFNo", "DRFAbbrev"},
        {"CDFD", &TCatalog::pGetNewCDFDInfo, Ds::TCustDeepDFChoice, "DRFNo", "DRFAbbrev"},
        {"COE", &TCatalog::pGetNewCOEInfo, Ds::TCustOutsideEdgeChoice, "COENo", "COEAbbrev"},
        {"CIE", &TCatalog::pGetNewCIEInfo, Ds::TCustInsideEdgeChoice, "CIENo", "CIEAbbrev"},
        {"CSW", &TCatalog::pGetNewCSWInfo, Ds::TCustStileWidthChoice, "CSWNo", "CSWAbbrev"},
        {"CPN", &TCatalog::pGetNewCPNInfo, Ds::TCustPanelChoice, "CPNNo", "CPNAbbrev"},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db::Table &t = ds(k.ds);
        // Read the last row's abbreviation and number, then rewind so the scan has to walk the
        // table.
        t.last();
        const std::string abbrev = t.field(k.abbrev).asString();
        const int number = int(t.field(k.number).asInt());
        t.first();
        // Seeded with -5 so a scan that never wrote would show.
        int out = -5;
        (c.*k.scan)(abbrev, out);
        EXPECT_EQ(out, number);
        // The scan runs to the end even after a match, which is why the last matching row wins.
        EXPECT_TRUE(t.eof()) << "the scan ends on the last row";
        (c.*k.scan)("no such abbreviation", out);
        // A miss writes 0 over the earlier result.
        EXPECT_EQ(out, 0);
    }
}

// Rows 3 and 6 share abbreviation "M" and row 6 is disabled; the scan still returns 6, since it
// neither skips disabled rows nor stops at the first match.
TEST_P(PositioningTest, TheSpeciesScanCountsDisabledRowsAndTakesTheLast)
{
    TCatalog &c =
        open(version, fixtures::CatalogBuilder()
                          .withCell(version, "SpecieChoices", "SPCNo", "3", "SPCAbbrev", "M")
                          .withCell(version, "SpecieChoices", "SPCNo", "6", "SPCAbbrev", "M")
                          .withCell(version, "SpecieChoices", "SPCNo", "6", "SPCEnabled", false));
    int out = 0;
    c.pGetNewSPCInfo("M", out);
    EXPECT_EQ(out, 6);
    c.pGetNewSPCInfo("m", out); // exact, case-sensitive
    EXPECT_EQ(out, 0);
}

// The index seeks by abbreviation leave the table on PRIMARY whatever index it had.
TEST_P(PositioningTest, AbbreviationSeeksLeaveTheTableOnPrimary)
{
    using Seek = int (TCatalog::*)(const std::string &);
    // These seeks return the number directly, 0 for a miss.
    const struct
    {
        const char *name;
        Seek seek;
        Ds ds;
        const char *number, *abbrev, *otherIndex;
    } cases[] = {
        {"SPC", &TCatalog::fGetChoiceNoFromSPCAbrrev, Ds::TSpecieChoice, "SPCNo", "SPCAbbrev",
         "SPCABBREV"},
        {"STY", &TCatalog::fGetStyleNoFromStyleAbbrev, Ds::CabStyles, "StyleNo", "StyleAbbrev",
         "StyleName"},
        {"choice", &TCatalog::fGetChoiceNoFromAbrrev, Ds::ParmChoices, "ChoiceNo", "ChoiceAbbrev",
         "CHOICENAME"},
        {"CBX", &TCatalog::fGetChoiceNoFromCBXAbrrev, Ds::TCabBoxConst, "CBXNo", "CBXAbbrev", ""},
        {"CAT", &TCatalog::fGetChoiceNoFromCATAbrrev, Ds::TCatalogChoice, "CATNo", "CATAbbrev", ""},
        {"UPD", &TCatalog::fGetChoiceNoFromUPDAbrrev, Ds::TUpperDoorChoice, "UPDNo", "UPDAbbrev",
         ""},
        {"DRF", &TCatalog::fGetChoiceNoFromDRFAbrrev, Ds::TDrawerFrontChoice, "DRFNo", "DRFAbbrev",
         ""},
        {"CUPD", &TCatalog::fGetChoiceNoFromCustUPDAbrrev, Ds::TCustUpDoorChoice, "UPDNo",
         "UPDAbbrev", ""},
        {"CLOD", &TCatalog::fGetChoiceNoFromCustLODAbrrev, Ds::TCustLoDoorChoice, "LODNo",
         "LODAbbrev", ""},
        {"CDFS", &TCatalog::fGetChoiceNoFromCustShallowDFAbrrev, Ds::TCustShallowDFChoice, "DRFNo",
         "DRFAbbrev", ""},
        {"CDFD", &TCatalog::fGetChoiceNoFromCustDeepDFAbrrev, Ds::TCustDeepDFChoice, "DRFNo",
         "DRFAbbrev", ""},
        {"COE", &TCatalog::fGetChoiceNoFromCustOutsideEdgeAbrrev, Ds::TCustOutsideEdgeChoice,
         "COENo", "COEAbbrev", ""},
        {"CIE", &TCatalog::fGetChoiceNoFromCustInsideEdgeAbrrev, Ds::TCustInsideEdgeChoice, "CIENo",
         "CIEAbbrev", ""},
        {"CSW", &TCatalog::fGetChoiceNoFromCustStileWidthAbrrev, Ds::TCustStileWidthChoice, "CSWNo",
         "CSWAbbrev", ""},
        {"CPN", &TCatalog::fGetChoiceNoFromCustPanelAbrrev, Ds::TCustPanelChoice, "CPNNo",
         "CPNAbbrev", ""},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db::Table &t = ds(k.ds);
        t.last();
        const std::string abbrev = t.field(k.abbrev).asString();
        const int number = int(t.field(k.number).asInt());
        // The table is put on another index first, or on the empty index name where the case gives
        // "", so the reset to PRIMARY is seen.
        t.setIndexName(k.otherIndex);
        EXPECT_EQ((c.*k.seek)(abbrev), number);
        // Whatever index was set, a hit leaves PRIMARY behind, and so does the miss below.
        EXPECT_EQ(t.indexName(), "PRIMARY");
        t.setIndexName(k.otherIndex);
        EXPECT_EQ((c.*k.seek)("no such abbreviation"), 0);
        EXPECT_EQ(t.indexName(), "PRIMARY");
    }
    // The mullion door choice by name restores the index it had.
    db::Table &mullions = ds(Ds::TModMullionDoorChoice);
    // Unlike the seeks above, the mullion door lookup by name puts back the index it found, here
    // the empty name; "Prairie Mullion" gives 3 and an unknown name 0.
    mullions.setIndexName("");
    EXPECT_EQ(c.fGetModMullionDoorChoiceNo("Prairie Mullion"), 3);
    EXPECT_EQ(c.fGetModMullionDoorChoiceNo("Round Mullion"), 0);
    EXPECT_EQ(mullions.indexName(), "");
}

TEST_P(PositioningTest, RoomParameterSeeksRestoreTheIndex)
{
    TCatalog &c = open(version);
    db::Table &parms = ds(Ds::RmParms);
    // The index is set in mixed case and reported back in upper case.
    parms.setIndexName("ParmCodeIndex");
    EXPECT_EQ(c.fGetRoomParmCode(28), "COE-U");
    EXPECT_EQ(parms.indexName(), "PARMCODEINDEX");
    EXPECT_EQ(parms.field("ParmNo").asInt(), 28) << "the row found stays current";
    parms.setIndexName("PRIMARY");
    // "HIN" is room parameter 8, as in the registry's code order.
    EXPECT_EQ(c.GetParmNo("HIN"), 8);
    EXPECT_EQ(c.GetParmNo("XYZ"), 0);
    EXPECT_EQ(c.GetParmNo("hng"), 0); // codes are exact
    EXPECT_TRUE(c.fFindParmCode("FOP"));
    EXPECT_EQ(parms.field("ParmNo").asInt(), 3);
    EXPECT_EQ(parms.indexName(), "PRIMARY");
    // Of the tested numbers only parameter 3 carries the flag; a missing parameter answers false.
    EXPECT_TRUE(c.fParmVeltoOption(3));
    EXPECT_FALSE(c.fParmVeltoOption(2));
    EXPECT_FALSE(c.fParmVeltoOption(99));
    // Parameter 3 populates from parameter 2; a missing parameter gives 0.
    EXPECT_EQ(c.fGetPopulateParmNo(3), 2);
    EXPECT_EQ(c.fGetPopulateParmNo(99), 0);
    EXPECT_TRUE(c.fFindParmCodeEnabled("HAN"));
    // FN1 exists in the room table but is not enabled, so it answers false just as a missing code
    // does.
    EXPECT_FALSE(c.fFindParmCodeEnabled("FN1"));
    EXPECT_FALSE(c.fFindParmCodeEnabled("XYZ"));
    prompts.expectMessage(ui::MessageKind::Error, "Parm No 99 Not Found");
    EXPECT_EQ(c.fGetRoomParmCode(99), "");
    // All 44 room parameters are counted.
    EXPECT_EQ(c.fGetQtyAllRmParms(), 44);

    // ParmNames holds name and number pairs; NoParms counts them, and ParmNo is one-based, so
    // position 2 gives 21 while 0 and 3 throw out_of_range.
    c.ParmNames = {{"Door Style", 1}, {"Species", 21}};
    EXPECT_EQ(c.NoParms(), 2);
    EXPECT_EQ(c.ParmNo(2), 21);
    EXPECT_THROW(c.ParmNo(3), std::out_of_range);
    EXPECT_THROW(c.ParmNo(0), std::out_of_range);
}

TEST_P(PositioningTest, AParameterWithAnEmptyCodeIsNotFound)
{
    // Room parameter 9 keeps its row but its code is emptied.
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(version, "RoomParms", "ParmNo",
                                                                    "9", "ParmCode", ""));
    // An empty code reads as not found, with the same box as a missing number.
    prompts.expectMessage(ui::MessageKind::Error, "Parm No 9 Not Found");
    EXPECT_EQ(c.fGetRoomParmCode(9), "");
}

// FindPart records the found part's type in CurrentPartType, and every predicate below reads only
// that value.
TEST_P(PositioningTest, PartTypesFollowThePartLastLookedFor)
{
    TCatalog &c = open(version);
    const struct
    {
        const char *part;
        int type;
        bool sqInch, sqFeet, fixed, metric, drawerBox, custom, hazardous, door;
    } cases[] = {
        {"B12", 1, false, false, false, false, false, false, false, false},
        {"CDOOR", 80, true, false, false, false, false, false, false, true},
        {"EPF88", 88, true, false, false, false, false, false, false, false},
        {"WAIN", 210, false, true, false, false, false, false, false, false},
        {"AGAR", 650, false, true, true, false, false, false, false, false},
        {"MPAN", 1050, false, false, false, true, false, false, false, false},
        {"FOIL", 1300, false, false, false, true, false, false, false, true},
        {"MTLIN", 1400, false, false, false, true, false, false, false, true},
        {"PLYPAN", 2330, false, true, false, false, false, false, false, false},
        {"DBX1521", 55, false, false, false, false, true, false, false, false},
        {"CUSTOM", 100, false, false, false, false, false, true, false, false},
        {"TUK", 101, false, false, false, false, false, false, true, false},
        {"NOSUCHPART", 0, false, false, false, false, false, false, false, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.part);
        // FindPart answers true exactly when the part exists; for a missing part the type falls to
        // 0 and every predicate answers false.
        EXPECT_EQ(c.FindPart(k.part), k.type != 0);
        EXPECT_EQ(c.fGetPartType(), k.type);
        EXPECT_EQ(c.fCustomPartTypeSqInch(), k.sqInch);
        EXPECT_EQ(c.fCustomPartTypeSqFeet(), k.sqFeet);
        EXPECT_EQ(c.fCustomFixedPrice(), k.fixed);
        EXPECT_EQ(c.fCustomPartTypeMetric(), k.metric);
        EXPECT_EQ(c.fPartTypeDrawerBoxPricing(), k.drawerBox);
        EXPECT_EQ(c.fCustomCabinet(), k.custom);
        EXPECT_EQ(c.fHazardousMaterial(), k.hazardous);
        EXPECT_EQ(c.fCustomDoor(), k.door);
    }
    // The bounds, inclusive.
    const std::pair<int, bool> sqFeet[] = {{120, true},  {250, true},   {600, true},  {699, true},
                                           {2000, true}, {2999, true},  {119, false}, {251, false},
                                           {700, false}, {1999, false}, {3000, false}};
    // Both ends of 120 to 250, 600 to 699 and 2000 to 2999 answer true, and one step past each end
    // answers false.
    for (const auto &[type, expected] : sqFeet) {
        c.CurrentPartType = type;
        EXPECT_EQ(c.fCustomPartTypeSqFeet(), expected) << type;
    }
    // Door types at the tested edges: 84 but not 85, 1002 but not 1003, 2401 but not 2402, and
    // 1310 but not 1302.
    const std::pair<int, bool> door[] = {{84, true},   {85, false},   {124, true},
                                         {1002, true}, {1003, false}, {1302, false},
                                         {1310, true}, {2401, true},  {2402, false}};
    for (const auto &[type, expected] : door) {
        c.CurrentPartType = type;
        EXPECT_EQ(c.fCustomDoor(), expected) << type;
    }
    // Type 99 still counts as square inches and 100 does not; 100 is the custom cabinet type
    // above.
    c.CurrentPartType = 99;
    EXPECT_TRUE(c.fCustomPartTypeSqInch());
    c.CurrentPartType = 100;
    EXPECT_FALSE(c.fCustomPartTypeSqInch());
}

// Runs the suite for the "AB" and "AC" price versions.
INSTANTIATE_TEST_SUITE_P(PriceVersions, PositioningTest, ::testing::Values("AB", "AC"));

} // namespace
