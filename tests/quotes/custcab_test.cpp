// The custom-cabinet module: the new cabinet row, the rates with their species and box check,
// the cost of a custom cabinet with halves-to-even ties, and a recalculation that fails halfway.

#include "tests/fixtures/catalog_quote_fixture.h"

#include "demo/custcab_rates.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "quotes/custcab.h"

#include <gtest/gtest.h>

namespace {

// Rates per square inch, for cherry or maple with box "F" (the character after "*" of the
// style code SHKF5M*F).
void addPriceVar(const std::filesystem::path &dir)
{
    using enum db::ColumnType;
    db::createTable(dir,
                    {"CustCabPriceVar",
                     {{"Part", Char, 20},
                      {"MI", ShortInt},
                      {"DT", Char, 1},
                      {"Price", Double},
                      {"CHR", Logical},
                      {"MAP", Logical},
                      {"F", Logical}},
                     {}},
                    fixtures::catalogKey());
    db::Table t;
    t.setDirectory(dir);
    t.setTableName("CustCabPriceVar");
    t.setKey(fixtures::catalogKey());
    t.open();
    const struct
    {
        const char *part;
        int mi;
        const char *dt;
        double price;
        bool chr, map;
    } rows[] = {
        {"BACK", 0, "X", 0.02, true, false},     {"BACK", 0, "X", 0.09, false, true},
        {"ENDS", 0, "X", 0.03, true, true},      {"BOTTOMS", 0, "X", 0.01, true, true},
        {"STILES", 2, "X", 0.1, true, true},     {"RAILS", 2, "X", 0.2, true, true},
        {"MULLS", 2, "X", 0.25, true, true},     {"HANGRAIL", 2, "X", 0.5, true, true},
        {"DRAWPART", 2, "D", 0.015, true, true}, {"SHELF", 0, "X", 0.02, true, true},
        {"BOTTOM", 0, "X", 0.05, true, true},
    };
    for (const auto &r : rows) {
        t.append();
        t.field("Part").set(r.part);
        t.field("MI").set(r.mi);
        t.field("DT").set(r.dt);
        t.field("Price").set(r.price);
        t.field("CHR").set(r.chr);
        t.field("MAP").set(r.map);
        t.field("F").set(true);
        t.post();
    }
}

class CustCabTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        // The sample's custom door and drawer-front parts carry 5 and 4 in every style's
        // price column, read as cents: rates of 0.05 and 0.04.
        openCatalog({}, [](const std::filesystem::path &dir) { addPriceVar(dir); });
        openSampleQuote();
        dm = std::make_unique<TDM>(m_catalog, m_quote);
    }

    void setRoom(const std::string &sty, const std::string &hin, const std::string &dra)
    {
        m_quote.Rooms.edit();
        m_quote.Rooms.field("STY").set(sty);
        m_quote.Rooms.field("HIN").set(hin);
        m_quote.Rooms.field("DRA").set(dra);
        m_quote.Rooms.field("Parm1").set(1);
        m_quote.Rooms.post();
    }
    void setDesign(const std::vector<std::pair<const char *, db::Value>> &values)
    {
        db::Table &t = dm->tCustCabMain;
        t.edit();
        for (const auto &[column, value] : values)
            t.field(column).set(value);
        t.post();
    }
    void addRow(db::Table &t, const std::vector<std::pair<const char *, db::Value>> &values)
    {
        t.append();
        t.field("QuoteNo").set(dm->tCustCabMain.field("QuoteNo").value());
        t.field("RoomNo").set(dm->tCustCabMain.field("RoomNo").value());
        t.field("PartId").set(dm->tCustCabMain.field("PartId").value());
        for (const auto &[column, value] : values)
            t.field(column).set(value);
        t.post();
    }
    // A cherry cabinet of the standard box with the derived sizes the cabineter would fill:
    // back 0.02 x 21 x 34 = 14.28, ends 0.03 x 18 x 34 x 2 = 36.72, top and bottom
    // 18 x 17 x 0.01 twice = 6.12, stiles 3 x 34 x 0.1 = 10.2, rails 61.25 x 0.2 = 12.25, hang
    // rails 2 x 3.5 x 18 x 0.5 = 63: the box is 142.57.
    void standardDesign()
    {
        setRoom("SHKF5M*F", "EF", "DU");
        dm->pAppendNewCustomCabinet(7, "Demo Kitchens", "PO-1");
        setDesign(
            {{"Species", "CHR"}, {"TopWidth", 18.0}, {"TopDepth", 17.0}, {"HangRailWidth", 18.0}});
    }
    // A cherry cabinet whose box costs nothing, so a component alone decides the cost.
    void emptyBox(const std::string &species)
    {
        standardDesign();
        setDesign({{"Species", species},
                   {"Back?", "N"},
                   {"Ends?", "N"},
                   {"Top?", "N"},
                   {"Bottom?", "N"},
                   {"LeftStileWidth", 0.0},
                   {"RightStileWidth", 0.0},
                   {"TopRailHeight", 0.0},
                   {"BottomRailHeight", 0.0},
                   {"QtyHangRails", 0}});
    }

    std::unique_ptr<TDM> dm;
};

TEST_F(CustCabTest, NewDesignTakesTheRoomsStyleHingeAndDrawer)
{
    const struct
    {
        const char *name, *sty, *hin, *dra;
        const char *box, *overlay, *drawer;
    } cases[] = {
        {"frame style, full overlay", "SHKF5M*F", "EF", "RF", "F", "F", "F"},
        {"dovetail", "SHKF5M*F", "EH", "DU", "F", "H", "D"},
        {"dovetail soft close", "JX*S", "EF", "DUS", "S", "F", "D"},
        {"drawer front E", "SHK", "EF", "DFE", "", "F", "E"},
        {"drawer front D", "SHK", "EF", "DFD", "", "F", "E"},
        // After a custom cabinet with "D", another code leaves the drawer empty.
        {"other drawer code", "SHK", "EF", "STD", "", "F", ""},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        setRoom(k.sty, k.hin, k.dra);
        dm->pAppendNewCustomCabinet(472913, "Demo Kitchens", "PO-1");
        db::Table &t = dm->tCustCabMain;
        EXPECT_EQ(t.field("Box").asString(), k.box);
        EXPECT_EQ(t.field("OverLay").asString(), k.overlay);
        EXPECT_EQ(t.field("Drawer").asString(), k.drawer);
        EXPECT_EQ(t.field("Style").asString(), k.sty);
        EXPECT_EQ(t.field("CompanyName").asString(), "Demo Kitchens");
        EXPECT_EQ(t.field("POno").asString(), "PO-1");
        EXPECT_EQ(t.field("CustNo").asInt(), 472913); // six digits
        EXPECT_EQ(t.field("QuoteNo").asInt(), 1);
        EXPECT_EQ(t.field("VPQuoteNo").asInt(), 1);
        EXPECT_EQ(t.field("StyleNo").asInt(), 1);
        EXPECT_DOUBLE_EQ(t.field("CabHeight").asDouble(), 34);
        EXPECT_DOUBLE_EQ(t.field("ListPrice").asDouble(), 4000);
    }
}

TEST_F(CustCabTest, RatesNeedTheSpeciesAndBoxColumnsOfTheTable)
{
    const struct
    {
        const char *name, *part, *species, *dt;
        int mi;
        const char *box;
        double rate;
    } cases[] = {
        {"cherry back", "BACK", "CHR", "X", 0, "F", 0.02},
        {"maple back: the other row", "BACK", "MAP", "X", 0, "F", 0.09},
        {"another MI", "BACK", "CHR", "X", 2, "F", 0},
        {"unknown species", "BACK", "OAK", "X", 0, "F", 0},
        {"empty species", "BACK", "", "X", 0, "F", 0},
        {"a style without box", "BACK", "CHR", "X", 0, "", 0},
        {"a species that is a statement", "BACK", "CHR\" = 1 OR \"F", "X", 0, "F", 0},
        {"drawer parts by drawer", "DRAWPART", "CHR", "D", 2, "F", 0.015},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_DOUBLE_EQ(dm->fGetCustCabPriceVar(k.part, k.species, k.dt, k.mi, k.box), k.rate);
    }
}

TEST_F(CustCabTest, DesignWithoutComponentsCostsItsBoxAndTheSpeciesBase)
{
    standardDesign();
    dm->pCalculateCustomCabinet();
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Cabinet"), 142.57);
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Doors"), 0.05);
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Drawers"), 0.04);
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Cost"), 580); // 142.57 + 437
}

// A door of 10 x 5 at 0.05 costs 2.50: the cost lands on a half of a currency unit.
TEST_F(CustCabTest, CostRoundsHalvesToTheEvenUnitBySpecies)
{
    const struct
    {
        const char *species;
        double cost;
    } cases[] = {
        {"CHR", 440},               // 439.5
        {"OAK", 368},               // 368.5
        {"WHT", 368}, {"MAP", 412}, // 412.5
        {"HKY", 412}, {"POP", 440},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.species);
        m_quote.Parts.first();
        emptyBox(k.species);
        addRow(dm->tCustDoor,
               {{"DoorNo", 1}, {"Qty", 1}, {"DoorWidth", 10.0}, {"DoorHeight", 5.0}});
        dm->pCalculateCustomCabinet();
        EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Door1"), 2.5);
        EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Cost"), k.cost);
        // The next cabinet starts without the door.
        dm->tCustDoor.first();
        while (!dm->tCustDoor.isEmpty())
            dm->tCustDoor.deleteRecord();
        dm->tCustCabMain.deleteRecord();
    }
}

TEST_F(CustCabTest, ComponentsArePricedEachIntoTheirColumn)
{
    standardDesign();
    // Door 1: 15 x 30 x 0.05 = 22.50, prepared "C": 112.50; shelves 14 x 16 x 2 x 0.02 = 8.96.
    addRow(dm->tCustDoor, {{"DoorNo", 1},
                           {"Qty", 1},
                           {"DoorWidth", 15.0},
                           {"DoorHeight", 30.0},
                           {"DoorPrep", "C"},
                           {"ShelfQty", 2},
                           {"ShelfWidth", 14.0},
                           {"ShelfDepth", 16.0}});
    // Door 2: the same door without preparation: 22.50.
    addRow(dm->tCustDoor, {{"DoorNo", 2}, {"Qty", 1}, {"DoorWidth", 15.0}, {"DoorHeight", 30.0}});
    // Drawer 3: front 6 x 15 x 0.04 = 3.60; box (10x4x2 + 4x12x2 + 10x12) x 0.015 = 4.44.
    addRow(dm->tCustDrawer, {{"DrawerNo", 3},
                             {"Front?", "Y"},
                             {"Box?", "Y"},
                             {"DrawerFrontHeight", 6.0},
                             {"DrawerFrontWidth", 15.0},
                             {"F&BWidth", 10.0},
                             {"F&BHeight", 4.0},
                             {"SideHeight", 4.0},
                             {"SideDepth", 12.0},
                             {"BottomWidth", 10.0},
                             {"BottomDepth", 12.0}});
    // Rail 1: 2 x 15 x 0.2 = 6.00, with a bottom 18 x 17 x 0.05 = 15.30.
    addRow(dm->tCustRail, {{"RailNo", 1}, {"Width", 15.0}, {"Height", 2.0}, {"Bottom?", "Y"}});
    // Mull 1 and fill 1: 0.5 x 1 x 0.25 = 0.125, to the even cent 0.12; the fill takes the
    // mullion rate.
    addRow(dm->tCustMull, {{"MullNo", 1}, {"Width", 1.0}, {"Height", 0.5}});
    addRow(dm->tCustFill, {{"FillNo", 1}, {"Width", 1.0}, {"Height", 0.5}});
    dm->pCalculateCustomCabinet();

    const struct
    {
        const char *column;
        double price;
    } expected[] = {{"Door1", 121.46}, {"Door2", 22.5}, {"Drawer3", 8.04}, {"Rail1", 21.3},
                    {"Mull1", 0.12},   {"Fill1", 0.12}, {"Drawer1", 0},    {"Door3", 0}};
    for (const auto &e : expected)
        EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat(e.column), e.price) << e.column;
    // 142.57 + 121.46 + 22.5 + 8.04 + 21.3 + 0.12 + 0.12 + 437 = 753.11
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Cost"), 753);

    // A second pass clears what is no longer there.
    dm->tCustDoor.first();
    dm->tCustDoor.deleteRecord();
    dm->pCalculateCustomCabinet();
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Door1"), 0);
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Door2"), 22.5);
}

// A door's roll-out drawers: box and fibre front, (10x4x2 + 4x12x2 + 10x12 + 5 x 10) sq in at
// the drawer-part rate 0.015 = 5.19 a drawer, times its drawers; a door that gives no number
// of drawers has one.
TEST_F(CustCabTest, RollOutsArePricedByTheDrawerPartRateForEachDrawer)
{
    emptyBox("CHR");
    for (const auto &[door, drawers] : {std::pair{1, 2}, std::pair{2, 0}})
        addRow(dm->tCustDoor, {{"DoorNo", door},
                               {"Qty", 0},
                               {"RollOut?", "Y"},
                               {"Drawers", drawers},
                               {"F&BWidth", 10.0},
                               {"F&BHeight", 4.0},
                               {"SideHeight", 4.0},
                               {"SideDepth", 12.0},
                               {"BottomWidth", 10.0},
                               {"BottomDepth", 12.0},
                               {"DrwFrtForFiberHeight", 5.0},
                               {"DrwFrtForFiberWidth", 10.0}});
    dm->pCalculateCustomCabinet();
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Door1"), 10.38);
    EXPECT_DOUBLE_EQ(dm->fGetCustCabMainFloat("Door2"), 5.19);
}

// A module whose price writer fails at one column, as a disk failure would halfway.
class FailingDM : public TDM
{
public:
    using TDM::TDM;
    std::string failAt;
    void pSetCustCabComponentPrice(const std::string &InField, double InValue) override
    {
        if (InField == failAt)
            throw db::Error("disk I/O error", "CustCabMain");
        TDM::pSetCustCabComponentPrice(InField, InValue);
    }
};

TEST_F(CustCabTest, RecalculationFailingHalfwayChangesNothing)
{
    standardDesign();
    addRow(dm->tCustDoor, {{"DoorNo", 1}, {"Qty", 1}, {"DoorWidth", 10.0}, {"DoorHeight", 5.0}});
    setDesign({{"Rail4", 7.0}, {"Cost", 999.0}, {"Backs", 1.0}});
    dm.reset();
    auto failing = std::make_unique<FailingDM>(m_catalog, m_quote);
    for (const char *step : {"Backs", "Doors", "Cabinet", "Door1"}) {
        SCOPED_TRACE(step);
        failing->failAt = step;
        EXPECT_THROW(failing->pCalculateCustomCabinet(), db::Error);
        EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Rail4"), 7);
        EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Cost"), 999);
        EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Backs"), 1);
        EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Cabinet"), 0);
    }
    failing->failAt.clear();
    failing->pCalculateCustomCabinet();
    EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Rail4"), 0);
    EXPECT_DOUBLE_EQ(failing->fGetCustCabMainFloat("Cost"), 582); // 142.57 + 2.5 + 437
}

// The demo's own rates: a row per component, species (CHR, MAP, OAK) and box (F, V).
class SampleRatesTest : public fixtures::CatalogQuoteTest
{
};

TEST_F(SampleRatesTest, TheDemoRatesPriceBySpeciesAndBox)
{
    openCatalog({}, [](const std::filesystem::path &dir) {
        demo::writeCustCabRates(std::filesystem::path(std::getenv("QDC_SOURCE_DIR")) /
                                    "demo/catalog",
                                dir, fixtures::catalogKey());
    });
    openSampleQuote();
    TDM dm(m_catalog, m_quote);
    const struct
    {
        const char *part, *species, *dt;
        int mi;
        const char *box;
        double rate;
    } cases[] = {
        {"BACK", "CHR", "X", 0, "F", 0.02},
        {"BACK", "MAP", "X", 0, "V", 0.015},
        {"BACK", "OAK", "X", 0, "F", 0.015},
        {"ENDS", "CHR", "X", 0, "F", 0.03},
        {"ENDS", "OAK", "X", 0, "V", 0.025},
        {"DRAWPART", "MAP", "E", 2, "F", 0.02},
        {"DRAWPART", "CHR", "D", 2, "V", 0.015},
        {"HANGRAIL", "OAK", "X", 2, "V", 0.5},
        // No hickory column, no "M" box: no row.
        {"BACK", "HKY", "X", 0, "F", 0},
        {"BACK", "CHR", "X", 0, "M", 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.part) + " " + k.species + " " + k.box);
        EXPECT_DOUBLE_EQ(dm.fGetCustCabPriceVar(k.part, k.species, k.dt, k.mi, k.box), k.rate);
    }
}

} // namespace
