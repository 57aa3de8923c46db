// What the part price calculation reads from and writes to the quote: a modification's
// pricing inputs and printed text, the 28 amounts of a part, the add-on tax split and the
// across-all-styles rows.

#include "tests/fixtures/catalog_quote_fixture.h"

#include "catalog/pricing_rec.h"

namespace {

using fixtures::addRow;

// Opens the sample quote and then the catalog; setMod writes values into whichever modification
// row the quote's cursor is on.
class PartAmountsTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        openSampleQuote();
        openCatalog();
    }
    void setMod(fixtures::Row values) { fixtures::setRow(m_quote.Mods, values); }
};

// GetModInfo copies the current modification into a PricingRec: ModDimens is rounded half to even
// (12.5 to 12, 13.5 to 14, 12.51 to 13), DrawerChoiceNo is the room's Parm9 value (2 here), and
// ModNo comes from the modification found.
TEST_F(PartAmountsTest, ModificationPricingInputs)
{
    // The first part carries modifications 7 and 8; DRA is the catalog's parameter 9.
    fixtures::setRow(m_quote.Rooms, {{"Parm9", 2}});
    const struct
    {
        double stored;
        double rounded;
    } dimensions[] = {{12.5, 12}, {13.5, 14}, {12.51, 13}, {0, 0}};
    for (const auto &d : dimensions) {
        SCOPED_TRACE(d.stored);
        // Searching anew on each pass keeps setMod writing to modification 8.
        ASSERT_TRUE(m_quote.SearchForMod(8));
        setMod({{"ModDimens", d.stored}, {"NoStiles", 2}, {"ModQty", 3}});
        PricingRec pr;
        m_quote.GetModInfo(pr);
        EXPECT_EQ(pr.ModDimens, d.rounded);
        EXPECT_EQ(pr.NoExtStiles, 2);
        EXPECT_EQ(pr.ModNo, 8);
        EXPECT_EQ(pr.DrawerChoiceNo, 2);
        EXPECT_EQ(pr.ModQty, 3);
    }
}

// Only the case where catalog modification 8 meets a quote modification numbered 2 counts as a
// dependency; in every case the cursor must return to the first modification (number 7), and
// GetModInfo must give the same answer.
TEST_F(PartAmountsTest, DependentModificationIsSearchedAndTheCursorReturns)
{
    // Group 1: "Heavy Duty Box (+10%)" (8) depends on 2, "Reduce Depth" (1) on none.
    const struct
    {
        int catalogMod;
        int secondModNo;
        bool exists;
    } cases[] = {{8, 2, true}, {8, 5, false}, {1, 2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.catalogMod) + " with " + std::to_string(c.secondModNo));
        ASSERT_TRUE(m_catalog.FindCabMod(1, c.catalogMod));
        // The dependency number goes on the last modification while the cursor sits on the first,
        // so the search has to move away from the current row.
        m_quote.Mods.last();
        setMod({{"ModNo", c.secondModNo}});
        m_quote.Mods.first();
        EXPECT_EQ(m_quote.DependModExists(), c.exists);
        EXPECT_EQ(m_quote.ModNo(), 7); // back on the first modification
        PricingRec pr;
        m_quote.GetModInfo(pr);
        EXPECT_EQ(pr.DependModExists, c.exists);
    }
}

// The prompt picks what follows the catalog name: 1 the quantity, 2 and 4 the dimension with an
// inch mark, 5 and 11 the side, 12 and 13 style and finish; 7 prints "***" and the comment without
// the name, and any other prompt prints the name alone.
TEST_F(PartAmountsTest, PrintedModificationText)
{
    ASSERT_TRUE(m_catalog.FindCabMod(1, 1)); // "Reduce Depth"
    setMod({{"ModQty", 2},
            {"ModDimens", 12.5},
            {"ModSide", "L"},
            {"ModComment", "see plan"},
            {"ModStyle", "ALU"},
            {"ModFinish", "Bronze"}});
    const struct
    {
        int prompt;
        const char *text;
    } cases[] = {
        {1, "Reduce Depth - 2"},
        {2, "Reduce Depth - 12.5\""},
        {4, "Reduce Depth - 12.5\""},
        {5, "Reduce Depth - L"},
        {11, "Reduce Depth - L"},
        {7, "*** see plan"},
        {12, "Reduce Depth - ALU - Bronze"},
        {13, "Reduce Depth - ALU - Bronze"},
        {0, "Reduce Depth"},
        {8, "Reduce Depth"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prompt);
        setMod({{"ModPrompt", c.prompt}});
        EXPECT_EQ(m_quote.ModPrompt(), c.prompt);
        EXPECT_EQ(m_quote.ExtModName(" - "), c.text);
    }
    // The text is cut to 255 characters, never inside one: "Reduce Depth" (12), 150 "é", "ALU"
    // (3), then 90 of the second 150 "é" make 255.
    setMod({{"ModPrompt", 12}});
    // With a separator of 300 ASCII dashes, bytes equal characters, so the size in bytes shows the
    // 255 cut.
    EXPECT_EQ(m_quote.ExtModName(std::string(300, '-')).size(), 255u);
    // Builds n copies of the two-byte UTF-8 "é", so the cut must be counted in characters, not
    // bytes.
    auto e = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += "\xc3\xa9";
        return r;
    };
    EXPECT_EQ(m_quote.ExtModName(e(150)), "Reduce Depth" + e(150) + "ALU" + e(90));
}

// Twenty-seven amounts and a flag go in as arguments; after refresh each amount must be found in
// its own column, the flag in CNA, and the table back in Browse.
TEST_F(PartAmountsTest, TwentyEightAmountsLandInTheirColumns)
{
    m_quote.pUpdateOrderParts(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13.5, 14.5, 15.5, 16.25, 17.75,
                              18.5, 19.5, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5, 26.5, 27.5, true);
    m_quote.Parts.refresh();
    const struct
    {
        const char *column;
        double value;
    } columns[] = {
        {"DrwCt4", 1},      {"DrwCt7", 2},          {"HingeCt", 3},         {"DoorPullCt", 4},
        {"DrwPullCt", 5},   {"GripCt", 6},          {"FinEndsCt", 7},       {"UpperDoorCt", 8},
        {"LowerDoorCt", 9}, {"TallDoorCt", 10},     {"DFCt", 11},           {"DeepDFCt", 12},
        {"DrwAmt4", 13.5},  {"DrwAmt7", 14.5},      {"HingeAmt", 15.5},     {"ShipUnit", 16.25},
        {"Cubes", 17.75},   {"FEAmt", 18.5},        {"ListPrice", 19.5},    {"ModsAmt", 20.5},
        {"GripAmt", 21.5},  {"UpperDoorAmt", 22.5}, {"LowerDoorAmt", 23.5}, {"TallDoorAmt", 24.5},
        {"DFAmt", 25.5},    {"DeepDFAmt", 26.5},    {"TotalPrice", 27.5},
    };
    for (const auto &c : columns)
        EXPECT_DOUBLE_EQ(m_quote.Parts.field(c.column).asDouble(), c.value) << c.column;
    EXPECT_TRUE(m_quote.Parts.field("CNA").asBool());
    EXPECT_EQ(m_quote.Parts.state(), db::Table::State::Browse);
}

// SalesTax is a percentage: a taxed add-on keeps its price in TPrice with tax price × 7.5 / 100
// (100 gives 7.5, 2.68 gives 0.201), and an untaxed one moves its price to NTPrice with no tax.
TEST_F(PartAmountsTest, AddOnTaxSplit)
{
    fixtures::setRow(m_quote.Dealer, {{"SalesTax", 7.5}});
    // The sample quote's add-ons 1-3: 100 taxed, 40 untaxed, 2.68 taxed.
    const struct
    {
        double price;
        bool withTax;
        double tPrice, ntPrice, tax;
    } cases[] = {
        {100, true, 100, 0, 7.5},
        {40, false, 0, 40, 0},
        {2.68, true, 2.68, 0, 0.201},
    };
    m_quote.AddOns.first();
    for (const auto &c : cases) {
        // Filling the three result columns with 99 first shows that every one of them is
        // overwritten, zeros included.
        fixtures::setRow(m_quote.AddOns, {{"AddOnPrice", c.price},
                                          {"WithTax", c.withTax},
                                          {"TPrice", 99.0},
                                          {"NTPrice", 99.0},
                                          {"AddOnTax", 99.0}});
        m_quote.AddOns.next();
    }
    m_quote.AddOns.first();
    // The cursor is left on the second add-on to check that the calculation puts it back there.
    m_quote.AddOns.next();
    m_quote.pCalculateAddonTaxes();
    EXPECT_EQ(m_quote.AddOns.field("AddOnId").asInt(), 2); // stays where it was
    m_quote.AddOns.first();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_DOUBLE_EQ(m_quote.AddOns.field("TPrice").asDouble(), c.tPrice);
        EXPECT_DOUBLE_EQ(m_quote.AddOns.field("NTPrice").asDouble(), c.ntPrice);
        EXPECT_DOUBLE_EQ(m_quote.AddOns.field("AddOnTax").asDouble(), c.tax);
        m_quote.AddOns.next();
    }
}

// The first write adds six blank rows before the style row (7 in all), and later writes add one
// row each; adjusting pads the count up to a multiple of four with rows named "Z", so 8 rows stay
// 8 and 9 become 12 with three "Z".
TEST_F(PartAmountsTest, AcrossAllStylesRowsComeInBlocksOfFour)
{
    // The catalog's current style and box construction: Shaker, "Framed - Standard Box".
    ASSERT_TRUE(m_catalog.FindStyle(1));
    ASSERT_TRUE(m_catalog.fFindCabBoxConst(1));
    // Counts every row and also the rows whose StyleName equals name.
    auto rows = [&](const char *name) {
        int n = 0, named = 0;
        for (m_quote.tAcrossAllStyles.first(); !m_quote.tAcrossAllStyles.eof();
             m_quote.tAcrossAllStyles.next()) {
            ++n;
            named += m_quote.tAcrossAllStyles.field("StyleName").asString() == name;
        }
        return std::pair{n, named};
    };
    // The expected name is the style name and the box construction name joined by a space.
    const std::string style = "Shaker Framed - Standard Box";
    m_quote.pWriteToAcrossAllStyles(1234.5);
    EXPECT_EQ(rows(style.c_str()), (std::pair{7, 1})); // 6 blank rows first
    m_quote.pWriteToAcrossAllStyles(1300); // the same style again: the key is not unique
    EXPECT_EQ(rows(style.c_str()), (std::pair{8, 2}));
    m_quote.pAdjustAcrossAllStylesTable();
    EXPECT_EQ(rows("Z"), (std::pair{8, 0}));
    m_quote.pWriteToAcrossAllStyles(99);
    m_quote.pAdjustAcrossAllStylesTable();
    EXPECT_EQ(rows("Z"), (std::pair{12, 3}));
    m_quote.pEmptyAcrossAllStyles();
    EXPECT_EQ(rows("Z"), (std::pair{0, 0}));
}

using AcrossAllStylesTest = fixtures::CatalogQuoteTest;

// The style row's name, style and box construction, is cut to the column's 40 characters,
// never inside one: "Shaker " (7) and 32 "x" leave room for one "é" of two.
TEST_F(AcrossAllStylesTest, StyleNameIsCutToFortyCharacters)
{
    // The builder replaces the CBXName of box construction 1, so the joined name runs to 41
    // characters.
    openSampleQuote();
    openCatalog(fixtures::CatalogBuilder().withCell("AB", "CabBoxConstruction", "CBXNo", "1",
                                                    "CBXName",
                                                    std::string(32, 'x') + "\xc3\xa9\xc3\xa9"));
    ASSERT_TRUE(m_catalog.FindStyle(1));
    ASSERT_TRUE(m_catalog.fFindCabBoxConst(1));
    m_quote.pWriteToAcrossAllStyles(10);
    // The row just written is the last one, after the blank rows.
    m_quote.tAcrossAllStyles.last();
    EXPECT_EQ(m_quote.tAcrossAllStyles.field("StyleName").asString(),
              "Shaker " + std::string(32, 'x') + "\xc3\xa9");
}

} // namespace
