// The part pricing inputs of a room and what the "Cabinets" page shows and checks with them:
// prices of the sample catalog's parts in a Shaker room (AB), the species fallback, the
// colours, the description line and the price check before adding. Values worked out by hand
// from the sample catalog's rows.

#include "room_fixture.h"

#include "pricecalc/part_display.h"
#include "pricecalc/part_inputs.h"

#include <vector>

namespace {

using fixtures::CatalogBuilder;
using pricecalc::PartColour;
using pricecalc_test::kShakerRoom;

class PartDisplayTest : public pricecalc_test::RoomTest
{
protected:
    double price(const std::string &part)
    {
        EXPECT_TRUE(m_catalog.FindPart(part)) << part;
        const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        return pricecalc::fGetPartPrice(m_catalog, pricecalc::gatherPartInputs(m_catalog, room));
    }
    PartColour colour(const std::string &part)
    {
        const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        return pricecalc::fPartColour(m_catalog, room, part);
    }
    bool available(const std::string &part)
    {
        EXPECT_TRUE(m_catalog.FindPart(part)) << part;
        const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        return pricecalc::fPartPriceAvailable(m_catalog, part,
                                              pricecalc::gatherPartInputs(m_catalog, room));
    }
};

TEST_F(PartDisplayTest, ShakerRoomPricesEachFormula)
{
    open();
    setRoom(kShakerRoom);
    const struct
    {
        const char *part;
        double price;
    } cases[] = {
        {"B12", 187 + 52.36},       // box M*F and one lower door SHKF5M
        {"W3030", 241 + 2 * 48.34}, // box and two upper doors
        {"TK8", 36},                // no "CBX" column: its own formula ALL
        {"DBX1521", 46},            // drawer box DRA-STD
        {"CDOOR", 0.17},            // square inch: the style column 17 / 100
        {"CUSTOM", 4000},           // custom cabinet
        {"AGAR", 399},              // fixed price from the style column
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(price(c.part), c.price) << c.part;
}

// The box construction's up-charge (1.5 here) multiplies the box price of a part below group
// 100 in a priced style whose box construction the catalog has: B12's box 187 x 1.5 = 280.5,
// halves to the even 280, then its door 52.36. CRN97 (group 100, priced by its box, 100 here)
// and a box construction the catalog lacks keep the box price as it stands; a style without
// a price type prices no box of its own.
TEST_F(PartDisplayTest, BoxUpChargeOnlyBelowGroup100InAPricedStyleWithItsBoxFound)
{
    open(CatalogBuilder()
             .withCell("AB", "CabBoxConstruction", "CBXNo", "1", "CBXUpChg", 1.5)
             .withCell("AB", "Cabinets", "PartName", "CRN97", "PricingFormula", "CBX")
             .withCell("AB", "Cabinets", "PartName", "CRN97", "CBX-M*F", 100.0));
    const struct
    {
        const char *name;
        std::vector<pricecalc_test::Choice> room;
        const char *part;
        double upcharge, price;
    } cases[] = {
        {"priced style", kShakerRoom, "B12", 1.5, 280 + 52.36},
        {"group 100", kShakerRoom, "CRN97", 0, 100},
        {"box not found", {{"CBX", 10, "F"}}, "B12", 0, 187 + 52.36},
        {"unpriced style", {{"STY", 2, "RPL"}, {"CBX", 1, "F"}}, "B12", 0, -1},
    };
    setRoom(kShakerRoom);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setRoom(c.room);
        ASSERT_TRUE(m_catalog.FindPart(c.part));
        const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        EXPECT_EQ(pricecalc::gatherPartInputs(m_catalog, room).InCBXUpcharge, c.upcharge);
        if (c.price >= 0) {
            EXPECT_DOUBLE_EQ(price(c.part), c.price);
        }
    }
}

TEST_F(PartDisplayTest, RoomInputsFollowTheRoomsCodes)
{
    open();
    setRoom(kShakerRoom);
    const pricecalc::RoomInputs r = pricecalc::gatherRoomInputs(m_catalog, m_quote);
    EXPECT_EQ(r.InStyle, "SHKF5M*F");
    EXPECT_EQ(r.InSPCPriceCol, "MAP");
    EXPECT_EQ(r.InUpDoorPriceCol, "SHKF5M");
    EXPECT_EQ(r.InDeepDFPriceCol, "SHKF5M");
    EXPECT_EQ(r.boxCBXPriceCol, "M*F");
    EXPECT_TRUE(r.boxFound);
    EXPECT_EQ(r.specieNo, 1);
    // A box construction the catalog lacks: no message, the room's own box key.
    setRoom({{"CBX", 10, "F"}});
    const pricecalc::RoomInputs missing = pricecalc::gatherRoomInputs(m_catalog, m_quote);
    EXPECT_FALSE(missing.boxFound);
    EXPECT_EQ(missing.boxUpcharge, 0);
    ASSERT_TRUE(m_catalog.FindPart("B12"));
    const pricecalc::PartInputs in = pricecalc::gatherPartInputs(m_catalog, missing);
    EXPECT_EQ(in.InCBXPriceCol, missing.roomCBXPriceCol);
    EXPECT_EQ(in.InPriceType, "CBX");
}

TEST_F(PartDisplayTest, MetalBoxKeyFollowsTheRoomsSpeciesNotTheRowLeftCurrent)
{
    // Shaker has no species column of its own: the room's species row decides whether the
    // box key is the metal one ("-M" after it), whatever row a walk left the table on.
    open();
    const struct
    {
        int roomSpecie;
        const char *abbrev;
        int leftOn;
        const char *boxKey;
    } cases[] = {
        {1, "MAP", 7, "M*F"},   // maple, the table left on aluminium
        {7, "MTL", 1, "M*F-M"}, // aluminium, the table left on maple
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.abbrev);
        std::vector<pricecalc_test::Choice> room = kShakerRoom;
        room.push_back({"SPC", c.roomSpecie, c.abbrev});
        setRoom(room);
        ASSERT_TRUE(m_catalog.fFindSpecieChoice(c.leftOn));
        const pricecalc::RoomInputs r = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        EXPECT_EQ(r.boxCBXPriceCol, c.boxKey);
    }
}

TEST_F(PartDisplayTest, CustomDoorRulesAreThoseOfTheRoomsOwnCustomDoors)
{
    open();
    // The custom upper doors: 1 mitered, 2 slab; the table stands on 1 after opening.
    const struct
    {
        int upperDoor;
        bool mitered, slab;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {9, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.upperDoor);
        ASSERT_TRUE(m_catalog.fFindCustUpDoorChoice(1));
        std::vector<pricecalc_test::Choice> room = kShakerRoom;
        room.push_back({"CUPD", c.upperDoor, c.upperDoor > 0 ? "CUP1" : ""});
        setRoom(room);
        const pricecalc::RoomInputs r = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        EXPECT_EQ(r.rules.InCustUpDoorMitered, c.mitered);
        EXPECT_EQ(r.rules.InCustUpDoorSlab, c.slab);
        EXPECT_FALSE(r.rules.InCustLoDoorMitered);
    }
}

TEST_F(PartDisplayTest, SpeciesFallbackTriesTheKeyBeforeTheStylesOwnSpecies)
{
    // Jasmine (3) and Wenzel (4) keep WHT (species 6) as their own species.
    open(CatalogBuilder()
             .withColumn("AB", "CabStyles", "SpecieAbbrev_Price", "")
             .withCell("AB", "CabStyles", "StyleNo", "3", "SpecieAbbrev_Price", "MAP")
             .withCell("AB", "CabStyles", "StyleNo", "4", "SpecieAbbrev_Price", "XYZ"));
    const struct
    {
        pricecalc_test::Choice style;
        const char *priceSpecies;
        int specieNo;
    } cases[] = {
        {{"STY", 3, "JX*S"}, "MAP", 1}, // the key names a species: that one
        {{"STY", 4, "WZ*S"}, "XYZ", 6}, // it does not: the style's own
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.priceSpecies);
        setRoom({c.style, {"SPC", 0, ""}, {"CBX", 1, "F"}});
        const pricecalc::RoomInputs r = pricecalc::gatherRoomInputs(m_catalog, m_quote);
        EXPECT_EQ(r.InSPCPriceCol, c.priceSpecies);
        EXPECT_EQ(r.specieNo, c.specieNo);
    }
}

TEST_F(PartDisplayTest, ColoursByAutoCustomFlagsAndMissingPrice)
{
    open(CatalogBuilder()
             .withCell("AB", "Cabinets", "PartName", "AGAR", "PriceCol-SHKF5M*F", -1)
             .withCell("AB", "Cabinets", "PartName", "B27AG", "AutoCustom", true));
    setRoom(kShakerRoom);
    const struct
    {
        const char *part;
        PartColour colour;
    } cases[] = {
        {"B12", PartColour::Plain},
        {"B09", PartColour::AutoYellow},
        {"B27AG", PartColour::AutoGreen}, // green wins over yellow
        {"AGAR", PartColour::NoPrice},
        {"NOSUCH", PartColour::Plain}, // not in the catalog: plain, no message
    };
    for (const auto &c : cases)
        EXPECT_EQ(colour(c.part), c.colour) << c.part;

    // A box construction the catalog lacks fails the look-up: every part is drawn plainly.
    setRoom({{"CBX", 10, "F"}});
    for (const auto &c : cases)
        EXPECT_EQ(colour(c.part), PartColour::Plain) << c.part;
}

TEST_F(PartDisplayTest, CustomOrderedStyleIgnoresTheAutoCustomFlags)
{
    open(CatalogBuilder().withCell("AB", "CabStyles", "StyleNo", "1", "Discontinued", true));
    setRoom(kShakerRoom);
    EXPECT_EQ(colour("B09"), PartColour::Plain);
    EXPECT_EQ(colour("B27AG"), PartColour::Plain);
}

TEST_F(PartDisplayTest, DescriptionLineShowsTheDescriptionAndPriceText)
{
    open(CatalogBuilder()
             .withCell("AB", "Cabinets", "PartName", "AGAR", "PriceCol-SHKF5M*F", -2)
             .withCell("AB", "Cabinets", "PartName", "F330", "PriceCol-ALL", -3)
             .withCell("AB", "Cabinets", "PartName", "EPF88", "PriceCol-SHKF5M*F", -200)
             .withCell("AB", "Cabinets", "PartName", "MTLIN", "PriceCol-SHKF5M*F", -3)
             .withCell("AB", "Cabinets", "PartName", "TK8", "Desc", "")
             .withCell("AB", "Cabinets", "PartName", "TK8", "PlantDesc", ""));
    setRoom(kShakerRoom);
    const struct
    {
        const char *part;
        const char *line;
    } cases[] = {
        {"B12", "Base 12\" Wide, 1 Door 1 Drawer       $    239.36"},
        {"CDOOR", "Custom Size Door (per square inch)       $      0.17 per sq in"},
        // A custom cabinet is not a square-inch part.
        {"CUSTOM", "Custom Cabinet       $  4,000.00"},
        {"AGAR", "Appliance Garage (fixed price)       Custom"},
        {"WAIN", "Wainscot Panel (per square foot)       $     13.00 per sq ft"},
        {"MPAN", "Metric Panel (mm)       $     18.00 per sq ft"},
        {"F330", "Filler 3\" x 30\"       N/A"},
        {"TK8", "TK8       $     36.00"}, // no description: the name
        // The size follows "Custom" and "N/A" too: -200 / 100 and a metric part at -3.
        {"EPF88", "End Panel to Size (per square inch)       Custom per sq in"},
        {"MTLIN", "Metal Door Insert       N/A per sq ft"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pricecalc::fCabinetDescription(m_catalog, m_quote, c.part), c.line) << c.part;
}

TEST_F(PartDisplayTest, DescriptionOfAnUnknownPartSaysSo)
{
    open();
    setRoom(kShakerRoom);
    m_prompts.expectMessage(ui::MessageKind::Error, "Part:  \"O'NEIL\"  Not Found in Price List");
    EXPECT_EQ(pricecalc::fCabinetDescription(m_catalog, m_quote, "O'NEIL"), "");
}

TEST_F(PartDisplayTest, PriceCheckRefusesOnlyWhatHasNoPrice)
{
    struct Case
    {
        const char *name;
        const char *part;
        double stored; // the Shaker style column
        bool available;
        int messages; // "Not Available with Shaker" shown
    };
    // Square-inch parts (CDOOR 80, EPF88 88, FOIL made 85) divide the column by 100.
    const Case cases[] = {
        {"priced", "AGAR", 399, true, 0},
        {"no price", "WAIN", -1, false, 1},
        {"custom-priced passes", "PLYPAN", -2, true, 0},
        {"other negative passes", "MPAN", -3, true, 0},
        {"square inch exactly -1: twice", "CDOOR", -100, false, 2},
        {"square inch -2 refused", "EPF88", -200, false, 1},
        {"square inch below 0 refused", "FOIL", -1, false, 1},
        {"custom cabinet", "CUSTOM", 0, true, 0},
    };
    CatalogBuilder catalog;
    catalog.withCell("AB", "Cabinets", "PartName", "FOIL", "PartType", 85);
    for (const Case &c : cases)
        catalog.withCell("AB", "Cabinets", "PartName", c.part, "PriceCol-SHKF5M*F", c.stored);
    open(catalog);
    setRoom(kShakerRoom);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.messages; ++i)
            m_prompts.expectMessage(ui::MessageKind::Information,
                                    std::string("Part:  ") + c.part +
                                        "  Not Available with Shaker");
        EXPECT_EQ(available(c.part), c.available);
        m_prompts.verify();
    }
}

TEST_F(PartDisplayTest, DrawerBoxPartIsCheckedByTheRoomsDrawerBox)
{
    open();
    setRoom(kShakerRoom);
    EXPECT_TRUE(available("DBX1521"));
    setRoom({{"DRA", 3, "RF"}}); // no DRA-RF column
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Part:  DBX1521  Not Available with Room - Drawer Box Type");
    EXPECT_FALSE(available("DBX1521"));
}

} // namespace
