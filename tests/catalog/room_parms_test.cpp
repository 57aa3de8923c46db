// Room parameters: the enabled state with its override flags, the resets run at every start,
// the display index; and the import conversion tables.

#include "catalog_test_support.h"

#include "platform/db/error.h"

namespace {

bool parmEnabled(TCatalog &c, const std::string &code)
{
    db::Table &t = c.dataset(CatalogDs::RmParms);
    for (t.first(); !t.eof(); t.next())
        if (t.field("ParmCode").asString() == code)
            return t.field("ParmEnabled").asBool();
    ADD_FAILURE() << "no parameter " << code;
    return false;
}

void moveToParm(TCatalog &c, const std::string &code)
{
    db::Table &t = c.dataset(CatalogDs::RmParms);
    for (t.first(); !t.eof(); t.next())
        if (t.field("ParmCode").asString() == code)
            return;
    FAIL() << "no parameter " << code;
}

// The later flagged column that is not empty wins; an empty one leaves the value before it.
TEST_F(CatalogTest, OverrideFlagsDecideTheEnabledStateInOrder)
{
    const struct
    {
        const char *name;
        db::Value duoTone, brenmoor;
        bool duoFlag, brenmoorFlag, expected;
    } cases[] = {
        {"no flags: DefaultSelection", true, false, false, false, true},
        {"duo tone only", false, true, true, false, false},
        {"both set, Brenmoor false wins", true, false, true, true, false},
        {"both set, Brenmoor empty keeps DuoTone", true, db::Value(), true, true, true},
        {"Brenmoor flag, column empty", db::Value(), db::Value(), false, true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c =
            open("AC", fixtures::CatalogBuilder()
                           .withCell("AC", "RoomParms", "ParmCode", "HIN", "DuoTone", k.duoTone)
                           .withCell("AC", "RoomParms", "ParmCode", "HIN", "Brenmoor", k.brenmoor));
        c.pSetGlobalDuoTone(k.duoFlag);
        c.pSetGlobalBrenmoor(k.brenmoorFlag);
        moveToParm(c, "HIN");
        EXPECT_EQ(c.fCheckGlobalParmEnabled(), k.expected);
    }
}

TEST_F(CatalogTest, WithoutDefaultSelectionParmEnabledDecides)
{
    TCatalog &c = open("AB");  // the older room parameters have no DefaultSelection
    c.pSetGlobalDuoTone(true); // and no DuoTone: the flag is not consulted
    moveToParm(c, "HDO");
    EXPECT_FALSE(c.fCheckGlobalParmEnabled());
    moveToParm(c, "HIN");
    EXPECT_TRUE(c.fCheckGlobalParmEnabled());
}

// Each override flag reads its own column only: set alone, it flips the one parameter whose
// column in the sample (or, for the expanded group, one cell here) differs from DefaultSelection.
TEST_F(CatalogTest, EachOverrideFlagReadsItsOwnColumn)
{
    TCatalog &c = open("AC", fixtures::CatalogBuilder().withCell("AC", "RoomParms", "ParmCode",
                                                                 "HDO", "DODFSpecie", true));
    using Setter = void (TCatalog::*)(bool);
    const struct
    {
        Setter set;
        const char *code; // flipped by this flag
        bool byDefault;
    } flags[] = {
        {&TCatalog::pSetGlobalDuoTone, "FN1", false},           // DuoTone T
        {&TCatalog::pSetGlobalDODFSpecie, "HDO", false},        // DODFSpecie T
        {&TCatalog::pSetGlobalExteriorFin, "EXT", false},       // ExteriorFin T
        {&TCatalog::pSetGlobalBrenmoor, "HAN", true},           // Brenmoor F
        {&TCatalog::pSetGlobalCustomStyleParms, "CUPD", false}, // CustomStyleParms T
    };
    for (const auto &flag : flags) {
        for (const auto &other : flags)
            (c.*other.set)(false);
        (c.*flag.set)(true);
        for (const auto &parm : flags) {
            SCOPED_TRACE(std::string(flag.code) + " flag, parameter " + parm.code);
            moveToParm(c, parm.code);
            EXPECT_EQ(c.fCheckGlobalParmEnabled(),
                      &parm == &flag ? !parm.byDefault : parm.byDefault);
        }
    }
}

TEST_F(CatalogTest, ASetFlagWhoseColumnIsMissingRaises)
{
    TCatalog &c =
        open("AC", fixtures::CatalogBuilder().withoutColumn("AC", "RoomParms", "Brenmoor"));
    moveToParm(c, "HIN");
    EXPECT_NO_THROW(c.fCheckGlobalParmEnabled());
    c.pSetGlobalBrenmoor(true);
    EXPECT_THROW(c.fCheckGlobalParmEnabled(), db::FieldNotFound);
}

TEST_F(CatalogTest, TheStartResetsWriteTheParameterFlagsAndKeepTheIndex)
{
    TCatalog &c = open("AC");
    c.pSetRmParmsIndex("VPSort");
    c.pSetRmParmEnabled("FIN", false);
    c.pSetRmParmEnabled("FN1", true);
    c.pResetVeltoStylesRmParms();
    for (const char *code : {"FIN", "FOP", "FSN"})
        EXPECT_TRUE(parmEnabled(c, code)) << code;
    for (const char *code : {"FN1", "FO1", "FS1", "FN2", "FO2", "FS2"})
        EXPECT_FALSE(parmEnabled(c, code)) << code;
    EXPECT_EQ(c.dataset(CatalogDs::RmParms).indexName(), "VPSORT");

    c.pResetVPPullRmParms();
    EXPECT_FALSE(parmEnabled(c, "HAN"));
    EXPECT_TRUE(parmEnabled(c, "HDO"));
    c.pResetOEPullRmParms();
    EXPECT_TRUE(parmEnabled(c, "HAN"));
    EXPECT_FALSE(parmEnabled(c, "HDR"));
    c.pSetRmParmEnabled("NOPE", true); // an unknown code changes nothing

    TCatalog again; // the flags are stored in the version's file
    again.pSetCatalogDirectory(dir.path());
    ASSERT_TRUE(again.OpenAllTables("AC", true));
    EXPECT_FALSE(parmEnabled(again, "HDR"));
    EXPECT_TRUE(parmEnabled(again, "FOP"));
}

TEST_F(CatalogTest, TheDisplayIndexIsFoundOnlyByItsUpperCaseName)
{
    const struct
    {
        const char *version, *fileIndex, *argument, *expected;
    } cases[] = {
        {"AC", "VPSORT", "VPSort", "VPSORT"},  {"AC", "VPSORT", "vpsort", "VPSORT"},
        {"AB", "", "VPSort", "PRIMARY"},       {"AC", "VPSort", "VPSort", "PRIMARY"},
        {"AC", "VPSORT", "NoSuch", "PRIMARY"}, {"AC", "VPSORT", "PRIMARY", "PRIMARY"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.version) + " " + k.fileIndex + " " + k.argument);
        fixtures::CatalogBuilder b;
        if (std::string(k.fileIndex) == "VPSort")
            b.withIndexName("AC", "RoomParms", "VPSORT", "VPSort");
        TCatalog &c = open(k.version, b);
        c.pSetRmParmsIndex(k.argument);
        db::Table &t = c.dataset(CatalogDs::RmParms);
        EXPECT_TRUE(t.isOpen());
        EXPECT_EQ(t.indexName(), k.expected);
        t.first();
        EXPECT_EQ(t.field("ParmCode").asString(), "STY");
    }
    // In display order the species comes straight after the door style.
    TCatalog &c = open("AC");
    db::Table &t = c.dataset(CatalogDs::RmParms);
    // Switched in place or opened again after a close, the table stands on its first row.
    t.last();
    c.pSetRmParmsIndex("VPSort");
    EXPECT_EQ(t.field("ParmCode").asString(), "STY");
    t.close();
    c.pSetRmParmsIndex("VPSort");
    ASSERT_TRUE(t.isOpen());
    EXPECT_EQ(t.field("ParmCode").asString(), "STY");
    std::vector<std::string> codes;
    for (t.first(); !t.eof() && codes.size() < 4; t.next())
        codes.push_back(t.field("ParmCode").asString());
    EXPECT_EQ(codes, (std::vector<std::string>{"STY", "SPC", "CAT", "CBX"}));
}

TEST_F(CatalogTest, TwentyTwentyCodesConvertWithTheirSides)
{
    TCatalog &c = open("AC");
    c.pOpen2020ConversionTable();
    c.pOpenCabVisConversionTable();
    const struct
    {
        const char *code, *part, *hinge, *blind;
    } cases[] = {{"BASE12L", "B12", "L", "N"},      {"BBC42R", "BBC42", "B", "R"},
                 {"WBC2430L", "WBC2430", "R", "L"}, {"B3021", "B30", "B", "N"},
                 {"OBSOLETE1", "", "B", "N"},       {"NOT-THERE", "NOT-THERE", "B", "N"}};
    for (const auto &k : cases) {
        std::string part = "x", hinge = "x", blind = "x";
        c.pGetPartInfoFrom2020(k.code, part, hinge, blind);
        EXPECT_EQ(part, k.part) << k.code;
        EXPECT_EQ(hinge, k.hinge) << k.code;
        EXPECT_EQ(blind, k.blind) << k.code;
    }
    std::string part;
    c.pGetPartInfoFromCabVis("CV-W3036", part);
    EXPECT_EQ(part, "W3036");
    c.pGetPartInfoFromCabVis("CV-NONE", part);
    EXPECT_EQ(part, "CV-NONE");
    c.pOpen2020ConversionTable(); // already open: nothing happens
    EXPECT_TRUE(c.dataset(CatalogDs::T2020Conv).isOpen());
}

} // namespace
