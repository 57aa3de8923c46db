// Getters that derive their answer: from the current rows of two tables, from a prefixed
// column, by a fixed mapping, or by arithmetic; and the style photos.

#include "catalog_test_support.h"

#include "catalog/style_photo.h"
#include "platform/db/error.h"

namespace {

using Ds = CatalogDs;

// Every test of the suite runs once per price version string ("AB" and "AC"), and the fixture
// cells are written for that version.
class DerivedTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const std::string version = GetParam();

    // The getters under test read the current rows of both CabStyles and SpecieChoices, so both
    // finds must succeed before anything is read.
    void position(TCatalog &c, int style, int species)
    {
        ASSERT_TRUE(c.FindStyle(style));
        ASSERT_TRUE(c.fFindSpecieChoice(species));
    }
};

// A style without frame wood takes the current species'; the letters name a species.
TEST_P(DerivedTest, FrameWoodOfTheStyleOrItsSpecies)
{
    fixtures::CatalogBuilder builder;
    // Species 6 has a three-letter wood and species 7 has none, so the letter taken from the first
    // character and the empty case are both covered.
    const std::pair<const char *, const char *> species[] = {{"1", "P"}, {"2", "K"},   {"3", "E"},
                                                             {"4", "I"}, {"6", "OWP"}, {"7", ""}};
    for (const auto &[no, wood] : species)
        builder.withCell(version, "SpecieChoices", "SPCNo", no, "FrameWood", std::string(wood));
    // Style 2's frame wood is emptied so that it falls back to the species, while styles 1 and 4
    // carry their own letters.
    builder.withCell(version, "CabStyles", "StyleNo", "1", "FrameWood", "R")
        .withCell(version, "CabStyles", "StyleNo", "4", "FrameWood", "Z")
        .withCell(version, "CabStyles", "StyleNo", "2", "FrameWood", "");
    TCatalog &c = open(version, builder);
    const struct
    {
        int style, species;
        const char *str;
        char letter;
        const char *specie, *specieStr;
    } cases[] = {
        {2, 1, "P", 'P', "POPLAR", "POPLAR"},
        {2, 2, "K", 'K', "OAK", "RED OAK"},
        {2, 3, "E", 'E', "MAPLE", "MAPLE"},
        {2, 4, "I", 'I', "HICKORY", "HICKORY"},
        {2, 6, "OWP", 'O', "OAK", "WHT OAK PLN"},
        {2, 7, "", '\0', "", "???"},
        {1, 1, "R", 'R', "ALDER", "ALDER"}, // the style's own wins
        {4, 2, "Z", 'Z', "", "???"},
        {5, 7, "A", 'A', "ALDER", "ALDER"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::to_string(k.style) + "/" + std::to_string(k.species));
        position(c, k.style, k.species);
        EXPECT_EQ(c.FrameWoodStr(), k.str);
        EXPECT_EQ(c.FrameWood(), k.letter);
        // Seeded with text so the test shows that the getters overwrite the output rather than
        // leave or append to it.
        std::string out = "stale";
        c.fGetFrameWoodSpecie(out);
        EXPECT_EQ(out, k.specie);
        c.fGetFrameWoodSpecieStr(out);
        EXPECT_EQ(out, k.specieStr);
    }
    position(c, 2, 6);
    // Reads the species alone and takes its first letter: "OWP" gives 'O', and the empty wood of
    // species 7 gives '\0'.
    EXPECT_EQ(c.fGetSpecieChoiceFrameWood(), 'O');
    position(c, 2, 7);
    EXPECT_EQ(c.fGetSpecieChoiceFrameWood(), '\0');
}

TEST_P(DerivedTest, TheSpeciesOfAStyleAndWhatFollowsFromIt)
{
    TCatalog &c = open(version);
    // Style 1 and style 3 are checked with the same species 7, so a metal result depends on the
    // style's species and not on the species choice alone.
    position(c, 1, 2); // no species of its own: the current species' column
    EXPECT_EQ(c.fGetSpecies(), "CHR");
    EXPECT_EQ(c.fGetStyleAccSpecie(), "CHR");
    EXPECT_FALSE(c.fCabStyleMetal());
    position(c, 1, 7);
    EXPECT_TRUE(c.fCabStyleMetal());
    position(c, 3, 7);
    EXPECT_EQ(c.fGetSpecies(), "WHT");
    EXPECT_FALSE(c.fCabStyleMetal());
    position(c, 5, 1);
    EXPECT_TRUE(c.fCabStyleMetal());
}

TEST_P(DerivedTest, ConstructionTypeBlindFoldingAndAutomaticSides)
{
    TCatalog &c =
        open(version,
             fixtures::CatalogBuilder()
                 .withCell(version, "CabStyles", "StyleNo", "2", "BompConst", "HOW")
                 .withCell(version, "CabStyles", "StyleNo", "3", "BompConst", "")
                 .withCell(version, "CabBoxConstruction", "CBXNo", "3", "AutoFinished", true)
                 .withCell(version, "RmParmChoices", "ChoiceAbbrev", "FOIL", "AutoFinished", true));
    const struct
    {
        int style, box;
        const char *constType;
        bool folding;
    } cases[] = {{3, 1, "S", false},
                 {5, 1, "M", false},
                 {1, 2, "V1", false},
                 {4, 4, "S", true},
                 {2, 1, "F", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.style);
        ASSERT_TRUE(c.FindStyle(k.style));
        ASSERT_TRUE(c.fFindCabBoxConst(k.box));
        EXPECT_EQ(c.fConstType(), k.constType);
        EXPECT_EQ(c.fFolBlsParts(), k.folding);
    }
    const struct
    {
        int style, box, choice;
        // Finished sides come on from the style (3), from the box (3) or from finish choice 6
        // alone, and unfinished sides only from box 2 here.
        bool finished, unfinished;
    } sides[] = {
        {1, 1, 1, false, false}, {3, 1, 1, true, false}, {1, 3, 1, true, false},
        {1, 1, 6, true, false},  {1, 2, 1, false, true},
    };
    for (const auto &k : sides) {
        SCOPED_TRACE(std::to_string(k.style) + "/" + std::to_string(k.box) + "/" +
                     std::to_string(k.choice));
        ASSERT_TRUE(c.FindStyle(k.style));
        ASSERT_TRUE(c.fFindCabBoxConst(k.box));
        // The finish choice is located through the parameter number of "FIN", so the side flags
        // also read the current RmParmChoices row.
        ASSERT_TRUE(c.FindParmChoice(c.GetParmNo("FIN"), k.choice));
        EXPECT_EQ(c.AutoFinishedSides(), k.finished);
        EXPECT_EQ(c.AutoUNFinishedSides(), k.unfinished);
    }
}

// Box 4 is frameless with flush ends; box 3 is made frameless with plywood ends; style 2 is
// made melamine.
TEST_P(DerivedTest, FramelessFinishKeyOfAPart)
{
    TCatalog &c =
        open(version, fixtures::CatalogBuilder()
                          .withCell(version, "CabStyles", "StyleNo", "2", "SpecieColumn", "MEL")
                          .withCell(version, "CabBoxConstruction", "CBXNo", "3", "EuroStyle", true)
                          .withCell(version, "CabBoxConstruction", "CBXNo", "3", "EndType", "PLY"));
    const struct
    {
        int box, style;
        bool styleCurrent;
        int group;
        const char *key;
    } cases[] = {
        {1, 1, true, 8, ""},   // framed: no key, not even for group 8
        {4, 1, true, 1, "EU"}, // frameless, ends not plywood
        {3, 1, true, 1, ""},   // frameless with plywood ends
        {3, 2, true, 1, "EU"}, // ... but a melamine style
        {3, 2, false, 1, ""},  // ... whose style the room does not have
        {3, 1, true, 8, "EU"}, // ... and the frameless finish parts
        {3, 1, true, 7, ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::to_string(k.box) + "/" + std::to_string(k.style) + "/" +
                     std::to_string(k.group));
        ASSERT_TRUE(c.fFindCabBoxConst(k.box));
        ASSERT_TRUE(c.FindStyle(k.style));
        EXPECT_EQ(c.fFramelessFinishKey(k.styleCurrent, k.group), k.key);
    }
    // An empty key still gives "EU" for group 8, and a non-empty key passes through unchanged for
    // another group.
    EXPECT_EQ(TCatalog::fFinishKeyOfGroup("", 8), "EU");
    EXPECT_EQ(TCatalog::fFinishKeyOfGroup("VM", 9), "VM");
}

TEST_P(DerivedTest, AutomaticSidesNeedOnlyTheStylesColumn)
{
    // Removing the box and choice columns leaves style 3's own column, which is enough for both
    // answers.
    TCatalog &c = open(version, fixtures::CatalogBuilder()
                                    .withoutColumn(version, "CabBoxConstruction", "AutoFinished")
                                    .withoutColumn(version, "CabBoxConstruction", "AutoUNFinished")
                                    .withoutColumn(version, "RmParmChoices", "AutoFinished"));
    ASSERT_TRUE(c.FindStyle(3));
    EXPECT_TRUE(c.AutoFinishedSides());
    EXPECT_FALSE(c.AutoUNFinishedSides());
    TCatalog &d = open(version, fixtures::CatalogBuilder()
                                    .withoutColumn(version, "CabStyles", "AutoFinished")
                                    .withoutColumn(version, "CabStyles", "AutoUNFinished"));
    // Box 2 would answer from its own column, but with the style columns gone the getters throw
    // before reaching it.
    ASSERT_TRUE(d.fFindCabBoxConst(2)); // true there, but the style's column is required
    EXPECT_THROW(d.AutoFinishedSides(), db::FieldNotFound);
    EXPECT_THROW(d.AutoUNFinishedSides(), db::FieldNotFound);
}

TEST_P(DerivedTest, BlindTypesReadOnlyForBlindCorners)
{
    TCatalog &c = open(version);
    ASSERT_TRUE(c.FindPart("BBC42"));
    EXPECT_EQ(c.BlindType(""), 3);
    // With the "EU" prefix AC reads its EUBlindType (5), while AB has no such column and gives the
    // plain type (3).
    EXPECT_EQ(c.BlindType("EU"), version == "AC" ? 5 : 3); // AB has no EUBlindType
    ASSERT_TRUE(c.FindPart("B12"));
    EXPECT_EQ(c.BlindType("EU"), 0);
    ASSERT_TRUE(c.FindPart("B09"));
    EXPECT_TRUE(c.fGetCabinetAutoCustom(""));
    const bool euAutoCustom = version == "AC" && ds(Ds::Cabinets).field("EUAutoCustom").asBool();
    // The EU answer comes only from EUAutoCustom, which exists only in AC; B09's plain AutoCustom
    // is not used in its place.
    EXPECT_EQ(c.fGetCabinetAutoCustom("EU"), euAutoCustom); // no fall-back to AutoCustom
    TCatalog &d = open(version, fixtures::CatalogBuilder()
                                    .withoutColumn(version, "Cabinets", "BlindType")
                                    .withoutColumn(version, "Cabinets", "AutoCustom"));
    ASSERT_TRUE(d.FindPart("B12"));
    // B12 is not a blind corner, so 0 comes back without touching the removed BlindType column.
    EXPECT_EQ(d.BlindType("VM"), 0); // not a blind corner: no type column is read
    ASSERT_TRUE(d.FindPart("BBC42"));
    if (version == "AC") {
        EXPECT_EQ(d.BlindType("EU"), 5);
    }
    // BBC42 is a blind corner, so the plain type is read and the missing column throws.
    EXPECT_THROW(d.BlindType(""), db::FieldNotFound);
    ASSERT_TRUE(d.FindPart("B09")); // made to order, but the column is gone: no fall-back
    EXPECT_FALSE(d.fGetCabinetAutoCustom(""));
}

TEST_P(DerivedTest, CabinetTextsAndCounts)
{
    TCatalog &c = open(
        version, fixtures::CatalogBuilder()
                     .withCell(version, "Cabinets", "PartName", "B12", "Desc", "")
                     .withCell(version, "Cabinets", "PartName", "B12", "DLX", "DX2")
                     .withCell(version, "Cabinets", "PartName", "B15", "ProdCnt", db::Value()));
    ASSERT_TRUE(c.FindPart("B12"));
    // B12's Desc is emptied, yet the VP text still comes back in full.
    EXPECT_EQ(c.fGetCabDesc("VP"), "BASE 12\" WIDE, 1 DOOR 1 DRAWER"); // Desc empty
    ASSERT_TRUE(c.FindPart("B18"));
    EXPECT_EQ(c.fGetCabDesc("FA"), "Base 18\" Wide, 1 Door 1 Drawer");
    EXPECT_EQ(c.fGetCabDesc("VM"), "BASE 18\" WIDE, 1 DOOR 1 DRAWER");
    EXPECT_EQ(c.NoDrawers(), c.No4inchDrawers() + c.No7inchDrawers());
    EXPECT_TRUE(c.fValidProdCnt());
    ASSERT_TRUE(c.FindPart("B15"));
    // B15's ProdCnt is set to a null value, which makes the count invalid.
    EXPECT_FALSE(c.fValidProdCnt());
    // A missing column and an empty one both give B12's plain pricing formula, "CBX"; CDOOR's own
    // plain formula is empty.
    EXPECT_EQ(c.fGetCabinetPricingFormula("NoSuchColumn"), "CBX");
    EXPECT_EQ(c.fGetCabinetPricingFormula("EUPricingFormula"), "CBX"); // empty where present
    ASSERT_TRUE(c.FindPart("CDOOR"));
    EXPECT_EQ(c.fGetCabinetPricingFormula("PricingFormula"), "");

    // Machine parameters: the value, or "0" when empty or missing.
    db::Table &cabinets = ds(Ds::Cabinets);
    // Moving the Cabinets table moves the catalog's current cabinet, because the getter reads that
    // table's current row.
    for (cabinets.first(); !cabinets.eof(); cabinets.next()) {
        const std::string param =
            cabinets.fieldExists("Param1") ? cabinets.field("Param1").asString() : "";
        EXPECT_EQ(c.fGetMachineParam("", "1"), param.empty() ? "0" : param);
        // The VM parameter comes out as "0" for every cabinet, the value given for an empty or
        // missing column.
        EXPECT_EQ(c.fGetMachineParam("VM", "1"), "0");
    }

    // The accessory prefix: DLX for a deluxe style, else the cabinet's column of the species.
    ASSERT_TRUE(c.FindPart("B12"));
    // A present, non-empty column gives its value followed by one space; a missing or empty column
    // gives "".
    EXPECT_EQ(c.fGetCabAccSpecie("TicketSize"), c.fGetCabTicketSize() + " ");
    EXPECT_EQ(c.fGetCabAccSpecie("NoSuchColumn"), "");
    EXPECT_EQ(c.fGetCabAccSpecie("Desc"), ""); // empty
    position(c, 2, 1);                         // deluxe
    // The DLX cell "DX2" gets the same trailing space as the other prefixes.
    EXPECT_EQ(c.fGetCabAccPrefix(), "DX2 ");
    position(c, 1, 1);
    EXPECT_EQ(c.fGetCabAccPrefix(), ""); // no cabinet column "MAP"
    ASSERT_TRUE(c.FindPart("B18"));
    position(c, 2, 1); // deluxe, but no DLX
    EXPECT_EQ(c.fGetCabAccPrefix(), "");

    // The expectation is registered before the call so that the message the call shows is matched
    // against it.
    prompts.expectMessage(ui::MessageKind::Plain, "FinsihStr from Catalog tbl = ");
    c.pShowMyFlds();
}

TEST_P(DerivedTest, DimensionsThroughMillimetres)
{
    TCatalog &c = open(version);
    ASSERT_TRUE(c.FindPart("B12"));
    // Each dimension is converted to millimetres, rounded, and converted back to three decimals:
    // 12 in is 304.8 mm, rounded to 305, and 305 / 25.4 gives 12.008.
    EXPECT_DOUBLE_EQ(c.fGetCabEUDimens("Width"), 12.008);  // 304.8 -> 305 mm
    EXPECT_DOUBLE_EQ(c.fGetCabEUDimens("Height"), 34.488); // 876.3 -> 876 mm
    EXPECT_DOUBLE_EQ(c.fGetCabEUDimens("Depth"), 24.016);  // 609.6 -> 610 mm
    EXPECT_THROW(c.fGetCabEUDimens("Girth"), db::FieldNotFound);
}

TEST_P(DerivedTest, ModificationMaskBits)
{
    TCatalog &c =
        open(version, fixtures::CatalogBuilder()
                          .withCell(version, "CabMods", "ModCode", "CUT", "ModNo", 40)
                          .withCell(version, "Cabinets", "PartName", "B12", "ModsMask2", 128));
    ASSERT_TRUE(c.FindPart("B12"));
    ASSERT_TRUE(c.FindCabMod(1, 9));
    // ModNo 9 gives bit 8 (256), and B12's mask for that range is 511, the nine lowest bits.
    EXPECT_EQ(c.fMaskEditModsTemplate(), 256);
    EXPECT_EQ(c.fGetCurrModMaskEditModsMask(), 511);
    EXPECT_FALSE(c.fRemoveDrawers());
    ASSERT_TRUE(c.FindCabMod(8, 40));
    // ModNo 40 gives bit 7 (128) of the second mask word, which is B12's ModsMask2 set above.
    EXPECT_EQ(c.fMaskEditModsTemplate(), 128);
    EXPECT_EQ(c.fGetCurrModMaskEditModsMask(), 128);
    ASSERT_TRUE(c.FindCabMod(1, 7)); // FRTONL, whatever cabinet is current
    EXPECT_TRUE(c.fRemoveDrawers());
}

TEST(DerivedMappings, BoxSpeciesLettersAndAccessoryGroups)
{
    const std::pair<char, const char *> letters[] = {{'E', "M"}, {'P', "M"}, {'M', "M"},
                                                     {'I', "H"}, {'K', "O"}, {'Y', "C"},
                                                     {'Z', "Z"}, {'C', "C"}};
    // Several frame letters map to one box letter, and letters with no mapping, such as 'Z' and
    // 'C', pass through unchanged.
    for (const auto &[in, out] : letters)
        EXPECT_EQ(TCatalog::fGetCabinetBoxSpecie(in), out) << in;
    const std::pair<const char *, int> groups[] = {{"CC", 7},   {"CB", 7},    {"AB", 7}, {"C", 7},
                                                   {"CD", 100}, {"CCA", 100}, {"D", 100}};
    for (const auto &[in, out] : groups)
        EXPECT_EQ(TCatalog::fGetAccessoryGroupNo(in), out) << in;
}

// The photo of a style: decoded when it is a sound JPEG, a null image (the window hides the
// photo) for anything else.
TEST_P(DerivedTest, StylePhotosDecodeOrHide)
{
    TCatalog &c =
        open(version,
             fixtures::CatalogBuilder().withCell(version, "CabStyleDetail", "ImageAbbrev", "RPL",
                                                 "StyleImage", db::Blob{"not a picture at all"}));
    // Closed so that the getter must open the style detail table itself before reading.
    ds(Ds::TStyleDetail).close(); // opened on demand
    const std::string good = c.fGetStyleImage("SHK");
    EXPECT_EQ(c.fGetStyleImageComment(), "Shaker door");
    // The fixture's SHK photo is a valid JPEG of 96 by 128 pixels.
    const QImage image = catalog::decodeStylePhoto(good);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 96);
    EXPECT_EQ(image.height(), 128);
    EXPECT_TRUE(c.fGetStyleImage("NOPE").empty());
    EXPECT_TRUE(catalog::decodeStylePhoto(c.fGetStyleImage("NOPE")).isNull());
    // RPL has a blob, but it is plain text rather than a JPEG, so the decoder returns a null image
    // instead of an error.
    EXPECT_TRUE(catalog::decodeStylePhoto(c.fGetStyleImage("RPL")).isNull());

    // A picture whose frame header claims 65535 x 65535 pixels.
    std::string huge = good;
    // In a baseline JPEG's SOF0 segment, the two-byte marker is followed by a two-byte length and
    // a one-byte precision, so height and width start 5 bytes after the marker.
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    huge.replace(sof + 5, 4, "\xFF\xFF\xFF\xFF");
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),                              // cut short
        good.substr(0, 2) + std::string(500, 'x'),                    // a start marker and noise
        huge, good + std::string(catalog::kMaxStylePhotoBytes, '\0'), // absurdly large data
    };
    for (const auto &bytes : damaged)
        EXPECT_TRUE(catalog::decodeStylePhoto(bytes).isNull()) << bytes.size();
}

// Both price versions run the whole suite, so version-dependent expectations branch on "AC".
INSTANTIATE_TEST_SUITE_P(PriceVersions, DerivedTest, ::testing::Values("AB", "AC"));

} // namespace
