// Opening the catalog at a price version: names, the two groups, failures that leave the
// catalog whole on its old version, closing and renaming.

#include "catalog_test_support.h"

#include "platform/db/error.h"
#include "platform/db/files.h"

#include <set>

namespace {

// Returns the name the dataset is bound to; the tests compare it with the descriptor's name plus
// the version suffix.
std::string nameOf(TCatalog &c, CatalogDs id)
{
    return c.dataset(id).tableName();
}

TEST_F(CatalogTest, OpensEveryVersionedTableAtTheVersion)
{
    for (const std::string version : {"AB", "AC"}) {
        SCOPED_TRACE(version);
        TCatalog &c = open(version);
        // Walks the datasets by casting each int below kVersionedDsCount to CatalogDs, so this
        // relies on the versioned datasets taking the first enumerator values.
        for (int i = 0; i < kVersionedDsCount; ++i) {
            const auto &desc = catalogDesc(CatalogDs(i));
            EXPECT_TRUE(c.dataset(CatalogDs(i)).isOpen()) << desc.name;
            EXPECT_EQ(nameOf(c, CatalogDs(i)), std::string(desc.name) + version);
        }
        EXPECT_EQ(c.priceVersion(), version);
        EXPECT_FALSE(c.OpenFailed);
        // Besides the names, opening sets each table's index, and CabStyles sits on its first row,
        // SHK, on PRIMARY.
        EXPECT_EQ(c.dataset(CatalogDs::Cabinets).indexName(), "PARTNAMEINDEX");
        EXPECT_EQ(c.dataset(CatalogDs::CabStyles).indexName(), "PRIMARY");
        EXPECT_EQ(c.dataset(CatalogDs::CabStyles).field("StyleAbbrev").asString(), "SHK");
    }
}

TEST_F(CatalogTest, AnEmptyVersionOpensTheTablesWithoutSuffix)
{
    // The fixture copies AC's tables under an empty suffix, so opening at "" finds files named by
    // the descriptor name alone.
    TCatalog &c = open("", fixtures::CatalogBuilder().withVersionCopy("AC", ""));
    EXPECT_EQ(nameOf(c, CatalogDs::CabStyles), "CabStyles");
    EXPECT_EQ(nameOf(c, CatalogDs::TModMullionDoorChoice), "ModMullionDoorChoices");
}

TEST_F(CatalogTest, AVersionIsUpperCasedAndTheFixedTablesKeepTheirNames)
{
    // Opening at "ac" yields names ending in AC, so the version is upper-cased before it names a
    // file.
    TCatalog &c = open("ac");
    EXPECT_EQ(nameOf(c, CatalogDs::CabMods), "CabModsAC");
    c.pOpen2020ConversionTable();
    // After a switch to AB, the fixed tables keep their unsuffixed names, and the conversion table
    // opened on demand is still open.
    ASSERT_TRUE(c.OpenAllTables("AB", true));
    EXPECT_EQ(nameOf(c, CatalogDs::T2020Conv), "2020Conversion");
    EXPECT_EQ(nameOf(c, CatalogDs::TCabVisConv), "CabVisConversion");
    EXPECT_EQ(nameOf(c, CatalogDs::TSelByStyle), "SelectionsByCabStyles");
    EXPECT_TRUE(c.dataset(CatalogDs::T2020Conv).isOpen());
}

TEST_F(CatalogTest, OpeningTwiceAtTheSameVersionReopensNothing)
{
    TCatalog &c = open("AC");
    // The test holds the table's address and leaves its cursor on the second row; both must be
    // unchanged after a second call at the same version.
    db::Table *styles = &c.dataset(CatalogDs::CabStyles);
    styles->next();
    const std::string second = styles->field("StyleAbbrev").asString();
    ASSERT_TRUE(c.OpenAllTables("AC", true));
    EXPECT_EQ(&c.dataset(CatalogDs::CabStyles), styles);
    EXPECT_EQ(styles->field("StyleAbbrev").asString(), second);
}

TEST_F(CatalogTest, ASwitchKeepsEachTablesIndexWhereTheNewVersionHasIt)
{
    TCatalog &c = open("AC");
    c.pSetRmParmsIndex("VPSort");
    // SPCABBREV exists at AB as well, so the switch carries it over; RmParms' VPSort does not,
    // hence PRIMARY below.
    c.dataset(CatalogDs::TSpecieChoice).setIndexName("SPCABBREV");
    ASSERT_TRUE(c.OpenAllTables("AB", true));
    EXPECT_EQ(c.dataset(CatalogDs::TSpecieChoice).indexName(), "SPCABBREV");
    // The older version has no display index: its room parameters open on PRIMARY.
    EXPECT_EQ(c.dataset(CatalogDs::RmParms).indexName(), "PRIMARY");
}

// A version that lacks a table of group 1 is not available: the catalog stays whole on the
// version it had, and the failure is shown.
TEST_F(CatalogTest, AMissingFirstGroupTableLeavesTheCatalogOnItsOldVersion)
{
    // These three are tables of group 1; the error message names the missing file as table name
    // plus version, e.g. "CabModsAB".
    for (const char *table : {"CabMods", "CabStyles", "SpecialReports"}) {
        SCOPED_TRACE(table);
        TCatalog &c = open("AC", fixtures::CatalogBuilder().withoutTable("AB", table));
        prompts.expectMessage(ui::MessageKind::Error, std::string(table) + "AB");
        EXPECT_FALSE(c.OpenAllTables("AB", true));
        EXPECT_TRUE(c.OpenFailed);
        EXPECT_EQ(c.priceVersion(), "AC");
        // After the refused switch, every versioned table is still open under its AC name, not
        // half moved to AB.
        for (int i = 0; i < kVersionedDsCount; ++i) {
            db::Table &t = c.dataset(CatalogDs(i));
            EXPECT_TRUE(t.isOpen());
            EXPECT_EQ(t.tableName(), std::string(catalogDesc(CatalogDs(i)).name) + "AC");
        }
        // The old tables remain usable: the first CabMods row at AC is still DEPTHR.
        c.dataset(CatalogDs::CabMods).first();
        EXPECT_EQ(c.dataset(CatalogDs::CabMods).field("ModCode").asString(), "DEPTHR");
        // A later good opening clears the failure.
        ASSERT_TRUE(c.OpenAllTables("AC", true));
        EXPECT_FALSE(c.OpenFailed);
    }
}

// A table of group 2 that does not open is left closed under the new name, without a message;
// the version opens and every other table is on it.
TEST_F(CatalogTest, AMissingSecondGroupTableIsLeftClosedOnTheNewVersion)
{
    // Group 2 tables, each paired with its dataset id so the loop below can expect exactly that
    // one to be closed.
    const std::pair<const char *, CatalogDs> cases[] = {
        {"CustomDoorLimits", CatalogDs::tCustDoorLimits},
        {"PanelPricing", CatalogDs::TPanelPricing},
        {"ModMullionDoorChoices", CatalogDs::TModMullionDoorChoice}};
    for (const auto &[table, id] : cases) {
        SCOPED_TRACE(table);
        TCatalog &c = open("AC", fixtures::CatalogBuilder().withoutTable("AB", table));
        EXPECT_TRUE(c.OpenAllTables("AB", true));
        EXPECT_FALSE(c.OpenFailed);
        EXPECT_EQ(c.priceVersion(), "AB");
        for (int i = 0; i < kVersionedDsCount; ++i) {
            db::Table &t = c.dataset(CatalogDs(i));
            EXPECT_EQ(t.tableName(), std::string(catalogDesc(CatalogDs(i)).name) + "AB");
            // Exactly one table is closed: the missing one, yet still renamed to its AB name.
            EXPECT_EQ(t.isOpen(), CatalogDs(i) != id) << t.tableName();
        }
        // Back on a complete version the table opens again.
        ASSERT_TRUE(c.OpenAllTables("AC", true));
        EXPECT_TRUE(c.dataset(id).isOpen());
    }
}

// OpenFailed tells of the last call only, also when that call refused the version text.
TEST_F(CatalogTest, OpenFailedIsResetAtEveryCall)
{
    TCatalog &c = open("AC", fixtures::CatalogBuilder().withoutTable("AB", "CabGroups"));
    prompts.expectMessage(ui::MessageKind::Error, "CabGroupsAB");
    EXPECT_FALSE(c.OpenAllTables("AB", true));
    ASSERT_TRUE(c.OpenFailed);
    prompts.expectMessage(ui::MessageKind::Error, "is not valid");
    // "A/B" is refused as version text; OpenFailed then goes back to false although the call
    // returns false, so false with OpenFailed clear means the text was refused, not a table.
    EXPECT_FALSE(c.OpenAllTables("A/B", true));
    EXPECT_FALSE(c.OpenFailed);
}

// A plain file where the catalog keeps an encrypted table is refused like a missing one.
TEST_F(CatalogTest, APlainFileDoesNotStandInForAnEncryptedTable)
{
    for (const CatalogDs id : {CatalogDs::CabMods, CatalogDs::TSpecieChoice}) {
        const db::TableDesc &desc = catalogDesc(id);
        SCOPED_TRACE(desc.name);
        TCatalog &c = make();
        // The table's file is deleted and recreated by db::createTable as a plain table from the
        // same definition.
        std::filesystem::remove(dir.path() / desc.fileName("AB"));
        db::createTable(dir.path(), desc.definition("AB"), db::Key());
        // Group membership follows enum order: ids below kFirstGroupCount belong to group 1.
        const bool firstGroup = int(id) < kFirstGroupCount;
        if (firstGroup)
            prompts.expectMessage(ui::MessageKind::Error, "not encrypted");
        // A group 1 table makes the whole call fail with a "not encrypted" message; a group 2
        // table is only left closed while the call succeeds.
        EXPECT_EQ(c.OpenAllTables("AB", true), !firstGroup);
        EXPECT_EQ(c.OpenFailed, firstGroup);
        EXPECT_FALSE(c.dataset(id).isOpen());
    }
}

TEST_F(CatalogTest, TheFirstOpeningFailsWholeWhenATableIsMissing)
{
    // make() gives a catalog never opened, so there is no old version to fall back on.
    TCatalog &c = make(fixtures::CatalogBuilder().withoutTable("AB", "SpecialReports"));
    prompts.expectMessage(ui::MessageKind::Error, "SpecialReportsAB");
    EXPECT_FALSE(c.OpenAllTables("AB", true));
    EXPECT_TRUE(c.OpenFailed);
    // The failed first opening leaves even tables that exist, such as CabStyles, closed.
    EXPECT_FALSE(c.dataset(CatalogDs::CabStyles).isOpen());
}

TEST_F(CatalogTest, AWrongPasswordIsAFailedOpening)
{
    TCatalog &c = make();
    prompts.expectMessage(ui::MessageKind::Error, "CabStylesAC");
    EXPECT_FALSE(c.OpenAllTables("AC", false)); // without the password nothing opens
    EXPECT_TRUE(c.OpenFailed);
}

// A price version names files and enters statements: anything but one to four letters or
// digits is refused before it reaches either.
TEST_F(CatalogTest, AnInvalidPriceVersionIsRefusedBeforeAnyFileIsNamed)
{
    TCatalog &c = open("AC");
    // Covers a path climb, five characters, a space, a semicolon, a quote, a slash, a dot and a
    // non-ASCII byte pair.
    for (const std::string bad :
         {"../AB", "ABCDE", "A B", "AB;", "A'B", "A/B", "AB.", "\xc3\x84"}) {
        SCOPED_TRACE(bad);
        prompts.expectMessage(ui::MessageKind::Error, "is not valid");
        EXPECT_FALSE(c.OpenAllTables(bad, true));
        EXPECT_EQ(nameOf(c, CatalogDs::CabStyles), "CabStylesAC");
        // Each entry point that takes a version refuses it by returning false; a message is
        // expected before OpenAllTables and again before pSetStyleEnabledClient.
        EXPECT_FALSE(c.fSetOEVPTableName(c.dataset(CatalogDs::CabStyles), "CabStyles", bad, true));
        EXPECT_FALSE(c.pSetCatalogTablesTableName(bad));
        prompts.expectMessage(ui::MessageKind::Error, "is not valid");
        EXPECT_FALSE(c.pSetStyleEnabledClient(bad));
    }
    // After all the refusals CabStyles is still open under its AC name.
    EXPECT_TRUE(c.dataset(CatalogDs::CabStyles).isOpen());
}

TEST_F(CatalogTest, OneTableIsRenamedAndReopenedOnlyWhenItsNameChanges)
{
    TCatalog &c = open("AC");
    db::Table &mods = c.dataset(CatalogDs::CabMods);
    // The index is set in mixed case; after the rename it reads back upper-cased as MODCODEINDEX.
    mods.setIndexName("ModCodeIndex");
    ASSERT_TRUE(c.fSetOEVPTableName(mods, "CabMods", "AB", true));
    EXPECT_EQ(mods.tableName(), "CabModsAB");
    EXPECT_EQ(mods.indexName(), "MODCODEINDEX");
    EXPECT_TRUE(mods.isOpen());
    // A version with no such table throws TableNotFound instead of returning false.
    EXPECT_THROW(c.fSetOEVPTableName(mods, "CabMods", "ZZ", true), db::TableNotFound);
}

TEST_F(CatalogTest, CloseAllTablesLeavesTheFivePricingTablesOpen)
{
    TCatalog &c = open("AC");
    // Which tables stay open is given by each descriptor's closedByCloseAll flag; at AC five do.
    c.CloseAllTables();
    int open = 0;
    for (int i = 0; i < kVersionedDsCount; ++i)
        if (c.dataset(CatalogDs(i)).isOpen()) {
            ++open;
            EXPECT_FALSE(catalogDesc(CatalogDs(i)).closedByCloseAll);
        }
    EXPECT_EQ(open, 5);
    EXPECT_TRUE(c.dataset(CatalogDs::TDoorDFPrice).isOpen());
}

// The five pricing tables of group 2 and the conversion tables opened on demand stay open; every
// other table of both groups closes.
TEST_F(CatalogTest, CloseAllTablesClosesBothGroupsButThePricingAndConversionTables)
{
    TCatalog &c = open("AC");
    c.pOpen2020ConversionTable();
    c.pOpenCabVisConversionTable();
    c.CloseAllTables();
    const std::set<CatalogDs> stayOpen = {CatalogDs::TParmTranslate,  CatalogDs::tCustMtlLegend,
                                          CatalogDs::tCustMtlPricing, CatalogDs::TDoorDFPrice,
                                          CatalogDs::TPanelPricing,   CatalogDs::T2020Conv,
                                          CatalogDs::TCabVisConv};
    // The loop runs past the versioned count up to TCabVisConv, so the two conversion tables
    // opened on demand are checked too; seven stay open in all.
    for (int i = 0; i <= int(CatalogDs::TCabVisConv); ++i)
        EXPECT_EQ(c.dataset(CatalogDs(i)).isOpen(), stayOpen.count(CatalogDs(i)) == 1) << i;
}

TEST_F(CatalogTest, TableNamesCanBeSetWithoutOpening)
{
    TCatalog &c = open("AC");
    // pSetCatalogTablesTableName only renames: CabMods takes the AB name but is left closed.
    ASSERT_TRUE(c.pSetCatalogTablesTableName("AB"));
    EXPECT_EQ(nameOf(c, CatalogDs::CabMods), "CabModsAB");
    EXPECT_FALSE(c.dataset(CatalogDs::CabMods).isOpen());
}

TEST_F(CatalogTest, VersionLevelTakesOnlyWholeNumbers)
{
    TCatalog &c = make();
    c.pSetVersionLevel("9999");
    EXPECT_EQ(c.VersionLevel, 9999);
    // Surrounding spaces are accepted and stripped, giving 12.
    c.pSetVersionLevel(" 12 ");
    EXPECT_EQ(c.VersionLevel, 12);
    // An empty string, trailing letters, a decimal, a word and a number beyond a 32-bit int each
    // throw invalid_argument and leave the previous level 12 in place.
    for (const char *bad : {"", "12a", "1.5", "x", "99999999999"}) {
        EXPECT_THROW(c.pSetVersionLevel(bad), std::invalid_argument) << bad;
        EXPECT_EQ(c.VersionLevel, 12);
    }
}

TEST_F(CatalogTest, TheAliasNamesTheFolderOfTheTables)
{
    TCatalog &c = make();
    // With no alias lookup set, naming the database throws logic_error.
    EXPECT_THROW(c.pSetCatalogTablesDBName("QdPricing"), std::logic_error);
    c.setAliasDirectoryLookup([this](const std::string &alias) {
        return alias == "QdPricing" ? dir.path().string() : std::string();
    });
    c.pSetCatalogTablesDBName("QdPricing");
    EXPECT_EQ(c.directory(), dir.path());
    // An alias the lookup answers with an empty string throws runtime_error; the folder set before
    // still serves the next opening.
    EXPECT_THROW(c.pSetCatalogTablesDBName("VMPricing"), std::runtime_error);
    EXPECT_TRUE(c.OpenAllTables("AC", true));
}

} // namespace
