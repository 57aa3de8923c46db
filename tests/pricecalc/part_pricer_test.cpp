// The part price calculation on the sample catalog (AB) in a Shaker room: the counts and
// amounts stored on each part, the not-found and not-available parts, the modifications, the
// forecast factor and the quote check. Values worked out by hand from the sample's rows:
// Shaker's CustDoorMin 81 and CustDoorExtra 24; SHKF5M doors 48.34 (upper) and 52.36 (lower),
// DOSq 9.57; box column M*F.

#include "room_fixture.h"

#include "pricecalc/part_pricer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fixtures::CatalogBuilder;
using pricecalc_test::Choice;
using pricecalc_test::kShakerRoom;
using ui::MessageKind;

// The Shaker room with hinges, drawer boxes and handles chosen.
std::vector<Choice> shakerWithHardware()
{
    std::vector<Choice> room = kShakerRoom;
    room.push_back({"HIN", 1, "CON"});
    room.push_back({"HAN", 2, "FG"});
    return room;
}

// Drawer box 30 a 4-inch drawer, 45 a 7-inch one; hinge 4; finger grip 1.5 a grip.
CatalogBuilder withHardwarePrices()
{
    CatalogBuilder b;
    b.withCell("AB", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val1", 30.0)
        .withCell("AB", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val2", 45.0)
        .withCell("AB", "RmParmChoices", "ChoiceName", "Concealed Hinge", "Val1", 4.0)
        .withCell("AB", "RmParmChoices", "ChoiceName", "Finger Grip", "Val3", 1.5);
    return b;
}

// The values stored on a part.
struct Stored
{
    int DrwCt4, DrwCt7, HingeCt, DoorPullCt, DrwPullCt, GripCt, UpperDoorCt, LowerDoorCt;
    double DrwAmt4, HingeAmt, ShipUnit, Cubes, ListPrice, ModsAmt, GripAmt, UpperDoorAmt,
        LowerDoorAmt, TotalPrice;
    bool CNA;
};

class PartPricerTest : public pricecalc_test::RoomTest
{
protected:
    void open(const CatalogBuilder &builder = withHardwarePrices())
    {
        RoomTest::open(builder);
        setRoom(shakerWithHardware());
        m_quote.Parts.first();
        m_run.SideMessageOff = true;
        m_run.QuoteReady = true;
    }

    // Deletes the modifications of the current part.
    void dropMods()
    {
        while (!m_quote.Mods.isEmpty()) {
            m_quote.Mods.first();
            m_quote.Mods.deleteRecord();
        }
    }

    pricecalc::PartPricer pricer()
    {
        return pricecalc::PartPricer(m_catalog, m_quote, m_run, "AB",
                                     [this] { return m_complete; });
    }

    // Makes the current part `name` (type from the catalog) of that quantity and size.
    void setPart(const std::string &name, int qty, double width = 0, double height = 0)
    {
        const int type = m_catalog.FindPart(name) ? m_catalog.fGetPartType() : 0;
        m_quote.Parts.edit();
        m_quote.Parts.field("PartName").set(name);
        m_quote.Parts.field("Qty").set(qty);
        m_quote.Parts.field("Width").set(width);
        m_quote.Parts.field("Height").set(height);
        m_quote.Parts.field("PartType").set(type);
        m_quote.Parts.post();
    }

    double price(const std::string &name, int qty, double width = 0, double height = 0)
    {
        setPart(name, qty, width, height);
        pricer().pCalculatePartsValues();
        return m_quote.Parts.field("ListPrice").asDouble();
    }

    Stored stored()
    {
        auto i = [this](const char *c) { return int(m_quote.Parts.field(c).asInt()); };
        auto d = [this](const char *c) { return m_quote.Parts.field(c).asDouble(); };
        return {i("DrwCt4"),
                i("DrwCt7"),
                i("HingeCt"),
                i("DoorPullCt"),
                i("DrwPullCt"),
                i("GripCt"),
                i("UpperDoorCt"),
                i("LowerDoorCt"),
                d("DrwAmt4"),
                d("HingeAmt"),
                d("ShipUnit"),
                d("Cubes"),
                d("ListPrice"),
                d("ModsAmt"),
                d("GripAmt"),
                d("UpperDoorAmt"),
                d("LowerDoorAmt"),
                d("TotalPrice"),
                m_quote.Parts.field("CNA").asBool()};
    }

    pricecalc::PriceRun m_run;
    bool m_complete = true;
};

TEST_F(PartPricerTest, ListAmountsByClass)
{
    open(withHardwarePrices()
             .withCell("AB", "Cabinets", "PartName", "EPF88", "ItemUpCharge", 1.1)
             .withCell("AB", "Cabinets", "PartName", "B12", "ItemUpCharge", 1.1)
             .withCell("AB", "Cabinets", "PartName", "B15", "PricingFormula", "CBXD"));
    dropMods();
    const struct
    {
        const char *part;
        int qty;
        double width, height;
        double list;
    } cases[] = {
        // Box only: 187 (doors priced apart).
        {"B12", 2, 0, 0, 2 * 206}, // 187 x 1.1 = 205.7, the catalog's upcharge: 206
        // Square inch, 17 / 100 a square inch, minimum 81.
        {"CDOOR", 2, 24, 30, 2 * 122}, // 720 x 0.17 = 122.4
        {"CDOOR", 1, 25, 30, 128},     // 127.5, halves to even
        {"CDOOR", 1, 34, 25, 144},     // 144.5, halves to even
        {"CDOOR", 1, 10, 10, 81},      // 17 below the minimum
        // Upcharge 1.1 once, on the rounded amount: 24 x 30 x 0.11 = 79.2 -> 79 -> 81 -> 89.1.
        {"EPF88", 2, 24, 30, 2 * 89},
        // Square foot, 13 a square foot: 6 sq ft = 78 -> 81; 12 sq ft = 156.
        {"WAIN", 1, 24, 36, 81},
        {"WAIN", 1, 48, 36, 156},
        // Square metre: 600 x 720 mm = 4.6500 sq ft x 18 = 83.70 -> 84.
        {"MPAN", 1, 600, 720, 84},
        // A foil door: 9 x 4.65 = 41.85 -> 42 -> 81, + the extra 24.
        {"FOIL", 2, 600, 720, 2 * 105},
        // Fixed price and custom cabinet: quantity x base whatever the size.
        {"AGAR", 3, 30, 30, 3 * 399},
        {"CUSTOM", 2, 24, 30, 2 * 4000},
        // Any other: quantity x base.
        {"TK8", 4, 96, 4.5, 4 * 36},
        // Custom-priced box (-2): no list amount, doors still priced.
        {"B15NA2", 1, 0, 0, 0},
        // Box with its doors: 203 + 52.36 = 255.36 a cabinet, 510.72 rounded.
        {"B15", 2, 0, 0, 511},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(price(c.part, c.qty, c.width, c.height), c.list)
            << c.part << " " << c.width << "x" << c.height;
        EXPECT_FALSE(m_quote.Parts.field("CNA").asBool()) << c.part;
    }
    EXPECT_TRUE(m_run.QuoteReady);
    // The box-with-doors cabinet last: its doors are not counted apart.
    EXPECT_EQ(stored().LowerDoorCt, 0);
    EXPECT_EQ(stored().LowerDoorAmt, 0);
    EXPECT_EQ(stored().DrwCt4, 2);
}

TEST_F(PartPricerTest, CountsAndAmountsOfCabinets)
{
    open();
    dropMods();
    const struct
    {
        const char *part;
        int qty;
        Stored want;
    } cases[] = {
        // 187 box, one lower door 52.36, one 4-inch drawer at 30, 2 hinges at 4, grips 1.5.
        {"B12",
         2,
         {2, 0, 4, 2, 2, 4, 0, 2, 60, 16, 2, 11.5, 374, 0, 6, 0, 104.72, 374 + 104.72 + 60 + 16 + 6,
          false}},
        // Two upper doors, no drawers: both pulls are door pulls.
        {"W3030",
         1,
         {0, 0, 4, 2, 0, 2, 2, 0, 0, 16, 1, 6.25, 241, 0, 3, 96.68, 0, 241 + 96.68 + 16 + 3,
          false}},
        // One 4-inch and two 7-inch drawers at 45: 3 drawer pulls, no doors.
        {"DB15",
         1,
         {1, 2, 0, 0, 3, 3, 0, 0, 30, 0, 1, 7.19, 310, 0, 4.5, 0, 0, 310 + 30 + 90 + 4.5, false}},
    };
    for (const auto &c : cases) {
        setPart(c.part, c.qty);
        pricer().pCalculatePartsValues();
        const Stored s = stored();
        const Stored &w = c.want;
        EXPECT_EQ(s.DrwCt4, w.DrwCt4) << c.part;
        EXPECT_EQ(s.DrwCt7, w.DrwCt7) << c.part;
        EXPECT_EQ(s.HingeCt, w.HingeCt) << c.part;
        EXPECT_EQ(s.DoorPullCt, w.DoorPullCt) << c.part;
        EXPECT_EQ(s.DrwPullCt, w.DrwPullCt) << c.part;
        EXPECT_EQ(s.GripCt, w.GripCt) << c.part;
        EXPECT_EQ(s.UpperDoorCt, w.UpperDoorCt) << c.part;
        EXPECT_EQ(s.LowerDoorCt, w.LowerDoorCt) << c.part;
        EXPECT_DOUBLE_EQ(s.DrwAmt4, w.DrwAmt4) << c.part;
        EXPECT_DOUBLE_EQ(s.HingeAmt, w.HingeAmt) << c.part;
        EXPECT_DOUBLE_EQ(s.ShipUnit, w.ShipUnit) << c.part;
        EXPECT_DOUBLE_EQ(s.Cubes, w.Cubes) << c.part;
        EXPECT_DOUBLE_EQ(s.ListPrice, w.ListPrice) << c.part;
        EXPECT_DOUBLE_EQ(s.GripAmt, w.GripAmt) << c.part;
        EXPECT_DOUBLE_EQ(s.UpperDoorAmt, w.UpperDoorAmt) << c.part;
        EXPECT_DOUBLE_EQ(s.LowerDoorAmt, w.LowerDoorAmt) << c.part;
        EXPECT_NEAR(s.TotalPrice, w.TotalPrice, 1e-9) << c.part;
        EXPECT_EQ(s.CNA, w.CNA) << c.part;
    }
    // The room's pulls: 2 + 2 door pulls, 2 + 3 drawer pulls.
    EXPECT_EQ(m_run.RoomDoorPulls, 4);
    EXPECT_EQ(m_run.RoomDrawerPulls, 5);
}

TEST_F(PartPricerTest, PartsThatCannotBePricedStoreNothingButTheirDoors)
{
    // CDOOR unpriced; WAIN unpriced with no door rate; no lower door in the room's style.
    CatalogBuilder b = withHardwarePrices();
    b.withCell("AB", "Cabinets", "PartName", "CDOOR", "PriceCol-SHKF5M*F", -1.0)
        .withCell("AB", "Cabinets", "PartName", "WAIN", "PriceCol-SHKF5M*F", 0.0)
        .withCell("AB", "DoorDFPricing", "RowName", "DOSq", "SHKF5M", -1.0)
        .withCell("AB", "DoorDFPricing", "RowName", "LowerDoor", "SHKF5M", -1.0);
    open(b);
    dropMods();
    const struct
    {
        const char *part;
        double width, height;
        MessageKind kind;
        const char *message;
        int lowerDoors;
    } cases[] = {
        {"NOPE", 0, 0, MessageKind::Error, "Part:  \"NOPE\" Not Found in Price List", 0},
        {"B15NA1", 0, 0, MessageKind::Plain, "Part:  \"B15NA1\" Not Available For Shaker", 1},
        {"B15NA3", 0, 0, MessageKind::Plain, "Part:  \"B15NA3\" Not Available For Shaker", 1},
        // An unpriced square-inch part reads -0.01.
        {"CDOOR", 24, 30, MessageKind::Plain, "Part:  \"CDOOR\" Not Available For Shaker", 0},
        {"WAIN", 24, 36, MessageKind::Plain, "Part:  \"WAIN\" Not Available For Shaker", 0},
        // A box-priced cabinet whose door has no price: no pulls, no modification.
        {"B12", 0, 0, MessageKind::Plain, "Part:  \"B12\" Not Available For Shaker", 1},
    };
    for (const auto &c : cases) {
        m_run.QuoteReady = true;
        m_prompts.expectMessage(c.kind, c.message);
        setPart(c.part, 2, c.width, c.height);
        pricer().pCalculatePartsValues();
        m_prompts.verify();
        const Stored s = stored();
        EXPECT_TRUE(s.CNA) << c.part;
        EXPECT_FALSE(m_run.QuoteReady) << c.part;
        EXPECT_EQ(s.ListPrice, 0) << c.part;
        EXPECT_EQ(s.TotalPrice, 0) << c.part;
        EXPECT_EQ(s.LowerDoorAmt, 0) << c.part;
        EXPECT_EQ(s.DrwCt4, 0) << c.part;
        EXPECT_EQ(s.HingeCt, 0) << c.part;
        EXPECT_EQ(s.LowerDoorCt, c.lowerDoors) << c.part;
        EXPECT_EQ(s.DoorPullCt, 0) << c.part;
    }
    EXPECT_EQ(m_run.RoomDoorPulls, 0);
    EXPECT_EQ(m_run.RoomDrawerPulls, 0);
}

// A metal insert is priced from the metal table by its style and glass, per square metre
// band: 600 x 720 mm is 4.65 sq ft, band 5; 300 x 300 mm band 1; 1500 x 1000 mm band 16,
// out of range (9999).
TEST_F(PartPricerTest, MetalInsertsPriceFromTheMetalTable)
{
    CatalogBuilder b = withHardwarePrices();
    b.withCell("AB", "CustomMetalPricing", "CabStyle", "ALU", "CustDoor16", 9999.0);
    open(b);
    dropMods();
    const struct
    {
        const char *style, *glass;
        double width, height;
        double list; // -1: not available
    } cases[] = {
        {"ALU", "Clear Glass", 600, 720, 119},  {"ALU", "Seeded Glass", 600, 720, 131}, // 130.62
        {"ALU", "Clear Glass", 300, 300, 81}, // 66, the minimum
        {"XXX", "Clear Glass", 600, 720, -1}, // no price for the style
        {"ALU", "Clear Glass", 1500, 1000, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.glass + " " + std::to_string(c.width));
        m_run.QuoteReady = true;
        if (c.list < 0)
            m_prompts.expectMessage(MessageKind::Plain,
                                    "Part:  \"MTLIN\" Not Available For Shaker");
        setPart("MTLIN", 1, c.width, c.height);
        fixtures::setRow(m_quote.Parts, {{"PartStyle", c.style}, {"PartFinish", c.glass}});
        pricer().pCalculatePartsValues();
        m_prompts.verify();
        EXPECT_DOUBLE_EQ(stored().ListPrice, std::max(c.list, 0.0));
        EXPECT_EQ(stored().CNA, c.list < 0);
        EXPECT_EQ(m_run.QuoteReady, c.list >= 0);
    }
}

// A metal insert without a price of its own (0 in the style's column) rises to the style's
// door rate, DOSq 9.57, or with drawer fronts to the drawer-front rate, DFSq 11.08, not to the
// style's CustDoorMin 81: 300 x 300 mm is band 1 of the metal table, seeded at 10.
TEST_F(PartPricerTest, MetalInsertWithoutItsOwnPriceRisesToTheRateOfItsKind)
{
    open(withHardwarePrices()
             .withColumn("AB", "Cabinets", "NoDFs", 0)
             .withCell("AB", "Cabinets", "PartName", "MTLIN", "PriceCol-SHKF5M*F", 0.0)
             .withCell("AB", "CustomMetalPricing", "CabStyle", "ALU", "CustDoor1", 10.0));
    dropMods();
    const struct
    {
        int fronts;
        double list;
    } cases[] = {
        {0, 10}, // 10 is above the door rate 9.57
        {1, 11}, // raised to 11.08, rounded by the factor 1.0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fronts);
        ASSERT_TRUE(m_catalog.FindPart("MTLIN"));
        fixtures::setRow(m_catalog.dataset(CatalogDs::Cabinets), {{"NoDFs", c.fronts}});
        setPart("MTLIN", 1, 300, 300);
        fixtures::setRow(m_quote.Parts, {{"PartStyle", "ALU"}, {"PartFinish", "Clear Glass"}});
        pricer().pCalculatePartsValues();
        EXPECT_DOUBLE_EQ(stored().ListPrice, c.list);
        EXPECT_FALSE(stored().CNA);
    }
}

// The dealer's own list price of a modification prices it only where the catalog prices it at
// nothing. B15 x 2 in Shaker: DELD (a comment line here, price type 0) takes 2 x 12.50; PCT10
// keeps its catalog price, 10% of the box 203 = 20.30 a cabinet, though it carries a list
// price too.
TEST_F(PartPricerTest, SingleListPriceOnlyWhereTheCatalogPricesNothing)
{
    open(withHardwarePrices().withCell("AB", "CabMods", "ModCode", "DELD", "PriceType", 0));
    setPart("B15", 2);
    m_quote.Mods.first();
    fixtures::setRow(m_quote.Mods, {{"SingleLP", 12.5}});
    m_quote.Mods.next();
    fixtures::setRow(m_quote.Mods, {{"SingleLP", 7.0}});
    pricer().pCalculatePartsValues();
    EXPECT_DOUBLE_EQ(stored().ModsAmt, 2 * 12.5 + 2 * 20.3);
}

// Tall doors are priced by their own kind's column: the upper tall door by the room's door key
// (TallDoor SHKF5M 110.77), the lower tall door by its custom lower door's (TallDoor CLO2 146).
TEST_F(PartPricerTest, LowerTallDoorsTakeTheLowerDoorsColumn)
{
    open(withHardwarePrices()
             .withColumn("AB", "Cabinets", "NoUpperTallDoors", 0)
             .withColumn("AB", "Cabinets", "NoLowerTallDoors", 0)
             .withCell("AB", "Cabinets", "PartName", "B12", "NoUpperTallDoors", 1)
             .withCell("AB", "Cabinets", "PartName", "B12", "NoLowerTallDoors", 1));
    dropMods();
    setRoom({{"CLOD", 2, "CLO2"}});
    setPart("B12", 2);
    pricer().pCalculatePartsValues();
    EXPECT_FALSE(stored().CNA);
    EXPECT_EQ(m_quote.Parts.field("TallDoorCt").asInt(), 4);
    EXPECT_DOUBLE_EQ(m_quote.Parts.field("TallDoorAmt").asDouble(), 2 * 110.77 + 2 * 146);
}

// A cartoned room ships each cabinet's carton cubic feet: B12 5.75 assembled, 7.69 cartoned.
TEST_F(PartPricerTest, CartonedRoomCountsTheCartonsCubicFeet)
{
    open();
    dropMods();
    const struct
    {
        int pak;
        const char *abbrev;
        double cubes;
    } cases[] = {{1, "ASM", 2 * 5.75}, {2, "CTN", 2 * 7.69}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.abbrev);
        setRoom({{"PAK", c.pak, c.abbrev}});
        setPart("B12", 2);
        pricer().pCalculatePartsValues();
        EXPECT_DOUBLE_EQ(stored().Cubes, c.cubes);
    }
}

// A metal style prices square-foot parts from its own area columns: 24 x 36 is 6 sq ft, the
// style's column 6, 96 (above the minimum 81); 48 x 45 is 15 sq ft, whose column holds 9999,
// out of range: the part is not available.
TEST_F(PartPricerTest, MetalStyleAreaOutOfRangeIsNotAvailable)
{
    open(withHardwarePrices()
             .withCell("AB", "CabStyles", "StyleName", "Shaker", "SpecieColumn", "MTL")
             .withCell("AB", "CabStyles", "StyleName", "Shaker", "CustDoor6", 96.0)
             .withCell("AB", "CabStyles", "StyleName", "Shaker", "CustDoor15", 9999.0));
    dropMods();
    EXPECT_DOUBLE_EQ(price("WAIN", 1, 24, 36), 96);
    EXPECT_FALSE(stored().CNA);
    m_prompts.expectMessage(MessageKind::Plain, "Part:  \"WAIN\" Not Available For Shaker");
    EXPECT_DOUBLE_EQ(price("WAIN", 2, 48, 45), 0);
    m_prompts.verify();
    EXPECT_TRUE(stored().CNA);
    EXPECT_FALSE(m_run.QuoteReady);
}

TEST_F(PartPricerTest, FactorSurchargesTheListAmountOnly)
{
    open(withHardwarePrices().withCell("AB", "Cabinets", "PartName", "TK8", "PriceCol-ALL", 101.0));
    dropMods();
    const struct
    {
        const char *part;
        double factor;
        double list;
    } cases[] = {
        {"TK8", 1.035, 105}, // 104.535
        {"TP3024", 1.5, 64}, // 43 x 1.5 = 64.5, halves to even
        {"F330", 1.25, 48},  // 38 x 1.25 = 47.5
        {"TK8", 0, 101},     // not yet set: 1.0
    };
    for (const auto &c : cases) {
        m_run.PriceFactor = c.factor;
        EXPECT_DOUBLE_EQ(price(c.part, 1), c.list) << c.part << " " << c.factor;
    }
    // The doors of a cabinet are not surcharged.
    m_run.PriceFactor = 1.5;
    setPart("B12", 1);
    pricer().pCalculatePartsValues();
    EXPECT_DOUBLE_EQ(stored().ListPrice, 280.0); // 187 x 1.5 = 280.5
    EXPECT_DOUBLE_EQ(stored().LowerDoorAmt, 52.36);
}

// Handles at 2 each replace the finger grip's 1.5; a roll-out drawer at 12 joins the 4-inch
// drawers after the grips are counted.
TEST_F(PartPricerTest, GripAndRollOutRules)
{
    CatalogBuilder b = withHardwarePrices();
    b.withCell("AB", "RmParmChoices", "ChoiceName", "Finger Grip", "Val1", 2.0)
        .withCell("AB", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val3", 12.0)
        .withCell("AB", "Cabinets", "PartName", "B12", "NoRollOutDrawers", 1);
    open(b);
    dropMods();
    const struct
    {
        const char *part;
        int qty;
        int drawers4, grips;
        double drawerAmt, gripAmt;
    } cases[] = {
        {"B12", 2, 2 + 2, 2 + 2, 60 + 24, 8},
        {"W3030", 1, 0, 2, 0, 4},
        {"TK8", 1, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        setPart(c.part, c.qty);
        pricer().pCalculatePartsValues();
        const Stored s = stored();
        EXPECT_EQ(s.DrwCt4, c.drawers4) << c.part;
        EXPECT_EQ(s.GripCt, c.grips) << c.part;
        EXPECT_DOUBLE_EQ(s.DrwAmt4, c.drawerAmt) << c.part;
        EXPECT_DOUBLE_EQ(s.GripAmt, c.gripAmt) << c.part;
    }
}

// Shaker's finished end 43 a cabinet; the standard box counts 2 for both sides. B12 x 3 also
// carries 3 drawers at 30, 6 hinges at 4 and 6 grips at 1.5.
TEST_F(PartPricerTest, FinishedEndsBySide)
{
    CatalogBuilder b = withHardwarePrices();
    b.withCell("AB", "CabBoxConstruction", "CBXAbbrev", "F", "FinEndFactor", 2);
    open(b);
    dropMods();
    const struct
    {
        int side;
        bool exterior;
        int count;
        double amount;
    } cases[] = {
        {6, false, 6, 258},  // "Both": 3 x 2 ends
        {4, false, 3, 129},  // "Left"
        {5, false, 3, 129},  // "Right"
        {28, false, 6, 258}, // "2Both" is not "2BOTH"
        {12, false, 0, 0},   // "BOTH": its own family, no ends
        {34, false, 0, 0},   // "2BOTH"
        {3, false, 0, 0},    // "None"
        {6, true, 0, 0},     // the exterior finished whole
    };
    for (const auto &c : cases) {
        setRoom({{"EXT", c.exterior ? 2 : 1, c.exterior ? "FEXT" : "STD"}});
        setPart("B12", 3);
        fixtures::setRow(m_quote.Parts, {{"FinishSType", c.side}});
        pricer().pCalculatePartsValues();
        EXPECT_EQ(m_quote.Parts.field("FinEndsCt").asInt(), c.count) << c.side;
        EXPECT_DOUBLE_EQ(m_quote.Parts.field("FEAmt").asDouble(), c.amount) << c.side;
        EXPECT_NEAR(stored().TotalPrice, 3 * 187 + 3 * 52.36 + 90 + 24 + 9 + c.amount, 1e-9)
            << c.side;
    }
}

TEST_F(PartPricerTest, HardwareWithoutAChoiceMakesTheQuoteNotReady)
{
    open();
    dropMods();
    setRoom({{"HIN", 0, ""}});
    m_prompts.expectMessage(MessageKind::Error, "Parameter/Choice: \"8/0\"  Not Found");
    setPart("B12", 1);
    pricer().pCalculatePartsValues();
    m_prompts.verify();
    EXPECT_FALSE(m_run.QuoteReady);
    EXPECT_EQ(stored().HingeAmt, 0);
    EXPECT_DOUBLE_EQ(stored().ListPrice, 187);
}

TEST_F(PartPricerTest, IncompleteSidesAreToldAndStillPriced)
{
    open();
    dropMods();
    m_run.SideMessageOff = false;
    setPart("B12", 1);
    fixtures::setRow(m_quote.Parts, {{"FinishSType", 1}});
    m_prompts.expectMessage(MessageKind::Plain, "Side Selection Incomplete For:  B12");
    pricer().pCalculatePartsValues();
    m_prompts.verify();
    EXPECT_FALSE(m_run.QuoteReady);
    EXPECT_DOUBLE_EQ(stored().ListPrice, 187);
}

// The sample's first part carries modifications 7 (DELD, front only) and 8 (PCT10): DELD's
// style and box-construction masks, the message it gets and the 4-inch drawers of B15 x 2
// left. A refused modification leaves the quote ready to print and is listed as not priced.
struct ModCase
{
    const char *styleMask;
    const char *boxMask;
    const char *message; // empty: priced
    int drawers;
};

class ModMaskTest : public PartPricerTest, public ::testing::WithParamInterface<ModCase>
{
};

TEST_P(ModMaskTest, ModificationsAreFlaggedAndFrontOnlyOnesRemoveTheDrawers)
{
    const ModCase &c = GetParam();
    CatalogBuilder b = withHardwarePrices();
    b.withCell("AB", "CabMods", "ModCode", "DELD", "StyleMask", std::string(c.styleMask))
        .withCell("AB", "CabMods", "ModCode", "DELD", "BoxConstMask", std::string(c.boxMask))
        .withCell("AB", "CabMods", "ModCode", "PCT10", "StyleMask", std::string("Y"));
    open(b);
    if (*c.message)
        m_prompts.expectMessage(MessageKind::Plain, c.message);
    setPart("B15", 2);
    pricer().pCalculatePartsValues();
    m_prompts.verify();
    EXPECT_EQ(stored().DrwCt4, c.drawers);
    EXPECT_TRUE(m_run.QuoteReady);
    if (*c.message) {
        ASSERT_EQ(m_run.ModsNotPriced.size(), 1u);
        EXPECT_EQ(m_run.ModsNotPriced.begin()->second,
                  "Room 1, Part #1 B15: Mod \"Delete Doors (Open Cabinet)\"");
    } else {
        EXPECT_TRUE(m_run.ModsNotPriced.empty());
    }
    m_quote.Mods.first();
    EXPECT_EQ(m_quote.Mods.field("MNA").asBool(), *c.message != 0);
    m_quote.Mods.next();
    EXPECT_FALSE(m_quote.Mods.field("MNA").asBool());
}

// The style's mask is required; every other mask restricts only when not empty.
INSTANTIATE_TEST_SUITE_P(
    Masks, ModMaskTest,
    ::testing::Values(
        ModCase{"", "", "Mod: \"Delete Doors (Open Cabinet)\" Not Available For Shaker", 2},
        ModCase{"Y", "", "", 0},
        ModCase{"Y", "N",
                "Mod: \"Delete Doors (Open Cabinet)\" Not Available for the chosen Box "
                "Construction.",
                2}));

TEST_F(PartPricerTest, ModificationMissingFromTheCatalogIsNotAvailable)
{
    open();
    m_quote.Mods.first();
    m_quote.Mods.edit();
    m_quote.Mods.field("ModNo").set(99);
    m_quote.Mods.post();
    m_prompts.expectMessage(MessageKind::Error, "Modification No 99 Not Found");
    setPart("B15", 1);
    pricer().pCalculatePartsValues();
    m_prompts.verify();
    m_quote.Mods.first();
    EXPECT_TRUE(m_quote.Mods.field("MNA").asBool());
    // The sample's heavy-duty box fits every style: priced.
    m_quote.Mods.next();
    EXPECT_FALSE(m_quote.Mods.field("MNA").asBool());
    EXPECT_TRUE(m_run.QuoteReady);
    ASSERT_EQ(m_run.ModsNotPriced.size(), 1u);
    EXPECT_EQ(m_run.ModsNotPriced.begin()->second, "Room 1, Part #1 B15: Mod No 99");
    EXPECT_EQ(stored().DrwCt4, 1);
}

// Every room of the sample quote in Shaker with one of each part; Shaker announces 3.5% for
// 2099, or had 3.5% from 2000.
class ForecastTest : public PartPricerTest
{
protected:
    void openQuote(const char *date)
    {
        CatalogBuilder b = withHardwarePrices();
        b.withCell("AB", "CabMods", "ModCode", "DELD", "StyleMask", std::string("Y"))
            .withCell("AB", "CabMods", "ModCode", "PCT10", "StyleMask", std::string("Y"));
        open(b);
        fixtures::setRow(m_quote.Headers, {{"PriceVers", "AB"}});
        fixtures::addRow(m_quote.tForeCast,
                         {{"StyleAbbrev", "SHK"}, {"ForecastDate", date}, {"Surcharge", 1.035}});
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next()) {
            setRoom(shakerWithHardware());
            for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next())
                fixtures::setRow(m_quote.Parts, {{"Qty", 1}});
        }
        m_quote.Rooms.first();
    }
    // The list amounts of the quote's parts, room by room.
    std::vector<double> lists()
    {
        std::vector<double> out;
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next())
            for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next())
                out.push_back(m_quote.Parts.field("ListPrice").asDouble());
        return out;
    }
    void toRoom(int no)
    {
        m_quote.Rooms.first();
        while (m_quote.fGetRoomNo() != no)
            m_quote.Rooms.next();
    }
    static constexpr const char *kQuestion =
        "Shaker has a forecast price increase of \n3.5% on 01/01/2099!\nDo you want to use "
        "these forecast?";
};

TEST_F(ForecastTest, AnswersAreKeptPerRoomAndUsedByEveryLaterPricing)
{
    openQuote("2099-01-01");
    // B15 203, W3030 241 in room 1; V24 246 in room 2; at 3.5%: 210.105, 249.435, 254.61.
    m_prompts.expectConfirm(kQuestion, ui::Answer::Yes);
    pricer().pCheckForPriceForecast();
    EXPECT_DOUBLE_EQ(m_run.PriceFactor, 1.035);
    pricer().pCheckForPriceForecast(); // the same room: not asked again
    toRoom(2);
    m_prompts.expectConfirm(kQuestion, ui::Answer::No);
    pricer().pCheckForPriceForecast();
    EXPECT_DOUBLE_EQ(m_run.PriceFactor, 1.0);
    m_prompts.verify();

    // The check never asks, and prices each room at its own factor, twice alike.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(pricer().fIsQuoteTransmittable());
        EXPECT_EQ(lists(), (std::vector<double>{210, 249, 246}));
    }
}

// Two prints, then a purchase order. A print checks the quote, then the report asks for each
// room and reprices it; a purchase order runs the report first and the check after it. Each
// report looks at room 1 after room 2, so both rooms are asked again every time and the dealer
// can change his mind; the check in between never asks and keeps each room's latest answer.
TEST_F(ForecastTest, EveryReportAsksEachRoomAgainAndTheCheckKeepsTheLatestAnswer)
{
    openQuote("2099-01-01");
    const auto report = [this](ui::Answer room1, ui::Answer room2) {
        m_prompts.expectConfirm(kQuestion, room1);
        m_prompts.expectConfirm(kQuestion, room2);
        for (int room = 1; room <= 2; ++room) {
            toRoom(room);
            pricer().pCheckForPriceForecast();
            pricer().pCycleThruPartsTable();
        }
        m_prompts.verify();
    };
    // B15 203 and W3030 241 in room 1, V24 246 in room 2; at 3.5%: 210.105, 249.435, 254.61.
    const std::vector<double> unanswered{203, 241, 246}, firstRoom{210, 249, 246},
        secondRoom{203, 241, 255};

    // First print: the check comes before any answer.
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), unanswered);
    report(ui::Answer::Yes, ui::Answer::No);
    EXPECT_EQ(lists(), firstRoom);

    // Second print: the check prices at the answers given; the report asks again.
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), firstRoom);
    report(ui::Answer::No, ui::Answer::Yes);
    EXPECT_EQ(lists(), secondRoom);

    // The purchase order stores what the check priced last, at the answers of its own pass.
    report(ui::Answer::Yes, ui::Answer::No);
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), firstRoom);

    // Once transmitted, the quote keeps the amounts it was sent with: nothing is asked, nothing
    // repriced, neither by the check nor by a report.
    fixtures::setRow(m_quote.Headers, {{"EmailStatus", "FAXED"}});
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), firstRoom);
    for (int room = 1; room <= 2; ++room) {
        toRoom(room);
        pricer().pCheckForPriceForecast();
        pricer().pCycleThruPartsTable();
    }
    EXPECT_EQ(lists(), firstRoom);
}

// A room without an announced increase is a room looked at too: the room before it is asked
// again when the report comes back to it.
TEST_F(ForecastTest, ARoomWithoutAnIncreaseStillCountsAsARoomChange)
{
    openQuote("2099-01-01");
    m_prompts.expectConfirm(kQuestion, ui::Answer::Yes);
    pricer().pCheckForPriceForecast();
    toRoom(2);
    fixtures::setRow(m_quote.Headers, {{"EmailStatus", "FAXED"}});
    pricer().pCheckForPriceForecast(); // transmitted: nothing asked
    fixtures::setRow(m_quote.Headers, {{"EmailStatus", ""}});
    toRoom(1);
    m_prompts.expectConfirm(kQuestion, ui::Answer::No);
    pricer().pCheckForPriceForecast();
    m_prompts.verify();
    EXPECT_DOUBLE_EQ(m_run.PriceFactor, 1.0);
}

TEST_F(ForecastTest, UnansweredIncreaseIsNotAppliedByTheCheck)
{
    openQuote("2099-01-01");
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), (std::vector<double>{203, 241, 246}));
}

TEST_F(ForecastTest, PassedForecastAppliesWithoutAsking)
{
    openQuote("2000-01-01");
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(lists(), (std::vector<double>{210, 249, 255}));
    // A quote priced on an older price version keeps that version's prices.
    fixtures::setRow(m_quote.Headers, {{"PriceVers", "AA"}});
    pricer().pCycleThruRoomsAndPartsTable();
    EXPECT_EQ(lists(), (std::vector<double>{203, 241, 246}));
    fixtures::setRow(m_quote.Headers, {{"PriceVers", "AB"}});
    // A transmitted quote keeps its prices.
    fixtures::setRow(m_quote.Headers, {{"EmailStatus", "FAXED"}});
    pricer().pCycleThruRoomsAndPartsTable();
    EXPECT_EQ(lists(), (std::vector<double>{203, 241, 246}));
}

// Every pass over a room reads its choices again. The concealed hinge costs 4 (B15 2 hinges,
// W3030 4 in room 1; V24 2 in room 2); the soft-close one has no price (0); a room without a
// hinge tells it for each of its parts and prices the hinges at 0.
TEST_F(ForecastTest, EveryPassReadsTheRoomsChoicesAgain)
{
    openQuote("2099-01-01");
    const auto hingeAmounts = [this] {
        std::vector<double> out;
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next())
            for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next())
                out.push_back(m_quote.Parts.field("HingeAmt").asDouble());
        return out;
    };
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(hingeAmounts(), (std::vector<double>{8, 16, 8}));

    toRoom(1);
    setRoom({{"HIN", 3, "SC"}});
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(hingeAmounts(), (std::vector<double>{0, 0, 8}));

    toRoom(1);
    setRoom({{"HIN", 0, ""}});
    m_prompts.expectMessage(MessageKind::Error, "Parameter/Choice: \"8/0\"  Not Found");
    m_prompts.expectMessage(MessageKind::Error, "Parameter/Choice: \"8/0\"  Not Found");
    EXPECT_FALSE(pricer().fIsQuoteTransmittable());
    m_prompts.verify();
    EXPECT_EQ(hingeAmounts(), (std::vector<double>{0, 0, 8}));

    toRoom(1);
    setRoom({{"HIN", 1, "CON"}});
    EXPECT_TRUE(pricer().fIsQuoteTransmittable());
    EXPECT_EQ(hingeAmounts(), (std::vector<double>{8, 16, 8}));
}

TEST_F(ForecastTest, RoomThatCannotBeOrderedMakesTheQuoteNotReady)
{
    openQuote("2000-01-01");
    m_complete = false;
    EXPECT_FALSE(pricer().fIsQuoteTransmittable());
}

} // namespace
