// Lookups over the catalog tables: finish choices, catalogs of a style, translations, first
// enabled rows, groups, modifications (by scan, by index and by SQL), the line code of a style
// in another price version, and the option-mask maintenance.

#include "catalog_test_support.h"

#include "platform/db/error.h"

namespace {

using Ds = CatalogDs;

// Every TEST_P here runs once for AB and once for AC.
class LookupsTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const std::string version = GetParam();
};

TEST_P(LookupsTest, FinishChoicesByAbbreviationAndName)
{
    TCatalog &c = open(version);
    db::Table &choices = ds(Ds::ParmChoices);
    const std::pair<const char *, bool> paint[] = {
        {"WHP", true}, {"GRP", true}, {"NAT", false}, {"NP", false}, {"XYZ", false}};
    // Sets CHOICENAME before each call. Afterwards the index must still be CHOICENAME and the
    // table unfiltered, whether the abbreviation was found or not.
    for (const auto &[abbrev, expected] : paint) {
        choices.setIndexName("CHOICENAME");
        EXPECT_EQ(c.fGetFinishIsPaint(abbrev), expected) << abbrev;
        EXPECT_EQ(choices.indexName(), "CHOICENAME");
        EXPECT_FALSE(choices.filtered());
    }
    // "NP" exists under other codes but is no FIN choice.
    EXPECT_EQ(c.fGetFinishAbbrev("Espresso Stain"), "ESP");
    EXPECT_EQ(c.fGetFinishAbbrev("No Pulls"), "");
    EXPECT_EQ(choices.indexName(), "CHOICENAME");
    // Switching the filter back on shows 7 rows, the count of FIN choices.
    choices.setFiltered(true); // the FIN filter stays set
    EXPECT_EQ(choices.recordCount(), 7);
}

// Only finish choices count: a handle marked as a paint line is still no painted finish.
TEST_P(LookupsTest, ThePaintTestLooksOnlyAtFinishes)
{
    // The handle BK1 gets the paint line type 99.
    TCatalog &c =
        open(version, fixtures::CatalogBuilder().withCell(version, "RmParmChoices", "ChoiceAbbrev",
                                                          "BK1", "FinLineType", 99));
    EXPECT_FALSE(c.fGetFinishIsPaint("BK1"));
    EXPECT_TRUE(c.fGetFinishIsPaint("WHP"));
}

// Without FinLineType the paint test throws FieldNotFound. Even so, the table must be unfiltered
// and back on PRIMARY.
TEST_P(LookupsTest, WithoutFinLineTypeThePaintTestRaises)
{
    TCatalog &c = open(
        version, fixtures::CatalogBuilder().withoutColumn(version, "RmParmChoices", "FinLineType"));
    EXPECT_THROW(c.fGetFinishIsPaint("WHP"), db::FieldNotFound);
    EXPECT_FALSE(ds(Ds::ParmChoices).filtered()) << "the error still restores the table";
    EXPECT_EQ(ds(Ds::ParmChoices).indexName(), "PRIMARY");
}

// The first "Y" in the mask picks the catalog whose number is its position plus one. "NNY" has its
// "Y" third, so catalog 3, CUS. "NYYY" picks catalog 2, ECS. A mask with no "Y", or an empty one,
// gives "".
TEST_P(LookupsTest, TheCatalogOfTheStyleLooksAtEveryMaskPosition)
{
    const struct
    {
        const char *mask;
        const char *expected;
    } cases[] = {{"NNY", "CUS"}, {"NNYN", "CUS"}, {"NYYY", "ECS"},
                 {"Y", "STD"},   {"", ""},        {"NNN", ""}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.mask);
        TCatalog &c =
            open(version, fixtures::CatalogBuilder().withCell(version, "CabStyles", "StyleNo", "2",
                                                              "CatalogMask", std::string(k.mask)));
        ASSERT_TRUE(c.FindStyle(2));
        EXPECT_EQ(c.fCatalogLookup(), k.expected);
    }
    // In "NNNNNY" the "Y" points to catalog 6, which does not exist: an error message is shown and
    // the answer is empty.
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(version, "CabStyles", "StyleNo",
                                                                    "2", "CatalogMask", "NNNNNY"));
    ASSERT_TRUE(c.FindStyle(2));
    prompts.expectMessage(ui::MessageKind::Error, "Catalog Choice No:  \"6 Not Found");
    EXPECT_EQ(c.fCatalogLookup(), "");
    EXPECT_TRUE(c.fGetCatalogCorrandFullAccess(2));
    EXPECT_FALSE(c.fGetCatalogCorrandFullAccess(1));
    // Numbers 0 and -1 answer false without a message. Number 8 does the look-up and reports that
    // it is missing.
    EXPECT_FALSE(c.fGetCatalogCorrandFullAccess(0)); // no look-up, no message
    EXPECT_FALSE(c.fGetCatalogCorrandFullAccess(-1));
    prompts.expectMessage(ui::MessageKind::Error, "Catalog Choice No:  \"8 Not Found");
    EXPECT_FALSE(c.fGetCatalogCorrandFullAccess(8));
}

TEST_P(LookupsTest, OldChoiceValuesTranslate)
{
    TCatalog &c = open(version);
    // A matching translation row replaces the value: SHKR becomes SHK under STY.
    EXPECT_EQ(c.fGetRmParmTranslateValue("SHKR", "STY"), "SHK");
    EXPECT_EQ(c.fGetRmParmTranslateValue("NATURAL", "FIN"), "NAT");
    EXPECT_EQ(c.fGetRmParmTranslateValue("OLDGLZ", "FIN"), ""); // translated to nothing
    // When no row matches, the value comes back unchanged. The match is case-sensitive, so "shkr"
    // is not translated.
    EXPECT_EQ(c.fGetRmParmTranslateValue("SHKR", "FIN"), "SHKR");
    EXPECT_EQ(c.fGetRmParmTranslateValue("shkr", "STY"), "shkr");
    // Whether a row matched: also for a row that translates to nothing.
    bool matched = false;
    EXPECT_EQ(c.fGetRmParmTranslateValue("OLDGLZ", "FIN", matched), "");
    EXPECT_TRUE(matched);
    EXPECT_EQ(c.fGetRmParmTranslateValue("SHKR", "FIN", matched), "SHKR");
    EXPECT_FALSE(matched);
    // With the translation table closed, every value comes back unchanged.
    ds(Ds::TParmTranslate).close();
    EXPECT_EQ(c.fGetRmParmTranslateValue("SHKR", "STY"), "SHKR");
}

TEST_P(LookupsTest, FirstEnabledRows)
{
    TCatalog &c = open(version);
    // Catalog 1 and style 1 are the first enabled rows.
    EXPECT_EQ(c.fGetFirstAvailableCatalog(), 1);
    EXPECT_EQ(c.fGetFirstAvailableStyle(), 1);
    fixtures::CatalogBuilder disabled;
    for (const char *no : {"1", "2", "3", "4"})
        disabled.withCell(version, "CatalogChoices", "CATNo", no, "CATEnabled", false);
    disabled.withCell(version, "CabStyles", "StyleNo", "1", "StyleEnabled", false);
    TCatalog &d = open(version, disabled);
    // With catalogs 1 to 4 off, the answer is 0, and the scan leaves the catalog table at eof.
    // With style 1 off, the first style is 2.
    EXPECT_EQ(d.fGetFirstAvailableCatalog(), 0);
    EXPECT_TRUE(ds(Ds::TCatalogChoice).eof());
    EXPECT_EQ(d.fGetFirstAvailableStyle(), 2);
    d.pSetGlobalEnabledType("Client"); // the dealer's column decides when there is one
    EXPECT_EQ(d.fGetFirstAvailableCatalog(), version == "AC" ? 1 : 0);
}

TEST_P(LookupsTest, GroupsSetsAndSpecialReports)
{
    TCatalog &c = open(version);
    // After fGetLastGroupNo the group record stays on the last group, so fGetGroupNo reads 100.
    EXPECT_EQ(c.fGetLastGroupNo(), 100); // the mouldings
    EXPECT_EQ(c.fGetGroupNo(), c.fGetLastGroupNo());
    ASSERT_TRUE(c.FindGroup(2));
    EXPECT_EQ(c.GroupAbbrev(), "WALL");
    EXPECT_EQ(c.fGetCustCabGroupNo(), 9);
    // fGetStyleSet2 searches by abbreviation under an index set by the caller. The caller's index
    // is still in place afterwards, reported as STYLENAME.
    ds(Ds::CabStyles).setIndexName("StyleName");
    EXPECT_EQ(c.fGetStyleSet2("WZ*S"), "EUR");
    EXPECT_EQ(c.fGetStyleSet2("XX"), "");
    EXPECT_EQ(ds(Ds::CabStyles).indexName(), "STYLENAME");
    ds(Ds::CabStyles).setIndexName("PRIMARY");
    EXPECT_EQ(c.fGetStyleSet(3), "TFL");
    // A style number that is not found gives an empty set, as does an unknown box code.
    EXPECT_EQ(c.fGetStyleSet(42), "");
    EXPECT_EQ(c.fGetCBXSet(3), "PLY");
    EXPECT_EQ(c.fGetCBXSet2("EU"), "EU");
    EXPECT_EQ(c.fGetCBXSet2("ZZ"), "");
    EXPECT_EQ(ds(Ds::TCabBoxConst).indexName(), "PRIMARY");
    int plantSort = -1;
    // The plant sort is written through the reference. A choice that is not found writes 0 over
    // the earlier 5.
    c.pGetParmPlantSort("HAN", "CP3", plantSort);
    EXPECT_EQ(plantSort, 5);
    c.pGetParmPlantSort("HAN", "XXX", plantSort);
    EXPECT_EQ(plantSort, 0);
    EXPECT_TRUE(c.fSpecReportItemFound("FINEND", "FE"));
    EXPECT_FALSE(c.fSpecReportItemFound("FINEND", "TALL"));
}

// Only an enabled choice answers its plant sort.
TEST_P(LookupsTest, PlantSortOfADisabledChoiceIsZero)
{
    // CP3 is switched off, so its plant sort is 0, while the enabled BK1 still gives 4.
    TCatalog &c =
        open(version, fixtures::CatalogBuilder().withCell(version, "RmParmChoices", "ChoiceAbbrev",
                                                          "CP3", "ChoiceEnabled", false));
    int plantSort = -1;
    c.pGetParmPlantSort("HAN", "CP3", plantSort);
    EXPECT_EQ(plantSort, 0);
    c.pGetParmPlantSort("HAN", "BK1", plantSort);
    EXPECT_EQ(plantSort, 4);
}

TEST_P(LookupsTest, ModificationsByCodeScanAndStatement)
{
    TCatalog &c = open(version);
    db::Table &mods = ds(Ds::CabMods);
    ASSERT_EQ(mods.indexName(), "PRIMARY");
    // fFindCabModCode leaves the record on BXO, so fGetModCode and fRemoveDrawers read that row.
    // The PRIMARY index is kept and also saved in SavedCabModsIndex.
    EXPECT_TRUE(c.fFindCabModCode("BXO"));
    EXPECT_EQ(c.fGetModCode(), "BXO");
    EXPECT_TRUE(c.fRemoveDrawers());
    EXPECT_EQ(mods.indexName(), "PRIMARY");
    EXPECT_EQ(c.SavedCabModsIndex, "PRIMARY");
    prompts.expectMessage(ui::MessageKind::Error, "Modification: NOPE Not Found");
    EXPECT_FALSE(c.fFindCabModCode("NOPE"));
    // Group 2 has GLSP as modification 3. ROS in group 2 gives 0 and leaves the table at eof.
    EXPECT_EQ(c.fGetModStrInteger(2, "GLSP"), 3);
    EXPECT_EQ(c.fGetModStrInteger(2, "ROS"), 0);
    EXPECT_TRUE(mods.eof());
    // The statement lookup gives the same numbers under both program names. A code holding quotes
    // is bound as a value and matches nothing.
    for (const char *prgm : {"VeltoPricing", "VT"}) {
        c.pSetPRGM(prgm);
        EXPECT_EQ(c.fGetModNo(2, "GLSP"), 3) << prgm;
        EXPECT_EQ(c.fGetModNo(3, "GLSP"), 0) << prgm;
        EXPECT_EQ(c.fGetModNo(1, "x' OR '1'='1"), 0) << "the code is a value, not SQL";
    }
    c.pSetPRGM(""); // no table password: the encrypted file does not open
    // With an empty program no table password is set, so the encrypted file does not open and
    // db::Error is thrown.
    EXPECT_THROW(c.fGetModNo(2, "GLSP"), db::Error);
    EXPECT_TRUE(c.fCabModsSpecReportFound("FE", "FINEND"));
    EXPECT_FALSE(c.fCabModsSpecReportFound("ROS", "FINEND"));
}

TEST_P(LookupsTest, ConvertingAModCodeReopensTheTableWithItsKeyAndIndex)
{
    TCatalog &c = open(version);
    db::Table &mods = ds(Ds::CabMods);
    mods.setIndexName("PRIMARY");
    // LTR is modification 4. After the lookup the table is open again on PRIMARY, and FindCabMod
    // still works.
    EXPECT_EQ(c.fConvModCodeToModNo("LTR"), 4);
    EXPECT_EQ(mods.indexName(), "PRIMARY");
    EXPECT_TRUE(mods.isOpen());
    EXPECT_EQ(c.fConvModCodeToModNo("NOPE"), 0);
    EXPECT_TRUE(c.FindCabMod(1, 2)) << "the table still works on its index";
}

// The line code of a style in a price version, read by a statement with bound values.
TEST_P(LookupsTest, TheLineCodeOfAStyleInAPriceVersion)
{
    // Each case sets columns of style 2. Discontinued and EuroStyle go into the AB file, and
    // Quillonex into the AC file. The lookup reads the file of the price version passed to it,
    // whichever version is open.
    const struct
    {
        const char *name;
        bool discontinued, euro, quillonex;
        const char *prgm;
        const char *expected;
    } cases[] = {
        {"plain", false, false, false, "VeltoPricing", ""},
        {"made to order", true, false, false, "VeltoPricing", "Kobrant"},
        {"made to order and frameless: the later test wins", true, true, false, "VP", "Euro"},
        {"Corrand program", true, true, false, "VT", "Corrand"},
        {"Quillonex last", true, true, true, "VTFA", "Quillonex"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        fixtures::CatalogBuilder builder;
        builder.withCell("AB", "CabStyles", "StyleNo", "2", "Discontinued", k.discontinued)
            .withCell("AB", "CabStyles", "StyleNo", "2", "EuroStyle", k.euro)
            .withCell("AC", "CabStyles", "StyleNo", "2", "Quillonex", k.quillonex);
        TCatalog &c = open(version, builder);
        c.pSetPRGM(k.prgm);
        // AB has no Quillonex column: only AC can say so.
        const bool quillonexCounts = std::string(k.expected) == "Quillonex";
        // The AB file has no Quillonex column, so the Quillonex case answers Corrand there. The
        // lower-case "ac" reads the AC file and answers Quillonex.
        EXPECT_EQ(c.fCabStyleCustomOrdered2(2, "AB"),
                  quillonexCounts ? "Corrand" : std::string(k.expected));
        if (quillonexCounts) {
            EXPECT_EQ(c.fCabStyleCustomOrdered2(2, "ac"), "Quillonex");
        }
    }
    TCatalog &c = open(version);
    c.pSetPRGM("VeltoPricing");
    // Style 42 does not exist. It answers "" under VeltoPricing but Corrand under VT, because the
    // VT program answers Corrand without a row.
    EXPECT_EQ(c.fCabStyleCustomOrdered2(42, "AC"), ""); // no such style
    c.pSetPRGM("VT");
    EXPECT_EQ(c.fCabStyleCustomOrdered2(42, "AC"), "Corrand");
    // A price version holding ";" is refused with a message before any statement runs.
    prompts.expectMessage(ui::MessageKind::Error, "Price version \"AC; DROP\" is not valid.");
    EXPECT_EQ(c.fCabStyleCustomOrdered2(1, "AC; DROP"), "");
    // Version ZZ names a table that does not exist. The failing statement is shown, and the answer
    // is empty.
    prompts.expectMessage(ui::MessageKind::Error, "SELECT * FROM \"CabStylesZZ\"");
    EXPECT_EQ(c.fCabStyleCustomOrdered2(1, "ZZ"), "");
}

TEST_P(LookupsTest, CountingEnabledChoicesRestoresTheFilter)
{
    TCatalog &c =
        open(version, fixtures::CatalogBuilder().withCell(version, "RmParmChoices", "ChoiceAbbrev",
                                                          "ANO", "ChoiceEnabled", false));
    db::Table &choices = ds(Ds::ParmChoices);
    // A DRA filter is set but not switched on, to show that the count restores the caller's filter
    // as it found it.
    choices.setFilter(db::Filter().equal("ParmNo", c.GetParmNo("DRA")));
    // FIN has 7 choices, and ANO is off, which leaves 6. Afterwards the DRA filter is back and
    // still switched off.
    EXPECT_EQ(c.fGetQtyParmChoices("FIN"), 6);
    EXPECT_FALSE(choices.filtered());
    EXPECT_EQ(choices.filter().terms().size(), 1u);
    choices.setFiltered(true);
    // With the DRA filter switched on, HAN counts 5, and the filter is on again afterwards.
    EXPECT_EQ(c.fGetQtyParmChoices("HAN"), 5);
    EXPECT_TRUE(choices.filtered());
    // The drawer boxes STD, DOV, RF, DF2, DF2S (off) and DE2: the filter keeps every row.
    EXPECT_EQ(choices.recordCount(), 6);
    // The count of all parameters is 35 at both versions with the ParmEnabled filter switched on.
    ds(Ds::RmParms).setFilter(db::Filter().equal("ParmEnabled", true));
    ds(Ds::RmParms).setFiltered(true);
    EXPECT_EQ(c.fGetQtyAllRmParms(), 35);
}

// Character 36 of the "Edge Wear" masks becomes "N"; nothing is cut or padded.
TEST_P(LookupsTest, TheEdgeWearMaintenanceSetsOnePositionAndCutsNothing)
{
    // A mask of 40 characters in the Edge Wear row, beside the masks already in the file, some of
    // which are shorter.
    const std::string longMask(40, 'Y');
    TCatalog &c = open(version, fixtures::CatalogBuilder().withCell(version, "RmParmChoiceOptions",
                                                                    "ChoiceName", "Edge Wear",
                                                                    "STY-SHK", longMask));
    db::Table &options = ds(Ds::TParmOptions);
    ASSERT_TRUE(options.findKey({3, 1}));
    const std::string otherRow = options.field("STY-SHK").asString();
    ASSERT_TRUE(options.findKey({3, 3}));
    const std::string shortMask = options.field("STY-RPL").asString();
    // On the 40-character mask, character 36 becomes "N" and the length stays 40. The short
    // STY-RPL mask is left unchanged, and row {3, 1} keeps its mask.
    c.pChangeFinOptionForSpecific();
    ASSERT_TRUE(options.findKey({3, 3}));
    EXPECT_EQ(options.field("STY-SHK").asString(), std::string(35, 'Y') + "NYYYY");
    EXPECT_EQ(options.field("STY-RPL").asString(), shortMask);
    ASSERT_TRUE(options.findKey({3, 1}));
    EXPECT_EQ(options.field("STY-SHK").asString(), otherRow);
}

// Runs every LookupsTest case for both price versions.
INSTANTIATE_TEST_SUITE_P(PriceVersions, LookupsTest, ::testing::Values("AB", "AC"));

} // namespace
