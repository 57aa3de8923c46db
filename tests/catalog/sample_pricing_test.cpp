// The sample catalog's own parts priced as they stand at both price versions: every custom part
// type, the Corrand and metal box columns, the item upcharge and the parts without a price.
// Values are the sample's cells, worked out by hand.

#include "catalog_test_support.h"
#include "pricing_test_support.h"

namespace {

using pricing_test::PartCall;

class SamplePricingTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    const std::string version = GetParam();
    // The version's value of a case: AB's, or AC's where the two price lists differ.
    double of(double ab, double ac) const { return version == "AB" ? ab : ac; }
};

TEST_P(SamplePricingTest, EachPartPricesByItsFormulaAndType)
{
    const struct
    {
        const char *part;
        int partType;
        PartCall call;
        double price;
    } cases[] = {
        // Square inch (80-99) and hundredths (106-115): the price column divided by 100.
        {"EPF85", 85, {.type = "ALL"}, 12.5},
        {"EPF99", 99, {.type = "ALL"}, 9},
        {"CBL110", 110, {.type = "ALL"}, 3.5},
        // A custom cabinet has its fixed price though its column is empty.
        {"Cust-Cabinet", 100, {.type = "ALL"}, 4000},
        // Square foot, fixed price, metric, metal insert and plywood panel keep the column.
        {"WPAN120", 120, {.type = "ALL"}, 22},
        {"FIX600", 600, {.type = "ALL"}, 145},
        {"MPAN1200", 1200, {.type = "ALL"}, 0.18},
        {"MTL1405", 1405, {.type = "ALL"}, 31},
        {"PLY2331", 2331, {.type = "ALL"}, 12},
        // Names with a quote, a star and an underscore price like the parts they copy.
        {"O'BRIEN", 1, {.type = "CBX"}, of(187, 197)},
        {"*W30", 2, {.type = "CBX"}, of(241, 254)},
        {"B_1", 1, {.type = "CBX"}, of(171, 180)},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.part);
        ASSERT_TRUE(c.FindPart(k.part));
        c.CurrentPartType = 0;
        EXPECT_DOUBLE_EQ(pricing_test::partPrice(c, k.call), k.price);
        EXPECT_EQ(c.CurrentPartType, k.partType);
    }
}

TEST_P(SamplePricingTest, CorrandAndMetalBoxColumnsAndTheItemUpcharge)
{
    const struct
    {
        const char *name, *part;
        PartCall call;
        double price;
    } cases[] = {
        {"Corrand cherry box", "B09", {.type = "CBX", .cbx = "C*CRND"}, of(214, 225)}, // x 1.25
        {"Corrand box without its column", "B09", {.type = "CBX", .cbx = "R*CRND"}, -1},
        {"metal box", "B09", {.type = "CBX", .cbx = "M*F-M"}, of(239, 252)}, // 239.4, 252
        {"Corrand species", "CM8", {.type = "SPC", .spc = "CRND-M"}, 60},
        // B27AG carries an item upcharge of 1.1, rounded to whole units.
        {"item upcharge on the style column", "B27AG", {}, of(472, 497)},     // 471.9, 497.2
        {"item upcharge on the box", "B27AG", {.type = "CBX"}, of(276, 290)}, // 276.1, 290.4
        {"item upcharge left out", "B27AG", {.applyItemUpcharge = false}, of(429, 452)},
        // -1 is no price; other negative prices pass as stored.
        {"box priced -1", "B15NA1", {.type = "CBX"}, -1},
        {"box priced -2", "B15NA2", {.type = "CBX"}, -2},
        {"box priced -3", "B15NA3", {.type = "CBX"}, -3},
        {"-1 box with a door", "B15NA1", {.type = "CBX", .counts = {0, 1}}, -1},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(c.FindPart(k.part));
        EXPECT_DOUBLE_EQ(pricing_test::partPrice(c, k.call), k.price);
    }
}

TEST_P(SamplePricingTest, TallCabinetsAreThoseOver96InchesBelowGroup100)
{
    const struct
    {
        const char *part;
        bool tall;
    } cases[] = {{"P2496", false}, {"P2497", true}, {"P24108", true}, {"CRN97", false}};
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        ASSERT_TRUE(c.FindPart(k.part));
        EXPECT_EQ(c.fTallCabinet(), k.tall) << k.part;
    }
}

// The tall group's modifications as the sample stores them, on a drawer base (one 4-inch and
// two 7-inch drawers) in a Shaker room.
TEST_P(SamplePricingTest, TheSampleModificationsPriceByTheirOwnValues)
{
    const auto dimens = [](double d) {
        PricingRec pr;
        pr.ModDimens = d;
        return pr;
    };
    const struct
    {
        const char *name;
        int modNo, box;
        PricingRec pr;
        double price;
    } cases[] = {
        {"type 0 prices nothing", 4, 1, {}, 0},
        {"type 13 prices nothing", 7, 1, {}, 0},
        {"type 25 prices nothing", 14, 1, {}, 0},
        {"type 4 above its cutoff of 12", 5, 1, dimens(13), 1 * 5 + 30 + 2 * 7},
        {"type 4 at its cutoff", 5, 1, dimens(12), 1 * 4 + 20 + 2 * 6},
        {"type 29 on a framed box", 18, 1, {}, 25},
        {"type 29 on a plywood framed box", 18, 3, {}, 25},
        {"type 29 on a frameless box", 18, 4, {}, 15},
    };
    TCatalog &c = open(version);
    ASSERT_TRUE(c.FindPart("DB15"));
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(c.FindCabMod(3, k.modNo));
        ASSERT_TRUE(c.fFindCabBoxConst(k.box));
        EXPECT_DOUBLE_EQ(pricing_test::modPrice(c, {.pr = k.pr}), k.price);
    }
    // Two of the rows depend on another of the group.
    db::Table &mods = ds(CatalogDs::CabMods);
    for (const auto &[modNo, depends] : {std::pair{6, 3}, {9, 8}, {5, 0}}) {
        ASSERT_TRUE(c.FindCabMod(3, modNo));
        EXPECT_EQ(mods.field("DependModNo").asInt(), depends) << modNo;
    }
    // The three extra values and the peninsula charge are AC's alone.
    ASSERT_TRUE(c.FindCabMod(3, 10));
    EXPECT_EQ(mods.fieldExists("PriceVal9"), version == "AC");
    EXPECT_EQ(mods.fieldExists("PeninsulaCharge"), version == "AC");
}

// The extended stile (price type 6) by the style's frame wood: "M" of the thermofoil style is in
// the frame-wood table (PriceVal3, 22 at both versions), "Z" of the slab style is not. On a
// peninsula the unknown wood's price doubles: AC's row carries the charge, and AB's rows, which
// lack the column, count as carrying it.
TEST_P(SamplePricingTest, ExtendedStilesByTheFrameWoodInAndOutOfTheTable)
{
    PricingRec two;
    two.NoExtStiles = 2;
    const struct
    {
        const char *name, *part;
        int style;
        double price;
    } cases[] = {
        {"frame wood in the table", "B30", 3, 2 * 22},
        {"frame wood not in the table", "B30", 4, 999},
        {"not in the table, on a peninsula", "PB36", 4, 1998},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(c.FindPart(k.part));
        ASSERT_TRUE(c.FindStyle(k.style));
        ASSERT_TRUE(c.FindCabMod(1, 6));
        EXPECT_DOUBLE_EQ(pricing_test::modPrice(c, {.pr = two}), k.price);
    }
}

// The enabled newer styles price a B12 from their own style column (no item upcharge).
TEST_P(SamplePricingTest, TheNewerStylesPriceFromTheirOwnColumns)
{
    const struct
    {
        const char *style;
        double price;
    } cases[] = {
        {"CB*C", of(361, 381)}, {"MR*M", of(306, 322)}, {"OH*O", of(292, 308)},
        {"PX*P", of(264, 278)}, {"WG*S", of(320, 337)},
    };
    TCatalog &c = open(version);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.style);
        ASSERT_TRUE(c.FindPart("B12"));
        EXPECT_DOUBLE_EQ(pricing_test::partPrice(c, {.style = k.style}), k.price);
    }
}

INSTANTIATE_TEST_SUITE_P(PriceVersions, SamplePricingTest, ::testing::Values("AB", "AC"));

} // namespace
