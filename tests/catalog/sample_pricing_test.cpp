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
        {"item upcharge on the style column", "B27AG", {}, of(472, 497)}, // 471.9, 497.2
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

INSTANTIATE_TEST_SUITE_P(PriceVersions, SamplePricingTest, ::testing::Values("AB", "AC"));

} // namespace
