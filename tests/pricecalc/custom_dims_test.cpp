// The custom-dimension dialog's rules on the sample catalog (AB) in a Shaker room: the labels of
// a part type's limits, the fraction steps, and the item price of a size. Values worked out by
// hand from the sample's rows: CDOOR (80) 17 / 100 a square inch; Shaker's CustDoorMin 81 and
// CustDoorExtra 24; SHKF5M DOSq 9.57 and DFSq 11.08; AGAR (650) 399; the
// metal style ALU (5) CustDoorMin 57, CustDoor1 48, CustDoor5 90; the metal table's ALU band 5
// 119 (clear) and 130.62 (seeded); the fraction
// table's 32nds reduced ("6" is "3/16") and tenths ("3/10").

#include "room_fixture.h"

#include "demo/quote_reference.h"
#include "pricecalc/custom_dims.h"
#include "pricecalc/part_pricer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::CatalogBuilder;
using pricecalc_test::kShakerRoom;

class DimensionModelTest : public pricecalc_test::RoomTest
{
protected:
    void open(const CatalogBuilder &builder = {}, const std::string &version = "AB")
    {
        demo::writeQuoteReferenceRows(m_dir.path(), 46000);
        RoomTest::open(builder, version);
        setRoom(kShakerRoom);
        m_quote.Parts.first();
    }

    // Makes the current part `name` and starts a showing for its catalog type.
    void startOn(const std::string &name)
    {
        ASSERT_TRUE(m_catalog.FindPart(name)) << name;
        const int type = m_catalog.fGetPartType();
        m_quote.Parts.edit();
        m_quote.Parts.field("PartName").set(name);
        m_quote.Parts.post();
        std::string refusal;
        ASSERT_TRUE(m_model.start(type, refusal)) << refusal;
    }

    std::string priceOf(double width, double height)
    {
        return pricecalc::DimensionModel::priceText(m_model.itemPrice(width, height));
    }

    pricecalc::DimensionModel m_model{m_catalog, m_quote};
};

TEST_F(DimensionModelTest, LabelsFollowTheLimitsOfThePartType)
{
    open(CatalogBuilder()
             .withColumn("AB", "CustomDoorLimits", "DimensionMask", "")
             .withCell("AB", "CustomDoorLimits", "PartType", "210", "DimensionMask", "W x D"));
    startOn("CDOOR");
    pricecalc::DimensionTexts t = m_model.texts();
    EXPECT_EQ(t.label1, "Use Scroll bars to enter Width of the Item");
    EXPECT_EQ(t.label2, "Use Scroll bars to enter Height of the Item");
    EXPECT_EQ(t.label8, "Minimum Dimension = 6 X 6 inches  (W x H)");
    EXPECT_EQ(t.label9, "Maximum Dimension = 36 X 60 inches  (W x H)");
    EXPECT_EQ(t.label3 + "|" + t.label4 + "|" + t.label12 + "|" + t.label13,
              "Inches|fraction|inches|fraction");
    EXPECT_EQ(t.perSq, "per sq inch =>");
    EXPECT_TRUE(t.perSqShown);
    EXPECT_EQ(m_model.basePriceText(), "$ 0.17");

    // A depth mask names the second direction "Depth".
    startOn("WAIN");
    t = m_model.texts();
    EXPECT_EQ(t.label2, "Use Scroll bars to enter Depth of the Item");
    EXPECT_EQ(t.label8, "Minimum Dimension = 12 X 12 inches  (W x D)");

    // Metric parts count millimetres and tenths.
    startOn("MPAN");
    t = m_model.texts();
    EXPECT_EQ(t.label8, "Minimum Dimension = 100 X 100 millimeters  (W x H)");
    EXPECT_EQ(t.label9, "Maximum Dimension = 1200 X 2400 millimeters  (W x H)");
    EXPECT_EQ(t.label3 + "|" + t.label4 + "|" + t.label12 + "|" + t.label13,
              "Millimeters|Decimal|millimeters|decimal points");
    EXPECT_EQ(m_model.maxFractionStep(), 9);
    EXPECT_EQ(m_model.fractionText(3), "3/10");
    EXPECT_DOUBLE_EQ(m_model.decimalOf("3/10"), 0.3);

    // A fixed price hides the price per unit; a factor other than 1 prices per square foot.
    startOn("AGAR");
    EXPECT_FALSE(m_model.texts().perSqShown);
    startOn("MTLIN");
    EXPECT_EQ(m_model.texts().perSq, "per sq foot =>");
}

TEST_F(DimensionModelTest, FractionStepsStandForThirtySecondsOfAnInch)
{
    open(CatalogBuilder()
             .withColumn("AB", "CustomDoorLimits", "Increment", 16)
             .withCell("AB", "CustomDoorLimits", "PartType", "85", "Increment", 32)
             .withCell("AB", "CustomDoorLimits", "PartType", "88", "Increment", 12)
             .withCell("AB", "CustomDoorLimits", "PartType", "99", "Increment", 0));
    const struct
    {
        const char *part;
        int maxStep, step;
        const char *text;
        int position; // a stored 32nds position and the step it reopens at
        int stepOfPosition;
    } cases[] = {
        {"CDOOR", 15, 3, "3/16", 6, 3}, // 16 steps: step 3 is 6/32
        {"EPF85", 31, 6, "3/16", 6, 6}, // 32 steps: the step is the position
        {"EPF88", 11, 2, "3/16", 6, 2}, // 12 steps: 32 / 12 taken as 3
        {"EPF99", 31, 8, "1/4", 8, 8},  // no increment: 32
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        startOn(c.part);
        EXPECT_EQ(m_model.maxFractionStep(), c.maxStep);
        EXPECT_EQ(m_model.fractionText(c.step), c.text);
        EXPECT_EQ(m_model.fractionText(0), "");
        EXPECT_EQ(m_model.stepOfPosition(c.position), c.stepOfPosition);
    }
}

TEST_F(DimensionModelTest, ItemPricesOfSizes)
{
    open(CatalogBuilder()
             .withColumn("AB", "Cabinets", "NoDFs", 0)
             .withCell("AB", "Cabinets", "PartName", "EPF88", "ItemUpCharge", 1.1)
             .withCell("AB", "Cabinets", "PartName", "AGAR", "ItemUpCharge", 1.1)
             .withCell("AB", "Cabinets", "PartName", "PLYPAN", "PriceCol-SHKF5M*F", 0.0)
             .withCell("AB", "Cabinets", "PartName", "PLYPAN", "NoDFs", 1)
             .withCell("AB", "Cabinets", "PartName", "WAIN", "PriceCol-SHKF5M*F", 0.0)
             .withColumn("AB", "CustomDoorLimits", "MinPrice", 0)
             .withCell("AB", "CustomDoorLimits", "PartType", "2330", "MinPrice", 200)
             .withCell("AB", "CustomDoorLimits", "PartType", "210", "PriceFactor", 144)
             .withCell("AB", "CustomDoorLimits", "PartType", "2330", "PriceFactor", 144)
             .withCell("AB", "CustomDoorLimits", "PartType", "1300", "PriceFactor", 92903));
    const struct
    {
        const char *part;
        double width, height;
        const char *price;
    } cases[] = {
        // 720 x 0.17 = 122.4.
        {"CDOOR", 24, 30, "$ 122.00"},
        // 750 x 0.17 = 127.5, halves to the even 128; 850 x 0.17 = 144.5 to 144.
        {"CDOOR", 25, 30, "$ 128.00"},
        {"CDOOR", 34, 25, "$ 144.00"},
        // 17 is below the style's minimum 81.
        {"CDOOR", 10, 10, "$ 81.00"},
        // The upcharge once, on the rounded amount: 720 x 0.11 = 79.2 -> 79 -> 81 -> 89.1.
        {"EPF88", 24, 30, "$ 89.00"},
        // Unpriced by the part: the door rate, 15 sq ft x 9.57 = 143.55.
        {"WAIN", 48, 45, "$ 144.00"},
        // A part with drawer fronts takes the drawer-front rate: 15 x 11.08 = 166.2; the
        // plywood panel's own minimum 200 over it.
        {"PLYPAN", 36, 60, "$ 200.00"},
        {"PLYPAN", 48, 90, "$ 332.00"}, // 30 sq ft x 11.08 = 332.4
        // A foil front: 600 x 720 mm = 4.65 sq ft x 9 = 41.85 -> 42 -> 81, + the extra 24.
        {"FOIL", 600, 720, "$ 105.00"},
        // A fixed price is the part's price with its upcharge once: 399 x 1.1 = 438.9 -> 439.
        {"AGAR", 30, 20, "$ 439.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.width));
        startOn(c.part);
        EXPECT_EQ(priceOf(c.width, c.height), c.price);
    }
}

TEST_F(DimensionModelTest, MetalTablesMarkSizesOutOfRange)
{
    open(CatalogBuilder()
             .withCell("AB", "CustomDoorLimits", "PartType", "80", "PriceFactor", 144)
             .withCell("AB", "CabStyles", "StyleAbbrev", "ALU*M", "CustDoor15", 9999.0)
             .withCell("AB", "CabStyles", "StyleAbbrev", "ALU*M", "CustDoor16", 9999.0)
             .withCell("AB", "CustomDoorLimits", "PartType", "1400", "PriceFactor", 92903)
             .withCell("AB", "CustomMetalPricing", "CabStyle", "ALU", "CustDoor16", 9999.0));
    setRoom({{"STY", 5, "ALU"}});
    const struct
    {
        const char *part;
        double width, height;
        const char *price;
    } cases[] = {
        // The metal style's area prices: 1 sq ft is 48, below its minimum 57; 5 sq ft 90.
        {"CDOOR", 12, 12, "$ 57.00"},
        {"CDOOR", 24, 30, "$ 90.00"},
        // 15 sq ft reads 9999: out of range.
        {"CDOOR", 36, 60, "N/A"},
        // A foil front's extra does not turn an out-of-range 9999 into a price: 900 x 1500 mm
        // is 14.53 sq ft, band 15.
        {"FOIL", 900, 1500, "N/A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.width));
        startOn(c.part);
        EXPECT_EQ(priceOf(c.width, c.height), c.price);
    }

    // A metal insert by its door and glass: 600 x 720 mm is 4.65 sq ft, band 5.
    setRoom(kShakerRoom);
    startOn("MTLIN");
    m_model.setMetal({"ALU", "Seeded Glass"});
    EXPECT_EQ(priceOf(600, 720), "$ 131.00"); // 130.62
    m_model.setMetal({"ALU", "Clear Glass"});
    EXPECT_EQ(priceOf(600, 720), "$ 119.00");
    EXPECT_EQ(priceOf(1200, 1200), "N/A"); // 15.5 sq ft, band 16
}

TEST_F(DimensionModelTest, BasePriceNoticeAndCustomText)
{
    open(CatalogBuilder()
             .withCell("AB", "Cabinets", "PartName", "CDOOR", "PriceCol-SHKF5M*F", -100.0)
             .withCell("AB", "Cabinets", "PartName", "EPF85", "PriceCol-ALL", -200.0));
    startOn("CDOOR");
    EXPECT_EQ(m_model.basePriceText(), "$ -1");
    EXPECT_EQ(m_model.baseNotice(), "This part is not available in this style.");
    // The dialog still prices: the door rate, 100 x 9.57 = 957.
    EXPECT_EQ(priceOf(10, 10), "$ 957.00");
    startOn("EPF85");
    EXPECT_EQ(m_model.basePriceText(), "CUSTOM");
    EXPECT_EQ(m_model.baseNotice(), "");
}

TEST_F(DimensionModelTest, TypeWithoutLimitsIsRefused)
{
    open();
    ASSERT_TRUE(m_catalog.FindPart("CDOOR"));
    std::string refusal;
    EXPECT_FALSE(m_model.start(95, refusal));
    EXPECT_EQ(refusal, "No size limits are set for part type 95.");
}

// A limits row with either maximum at 0 leaves no size to enter in that direction: refused
// like a type without a row.
TEST_F(DimensionModelTest, TypeWithOneMaximumAtZeroIsRefused)
{
    open(CatalogBuilder()
             .withCell("AB", "CustomDoorLimits", "PartType", "80", "MaxWidth", 0)
             .withCell("AB", "CustomDoorLimits", "PartType", "85", "MaxHeight", 0));
    const struct
    {
        const char *part;
        int type;
    } cases[] = {{"CDOOR", 80}, {"EPF85", 85}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_TRUE(m_catalog.FindPart(c.part));
        std::string refusal;
        EXPECT_FALSE(m_model.start(c.type, refusal));
        EXPECT_EQ(refusal, "No size limits are set for part type " + std::to_string(c.type) + ".");
    }
}

// The limits rows of the sample at version AC, in the Shaker room there: CustDoorMin 85 and
// CustDoorExtra 25; SHKF5M DOSq 10.07 and DFSq 11.66.
TEST_F(DimensionModelTest, LimitsAndPricesOfTheSampleSizedParts)
{
    open({}, "AC");
    const struct
    {
        const char *part;
        const char *label2, *label8, *perSq;
        double width, height;
        const char *price;
    } cases[] = {
        // 20 x 30 x 0.19 a square inch.
        {"DR82", "Height", "Minimum Dimension = 6 X 6 inches  (W x H)", "per sq inch =>", 20, 30,
         "$ 114.00"},
        // Unpriced by the part, 16 sq ft: a drawer front at DFSq (186.56), a door at DOSq
        // (161.12).
        {"DFP130", "Height", "Minimum Dimension = 12 X 12 inches  (W x H)", "per sq foot =>", 48,
         48, "$ 187.00"},
        {"DRP130", "Height", "Minimum Dimension = 12 X 12 inches  (W x H)", "per sq foot =>", 48,
         48, "$ 161.00"},
        // 12 sq ft at 12.
        {"PAN150", "Height", "Minimum Dimension = 12 X 12 inches  (W x H)", "per sq foot =>", 48,
         36, "$ 144.00"},
        // An end panel sized by width and depth: 0.5 sq ft at 95 is 47.5 -> 48, the minimum
        // 85, and never below its own price.
        {"EP2314", "Depth", "Minimum Dimension = 3 X 12 inches  (W x D)", "per sq foot =>", 6, 12,
         "$ 95.00"},
        // A plywood panel: 1 sq ft at 11 rises to its MinPrice 70; 16 sq ft is 176.
        {"PLYPAN", "Height", "Minimum Dimension = 12 X 12 inches  (WH)", "per sq foot =>", 12, 12,
         "$ 70.00"},
        {"PLYPAN", "Height", "Minimum Dimension = 12 X 12 inches  (WH)", "per sq foot =>", 48, 48,
         "$ 176.00"},
        // 600 x 720 mm is 4.65 sq ft at 20, 93, + the foil extra 25.
        {"FDF1305", "Height", "Minimum Dimension = 150 X 150 millimeters  (W x H)",
         "per sq foot =>", 600, 720, "$ 118.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.width));
        startOn(c.part);
        const pricecalc::DimensionTexts &t = m_model.texts();
        EXPECT_EQ(t.label2, std::string("Use Scroll bars to enter ") + c.label2 + " of the Item");
        EXPECT_EQ(t.label8, c.label8);
        EXPECT_EQ(t.perSq, c.perSq);
        EXPECT_EQ(priceOf(c.width, c.height), c.price);
    }

    // Type 82 steps in sixteenths; type 95 has no limits row.
    startOn("DR82");
    EXPECT_EQ(m_model.maxFractionStep(), 15);
    std::string refusal;
    EXPECT_FALSE(m_model.start(95, refusal));
    EXPECT_EQ(refusal, "No size limits are set for part type 95.");
}

// The price the dialog shows for a size is the price the part then lists at, on the sample
// as it ships (AC, Shaker: CustDoorMin 85, CustDoorExtra 25). 600 x 720 mm is 4.6500 sq ft:
// MPAN at 19 is 88.35 -> 88; MPAN1200 at 0.18 is 0.84 -> 1, the minimum 85; FOIL at 9 is
// 41.85 -> 42, the minimum 85, + the extra 25. CDOOR 720 sq in at 0.18 is 129.6 -> 130; WAIN
// 12 sq ft at 14 is 168.
TEST_F(DimensionModelTest, TheDialogsPriceOfASizeIsThePriceThePartLists)
{
    open({}, "AC");
    setRoom({{"HIN", 1, "CON"}, {"HAN", 2, "FG"}});
    const struct
    {
        const char *part;
        double width, height;
        double price;
    } cases[] = {
        {"MPAN", 600, 720, 88}, {"MPAN1200", 600, 720, 85}, {"FOIL", 600, 720, 110},
        {"CDOOR", 24, 30, 130}, {"WAIN", 48, 36, 168},
    };
    while (!m_quote.Mods.isEmpty()) {
        m_quote.Mods.first();
        m_quote.Mods.deleteRecord();
    }
    pricecalc::PriceRun run;
    run.SideMessageOff = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.part);
        startOn(c.part);
        const std::optional<double> shown = m_model.itemPrice(c.width, c.height);
        ASSERT_TRUE(shown);
        EXPECT_DOUBLE_EQ(*shown, c.price);
        fixtures::setRow(m_quote.Parts, {{"Qty", 1},
                                         {"Width", c.width},
                                         {"Height", c.height},
                                         {"PartType", m_model.partType()}});
        pricecalc::PartPricer(m_catalog, m_quote, run, "AC", [] {
            return true;
        }).pCalculatePartsValues();
        EXPECT_DOUBLE_EQ(m_quote.Parts.field("ListPrice").asDouble(), c.price);
    }
}

} // namespace
