// Editions: which enable column each lookup reads, the dealer's client flags (copies and
// clears), the program code's availability columns.

#include "catalog_test_support.h"

#include "platform/db/error.h"

namespace {

// Moves `id` to the row whose `column` reads `value`; fails the test when there is none.
void moveTo(db::Table &t, const std::string &column, const std::string &value)
{
    for (t.first(); !t.eof(); t.next())
        if (t.field(column).asString() == value)
            return;
    FAIL() << "no row " << column << " = " << value;
}

bool flagOf(db::Table &t, const std::string &keyColumn, const std::string &key,
            const std::string &column)
{
    moveTo(t, keyColumn, key);
    return t.field(column).asBool();
}

// The frameless style is enabled only in the frameless edition's column; the Qd edition
// reads the base column, and a version without the edition column falls back to it.
TEST_F(CatalogTest, EachEditionReadsItsOwnColumnOrFallsBackToTheBase)
{
    const struct
    {
        const char *version, *edition;
        bool shakerEnabled; // StyleEnabled T, StyleEnabledFA F in AC
    } cases[] = {{"AC", "", true},
                 {"AC", "FA", false},
                 {"AC", "VM", true},
                 {"AB", "FA", true},
                 {"AC", "VT", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.version) + "/" + k.edition);
        TCatalog &c = open(k.version);
        c.pSetGlobalOEVPType(k.edition);
        c.pSetGlobalEnabledType(k.edition);
        moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK");
        EXPECT_EQ(c.fGetStyleEnabled(), k.shakerEnabled);
    }
}

TEST_F(CatalogTest, ProductFlagsFollowTheProductSuffixOnly)
{
    TCatalog &c = open("AC");
    c.pSetGlobalOEVPType("FA");
    moveTo(ds(CatalogDs::CabMods), "ModCode", "MULL");
    EXPECT_FALSE(c.fGetCurrModEnabled()); // ModEnabledFA
    moveTo(ds(CatalogDs::TUpperDoorChoice), "UPDAbbrev", "S");
    EXPECT_TRUE(c.fGetCurrUpperDoorChoiceEnabled());
    moveTo(ds(CatalogDs::TUpperDoorChoice), "UPDAbbrev", "R");
    EXPECT_FALSE(c.fGetCurrUpperDoorChoiceEnabled());
    // The dealer-adjustable lookups ignore GlobalOEVPType.
    moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK");
    EXPECT_TRUE(c.fGetStyleEnabled());
    // A version without ModEnabledFA reads ModEnabled.
    ASSERT_TRUE(c.OpenAllTables("AB", true));
    moveTo(ds(CatalogDs::CabMods), "ModCode", "MULL");
    EXPECT_TRUE(c.fGetCurrModEnabled());
}

TEST_F(CatalogTest, EveryLookupReadsItsTable)
{
    TCatalog &c = open("AC", fixtures::CatalogBuilder().withCell(
                                 "AC", "CatalogChoices", "CATAbbrev", "CUS", "CATEnabled", false));
    using Lookup = bool (TCatalog::*)();
    const Lookup lookups[] = {
        &TCatalog::fGetStyleEnabled,
        &TCatalog::fGetCurrChoiceEnabled,
        &TCatalog::fGetCurrBoxConstChoiceEnabled,
        &TCatalog::fGetCurrSpecieChoiceEnabled,
        &TCatalog::fGetCurrCatalogChoiceEnabled,
        &TCatalog::fGetAllowCustCab,
        &TCatalog::fGetCurrModEnabled,
        &TCatalog::fGetCurrUpperDoorChoiceEnabled,
        &TCatalog::fGetCurrDrawerFrontChoiceEnabled,
        &TCatalog::fGetCurrCustUpDoorChoiceEnabled,
        &TCatalog::fGetCurrCustLoDoorChoiceEnabled,
        &TCatalog::fGetCurrCustShallowDFChoiceEnabled,
        &TCatalog::fGetCurrCustDeepDFChoiceEnabled,
        &TCatalog::fGetCurrCustOutsideEdgeChoiceEnabled,
        &TCatalog::fGetCurrCustInsideEdgeChoiceEnabled,
        &TCatalog::fGetCurrCustStileWidthChoiceEnabled,
        &TCatalog::fGetCurrCustPanelChoiceEnabled,
    };
    for (Lookup f : lookups)
        EXPECT_NO_THROW((c.*f)());
    // The custom shop catalog, disabled here in the maker's column.
    moveTo(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "CUS");
    EXPECT_FALSE(c.fGetCurrCatalogChoiceEnabled());
    moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "JX*S");
    EXPECT_FALSE(c.fGetAllowCustCab());
}

// Each lookup answers its own table's flag on the current row: the sample's row is enabled,
// and with that one cell cleared the lookup says so while a neighbouring row stays enabled.
TEST_F(CatalogTest, EachLookupAnswersTheFlagOfItsOwnRow)
{
    using Lookup = bool (TCatalog::*)();
    const struct
    {
        Lookup lookup;
        CatalogDs ds;
        const char *table, *keyColumn, *key, *neighbour, *flag;
    } cases[] = {
        {&TCatalog::fGetStyleEnabled, CatalogDs::CabStyles, "CabStyles", "StyleAbbrev", "RPL",
         "SHK", "StyleEnabled"},
        {&TCatalog::fGetCurrChoiceEnabled, CatalogDs::ParmChoices, "RmParmChoices", "ChoiceAbbrev",
         "FG", "FGU", "ChoiceEnabled"},
        {&TCatalog::fGetCurrBoxConstChoiceEnabled, CatalogDs::TCabBoxConst, "CabBoxConstruction",
         "CBXAbbrev", "V1", "F", "CBXEnabled"},
        {&TCatalog::fGetCurrSpecieChoiceEnabled, CatalogDs::TSpecieChoice, "SpecieChoices",
         "SPCAbbrev", "CHR", "MAP", "SPCEnabled"},
        {&TCatalog::fGetCurrCatalogChoiceEnabled, CatalogDs::TCatalogChoice, "CatalogChoices",
         "CATAbbrev", "ECS", "STD", "CATEnabled"},
        {&TCatalog::fGetAllowCustCab, CatalogDs::CabStyles, "CabStyles", "StyleAbbrev", "SHK",
         "RPL", "AllowCustCab"},
        {&TCatalog::fGetCurrModEnabled, CatalogDs::CabMods, "CabMods", "ModCode", "GLSP", "FE",
         "ModEnabled"},
        {&TCatalog::fGetCurrUpperDoorChoiceEnabled, CatalogDs::TUpperDoorChoice, "UpperDoorChoices",
         "UPDNo", "2", "1", "UPDEnabled"},
        {&TCatalog::fGetCurrDrawerFrontChoiceEnabled, CatalogDs::TDrawerFrontChoice,
         "DrawerFrontChoices", "DRFNo", "2", "1", "DRFEnabled"},
        {&TCatalog::fGetCurrCustUpDoorChoiceEnabled, CatalogDs::TCustUpDoorChoice,
         "CustomUpperDoorChoices", "UPDNo", "2", "1", "UPDEnabled"},
        {&TCatalog::fGetCurrCustLoDoorChoiceEnabled, CatalogDs::TCustLoDoorChoice,
         "CustomLowerDoorChoices", "LODNo", "2", "1", "LODEnabled"},
        {&TCatalog::fGetCurrCustShallowDFChoiceEnabled, CatalogDs::TCustShallowDFChoice,
         "CustomShallowDFChoices", "DRFNo", "1", nullptr, "DRFEnabled"},
        {&TCatalog::fGetCurrCustDeepDFChoiceEnabled, CatalogDs::TCustDeepDFChoice,
         "CustomDeepDFChoices", "DRFNo", "1", nullptr, "DRFEnabled"},
        {&TCatalog::fGetCurrCustOutsideEdgeChoiceEnabled, CatalogDs::TCustOutsideEdgeChoice,
         "CustomOutsideEdgeChoices", "COENo", "2", "1", "COEEnabled"},
        {&TCatalog::fGetCurrCustInsideEdgeChoiceEnabled, CatalogDs::TCustInsideEdgeChoice,
         "CustomInsideEdgeChoices", "CIENo", "2", "1", "CIEEnabled"},
        {&TCatalog::fGetCurrCustStileWidthChoiceEnabled, CatalogDs::TCustStileWidthChoice,
         "CustomStileWidthChoices", "CSWNo", "2", "1", "CSWEnabled"},
        {&TCatalog::fGetCurrCustPanelChoiceEnabled, CatalogDs::TCustPanelChoice,
         "CustomPanelChoices", "CPNNo", "2", "1", "CPNEnabled"},
    };
    // The tables of one row have no neighbour: each of them is cleared alone.
    const auto alone = [](const auto &k) { return k.neighbour == nullptr; };
    for (const std::string version : {"AB", "AC"}) {
        std::vector<std::pair<std::string, fixtures::CatalogBuilder>> variants = {{"sample", {}}};
        fixtures::CatalogBuilder cleared;
        for (const auto &k : cases)
            if (!alone(k))
                cleared.withCell(version, k.table, k.keyColumn, k.key, k.flag, false);
            else
                variants.push_back(
                    {k.table, fixtures::CatalogBuilder().withCell(version, k.table, k.keyColumn,
                                                                  k.key, k.flag, false)});
        variants.push_back({"cleared", cleared});
        for (const auto &[variant, builder] : variants) {
            TCatalog &c = open(version, builder);
            for (const auto &k : cases) {
                SCOPED_TRACE(version + " " + variant + ": " + k.table + " " + k.key);
                const bool isCleared = variant == "cleared" ? !alone(k) : variant == k.table;
                moveTo(ds(k.ds), k.keyColumn, k.key);
                EXPECT_EQ((c.*k.lookup)(), !isCleared);
                if (k.neighbour) {
                    moveTo(ds(k.ds), k.keyColumn, k.neighbour);
                    EXPECT_TRUE((c.*k.lookup)());
                }
            }
        }
    }
}

TEST_F(CatalogTest, ALookupWithNeitherColumnRaisesFieldNotFound)
{
    TCatalog &c = open("AC", fixtures::CatalogBuilder()
                                 .withoutColumn("AC", "CatalogChoices", "CATEnabled")
                                 .withoutColumn("AC", "CatalogChoices", "CATEnabledFA"));
    c.pSetGlobalEnabledType("FA");
    EXPECT_THROW(c.fGetCurrCatalogChoiceEnabled(), db::FieldNotFound);
}

TEST_F(CatalogTest, TheDealerSetUpCopiesTheEditionFlagsAndThenReadsTheClientColumns)
{
    TCatalog &c = open("AC");
    c.pSetGlobalOEVPType("FA");
    c.pSetRmParmChoicesClientDefaults();
    c.pSetCabConstClientDefaults();
    c.pSetSpecieChoicesClientDefaults();
    c.pSetCatalogChoicesClientDefaults();
    c.pSetCabStylesClientDefaults();
    c.pSetGlobalEnabledType("Client");
    moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK");
    EXPECT_FALSE(c.fGetStyleEnabled());
    EXPECT_FALSE(ds(CatalogDs::CabStyles).field("StyleEnabledClient").asBool());
    EXPECT_TRUE(ds(CatalogDs::CabStyles).field("StyleEnabled").asBool()); // the maker's
    moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "WZ*S");
    EXPECT_TRUE(c.fGetStyleEnabled());
    moveTo(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "F");
    EXPECT_FALSE(c.fGetCurrBoxConstChoiceEnabled());
    moveTo(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "EU");
    EXPECT_TRUE(c.fGetCurrBoxConstChoiceEnabled());

    // The copies are stored in the version's files.
    TCatalog again;
    again.pSetCatalogDirectory(dir.path());
    ASSERT_TRUE(again.OpenAllTables("AC", true));
    again.pSetGlobalEnabledType("Client");
    moveTo(again.dataset(CatalogDs::CabStyles), "StyleAbbrev", "SHK");
    EXPECT_FALSE(again.fGetStyleEnabled());
}

// A copy checks both columns before it writes anything.
TEST_F(CatalogTest, ACopyWithAMissingColumnChangesNothing)
{
    TCatalog &c = open("AB");
    c.pDisableCabBoxConst("FRM"); // the client flags now differ from the maker's
    c.pSetGlobalOEVPType("FA");   // AB has no CBXEnabledFA
    EXPECT_THROW(c.pSetCabConstClientDefaults(), db::FieldNotFound);
    EXPECT_FALSE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "F", "CBXEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "EU", "CBXEnabledClient"));
    // AB's catalog choices have no client column: the copy fails, the lookup falls back.
    c.pSetGlobalOEVPType("");
    EXPECT_THROW(c.pSetCatalogChoicesClientDefaults(), db::FieldNotFound);
    c.pSetGlobalEnabledType("Client");
    moveTo(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "STD");
    EXPECT_TRUE(c.fGetCurrCatalogChoiceEnabled());
}

TEST_F(CatalogTest, ClearsTouchOnlyTheDealersColumnOfTheMatchingRows)
{
    TCatalog &c = open("AC");
    db::Table &styles = ds(CatalogDs::CabStyles);
    c.pDisableStylesBySpecie("WHT");
    EXPECT_FALSE(flagOf(styles, "StyleAbbrev", "JX*S", "StyleEnabledClient"));
    EXPECT_FALSE(flagOf(styles, "StyleAbbrev", "WZ*S", "StyleEnabledClient"));
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "SHK", "StyleEnabledClient"));
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "JX*S", "StyleEnabled"));
    c.pTurnWhiteBackOn();
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "JX*S", "StyleEnabledClient"));
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "WZ*S", "StyleEnabledClient"));

    c.pDisableStyles("FRM");
    EXPECT_FALSE(flagOf(styles, "StyleAbbrev", "SHK", "StyleEnabledClient"));
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "SHK", "StyleEnabled")); // never the maker's
    EXPECT_TRUE(flagOf(styles, "StyleAbbrev", "JX*S", "StyleEnabledClient"));

    c.pDisableFACabBoxConst("EU");
    EXPECT_FALSE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "EU", "CBXEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "F", "CBXEnabledClient"));
    // The frameless clear matches the abbreviation, not the set: box FBY is of set PLY.
    c.pDisableFACabBoxConst("PLY");
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "FBY", "CBXEnabledClient"));
    c.pDisableFACabBoxConst("FBY");
    EXPECT_FALSE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "FBY", "CBXEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCabBoxConst), "CBXAbbrev", "FBY", "CBXEnabled"));
    c.pDisableSpecieChoice("OWR");
    EXPECT_FALSE(flagOf(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "OWR", "SPCEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "MAP", "SPCEnabledClient"));
    c.pDisableCatalogChoice("ECS");
    EXPECT_FALSE(flagOf(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "ECS", "CATEnabledClient"));
    // Codes are compared exactly and never spliced into a statement.
    for (const char *odd : {"ecs", "STD' OR '1'='1", "STD\" OR 1=1 --"})
        c.pDisableCatalogChoice(odd);
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "STD", "CATEnabledClient"));
}

TEST_F(CatalogTest, ClearsOfATableWithoutTheClientColumnChangeNothing)
{
    TCatalog &c = open("AB"); // AB's catalog choices have no client column
    EXPECT_NO_THROW(c.pDisableCatalogChoice("STD"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "STD", "CATEnabled"));
}

TEST_F(CatalogTest, RoomParameterChoicesClearByCodeWithTheWildcardsExceptions)
{
    TCatalog &c = open("AC");
    db::Table &choices = ds(CatalogDs::ParmChoices);
    choices.setFilter(db::Filter().equal("ChoiceCode", "FIN"));
    choices.setFiltered(true);
    c.pDisableRoomParmChoices("HAN", "###");
    EXPECT_FALSE(choices.filtered());
    for (const auto &[abbrev, enabled] : std::vector<std::pair<std::string, bool>>{
             {"NP", true}, {"FG", true}, {"FGU", true}, {"BK1", false}, {"CP3", false}}) {
        bool found = false;
        for (choices.first(); !choices.eof(); choices.next())
            if (choices.field("ChoiceCode").asString() == "HAN" &&
                choices.field("ChoiceAbbrev").asString() == abbrev) {
                found = true;
                EXPECT_EQ(choices.field("ChoiceEnabledClient").asBool(), enabled) << abbrev;
            }
        EXPECT_TRUE(found) << abbrev;
    }
    // NP of another parameter is untouched by the HAN clear; DRA/RF clears only that row.
    c.pDisableRoomParmChoices("DRA", "RF");
    for (choices.first(); !choices.eof(); choices.next()) {
        const std::string code = choices.field("ChoiceCode").asString();
        const std::string abbrev = choices.field("ChoiceAbbrev").asString();
        const bool cleared =
            (code == "HAN" && abbrev != "NP" && abbrev != "FG" && abbrev != "FGU") ||
            (code == "DRA" && abbrev == "RF");
        EXPECT_EQ(choices.field("ChoiceEnabledClient").asBool(), !cleared) << code << "/" << abbrev;
    }
}

TEST_F(CatalogTest, PreparingADownloadedVersionReopensFiveTablesWithFreshClientFlags)
{
    TCatalog &c = open("AB");
    c.pSetGlobalOEVPType("FA");
    ASSERT_TRUE(c.pSetStyleEnabledClient("AC"));
    for (CatalogDs id : {CatalogDs::CabStyles, CatalogDs::ParmChoices, CatalogDs::TCabBoxConst,
                         CatalogDs::TSpecieChoice, CatalogDs::TCatalogChoice})
        EXPECT_EQ(c.dataset(id).tableName().substr(c.dataset(id).tableName().size() - 2), "AC");
    EXPECT_EQ(c.dataset(CatalogDs::CabMods).tableName(), "CabModsAB");
    EXPECT_FALSE(flagOf(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK", "StyleEnabledClient"));
}

TEST_F(CatalogTest, PreparingAnIncompleteVersionLeavesTheFiveTablesAsTheyWere)
{
    TCatalog &c = open("AC", fixtures::CatalogBuilder().withoutTable("AB", "CatalogChoices"));
    prompts.expectMessage(ui::MessageKind::Error, "CatalogChoicesAB");
    EXPECT_FALSE(c.pSetStyleEnabledClient("AB"));
    EXPECT_EQ(ds(CatalogDs::CabStyles).tableName(), "CabStylesAC");
    EXPECT_TRUE(ds(CatalogDs::CabStyles).isOpen());
}

// The sample's AB has no CATEnabledClient: the copies are refused before any table moves, so
// the five stay on AC and the copies already possible on AB wrote nothing.
TEST_F(CatalogTest, PreparingAVersionWithoutAClientColumnMovesAndWritesNothing)
{
    TCatalog &c =
        open("AC", fixtures::CatalogBuilder().withCell("AB", "RmParmChoices", "ChoiceAbbrev",
                                                       "FOIL", "ChoiceEnabledClient", false));
    EXPECT_THROW(c.pSetStyleEnabledClient("AB"), db::FieldNotFound);
    for (CatalogDs id : {CatalogDs::CabStyles, CatalogDs::ParmChoices, CatalogDs::TCabBoxConst,
                         CatalogDs::TSpecieChoice, CatalogDs::TCatalogChoice}) {
        EXPECT_EQ(ds(id).tableName(), std::string(catalogDesc(id).name) + "AC");
        EXPECT_TRUE(ds(id).isOpen()) << ds(id).tableName();
    }
    ASSERT_TRUE(c.OpenAllTables("AB", true));
    EXPECT_TRUE(flagOf(ds(CatalogDs::ParmChoices), "ChoiceAbbrev", "FOIL", "ChoiceEnabled"));
    EXPECT_FALSE(flagOf(ds(CatalogDs::ParmChoices), "ChoiceAbbrev", "FOIL", "ChoiceEnabledClient"));
}

// The program code picks the availability column of the current part.
TEST_F(CatalogTest, TheProgramCodeDecidesWhichPartsAreOffered)
{
    TCatalog &c = open("AC");
    const struct
    {
        const char *prgm, *part;
        bool offered;
    } cases[] = {
        {"VeltoPricing", "B12", true}, {"VeltoPricing", "MPAN", false},
        {"VP", "FOIL", false},         {"FA", "MPAN", true},
        {"CS", "MPAN", true},          {"CS", "B12", false},
        {"VT", "CUSTOM", false},       {"VT", "B12", true},
        {"VTFA", "B12", false},        {"VM", "B12", false},
        {"OE", "MPAN", true},          {"", "CUSTOM", true},
        {"XYZ", "B12", false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.prgm) + " " + k.part);
        c.pSetPRGM(k.prgm);
        ASSERT_TRUE(ds(CatalogDs::Cabinets).findKey({k.part}));
        EXPECT_EQ(c.fPRGMAdmitsCurrentPart(), k.offered);
    }
    // A version without the column offers nothing under that code.
    ASSERT_TRUE(c.OpenAllTables("AB", true));
    c.pSetPRGM("CS");
    ASSERT_TRUE(ds(CatalogDs::Cabinets).findKey({"MPAN"}));
    EXPECT_FALSE(c.fPRGMAdmitsCurrentPart());
    EXPECT_EQ(c.fGetPRGM(), "CS");
    EXPECT_FALSE(c.fPRGMUsesTablePassword());
    c.pSetPRGM("VTFA");
    EXPECT_TRUE(c.fPRGMUsesTablePassword());
    EXPECT_TRUE(c.fPRGMIsCorrand());
}

} // namespace

namespace {

using K = TCatalog::ClientClearKind;

// Every client flag of the five tables, for comparing before and after.
std::string clientFlags(TCatalog &c)
{
    const std::pair<CatalogDs, const char *> columns[] = {
        {CatalogDs::ParmChoices, "ChoiceEnabledClient"},
        {CatalogDs::TCabBoxConst, "CBXEnabledClient"},
        {CatalogDs::TSpecieChoice, "SPCEnabledClient"},
        {CatalogDs::TCatalogChoice, "CATEnabledClient"},
        {CatalogDs::CabStyles, "StyleEnabledClient"}};
    std::string out;
    for (const auto &[id, column] : columns) {
        db::Table &t = c.dataset(id);
        out += t.tableName() + ":";
        if (t.fieldExists(column))
            for (t.first(); !t.eof(); t.next())
                out += t.field(column).asBool() ? "1" : "0";
        out += "\n";
    }
    return out;
}

// The set-up resets the client flags from the edition's before it clears: a flag the dealer
// lost in an earlier set-up comes back unless an option clears it again.
TEST_F(CatalogTest, TheSetUpResetsFromTheEditionThenClearsInOneChange)
{
    TCatalog &c = open("AC");
    c.pDisableCatalogChoice("STD");
    c.pDisableStyles("FRM");
    c.pSetUpClientFlags({{K::BoxSet, "FRM"},
                         {K::FramelessBox, "FBY"},
                         {K::SpecieChoice, "OWR"},
                         {K::StylesOfSpecie, "WHT"},
                         {K::CatalogChoice, "ECS"},
                         {K::RoomParmChoice, "RF", "DRA"}});
    db::Table &box = ds(CatalogDs::TCabBoxConst);
    EXPECT_FALSE(flagOf(box, "CBXAbbrev", "F", "CBXEnabledClient"));   // of set FRM
    EXPECT_FALSE(flagOf(box, "CBXAbbrev", "FBY", "CBXEnabledClient")); // by abbreviation
    EXPECT_TRUE(flagOf(box, "CBXAbbrev", "EU", "CBXEnabledClient"));
    EXPECT_FALSE(flagOf(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "OWR", "SPCEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "MAP", "SPCEnabledClient"));
    EXPECT_FALSE(flagOf(ds(CatalogDs::CabStyles), "StyleAbbrev", "JX*S", "StyleEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK", "StyleEnabledClient"));
    EXPECT_FALSE(flagOf(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "ECS", "CATEnabledClient"));
    EXPECT_TRUE(flagOf(ds(CatalogDs::TCatalogChoice), "CATAbbrev", "STD", "CATEnabledClient"));
    db::Table &choices = ds(CatalogDs::ParmChoices);
    for (choices.first(); !choices.eof(); choices.next()) {
        const bool rf = choices.field("ChoiceCode").asString() == "DRA" &&
                        choices.field("ChoiceAbbrev").asString() == "RF";
        EXPECT_EQ(choices.field("ChoiceEnabledClient").asBool(),
                  !rf && choices.field("ChoiceEnabled").asBool())
            << choices.field("ChoiceAbbrev").asString();
    }
}

// A column missing from any of the five tables stops the set-up before it writes: the flags of
// all five stay as they were, also those whose copy comes before the missing one.
TEST_F(CatalogTest, TheSetUpWritesNothingWhenAColumnIsMissing)
{
    struct Case
    {
        const char *name, *version, *edition;
        std::vector<TCatalog::ClientClear> clears;
    };
    const Case cases[] = {
        // AB's catalog choices have no client column (the fourth table): a catalog line cannot
        // be turned off there.
        {"client column of a clear", "AB", "", {{K::CatalogChoice, "STD"}}},
        // AC has every column; the edition FX names none.
        {"edition column", "AC", "FX", {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open(k.version);
        c.pDisableFACabBoxConst("EU");
        c.pDisableRoomParmChoices("DRA", "RF");
        c.pSetGlobalOEVPType(k.edition);
        const std::string before = clientFlags(c);
        EXPECT_THROW(c.pSetUpClientFlags(k.clears), db::FieldNotFound);
        EXPECT_EQ(clientFlags(c), before);
    }
}

// An older price version without a table's client column: the other four tables are reset
// and cleared, that one is left as it is (its lookups read the base column).
TEST_F(CatalogTest, ATableWithoutAClientColumnIsLeftOutOfTheSetUp)
{
    TCatalog &c = open("AB");
    c.pDisableRoomParmChoices("DRA", "RF");
    c.pDisableFACabBoxConst("EU");
    db::Table &catalogs = ds(CatalogDs::TCatalogChoice);
    ASSERT_FALSE(catalogs.fieldExists("CATEnabledClient"));
    const std::string catalogsBefore = [&] {
        std::string out;
        for (catalogs.first(); !catalogs.eof(); catalogs.next())
            out += catalogs.field("CATAbbrev").asString() +
                   (catalogs.field("CATEnabled").asBool() ? "1 " : "0 ");
        return out;
    }();
    c.pSetUpClientFlags({{K::RoomParmChoice, "NP", "HAN"}});
    // The copies brought the edition's flags back, then the one clear ran.
    db::Table &box = ds(CatalogDs::TCabBoxConst);
    EXPECT_EQ(flagOf(box, "CBXAbbrev", "EU", "CBXEnabledClient"),
              flagOf(box, "CBXAbbrev", "EU", "CBXEnabled"));
    db::Table &choices = ds(CatalogDs::ParmChoices);
    for (choices.first(); !choices.eof(); choices.next()) {
        const std::string code = choices.field("ChoiceCode").asString();
        const std::string abbrev = choices.field("ChoiceAbbrev").asString();
        const bool cleared = code == "HAN" && abbrev == "NP";
        EXPECT_EQ(choices.field("ChoiceEnabledClient").asBool(),
                  !cleared && choices.field("ChoiceEnabled").asBool())
            << code << "/" << abbrev;
    }
    std::string catalogsAfter;
    for (catalogs.first(); !catalogs.eof(); catalogs.next())
        catalogsAfter += catalogs.field("CATAbbrev").asString() +
                         (catalogs.field("CATEnabled").asBool() ? "1 " : "0 ");
    EXPECT_EQ(catalogsAfter, catalogsBefore);
}

} // namespace
